/*
 * Pins down the numeric behaviour of a 2D point: comparison, modification stamps, saved states,
 * the Cartesian and polar forms, norms, quadrants, angles and the layer attached to it. Most tests
 * are tables of inputs and expected answers, or short sequences in which each step relies on the
 * state left by the one before. Inputs such as 5e-11 and 1e-9 recur because they lie on either
 * side of the tolerance below which a coordinate, a length or an angle counts as zero. Exact
 * comparisons are used where the result must not be rounded, and near ones after trigonometry.
 */
#include "generation/Generation.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "geometry2d/base/Geom2dConst.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/base/Range2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// The constructor takes the numbers as they are, so clearing the flag afterwards turns them into a
// radius and an angle without any conversion.
Point2D Polar(double r, double a)
{
    Point2D p(r, a);
    p.m_bCartesian = false;
    return p;
}

Point2D AtInfinity(double x, double y) { return Point2D(x, y, true); }

// Runs f, expecting it to throw a GeometryException of Point2D; answers the exception's message.
template <class F>
CString ThrownMessage(F f)
{
    const auto e = CatchThrown(f);
    // ADD_FAILURE records the failure but does not leave the function, so the return is needed
    // before e is used.
    if (!e) {
        ADD_FAILURE() << "no GeometryException";
        return CString();
    }
    EXPECT_EQ(e->m_sClassName, CString("Point2D"));
    return e->GetMessage();
}

TEST(Point2D_Compare, CoordinatesWithinTheToleranceAndTheFlags)
{
    struct Case {
        Point2D a, b;
        // Two expectations are needed because != is not simply the opposite of ==: the last case
        // answers false to both.
        bool bEqual, bUnequal;
    };
    const Case cases[] = {
        {{1, 2}, {1 + 5e-11, 2}, true, false},
        {{1, 2}, {1, 2 - 9e-11}, true, false},
        {{1, 2}, {1 + 2e-10, 2}, false, true},
        {{1, 2}, {1, 2 - 2e-10}, false, true},
        // Another form is another point, whatever the numbers.
        {{1, 2}, Polar(1, 2), false, true},
        // The infinity flag makes the points unequal without making them different.
        {{1, 2}, AtInfinity(1, 2), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.bEqual) << c.b.m_x << " " << c.b.m_y;
        EXPECT_EQ(c.a != c.b, c.bUnequal) << c.b.m_x << " " << c.b.m_y;
        EXPECT_EQ(c.b == c.a, c.bEqual);
    }
    // A number stands for the point with that value in both coordinates, so (3, 4) differs from 3
    // by its y alone.
    EXPECT_TRUE(Point2D(3, 3 + 1e-11) == 3.0);
    EXPECT_TRUE(Point2D(3, 4) != 3.0);
    // Both coordinates are off by exactly 0.5, which shows that the limit itself is still inside
    // the tolerance.
    EXPECT_TRUE(Point2D(1, 2).Is(1.5, 2.5, 0.5));
    EXPECT_FALSE(Point2D(1, 2).IsSame(nullptr, 1.0));
}

TEST(Point2D_Modify, SetStampsOnlyAChange)
{
    Point2D p(1, 2);
    const DWORD nBorn = p.GetTimeModified();
    EXPECT_FALSE(p.Set(1, 2));
    EXPECT_EQ(p.GetTimeModified(), nBorn);
    EXPECT_TRUE(p.Set(1, 2.0000000001));
    // The stamp has to be strictly greater although the two moments are almost the same, so stamps
    // must advance with each change.
    EXPECT_GT(p.GetTimeModified(), nBorn);
    EXPECT_EQ(p.m_y, 2.0000000001);

    // Arithmetic does not stamp.
    const DWORD nSet = p.GetTimeModified();
    p += Point2D(1, 1);
    p *= 2.0;
    p.Combine(Point2D(0, 0), Point2D(2, 2), 0.5);
    EXPECT_EQ(p.GetTimeModified(), nSet);
    // The midpoint of (0, 0) and (2, 2) is (1, 1), which the previous call has already put into p,
    // so nothing changes and the answer is false.
    EXPECT_FALSE(p.Combine(Point2D(0, 0), Point2D(2, 2), 0.5));
}

