#include "generation/Generation.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;

// Arcs of a circle by centre, radius and end angles, against the closed forms of the circle.
struct Shape {
    double cx, cy, r, a, b;
    bool bCcw;
    double Sweep() const { return S1::diff(b, a, bCcw); }
};
const Shape kShapes[] = {
    {0, 0, 1, 0, kPi / 2, true},
    {0, 0, 1, kPi / 2, 0, false},
    {0, 0, 2, 0, kPi / 2, true},
    {1, -2, 3, kPi / 6, kPi / 2, true},
    {1, -2, 3, 3 * kPi / 4, -3 * kPi / 4, true},  // across the cut at pi
    {-1, 4, 0.5, 1, -2, false},
    {0, 0, 1, 0, kPi, true},
    {0, 0, 1, -kPi / 2, kPi, true},               // longer than a half circle
    {5, 5, 2, 3 * kPi / 4, -kPi / 2, false},      // clockwise, longer than a half circle
};

TEST(MArc_Points, ByParameterAgainstTheCircle)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << "r " << s.r << " from " << s.a << " to " << s.b << " ccw " << s.bCcw);
        Arc a = Arc::OnCircle(s.cx, s.cy, s.r, s.a, s.b, s.bCcw);
        for (const double t : {0.0, 0.25, 0.5, 1.0}) {
            const double dAngle = s.a + (s.bCcw ? t : -t) * s.Sweep();
            Point2D at;
            a.arc.GetPoint(t, at);
            EXPECT_POINT_NEAR(at, s.cx + s.r * std::cos(dAngle), s.cy + s.r * std::sin(dAngle), 1e-12);
            EXPECT_NEAR(a.arc.GetPointPosition(at), t, 1e-12);
            if (t > 0 && t < 1) {
                const double s0 = t * s.Sweep() * s.r;
                EXPECT_NEAR(S1::DiffSigned(a.arc.NaturalParamToPolarAngle(s0), dAngle), 0.0, 1e-12);
            }
        }
        // The polar form about the centre and its inverse.
        Point2D polar;
        EXPECT_TRUE(a.arc.GetPointPolar(s.a, polar));
        EXPECT_POINT_NEAR(polar, a.p.m_x, a.p.m_y, 1e-12);
        EXPECT_FALSE(a.arc.GetPointPolar(s.a + (s.bCcw ? -0.1 : 0.1), polar));
        EXPECT_NEAR(a.arc.GetPolarRadius(&a.q), s.r, 1e-12);
        EXPECT_NEAR(S1::DiffSigned(a.arc.GetPolarAngle(&a.q), s.b), 0.0, 1e-12);
        EXPECT_TRUE(a.arc.IsValid());
    }
}

TEST(MArc_Points, CoincidentEndsAndArcsWithoutACentre)
{
    Arc loop(1, 1, 1, 1, 1);
    Point2D at;
    loop.arc.GetPoint(0.5, at);
    EXPECT_POINT_NEAR(at, 1, 1, 0);
    EXPECT_EQ(loop.arc.GetLength(), 0.0);

    // A chord longer than the diameter has no centre: its ends still answer, an inner point does not.
    Arc broken(0, 0, 3, 0, 1);
    broken.arc.GetPoint(0.99999999999, at);
    EXPECT_POINT_NEAR(at, 3, 0, 0);
    broken.arc.GetPoint(1e-11, at);
    EXPECT_POINT_NEAR(at, 0, 0, 0);
    const auto e = CatchThrown([&] { broken.arc.GetPoint(0.5, at); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), "Invalid Arc");
    EXPECT_EQ(e->m_sClassName, "MArc");
    EXPECT_EQ(e->m_sFunctionName, "GetPoint(double,double*)");
    EXPECT_EQ(broken.arc.GetMaxVal(0, nullptr), -zUndefined);
    EXPECT_EQ(broken.arc.GetMinVal(1, nullptr), zUndefined);
    Arc tiny(0, 0, 5e-8, 0, 1);
    double dOther = 7;
    EXPECT_EQ(tiny.arc.GetMaxVal(0, &dOther), 0.0);
    EXPECT_EQ(dOther, 0.0);
}

