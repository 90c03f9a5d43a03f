/*
 * Projects points onto a ray's line and finds where that line meets a plane, relying on the
 * direction having unit length.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Ray.h"

#include <cmath>

#include "siblings/wqalgebra32/Plane.h"

namespace ZQ {

Ray::Ray(const SMat& origin, const SMat& direction) : m_origin(origin)
{
    SetDirection(direction);
}

bool Ray::SetDirection(const SMat& direction)
{
    SMat d = direction;
    if (!d.Normalize())
        return false;
    m_dir = d;
    return true;
}

double Ray::FindPtToLineProjection(const SMat& p, SMat& foot) const
{
    const double t = (p - m_origin).ProdScalar(m_dir);
    GetPoint(t, foot);
    return t;
}

bool Ray::ProjectToPlane(const Plane& plane, SMat& out) const
{
    const double c = plane.GetNormal().ProdScalar(m_dir);
    if (std::fabs(c) <= zTolerance)
        return false;
    // Each unit of t changes the plane distance by c: from z = 5 along -z, c is -1 and z = 0 is
    // reached at t = 5.
    GetPoint(-plane.Dist(m_origin) / c, out);
    return true;
}

}  // namespace ZQ
