#include "generation/Generation.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/Rect.h"
#include "geometry2d/base/Rectangle.h"
#include "siblings/wqcore32/Range.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;
const double kSin60 = std::sqrt(0.75);

TEST(Circle2DBase, ChordAndArcConversions)
{
    const Circle2DBase unit;
    EXPECT_EQ(unit.m_dRadius, 1.0);
    EXPECT_EQ(Circle2DBase(2.5).ArcAngleToArcLength(2), 5.0);
    EXPECT_DOUBLE_EQ(unit.ChordDistToCenterToLength(0), 2.0);
    EXPECT_DOUBLE_EQ(unit.ChordDistToCenterToLength(0.6), 1.6);
    EXPECT_EQ(unit.ChordDistToCenterToLength(1.5), zUndefined);
    EXPECT_DOUBLE_EQ(unit.ChordDistToCenterToArcAngle(0), kPi);
    EXPECT_DOUBLE_EQ(unit.ChordDistToCenterToArcAngle(0.5), 2 * kPi / 3);
    EXPECT_EQ(unit.ChordDistToCenterToArcAngle(1.5), zUndefined);
    EXPECT_EQ(Circle2DBase(1e-11).ChordDistToCenterToArcAngle(0), zUndefined);
    // The deviation is clamped to the radius.
    EXPECT_DOUBLE_EQ(unit.ChordDeviationToLength(5), 2.0);
    EXPECT_DOUBLE_EQ(unit.ChordDeviationToLength(0.5), 2 * kSin60);
    EXPECT_EQ(unit.ChordDeviationToLength(-1), 0.0);
    EXPECT_EQ(Circle2DBase(0).ChordDeviationToLength(0.1), zUndefined);
    EXPECT_NEAR(unit.ChordDeviationToArcLength(1), kPi, kTol);
    EXPECT_DOUBLE_EQ(Circle2DBase(2).ChordDeviationToArcLength(1), 2 * 2 * kPi / 3);
    EXPECT_EQ(unit.ChordDeviationToArcLength(-1), zUndefined);
}

TEST(Circle2D, ConstructionMeasuresAndLocation)
{
    const Circle2D unit;
    EXPECT_EQ(unit.m_dRadius, 1.0);
    const Circle2D c(2.5);
    EXPECT_EQ(c.m_dRadius, 2.5);
    EXPECT_TRUE(c.m_centre.Is(0, 0, 0));
    Circle2D d(Point2D(1, 2), 3);
    EXPECT_TRUE(d.m_centre.Is(1, 2, 0));
    Circle2D copy;
    copy.Copy(d);
    EXPECT_EQ(copy.m_dRadius, 3.0);
    EXPECT_TRUE(copy.m_centre.Is(1, 2, 0));
    EXPECT_DOUBLE_EQ(d.GetArea(), 9 * 3.14159265358979);

    Point2D p;
    d.GetPointPolar(kPi / 2, p);
    EXPECT_POINT_NEAR(p, 1, 5, kTol);
    EXPECT_DOUBLE_EQ(d.GetPolarAngle(Point2D(0, 2)), kPi);
    Lineal2D tangent;
    d.GetTangent(Point2D(4, 2), tangent);
    EXPECT_POINT_NEAR(tangent.m_origin, 4, 2, 0);
    EXPECT_POINT_NEAR(tangent.m_dir, 0, 1, kTol);

    // The tolerance applies to the difference of the squares.
    const Circle2D e(0, 0, 1);
    EXPECT_EQ(e.GetPointLocation(Point2D(0.5, 0), 1e-10), Circle2D::eLocnInside);
    EXPECT_EQ(e.GetPointLocation(Point2D(1 + 4e-11, 0), 1e-10), Circle2D::eLocnOn);
    EXPECT_EQ(e.GetPointLocation(Point2D(1 + 6e-11, 0), 1e-10), Circle2D::eLocnOutside);
}

