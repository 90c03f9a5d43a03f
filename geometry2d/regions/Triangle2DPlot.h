#pragma once
// The plot of a triangle over an axis: for each strip of the abscissa between consecutive knots of a grid, the
// range of ordinates the triangle covers there. The abscissa is the coordinate on the axis, the ordinate the other;
// the triangle's outline over the abscissa is its long edge (from the vertex of smallest to the vertex of largest
// abscissa) on one side and the two short edges through the middle vertex on the other.
//
// The caller sets the low and high vertices and the grid's knots (those inside the triangle's abscissa range), then
// calls Init and CalculateRanges.
#include <memory>

#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Grid1D.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class Triangle2D;

class AFX_EXT_CLASS Triangle2DPlot {
public:
    Triangle2DPlot(Triangle2D* pTriangle, BYTE nAxis);
    Triangle2DPlot(const Triangle2DPlot&) = delete;
    Triangle2DPlot& operator=(const Triangle2DPlot&) = delete;
    ~Triangle2DPlot();

    // Every field to its initial value: vertices 0 (low), 1 (high) and 2 (middle), long edge below, no ranges.
    void Construct();
    // The middle vertex, the three vertices' coordinates, the abscissa range and the slopes of the edges.
    void Init();
    // The ordinates the triangle covers at abscissa x.
    void GetValueRangeAt(double x, RangeR1& r) const;
    // Range k (k = 0 .. knots) covers the strip from knot k to knot k + 1 of the grid read between the abscissa
    // range's limits (Grid1D::GetKnotAll); one further range holds the value at the high abscissa.
    void CalculateRanges();

    int GetRangeCount() const { return m_nRanges; }
    const RangeR1& GetRange(int k) const { return m_pRanges[static_cast<size_t>(k)]; }

    BYTE m_nAxis;
    Triangle2D* m_pTriangle;
    BYTE m_nLow;
    BYTE m_nHigh;
    BYTE m_nMiddle;
    double m_dMiddleX;
    double m_dMiddleY;
    double m_dLowX;
    double m_dLowY;
    double m_dHighX;
    double m_dHighY;
    // The long edge low -> high: its slope and its ordinate at the middle abscissa.
    double m_dLongSlope;
    double m_dLongAtMiddle;
    bool m_bLongBelow;
    // The short edges low -> middle and middle -> high; zUndefined for a vertical edge.
    double m_dSlope[2];
    Grid1D m_grid;
    // [low abscissa, high abscissa].
    RangeR1 m_range;

private:
    // The triangle spans no abscissa.
    bool IsFlat() const;

    std::unique_ptr<RangeR1[]> m_pRanges;
    int m_nRanges = 0;
};

}  // namespace ZQ
