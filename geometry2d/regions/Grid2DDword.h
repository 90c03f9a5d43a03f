#pragma once
// A localisation grid with one 32-bit value per cell.
#include "generation/Generation.h"

#include "geometry2d/regions/GridRectBase.h"
#include "geometry2d/regions/LocalGrid2D.h"

namespace ZQ {

extern template class AFX_EXT_CLASS LocalGrid2D<GridRectDword>;

class AFX_EXT_CLASS Grid2DDword : public LocalGrid2D<GridRectDword> {
public:
    Grid2DDword() = default;
    ~Grid2DDword() override = default;

    // Sizes the grid for n points in m_range.
    void CalcuateDimensions(int n) { SizeForCount(n); }
    // Null outside the grid.
    GridRectDword* Get(int i, int j) { return IsCell(i, j) ? GetPtr(i, j) : nullptr; }
    using LocalGrid2D<GridRectDword>::GetBox;
    // Every value back to 0.
    void Reset();
};

}  // namespace ZQ
