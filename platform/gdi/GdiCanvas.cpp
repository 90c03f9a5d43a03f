/*
 * Turns fills, lines, texts and pictures into commands that are either drawn at once on an image
 * or kept in a list for replay. The public drawing calls check their input, build a command and
 * hand it to Put, which picks between the two; Execute is the one place where a command becomes
 * Cairo calls, for both ways. A fill holds only a range of numbers in the shared corner store, so
 * the store and the recording must be kept and emptied together. Dashed lines carry the pattern
 * position they started at, which lets a replay repeat them exactly.
 */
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
    // Static because the returned span only points at the array. Even entries are dashes and odd
    // ones gaps, a rule PatternAt relies on.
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
    // An empty pattern means a solid line, and callers test for it before they use the period.
    default:
        return {};
    }
}

// PS_DASH gives 18 + 6 = 24. An empty pattern gives 0, which must not be used as a divisor.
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
    // Needs a pattern that is not empty and n not negative. After the reduction n is below the sum
    // of the lengths, so the endless loop below always returns. For PS_DASH and n = 20, the dash
    // takes 18, leaving 2 in the gap of 6: the answer is off, with 4 steps left.
    n %= PatternPeriod(pattern);
    for (std::size_t i = 0;; ++i) {
        if (n < pattern[i])
            return {i % 2 == 0, pattern[i] - n};
        n -= pattern[i];
    }
}

// Pixels a line one pixel wide covers from `from` up to `to`: one per step along the longer axis.
int StepsBetween(POINT from, POINT to)
{
    // Subtracting as doubles keeps coordinates that lie far apart from overflowing. From (2, 3) to
    // (10, 6) the answer is 8.
    return static_cast<int>(std::max(std::abs(static_cast<double>(to.x) - from.x),
                                     std::abs(static_cast<double>(to.y) - from.y)));
}

void SetColor(cairo_t* pCairo, COLORREF crColor)
{
    cairo_set_source_rgb(pCairo, GetRValue(crColor) / 255.0, GetGValue(crColor) / 255.0, GetBValue(crColor) / 255.0);
}

}  // namespace

GdiCanvas::GdiCanvas(cairo_surface_t* pImage) : m_pImage(pImage), m_pCairo(cairo_create(pImage))
{
    // Set once, as this context lives as long as the canvas. A replay gets a foreign context and
    // sets the mode itself.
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
    // A recording has neither surface nor context that could fail, so it is valid from the start.
    return !m_pImage || (cairo_surface_status(m_pImage) == CAIRO_STATUS_SUCCESS &&
                         cairo_status(m_pCairo) == CAIRO_STATUS_SUCCESS);
}

cairo_surface_t* GdiCanvas::GetImage() const
{
    if (m_pImage)
        cairo_surface_flush(m_pImage);
    return m_pImage;
}

void GdiCanvas::Replay(cairo_t* pCairo, bool bVector) const
{
    // Restored at the end, so the caller's context gets back its colour, line settings and
    // antialiasing mode.
    cairo_save(pCairo);
    if (!bVector)
        cairo_set_antialias(pCairo, CAIRO_ANTIALIAS_NONE);
    // In the order of drawing, since later commands cover earlier ones.
    for (const Command& command : m_aRecording)
        Execute(pCairo, command, bVector);
    cairo_restore(pCairo);
}

void GdiCanvas::Clear()
{
    // Recorded fills refer to the corner store by index, so neither may be emptied without the
    // other.
    m_aRecording.clear();
    m_aCorners.clear();
}

void GdiCanvas::Put(Command command)
{
    // The context exists only for an image, so it decides the mode. In a recording, a line that
    // JoinLastLine has merged is not stored a second time.
    if (m_pCairo)
        Execute(m_pCairo, command, false);
    else if (const auto* pLine = std::get_if<Line>(&command); !pLine || !JoinLastLine(*pLine))
        m_aRecording.push_back(std::move(command));
}

bool GdiCanvas::JoinLastLine(const Line& line)
{
    // Dashed lines stay apart, because each has its own pattern start and gap colour.
    if (m_aRecording.empty() || line.nStyle != PS_SOLID)
        return false;
    // Only the very last command is looked at: joining across another one would change what covers
    // what.
    auto* pLast = std::get_if<Line>(&m_aRecording.back());
    if (!pLast || pLast->nStyle != PS_SOLID || pLast->crColor != line.crColor)
        return false;
    // Neither list is empty, as CosmeticLines refuses fewer than two points.
    const DevicePoint& end = pLast->aPoints.back();
    const DevicePoint& start = line.aPoints.front();
    // Both the pixel and the exact position must agree, since a replay may use either.
    if (end.pixel.x != start.pixel.x || end.pixel.y != start.pixel.y || end.x != start.x || end.y != start.y)
        return false;
    // The shared point is skipped: A-B followed by B-C becomes A-B-C.
    pLast->aPoints.insert(pLast->aPoints.end(), line.aPoints.begin() + 1, line.aPoints.end());
    return true;
}

