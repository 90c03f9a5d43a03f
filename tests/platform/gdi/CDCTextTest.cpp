// Text measured with Pango in the selected font, through the MFC members and the Win32 calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

CSize ExtentIn(int nPointSize, const char* pszFace, const std::string& text)
{
    CRecordingDC dc;
    CFont font;
    font.CreatePointFont(nPointSize, pszFace, &dc);
    dc.SelectObject(&font);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc.GetSafeHdc(), text.data(), static_cast<int>(text.size()), &size));
    return size;
}

TEST(CDCText, ExtentsGrowWithTheStringAndTheFontSize)
{
    int nLastWidth = 0;
    for (const char* pszText : {"1", "12", "123", "1234", "12345"}) {
        const CSize extent = ExtentIn(100, "Arial", pszText);
        EXPECT_GT(extent.cx, nLastWidth) << pszText;
        nLastWidth = extent.cx;
    }
    CSize last;
    for (const int nSize : {80, 100, 150, 300}) {
        const CSize extent = ExtentIn(nSize, "Arial", "Scale 12.5");
        EXPECT_GT(extent.cx, last.cx) << nSize;
        EXPECT_GT(extent.cy, last.cy) << nSize;
        last = extent;
    }
}

TEST(CDCText, ExtentsAreMeasuredNotCounted)
{
    EXPECT_LT(ExtentIn(100, "Arial", "iiii").cx, ExtentIn(100, "Arial", "WWWW").cx);
    EXPECT_EQ(ExtentIn(100, "Arial", "").cx, 0);
    EXPECT_GT(ExtentIn(100, "Arial", "").cy, 0);  // the cell's height, as GDI answers for no text
}

TEST(CDCText, MissingFamilyFallsBackToTheDefaultFace)
{
    const CSize extent = ExtentIn(100, "No Such Family 7f3a", "Fallback");
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);

    CImageDC dc(120, 30);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "No Such Family 7f3a"));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(2, 2, "Fallback", 8));
    EXPECT_FALSE(gditest::InkBox(gditest::ImageOf(dc), RGB(255, 255, 255)).IsRectEmpty());
}

