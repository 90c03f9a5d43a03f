#include "platform/gdi/GdiCanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <utility>

namespace platform {
namespace {

// The on and off lengths of each dashed style, in pixels, starting with a dash.
std::span<const int> StylePattern(int nPenStyle)
{
    static constexpr int aDash[] = {18, 6};
    static constexpr int aDot[] = {3, 3};
    static constexpr int aDashDot[] = {9, 6, 3, 6};
    static constexpr int aDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (nPenStyle) {
    case PS_DASH:
        return aDash;
    case PS_DOT:
        return aDot;
    case PS_DASHDOT:
        return aDashDot;
    case PS_DASHDOTDOT:
        return aDashDotDot;
    default:
        return {};
    }
}

int PatternPeriod(std::span<const int> pattern)
{
    int nPeriod = 0;
    for (int nLength : pattern)
        nPeriod += nLength;
    return nPeriod;
}

// Whether step n of the pattern is on, and how many steps from n keep that state.
std::pair<bool, int> PatternAt(std::span<const int> pattern, int n)
{
    n %= PatternPeriod(pattern);
    for (std::size_t i = 0;; ++i) {
        if (n < pattern[i])
            return {i % 2 == 0, pattern[i] - n};
        n -= pattern[i];
    }
}

void SetColor(cairo_t* pCairo, COLORREF crColor)
{
    cairo_set_source_rgb(pCairo, GetRValue(crColor) / 255.0, GetGValue(crColor) / 255.0, GetBValue(crColor) / 255.0);
}

}  // namespace

GdiCanvas::GdiCanvas(cairo_surface_t* pImage) : m_pImage(pImage), m_pCairo(cairo_create(pImage))
{
    cairo_set_antialias(m_pCairo, CAIRO_ANTIALIAS_NONE);
}

GdiCanvas::GdiCanvas() = default;

GdiCanvas::~GdiCanvas()
{
    if (m_pCairo)
        cairo_destroy(m_pCairo);
    if (m_pImage)
        cairo_surface_destroy(m_pImage);
}

bool GdiCanvas::IsValid() const
{
    return !m_pImage || (cairo_surface_status(m_pImage) == CAIRO_STATUS_SUCCESS &&
                         cairo_status(m_pCairo) == CAIRO_STATUS_SUCCESS);
}

cairo_surface_t* GdiCanvas::GetImage() const
{
    if (m_pImage)
        cairo_surface_flush(m_pImage);
    return m_pImage;
}

void GdiCanvas::Replay(cairo_t* pCairo) const
{
    cairo_save(pCairo);
    cairo_set_antialias(pCairo, CAIRO_ANTIALIAS_NONE);
    for (const Command& command : m_aRecording)
        Execute(pCairo, command);
    cairo_restore(pCairo);
}

void GdiCanvas::Put(Command command)
{
    if (m_pCairo)
        Execute(m_pCairo, command);
    else
        m_aRecording.push_back(std::move(command));
}

void GdiCanvas::PutFill(COLORREF crColor, std::size_t nFirst)
{
    if (m_aCorners.size() == nFirst)
        return;
    Put(Fill{crColor, nFirst, m_aCorners.size() - nFirst});
    if (m_pCairo)
        m_aCorners.clear();
}

void GdiCanvas::Execute(cairo_t* pCairo, const Command& command) const
{
    if (const auto* pFill = std::get_if<Fill>(&command)) {
        const double* a = m_aCorners.data() + pFill->nFirst;
        for (std::size_t i = 0; i + 8 <= pFill->nCount; i += 8) {
            cairo_move_to(pCairo, a[i], a[i + 1]);
            cairo_line_to(pCairo, a[i + 2], a[i + 3]);
            cairo_line_to(pCairo, a[i + 4], a[i + 5]);
            cairo_line_to(pCairo, a[i + 6], a[i + 7]);
            cairo_close_path(pCairo);
        }
        SetColor(pCairo, pFill->crColor);
        cairo_fill(pCairo);
    } else if (const auto* pStroke = std::get_if<Stroke>(&command)) {
        const std::vector<POINT>& a = pStroke->aPoints;
        cairo_move_to(pCairo, a[0].x + 0.5, a[0].y + 0.5);
        for (std::size_t i = 1; i < a.size(); ++i)
            cairo_line_to(pCairo, a[i].x + 0.5, a[i].y + 0.5);
        cairo_set_line_width(pCairo, pStroke->nWidth);
        cairo_set_line_cap(pCairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(pCairo, CAIRO_LINE_JOIN_ROUND);
        SetColor(pCairo, pStroke->crColor);
        cairo_stroke(pCairo);
    } else if (const auto* pText = std::get_if<Text>(&command)) {
        SetColor(pCairo, pText->crColor);
        cairo_save(pCairo);
        cairo_translate(pCairo, pText->x, pText->y);
        // The device's y axis points down, so a turn counter-clockwise on the screen is a negative angle.
        cairo_rotate(pCairo, -pText->dAngle * std::numbers::pi / 180.0);
        cairo_move_to(pCairo, 0, 0);
        pango_cairo_show_layout(pCairo, pText->pLayout.get());
        cairo_new_path(pCairo);
        cairo_restore(pCairo);
    }
}

void GdiCanvas::FillRect(const RECT& rect, COLORREF crColor)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const std::size_t nFirst = m_aCorners.size();
    m_aCorners.insert(m_aCorners.end(), {l, t, r, t, r, b, l, b});
    PutFill(crColor, nFirst);
}

void GdiCanvas::CosmeticLine(POINT from, POINT to, int nPenStyle, int& nStylePos, COLORREF crColor,
                             const COLORREF* pGapColor)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const int nSteps = static_cast<int>(std::max(std::abs(dx), std::abs(dy)));
    if (nSteps == 0)
        return;
    const bool bAlongX = std::abs(dx) >= std::abs(dy);

