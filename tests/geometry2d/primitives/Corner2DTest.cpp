/*
 * Checks the corner that two lines or arcs form where the first ends and the second begins, the
 * apex. Small fixtures place a path a, b, c, and the tests ask the corner for its angles, for the
 * side on which points, rays, segments and other corners lie, and for fillets and fitted
 * rectangles. Left and right are meant along the path from the first side to the second, so the
 * opening of a left turn is on the left. A corner points at its lines and these at their points,
 * so the last test follows who owns and frees them.
 */
#include "generation/Generation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/Rect.h"
#include "geometry2d/base/Rectangle.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

// The literal π of the system, from which corner angles are computed.
constexpr double kSysPi = 3.14159265358979;

// The path a → b → c as a corner of two arcs (straight unless given curvatures) on points of its own.
struct Path {
    // The curvature is assigned before Init runs, so each arc is set up from its final shape. A
    // curvature of 0 leaves the chord from point to point.
    Path(double ax, double ay, double bx, double by, double cx, double cy, double k1 = 0.0, double k2 = 0.0)
        : a(ax, ay), b(bx, by), c(cx, cy), first(&a, &b), second(&b, &c), corner(&first, &second)
    {
        first.m_dCurv = k1;
        second.m_dCurv = k2;
        first.Init();
        second.Init();
    }
    // A copy's arcs and corner would still point at the points and arcs of the original, so
    // copying is ruled out.
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // The order of these members matters. They are built in the order of declaration, so the
    // points exist before the arcs take their addresses and the arcs before the corner does, and
    // they are destroyed the other way round.
    Point2D a;
    Point2D b;
    Point2D c;
    MArc first;
    MArc second;
    Corner2D corner;
};

