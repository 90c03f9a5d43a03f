// The corner as a polyline, and points located in the loop the corner closes. Defined with the strips, the layer
// that knows polylines; corners sit below it.
#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void Corner2D::GetStrip(MLineStrip& strip, bool bReverse) const
{
    strip.RemoveAll();
    for (MLine* pLine : {m_pFirst, m_pSecond}) {
        if (pLine)
            strip.AddTail(pLine);
    }
    strip.UpdateState(true);
    if (bReverse)
        strip.Reverse(true);
}

Corner2D::ELocn Corner2D::GetLoopLocation(const Point2D& p, bool bReversed) const
{
    if (!HasLines())
        return eLocnUndef;
    // The two lines and the segment from the second's Q back to the first's P, located as the loop of a polyline
    // that refers to the lines (and owns nothing): inside the loop is left of a left turn, right of a right turn.
    MLine closing(m_pSecond->Q, m_pFirst->P);
    MLineStrip loop;
    GetStrip(loop, false);
    loop.AddTail(&closing);
    const MLineStrip::ELocn eLocn = loop.GetPointLocation(p, false, nullptr, zTolerance);
    loop.RemoveAll();
    switch (eLocn) {
    case MLineStrip::eLocnInside:
        return bReversed ? eLocnRight : eLocnLeft;
    case MLineStrip::eLocnOutside:
        return bReversed ? eLocnLeft : eLocnRight;
    case MLineStrip::eLocnOnElement:
    case MLineStrip::eLocnAtPoint: {
        const MLine::ELocn eOnFirst = m_pFirst->GetPointLocation(p, zTolerance);
        return eOnFirst >= MLine::eLocnInside && eOnFirst <= MLine::eLocnBeforeP ? eLocnFirst : eLocnSecond;
    }
    default:
        return eLocnUndef;
    }
}

}  // namespace ZQ