TEST(Point2D_Modify, CopySavesTheStateOnlyWhenTheValueChanges)
{
    Point2D p(1, 2);
    Point2D equal(1 + 1e-11, 2);
    equal.m_cMark = 'x';
    // The points are equal within the tolerance, so no state is saved and x stays exactly 1
    // instead of taking 1 + 1e-11. The mark is copied all the same, without counting as a change.
    EXPECT_FALSE(p.Copy(equal, true));
    EXPECT_EQ(p.GetStackCount(), 0);
    EXPECT_EQ(p.m_cMark, 'x');
    EXPECT_EQ(p.m_x, 1.0);

    const DWORD nBefore = p.GetTimeModified();
    Point2D other(5, 6);
    // Here the value does change, so the old point (1, 2) is pushed before it is overwritten, and
    // Pop below can bring it back.
    EXPECT_TRUE(p.Copy(other, true));
    EXPECT_EQ(p.GetStackCount(), 1);
    EXPECT_EQ(p.GetStackSize(), 1);
    EXPECT_EQ(p.m_x, 5.0);
    EXPECT_GT(p.GetTimeModified(), nBefore);

    p.Pop();
    EXPECT_EQ(p.m_x, 1.0);
#if ZQ_LEGACY
    // A legacy state holds the values only: the modified flag stays as the change left it.
    EXPECT_TRUE(p.IsModified());
#else
    // Outside the legacy build a state also holds the time, so Pop returns the stamp to what it
    // was before the copy.
    EXPECT_EQ(p.GetTimeModified(), nBefore);
#endif
    EXPECT_EQ(p.GetStackCount(), 0);
}

TEST(Point2D_Modify, ModifyByPushesMovesAndStamps)
{
    Point2D p(1, 1);
    // A move within the tolerance is refused before anything is pushed: the size of -1 says that
    // the stack has not even been set up.
    EXPECT_FALSE(p.ModifyBy(Point2D(1e-11, -1e-11)));
    EXPECT_EQ(p.GetStackSize(), -1);

    EXPECT_TRUE(p.ModifyBy(Point2D(1, 0)));
    EXPECT_TRUE(p.ModifyBy(Point2D(1, 0)));
    EXPECT_TRUE(p.ModifyBy(Point2D(1, 0)));
    EXPECT_EQ(p.m_x, 4.0);
    EXPECT_EQ(p.GetStackCount(), 3);
    // Three pushes take the capacity from 1 to 2 to 4, so the size exceeds the count of 3.
    EXPECT_EQ(p.GetStackSize(), 4);
    // Index 0 is the latest state. x went 1, 2, 3, 4 and each move saved the value before it, so
    // the states read 3, 2, 1 from the top.
    EXPECT_EQ(p.GetState(0)->m_x, 3.0);
    EXPECT_EQ(p.GetState(2)->m_x, 1.0);
    EXPECT_EQ(p.GetState(3), nullptr);

    // Through the element interface a point has no stack size of its own, so it is always valid there.
    Elemt& element = p;
    EXPECT_EQ(element.GetStackSize(), -1);
    EXPECT_TRUE(element.IsValid());

    // The top state 3 differs from the current 4, so it is restored and removed, leaving 2 and 1.
    EXPECT_TRUE(p.PopDifferent());
    EXPECT_EQ(p.m_x, 3.0);
    // Discard drops the state 2 without restoring it; the answer is true because that state
    // differed from the current 3.
    EXPECT_TRUE(p.Discard());
    EXPECT_EQ(p.m_x, 3.0);
    p.ResetStack();
    EXPECT_EQ(p.GetStackCount(), 0);
    EXPECT_FALSE(p.Discard());
}

TEST(Point2D_Copy, CopyConstructorStartsAFreshElement)
{
    Point2D p(1, 2, true);
    p.m_cMark = 'z';
    p.m_bCartesian = false;
    p.SetData(77);
    p.SetSelected(true);
    p.Push();

    // The copy takes the coordinates, the mark and both flags. The data word, the selection and
    // the saved states belong to the original element and are left behind.
    Point2D copy(p);
    EXPECT_EQ(copy.m_x, 1.0);
    EXPECT_TRUE(copy.m_bInfinite);
    EXPECT_EQ(copy.m_cMark, 'z');
    EXPECT_FALSE(copy.m_bCartesian);
    EXPECT_EQ(copy.GetData(), 0u);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.GetStackSize(), -1);
    p.ClearSelected();

    Point2D assigned(9, 9);
    assigned.SetData(5);
    // Assignment replaces the value and the mark, but the target keeps its own data word 5.
    assigned = p;
    EXPECT_EQ(assigned.m_y, 2.0);
    EXPECT_EQ(assigned.m_cMark, 'z');
    EXPECT_EQ(assigned.GetData(), 5u);

    const Point2D scaled = 2.0 * p;
    EXPECT_EQ(scaled.m_x, 2.0);
    EXPECT_TRUE(scaled.m_bInfinite);

    const double xy[2] = {3, 4};
    EXPECT_TRUE(Point2D(xy) == Point2D(3, 4));
    // The cast selects the constructor from an array, for which a null pointer gives the origin.
    EXPECT_TRUE(Point2D(static_cast<const double*>(nullptr)) == Point2D(0, 0));
}

