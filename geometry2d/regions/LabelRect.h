#pragma once
// The text rectangle of a label: an axis-aligned box given by its centre and half sizes, belonging to an anchor
// point, with the point where a leader line from the anchor meets it. The base of the labels of both label
// arrangements (SmartRect around an outline, LabelRectFree without one).
//
// Corners 0 lower left, 1 lower right, 2 upper right, 3 upper left (counter-clockwise with y upwards); side i runs
// from corner i to corner i + 1 (mod 4): 0 bottom, 1 right, 2 top, 3 left. A side's fixed axis is y for sides 0
// and 2 and x for sides 1 and 3; its running axis is the other one.
//
// All members are public: the arrangements and their callers read and write them directly.
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class AFX_EXT_CLASS LabelRect {
public:
    // Half sizes not above this make a label without corner directions and without a diagonal.
    static constexpr double kMinHalfSize = 1e-10;
    // The half-diagonal cache before GetDiag.
    static constexpr double kDiagUnset = -1.0;
    // Corner polar angles of a label without width.
    static constexpr double kNoAngle = 1e307;

    LabelRect() = default;
    LabelRect(const LabelRect&) = default;
    LabelRect& operator=(const LabelRect&) = default;
    ~LabelRect() = default;

    // Anchor, centre, half sizes, margin and the half-diagonal cache; not the placed flag, the attach point or
    // the anchor-inside flag.
    void Copy(const LabelRect& other);
    // Not placed, no cached diagonal, anchor not inside.
    void Reset();

    // Corner i into p; an i above 3 leaves p unchanged.
    void GetCorner(unsigned char i, Point2D& p) const;
    // The direction of corner i seen from the centre; kNoAngle without width or for an i above 3.
    double GetCornerPolarAngle(unsigned char i) const;
    // The distance from the centre to a corner, cached; 0, nothing cached, for a label without width or height.
    double GetDiag();
    void GetRectangle(RangeR12D& box) const;
    // Centre and half sizes from the box; the half-diagonal cache is left alone.
    void CopyRectangle(const RangeR12D& box);
    // The label's interval on the axis (0 x, 1 y).
    void GetRange(unsigned char nAxis, RangeR1& range) const;
    // The side's fixed coordinate; an index above 3 counts as side 2.
    double GetEdgePosition(unsigned char nSide) const;
    // The same with the half size on the side's fixed axis enlarged by aExtra on that axis.
    double GetSliderRangeExternalPosition(unsigned char nSide, const double aExtra[2]) const;
    // The direction in which the side runs; any index above 2 gives side 3's.
    static void GetSideVector(unsigned char nSide, Point2D& v);
    // The side through which a ray from the centre at the polar angle leaves the label (3 for a label without
    // width).
    unsigned char GetSideInDirection(double dAngle) const;
    // The boundary point at the edge position.
    void GetEdgePoint(const RectangleEdgePosition& e, Zq2d& p) const;
    // Moves the label so that its edge point at the position lands on p.
    void SetPositionByEdgePoint(const RectangleEdgePosition& e, const Zq2d& p);
    // Moves the label so that the corner lies on p; any index above 2 counts as corner 3.
    void SetCornerLocation(unsigned char nCorner, const Point2D& p);
    // Moves the other box across the side along the side's fixed axis, keeping its size, so that it touches
    // the side from outside. The direction flag has no effect.
    void MakeNeigbour(unsigned char nSide, bool bDir, RangeR12D& other) const;
    // The rectangles share more than a touching line.
    bool IsInterference(const LabelRect* pOther) const;
    // Slides this label out of the other (nothing when the other is this label or they do not overlap).
    void MoveAwayFrom(const LabelRect* pOther);
    // The attach point: where the ray from the centre through the anchor leaves the rectangle inset by the
    // margin. Unchanged when the anchor lies inside that rectangle or on the centre.
    void UpdateAttachPoint();
    // The length of the side: twice the half size on its running axis.
    double GetSideLength(unsigned char nSide) const;

    Zq2d m_anchor;
    Zq2d m_centre;
    // Half width, half height.
    double m_dHalf[2] = {0.0, 0.0};
    double m_dMargin = 0.0;
    bool m_bPlaced = false;
    Point2D m_ptAttach;
    bool m_bAnchorInside = false;
    double m_dDiag = kDiagUnset;
};

}  // namespace ZQ
