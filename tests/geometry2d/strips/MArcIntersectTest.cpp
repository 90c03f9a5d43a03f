#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

const double kS45 = std::sqrt(0.5);
const double kS75 = std::sqrt(0.75);

// The quarter of the unit circle from (1, 0) counter-clockwise to (0, 1).
struct Quarter : OwnArc {
    Quarter() : OwnArc(1, 0, 0, 1, 1) {}
};

struct Crossing {
    double x;
    double y;
    MLine::ELocn onArc;
    MLine::ELocn onOther;
};

struct SegmentCase {
    std::string name;
    double x0, y0, x1, y1;
    std::vector<Crossing> expected;  // in the order of the records
};

class MArc_IntersectSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(MArc_IntersectSegment, RecordsTheCrossingsOnBothInOrderAlongTheSegment)
{
    const SegmentCase& c = GetParam();
    Quarter a;
    Segment s(c.x0, c.y0, c.x1, c.y1);
    Point2D pts[2];
    MLine::ELocn onArc[2] = {};
    MLine::ELocn onLine[2] = {};
    ASSERT_EQ(a.arc.Intersect(s.line, pts, onArc, onLine), static_cast<int>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT_NEAR(pts[i], c.expected[i].x, c.expected[i].y, 1e-12);
        EXPECT_EQ(onArc[i], c.expected[i].onArc);
        EXPECT_EQ(onLine[i], c.expected[i].onOther);
    }
    // The segment's own intersection of the same pair answers the same crossings, the segment as operand 0.
    Point2D back[2];
    MLine::ELocn onSeg[2] = {};
    ASSERT_EQ(MArc::IntersectSegSegAny(s.line, a.arc, back, onSeg, nullptr), static_cast<int>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_POINT_NEAR(back[i], c.expected[i].x, c.expected[i].y, 1e-12);
        EXPECT_EQ(onSeg[i], c.expected[i].onOther);
    }
}

constexpr MLine::ELocn kIn = MLine::eLocnInside;
constexpr MLine::ELocn kAtP = MLine::eLocnAtP;
constexpr MLine::ELocn kAtQ = MLine::eLocnAtQ;