TEST(Corner2D, LineLocationsAsCornerLocations)
{
    // The line is the first side, so its end Q is the apex and anything beyond Q counts towards
    // the second side. A point at or before P still belongs to the first side.
    const struct {
        MLine::ELocn eLine;
        Corner2D::ELocn eCorner;
    } aCases[] = {
        {MLine::eLocnUndef, Corner2D::eLocnUndef},      {MLine::eLocnInside, Corner2D::eLocnFirst},
        {MLine::eLocnAtP, Corner2D::eLocnFirst},        {MLine::eLocnAtQ, Corner2D::eLocnApexByLine},
        {MLine::eLocnOnLine, Corner2D::eLocnFirst},     {MLine::eLocnBeforeP, Corner2D::eLocnFirst},
        {MLine::eLocnBeyondQ, Corner2D::eLocnSecond},   {MLine::eLocnLeft, Corner2D::eLocnLeft},
        {MLine::eLocnRight, Corner2D::eLocnRight},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(Corner2D::LineToCornLocn(c.eLine), c.eCorner) << c.eLine;
}

TEST(Corner2D, AnglesOfTurnsFoldsAndContinuations)
{
    const struct {
        const char* pszName;
        // The coordinates of a, b and c in turn.
        double x[6];
        // This is the unsigned opening between the sides, π for a straight path and 0 for a fold.
        // The oriented angle is instead the turn of direction at the apex: 0 straight on, positive
        // to the left, negative to the right.
        double dAngle;
        double dOriented;
        bool bFolded;
    } aCases[] = {
        {"left turn", {0, 0, 1, 0, 1, 1}, kSysPi / 2, kPi / 2, false},
        {"right turn", {0, 0, 1, 0, 1, -1}, kSysPi / 2, -kPi / 2, false},
        {"straight on", {0, 0, 1, 0, 2, 0}, kSysPi, 0, false},
        {"folded back", {0, 0, 1, 0, 0, 0}, 0, kSysPi, true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Path path(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5]);
        EXPECT_NEAR(path.corner.GetAngle(), c.dAngle, 1e-12);
        EXPECT_NEAR(path.corner.GetAngleOriented(), c.dOriented, 1e-12);
        // The fold mark belongs to the last angle call. GetAngleOriented sets it for a fold and
        // GetAngle clears it, so IsFolded has to be read right after GetAngleOriented.
        EXPECT_EQ(path.corner.IsFolded(), c.bFolded);
        path.corner.GetAngle();
        EXPECT_FALSE(path.corner.IsFolded());
    }

    // A second arc that leaves the apex (1, 0) backwards along the first line and bends off to one side: the side
    // tells the turn, and no fold is marked.
    Path along(0, 0, 1, 0, 2, 0);
    // Each circle has radius 2 and its centre straight below or above the apex, so it touches the
    // first line there. Centre (1, -2) puts the arc on the right of the first line and gives -π,
    // centre (1, 2) on the left gives π.
    const struct {
        const char* pszName;
        Arc arc;
        double dOriented;
    } aBent[] = {
        {"bending right", Arc::OnCircle(1, -2, 2, kPi / 2, kPi / 2 + 0.5, true), -kSysPi},
        {"bending left", Arc::OnCircle(1, 2, 2, -kPi / 2, -kPi / 2 - 0.5, false), kSysPi},
    };
    for (const auto& c : aBent) {
        SCOPED_TRACE(c.pszName);
        // The table is const, but the corner takes pointers to arcs it may change.
        Corner2D bent(&along.first, const_cast<MArc*>(&c.arc.arc));
        EXPECT_NEAR(bent.GetAngle(), 0, 1e-7);
        EXPECT_EQ(bent.GetAngleOriented(), c.dOriented);
        EXPECT_FALSE(bent.IsFolded());
    }

    // Two round corners that touch where they leave a common side: the second arc runs back along the first's
    // tangent and bends away from it, a right turn. Small, the two lie within the first's location tolerance at the
    // probe; far from the origin, their tangents are rounded to some 1e-9 off a half turn.
    const struct {
        double r;
        double x;
        double y;
    } aTouching[] = {{0.01, 0.0, 0.0}, {0.225, 780342.6311788643, -103555.07509753726}};
    for (const auto& c : aTouching) {
        SCOPED_TRACE(testing::Message() << "radius " << c.r << " at " << c.x);
        // For r = 0.01 at the origin both arcs are quarter circles, about (0, -0.01) and (0,
        // 0.01). The first reaches the apex heading towards -x and the second leaves towards +x,
        // curving up, which is to the right of the first one's heading.
        Path touching(c.x + c.r, c.y - c.r, c.x, c.y, c.x + c.r, c.y + c.r, 1.0 / c.r, 1.0 / c.r);
        EXPECT_EQ(touching.corner.GetAngleOriented(), -kSysPi);
        EXPECT_FALSE(touching.corner.IsFolded());
    }

    Path noSecond(0, 0, 1, 0, 1, 0);  // the second line has no length, so no direction
    // The value 1e307 stands for no angle. A side without direction and a corner without lines
    // both give it.
    EXPECT_EQ(noSecond.corner.GetAngle(), 1e307);
    EXPECT_EQ(noSecond.corner.GetAngleOriented(), 1e307);
    Corner2D empty;
    EXPECT_EQ(empty.GetAngle(), 1e307);
}

TEST(Corner2D, PointsAtARightAngle)
{
    Path left(0, 0, 1, 0, 1, 1);
    Path right(0, 0, 1, 0, 1, -1);
    // The same point is judged against a left and a right turn. (1.5, 0.5) is outside the left
    // turn, hence right of it, but for the right turn it lies on the left, the wide side. The last
    // two rows bracket the apex tolerance between 4e-11 and 6e-11.
    const struct {
        double x, y;
        Corner2D::ELocn eLeftTurn;
        Corner2D::ELocn eRightTurn;
    } aCases[] = {
        {0.5, 0.5, Corner2D::eLocnLeft, Corner2D::eLocnLeft},
        {0.5, -0.5, Corner2D::eLocnRight, Corner2D::eLocnRight},
        {1.5, 0.5, Corner2D::eLocnRight, Corner2D::eLocnLeft},
        {0.5, 0, Corner2D::eLocnFirst, Corner2D::eLocnFirst},
        {-3, 0, Corner2D::eLocnFirst, Corner2D::eLocnFirst},  // the first side counts beyond its end
        {1, 0.5, Corner2D::eLocnSecond, Corner2D::eLocnLeft},
        {1, -0.5, Corner2D::eLocnRight, Corner2D::eLocnSecond},
        {1, 0, Corner2D::eLocnApex, Corner2D::eLocnApex},
        {1 + 4e-11, 0, Corner2D::eLocnApex, Corner2D::eLocnApex},
        {1 + 6e-11, 0, Corner2D::eLocnRight, Corner2D::eLocnLeft},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        const Point2D p(c.x, c.y);
        EXPECT_EQ(left.corner.GetPointLocation(p, false), c.eLeftTurn);
        // The flag changes nothing at this corner with straight sides.
        EXPECT_EQ(left.corner.GetPointLocation(p, true), c.eLeftTurn);
        EXPECT_EQ(right.corner.GetPointLocation(p, false), c.eRightTurn);
    }
}

TEST(Corner2D, PointsAtFoldedAndCurvedCorners)
{
    Path folded(0, 0, 1, 0, 0, 0);  // the first line decides
    EXPECT_EQ(folded.corner.GetPointLocation(Point2D(0.5, 0.2), false), Corner2D::eLocnLeft);
    // The point lies on both sides of the fold, and the first side wins.
    EXPECT_EQ(folded.corner.GetPointLocation(Point2D(0.5, 0), false), Corner2D::eLocnFirst);
    // Past the apex the answer is the second side although the point is on neither, in line with
    // how a location beyond Q is translated.
    EXPECT_EQ(folded.corner.GetPointLocation(Point2D(2, 0), false), Corner2D::eLocnSecond);

    // Curved sides: near the apex the corner's loop decides, on either turn and either bulge.
    for (const double k : {0.5, -0.5}) {
        for (const double dTurn : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << "curvature " << k << ", turn " << dTurn);
            // A chord of 1 on a radius of 2 turns the tangent at the apex by asin(0.25), about
            // 0.25, on each side. The right angle thus opens or closes by about 0.5 and stays
            // below π, which the bisector below depends on.
            Path curved(0, 0, 1, 0, 1, dTurn, k, k);
            Point2D u1;
            Point2D t2;
            // The tangent of the first side has to point back from the apex, so that the sum of
            // the two points into the opening. With straight sides and a left turn that would be
            // (-1, 0) + (0, 1) = (-1, 1).
            ASSERT_TRUE(curved.corner.GetTangent(true, u1));
            ASSERT_TRUE(curved.corner.GetTangent(false, t2));
            Point2D inward = u1 + t2;  // the bisector of an opening below π
            ASSERT_TRUE(inward.Normalize());
            // The step is small against the radius of 2, so the probe stays clear of both curved
            // sides and near enough for the apex to decide.
            inward *= 0.01;
            const Corner2D::ELocn eOpening = dTurn > 0 ? Corner2D::eLocnLeft : Corner2D::eLocnRight;
            const Corner2D::ELocn eOutside = dTurn > 0 ? Corner2D::eLocnRight : Corner2D::eLocnLeft;
            EXPECT_EQ(curved.corner.GetPointLocation(curved.b + inward, false), eOpening);
            EXPECT_EQ(curved.corner.GetPointLocation(curved.b - inward, false), eOutside);
            Point2D onFirst;
            Point2D onSecond;
            // The first arc ends at the apex and the second starts there, so 0.9 and 0.1 are both
            // points close to it.
            curved.first.GetPoint(0.9, onFirst);
            curved.second.GetPoint(0.1, onSecond);
            EXPECT_EQ(curved.corner.GetPointLocation(onFirst, false), Corner2D::eLocnFirst);
            EXPECT_EQ(curved.corner.GetPointLocation(onSecond, false), Corner2D::eLocnSecond);
        }
    }

    // A curved second line that continues the first straight on: the first line's location decides.
    Path first(0, 0, 1, 0, 2, 0);
    // The circle about (1, 2) touches the x axis at the apex (1, 0), so the second side leaves in
    // the first one's direction and only then bends up to the left.
    Arc smooth = Arc::OnCircle(1, 2, 2, -kPi / 2, -kPi / 2 + 0.5, true);
    Corner2D continued(&first.first, &smooth.arc);
    ASSERT_NEAR(continued.GetAngleOriented(), 0, 1e-12);
    EXPECT_EQ(continued.GetPointLocation(Point2D(0.5, 0.1), false), Corner2D::eLocnLeft);
    EXPECT_EQ(continued.GetPointLocation(Point2D(0.5, -0.1), false), Corner2D::eLocnRight);
    // The point is off the bent second side, but it lies on the first line's extension past the
    // apex.
    EXPECT_EQ(continued.GetPointLocation(Point2D(3, 0), false), Corner2D::eLocnSecond);
}