    // Steps [a, b) as a band one pixel thick across the longer axis, through the pixel centres: sampled at pixel
    // centres it covers exactly one pixel per step, as a Bresenham line does.
    auto addRun = [&](int a, int b) {
        const double t0 = (a - 0.5) / nSteps;
        const double t1 = (b - 0.5) / nSteps;
        const double x0 = from.x + 0.5 + t0 * dx, y0 = from.y + 0.5 + t0 * dy;
        const double x1 = from.x + 0.5 + t1 * dx, y1 = from.y + 0.5 + t1 * dy;
        const double hx = bAlongX ? 0.0 : 0.5;
        const double hy = bAlongX ? 0.5 : 0.0;
        m_aCorners.insert(m_aCorners.end(), {x0 - hx, y0 - hy, x1 - hx, y1 - hy, x1 + hx, y1 + hy, x0 + hx, y0 + hy});
    };

    const std::span<const int> pattern = StylePattern(nPenStyle);
    if (pattern.empty()) {
        const std::size_t nFirst = m_aCorners.size();
        addRun(0, nSteps);
        PutFill(crColor, nFirst);
        return;
    }
    // Dashes in one fill, gaps in another.
    for (const bool bDashes : {true, false}) {
        if (!bDashes && !pGapColor)
            break;
        const std::size_t nFirst = m_aCorners.size();
        for (int a = 0; a < nSteps;) {
            const auto [bOn, nLeft] = PatternAt(pattern, nStylePos + a);
            const int b = std::min(nSteps, a + nLeft);
            if (bOn == bDashes)
                addRun(a, b);
            a = b;
        }
        PutFill(bDashes ? crColor : *pGapColor, nFirst);
    }
    nStylePos = (nStylePos + nSteps) % PatternPeriod(pattern);
}

void GdiCanvas::WideLines(const POINT* pPoints, int nCount, int nWidth, COLORREF crColor)
{
    if (nCount < 2)
        return;
    Put(Stroke{crColor, nWidth, std::vector<POINT>(pPoints, pPoints + nCount)});
}

void GdiCanvas::DrawLayout(int x, int y, LayoutPtr pLayout, COLORREF crColor, SIZE cell, const COLORREF* pBackground,
                           double dAngle)
{
    if (pBackground && dAngle == 0.0) {
        FillRect(RECT{x, y, x + cell.cx, y + cell.cy}, *pBackground);
    } else if (pBackground && cell.cx > 0 && cell.cy > 0) {
        // The cell's corners turned about (x, y): along the baseline u, down the cell v.
        const double a = dAngle * std::numbers::pi / 180.0;
        const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
        const double w = cell.cx, h = cell.cy;
        const std::size_t nFirst = m_aCorners.size();
        m_aCorners.insert(m_aCorners.end(), {x + 0.0, y + 0.0, x + w * ux, y + w * uy, x + w * ux + h * vx,
                                             y + w * uy + h * vy, x + h * vx, y + h * vy});
        PutFill(*pBackground, nFirst);
    }
    Put(Text{x, y, crColor, std::move(pLayout), dAngle});
}

}  // namespace platform
