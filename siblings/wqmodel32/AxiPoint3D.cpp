/*
 * Moves an axial point only to a valid, different position and pushes the old state just before
 * the change, so a refused or idle move leaves no undo entry.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/AxiPoint3D.h"

#include "siblings/wqcore32/RangeMulti.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(AxiPoint3D, Point2D)

int AxiPoint3D::Modify(const Point2D& p, bool bPush)
{
    if (!p.IsValid())
        return -1;
    if (*this == p)
        return 0;
    if (bPush)
        Push();
    Set(p.Get(0), p.Get(1));
    return 1;
}

void AxiPoint3D::GetRange(RangeMulti& range) const { range.Reset(); }

}  // namespace ZQ
