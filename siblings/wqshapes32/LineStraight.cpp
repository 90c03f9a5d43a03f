/*
 * Interpolates between two end points and takes the direction from their difference, the same at
 * every parameter.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LineStraight.h"

#include <algorithm>

namespace ZQ {

IMPLEMENT_DYNAMIC(LineStraight, Line)

void LineStraight::GetPoint(double t, SMat& out) const
{
    const double L = GetLength();
    // Parameters outside the segment stop at its ends, and a segment of no length gives its start.
    const double r = L > 0.0 ? std::clamp(t / L, 0.0, 1.0) : 0.0;
    out = m_a * (1.0 - r) + m_b * r;
}

bool LineStraight::GetTangent(double, SMat& out) const
{
    SMat d = m_b - m_a;
    if (!d.Normalize())
        return false;
    out = d;
    return true;
}

}  // namespace ZQ
