/*
 * Exercises the appearance objects: which kind is made for a dimension, what carries over when one
 * kind is cloned or copied into another, how the reference count decides lifetime, which setters
 * report and stamp a change, and what the COM interface answers. Objects from the factory start at
 * count 0 and are held by a smart pointer whose deleter works through that count. Styles on the
 * stack that are released through an interface are marked by value first, so that reaching 0 does
 * not delete them. The copy tests check the point style and the extra flag apart from equality,
 * because comparing two line styles ignores both.
 */
#include "generation/Generation.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/LineStyle.h"
#include "geometry2d/primitives/RenderStyleSceneItem2D.h"
#include "geometry2d/primitives/StyleBase.h"

namespace ZQ::test {
namespace {

// Appearances that the test owns: released through their count, never deleted directly.
struct ReleaseAppearance {
    void operator()(Appearance* p) const
    {
        // A fresh appearance has count 0, so it is raised to 1 first; the Release that follows
        // brings it back to 0 and destroys it. A reference still held elsewhere would keep it
        // alive.
        p->AddRef();
        p->Release();
    }
};
using AppearancePtr = std::unique_ptr<Appearance, ReleaseAppearance>;

// A style that reports its destruction.
class WatchedStyle : public StyleBase {
public:
    // Keeps a reference to the caller's flag, which therefore has to outlive the style.
    explicit WatchedStyle(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
    ~WatchedStyle() override { m_bDestroyed = true; }

private:
    bool& m_bDestroyed;
};

// Only points and lines have an appearance of their own here; for the other dimensions the factory
// returns null, and eType in those rows is not looked at.
TEST(Appearance_Create, ByDimension)
{
    struct Case {
        EDim eDim;
        bool bMade;
        EAppearanceType eType;
    };
    const Case cases[] = {
        {e0D, true, eAppearanceTypeStyle}, {e1D, true, eAppearanceTypeLine}, {e2D, false, eAppearanceTypePlain},
        {e3D, false, eAppearanceTypePlain}, {eUD, false, eAppearanceTypePlain},
    };
    for (const Case& c : cases) {
        AppearancePtr p(Appearance::Create(c.eDim));
        ASSERT_EQ(p != nullptr, c.bMade) << c.eDim;
        if (p) {
            EXPECT_EQ(p->GetType(), c.eType);
            // Create hands out no reference: the count is still 0, which is what the deleter of
            // AppearancePtr relies on.
            EXPECT_EQ(p->GetRefCount(), 0u);
        }
    }
    EXPECT_EQ(Appearance().GetType(), eAppearanceTypePlain);
}

// Cloning to another kind carries over what both kinds share, here colour and width, and leaves
// the rest at the defaults of the new kind.
TEST(Appearance_Create, CloneSetTypeCopiesAcrossKinds)
{
    StyleBase style;
    style.SetColor(1.0f, 0.0f, 0.0f, 0.5f);
    style.SetWidth(3);
    AppearancePtr pLine(style.CloneSetType(e1D));
    auto* pLineStyle = dynamic_cast<LineStyle*>(pLine.get());
    ASSERT_NE(pLineStyle, nullptr);
    EXPECT_EQ(pLineStyle->m_color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(pLineStyle->m_fWidth, 3.0f);
    // A default line style supplies the expected values, so the check does not repeat the default
    // pattern and selection colour as literals.
    LineStyle defaults;
    EXPECT_EQ(pLineStyle->m_nStipplePattern, defaults.m_nStipplePattern);
    EXPECT_EQ(pLineStyle->m_colorSelection, defaults.m_colorSelection);

    // Going back to a point style, the stipple flag must not make the clone differ from the style
    // it all started from.
    pLineStyle->SetStippleFlag(true);
    AppearancePtr pStyle(pLineStyle->CloneSetType(e0D));
    ASSERT_EQ(pStyle->GetType(), eAppearanceTypeStyle);
    EXPECT_EQ(static_cast<StyleBase&>(*pStyle), style);

    // A plain appearance has nothing to give: the clone keeps its defaults.
    Appearance plain;
    AppearancePtr pFromPlain(Appearance::CloneSetType(&plain, e0D));
    EXPECT_EQ(static_cast<StyleBase&>(*pFromPlain), StyleBase());
    // With no source at all a line style is still made; with a source but no kind for the
    // dimension, as in the two last checks, the result is null.
    AppearancePtr pFromNothing(Appearance::CloneSetType(nullptr, e1D));
    EXPECT_EQ(pFromNothing->GetType(), eAppearanceTypeLine);
    EXPECT_EQ(Appearance::CloneSetType(&style, e2D), nullptr);
    EXPECT_EQ(plain.CloneSetType(eUD), nullptr);
}

TEST(Appearance_RefCount, InterfacesShareOneCountAndIdentity)
{
    bool bDestroyed = false;
    // Held by a raw pointer because the test counts the references itself: 0 after new, 1 and 2
    // after the two queries, then 1 and 0 through the releases.
    auto* pStyle = new WatchedStyle(bDestroyed);
    IAppearance_ZQ* pAppearance = nullptr;
    ASSERT_EQ(pStyle->QueryInterface(IID_IAppearance_ZQ, reinterpret_cast<void**>(&pAppearance)), S_OK);
    EXPECT_EQ(pStyle->GetRefCount(), 1u);
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(pAppearance->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    // COM identity: asking any interface of an object for IUnknown has to give the same pointer.
    EXPECT_EQ(static_cast<IUnknown*>(pAppearance), pUnknown);
    EXPECT_EQ(pStyle->GetRefCount(), 2u);

    // Starts as a non-null pointer, so that the check below can tell that a refused query clears
    // it.
    void* pOther = &bDestroyed;
    EXPECT_EQ(pStyle->QueryInterface(IID_ILineStyle_WQ, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_EQ(pStyle->QueryInterface(IID_IAppearance_ZQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Neither refused query took a reference.
    EXPECT_EQ(pStyle->GetRefCount(), 2u);

    EXPECT_EQ(pUnknown->Release(), 1u);
    EXPECT_FALSE(bDestroyed);
    // The last reference goes here and the style with it; pStyle must not be used after this.
    EXPECT_EQ(pAppearance->Release(), 0u);
    EXPECT_TRUE(bDestroyed);
}

TEST(Appearance_RefCount, CopiesAndThePointStyleHaveTheirOwnLives)
{
    LineStyle line;
    line.AddRef();
    line.SetByVal(true);
    const LineStyle& source = line;
    // The copy takes the modification stamp but not the count: the source stands at 1, the copy
    // begins at 0.
    Appearance copy(source);
    EXPECT_EQ(copy.GetRefCount(), 0u);
    EXPECT_EQ(copy.GetTimeModified(), line.GetTimeModified());

    // Embedded by value: its last release leaves it to the line style.
    EXPECT_TRUE(line.m_pointStyle.IsByVal());
    // The count goes 0, 1, 0. For a heap object that would be the end, but the embedded point
    // style stays usable, as the size set next shows.
    line.m_pointStyle.AddRef();
    EXPECT_EQ(line.m_pointStyle.Release(), 0u);
    EXPECT_TRUE(line.SetPointSize(4));
    EXPECT_EQ(line.m_pointStyle.GetWidth(), 4.0f);
}

// Each step returns whether it changed something; whether a stamp moved is checked separately,
// because the two do not always agree.
TEST(Appearance_Stamps, SettersStampOnlyRealChanges)
{
    struct Case {
        const char* name;
        std::function<bool(LineStyle&)> step;
        bool bResult;
        bool bStamped;
        bool bPointStamped;
    };
    // The "same" rows pass the default values. Two rows report a change without a stamp: the float
    // width and the copy. The point setters stamp both the line style and its point style.
    const Case cases[] = {
        {"same colour", [](LineStyle& s) { return s.SetColor(0, 0, 0, 1); }, false, false, false},
        {"colour within 1e-10", [](LineStyle& s) { return s.SetColor(1e-11f, 0, 0, 1); }, false, false, false},
        {"other alpha", [](LineStyle& s) { return s.SetColor(0, 0, 0, 0.5f); }, true, true, false},
        {"colour object", [](LineStyle& s) { return s.SetColor(colorRed); }, true, true, false},
        {"same width", [](LineStyle& s) { return s.SetWidth(1); }, false, false, false},
        {"other width", [](LineStyle& s) { return s.SetWidth(2); }, true, true, false},
        {"same float width", [](LineStyle& s) { return s.SetWidthF(1); }, false, false, false},
        {"float width, never stamped", [](LineStyle& s) { return s.SetWidthF(2); }, true, false, false},
        {"selection flag", [](LineStyle& s) { return s.SetSelectionFlag(true); }, true, true, false},
        {"stipple flag", [](LineStyle& s) { return s.SetStippleFlag(true); }, true, true, false},
        {"same stipple factor", [](LineStyle& s) { return s.SetStippleFactor(1); }, false, false, false},
        {"stipple factor", [](LineStyle& s) { return s.SetStippleFactor(3); }, true, true, false},
        {"same pattern", [](LineStyle& s) { return s.SetStipplePattern(0x00FF); }, false, false, false},
        {"pattern", [](LineStyle& s) { return s.SetStipplePattern(0xF0F0); }, true, true, false},
        {"same selection colour", [](LineStyle& s) { return s.SetSelectionColor(1, 1, 0, 1); }, false, false, false},
        {"selection colour", [](LineStyle& s) { return s.SetSelectionColor(1, 0, 0, 1); }, true, true, false},
        {"same point colour", [](LineStyle& s) { return s.SetPointColor(0, 0, 0, 1); }, false, false, false},
        {"point colour", [](LineStyle& s) { return s.SetPointColor(0, 1, 0, 1); }, true, true, true},
        {"same point size", [](LineStyle& s) { return s.SetPointSize(1); }, false, false, false},
        {"point size", [](LineStyle& s) { return s.SetPointSize(5); }, true, true, true},
        {"copy", [](LineStyle& s) {
             LineStyle other;
             other.SetStippleFlag(true);
             other.SetColor(colorRed);
             return s.Copy(other);
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        // A new style for every row, so that no step sees the values left by another.
        LineStyle style;
        // Both stamps are read before the step, since IsModified compares against an earlier time.
        const DWORD t = style.GetTimeModified();
        const DWORD tPoint = style.m_pointStyle.GetTimeModified();
        EXPECT_EQ(c.step(style), c.bResult) << c.name;
        EXPECT_EQ(style.IsModified(t), c.bStamped) << c.name;
        EXPECT_EQ(style.m_pointStyle.IsModified(tPoint), c.bPointStamped) << c.name;
    }
}

TEST(Appearance_Stamps, SettersChangeOnlyTheirField)
{
    LineStyle style;
    style.SetSelectionFlag(true);
    EXPECT_TRUE(style.m_bSelection);
    EXPECT_FALSE(style.m_bStipple);
    EXPECT_FALSE(style.SetSelectionFlag(true));
    EXPECT_TRUE(style.SetStippleFlag(true));
    EXPECT_TRUE(style.m_bSelection);

    // The width follows even a change within the tolerance, which is then no change.
    EXPECT_TRUE(style.SetWidthF(1.0f + 1e-7f));
    // 1.0f + 1e-7f rounds to the next float above 1, about 1.00000012. SetWidth(1) sees no
    // difference and returns false, yet stores exactly 1, which the exact comparison below
    // confirms.
    EXPECT_FALSE(style.SetWidth(1));
    EXPECT_EQ(style.m_fWidth, 1.0f);
    style.SetColor(2.0f, -1.0f, 0.5f, 1.0f);
    EXPECT_EQ(style.m_color[Color::eRed], 2.0f);  // not clamped
}

TEST(LineStyle_Copy, ReportsAStylePartChangeEvenWhenTheLineAttributesAgree)
{
    LineStyle target;
    LineStyle source;
    source.SetColor(colorRed);
    source.SetWidth(4);
    EXPECT_TRUE(target.Copy(source));
    EXPECT_EQ(target.m_color, colorRed);
    EXPECT_EQ(target.m_fWidth, 4.0f);
    // After the first copy the two are equal, so the second has nothing to report.
    EXPECT_FALSE(target.Copy(source));
}

TEST(LineStyle_Copy, LineAttributesPointStyleAndExtraFlag)
{
    LineStyle source;
    source.SetColor(colorOrange);
    source.SetStipplePattern(0x0F0F);
    source.SetStippleFactor(2);
    source.SetSelectionColor(0, 1, 1, 1);
    source.SetPointColor(1, 0, 1, 1);
    source.SetPointSize(6);
    source.m_bExtra = true;
    LineStyle target;
    EXPECT_TRUE(target.Copy(source));
    EXPECT_EQ(target, source);
    // Equality of line styles covers neither the point style nor the extra flag, so each gets its
    // own check.
    EXPECT_EQ(target.m_pointStyle, source.m_pointStyle);
    EXPECT_TRUE(target.m_bExtra);
    // Copying must leave the embedded point style marked by value, or its last release would try
    // to free a member.
    EXPECT_TRUE(target.m_pointStyle.IsByVal());

    // Styles that differ only in the point style or the extra flag are equal: nothing to copy.
    LineStyle plain;
    EXPECT_TRUE(plain.SetPointSize(9));
    LineStyle other;
    other.m_bExtra = true;
    EXPECT_EQ(plain, other);
    // The two compare equal, so Copy stops before the parts that do differ: the point width stays
    // 9 and the extra flag stays unset.
    EXPECT_FALSE(plain.Copy(other));
    EXPECT_EQ(plain.m_pointStyle.m_fWidth, 9.0f);
    EXPECT_FALSE(plain.m_bExtra);

    // Through the copy constructor and into a plain style base.
    LineStyle constructed(source);
    EXPECT_EQ(constructed, source);
    StyleBase base;
    EXPECT_TRUE(source.CopyTo(base));
    EXPECT_EQ(base.m_color, colorOrange);
}

// Copy and the copy constructor take the line style and the three flags, but not the point colours
// or the point size.
TEST(RenderStyleSceneItem2D_Copy, KeepsThePointColoursAndSize)
{
    RenderStyleSceneItem2D defaults;
    EXPECT_EQ(defaults.m_color, colorBlue);
    EXPECT_EQ(defaults.GetType(), eAppearanceTypeLine);
    EXPECT_EQ(defaults.m_fPointSize, 8.0f);
    EXPECT_TRUE(defaults.m_bShowPoints);

    RenderStyleSceneItem2D source;
    source.SetColor(colorGreen);
    source.SetWidth(3);
    source.SetSelectionFlag(true);
    source.m_colorPoint = colorRed;
    source.m_fPointSize = 2.0f;
    source.m_colorPointSelected = colorYellow;
    source.m_bShowPoints = false;
    source.m_bPointsSelected = false;
    source.m_bRender = true;

    RenderStyleSceneItem2D target;
    // A colour that is neither the default nor the source's red, so that a value left alone can be
    // told from one copied or reset.
    target.m_colorPoint = colorLilac;
    target.Copy(source);
    // Compared as line styles, which leaves the point members to the separate checks below.
    EXPECT_EQ(static_cast<LineStyle&>(target), static_cast<LineStyle&>(source));
    EXPECT_FALSE(target.m_bShowPoints);
    EXPECT_FALSE(target.m_bPointsSelected);
    EXPECT_TRUE(target.m_bRender);
    EXPECT_EQ(target.m_colorPoint, colorLilac);
    EXPECT_EQ(target.m_fPointSize, 8.0f);
    EXPECT_EQ(target.m_colorPointSelected, Color());

    const RenderStyleSceneItem2D copy(source);
    EXPECT_EQ(copy.m_color, colorGreen);
    // The size is the default 8, not the 2 of the source.
    EXPECT_EQ(copy.m_fPointSize, 8.0f);
    EXPECT_TRUE(copy.m_bRender);
}

TEST(IAppearance_ZQ, AnswersThroughTheObject)
{
    StyleBase style;
    // The object lives on the stack and the query below takes a reference; without this mark the
    // closing Release would delete it.
    style.SetByVal(true);
    IAppearance_ZQ* p = nullptr;
    ASSERT_EQ(style.QueryInterface(IID_IAppearance_ZQ, reinterpret_cast<void**>(&p)), S_OK);

    EXPECT_EQ(p->SetColor(0.25f, 0.5f, 0.75f), S_OK);
    // Alpha is changed behind the interface, so that the second call, with the same three
    // components, has to put it back to 1.
    style.m_color.SetAlpha(0.5f);
    EXPECT_EQ(p->SetColor(0.25f, 0.5f, 0.75f), S_OK);
    EXPECT_EQ(style.m_color, Color(0.25f, 0.5f, 0.75f, 1.0f));
    float r = -1, g = -1, b = -1;
    EXPECT_EQ(p->GetColor(&r, &g, &b), S_OK);
    EXPECT_EQ(r, 0.25f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.75f);
    r = g = b = -1;
    // One null pointer refuses the whole call: r and b are valid here and still keep their -1.
    EXPECT_EQ(p->GetColor(&r, nullptr, &b), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(p->GetColor(nullptr, &g, &b), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(r, -1.0f);
    EXPECT_EQ(b, -1.0f);

    EXPECT_EQ(p->SetPointWidth(2.5f), S_OK);
    // Setting the same width again also answers S_OK; the interface does not pass on that nothing
    // changed.
    EXPECT_EQ(p->SetPointWidth(2.5f), S_OK);
    float w = 0;
    EXPECT_EQ(p->GetPointWidth(&w), S_OK);
    EXPECT_EQ(w, 2.5f);
    EXPECT_EQ(p->GetPointWidth(nullptr), DISP_E_PARAMNOTOPTIONAL);

    // A plain appearance: width 1 and no colour to give or take.
    Appearance plain;
    plain.SetByVal(true);
    IAppearance_ZQ* pPlain = nullptr;
    ASSERT_EQ(plain.QueryInterface(IID_IAppearance_ZQ, reinterpret_cast<void**>(&pPlain)), S_OK);
    // Both setters answer S_OK although a plain appearance stores neither value; w, still 2.5 from
    // above, then reads 1 and not 3.
    EXPECT_EQ(pPlain->SetColor(1, 0, 0), S_OK);
    EXPECT_EQ(pPlain->SetPointWidth(3), S_OK);
    EXPECT_EQ(pPlain->GetPointWidth(&w), S_OK);
    EXPECT_EQ(w, 1.0f);
    pPlain->Release();
    p->Release();
}

}  // namespace
}  // namespace ZQ::test
