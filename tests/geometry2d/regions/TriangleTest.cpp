/*
 * Checks the triangle's side and angle solver, vertex ownership, measures, point and ray location,
 * circles, fillets and side division against small figures worked out by hand. Most tests build
 * their triangle through the helper that keeps the points beside it; the triangle refers to those
 * points without owning them, so tests can compare vertex addresses as well as coordinates. A
 * location query travels in a point object that carries tolerances and mode flags in and brings
 * the location, index, angles and distances back. Where a call may refuse its input, several tests
 * first fill the output with a marker value, to show that a refusal leaves it alone.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2DInfo.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "geometry2d/base/TriangleMetric.h"
#include "geometry2d/base/QVPtrList.h"
#include "platform/afx/collections/CMapPtrToWord.h"
#include "platform/afx/collections/CObList.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// Three points and the triangle on them.
struct Tri {
    // The points stand before the triangle because members are initialised in declaration order
    // and t is built on a. t keeps the addresses of these points, so it is valid as long as the
    // Tri that holds them.
    Point2D a[3];
    Triangle2D t;
    Tri(double x0, double y0, double x1, double y1, double x2, double y2)
        : a{Point2D(x0, y0), Point2D(x1, y1), Point2D(x2, y2)}, t(a)
    {
    }
};

// The direction need not have unit length: the cases below pass (1, 1) and (-1, 0.5).
Lineal2D Ray(double x, double y, double dx, double dy)
{
    Lineal2D ray;
    ray.m_origin.Set(x, y);
    ray.SetDirection(dx, dy);
    return ray;
}

// The angle at b between the directions to a and to c.
double AngleAt(const Point2D& a, const Point2D& b, const Point2D& c)
{
    // The dot product over the product of the lengths gives an unsigned angle from 0 to π, worked
    // out apart from the triangle's own methods. Neither a nor c may coincide with b, or the
    // quotient becomes 0/0.
    return std::acos(((a - b).Prod(c - b)) / (a.Dist(&b) * c.Dist(&b)));
}

TEST(TriangleMetric, AnglesFromSidesAndFromEachOther)
{
    // Angle i lies between side i and the side before it, so it is opposite the remaining one.
    // Angle 0 is opposite 5 and therefore right; angle 1 is opposite 4, with cosine (9 + 25 - 16)
    // / (2 * 3 * 5) = 0.6.
    TriangleMetric m(3, 5, 4);
    EXPECT_NEAR(m.GetAngle(0), zHalfPi, 1e-12);  // between sides 0 and 2
    EXPECT_DOUBLE_EQ(m.GetAngle(1), std::acos(0.6));
    EXPECT_NEAR(m.GetAngle(2), zPi - zHalfPi - std::acos(0.6), 1e-12);  // from the other two
    EXPECT_EQ(m.GetAngle(3), TriangleMetric::kUnknown);

    // The cathets go to sides 0 and 2 and the hypotenuse to side 1, which puts the right angle at
    // index 0. Angle 2 lies between the sides 5 and 4, hence the cosine 4/5.
    m.DefineRightFromCathets(3, 4);
    EXPECT_DOUBLE_EQ(m.m_aSide[1], 5);
    EXPECT_NEAR(m.GetAngle(0), zHalfPi, 1e-12);
    EXPECT_DOUBLE_EQ(m.GetAngle(2), std::acos(0.8));

    // One side without length is enough to refuse the angle, even though sides 0 and 2, which
    // enclose it, both have length 1.
    TriangleMetric flat(1, 0, 1);
    EXPECT_EQ(flat.GetAngle(0), TriangleMetric::kUnknown);
    EXPECT_EQ(flat.m_aAngle[0], TriangleMetric::kUnknown);  // not kept
    // The law of cosines would give (1 + 1 - 25) / 2 = -11.5, which has no arc cosine.
    TriangleMetric impossible(1, 5, 1);  // no triangle has these sides
    EXPECT_EQ(impossible.GetAngle(0), TriangleMetric::kUnknown);
    // Here the cosines land exactly on the ends of the range: (1 + 4 - 1) / 4 = 1 for angles 1 and
    // 2, and (1 + 1 - 4) / 2 = -1 for angle 0. This is accepted, unlike the impossible sides
    // above.
    TriangleMetric straight(1, 2, 1);  // degenerate: the angles of a flat triangle
    EXPECT_NEAR(straight.GetAngle(1), 0, 1e-12);
    EXPECT_NEAR(straight.GetAngle(2), 0, 1e-12);
    EXPECT_NEAR(straight.GetAngle(0), zPi, 1e-12);
    TriangleMetric unset;
    EXPECT_EQ(unset.GetAngle(0), TriangleMetric::kUnknown);
}

TEST(Triangle2D_Construction, OwnershipOfTheVertices)
{
    auto pOwner = std::make_unique<Triangle2D>(true);
    ASSERT_TRUE(pOwner->IsOwner());
    EXPECT_POINT_NEAR(*pOwner->Corn(2), 0, 0);
    // The two lengths and the enclosed angle are laid out from V0 at the origin, with the first
    // side along x: V1 goes to (2, 0) and V2 to (0, 1).
    pOwner->SolveAngleAndSides(2, 1, zHalfPi);
    EXPECT_POINT_NEAR(*(*pOwner)[1], 2, 0);
    EXPECT_POINT_NEAR(*pOwner->Corn(5), 0, 1);  // indexes modulo 3

    // A triangle made from a pointer borrows the same vertices. It must not be read after the
    // CopyShallow below, which frees them.
    Triangle2D shallow(pOwner.get());
    EXPECT_FALSE(shallow.IsOwner());
    EXPECT_EQ(shallow.Corn(1), pOwner->Corn(1));

    Point2D a[3] = {Point2D(0, 0), Point2D(1, 0), Point2D(0, 1)};
    const Triangle2D onArray(a);
    pOwner->CopyShallow(&onArray);  // its own vertices go; it refers to a's without owning
    EXPECT_FALSE(pOwner->IsOwner());
    EXPECT_EQ(pOwner->Corn(2), &a[2]);
    pOwner.reset();
    EXPECT_POINT_NEAR(a[2], 0, 1);  // still there

    // Copying from a list needs three points. With fewer it returns false and keeps the triangle's
    // own vertices; with three it switches to borrowing the listed points in list order.
    QVPtrList<Point2D> list;
    Point2D p0(5, 5);
    Point2D p1(6, 5);
    list.AddTail(&p0);
    list.AddTail(&p1);
    Triangle2D fromList(true);
    EXPECT_FALSE(fromList.Copy(list));  // two points: unchanged, still owning
    EXPECT_TRUE(fromList.IsOwner());
    Point2D p2(5, 6);
    list.AddTail(&p2);
    EXPECT_TRUE(fromList.Copy(list));
    EXPECT_FALSE(fromList.IsOwner());
    EXPECT_EQ(fromList.Corn(2), &p2);
    list.RemoveAll();

    Tri tri(0, 0, 1, 0, 0, 1);
    // The swap exchanges the pointers to V1 and V2 and leaves the coordinates alone, so the
    // orientation turns while tri.a stays as it was.
    tri.t.SwapOrientation();
    EXPECT_EQ(tri.t.Corn(1), &tri.a[2]);
    EXPECT_FALSE(tri.t.GetOrientation());
    // Construct sets the vertex pointers back to null. This triangle owns nothing, so the points
    // remain with tri.a.
    tri.t.Construct();
    EXPECT_EQ(tri.t.Corn(0), nullptr);
}

TEST(Triangle2D_Construction, SolvedFromSidesAndAngles)
{
    // d is the length of the side leaving V0 at angle alpha, by the law of sines c * sin(beta) /
    // sin(alpha + beta). For c = 1 and angles of 30° and 90° that is 1 / sin(120°) = 2/√3. Angles
    // adding up to π, or a base of zero length, have no solution.
    struct Case {
        double c, alpha, beta, d;
    } aCases[] = {
        {1, zPi / 3, zPi / 3, 1},
        {2, zHalfPi, zPi / 4, 2},
        {1, zPi / 6, zHalfPi, 2 / std::sqrt(3.0)},
        {1, zHalfPi, zHalfPi, zUndefined},  // parallel sides
        {0, zPi / 3, zPi / 3, zUndefined},
        {1, zPi * 0.75, zPi * 0.25, zUndefined},
    };
    for (const Case& c : aCases) {
        const double d = Triangle2D::SolveSideAndAngles(c.c, c.alpha, c.beta);
        // zUndefined is a marker and not a measurement, so it is compared exactly rather than
        // within a tolerance.
        if (c.d == zUndefined) {
            EXPECT_EQ(d, zUndefined) << c.c << " " << c.alpha << " " << c.beta;
        } else {
            EXPECT_NEAR(d, c.d, 1e-12) << c.c << " " << c.alpha << " " << c.beta;
        }
    }

    Triangle2D t(true);
    ASSERT_TRUE(t.SolveSideAngles(2, zHalfPi, zPi / 4));
    EXPECT_POINT_NEAR(*t.Corn(2), 0, 2, 1e-12);
    EXPECT_NEAR(t.GetCornerAngle(1), zPi / 4, 1e-12);
    // V1 staying at (2, 0) instead of moving to (1, 0) shows that the angles are tested before any
    // vertex is written.
    EXPECT_FALSE(t.SolveSideAngles(1, zHalfPi, zHalfPi));  // no triangle: nothing changes
    EXPECT_POINT_NEAR(*t.Corn(1), 2, 0);

    // The result tells whether the weights were rescaled, not whether they are usable: false comes
    // back both for a sum that is already 1 and for a sum of 0. The weights 1, 1, 2 are divided by
    // their sum 4.
    struct Weights {
        double a, b, c;
        bool bResult;
        double na, nb, nc;
    } aWeights[] = {
        {0.2, 0.3, 0.5, false, 0.2, 0.3, 0.5},
        {1, 1, 2, true, 0.25, 0.25, 0.5},
        {1, -1, 0, false, 1, -1, 0},  // summing to nothing
    };
    for (const Weights& w : aWeights) {
        // Normalize works on its arguments in place, so each case is copied first.
        double a = w.a;
        double b = w.b;
        double c = w.c;
        EXPECT_EQ(Triangle2D::Normalize(a, b, c), w.bResult);
        EXPECT_DOUBLE_EQ(a, w.na);
        EXPECT_DOUBLE_EQ(b, w.nb);
        EXPECT_DOUBLE_EQ(c, w.nc);
    }
}

TEST(Triangle2D_Construction, VerticesListedOnce)
{
    // The points lie in one array so that their addresses rise with the index. The triangles name
    // them out of order and share a[1] and a[2], which makes both the sorting and the removal of
    // duplicates visible.
    Point2D a[4] = {Point2D(0, 0), Point2D(1, 0), Point2D(0, 1), Point2D(1, 1)};
    Triangle2D first(&a[2], &a[0], &a[1]);
    Triangle2D second(&a[1], &a[3], &a[2]);
    // Without a map the list itself is kept sorted by address and free of duplicates, across both
    // calls.
    CTypedPtrList<CObList, Point2D*> ordered;
    first.ListVertices(ordered, nullptr);
    second.ListVertices(ordered, nullptr);
    ASSERT_EQ(ordered.GetCount(), 4);
    POSITION pos = ordered.GetHeadPosition();
    for (Point2D& expected : a)
        EXPECT_EQ(ordered.GetNext(pos), &expected);  // by address, which the array gives

    // With a map, vertices are appended in the order they are first met, here 2, 0, 1, 3, and the
    // map remembers those already listed. The same map must be passed for each triangle of the
    // set, or shared vertices would be listed again.
    CTypedPtrList<CObList, Point2D*> appended;
    CMapPtrToWord seen;
    first.ListVertices(appended, &seen);
    second.ListVertices(appended, &seen);
    ASSERT_EQ(appended.GetCount(), 4);
    EXPECT_EQ(appended.GetHead(), &a[2]);
    EXPECT_EQ(appended.GetTail(), &a[3]);
    // Starting from 0 makes sure that the 1 checked below was read from the map.
    WORD nValue = 0;
    EXPECT_TRUE(seen.Lookup(&a[3], nValue));
    EXPECT_EQ(nValue, 1);
}

TEST(Triangle2D_Measures, RightTriangle)
{
    // Side i runs from Vi to the next vertex, so side 1 is the hypotenuse from (1, 0) to (0, 1),
    // and height i is measured onto side i from the vertex opposite.
    Tri tri(0, 0, 1, 0, 0, 1);
    const Triangle2D& t = tri.t;
    EXPECT_DOUBLE_EQ(t.GetArea(), 0.5);
    EXPECT_TRUE(t.GetOrientation());
    EXPECT_NEAR(t.GetCornerAngle(0), zHalfPi, 1e-12);
    EXPECT_NEAR(t.GetCornerAngle(1), zPi / 4, 1e-12);
    // Corn wraps its index modulo 3, but this method answers an index beyond 2 with a fixed
    // negative value.
    EXPECT_EQ(t.GetCornerAngle(3), -9.42477796076937);
    double dLongest = 0;
    EXPECT_EQ(t.GetLongestSide(&dLongest), 1);
    EXPECT_DOUBLE_EQ(dLongest, std::sqrt(2.0));
    EXPECT_NEAR(t.GetHeight(1), std::sqrt(0.5), 1e-12);
    Point2D foot;
    EXPECT_NEAR(t.GetApexToSideProjection(1, foot), std::sqrt(0.5), 1e-12);
    EXPECT_POINT_NEAR(foot, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(t.GetHeight(0), 1);

    // Corners from π/4 (here 0.7853981633974483, above the bound) get the smallest tolerance.
    EXPECT_EQ(t.GetCornerValidToler(0), Triangle2D::kMinValidToler);
    EXPECT_EQ(t.GetCornerValidToler(1), Triangle2D::kMinValidToler);
    // The corner at V1 has tangent 0.1, and its tolerance is 1e-4 divided by that, or 1e-3. Side 0
    // ends at this corner and needs the same 1e-3 as its least length, so narrower corners demand
    // longer sides.
    Tri narrow(0, 0, 1, 0, 0, 0.1);
    EXPECT_NEAR(narrow.t.GetCornerValidToler(1), 1e-4 / 0.1, 1e-12);
    EXPECT_NEAR(narrow.t.GetMinSideLength(0), 1e-3, 1e-12);

    Point2D p;
    // The natural parameter is a length measured from the side's start, √0.5 being half of the
    // hypotenuse, and values off the side are refused. GetSidePoint below takes a fraction
    // instead: 0.25 of the way from V2 (0, 1) to V0 is (0, 0.75).
    EXPECT_TRUE(t.GetSidePointNat(1, std::sqrt(0.5), p));
    EXPECT_POINT_NEAR(p, 0.5, 0.5);
    EXPECT_FALSE(t.GetSidePointNat(0, 1.1, p));
    EXPECT_FALSE(t.GetSidePointNat(0, -0.1, p));  // before the side's start is off it as well
    t.GetSidePoint(2, 0.25, p);
    EXPECT_POINT_NEAR(p, 0, 0.75);

    RangeR12D box;
    t.GetBoundingRectangle(box);
    EXPECT_TRUE(box.IsSame(RangeR12D(0, 1), 0.0));
    double aX[3];
    t.GetAxisProjections(0, aX);
    EXPECT_EQ(aX[1], 1);
    // The weights need not add up to 1: (V0 + V1 + 2 * V2) / 4 = (0.25, 0.5).
    ASSERT_TRUE(t.GetPointBaricentr(1, 1, 2, p));
    EXPECT_POINT_NEAR(p, 0.25, 0.5);
    // A marker position: weights that add up to 0 cannot be normalised, and the output point has
    // to keep its value.
    p.Set(9, 9);
    EXPECT_FALSE(t.GetPointBaricentr(1, -1, 0, p));
    EXPECT_POINT_NEAR(p, 9, 9);
    EXPECT_TRUE(t.IsCorner(1, 1 + 0.5e-10, 0));
    EXPECT_FALSE(t.IsCorner(1, 1 + 2e-10, 0));
    EXPECT_TRUE(t.IsValidGeom());
    EXPECT_FALSE(Tri(0, 0, 5e-7, 0, 0, 1).t.IsValidGeom());

    Segment2D side;
    ASSERT_TRUE(t.GetSide(1, side));
    EXPECT_DOUBLE_EQ(side.m_dLength, std::sqrt(2.0));
    // This line has end points of its own and receives the coordinates, whereas GetSideRef below
    // makes the line's ends point at the triangle's vertices.
    MLine line(eLineCreateOwned);
    t.GetSide(2, line);
    EXPECT_POINT_NEAR(*line.P, 0, 1);
    EXPECT_POINT_NEAR(*line.Q, 0, 0);
    MLine ref;
    t.GetSideRef(0, ref);
    EXPECT_EQ(ref.P, &tri.a[0]);
    EXPECT_EQ(ref.Q, &tri.a[1]);
    // The ends belong to tri.a, so the line lets go of them before it is destroyed.
    ref.P = ref.Q = nullptr;

    Point2D nearest;
    // The point is 0.1 from side 0, 0.2 from side 2 and about 0.49 from the hypotenuse, so side 0
    // wins. An inner point therefore gets a positive distance and not 0.
    EXPECT_DOUBLE_EQ(t.Dist(Point2D(0.2, 0.1), &nearest), 0.1);  // inside: to the boundary
    EXPECT_POINT_NEAR(nearest, 0.2, 0);
    EXPECT_DOUBLE_EQ(t.Dist(Point2D(-3, -4), &nearest), 5);
    EXPECT_POINT_NEAR(nearest, 0, 0);
}

TEST(Triangle2D_Location, PointsAtAndBeyondTheTolerances)
{
    Tri tri(0, 0, 1, 0, 0, 1);
    // The index names the side for an edge and the vertex for a corner, and is -1 otherwise. The
    // edge band reaches one tolerance, 1e-10, to both sides of the line. Around a vertex the
    // corner zone reaches 1e-9: (0.5e-9, 0.5e-9) is about 0.7e-9 away and counts as a corner
    // though it is outside both edge bands, while (2e-9, 1e-11) is past the zone and falls to side
    // 0.
    struct Case {
        double x, y;
        Tri2DPoint::ELocn eLocn;
        LONG nIndex;
    } aCases[] = {
        {0.25, 0.25, Tri2DPoint::eLocnInside, -1},
        {0.5, 0, Tri2DPoint::eLocnEdge, 0},
        {0.5, 0.5, Tri2DPoint::eLocnEdge, 1},
        {0, 0.5, Tri2DPoint::eLocnEdge, 2},
        {0.5, 0.5e-10, Tri2DPoint::eLocnEdge, 0},
        {0.5, -0.5e-10, Tri2DPoint::eLocnEdge, 0},
        {0.5, -2e-10, Tri2DPoint::eLocnOutside, -1},
        {0, 0, Tri2DPoint::eLocnCorner, 0},
        {0.5e-9, 0.5e-9, Tri2DPoint::eLocnCorner, 0},  // within ten tolerances of the vertex
        {1, 1e-10, Tri2DPoint::eLocnCorner, 1},
        {2e-9, 1e-11, Tri2DPoint::eLocnEdge, 0},
        {1, 1, Tri2DPoint::eLocnOutside, -1},
        {-0.1, 0.5, Tri2DPoint::eLocnOutside, -1},
    };
    for (const Case& c : aCases) {
        Tri2DPoint tp(Point2D(c.x, c.y), 1e-10);
        EXPECT_EQ(tri.t.GetPointLocation(tp), c.eLocn) << c.x << ", " << c.y;
        EXPECT_EQ(tp.m_nLocn, c.eLocn);
        EXPECT_EQ(tp.m_nIndex, c.nIndex) << c.x << ", " << c.y;
        // The overload taking a plain point has to agree with the full query, though it returns
        // the location alone.
        EXPECT_EQ(tri.t.GetPointLocation(Point2D(c.x, c.y), 1e-10), c.eLocn);
    }
    // A clockwise triangle has its interior on the right of its sides: an inner point is outside.
    Tri clockwise(0, 0, 0, 1, 1, 0);
    EXPECT_EQ(clockwise.t.GetPointLocation(Point2D(0.25, 0.25), 1e-10), Tri2DPoint::eLocnOutside);
    // A side without length decides nothing.
    Tri degenerate(0, 0, 0, 0, 0, 1);
    EXPECT_EQ(degenerate.t.GetPointLocation(Point2D(0.5, 0.5), 1e-10), Tri2DPoint::eLocnUndecided);
}

TEST(Triangle2D_Location, NearTwoSidesTheNearerWins)
{
    // With a coarse tolerance a point in the narrow corner at V0 lies on both of its sides' lines.
    Tri narrow(0, 0, 1, 0, 1, 0.01);
    // At x = 0.5 the upper side passes y = 0.005. The point at 0.002 is 0.002 from side 0 and just
    // under 0.003 from side 2, so both bands hold it and side 0 is nearer. At 0.0028 the distances
    // are 0.0028 and about 0.0022, and side 2 wins.
    struct Case {
        double y;
        LONG nIndex;
    } aCases[] = {{0.002, 0}, {0.0028, 2}};
    for (const Case& c : aCases) {
        Tri2DPoint tp(Point2D(0.5, c.y), 0.003);
        EXPECT_EQ(narrow.t.GetPointLocation(tp), Tri2DPoint::eLocnEdge) << c.y;
        EXPECT_EQ(tp.m_nIndex, c.nIndex) << c.y;
        // The query leaves its working values in the point. An unmeasured side distance is -1, so
        // values from 0 up show that both candidate sides were measured.
        EXPECT_NEAR(tp.m_aCornerAngle[0], std::atan(0.01), 1e-12);
        EXPECT_GE(tp.m_aSideDist[0], 0);
        EXPECT_GE(tp.m_aSideDist[2], 0);
    }
}

TEST(Triangle2D_Location, SnapMeasureAndQuickModes)
{
    Tri tri(0, 0, 2, 0, 0, 2);
    // Snapping moves the point onto the side it was found on, from y = 5e-11 to 0, and measuring
    // adds its distance from that side's start.
    Tri2DPoint edge(Point2D(0.5, 5e-11), 1e-10);
    edge.m_bSnap = 1;
    edge.m_bMeasure = 1;
    EXPECT_EQ(tri.t.GetPointLocation(edge), Tri2DPoint::eLocnEdge);
    EXPECT_POINT_NEAR(edge.m_point, 0.5, 0);
    EXPECT_DOUBLE_EQ(edge.m_dSideDist, 0.5);
    EXPECT_TRUE(edge.IsValidSidePosn());
    EXPECT_TRUE(edge.IsOnEdge(true));

    Tri2DPoint hypotenuse(Point2D(1.5, 0.5), 1e-10);
    hypotenuse.m_bMeasure = 1;
    EXPECT_EQ(tri.t.GetPointLocation(hypotenuse), Tri2DPoint::eLocnEdge);
    EXPECT_DOUBLE_EQ(hypotenuse.m_dSideDist, std::sqrt(0.5));  // from the side's start, V1

    // Three tolerances from V0 is still within the corner zone of ten, so snapping moves the point
    // to the vertex itself.
    Tri2DPoint corner(Point2D(3e-10, 0), 1e-10);
    corner.m_bSnap = 1;
    EXPECT_EQ(tri.t.GetPointLocation(corner), Tri2DPoint::eLocnCorner);
    EXPECT_POINT_NEAR(corner.m_point, 0, 0);
    EXPECT_TRUE(corner.IsCornerHit());
    // The argument decides whether a corner hit counts as being on an edge: false admits it, true
    // demands a place between the ends.
    EXPECT_TRUE(corner.IsOnEdge(false));
    EXPECT_FALSE(corner.IsOnEdge(true));
    EXPECT_FALSE(corner.IsValidSidePosn());

    struct Case {
        double x, y;
        Tri2DPoint::ELocn eLocn;
    } aQuick[] = {
        {0.5, 0, Tri2DPoint::eLocnSideLine},
        {0.5, 0.5, Tri2DPoint::eLocnInside},
        {3, 3, Tri2DPoint::eLocnOutside},
    };
    for (const Case& c : aQuick) {
        Tri2DPoint tp(Point2D(c.x, c.y), 1e-10);
        // Quick mode reports a point on a side as eLocnSideLine, where the full query would go on
        // to tell edge from corner.
        tp.m_bQuick = 1;
        EXPECT_EQ(tri.t.GetPointLocation(tp), c.eLocn) << c.x << ", " << c.y;
    }

    // The side distances still missing, for the sides seen under a small angle.
    Tri2DPoint far(Point2D(0.5, 0.5), 1e-10);
    tri.t.GetPointLocation(far);
    EXPECT_EQ(far.m_aSideDist[0], -1);  // seen under a wide angle: not measured
    // From this point the sides are seen under about 117°, 127° and 117°. A limit of 0.1 radians
    // admits none of them and the call returns false; a limit of π admits all three.
    EXPECT_FALSE(tri.t.UpdateSideDistances(far, 0.1));
    EXPECT_TRUE(tri.t.UpdateSideDistances(far, zPi));
    EXPECT_DOUBLE_EQ(far.m_aSideDist[0], 0.5);
    EXPECT_DOUBLE_EQ(far.m_aSideDist[2], 0.5);
}

TEST(Tri2DPoint, CopyKeepsTheSettings)
{
    // Tolerance, angle tolerance and snap flag are set away from their defaults, so that the copy
    // shows which are carried over: the angle tolerance stays 0.01, while the distance tolerance
    // returns to 1e-10.
    Tri2DPoint source(Point2D(1, 2), 0.5, 0.01);
    source.m_nLocn = Tri2DPoint::eLocnEdge;
    source.m_nIndex = 2;
    source.m_aSideDist[1] = 7;
    source.m_bSnap = 1;
    Tri2DPoint copy(source);  // from the initial state: flags and distance tolerance not taken
    EXPECT_EQ(copy.m_nIndex, 2);
    EXPECT_EQ(copy.m_aSideDist[1], 7);
    EXPECT_EQ(copy.m_dAngleTol, 0.01);
    EXPECT_EQ(copy.m_dTol, 1e-10);
    EXPECT_EQ(copy.m_bSnap, 0);
    EXPECT_POINT_NEAR(copy.m_point, 1, 2);

    Point2DInfo info;
    // Unlike the copy above, the exported info carries both tolerances.
    source.GetPtInfo(info);
    EXPECT_POINT_NEAR(info.m_point, 1, 2);
    EXPECT_EQ(info.m_dTol, 0.5);
    EXPECT_EQ(info.m_dAngleTol, 0.01);
    source.Reset();
    EXPECT_EQ(source.m_nIndex, -1);
    EXPECT_EQ(source.m_aCornerAngle[2], zUndefined);
}

TEST(Triangle2D_Location, RaysFromTheBoundary)
{
    Tri tri(0, 0, 1, 0, 0, 1);
    // The start point decides first: inside or outside settles the answer whatever the direction.
    // From a side or a vertex the direction decides. A ray parallel to a side stays on the edge,
    // and bForward tells whether it runs the way the side does; going from V0 towards V2 is
    // against side 2, which runs from V2 to V0.
    struct Case {
        const char* pszName;
        Lineal2D ray;
        Tri2DPoint::ELocn eLocn;
        bool bForward;
    } aCases[] = {
        {"from inside", Ray(0.2, 0.2, -1, 0), Tri2DPoint::eLocnInside, false},
        {"along side 0", Ray(0.5, 0, 1, 0), Tri2DPoint::eLocnEdge, true},
        {"against side 0", Ray(0.5, 0, -1, 0), Tri2DPoint::eLocnEdge, false},
        {"into the triangle", Ray(0.5, 0, 0, 1), Tri2DPoint::eLocnInside, false},
        {"out of the triangle", Ray(0.5, 0, 0, -1), Tri2DPoint::eLocnOutside, false},
        {"from the hypotenuse inward", Ray(0.5, 0.5, -1, 0), Tri2DPoint::eLocnInside, false},
        {"into corner 0", Ray(0, 0, 1, 1), Tri2DPoint::eLocnInside, false},
        {"out of corner 0", Ray(0, 0, -1, 0.5), Tri2DPoint::eLocnOutside, false},
        {"along the leaving side", Ray(0, 0, 1, 0), Tri2DPoint::eLocnEdge, true},
        {"back along the arriving side", Ray(0, 0, 0, 1), Tri2DPoint::eLocnEdge, false},
        {"into corner 1", Ray(1, 0, -1, 0.5), Tri2DPoint::eLocnInside, false},
        {"out of corner 1", Ray(1, 0, 1, 0.5), Tri2DPoint::eLocnOutside, false},
        {"from outside", Ray(2, 2, 1, 0), Tri2DPoint::eLocnUndecided, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starting from the opposite value means the check below passes if the call really wrote
        // the flag. It is checked for edge results alone.
        bool bForward = !c.bForward;
        EXPECT_EQ(tri.t.GetRayLocation(c.ray, &bForward), c.eLocn);
        if (c.eLocn == Tri2DPoint::eLocnEdge) {
            EXPECT_EQ(bForward, c.bForward);
        }
    }
}

TEST(Triangle2D_Location, CornersReferToTheVertices)
{
    Tri tri(0, 0, 1, 0, 0, 1);
    MLine arriving;
    MLine leaving;
    // The corner works on two lines supplied from outside. GetCorner points their ends at the
    // previous vertex, the apex and the next vertex, so the same object can be turned to another
    // corner afterwards; for corner 0 the previous vertex wraps round to V2.
    Corner2D corner(&arriving, &leaving);
    ASSERT_TRUE(tri.t.GetCorner(1, corner));
    EXPECT_EQ(corner.GetPoint(0), &tri.a[0]);
    EXPECT_EQ(corner.GetPoint(1), &tri.a[1]);
    EXPECT_EQ(corner.GetPoint(2), &tri.a[2]);
    EXPECT_TRUE(corner.IsValid());
    EXPECT_EQ(corner.GetPointLocation(Point2D(0.4, 0.4), false), Corner2D::eLocnLeft);  // the interior
    ASSERT_TRUE(tri.t.GetCorner(0, corner));
    EXPECT_EQ(corner.GetPoint(0), &tri.a[2]);
    EXPECT_EQ(corner.GetPoint(2), &tri.a[1]);

    // A corner with lines of its own would free the vertices with them.
    Corner2D own(true);
    const Point2D* pApex = own.GetPoint(1);
    EXPECT_FALSE(tri.t.GetCorner(0, own));
    EXPECT_EQ(own.GetPoint(1), pApex);
    // With no lines at all there is nothing to attach the vertices to, so the call is refused.
    Corner2D none;
    EXPECT_FALSE(tri.t.GetCorner(0, none));
}

TEST(Triangle2D_Construction2, CircumscribedCircles)
{
    // In the obtuse case the centre (2, -1.5) lies outside the triangle, and its distance to V0 is
    // √(4 + 2.25) = 2.5. The failing cases expect the marker 7 in each field, showing that the
    // circle is left untouched.
    struct Case {
        const char* pszName;
        Tri tri;
        bool bResult;
        double cx, cy, r;
    } aCases[] = {
        {"right angle: the hypotenuse is a diameter", Tri(0, 0, 2, 0, 0, 2), true, 1, 1, std::sqrt(2.0)},
        {"equilateral", Tri(0, 0, 2, 0, 1, std::sqrt(3.0)), true, 1, 1 / std::sqrt(3.0), 2 / std::sqrt(3.0)},
        {"obtuse, longest side last", Tri(0, 0, 4, 0, 2, 1), true, 2, -1.5, 2.5},
        {"clockwise", Tri(0, 0, 0, 2, 2, 0), true, 1, 1, std::sqrt(2.0)},
        {"collinear", Tri(0, 0, 1, 1, 3, 3), false, 7, 7, 7},
        {"two vertices coincide", Tri(0, 0, 0, 0, 1, 0), false, 7, 7, 7},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Circle2D circle(7, 7, 7);
        ASSERT_EQ(c.tri.t.GetCircumscribedCircle(circle), c.bResult);
        EXPECT_POINT_NEAR(circle.m_centre, c.cx, c.cy, 1e-12);
        EXPECT_NEAR(circle.m_dRadius, c.r, 1e-12);
        // Equal distance to all three vertices confirms the circle independently of the listed
        // centre. Failed cases skip this, since their circle still holds the marker.
        for (int i = 0; i < 3 && c.bResult; ++i)
            EXPECT_NEAR(circle.m_centre.Dist(c.tri.t.Corn(i)), c.r, 1e-12);
    }
}

TEST(Triangle2D_Construction2, FilletBlendPoints)
{
    Tri right(0, 0, 2, 0, 0, 2);
    // The context is both input and output. Lengths left unset are filled from the two sides
    // meeting at V0; a length set beforehand limits how much of that side the fillet may use. The
    // tangent distance is r / tan(angle / 2), here 1 / tan(45°) = 1.
    Triangle2D::FilletContext ctx;
    ASSERT_TRUE(right.t.GetFilletBlendPoints(1, ctx));
    EXPECT_POINT_NEAR(ctx.m_pt[0], 0, 1);  // on the arriving side V2 -> V0
    EXPECT_POINT_NEAR(ctx.m_pt[1], 1, 0);  // on the leaving side V0 -> V1
    EXPECT_NEAR(ctx.m_dTangentDist, 1, 1e-14);  // the corner angle is taken from the system's π literal
    EXPECT_DOUBLE_EQ(ctx.m_dFirstLength, 2);
    EXPECT_DOUBLE_EQ(ctx.m_dSecondLength, 2);

    Tri equilateral(0, 0, 2, 0, 1, std::sqrt(3.0));
    Triangle2D::FilletContext eq;
    ASSERT_TRUE(equilateral.t.GetFilletBlendPoints(0.5, eq));
    EXPECT_NEAR(eq.m_dTangentDist, 0.5 * std::sqrt(3.0), 1e-12);  // r / tan(30°)

    Triangle2D::FilletContext limited;
    limited.m_dFirstLength = 0.5;  // the fillet may take only half a unit of the arriving side
    EXPECT_FALSE(right.t.GetFilletBlendPoints(1, limited));
    // The arriving side is tested first: the tangent distance 1 exceeds the limit 0.5, and the
    // call ends before the second length is filled in.
    EXPECT_EQ(limited.m_dSecondLength, -1);
    Triangle2D::FilletContext tooLarge;
    // Radius 3 at a right angle needs 3 units of each side, and the sides are 2 long.
    EXPECT_FALSE(right.t.GetFilletBlendPoints(3, tooLarge));
    Triangle2D::FilletContext none;
    EXPECT_FALSE(right.t.GetFilletBlendPoints(5e-11, none));
    EXPECT_FALSE(Tri(0, 0, 0, 0, 0, 2).t.GetFilletBlendPoints(1, none));
}

TEST(Triangle2D_Construction2, AspectPoints)
{
    // Side 0 of length 2 with a corner of 45° at V1.
    Tri tri(0, 0, 2, 0, 1, 1);
    // p is measured from V1 along side 1. With x = p / √2, its projection on side 0, the expected
    // values satisfy x² - 2x + 2 - h = 0. For h = 0.5 the discriminant is 4 - 6 = -2 and there is
    // no point; for h = 1.5 the roots are 1 ± √0.5. Roots at the very ends of side 0 do not count.
    struct Case {
        double h;
        int n;
        double p0, p1;
    } aCases[] = {
        {0.5, 0, 0, 0},
        {1.0, 1, std::sqrt(2.0), 0},                                               // a double root at 1
        {1.5, 2, (1 + std::sqrt(0.5)) * std::sqrt(2.0), (1 - std::sqrt(0.5)) * std::sqrt(2.0)},  // larger first
        {2.0, 0, 0, 0},                                                            // roots at 0 and at c: dropped
    };
    for (const Case& c : aCases) {
        double p[2] = {-1, -1};
        ASSERT_EQ(tri.t.GetAspectPoint(c.h, zPi / 4, p), c.n) << c.h;
        if (c.n > 0) {
            EXPECT_NEAR(p[0], c.p0, 1e-9) << c.h;
        }
        if (c.n > 1) {
            EXPECT_NEAR(p[1], c.p1, 1e-9) << c.h;
        }
    }
    double p[2];
    EXPECT_EQ(tri.t.GetAspectPoint(1.0, 0.0, p), 0);
}

TEST(Triangle2D_Construction2, CollapseAndDivisionPoints)
{
    Point2D out;
    // A flat triangle: the base angles are small, so it collapses onto the foot of V2.
    Tri flat(0, 0, 4, 0, 2, 0.5);
    // The result 1 means that a point was written and 0 that no collapse is called for. Here the
    // apex angle is about 2.65 radians, above the maximum of 2.5.
    EXPECT_EQ(flat.t.GetValidCollapsePoint(2.5, out), 1);
    EXPECT_POINT_NEAR(out, 2, 0);
    // Equilateral with a maximum below its angles: nothing to do.
    Tri equilateral(0, 0, 1, 0, 0.5, std::sqrt(0.75));
    EXPECT_EQ(equilateral.t.GetValidCollapsePoint(0.5, out), 0);
    // Angles of 40° at V0 and 70° at V1 and V2, maximum 75°: the point of side 0 that sees side 1 under the
    // maximum.
    const double dApex = 40.0 / 180.0 * zPi;
    const double dMax = 75.0 / 180.0 * zPi;
    Tri isosceles(0, 0, 4, 0, 4 * std::cos(dApex), 4 * std::sin(dApex));
    EXPECT_EQ(isosceles.t.GetValidCollapsePoint(dMax, out), 1);
    EXPECT_NEAR(out.m_y, 0, 1e-12);
    EXPECT_NEAR(AngleAt(isosceles.a[1], out, isosceles.a[2]), dMax, 1e-9);
    EXPECT_EQ(isosceles.t.GetValidCollapsePoint(0.6, out), 0);  // the apex is above the maximum already

    // The division point sees V0 and V2 under the maximum angle.
    Tri tri(0, 0, 4, 0, 1, 2);
    const double dMaxAngle = 100.0 / 180.0 * zPi;
    // V2 stands 2 above x = 1. For 100° at the new point it must lie 2 * tan(10°), about 0.353,
    // before that foot, near (0.647, 0).
    ASSERT_EQ(tri.t.GetValidDivisionPoint0(dMaxAngle, out, 0), 1);
    EXPECT_NEAR(out.m_y, 0, 1e-12);
    EXPECT_NEAR(AngleAt(tri.a[0], out, tri.a[2]), dMaxAngle, 1e-9);
    EXPECT_EQ(tri.t.GetValidDivisionPoint0(0.3, out, 0), 0);  // V1's angle is above the maximum already

    // The second argument limits the angle at V2 between V0 and the new point. At x = 0.647 that
    // angle is about 0.29 radians, under 0.5, so the maximum angle still decides. With 0.1 the
    // point has to move closer to V0.
    ASSERT_EQ(tri.t.GetValidDivisionPoint(dMaxAngle, 0.5, 0, out), 1);
    EXPECT_NEAR(AngleAt(tri.a[0], out, tri.a[2]), dMaxAngle, 1e-9);
    ASSERT_EQ(tri.t.GetValidDivisionPoint(dMaxAngle, 0.1, 0, out), 1);  // the second angle asks for less
    EXPECT_NEAR(AngleAt(tri.a[0], tri.a[2], out), 0.1, 1e-9);
    // The point near 0.647 would leave less than the required length 1, so it is pushed out to
    // just past that minimum. A minimum of 5 exceeds the side's length of 4, and the result is -1.
    ASSERT_EQ(tri.t.GetValidDivisionPoint(dMaxAngle, 0.5, 1.0, out), 1);  // at least the minimum length
    EXPECT_POINT_NEAR(out, 1.00000001, 0, 1e-12);
    EXPECT_EQ(tri.t.GetValidDivisionPoint(dMaxAngle, 0.5, 5.0, out), -1);  // beyond the side
    Tri shortBase(0, 0, 5e-5, 0, 0, 1);
    EXPECT_EQ(shortBase.t.GetValidDivisionPoint(2.0, 0.5, 0, out), -1);
}

TEST(Triangle2D_Construction2, DividingASide)
{
    Tri tri(0, 0, 2, 0, 0, 2);
    // With false this triangle keeps the part at the side's end and has V0 replaced by the new
    // point, while the returned triangle takes the part at the start. Both refer to the new point
    // and neither owns it.
    std::unique_ptr<Triangle2D> pOther(tri.t.DivideSide(0, 0.5, false, nullptr));
    ASSERT_TRUE(pOther);
    std::unique_ptr<Point2D> pMid(tri.t.Corn(0));  // the new point is the caller's
    EXPECT_POINT_NEAR(*tri.t.Corn(0), 1, 0);
    EXPECT_EQ(tri.t.Corn(1), &tri.a[1]);
    EXPECT_EQ(pOther->Corn(0), &tri.a[0]);
    EXPECT_EQ(pOther->Corn(1), pMid.get());
    EXPECT_EQ(pOther->Corn(2), &tri.a[2]);
    EXPECT_TRUE(tri.t.GetOrientation());
    EXPECT_TRUE(pOther->GetOrientation());
    EXPECT_FALSE(pOther->IsOwner());

    Tri second(0, 0, 2, 0, 0, 2);
    Point2D at(1, 1);
    // With true the roles turn: this triangle keeps the part at the side's start. A supplied point
    // is used as it is, so no new one is created, and it must outlive both triangles.
    std::unique_ptr<Triangle2D> pPart(second.t.DivideSide(1, 0.5, true, &at));
    EXPECT_EQ(second.t.Corn(2), &at);  // this keeps V0, V1 and the point
    EXPECT_EQ(pPart->Corn(1), &at);
    EXPECT_EQ(pPart->Corn(2), &second.a[2]);

    Triangle2D owner(true);
    // A triangle that owns its vertices refuses to be divided, because both parts would refer to
    // points that one of them frees.
    EXPECT_EQ(owner.DivideSide(0, 0.5, false, nullptr), nullptr);
}

}  // namespace
}  // namespace ZQ