TEST(MArc_Measures, LengthsAndAreasAgainstClosedForms)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << "r " << s.r << " from " << s.a << " to " << s.b << " ccw " << s.bCcw);
        const Arc a = Arc::OnCircle(s.cx, s.cy, s.r, s.a, s.b, s.bCcw);
        const double theta = s.Sweep();
        EXPECT_NEAR(a.arc.GetCentralAngle(), s.bCcw ? theta : -theta, 1e-12);
        EXPECT_NEAR(a.arc.GetLength(), s.r * theta, 1e-12);
        EXPECT_NEAR(a.arc.GetLength(0.25, 0.75), 0.5 * s.r * theta, 1e-12);
        EXPECT_NEAR(a.arc.GetChordArea(), s.r * s.r * (theta - std::sin(theta)) / 2, 1e-12);
        EXPECT_NEAR(a.arc.GetDeviation(), s.r * (1 - std::cos(theta / 2)), 1e-12);
        // The sector of a counter-clockwise arc; undefined for clockwise ones.
        if (s.bCcw)
            EXPECT_NEAR(a.arc.GetSliceArea(), s.r * s.r * theta / 2, 1e-12);
        else
            EXPECT_EQ(a.arc.GetSliceArea(), zUndefined);
    }
    const Arc quarter = Arc::OnCircle(0, 0, 2, 0, kPi / 2, true);
    EXPECT_NEAR(quarter.arc.GetArcLength(quarter.p, quarter.q), kPi, kTol);
    EXPECT_NEAR(quarter.arc.GetArcLength(quarter.q, quarter.p), -kPi, kTol);
    Arc straight(0, 0, 3, 4, 0);
    EXPECT_EQ(straight.arc.GetChordArea(), zUndefined);
    EXPECT_EQ(straight.arc.GetDeviation(), 0.0);
    EXPECT_DOUBLE_EQ(straight.arc.GetArcLength(Point2D(0, 0), Point2D(6, 8)), 10.0);
}

TEST(MArc_Tangents, AlongTheDirectionOfTravel)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << "r " << s.r << " from " << s.a << " to " << s.b << " ccw " << s.bCcw);
        const Arc a = Arc::OnCircle(s.cx, s.cy, s.r, s.a, s.b, s.bCcw);
        for (const double t : {0.0, 0.3, 1.0}) {
            const double dAngle = s.a + (s.bCcw ? t : -t) * s.Sweep();
            const double sign = s.bCcw ? 1.0 : -1.0;
            Point2D tangent;
            ASSERT_TRUE(a.arc.GetTangentAt(t, tangent));
            EXPECT_POINT_NEAR(tangent, -sign * std::sin(dAngle), sign * std::cos(dAngle), 1e-12);
            Point2D n;
            ASSERT_TRUE(a.arc.GetNormalNatural(t, n));
            EXPECT_POINT_NEAR(n, -tangent.m_y, tangent.m_x, 1e-12);
            Point2D at;
            a.arc.GetPoint(t, at);
            Point2D same;
            a.arc.GetTangent(at, same);
            EXPECT_POINT_NEAR(same, tangent.m_x, tangent.m_y, 1e-12);
        }
    }
    Arc straight(0, 0, 3, 4, 0);
    Point2D tangent;
    ASSERT_TRUE(straight.arc.GetTangentAt(0.5, tangent));
    EXPECT_POINT_NEAR(tangent, 0.6, 0.8, kTol);
    MArc::GetTangentAt(straight.arc, Point2D(9, 9), tangent);
    EXPECT_POINT_NEAR(tangent, 0.6, 0.8, kTol);
}

