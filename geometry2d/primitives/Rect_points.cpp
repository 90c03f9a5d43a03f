/*
 * Works out corners, sides and point locations of a rectangle that has its lower left corner at
 * the origin, so only width and height matter. Corners run counter-clockwise from there, and side
 * i goes from corner i to the next one. Sides, corner vectors and side points are built on
 * GetCorner, and so is the test by which GetPointLocation tells a corner from an edge.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rect.h"

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/LineEnds.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

void Rect::GetCorner(BYTE i, Point2D& point) const
{
    // For width 10 and height 4 the corners 0 to 3 are (0, 0), (10, 0), (10, 4) and (0, 4).
    const bool bRight = i == 1 || i == 2;
    const bool bTop = i >= 2;
    point.Set(bRight ? m_dWidth : 0.0, bTop ? m_dHeight : 0.0);
}

int Rect::GetCorner(const Point2D& point) const
{
    for (BYTE i = 0; i < kCorners; ++i) {
        Point2D corner;
        GetCorner(i, corner);
        if (point.IsSame(&corner, zTolerance))
            return i;
    }
    return -1;
}

void Rect::GetSide(int i, MLine& line) const
{
    if (i < 0 || i >= kCorners)
        return;
    Point2D p;
    Point2D q;
    GetCorner(static_cast<BYTE>(i), p);
    GetCorner(static_cast<BYTE>((i + 1) % kCorners), q);
    LineEnds::Set(line, p, q);
}

void Rect::GetSideVector(BYTE nSide, bool bForward, Point2D& v) { v.SetPolar(1.0, GetSidePolarAngle(nSide, bForward)); }

int Rect::GetTouchCorner(const Point2D& v, bool bFlag)
{
    const int q = v.GetQuadrant(bFlag);
    return ZGroup::Factorize(kCorners, bFlag ? q + 1 : q - 1);
}

void Rect::GetVect(BYTE nCorner1, BYTE nCorner2, Point2D& v) const
{
    Point2D a;
    Point2D b;
    GetCorner(nCorner1, a);
    GetCorner(nCorner2, b);
    v.Set(b.m_x - a.m_x, b.m_y - a.m_y);
}

void Rect::GetSidePoint(BYTE nSide, double t, Point2D& point) const
{
    Point2D a;
    Point2D b;
    GetCorner(nSide, a);
    GetCorner(static_cast<BYTE>(ZGroup::Factorize(kCorners, nSide + 1)), b);
    point.Set(a.m_x + t * (b.m_x - a.m_x), a.m_y + t * (b.m_y - a.m_y));
}

void Rect::GetSidePointParam(BYTE nSide, double s, Point2D& point) const
{
    // Here s is a length, not a fraction: on a 10 by 4 rectangle, side 1 with s = 3 gives (10, 3).
    Point2D a;
    Point2D dir;
    GetCorner(nSide, a);
    GetVect(nSide, static_cast<BYTE>(ZGroup::Factorize(kCorners, nSide + 1)), dir);
    dir.Normalize();  // a side without length leaves the point at its corner
    point.Set(a.m_x + s * dir.m_x, a.m_y + s * dir.m_y);
}

double Rect::GetOrientation(const Point2D& p, const Point2D& q) const
{
    const Point2D centre(0.5 * m_dWidth, 0.5 * m_dHeight);
    return centre.GetOrientation(&p, &q);
}

bool Rect::In(const Point2D& point) const
{
    return point.m_x >= -zTolerance && point.m_x <= m_dWidth + zTolerance && point.m_y >= -zTolerance &&
           point.m_y <= m_dHeight + zTolerance;
}

bool Rect::IsInsideOpen(const Point2D& point) const
{
    return point.m_x >= zTolerance && point.m_x <= m_dWidth - zTolerance && point.m_y >= zTolerance &&
           point.m_y <= m_dHeight - zTolerance;
}

Rect::ELocn Rect::GetPointLocation(const Point2D& point) const
{
    // The tolerance band around the boundary fails the open test yet passes In, so what is left
    // after both tests is an edge or a corner.
    if (IsInsideOpen(point))
        return eLocnInside;
    if (!In(point))
        return eLocnOutside;
    return GetCorner(point) >= 0 ? eLocnCorner : eLocnEdge;
}

bool Rect::SampleInsideArc(const Point2D& centre, double r, int n, double* pOut) const
{
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    Circle2D circle(centre, r);
    MArc arc(eLineCreateOwned);
    const int nCrossings = circle.IntersectRectangle(*this, arc);
    if (nCrossings == 0 || nCrossings > 2)
        return false;
    // The parameters k / (n + 1) leave out 0 and 1: n = 3 gives 0.25, 0.5 and 0.75. A single
    // crossing repeats its one point n times. pOut must hold 2n doubles.
    for (int k = 1; k <= n; ++k) {
        if (nCrossings == 1)
            arc.P->CopyDataTo(pOut);
        else
            arc.GetPoint(static_cast<double>(k) / (n + 1), pOut);
        pOut += 2;
    }
    return true;
}

}  // namespace ZQ
