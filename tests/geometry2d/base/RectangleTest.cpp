/*
 * Checks an axis-aligned box held as an x range and a y range: scaling, corners and sides, where
 * points lie on it, distances, intersections and moving boxes into contact. Corners and sides are
 * numbered counter-clockwise from the lower limits, and side i starts at corner i. Line and
 * segment queries return 0 for nothing, 1 for one point, 2 for two points and 3 for a run along a
 * side, and fill a record if one is passed. Expected values stand in tables, so a new case is
 * usually one more row.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/base/PointRect.h"
#include "geometry2d/regions/RectIntersInfo.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// The direction need not have unit length. Positions along the line are lengths all the same: from
// (-1, 0) towards (1, 1), the point (0, 1) lies at sqrt(2), as the parameter test below expects.
Lineal2D Line(double x, double y, double dx, double dy)
{
    Lineal2D line;
    line.m_origin.Set(x, y);
    line.SetDirection(dx, dy);
    return line;
}

TEST(Rectangle_Construction, SizesCornersAndSides)
{
    EXPECT_BOX_NEAR(Rectangle(true), 0, 1, 0, 1);
    EXPECT_TRUE(Rectangle(false).IsEmpty());
    EXPECT_TRUE(Rectangle().IsEmpty());

    // The arguments are x min, x max, y min, y max. The width 2 and height 0.5 of scale are the
    // factors: width 2 becomes 4 and height 4 becomes 2, giving 1 to 5 and 2 to 4.
    Rectangle r(1, 3, 2, 6);
    Rectangle scale(0, 2, 0, 0.5);
    r *= scale;  // lower limits stay
    EXPECT_BOX_NEAR(r, 1, 5, 2, 4);
    r /= scale;
    EXPECT_BOX_NEAR(r, 1, 3, 2, 6);
    r *= Rectangle(0, 2, 0, 0);  // no height: nothing
    EXPECT_BOX_NEAR(r, 1, 3, 2, 6);
    EXPECT_TRUE(r.IsValidGeom());
    // The limits are in order, but a height of 5e-11 is too small to count as a valid shape.
    EXPECT_FALSE(Rectangle(0, 1, 0, 5e-11).IsValidGeom());

    double aCorner[2] = {7, 7};
    r.GetCorner(2, aCorner);
    EXPECT_EQ(aCorner[0], 3);
    EXPECT_EQ(aCorner[1], 6);
    // The two calls treat an index past 3 differently: this GetCorner ignores it, while GetSide
    // below falls back to side 3.
    r.GetCorner(4, aCorner);  // nothing written
    EXPECT_EQ(aCorner[0], 3);

    MLine line(eLineCreateOwned);
    r.GetSide(1, line);
    EXPECT_POINT_NEAR(*line.P, 3, 2);
    EXPECT_POINT_NEAR(*line.Q, 3, 6);
    r.GetSide(9, line);  // 3 or more: side 3
    EXPECT_POINT_NEAR(*line.P, 1, 6);
    EXPECT_POINT_NEAR(*line.Q, 1, 2);

    Point2D p;
    // A fraction: 0.25 of width 2 back from corner 2 at (3, 6) gives x = 2.5. The Param form next
    // takes a length, 1 up from (3, 2).
    r.GetSidePoint(2, 0.25, p);
    EXPECT_POINT_NEAR(p, 2.5, 6);
    r.GetSidePointParam(1, 1, p);
    EXPECT_POINT_NEAR(p, 3, 3);
    Rect size;
    // Only the sizes pass over, 3 - 1 and 6 - 2; the position is lost.
    r.ToDIRect(size);
    EXPECT_EQ(size.m_dWidth, 2);
    EXPECT_EQ(size.m_dHeight, 4);
}

TEST(Rectangle_Construction, PlacedByACorner)
{
    const Rect size(2, 1);
    const Point2D at(10, 20);
    // The named corner lands on the given point and the box extends away from it: with corner 2,
    // the upper right, at (10, 20), a 2 by 1 box covers 8 to 10 and 19 to 20.
    const double aBoxes[4][4] = {{10, 12, 20, 21}, {8, 10, 20, 21}, {8, 10, 19, 20}, {10, 12, 19, 20}};
    for (BYTE corner = 0; corner < 4; ++corner) {
        Rectangle r;
        r.Position(corner, at, size);
        EXPECT_BOX_NEAR(r, aBoxes[corner][0], aBoxes[corner][1], aBoxes[corner][2], aBoxes[corner][3]);
        Point2D p;
        r.GetCorner(corner, p);
        EXPECT_POINT_NEAR(p, 10, 20);
    }
}

TEST(RangeR12D_Geometry, CornersSidesAndEdgePositions)
{
    const RangeR12D box(0, 4, 1, 3);
    Point2D p(7, 7);
    // Here 7 leaves the point as it was, while -1 gives corner 3.
    box.GetCorner(7, p);
    EXPECT_POINT_NEAR(p, 7, 7);
    box.GetCorner(-1, p);
    EXPECT_POINT_NEAR(p, 0, 3);
    Segment2D side;
    ASSERT_TRUE(box.GetSide(3, side));  // from corner 3 back to corner 0
    EXPECT_POINT_NEAR(side.m_origin, 0, 3);
    EXPECT_DOUBLE_EQ(side.m_dLength, 2);
    EXPECT_POINT_NEAR(side.m_dir, 0, -1);
    // A box shrunk to one point has sides without length, hence without direction, so no segment
    // can be made.
    EXPECT_FALSE(RangeR12D(1, 1, 0, 0).GetSide(0, side));

    Zq2d centre;
    box.GetCenter(centre);
    EXPECT_EQ(centre.m_x, 2);
    EXPECT_EQ(centre.m_y, 2);
    // Step 1 of 4 on x and step 2 of 2 on y: 0 + 4 * 1/4 = 1 and 1 + 2 * 2/2 = 3.
    const Zq2d knot = box.GetPoint(1, 4, 2, 2);
    EXPECT_EQ(knot.m_x, 1);
    EXPECT_EQ(knot.m_y, 3);
    Point2D param(-1, 2.5);
    // Turns a point into fractions of the box, limited to its range: y gives (2.5 - 1) / 2 = 0.75,
    // and x, which would be -0.25, becomes 0.
    box.Normalise(param);
    EXPECT_POINT_NEAR(param, 0, 0.75);

    RectangleEdgePosition position;
    position.m_nSide = 2;
    position.m_dParam = 1;  // a length along the top, from corner 2
    box.GetEdgePoint(position, p);
    EXPECT_POINT_NEAR(p, 3, 3);
    RangeR12D moved(box);
    // Shifts the whole box so that its edge point, (3, 3) before, lands on (0, 0): both axes move
    // by -3 and the sizes stay.
    moved.SetPositionByEdgePoint(position, Point2D(0, 0));
    EXPECT_BOX_NEAR(moved, -3, 1, -2, 0);

    RangeR12D withArc(0, 0.5, 0, 0.5);
    MArc arc(eLineCreateOwned);  // the upper half of the unit circle, from (1, 0) to (-1, 0)
    arc.P->Set(1, 0);
    arc.Q->Set(-1, 0);
    ASSERT_TRUE(arc.SetCurv(1, false));
    // The ends of the arc both have y = 0, so the upper limit 1 can come only from the top of the
    // arc at (0, 1).
    withArc.IncludeArc(arc);
    EXPECT_BOX_NEAR(withArc, -1, 1, 0, 1);

    RangeR12D grown(box);
    EXPECT_FALSE(grown.Include(static_cast<const Point2D*>(nullptr)));
    const Point2D five(5, 0);
    EXPECT_TRUE(grown.Include(&five));
    EXPECT_BOX_NEAR(grown, 0, 5, 0, 3);
}

TEST(Rectangle_Location, ClassifiedPointsAndEdgePaths)
{
    const Rectangle r(0, 4, 0, 2);
    // dPath has two parts: the length of the sides passed going clockwise from corner 3, and the
    // fraction of the current side by increasing x or y. So (4, 0.5) gives 4 + 0.5 / 2 = 4.25, and
    // (2, 0) gives 6 + 2 / 4 = 6.5. Corners 3, 2, 1 and 0 give 0, 4, 6 and 10.
    struct Case {
        double x, y;
        Rect::ELocn eLocn;
        BYTE nSide;
        double dDist;  // from the start corner of the side
        double dPath;
    } aCases[] = {
        {2, 0, Rect::eLocnEdge, 0, 2, 6 + 0.5},
        {4, 0.5, Rect::eLocnEdge, 1, 0.5, 4 + 0.25},
        {1, 2, Rect::eLocnEdge, 2, 3, 0.25},
        {0, 1.5, Rect::eLocnEdge, 3, 0.5, 10 + 0.75},
        {0, 0, Rect::eLocnCorner, 0, 0, 10},
        {4, 0, Rect::eLocnCorner, 1, 0, 6},
        {4, 2, Rect::eLocnCorner, 2, 0, 4},
        {0, 2, Rect::eLocnCorner, 3, 0, 0},
        {2, 1, Rect::eLocnInside, Rect::kNoSide, -1, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PointRect classified;
        // Must be set before the call, as the distance is measured on request; otherwise m_dDist
        // stays -1. An inside point has no side and gives -1 even when asked.
        classified.m_bMeasure = 1;
        const double p[2] = {c.x, c.y};
        EXPECT_EQ(r.GetPointLocation(p, classified), c.eLocn);
        EXPECT_EQ(classified.m_nLocn, c.eLocn);
        EXPECT_EQ(classified.m_nSide, c.nSide);
        EXPECT_DOUBLE_EQ(classified.m_dDist, c.dDist);
        EXPECT_DOUBLE_EQ(r.GetEdgePath(p), c.dPath);
        EXPECT_EQ(r.GetPointLocation(Point2D(c.x, c.y)), c.eLocn);
        // A corner belongs to two sides, so this query gives kNoSide for it, whereas the
        // classified record names the side that starts there.
        EXPECT_EQ(r.GetSide(Point2D(c.x, c.y)), c.eLocn == Rect::eLocnEdge ? c.nSide : Rect::kNoSide);
        EXPECT_EQ(classified.IsInside(), eTriTrue);
    }
    EXPECT_EQ(r.GetSide(Point2D(5, 0)), Rect::kNoSide);
    const double aOutside[2] = {5, 0};
    EXPECT_EQ(r.GetEdgePath(aOutside), -1);

    PointRect outside;
    r.GetPointLocation(aOutside, outside);
    EXPECT_EQ(outside.IsInside(), eTriFalse);
    EXPECT_EQ(outside.m_dDist, -1);  // not asked to measure
    EXPECT_EQ(PointRect().IsInside(), eTriUndef);
    EXPECT_TRUE(outside.IsLocation(5, 0.5e-10));

    PointRect corner;
    // Fills in place, location and side directly, without classifying the point, so IsInside still
    // answers eTriUndef.
    corner.SetIsCorner(2, r);
    EXPECT_TRUE(corner.IsLocation(4, 2));
    EXPECT_EQ(corner.m_nLocn, Rect::eLocnCorner);
    EXPECT_EQ(corner.m_nSide, 2);
    EXPECT_EQ(corner.IsInside(), eTriUndef);

    const double aNear[2] = {4 - 1e-3, 1};
    ETri aFlags[2];
    // One flag for each axis: x is 1e-3 from the limit 4 and so within 1e-2, while y = 1 is a full
    // 1 away from both its limits. An empty rectangle has no boundary to be near, hence eTriUndef
    // below.
    r.IsNearBoundary(aNear, 1e-2, aFlags);
    EXPECT_EQ(aFlags[0], eTriTrue);
    EXPECT_EQ(aFlags[1], eTriFalse);
    Rectangle().IsNearBoundary(aNear, 1e-2, aFlags);
    EXPECT_EQ(aFlags[0], eTriUndef);
}

TEST(Rectangle_Distance, PointsAndRectangles)
{
    const Rectangle r(0, 4, 0, 2);
    // Dist is 0 inside, while DistBoundary goes negative there by the way to the nearest side: (1,
    // 1.5) is 0.5 below the top, giving -0.5. The 9, 9 rows show that the nearest point is written
    // only for points outside.
    struct Case {
        double x, y;
        double d, dBoundary;
        double nx, ny;
    } aCases[] = {
        {6, 5, std::sqrt(13.0), std::sqrt(13.0), 4, 2},  // beyond a corner
        {2, -3, 3, 3, 2, 0},                             // beyond a side
        {1, 1.5, 0, -0.5, 9, 9},                         // inside: nearest untouched
        {3.8, 1, 0, -0.2, 9, 9},
        {4, 1, 0, 0, 9, 9},
    };
    for (const Case& c : aCases) {
        Point2D nearest(9, 9);
        EXPECT_DOUBLE_EQ(r.Dist(Point2D(c.x, c.y), &nearest), c.d) << c.x << ", " << c.y;
        EXPECT_POINT_NEAR(nearest, c.nx, c.ny);
        EXPECT_NEAR(r.DistBoundary(Point2D(c.x, c.y)), c.dBoundary, 1e-12) << c.x << ", " << c.y;
    }

    // With gaps of 3 on x and 4 on y the distance is 5. When one axis overlaps, both points take
    // the lower end of the common part, as y = 1 in the second row. Overlap and touching give -1
    // rather than 0, so callers must test the sign before using the value or the points.
    struct RectCase {
        Rectangle other;
        double d;
        double px, py, qx, qy;
    } aRects[] = {
        {Rectangle(7, 8, 6, 9), 5, 4, 2, 7, 6},       // apart on both axes: corner to corner
        {Rectangle(-3, -1, 1, 5), 1, 0, 1, -1, 1},    // apart on x, y overlapping from 1
        {Rectangle(1, 2, -4, -1), 1, 1, 0, 1, -1},    // apart on y
        {Rectangle(3, 5, 1, 3), -1, 0, 0, 0, 0},      // overlapping
        {Rectangle(4, 5, 0, 2), -1, 0, 0, 0, 0},      // touching counts as overlapping
    };
    for (const RectCase& c : aRects) {
        Point2D p;
        Point2D q;
        EXPECT_DOUBLE_EQ(r.Dist(c.other, &p, &q), c.d) << c.other.ToString();
        if (c.d >= 0) {
            EXPECT_POINT_NEAR(p, c.px, c.py);
            EXPECT_POINT_NEAR(q, c.qx, c.qy);
        }
        EXPECT_DOUBLE_EQ(r.Dist(c.other, nullptr, nullptr), c.d);
    }
}

// x0, y0 are compared from one point up and x1, y1 from two up, so the zeros in the other rows
// only fill the places.
struct LineCase {
    const char* pszName;
    Rectangle rect;
    Lineal2D line;
    int nResult;
    LONG nKind;
    double x0, y0, x1, y1;
};

TEST(Rectangle_Intersection, LinesAgainstTheRectangle)
{
    const Rectangle wide(0, 2, 0, 1);
    const Rectangle unit(true);
    // The line has no ends, so an origin outside, such as (5, 0), still covers the whole bottom
    // side. Steep lines are worked out from y: through (1, 0.5) with 0.2 across for 1 up, x is 1 -
    // 0.1 = 0.9 at the bottom and 1.1 at the top. A diagonal through two corners is a crossing
    // with two points, not a touch.
    const LineCase aCases[] = {
        {"along the bottom", wide, Line(5, 0, 1, 0), 3, RectIntersInfo::eKindAlongSide, 0, 0, 2, 0},
        {"along the right", wide, Line(2, -3, 0, 1), 3, RectIntersInfo::eKindAlongSide, 2, 0, 2, 1},
        {"touching corner 3", unit, Line(-1, 0, 1, 1), 1, RectIntersInfo::eKindTouch, 0, 1, 0, 0},
        {"touching corner 1", unit, Line(1, 0, 1, 1), 1, RectIntersInfo::eKindTouch, 1, 0, 0, 0},
        {"touching corner 0 from below", unit, Line(0, 0, 1, -0.5), 1, RectIntersInfo::eKindTouch, 0, 0, 0, 0},
        {"straight through", wide, Line(1, 0.5, 1, 0), 2, RectIntersInfo::eKindCrossing, 0, 0.5, 2, 0.5},
        {"above", wide, Line(0, 5, 1, 0), 0, RectIntersInfo::eKindNone, 0, 0, 0, 0},
        {"through two sides", wide, Line(0, 0.5, 1, 1), 2, RectIntersInfo::eKindCrossing, 0, 0.5, 0.5, 1},
        {"steep, bottom to top", wide, Line(1, 0.5, 0.2, 1), 2, RectIntersInfo::eKindCrossing, 0.9, 0, 1.1, 1},
        {"across the whole height", unit, Line(0.5, 0.5, 1, 2), 2, RectIntersInfo::eKindCrossing, 0.25, 0, 0.75, 1},
        {"diagonal", unit, Line(0, 0, 1, 1), 2, RectIntersInfo::eKindCrossing, 0, 0, 1, 1},
        {"empty", Rectangle(), Line(0, 0, 1, 0), 0, RectIntersInfo::eKindNone, 0, 0, 0, 0},
    };
    for (const LineCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        RectIntersInfo info;
        ASSERT_EQ(c.rect.GetLineIntersection(c.line, &info), c.nResult);
        EXPECT_EQ(info.m_nKind, c.nKind);
        if (c.nResult >= 1) {
            EXPECT_POINT_NEAR(info.m_pt[0], c.x0, c.y0, 1e-10);
        }
        if (c.nResult >= 2) {
            EXPECT_POINT_NEAR(info.m_pt[1], c.x1, c.y1, 1e-10);
        }
        // The count does not depend on whether a record is asked for.
        EXPECT_EQ(c.rect.GetLineIntersection(c.line, static_cast<RectIntersInfo*>(nullptr)), c.nResult);
    }
}

TEST(Rectangle_Intersection, OrderedAndAsParameters)
{
    const Rectangle wide(0, 2, 0, 1);
    const Lineal2D leftward = Line(5, 0.5, -1, 0);
    RectIntersInfo info;
    ASSERT_EQ(wide.GetLineIntersection(leftward, &info), 2);
    EXPECT_POINT_NEAR(info.m_pt[0], 0, 0.5);  // by increasing x, against the line's direction
    ASSERT_EQ(wide.GetLineIntersectionSorted(leftward, &info), 2);
    EXPECT_POINT_NEAR(info.m_pt[0], 2, 0.5);  // along the line
    EXPECT_POINT_NEAR(info.m_pt[1], 0, 0.5);

    RangeR1 range;
    // Measured from x = 5 going left, the point at x = 0 lies at 5 and the one at x = 2 at 3. The
    // range therefore holds its minimum above its maximum, and a caller who needs order must sort
    // it.
    ASSERT_EQ(wide.GetLineIntersection(leftward, range), 2);
    EXPECT_DOUBLE_EQ(range.GetMin(), 5);  // unordered, as found
    EXPECT_DOUBLE_EQ(range.GetMax(), 3);
    RangeR1 touch;
    ASSERT_EQ(Rectangle(true).GetLineIntersection(Line(-1, 0, 1, 1), touch), 1);
    EXPECT_DOUBLE_EQ(touch.GetMin(), std::sqrt(2.0));  // one point: one value
    EXPECT_DOUBLE_EQ(touch.GetMax(), std::sqrt(2.0));
    RangeR1 untouched(7, 8);
    // Without a hit the range is not written, so the result must be checked before it is read.
    EXPECT_EQ(wide.GetLineIntersection(Line(0, 5, 1, 0), untouched), 0);
    EXPECT_EQ(untouched.GetMin(), 7);

    Segment2D segment(Point2D(-1, 0.5), Point2D(0.5, 0.5));
    EXPECT_EQ(wide.GetLineIntersection(segment), 2);  // its whole line
    EXPECT_POINT_NEAR(segment.m_origin, -1, 0.5);
}

TEST(Rectangle_Intersection, SegmentsAgainstTheRectangle)
{
    const Rectangle wide(0, 2, 0, 1);
    // Only points lying on the segment count, its ends included. A result of 0 does not mean
    // apart: the segment from 0.5 to 1.5 lies wholly inside and meets no side.
    struct Case {
        double px, py, qx, qy;
        int nResult;
        double x0, y0;
    } aCases[] = {
        {-1, 0.5, 0.5, 0.5, 1, 0, 0.5},  // only the entry lies on it
        {1, 0.5, 3, 0.5, 1, 2, 0.5},     // only the exit: delivered first
        {-1, 0.5, 3, 0.5, 2, 0, 0.5},
        {0.5, 0.5, 1.5, 0.5, 0, 0, 0},   // inside, reaching neither side
        {-1, 0.5, 0, 0.5, 1, 0, 0.5},    // ending on the side
        {-1, 0, 3, 0, 3, 0, 0},          // along a side
        {2.5, 0, 4, 0, 0, 0, 0},         // on the line of a side, beyond the rectangle
        {2, 1, 4, 1, 1, 2, 1},           // on the line of a side, touching its end
    };
    for (const Case& c : aCases) {
        RectIntersInfo info;
        const Segment2D segment(Point2D(c.px, c.py), Point2D(c.qx, c.qy));
        EXPECT_EQ(wide.GetSegmentIntersection(segment, &info), c.nResult) << c.px << ", " << c.qx;
        if (c.nResult == 1 || c.nResult == 2) {
            EXPECT_POINT_NEAR(info.m_pt[0], c.x0, c.y0);
        }
        EXPECT_EQ(wide.GetSegmentIntersection(segment, nullptr), c.nResult);
    }
    // Along a side the record holds what the segment covers of it.
    RectIntersInfo info;
    // The segment runs from x = 1.5 to -1, the side from 2 to 0, so they share 1.5 to 0. The first
    // point here is the start of the segment, not the smaller x.
    ASSERT_EQ(wide.GetSegmentIntersection(Segment2D(Point2D(1.5, 1), Point2D(-1, 1)), &info), 3);
    EXPECT_POINT_NEAR(info.m_pt[0], 1.5, 1);
    EXPECT_POINT_NEAR(info.m_pt[1], 0, 1);
}

TEST(Rectangle_Intersection, RaysLeavingTheRectangle)
{
    const Rectangle unit(true);
    // The exit is on the face reached first: from (0.9, 0.2) towards (1, -1) the right side is 0.1
    // away and the bottom 0.2, giving (1, 0.1). A ray starting on or past the face it heads for
    // has no exit.
    struct Case {
        Lineal2D ray;
        bool bResult;
        double x, y;
    } aCases[] = {
        {Line(0.5, 0.5, 1, 1), true, 1, 1},     // a tie: x wins
        {Line(0.5, 0.5, 1, 0), true, 1, 0.5},
        {Line(0.5, 0.25, -1, 1), true, 0, 0.75},
        {Line(0.5, 0.5, 0, -1), true, 0.5, 0},
        {Line(1, 0.5, 1, 0), false, 0, 0},      // on the face it heads for
        {Line(2, 0.5, 1, 0), false, 0, 0},      // beyond it
        {Line(0.9, 0.2, 1, -1), true, 1, 0.1},
    };
    for (const Case& c : aCases) {
        Point2D exit;
        EXPECT_EQ(unit.GetRayIntersection(c.ray, exit), c.bResult)
            << c.ray.m_origin.m_x << "," << c.ray.m_origin.m_y << " " << c.ray.m_dir.m_x << "," << c.ray.m_dir.m_y;
        if (c.bResult) {
            EXPECT_POINT_NEAR(exit, c.x, c.y, 1e-12);
        }
    }
    Lineal2D still;
    still.m_origin.Set(0.5, 0.5);  // no direction
    Point2D exit;
    EXPECT_FALSE(unit.GetRayIntersection(still, exit));

    // The exit must also lie within the segment: it is 0.5 away, so ending at x = 1 is just enough
    // and ending at 0.8 falls short.
    EXPECT_TRUE(unit.GetSegmRayIntersection(Segment2D(Point2D(0.5, 0.5), Point2D(2, 0.5)), exit));
    EXPECT_POINT_NEAR(exit, 1, 0.5);
    EXPECT_TRUE(unit.GetSegmRayIntersection(Segment2D(Point2D(0.5, 0.5), Point2D(1, 0.5)), exit));  // at Q
    EXPECT_FALSE(unit.GetSegmRayIntersection(Segment2D(Point2D(0.5, 0.5), Point2D(0.8, 0.5)), exit));
}

TEST(Rectangle_Intersection, TrianglesAgainstTheRectangle)
{
    const Rectangle r(0, 2, 0, 1);
    // The rows take different ways to meet. The spike has no vertex in the rectangle and holds
    // none of its corners, so only a test of the sides finds it. In the last row the bounding
    // boxes overlap, yet the slanted side lies on x + y = 3.1 while corner (2, 1) reaches only 3.
    struct Case {
        const char* pszName;
        double x0, y0, x1, y1, x2, y2;
        bool bResult;
    } aCases[] = {
        {"vertex inside", 1, 0.5, 3, 3, -1, 3, true},
        {"rectangle inside the triangle", -10, -10, 10, -10, 0, 10, true},
        {"only the sides cross: a spike through the middle", 1, -1, 1.1, -1, 1.05, 3, true},
        {"touching a corner", 2, 1, 3, 1, 3, 2, true},
        {"apart", 3, 0, 4, 0, 3, 1, false},
        {"round a corner, outside", 1.5, 1.6, 2.6, 0.5, 2.6, 1.6, false},
    };
    for (const Case& c : aCases) {
        Point2D a[3] = {Point2D(c.x0, c.y0), Point2D(c.x1, c.y1), Point2D(c.x2, c.y2)};
        const Triangle2D triangle(a);
        EXPECT_EQ(r.IsIntersection(triangle), c.bResult) << c.pszName;
    }
}

TEST(Rectangle_Placement, ContactInADirection)
{
    const Rectangle fixed(0, 2, 0, 1);  // centre (1, 0.5)
    // The other's centre goes to the fixed centre plus the direction times the smaller of 1.5 /
    // |dx| and 1 / |dy|, where 1.5 and 1 are the sums of the half sizes. For (1, 0.1) that is 1.5,
    // giving (2.5, 0.65); for (1, 0.9) it is 1 / 0.9, so the y faces meet first.
    struct Case {
        double dx, dy;
        double cx, cy;  // the other's centre afterwards
    } aCases[] = {
        {-1, 0, -0.5, 0.5},        // left: the x faces meet
        {1, 0.1, 2.5, 0.65},       // mostly right: x faces
        {0.2, 1, 1.2, 1.5},        // up: on the y faces
        {-0.5, -1, 0.5, -0.5},
        {1, 0.9, 1 + 1 / 0.9, 1.5},  // close to the diagonal: the y faces meet
        {1, 1, 2, 1.5},            // a tie takes y as the major axis
        {1e-11, 0, 0, 0},          // no direction: nothing
    };
    for (const Case& c : aCases) {
        Rectangle other(0, 1, 0, 1);
        fixed.MakeContactInDirection(Zq2d(c.dx, c.dy), other);
        // A centre of (0, 0) marks the row where the box must stay put; no contact in this table
        // ends there.
        if (c.cx == 0 && c.cy == 0) {
            EXPECT_BOX_NEAR(other, 0, 1, 0, 1);
            continue;
        }
        EXPECT_BOX_NEAR(other, c.cx - 0.5, c.cx + 0.5, c.cy - 0.5, c.cy + 0.5);
        EXPECT_TRUE(fixed.IsContact(other)) << c.dx << ", " << c.dy;
    }
    Rectangle coincident(true);
    Rectangle(true).MakeContactInDirection(Zq2d(-1, 0), coincident);
    EXPECT_BOX_NEAR(coincident, -1, 0, 0, 1);
}

TEST(Rectangle_Placement, MovingBoxesOutOfEachOther)
{
    RangeR12D box(0, 1, 0, 1);
    EXPECT_TRUE(box.MoveAwayFrom(RangeR12D(0, 1, 0, 1)));  // same centre: to the left
    EXPECT_BOX_NEAR(box, -1, 0, 0, 1);

    RangeR12D offset(1.5, 2.5, 0.1, 1.1);
    const RangeR12D other(0, 2, 0, 1);
    // The centres (1, 0.5) and (2, 0.6) give the direction (1, 0.1). The half widths 1 and 0.5 ask
    // for 1.5 on x, so the centre moves to (2.5, 0.65) and the left limit to 2.
    EXPECT_TRUE(offset.MoveAwayFrom(other));  // along the line of the centres until the boxes touch
    EXPECT_TRUE(offset.IsContact(other));
    EXPECT_FALSE(offset.IsOpenIntersection(other, 1e-10));
    EXPECT_NEAR(offset[0].GetMin(), 2, 1e-12);
    EXPECT_NEAR(offset[1].GetCenter(), 0.65, 1e-12);  // the centre moved along (1, 0.1)

    RangeR12D apart(3, 4, 0, 1);
    EXPECT_FALSE(apart.MoveAwayFrom(other));
    EXPECT_BOX_NEAR(apart, 3, 4, 0, 1);
    RangeR12D touching(2, 3, 0, 1);
    // Sharing only the side x = 2 is no overlap, so nothing needs to move.
    EXPECT_FALSE(touching.MoveAwayFrom(other));
}

}  // namespace
}  // namespace ZQ
