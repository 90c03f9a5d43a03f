#include "generation/Generation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;
const double kH = 1 / kSqrt2;

TEST(MArc_Location, PointsOnInsideAndOutsideTheArcAndItsCircle)
{
    struct Case {
        Point2D pt;
        MLine::ELocn eCcw, eCw, eUnsig;
    };
    // The quarter P (1, 0), Q (0, 1) counter-clockwise, and run back clockwise (then P and Q exchange).
    const Case cases[] = {
        {{0, 0}, MLine::eLocnLeft, MLine::eLocnRight, MLine::eLocnLeft},
        {{2, 2}, MLine::eLocnRight, MLine::eLocnLeft, MLine::eLocnRight},
        {{kH, kH}, MLine::eLocnInside, MLine::eLocnInside, MLine::eLocnInside},
        {{1, 0}, MLine::eLocnAtP, MLine::eLocnAtQ, MLine::eLocnAtP},
        {{0, 1}, MLine::eLocnAtQ, MLine::eLocnAtP, MLine::eLocnAtQ},
        // On the circle beyond the arc: the oriented location does not tell the ends apart.
        {{-1, 0}, MLine::eLocnBeyondQ, MLine::eLocnBeyondQ, MLine::eLocnBeyondQ},
        {{0, -1}, MLine::eLocnBeyondQ, MLine::eLocnBeyondQ, MLine::eLocnBeforeP},
        {{-kH, kH}, MLine::eLocnBeyondQ, MLine::eLocnBeyondQ, MLine::eLocnBeyondQ},
        // On the circle within 1e-7 for the oriented location, within 1e-10 for the unsigned one.
        {{(1 + 5e-8) * kH, (1 + 5e-8) * kH}, MLine::eLocnInside, MLine::eLocnInside, MLine::eLocnRight},
        {{(1 - 5e-8) * kH, (1 - 5e-8) * kH}, MLine::eLocnInside, MLine::eLocnInside, MLine::eLocnLeft},
    };
    Arc ccw(1, 0, 0, 1, 1);
    Arc cw(0, 1, 1, 0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << Xy{c.pt});
        EXPECT_EQ(ccw.arc.GetPointLocation(c.pt, 0.5), c.eCcw);
        EXPECT_EQ(cw.arc.GetPointLocationOriented(c.pt), c.eCw);
        EXPECT_EQ(ccw.arc.GetPointLocationUnsig(c.pt), c.eUnsig);
    }
    // Clockwise, before P and beyond Q follow the direction of travel.
    EXPECT_EQ(cw.arc.GetPointLocationUnsig(Point2D(-kH, kH)), MLine::eLocnBeforeP);
    EXPECT_EQ(cw.arc.GetPointLocationUnsig(Point2D(0, -1)), MLine::eLocnBeyondQ);
    EXPECT_EQ(cw.arc.GetPointLocationUnsig(Point2D(0, 0)), MLine::eLocnLeft);

    // A straight arc answers as its segment.
    Arc straight(0, 0, 2, 0, 0);
    EXPECT_EQ(straight.arc.GetPointLocation(Point2D(1, 0), 0), MLine::eLocnInside);
    EXPECT_EQ(straight.arc.GetPointLocationUnsig(Point2D(1, 1)), MLine::eLocnLeft);
}