TEST(CDCText, MetricsAgreeWithExtentsAndTheFontsHeight)
{
    CRecordingDC dc;
    CFont font;
    font.CreatePointFont(100, "Arial");  // character height 13 pixels
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetricsA(dc.GetSafeHdc(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(dc.GetTextExtent("x", 1).cy, tm.tmHeight);
    TEXTMETRIC viaMember{};
    ASSERT_TRUE(dc.GetTextMetrics(&viaMember));
    EXPECT_EQ(viaMember.tmHeight, tm.tmHeight);
    EXPECT_FALSE(GetTextMetricsA(dc.GetSafeHdc(), nullptr));
    EXPECT_FALSE(GetTextMetricsA(nullptr, &tm));

    // A positive height asks for the cell's height.
    LOGFONT cell{};
    cell.lfHeight = 20;
    std::strcpy(cell.lfFaceName, "Arial");
    CFont byCell;
    byCell.CreateFontIndirect(&cell);
    dc.SelectObject(&byCell);
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 20, 1);
}

// A font taller than the text layer draws, whatever its record or its size in points says, is measured and
// drawn as tall as the text layer draws, without a complaint of the text libraries.
TEST(CDCText, FontsTallerThanTheTextLayerDrawsAreDrawnAtItsTallest)
{
    const auto metricsOf = [](const LOGFONT& record) {
        CImageDC dc(60, 40);
        CFont font;
        EXPECT_TRUE(font.CreateFontIndirect(&record));
        dc.SelectObject(&font);
        EXPECT_TRUE(dc.TextOut(0, 0, "10", 2));
        TEXTMETRIC tm{};
        EXPECT_TRUE(dc.GetTextMetrics(&tm));
        return tm;
    };
    const auto record = [](LONG lfHeight) {
        LOGFONT font{};
        font.lfHeight = lfHeight;
        std::strcpy(font.lfFaceName, "Arial");
        return font;
    };
    gditest::LibraryComplaints complaints;
    const TEXTMETRIC tallest = metricsOf(record(-platform::GdiText::kMaxCharHeight));
    EXPECT_EQ(complaints.Take(), std::vector<std::string>{});
    EXPECT_GT(tallest.tmHeight, platform::GdiText::kMaxCharHeight);
    for (const LONG lfHeight : {-platform::GdiText::kMaxCharHeight - 1, -INT_MAX, INT_MIN}) {
        SCOPED_TRACE(lfHeight);
        EXPECT_EQ(metricsOf(record(lfHeight)).tmAscent, tallest.tmAscent);
        EXPECT_EQ(complaints.Take(), std::vector<std::string>{});
    }
    // A cell that tall holds a character of at most that height.
    const TEXTMETRIC cell = metricsOf(record(INT_MAX));
    EXPECT_GT(cell.tmAscent, 0);
    EXPECT_LE(cell.tmAscent, tallest.tmAscent);
    EXPECT_EQ(complaints.Take(), std::vector<std::string>{});
    // A size in points makes a record no taller either.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(INT_MAX, "Arial"));
    EXPECT_EQ(font.GetLogFontRef().lfHeight, -platform::GdiText::kMaxCharHeight);
}

TEST(CDCText, MeasuresAreInLogicalUnits)
{
    CRecordingDC pixels;
    CFont font;
    font.CreatePointFont(100, "Arial");
    pixels.SelectObject(&font);
    const CSize inPixels = pixels.GetTextExtent("Logical", 7);

    CRecordingDC metric;
    metric.SetMapMode(MM_LOMETRIC);
    CFont metricFont;
    metricFont.CreatePointFont(100, "Arial", &metric);  // the same 13 pixels, in tenths of a millimetre
    metric.SelectObject(&metricFont);
    const CSize inTenths = metric.GetTextExtent("Logical", 7);
    EXPECT_NEAR(inTenths.cx, inPixels.cx * 254.0 / 96.0, 2.0);
    EXPECT_NEAR(inTenths.cy, inPixels.cy * 254.0 / 96.0, 2.0);
}

TEST(CDCText, BadTextIsRefusedAndBrokenBytesAreStillMeasured)
{
    CRecordingDC dc;
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32A(dc.GetSafeHdc(), "abc", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc.GetSafeHdc(), nullptr, 2, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc.GetSafeHdc(), "abc", 3, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "abc", 3, &size));
    EXPECT_TRUE(GetTextExtentPoint32A(dc.GetSafeHdc(), nullptr, 0, &size));
    EXPECT_EQ(dc.GetTextExtent("abc", -1), CSize(0, 0));
    EXPECT_FALSE(dc.TextOut(0, 0, "abc", -2));

    // Bytes that are no UTF-8, and a zero byte, are shown as replacement characters.
    const char aBroken[] = {'a', '\xFF', '\0', '\xC3', 'b'};
    ASSERT_TRUE(GetTextExtentPoint32A(dc.GetSafeHdc(), aBroken, 5, &size));
    EXPECT_GT(size.cx, dc.GetTextExtent("ab", 2).cx);
    CImageDC image(60, 20);
    EXPECT_TRUE(image.TextOut(0, 0, aBroken, 5));
}

