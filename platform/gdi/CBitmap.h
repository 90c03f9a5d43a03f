#pragma once
// Bitmaps: an image of 24-bit colour that a memory context (CDC::CreateCompatibleDC) draws on once selected
// into it, and that BitBlt copies onto another context (a window, an image, a printed page). A bitmap is made
// blank for a context or from the rows of a device-independent bitmap (CreateDIBitmap).
#include <memory>

#include "platform/gdi/GdiTypes.h"

typedef struct _cairo_surface cairo_surface_t;

// The header of a device-independent bitmap (40 bytes); rows of 24 or 32 bits a pixel, blue first, each padded
// to 4 bytes, bottom row first for a positive height and top row first for a negative one.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

class CBitmap;
using HBITMAP = CBitmap*;

#define BI_RGB 0L
#define CBM_INIT 0x04L  // CreateDIBitmap: the bits are given
#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020UL

class CBitmap {
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A black bitmap of cx by cy pixels for the context; FALSE for a size below 1 or beyond 32767, or when made.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // From a device-independent bitmap's header and rows (with CBM_INIT; without it the bitmap stays black).
    // FALSE for a header that is not 40 bytes, a plane count other than 1, a depth other than 24 or 32 bits, a
    // compression, a size out of range, or missing rows.
    BOOL CreateDIBitmap(const BITMAPINFOHEADER* pHeader, DWORD dwInit, const void* pBits);
    // Back to unmade; contexts that have it selected keep drawing on its image.
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_pImage ? const_cast<CBitmap*>(this) : nullptr; }
    static CBitmap* FromHandle(HBITMAP hBitmap) { return hBitmap; }
    // Size and depth (32 bits, one plane); 0 when not made.
    int GetBitmap(BITMAP* pBitMap) const;

    // The image (null when not made), shared with the contexts it is selected into.
    cairo_surface_t* GetImage() const { return m_pImage; }

private:
    BOOL Make(int nWidth, int nHeight);

    cairo_surface_t* m_pImage = nullptr;
};

// The Win32 forms: a new bitmap (null on failure, as CBitmap::CreateDIBitmap refuses) that DeleteObject frees.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT iUsage);
BOOL DeleteObject(HBITMAP hBitmap);
