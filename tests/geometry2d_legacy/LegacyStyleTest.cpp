// The legacy line style LineStyleWQ: its value copies and its XML form "LnS" against hand-written fixtures.
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/LineStyle.h"
#include "geometry2d/primitives/RenderStyleSceneItem2D.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

std::string Legacy(const std::string& name) { return ReadFixture("geometry2d_legacy/" + name); }

// A style with every stored and unstored member away from its default.
void Dress(LineStyle& s)
{
    // Every value here must differ from the default and from the values in the fixtures. Otherwise
    // a member that is dropped in a copy or a load would go unnoticed.
    s.m_color = Color(1.0f, 0.5f, 0.0f);
    s.m_fWidth = 2.5f;
    s.m_bStipple = true;
    s.m_nStipplePattern = 0xF0F0;
    s.m_nStippleFactor = 3;
    s.m_bSelection = true;
    s.m_colorSelection = Color(1.0f, 0.0f, 0.0f);
}

// Compares only the five members that the XML form carries. The selection flag and its colour are
// left to the callers, because a copy takes them and a load does not.
void ExpectSameStored(const LineStyle& a, const LineStyle& b)
{
    EXPECT_EQ(a.m_color, b.m_color);
    EXPECT_EQ(a.m_fWidth, b.m_fWidth);
    EXPECT_EQ(a.m_bStipple, b.m_bStipple);
    EXPECT_EQ(a.m_nStipplePattern, b.m_nStipplePattern);
    EXPECT_EQ(a.m_nStippleFactor, b.m_nStippleFactor);
}

TEST(Legacy_LineStyle, CopiesTakeTheSelectionToo)
{
    LineStyle source;
    Dress(source);
    LineStyle copied(source);
    LineStyle assigned;
    assigned = source;
    // The copy constructor and the assignment operator are separate code, so both results go
    // through the same checks.
    for (const LineStyle* s : {&copied, &assigned}) {
        ExpectSameStored(*s, source);
        EXPECT_TRUE(s->m_bSelection);
        EXPECT_EQ(s->m_colorSelection, Color(1.0f, 0.0f, 0.0f));
    }
}

TEST(Legacy_RenderStyle, CopyLeavesThePointLookAssignmentTakesEverything)
{
    RenderStyleSceneItem2D source;
    // Fills only the line style part; the point members and the two flags are set by hand below.
    Dress(source);
    source.m_colorPoint = Color(0.0f, 1.0f, 0.0f);
    source.m_fPointSize = 3.0f;
    source.m_colorPointSelected = Color(0.5f, 0.5f, 0.5f);
    source.m_bShowPoints = false;
    source.m_bRender = true;

    RenderStyleSceneItem2D copied(source);
    RenderStyleSceneItem2D assigned;
    assigned = source;
    for (const RenderStyleSceneItem2D* s : {&copied, &assigned}) {
        ExpectSameStored(*s, source);
        EXPECT_EQ(s->m_colorSelection, source.m_colorSelection);
        EXPECT_FALSE(s->m_bShowPoints);
        EXPECT_TRUE(s->m_bRender);
    }
    // A fresh object supplies the expected values, so the test needs no change when a point
    // default changes, as long as the new default differs from the value set in source.
    const RenderStyleSceneItem2D defaults;
    EXPECT_EQ(copied.m_colorPoint, defaults.m_colorPoint);
    EXPECT_EQ(copied.m_fPointSize, defaults.m_fPointSize);
    EXPECT_EQ(copied.m_colorPointSelected, defaults.m_colorPointSelected);
    EXPECT_EQ(assigned.m_colorPoint, source.m_colorPoint);
    EXPECT_EQ(assigned.m_fPointSize, 3.0f);
    EXPECT_EQ(assigned.m_colorPointSelected, source.m_colorPointSelected);
}

