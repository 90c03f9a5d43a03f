#pragma once
// A device-independent bitmap: a header and its rows (32 bits a pixel, blue first, top row first), taken from
// a rendered image, and made into a device bitmap for a context when it is drawn. The 2D view keeps one as its
// snapshot background.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

namespace ZQ {

class DibBitmap {
public:
    static constexpr WORD kBitsPerPixel = 32;

    // A black bitmap of cx by cy pixels; empty (IsEmpty) for a size below 1.
    DibBitmap(int cx, int cy)
    {
        if (cx < 1 || cy < 1)
            return;
        m_header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), cx, -cy, 1, kBitsPerPixel, BI_RGB, 0, 0, 0, 0, 0};
        m_bits.assign(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0);
    }

    bool IsEmpty() const { return m_bits.empty(); }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return -m_header.biHeight; }
    // The pixel (x, y) as 0x00RRGGBB; nothing outside the bitmap.
    void SetPixel(int x, int y, std::uint32_t rgb)
    {
        if (x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight())
            m_bits[static_cast<std::size_t>(y) * GetWidth() + x] = rgb;
    }

    // A new device bitmap of the image for pDC; null for an empty bitmap. The caller deletes it.
    std::unique_ptr<CBitmap> CreateBitmap(CDC* /*pDC: every context here takes the same 32-bit bitmaps*/) const
    {
        if (IsEmpty())
            return nullptr;
        auto pBitmap = std::make_unique<CBitmap>();
        if (!pBitmap->CreateDIBitmap(&m_header, CBM_INIT, m_bits.data()))
            return nullptr;
        return pBitmap;
    }

private:
    BITMAPINFOHEADER m_header{};
    std::vector<std::uint32_t> m_bits;
};

}  // namespace ZQ
