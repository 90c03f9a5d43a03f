#include "generation/Generation.h"

#include "geometry2d/regions/LocalGrid2D.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

NPair GridDimensionsForCount(const RangeR12D& range, int n)
{
    // The square root is taken in single precision, as the sizing has always done, so that grids keep their
    // dimensions.
    const float fRoot = std::sqrt(static_cast<float>(std::max(n, 0)));
    const int g = 2 * static_cast<int>(std::floor(fRoot));
    const double lx = range[0].GetLength();
    const double ly = range[1].GetLength();
    if (!(lx + ly >= zTolerance))
        return NPair(0, 0);
    const int rows = std::max(static_cast<int>(g * lx / (lx + ly)), 1);
    return NPair(rows, std::max(g - rows, 1));
}

}  // namespace ZQ
