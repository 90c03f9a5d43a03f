#pragma once
// A pair of integer ranges over a window rectangle: range 0 the columns (left to right), range 1 the rows (top to
// bottom).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/RangeInt.h"

class CRect;

namespace ZQ {

class AFX_EXT_CLASS RangeInt2D {
public:
    // Both ranges empty.
    RangeInt2D() = default;
    RangeInt2D(const RangeInt2D&) = default;
    explicit RangeInt2D(const CRect& rect) { Copy(rect); }
    RangeInt2D& operator=(const RangeInt2D&) = default;

    // x = (left, right), y = (top, bottom), as given.
    void Copy(const CRect& rect);
    // On each axis the values of a's range that b's does not hold (RangeInt::Uncover); a or b may be this pair.
    void Uncover(const RangeInt2D& a, const RangeInt2D& b);

    RangeInt m_range[2];
};

}  // namespace ZQ