TEST(MArc_Location, EndsAcrossTheCutAndOnLargeRadii)
{
    // P lies just above the angle pi, the arc runs counter-clockwise across the cut to (0, -1); a point just past
    // P lies at P although its angle is stored on the other side of the cut.
    const double e = 2e-10;
    Arc across(std::cos(kPi - e), std::sin(kPi - e), 0, -1, 1);
    EXPECT_EQ(across.arc.GetPointLocation(Point2D(std::cos(kPi + e), std::sin(kPi + e)), 0), MLine::eLocnAtP);
    EXPECT_EQ(across.arc.GetPointLocationUnsig(Point2D(std::cos(kPi + e), std::sin(kPi + e))), MLine::eLocnInside);
    Arc nearCut(std::cos(kPi - 2e-11), std::sin(kPi - 2e-11), 0, -1, 1);
    EXPECT_EQ(nearCut.arc.GetPointLocationUnsig(Point2D(std::cos(kPi + 3e-11), std::sin(kPi + 3e-11))),
              MLine::eLocnAtP);

    // At every radius the ends are told by their points.
    const Arc large = Arc::OnCircle(0, 0, 2000, 0, 0.001, true);
    Point2D nearP(large.p);
    nearP.m_y += MArc::kEndPointTol / 2;
    EXPECT_EQ(large.arc.GetPointLocation(nearP, 0), MLine::eLocnAtP);
    nearP.m_y = large.p.m_y + 2 * MArc::kEndPointTol;
    EXPECT_EQ(large.arc.GetPointLocation(nearP, 0), MLine::eLocnInside);
    Point2D onArc;
    large.arc.GetPoint(1e-6, onArc);
    EXPECT_EQ(large.arc.GetPointLocation(onArc, 0), MLine::eLocnInside);
}

// Within the sweep a point on the circle is at an end only within kEndPointTol of it (or the tolerance asked, where
// coarser), at every radius: before, below a radius of 1000 a point within 1e-7 of a radian of an end was at it,
// up to 1e-4 along the circle (5e-5 at a radius of 999, 1e-8 at 1).
TEST(MArc_Location, EndWithinTheSweepIsADistance)
{
    struct Case {
        double r;
        double dAlong;
        double dTol;
        MLine::ELocn eAtP;
    };
    const Case cases[] = {
        {999.0, 5e-5, 0.0, MLine::eLocnInside},
        {1.0, 1e-8, 0.0, MLine::eLocnInside},
        {1.0, 5e-10, 0.0, MLine::eLocnAtP},
        {999.0, 5e-10, 0.0, MLine::eLocnAtP},
        {999.0, 5e-9, 1e-8, MLine::eLocnAtP},
        {999.0, 2e-8, 1e-8, MLine::eLocnInside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.r << ", " << c.dAlong << " along from P, asked within "
                                        << c.dTol);
        // (r, 0) is P of the quarter run counter-clockwise and Q of the one run back.
        const double a = c.dAlong / c.r;
        const Point2D p(c.r * std::cos(a), c.r * std::sin(a));
        const Arc ccw = Arc::OnCircle(0, 0, c.r, 0.0, kPi / 2, true);
        const Arc cw = Arc::OnCircle(0, 0, c.r, kPi / 2, 0.0, false);
        EXPECT_EQ(ccw.arc.GetPointLocation(p, c.dTol), c.eAtP);
        EXPECT_EQ(cw.arc.GetPointLocation(p, c.dTol), c.eAtP == MLine::eLocnAtP ? MLine::eLocnAtQ : c.eAtP);
    }
}

