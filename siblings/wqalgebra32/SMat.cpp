/*
 * Provides the arithmetic on three-component vectors that the other geometry classes here build
 * on. Equality and zero tests compare element by element with a tolerance, while normalising and
 * the angle methods test the length. Both angle methods feed a sine and a cosine term to atan2, so
 * their inputs need not be unit vectors.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/GeometryException.h"

namespace ZQ {

SMat::SMat(const double* xyz)
{
    if (xyz)
        Set(xyz[0], xyz[1], xyz[2]);
}

void SMat::Set(double x, double y, double z)
{
    m_v[0] = x;
    m_v[1] = y;
    m_v[2] = z;
}

void SMat::CopyTo(double* xyz) const
{
    // Unlike the constructor from an array, this does not test for null: the target must hold
    // three doubles.
    xyz[0] = m_v[0];
    xyz[1] = m_v[1];
    xyz[2] = m_v[2];
}

SMat& SMat::operator+=(const SMat& v)
{
    for (int i = 0; i < 3; ++i)
        m_v[i] += v.m_v[i];
    return *this;
}

SMat& SMat::operator-=(const SMat& v)
{
    for (int i = 0; i < 3; ++i)
        m_v[i] -= v.m_v[i];
    return *this;
}

SMat& SMat::operator*=(double f)
{
    for (double& c : m_v)
        c *= f;
    return *this;
}

bool SMat::operator==(const SMat& v) const
{
    // Equality within a tolerance is not transitive, so a == b and b == c do not imply a == c.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(m_v[i] - v.m_v[i]) > zTolerance)
            return false;
    return true;
}

bool SMat::IsZero(double dTol) const
{
    return std::fabs(m_v[0]) <= dTol && std::fabs(m_v[1]) <= dTol && std::fabs(m_v[2]) <= dTol;
}

SMat SMat::ProdVector(const SMat& v) const
{
    return SMat(m_v[1] * v.m_v[2] - m_v[2] * v.m_v[1], m_v[2] * v.m_v[0] - m_v[0] * v.m_v[2],
                m_v[0] * v.m_v[1] - m_v[1] * v.m_v[0]);
}

double SMat::Norm() const
{
    return std::sqrt(SqNorm());
}

bool SMat::Normalize(double dTol)
{
    const double n = Norm();
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(n > dTol))
        return false;
    *this *= 1.0 / n;
    return true;
}

void SMat::SwapDirection()
{
    for (double& c : m_v)
        c = -c;
}

double SMat::GetAngle(const SMat& v, double dTol) const
{
    const double a = Norm();
    const double b = v.Norm();
    if (!(a > dTol) || !(b > dTol))
        throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgZeroVector, kClassName,
                                    "GetAngle");
    // atan2 of |a x b| and a . b keeps its precision near 0 and pi, where acos of the cosine does not.
    return std::atan2(ProdVector(v).Norm(), ProdScalar(v));
}

double SMat::GetAngleOrient(const SMat& v, const SMat& ref) const
{
    SMat n = ref;
    if (!n.Normalize())
        return zUndefined;
    // Removing the part along n leaves the projections on the plane normal to it, where the turn
    // is measured.
    const SMat a = *this - n * n.ProdScalar(*this);
    const SMat b = v - n * n.ProdScalar(v);
    if (!(a.Norm() > zTolerance) || !(b.Norm() > zTolerance))
        return zUndefined;
    // The cross product is parallel to n, so its scalar product with n carries the sign: from +x
    // to +y is pi/2 about +z and -pi/2 about -z.
    const double dAngle = std::atan2(a.ProdVector(b).ProdScalar(n), a.ProdScalar(b));
    // atan2 answers -pi for a reversal seen from below; the range is (-pi, pi].
    return dAngle <= -M_PI ? M_PI : dAngle;
}

double SMat::GetOrientation(const SMat& v, const SMat& ref) const
{
    const double d = ProdVector(v).ProdScalar(ref);
    // The product is not divided by the lengths, so very short vectors give 0 whatever their
    // angle.
    if (std::fabs(d) <= zTolerance * zTolerance)
        return 0.0;
    return d > 0.0 ? 1.0 : -1.0;
}

}  // namespace ZQ