TEST(Circle2D, ThroughThreePoints)
{
    Circle2D c(5, 5, 5);
    const Point2D collinear[3] = {{0, 0}, {1, 1}, {3, 3}};
    EXPECT_FALSE(c.DefineFromThreePoints(collinear));
    const Point2D twice[3] = {{0, 0}, {0, 0}, {3, 1}};
    EXPECT_FALSE(c.DefineFromThreePoints(twice));
    EXPECT_EQ(c.m_dRadius, 5.0);
    const Point2D corner[3] = {{0, 0}, {2, 0}, {0, 2}};
    ASSERT_TRUE(c.DefineFromThreePoints(corner));
    EXPECT_POINT_NEAR(c.m_centre, 1, 1, kTol);
    EXPECT_DOUBLE_EQ(c.m_dRadius, kSqrt2);
}

TEST(Circle2D, ArcsKeepTheCircleBeyondAHalfCircle)
{
    const Circle2D c(1, 1, 1);
    Arc a(0, 0, 0, 0, 0);
    c.GetArc(0, -kPi / 2, a.arc);
    EXPECT_EQ(a.arc.m_dCurv, 1.0);
    EXPECT_POINT_NEAR(a.p, 2, 1, kTol);
    EXPECT_POINT_NEAR(a.q, 1, 0, kTol);
    EXPECT_NEAR(a.arc.GetCentralAngle(), 3 * kPi / 2, kTol);
    Point2D mid;
    a.arc.GetPoint(0.5, mid);
    EXPECT_POINT_NEAR(mid, 1 - 1 / kSqrt2, 1 + 1 / kSqrt2, kTol);

    const auto e = CatchThrown([&] { Circle2D(1e-11).GetArc(0, 1, a.arc); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), "Zero radius Circle2D");
    EXPECT_EQ(e->m_sClassName, "Circle2D");
    EXPECT_EQ(e->m_sFunctionName, "GetArc");
}

TEST(Circle2D_Intersect, LineThroughTheCentreAtLargeCoordinatesCrossesWhereItRuns)
{
    // The centre lies on the line within rounding, which at these coordinates is above 1e-10.
    const Circle2D circle(-354928.4140438966, 106399.58376239147, 408468.36422117963);
    const Segment s(14371.67429163109, 258416.55567962042, 330597.36248590727, 388586.22820366308);
    Point2D pts[2];
    ASSERT_EQ(circle.Intersect(s.line, pts), 2);
    // The crossings come in the line's direction.
    EXPECT_POINT_NEAR(pts[0], -732647.364, -49082.889, 1e-3);
    EXPECT_POINT_NEAR(pts[1], 22790.536, 261882.057, 1e-3);
    for (const Point2D& pt : pts) {
        EXPECT_LT(s.line.GetDistPoint(pt), 1e-9);
        EXPECT_NEAR(circle.m_centre.Dist(&pt), circle.m_dRadius, 1e-9);
    }
    // The segment holds the second crossing only.
    MLine::ELocn aLocns[2];
    ASSERT_EQ(circle.IntersectSegment(s.line, pts, aLocns, nullptr), 1);
    EXPECT_POINT_NEAR(pts[0], 22790.536, 261882.057, 1e-3);
    EXPECT_EQ(aLocns[0], MLine::eLocnInside);
}

