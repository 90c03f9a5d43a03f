/*
 * Handles columns and rows independently, so Uncover works on two separate ranges and does not
 * compute the difference of two rectangles.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/RangeInt2D.h"

#include "platform/afx/CRect.h"

namespace ZQ {

void RangeInt2D::Copy(const CRect& rect)
{
    m_range[0].Set(rect.left, rect.right);
    m_range[1].Set(rect.top, rect.bottom);
}

void RangeInt2D::Uncover(const RangeInt2D& a, const RangeInt2D& b)
{
    for (int i = 0; i < 2; ++i)
        m_range[i].Uncover(a.m_range[i], b.m_range[i]);
}

}  // namespace ZQ
