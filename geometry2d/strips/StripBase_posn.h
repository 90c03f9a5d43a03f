#pragma once
// The members of StripBase that read and make strip positions. The library instantiates them with the strip
// base (StripBase.cpp); other strips include this header to get them.
#include "generation/Generation.h"

#include "geometry2d/strips/StripBase.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

template <class E, class V>
void StripBase<E, V>::GetEndPosn(StripPosn& posn) const
{
    posn.Set(GetElementCount() - 1, 1.0);
}

template <class E, class V>
void StripBase<E, V>::GetClosedStripPosition(double dAngle, StripPosnBase& posn) const
{
    posn.Reset();
    const int n = GetElementCount();
    if (n == 0)
        return;
    const double dShares = S1::diff(dAngle, 0.0, true) / (z2Pi / n);
    int i = static_cast<int>(dShares);
    double dRatio = dShares - i;
    // The turn is z2Pi, a little short of the true one: an angle just below a full turn is the start again.
    if (i >= n) {
        dRatio = dShares - n;
        i = 0;
    }
    posn.m_nIndex = i;
    posn.m_posElem = this->IndexToPosition(i, nullptr);
    posn.m_dRatio = dRatio;
    posn.GetLocationFromRatio();
}

template <class E, class V>
int StripBase<E, V>::GetConnectorCount(const StripPosnBase& a, const StripPosnBase& b) const
{
    int c = b.m_nIndex - a.m_nIndex;
    if (c == 0) {
        const bool bBeyond = a.IsRatioSet() ? a.m_dRatio > b.m_dRatio + StripPosnBase::kTol
                                            : a.m_dParam > b.m_dParam + StripPosnBase::kTol;
        if (bBeyond) {
            if (!IsClosed())
                return 0;
            c = GetConnectorCount();
        }
    } else if (c < 0) {
        if (!IsClosed())
            return 0;
        c += GetConnectorCount();
    }
    if (a.m_eLocn == MLine::eLocnAtP)
        ++c;
    if (b.m_eLocn == MLine::eLocnAtQ)
        ++c;
    return c;
}

template <class E, class V>
bool StripBase<E, V>::GetAtPosn(const StripPosn& posn, V& out) const
{
    const E* e = GetElement(posn.m_nLine);
    if (!e || !posn.IsRatioSet())
        return false;
    e->GetPoint(posn.m_dRatio, out);
    return true;
}

}  // namespace ZQ