void GdiCanvas::PutFill(COLORREF crColor, std::size_t nFirst)
{
    if (m_aCorners.size() == nFirst)
        return;
    // Stored as an index and a count, because the store may move in memory as it grows.
    Put(Fill{crColor, nFirst, m_aCorners.size() - nFirst});
    // On an image the fill is already drawn and its corners are done with; a recording needs them
    // for each replay.
    if (m_pCairo)
        m_aCorners.clear();
}

void GdiCanvas::Execute(cairo_t* pCairo, const Command& command, bool bVector) const
{
    if (const auto* pFill = std::get_if<Fill>(&command)) {
        const double* a = m_aCorners.data() + pFill->nFirst;
        // Eight numbers make one quadrilateral. All of them go into one path and are filled
        // together.
        for (std::size_t i = 0; i + 8 <= pFill->nCount; i += 8) {
            cairo_move_to(pCairo, a[i], a[i + 1]);
            cairo_line_to(pCairo, a[i + 2], a[i + 3]);
            cairo_line_to(pCairo, a[i + 4], a[i + 5]);
            cairo_line_to(pCairo, a[i + 6], a[i + 7]);
            cairo_close_path(pCairo);
        }
        SetColor(pCairo, pFill->crColor);
        cairo_fill(pCairo);
    } else if (const auto* pLine = std::get_if<Line>(&command)) {
        if (bVector)
            StrokeLine(pCairo, *pLine);
        else
            FillLinePixels(pCairo, *pLine);
    } else if (const auto* pStroke = std::get_if<Stroke>(&command)) {
        const std::vector<DevicePoint>& a = pStroke->aPoints;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The half added below moves from the canvas's coordinates, where pixel centres are
            // whole numbers, to Cairo's, where they lie at halves.
            const double x = bVector ? a[i].x : a[i].pixel.x, y = bVector ? a[i].y : a[i].pixel.y;
            if (i == 0)
                cairo_move_to(pCairo, x + 0.5, y + 0.5);
            else
                cairo_line_to(pCairo, x + 0.5, y + 0.5);
        }
        cairo_set_line_width(pCairo, bVector ? pStroke->dWidth : pStroke->nWidth);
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
        // The path is not part of what cairo_restore brings back, so the point set for the text is
        // dropped here before it can start the next command's path.
        cairo_new_path(pCairo);
        cairo_restore(pCairo);
    } else if (const auto* pPicture = std::get_if<Picture>(&command)) {
        const RECT& rc = pPicture->rcDest;
        cairo_surface_t* pImage = pPicture->pImage.get();
        cairo_save(pCairo);
        // The clip confines the paint to the destination, and the restore below lifts it again.
        cairo_rectangle(pCairo, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(pCairo);
        cairo_translate(pCairo, rc.left, rc.top);
        // A copy 20 by 10 pixels drawn onto a rectangle 40 by 10 is scaled by 2 along x and 1
        // along y.
        cairo_scale(pCairo, static_cast<double>(rc.right - rc.left) / cairo_image_surface_get_width(pImage),
                    static_cast<double>(rc.bottom - rc.top) / cairo_image_surface_get_height(pImage));
        cairo_set_source_surface(pCairo, pImage, 0, 0);
        // Each destination pixel takes the colour of one source pixel, with no blending between
        // neighbours.
        cairo_pattern_set_filter(cairo_get_source(pCairo), CAIRO_FILTER_NEAREST);
        cairo_paint(pCairo);
        cairo_restore(pCairo);
    }
}

void GdiCanvas::DrawImage(const RECT& rcDest, cairo_surface_t* pSource, int xSrc, int ySrc, int cx, int cy)
{
    // Empty rectangles end here, and with cx and cy at least 1 the scale in Execute never divides
    // by zero.
    if (!pSource || cx < 1 || cy < 1 || rcDest.right <= rcDest.left || rcDest.bottom <= rcDest.top)
        return;
    // A new image surface starts out black, which is what remains where the source does not reach.
    // If it cannot be made, nothing is drawn.
    std::shared_ptr<cairo_surface_t> pCopy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy), cairo_surface_destroy);
    if (cairo_surface_status(pCopy.get()) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_t* pCairo = cairo_create(pCopy.get());
    // The negative offset brings source pixel (xSrc, ySrc) to the copy's corner.
    cairo_set_source_surface(pCairo, pSource, -xSrc, -ySrc);
    cairo_paint(pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pCopy.get());
    Put(Picture{rcDest, std::move(pCopy)});
}

