/*
 * Converts points, vectors and whole frames between a frame's local coordinates and global ones.
 * Going out, the axes are summed with the components as weights; coming back, a 3 x 3 system is
 * solved, so the axes need not be orthonormal. Points also take the origin into account, vectors
 * do not.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Frame.h"

#include <cmath>

namespace ZQ {

Frame::Frame()
{
    SetIdentity();
}

Frame::Frame(const SMat& origin, const SMat& x, const SMat& y, const SMat& z) : m_origin(origin), m_axes{x, y, z}
{
}

void Frame::SetIdentity()
{
    m_origin.Set(0.0, 0.0, 0.0);
    m_axes[0].Set(1.0, 0.0, 0.0);
    m_axes[1].Set(0.0, 1.0, 0.0);
    m_axes[2].Set(0.0, 0.0, 1.0);
}

bool Frame::IsOrthonormal(double dTol) const
{
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(m_axes[i].Norm() - 1.0) > dTol)
            return false;
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(m_axes[i].ProdScalar(m_axes[j])) > dTol)
                return false;
    }
    return true;
}

double Frame::GetDeterminant() const
{
    return m_axes[0].ProdVector(m_axes[1]).ProdScalar(m_axes[2]);
}

void Frame::ToGlobalVector(SMat& v) const
{
    v = m_axes[0] * v[0] + m_axes[1] * v[1] + m_axes[2] * v[2];
}

void Frame::ToGlobal(SMat& p) const
{
    ToGlobalVector(p);
    p += m_origin;
}

bool Frame::Solve(SMat& v) const
{
    // Cramer's rule on the columns: x = det(v, a1, a2) / det(a0, a1, a2), and so on.
    const double det = GetDeterminant();
    // The bound is absolute and tiny, so short axes still solve: three perpendicular axes of
    // length 0.001 have a determinant of about 1e-9.
    if (std::fabs(det) < 1e-300)
        return false;
    const double x = v.ProdVector(m_axes[1]).ProdScalar(m_axes[2]) / det;
    const double y = m_axes[0].ProdVector(v).ProdScalar(m_axes[2]) / det;
    const double z = m_axes[0].ProdVector(m_axes[1]).ProdScalar(v) / det;
    // All three determinants read v, so it is overwritten only once x, y and z are known.
    v.Set(x, y, z);
    return true;
}

void Frame::ToLocalVector(SMat& v) const
{
    Solve(v);
}

void Frame::ToLocal(SMat& p) const
{
    // The reverse order of ToGlobal: the origin comes off first because the axes apply only to the
    // offset from it.
    p -= m_origin;
    Solve(p);
}

void Frame::ToGlobal(Frame& f) const
{
    ToGlobal(f.m_origin);
    for (SMat& axis : f.m_axes)
        ToGlobalVector(axis);
}

void Frame::ToLocal(Frame& f) const
{
    ToLocal(f.m_origin);
    for (SMat& axis : f.m_axes)
        ToLocalVector(axis);
}

bool Frame::LookAt(const SMat& point, const SMat& up, bool /*bKeepUp*/)
{
    // The z axis runs from the target back to the origin: at (0, 0, 5), looking at (0, 0, 0) with
    // up +y, the axes come out as +x, +y, +z.
    SMat z = m_origin - point;
    if (!z.Normalize())
        return false;
    SMat x = up.ProdVector(z);
    if (!x.Normalize())
        return false;
    m_axes[0] = x;
    // Already of unit length, since z and x are perpendicular unit vectors.
    m_axes[1] = z.ProdVector(x);
    m_axes[2] = z;
    return true;
}

}  // namespace ZQ
