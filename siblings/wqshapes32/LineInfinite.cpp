/*
 * Answers for a line with no end: the length is the library's undefined value, and the tangent is
 * the ray's direction whatever the parameter.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LineInfinite.h"

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineInfinite, Line)

double LineInfinite::GetLength() const
{
    return zUndefined;
}

bool LineInfinite::GetTangent(double, SMat& out) const
{
    out = m_ray.GetDirection();
    return true;
}

}  // namespace ZQ