TEST(MArc_Extents, AtTheAxisCrossingsAndAtTheEnds)
{
    struct Case {
        Shape s;
        double xMin, xMax, yMin, yMax;
        double otherAtYMax;
        bool bOnX, bOnY;
    };
    const double h = 1 / kSqrt2;
    const Case cases[] = {
        // The quarter: its ends are its extremes, both ways round.
        {{0, 0, 1, 0, kPi / 2, true}, 0, 1, 0, 1, 0, true, true},
        {{0, 0, 1, kPi / 2, 0, false}, 0, 1, 0, 1, 0, true, true},
        // The upper half circle: the top lies inside.
        {{0, 0, 1, 0, kPi, true}, -1, 1, 0, 1, 0, true, false},
        // Across the angle 0: the rightmost point lies inside.
        {{2, 3, 1, -kPi / 4, kPi / 4, true}, 2 + h, 3, 3 - h, 3 + h, 2 + h, false, true},
        // The long way round across pi: the left, top and bottom extremes lie inside.
        {{0, 0, 2, kPi / 4, -kPi / 4, true}, -2, 2 * h, -2, 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.s.a << " to " << c.s.b << " ccw " << c.s.bCcw);
        const Arc a = Arc::OnCircle(c.s.cx, c.s.cy, c.s.r, c.s.a, c.s.b, c.s.bCcw);
        double dOther = 0;
        EXPECT_NEAR(a.arc.GetMinVal(0, nullptr), c.xMin, kTol);
        EXPECT_NEAR(a.arc.GetMaxVal(0, nullptr), c.xMax, kTol);
        EXPECT_NEAR(a.arc.GetMinVal(1, nullptr), c.yMin, kTol);
        EXPECT_NEAR(a.arc.GetMaxVal(1, &dOther), c.yMax, kTol);
        EXPECT_NEAR(dOther, c.otherAtYMax, kTol);
        EXPECT_EQ(a.arc.IsProjectable(0), c.bOnX);
        EXPECT_EQ(a.arc.IsProjectable(1), c.bOnY);
        RangeR12D box;
        a.arc.GetRangeR1(box);
        EXPECT_NEAR(box.m_range[0].GetMin(), c.xMin, kTol);
        EXPECT_NEAR(box.m_range[1].GetMax(), c.yMax, kTol);
        EXPECT_NEAR(a.arc.GetProj(1), c.xMax - c.xMin, kTol);
        EXPECT_NEAR(a.arc.GetProj(2), c.yMax - c.yMin, kTol);
        EXPECT_NEAR(a.arc.GetMaxDimens(), std::max(c.xMax - c.xMin, c.yMax - c.yMin), kTol);
    }
}

TEST(MArc_Graph, ValuesSlopesAndProjectability)
{
    // The arc below the chord (-1, 0) - (1, 0), centre (0, 1).
    Arc below(-1, 0, 1, 0, 1 / kSqrt2);
    EXPECT_NEAR(below.arc.GetValAt(0), 1 - kSqrt2, kTol);
    EXPECT_NEAR(below.arc.GetValAt(0.5), 1 - std::sqrt(1.75), kTol);
    EXPECT_NEAR(below.arc.GetDerivativeAt(0), 0, kTol);
    EXPECT_NEAR(below.arc.GetValAt2(0, true), 1 + kSqrt2, kTol);
    // Just outside the circle within the tolerance of the radicand; farther out it throws.
    EXPECT_EQ(below.arc.GetValAt(kSqrt2 + 1e-12), below.arc.m_centre.m_y);
    const auto outside = CatchThrown([&] { below.arc.GetValAt(2); });
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->GetMessage(), "Invalid arc");
    // The ends moved to abscissae on the arc, its angles with them.
    Arc part(-1, 0, 1, 0, 1 / kSqrt2);
    ASSERT_TRUE(part.arc.Localize(-0.5, 0.5));
    EXPECT_POINT_NEAR(part.p, -0.5, 1 - std::sqrt(1.75), kTol);
    EXPECT_POINT_NEAR(part.q, 0.5, 1 - std::sqrt(1.75), kTol);
    EXPECT_NEAR(part.arc.m_dAlpha, std::atan2(-std::sqrt(1.75), -0.5), kTol);
    EXPECT_TRUE(part.arc.IsValid());
    // Read from right to left the same half is meant.
    Arc reversed(1, 0, -1, 0, -1 / kSqrt2);
    EXPECT_NEAR(reversed.arc.GetValAt(0), 1 - kSqrt2, kTol);

    // Vertical tangents at the circle's rightmost and leftmost points.
    Arc right(1, 0, 0, 1, 1);
    EXPECT_EQ(right.arc.GetDerivativeAt(1), -zUndefined);
    Arc left(0, 1, -1, 0, 1);
    EXPECT_EQ(left.arc.GetDerivativeAt(-1), zUndefined);

    // The right half circle has a vertical tangent inside.
    Arc half(0, -1, 0, 1, 1);
    EXPECT_FALSE(half.arc.IsProjectable(0));
    EXPECT_TRUE(half.arc.IsProjectable(1));
    const auto unprojectable = CatchThrown([&] { half.arc.GetValAt(0.5); });
    ASSERT_TRUE(unprojectable);
    EXPECT_EQ(unprojectable->GetMessage(), "Unprojectable arc");
    EXPECT_EQ(unprojectable->m_sClassName, "MArc");
    EXPECT_DOUBLE_EQ(half.arc.GetValAt2(0.6, true), 0.8);
    // Flattened until its end tangents are at most vertical: over a vertical chord, straight.
    EXPECT_EQ(half.arc.MakeProjectable(1), eModsNotPossible);
    EXPECT_EQ(half.arc.MakeProjectable(0), eModsChanged);
    EXPECT_TRUE(half.arc.IsStraight());
    Arc tilted(0, 0, 2, 1, 0.999 * 2 / std::sqrt(5.0));
    ASSERT_FALSE(tilted.arc.IsProjectable(0));
    EXPECT_EQ(tilted.arc.MakeProjectable(0), eModsChanged);
    EXPECT_NEAR(tilted.arc.m_dCurv, 0.8, kTol);
    EXPECT_TRUE(tilted.arc.IsProjectable(0));
    EXPECT_EQ(tilted.arc.MakeProjectable(0), eModsNone);
}

