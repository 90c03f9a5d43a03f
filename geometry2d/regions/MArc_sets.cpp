// The intersections of the arc that produce places. The places belong to the regions' layer, which the primitives
// do not see, so these members live here.
#include "generation/Generation.h"

#include <cmath>
#include <memory>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeEx.h"

namespace ZQ {

bool MArc::GetCollinearIntersection(const MArc& other, Place1D& place)
{
    auto* pArc = dynamic_cast<MArc*>(place.Line());
    RangeEx common;
    // Arcs that only touch at an end share a point, which a line place cannot stand for.
    if (!pArc || !GetCollinearRange(other, common) || common.GetLength() < zTolerance)
        return false;
    GetSegment(common, pArc, false);
    return true;
}

bool MArc::CalcIntersection(const MLine& l, Set1D& places, double dWeld)
{
    if (IsStraight()) {
        if (l.IsStraight())
            return MLine::CalcIntersection(l, places, dWeld);
        return const_cast<MLine&>(l).CalcIntersection(*this, places, dWeld);
    }
    InitSafe(true);
    const auto* pArc = dynamic_cast<const MArc*>(&l);
    if (pArc)
        pArc->InitLazy();
    // On one circle, whichever way the arcs run, they meet along their common part: the same circle as the cuts
    // subtract, so that arcs whose radii differ by more than that are two boundaries.
    if (pArc && !pArc->IsStraight() && Place1D::OnOneCircle(*this, *pArc)) {
        auto pPlace = std::make_unique<Place1D>(static_cast<unsigned char>(eLineElemArc));
        if (!GetCollinearIntersection(*pArc, *pPlace))
            return false;
        places.AddTail(pPlace.release());
        return true;
    }
    Point2D pts[2];
    const int n = IntersectSegSeg(l, pts, nullptr, nullptr);
    if (n < 1 || n > 2)
        return false;
    for (int i = 0; i < n; ++i)
        places.AddTail(new Place0D(pts[i]));
    return true;
}

}  // namespace ZQ
