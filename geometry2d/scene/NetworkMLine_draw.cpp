/*
 * Draws the network's lines with one pen in the context's current colour and width, straight lines
 * as single segments and arcs as polylines. The arc sampling follows the size of a pixel, so the
 * polyline gets finer as the view is enlarged.
 */
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/afx/collections/CArray.h"
#include "platform/gdi/DCScope.h"

namespace ZQ {

void NetworkMLine::Draw(RC2D* pRC)
{
    if (!pRC || !pRC->m_pDC)
        return;
    CPen pen(m_nPenStyle, pRC->DotsOf(pRC->GetLineWidth()), RGB(pRC->m_rgbCurrent[0], pRC->m_rgbCurrent[1], pRC->m_rgbCurrent[2]));
    // The pen is declared before the selection and so is destroyed after it.
    const platform::ScopedSelection selected(*pRC->m_pDC, &pen);
    // The smaller pixel extent of the two axes counts, which gives the stricter deviation.
    const double dPixel = std::min(std::fabs(pRC->GDItoVDVect(1, 0)), std::fabs(pRC->GDItoVDVect(1, 1)));
    const double dDeviation = kArcDrawDeviationPixels * dPixel;
    CArray<double, double> coords;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const MLine* pLine = GetNextLine(pos);
        coords.SetSize(0);
        if (!pLine->IsStraight() && dDeviation > 0.0)
            pLine->SampleDeviation(dDeviation, false, false, coords);
        // An arc that gives no samples (no circle, or more samples than a drawing takes) shows its chord.
        if (coords.GetSize() < 4) {
            pRC->MoveTo(pLine->GetP());
            pRC->LineTo(pLine->GetQ());
            continue;
        }
        pRC->MoveTo(coords[0], coords[1]);
        for (INT_PTR i = 2; i + 1 < coords.GetSize(); i += 2)
            pRC->LineTo(coords[i], coords[i + 1]);
    }
}

}  // namespace ZQ
