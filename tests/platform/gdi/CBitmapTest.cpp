// Bitmaps from device-independent rows, memory contexts, and BitBlt onto images and recordings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Describes uncompressed rows without a palette: 40 is the structure's own size and the 1 its
// plane count. A positive cy means the rows are stored bottom row first, a negative one top row
// first.
BITMAPINFOHEADER Header(LONG cx, LONG cy, WORD nBits)
{
    return BITMAPINFOHEADER{40, cx, cy, 1, nBits, BI_RGB, 0, 0, 0, 0, 0};
}

// Rows of a 3 by 2 picture: red green blue over white black red, in the DIB's byte order (blue first).
std::vector<unsigned char> Rows(WORD nBits, bool bBottomUp)
{
    const COLORREF top[3] = {kRed, kGreen, kBlue}, bottom[3] = {kWhite, kBlack, kRed};
    std::vector<unsigned char> bytes;
    // Walks pointers to the two rows in storage order, so a bottom-up picture begins with white
    // black red.
    for (const COLORREF* pRow : bBottomUp ? std::vector{bottom, top} : std::vector{top, bottom}) {
        for (int x = 0; x < 3; ++x) {
            bytes.insert(bytes.end(), {GetBValue(pRow[x]), GetGValue(pRow[x]), GetRValue(pRow[x])});
            if (nBits == 32)
                bytes.push_back(0);
        }
        // DIB rows end on a 4-byte boundary. At 24 bits, 3 pixels take 9 bytes and get 3 of
        // padding; at 32 bits they take 12 and get none. Testing the total size works because
        // every row starts on a multiple of 4.
        while (bytes.size() % 4)
            bytes.push_back(0xEE);  // row padding, never read as a pixel
    }
    return bytes;
}

// The bitmap copied 1:1 onto a white image at (1, 1).
std::vector<COLORREF> Blitted(CBitmap& bitmap)
{
    // Larger than the picture, so a border remains around the copied area: columns 1 to 3 and rows
    // 1 to 2 are covered, and the corners checked below must stay white.
    CImageDC image(5, 4);
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(&image));
    CBitmap* pOld = memory.SelectObject(&bitmap);
    EXPECT_NE(pOld, nullptr);
    EXPECT_TRUE(image.BitBlt(1, 1, 3, 2, &memory, 0, 0, SRCCOPY));
    // SelectObject hands back what was selected before, which must be the bitmap. Putting the old
    // one back also frees the bitmap from the context, so the caller can delete it.
    EXPECT_EQ(memory.SelectObject(pOld), &bitmap);
    std::vector<COLORREF> aPixels;
    // Collected row by row from the top, so the result reads like the picture whatever the storage
    // order was.
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 3; ++x)
            aPixels.push_back(image.GetPixel(x, y));
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    EXPECT_EQ(image.GetPixel(4, 3), kWhite);
    return aPixels;
}

struct DibCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* pszName;
    WORD nBits;
    bool bBottomUp;
};

class DibRows : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibRows, LandTopRowFirstWhateverTheirOrderAndDepth)
{
    const std::vector<unsigned char> rows = Rows(GetParam().nBits, GetParam().bBottomUp);
    // The sign of the height has to agree with the order in which Rows laid out the bytes, or the
    // picture would come out upside down.
    const BITMAPINFOHEADER header = Header(3, GetParam().bBottomUp ? 2 : -2, GetParam().nBits);
    const HBITMAP hBitmap = CreateDIBitmap(nullptr, &header, CBM_INIT, rows.data(), nullptr, DIB_RGB_COLORS);
    ASSERT_NE(hBitmap, nullptr);
    BITMAP info{};
    EXPECT_TRUE(hBitmap->GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 3);
    // The height is reported as 2 even when the header said -2; the sign only gives the row order.
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(Blitted(*CBitmap::FromHandle(hBitmap)),
              (std::vector<COLORREF>{kRed, kGreen, kBlue, kWhite, kBlack, kRed}));
    EXPECT_TRUE(DeleteObject(hBitmap));
}

