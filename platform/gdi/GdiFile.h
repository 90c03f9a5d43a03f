#pragma once
// Writing what a device context drew to files named in the system's path form. A file is replaced whole or not
// at all; on failure the answer is FALSE and the thread's last error tells why.
#include "platform/gdi/GdiCanvas.h"
#include "platform/win/WinTypes.h"

namespace platform {

// The PNG image of an image surface.
BOOL SaveSurfaceAsPng(cairo_surface_t* pImage, LPCTSTR lpszPath);
// A recording of cx by cy pixels replayed: onto a white image (PNG), as SVG (pixel units), or as a one-page PDF
// whose page has the recording's size at `nLogPixels` pixels per inch.
BOOL SaveRecordingAsPng(const GdiCanvas& recording, int cx, int cy, LPCTSTR lpszPath);
BOOL SaveRecordingAsSvg(const GdiCanvas& recording, int cx, int cy, LPCTSTR lpszPath);
BOOL SaveRecordingAsPdf(const GdiCanvas& recording, int cx, int cy, int nLogPixels, LPCTSTR lpszPath);

}  // namespace platform
