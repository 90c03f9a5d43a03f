/*
 * Adds pairwise overlap counting to the label box and computes an attach point only for anchors
 * outside it.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/LabelRectFree.h"

namespace ZQ {

// Hides the base Reset without calling it, so the placed flag and cached diagonal survive.
void LabelRectFree::Reset()
{
    m_nOverlaps = 0;
    m_bAnchorInside = true;
}

void LabelRectFree::IncrementOverlapCounts(LabelRectFree* pOther)
{
    if (!IsInterference(pOther))
        return;
    ++m_nOverlaps;
    ++pOther->m_nOverlaps;
}

void LabelRectFree::UpdateAttachPoint()
{
    RangeR12D box;
    GetRectangle(box);
    const double anchor[2] = {m_anchor.m_x, m_anchor.m_y};
    m_bAnchorInside = box.In(anchor);
    if (!m_bAnchorInside)
        LabelRect::UpdateAttachPoint();
}

}  // namespace ZQ