TEST(Circle2D_Intersect, CircleAndCircle)
{
    struct Case {
        Circle2D a, b;
        int n;
        Point2D p0, p1;
    };
    const double h = std::sqrt(1 - 0.125 * 0.125);
    const Case cases[] = {
        // The first crossing lies right of the way from this centre to the other.
        {Circle2D(0, 0, 1), Circle2D(1, 0, 1), 2, {0.5, -kSin60}, {0.5, kSin60}},
        {Circle2D(1, 0, 1), Circle2D(0, 0, 1), 2, {0.5, kSin60}, {0.5, -kSin60}},
        {Circle2D(0, 0, 1), Circle2D(1, 0, 1.5), 2, {-0.125, -h}, {-0.125, h}},
        {Circle2D(1, 0, 1.5), Circle2D(0, 0, 1), 2, {-0.125, h}, {-0.125, -h}},
        // Touching from outside and from inside, within the tolerance.
        {Circle2D(0, 0, 1), Circle2D(2, 0, 1), 1, {1, 0}, {}},
        {Circle2D(0, 0, 1), Circle2D(2 + 5e-11, 0, 1), 1, {1, 0}, {}},
        {Circle2D(0, 0, 1), Circle2D(2 - 5e-11, 0, 1), 1, {1, 0}, {}},
        {Circle2D(0, 0, 2), Circle2D(1, 0, 1), 1, {2, 0}, {}},
        {Circle2D(1, 0, 1), Circle2D(0, 0, 2), 1, {2, 0}, {}},
        // A circle of no radius on the circle is its one crossing.
        {Circle2D(0, 0, 1), Circle2D(0, 1, 0), 1, {0, 1}, {}},
        {Circle2D(0, 0, 1), Circle2D(0, 1.5, 0), 0, {}, {}},
        {Circle2D(0, 0, 1), Circle2D(3, 0, 1), 0, {}, {}},
        {Circle2D(0, 0, 3), Circle2D(0.5, 0, 1), 0, {}, {}},
        {Circle2D(0, 0, 1), Circle2D(5e-10, 0, 2), 0, {}, {}},
        {Circle2D(0, 0, 1), Circle2D(0, 0, 1), Circle2D::kInfinitePoints, {}, {}},
        // Centres within kConcentricTol are one centre.
        {Circle2D(0, 0, 1), Circle2D(Circle2D::kConcentricTol / 2, 0, 1), Circle2D::kInfinitePoints, {}, {}},
        {Circle2D(0, 0, 1), Circle2D(Circle2D::kConcentricTol / 2, 0, 2), 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "circle at " << Xy{c.b.m_centre} << " radius " << c.b.m_dRadius);
        Point2D pts[2];
        const int n = c.a.Intersect(c.b, pts);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(c.a.Intersect(c.b, nullptr), c.n);
        if (n >= 1 && n <= 2) {
            EXPECT_POINT_NEAR(pts[0], c.p0.m_x, c.p0.m_y, 1e-10);
        }
        if (n == 2) {
            EXPECT_POINT_NEAR(pts[1], c.p1.m_x, c.p1.m_y, 1e-10);
        }
    }
}

TEST(Circle2D_Intersect, NearTangentCrossingsLieOnBothCircles)
{
    for (const double d : {1.99999, 1.9999999, 1.999999999}) {
        const Circle2D a(0, 0, 1);
        const Circle2D b(d, 0.3, 1);
        const Circle2D c(0.3, 0, 1.5);
        for (const Circle2D* pOther : {&b, &c}) {
            Circle2D other = *pOther;
            if (pOther == &c)
                other.m_centre.m_x = 0.5 - (d - 2);
            Point2D pts[2];
            if (a.Intersect(other, pts) != 2)
                continue;
            for (const Point2D& pt : pts) {
                EXPECT_NEAR(a.m_centre.Dist(&pt), a.m_dRadius, 1e-9) << d;
                EXPECT_NEAR(other.m_centre.Dist(&pt), other.m_dRadius, 1e-9) << d;
            }
        }
    }
    // The refinement moves a guess onto both circles, also where they nearly touch.
    struct Guess {
        Circle2D other;
        Point2D start, crossing;
    };
    const Guess guesses[] = {
        {Circle2D(1, 0, 1), {0.52, 0.84}, {0.5, kSin60}},
        {Circle2D(1.9999, 0, 1), {0.99995, 0.0101}, {0.99995, std::sqrt(1 - 0.99995 * 0.99995)}},
    };
    const Circle2D unit(0, 0, 1);
    for (const Guess& g : guesses) {
        Point2D pt(g.start);
        unit.FindIntersectIterative(g.other, pt);
        EXPECT_POINT_NEAR(pt, g.crossing.m_x, g.crossing.m_y, 1e-9);
    }
}