TEST(Corner2D, RaysFromTheApex)
{
    Path left(0, 0, 1, 0, 1, 1);
    Path right(0, 0, 1, 0, 1, -1);
    // Only the direction of a ray counts, not its length. A ray that is 1e-9 off the first side
    // still counts as lying along it, and a null vector has no location.
    const struct {
        double dx, dy;
        Corner2D::ELocn eLeftTurn;
        Corner2D::ELocn eRightTurn;
    } aCases[] = {
        {-1, 1, Corner2D::eLocnLeft, Corner2D::eLocnLeft},
        {1, -1, Corner2D::eLocnRight, Corner2D::eLocnLeft},
        {1, 1, Corner2D::eLocnRight, Corner2D::eLocnLeft},
        {-1, -1, Corner2D::eLocnRight, Corner2D::eLocnRight},
        {-1, 0, Corner2D::eLocnFirst, Corner2D::eLocnFirst},
        {-1, 1e-9, Corner2D::eLocnFirst, Corner2D::eLocnFirst},
        {0, 3, Corner2D::eLocnSecond, Corner2D::eLocnLeft},
        {0, -3, Corner2D::eLocnRight, Corner2D::eLocnSecond},
        {0, 0, Corner2D::eLocnUndef, Corner2D::eLocnUndef},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.dx << ", " << c.dy << ")");
        EXPECT_EQ(left.corner.GetRayLocation(Point2D(c.dx, c.dy)), c.eLeftTurn);
        EXPECT_EQ(right.corner.GetRayLocation(Point2D(c.dx, c.dy)), c.eRightTurn);
    }
    Path noSecond(0, 0, 1, 0, 1, 0);
    // A ray along the first side is recognised without the second. Elsewhere the missing direction
    // leaves the location undefined.
    EXPECT_EQ(noSecond.corner.GetRayLocation(Point2D(-1, 0)), Corner2D::eLocnFirst);
    EXPECT_EQ(noSecond.corner.GetRayLocation(Point2D(0, 1)), Corner2D::eLocnUndef);
}

