/*
 * Keeps a running minimum over the offered pairs, with m_dDist as the value that the next offer is
 * compared with.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/BiNear2DSet.h"

#include <cmath>

namespace ZQ {

bool BiNear2DSet::Insert(const Point2D& a, const Point2D& b, double dDist)
{
    if (dDist < m_dDist - zTolerance) {
        m_pt[0] = m_bReversed ? b : a;
        m_pt[1] = m_bReversed ? a : b;
        m_dDist = dDist;
        // A clearly nearer pair cancels ties recorded for the previous best.
        m_bUnique = true;
        return true;
    }
    if (std::fabs(dDist - m_dDist) <= zTolerance)
        m_bUnique = false;
    return false;
}

}  // namespace ZQ
