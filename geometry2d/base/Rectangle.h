#pragma once
// The axis-aligned rectangle with geometry: a box (RangeR12D, same corner and side numbering) with distances,
// boundary walks and the intersections of lines, segments and rays with its boundary. The members on points and
// sides live in primitives/Rectangle_points.cpp, GetStrip in strips/Rectangle_strip.cpp and the intersections in
// regions/Rectangle_intersect.cpp.
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/base/Rect.h"
#include "geometry2d/base/RangeR12D.h"

namespace ZQ {

class Lineal2D;
class MLine;
class MLineStrip;
class PointRect;
class RectIntersInfo;
class Segment2D;
class Triangle2D;
class Zq2d;

class AFX_EXT_CLASS Rectangle : public RangeR12D {
public:
    // Below this a side has no length.
    static constexpr double kMinSide = 1e-10;
    // A ray that starts closer than this to the face it heads for has no way out through it.
    static constexpr double kMinRayGap = 1e-15;

    // Empty.
    Rectangle() = default;
    Rectangle(const Rectangle&) = default;
    explicit Rectangle(const RangeR12D& box) : RangeR12D(box) {}
    Rectangle(double x0, double x1, double y0, double y1) : RangeR12D(x0, x1, y0, y1) {}
    // The unit square with the flag, else empty.
    explicit Rectangle(bool bUnit);
    Rectangle& operator=(const Rectangle&) = default;

    using RangeR12D::GetCorner;
    using RangeR12D::GetPointLocation;
    using RangeR12D::GetSide;

    // Each axis keeps its lower limit and takes its length times (divided by) r's; nothing unless r has length
    // on both axes.
    Rectangle& operator*=(const Rectangle& r);
    Rectangle& operator/=(const Rectangle& r);
    // Both sides at least kMinSide long.
    bool IsValidGeom() const;
    double GetSideLength(BYTE nAxis) const { return GetDimension(nAxis); }
    // The size rectangle of the same width and height.
    void ToDIRect(Rect& size) const;
    // A point given relative to the lower-left corner, made absolute.
    void FromDIRect(Point2D& point) const;
    // Corner i as two doubles; any other i writes nothing.
    void GetCorner(BYTE i, double* pCorner) const;
    // The line's existing ends set to side i; 3 or more give side 3.
    void GetSide(BYTE i, MLine& line) const;
    // The side point at fraction t (at length s) from the side's start corner.
    void GetSidePoint(BYTE nSide, double t, Point2D& point) const;
    void GetSidePointParam(BYTE nSide, double s, Point2D& point) const;
    // Appends the corners 0 to 3 as points and closes the strip: a closed point strip when it was empty.
    void GetStrip(MLineStrip& strip) const;
    // The box of the size placed with the corner at p.
    void Position(BYTE nCorner, const Point2D& p, const Rect& size);

    Rect::ELocn GetPointLocation(const Point2D& point) const;
    // Classifies the point into r (axis locations, location, side; with r's measure flag also the distance from
    // the start corner of its side); the location.
    Rect::ELocn GetPointLocation(const double* p, PointRect& r) const;
    // The side of a point on a side; Rect::kNoSide inside, outside or at a corner.
    int GetSide(const Point2D& point) const;
    // Per axis whether the coordinate lies within the tolerance of a limit (undetermined for an empty range).
    void IsNearBoundary(const double p[2], double dTolerance, ETri aNear[2]) const;
    using RangeR12D::IsIntersection;
    // The rectangle and the (counter-clockwise) triangle share a point: a vertex of one lies in the other, or a
    // side of the triangle crosses the rectangle.
    bool IsIntersection(const Triangle2D& triangle) const;

    // 0 inside, else the distance to the nearest point of the rectangle, which nearest receives.
    double Dist(const Point2D& point, Point2D* pNearest) const;
    // Dist outside; minus the distance to the nearest side inside.
    double DistBoundary(const Point2D& point) const;
    // The gap between two rectangles with its nearest points; −1 when they overlap or touch on both axes.
    double Dist(const Rectangle& other, Point2D* pThis, Point2D* pOther) const;
    // The position of a boundary point along the boundary, the way the walk measures it; −1 for a point off
    // the boundary.
    double GetEdgePath(const double* p) const;

    // The line against the rectangle: 0 no intersection, 1 one touching point, 2 two points, 3 the line runs
    // along a side. The record takes the points in order of increasing coordinate on the line's projectable
    // axis, and the kind.
    int GetLineIntersection(const Lineal2D& line, RectIntersInfo* pInfo) const;
    // The same with the points in order along the line.
    int GetLineIntersectionSorted(const Lineal2D& line, RectIntersInfo* pInfo) const;
    // The line parameters of the points as the range's lower and upper limits, unordered (one point gives a
    // range of one value); the count.
    int GetLineIntersection(const Lineal2D& line, RangeR1& range) const;
    // The count for the segment's supporting line.
    int GetLineIntersection(Segment2D segment) const;
    // The points that lie on the segment (the first when there is one); 3 when the segment runs along a side,
    // the record then holding the part of the side it covers (a segment on a side's line that only touches the
    // rectangle gives 1, one beyond it 0).
    int GetSegmentIntersection(const Segment2D& segment, RectIntersInfo* pInfo) const;
    // Where a ray from inside leaves the rectangle; false when it starts on or beyond the face it heads for, or
    // has no direction.
    bool GetRayIntersection(const Lineal2D& ray, Point2D& exit) const;
    // The exit point of the segment's ray when it lies inside the segment or at its end.
    bool GetSegmRayIntersection(const Segment2D& segment, Point2D& exit) const;

    // Moves the other rectangle along d from this one's centre until the two only touch.
    void MakeContactInDirection(const Zq2d& d, Rectangle& other) const;
};

}  // namespace ZQ
