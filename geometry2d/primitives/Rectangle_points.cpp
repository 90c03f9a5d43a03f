/*
 * Answers point and distance questions for a rectangle placed anywhere. Side points and point
 * locations are handed to Rect, which has its corner at the origin: ToDIRect supplies the size,
 * and the minimum of each range is taken off a point going in or added by FromDIRect to one coming
 * out. The distance methods work on the two ranges directly, axis by axis.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rectangle.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/PointRect.h"
#include "geometry2d/primitives/LineEnds.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void Rectangle::FromDIRect(Point2D& point) const
{
    point.Set(point.m_x + m_range[0].GetMin(), point.m_y + m_range[1].GetMin());
}

void Rectangle::GetSide(BYTE i, MLine& line) const
{
    const int nSide = std::min<int>(i, 3);
    Point2D p;
    Point2D q;
    GetCorner(nSide, p);
    GetCorner((nSide + 1) % 4, q);
    LineEnds::Set(line, p, q);
}

void Rectangle::GetSidePoint(BYTE nSide, double t, Point2D& point) const
{
    Rect size;
    ToDIRect(size);
    size.GetSidePoint(nSide, t, point);
    FromDIRect(point);
}

void Rectangle::GetSidePointParam(BYTE nSide, double s, Point2D& point) const
{
    Rect size;
    ToDIRect(size);
    size.GetSidePointParam(nSide, s, point);
    FromDIRect(point);
}

void Rectangle::Position(BYTE nCorner, const Point2D& p, const Rect& size)
{
    // p is where corner nCorner goes: corner 2 at (10, 8) with a 4 by 3 size gives x from 6 to 10
    // and y from 5 to 8.
    const double x0 = nCorner == 1 || nCorner == 2 ? p.m_x - size.m_dWidth : p.m_x;
    const double y0 = nCorner == 2 || nCorner == 3 ? p.m_y - size.m_dHeight : p.m_y;
    Set(x0, x0 + size.m_dWidth, y0, y0 + size.m_dHeight);
}

Rect::ELocn Rectangle::GetPointLocation(const Point2D& point) const
{
    Rect size;
    ToDIRect(size);
    return size.GetPointLocation(Point2D(point.m_x - m_range[0].GetMin(), point.m_y - m_range[1].GetMin()));
}

int Rectangle::GetSide(const Point2D& point) const
{
    // A corner belongs to two sides, so it gets kNoSide, as an inside or outside point does.
    if (GetPointLocation(point) != Rect::eLocnEdge)
        return Rect::kNoSide;
    PointRect r;
    const double p[2] = {point.m_x, point.m_y};
    GetPointLocation(p, r);
    return r.m_nLocn == Rect::eLocnEdge ? r.m_nSide : Rect::kNoSide;
}

double Rectangle::Dist(const Point2D& point, Point2D* pNearest) const
{
    const double x = RangeR1::ToRange(m_range[0].GetMin(), m_range[0].GetMax(), point.m_x);
    const double y = RangeR1::ToRange(m_range[1].GetMin(), m_range[1].GetMax(), point.m_y);
    const double d = std::hypot(point.m_x - x, point.m_y - y);
    // For a point in the rectangle the result is 0 and pNearest keeps its old value.
    if (d > 0.0 && pNearest)
        pNearest->Set(x, y);
    return d;
}

double Rectangle::DistBoundary(const Point2D& point) const
{
    const double d = Dist(point, nullptr);
    if (d > 0.0)
        return d;
    // Inside, the result is minus the distance to the nearest side: in 0..10 by 0..4 the point (3,
    // 1) gives -1.
    return -std::min({point.m_x - m_range[0].GetMin(), m_range[0].GetMax() - point.m_x,
                      point.m_y - m_range[1].GetMin(), m_range[1].GetMax() - point.m_y});
}

double Rectangle::Dist(const Rectangle& other, Point2D* pThis, Point2D* pOther) const
{
    Point2D p;
    Point2D q;
    if (!pThis)
        pThis = &p;
    if (!pOther)
        pOther = &q;
    bool bSeparated[2];
    double aThis[2];
    double aOther[2];
    for (int i = 0; i < 2; ++i) {
        RangeR1 common(m_range[i]);
        bSeparated[i] = !common.Intersect(other.m_range[i]);
        if (!bSeparated[i]) {
            // Where the ranges overlap, both points share this coordinate, so a gap can lie along
            // the other axis alone.
            aThis[i] = aOther[i] = common.GetMin();
        } else {
            const bool bAfter = m_range[i].IsAfter(other.m_range[i], 0.0) == 1;
            aThis[i] = m_range[i].GetEnd(bAfter);
            aOther[i] = other.m_range[i].GetEnd(!bAfter);
        }
    }
    // Rectangles that overlap on both axes have no gap; the output points stay unwritten.
    if (!bSeparated[0] && !bSeparated[1])
        return -1.0;
    pThis->Set(aThis[0], aThis[1]);
    pOther->Set(aOther[0], aOther[1]);
    // Apart on both axes, the nearest points are corners: (2, 2) and (5, 6) give 5.
    if (bSeparated[0] && bSeparated[1])
        return pThis->Dist(pOther);
    const int nGapAxis = bSeparated[0] ? 0 : 1;
    return m_range[nGapAxis].GetDist(other.m_range[nGapAxis], false);
}

double Rectangle::GetEdgePath(const double* p) const
{
    PointRect r;
    const Point2D point(p[0], p[1]);
    const Rect::ELocn eLocn = GetPointLocation(point);
    if (eLocn != Rect::eLocnEdge && eLocn != Rect::eLocnCorner)
        return -1.0;
    GetPointLocation(p, r);
    const int nSide = r.m_nSide;
    const bool bCorner = r.m_nLocn == Rect::eLocnCorner;
    // n counts the whole sides added below: at a corner, m_nSide 1 gives n = 2, so one length of
    // each dimension is summed.
    const int n = bCorner ? 3 - nSide : (nSide == 3 ? 3 : 2 - nSide);
    double dPath = 0.0;
    for (int k = 0; k < n; ++k)
        dPath += GetDimension(k % 2 == 0 ? 0 : 1);
    if (bCorner)
        return dPath;
    const int nAxis = n % 2 == 0 ? 0 : 1;
    return dPath + m_range[nAxis].GetRatio(p[nAxis]);
}

}  // namespace ZQ