// Two circles of nearly one radius whose centres lie close cross where their half chord is almost the radius, at
// an angle of about the centres' distance over the radius. The crossings lie on both circles within the rounding of
// their coordinates: before, the half chord from the plain form of the triangle's area put them 1.9e-7 off both at
// a radius of 10, and at a radius of 1e5 the refinement by the triangle's angles put one 4e-8 off both.
TEST(Circle2D_Intersect, NearlyEqualCirclesWithCloseCentresCrossOnBoth)
{
    struct Case {
        double r1, r2, d, dTurn;
    };
    const Case cases[] = {
        {10.799195479539375, 10.799195479536953, 2.3957107745502475e-08, 3.7926786086592585},
        {1045.9400424335095, 1045.9400424340292, 1.9358488702083081e-06, 2.7874199874299745},
        {2383.0892423723735, 2383.0892423682517, 2.1425874051963631e-05, 3.7314647828398901},
        {101153.25344327244, 101153.25344328693, 1.6274988059038755e-05, 1.4848712166599591},
        {1.0, 1.0 + 1e-12, 1e-8, 0.3},
        {1e5, 1e5 - 1e-9, 1e-4, 2.0},
    };
    for (const Case& c : cases) {
        const Circle2D a(0, 0, c.r1);
        const Circle2D b(c.d * std::cos(c.dTurn), c.d * std::sin(c.dTurn), c.r2);
        Point2D pts[2];
        ASSERT_EQ(a.Intersect(b, pts), 2) << c.r1;
        // A few units in the last place of the coordinates.
        const double dRounding = 16.0 * std::numeric_limits<double>::epsilon() * c.r1;
        for (const Point2D& pt : pts) {
            EXPECT_NEAR(a.m_centre.Dist(&pt), a.m_dRadius, dRounding) << c.r1;
            EXPECT_NEAR(b.m_centre.Dist(&pt), b.m_dRadius, dRounding) << c.r1;
        }
        EXPECT_GT(pts[0].Dist(&pts[1]), c.r1) << c.r1;
    }
}

TEST(Circle2D_Intersect, CircleAndLines)
{
    const Circle2D unit(0, 0, 1);
    struct Case {
        Segment s;
        int n;
        Point2D p0, p1;
    };
    const Case cases[] = {
        // The carrier line counts, not the segment.
        {{-2, 0.5, 2, 0.5}, 2, {kSin60, 0.5}, {-kSin60, 0.5}},
        {{5, 0.5, 6, 0.5}, 2, {kSin60, 0.5}, {-kSin60, 0.5}},
        {{-2, 0, 2, 0}, 2, {-1, 0}, {1, 0}},
        {{2, 0, -2, 0}, 2, {1, 0}, {-1, 0}},
        {{-2, 1 + 5e-11, 2, 1 + 5e-11}, 1, {0, 1 + 5e-11}, {}},
        {{-2, 1.5, 2, 1.5}, 0, {}, {}},
        // A line of no length meets the circle only where its point lies on it.
        {{0, 1, 0, 1}, 1, {0, 1}, {}},
        {{0, 0.5, 0, 0.5}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << Xy{c.s.p} << " " << Xy{c.s.q});
        Point2D pts[2];
        const int n = unit.Intersect(c.s.line, pts);
        ASSERT_EQ(n, c.n);
        if (n >= 1) {
            EXPECT_POINT_NEAR(pts[0], c.p0.m_x, c.p0.m_y, kTol);
        }
        if (n == 2) {
            EXPECT_POINT_NEAR(pts[1], c.p1.m_x, c.p1.m_y, kTol);
        }
    }
    // A curved arc stands for its whole circle.
    Arc arc(2, 1, 1, 0, -1);
    Point2D pts[2];
    ASSERT_EQ(unit.Intersect(arc.arc, pts), 2);
    EXPECT_POINT_NEAR(pts[0], 1, 0, kTol);
    EXPECT_POINT_NEAR(pts[1], 0, 1, kTol);
}