// A point on the circle past an end, within the angle tolerance of the sweep (zTolerance, 1e-5 along a radius of
// 1e5) but 1e-6 from the end, is that far from the arc and not on it: before, its distance was measured to the
// circle (0) and the chord biangle held it on the arc, so that a region took a corner or a piece there for a point
// of its boundary.
TEST(MArc_Location, PointOnTheCirclePastAnEndIsAsFarAsThatEnd)
{
    const double r = 1e5;
    const double past = 1e-6 / r;
    for (const bool bCcw : {true, false}) {
        const Arc quarter = Arc::OnCircle(0, 0, r, bCcw ? 0.0 : kPi / 2, bCcw ? kPi / 2 : 0.0, bCcw);
        const Point2D beyond(r * std::cos(past), -r * std::sin(past));
        SCOPED_TRACE(testing::Message() << (bCcw ? "counter-clockwise" : "clockwise"));
        const Point2D& end = bCcw ? quarter.p : quarter.q;
        Point2D nearest;
        EXPECT_NEAR(quarter.arc.DistSegm(beyond, &nearest), beyond.Dist(&end), 1e-9);
        EXPECT_EQ(nearest.m_x, end.m_x);
        EXPECT_EQ(nearest.m_y, end.m_y);
        MArc::ELocnChordBiangle eWhere = MArc::eBiangleOnArc;
        EXPECT_FALSE(quarter.arc.IsInChordBiangle(beyond, &eWhere));
        EXPECT_EQ(eWhere, MArc::eBiangleOutside);
        // Within the sweep the nearest point is on the circle.
        const Point2D within(r * std::cos(past), r * std::sin(past));
        EXPECT_NEAR(quarter.arc.DistSegm(within, nullptr), 0.0, 1e-9);
        EXPECT_TRUE(quarter.arc.IsInChordBiangle(within, &eWhere));
        EXPECT_EQ(eWhere, MArc::eBiangleOnArc);
    }
}

TEST(MArc_Location, CoarseClassesSlicesAndIncidence)
{
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnInside), MArc::eArcLocnInside);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnOnLine), MArc::eArcLocnAtEnd);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnAtQ), MArc::eArcLocnAtEnd);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnBeforeP), MArc::eArcLocnBeyondEnd);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnLeft), MArc::eArcLocnLeft);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnRight), MArc::eArcLocnOther);
    EXPECT_EQ(MArc::ToArcLocn(MLine::eLocnUndef), MArc::eArcLocnOther);

    Arc quarter(1, 0, 0, 1, 1);
    EXPECT_TRUE(quarter.arc.IsInSlice(Point2D(5, 5)));
    EXPECT_FALSE(quarter.arc.IsInSlice(Point2D(-5, 5)));
    EXPECT_TRUE(quarter.arc.Insident(Point2D(kH, kH)));
    EXPECT_FALSE(quarter.arc.Insident(Point2D(-kH, kH)));
    EXPECT_FALSE(quarter.arc.Insident(Point2D(0.7, 0.7)));
    bool bOn = false;
    EXPECT_TRUE(quarter.arc.InsideCircle(Point2D(1 + 5e-11, 0), &bOn, false));
    EXPECT_TRUE(bOn);
    EXPECT_TRUE(quarter.arc.InsideCircle(Point2D(0.5, 0), &bOn, false));
    EXPECT_FALSE(bOn);
    EXPECT_FALSE(quarter.arc.InsideCircle(Point2D(2, 0), &bOn, false));
}