TEST(Point2D_Copy, SwapExchangesValuesAndFlags)
{
    Point2D a(1, 2);
    Point2D b(3, 4, true);
    b.m_cMark = 'b';
    const DWORD nTimeA = a.GetTimeModified();
    a.Swap(b);
    EXPECT_TRUE(a.Is(3, 4, 0));
    EXPECT_TRUE(a.m_bInfinite);
    EXPECT_EQ(a.m_cMark, 'b');
    EXPECT_TRUE(b.Is(1, 2, 0));
    EXPECT_FALSE(b.m_bInfinite);
    EXPECT_EQ(b.m_cMark, Point2D::kDefaultMark);
    // Swap stamps the point as changed but saves no state, so it cannot be undone with Pop.
    EXPECT_GT(a.GetTimeModified(), nTimeA);
    EXPECT_EQ(a.GetStackCount(), 0);

    // Without an argument Swap exchanges the point's own coordinates, turning (3, 4) into (4, 3).
    a.Swap();
    EXPECT_TRUE(a.Is(4, 3, 0));
}

TEST(Point2D_Forms, PolarAndCartesianConversions)
{
    Point2D p(0, 2);
    // The answer tells whether a conversion took place. The point (0, 2) becomes radius 2 and
    // angle pi/2, and a second request for the same form answers false.
    EXPECT_TRUE(p.MakeCartesian(false));
    EXPECT_FALSE(p.IsCartesian());
    EXPECT_NEAR(p.m_x, 2.0, 1e-15);
    EXPECT_NEAR(p.m_y, zHalfPi, 1e-14);
    EXPECT_FALSE(p.MakeCartesian(false));
    EXPECT_TRUE(p.MakeCartesian(true));
    EXPECT_NEAR(p.m_x, 0.0, 1e-13);
    EXPECT_NEAR(p.m_y, 2.0, 1e-15);

    Point2D tiny(0, 5e-11);
    EXPECT_FALSE(tiny.ToPolar());
    EXPECT_EQ(tiny.m_y, 5e-11);
    // A vector this short has no usable direction, so ToPolar refuses it. MakeCartesian still
    // switches the form and answers true, leaving the numbers as they were.
    EXPECT_TRUE(tiny.MakeCartesian(false));
    EXPECT_FALSE(tiny.IsCartesian());
    EXPECT_EQ(tiny.m_y, 5e-11);

    // SetAuto converts the given values into the point's own form.
    Point2D polar = Polar(1, 0);
    // The last argument gives the form of the values passed in, not that of the point: Cartesian
    // (0, 3) arrives here as radius 3 and angle pi/2.
    EXPECT_TRUE(polar.SetAuto(0, 3, true));
    EXPECT_NEAR(polar.m_x, 3.0, 1e-15);
    EXPECT_NEAR(polar.m_y, zHalfPi, 1e-14);
    Point2D cartesian;
    EXPECT_TRUE(cartesian.SetAuto(2, zPi, false));
    EXPECT_NEAR(cartesian.m_x, -2.0, 1e-13);
    EXPECT_NEAR(cartesian.m_y, 0.0, 1e-13);

    Point2D q(1, 0);
    q.Rotate(zHalfPi);
    EXPECT_NEAR(q.m_x, 0.0, 1e-13);
    EXPECT_NEAR(q.m_y, 1.0, 1e-13);
    EXPECT_TRUE(q.IsCartesian());
    Point2D r(2, 1);
    // Relative to the centre (1, 1) the point is (1, 0); half a turn makes that (-1, 0), which is
    // (0, 1) again in absolute coordinates.
    r.Rotate(zPi, Point2D(1, 1));
    EXPECT_NEAR(r.m_x, 0.0, 1e-13);
    EXPECT_NEAR(r.m_y, 1.0, 1e-13);
}

