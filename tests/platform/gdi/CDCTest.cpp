/*
 * Checks the state a device context keeps, its conversion between logical and device units, and
 * what it answers when it has no surface to draw on. State and mapping are tested on a recording
 * context, since they need no pixels; image and metafile contexts appear only where their creation
 * must fail. The last tests turn to the recording context itself, whose log holds one readable
 * string per call, in call order. Other tests can compare such a log with an expected list, so its
 * exact format matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/win/WinError.h"

using ::testing::ElementsAre;

namespace {

// The first call of each setter reveals the default: black text, white background, opaque mode,
// MM_TEXT and position (0, 0). A refused mode answers 0, which is no valid mode, and leaves the
// earlier one in force. LineTo moves the current position as MoveTo does.
TEST(CDC, SettersAnswerThePreviousValue)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(dc.SetBkColor(RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 8, 9));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(5), 0);  // refused
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(99), 0);  // refused
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    EXPECT_EQ(dc.MoveTo(3, 4), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(5, 6), CPoint(3, 4));
    dc.LineTo(7, 8);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(7, 8));
}

// A point goes through point - window origin + viewport origin: 110 - 100 + 3 = 13 and 60 - 50 + 4
// = 14, and DPtoLP undoes it. Both corners of a rectangle move this way, but a size has no
// position and ignores the origins.
TEST(CDC, TextMappingMovesPointsByTheOriginsOnly)
{
    CRecordingDC dc;
    POINT aPoints[2] = {{10, 20}, {-5, 0}};
    dc.LPtoDP(aPoints, 2);
    EXPECT_EQ(CPoint(aPoints[0]), CPoint(10, 20));  // identity without origins

    EXPECT_EQ(dc.SetWindowOrg(100, 50), CPoint(0, 0));
    EXPECT_EQ(dc.SetViewportOrg(3, 4), CPoint(0, 0));
    CPoint point(110, 60);
    dc.LPtoDP(&point);
    EXPECT_EQ(point, CPoint(13, 14));
    dc.DPtoLP(&point);
    EXPECT_EQ(point, CPoint(110, 60));
    CRect rect(100, 50, 120, 70);
    dc.LPtoDP(&rect);
    EXPECT_EQ(rect, CRect(3, 4, 23, 24));
    CSize size(20, 30);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(20, 30));
}

// 254 units are one inch, or 96 pixels, so this point survives the round trip exactly. Sizes need
// not: 200 units become 76 pixels, and 76 * 254 / 96 = 201.08 comes back as 201.
TEST(CDC, LoMetricMapsTenthsOfAMillimetreWithYUp)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, 500);
    POINT aPoints[2] = {{254, 254}, {0, 0}};
    dc.LPtoDP(aPoints, 2);
    EXPECT_EQ(CPoint(aPoints[0]), CPoint(96, 500 - 96));  // an inch right and up
    EXPECT_EQ(CPoint(aPoints[1]), CPoint(0, 500));
    dc.DPtoLP(aPoints, 2);
    EXPECT_EQ(CPoint(aPoints[0]), CPoint(254, 254));
    // Sizes stay positive and are rounded: 200 tenths of a millimetre is 75.6 pixels.
    CSize size(200, 200);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(76, 76));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(201, 201));
}

// The sizes in millimetres follow from the pixels at 96 per inch: 960 pixels are 10 inches or 254
// mm, and 480 are 5 inches or 127 mm. An unknown index answers 0.
TEST(CDC, DeviceCapsGiveTheSizeAndTheScreenResolution)
{
    CRecordingDC dc(960, 480);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 960);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 480);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 254);  // 10 inches
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 127);
    EXPECT_EQ(dc.GetDeviceCaps(12345), 0);
}

// A zero, an oversized and a negative width each leave the context without a handle. The object
// can still be used, but its calls fail through their return values, and SelectObject gives null,
// so there is no old pen to restore.
TEST(CDC, ContextWhoseSurfaceCannotBeMadeRefusesEverything)
{
    CImageDC empty(0, 10);
    CImageDC huge(40000, 10);
    CMetaFileDC negative(-1, 5);
    for (CDC* pDC : {static_cast<CDC*>(&empty), static_cast<CDC*>(&huge), static_cast<CDC*>(&negative)}) {
        EXPECT_EQ(pDC->GetSafeHdc(), nullptr);
        EXPECT_FALSE(pDC->LineTo(3, 3));
        EXPECT_FALSE(pDC->TextOut(0, 0, "x", 1));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        EXPECT_EQ(pDC->SelectObject(&pen), nullptr);
        SIZE size{};
        EXPECT_FALSE(GetTextExtentPoint32A(pDC->GetSafeHdc(), "x", 1, &size));
    }
    EXPECT_EQ(empty.GetPixel(0, 0), CLR_INVALID);
    // Clearing the error first shows that the code read below was set by SaveAsPng and not left by
    // an earlier call.
    SetLastError(0);
    EXPECT_FALSE(empty.SaveAsPng("C:\\tmp\\never.png"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(negative.SaveAsSvg("C:\\tmp\\never.svg"));
}

// Selecting the old pen again logs the default one, solid, 1 wide and black. Polyline is logged as
// one call, not as the lines it consists of.
TEST(CRecordingDC, LogsEveryCallWithItsArgumentsInOrder)
{
    CRecordingDC dc;
    CPen pen(PS_DASH, 1, RGB(160, 160, 255));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(10, 20);
    dc.LineTo(30, 20);
    const POINT aPoints[] = {{0, 0}, {5, 5}};
    dc.Polyline(aPoints, 2);
    dc.SelectObject(pOld);
    CBrush brush(RGB(255, 255, 255));
    const CRect rect(0, 0, 100, 50);
    dc.FillRect(&rect, &brush);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(5, 6, CString("12.5"));
    CSize size(3, 4);
    dc.LPtoDP(&size);
    EXPECT_THAT(dc.GetCalls(),
                ElementsAre("SelectObject(CPen(1,1,RGB(160,160,255)))", "MoveTo(10,20)", "LineTo(30,20)",
                            "Polyline((0,0),(5,5))", "SelectObject(CPen(0,1,RGB(0,0,0)))",
                            "FillRect(RECT(0,0,100,50),CBrush(RGB(255,255,255)))", "SetBkMode(TRANSPARENT)",
                            "SetTextColor(RGB(255,0,0))", "TextOut(5,6,\"12.5\")", "LPtoDP(SIZE(3,4))"));
    // Given a name, GetCalls returns only the calls of that function.
    EXPECT_THAT(dc.GetCalls("LineTo"), ElementsAre("LineTo(30,20)"));
    dc.ClearCalls();
    EXPECT_TRUE(dc.GetCalls().empty());
}

// Quotes and backslashes are escaped with a backslash and the newline is written as \x0A, so an
// entry stays on one line. The text is 6 bytes long before escaping. The Win32 functions take the
// context itself as their handle and are logged under their own names.
TEST(CRecordingDC, LogsQueriesTextsAndFontsReadably)
{
    CRecordingDC dc;
    CFont font;
    LOGFONT logFont{};
    logFont.lfHeight = -13;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "Arial");
    font.CreateFontIndirect(&logFont);
    dc.SelectObject(&font);
    SIZE size{};
    GetTextExtentPoint32A(&dc, "a\"b\\c\n", 6, &size);
    TEXTMETRIC tm{};
    GetTextMetricsA(&dc, &tm);
    dc.TextOut(0, 0, nullptr, 3);  // refused, still logged
    EXPECT_THAT(dc.GetCalls(), ElementsAre("SelectObject(CFont(\"Arial\",-13,700,0,0))",
                                           "GetTextExtentPoint32A(\"a\\\"b\\\\c\\x0A\")", "GetTextMetricsA()",
                                           "TextOut(0,0,null,3)"));
}

}  // namespace
