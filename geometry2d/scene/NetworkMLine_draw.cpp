#include "generation/Generation.h"

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/RC2D.h"

namespace ZQ {

void NetworkMLine::Draw(RC2D* pRC)
{
    if (!pRC || !pRC->m_pDC)
        return;
    CPen pen(m_nPenStyle, pRC->GetLineWidth(), RGB(pRC->m_rgbCurrent[0], pRC->m_rgbCurrent[1], pRC->m_rgbCurrent[2]));
    CPen* pPrevious = pRC->m_pDC->SelectObject(&pen);
    for (POSITION pos = GetHeadPosition(); pos;) {
        const MLine* pLine = GetNextLine(pos);
        pRC->MoveTo(pLine->GetP());
        pRC->LineTo(pLine->GetQ());
    }
    pRC->m_pDC->SelectObject(pPrevious);
}

}  // namespace ZQ
