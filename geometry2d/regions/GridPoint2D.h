#pragma once
// A point with its cell on a localisation grid: per axis the segment holding it and whether it lies on a knot.
#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/Grid1D.h"
#include "siblings/wqcore32/NPair.h"

namespace ZQ {

class AFX_EXT_CLASS GridPoint2D {
public:
    GridPoint2D() = default;
    ~GridPoint2D() = default;

    void GetIndex(NPair& index) const { index.Set(m_location[0].m_nIndex, m_location[1].m_nIndex); }
    bool IsOnKnot(int axis) const { return m_location[axis].m_bOnKnot; }

    Zq2d m_point;
    Grid1DLocation m_location[2];
};

}  // namespace ZQ