void GdiCanvas::FillLinePixels(cairo_t* pCairo, const Line& line)
{
    const std::span<const int> pattern = StylePattern(line.nStyle);
    int nStylePos = line.nStylePos;
    for (std::size_t i = 1; i < line.aPoints.size(); ++i) {
        const POINT from = line.aPoints[i - 1].pixel, to = line.aPoints[i].pixel;
        const double dx = static_cast<double>(to.x) - from.x;
        const double dy = static_cast<double>(to.y) - from.y;
        const int nSteps = StepsBetween(from, to);
        // Two points on the same pixel cover nothing, and the divisions by nSteps below need at
        // least one step.
        if (nSteps == 0)
            continue;
        const bool bAlongX = std::abs(dx) >= std::abs(dy);

        // Steps [a, b) as a band one pixel thick across the longer axis, through the pixel centres: sampled at
        // pixel centres it covers exactly one pixel per step, as a Bresenham line does.
        auto addRun = [&](int a, int b) {
            // Starting half a step early puts each pixel centre in the middle of its step. From
            // (0, 0) to (4, 0) the band spans x from 0 to 4 and y from 0 to 1: pixels 0 to 3,
            // without the end pixel.
            const double t0 = (a - 0.5) / nSteps;
            const double t1 = (b - 0.5) / nSteps;
            const double x0 = from.x + 0.5 + t0 * dx, y0 = from.y + 0.5 + t0 * dy;
            const double x1 = from.x + 0.5 + t1 * dx, y1 = from.y + 0.5 + t1 * dy;
            const double hx = bAlongX ? 0.0 : 0.5;
            const double hy = bAlongX ? 0.5 : 0.0;
            cairo_move_to(pCairo, x0 - hx, y0 - hy);
            cairo_line_to(pCairo, x1 - hx, y1 - hy);
            cairo_line_to(pCairo, x1 + hx, y1 + hy);
            cairo_line_to(pCairo, x0 + hx, y0 + hy);
            cairo_close_path(pCairo);
        };

        if (pattern.empty()) {
            addRun(0, nSteps);
            SetColor(pCairo, line.crColor);
            cairo_fill(pCairo);
            continue;
        }
        // Dashes in one fill, gaps in another.
        for (const bool bDashes : {true, false}) {
            if (!bDashes && !line.bGap)
                break;
            // Each run ends where the pattern changes or the segment does. With PS_DOT, 8 steps
            // from position 0 give [0, 3) on, [3, 6) off and [6, 8) on.
            for (int a = 0; a < nSteps;) {
                const auto [bOn, nLeft] = PatternAt(pattern, nStylePos + a);
                const int b = std::min(nSteps, a + nLeft);
                if (bOn == bDashes)
                    addRun(a, b);
                a = b;
            }
            SetColor(pCairo, bDashes ? line.crColor : line.crGap);
            cairo_fill(pCairo);
        }
        // The pattern carries on round the corner: after those 8 steps the next segment starts at
        // 8 % 6 = 2.
        nStylePos = (nStylePos + nSteps) % PatternPeriod(pattern);
    }
}

void GdiCanvas::StrokeLine(cairo_t* pCairo, const Line& line)
{
    cairo_save(pCairo);
    cairo_set_line_width(pCairo, 1.0);
    // Round or square caps would lengthen every dash and eat into the gaps.
    cairo_set_line_cap(pCairo, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(pCairo, CAIRO_LINE_JOIN_ROUND);
    const std::vector<DevicePoint>& a = line.aPoints;
    const std::span<const int> pattern = StylePattern(line.nStyle);
    if (pattern.empty()) {
        cairo_move_to(pCairo, a[0].x + 0.5, a[0].y + 0.5);
        for (std::size_t i = 1; i < a.size(); ++i)
            cairo_line_to(pCairo, a[i].x + 0.5, a[i].y + 0.5);
        SetColor(pCairo, line.crColor);
        cairo_stroke(pCairo);
        cairo_restore(pCairo);
        return;
    }
    int nStylePos = line.nStylePos;
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Steps are counted between the pixels, not the exact positions, so the pattern moves on
        // just as it does in FillLinePixels.
        const int nSteps = StepsBetween(a[i - 1].pixel, a[i].pixel);
        if (nSteps == 0)
            continue;
        // The pattern counts steps along the longer axis; stretched to the line's length, its dashes fall where
        // the image's would.
        const double dScale = std::hypot(a[i].x - a[i - 1].x, a[i].y - a[i - 1].y) / nSteps;
        auto path = [&] {
            cairo_move_to(pCairo, a[i - 1].x + 0.5, a[i - 1].y + 0.5);
            cairo_line_to(pCairo, a[i].x + 0.5, a[i].y + 0.5);
        };
        // The gap colour goes under the whole segment and the dashes over it. The dash setting
        // must be cleared first, as the previous segment left its own behind.
        if (line.bGap) {
            cairo_set_dash(pCairo, nullptr, 0, 0);
            path();
            SetColor(pCairo, line.crGap);
            cairo_stroke(pCairo);
        }
        // A diagonal of 10 steps is about 14.14 long, so the scale is 1.414 and a dash of 18
        // becomes about 25.5.
        std::vector<double> aDashes(pattern.begin(), pattern.end());
        for (double& dLength : aDashes)
            dLength *= dScale;
        cairo_set_dash(pCairo, aDashes.data(), static_cast<int>(aDashes.size()), nStylePos * dScale);
        path();
        SetColor(pCairo, line.crColor);
        cairo_stroke(pCairo);
        nStylePos = (nStylePos + nSteps) % PatternPeriod(pattern);
    }
    cairo_restore(pCairo);
}