TEST(Point2D_Measure, NormsAndValidity)
{
    struct Case {
        Point2D p;
        // Norm works on the two stored numbers in either form, so Polar(1, 0.5) gives hypot(1,
        // 0.5) and not its radius 1.
        double dNorm;
        // A polar point is invalid when its radius is negative by more than the tolerance or its
        // angle is far out of range: -5e-11 passes as a radius, while -1 and an angle of 100 do
        // not.
        bool bValid;
    };
    const Case cases[] = {
        {{3, 4}, 5.0, true},
        {{1e307, 0}, zUndefined, false},
        {{0, -2e306}, zUndefined, false},
        // The largest valid coordinates still have a norm, though their squares overflow.
        {{1e306, 0}, 1e306, true},
        {{-1e306, 1e306}, 1e306 * std::sqrt(2.0), true},
        {Polar(1, 0.5), std::hypot(1, 0.5), true},
        {Polar(-1, 0.5), std::hypot(1, 0.5), false},
        {Polar(-5e-11, 0), 5e-11, true},
        {Polar(1, 100.0), std::hypot(1, 100.0), false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.p.Norm(), c.dNorm) << c.p.m_x << " " << c.p.m_y;
        EXPECT_EQ(c.p.IsValid(), c.bValid) << c.p.m_x << " " << c.p.m_y;
    }
    EXPECT_EQ(Point2D(-3, 2).NormInf(), 3.0);
    const Point2D a(1, 1);
    const Point2D b(4, -3);
    // The differences are 3 and 4, hence the distance 5, the square 25 and the larger difference
    // 4.
    EXPECT_EQ(a.Dist(&b), 5.0);
    EXPECT_EQ(a.SquareDist(&b), 25.0);
    EXPECT_EQ(a.DistMax(&b), 4.0);
    const Point2D low(-1e306, -1e306);
    const Point2D high(1e306, 1e306);
    // Each difference is 2e306, whose square does not fit in a double, so Dist must not square the
    // differences directly.
    EXPECT_DOUBLE_EQ(low.Dist(&high), 2e306 * std::sqrt(2.0));

    Point2D n(3, 4);
    EXPECT_TRUE(n.Normalize());
    EXPECT_TRUE(n.IsUnitary(1e-10));
    Point2D z(5e-11, 0);
    // A length below the tolerance cannot be scaled to 1; the vector is refused and keeps its
    // value.
    EXPECT_FALSE(z.Normalize());
    EXPECT_EQ(z.m_x, 5e-11);
    // A square far from 1 is refused before the root is taken.
    EXPECT_FALSE(Point2D(1.001, 0).IsUnitary(1e-6));
}

TEST(Point2D_Measure, RangesOfThePoint)
{
    Range2D box;
    box[0] = Range(0, 1);
    box[1] = Range(0, 2);
    // The point is the upper corner of the box, so the limits belong to the range.
    EXPECT_TRUE(Point2D(1, 2).InRange(box));
    EXPECT_FALSE(Point2D(1.1, 1).InRange(box));

    RangeMulti range;
    range.RemoveAll();
    Polar(1, 0).GetRange(range);
    ASSERT_EQ(range.GetCount(), 2);
    EXPECT_TRUE(range[1].IsAngular());
    // The same object is filled again without being cleared: the count must stay 2 and the angular
    // mark left by the polar point must go.
    Point2D(1, 0).GetRange(range);
    ASSERT_EQ(range.GetCount(), 2);
    EXPECT_FALSE(range[1].IsAngular());
}

TEST(Point2D_Direction, QuadrantsWithTheAxesOnEitherSide)
{
    struct Case {
        Point2D v;
        // An axis borders two quadrants, so both answers are listed: the quadrant that begins at
        // the axis, going counter-clockwise, and the one that ends there. For (0, 1) these are 1
        // and 0. Inside a quadrant both agree, and the zero vector is answered like the negative x
        // axis.
        int nStarting, nEnding;
    };
    const Case cases[] = {
        {{1, 0}, 0, 3},     {{0, 1}, 1, 0},        {{-1, 0}, 2, 1},       {{0, -1}, 3, 2},
        {{1, 1}, 0, 0},     {{-1, 1}, 1, 1},       {{-1, -1}, 2, 2},      {{1, -1}, 3, 3},
        {{1, 5e-11}, 0, 3}, {{5e-11, 1}, 1, 0},    {{-1, 5e-11}, 2, 1},  {{-5e-11, -1}, 3, 2},
        {{1, 1e-9}, 0, 0},  {{-1e-9, 1}, 1, 1},    {{0, 0}, 2, 1},
        // Just below the negative x axis the angle is near -pi, which only the third quadrant holds.
        {{-1, -5e-11}, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.GetQuadrant(false), c.nStarting) << c.v.m_x << " " << c.v.m_y;
        EXPECT_EQ(c.v.GetQuadrant(true), c.nEnding) << c.v.m_x << " " << c.v.m_y;
    }
}

