/*
 * Ties a line's layer to the layers of its end points and the polygons at its sides, and cuts the
 * line by ranges along its length. DetachFromEnds takes the line out of both end points' layers,
 * and IsInPlane judges it by the heights of its side polygons. Divide creates a new line for each
 * range after the first and cuts the line itself down to the first.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MLineEx.h"

#include <cmath>

#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/WQPolygon.h"
#include "siblings/wqcore32/SetR1.h"

namespace ZQ {

Point2DEx* MLineEx::GetEndEx(int nEnd) const
{
    if ((nEnd != 0 && nEnd != 1) || !m_pLine)
        return nullptr;
    return Point2DEx::GetEx(m_pLine->GetEnd2(nEnd), false);
}

void MLineEx::DetachEnd(int nEnd, bool bReorder)
{
    Point2DEx* pLayer = GetEndEx(nEnd);
    if (!pLayer)
        return;
    pLayer->RemoveLine(m_pLine);
    if (bReorder) {
        pLayer->m_bOrdered = false;
        pLayer->Init();
    }
}

void MLineEx::DetachFromEnds(bool bReorder)
{
    DetachEnd(0, bReorder);
    DetachEnd(1, bReorder);
}

bool MLineEx::IsInPlane(double z, double dTol) const
{
    // Empty sides are skipped, so a line without side polygons counts as in the plane.
    for (const WQPolygon* pSide : m_pSide) {
        if (!pSide)
            continue;
        RangeR1 range;
        pSide->GetZRange(range);
        if (!range.IsSingleton(z, dTol))
            return false;
    }
    return true;
}

bool MLineEx::Divide(const SetR1& ranges, CPtrList& out, bool* pbRemoveLine)
{
    if (ranges.IsEmpty() || !m_pLine)
        return false;
    // These pieces are cut while m_pLine still has its full length; shortening it to the first
    // range must come last.
    for (int i = 1; i < ranges.GetCount(); ++i) {
        auto* pPiece = new MLineEx(eLineCreateBoth);
        pPiece->CopyExLayer(this);
        m_pLine->GetSegment(ranges[i], pPiece->m_pLine, false);
        out.AddTail(pPiece->m_pLine);
    }
    const RangeR1& first = ranges[0];
    if (std::fabs(first.GetMin()) < kDivideTolerance &&
        std::fabs(first.GetMax() - m_pLine->GetLength()) < kDivideTolerance) {
        if (pbRemoveLine)
            *pbRemoveLine = false;
        return false;
    }
    m_pLine->GetSegment(first, m_pLine, true);
    // A first range of a single value leaves no length, so the caller is told to remove the line.
    if (pbRemoveLine)
        *pbRemoveLine = first.IsSingleton();
    return true;
}

}  // namespace ZQ
