/*
 * Does the geometry of an axis-aligned label box, held as centre and half sizes and turned into a
 * range box when interval operations are needed. Moves change the centre and leave the half sizes
 * alone, except that CopyRectangle derives both from a box. The half-diagonal is cached on first
 * use and is not refreshed when the half sizes change, so Reset has to come before GetDiag after a
 * resize.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/LabelRect.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/Rectangle.h"
#include "geometry2d/regions/Segment2D.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

void LabelRect::Copy(const LabelRect& other)
{
    m_anchor = other.m_anchor;
    m_centre = other.m_centre;
    m_dHalf[0] = other.m_dHalf[0];
    m_dHalf[1] = other.m_dHalf[1];
    m_dMargin = other.m_dMargin;
    m_dDiag = other.m_dDiag;
}

void LabelRect::Reset()
{
    m_bPlaced = false;
    m_dDiag = kDiagUnset;
    m_bAnchorInside = false;
}

void LabelRect::GetCorner(unsigned char i, Point2D& p) const
{
    if (i > 3)
        return;
    // The signs run (-,-), (+,-), (+,+), (-,+) for corners 0 to 3.
    const double sx = i == 0 || i == 3 ? -1.0 : 1.0;
    const double sy = i < 2 ? -1.0 : 1.0;
    p.Set(m_centre.m_x + sx * m_dHalf[0], m_centre.m_y + sy * m_dHalf[1]);
}

double LabelRect::GetCornerPolarAngle(unsigned char i) const
{
    if (m_dHalf[0] <= kMinHalfSize || i > 3)
        return kNoAngle;
    const double a = std::atan2(m_dHalf[1], m_dHalf[0]);
    // The angles ascend from corner 0 to corner 3, which GetSideInDirection relies on. A square
    // label gives -3/4, -1/4, 1/4 and 3/4 of pi.
    const double aAngles[4] = {a - zPi, -a, a, zPi - a};
    return aAngles[i];
}

double LabelRect::GetDiag()
{
    if (m_dHalf[0] <= kMinHalfSize || m_dHalf[1] <= kMinHalfSize)
        return 0.0;
    // A negative value marks the cache as empty; a real diagonal is positive here because both
    // half sizes passed the test above.
    if (m_dDiag < 0.0)
        m_dDiag = std::sqrt(m_dHalf[0] * m_dHalf[0] + m_dHalf[1] * m_dHalf[1]);
    return m_dDiag;
}

void LabelRect::GetRectangle(RangeR12D& box) const
{
    box.Set(m_centre.m_x - m_dHalf[0], m_centre.m_x + m_dHalf[0], m_centre.m_y - m_dHalf[1],
            m_centre.m_y + m_dHalf[1]);
}

void LabelRect::CopyRectangle(const RangeR12D& box)
{
    // The inverse of GetRectangle, for both axes.
    for (int i = 0; i < 2; ++i) {
        m_centre[i] = box[i].GetCenter();
        m_dHalf[i] = 0.5 * box[i].GetLength();
    }
}

void LabelRect::GetRange(unsigned char nAxis, RangeR1& range) const
{
    const int i = nAxis == 0 ? 0 : 1;
    range.Set(m_centre[i] - m_dHalf[i], m_centre[i] + m_dHalf[i]);
}

double LabelRect::GetEdgePosition(unsigned char nSide) const
{
    switch (nSide) {
    case 0:
        return m_centre.m_y - m_dHalf[1];
    case 1:
        return m_centre.m_x + m_dHalf[0];
    case 3:
        return m_centre.m_x - m_dHalf[0];
    default:
        return m_centre.m_y + m_dHalf[1];
    }
}

double LabelRect::GetSliderRangeExternalPosition(unsigned char nSide, const double aExtra[2]) const
{
    switch (nSide) {
    case 0:
        // aExtra is indexed by axis, not by side, so opposite sides share one value.
        return m_centre.m_y - (m_dHalf[1] + aExtra[1]);
    case 1:
        return m_centre.m_x + (m_dHalf[0] + aExtra[0]);
    case 3:
        return m_centre.m_x - (m_dHalf[0] + aExtra[0]);
    default:
        return m_centre.m_y + (m_dHalf[1] + aExtra[1]);
    }
}

void LabelRect::GetSideVector(unsigned char nSide, Point2D& v)
{
    switch (nSide) {
    case 0:
        v.Set(1.0, 0.0);
        break;
    case 1:
        v.Set(0.0, 1.0);
        break;
    case 2:
        v.Set(-1.0, 0.0);
        break;
    default:
        v.Set(0.0, -1.0);
        break;
    }
}

// Expects an angle in the range of atan2, from -pi to pi.
unsigned char LabelRect::GetSideInDirection(double dAngle) const
{
    double c[4];
    for (unsigned char i = 0; i < 4; ++i)
        c[i] = GetCornerPolarAngle(i);
    // The left side straddles the jump from pi to -pi, so it takes both ends of the range. For a
    // square label, angle 0 passes this test and the next and falls below c[2], giving side 1.
    // Without width every c is kNoAngle, so any ordinary angle ends here.
    if (dAngle < c[0] || dAngle > c[3])
        return 3;
    if (dAngle < c[1])
        return 0;
    if (dAngle < c[2])
        return 1;
    return 2;
}

void LabelRect::GetEdgePoint(const RectangleEdgePosition& e, Zq2d& p) const
{
    RangeR12D box;
    GetRectangle(box);
    Point2D pt;
    box.GetEdgePoint(e, pt);
    p.Set(pt.m_x, pt.m_y);
}

void LabelRect::SetPositionByEdgePoint(const RectangleEdgePosition& e, const Zq2d& p)
{
    // The edge point is located at the present centre and the centre is shifted by the remaining
    // difference. An edge point at (3, 1) sent to (5, 1) moves the centre by 2 in x.
    Zq2d edge;
    GetEdgePoint(e, edge);
    m_centre.m_x += p.m_x - edge.m_x;
    m_centre.m_y += p.m_y - edge.m_y;
}

void LabelRect::SetCornerLocation(unsigned char nCorner, const Point2D& p)
{
    // The signs are opposite to those in GetCorner, since this goes from the corner back to the
    // centre. Corner 2 on (10, 5) with half sizes 3 and 1 puts the centre at (7, 4).
    const double sx = nCorner == 0 || nCorner >= 3 ? 1.0 : -1.0;
    const double sy = nCorner < 2 ? 1.0 : -1.0;
    m_centre.Set(p.m_x + sx * m_dHalf[0], p.m_y + sy * m_dHalf[1]);
}

void LabelRect::MakeNeigbour(unsigned char nSide, bool /*bDir*/, RangeR12D& other) const
{
    const int nAxis = nSide == 1 || nSide == 3 ? 0 : 1;
    // Right and top sides take the other box's lower limit, left and bottom sides its upper limit,
    // so it ends up outside.
    const int nLimit = nSide == 1 || nSide == 2 ? 0 : 1;
    other[nAxis].SetLimitKeepLength(nLimit, GetEdgePosition(nSide));
}