TEST(Corner2D, OtherCornersSegmentsAndLines)
{
    Path corner(0, 0, 1, 0, 1, 1);  // apex (1, 0), opening towards (0, 1)

    const struct {
        const char* pszName;
        double x[6];
        Corner2D::ECornerLocn eLocn;
        bool bTouch;
    } aCorners[] = {
        {"inside, sharing the apex", {0.5, 0.2, 1, 0, 0.8, 0.6}, Corner2D::eCornerLeft, true},
        {"outside, sharing the apex", {2, -1, 1, 0, 2, 1}, Corner2D::eCornerRight, true},
        {"crossing at the apex", {0, 1, 1, 0, 2, -1}, Corner2D::eCornerCrossing, true},
        {"the same corner", {0, 0, 1, 0, 1, 1}, Corner2D::eCornerAlongSame, false},
        {"the same corner reversed", {1, 1, 1, 0, 0, 0}, Corner2D::eCornerAlongOpposite, false},
        {"along the first side, then inside", {0, 0, 1, 0, 0.5, 0.5}, Corner2D::eCornerLeft, true},
        {"along the first side, then outside", {0, 0, 1, 0, 1.5, -0.5}, Corner2D::eCornerRight, true},
    };
    for (const auto& c : aCorners) {
        SCOPED_TRACE(c.pszName);
        Path other(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5]);
        Point2D* pTouch = nullptr;
        EXPECT_EQ(corner.corner.GetCornerLocation(other.corner, &pTouch), c.eLocn);
        // A touch is reported as the address of the other corner's last point, not as a copy, so
        // it is valid only as long as that corner's points. Corners that coincide along both sides
        // leave the pointer null.
        EXPECT_EQ(pTouch, c.bTouch ? &other.c : nullptr);
    }

    const struct {
        const char* pszName;
        Segment seg;
        Corner2D::ECornerLocn eLocn;
        // Here 0 means the segment runs along the first side, 1 along the second and 3 along
        // neither.
        BYTE nEnd;
        // In these rows 1 is the opening, 2 the first side, 3 the apex, 4 the second side and 6
        // the outside. A segment with an end at the apex lists the apex first whichever way it
        // runs, as the row into the apex from outside shows with 3, 6. One that passes through
        // lists its start, then its end.
        int aLocations[2];
    } aSegments[] = {
        {"from the apex inward", Segment(1, 0, 0.5, 0.5), Corner2D::eCornerLeft, 3, {3, 1}},
        {"into the apex from outside", Segment(2, -1, 1, 0), Corner2D::eCornerRight, 3, {3, 6}},
        {"from the apex along the first side", Segment(1, 0, 0.5, 0), Corner2D::eCornerAlongOpposite, 0, {3, 2}},
        {"into the apex along the first side", Segment(0.5, 0, 1, 0), Corner2D::eCornerAlongSame, 0, {3, 2}},
        {"from the apex along the second side", Segment(1, 0, 1, 0.5), Corner2D::eCornerAlongSame, 1, {3, 4}},
        {"through the apex, across", Segment(0, 1, 2, -1), Corner2D::eCornerCrossing, 3, {1, 6}},
        {"through the apex along the first side", Segment(0, 0, 2, 0), Corner2D::eCornerAlongSame, 0, {2, 6}},
        {"through the apex along the second side", Segment(1, -1, 1, 1), Corner2D::eCornerAlongSame, 1, {6, 4}},
        {"through the apex, second side reversed", Segment(1, 1, 1, -1), Corner2D::eCornerAlongOpposite, 1, {4, 6}},
    };
    for (const auto& c : aSegments) {
        SCOPED_TRACE(c.pszName);
        // Starting from 9, a value none of the rows expects, proves that the call wrote the
        // output.
        BYTE nEnd = 9;
        int aLocations[2] = {0, 0};
        EXPECT_EQ(corner.corner.GetSegmentLocation(c.seg.line, &nEnd, aLocations), c.eLocn);
        EXPECT_EQ(nEnd, c.nEnd);
        EXPECT_EQ(aLocations[0], c.aLocations[0]);
        EXPECT_EQ(aLocations[1], c.aLocations[1]);
    }

    const struct {
        const char* pszName;
        double dx, dy;
        bool bStrict;
        Corner2D::ECornerLocn eLocn;
        // Here 9 does mean untouched: a line along neither side leaves the caller's value alone,
        // whereas the segment query writes 3.
        BYTE nEnd;
        // The ray against the line's direction comes first, then the ray along it. For (1, -1) the
        // backward ray (-1, 1) is in the opening, 1, and the forward one is outside, 6.
        int aLocations[2];
    } aLines[] = {
        {"across", 1, -1, false, Corner2D::eCornerCrossing, 9, {1, 6}},
        {"outside on both rays", 1, 1, false, Corner2D::eCornerRight, 9, {6, 6}},
        {"along the first side", 1, 0, false, Corner2D::eCornerAlongSame, 0, {2, 6}},
        {"along the first side, strict", 1, 0, true, Corner2D::eCornerRight, 0, {2, 6}},
        {"along the second side, strict", 0, 1, true, Corner2D::eCornerRight, 1, {6, 4}},
        {"along the second side reversed, strict", 0, -1, true, Corner2D::eCornerRight, 1, {4, 6}},
        {"along the first side reversed", -1, 0, false, Corner2D::eCornerAlongOpposite, 0, {6, 2}},
        {"along the first side reversed, strict", -1, 0, true, Corner2D::eCornerRight, 0, {6, 2}},
    };
    for (const auto& c : aLines) {
        SCOPED_TRACE(c.pszName);
        // The start (5, 5) lies off the corner on purpose, since the query treats the line as
        // passing through the apex. In strict mode a line along a side is classed by its other
        // ray, while the side and both locations are still reported.
        Segment direction(5, 5, 5 + c.dx, 5 + c.dy);  // only the direction counts
        BYTE nEnd = 9;
        int aLocations[2] = {0, 0};
        EXPECT_EQ(corner.corner.GetInfLineLocation(direction.line, &nEnd, aLocations, c.bStrict), c.eLocn);
        EXPECT_EQ(nEnd, c.nEnd);
        EXPECT_EQ(aLocations[0], c.aLocations[0]);
        EXPECT_EQ(aLocations[1], c.aLocations[1]);
    }
}

