/*
 * Builds a side from corner i to its successor, reducing the successor's index with
 * ZGroup::Factorize before asking for that corner.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Segment2D.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

bool RangeR12D::GetSide(int i, Segment2D& side) const
{
    GetCorner(i, side.m_origin);
    Point2D end;
    GetCorner(ZGroup::Factorize(4, i + 1), end);
    return side.SetQ(end);
}

}  // namespace ZQ
