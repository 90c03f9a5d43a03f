/*
 * Computes arithmetic, lengths and angles of a 2D vector whose infinity flag turns its coordinates
 * into a direction. The changing methods work in place, and scaling, adding, turning and
 * normalising leave the flag as it was. Lengths and angles go through vec2d, and a vector shorter
 * than zTolerance counts as having no direction. GetAngleOriented and SetDirectionFrom branch on
 * the flag; the other measures here ignore it.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"

#include <cmath>

#include "geometry2d/base/Geom2dConst.h"
#include "geometry2d/base/VectorMath2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

void Zq2d::Set(double x, double y)
{
    m_x = x;
    m_y = y;
}

void Zq2d::Set(double x, double y, bool bInfinite)
{
    Set(x, y);
    m_bInfinite = bInfinite;
}

void Zq2d::CopyData(const double* xy) { Set(xy[0], xy[1]); }

void Zq2d::CopyDataTo(double* xy) const
{
    xy[0] = m_x;
    xy[1] = m_y;
}

Zq2d& Zq2d::operator*=(double f)
{
    m_x *= f;
    m_y *= f;
    return *this;
}

Zq2d& Zq2d::operator+=(const Zq2d& v)
{
    m_x += v.m_x;
    m_y += v.m_y;
    return *this;
}

Zq2d& Zq2d::operator-=(const Zq2d& v)
{
    m_x -= v.m_x;
    m_y -= v.m_y;
    return *this;
}

void Zq2d::SwapDirection()
{
    m_x = -m_x;
    m_y = -m_y;
}

// Turning (1, 0) gives (0, 1) with bCcw and (0, -1) without.
void Zq2d::Rotate90degrees(bool bCcw)
{
    const double x = m_x;
    if (bCcw)
        Set(-m_y, x);
    else
        Set(m_y, -x);
}

double Zq2d::Norm() const { return vec2d::Norm(m_x, m_y); }

bool Zq2d::Normalise()
{
    const double dNorm = Norm();
    if (dNorm < zTolerance)
        return false;
    m_x /= dNorm;
    m_y /= dNorm;
    return true;
}

// A vector too short to normalise stays as it was, and a negative length reverses the direction.
// (3, 4) with length 10 becomes (0.6, 0.8), then (6, 8).
bool Zq2d::SetLength(double dLength)
{
    if (!Normalise())
        return false;
    *this *= dLength;
    return true;
}

double Zq2d::Dist(const Zq2d* pOther) const { return vec2d::Length(pOther->m_x - m_x, pOther->m_y - m_y); }

double Zq2d::DistSquare(const Zq2d& other) const
{
    const double dx = other.m_x - m_x;
    const double dy = other.m_y - m_y;
    return dx * dx + dy * dy;
}

bool Zq2d::Combine(const Zq2d& a, const Zq2d& b, double t)
{
    // Both results are computed before Set, so a or b may be this vector itself. With a = (0, 0),
    // b = (4, 2) and t = 0.25 the result is (1, 0.5).
    const double x = (1.0 - t) * a.m_x + t * b.m_x;
    const double y = (1.0 - t) * a.m_y + t * b.m_y;
    const bool bChanged = x != m_x || y != m_y;
    Set(x, y);
    return bChanged;
}

bool Zq2d::IsSameGeom(const Zq2d* pOther, double dTol) const
{
    return pOther && std::fabs(m_x - pOther->m_x) <= dTol && std::fabs(m_y - pOther->m_y) <= dTol;
}

bool Zq2d::IsZero(double dTol) const { return std::fabs(m_x) <= dTol && std::fabs(m_y) <= dTol; }

bool Zq2d::IsUnitary(double dTol) const { return vec2d::IsUnitary(m_x, m_y, dTol); }

// The cross product is not divided by the lengths, so the same dTol is stricter for long vectors
// than for short ones.
bool Zq2d::IsCollinear(const Zq2d& v, double dTol) const { return std::fabs(CrossProd(v)) <= dTol; }

double Zq2d::GetPolarAngle() const { return vec2d::PolarAngle(m_x, m_y); }

double Zq2d::Angle(const Zq2d& v) const
{
    const double dLen1 = Norm();
    const double dLen2 = v.Norm();
    if (dLen1 < zTolerance || dLen2 < zTolerance)
        return dglNoAngle;
    const double c = Prod(v) / dLen2 / dLen1;
    // Rounding can push the cosine just past 1, where acos has no value; the test catches that
    // together with the parallel case.
    if (c > vec2d::kSineOne || c < -vec2d::kSineOne)
        return dglNoAngle;
    return std::acos(c);
}

double Zq2d::GetAngleOriented(const Zq2d& v) const
{
    if (m_bInfinite && v.m_bInfinite)
        return m_x * v.m_x > 0.0 ? 0.0 : zPi;
    if (m_bInfinite)
        return m_x > 0.0 ? zHalfPi : -zHalfPi;
    if (v.m_bInfinite)
        return v.m_x > 0.0 ? zHalfPi : -zHalfPi;
    const double dLen1 = Norm();
    const double dLen2 = v.Norm();
    if (dLen1 < zTolerance || dLen2 < zTolerance)
        return dglNoAngle;
    return vec2d::OrientedAngle(m_x, m_y, v.m_x, v.m_y, dLen1, dLen2);
}

void Zq2d::SetDirectionFrom(const Zq2d& from)
{
    if (!m_bInfinite && !from.m_bInfinite) {
        *this -= from;
        // (4, 6) seen from (1, 2) gives (3, 4), then (0.6, 0.8). A difference below the tolerance
        // stays unnormalised.
        Normalise();
    } else if (m_bInfinite && from.m_bInfinite) {
        m_x = 1.0;
    } else if (from.m_bInfinite) {
        // Seen from a point at infinity, the way here runs against that point's own direction.
        Set(-from.m_x, -from.m_y, false);
    } else {
        m_bInfinite = false;
    }
}

}  // namespace ZQ