TEST(Corner2D, FilletBlendPoints)
{
    Path left(0, 0, 1, 0, 1, 1);
    Point2D aPoints[2];
    double dDist = 0;
    ASSERT_TRUE(left.corner.GetFilletBlendPoints(1, aPoints, &dDist));
    // The blend points lie r / tan(half the opening) from the apex, here 1 / tan(45°) = 1, which
    // is the far end of both sides.
    EXPECT_NEAR(dDist, 1, 1e-14);
    EXPECT_POINT_NEAR(aPoints[0], 0, 0, 1e-14);
    EXPECT_POINT_NEAR(aPoints[1], 1, 1, 1e-14);

    // Blend points are not limited to the sides.
    Path acute(0, 0, 1, 0, 0, 1);  // 45°: x = r / tan(22.5°)
    ASSERT_TRUE(acute.corner.GetFilletBlendPoints(1, aPoints, &dDist));
    EXPECT_NEAR(dDist, 1 / std::tan(kPi / 8), 1e-12);
    // The distance is about 2.414, so this point has x of about -1.414, well before the side's
    // start at 0.
    EXPECT_POINT_NEAR(aPoints[0], 1 - dDist, 0, 1e-12);

    // A radius this small is refused, as is a corner that is folded or lacks a direction on either
    // side.
    EXPECT_FALSE(left.corner.GetFilletBlendPoints(1e-10, aPoints, &dDist));
    EXPECT_FALSE(Path(0, 0, 1, 0, 0, 0).corner.GetFilletBlendPoints(1, aPoints, &dDist));  // folded
    EXPECT_FALSE(Path(1, 0, 1, 0, 2, 1).corner.GetFilletBlendPoints(1, aPoints, &dDist));  // first without length
    EXPECT_FALSE(Path(0, 0, 1, 0, 1, 0).corner.GetFilletBlendPoints(1, aPoints, &dDist));  // second without length
}

