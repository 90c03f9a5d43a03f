/*
 * Grows an axis-aligned box from points and other boxes and measures it. The empty flag, not the
 * corner values, tells whether it holds anything, so the growing and measuring code tests it
 * first.
 */
#include "generation/Generation.h"

#include "siblings/wqorb32/Box.h"

#include <algorithm>

namespace ZQ {

Box::Box(const SMat& a, const SMat& b)
{
    // The corners may come in any order, as the second call sorts each axis.
    Include(a);
    Include(b);
}

void Box::SetEmpty()
{
    m_bEmpty = true;
    m_min = SMat();
    m_max = SMat();
}

void Box::Include(const SMat& p)
{
    if (m_bEmpty) {
        // The first point replaces both corners; merging would count their placeholder values as
        // points.
        m_min = m_max = p;
        m_bEmpty = false;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        m_min[i] = std::min(m_min[i], p[i]);
        m_max[i] = std::max(m_max[i], p[i]);
    }
}

void Box::Include(const Box& other)
{
    if (other.m_bEmpty)
        return;
    Include(other.m_min);
    Include(other.m_max);
}

double Box::GetDimension(int i) const
{
    return m_bEmpty ? 0.0 : m_max[i] - m_min[i];
}

double Box::GetMaxDimension() const
{
    return std::max({GetDimension(0), GetDimension(1), GetDimension(2)});
}

double Box::GetDiagonal() const
{
    return m_bEmpty ? 0.0 : m_min.Dist(m_max);
}

bool Box::In(const SMat& p, double dTol) const
{
    if (m_bEmpty)
        return false;
    // A box from 0 to 1 with dTol 0.5 accepts -0.5 to 1.5 on each axis.
    for (int i = 0; i < 3; ++i)
        if (p[i] < m_min[i] - dTol || p[i] > m_max[i] + dTol)
            return false;
    return true;
}

}  // namespace ZQ
