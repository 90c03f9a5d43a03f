#pragma once
// The labelled coordinate grid that the 2D view draws in place of its rulers when its grid is on: light lines
// at round steps no closer than a minimum cell on the device, with their coordinates written beside them.
#include "generation/Generation.h"

#include "control/view2d/FontGDI.h"
#include "geometry2d/base/RangeR12D.h"

namespace ZQ {

class RC2D;

class GridGDI {
public:
    // The smallest cell, in MM_LOMETRIC units (tenths of a millimetre on the device).
    static constexpr int kDefaultMinCell = 200;
    // However small the step, no more lines or labels than this per direction.
    static constexpr int kMaxLines = 100;
    // A first vertical line closer to the left edge than this share of the minimum cell is skipped, so that its
    // label does not run into the edge.
    static constexpr double kMinEdgeShare = 0.35;
    // The labels sit this many text heights above their line.
    static constexpr double kLabelRaise = 1.15;
    // The y labels start this share of the x step right of the left edge.
    static constexpr double kYLabelIndent = 0.05;
    static constexpr COLORREF kLineColor = RGB(229, 229, 229);

    // The step and label format along one axis for a minimum cell of the given geometric length.
    struct AxisStep {
        int nExponent = 0;  // floor(log10(cell))
        double dStep = 0;   // the cell rounded up to a multiple of 10^exponent
        const char* pszFormat = nullptr;
    };
    // False for a cell that is zero, negative or not finite: such an axis has no grid.
    static bool GetAxisStep(double dCell, AxisStep& step);
    // zCeil and zFloor of the grid: x rounded up or down to a multiple of dStep.
    static double RoundUp(double x, double dStep);
    static double RoundDown(double x, double dStep);

    GridGDI() = default;
    virtual ~GridGDI() = default;

    // Minimum cell size, the four flags, the font and the range.
    void Copy(const GridGDI& other);
    void SetRange(const RangeR12D& box) { m_range.Copy(box); }
    const RangeR12D& GetRange() const { return m_range; }
    void SetSuppressHorizontal(bool b) { m_bSuppressHorizontal = b; }
    void SetSuppressVertical(bool b) { m_bSuppressVertical = b; }
    void SetVerticalAndXLabels(bool b) { m_bVerticalAndXLabels = b; }
    void SetHorizontalAndYLabels(bool b) { m_bHorizontalAndYLabels = b; }
    void SetMinCellSize(int cx, int cy) { m_nMinCell[0] = cx, m_nMinCell[1] = cy; }
    FontGDI& GetFont() { return m_font; }

    // Draws the grid over the range into the render context's device context; nothing without one, and nothing
    // when the minimum cell does not come out as a positive geometric length along both axes.
    void Draw(RC2D* pRC);

private:
    bool m_bSuppressHorizontal = false;
    bool m_bSuppressVertical = false;
    bool m_bVerticalAndXLabels = true;
    bool m_bHorizontalAndYLabels = true;
    RangeR12D m_range;
    FontGDI m_font;
    int m_nMinCell[2] = {kDefaultMinCell, kDefaultMinCell};
};

}  // namespace ZQ
