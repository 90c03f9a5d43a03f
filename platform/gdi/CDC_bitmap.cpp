// Memory contexts, bit-block transfers and single pixels.
#include <cairo.h>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiCanvas.h"
#include "platform/win/WinError.h"

// The delegated constructor's handle is cleared again, so the context refuses work until
// CreateCompatibleDC sets m_hDC.
CDC::CDC() : CDC(0, 0, nullptr, false) { m_hDC = nullptr; }

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Built in a local first, so a failure here leaves the context as it was.
    auto pStock = std::make_unique<CBitmap>();
    if (!pStock->CreateCompatibleBitmap(pDC, 1, 1))
        return FALSE;
    m_nLogPixels = pDC && pDC->m_hDC ? pDC->m_nLogPixels : kLogPixels;
    m_pStockBitmap = std::move(pStock);
    m_hDC = this;
    // SelectObject refuses a context without a handle or a stock bitmap, so both are set before
    // this call.
    SelectObject(m_pStockBitmap.get());
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!m_hDC || !m_pStockBitmap || !pBitmap || !pBitmap->GetImage())
        return nullptr;
    CBitmap* pPrevious = m_pBitmap;
    cairo_surface_t* pImage = pBitmap->GetImage();
    // The canvas is given a reference of its own, so the bitmap keeps the one it holds.
    m_pCanvas = std::make_unique<platform::GdiCanvas>(cairo_surface_reference(pImage));
    m_cx = cairo_image_surface_get_width(pImage);
    m_cy = cairo_image_surface_get_height(pImage);
    m_pBitmap = pBitmap;
    return pPrevious;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (!m_hDC || !pSrcDC || !pSrcDC->m_hDC || !pSrcDC->m_pCanvas || !pSrcDC->m_pCanvas->GetImage() ||
        dwRop != SRCCOPY || nWidth <= 0 || nHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (IsLogging())
        Log("BitBlt(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(nWidth) + ", " +
            std::to_string(nHeight) + ", " + std::to_string(xSrc) + ", " + std::to_string(ySrc) + ")");
    // Both corners are mapped, not a corner and a size, because a mapping may flip an axis: y of
    // 10 to 30 can become -10 to -30, and min and max then give top -30, bottom -10.
    POINT dest[2] = {{x, y}, {x + nWidth, y + nHeight}};
    LPtoDPQuiet(dest, 2);
    POINT source[2] = {{xSrc, ySrc}, {xSrc + nWidth, ySrc + nHeight}};
    pSrcDC->LPtoDPQuiet(source, 2);
    const RECT rcDest{std::min(dest[0].x, dest[1].x), std::min(dest[0].y, dest[1].y), std::max(dest[0].x, dest[1].x),
                      std::max(dest[0].y, dest[1].y)};
    // The source size comes from the source context's own mapping and so can differ from the
    // destination's.
    const int xFrom = std::min(source[0].x, source[1].x), yFrom = std::min(source[0].y, source[1].y);
    if (m_pCanvas)
        m_pCanvas->DrawImage(rcDest, pSrcDC->m_pCanvas->GetImage(), xFrom, yFrom,
                             std::abs(source[1].x - source[0].x), std::abs(source[1].y - source[0].y));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    if (!m_hDC)
        return CLR_INVALID;
    if (IsLogging())
        Log("SetPixel(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    POINT point{x, y};
    LPtoDPQuiet(&point, 1);
    // One device pixel is filled whatever the scale: device point (5, 7) gives the rectangle 5, 7,
    // 6, 8.
    if (m_pCanvas)
        m_pCanvas->FillRect(RECT{point.x, point.y, point.x + 1, point.y + 1}, crColor);
    return crColor;
}
