/*
 * Puts edges in order and combines two rectangles into their overlap or their bounding box.
 */
#include "platform/afx/CRect.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    // Copies let the result overwrite a source, as operator&= needs.
    const CRect a(*lpRect1), b(*lpRect2);
    const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    // (0,0,10,10) and (20,20,30,30) give r = (20,20,10,10), whose width of -10 marks it empty.
    if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    const CRect a(*lpRect1), b(*lpRect2);
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // Taking minima with an empty (0,0,0,0) would stretch (5,5,9,9) to (0,0,9,9).
    if (a.IsRectEmpty() || b.IsRectEmpty()) {
        *this = a.IsRectEmpty() ? b : a;
        return TRUE;
    }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return TRUE;
}