TEST(Circle2D_Intersect, OnlyCrossingsOnTheSegmentCount)
{
    const Circle2D unit(0, 0, 1);
    struct Case {
        Segment s;
        int n;
        Point2D p0;
        MLine::ELocn e0;
        bool bInside;
    };
    const Case cases[] = {
        {{-2, 0.5, 2, 0.5}, 2, {kSin60, 0.5}, MLine::eLocnInside, false},
        // The second crossing alone lies on the segment: it comes first.
        {{0, 0.5, 2, 0.5}, 1, {kSin60, 0.5}, MLine::eLocnInside, false},
        {{0, 0, 1, 0}, 1, {1, 0}, MLine::eLocnAtQ, false},
        {{-0.5, 0, 0.5, 0}, 0, {}, MLine::eLocnUndef, true},
        {{2, 0, 3, 0}, 0, {}, MLine::eLocnUndef, false},
        {{-2, 3, 2, 3}, 0, {}, MLine::eLocnUndef, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << Xy{c.s.p} << " " << Xy{c.s.q});
        Point2D pts[2];
        MLine::ELocn locns[2] = {};
        bool bInside = true;
        EXPECT_EQ(unit.IntersectSegment(c.s.line, pts, locns, &bInside), c.n);
        EXPECT_EQ(bInside, c.bInside);
        if (c.n >= 1) {
            EXPECT_POINT_NEAR(pts[0], c.p0.m_x, c.p0.m_y, kTol);
            EXPECT_EQ(locns[0], c.e0);
        }
        Circle2D copy(unit);
        EXPECT_EQ(copy.IsSegmentIntersection(c.s.line, false), c.n > 0 || c.bInside);
        EXPECT_EQ(unit.IntersectCurvedSegment(c.s.line, pts, locns), c.n);
    }
    // Against an arc: the crossings of the two circles that lie on the arc, with their places on it.
    Arc quarter(1, 0, 0, 1, 1);
    const Circle2D other(1, 1, 1);
    Point2D pts[2];
    MLine::ELocn locns[2];
    ASSERT_EQ(other.IntersectCurvedSegment(quarter.arc, pts, locns), 2);
    EXPECT_EQ(locns[0], MLine::eLocnAtQ);
    EXPECT_EQ(locns[1], MLine::eLocnAtP);
    EXPECT_EQ(unit.IntersectCurvedSegment(quarter.arc, pts, locns), Circle2D::kInfinitePoints);
}

