/*
 * Finds points on a circle and fills fans of outward rays around it. Both combine a start
 * direction u in the circle's plane with w = axis x u, weighted by cosine and sine, which relies
 * on SetAxis keeping the axis at unit length.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Circle.h"

#include <cmath>

#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

bool Circle::SetAxis(const SMat& axis)
{
    SMat a = axis;
    if (!a.Normalize())
        return false;
    m_axis = a;
    return true;
}

void Circle::GetPoint(double a, const SMat& u, SMat& out) const
{
    const SMat w = m_axis.ProdVector(u);
    out = m_centre + (u * std::cos(a) + w * std::sin(a)) * m_dRadius;
}

bool Circle::GetSampling(int n, SMat& ref, Ray* rays) const
{
    if (n < 1 || !rays)
        return false;
    SMat u;
    if (ref.IsZero(0.0)) {
        // The unit vector least aligned with the axis, made normal to it.
        int k = 0;
        // Ties keep the lower index: for the axis +z, e is +x, so the first ray leaves at +x and w
        // is +y.
        for (int i = 1; i < 3; ++i)
            if (std::fabs(m_axis[i]) < std::fabs(m_axis[k]))
                k = i;
        SMat e;
        e[k] = 1.0;
        u = e - m_axis * m_axis.ProdScalar(e);
    } else {
        u = ref - m_axis * m_axis.ProdScalar(ref);
    }
    if (!u.Normalize(kRefTolerance))
        return false;
    // Written only after the tolerance test, so a failed call leaves the caller's reference as it
    // was.
    ref = u;
    const SMat w = m_axis.ProdVector(u);
    for (int j = 0; j < n; ++j) {
        const double a = z2Pi * j / n;
        const SMat dir = u * std::cos(a) + w * std::sin(a);
        rays[j] = Ray(m_centre + dir * m_dRadius, dir);
    }
    return true;
}

}  // namespace ZQ