bool LabelRect::IsInterference(const LabelRect* pOther) const
{
    RangeR12D a;
    RangeR12D b;
    GetRectangle(a);
    pOther->GetRectangle(b);
    return a.IsIntersection(b, true);
}

void LabelRect::MoveAwayFrom(const LabelRect* pOther)
{
    if (pOther == this)
        return;
    RangeR12D box;
    RangeR12D other;
    GetRectangle(box);
    pOther->GetRectangle(other);
    // Written back only after a real move, so an untouched label keeps its exact centre and half
    // sizes.
    if (box.MoveAwayFrom(other))
        CopyRectangle(box);
}

void LabelRect::UpdateAttachPoint()
{
    Rectangle inset;
    GetRectangle(inset);
    // With half sizes 4 and 1 and a margin of 2, the rectangle shrinks to half sizes 2 and 0.
    if (m_dMargin > kMinHalfSize) {
        // A margin wider than the label would turn the rectangle inside out; it shrinks to its centre at most.
        inset.Expand(-std::min(m_dMargin, m_dHalf[0]), -std::min(m_dMargin, m_dHalf[1]));
    }
    Segment2D ray;
    // No direction can be formed when the anchor coincides with the centre.
    if (!ray.SetEnds(Point2D(m_centre.m_x, m_centre.m_y), Point2D(m_anchor.m_x, m_anchor.m_y)))
        return;
    Point2D exit;
    if (inset.GetSegmRayIntersection(ray, exit))
        m_ptAttach.Set(exit.m_x, exit.m_y);
}

double LabelRect::GetSideLength(unsigned char nSide) const
{
    // Sides 1 and 3 run along y, so their length comes from the half height.
    return 2.0 * (nSide == 1 || nSide == 3 ? m_dHalf[1] : m_dHalf[0]);
}

}  // namespace ZQ
