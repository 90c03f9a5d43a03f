// The legacy strip's XML form where it differs from the current one, loading that refuses a short list of
// element kinds, and the list operations of the legacy strip that differ (range removal, clearing).
#include "generation/Generation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d_legacy/OwnedStrip.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

class Legacy_StripXml : public ::testing::Test {
protected:
    void SetUp() override { InitPleximDll(); }

    static bool Load(const std::string& xml, MLineStrip& s)
    {
        platform::XmlDocument doc;
        EXPECT_TRUE(doc.LoadXml(xml));
        PCExBase context(doc.GetRoot(), false);
        const bool bLoaded = s.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0);
        return bLoaded;
    }
};

TEST_F(Legacy_StripXml, StripWithElementsTellsClosingFromItsGeometry)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 2);
    // The stored flag says closed; the legacy generation leaves the answer to the geometry, which agrees.
    EXPECT_EQ(strip.GetClosedState(), eTriUndef);
    EXPECT_TRUE(strip.IsClosed());
    EXPECT_EQ(strip.GetTail()->GetQ(), strip.GetHead()->GetP());
    EXPECT_NE(dynamic_cast<MArc*>(strip.GetTail()), nullptr);
}

TEST_F(Legacy_StripXml, PointStripKeepsTheStoredFlag)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS_point_strip.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetConnectors().GetCount(), 3);
    EXPECT_EQ(strip.GetClosedState(), eTriFalse);
}

TEST_F(Legacy_StripXml, ShortKindListIsRefusedAndTheStripStaysWhole)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS_point_strip.xml"), strip));
    Point2D* const pHead = strip.GetConnectors().GetHead();
    // One kind for the two elements of a closed strip of two points: no element is built without its end.
    EXPECT_FALSE(Load(ReadFixture("geometry2d/MLS_short_types.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetConnectors().GetCount(), 3);
    EXPECT_EQ(strip.GetConnectors().GetHead(), pHead);
}

// Elements and points removed from a closed strip are the caller's again.
TEST(Legacy_Strip, RemoveElementsWrapsFromTheTailToTheHead)
{
    OwnedStrip strip;
    std::vector<Point2D*> points;
    std::vector<MLine*> lines;
    for (int i = 0; i < 6; ++i) {
        points.push_back(new Point2D(i % 3, i / 3));
        strip.GetConnectors().AddTail(points.back());
    }
    for (int i = 0; i < 6; ++i) {
        lines.push_back(new MLine(points[i], points[(i + 1) % 6]));
        strip.AddTail(lines.back());
    }
    strip.SetClosed(eTriTrue);
    // The fifth element to the second, between the points 4 and 2.
    strip.RemoveElements(strip.FindIndex(4), strip.FindIndex(1), strip.GetConnectors().FindIndex(4),
                         strip.GetConnectors().FindIndex(2));
    ASSERT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetHead(), lines[2]);
    EXPECT_EQ(strip.GetTail(), lines[3]);
    ASSERT_EQ(strip.GetConnectors().GetCount(), 3);
    EXPECT_EQ(strip.GetConnectors().GetHead(), points[2]);
    EXPECT_EQ(strip.GetConnectors().GetTail(), points[4]);
    for (int i : {4, 5, 0, 1})
        delete lines[i];
    for (int i : {5, 0, 1})
        delete points[i];
}

// The order in which a strip frees its parts: 'P' a connector, 'L' an element.
std::string g_freed;

struct LoggedPoint : Point2D {
    using Point2D::Point2D;
    ~LoggedPoint() override { g_freed += 'P'; }
};

struct LoggedLine : MLine {
    using MLine::MLine;
    ~LoggedLine() override { g_freed += 'L'; }
};

template <class S>
constexpr bool kClearsWithFlags = requires(S& s) { s.ClearLists(true, false); };

// An open strip of three logged points and two logged lines.
void LoggedStrip(MLineStrip& strip)
{
    std::vector<Point2D*> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(new LoggedPoint(i, 0));
        strip.GetConnectors().AddTail(points.back());
    }
    for (int i = 0; i < 2; ++i)
        strip.AddTail(new LoggedLine(points[i], points[i + 1]));
}

TEST(Legacy_Strip, ClearListsDeletesTheConnectorsFirstAndTakesNoFlags)
{
    static_assert(!kClearsWithFlags<MLineStrip>);
    OwnedStrip strip;
    LoggedStrip(strip);
    g_freed.clear();
    strip.ClearLists();
    EXPECT_EQ(g_freed, "PPPLL");
    EXPECT_TRUE(strip.IsEmpty());
    EXPECT_TRUE(strip.GetConnectors().IsEmpty());
}

// What the current strip's ClearLists(true, false) did: the owner of a polygon's vertices keeps them.
TEST(Legacy_Strip, DeleteElementsKeepsTheConnectors)
{
    OwnedStrip strip;
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        strip.AddPointNoLine(x, y, false);
    strip.SetClosed(eTriFalse);
    ASSERT_NE(strip.CreateLines(), nullptr);
    strip.SetClosed(eTriUndef);
    strip.AddPoint(2, 2, MLine::eTypeArc, false);
    ASSERT_EQ(strip.GetCount(), 3);
    // The sanitizer checks that the array goes whole and the arc on its own.
    strip.DeleteElements();
    EXPECT_TRUE(strip.IsEmpty());
    EXPECT_FALSE(strip.HasElementBlock());
    EXPECT_EQ(strip.GetConnectors().GetCount(), 4);
}

}  // namespace
}  // namespace ZQ::test
