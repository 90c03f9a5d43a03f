/*
 * Computes, for each strip between grid knots, the range of ordinates a triangle covers. Init
 * takes the low and high vertices chosen by the caller, finds the middle one and derives the edge
 * slopes; GetValueRangeAt evaluates the outline at one abscissa; CalculateRanges samples it at the
 * knots and joins neighbouring samples into strips. Changing the vertices or the axis requires
 * Init again, and then CalculateRanges.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Triangle2DPlot.h"

#include <algorithm>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

Triangle2DPlot::Triangle2DPlot(Triangle2D* pTriangle, BYTE nAxis) : m_nAxis(nAxis), m_pTriangle(pTriangle)
{
    Construct();
}

Triangle2DPlot::~Triangle2DPlot() = default;

void Triangle2DPlot::Construct()
{
    m_nLow = 0;
    m_nHigh = 1;
    m_nMiddle = 2;
    m_dMiddleX = m_dMiddleY = 0.0;
    m_dLowX = m_dLowY = 0.0;
    m_dHighX = m_dHighY = 0.0;
    m_dLongSlope = 0.0;
    m_dLongAtMiddle = 0.0;
    m_bLongBelow = true;
    m_dSlope[0] = m_dSlope[1] = zUndefined;
    m_grid.RemoveAll();
    m_range.SetEmpty();
    m_pRanges.reset();
    m_nRanges = 0;
}

bool Triangle2DPlot::IsFlat() const { return m_dHighX - m_dLowX < zTolerance; }

void Triangle2DPlot::Init()
{
    m_nMiddle = 0;
    // Picks the lowest index that is neither low nor high: low 0 and high 2 give 1. Two excluded
    // values cannot push it past 2.
    while (m_nMiddle == m_nLow || m_nMiddle == m_nHigh)
        ++m_nMiddle;
    const BYTE nOrdinate = m_nAxis == 0 ? 1 : 0;
    const auto read = [&](BYTE nVertex, double& x, double& y) {
        const Point2D* pVertex = m_pTriangle->Corn(nVertex);
        x = pVertex->Get(m_nAxis);
        y = pVertex->Get(nOrdinate);
    };
    read(m_nLow, m_dLowX, m_dLowY);
    read(m_nHigh, m_dHighX, m_dHighY);
    read(m_nMiddle, m_dMiddleX, m_dMiddleY);
    m_range.Set(m_dLowX, m_dHighX);
    // The slopes are not computed here; GetValueRangeAt makes the same test before it would use
    // them.
    if (IsFlat())
        return;
    m_dLongSlope = (m_dHighY - m_dLowY) / (m_dHighX - m_dLowX);
    m_dLongAtMiddle = m_dLongSlope * (m_dMiddleX - m_dLowX) + m_dLowY;
    m_bLongBelow = m_dLongAtMiddle <= m_dMiddleY;
    const auto slope = [](double x0, double y0, double x1, double y1) {
        return x1 - x0 > zTolerance ? (y1 - y0) / (x1 - x0) : zUndefined;
    };
    m_dSlope[0] = slope(m_dLowX, m_dLowY, m_dMiddleX, m_dMiddleY);
    m_dSlope[1] = slope(m_dMiddleX, m_dMiddleY, m_dHighX, m_dHighY);
}

void Triangle2DPlot::GetValueRangeAt(double x, RangeR1& r) const
{
    if (IsFlat()) {
        // All three vertices stand over one abscissa: the triangle covers the span of their ordinates, whichever
        // two were chosen as low and high.
        const auto [dMin, dMax] = std::minmax({m_dLowY, m_dHighY, m_dMiddleY});
        r.Set(dMin, dMax);
        return;
    }
    const double e = (x - m_dLowX) * m_dLongSlope + m_dLowY;
    // Left of the middle vertex the first short edge counts, right of it the second; a vertical
    // first edge has no slope and is passed over. With low (0, 0), middle (1, 2) and high (4, 0),
    // x = 2 gives e = 0 and d = 2 − 2/3 ≈ 1.33.
    const double d = m_dSlope[0] < zUnlimited && x < m_dMiddleX + zTolerance
                         ? (x - m_dLowX) * m_dSlope[0] + m_dLowY
                         : (x - m_dMiddleX) * m_dSlope[1] + m_dMiddleY;
    // At a vertex the two edges meet; rounding may put them a hair the wrong way round there, which must not
    // leave an empty range behind.
    r.Set(std::min(e, d), std::max(e, d));
}

void Triangle2DPlot::CalculateRanges()
{
    // The two limits of the abscissa range count as knots too: 3 knots give 4 strips and the
    // closing value.
    m_nRanges = m_grid.GetKnotCount() + 2;
    m_pRanges = std::make_unique<RangeR1[]>(static_cast<size_t>(m_nRanges));
    for (int k = 0; k < m_nRanges; ++k)
        GetValueRangeAt(m_grid.GetKnotAll(k, m_range), m_pRanges[static_cast<size_t>(k)]);
    // Must run upward: entry k + 1 still holds its single sample when k takes it in. Running
    // downward would spread later ordinates into all earlier strips.
    for (int k = 0; k + 1 < m_nRanges; ++k)
        m_pRanges[static_cast<size_t>(k)].Unite(m_pRanges[static_cast<size_t>(k) + 1]);
    // Inside a strip the outline turns only at the middle vertex.
    if (m_range.InOpen(m_dMiddleX)) {
        Grid1DLocation location;
        m_grid.FindRangeAll(m_dMiddleX, m_range, location);
        // A middle vertex on a knot has already been sampled there.
        if (!location.m_bOnKnot)
            m_pRanges[static_cast<size_t>(location.m_nIndex)].Include(m_dMiddleY);
    }
}

}  // namespace ZQ
