/*
 * Treats a strip point as a corner, whether it sits at a connector or inside an element. An
 * internal point is turned into real geometry by splitting its element at m_dRatio, one part
 * ending at the point and the other starting there. The location test then picks its method by how
 * many of the two proxies are internal, building temporary arcs or a temporary corner where a
 * split is needed.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/StripPointProxy2D.h"

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

namespace {

// An end that exists takes the point's value; a missing one refers to the point itself.
void PlaceEnd(Point2D*& pEnd, Point2D* pPoint)
{
    // The reference case stores the pointer itself, so the point must outlive the line that
    // receives it.
    if (!pEnd) {
        pEnd = pPoint;
        return;
    }
    pEnd->m_x = pPoint->m_x;
    pEnd->m_y = pPoint->m_y;
}

}  // namespace

void StripPointProxy2D::GetPoint2(Point2D& p) const
{
    if (IsInternal())
        m_pFirst->GetPoint(m_dRatio, p);
    else
        GetApex(p);
}

void StripPointProxy2D::GetLineInternal(MLine& target, bool bAfter) const
{
    const MLine* e = m_pFirst;
    // The end that will take the split point must exist: PlaceEnd would otherwise store the
    // address of the local split, which dies on return.
    if (!e || !(bAfter ? target.P : target.Q))
        return;
    Point2D split;
    e->GetPoint(m_dRatio, split);
    // Copying takes the element's kind of state (an arc's curvature); the target keeps its own end objects.
    Point2D* pOwnP = target.P;
    Point2D* pOwnQ = target.Q;
    target.Copy(*e);
    target.P = pOwnP;
    target.Q = pOwnQ;
    PlaceEnd(bAfter ? target.P : target.Q, &split);
    // The far end may be missing, and then target shares the element's own end object. With
    // bAfter, P gets the split's coordinates and Q the element's Q; without it, the roles swap.
    PlaceEnd(bAfter ? target.Q : target.P, bAfter ? e->Q : e->P);
    if (std::fabs(e->GetCurvature()) <= kCurvedTol)
        return;
    // A curved part spans less than the whole element, so the state copied from it is set up again
    // once both ends are in place.
    auto* arc = dynamic_cast<MArc*>(&target);
    if (arc && arc->IsInitOK())
        arc->SetSweepAngleInit();
    else
        target.Init();
}

void StripPointProxy2D::GetCorner(Corner2D& corner) const
{
    if (!corner.m_pFirst || !corner.m_pSecond)
        return;
    GetLineInternal(*corner.m_pFirst, false);
    GetLineInternal(*corner.m_pSecond, true);
}

Corner2D::ECornerLocn StripPointProxy2D::GetProxyLocation(const StripPointProxy2D& other, Point2D** ppCommon)
{
    Point2D* pCommon = nullptr;
    ECornerLocn eResult = eCornerUndef;
    if (!IsInternal() && !other.IsInternal()) {
        eResult = GetCornerLocation(other, &pCommon);
    } else if (IsInternal() && other.IsInternal()) {
        MArc mine(eLineCreateOwned);
        MArc theirs(eLineCreateOwned);
        GetLineInternal(mine, true);
        other.GetLineInternal(theirs, true);
        MLine::ELocn eSide = MLine::eLocnUndef;
        const MLine::ELocn eLocn = mine.GetLineLocation(theirs, true, &eSide);
        Point2D* pShared = other.m_pFirst ? other.m_pFirst->P : other.m_pSecond->Q;
        if (eSide == MLine::eLocnRight || eSide == MLine::eLocnLeft) {
            pCommon = pShared;
            eResult = eCornerCrossing;
        } else if (eLocn == MLine::eLocnRight || eLocn == MLine::eLocnLeft) {
            pCommon = pShared;
            eResult = eLocn == MLine::eLocnRight ? eCornerRight : eCornerLeft;
        } else if (eLocn == MLine::eLocnBeforeP) {
            eResult = eCornerAlongOpposite;
        } else if (eLocn == MLine::eLocnBeyondQ) {
            eResult = eCornerAlongSame;
        }
    } else {
        // Exactly one proxy is internal here. The call order below keeps the result as other's
        // location relative to this one, whichever of them was split.
        const StripPointProxy2D& internal = IsInternal() ? *this : other;
        Corner2D split(true);
        internal.GetCorner(split);
        if (IsInternal()) {
            eResult = split.GetCornerLocation(other, &pCommon);
        } else {
            eResult = GetCornerLocation(split, &pCommon);
            // The split corner and its points go with this call: hand out the element's own end instead.
            if (pCommon == split.m_pSecond->Q)
                pCommon = internal.m_pFirst->Q;
        }
    }
    if (ppCommon)
        *ppCommon = pCommon;
    return eResult;
}

}  // namespace ZQ