// Glyphs differ between machines, so turned text is checked by where its ink lies: in the measured cell turned
// about the reference point.
TEST(CDCText, EscapementTurnsTheTextAboutItsReferencePoint)
{
    struct Case {
        int nEscapement;  // tenths of a degree, counter-clockwise
        int nOpaqueMode;
    } aCases[] = {{900, TRANSPARENT}, {-900, TRANSPARENT}, {1800, TRANSPARENT}, {900, OPAQUE}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "escapement " << c.nEscapement << ", mode " << c.nOpaqueMode);
        LOGFONT record{};
        record.lfHeight = -16;
        record.lfEscapement = c.nEscapement;
        std::strcpy(record.lfFaceName, "DejaVu Sans");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&record));
        CImageDC image(100, 100);
        image.SelectObject(&font);
        image.SetBkMode(c.nOpaqueMode);
        image.SetBkColor(RGB(255, 255, 0));
        image.TextOut(50, 50, "Turn", 4);
        const CSize cell = image.GetTextExtent("Turn", 4);  // the unturned cell
        CRect expected;
        switch (c.nEscapement) {
        case 900:  // the baseline runs up, the cell lies to the right of it
            expected = CRect(50, 50 - cell.cx, 50 + cell.cy, 50);
            break;
        case -900:  // down, to the left
            expected = CRect(50 - cell.cy, 50, 50, 50 + cell.cx);
            break;
        default:  // upside down, to the left and above
            expected = CRect(50 - cell.cx, 50 - cell.cy, 50, 50);
            break;
        }
        CRect grown = expected;  // a renderer may spread an edge by a pixel
        grown.InflateRect(1, 1);
        const CRect ink = gditest::InkBox(gditest::ImageOf(image), RGB(255, 255, 255));
        CRect inside;
        inside.IntersectRect(&ink, &grown);
        EXPECT_EQ(inside, ink);
        if (c.nOpaqueMode == OPAQUE) {
            EXPECT_EQ(image.GetPixel(expected.left + 1, expected.top + 1), RGB(255, 255, 0));  // the cell filled
            EXPECT_LE(std::abs(ink.Width() - expected.Width()), 1);
            EXPECT_LE(std::abs(ink.Height() - expected.Height()), 1);
        } else {
            EXPECT_GE(std::max(ink.Width(), ink.Height()), cell.cx * 3 / 4);  // the long side follows the baseline
            EXPECT_EQ(ink.Height() > ink.Width(), c.nEscapement != 1800);
        }
    }
}

}  // namespace

namespace {

struct LegacyTextCase {
    const char* pszBytes;
    const char* pszUtf8;
};

void PrintTo(const LegacyTextCase& c, std::ostream* os) { *os << c.pszUtf8; }

class CDCLegacyText : public ::testing::TestWithParam<LegacyTextCase> {};

// Narrow text that is not UTF-8 comes from older files written in Windows-1252: it is read so, byte by byte,
// while valid UTF-8 (also next to such bytes) stays as it is; it never turns into replacement marks.
TEST_P(CDCLegacyText, IsLaidOutAsItsWindows1252OrUtf8Characters)
{
    const LegacyTextCase& c = GetParam();
    EXPECT_EQ(platform::ValidUtf8(c.pszBytes), c.pszUtf8);

    CImageDC legacy(160, 30), utf8(160, 30);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    for (CImageDC* pDC : {&legacy, &utf8})
        pDC->SelectObject(&font);
    const std::string bytes = c.pszBytes, expected = c.pszUtf8;
    EXPECT_EQ(legacy.GetTextExtent(bytes.c_str(), static_cast<int>(bytes.size())),
              utf8.GetTextExtent(expected.c_str(), static_cast<int>(expected.size())));
    legacy.TextOut(2, 2, bytes.c_str(), static_cast<int>(bytes.size()));
    utf8.TextOut(2, 2, expected.c_str(), static_cast<int>(expected.size()));
    EXPECT_EQ(gditest::CountDiffering(gditest::ImageOf(legacy), gditest::ImageOf(utf8), 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CDCLegacyText,
    ::testing::Values(LegacyTextCase{"\xD8 12.5", "\xC3\x98 12.5"},              // Ø, a diameter
                      LegacyTextCase{"45\xB0", "45\xC2\xB0"},                    // °
                      LegacyTextCase{"\x80 3", "\xE2\x82\xAC 3"},                // €, where 1252 differs from Latin-1
                      LegacyTextCase{"\xC3\x98 \xC2\xB0", "\xC3\x98 \xC2\xB0"},  // valid UTF-8 as it is
                      LegacyTextCase{"\xC3\x98\xB0", "\xC3\x98\xC2\xB0"},        // both in one text
                      LegacyTextCase{"\xE2\x82 x", "\xC3\xA2\xE2\x80\x9A x"}));  // a cut sequence, byte by byte

TEST(CDCLegacyTextZero, ZeroByteIsAReplacementMark)
{
    EXPECT_EQ(platform::ValidUtf8(std::string_view("a\0b", 3)), "a\xEF\xBF\xBD" "b");
}

}  // namespace
