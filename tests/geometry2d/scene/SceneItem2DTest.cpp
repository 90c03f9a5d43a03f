/*
 * Exercises the 2D scene items: their flags, colours, sub-item trees, copying, reference counts
 * and COM interface, then what texts, circles and lines draw or report. Drawing is checked without
 * a screen: an item draws through a render context into a recording device, and the recorded calls
 * are compared as strings. The expected pixels rest on the shared context, where a unit is ten
 * pixels and y runs upwards, so (2, 3) lands on (20, 70). Items added to a parent are made with
 * new because the parent releases them, while top-level items are often plain locals.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/RenderStyleSceneItem2D.h"
#include "geometry2d/scene/ObjectIntern.h"
#include "geometry2d/scene/SceneItem2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DLoc.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiLog.h"
#include "tests/geometry2d/scene/SceneTestSupport.h"

namespace ZQ {
namespace {

using scenetest::DrawingCalls;
using scenetest::MakeContext;
using Calls = std::vector<std::string>;

// Reads three bytes in the order red, green, blue, so the pointer must reach at least that many.
// The checks are non-fatal, and one wrong channel does not hide the others.
void ExpectColor(const BYTE* rgb, BYTE r, BYTE g, BYTE b)
{
    EXPECT_EQ(rgb[0], r);
    EXPECT_EQ(rgb[1], g);
    EXPECT_EQ(rgb[2], b);
}

// An item that counts its draws, for the order in which parents draw their sub-items.
class ProbeItem : public SceneItem2D {
public:
    // The log is only borrowed and must outlive the item; the tests declare the vector ahead of
    // the items that write to it.
    explicit ProbeItem(std::vector<int>* pLog, int nId) : m_pLog(pLog), m_nId(nId) {}
    void Draw(RC2D* pRC) override
    {
        // The number is logged before the base class draws the sub-items, so a parent appears
        // ahead of its children.
        m_pLog->push_back(m_nId);
        SceneItem2D::Draw(pRC);
    }

private:
    std::vector<int>* m_pLog;
    int m_nId;
};

TEST(SceneItem2D_Flags, DefaultsAndTheFlagsByNumber)
{
    SceneItem2D item;
    EXPECT_EQ(item.GetType(), SceneItem2D::eTypeBase);
    EXPECT_TRUE(item.IsVisible());
    EXPECT_FALSE(item.IsSelected());
    EXPECT_TRUE(item.IsEmpty());
    ExpectColor(item.GetColor(), 0, 0, 0);
    ExpectColor(item.GetColorSelected(), 255, 0, 0);

    struct Case {
        SceneItem2D::EBoolMemember m;
        bool bDefault;
    } aCases[] = {
        {SceneItem2D::eBoolGenerated, false}, {SceneItem2D::eBoolInBounds, true}, {SceneItem2D::eBoolAuxiliary, true},
        {SceneItem2D::eBoolSelected, false},  {SceneItem2D::eBoolListable, true},
    };
    // Each flag is flipped away from its default on a fresh item, and the inner loop then checks
    // that the others kept theirs. Two flags sharing storage would fail here.
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.m);
        SceneItem2D fresh;
        EXPECT_EQ(fresh.GetBool(c.m), c.bDefault);
        fresh.SetBool(c.m, !c.bDefault);
        EXPECT_EQ(fresh.GetBool(c.m), !c.bDefault);
        for (const Case& other : aCases) {
            if (other.m != c.m) {
                EXPECT_EQ(fresh.GetBool(other.m), other.bDefault) << "flag " << other.m;
            }
        }
    }
    // A number beyond the flags reads the selected flag and writes nothing.
    item.SetSelected(true);
    EXPECT_TRUE(item.GetBool(static_cast<SceneItem2D::EBoolMemember>(7)));
    // The selected flag is true at this point, so a write that landed on it would show as false in
    // the loop below.
    item.SetBool(static_cast<SceneItem2D::EBoolMemember>(7), false);
    for (const Case& c : aCases)
        EXPECT_EQ(item.GetBool(c.m), c.m == SceneItem2D::eBoolSelected ? true : c.bDefault);
}

TEST(SceneItem2D_Color, TheCurrentColourFollowsTheSelectionAndColoursGoDownTheTreeByType)
{
    SceneItem2D* pParent = new SceneItem2D;
    SceneItemCircle* pCircle = new SceneItemCircle;
    SceneItem2DText* pText = new SceneItem2DText;
    SceneItemCircle* pGrandChild = new SceneItemCircle;
    // The second circle hangs below the text, so a colour meant for circles has to pass through an
    // item of another type to reach it.
    pText->AddSubItem(pGrandChild);
    pParent->AddSubItem(pCircle);
    pParent->AddSubItem(pText);

    pCircle->SetColor(1, 2, 3);
    pCircle->SetColorSelected(4, 5, 6);
    ExpectColor(pCircle->GetCurColor(), 1, 2, 3);
    pCircle->SetSelected(true);
    ExpectColor(pCircle->GetCurColor(), 4, 5, 6);

    const BYTE green[3] = {0, 200, 0};
    pParent->SetColor(green, SceneItem2D::eTypeCircle, false);
    // With the last argument false the colour stays out of the sub-items; the same call with true
    // reaches both circles.
    ExpectColor(pCircle->GetColor(), 1, 2, 3);
    pParent->SetColor(green, SceneItem2D::eTypeCircle, true);
    ExpectColor(pCircle->GetColor(), 0, 200, 0);
    ExpectColor(pGrandChild->GetColor(), 0, 200, 0);
    ExpectColor(pText->GetColor(), 0, 0, 0);
    // The parent is of the base type, so a colour addressed to circles leaves the parent itself
    // alone too.
    ExpectColor(pParent->GetColor(), 0, 0, 0);
    pParent->Release();
}

TEST(SceneItem2D_SubItems, DrawnInOrderAndReleasedWithTheParent)
{
    std::vector<int> drawn;
    SceneItem2D* pParent = new SceneItem2D;
    ProbeItem* pFirst = new ProbeItem(&drawn, 1);
    pFirst->AddSubItem(new ProbeItem(&drawn, 11));
    pParent->AddSubItem(pFirst);
    pParent->AddSubItem(new ProbeItem(&drawn, 2));
    // A null sub-item is ignored and takes no place in the count, which stays at 2.
    pParent->AddSubItem(nullptr);
    EXPECT_EQ(pParent->GetSubItemCount(), 2);
    // A null context still walks the whole tree, depth first: 1, then its child 11, then 2.
    pParent->Draw(nullptr);
    EXPECT_EQ(drawn, (std::vector<int>{1, 11, 2}));

    pFirst->AddRef();  // a holder of its own
    // One reference is the parent's, taken when the item was added, and the other is the test's.
    // Releasing the parent gives up only the first, so the item outlives it.
    EXPECT_EQ(pFirst->GetRefCount(), 2u);
    pParent->Release();
    EXPECT_EQ(pFirst->GetRefCount(), 1u);
    pFirst->Release();
}

TEST(SceneItem2D_Copy, CopyTakesTheSettingsButNotTheSelectionAndSubItemsOnlyWhenTheCountsAgree)
{
    SceneItemCircle source;
    source.SetColor(10, 20, 30);
    source.SetVisible(false);
    source.SetLayer(SceneItem2D::eLayerAnnotation);
    source.SetBool(SceneItem2D::eBoolGenerated, true);
    source.SetBool(SceneItem2D::eBoolAuxiliary, false);
    source.SetBool(SceneItem2D::eBoolInBounds, false);
    source.SetBool(SceneItem2D::eBoolListable, false);
    source.SetSelected(true);
    source.SetColorSelected(1, 1, 1);
    source.SetLocation(3, 4);
    source.SetRadius(5);
    auto* pSourceChild = new SceneItemCircle(7);
    source.AddSubItem(pSourceChild);

    SceneItem2D target;
    target.Copy(&source);
    // The target takes the circle's type number but remains a plain SceneItem2D, so the number
    // alone does not justify a cast to the circle class.
    EXPECT_EQ(target.GetType(), SceneItem2D::eTypeCircle);
    ExpectColor(target.GetColor(), 10, 20, 30);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_EQ(target.GetLayer(), SceneItem2D::eLayerAnnotation);
    EXPECT_TRUE(target.GetBool(SceneItem2D::eBoolGenerated));
    EXPECT_FALSE(target.GetBool(SceneItem2D::eBoolAuxiliary));
    // The source has this flag and the listable one set to false, so true here means that Copy
    // leaves both as the target had them.
    EXPECT_TRUE(target.GetBool(SceneItem2D::eBoolInBounds));
    EXPECT_TRUE(target.GetBool(SceneItem2D::eBoolListable));
    EXPECT_FALSE(target.IsSelected());
    ExpectColor(target.GetColorSelected(), 255, 0, 0);
    // Copying from null must simply return; there is nothing to compare afterwards.
    target.Copy(nullptr);

    // Counts that differ: no sub-item is copied; counts that agree: each one.
    SceneItemCircle two;
    two.AddSubItem(new SceneItemCircle(1));
    two.AddSubItem(new SceneItemCircle(1));
    two.Copy(&source);
    // Two sub-items against the source's one: the first keeps its radius of 1 instead of taking 7.
    EXPECT_EQ(static_cast<SceneItemCircle*>(two.GetSubItem(0))->GetRadius(), 1);
    SceneItemCircle one;
    one.AddSubItem(new SceneItemCircle(1));
    one.Copy(&source);
    EXPECT_EQ(static_cast<SceneItemCircle*>(one.GetSubItem(0))->GetRadius(), 7);

    SceneItemCircle settingsFree;
    settingsFree.AddSubItem(new SceneItemCircle(1));
    // This variant leaves out colour and visibility but still passes the type, the layer and, as
    // the counts agree at one each, the sub-item's values.
    settingsFree.CopyNoSettings(&source);
    EXPECT_EQ(settingsFree.GetType(), SceneItem2D::eTypeCircle);
    ExpectColor(settingsFree.GetColor(), 0, 0, 0);
    EXPECT_TRUE(settingsFree.IsVisible());
    EXPECT_EQ(settingsFree.GetLayer(), SceneItem2D::eLayerAnnotation);
    EXPECT_EQ(settingsFree.GetRadius(), 1);  // the circle's own CopyNoSettings is the located one
    EXPECT_EQ(static_cast<SceneItemCircle*>(settingsFree.GetSubItem(0))->GetRadius(), 7);
}

TEST(SceneItem2D_Copy, TheLocationComesOnlyFromATextAndTheDirectionFromAnyOrientedItem)
{
    SceneItemCircle circle;
    circle.SetLocation(3, 4);
    SceneItem2DText text("t");
    text.SetLocation(5, 6);

    SceneItem2DLoc loc;
    loc.Copy(&circle);
    // The circle lies at (3, 4), so an x of 0 shows that its location was not taken over.
    EXPECT_EQ(loc.GetLocation().m_x, 0);
    loc.Copy(&text);
    EXPECT_EQ(loc.GetLocation().m_x, 5);
    EXPECT_EQ(loc.GetLocation().m_y, 6);

    SceneItem2DLine line;
    // A direction of length 2 is used so that any normalising on the way would show.
    line.SetDirX(Point2D(0, 2));
    SceneItem2DOriented oriented;
    oriented.Copy(&line);
    EXPECT_EQ(oriented.GetDirX().m_x, 0);
    EXPECT_EQ(oriented.GetDirX().m_y, 2);  // not normalised
    EXPECT_EQ(oriented.GetType(), SceneItem2D::eTypeLine);  // the type number travels with Copy
}

TEST(SceneItem2D_Replicate, EveryClassMakesItsOwnWithItsValues)
{
    SceneItemCircle circle(2.5);
    circle.SetLocation(1, 2);
    SceneItem2D* pCircle = circle.Replicate();
    // The dynamic cast tests the real class, which a matching type number would not prove, and the
    // static casts below depend on it.
    ASSERT_NE(dynamic_cast<SceneItemCircle*>(pCircle), nullptr);
    EXPECT_EQ(static_cast<SceneItemCircle*>(pCircle)->GetRadius(), 2.5);
    EXPECT_EQ(static_cast<SceneItemCircle*>(pCircle)->GetLocation().m_x, 0);  // only a text passes its location
    pCircle->Release();

    SceneItem2DText text("label");
    text.SetLocation(1, 2);
    text.SetFontSize(240);
    SceneItem2D* pText = text.Replicate();
    ASSERT_NE(dynamic_cast<SceneItem2DText*>(pText), nullptr);
    EXPECT_EQ(static_cast<SceneItem2DText*>(pText)->GetText(), "label");
    EXPECT_EQ(static_cast<SceneItem2DText*>(pText)->GetFont().GetSize(), 240);
    EXPECT_EQ(static_cast<SceneItem2DText*>(pText)->GetLocation().m_y, 2);
    pText->Release();

    SceneItem2DLine line;
    line.SetRenderPoints(true);
    line.SetPointSize(3);
    line.SetColorPoints(1, 2, 3);
    line.SetShowSelection(true);
    line.SetColorPointsSelected(4, 5, 6);
    line.SetDirX(Point2D(0, 1));
    SceneItem2D* pLine = line.Replicate();
    auto* pLineCopy = dynamic_cast<SceneItem2DLine*>(pLine);
    ASSERT_NE(pLineCopy, nullptr);
    EXPECT_TRUE(pLineCopy->IsRenderPoints());
    EXPECT_EQ(pLineCopy->GetPointSize(), 3);
    ExpectColor(pLineCopy->GetColorPoints(), 1, 2, 3);
    EXPECT_TRUE(pLineCopy->IsShowSelection());
    ExpectColor(pLineCopy->GetColorPointsSelected(), 4, 5, 6);
    EXPECT_EQ(pLineCopy->GetDirX().m_x, 1);  // the line's Copy is the located one
    // A line owns the strip it makes, so a replica pointing at the same one would leave two items
    // relying on a single owner.
    EXPECT_NE(pLineCopy->GetStrip(), line.GetStrip());
    pLine->Release();
}

TEST(SceneItem2D_Fonts, TextsTakeTheFontThemselvesOtherItemsPassItToTheirDirectTexts)
{
    SceneItem2DText text;
    // The qualified call bypasses any override in the text class, so it is the base method itself
    // that must hand the font to a text.
    text.SceneItem2D::SetFontSize(150);
    text.SceneItem2D::SetFontFaceName("Courier");
    EXPECT_EQ(text.GetFont().GetSize(), 150);
    EXPECT_EQ(text.GetFont().GetFaceName(), "Courier");

    SceneItem2D parent;
    auto* pText = new SceneItem2DText;
    auto* pCircle = new SceneItemCircle;
    auto* pDeepText = new SceneItem2DText;
    // This text sits two levels below the parent, which is why it still has the default size after
    // the parent passes on 300.
    pCircle->AddSubItem(pDeepText);
    parent.AddSubItem(pText);
    parent.AddSubItem(pCircle);
    parent.SetFontSize(300);
    parent.SetFontFaceName("Courier");
    EXPECT_EQ(pText->GetFont().GetSize(), 300);
    EXPECT_EQ(pText->GetFont().GetFaceName(), "Courier");
    EXPECT_EQ(pDeepText->GetFont().GetSize(), FontSpecs::kDefaultSize);

    // An item that took a text's type number through Copy is still no text.
    SceneItem2D pretender;
    pretender.Copy(pText);
    ASSERT_EQ(pretender.GetType(), SceneItem2D::eTypeText);
    // There is no expectation because the call itself is the check: a cast chosen by type number
    // would treat this plain item as a text.
    pretender.SetFontSize(10);
}

TEST(SceneItem2D_Interfaces, IItemWithAReferenceAndTheItemItselfWithout)
{
    auto* pItem = new SceneItemCircle;
    // A new item starts with no references, so this makes the count 1 and the successful query
    // below makes it 2.
    pItem->AddRef();
    EXPECT_EQ(pItem->QueryInterface(IID_IItem, nullptr), DISP_E_PARAMNOTOPTIONAL);

    IItem* pIItem = nullptr;
    ASSERT_EQ(pItem->QueryInterface(IID_IItem, reinterpret_cast<void**>(&pIItem)), S_OK);
    EXPECT_EQ(pItem->GetRefCount(), 2u);
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(pItem->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    // COM identifies an object by its IUnknown pointer, so queries for it must give one stable
    // address.
    EXPECT_EQ(static_cast<void*>(pUnknown), static_cast<void*>(pIItem));
    pUnknown->Release();

    void* pIntern = nullptr;
    ASSERT_EQ(pIItem->QueryInterface(IID_ObjectIntern, &pIntern), S_OK);
    // The void pointer holds a SceneItem2D pointer and must be cast back to exactly that type. It
    // carries no reference, as the unchanged count shows, so the receiver must not release it.
    EXPECT_EQ(static_cast<SceneItem2D*>(pIntern), pItem);
    EXPECT_EQ(pItem->GetRefCount(), 2u);

    // The output starts non-null, so the check below proves that a failed query clears it.
    void* pOther = &pIntern;
    EXPECT_EQ(pItem->QueryInterface(IID_IStrip, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);

    // Starting from 7, which is neither answer, shows that the value is really written; a true
    // VARIANT_BOOL is -1, not 1.
    VARIANT_BOOL bVisible = 7;
    EXPECT_EQ(pIItem->GetVisibleFlag(&bVisible), S_OK);
    EXPECT_EQ(bVisible, -1);
    EXPECT_EQ(pIItem->GetVisibleFlag(nullptr), S_OK);
    EXPECT_EQ(pIItem->SetVisible(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(pItem->IsVisible());
    EXPECT_EQ(pIItem->GetVisibleFlag(&bVisible), S_OK);
    EXPECT_EQ(bVisible, 0);
    // Any non-zero value, not just -1, makes the item visible.
    EXPECT_EQ(pIItem->SetVisible(5), S_OK);
    EXPECT_TRUE(pItem->IsVisible());
    EXPECT_EQ(pIItem->GetName(nullptr), SceneItem2D::kNotImplemented);
    EXPECT_EQ(pIItem->SetName(nullptr), SceneItem2D::kNotImplemented);
    EXPECT_EQ(pIItem->GetParent(nullptr), SceneItem2D::kNotImplemented);
    EXPECT_EQ(pIItem->IsSelected(nullptr), SceneItem2D::kNotImplemented);
    EXPECT_EQ(pIItem->SetModified(VARIANT_TRUE), SceneItem2D::kNotImplemented);

    pIItem->Release();
    EXPECT_EQ(pItem->GetRefCount(), 1u);
    pItem->Release();
}

// --- Text ---

TEST(SceneItem2DText_Draw, TheCallsInOrderWithTheItemsColourAndFont)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    SceneItem2DText text("12.5");
    text.SetLocation(2, 3);
    text.SetColor(0, 0, 128);
    FontSpecs specs("Arial", 120);
    specs.SetWeight(FW_BOLD);
    text.SetSpecs(specs);
    text.AddSubItem(new SceneItemCircle);  // a text draws no sub-items

    // The font's name is taken before drawing, since it is the one that must be selected again
    // afterwards.
    const std::string defaultFont = "SelectObject(" + platform::LogObject(dc.GetCurrentFont()) + ")";
    text.Draw(&rc);
    const std::string font = "SelectObject(CFont(\"Arial\",-16,700,0,0))";
    // Location (2, 3) gives the pixel (20, 100 - 30), and FW_BOLD is the 700 in the font. The old
    // font and the old colour go back in reverse order of their setting.
    EXPECT_EQ(DrawingCalls(dc), (Calls{"GetTextColor()", "SetTextColor(RGB(0,0,128))", font, "TextOut(20,70,\"12.5\")",
                                    defaultFont, "SetTextColor(RGB(0,0,0))"}));
    // The context's font specs are its own again, the item's font the item's.
    EXPECT_EQ(rc.GetCurrentFontSpecs(), FontSpecs());
    EXPECT_EQ(text.GetFont(), specs);

    dc.ClearCalls();
    text.SetSelected(true);
    // With this set, the context's old colour is neither read nor restored, so two calls drop out
    // of the list; the selection colour is still set.
    rc.m_bKeepTextColor = 1;
    text.Draw(&rc);
    EXPECT_EQ(DrawingCalls(dc), (Calls{"SetTextColor(RGB(255,0,0))", font, "TextOut(20,70,\"12.5\")", defaultFont}));
}

TEST(SceneItem2DText_Draw, HiddenAnnotationsAndMissingContextsDrawNothing)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    SceneItem2DText text("a");
    text.Draw(nullptr);
    text.SetVisible(false);
    text.Draw(&rc);
    // The whole call list is empty, so a hidden text does not even touch the device's font or
    // colour.
    EXPECT_TRUE(dc.GetCalls().empty());

    text.SetVisible(true);
    text.SetLayer(SceneItem2D::eLayerAnnotation);
    rc.m_bShowAnnotations = false;
    text.Draw(&rc);
    EXPECT_TRUE(dc.GetCalls().empty());
    rc.m_bShowAnnotations = true;
    text.Draw(&rc);
    EXPECT_EQ(dc.GetCalls("TextOut").size(), 1u);

    RC2D noDevice = MakeContext(nullptr);
    // A context without a device must be survived as well as a null context.
    text.Draw(&noDevice);
}

// --- Circle ---

TEST(SceneItemCircle_Draw, AClosedPolygonOfFortyLinesInTheCurrentPen)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // Without the radius leader only the polygon is recorded: one MoveTo and forty LineTo calls,
    // 41 in all.
    rc.m_bShowRadii = false;
    SceneItemCircle circle(2);
    circle.SetLocation(10, 5.05);  // half a pixel off the grid, so that no pixel product is a tie
    circle.Draw(&rc);
    const Calls calls = dc.GetCalls();
    ASSERT_EQ(calls.size(), 41u);
    // The polygon starts at angle 0, the point (12, 5.05). Its y is 100 - 50.5 = 49.5, recorded as
    // 50. Each line turns 9 degrees, so call 10 is at 90 degrees and call 20 at 180.
    EXPECT_EQ(calls[0], "MoveTo(120,50)");
    EXPECT_EQ(calls[10], "LineTo(100,30)");  // a quarter turn: (10, 7.05)
    EXPECT_EQ(calls[20], "LineTo(80,50)");
    EXPECT_EQ(calls[40], "LineTo(120,50)");  // closed
    EXPECT_TRUE(dc.GetCalls("SelectObject").empty());
}

TEST(SceneItemCircle_Draw, ATinyOrHiddenCircleDrawsOnlyItsSubItems)
{
    std::vector<int> drawn;
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // The radius is too small to be drawn as a circle, but the sub-items must not be lost with it.
    SceneItemCircle tiny(0.5e-6);
    tiny.AddSubItem(new ProbeItem(&drawn, 1));
    tiny.Draw(&rc);
    SceneItemCircle hidden(3);
    hidden.SetVisible(false);
    hidden.AddSubItem(new ProbeItem(&drawn, 2));
    hidden.Draw(&rc);
    EXPECT_TRUE(dc.GetCalls().empty());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
}

// The leader points towards the middle of the scene and the radius sits on its shoulder, the line width and one
// pixel above it: screen pixels, as many device dots each as a pixel is on a page.
TEST(SceneItemCircle_Draw, TheRadiusLeaderPointsTowardsTheMiddleOfTheScene)
{
    struct Case {
        double cx, cy;
        // Each sign points from the circle towards the scene's centre on its axis. A tie counts as
        // negative, as the last case shows.
        double dx, dy;  // the leader's signs
        int nDots;      // device dots per screen pixel
    } aCases[] = {
        {4, 2, 1, 1, 1},     // below left of the scene's centre (10, 5)
        {16, 8, -1, -1, 1},  // above right
        {16, 2, -1, 1, 3},   // on a page
        {10, 5, -1, -1, 3},  // on the centre
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "centre (" << c.cx << ", " << c.cy << "), " << c.nDots << " dots a pixel");
        CRecordingDC dc;
        RC2D rc = MakeContext(&dc);
        rc.m_nDotsPerPixel = c.nDots;
        rc.m_nLineWidth = 2;
        SceneItemCircle circle(2.9);
        circle.SetLocation(c.cx, c.cy);
        circle.Draw(&rc);
        const Calls calls = dc.GetCalls();
        // The polygon takes indices 0 to 40, so the leader starts at 41; the assertion keeps the
        // indexing below in range.
        ASSERT_GT(calls.size(), 44u);
        // The leader ends 1.47 radii from the centre at 45 degrees, the last factor being the sine
        // of that angle. For the circle at (4, 2) the offset is 4.263 * 0.7071 = 3.014, which
        // gives (7.014, 5.014).
        const double qx = c.cx + 1.47 * 2.9 * c.dx * 0.70710678118654757;
        const double qy = c.cy + 1.47 * 2.9 * c.dy * 0.70710678118654757;
        // Expected points go through the context's own conversion, so they round just as the drawn
        // ones do.
        auto pixel = [&](double x, double y) {
            int p[2];
            rc.VDtoGDI(x, y, p);
            return std::to_string(p[0]) + "," + std::to_string(p[1]);
        };
        EXPECT_EQ(calls[41], "MoveTo(" + pixel(c.cx, c.cy) + ")");
        EXPECT_EQ(calls[42], "LineTo(" + pixel(qx, qy) + ")");
        double aExtent[2] = {0, 0};
        // The radius is 2.9 but its label reads 2, so the number is cut off and not rounded. The
        // label's extent sets the shoulder's length.
        rc.GetTextExtent("2", aExtent);
        // The shoulder continues in the leader's horizontal direction, so its width is negative
        // when the leader runs left.
        const double w = c.dx < 0 ? -aExtent[0] : aExtent[0];
        // The line width 2 plus one pixel makes 3 device dots at one dot a pixel and 9 at three,
        // converted back to scene units along y.
        const double g = rc.GDItoVDVect((2 + 1) * c.nDots, 1);
        const std::vector<std::string> shoulder = {"LineTo(" + pixel(qx + w, qy) + ")"};
        EXPECT_NE(std::find(calls.begin(), calls.end(), shoulder[0]), calls.end());
        const Calls texts = dc.GetCalls("TextOut");
        ASSERT_EQ(texts.size(), 1u);
        // TextOut is given the text's top left corner. That is the shoulder's far end when the
        // leader runs left, and the y is raised by the text's height and the gap.
        EXPECT_EQ(texts[0], "TextOut(" + pixel(c.dx < 0 ? qx + w : qx, qy + aExtent[1] + g) + ",\"2\")");
    }
}

TEST(SceneItemCircle_Geometry, BoundsCircleCopyAndSameGeometry)
{
    SceneItemCircle circle(Circle2D(1, 2, 3));
    EXPECT_EQ(circle.GetType(), SceneItem2D::eTypeCircle);
    EXPECT_EQ(circle.GetRadius(), 3);
    RangeR12D box;
    box.Set(0, 10, 0, 1);
    // The box is widened, not replaced. The circle spans -2 to 4 in x and -1 to 5 in y, so the box
    // keeps its own maximum of 10 in x.
    circle.GetBoundingRectangle(box);
    EXPECT_EQ(box[0].GetMin(), -2);
    EXPECT_EQ(box[0].GetMax(), 10);
    EXPECT_EQ(box[1].GetMin(), -1);
    EXPECT_EQ(box[1].GetMax(), 5);

    SceneItemCircle same(3 + 1e-9);
    same.SetLocation(1, 2 + 1e-9);
    // Radius and y each differ by 1e-9, which is inside a tolerance of 1e-8 and outside one of
    // 1e-10.
    EXPECT_TRUE(circle.IsSameGeometry(&same, 1e-8));
    EXPECT_FALSE(circle.IsSameGeometry(&same, 1e-10));
    EXPECT_FALSE(circle.IsSameGeometry(nullptr, 1));
    SceneItem2DText text;
    // Even a huge tolerance does not make an item of another class the same geometry.
    EXPECT_FALSE(circle.IsSameGeometry(&text, 1e6));
}

// --- Line ---

void AddPoints(MLineStrip& strip, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto& [x, y] : points)
        strip.AddPoint(x, y, MLine::eTypeLine, false);
}

TEST(SceneItem2DLine_Strip, AnOwnedStripIsMadeOpenAndDeletedWithTheItem)
{
    // Run under the leak checker: the strip object itself must go with its points and lines.
    auto* pLine = new SceneItem2DLine;
    EXPECT_EQ(pLine->GetType(), SceneItem2D::eTypeLine);
    ExpectColor(pLine->GetColor(), 0, 0, 255);
    ASSERT_TRUE(pLine->OwnsStrip());
    ASSERT_NE(pLine->GetStrip(), nullptr);
    EXPECT_EQ(pLine->GetStrip()->IsClosed(), eTriFalse);
    EXPECT_TRUE(pLine->IsEmpty());
    AddPoints(*pLine->GetStrip(), {{0, 0}, {4, 0}, {4, 3}});
    EXPECT_FALSE(pLine->IsEmpty());
    pLine->Release();

    SceneItem2DLine named(CString("name"));
    EXPECT_TRUE(named.OwnsStrip());
    // The cast selects the constructor that takes a strip; given null, the item makes and owns
    // one, as the default constructor does.
    SceneItem2DLine onNull(static_cast<MLineStrip*>(nullptr));
    EXPECT_TRUE(onNull.OwnsStrip());
}

TEST(SceneItem2DLine_Strip, RemoveAllEmptiesAnOwnedStripAndForgetsAForeignOne)
{
    SceneItem2DLine owned;
    AddPoints(*owned.GetStrip(), {{0, 0}, {1, 0}});
    owned.RemoveAll();
    ASSERT_NE(owned.GetStrip(), nullptr);
    EXPECT_TRUE(owned.IsEmpty());

    MLineStrip strip;
    AddPoints(strip, {{0, 0}, {1, 0}});
    {
        // The inner scope destroys the item before the strip is checked. The strip is a local of
        // the test, so the item must never delete it.
        SceneItem2DLine foreign(&strip);
        EXPECT_FALSE(foreign.OwnsStrip());
        // Taken while the strip is still attached; once the strip is forgotten, UpdateTimeModified
        // has to return this same value.
        const DWORD nOwn = foreign.GetTimeModified();
        EXPECT_TRUE(foreign.IsModified(0));
        foreign.RemoveAll();
        EXPECT_EQ(foreign.GetStrip(), nullptr);
        // Without a strip the item does not count as empty, so a false here does not promise that
        // GetStrip is non-null.
        EXPECT_FALSE(foreign.IsEmpty());
        EXPECT_FALSE(foreign.IsModified(0));
        EXPECT_EQ(foreign.UpdateTimeModified(), nOwn);
        EXPECT_FALSE(foreign.CanCloseLoop());
        EXPECT_EQ(foreign.CloseLoop(), nullptr);
    }
    EXPECT_EQ(strip.GetConnectorCount(), 2);  // the caller's strip is left whole
    strip.ClearAll();
}

TEST(SceneItem2DLine_Strip, BoundsModificationAndClosingFollowTheStrip)
{
    SceneItem2DLine line;
    RangeR12D box;
    // The box starts out non-empty, so finding it empty shows that a line without points resets
    // it, where a circle would widen it.
    box.Set(0, 1, 0, 1);
    line.GetBoundingRectangle(box);
    EXPECT_TRUE(box.IsEmpty());

    AddPoints(*line.GetStrip(), {{1, 2}, {5, 2}, {5, 7}});
    line.GetBoundingRectangle(box);
    EXPECT_EQ(box[0].GetMin(), 1);
    EXPECT_EQ(box[0].GetMax(), 5);
    EXPECT_EQ(box[1].GetMax(), 7);

    const DWORD t = line.UpdateTimeModified();
    EXPECT_EQ(t, line.GetStrip()->GetTimeModified());
    // Being modified means later than the given time, so the strip's own time does not count as a
    // change.
    EXPECT_FALSE(line.IsModified(t));
    line.SetModifiedNow();
    EXPECT_TRUE(line.IsModified(t));

    EXPECT_TRUE(line.CanCloseLoop());
    MLine* pClosing = line.CloseLoop();
    ASSERT_NE(pClosing, nullptr);
    EXPECT_EQ(line.GetStrip()->GetCount(), 3);
    // Closing works once: the strip is closed now, so no second closing line is offered.
    EXPECT_FALSE(line.CanCloseLoop());
}

TEST(SceneItem2DLine_Draw, DrawsItsSubItemsAndNothingOfItsStrip)
{
    std::vector<int> drawn;
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    SceneItem2DLine line;
    AddPoints(*line.GetStrip(), {{1, 1}, {5, 1}});
    line.AddSubItem(new ProbeItem(&drawn, 1));
    line.Draw(&rc);
    // The strip holds two points inside the window, so the empty list is not due to a lack of
    // geometry.
    EXPECT_TRUE(dc.GetCalls().empty());
    EXPECT_EQ(drawn, (std::vector<int>{1}));
}

TEST(SceneItem2DLine_Draw, TheRenderStyleCarriesTheItemsColoursAndPointSettings)
{
    SceneItem2DLine line;
    line.SetColor(10, 20, 30);
    line.SetColorSelected(40, 50, 60);
    line.SetShowSelection(true);
    line.SetRenderPoints(true);
    line.SetPointSize(5);
    line.SetColorPoints(255, 0, 255);
    line.SetColorPointsSelected(0, 255, 255);

    RenderStyleSceneItem2D style;
    line.GetRenderStyle(style);
    BYTE rgb[3];
    // The lambda reuses one buffer but returns a new vector each time, so a comparison never sees
    // another colour's bytes.
    const auto Bytes = [&rgb](const Color& c) {
        c.GetColor(rgb[0], rgb[1], rgb[2]);
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    EXPECT_EQ(Bytes(style.m_color), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Bytes(style.m_colorSelection), (std::vector<int>{40, 50, 60}));
    EXPECT_EQ(Bytes(style.m_colorPoint), (std::vector<int>{255, 0, 255}));
    EXPECT_EQ(Bytes(style.m_colorPointSelected), (std::vector<int>{0, 255, 255}));
    EXPECT_TRUE(style.m_bSelection);
    EXPECT_TRUE(style.m_bPointsSelected);
    EXPECT_TRUE(style.m_bShowPoints);
    EXPECT_EQ(style.m_fPointSize, 5.0f);

    line.SetShowSelection(false);
    line.SetRenderPoints(false);
    // The same style object is filled again, so the flags must be written as false; merely leaving
    // them unset would keep the earlier true values.
    line.GetRenderStyle(style);
    EXPECT_FALSE(style.m_bSelection);
    EXPECT_FALSE(style.m_bPointsSelected);
    EXPECT_FALSE(style.m_bShowPoints);
}

}  // namespace
}  // namespace ZQ
