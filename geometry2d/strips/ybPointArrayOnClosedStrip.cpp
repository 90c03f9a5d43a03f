#include "generation/Generation.h"

#include "geometry2d/strips/ybPointArrayOnClosedStrip.h"

#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

int ybPointArrayOnClosedStrip::InsertGeomOrder(StripPosnBase* p)
{
    if (!p)
        return 0;
    const int n = GetCountInt();
    if (n < 2)
        return Add(p);
    for (int i = 0; i + 1 < n; ++i) {
        const RangeR1::ELocn eLocn = LocateInStretch(*p, *GetAt(i), *GetAt(i + 1));
        if (eLocn <= RangeR1::eLocnAtBoth) {
            const int at = eLocn <= RangeR1::eLocnUndef ? 1 : i + 1;
            InsertAt(at, p);
            return at;
        }
    }
    // The stretch from the last position round to the first.
    return Add(p);
}

RangeR1::ELocn ybPointArrayOnClosedStrip::LocateInStretch(StripPosnBase& p, StripPosnBase& a,
                                                          StripPosnBase& b) const
{
    if (!m_pStrip)
        return RangeR1::eLocnUndef;
    // Positions made from points compare by parameter only once it is known.
    for (StripPosnBase* x : {&p, &a, &b})
        x->UpdateParamFromPoint(m_pStrip);
    if (p.IsSame(a, m_pStrip))
        return RangeR1::eLocnAtMin;
    if (p.IsSame(b, m_pStrip))
        return RangeR1::eLocnAtMax;
    const bool bOnA = p.m_posElem == a.m_posElem;
    const bool bOnB = p.m_posElem == b.m_posElem;
    const bool bOneElement = a.m_posElem == b.m_posElem;
    if (bOneElement) {
        a.UpdateRatioFromPoint(m_pStrip);
        b.UpdateRatioFromPoint(m_pStrip);
    }
    // A stretch from a back to an earlier point of the same element runs all round the strip.
    const bool bAllRound = bOneElement && a.m_dRatio > b.m_dRatio;
    if (!m_pStrip->IsInRangeCyclic(p.m_posElem, a.m_posElem, b.m_posElem))
        return bAllRound ? RangeR1::eLocnIn : RangeR1::eLocnAbove;
    if (!bOnA && !bOnB)
        return RangeR1::eLocnIn;
    if (bOnB && !bOnA)
        return p.m_dParam > b.m_dParam + StripPosnBase::kTol ? RangeR1::eLocnAbove : RangeR1::eLocnIn;
    if (!bOneElement)
        return p.m_dParam < a.m_dParam - StripPosnBase::kTol ? RangeR1::eLocnBelow : RangeR1::eLocnIn;
    p.UpdateRatioFromPoint(m_pStrip);
    if (bAllRound) {
        // Inside the stretch unless strictly between b and a, the part of the element it leaves out.
        const RangeR1::ELocn eGap = RangeR1(b.m_dRatio, a.m_dRatio).GetPointLocation(p.m_dRatio, StripPosnBase::kTol);
        return eGap == RangeR1::eLocnIn ? RangeR1::eLocnAbove : RangeR1::eLocnIn;
    }
    return RangeR1(a.m_dRatio, b.m_dRatio).GetPointLocation(p.m_dRatio, StripPosnBase::kTol);
}

}  // namespace ZQ
