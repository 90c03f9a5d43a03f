// Lines and fills of the device context.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiLog.h"

namespace {

std::string LogXY(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    if (IsLogging())
        Log("MoveTo(" + LogXY(x, y) + ")");
    // A new figure starts its dashes from the beginning; LineTo then carries the phase on.
    m_line.nStylePos = 0;
    return std::exchange(m_position, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const
{
    if (m_hDC && IsLogging())
        Log("GetCurrentPosition()");
    return m_position;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    if (IsLogging())
        Log("LineTo(" + LogXY(x, y) + ")");
    const POINT aPoints[2] = {m_position, POINT{x, y}};
    // The phase is passed by reference, so a cosmetic pen's dashes can run on through successive
    // LineTo calls instead of restarting at each vertex.
    DrawLines(aPoints, 2, m_line.nStylePos);
    // The position moves even when a null pen or a missing canvas meant that nothing was drawn.
    m_position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    if (!m_hDC)
        return FALSE;
    if (IsLogging())
        Log("Polyline(" + platform::LogPoints(lpPoints, nCount) + ")");
    if (!lpPoints || nCount < 2)
        return FALSE;
    // The dashes start again here, and the phase that LineTo continues from is left as it was.
    int nStylePos = 0;
    DrawLines(lpPoints, nCount, nStylePos);
    return TRUE;
}

// Gives each point twice: as a whole pixel and as the exact position before rounding. With window
// origin 10, window extent 100, viewport extent 25 and viewport origin 5, x = 31 is exactly 21 *
// 25 / 100 + 5 = 10.25.
platform::DevicePoint CDC::ToDevicePoint(POINT point) const
{
    const double x = (point.x - m_windowOrg.x) * static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
    const double y = (point.y - m_windowOrg.y) * static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
    return {POINT{ToDevice(point.x, 0), ToDevice(point.y, 1)}, x + m_viewportOrg.x, y + m_viewportOrg.y};
}

// Needs at least two points, since aDevice[1] is read below; LineTo passes two and Polyline checks
// its count. Only the cosmetic branch hands nStylePos on, so a wide pen leaves the phase alone.
void CDC::DrawLines(const POINT* pPoints, int nCount, int& nStylePos)
{
    const CPen* pPen = GetCurrentPen();
    if (!m_pCanvas || pPen->GetStyle() == PS_NULL)
        return;
    std::vector<platform::DevicePoint> aDevice;
    aDevice.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        aDevice.push_back(ToDevicePoint(pPoints[i]));
    if (pPen->GetWidth() <= 1) {
        const int nStyle = pPen->GetStyle() == PS_INSIDEFRAME ? PS_SOLID : pPen->GetStyle();
        // The background colour goes along only in OPAQUE mode; null stands for transparent gaps.
        m_pCanvas->CosmeticLines(aDevice.data(), nCount, nStyle, nStylePos, pPen->GetColor(),
                                 m_nBkMode == OPAQUE ? &m_crBack : nullptr);
        return;
    }
    const POINT first = aDevice[0].pixel, last = aDevice[1].pixel;
    // A wide line whose two ends fall on the same pixel draws nothing.
    if (nCount == 2 && first.x == last.x && first.y == last.y)
        return;
    // The exact width follows the horizontal scale, with absolute values because an extent may be
    // negative. At 50 to 100 a pen of 3 is 1.5 pixels wide; at 10 to 100 it would be 0.3 and is
    // raised to 1.
    const double dWidth = std::max(1.0, pPen->GetWidth() * std::abs(static_cast<double>(m_viewportExt.cx)) /
                                            std::abs(static_cast<double>(m_windowExt.cx)));
    m_pCanvas->WideLines(aDevice.data(), nCount, DeviceLength(pPen->GetWidth(), 0), dWidth, pPen->GetColor());
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!m_hDC)
        return;
    if (IsLogging())
        Log("FillRect(" + (lpRect ? platform::LogRect(*lpRect) : std::string("null")) + "," +
            platform::LogObject(pBrush) + ")");
    if (!lpRect || !pBrush || !pBrush->GetSafeHandle() || !m_pCanvas)
        return;
    POINT aCorners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
    LPtoDPQuiet(aCorners, 2);
    // A mapping that flips an axis swaps the corners, so they are put back in order for the
    // canvas.
    const RECT device{std::min(aCorners[0].x, aCorners[1].x), std::min(aCorners[0].y, aCorners[1].y),
                      std::max(aCorners[0].x, aCorners[1].x), std::max(aCorners[0].y, aCorners[1].y)};
    m_pCanvas->FillRect(device, pBrush->GetColor());
}
