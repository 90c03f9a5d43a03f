/*
 * Tests points against a capsule and rescales it, working in the frame's local coordinates, where
 * the core lies on the x axis.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Capsule2DOriented.h"

#include <cmath>

#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

Capsule2DOriented::Capsule2DOriented(bool bByValue)
{
    if (bByValue)
        SetByVal(true);
}

void Capsule2DOriented::Construct()
{
    m_dRadius = 0.0;
    m_dLength = 0.0;
}

bool Capsule2DOriented::IsIn(const Zq2d& p, bool bLocal) const
{
    Zq2d q(p);
    if (!bLocal)
        m_frame.ToLocal(q);
    if (!RangeR1(-m_dRadius, m_dRadius).In(q.m_y))
        return false;
    if (RangeR1(0.0, m_dLength).In(q.m_x))
        return true;
    // Beyond the core only the round caps count, so the nearer end decides: with length 10, a
    // point at x = 12 is measured from (10, 0).
    const Zq2d end(q.m_x <= m_dLength / 2.0 ? 0.0 : m_dLength, 0.0);
    return q.Dist(&end) < m_dRadius + zTolerance;
}

void Capsule2DOriented::Scale(double s)
{
    if (std::fabs(s - 1.0) < zTolerance || !(s > 0.0))
        return;
    // Must come before m_dLength changes. With length 10 and s = 2 the offset is -5, so the new
    // core of 20 keeps its middle.
    m_frame.m_line.Offset((1.0 - s) * m_dLength / 2.0);
    m_dRadius *= s;
    m_dLength *= s;
}

}  // namespace ZQ