TEST(MArc_Location, BiangleAndAngleChange)
{
    struct Case {
        Point2D pt;
        MArc::ELocnChordBiangle eWhere;
        bool bIn;
    };
    const double mid = (0.5 + kH) / 2;
    const Case cases[] = {
        {{0.5, 0.5}, MArc::eBiangleOnChord, true},  {{mid, mid}, MArc::eBiangleInside, true},
        {{kH, kH}, MArc::eBiangleOnArc, true},      {{1, 0}, MArc::eBiangleAtP, true},
        {{0, 1}, MArc::eBiangleAtQ, true},          {{0.3, 0.3}, MArc::eBiangleOutside, false},
        {{1, 1}, MArc::eBiangleOutside, false},     {{-kH, kH}, MArc::eBiangleOutside, false},
    };
    Arc ccw(1, 0, 0, 1, 1);
    Arc cw(0, 1, 1, 0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << Xy{c.pt});
        for (Arc* pArc : {&ccw, &cw}) {
            MArc::ELocnChordBiangle eWhere = MArc::eBiangleOutside;
            EXPECT_EQ(pArc->arc.IsInChordBiangle(c.pt, &eWhere), c.bIn);
            const MArc::ELocnChordBiangle eExpected = pArc == &cw && c.eWhere == MArc::eBiangleAtP ? MArc::eBiangleAtQ
                                                      : pArc == &cw && c.eWhere == MArc::eBiangleAtQ
                                                          ? MArc::eBiangleAtP
                                                          : c.eWhere;
            EXPECT_EQ(eWhere, eExpected);
        }
    }

    // Seen from the arc it spans half a turn; from inside the biangle the chord's angle plus a full turn.
    MArc::ELocnChordBiangle eWhere = MArc::eBiangleOutside;
    EXPECT_NEAR(ccw.arc.GetAngleChange2(Point2D(kH, kH), &eWhere, false, false), kPi, kTol);
    EXPECT_EQ(eWhere, MArc::eBiangleOnArc);
    EXPECT_NEAR(cw.arc.GetAngleChange2(Point2D(kH, kH), &eWhere, false, false), -kPi, kTol);
    bool bDegenerate = false;
    const Point2D inner(mid, mid);
    const double g = MLine::GetAngleChange(ccw.p, ccw.q, inner, bDegenerate, false, false);
    EXPECT_NEAR(ccw.arc.GetAngleChange2(inner, &eWhere, false, false), g + 2 * kPi, 1e-10);
    EXPECT_NEAR(cw.arc.GetAngleChange2(inner, &eWhere, false, false), -g - 2 * kPi, 1e-10);
    // At an end: the angle between the chord and the tangent there.
    EXPECT_NEAR(ccw.arc.GetAngleChange2(Point2D(1, 0), &eWhere, false, false), kPi / 4, 1e-10);
    EXPECT_EQ(eWhere, MArc::eBiangleAtP);
    // Outside: the chord's angle alone.
    const Point2D far(-3, -1);
    bool bOnBoundary = true;
    EXPECT_NEAR(ccw.arc.GetAngleChange(far, bOnBoundary, false, false),
                MLine::GetAngleChange(ccw.p, ccw.q, far, bDegenerate, false, false), kTol);
    EXPECT_FALSE(bOnBoundary);
    ccw.arc.GetAngleChange(Point2D(kH, kH), bOnBoundary, false, false);
    EXPECT_TRUE(bOnBoundary);
}

TEST(MArc_Dist, PointsOnBothOrientationsStrictAndParametric)
{
    struct Case {
        Point2D pt;
        double d;
        Point2D nearest;
        double t;       // fraction from P of the counter-clockwise quarter
        bool bStrict;   // answered by the strict query too
    };
    const double c8 = std::cos(kPi / 8);
    const double s8 = std::sin(kPi / 8);
    const Case cases[] = {
        {{1.5 * c8, 1.5 * s8}, 0.5, {c8, s8}, 0.25, true},
        {{0.6 * c8, 0.6 * s8}, 0.4, {c8, s8}, 0.25, true},
        {{0.1 * c8, 0.1 * s8}, 0.9, {c8, s8}, 0.25, false},  // more than half a radius off the circle
        {{-1, 1}, 1, {0, 1}, 1, false},                       // beyond Q: the end
        {{1, -1}, 1, {1, 0}, 0, false},                       // before P
        {{-1, -1}, std::sqrt(5.0), {1, 0}, 0, false},         // as near to both ends: P
    };
    Arc ccw(1, 0, 0, 1, 1);
    Arc cw(0, 1, 1, 0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << Xy{c.pt});
        Point2D out;
        EXPECT_NEAR(ccw.arc.Dist(c.pt, &out, false), c.d, kTol);
        EXPECT_POINT_NEAR(out, c.nearest.m_x, c.nearest.m_y, kTol);
        EXPECT_NEAR(ccw.arc.DistSegm(c.pt, &out), c.d, kTol);
        EXPECT_NEAR(ccw.arc.Dist(c.pt, &out, true), c.d, kTol);
        EXPECT_POINT_NEAR(out, -1, c.t, kTol);
        // Run clockwise the fractions still count from that arc's own P.
        EXPECT_NEAR(cw.arc.Dist(c.pt, &out, true), c.d, kTol);
        if (std::fabs(c.d - std::sqrt(5.0)) > kTol) {
            EXPECT_POINT_NEAR(out, -1, 1 - c.t, kTol);
        }
        EXPECT_EQ(ccw.arc.Dist(c.pt, &out, true, true) >= 0, c.bStrict);
    }
    // At the centre every point is as near: the radius, and P.
    Point2D out;
    EXPECT_DOUBLE_EQ(cw.arc.Dist(Point2D(0, 0), &out, false), 1.0);
    EXPECT_POINT_NEAR(out, 0, 1, 0);
    EXPECT_DOUBLE_EQ(cw.arc.Dist(Point2D(0, 0), &out, true), 1.0);
    EXPECT_POINT_NEAR(out, -1, 0, 0);
}