TEST(Point2D_Direction, OrientationOfVectorsAndTriangles)
{
    const Point2D x(1, 0);
    EXPECT_EQ(x.GetOrientation(Point2D(1, 1)), 1.0);
    EXPECT_EQ(x.GetOrientation(Point2D(1, -1)), -1.0);
    // The cross product is 5e-11, which counts as parallel.
    EXPECT_EQ(x.GetOrientation(Point2D(5, 5e-11)), 0.0);

    const Point2D o(0, 0);
    const Point2D a(1, 0);
    const Point2D left(0, 1);
    const Point2D right(0, -1);
    const Point2D along(2, 1e-21);
    // With three points the turn is taken from o over a to the third: 1 is counter-clockwise, -1
    // clockwise and 0 a straight line.
    EXPECT_EQ(o.GetOrientation(&a, &left), 1.0);
    EXPECT_EQ(o.GetOrientation(&a, &right), -1.0);
    EXPECT_EQ(o.GetOrientation(&a, &along), 0.0);
}

TEST(Point2D_Direction, AnglesBetweenVectors)
{
    struct Case {
        Point2D u, v;
        // Angle is unsigned, from 0 to pi, while the oriented ones are negative for a clockwise
        // turn. Opposite vectors give +pi, not -pi.
        double dAngle, dOriented, dOriented2;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, zHalfPi, zHalfPi, zHalfPi},
        {{1, 0}, {0, -1}, zHalfPi, -zHalfPi, -zHalfPi},
        {{1, 0}, {-1, 1}, 3 * zPi / 4, 3 * zPi / 4, 3 * zPi / 4},
        {{1, 0}, {-1, -1}, 3 * zPi / 4, -3 * zPi / 4, -3 * zPi / 4},
        {{1, 0}, {-1, 0}, zPi, zPi, zPi},
        {{2, 0}, {3, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.u.Angle(c.v), c.dAngle, 1e-12) << c.v.m_x << " " << c.v.m_y;
        EXPECT_NEAR(c.u.GetAngleOriented(c.v), c.dOriented, 1e-12) << c.v.m_x << " " << c.v.m_y;
        EXPECT_NEAR(c.u.GetAngleOriented2(c.v), c.dOriented2, 1e-12) << c.v.m_x << " " << c.v.m_y;
    }
    // Near parallel the sine keeps the digits that the cosine has lost.
    EXPECT_NEAR(Point2D(1, 0).Angle(Point2D(1, 1e-9)), 1e-9, 1e-18);
    // The limit is wider than in the line above because doubles near pi are about 4e-16 apart,
    // which makes 1e-18 unreachable.
    EXPECT_NEAR(Point2D(1, 0).Angle(Point2D(-1, 1e-9)), zPi - 1e-9, 1e-14);

    // The angle at a vertex between the directions to two points.
    const Point2D vertex(1, 1);
    const Point2D a(2, 1);
    const Point2D b(1, 3);
    // The directions from the vertex are (1, 0) and (0, 2), so the angle is a right one.
    EXPECT_NEAR(vertex.Angle(&a, &b), std::acos(0.0), 1e-15);
    // Directions whose cosine rounds to just above 1 are parallel, not undefined.
    const Point2D origin;
    const Point2D near(-4.898619485211566, -0.09129825816118142);
    const Point2D far = 4.549961541408507 * near;
    // The arc cosine of a number above 1 is NaN, which would fail this exact comparison.
    EXPECT_EQ(origin.Angle(&near, &far), 0.0);

    // This variant reports a vector of no length with zUndefined, where GetAngleOriented throws,
    // as the next test shows.
    EXPECT_EQ(Point2D(0, 0).GetAngleOriented2(Point2D(1, 0)), zUndefined);
    EXPECT_EQ(Point2D(1, 0).GetAngleOriented2(Point2D(0, 5e-11)), zUndefined);
}