TEST(Circle2D_Dist, CircleToCircle)
{
    struct Case {
        Circle2D a, b;
        double d;
        Point2D onA, onB;
    };
    const Case cases[] = {
        {Circle2D(0, 0, 2), Circle2D(0.5, 0, 1), 0.5, {2, 0}, {1.5, 0}},
        {Circle2D(0.5, 0, 1), Circle2D(0, 0, 2), 0.5, {1.5, 0}, {2, 0}},
        {Circle2D(0, 0, 1), Circle2D(3, 0, 1), 1, {1, 0}, {2, 0}},
        {Circle2D(0, 0, 1), Circle2D(2, 0, 1), 0, {1, 0}, {1, 0}},
        // Crossing: the gap is negative and the points are the two crossings.
        {Circle2D(0, 0, 1), Circle2D(1, 0, 1), -1, {0.5, -kSin60}, {0.5, kSin60}},
        // Crossing by a hair: the nearly touching point, and the gap as for any crossing.
        {Circle2D(0, 0, 2), Circle2D(1 + 1e-12, 0, 1), -2 + 1e-12, {2, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "circle at " << Xy{c.b.m_centre} << " radius " << c.b.m_dRadius);
        bool bUnique = true;
        Point2D onA;
        Point2D onB;
        EXPECT_NEAR(c.a.Dist(c.b, bUnique, &onA, &onB), c.d, kTol);
        EXPECT_TRUE(bUnique);
        EXPECT_POINT_NEAR(onA, c.onA.m_x, c.onA.m_y, 1e-5);
        EXPECT_POINT_NEAR(onB, c.onB.m_x, c.onB.m_y, 1e-5);
    }
    bool bUnique = true;
    EXPECT_DOUBLE_EQ(Circle2D(0, 0, 2).Dist(Circle2D(0, 0, 1), bUnique, nullptr, nullptr), -3.0);
    EXPECT_FALSE(bUnique);
}

TEST(Circle2D_Dist, CircleToPointsAndLines)
{
    const Circle2D unit(0, 0, 1);
    bool bDefined = false;
    Point2D nearest(9, 9);
    EXPECT_DOUBLE_EQ(unit.DistPt(Point2D(0, 3), &bDefined, &nearest), 2.0);
    EXPECT_TRUE(bDefined);
    EXPECT_POINT_NEAR(nearest, 0, 1, kTol);
    EXPECT_DOUBLE_EQ(unit.DistPt(Point2D(0, 0), &bDefined, &nearest), 1.0);
    EXPECT_FALSE(bDefined);
    EXPECT_POINT_NEAR(nearest, 0, 1, kTol);

    struct Case {
        Segment s;
        double d;
        Point2D onCircle, onLine;
        bool bUnique;
    };
    const Case cases[] = {
        {{2, -1, 2, 1}, 1, {1, 0}, {2, 0}, true},
        // The carrier passes inside: negative, with its crossings.
        {{-2, 0.5, 2, 0.5}, -0.5, {-kSin60, 0.5}, {kSin60, 0.5}, false},
        // The foot of the centre lies off the segment: the nearer end decides.
        {{2, 1, 3, 1}, std::sqrt(5.0) - 1, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0)}, {2, 1}, true},
        {{3, 1, 2, 1}, std::sqrt(5.0) - 1, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0)}, {2, 1}, true},
        {{1, 3, -1, 3}, 3 - 1, {0, 1}, {0, 3}, true},
        {{0, 3, 0, 3}, 2, {0, 1}, {0, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << Xy{c.s.p} << " " << Xy{c.s.q});
        bool bUnique = true;
        Point2D onCircle;
        Point2D onLine;
        EXPECT_NEAR(unit.Dist(c.s.line, &bUnique, &onCircle, &onLine), c.d, kTol);
        EXPECT_EQ(bUnique, c.bUnique);
        EXPECT_POINT_NEAR(onCircle, c.onCircle.m_x, c.onCircle.m_y, kTol);
        EXPECT_POINT_NEAR(onLine, c.onLine.m_x, c.onLine.m_y, kTol);
    }
    // A curved arc is measured as its circle, whatever its extent.
    Arc far(4, 0, 3, 1, 1);
    EXPECT_NEAR(unit.Dist(far.arc, nullptr, nullptr, nullptr), 1.0, kTol);
}

TEST(Circle2D_Range, PolarAnglesInsideTheOtherCircle)
{
    const Circle2D unit(0, 0, 1);
    Range r;
    unit.FindInternalAngleRange(Circle2D(1, 0, 1), r);
    EXPECT_NEAR(r.GetMin(), -kPi / 3, kTol);
    EXPECT_NEAR(r.GetMax(), kPi / 3, kTol);
    EXPECT_FALSE(r.IsExternal());

    // Across the cut at pi, as an angular range.
    Range angular(0, 0, Range::eScalarAngular);
    unit.FindInternalAngleRange(Circle2D(-1, 0, 1), angular);
    EXPECT_TRUE(angular.In(kPi));
    EXPECT_FALSE(angular.In(0));

    // A larger circle holds more than half of this one.
    const double a = std::acos(-0.25);
    unit.FindInternalAngleRange(Circle2D(1.5, 0, 2), r);
    EXPECT_NEAR(r.GetMin(), -a, kTol);
    EXPECT_NEAR(r.GetMax(), a, kTol);

    unit.FindInternalAngleRange(Circle2D(0, 0, 5), r);
    EXPECT_TRUE(r.IsFull());
    unit.FindInternalAngleRange(Circle2D(5, 0, 1), r);
    EXPECT_TRUE(r.IsEmpty());
    unit.FindInternalAngleRange(Circle2D(2, 0, 1), r);
    EXPECT_NEAR(r.GetMin(), 0, kTol);
    EXPECT_NEAR(r.GetMax(), 0, kTol);
    unit.FindInternalAngleRange(Circle2D(0, 0, 1), r);
    EXPECT_TRUE(r.IsFull());
}

