// Rulers: drawing the break lines, the dimension lines with their labels, and the ticks.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "control/view2d/LocalOrigin.h"
#include "control/view2d/Rulers.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/win/ScopedValue.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"
#include "shared/WholeNumberLabel.h"

namespace ZQ {

using namespace view2d;

namespace {

COLORREF ToColorRef(const BYTE rgb[3]) { return RGB(rgb[0], rgb[1], rgb[2]); }

bool IsHorizontal(const TickRow& row) { return row.m_nSide % 2 == 0; }

// A line across or along the row, in geometric coordinates, x first for horizontal rows.
void RowLine(RC2D* pRC, const TickRow& row, double a0, double b0, double a1, double b1)
{
    if (IsHorizontal(row)) {
        pRC->MoveTo(a0, b0);
        pRC->LineTo(a1, b1);
    } else {
        pRC->MoveTo(b0, a0);
        pRC->LineTo(b1, a1);
    }
}

}  // namespace

CString Rulers::LabelText(double dLength) { return WholeNumberLabel(dLength).c_str(); }

// A label's extent depends only on its text while one Draw runs (one device, one font, one mapping), and the
// labels of a drawing repeat: the few short lengths of dense ticks are written hundreds of times. Measuring each
// text once per Draw spares the text layouts that made most of a redraw's fixed cost.
class Rulers::LabelExtents {
public:
    // RC2D::GetTextExtent of the text in the context's current font.
    const std::array<double, 2>& Get(RC2D* pRC, const CString& strText)
    {
        auto it = m_known.find(strText.GetString());
        if (it == m_known.end()) {
            std::array<double, 2> ext{0, 0};
            pRC->GetTextExtent(strText, ext.data());
            it = m_known.emplace(strText.GetString(), ext).first;
        }
        return it->second;
    }

private:
    std::unordered_map<std::string, std::array<double, 2>> m_known;
};

// A row as it is drawn: its ticks along it and its place across it, relative to the picture's corner.
struct Rulers::LocalRow {
    LocalRow(const TickRow& row, const LocalOrigin& origin)
    {
        const bool bHorizontal = IsHorizontal(row);
        ticks.reserve(row.m_aTicks.size());
        for (const double t : row.m_aTicks)
            ticks.push_back(bHorizontal ? origin.X(t) : origin.Y(t));
        dAcross = (bHorizontal ? origin.Y(row.m_dEdge) : origin.X(row.m_dEdge)) + row.m_dOffset;
    }