TEST(Legacy_LineStyle, StoresLnSWithoutTheSelection)
{
    const std::string expected = Legacy("LnS.xml");
    // Stops here on an empty fixture, since the load half below needs a real document to read.
    ASSERT_FALSE(expected.empty());
    LineStyle style;
    Dress(style);
    platform::XmlDocument doc;
    PCExBase store(doc.CreateRoot("Doc"), true);
    style.PersistXML(store);
    // Depth 0 means that every element entered while storing was left again. A style that stays
    // inside its element would misplace whatever is persisted next.
    EXPECT_EQ(store.GetDepth(), 0);
    // The comparison is on the whole text, so element order, number format and white space all
    // count.
    EXPECT_EQ(doc.GetXml(), expected);

    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(expected));
    PCExBase load(in.GetRoot(), false);
    LineStyle loaded;
    loaded.PersistXML(load);
    EXPECT_EQ(load.GetDepth(), 0);
    ExpectSameStored(loaded, style);
    // Not in the file: the defaults stay.
    EXPECT_FALSE(loaded.m_bSelection);
    // The default yellow differs from the red set by Dress, so a stored selection colour would
    // show up here.
    EXPECT_EQ(loaded.m_colorSelection, Color(1.0f, 1.0f, 0.0f));
}

TEST(Legacy_LineStyle, LoadsThePatternIntoSixteenBits)
{
    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(Legacy("LnS_full_pattern.xml")));
    PCExBase load(in.GetRoot(), false);
    LineStyle loaded;
    // Starting from the dressed values proves that each member is really overwritten: width 2.5
    // becomes 1, factor 3 becomes 1 and the stipple flag goes from true to false.
    Dress(loaded);
    loaded.PersistXML(load);
    // With all sixteen bits set, a signed 16-bit member would compare as -1 against 65535 and
    // fail.
    EXPECT_EQ(loaded.m_nStipplePattern, 0xFFFF);
    EXPECT_EQ(loaded.m_color, Color(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(loaded.m_fWidth, 1.0f);
    EXPECT_FALSE(loaded.m_bStipple);
    EXPECT_EQ(loaded.m_nStippleFactor, 1);
}

// A width that no float holds is a bad value: the width stays as it was, the context tells where, and what the
// style stores then loads back unchanged.
TEST(Legacy_LineStyle, AWidthBeyondAFloatIsRefused)
{
    // The number is far above the largest float, about 3.4e38, but a double still holds it. The
    // range must therefore be checked before narrowing to float.
    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(
        "<Doc><LnS><Wd>7777777777777777777777777777777777777777777777777777777777777771.5</Wd></LnS></Doc>"));
    PCExBase load(in.GetRoot(), false);
    LineStyle style;
    Dress(style);
    style.PersistXML(load);
    EXPECT_EQ(style.m_fWidth, 2.5f);
    EXPECT_EQ(load.GetBadValueCount(), 1);
    EXPECT_EQ(load.GetFirstBadValue(),
              "/Doc/LnS/Wd: \"7777777777777777777777777777777777777777...\" is not a finite number");

    platform::XmlDocument out;
    PCExBase store(out.CreateRoot("Doc"), true);
    style.PersistXML(store);
    EXPECT_EQ(store.GetBadValueCount(), 0);
    PCExBase reload(out.GetRoot(), false);
    LineStyle reloaded;
    reloaded.PersistXML(reload);
    ExpectSameStored(reloaded, style);
}

// The width sits directly under the root, not inside "LnS". A load that searched the current
// element after failing to find "LnS" would wrongly turn 2.5 into 7.
TEST(Legacy_LineStyle, WithoutLnSNothingIsRead)
{
    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml("<Doc><Wd>7</Wd></Doc>"));
    PCExBase load(in.GetRoot(), false);
    LineStyle style;
    Dress(style);
    style.PersistXML(load);
    EXPECT_EQ(load.GetDepth(), 0);
    EXPECT_EQ(style.m_fWidth, 2.5f);
}

}  // namespace
}  // namespace ZQ::test
