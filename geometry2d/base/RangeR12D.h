#pragma once
// The axis-aligned box of the library: an x and a y interval. Bounding boxes, view windows, label rectangles,
// grid extents and parameter domains are boxes.
//
// Corners: 0 (xmin, ymin), 1 (xmax, ymin), 2 (xmax, ymax), 3 (xmin, ymax), counter-clockwise in a y-up frame.
// Side i runs from corner i to corner (i + 1) mod 4: 0 bottom (+x), 1 right (+y), 2 top (−x), 3 left (−y).
// Aspect and ratio always mean height / width.
// The members on points and arcs live in primitives/RangeR12D_points.cpp, the debug dump in
// primitives/RangeR12D_dump.cpp, GetSide in regions/RangeR12D_segment.cpp.
#include <string>
#include <utility>

#include "generation/Generation.h"

#include <cinttypes>

#include "geometry2d/base/Range2D.h"
#include "platform/afx/CObject.h"
#include "platform/xml/XmlElement.h"
#include "siblings/wqcore32/RangeR1.h"

class CRect;
struct ISection;

namespace ZQ {

class MArc;
class PCExBase;
class Point2D;
class Segment2D;
class Zq2d;

// A plain pair of coordinates handed back by value.
struct ZQ2D {
    double x;
    double y;
};

// A point on a box's boundary: a side and a length along it from the side's start corner.
struct RectangleEdgePosition {
    BYTE m_nSide = 0;
    double m_dParam = 0.0;
};

class AFX_EXT_CLASS RangeR12D : public CObject {
public:
    // Below this a width makes the aspect undefined, and aspect targets are ignored.
    static constexpr double kMinAspectWidth = 1e-5;
    // Two aspects closer than this need no bounding rectangle of their own.
    static constexpr double kAspectMatch = 0.001;
    // Below this largest dimension SetAspectRatio(aspect, true) starts from a unit width.
    static constexpr double kMinGrowDimension = 1e-8;
    // With SetAspectRatio(aspect, false) targets from this on keep the height, smaller ones the width.
    static constexpr double kTallAspect = 1.1;
    // The XML form: "Rg2" holding the x range as "C0" and the y range as "C1".
    static constexpr LPCSTR kXmlElement = "Rg2";
    static constexpr LPCSTR kXmlRange[2] = {"C0", "C1"};

    // Both ranges empty.
    RangeR12D() = default;
    RangeR12D(const RangeR12D& other) : CObject(other), m_range{other.m_range[0], other.m_range[1]} {}
    // [a, b] on both axes.
    RangeR12D(double a, double b);
    RangeR12D(double x0, double x1, double y0, double y1);
    // x from left to right, y from top to bottom.
    explicit RangeR12D(const CRect& rect);
    RangeR12D& operator=(const RangeR12D& other);
    ~RangeR12D() override = default;

    RangeR1& operator[](int nAxis) { return m_range[nAxis]; }
    const RangeR1& operator[](int nAxis) const { return m_range[nAxis]; }

    void Copy(const RangeR12D& other) { *this = other; }
    void Copy(const CRect& rect);
    // left = xmin, right = xmax, top = ymin, bottom = ymax, each truncated toward zero.
    void CopyTo(CRect& rect) const;
    // Axis 0 or 1: that range; 2 or more: both.
    void Set(BYTE nAxis, double a, double b);
    void Set(double x0, double x1, double y0, double y1);
    // Axis 0 or 1 takes the range; any other axis nothing.
    void SetRange(BYTE nAxis, const RangeR1& range);
    void Reset();
    void SetEmpty();
    // Exchanges the x and y ranges.
    void Swap();
    // A quarter turn about the origin, counter-clockwise with the flag, clockwise without.
    void Rotate(bool bCounterClockwise);

    double GetDimension(BYTE nAxis) const { return m_range[nAxis].GetLength(); }
    void GetDimensions(double aSize[2]) const;
    std::pair<double, double> GetSize() const;
    double GetMaxDimension() const;
    double GetMinDim() const;
    double GetDiagLengthSq() const;
    double GetDiagLength() const;
    // height / width; 1e307 for a width below 1e-10.
    double GetRatio() const;
    // height / width; 1e307 for a width below kMinAspectWidth.
    double GetAspectRatio() const;
    bool IsLandscape() const { return GetAspectRatio() < 1.0; }
    // The first axis whose range is not empty; −1 when both are.
    int FindNonEmpty() const;
    bool IsEmpty() const { return m_range[0].IsEmpty() || m_range[1].IsEmpty(); }
    void GetCenter(Zq2d& centre) const;
    // Corner i into the point; 4 or more leave it unchanged, any i but 0, 1, 2 gives corner 3.
    void GetCorner(int i, Point2D& point) const;
    void GetCorners(double aCorners[4][2]) const;

    // The box's closed outline in a section of the outside debugging viewer: corners 0, 1, 2, 3 and 0 again
    // at z = 0; null for an empty box or without a viewer.
    ISection* CreateDump() const;
    // Shows the outline in the debugging viewer under the box's address.
    void Dp() const;
    static constexpr const char* kDumpName = "RangeR12D %#8" PRIxPTR;
    static constexpr int kDumpPoints = 5;
    // Side i (corner i to corner i + 1) into the segment; the segment's SetQ result.
    bool GetSide(int i, Segment2D& side) const;
    // The fixed coordinate of a side: 0 ymin, 1 xmax, 2 ymax, 3 xmin.
    double GetSidePosition(BYTE nSide) const;
    // The limit (0 lower, 1 upper) of the side's running axis at which travel along it starts.
    static int GetLimitFirst(BYTE nSide, bool bForward);
    // Whether travel along the side runs toward increasing coordinate.
    static bool IsPositiveDirect(BYTE nSide, bool bForward);