    std::vector<double> ticks;
    double dAcross = 0;
};

void Rulers::Draw(RC2D* pRC)
{
    if (!pRC || !pRC->m_pDC)
        return;
    FitWindow(pRC);
    CDC* pDC = pRC->m_pDC;
    // Ticks, rows and labels lie a few pixels apart wherever the drawing lies (LocalOrigin.h).
    const LocalOrigin origin(*pRC);
    RangeR1 y;
    const bool bY = GetSpan(1, y);
    if (!m_breakDisplay.IsEmpty() && bY) {
        CPen pen(m_nBreakLineStyle, pRC->DotsOf(m_nBreakLineWidth), ToColorRef(m_rgbBreakLine));
        const platform::ScopedSelection selected(*pDC, &pen);
        for (double x : {m_breakDisplay.GetMin(), m_breakDisplay.GetMax()}) {
            pRC->MoveTo(origin.X(x), origin.Y(y.GetMin()));
            pRC->LineTo(origin.X(x), origin.Y(y.GetMax()));
        }
    }

    const platform::ScopedValue lineWidth(pRC->m_nLineWidth, m_nDimLineWidth);
    CPen pen(m_nDimLineStyle, pRC->DotsOf(m_nDimLineWidth), ToColorRef(m_rgbRulerLine));
    const platform::ScopedSelection selected(*pDC, &pen);
    // On the screen the device's text colour is given back; a metafile or a page keeps the rulers'.
    const platform::ScopedTextColor keptColor(*pDC, OutputMode(*pRC) == kOutputScreen);
    pDC->SetTextColor(ToColorRef(m_rgbRulerText));
    FontSpecs specs(m_strFaceName, m_nFontSize);
    specs.SetColor(m_rgbRulerText);
    const RC2D::ScopedFont font(*pRC, specs);

    LabelExtents extents;
    for (int n = 0; n < kSideCount; ++n) {
        RulerSide& side = m_aSides[n];
        if (!side.m_bEnabled || (n >= 2 && side.m_chain.Count() < 3))
            continue;
        DrawRow(pRC, origin, side.m_chain, extents);
        if (n < 2 && side.m_chain.Count() > 2)
            DrawRow(pRC, origin, side.m_overall, extents);
    }
}

void Rulers::DrawRow(RC2D* pRC, const LocalOrigin& origin, TickRow& row, LabelExtents& extents)
{
    const int n = row.Count();
    if (n < 2)
        return;
    const LocalRow local(row, origin);
    if (n > 2) {
        std::vector<RangeR1> ranges;
        ArrangeLabels(pRC, row, local, ranges, extents);
        for (int i = 0; i + 1 < n; ++i)
            DrawInterval(pRC, row, local, i, &ranges[i], extents);
    } else {
        DrawInterval(pRC, row, local, 0, nullptr, extents);
    }
    CDC* pDC = pRC->m_pDC;
    CPen pen(PS_SOLID, pRC->DotsOf(m_nTickLineWidth), ToColorRef(m_rgbRulerLine));
    const platform::ScopedSelection selected(*pDC, &pen);
    for (double t : local.ticks)
        RowLine(pRC, row, t, local.dAcross - row.m_dTickHalfLength, t, local.dAcross + row.m_dTickHalfLength);
}

void Rulers::DrawInterval(RC2D* pRC, TickRow& row, const LocalRow& local, int i, const RangeR1* pArranged,
                          LabelExtents& extents)
{
    const double t0 = local.ticks[i], t1 = local.ticks[i + 1];
    const double lo = t0 + kInsetRatio * row.m_dInsetBase;
    const double hi = t1 - kInsetRatio * row.m_dInsetBase;
    RowLine(pRC, row, lo, local.dAcross, hi, local.dAcross);
    double dLength = 0;
    if (!row.GetLabelLength(i, dLength))
        return;
    const CString strLabel = LabelText(dLength);
    const std::array<double, 2>& ext = extents.Get(pRC, strLabel);
    const bool bHorizontal = IsHorizontal(row);
    const double dAlong = bHorizontal ? ext[0] : ext[1];
    // The offset is kept in screen pixels, as the line width is, whatever device fixes it.
    if (row.m_nTextOffset < 0)
        row.m_nTextOffset = pRC->GetLineWidth() + (bHorizontal ? kAutoOffsetHorizontal : kAutoOffsetVertical);
    const int nOffset = pRC->DotsOf(row.m_nTextOffset);
    // Where the label begins along the row: at its arranged place, centred in its interval, or, when the interval
    // is shorter than the label (a width under the label's, a drawing narrower than its overall length's digits),
    // past the upper tick, where no tick runs through it.
    double dStart = 0.5 * (lo + hi) - 0.5 * dAlong;
    if (pArranged)
        dStart = pArranged->GetMin();
    else if (!(dAlong < t1 - t0))
        dStart = t1 + pRC->GDItoVDVect(nOffset, bHorizontal ? 0 : 1);
    if (bHorizontal)
        pRC->TextOutA(dStart, local.dAcross + ext[1] + pRC->GDItoVDVect(nOffset, 1), strLabel);
    else
        pRC->TextOutA(local.dAcross + pRC->GDItoVDVect(nOffset, 0), dStart + dAlong, strLabel);
}

// Label ranges are kept as [centre - half, centre + half] along the row; a horizontal label starts at the
// lower end, a vertical one (text running down from its top) at the upper end. They are measured as they are
// drawn: an estimate whose height is cut to whole units of the drawing is none in a drawing a few units tall,
// and put the right ruler's labels half their height below their intervals' middles.
void Rulers::ArrangeLabels(RC2D* pRC, const TickRow& row, const LocalRow& local, std::vector<RangeR1>& ranges,
                           LabelExtents& extents)
{
    const bool bHorizontal = IsHorizontal(row);
    const double pad = bHorizontal ? kLabelPadRatio * extents.Get(pRC, "0")[1] : 0.0;
    const std::vector<double>& t = local.ticks;
    const int n = row.Count() - 1;
    ranges.assign(n, RangeR1());
    for (int i = 0; i < n; ++i) {
        const double lo = t[i] + pad, hi = t[i + 1] - pad;
        double d = 0;
        std::array<double, 2> ext{0, 0};
        if (row.GetLabelLength(i, d))
            ext = extents.Get(pRC, LabelText(d));
        const double half = 0.5 * (bHorizontal ? ext[0] : ext[1]);
        ranges[i].Set(0.5 * (lo + hi) - half, 0.5 * (lo + hi) + half);
    }
    if (n >= 2) {
        const int c = n / 2;
        RangeR1& rc = ranges[c];
        if (rc.GetLength() < t[c + 1] - t[c]) {
            const double m1 = c + 1 < n ? std::min(0.0, ranges[c + 1].GetMin() - rc.GetMax() + pad) : 0.0;
            const double m2 = c > 0 ? std::min(0.0, rc.GetMin() + pad - ranges[c - 1].GetMax()) : 0.0;
            if (std::fabs(m1 - m2) > kTickTolerance) {
                rc.Translate(m1 - m2);
                if (t[c] > rc.GetMin())
                    rc.SetMinKeepLength(t[c]);
                else if (c + 1 < n && rc.GetMax() > t[c + 1])
                    rc.SetLimitKeepLength(1, t[c + 1]);
            }
        }
        // Outward from the centre: each label keeps at least pad from its neighbour toward the centre.
        for (int i = c + 1; i < n; ++i)
            if (ranges[i].GetMin() < ranges[i - 1].GetMax() + pad)
                ranges[i].SetMinKeepLength(ranges[i - 1].GetMax() + pad);
        for (int i = c - 1; i >= 0; --i)
            if (ranges[i].GetMax() > ranges[i + 1].GetMin() - pad)
                ranges[i].SetLimitKeepLength(1, ranges[i + 1].GetMin() - pad);
    }
}

}  // namespace ZQ
