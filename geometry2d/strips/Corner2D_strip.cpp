// The corner as a polyline. Defined with the strips, the layer that knows polylines; corners sit below it.
#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

#include "geometry2d/strips/MLineStrip.h"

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

}  // namespace ZQ