TEST(Corner2D, QuadrantsAndFittedRectangles)
{
    const struct {
        const char* pszName;
        double x[6];
        // The opening runs counter-clockwise from the second side to the first, and the result is
        // the first whole quadrant in it, or -1. The reflex row spans 45° to 270°, which holds
        // quadrants 1 and 2, and gives 1. The obtuse row spans about -27° to 63° and holds none,
        // wide as it is.
        int nQuadrant;
    } aCases[] = {
        {"quadrant 0", {0, 1, 0, 0, 1, 0}, 0},
        {"quadrant 1", {-1, 0, 0, 0, 0, 1}, 1},
        {"quadrant 2", {0, -1, 0, 0, -1, 0}, 2},
        {"quadrant 3", {1, 0, 0, 0, 0, -1}, 3},
        {"wider than quadrant 0", {-1, 1, 0, 0, 1, 0}, 0},
        {"reflex, from quadrant 1 on", {0, -1, 0, 0, 1, 1}, 1},
        {"acute", {1, 1, 0, 0, 1, 0}, -1},
        {"obtuse between the axes", {1, 2, 0, 0, 2, -1}, -1},
        {"reflex, the other side of a right angle", {1, 0, 0, 0, 0, 1}, 1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Path path(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5]);
        EXPECT_EQ(path.corner.GetContainedQudrant(), c.nQuadrant);
    }

    Path quadrant0(0, 1, 0, 0, 1, 0);
    RangeR1 polar;
    quadrant0.corner.GetPolarRange(polar);
    EXPECT_NEAR(polar.GetMin(), 0, 1e-15);
    EXPECT_NEAR(polar.GetMax(), kPi / 2, 1e-15);
    Rectangle out;
    // As the opening contains a whole quadrant, the rectangle sits with a corner on the apex and
    // its sides on the axes, so the bounds can be compared exactly.
    ASSERT_TRUE(quadrant0.corner.FitRectangle(Rect(2, 1), out));
    EXPECT_EQ(out[0].GetMin(), 0);
    EXPECT_EQ(out[0].GetMax(), 2);
    EXPECT_EQ(out[1].GetMin(), 0);
    EXPECT_EQ(out[1].GetMax(), 1);

    Path folded(0, 0, 1, 0, 0, 0);
    // A folded corner has no opening to fit anything into.
    EXPECT_FALSE(folded.corner.FitRectangle(Rect(2, 1), out));
}