TEST(MArc_Dist, StraightAndZeroLengthArcs)
{
    Arc straight(0, 0, 2, 0, 0);
    Point2D out;
    EXPECT_DOUBLE_EQ(straight.arc.Dist(Point2D(1, 1), &out, false), 1.0);
    EXPECT_POINT_NEAR(out, 1, 0, 0);
    EXPECT_DOUBLE_EQ(straight.arc.Dist(Point2D(3, 1), &out, true), std::sqrt(2.0));
    EXPECT_POINT_NEAR(out, -1, 1, 0);
    EXPECT_EQ(straight.arc.Dist(Point2D(3, 1), &out, true, true), -1.0);
    EXPECT_DOUBLE_EQ(straight.arc.Dist(Point2D(1, -2), &out, true, true), 2.0);
    EXPECT_POINT_NEAR(out, -1, 0.5, 0);

    Arc point(1, 1, 1, 1, 1);
    const auto e = CatchThrown([&] { point.arc.Dist(Point2D(0, 0), &out, false); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), "Attempted projection on a zero length arc");
    EXPECT_EQ(e->m_sFunctionName, "Dist(Point2D&,Point2D*,bool)");
}

TEST(MArc_Dist, CrossingSegmentsAreAtDistanceZeroWithTheCrossingAsThePairAtEveryScale)
{
    for (const double scale : {1.0, 1e3, 1e6, 1e7}) {
        const double cx = 0.37 * scale;
        const double cy = -0.71 * scale;
        const double r = 0.53 * scale;
        const Arc arc = Arc::OnCircle(cx, cy, r, 0.2, 1.9, true);
        const double am = 1.1;
        const Point2D x(cx + r * std::cos(am), cy + r * std::sin(am));
        // Each segment runs from inside the circle through the arc at x to outside it.
        const double aWays[] = {am, am + 0.7};
        for (const double w : aWays) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " way " << w);
            const double dx = std::cos(w);
            const double dy = std::sin(w);
            const Segment s(x.m_x - 0.2 * r * dx, x.m_y - 0.2 * r * dy, x.m_x + 0.3 * r * dx, x.m_y + 0.3 * r * dy);
            BiNear2DSet pair;
            EXPECT_EQ(arc.arc.GetDist(s.line, &pair), 0.0);
            EXPECT_EQ(arc.arc.GetDist(s.line, nullptr), 0.0);
            EXPECT_POINT_NEAR(pair.m_pt[0], x.m_x, x.m_y, 1e-9 * scale);
            EXPECT_POINT_NEAR(pair.m_pt[1], pair.m_pt[0].m_x, pair.m_pt[0].m_y, 0);
        }
    }
}

