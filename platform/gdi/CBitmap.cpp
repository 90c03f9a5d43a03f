/*
 * Keeps a bitmap's pixels in a cairo image surface of 32 bits a pixel, left black or filled from
 * device-independent rows. Both creating methods go through Make, which refuses a bitmap that
 * already has an image, so DeleteObject must come before a second creation. The free functions at
 * the end handle heap-allocated bitmaps through an HBITMAP.
 */
#include "platform/gdi/CBitmap.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "platform/win/WinError.h"

namespace {
// The largest side of an image, as for every other image of the layer.
constexpr int kMaxSide = 32767;
constexpr DWORD kHeaderSize = 40;
}  // namespace

CBitmap::CBitmap() = default;

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::Make(int nWidth, int nHeight)
{
    if (m_pImage || nWidth < 1 || nHeight < 1 || nWidth > kMaxSide || nHeight > kMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
    // Cairo reports failure through the status of the surface it returns, not by a null pointer;
    // the error surface may be destroyed like any other.
    if (cairo_surface_status(pImage) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pImage);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    m_pImage = pImage;  // a new image surface is all zeros: black
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) { return Make(nWidth, nHeight); }

BOOL CBitmap::CreateDIBitmap(const BITMAPINFOHEADER* pHeader, DWORD dwInit, const void* pBits)
{
    // INT32_MIN is refused because negating it below would overflow; the limits on the sides are
    // left to Make.
    if (!pHeader || pHeader->biSize != kHeaderSize || pHeader->biPlanes != 1 ||
        (pHeader->biBitCount != 24 && pHeader->biBitCount != 32) || pHeader->biCompression != BI_RGB ||
        pHeader->biHeight == INT32_MIN || ((dwInit & CBM_INIT) && !pBits)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int nWidth = pHeader->biWidth;
    const int nHeight = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
    if (!Make(nWidth, nHeight))
        return FALSE;
    if (!(dwInit & CBM_INIT))
        return TRUE;
    const std::size_t nBytesPerPixel = pHeader->biBitCount / 8u;
    // Rounds a row up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    const std::size_t nRowBytes = (static_cast<std::size_t>(nWidth) * nBytesPerPixel + 3) & ~std::size_t{3};
    const auto* pSource = static_cast<const unsigned char*>(pBits);
    unsigned char* pData = cairo_image_surface_get_data(m_pImage);
    const int nStride = cairo_image_surface_get_stride(m_pImage);
    for (int y = 0; y < nHeight; ++y) {
        // A positive height stores the bottom row first.
        const int nSourceRow = pHeader->biHeight > 0 ? nHeight - 1 - y : y;
        const unsigned char* pRow = pSource + static_cast<std::size_t>(nSourceRow) * nRowBytes;
        unsigned char* pOut = pData + static_cast<std::ptrdiff_t>(y) * nStride;
        for (int x = 0; x < nWidth; ++x) {
            const unsigned char* p = pRow + static_cast<std::size_t>(x) * nBytesPerPixel;
            // RGB24 wants a native-endian 32-bit word with red in bits 16 to 23, so the word is
            // built by value; a fourth source byte is dropped.
            const std::uint32_t nPixel = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            std::memcpy(pOut + 4 * static_cast<std::ptrdiff_t>(x), &nPixel, sizeof nPixel);
        }
    }
    // Cairo must be told of pixels written directly to its memory, or it may go on using cached
    // contents.
    cairo_surface_mark_dirty(m_pImage);
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_pImage)
        return FALSE;
    // Gives up this object's reference only; the surface lives on while another reference is held.
    cairo_surface_destroy(m_pImage);
    m_pImage = nullptr;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    if (!m_pImage || !pBitMap)
        return 0;
    *pBitMap = BITMAP{0, cairo_image_surface_get_width(m_pImage), cairo_image_surface_get_height(m_pImage),
                      cairo_image_surface_get_stride(m_pImage), 1, 32, nullptr};
    return static_cast<int>(sizeof(BITMAP));
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO*, UINT)
{
    // The unique_ptr deletes the object when creation is refused; on success the caller owns it.
    auto pBitmap = std::make_unique<CBitmap>();
    if (!pBitmap->CreateDIBitmap(pbmih, flInit, pjBits))
        return nullptr;
    return pBitmap.release();
}

BOOL DeleteObject(HBITMAP hBitmap)
{
    if (!hBitmap)
        return FALSE;
    delete hBitmap;
    return TRUE;
}