INSTANTIATE_TEST_SUITE_P(Table, DibRows,
                         ::testing::Values(DibCase{"BottomUp24", 24, true}, DibCase{"TopDown24", 24, false},
                                           DibCase{"BottomUp32", 32, true}, DibCase{"TopDown32", 32, false}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(Bitmaps, BadHeadersAreRefused)
{
    const std::vector<unsigned char> rows = Rows(24, true);
    // Each entry spoils one thing and keeps the rest usable, so a refusal can be traced to its
    // cause. The 40000-wide entry would need 120000 bytes per row where rows holds 24, so it must
    // be refused before any pixel is read.
    struct Bad {
        const char* pszWhy;
        BITMAPINFOHEADER header;
        const void* pBits;
    } const cases[] = {
        {"header size", BITMAPINFOHEADER{12, 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, rows.data()},
        {"planes", BITMAPINFOHEADER{40, 3, 2, 2, 24, BI_RGB, 0, 0, 0, 0, 0}, rows.data()},
        {"palette depth", Header(3, 2, 8), rows.data()},
        {"compressed", BITMAPINFOHEADER{40, 3, 2, 1, 24, 1, 0, 0, 0, 0, 0}, rows.data()},
        {"no width", Header(0, 2, 24), rows.data()},
        {"no height", Header(3, 0, 24), rows.data()},
        {"too wide", Header(40000, 1, 24), rows.data()},
        {"no rows", Header(3, 2, 24), nullptr},
    };
    for (const Bad& bad : cases)
        EXPECT_EQ(CreateDIBitmap(nullptr, &bad.header, CBM_INIT, bad.pBits, nullptr, DIB_RGB_COLORS), nullptr)
            << bad.pszWhy;
    EXPECT_EQ(CreateDIBitmap(nullptr, nullptr, CBM_INIT, rows.data(), nullptr, DIB_RGB_COLORS), nullptr);
    EXPECT_FALSE(DeleteObject(static_cast<HBITMAP>(nullptr)));
}

TEST(Bitmaps, AMemoryContextDrawsOnItsBitmapAndBitBltCopiesWhatItHoldsThen)
{
    // Declared before the memory context and so destroyed after it, which matters because it is
    // still selected there when the test ends.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 4, 4));
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 4, 4));  // made already
    CDC memory;
    EXPECT_EQ(memory.GetSafeHdc(), nullptr);
    EXPECT_EQ(memory.SelectObject(&bitmap), nullptr);  // not a memory context yet
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(memory.CreateCompatibleDC(nullptr));
    // Repeated because the first attempt, made before the context had a handle, selected nothing.
    memory.SelectObject(&bitmap);
    CBrush red(kRed);
    // Right and bottom are exclusive, so the fill covers columns and rows 1 and 2. Pixels (0, 0)
    // and (3, 3) keep the black that the new bitmap starts with.
    const RECT rc{1, 1, 3, 3};
    memory.FillRect(&rc, &red);

    CMetaFileDC recording(4, 4);
    // The recording has to take the pixels now, not a reference to the bitmap: the blue fill comes
    // before the PNG is written, and the image must still show red.
    ASSERT_TRUE(recording.BitBlt(0, 0, 4, 4, &memory, 0, 0, SRCCOPY));
    CBrush blue(kBlue);
    memory.FillRect(&rc, &blue);  // after the copy: not in the recording
    gditest::TempFolder folder;
    ASSERT_TRUE(recording.SaveAsPng(folder.System("blit.png")));
    const std::optional<gditest::Image> image = gditest::LoadPng(folder.Host("blit.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(0, 0), kBlack);
    EXPECT_EQ(image->At(1, 1), kRed);
    EXPECT_EQ(image->At(2, 2), kRed);
    EXPECT_EQ(image->At(3, 3), kBlack);

    CImageDC target(4, 4);
    CDC noHandle;
    EXPECT_FALSE(target.BitBlt(0, 0, 4, 4, &noHandle, 0, 0, SRCCOPY));
    EXPECT_FALSE(target.BitBlt(0, 0, 4, 4, &recording, 0, 0, SRCCOPY));  // a recording holds no pixels
    // A raster operation other than SRCCOPY is refused, and so is an empty area in the next call.
    EXPECT_FALSE(target.BitBlt(0, 0, 4, 4, &memory, 0, 0, 0x00330008UL));
    EXPECT_FALSE(target.BitBlt(0, 0, 0, 4, &memory, 0, 0, SRCCOPY));
    ASSERT_TRUE(target.BitBlt(0, 0, 4, 4, &memory, 0, 0, SRCCOPY));
    // The memory context was filled with blue after the recording, so a copy made now shows blue
    // where the recording shows red.
    EXPECT_EQ(target.GetPixel(1, 2), kBlue);
}

}  // namespace
