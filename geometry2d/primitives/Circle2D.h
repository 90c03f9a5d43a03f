#pragma once
// A full circle: a radius about a centre. Circles are plain values (no element, no undo stack, no persistence);
// arcs hand their circle here for intersections, polylines build circles through three points and the
// rectangles and places of the regions use the rectangle intersections.
//
// Intersections fill the caller's point array from index 0 and answer the number of points written, or
// kInfinitePoints for coincident circles (callers test for a count above 2). Tolerances are zTolerance unless
// an operation names another.
#include "generation/Generation.h"

#include <cinttypes>

#include "geometry2d/primitives/Circle2DBase.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class Lineal2D;
class MArc;
class Range;
class Rect;
class Rectangle;

class AFX_EXT_CLASS Circle2D : public Circle2DBase {
public:
    // Where a point lies against the circle.
    enum ELocn : int {
        eLocnInside = 0,
        eLocnOn = 1,
        eLocnOutside = 2,
    };

    // The count of the crossings of coincident circles: the largest int.
    static constexpr int kInfinitePoints = 2147483647;
    // IntersectRectangle: the part inside is no single arc (or the circle has no radius).
    static constexpr int kRectNoArc = 3;
    // Centres closer than this are one centre.
    static constexpr double kConcentricTol = 1e-9;
    // A line passes through the centre when it is this near it, relative to radii above 1.
    static constexpr double kThroughCentreTol = 1e-10;
    // Near-tangent crossings of two circles are refined to lie on both within this.
    static constexpr double kOnCircleTol = 1e-9;
    static constexpr int kIterativeSteps = 10;
    // The debugging viewer's picture: the circle's name, applied to its address, and the number of equal steps
    // of its closed outline (one point more, the first again).
    static constexpr const char* kDumpName = "Circle2D %08" PRIxPTR;
    static constexpr int kDumpSteps = 36;

    // Radius 1 about the origin.
    Circle2D() = default;
    explicit Circle2D(double dRadius) : Circle2DBase(dRadius) {}
    Circle2D(const Point2D& centre, double dRadius);
    Circle2D(double x, double y, double dRadius);
    Circle2D(const Circle2D& other) = default;
    Circle2D& operator=(const Circle2D& other) = default;
    virtual ~Circle2D() = default;

    void Copy(const Circle2D& other);

    double GetArea() const;
    // The point at the polar angle about the centre.
    void GetPointPolar(double dAngle, Point2D& p) const;
    // atan2 about the centre, in (-pi, pi].
    double GetPolarAngle(const Point2D& p) const;
    // The tangent line through p: its direction is p - centre turned by +90 degrees.
    void GetTangent(const Point2D& p, Lineal2D& line) const;
    // The tolerance applies to radius^2 - distance^2.
    ELocn GetPointLocation(const Point2D& p, double dTol) const;
    // The largest coordinate of the circle's points, which sets the rounding of what is computed from it.
    double GetMagnitude() const;

    // The circle through points[0 .. 2]; false, unchanged, when two of them coincide or all lie on one line.
    bool DefineFromThreePoints(const Point2D* pPoints);
    // The arc of this circle from alpha counter-clockwise to betta. Throws GeometryException* for a radius below
    // the tolerance.
    void GetArc(double dAlpha, double dBetta, MArc& arc) const;

    // --- Distances (Circle2D_dist.cpp). The point outputs may be null. ---

    // | |p - centre| - radius |. *pbDefined tells whether p lies off the centre; only then is *pNearest written.
    double DistPt(const Point2D& p, bool* pbDefined, Point2D* pNearest) const;
    // The distance between the two circles as curves: the gap when apart or one inside the other, a negative
    // value when they cross (pOnThis, pOnOther then receive the two crossings). bUnique is cleared for
    // concentric circles, which have no nearest pair.
    double Dist(const Circle2D& other, bool& bUnique, Point2D* pOnThis, Point2D* pOnOther) const;
    // The distance to a segment, or to the full circle of a curved arc; negative when the segment passes closer
    // to the centre than the radius (the two outputs then receive its crossings with the circle's carrier).
    double Dist(const MLine& line, bool* pbUnique, Point2D* pOnCircle, Point2D* pOnLine) const;

    // --- Intersections (Circle2D_intersect.cpp). ---

    // Circles touch, and a line touches a circle, within the tolerance of a crossing computed from them
    // (MLine::GetCrossingTolerance of the largest coordinate): far from unit size a touching pair stays one point.
    int Intersect(const Circle2D& other, Point2D* pPoints) const;
    // With the infinite carrier line of a straight element, or with the full circle of a curved arc.
    int Intersect(const MLine& line, Point2D* pPoints) const;
    // The crossings that lie on the segment (location up to eLocnOnLine), first ones first, with their
    // locations. *pbInside (when given) tells whether a segment without crossings lies inside the circle.
    int IntersectSegment(const MLine& segment, Point2D* pPoints, MLine::ELocn* pLocns, bool* pbInside) const;
    // The same filter in compact form; counts other than 1 and 2 are passed on. dTol is the tolerance of the
    // computed crossings (MLine::GetCrossingTolerance).
    int IntersectCurvedSegment(const MLine& segment, Point2D* pPoints, MLine::ELocn* pLocns,
                               double dTol = zTolerance) const;
    // The segment meets the circle or lies inside it.
    bool IsSegmentIntersection(const MLine& segment, bool);
    // The polar angles about this centre of the part of this circle inside the other.
    void FindInternalAngleRange(const Circle2D& other, Range& range) const;
    // Moves an approximate crossing of the two circles onto both.
    void FindIntersectIterative(const Circle2D& other, Point2D& point) const;

    // --- Rectangles (Circle2D_rect.cpp). ---

    // The crossings with the sides of the rectangle, each corner once; room for eight points (null: count only).
    unsigned char GetIntersection(Rectangle& rectangle, Point2D* pPoints);
    // The part of the circle inside the size rectangle as an arc: 0 no crossing (the arc untouched), 1 a touching
    // point (both ends there), 2 the arc between two crossings, kRectNoArc when the part inside is not one arc.
    int IntersectRectangle(const Rect& rect, MArc& arc);

    // Dumps the circle to the library's debugging sink (Circle2D_dump.cpp): a black line strip around the
    // origin of a frame placed at the centre, named after the circle; nothing without the viewer's objects.
    void Dp() const;

    Point2D m_centre;

private:
    // The circles' crossings for this radius not below the other's.
    int IntersectLarger(const Circle2D& other, Point2D* pPoints) const;
    double DistLarger(const Circle2D& other, bool& bUnique, Point2D* pOnThis, Point2D* pOnOther) const;
};

}  // namespace ZQ