TEST(MArc_Profile, OrdinateOfTheArcsOwnHalf)
{
    // The half circle over (0, 1) - (2, 1): above the chord with negative curvature, below with positive.
    Arc upper(0, 1, 2, 1, -1);
    EXPECT_NEAR(upper.arc.Profile(1), 2, kTol);
    EXPECT_NEAR(upper.arc.Profile(0.5), 1 + std::sqrt(0.75), kTol);
    Arc lower(0, 1, 2, 1, 1);
    EXPECT_NEAR(lower.arc.Profile(1), 0, kTol);
    // At the section's end the circle's extreme abscissa.
    EXPECT_NEAR(lower.arc.Profile(2), 1, 1e-6);
    Arc straight(0, 1, 2, 3, 0);
    EXPECT_DOUBLE_EQ(straight.arc.Profile(1), 2.0);

    const auto thrown = [](const Arc& a, double x) {
        try {
            a.arc.Profile(x);
        } catch (const CString& s) {
            return std::string(s);
        }
        return std::string();
    };
    EXPECT_EQ(thrown(upper, 0), " CCircAxialSect::Profile(x): x out of section range");
    EXPECT_EQ(thrown(upper, 2.1), " CCircAxialSect::Profile(x): x out of section range");
    // No centre for this chord: the circle does not reach x.
    Arc broken(0, 0, 4, 0, 1);
    EXPECT_EQ(thrown(broken, 3), "CCircAxialSect::Profile(): Negative determinant ");
}

// The sagitta of the chord between two neighbouring samples on a circle of radius r.
double Sagitta(const Point2D& a, const Point2D& b, double r)
{
    const double h = a.Dist(&b) / 2;
    return r - std::sqrt(r * r - h * h);
}

TEST(MArc_Sampling, WithinTheDeviationAndWithExactEnds)
{
    for (const Shape& s : kShapes) {
        for (const double dev : {0.1, 0.01, 1e-4}) {
            SCOPED_TRACE(testing::Message() << "r " << s.r << " from " << s.a << " ccw " << s.bCcw << " dev " << dev);
            const Arc a = Arc::OnCircle(s.cx, s.cy, s.r, s.a, s.b, s.bCcw);
            CArray<double, double> xy;
            a.arc.SampleDeviation(dev, false, false, xy);
            const int n = static_cast<int>(xy.GetSize()) / 2;
            ASSERT_GE(n, 2);
            EXPECT_EQ(xy[0], a.p.m_x);
            EXPECT_EQ(xy[1], a.p.m_y);
            EXPECT_EQ(xy[2 * n - 2], a.q.m_x);
            EXPECT_EQ(xy[2 * n - 1], a.q.m_y);
            for (int i = 0; i + 1 < n; ++i) {
                const Point2D u(xy[2 * i], xy[2 * i + 1]);
                const Point2D v(xy[2 * i + 2], xy[2 * i + 3]);
                EXPECT_NEAR(Point2D(s.cx, s.cy).Dist(&u), s.r, 1e-12);
                EXPECT_LE(Sagitta(u, v, s.r), dev + 1e-12) << i;
            }
            CArray<double, double> inner;
            a.arc.SampleDeviation(dev, true, true, inner);
            EXPECT_EQ(inner.GetSize(), xy.GetSize() - 4);
        }
    }
}

