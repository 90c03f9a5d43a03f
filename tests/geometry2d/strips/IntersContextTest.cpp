/*
 * Checks crossings of a polyline strip with a line and with a second strip, and the ranges derived
 * from them. Contexts are built on strips and walk them; they deliver crossings one by one through
 * a position or info object, or as a list of records in order, and the records are then paired
 * into a SetR1 or into pairs of record pointers. The tests compare each stage with coordinates
 * worked out by hand. Records are raw heap objects, so a list or a context has to own them for as
 * long as a pair refers to them.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry2d/strips/LineStripLineIntersContext.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "geometry2d/strips/StripStripIntersContext.h"
#include "siblings/wqcore32/SetR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// A list whose records go with it.
struct Records {
    // The list stores plain pointers, so the records are deleted here. Two Records must therefore
    // not hold the same record when they go out of scope.
    ~Records() { list.DeleteAll(); }
    LinesIntersInfoList list;
};

// Expected bounds of one range, lower one first. An end of -1e307 or 1e307 stands for a side
// without limit; doubles of that size lie much further apart than 1e-9, so such an end has to
// match exactly.
struct Range {
    double a;
    double b;
};

::testing::AssertionResult RangesAre(const SetR1& set, const std::vector<Range>& expected)
{
    // The counts are compared first because the loop indexes expected by the position in the set.
    if (set.GetCount() != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure() << set.GetCount() << " ranges, expected " << expected.size();
    for (int i = 0; i < set.GetCount(); ++i) {
        if (std::fabs(set[i].GetMin() - expected[i].a) > 1e-9 || std::fabs(set[i].GetMax() - expected[i].b) > 1e-9)
            return ::testing::AssertionFailure() << "range " << i << " is [" << set[i].GetMin() << ", "
                                                 << set[i].GetMax() << "], expected [" << expected[i].a << ", "
                                                 << expected[i].b << "]";
    }
    return ::testing::AssertionSuccess();
}

// The records as (x, y, entering) in list order.
struct Seen {
    double x;
    double y;
    // eTriTrue where the line enters the region, eTriFalse where it leaves, eTriUndef at a
    // crossing that bounds a stretch along a side.
    ETri eInside;
};

::testing::AssertionResult RecordsAre(LinesIntersInfoList& list, const std::vector<Seen>& expected)
{
    if (list.GetCount() != static_cast<INT_PTR>(expected.size()))
        return ::testing::AssertionFailure() << list.GetCount() << " records, expected " << expected.size();
    int i = 0;
    // GetNext moves pos on while it returns the current record, so the loop header advances only
    // the index into expected.
    for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
        const LinesSingleIntersInfo* r = list.GetNext(pos);
        if (!r->m_point.Is(expected[i].x, expected[i].y, 1e-9) || r->m_eInside != expected[i].eInside)
            return ::testing::AssertionFailure() << "record " << i << " is " << Xy{r->m_point} << " inside "
                                                 << r->m_eInside;
    }
    return ::testing::AssertionSuccess();
}

// --- Crossings of a line, entering and leaving ---

struct LineCase {
    std::string name;
    std::vector<Vertex> shape;  // closed
    double x0, y0, x1, y1;      // the line, unbounded
    // Whether a stretch that runs along a side counts as part of the region; without it such a
    // line gives neither records nor ranges.
    bool bCollinear;
    std::vector<Seen> records;  // in line order
    std::vector<Range> ranges;  // of the line in the region, as distances from its start
};

class LineStripLineIntersContext_Ranges : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineStripLineIntersContext_Ranges, ClassifiesTheCrossingsAndPairsThemIntoRanges)
{
    const LineCase& c = GetParam();
    Polyline s(c.shape, true);
    Segment line(c.x0, c.y0, c.x1, c.y1);
    LineStripLineIntersContext context(&*s);
    Records records;
    SetR1 set;
    context.GetLineIntersInternal(line.line, set, c.bCollinear, &records.list, true);
    EXPECT_TRUE(RecordsAre(records.list, c.records));
    EXPECT_TRUE(RangesAre(set, c.ranges));
}

// Length of a diagonal step of one unit in x and y, for the 45 degree lines below.
const double kR2 = std::sqrt(2.0);
// Counterclockwise, with its reflex corner at (1, 1).
const std::vector<Vertex> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The third number of a vertex is the curvature of the element that ends there. Here 2.0 makes the
// top, from (1, 1) to (0, 1), a half circle of radius 0.5 about (0.5, 1). At y = 1.3 it is cut at
// x = 0.5 ± sqrt(0.25 - 0.09), that is 0.1 and 0.9, and its highest point is y = 1.5.
const std::vector<Vertex> kDome = {{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}};

// Ranges are distances from the line's start: from (-1, 0.5) the sides x = 0 and x = 1 lie at 1
// and 2. A clockwise strip bounds the outside, so the same crossings swap their signs and leave
// two unlimited ranges. A corner shared by two sides yields one record, and a corner merely
// touched yields none. In the collinear case of the L, the stretch along the side from 1 to 2
// joins the inner part from 2 to 3 into the single range 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineStripLineIntersContext_Ranges,
    ::testing::Values(
        LineCase{"ThroughTwoSides", UnitSquare(), -1, 0.5, 2, 0.5, false,
                 {{0, 0.5, eTriTrue}, {1, 0.5, eTriFalse}}, {{1, 2}}},
        LineCase{"ThroughTwoSidesClockwise", UnitSquareCw(), -1, 0.5, 2, 0.5, false,
                 {{0, 0.5, eTriFalse}, {1, 0.5, eTriTrue}}, {{-1e307, 1}, {2, 1e307}}},
        LineCase{"ThroughTwoCornersOnce", UnitSquare(), -1, -1, 2, 2, false,
                 {{0, 0, eTriTrue}, {1, 1, eTriFalse}}, {{kR2, 2 * kR2}}},
        LineCase{"TouchingACornerFromOutside", UnitSquare(), 0, 2, 2, 0, false, {}, {}},
        LineCase{"TouchingTheReflexCornerFromInside", kLShape, 3, -1, -1, 3, false,
                 {{2, 0, eTriTrue}, {0, 2, eTriFalse}}, {{kR2, 3 * kR2}}},
        LineCase{"LeavingAndEnteringAgain", kLShape, 3, 1.5, -1, 1.5, false,
                 {{1, 1.5, eTriTrue}, {0, 1.5, eTriFalse}}, {{2, 3}}},
        LineCase{"AlongASideWithoutCollinearHandling", UnitSquare(), -1, 0, 2, 0, false, {}, {}},
        LineCase{"AlongASideWithCollinearHandling", UnitSquare(), -1, 0, 2, 0, true,
                 {{0, 0, eTriUndef}, {1, 0, eTriUndef}}, {{1, 2}}},
        LineCase{"AlongAnInnerSideOfTheL", kLShape, 3, 1, -1, 1, true,
                 {{2, 1, eTriUndef}, {1, 1, eTriUndef}, {0, 1, eTriFalse}}, {{1, 3}}},
        LineCase{"ThroughAnArcTwice", kDome, -1, 1.3, 2, 1.3, false,
                 {{0.1, 1.3, eTriTrue}, {0.9, 1.3, eTriFalse}}, {{1.1, 1.9}}},
        LineCase{"TangentToAnArc", kDome, -1, 1.5, 2, 1.5, false, {}, {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The parameterized cases run under the prefix Cases/, so this plain test can use the same suite
// name without mixing two fixtures in one suite.
TEST(LineStripLineIntersContext_Ranges, SegmentPiecesInsideAndOutside)
{
    Polyline s(UnitSquare(), true);
    LineStripLineIntersContext context(&*s);
    // The segment is 1.5 long and leaves the square at x = 1, after 0.5. The inner piece is thus 0
    // to 0.5 and the outer one 0.5 to 1.5. The same set is passed each time: a call replaces its
    // content and does not add to it.
    Segment fromInside(0.5, 0.5, 2, 0.5);
    SetR1 set;
    EXPECT_TRUE(context.GetSegmentIntersInternal(fromInside.line, set, false));
    EXPECT_TRUE(RangesAre(set, {{0, 0.5}}));
    EXPECT_TRUE(context.GetSegmentIntersExternal(fromInside.line, set, false));
    EXPECT_TRUE(RangesAre(set, {{0.5, 1.5}}));
    // With no piece inside, the internal query returns false, while the external one returns the
    // whole length.
    Segment outside(2, 2, 3, 3);
    EXPECT_FALSE(context.GetSegmentIntersInternal(outside.line, set, false));
    EXPECT_TRUE(context.GetSegmentIntersExternal(outside.line, set, false));
    EXPECT_TRUE(RangesAre(set, {{0, std::sqrt(2.0)}}));
    // A line whose ends coincide has no direction, so it is refused even though the point lies
    // inside the square.
    Segment point(0.5, 0.5, 0.5, 0.5);
    EXPECT_FALSE(context.GetLineIntersInternal(point.line, set, false, nullptr, true));
    // Through the strip's own member, which turns failures of the walk into false.
    EXPECT_TRUE(s->GetSegmentIntersExternal(fromInside.line, set, false));
    EXPECT_TRUE(RangesAre(set, {{0.5, 1.5}}));
}

TEST(LineStripLineIntersContext_Walk, ArcCutTwiceGivesItsSecondCrossingBeforeMovingOn)
{
    Polyline s(kDome, true);
    // Runs against the x axis, so x = 0.9 comes first, at distance 1.1 from the start, and x = 0.1
    // second, at 1.9.
    Segment line(2, 1.3, -1, 1.3);
    LineStripLineIntersContext context(&*s);
    LinesIntersInfo info(true);
    info.AttachStrip(0, &*s);
    // Index 0 is the strip and index 1 the line throughout these records.
    info.m_bSegment[1] = false;
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bStrict[0] = false;
    std::vector<Point2D> found;
    std::vector<int> elements;
    // Each call continues after the crossing that the last one left in info, so the same info has
    // to be passed until the walk returns false.
    while (context.FindNextLineIntersection(line.line, info)) {
        found.push_back(info.m_info[0].m_point);
        elements.push_back(info.m_info[0].m_posn[0].m_nLine);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_POINT_NEAR(found[0], 0.9, 1.3, 1e-9);
    EXPECT_POINT_NEAR(found[1], 0.1, 1.3, 1e-9);
    // Both crossings belong to element 2, the arc; a walk that moved on after one hit per element
    // would lose the second.
    EXPECT_EQ(elements, (std::vector<int>{2, 2}));
    EXPECT_FALSE(info.m_info[0].m_bLocn[1]) << "the request flags are given back";
}

TEST(LineStripLineIntersContext_Walk, SecondCrossingOfAnElementAfterARepeatedFirstIsReported)
{
    // The line passes through the connector (1, 0) and cuts the arc after it again at (0.6, 0.8).
    Polyline s({{0, 0}, {1, 0}, {0, 1, 1.0}}, true);
    // The line is 2x + y = 2. It meets (1, 0) at a quarter of its length and (0.6, 0.8) at three
    // quarters.
    Segment line(1.2, -0.4, 0.4, 1.2);
    LineStripLineIntersContext context(&*s);
    // Without records.
    StripPosn onStrip(&*s, false);
    StripPosn onLine;
    Point2D pts[2];
    // onStrip and onLine receive the position found, and handing them back in makes the next call
    // go on from there.
    ASSERT_TRUE(context.FindNextSegmentIntersection(line.line, pts, &onStrip, &onLine));
    EXPECT_POINT_NEAR(pts[0], 1, 0, 1e-12);
    // The connector is reported as the end of the first element. The arc starts at the same point,
    // so its own first hit is a repeat that has to be skipped without giving up its second.
    EXPECT_EQ(onStrip.m_eLocn, MLine::eLocnAtQ);
    ASSERT_TRUE(context.FindNextSegmentIntersection(line.line, pts, &onStrip, &onLine));
    EXPECT_POINT_NEAR(pts[0], 0.6, 0.8, 1e-12);
    EXPECT_EQ(onStrip.m_nLine, 1);
    EXPECT_EQ(onStrip.m_eLocn, MLine::eLocnInside);
    // The arc is a quarter of the unit circle, so the ratio is the angle of (0.6, 0.8) over a
    // right angle, about 0.927 / 1.571 = 0.59.
    EXPECT_NEAR(onStrip.m_dRatio, std::atan2(0.8, 0.6) / (2 * std::atan(1.0)), 1e-12);
    EXPECT_EQ(onLine.m_eLocn, MLine::eLocnInside);
    EXPECT_NEAR(onLine.m_dRatio, 0.75, 1e-12);
    EXPECT_FALSE(context.FindNextSegmentIntersection(line.line, pts, &onStrip, &onLine));
    // With records.
    LinesIntersInfo info(true);
    info.AttachStrip(0, &*s);
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bStrict[0] = false;
    std::vector<Point2D> found;
    while (context.FindNextLineIntersection(line.line, info))
        found.push_back(info.m_info[0].m_point);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_POINT_NEAR(found[1], 0.6, 0.8, 1e-12);
}

TEST(LineStripLineIntersContext_Lists, SortByLinePutsALaterRecordBeforeEqualOnes)
{
    Records source;
    // The parameter along the line is the sort key, and the first and third records tie on
    // purpose.
    for (double t : {1.0, 2.0, 1.0}) {
        auto* r = new LinesSingleIntersInfo;
        r->m_dParam[1] = t;
        source.list.AddTail(r);
    }
    LinesSingleIntersInfo* pFirst = source.list.GetHead();
    LinesSingleIntersInfo* pThird = source.list.GetTail();
    Records target;
    LineStripLineIntersContext::SortByLine(source.list, nullptr, nullptr, target.list);
    // Both lists now hold the same records. Emptying the source without deleting leaves target as
    // the only owner; otherwise both destructors would delete them.
    source.list.RemoveAll();
    ASSERT_EQ(target.list.GetCount(), 3);
    EXPECT_EQ(target.list.GetHead(), pThird);
    EXPECT_EQ(target.list.GetAt(target.list.FindIndex(1)), pFirst);
    EXPECT_EQ(target.list.GetTail()->m_dParam[1], 2.0);
}

TEST(LineStripLineIntersContext_Lists, RangesFromHandmadeRecords)
{
    Records records;
    const auto add = [&records](double t, ETri eInside) {
        auto* r = new LinesSingleIntersInfo;
        r->m_dParam[1] = t;
        r->m_eInside = eInside;
        records.list.AddTail(r);
    };
    // A first record that leaves means the line was inside from the start, and a last one that
    // enters means it stays inside, so both outer ranges are unlimited.
    add(1, eTriFalse);
    add(2, eTriTrue);
    SetR1 set;
    ASSERT_TRUE(LineStripLineIntersContext::IntersectionsToSet(records.list, set));
    EXPECT_TRUE(RangesAre(set, {{-1e307, 1}, {2, 1e307}}));
    // A record left over at the end must enter.
    records.list.DeleteAll();
    add(1, eTriTrue);
    add(2, eTriFalse);
    // The first two records form the range 1 to 2; the third has no partner and is not an entry,
    // so the whole conversion fails.
    add(3, eTriUndef);
    EXPECT_FALSE(LineStripLineIntersContext::IntersectionsToSet(records.list, set));
    records.list.DeleteAll();
    // An empty list gives no set either.
    EXPECT_FALSE(LineStripLineIntersContext::IntersectionsToSet(records.list, set));
    // A collinear range needs both its records.
    add(1, eTriUndef);
    EXPECT_TRUE(ThrowsInvalidArg([&] { LineStripLineIntersContext::GetLineParamAt(records.list, nullptr); }));
    // In and out: the first search accepts the record as the start of a collinear range and clears
    // the flag, and the following search finds no second record to end it.
    bool bStart = true;
    EXPECT_EQ(LineStripLineIntersContext::FindNextCollinear(records.list, true, true, nullptr, bStart),
              records.list.GetHeadPosition());
    EXPECT_FALSE(bStart);
    EXPECT_EQ(LineStripLineIntersContext::FindNextCollinear(records.list, false, true, nullptr, bStart), nullptr);
}

TEST(LineStripLineIntersContext_Lists, BoundedLineKeepsOnlyTheCrossingsWithinIt)
{
    Polyline s(UnitSquare(), true);
    LineStripLineIntersContext context(&*s);
    // Extended backwards, the line would also cross the left side at (0, 0.5), half a unit before
    // its start; that crossing must not be listed.
    Segment line(0.5, 0.5, 2, 0.5);
    LinesIntersInfo info(true);
    info.AttachStrip(0, &*s);
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bStrict[0] = false;
    Records records;
    ASSERT_TRUE(context.ListIntersections(line.line, records.list, info));
    EXPECT_TRUE(RecordsAre(records.list, {{1, 0.5, eTriFalse}}));
}

// --- Strip against strip ---

TEST(StripStripIntersContext, CrossingAtAConnectorOfTheSecondStripCountsOnce)
{
    Polyline square(UnitSquare(), true);
    // The connector (0, 0.5) lies on the square's left side, so both segments of the path touch
    // it, yet it counts as one entry. The second segment climbs 1.5 over 0.5 in x and reaches y =
    // 1 after a third of its way, at x = 1/6.
    Polyline path({{-1, 0.5}, {0, 0.5}, {0.5, 2}}, false);
    StripStripIntersContext context(&*square, &*path);
    Records records;
    EXPECT_EQ(context.GetIntersections(false, &records.list), 2);
    EXPECT_TRUE(RecordsAre(records.list, {{0, 0.5, eTriTrue}, {1.0 / 6, 1, eTriFalse}}));
    // The record list is optional; without it the crossings are only counted.
    EXPECT_EQ(context.GetIntersections(false, nullptr), 2);
    EXPECT_EQ(context.GetIntersectionRangesInternal(false, nullptr), 1);
    // A context without a second strip is accepted and reports no crossings.
    StripStripIntersContext missing(&*square, nullptr);
    EXPECT_EQ(missing.GetIntersections(false, nullptr), 0);
}

TEST(StripStripIntersContext, ClosedSecondStripCountsItsFirstPointOnce)
{
    Polyline square(UnitSquare(), true);
    // Its first point lies on the square's left side, where it enters the square.
    Polyline loop({{0, 0.5}, {0.5, 0.5}, {0.5, 2}, {-1, 2}, {-1, 0.5}}, true);
    // The closing segment from (-1, 0.5) ends where the first one starts, so the walk meets (0,
    // 0.5) at both its beginning and its end.
    StripStripIntersContext context(&*square, &*loop);
    Records records;
    EXPECT_EQ(context.GetIntersections(false, &records.list), 2);
    EXPECT_TRUE(RecordsAre(records.list, {{0, 0.5, eTriTrue}, {0.5, 1, eTriFalse}}));
}

TEST(StripStripIntersContext, RangePairsReferToRecordsThatLive)
{
    Polyline square(UnitSquare(), true);
    // Overlaps the square for x from 0.5 to 1, with the bottom and top sides running along each
    // other, which needs the collinear handling.
    Polyline shifted({{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}, true);
    StripStripIntersContext context(&*square, &*shifted);
    StripStripIntersContext::PairList pairs;
    Records records;
    EXPECT_EQ(context.GetIntersectionRangesInternal(true, &pairs, &records.list), 1);
    ASSERT_FALSE(pairs.IsEmpty());
    for (POSITION pos = pairs.GetHeadPosition(); pos;) {
        const QVPair<LinesSingleIntersInfo>* pair = pairs.GetNext(pos);
        // Find compares pointers: the pairs must refer to the very records in the list, not to
        // copies.
        EXPECT_TRUE(records.list.Find(pair->m_pFirst));
        EXPECT_TRUE(records.list.Find(pair->m_pSecond));
    }
    // The caller owns the pair objects, while the records stay with their list. GetNext has
    // already moved pos on when the pair is deleted, and RemoveAll then drops the dangling
    // pointers before the list is used again.
    for (POSITION pos = pairs.GetHeadPosition(); pos;)
        delete pairs.GetNext(pos);
    pairs.RemoveAll();
    // Kept by the context: still readable after the call.
    EXPECT_EQ(context.GetIntersectionRangesInternal(true, &pairs, nullptr), 1);
    double dSum = 0;
    for (POSITION pos = pairs.GetHeadPosition(); pos;) {
        const QVPair<LinesSingleIntersInfo>* pair = pairs.GetNext(pos);
        // Reads through both pointers of each pair to reach the records after the call. The strips
        // meet only at x between 0.5 and 1, so the sum is positive.
        dSum += pair->m_pFirst->m_point.m_x + pair->m_pSecond->m_point.m_x;
        delete pair;
    }
    pairs.RemoveAll();
    EXPECT_GT(dSum, 0);
    EXPECT_TRUE(ThrowsInvalidArg([&] { StripStripIntersContext::AddRange(nullptr, nullptr, records.list, &pairs); }));
    // An open first strip gives no ranges with collinear handling.
    Polyline open(UnitSquare(), false);
    // The same four points without the closing side enclose no region, hence zero ranges.
    StripStripIntersContext openContext(&*open, &*shifted);
    EXPECT_EQ(openContext.GetIntersectionRangesInternal(true, &pairs, nullptr), 0);
}

}  // namespace
}  // namespace ZQ::test
