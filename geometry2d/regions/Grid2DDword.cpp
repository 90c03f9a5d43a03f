/*
 * Compiles the grid template for cells of one value, and sets them to 0.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Grid2DDword.h"

#include "geometry2d/regions/LocalGrid2D_impl.h"

namespace ZQ {

template class LocalGrid2D<GridRectDword>;

void Grid2DDword::Reset()
{
    ForEachCell([](GridRectDword& cell) { cell.Set(0); });
}

}  // namespace ZQ
