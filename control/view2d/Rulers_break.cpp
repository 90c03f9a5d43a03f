// Rulers: breaking a long dimension, and the layouts of a view aligned to a template view.
#include <cmath>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/Rulers.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"

namespace ZQ {

using namespace view2d;

// A break passes through three steps: FindBreakRange picks a stretch of x without ticks,
// BreakForLength stores it as the real and displayed break, and BreakNetworks cuts the networks
// and moves the ticks to the saved values. An excess of practically zero ends here with false,
// before the gap ratio or any row is touched.
bool Rulers::BreakLongDimension(RC2D* pRC, double dExcess, Model2D* pItems, const std::vector<double>* pExtra)
{
    if (dExcess <= kMinBreakExcess)
        return false;
    if (m_fBreakGapRatio < 0)
        m_fBreakGapRatio = 0;
    return BreakForLength(dExcess, pRC->GetBreakGap(m_fBreakGapRatio), pItems, pExtra);
}

// Works on the ticks alone and changes no state. The result lies centred inside a single interval,
// so no tick of the row falls into the cut; it can be shorter than the length asked for, so
// callers that need the full length must compare.
bool Rulers::FindBreakRange(const TickRow& row, double dNeed, double g2, RangeR1& out)
{
    const std::vector<double>& t = row.m_aTicks;
    const int n = row.Count();
    if (n < 2)
        return false;
    const double dMiddle = (n - 1) / 2;
    int nWidest = 0;
    double dWidest = t[1] - t[0];
    for (int i = 1; i + 1 < n; ++i) {
        const double w = t[i + 1] - t[i];
        if (std::fabs(w - dWidest) <= kEqualWidth) {
            if (std::fabs(i - dMiddle) < std::fabs(nWidest - dMiddle))
                nWidest = i, dWidest = w;
        } else if (w > dWidest) {
            nWidest = i, dWidest = w;
        }
    }
    // When even the widest interval is too narrow, the cut shrinks to leave g2 on both sides of
    // it. With a widest interval of 10, a need of 12 and g2 = 2, 10 is at least 6 and the cut
    // becomes 10 - 4 = 6; below 6 there is no break.
    if (dWidest < dNeed - kBreakNeedTolerance) {
        if (dWidest < 3 * g2)
            return false;
        dNeed = dWidest - 2 * g2;
    }
    // The search starts at the interval around the middle of the row's extent, not at the middle
    // index. For ticks 0, 10, 20, 100 the middle is 50 and i ends at 2, the interval 20..100.
    const double dMid = 0.5 * (t.front() + t.back());
    int i = 0;
    while (i + 1 < n - 1 && t[i + 1] < dMid)
        ++i;
    // Bounds the search by the intervals on the shorter side of i, i itself included: 5 ticks with
    // i = 1 give min(2, 3) = 2, so intervals 1 and 0 are tried.
    const int nSteps = std::min(i + 1, n - i - 1);
    // i, i-1, i+1, i-2, i+2, ...
    for (int k = 0, nTried = 0; nTried < nSteps && k < 2 * n; ++k) {
        const int j = (k % 2 == 0) ? i + k / 2 : i - (k + 1) / 2;
        if (j < 0 || j + 1 >= n)
            continue;
        ++nTried;
        if (t[j + 1] - t[j] > dNeed) {
            const double c = 0.5 * (t[j] + t[j + 1]);
            out.Set(c - 0.5 * dNeed, c + 0.5 * dNeed);
            return true;
        }
    }
    return false;
}

bool Rulers::BreakForLength(double dNeed, double dGap, Model2D* pItems, const std::vector<double>* pExtra)
{
    if (dNeed <= 0)
        return false;
    // The search runs on a copy, to which the top side's and the extra ticks are added, so that
    // the cut avoids those as well while the bottom row stays as it is.
    TickRow candidate = m_aSides[0].m_chain;
    if ((m_aSides[2].m_bEnabled && m_aSides[2].m_chain.Count() >= 3) || pExtra) {
        TickRowBuilder builder(candidate.m_aTicks);
        for (double v : m_aSides[2].m_chain.m_aTicks)
            builder.Insert(v);
        if (pExtra)
            for (double v : *pExtra)
                builder.Insert(v);
        candidate.m_aTicks = builder.Finish();
    }
    RangeR1 found;
    if (!FindBreakRange(candidate, dNeed, 2 * dGap, found))
        return false;
    // The cut is shown as a gap of dGap, so a need no longer than that would save nothing.
    if (dNeed <= dGap + kTickTolerance)
        return false;
    m_breakReal = found;
    // Both ranges start at the same x. A real break of 100..400 with a gap of 10 is displayed as
    // 100..110, which shortens the drawing by 290.
    m_breakDisplay.Set(found.GetMin(), found.GetMin() + dGap);
    return BreakNetworks(dGap, pItems);
}

bool Rulers::BreakNetworks(double dGap, Model2D* pItems)
{
    if (m_breakReal.IsEmpty() || !pItems)
        return false;
    for (POSITION pos = pItems->GetHeadPosition(); pos;) {
        SceneItem2D* pItem = pItems->GetNextItem(pos);
        if (pItem->GetType() != SceneItem2D::eTypeNetwork)
            continue;
        auto* pNetwork = dynamic_cast<SceneItem2DNetwork*>(pItem);
        try {
            if (!pNetwork || !pNetwork->Break(0, m_breakReal, dGap))
                return false;
        } catch (...) {
            return false;
        }
    }
    // Reached only when no network failed, so after a failure the rows still hold their ticks;
    // AlignVertical relies on this to measure them.
    SaveRows();
    return true;
}

// Moves the uncut ticks to the saved values, from which the labels take the real lengths. The rows
// moved are empty afterwards and must be collected again before their ticks are read; a row with
// fewer than two ticks stays untouched.
void Rulers::SaveRows()
{
    for (int n = 0; n < kSideCount; ++n) {
        RulerSide& side = m_aSides[n];
        if (!side.m_bEnabled)
            continue;
        for (TickRow* pRow : {&side.m_chain, &side.m_overall}) {
            if (pRow == &side.m_overall && n >= 2)
                continue;
            if (pRow->Count() >= 2) {
                pRow->m_aSaved = pRow->m_aTicks;
                pRow->m_aTicks.clear();
            }
        }
    }
}

bool Rulers::AlignHorizontal(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate)
{
    const RC2D& trc = pTemplate->GetRC2D();
    pRC->m_rWindow.SetRange(1, AlignmentRange(*pRC)[1]);
    RangeR12D box;
    GetDrawingBounds(box);
    pRC->SetGeomLengthPerPixel(1, trc.GetGeomLengthPerPixel(1), RC2dBase::eScaleKeepCenter);
    pRC->MakeIsotropic2(1);
    pRC->SetMarginLeftPx(trc.GetMarginLeftPx(1), 1);
    pRC->MakeIsotropic2(1);
    // The rows were placed while the window had no height yet (a first layout); they are placed again at the
    // template's scale before the room they need is measured.
    PlaceRows(pRC, pTemplate);
    const double dMargin = pRC->GetMargin(RC2dBase::m_fDefaultMarginRatio);
    const double dLeft = (m_aSides[3].m_bEnabled && m_aSides[3].m_chain.Count() >= 3) ? pRC->m_rSceneBounds[0].GetMin()
                                                                                         : box[0].GetMin();
    pRC->m_rWindow[0].SetMinKeepLength(dLeft - dMargin);
    // The drawing's width, the distance of the bottom chain row from the drawing, and a margin at
    // both ends. With 100, 8 and margins of 5 the need is 118.
    const double dNeed = box[0].GetLength() + (box[1].GetMin() - m_aSides[0].m_chain.Position()) + 2 * dMargin;
    const double dWindow = pRC->m_rWindow[0].GetLength();
    if (dWindow >= dNeed)
        return true;
    if (m_fBreakGapRatio < 0)
        m_fBreakGapRatio = 0;
    const double dGap = pRC->GetBreakGap(m_fBreakGapRatio);
    // The gap is added because it stays visible in place of the cut. For a need of 118, a window
    // of 90 and a gap of 2, cutting 30 and showing 2 saves the missing 28.
    const double dTotal = dGap + dNeed - dWindow;
    // Without a possible break the layout stands uncut, which does not count as a failure.
    if (!BreakForLength(dTotal, dGap, pItems, nullptr))
        return true;
    // The range found may have been shrunk. For a metafile that is not yet a retry, the missing
    // length is kept in device units and the layout fails; otherwise the shorter break is
    // accepted.
    if (OutputMode(*pRC) == kOutputMetafile && !RetryFlag(*pRC) &&
        m_breakReal.GetLength() < dTotal - kTickTolerance) {
        m_nShortfall = pRC->VDtoGDIVect(dTotal - m_breakReal.GetLength());
        return false;
    }
    CollectTicks(pRC, pItems, false, pTemplate);
    return true;
}

bool Rulers::AlignVertical(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate)
{
    const RC2D& trc = pTemplate->GetRC2D();
    const Rulers& tr = pTemplate->GetRulers();
    m_breakReal = tr.m_breakReal;
    m_breakDisplay = tr.m_breakDisplay;
    pRC->SetGeomLengthPerPixel(1, trc.GetGeomLengthPerPixel(1), RC2dBase::eScaleKeepCenter);
    pRC->MakeIsotropic2(1);
    pRC->SetMarginLeftPx(trc.GetMarginLeftPx(0), 0);
    const bool bTemplateBreak = !tr.m_breakReal.IsEmpty();
    double q = 0;
    // The template's displayed gap goes through device units, so that it takes up the same size at
    // this view's scale.
    if (bTemplateBreak)
        q = pRC->GDItoVDVect(trc.VDtoGDIVect(tr.m_breakDisplay.GetLength()), 1);
    RangeR12D box;
    tr.GetDrawingBounds(box);
    const double W = box[0].GetLength();
    RangeR1 tSpan1, span1;
    tr.GetSpan(1, tSpan1);
    GetSpan(1, span1);

    bool bCopyWindow = !bTemplateBreak && tSpan1.GetLength() + kTickTolerance > span1.GetLength();
    if (!bCopyWindow) {
        // The length to cut so that the template's real width W, less p and plus the gap q, equals
        // the template's scene width at this scale. With W = 500, a scene width of 300 and q = 10,
        // p is 210, and 500 - 210 + 10 = 300.
        const double p = W - pRC->GDItoVDVect(trc.VDtoGDIVect(trc.m_rSceneBounds[0].GetLength()), 1) + q;
        if (p <= kBreakNeedTolerance) {
            bCopyWindow = true;
        } else if (!bTemplateBreak) {
            if (p <= kTickTolerance) {
                m_bFitted = true;
                return true;
            }
            const double dGap = pRC->GetBreakGap(m_fBreakGapRatio);
            if (!BreakForLength(dGap + p, dGap, pItems, nullptr)) {
                m_bFitted = true;
                return true;
            }
        } else {
            // The cut starts where the template's break starts on the device, so that both breaks
            // line up; it is used only if it lies within the template's drawing.
            const double s = pRC->GDItoVD(trc.VDtoGDI(tr.m_breakReal.GetMin(), 0), 0);
            m_breakReal.Set(s, s + p);
            if (box[0].IsIn(m_breakReal)) {
                m_breakDisplay.Set(s, s + q);
                if (!BreakNetworks(q, pItems)) {
                    const TickRow& row = m_aSides[0].m_chain;
                    double w = 0;
                    for (int i = 0; i + 1 < row.Count(); ++i)
                        w = std::max(w, row.m_aTicks[i + 1] - row.m_aTicks[i]);
                    if (w > kTickTolerance && OutputMode(*pRC) == kOutputMetafile && !RetryFlag(*pRC) &&
                        w < p - kTickTolerance) {
                        m_nShortfall = pRC->VDtoGDIVect(p - w);
                        return false;
                    }
                }
            } else {
                bCopyWindow = true;
            }
        }
    }
    // The template's x window is taken over, and the break copied from it at the start is dropped,
    // since no network of this view was cut on this path.
    if (bCopyWindow) {
        pRC->m_rWindow.SetRange(0, trc.m_rWindow[0]);
        pRC->MakeIsotropic2(0);
        m_breakReal.SetEmpty();
        m_breakDisplay.SetEmpty();
    }
    CollectTicks(pRC, pItems, false, pTemplate);
    m_bFitted = true;
    return true;
}

}  // namespace ZQ
