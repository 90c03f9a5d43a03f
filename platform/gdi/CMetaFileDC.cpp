/*
 * Records drawing on a canvas without a fixed size and replays it on each save. The page size is
 * kept by CDC and read back through GetDeviceCaps, so all three formats cover the same area.
 */
#include "platform/gdi/CMetaFileDC.h"

#include <cairo.h>

#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiFile.h"
#include "platform/win/WinError.h"

namespace {

std::unique_ptr<platform::GdiCanvas> NewRecordingCanvas(int cx, int cy)
{
    // The recording canvas is made without a size, so the limits are checked here, before cx and
    // cy are dropped.
    if (cx < 1 || cy < 1 || cx > CMetaFileDC::kMaxSide || cy > CMetaFileDC::kMaxSide)
        return std::make_unique<platform::GdiCanvas>(cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0));
    return std::make_unique<platform::GdiCanvas>();
}

BOOL NoHandle()
{
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

}  // namespace

CMetaFileDC::CMetaFileDC(int cx, int cy) : CDC(cx, cy, NewRecordingCanvas(cx, cy), false) {}

BOOL CMetaFileDC::SaveAsSvg(LPCTSTR lpszPath) const
{
    if (!m_hDC)
        return NoHandle();
    return platform::SaveRecordingAsSvg(*GetCanvas(), GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES),
                                        lpszPath);
}

BOOL CMetaFileDC::SaveAsPdf(LPCTSTR lpszPath) const
{
    if (!m_hDC)
        return NoHandle();
    // The PDF also needs the resolution to turn pixels into a physical size: at 96 per inch, 960
    // pixels are 10 inches.
    return platform::SaveRecordingAsPdf(*GetCanvas(), GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES),
                                        kLogPixels, lpszPath);
}

BOOL CMetaFileDC::SaveAsPng(LPCTSTR lpszPath) const
{
    if (!m_hDC)
        return NoHandle();
    return platform::SaveRecordingAsPng(*GetCanvas(), GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES),
                                        lpszPath);
}