TEST(Corner2D, FittedRectanglesLieInTheOpeningAndTouchBothSides)
{
    // Corners of every opening below π in every direction: the rectangle stays in the opening and reaches both
    // sides.
    const Rect size(2, 1);
    // The second side turns in steps of 15°, and the offset of 0.05 keeps it off the axes, where a
    // quadrant would begin exactly.
    for (int nDir = 0; nDir < 24; ++nDir) {
        for (const double dOpening : {0.3, 0.9, 1.4, 2.0, 2.8}) {
            const double a = nDir * kPi / 12 + 0.05;  // direction of the second side
            const double b = a + dOpening;              // direction back along the first side
            SCOPED_TRACE(::testing::Message() << "sides at " << a << " and " << b);
            // The first side comes in from direction b and the second leaves in direction a, so
            // the opening from a to b is on the left of the path.
            Path path(3 * std::cos(b), 3 * std::sin(b), 0, 0, 3 * std::cos(a), 3 * std::sin(a));
            if (path.corner.GetContainedQudrant() >= 0)
                continue;  // placed at the apex, checked above
            Rectangle out;
            ASSERT_TRUE(path.corner.FitRectangle(size, out));
            // The size has to survive the placement, with 2 along the first axis and 1 along the
            // second, neither swapped nor scaled.
            EXPECT_NEAR(out[0].GetLength(), 2, 1e-12);
            EXPECT_NEAR(out[1].GetLength(), 1, 1e-12);
            double aDist[2] = {1e300, 1e300};
            for (BYTE i = 0; i < 4; ++i) {
                Point2D p;
                out.GetCorner(i, p);
                // Left of the first side's line and of the second's.
                const double d1 = (p.m_x * std::sin(b) - p.m_y * std::cos(b));
                const double d2 = (p.m_y * std::cos(a) - p.m_x * std::sin(a));
                EXPECT_GT(d1, -1e-9);
                EXPECT_GT(d2, -1e-9);
                aDist[0] = std::min(aDist[0], std::fabs(d1));
                aDist[1] = std::min(aDist[1], std::fabs(d2));
            }
            // A smallest distance of 0 means that some corner of the rectangle lies on that side.
            // Together with the signs above this rules out a rectangle that is merely inside but
            // too far from the apex.
            EXPECT_NEAR(aDist[0], 0, 1e-9);
            EXPECT_NEAR(aDist[1], 0, 1e-9);
        }
    }
}

