#include "control/view2d/GridGDI.h"

#include <cmath>
#include <cstdio>

#include "geometry2d/scene/RC2D.h"
#include "platform/gdi/DCScope.h"
#include "platform/gdi/GdiTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// Window and viewport proportions this close count as an isotropic mapping, whose y lines share the x step.
constexpr double kIsotropicTolerance = 1e-3;
// The text whose height places the labels.
constexpr const char* kMeasureText = "4.5";

CString FormatLabel(const char* pszFormat, double v)
{
    char sz[64];
    std::snprintf(sz, sizeof(sz), pszFormat, v);
    return CString(sz);
}

}  // namespace

bool GridGDI::GetAxisStep(double dCell, AxisStep& step)
{
    // A zero cell would ask for log10(0): no grid rather than an endless one. zUndefined is the length a
    // viewport without size answers.
    if (!(dCell > 0 && dCell < zUndefined))
        return false;
    step.nExponent = static_cast<int>(std::floor(std::log10(dCell)));
    step.dStep = RoundUp(dCell, std::pow(10.0, step.nExponent));
    step.pszFormat = step.nExponent >= 0 ? "%4.1f" : "%4.2f";
    return step.dStep > 0;
}

double GridGDI::RoundUp(double x, double dStep)
{
    // Adding zero turns -0 into 0, so that the line at the origin is not labelled "-0.0".
    return std::ceil(x / dStep) * dStep + 0.0;
}

double GridGDI::RoundDown(double x, double dStep)
{
    return std::floor(x / dStep) * dStep + 0.0;
}

void GridGDI::Copy(const GridGDI& other)
{
    m_nMinCell[0] = other.m_nMinCell[0];
    m_nMinCell[1] = other.m_nMinCell[1];
    m_bSuppressHorizontal = other.m_bSuppressHorizontal;
    m_bSuppressVertical = other.m_bSuppressVertical;
    m_bVerticalAndXLabels = other.m_bVerticalAndXLabels;
    m_bHorizontalAndYLabels = other.m_bHorizontalAndYLabels;
    m_font.Copy(other.m_font);
    m_range.Copy(other.m_range);
}

void GridGDI::Draw(RC2D* pRC)
{
    CDC* pDC = pRC ? pRC->m_pDC : nullptr;
    if (!pDC)
        return;
    // The minimum cell is a length on the device: through MM_LOMETRIC to pixels, then to geometry.
    SIZE cell{m_nMinCell[0], m_nMinCell[1]};
    {
        const platform::ScopedMapMode lometric(*pDC, MM_LOMETRIC);
        pDC->LPtoDP(&cell);
    }
    if (cell.cx <= 0 || cell.cy <= 0)
        return;
    const double gx = pRC->GDItoVDVect(cell.cx, 0, true);
    const double gy = pRC->GDItoVDVect(cell.cy, 1, true);
    AxisStep stepX, stepY;
    if (!GetAxisStep(gx, stepX) || !GetAxisStep(gy, stepY))
        return;

    const platform::ScopedSelection<CFont> keptFont(*pDC);
    m_font.Select(pDC);
    CPen pen(PS_SOLID, pRC->DotsOf(1), kLineColor);
    const platform::ScopedSelection selectedPen(*pDC, &pen);
    double extent[2] = {0, 0};
    pRC->GetTextExtent(CString(kMeasureText), extent);
    const double h = extent[1];
    const double x0 = m_range[0].GetMin(), x1 = m_range[0].GetMax();
    const double y0 = m_range[1].GetMin(), y1 = m_range[1].GetMax();

    if (m_bVerticalAndXLabels) {
        const double sx = stepX.dStep;
        double xFirst = RoundUp(x0, sx);
        if (xFirst - x0 < kMinEdgeShare * gx)
            xFirst += sx;
        if (!m_bSuppressVertical) {
            double x = xFirst;
            for (int i = 0; i < kMaxLines && x <= x1; ++i, x += sx) {
                pRC->MoveTo(x, y0);
                pRC->LineTo(x, y1);
            }
        }
        double x = xFirst;
        for (int i = 0; i < kMaxLines && x <= x1; ++i, x += sx)
            pRC->TextOutA(x, y0 + kLabelRaise * h, FormatLabel(stepX.pszFormat, x));
    }
    if (m_bHorizontalAndYLabels) {
        const double sy = pRC->IsIsotropic(kIsotropicTolerance) ? stepX.dStep : stepY.dStep;
        const double yFirst = RoundDown(y0, sy);
        if (!m_bSuppressHorizontal) {
            double y = yFirst;
            for (int i = 0; i < kMaxLines && y <= y1; ++i, y += sy) {
                pRC->MoveTo(x0, y);
                pRC->LineTo(x1, y);
            }
        }
        double y = yFirst;
        for (int i = 0; i < kMaxLines && y <= y1; ++i, y += sy)
            pRC->TextOutA(x0 + kYLabelIndent * stepX.dStep, y + kLabelRaise * h, FormatLabel(stepY.pszFormat, y));
    }
}

}  // namespace ZQ