INSTANTIATE_TEST_SUITE_P(
    Cases, MArc_IntersectSegment,
    ::testing::Values(
        SegmentCase{"Diagonal", 0, 0, 2, 2, {{kS45, kS45, kIn, kIn}}},
        SegmentCase{"OtherCrossingOffTheArc", -2, 0.5, 2, 0.5, {{kS75, 0.5, kIn, kIn}}},
        SegmentCase{"OtherCrossingOffTheArcReversed", 2, 0.5, -2, 0.5, {{kS75, 0.5, kIn, kIn}}},
        SegmentCase{"TwiceNearerFirst", 0.2, 1.2, 1.2, 0.2, {{0.6, 0.8, kIn, kIn}, {0.8, 0.6, kIn, kIn}}},
        SegmentCase{"TwiceFromTheOtherSide", 1.2, 0.2, 0.2, 1.2, {{0.8, 0.6, kIn, kIn}, {0.6, 0.8, kIn, kIn}}},
        SegmentCase{"ThroughTheSegmentsStart", kS75, 0.5, 2, 2, {{kS75, 0.5, kIn, kAtP}}},
        SegmentCase{"ThroughTheArcsEnd", 1, -1, 1, 0, {{1, 0, kAtP, kAtQ}}},
        SegmentCase{"Tangent", 0, 2 * kS45, 2 * kS45, 0, {{kS45, kS45, kIn, kIn}}},
        SegmentCase{"Missing", 2, 2, 3, 3, {}},
        SegmentCase{"CircleOnlyOffTheArc", -2, -0.5, 2, -0.5, {}},
        SegmentCase{"StoppingShort", 0, 0, 0.5, 0.5, {}}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST(MArc_IntersectOrdered, ListsTwoCrossingsAlongTheChordWhenTheSegmentRunsAgainstIt)
{
    Quarter a;
    // The chord runs from (1, 0) to (0, 1); this segment the other way.
    Segment s(0.2, 1.2, 1.2, 0.2);
    Point2D pts[2];
    EXPECT_EQ(a.arc.Intersect(s.line, pts, true, nullptr, nullptr), 2);
    EXPECT_POINT_NEAR(pts[0], 0.8, 0.6, 1e-12);
    EXPECT_POINT_NEAR(pts[1], 0.6, 0.8, 1e-12);
    // IntersectSegSeg orders so as well.
    Point2D again[2];
    EXPECT_EQ(a.arc.IntersectSegSeg(s.line, again, nullptr, nullptr), 2);
    EXPECT_POINT_NEAR(again[0], 0.8, 0.6, 1e-12);
}

TEST(MArc_IntersectRecord, UnboundedLineCountsCrossingsBeyondItsEndsWhileTheBoundedOneDoesNot)
{
    Quarter a;
    Segment s(0, 0, 0.5, 0.5);
    LinesIntersInfo info(true);
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bLocn[0] = r.m_bLocn[1] = true;
    EXPECT_EQ(a.arc.Intersect(s.line, info), 0);
    info.m_bSegment[1] = false;
    ASSERT_EQ(a.arc.Intersect(s.line, info), 1);
    EXPECT_POINT_NEAR(info.m_info[0].m_point, kS45, kS45, 1e-12);
    EXPECT_EQ(info.m_info[0].m_eLocn[0], kIn);
    // The bounded form bounds whatever the record says, and gives the flag back.
    EXPECT_EQ(a.arc.IntersectSegSeg(s.line, info), 0);
    EXPECT_FALSE(info.m_bSegment[1]);
}

TEST(MArc_IntersectRecord, WritesOnlyWhatIsAskedFor)
{
    Quarter a;
    Segment s(0, 0, 2, 2);
    LinesIntersInfo info(false);
    info.m_info[0].m_point = Point2D(7, 7);
    info.m_info[0].m_bLocn[1] = true;
    ASSERT_EQ(a.arc.Intersect(s.line, info), 1);
    EXPECT_POINT_NEAR(info.m_info[0].m_point, 7, 7, 0);
    EXPECT_EQ(info.m_info[0].m_eLocn[0], MLine::eLocnUndef);
    EXPECT_EQ(info.m_info[0].m_eLocn[1], kIn);
}

struct ArcCase {
    std::string name;
    double x0, y0, x1, y1, k;  // the other arc
    int nExpected;             // the count answered
    std::vector<Crossing> expected;
};

class MArc_IntersectArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(MArc_IntersectArc, AnswersTheCrossingsOnBothArcs)
{
    const ArcCase& c = GetParam();
    Quarter a;
    OwnArc b(c.x0, c.y0, c.x1, c.y1, c.k);
    Point2D pts[2];
    MLine::ELocn onA[2] = {};
    MLine::ELocn onB[2] = {};
    ASSERT_EQ(a.arc.Intersect(b.arc, pts, onA, onB), c.nExpected);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT_NEAR(pts[i], c.expected[i].x, c.expected[i].y, 1e-9);
        EXPECT_EQ(onA[i], c.expected[i].onArc);
        EXPECT_EQ(onB[i], c.expected[i].onOther);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MArc_IntersectArc,
    ::testing::Values(
        // The circle about (2, 0) touches the unit circle at (1, 0), where both arcs end.
        ArcCase{"TouchingCirclesAtTheirEnds", 2, 1, 1, 0, 1, 1, {{1, 0, kAtP, kAtQ}}},
        // The circles cross twice; the lower crossing lies off this quarter.
        ArcCase{"OneOfTheCirclesCrossingsOnBoth", 1.5, -1, 1.5, 1, -1, 1, {{0.75, std::sqrt(1 - 0.5625), kIn, kIn}}},
        ArcCase{"Concentric", 0.5, 0, 0, 0.5, 2, 0, {}},
        ArcCase{"SameCircleOverlapping", kS45, kS45, -1, 0, 1, MLine::kCollinear, {}},
        ArcCase{"SameCircleApart", -1, 0, 0, -1, 1, MLine::kCollinear, {}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(MArc_IntersectArc, TwoArcsCrossingTwiceGiveBothCrossings)
{
    // The right half of the unit circle, and the left half of the circle of radius 1 about (1.5, 0).
    OwnArc right(0, -1, 0, 1, 1);
    OwnArc left(1.5, -1, 1.5, 1, -1);
    Point2D pts[2];
    MLine::ELocn onRight[2] = {};
    MLine::ELocn onLeft[2] = {};
    ASSERT_EQ(right.arc.Intersect(left.arc, pts, onRight, onLeft), 2);
    const double y = std::sqrt(1 - 0.75 * 0.75);
    const bool bUpperFirst = pts[0].m_y > 0;
    EXPECT_POINT_NEAR(pts[bUpperFirst ? 0 : 1], 0.75, y, 1e-9);
    EXPECT_POINT_NEAR(pts[bUpperFirst ? 1 : 0], 0.75, -y, 1e-9);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(onRight[i], kIn);
        EXPECT_EQ(onLeft[i], kIn);
    }
}

TEST(MArc_IntersectArc, InnerTangentCirclesTouchOnce)
{
    // The right half of the unit circle and the right half of the circle of radius 0.5 about (0.5, 0).
    OwnArc outer(0, -1, 0, 1, 1);
    OwnArc inner(0.5, -0.5, 0.5, 0.5, 2);
    Point2D pts[2];
    ASSERT_EQ(outer.arc.Intersect(inner.arc, pts), 1);
    EXPECT_POINT_NEAR(pts[0], 1, 0, 1e-6);
}

TEST(MArc_IntersectArc, RecordsHoldOnlyCrossingsOnBothWhenTheFirstMissesTheOther)
{
    // The circles cross at (0.75, +-0.66); only the lower crossing lies on the short arc about (1.5, 0).
    OwnArc right(0, -1, 0, 1, 1);
    OwnArc lower(1.5, -1, 0.5, 0, -1);
    LinesIntersInfo info(true);
    ASSERT_EQ(right.arc.Intersect(lower.arc, info), 1);
    EXPECT_LT(info.m_info[0].m_point.m_y, 0);
}

TEST(MArc_IntersectStraight, StraightArcAgainstCurvedArcAnswersWithItselfAsOperandZero)
{
    Quarter a;
    // A flat arc from the origin to the middle of the quarter: the crossing is its end Q.
    OwnArc flat(0, 0, kS45, kS45, 0);
    Point2D pts[2];
    MLine::ELocn onFlat[2] = {};
    MLine::ELocn onCurved[2] = {};
    ASSERT_EQ(flat.arc.Intersect(a.arc, pts, onFlat, onCurved), 1);
    EXPECT_POINT_NEAR(pts[0], kS45, kS45, 1e-12);
    EXPECT_EQ(onFlat[0], kAtQ);
    EXPECT_EQ(onCurved[0], kIn);
    // A plain segment gets the same through IntersectAny.
    Segment s(0, 0, kS45, kS45);
    LinesIntersInfo info(true);
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bLocn[0] = r.m_bLocn[1] = true;
    ASSERT_EQ(MArc::IntersectAny(s.line, a.arc, info), 1);
    EXPECT_EQ(info.m_info[0].m_eLocn[0], kAtQ);
    EXPECT_EQ(info.m_info[0].m_eLocn[1], kIn);
}

TEST(MArc_IntersectStraight, StraightArcsAnswerAsSegments)
{
    OwnArc a(0, 0, 2, 0, 0);
    OwnArc b(1, -1, 1, 1, 0);
    Point2D pts[2];
    ASSERT_EQ(a.arc.Intersect(b.arc, pts), 1);
    EXPECT_POINT_NEAR(pts[0], 1, 0, 1e-12);
    OwnArc c(3, -1, 3, 1, 0);
    EXPECT_EQ(a.arc.Intersect(c.arc, pts), 0);
}

TEST(MArc_GetFirstIntersection, DistanceAlongTheRayToTheNearerCrossing)
{
    OwnArc half(0, -1, 0, 1, 1);
    const Lineal2D ray(Point2D(3, 0), Point2D(2, 0));
    EXPECT_NEAR(half.arc.GetFirstIntersection(ray), 2.0, 1e-12);
    const Lineal2D away(Point2D(3, 0), Point2D(4, 0));
    EXPECT_EQ(half.arc.GetFirstIntersection(away), 1e307);
}

TEST(MArc_GetCollinearRange, OverlapOfArcsOnOneCircleAsPositionsFromP)
{
    Quarter a;
    OwnArc b(kS45, kS45, -1, 0, 1);
    RangeR1 r;
    ASSERT_TRUE(a.arc.GetCollinearRange(b.arc, r));
    EXPECT_NEAR(r.GetMin(), std::atan(1.0), 1e-12);
    EXPECT_NEAR(r.GetMax(), 2 * std::atan(1.0), 1e-12);
    // Run the other way round, the other arc still covers the same part.
    OwnArc reversed(-1, 0, kS45, kS45, -1);
    ASSERT_TRUE(a.arc.GetCollinearRange(reversed.arc, r));
    EXPECT_NEAR(r.GetMin(), std::atan(1.0), 1e-12);
    EXPECT_NEAR(r.GetMax(), 2 * std::atan(1.0), 1e-12);
    // Positions from P along a clockwise arc count in its own direction.
    OwnArc cw(0, 1, 1, 0, -1);
    ASSERT_TRUE(cw.arc.GetCollinearRange(b.arc, r));
    EXPECT_NEAR(r.GetMin(), 0, 1e-12);
    EXPECT_NEAR(r.GetMax(), std::atan(1.0), 1e-12);
    OwnArc apart(-1, 0, 0, -1, 1);
    EXPECT_FALSE(a.arc.GetCollinearRange(apart.arc, r));
    Segment s(0, 0, 1, 1);
    EXPECT_FALSE(a.arc.GetCollinearRange(s.line, r));
}

}  // namespace
}  // namespace ZQ::test