TEST(Circle2D_Rectangle, SideCrossingsCountEachCornerOnce)
{
    Circle2D c(1, 1, 1);
    Rectangle square(0, 2, 0, 2);
    Point2D pts[8];
    ASSERT_EQ(c.GetIntersection(square, pts), 4);
    EXPECT_POINT_NEAR(pts[0], 1, 0, kTol);
    EXPECT_POINT_NEAR(pts[1], 2, 1, kTol);
    EXPECT_POINT_NEAR(pts[2], 1, 2, kTol);
    EXPECT_POINT_NEAR(pts[3], 0, 1, kTol);
    EXPECT_EQ(c.GetIntersection(square, nullptr), 4);

    // Through the corner (2, 0) and across side 0: the corner belongs to side 1, the crossing stays.
    Circle2D through(1.5, -1, std::sqrt(1.25));
    ASSERT_EQ(through.GetIntersection(square, pts), 2);
    EXPECT_POINT_NEAR(pts[0], 1, 0, kTol);
    EXPECT_POINT_NEAR(pts[1], 2, 0, kTol);
}

TEST(Circle2D_Rectangle, PartInsideAsOneArc)
{
    struct Case {
        Circle2D c;
        Rect rect;
        int n;
        Point2D p, q;
        double central;
    };
    const Case cases[] = {
        {Circle2D(0, 0, 0.5), Rect(1, 1), 2, {0.5, 0}, {0, 0.5}, kPi / 2},
        // The centre inside and one side crossed: the longer arc is inside.
        {Circle2D(2, 0.5, 1), Rect(4, 4), 2, {2 + kSin60, 0}, {2 - kSin60, 0}, 4 * kPi / 3},
        // Touching one side and crossing another: still one arc, through the touching point.
        {Circle2D(1, 1.5, 1), Rect(4, 2), 2, {1 - kSin60, 2}, {1 + kSin60, 2}, 4 * kPi / 3},
        // Touching from outside.
        {Circle2D(0.5, -1, 1), Rect(1, 1), 1, {0.5, 0}, {0.5, 0}, 0},
        // Four sides crossed: four arcs inside, no single one.
        {Circle2D(0.5, 0.5, 0.55), Rect(1, 1), Circle2D::kRectNoArc, {}, {}, 0},
        // Inside touching all around: the whole circle.
        {Circle2D(0.5, 0.5, 0.5), Rect(1, 1), Circle2D::kRectNoArc, {}, {}, 0},
        {Circle2D(0.5, 0.5, 0), Rect(1, 1), Circle2D::kRectNoArc, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "circle at " << Xy{c.c.m_centre} << " radius " << c.c.m_dRadius);
        Arc a(7, 7, 8, 8, 0);
        Circle2D circle(c.c);
        ASSERT_EQ(circle.IntersectRectangle(c.rect, a.arc), c.n);
        if (c.n > 2) {
            EXPECT_POINT_NEAR(a.p, 7, 7, 0);
            continue;
        }
        EXPECT_POINT_NEAR(a.p, c.p.m_x, c.p.m_y, kTol);
        EXPECT_POINT_NEAR(a.q, c.q.m_x, c.q.m_y, kTol);
        if (c.n == 1)
            continue;
        EXPECT_NEAR(a.arc.GetCentralAngle(), c.central, kTol);
        for (const double t : {0.25, 0.5, 0.75}) {
            Point2D at;
            a.arc.GetPoint(t, at);
            EXPECT_TRUE(c.rect.In(at)) << t;
        }
    }
    // Wholly inside: no crossing, the arc left alone.
    Arc a(7, 7, 8, 8, 0);
    EXPECT_EQ(Circle2D(0.5, 0.5, 0.25).IntersectRectangle(Rect(1, 1), a.arc), 0);
    EXPECT_EQ(a.arc.m_dCurv, 0.0);
}

}  // namespace
}  // namespace ZQ::test
