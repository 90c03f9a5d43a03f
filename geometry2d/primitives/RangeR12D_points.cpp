/*
 * Gives the box's corner, parameter and edge operations in terms of Point2D.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"

#include "geometry2d/base/Rectangle.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

void RangeR12D::GetCorner(int i, Point2D& point) const
{
    // From 4 on the point stays as it was, while a negative index falls through to corner 3.
    if (i >= 4)
        return;
    double aCorners[4][2];
    GetCorners(aCorners);
    const int k = i >= 0 && i <= 2 ? i : 3;
    point.Set(aCorners[k][0], aCorners[k][1]);
}

void RangeR12D::GetPoint(double u, double v, Point2D& point) const
{
    point[0] = m_range[0].GetPoint(u);
    point[1] = m_range[1].GetPoint(v);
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

void RangeR12D::SetPositionByEdgePoint(const RectangleEdgePosition& position, const Point2D& point)
{
    Point2D edge;
    GetEdgePoint(position, edge);
    // The whole box moves by the gap between the target and the present edge point.
    Translate(point.m_x - edge.m_x, point.m_y - edge.m_y);
}

bool RangeR12D::Include(const Point2D* pPoint) { return pPoint && Include(pPoint->m_x, pPoint->m_y); }

void RangeR12D::IncludeArc(const MArc& arc)
{
    // The arc's bounds go into a box of their own first, so what this box already covers is kept.
    RangeR12D box;
    arc.GetRangeR1(box);
    Include(box);
}

}  // namespace ZQ