TEST(MArc_Dist, LinesAreNeverNearerThanZero)
{
    struct Case {
        Segment s;
        double d;
        Point2D onArc, onLine;
    };
    const double gap = kSqrt2 - 1;
    const Case cases[] = {
        // Crossing the arc: 0 at the crossing.
        {{0, 0, 2, 2}, 0, {kH, kH}, {kH, kH}},
        {{2, 2, 0, 0}, 0, {kH, kH}, {kH, kH}},
        // Crossing the circle off the arc: the nearest end.
        {{-2, -0.5, 2, -0.5}, 0.5, {1, 0}, {1, -0.5}},
        // Parallel to the chord beyond the bulge: the gap to the apex.
        {{2, 0, 0, 2}, gap, {kH, kH}, {1, 1}},
        // Short segment beside the arc, its own end nearest.
        {{3, 3, 4, 4}, 3 * kSqrt2 - 1, {kH, kH}, {3, 3}},
        // A line of no length is its point.
        {{2, 0, 2, 0}, 1, {1, 0}, {2, 0}},
    };
    Arc quarter(1, 0, 0, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << Xy{c.s.p} << " " << Xy{c.s.q});
        BiNear2DSet pair;
        EXPECT_NEAR(quarter.arc.GetDist(c.s.line, &pair), c.d, kTol);
        EXPECT_NEAR(pair.m_dDist, c.d, kTol);
        EXPECT_POINT_NEAR(pair.m_pt[0], c.onArc.m_x, c.onArc.m_y, 1e-10);
        EXPECT_POINT_NEAR(pair.m_pt[1], c.onLine.m_x, c.onLine.m_y, 1e-10);
        Point2D onArc;
        Point2D onLine;
        EXPECT_NEAR(quarter.arc.Dist(c.s.line, &onArc, &onLine), c.d, kTol);
        EXPECT_POINT_NEAR(onArc, c.onArc.m_x, c.onArc.m_y, 1e-10);
    }
    // A segment crossing the circle but not the arc, its foot off the arc: an end of the segment is nearest.
    Segment inside(-0.5, 0.9, 0.3, 0.9);
    const double dExpected = std::hypot(0.3, 0.9);
    EXPECT_NEAR(quarter.arc.GetDist(inside.line, nullptr), 1 - dExpected, kTol);
}

TEST(MArc_Dist, ArcsAgainstArcs)
{
    // A small arc inside a larger one, facing it: the pair along the line of the centres.
    const Arc outer = Arc::OnCircle(0, 0, 2, -kPi / 6, kPi / 6, true);
    const Arc inner = Arc::OnCircle(0.5, 0, 1, -kPi / 6, kPi / 6, true);
    BiNear2DSet pair;
    EXPECT_NEAR(outer.arc.GetDist(inner.arc, &pair), 0.5, kTol);
    EXPECT_POINT_NEAR(pair.m_pt[0], 2, 0, kTol);
    EXPECT_POINT_NEAR(pair.m_pt[1], 1.5, 0, kTol);

    // Crossing arcs: 0.
    const Arc a = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    const Arc b = Arc::OnCircle(1, 1, 1, -kPi, -kPi / 2, true);
    EXPECT_NEAR(a.arc.GetDist(b.arc, nullptr), 0, kTol);
    // On one circle, apart: the gap between the nearer ends; overlapping: 0.
    const Arc later = Arc::OnCircle(0, 0, 1, kPi, 3 * kPi / 2, true);
    EXPECT_NEAR(a.arc.GetDist(later.arc, nullptr), kSqrt2, kTol);
    const Arc overlap = Arc::OnCircle(0, 0, 1, kPi / 4, kPi, true);
    EXPECT_NEAR(a.arc.GetDist(overlap.arc, nullptr), 0, kTol);

    // A straight arc hands the question to the curved one, the pair turned round.
    Arc straight(2, 0, 2, 2, 0);
    pair = BiNear2DSet();
    EXPECT_NEAR(straight.arc.GetDist(a.arc, &pair), 1, kTol);
    EXPECT_POINT_NEAR(pair.m_pt[0], 2, 0, kTol);
    EXPECT_POINT_NEAR(pair.m_pt[1], 1, 0, kTol);
    EXPECT_FALSE(pair.m_bReversed);
}

}  // namespace
}  // namespace ZQ::test
