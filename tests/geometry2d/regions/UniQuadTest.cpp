/*
 * Checks the static functions of UniQuad, the square 0..1 by 0..1, against values worked out by
 * hand. Corners and sides share the numbers 0 to 3: side i starts at corner i and ends at the next
 * one, and the later tests build on that numbering. Results mostly come back through an output
 * point or array, so several tests preload it to see what a refused call leaves behind. The probes
 * around 1e-10 pin the tolerance that decides whether a point counts as lying on the boundary. The
 * tests share no state and can run in any order.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/UniQuad.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// Passes the direction on at the length given, such as (0.2, 1), so the cases do not depend on
// unit vectors. The same object serves as an unbounded line in GetIntersection and as a half-line
// from its origin in GetRayIntersection.
Lineal2D Ray(double x, double y, double dx, double dy)
{
    Lineal2D ray;
    ray.m_origin.Set(x, y);
    ray.SetDirection(dx, dy);
    return ray;
}

TEST(UniQuad_Numbering, CornersRunClockwiseFromTheOrigin)
{
    // The row number is the corner number: up the side u = 0, across v = 1, down u = 1.
    const double aCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        Point2D p;
        UniQuad::GetCorner(i, p);
        EXPECT_POINT_NEAR(p, aCorners[i][0], aCorners[i][1]);
        EXPECT_EQ(UniQuad::GetCorner(p), i);
        EXPECT_EQ(UniQuad::GetOppos(UniQuad::GetOppos(i)), i);
    }
    Point2D p;
    // Corner numbers wrap modulo 4, also below zero: 7 and -1 both mean corner 3. A bare % would
    // turn -1 into -1 in C++.
    UniQuad::GetCorner(7, p);
    EXPECT_POINT_NEAR(p, 1, 0);
    UniQuad::GetCorner(-1, p);
    EXPECT_POINT_NEAR(p, 1, 0);
    // The two probes bracket the corner tolerance: 0.5e-10 off still matches, 2e-10 off does not.
    EXPECT_EQ(UniQuad::GetCorner(Point2D(1, 0.5e-10)), 3);
    EXPECT_EQ(UniQuad::GetCorner(Point2D(1, 2e-10)), UniQuad::kNoCorner);
    EXPECT_EQ(UniQuad::GetOppos(0), 2);
    EXPECT_EQ(UniQuad::GetOppos(1), 3);
    // GetOppos does not wrap as nToSide does: 9 answers 1, the same as index 3, while nToSide
    // takes 9 to side 1.
    EXPECT_EQ(UniQuad::GetOppos(9), 1);
    EXPECT_EQ(UniQuad::GetOpposite(UniQuad::eSideV0), UniQuad::eSideV1);
    EXPECT_EQ(UniQuad::nToSide(2), UniQuad::eSideU1);
    EXPECT_EQ(UniQuad::nToSide(9), UniQuad::eSideV1);

    EXPECT_EQ(UniQuad::GetNearestCorner(Point2D(0.3, 0.9)), 1);
    EXPECT_EQ(UniQuad::GetNearestCorner(Point2D(0.5, 0.5)), 0);  // a tie: the lower index
    // The closest corner, (1, 1), is about 11.7 away, and a point that far gets no corner at all.
    EXPECT_EQ(UniQuad::GetNearestCorner(Point2D(5, 12)), UniQuad::kNoCorner);
}

TEST(UniQuad_Numbering, SidesWithTheirCoordinatesAndNormals)
{
    struct Case {
        int nSide;
        double ax, ay, bx, by;  // start and end corner
        // nCoord is the coordinate that varies along the side, 0 for u and 1 for v; nDirection is
        // the sign of its change from start to end. The normal (nx, ny) points into the square.
        int nCoord, nDirection;
        double nx, ny;
        double t;  // GetSidePt at 0.25
        double px, py;
    } aCases[] = {
        {0, 0, 0, 0, 1, 1, 1, 1, 0, 0.25, 0, 0.25},
        {1, 0, 1, 1, 1, 0, 1, 0, -1, 0.25, 0.25, 1},
        {2, 1, 1, 1, 0, 1, -1, -1, 0, 0.25, 1, 0.75},
        {3, 1, 0, 0, 0, 0, -1, 0, 1, 0.25, 0.75, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nSide);
        Point2D a;
        Point2D b;
        UniQuad::GetSideEnds(c.nSide, a, b);
        EXPECT_POINT_NEAR(a, c.ax, c.ay);
        EXPECT_POINT_NEAR(b, c.bx, c.by);
        EXPECT_EQ(UniQuad::GetSideCoord(c.nSide), c.nCoord);
        EXPECT_EQ(UniQuad::GetSideDirection(c.nSide), c.nDirection);
        Point2D n;
        UniQuad::GetSideNormal(c.nSide, n);
        EXPECT_POINT_NEAR(n, c.nx, c.ny);
        Point2D p;
        // The parameter counts from the start corner, not from zero of the coordinate: side 2
        // falls from (1, 1), so 0.25 gives v = 1 - 0.25 = 0.75.
        UniQuad::GetSidePt(c.nSide, c.t, p);
        EXPECT_POINT_NEAR(p, c.px, c.py);
        // The point at 0.25 is no corner, so it belongs to one side and the answer is unambiguous.
        EXPECT_EQ(UniQuad::GetSide(p), c.nSide);
        EXPECT_TRUE(UniQuad::IsOnSide(c.nSide, p));
        EXPECT_FALSE(UniQuad::IsOnSide(UniQuad::GetOppos(c.nSide), p));
    }
    // Side 4 does not wrap to side 0 here; the output keeps its old value.
    Point2D unchanged(7, 7);
    UniQuad::GetSideNormal(4, unchanged);
    EXPECT_POINT_NEAR(unchanged, 7, 7);
}

TEST(UniQuad_Numbering, SidesOfCornersAndCommonSides)
{
    // A corner belongs to two sides, and for both corners here GetSide picks the one with constant
    // u. GetSideNo below instead gives the side that starts at the corner, so (0, 1) yields 0 from
    // one and 1 from the other.
    EXPECT_EQ(UniQuad::GetSide(Point2D(0, 1)), UniQuad::eSideU0);
    EXPECT_EQ(UniQuad::GetSide(Point2D(1, 0)), UniQuad::eSideU1);
    EXPECT_EQ(UniQuad::GetSide(Point2D(0.5, 0.5)), UniQuad::eSideNone);
    EXPECT_EQ(UniQuad::GetSideNo(Point2D(0, 1)), 1);
    EXPECT_EQ(UniQuad::GetSideNo(Point2D(0.5, 1)), UniQuad::eSideV1);
    EXPECT_EQ(UniQuad::GetCommonSide(Point2D(0, 0), Point2D(1, 0)), UniQuad::eSideV0);
    EXPECT_EQ(UniQuad::GetCommonSide(Point2D(0, 0.2), Point2D(0, 0.7)), UniQuad::eSideU0);
    EXPECT_EQ(UniQuad::GetCommonSide(Point2D(0, 0.2), Point2D(1, 0.7)), -1);

    struct Case {
        double px, py, qx, qy;
        bool bSame;
    } aCases[] = {
        {0, 0, 0.5, 0, true},     // corner 0 ends side 3
        {0, 0, 0, 0.5, true},     // and starts side 0
        {0, 0, 1, 0.5, false},
        {0, 0, 1, 1, false},      // opposite corners
        {0, 0, 1, 0, true},       // neighbouring corners
        {0.2, 0, 0.7, 0, true},
        {0.2, 0, 0, 0.7, false},  // two sides, no corner
        {1, 1, 0.5, 1, true},     // corner 2 ends side 1
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(UniQuad::SameClosedSide(Point2D(c.px, c.py), Point2D(c.qx, c.qy)), c.bSame)
            << c.px << "," << c.py << " " << c.qx << "," << c.qy;
        // The relation must be symmetric, so the swapped pair has to give the same answer; a
        // corner may come first or second.
        EXPECT_EQ(UniQuad::SameClosedSide(Point2D(c.qx, c.qy), Point2D(c.px, c.py)), c.bSame);
    }
}

TEST(UniQuad_Location, PointsAtAndBeyondTheTolerances)
{
    // The side band is open towards the inside: a distance of exactly 1e-10 is already inside,
    // 0.5e-10 on either side of the line is still the side, and 2e-10 beyond it is outside.
    struct Case {
        double u, v;
        UniQuad::ELocn eLocn;
    } aCases[] = {
        {0.5, 0.5, UniQuad::eLocnInside},
        {1e-10, 0.9999999999, UniQuad::eLocnInside},
        {0.5e-10, 0.5, UniQuad::eLocnSide},
        {-0.5e-10, 0.5, UniQuad::eLocnSide},
        {1.00000000005, 0.5, UniQuad::eLocnSide},
        {1, 1, UniQuad::eLocnCorner},
        {-2e-10, 0.5, UniQuad::eLocnOutside},
        {0.5, 1.0000000002, UniQuad::eLocnOutside},
    };
    for (const Case& c : aCases) {
        const Point2D p(c.u, c.v);
        EXPECT_EQ(UniQuad::GetPointLocation(p), c.eLocn) << c.u << ", " << c.v;
        EXPECT_EQ(UniQuad::IsOnBoundary(p), c.eLocn == UniQuad::eLocnSide || c.eLocn == UniQuad::eLocnCorner);
    }
    // From an inner point the ray looks inside; from a side it does so unless it heads outward.
    EXPECT_TRUE(UniQuad::LookingInside(Ray(0.5, 0.5, 1, 0)));
    EXPECT_TRUE(UniQuad::LookingInside(Ray(0, 0.5, 1, 0)));
    EXPECT_TRUE(UniQuad::LookingInside(Ray(0, 0.5, 0, 1)));  // along the side
    EXPECT_FALSE(UniQuad::LookingInside(Ray(0, 0.5, -1, 0)));

    // Each coordinate is clamped to 0..1 on its own, so a point beyond both ranges lands on a
    // corner.
    Point2D p(-0.5, 1.5);
    UniQuad::ToUniQuad(p);
    EXPECT_POINT_NEAR(p, 0, 1);
}

TEST(UniQuad_Location, ProjectionToTheNearestSideOfTheQuarter)
{
    // The halves of u and v pick two candidate sides, and the nearer one wins: (0.3, 0.9) is 0.3
    // from u = 0 but 0.1 from v = 1, so v becomes 1 and u stays. Each quarter has one case for
    // either side.
    struct Case {
        double u, v;
        double pu, pv;
        UniQuad::ESide eSide;
    } aCases[] = {
        {0.1, 0.3, 0, 0.3, UniQuad::eSideU0},   {0.3, 0.1, 0.3, 0, UniQuad::eSideV0},
        {0.1, 0.7, 0, 0.7, UniQuad::eSideU0},   {0.3, 0.9, 0.3, 1, UniQuad::eSideV1},
        {0.9, 0.3, 1, 0.3, UniQuad::eSideU1},   {0.7, 0.1, 0.7, 0, UniQuad::eSideV0},
        {0.9, 0.7, 1, 0.7, UniQuad::eSideU1},   {0.7, 0.9, 0.7, 1, UniQuad::eSideV1},
    };
    for (const Case& c : aCases) {
        Point2D p(c.u, c.v);
        EXPECT_EQ(UniQuad::ProjectToBorder(p), c.eSide) << c.u << ", " << c.v;
        EXPECT_POINT_NEAR(p, c.pu, c.pv);
    }
}

TEST(UniQuad_Boundary, MovesAlongAndAcrossSides)
{
    Point2D p;
    UniQuad::GetPtNearCorner(2, 0.25, p);  // on side 2 after corner 2
    EXPECT_POINT_NEAR(p, 1, 0.75);
    UniQuad::GetPtNearCorner(0, -0.25, p);  // on side 3 before corner 0
    EXPECT_POINT_NEAR(p, 0.25, 0);

    Point2D side(1, 0.5);
    UniQuad::TranslateSidePoint(0.2, side);  // side 2 runs toward decreasing v
    EXPECT_POINT_NEAR(side, 1, 0.3);
    // An inner point is moved too, as if on side 2: v falls from 0.5 to 0.3. GetNearSidePoint and
    // GetInsidePoint below do not move such a point.
    Point2D inner(0.5, 0.5);
    UniQuad::TranslateSidePoint(0.2, inner);
    EXPECT_POINT_NEAR(inner, 0.5, 0.3);

    Point2D out;
    UniQuad::GetNearSidePoint(Point2D(0.2, 1), 0.3, out);  // side 1 toward corner 2
    EXPECT_POINT_NEAR(out, 0.5, 1);
    UniQuad::GetNearSidePoint(Point2D(0.2, 1), 5, out);  // stops at the corner
    EXPECT_POINT_NEAR(out, 1, 1);
    // out still holds (1, 1) from the call before, so this shows that an inner point is copied to
    // the output unmoved.
    UniQuad::GetNearSidePoint(Point2D(0.2, 0.4), 5, out);
    EXPECT_POINT_NEAR(out, 0.2, 0.4);
    // The step follows the inward normal of side 1, which is (0, -1): 1 - 0.1 = 0.9.
    UniQuad::GetInsidePoint(Point2D(0.2, 1), 0.1, out);
    EXPECT_POINT_NEAR(out, 0.2, 0.9);
    UniQuad::GetInsidePoint(Point2D(0.2, 0.4), 0.1, out);
    EXPECT_POINT_NEAR(out, 0.2, 0.4);
}

TEST(UniQuad_Boundary, ParametersInTheNeighbouringCell)
{
    // Crossing a side turns its coordinate from 0 to 1 or back, while the position along the side
    // stays. The last case is an inner point: u is kept and v becomes 1 - v, 0.3 to 0.7.
    struct Case {
        double u, v, nu, nv;
    } aCases[] = {
        {0, 0.3, 1, 0.3}, {1, 0.3, 0, 0.3}, {0.3, 1, 0.3, 0}, {0.3, 0, 0.3, 1}, {0.4, 0.3, 0.4, 0.7},
    };
    for (const Case& c : aCases) {
        Point2D p(c.u, c.v);
        UniQuad::TransformParamToNeib(p);
        EXPECT_POINT_NEAR(p, c.nu, c.nv);
    }
}

TEST(UniQuad_Boundary, EnumeratedPoints)
{
    Point2D p;
    // The index runs along u first: 5 / 3 = 1 and 5 % 3 = 2, so u = 2 / 2 and v = 1 / 2.
    ASSERT_TRUE(UniQuad::GetEnumPoint(5, 3, 3, p));  // row 1, column 2 of a 3 x 3 lattice
    EXPECT_POINT_NEAR(p, 1, 0.5);
    // With one column the divisor columns - 1 would be zero, hence the fixed u. Row 2 of 4 gives v
    // = 2 / 3.
    ASSERT_TRUE(UniQuad::GetEnumPoint(2, 1, 4, p));  // a single column lies at u = 0
    EXPECT_POINT_NEAR(p, 0, 2.0 / 3.0);
    p.Set(9, 9);
    EXPECT_FALSE(UniQuad::GetEnumPoint(0, 0, 3, p));
    EXPECT_POINT_NEAR(p, 9, 9);

    const double aExpected[8][2] = {{0, 0}, {0, 0.5}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0.5}, {1, 0}, {0.5, 0}};
    int k = 0;
    std::vector<Point2D> aPoints;
    // The call itself advances k, and its false answer ends the loop. Two steps on four sides make
    // 8 points; a corner is listed once, as the start of its side.
    while (UniQuad::GetNextEdgePoint(k, 2, p))
        aPoints.push_back(p);
    ASSERT_EQ(aPoints.size(), 8u);
    EXPECT_EQ(k, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_POINT_NEAR(aPoints[i], aExpected[i][0], aExpected[i][1]);

    k = 4;
    // The extra argument pulls the point towards (0.5, 0.5) by that share: 1 + 0.5 * (0.5 - 1) =
    // 0.75.
    ASSERT_TRUE(UniQuad::GetNextEdgePoint(k, 2, 0.5, p));  // (1, 1) halfway to the centre
    EXPECT_POINT_NEAR(p, 0.75, 0.75);
    EXPECT_FALSE(UniQuad::GetNextEdgePoint(k, 0, p));
}

TEST(UniQuad_Intersection, LinesAgainstTheSquare)
{
    struct Case {
        const char* pszName;
        Lineal2D line;
        int nResult;
        double x0, y0, x1, y1;
    } aCases[] = {
        {"horizontal through", Ray(0.3, 0.5, 1, 0), 2, 0, 0.5, 1, 0.5},
        {"along u = 0", Ray(0, 0.3, 0, 1), UniQuad::kAlongSide, 0, 0, 0, 0},
        {"along v = 1", Ray(0.3, 1, -1, 0), UniQuad::kAlongSide, 0, 0, 0, 0},
        {"diagonal", Ray(0, 0, 1, 1), 2, 0, 0, 1, 1},
        {"through neighbouring corners", Ray(0, 0, 1, 0), UniQuad::kAlongSide, 0, 0, 0, 0},
        {"touching corner 1", Ray(-1, 0, 1, 1), 1, 0, 1, 0, 0},
        {"missing", Ray(0, 2, 1, 0.5), 0, 0, 0, 0, 0},
        {"steep", Ray(0.5, 0.5, 0.2, 1), 2, 0.4, 0, 0.6, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Point2D aPoints[2];
        ASSERT_EQ(UniQuad::GetIntersection(c.line, aPoints), c.nResult);
        // The points are compared just for a real count; kAlongSide is a marker, not a number of
        // points.
        if (c.nResult == 1 || c.nResult == 2) {
            EXPECT_POINT_NEAR(aPoints[0], c.x0, c.y0, 1e-10);
        }
        if (c.nResult == 2) {
            EXPECT_POINT_NEAR(aPoints[1], c.x1, c.y1, 1e-10);
        }
    }
}

TEST(UniQuad_Intersection, RaysExitFirst)
{
    struct Case {
        const char* pszName;
        Lineal2D ray;
        int nResult;
        double x0, y0;
    } aCases[] = {
        {"from inside", Ray(0.5, 0.5, 1, 0), 1, 1, 0.5},
        {"from inside backwards", Ray(0.5, 0.5, -1, 0), 1, 0, 0.5},
        {"from a side across", Ray(0, 0.5, 1, 0), 2, 1, 0.5},
        {"from outside toward", Ray(-1, 0.5, 1, 0), 2, 0, 0.5},
        {"from outside away", Ray(2, 0.5, 1, 0), 0, 0, 0},
        {"from a side outward", Ray(1, 0.5, 1, 0), 1, 1, 0.5},
        {"from outside, entering last listed", Ray(2, 0.5, -1, 0), 2, 1, 0.5},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Point2D aPoints[2];
        ASSERT_EQ(UniQuad::GetRayIntersection(c.ray, aPoints), c.nResult);
        if (c.nResult > 0) {
            EXPECT_POINT_NEAR(aPoints[0], c.x0, c.y0, 1e-10);
        }
    }
    // The same ray has a hit in the first case above, so the 0 comes from the null array.
    EXPECT_EQ(UniQuad::GetRayIntersection(Ray(0.5, 0.5, 1, 0), nullptr), 0);
}

TEST(UniQuad_Sampling, StepFromACorner)
{
    Point2D out;
    // Both components of the unit bisector between the two axes, so a step of 0.1 moves 0.1 * s in
    // u and in v.
    const double s = std::sqrt(0.5);
    ASSERT_TRUE(UniQuad::MakeStepFromCorner(Point2D(0, 0), Point2D(1, 0), Point2D(0, 1), 0.1, out));
    EXPECT_POINT_NEAR(out, 0.1 * s, 0.1 * s);
    // Swapping the two neighbours selects the other side of the corner, so their order matters.
    ASSERT_TRUE(UniQuad::MakeStepFromCorner(Point2D(0, 0), Point2D(0, 1), Point2D(1, 0), 0.1, out));
    EXPECT_POINT_NEAR(out, -0.1 * s, -0.1 * s);  // a reflex corner: the bisector turns round
    // The two directions are opposite and cancel when added, so there is no bisector to follow.
    ASSERT_TRUE(UniQuad::MakeStepFromCorner(Point2D(0.5, 0), Point2D(1, 0), Point2D(0, 0), 0.1, out));
    EXPECT_POINT_NEAR(out, 0.5, -0.1);  // a straight corner: orthogonal to the second direction
    // The first neighbour coincides with the corner and gives no direction.
    EXPECT_FALSE(UniQuad::MakeStepFromCorner(Point2D(0, 0), Point2D(0, 0), Point2D(0, 1), 0.1, out));
}

TEST(UniQuad_Sampling, ArcsAroundCornersAndSidePoints)
{
    double aOut[6] = {};
    UniQuad::SampleCornerProxy(2, 0.5, 3, aOut);  // quarter circle about (1, 1), ends left out
    for (int k = 0; k < 3; ++k) {
        // The quarter runs from pi to 1.5 pi and is cut into 4 parts by 3 samples, at 202.5, 225
        // and 247.5 degrees. Leaving out the ends keeps the samples off the sides, as the open
        // inside check needs.
        const double a = 1.25 * zPi - 0.25 * zPi + (k + 1) * zHalfPi / 4;
        EXPECT_NEAR(aOut[2 * k], 1 + 0.5 * std::cos(a), 1e-12);
        EXPECT_NEAR(aOut[2 * k + 1], 1 + 0.5 * std::sin(a), 1e-12);
        EXPECT_TRUE(UniQuad::IsInsideOpen(Point2D(aOut[2 * k], aOut[2 * k + 1])));
    }

    double aSide[2] = {};
    UniQuad::SampleSidePointProxy(Point2D(0, 0.5), 0.25, 1, aSide);  // the half circle's middle
    EXPECT_NEAR(aSide[0], 0.25, 1e-12);
    EXPECT_NEAR(aSide[1], 0.5, 1e-12);
    // Corner 1 is 0.1 away, less than the radius asked for, so the radius becomes
    // kSideSampleRadiusShare of that distance. The single sample lies straight down from the side.
    UniQuad::SampleSidePointProxy(Point2D(0.1, 1), 0.5, 1, aSide);  // radius kept short of corner 1
    EXPECT_NEAR(aSide[0], 0.1, 1e-12);
    EXPECT_NEAR(aSide[1], 1 - UniQuad::kSideSampleRadiusShare * 0.1, 1e-12);

    // An inner point has no side to sample around, and a count of zero writes nothing; both leave
    // the array as it was.
    double aUntouched[2] = {7, 7};
    UniQuad::SampleSidePointProxy(Point2D(0.5, 0.5), 0.25, 1, aUntouched);
    UniQuad::SampleCornerProxy(0, 0.25, 0, aUntouched);
    EXPECT_EQ(aUntouched[0], 7);
    EXPECT_EQ(aUntouched[1], 7);
}

}  // namespace
}  // namespace ZQ