TEST(Point2D_Direction, ZeroVectorsThrow)
{
    const Point2D zero;
    const Point2D x(1, 0);
    // The messages differ, so each check also tells which of the overloads has thrown.
    EXPECT_EQ(ThrownMessage([&] { x.Angle(zero); }), CString("One of vectors has zero length"));
    EXPECT_EQ(ThrownMessage([&] { x.Angle(&x, &zero); }), CString("zero vector in Angle()"));
    EXPECT_EQ(ThrownMessage([&] { x.GetAngleOriented(Point2D(5e-11, 0)); }), CString("zero vector for Angle()"));
}

TEST(Point2D_Direction, RatiosAndOrthogonals)
{
    const Point2D a(0, 0);
    const Point2D b(2, 0);
    // The ratio is the position of the point's projection along the way from the first point to
    // the second, 0 at the first and 1 at the second. For (3, 7) the y plays no part and 3 / 2
    // gives 1.5. From b to a the point (-1, 1) lies 3 along a length of 2, again 1.5.
    EXPECT_EQ(Point2D(1, 0).GetRatio(a, b), 0.5);
    EXPECT_EQ(Point2D(3, 7).GetRatio(a, b), 1.5);
    EXPECT_EQ(Point2D(-1, 1).GetRatio(b, a), 1.5);
    EXPECT_EQ(Point2D(1, 1).GetRatio(a, Point2D(5e-11, 0)), zUndefined);

    Point2D v(1, 1);
    // What remains of (1, 1) is its part across (1, 0), which is (0, 1). A collinear vector has no
    // such part and is refused unchanged.
    EXPECT_TRUE(v.MakeOrtho2(Point2D(1, 0)));
    EXPECT_TRUE(v.Is(0, 1, 1e-15));
    Point2D collinear(2, 0);
    EXPECT_FALSE(collinear.MakeOrtho2(Point2D(1, 0)));
    EXPECT_TRUE(collinear.Is(2, 0, 0));
    Point2D zero;
    // A zero vector has no side of its own, so it receives the argument turned a quarter to the
    // left: (3, 1) gives (-1, 3).
    EXPECT_TRUE(zero.MakeOrtho2(Point2D(3, 1)));
    EXPECT_TRUE(zero.Is(-1, 3, 0));

    Point2D n;
    // With false the quarter turn goes to the right, so (3, 1) gives (1, -3); the call without
    // arguments then turns n itself back to the left.
    n.MakeOrtho(Point2D(3, 1), false);
    EXPECT_TRUE(n.Is(1, -3, 0));
    n.MakeOrtho();
    EXPECT_TRUE(n.Is(3, 1, 0));
    // The products are exact in whole numbers, 3 * -1 + 1 * 3 and 3 * 2 - 1 * 6, so both checks
    // hold even with a tolerance of 0.
    EXPECT_TRUE(n.IsOrtho(Point2D(-1, 3), 0));
    EXPECT_TRUE(n.IsCollinear(Point2D(6, 2), 0));
}

TEST(Point2D_Layer, ClearExLayerDeletesTheNodeLayer)
{
    Point2D p(1, 1);
    // The second argument asks for the layer to be created if there is none. With false the call
    // only looks it up and may answer null.
    Point2DEx* pLayer = Point2DEx::GetEx(&p, true);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->m_pPoint, &p);
    EXPECT_EQ(Point2DEx::GetEx(&p, false), pLayer);
    p.ClearExLayer();
    EXPECT_EQ(p.GetData(), 0u);
    EXPECT_EQ(Point2DEx::GetEx(&p, false), nullptr);
    // Clearing again, with no layer left, has to be accepted as well.
    p.ClearExLayer();

    // The member offset finds the data word inside the element.
    p.SetData(0x5a5a);
    // The offset is counted from the start of the Elemt part, so the address must be taken through
    // the base reference and not from the Point2D itself.
    const Elemt& element = p;
    uintptr_t nWord = 0;
    std::memcpy(&nWord, reinterpret_cast<const char*>(&element) + Point2D::GetMemberOffset(0), sizeof nWord);
    EXPECT_EQ(nWord, 0x5a5au);
    EXPECT_EQ(Point2D::GetMemberOffset(1), -1);
    p.SetData(0);
}

}  // namespace
}  // namespace ZQ::test