    // The point at fractions (u, v) of the ranges.
    ZQ2D GetPoint(double u, double v) const;
    void GetPoint(double u, double v, Point2D& point) const;
    // Knot i of n segments on x, knot j of m on y.
    Zq2d GetPoint(int i, int n, int j, int m) const;
    // Fractions of the ranges to coordinates.
    void FromUniQuad(double& u, double& v) const;
    // Coordinates to fractions of the ranges; nothing is written unless both convert. With bClamp a point
    // outside is first brought into the box. False when the conversion fails.
    bool ToUniQuad(double& x, double& y, bool bClamp) const;
    void ToRange(double& x, double& y) const;
    // Each coordinate replaced by its fraction of its range, clamped into [0, 1].
    void Normalise(Point2D& point) const;
    // A point mapped linearly from this box onto the other.
    void Map(double& x, double& y, const RangeR12D& other) const;
    // This box replaced by its image under the linear map from a onto b.
    void Map(const RangeR12D& a, const RangeR12D& b);
    Range2D::ELocn GetPointLocation(double x, double y) const;
    // Both coordinates inside within 1e-10.
    bool In(const double p[2]) const { return IsIn(p[0], p[1]); }
    bool IsIn(double x, double y) const;
    // Both coordinates inside by more than the tolerance.
    bool IsInOpen(const double p[2], double dTolerance) const;
    void GetEdgePoint(const RectangleEdgePosition& position, Point2D& point) const;
    // Moves the box so that its edge point at the position lies on the point.
    void SetPositionByEdgePoint(const RectangleEdgePosition& position, const Point2D& point);

    // True when either range grew.
    bool Unite(const RangeR12D& other);
    void Include(const RangeR12D& other) { Unite(other); }
    RangeR12D& operator+=(const RangeR12D& other);
    // Grows the box to hold the point; true when it grew.
    bool Include(double x, double y);
    // A null point is ignored.
    bool Include(const Point2D* pPoint);
    // Grows the box by the arc's bounding box.
    void IncludeArc(const MArc& arc);
    // Keeps the common part, x first; false at the first axis without one (the y range then untouched).
    bool Intersect(const RangeR12D& other);
    // The ranges share a point (bOpen false) or a stretch longer than 1e-10 (bOpen true) on both axes.
    bool IsIntersection(const RangeR12D& other, bool bOpen) const;
    bool IsEmptyIntersection(const RangeR12D& other) const;
    // The common part is not empty and its shorter side exceeds the tolerance.
    bool IsOpenIntersection(const RangeR12D& other, double dTolerance) const;
    // The boxes touch without overlapping.
    bool IsContact(const RangeR12D& other) const;
    // The other box lies in this one.
    bool IsIn(const RangeR12D& other) const;
    bool IsInsideOf(const RangeR12D& other) const;
    bool IsSame(const RangeR12D& other, double dTolerance) const;
    // Slides this box out of an overlapping other along the line of their centres (to the left when the
    // centres coincide) until the two only touch; false, nothing moved, when they do not overlap.
    bool MoveAwayFrom(const RangeR12D& other);

    void Translate(double dx, double dy);
    void SetCenter(double x, double y);
    // Moves the other box so that its centre on each axis is this one's.
    void Center(RangeR12D& other) const;
    // Moves this box so that its centre is the other's.
    void Center2(const RangeR12D& other);
    void Expand(double d) { Expand(d, d); }
    void Expand(double dx, double dy);
    // Grows the box to reach at least the margin beyond the other on every side.
    void AddMargin(const RangeR12D& other, double dMargin);
    // Each range's length grows by 2·f times itself.
    void Scale(double f);
    // Each range's length times f about its centre.
    void Scale2(double f);
    // Every range shorter than 1e-10 gets the length.
    void MakeValid(double dLength);

    // Aspect operations (aspects of kMinAspectWidth or less are ignored; lengths change about the centre).
    // nKeep 1 keeps the height, anything else the width.
    void SetAspect(double dAspect, BYTE nKeep);
    // The side that is too long for the aspect shrinks.
    void SetAspectRatio(double dAspect);
    // With bGrow the side that is too short grows; without, targets from kTallAspect on keep the height and
    // smaller ones the width.
    void SetAspectRatio(double dAspect, bool bGrow);
    // Keeps the sum of width and height.
    void SetAspectRatio2(double dAspect);
    // The axis gets the length and the other axis follows so that the aspect stays (the last flag is not used).
    void SetLength(BYTE nAxis, double dLength, bool bKeepCentre, bool bUnused = false);
    // The largest rectangle of the aspect that fits the box.
    void FitRectangle(double dAspect, double& w, double& h) const;

    // Scales the box about its centre by the larger factor that adds twice the margins; an axis without length
    // cannot be scaled and grows by its margin.
    void ExpandKeepAspect(const double aMargins[2]);
    // out becomes this box widened to the aspect, then expanded with margins, which the call updates to what
    // the widening already gave.
    void GetBoundingRectangle(double aMargins[2], double dAspect, RangeR12D& out) const;
    // Margins as fractions of the axis lengths.
    void GetBoundingRectangle2(const double aFractions[2], double dAspect, RangeR12D& out) const;
    void GetBoundingRectangle(double dFraction, double dAspect, RangeR12D& out) const;

    // The two ranges' texts joined by a comma.
    std::string ToString() const;
    // The XML form; on loading the box changes only when "Rg2" with both ranges loads, and null is answered
    // otherwise.
    platform::XmlElement PersistXML(PCExBase& context);

    RangeR1 m_range[2];
};

}  // namespace ZQ