TEST(MArc_Sampling, ADeviationWithinTheToleranceGivesTheEnds)
{
    const Arc quarter = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    for (const double dev : {1e-10, 1e-12, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dev);
        CArray<double, double> xy;
        quarter.arc.SampleDeviation(dev, false, false, xy);
        ASSERT_EQ(xy.GetSize(), 4);
        EXPECT_TRUE(Point2D(xy[0], xy[1]).Is(quarter.p.m_x, quarter.p.m_y, 0));
        EXPECT_TRUE(Point2D(xy[2], xy[3]).Is(quarter.q.m_x, quarter.q.m_y, 0));
        quarter.arc.SampleDeviation(dev, true, false, xy);
        ASSERT_EQ(xy.GetSize(), 2);
        EXPECT_EQ(xy[0], quarter.q.m_x);
    }
}

// An arc of radius 1e9 has coordinates rounded to about 1e-7: a deviation finer than that rounding (32 units of
// it, 7e-6) samples the arc as that rounding does, never into nothing or hundreds of millions of points.
TEST(MArc_Sampling, ADeviationBelowTheRoundingOfTheCoordinatesSamplesAsThatRounding)
{
    const double r = 1e9;
    const Arc flat = Arc::OnCircle(0, 0, r, 0, 0.01, true);
    const auto sample = [&](double dev) {
        CArray<double, double> xy;
        flat.arc.SampleDeviation(dev, false, false, xy);
        const INT_PTR n = xy.GetSize();
        EXPECT_TRUE(n >= 4 && Point2D(xy[0], xy[1]).Is(flat.p.m_x, flat.p.m_y, 0) &&
                    Point2D(xy[n - 2], xy[n - 1]).Is(flat.q.m_x, flat.q.m_y, 0))
            << "deviation " << dev;
        return n / 2;
    };
    const INT_PTR nRounding = sample(7.2e-6);
    EXPECT_GT(nRounding, 30000);
    EXPECT_LT(nRounding, 60000);
    EXPECT_EQ(sample(5e-10), nRounding);
    EXPECT_EQ(sample(1e-6), nRounding);
    EXPECT_LT(sample(1e-4), nRounding / 3);
}

TEST(MArc_Sampling, StepsShortChordsAndBadSteps)
{
    const Arc quarter = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    CArray<double, double> xs;
    ASSERT_TRUE(quarter.arc.Sample(5, xs));
    ASSERT_EQ(xs.GetSize(), 2);
    EXPECT_EQ(xs[0], 1.0);
    EXPECT_EQ(xs[1], quarter.q.m_x);
    ASSERT_TRUE(quarter.arc.Sample(0.5, xs));
    ASSERT_EQ(xs.GetSize(), 5);
    EXPECT_NEAR(xs[2], std::cos(kPi / 4), kTol);
    EXPECT_FALSE(quarter.arc.Sample(0, xs));
    EXPECT_FALSE(quarter.arc.Sample(-1, xs));
    EXPECT_FALSE(quarter.arc.Sample(1e-300, xs));
    EXPECT_EQ(xs.GetSize(), 5);

    CArray<double, double> xy;
    quarter.arc.Sample2D(5, true, true, xy);
    EXPECT_EQ(xy.GetSize(), 0);
    quarter.arc.Sample2D(5, false, true, xy);
    EXPECT_EQ(xy.GetSize(), 2);
    quarter.arc.Sample2D(0.4, false, false, xy);
    EXPECT_EQ(xy.GetSize(), 2 * 5);

    Arc shortChord(0, 0, 0.005, 0, 1);
    EXPECT_FALSE(shortChord.arc.Sample(0.001, xs));
    // Not subdivided, the short arc still gives the corners it joins.
    shortChord.arc.Sample2D(0.001, false, false, xy);
    ASSERT_EQ(xy.GetSize(), 4);
    EXPECT_EQ(xy[0], 0.0);
    EXPECT_EQ(xy[2], 0.005);
    shortChord.arc.Sample2D(0.001, true, false, xy);
    ASSERT_EQ(xy.GetSize(), 2);
    EXPECT_EQ(xy[0], 0.005);
    shortChord.arc.Sample2D(0.001, true, true, xy);
    EXPECT_EQ(xy.GetSize(), 0);

    // A straight arc samples as its segment: the ends.
    Arc straight(0, 0, 3, 4, 0);
    straight.arc.SampleDeviation(0.1, false, false, xy);
    EXPECT_EQ(xy.GetSize(), 4);
}

}  // namespace
}  // namespace ZQ::test
