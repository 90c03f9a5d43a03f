/*
 * Converts between an axis-aligned range and its points, corners and sides, and moves or grows the
 * range to fit other shapes. Point mapping treats the axes separately, while edge positions and
 * contact moves go through a temporary Rectangle built from the range.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/RangeR12D.h"

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Zq2d.h"
#include "geometry2d/regions/Rectangle.h"
#include "geometry2d/regions/Segment2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

void RangeR12D::GetCenter(Zq2d& centre) const { centre.Set(m_range[0].GetCenter(), m_range[1].GetCenter()); }

void RangeR12D::GetCorner(int i, Point2D& point) const
{
    // An index of 4 or more leaves point unchanged; a negative one gives corner 3.
    if (i >= 4)
        return;
    double aCorners[4][2];
    GetCorners(aCorners);
    const int k = i >= 0 && i <= 2 ? i : 3;
    point.Set(aCorners[k][0], aCorners[k][1]);
}

bool RangeR12D::GetSide(int i, Segment2D& side) const
{
    GetCorner(i, side.m_origin);
    Point2D end;
    // The index is reduced first, as GetCorner would ignore 4 and leave end unset.
    GetCorner(ZGroup::Factorize(4, i + 1), end);
    return side.SetQ(end);
}

void RangeR12D::GetPoint(double u, double v, Point2D& point) const
{
    point[0] = m_range[0].GetPoint(u);
    point[1] = m_range[1].GetPoint(v);
}

Zq2d RangeR12D::GetPoint(int i, int n, int j, int m) const
{
    return Zq2d(m_range[0].GetPoint(i, n), m_range[1].GetPoint(j, m));
}

void RangeR12D::Normalise(Point2D& point) const
{
    point[0] = m_range[0].GetNormalised(point[0]);
    point[1] = m_range[1].GetNormalised(point[1]);
}

void RangeR12D::GetEdgePoint(const RectangleEdgePosition& position, Point2D& point) const
{
    Rectangle(*this).GetSidePointParam(position.m_nSide, position.m_dParam, point);
}

// Shifts without resizing: an edge point at (2,0) wanted at (5,1) moves the range by (3,1).
void RangeR12D::SetPositionByEdgePoint(const RectangleEdgePosition& position, const Point2D& point)
{
    Point2D edge;
    GetEdgePoint(position, edge);
    Translate(point.m_x - edge.m_x, point.m_y - edge.m_y);
}

bool RangeR12D::Include(const Point2D* pPoint) { return pPoint && Include(pPoint->m_x, pPoint->m_y); }

void RangeR12D::IncludeArc(const MArc& arc)
{
    RangeR12D box;
    arc.GetRangeR1(box);
    Include(box);
}

bool RangeR12D::MoveAwayFrom(const RangeR12D& other)
{
    if (!IsOpenIntersection(other, zTolerance))
        return false;
    Zq2d centre;
    Zq2d otherCentre;
    GetCenter(centre);
    other.GetCenter(otherCentre);
    // Points from the other centre to this one, the way to move out. Coinciding centres give no
    // direction, so left is used.
    Zq2d dir(centre);
    dir -= otherCentre;
    if (!dir.Normalise())
        dir.Set(-1.0, 0.0);
    Rectangle moved(*this);
    Rectangle(other).MakeContactInDirection(dir, moved);
    Copy(moved);
    return true;
}

}  // namespace ZQ
