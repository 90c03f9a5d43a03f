// The intersections of the arc that produce places. The places belong to the regions' layer, which the primitives
// do not see, so these members live here.
#include "generation/Generation.h"

#include <algorithm>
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
    // A side that ends where the arc ends (a round corner running on from a side, the other region's side along
    // that side) meets it there: the arc stays within the weld of the side's line for some 2 sqrt(r weld) from
    // the common end, and a crossing found anywhere there is that end, whose own place stands for it. Cut beside it
    // (1.7e-7 from it at a radius of 21,000, 2.3e6 from the origin), the piece between ran along the arc the other
    // way and went, and the loop it closed was lost. Two arcs that end there part by at most their curvatures'
    // sum times the square of the distance over 8; so within 2 sqrt(weld / that sum) of the common end they are
    // one point. A corner of two arcs 1.5 welds into a disc, at its arcs' common end, crossed the disc
    // 4e-9 from that end and was cut there, and the union with the corner's place first lost the disc.
    const Point2D* pCommon = nullptr;
    {
        const double dEndWeld = std::max({Set1D::kWeldTolerance, GetCrossingTolerance(*this, l), dWeld});
        for (const Point2D* pMine : {P, Q}) {
            for (const Point2D* pTheirs : {l.GetP(), l.GetQ()}) {
                if (pMine->Dist(pTheirs) < dEndWeld)
                    pCommon = pMine;
            }
        }
        const double dBend = std::fabs(m_dCurv) + (pArc ? std::fabs(pArc->GetCurvature()) : 0.0);
        dWeld = pCommon ? 2.0 * std::sqrt(dEndWeld / dBend) : 0.0;
    }
    bool bAny = false;
    for (int i = 0; i < n; ++i) {
        if (pCommon && pCommon->Dist(&pts[i]) < dWeld)
            continue;
        places.AddTail(new Place0D(pts[i]));
        bAny = true;
    }
    return bAny;
}

}  // namespace ZQ