void GdiCanvas::FillRect(const RECT& rect, COLORREF crColor)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const std::size_t nFirst = m_aCorners.size();
    // The corners go round the rectangle in order; any other order would make the sides cross.
    m_aCorners.insert(m_aCorners.end(), {l, t, r, t, r, b, l, b});
    PutFill(crColor, nFirst);
}

void GdiCanvas::CosmeticLines(const DevicePoint* pPoints, int nCount, int nPenStyle, int& nStylePos,
                              COLORREF crColor, const COLORREF* pGapColor)
{
    if (nCount < 2)
        return;
    const std::span<const int> pattern = StylePattern(nPenStyle);
    // Kept before the position moves on, because the command needs the start and the caller the
    // end.
    const int nStart = nStylePos;
    // A solid line leaves the caller's position alone. With PS_DASH at position 20, 10 more steps
    // lead to 30 % 24 = 6.
    if (!pattern.empty()) {
        for (int i = 1; i < nCount; ++i)
            nStylePos = (nStylePos + StepsBetween(pPoints[i - 1].pixel, pPoints[i].pixel)) % PatternPeriod(pattern);
    }
    // Every style without a pattern is stored as PS_SOLID, the value JoinLastLine tests for. The
    // points are copied, so the caller's array need not outlive the call.
    Put(Line{crColor, pattern.empty() ? PS_SOLID : nPenStyle, nStart, pGapColor != nullptr,
             pGapColor ? *pGapColor : COLORREF{0}, std::vector<DevicePoint>(pPoints, pPoints + nCount)});
}

void GdiCanvas::WideLines(const DevicePoint* pPoints, int nCount, int nWidth, double dWidth, COLORREF crColor)
{
    if (nCount < 2)
        return;
    // Both widths are kept, since a recording does not know yet which kind of target it will be
    // replayed on.
    Put(Stroke{crColor, nWidth, dWidth, std::vector<DevicePoint>(pPoints, pPoints + nCount)});
}

void GdiCanvas::DrawLayout(int x, int y, LayoutPtr pLayout, COLORREF crColor, SIZE cell, const COLORREF* pBackground,
                           double dAngle)
{
    // FillRect turns away an empty cell by itself; the turned case has to check for one.
    if (pBackground && dAngle == 0.0) {
        FillRect(RECT{x, y, x + cell.cx, y + cell.cy}, *pBackground);
    } else if (pBackground && cell.cx > 0 && cell.cy > 0) {
        // The cell's corners turned about (x, y): along the baseline u, down the cell v.
        const double a = dAngle * std::numbers::pi / 180.0;
        // The sine is negated for u because y points down. At 90 degrees u is (0, -1), so the text
        // runs up the screen, and v is (1, 0).
        const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
        const double w = cell.cx, h = cell.cy;
        const std::size_t nFirst = m_aCorners.size();
        // A cell of 40 by 10 at (100, 100) turned by 90 degrees has the corners (100, 100), (100,
        // 60), (110, 60) and (110, 100).
        m_aCorners.insert(m_aCorners.end(), {x + 0.0, y + 0.0, x + w * ux, y + w * uy, x + w * ux + h * vx,
                                             y + w * uy + h * vy, x + h * vx, y + h * vy});
        PutFill(*pBackground, nFirst);
    }
    // Put after the background, so that the text lies on top of it. The command takes over the
    // layout.
    Put(Text{x, y, crColor, std::move(pLayout), dAngle});
}

}  // namespace platform
