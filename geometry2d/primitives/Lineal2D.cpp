/*
 * Works on an infinite line held as an origin and a unit direction. The two-point constructor and
 * the direction setters normalise, and the projection and side tests then read dot and cross
 * products with the direction directly as lengths. That holds only while IsValid does. Distances
 * and on-line locations go through FindPtToLineProjection, and GetPoint turns a position back into
 * coordinates.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Lineal2D.h"

#include <cmath>

#include "geometry2d/primitives/Circle2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

Lineal2D::Lineal2D(const Point2D& a, const Point2D& b) : m_dir(b - a), m_origin(a)
{
    m_dir.Normalize();
}

Lineal2D::Lineal2D(const Lineal2D& other) { Copy(other); }

Lineal2D& Lineal2D::operator=(const Lineal2D& other)
{
    Copy(other);
    return *this;
}

void Lineal2D::Copy(const Lineal2D& other)
{
    m_origin.Copy(other.m_origin, false);
    m_dir.Copy(other.m_dir, false);
}

void Lineal2D::SetDirection(double dx, double dy)
{
    m_dir.Set(dx, dy);
    m_dir.Normalize();
}

bool Lineal2D::SetQ(const Point2D& q)
{
    const Point2D d = q - m_origin;
    m_dir.Set(d.m_x, d.m_y);
    return m_dir.Normalize();
}

void Lineal2D::Offset(double d)
{
    Point2D to;
    GetPoint(d, to);
    m_origin.Set(to.m_x, to.m_y);
}

void Lineal2D::GetPoint(double s, Point2D& out) const
{
    out.m_x = m_origin.m_x + s * m_dir.m_x;
    out.m_y = m_origin.m_y + s * m_dir.m_y;
}

void Lineal2D::GetPoint(double v, int nAxis, Point2D& out) const
{
    const double dValue = GetValAt(v, static_cast<unsigned char>(nAxis));
    if (dValue == zUndefined)
        return;
    const int nOther = nAxis == 0 ? 1 : 0;
    out[nAxis] = v;
    out[nOther] = dValue;
}

double Lineal2D::GetValAt(double v, unsigned char nAxis) const
{
    const int nOther = nAxis == 0 ? 1 : 0;
    // The division below needs a component clear of zero. On the axis GetProjectableAxis picks, a
    // unit direction has at least about 0.7.
    if (std::fabs(m_dir[nAxis]) < zTolerance)
        return zUndefined;
    // Origin (1, 2), direction (0.6, 0.8), v = 4 on axis 0: 3 * 0.8 / 0.6 + 2 = 6.
    return (v - m_origin[nAxis]) * m_dir[nOther] / m_dir[nAxis] + m_origin[nOther];
}

unsigned char Lineal2D::GetProjectableAxis() const { return std::fabs(m_dir.m_x) >= std::fabs(m_dir.m_y) ? 0 : 1; }

double Lineal2D::FindPtToLineProjection(const Point2D& pt, Point2D* pFoot) const
{
    const double s = (pt - m_origin).Prod(m_dir);
    if (pFoot)
        GetPoint(s, *pFoot);
    return s;
}

double Lineal2D::Dist(const Point2D& pt, Point2D* pFoot) const
{
    Point2D foot;
    if (!pFoot)
        pFoot = &foot;
    FindPtToLineProjection(pt, pFoot);
    return pt.Dist(pFoot);
}

void Lineal2D::GetNormal(Point2D& n) const { n.MakeOrtho(m_dir, true); }

Lineal2D::ELocn Lineal2D::GetPointLocation(const Point2D& pt, double dTol) const
{
    const double c = m_dir.CrossProd(pt - m_origin);
    // For a unit direction the cross product is the signed distance. With dTol 0.01, an offset of
    // 0.05 passes this coarse test, fails the measured one and falls through to left or right.
    if (std::fabs(c) < kNearLineFactor * dTol) {
        Point2D foot;
        const double s = FindPtToLineProjection(pt, &foot);
        if (dTol > pt.Dist(&foot)) {
            if (dTol > std::fabs(s))
                return eLocnAtOrigin;
            return s > dTol ? eLocnAhead : eLocnBehind;
        }
    }
    return c > 0.0 ? eLocnLeft : eLocnRight;
}

bool Lineal2D::GetIntersection(const Lineal2D& other, Point2D& out) const
{
    Point2D n;
    GetNormal(n);
    const double b = n.Prod(other.m_dir);
    if (std::fabs(b) < zTolerance)
        return false;
    // Solves for the s at which the other line has no offset along n. If this is the x axis, a
    // line from (3, -2) along (0, 1) gives s = 2 and the point (3, 0).
    const double s = n.Prod(m_origin - other.m_origin) / b;
    other.GetPoint(s, out);
    return true;
}

bool Lineal2D::IsSame(const Lineal2D& other, double dTol) const
{
    return m_origin.IsSame(&other.m_origin, dTol) && m_dir.IsSame(&other.m_dir, dTol);
}

bool Lineal2D::IsValid() const { return m_dir.IsUnitary(zTolerance); }

void Lineal2D::GetTangentialCircle(double r, bool bLeft, Circle2D& circle) const
{
    Point2D n;
    n.MakeOrtho(m_dir, bLeft);
    circle.m_centre.Set(m_origin.m_x + r * n.m_x, m_origin.m_y + r * n.m_y);
    circle.m_dRadius = r;
}

}  // namespace ZQ
