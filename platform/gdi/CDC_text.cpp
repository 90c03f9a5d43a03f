// Text output and measurement of the device context.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiText.h"

namespace {

// A null string is accepted with a count of 0, as empty text; a negative count is refused even
// with a string.
bool IsBadText(LPCTSTR lpszString, int nCount) { return nCount < 0 || (!lpszString && nCount > 0); }

std::string_view TextOf(LPCTSTR lpszString, int nCount)
{
    return nCount > 0 ? std::string_view(lpszString, static_cast<std::size_t>(nCount)) : std::string_view();
}

// Callers log before they validate, so the check is made here too and TextOf never builds a view
// on a null pointer.
std::string LogTextArgument(LPCTSTR lpszString, int nCount)
{
    return IsBadText(lpszString, nCount) ? "null," + std::to_string(nCount)
                                         : platform::LogText(TextOf(lpszString, nCount));
}

}  // namespace

// Made on first use and then kept, so measuring and drawing share one GdiText per context.
platform::GdiText& CDC::Text() const
{
    if (!m_pText)
        m_pText = std::make_unique<platform::GdiText>();
    return *m_pText;
}

// The current font with its height in device pixels. The sign is restored after scaling, because a
// negative lfHeight asks for a character height and a positive one for a cell height; 0, the
// default height, stays 0.
LOGFONT CDC::DeviceFont() const
{
    LOGFONT font = GetCurrentFont()->GetLogFontRef();
    if (font.lfHeight != 0) {
        const int nHeight = DeviceLength(font.lfHeight, 1);
        font.lfHeight = font.lfHeight < 0 ? -nHeight : nHeight;
    }
    return font;
}

// Measures in device pixels with the same scaled font that DrawText uses, then converts back, so
// the result is in the caller's logical units.
CSize CDC::MeasureText(std::string_view text) const
{
    const SIZE device = Text().Extent(DeviceFont(), text);
    return CSize(LogicalLength(device.cx, 0), LogicalLength(device.cy, 1));
}

TEXTMETRIC CDC::FontMetrics() const
{
    TEXTMETRIC tm = Text().Metrics(DeviceFont());
    // Heights convert along the vertical axis and widths along the horizontal one, as the two may
    // be scaled differently. Fields that are not lengths stay as they are.
    for (LONG* pHeight : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading, &tm.tmExternalLeading})
        *pHeight = LogicalLength(*pHeight, 1);
    for (LONG* pWidth : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth, &tm.tmOverhang})
        *pWidth = LogicalLength(*pWidth, 0);
    return tm;
}

// The caller must have checked m_pCanvas, as TextOut does.
void CDC::DrawText(int x, int y, std::string_view text)
{
    POINT point{x, y};
    LPtoDPQuiet(&point, 1);
    const LOGFONT font = DeviceFont();
    platform::LayoutPtr pLayout = Text().Layout(font, text);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(pLayout.get(), nullptr, &logical);
    // The width is that of this text, but the height comes from the font's metrics, so the cell is
    // equally high for any string in the font.
    const SIZE cell{logical.width, Text().Metrics(font).tmHeight};
    // The layout is moved away here, so its extents have to be read before. lfEscapement is in
    // tenths of a degree: 450 becomes 45.0.
    m_pCanvas->DrawLayout(point.x, point.y, std::move(pLayout), m_crText, cell,
                          m_nBkMode == OPAQUE ? &m_crBack : nullptr, font.lfEscapement / 10.0);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!m_hDC)
        return FALSE;
    if (IsLogging())
        Log("TextOut(" + std::to_string(x) + "," + std::to_string(y) + "," + LogTextArgument(lpszString, nCount) + ")");
    if (IsBadText(lpszString, nCount))
        return FALSE;
    // Without a canvas the call still succeeds; only the drawing is left out.
    if (m_pCanvas)
        DrawText(x, y, TextOf(lpszString, nCount));
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    if (!m_hDC)
        return CSize();
    if (IsLogging())
        Log("GetTextExtent(" + LogTextArgument(lpszString, nCount) + ")");
    if (IsBadText(lpszString, nCount))
        return CSize();
    return MeasureText(TextOf(lpszString, nCount));
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    if (!m_hDC || !lpMetrics)
        return FALSE;
    if (IsLogging())
        Log("GetTextMetrics()");
    *lpMetrics = FontMetrics();
    return TRUE;
}

// The same measurement as GetTextExtent, but a failure is told by FALSE and leaves *psizl
// untouched.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    if (!hdc || !hdc->m_hDC || !psizl)
        return FALSE;
    if (hdc->IsLogging())
        hdc->Log("GetTextExtentPoint32A(" + LogTextArgument(lpString, c) + ")");
    if (IsBadText(lpString, c))
        return FALSE;
    *psizl = hdc->MeasureText(TextOf(lpString, c));
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm)
{
    if (!hdc || !hdc->m_hDC || !lptm)
        return FALSE;
    if (hdc->IsLogging())
        hdc->Log("GetTextMetricsA()");
    *lptm = hdc->FontMetrics();
    return TRUE;
}
