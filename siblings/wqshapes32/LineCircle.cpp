/*
 * Evaluates the circle in closed form, turning arc length into an angle by dividing by the radius.
 * With radius 2, t = pi gives a quarter turn and the point (0, 2, 0).
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LineCircle.h"

#include <cmath>

#include "siblings/wqcore32/S1.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineCircle, Line)

double LineCircle::GetLength() const
{
    return z2Pi * m_dRadius;
}

void LineCircle::GetPoint(double t, SMat& out) const
{
    const double a = m_dRadius > 0.0 ? t / m_dRadius : 0.0;
    out.Set(m_dRadius * std::cos(a), m_dRadius * std::sin(a), 0.0);
}

bool LineCircle::GetTangent(double t, SMat& out) const
{
    if (!(m_dRadius > 0.0))
        return false;
    const double a = t / m_dRadius;
    // The derivative by arc length already has length 1, so no normalising is needed.
    out.Set(-std::sin(a), std::cos(a), 0.0);
    return true;
}

}  // namespace ZQ