TEST(Corner2D, OwnLinesAreFreedOnceAndViewsFreeNothing)
{
    {
        Corner2D standalone(true);
        ASSERT_TRUE(standalone.IsStandalone());
        ASSERT_TRUE(standalone.IsValid());
        EXPECT_TRUE(standalone.IsStraight());
        // The indices follow the path: 0 is the start, 1 the apex and 2 the far end.
        standalone.SetPoint(0, 0, 0);
        standalone.SetPoint(1, 1, 0);
        standalone.SetPoint(2, 1, 1);
        EXPECT_EQ(standalone.GetPointLocation(Point2D(0.5, 0.5), false), Corner2D::eLocnLeft);
        // False selects the second side, and one bent side is enough for the corner not to be
        // straight.
        EXPECT_TRUE(standalone.SetCurv(false, 0.5));
        EXPECT_FALSE(standalone.IsStraight());

        const Corner2D view(standalone);  // a copy is a view and frees nothing
        EXPECT_FALSE(view.IsStandalone());
        // The view holds the same line pointers as its source and must not outlive it. Here it is
        // destroyed first, being declared later.
        EXPECT_EQ(view.m_pSecond, standalone.m_pSecond);

        MLine line;
        EXPECT_FALSE(standalone.CopyBrake(line, nullptr));  // its own lines keep their own ends
        standalone.CreateLines(false);                   // keeps the lines it owns
        EXPECT_TRUE(standalone.IsStandalone());
        EXPECT_EQ(standalone.m_pSecond, view.m_pSecond);
    }
    {
        // The cast to short picks a constructor other than the one taking a bool.
        Corner2D shared(short(0));  // two arcs on one new apex, freed with it
        ASSERT_TRUE(shared.IsValid());
        // Only the apex exists. The outer ends are null until someone supplies points, so neither
        // arc has a chord.
        EXPECT_EQ(shared.GetPoint(0), nullptr);
        EXPECT_EQ(shared.GetPoint(2), nullptr);
        EXPECT_FALSE(shared.SetCurv(true, 1.0));  // no chord to bend
    }
    {
        Path path(0, 0, 1, 0, 1, 1);
        Corner2D owner(true);
        owner = path.corner;  // the owner frees its own lines before it becomes a view
        EXPECT_FALSE(owner.IsStandalone());
        // After the assignment the corner points at the path's own arcs, which are members of
        // path, so freeing them through the corner would be an error.
        EXPECT_EQ(owner.m_pFirst, &path.first);

        Corner2D made(&path.first, &path.second);
        made.CreateLines(true);  // new lines of its own; the path's lines stay with the path
        EXPECT_TRUE(made.IsStandalone());
        // The corner had borrowed its lines, so asking for new ones replaces the pointers and
        // makes it an owner.
        EXPECT_NE(made.m_pFirst, &path.first);
        EXPECT_TRUE(made.IsValid());
    }
    {
        Segment seg(0, 0, 4, 0);
        Point2D at(1, 0);
        MLine first;
        MLine second;
        Corner2D broken(&first, &second);
        // The segment is broken at the given point: the first line runs from its start to that
        // point, the second from there to its end. The corner takes over the addresses of all
        // three points and copies none, so segment and point must outlive its use.
        ASSERT_TRUE(broken.CopyBrake(seg.line, &at));
        EXPECT_EQ(broken.GetPoint(0), &seg.p);
        EXPECT_EQ(broken.GetPoint(1), &at);
        EXPECT_EQ(broken.GetPoint(2), &seg.q);
        EXPECT_TRUE(broken.IsValid());
        // An apex 1e-11 away is within the given tolerance of 1e-10, one 1e-9 away is not. Only
        // the apex counts, for the second sides differ.
        EXPECT_TRUE(broken.IsSameApexLocation(Path(0, 0, 1, 1e-11, 2, 2).corner, 1e-10));
        EXPECT_FALSE(broken.IsSameApexLocation(Path(0, 0, 1, 1e-9, 2, 2).corner, 1e-10));
        // The break at x = 1 leaves sides of length 1 and 3.
        EXPECT_DOUBLE_EQ(broken.GetMinSideChord(), 1);
        EXPECT_FALSE(broken.SetCurv(true, 1.0));  // a segment takes no curvature
    }
}

}  // namespace
}  // namespace ZQ::test
