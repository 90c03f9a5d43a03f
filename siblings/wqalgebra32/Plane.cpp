/*
 * Builds a plane from a point and a normal, normalising first so that m_d is a distance.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Plane.h"

namespace ZQ {

Plane::Plane(double a, double b, double c) : Plane(SMat(), SMat(a, b, c)) {}

Plane::Plane(const SMat& point, const SMat& normal) : m_normal(normal)
{
    if (!m_normal.Normalize())
        m_normal.Set(0.0, 0.0, 1.0);
    m_d = m_normal.ProdScalar(point);
}

}  // namespace ZQ
