/*
 * Copies an intersection record and exchanges its points through a temporary, leaving the kind
 * alone; the source pointer must not be null.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/RectIntersInfo.h"

namespace ZQ {

void RectIntersInfo::Copy(const RectIntersInfo* pOther)
{
    m_pt[0].Copy(pOther->m_pt[0], false);
    m_pt[1].Copy(pOther->m_pt[1], false);
    m_nKind = pOther->m_nKind;
}

void RectIntersInfo::SwapPoints()
{
    const Point2D first(m_pt[0]);
    m_pt[0].Copy(m_pt[1], false);
    m_pt[1].Copy(first, false);
}

}  // namespace ZQ
