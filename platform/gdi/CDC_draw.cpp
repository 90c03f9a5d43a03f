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
    DrawSegment(m_position, POINT{x, y});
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
    const CPen* pPen = GetCurrentPen();
    if (pPen->GetWidth() <= 1) {
        // The dashes start again here, and the phase that LineTo continues from is left as it was.
        const LineState saved = m_line;
        m_line.nStylePos = 0;
        for (int i = 1; i < nCount; ++i)
            DrawSegment(lpPoints[i - 1], lpPoints[i]);
        m_line = saved;
    } else if (m_pCanvas && pPen->GetStyle() != PS_NULL) {
        std::vector<POINT> aDevice(lpPoints, lpPoints + nCount);
        LPtoDPQuiet(aDevice.data(), nCount);
        m_pCanvas->WideLines(aDevice.data(), nCount, DeviceLength(pPen->GetWidth(), 0), pPen->GetColor());
    }
    return TRUE;
}

void CDC::DrawSegment(POINT from, POINT to)
{
    const CPen* pPen = GetCurrentPen();
    if (!m_pCanvas || pPen->GetStyle() == PS_NULL)
        return;
    POINT aDevice[2] = {from, to};
    LPtoDPQuiet(aDevice, 2);
    if (pPen->GetWidth() <= 1) {
        const int nStyle = pPen->GetStyle() == PS_INSIDEFRAME ? PS_SOLID : pPen->GetStyle();
        m_pCanvas->CosmeticLine(aDevice[0], aDevice[1], nStyle, m_line.nStylePos, pPen->GetColor(),
                                m_nBkMode == OPAQUE ? &m_crBack : nullptr);
    } else if (aDevice[0].x != aDevice[1].x || aDevice[0].y != aDevice[1].y) {
        m_pCanvas->WideLines(aDevice, 2, DeviceLength(pPen->GetWidth(), 0), pPen->GetColor());
    }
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
    const RECT device{std::min(aCorners[0].x, aCorners[1].x), std::min(aCorners[0].y, aCorners[1].y),
                      std::max(aCorners[0].x, aCorners[1].x), std::max(aCorners[0].y, aCorners[1].y)};
    m_pCanvas->FillRect(device, pBrush->GetColor());
}
