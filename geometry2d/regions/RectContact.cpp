/*
 * Judges a contact record by its corner index and distance; a freshly reset one counts as a corner
 * yet is not valid.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/RectContact.h"

#include <cmath>

namespace ZQ {

bool RectContact::IsCorner() const { return m_dDist < -zTolerance || std::fabs(m_dDist) <= kAtCorner; }

bool RectContact::IsValid(bool bAnyPoint) const
{
    if (m_nCorner > 3 || m_dDist < -zTolerance)
        return false;
    return bAnyPoint || (std::fabs(m_point.m_x) <= zUnlimited && std::fabs(m_point.m_y) <= zUnlimited);
}

}  // namespace ZQ
