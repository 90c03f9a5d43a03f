/*
 * Puts a device context on a cairo image surface. The constructor hands the canvas to CDC and
 * paints the background; GetPixel and SaveAsPng then read the same surface that CDC's methods draw
 * on.
 */
#include "platform/gdi/CImageDC.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiFile.h"
#include "platform/win/WinError.h"

namespace {

std::unique_ptr<platform::GdiCanvas> NewImageCanvas(int cx, int cy)
{
    // An invalid format makes cairo return a surface in an error state rather than null.
    if (cx < 1 || cy < 1)
        return std::make_unique<platform::GdiCanvas>(cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0));
    return std::make_unique<platform::GdiCanvas>(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy));
}

}  // namespace

CImageDC::CImageDC(int cx, int cy, COLORREF crBackground) : CDC(cx, cy, NewImageCanvas(cx, cy), false)
{
    if (GetCanvas())
        GetCanvas()->FillRect(RECT{0, 0, cx, cy}, crBackground);
}

COLORREF CImageDC::GetPixel(int x, int y) const
{
    if (!m_hDC || x < 0 || y < 0 || x >= GetDeviceCaps(HORZRES) || y >= GetDeviceCaps(VERTRES))
        return CLR_INVALID;
    cairo_surface_t* pImage = GetCanvas()->GetImage();
    // Rows are stepped by the stride, which may exceed 4 * cx.
    const unsigned char* pRow = cairo_image_surface_get_data(pImage) +
                                static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(pImage);
    std::uint32_t nPixel;  // 0x00RRGGBB in the machine's byte order
    std::memcpy(&nPixel, pRow + 4 * static_cast<std::ptrdiff_t>(x), sizeof nPixel);
    // Red is the high byte in the image but the low one in a COLORREF: 0x00112233 becomes
    // 0x00332211.
    return RGB((nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF);
}

BOOL CImageDC::SaveAsPng(LPCTSTR lpszPath) const
{
    if (!m_hDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return platform::SaveSurfaceAsPng(GetCanvas()->GetImage(), lpszPath);
}
