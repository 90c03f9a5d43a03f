#pragma once
// A device context on an image of cx by cy pixels (24-bit colour), the stand-in for a memory bitmap: drawn on,
// read back pixel by pixel, saved as PNG.
#include "platform/gdi/CDC.h"

class CImageDC : public CDC {
public:
    // The image starts filled with the background colour. A size below 1 pixel or beyond what an image can hold
    // (32767 pixels a side, or the memory) gives a context without a handle.
    CImageDC(int cx, int cy, COLORREF crBackground = RGB(255, 255, 255));

    // The pixel's colour; CLR_INVALID outside the image.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Replaces the file (system path form) whole with the PNG of the image; FALSE, with the last error set, when
    // the context has no handle or the file cannot be written.
    BOOL SaveAsPng(LPCTSTR lpszPath) const;
};
