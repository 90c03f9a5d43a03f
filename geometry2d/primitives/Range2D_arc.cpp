#include "generation/Generation.h"

#include "geometry2d/base/Range2D.h"

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/RangeS1.h"

namespace ZQ {

void Range2D::CopyToEx(RangeR12D& box) const
{
    if (!IsPolar()) {
        CopyTo(box);
        return;
    }
    box.SetEmpty();
    if (IsEmpty())
        return;
    const RangeS1 angles = m_range[1].GetAngular();
    // The sector's outline: its arcs at the outer and the inner radius (split in two beyond half a turn).
    for (const double r : {m_range[0].GetMax(), m_range[0].GetMin()}) {
        MArc arc(eLineCreateOwned);
        MArc second(eLineCreateOwned);
        const int n = arc.InitFromRange(angles, r, second);
        if (n == 0)
            box.Include(0.0, 0.0);  // no radius: the apex of the sector
        if (n >= 1)
            box.IncludeArc(arc);
        if (n == 2)
            box.IncludeArc(second);
    }
}

}  // namespace ZQ
