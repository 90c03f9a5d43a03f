// Pixel geometry as GDI has it, checked on an image context pixel by pixel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/CImageDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using ::testing::ElementsAre;
using gditest::PixelsOf;

namespace {

// The line tests select no pen, so they count on a new image being white and on the default pen
// drawing in black.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// The lengths of the alternating runs of ink and background along row y from x0 to x1 (not included),
// starting with ink.
std::vector<int> RunsAlongRow(const CImageDC& dc, int y, int x0, int x1, COLORREF crInk)
{
    std::vector<int> aRuns;
    // Starting in ink keeps the even indexes for ink and the odd ones for background: a row that
    // opens with background gets a first run of 0.
    bool bInk = true;
    int nRun = 0;
    for (int x = x0; x < x1; ++x) {
        // Only crInk counts as ink. White gaps and gaps filled with a background colour are
        // therefore measured alike.
        if ((dc.GetPixel(x, y) == crInk) != bInk) {
            aRuns.push_back(nRun);
            bInk = !bInk;
            nRun = 0;
        }
        ++nRun;
    }
    // No colour change follows the last run to push it, so it is added here. The lengths sum to x1
    // - x0, and an empty range gives {0}.
    aRuns.push_back(nRun);
    return aRuns;
}

class LineEnds : public ::testing::TestWithParam<POINT> {};

// From (20, 20) to the end: one pixel per step along the longer axis, the start pixel in, the end pixel out,
// and every pixel within half a pixel of the ideal line across that axis.
TEST_P(LineEnds, LineToCoversOnePixelPerStepUpToButNotTheEndPoint)
{
    const POINT start{20, 20};
    const POINT end = GetParam();
    // With the start in the middle of a 41 by 41 image, there are 20 pixels of room on each side,
    // so none of the lines below is clipped and the pixel counts hold.
    CImageDC dc(41, 41);
    dc.MoveTo(start);
    EXPECT_TRUE(dc.LineTo(end));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(end));

    const int dx = end.x - start.x, dy = end.y - start.y;
    const int nSteps = std::max(std::abs(dx), std::abs(dy));
    // A diagonal counts as running along x. The longer axis has a nonzero length for the end
    // points used here, so the division below is defined; an end equal to the start would divide
    // by zero.
    const bool bAlongX = std::abs(dx) >= std::abs(dy);
    EXPECT_EQ(dc.GetPixel(start), kInk);
    EXPECT_EQ(dc.GetPixel(end), kWhite);
    std::map<int, int> stepCounts;  // pixels per coordinate along the longer axis
    int nPixels = 0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            if (dc.GetPixel(x, y) != kInk)
                continue;
            ++nPixels;
            ++stepCounts[bAlongX ? x : y];
            // Distance across the longer axis from the line through the pixel centres.
            const double dOff = bAlongX ? (y - start.y) - dy * static_cast<double>(x - start.x) / dx
                                        : (x - start.x) - dx * static_cast<double>(y - start.y) / dy;
            // A tie may go either way: towards (30, 23) the ideal line at x = 25 lies 1.5 below
            // the start, so y = 21 and y = 22 are both exactly 0.5 off. The 1e-9 absorbs rounding
            // in the division.
            EXPECT_LE(std::abs(dOff), 0.5 + 1e-9) << "pixel " << x << "," << y;
        }
    }
    // Both counts are needed. As many pixels as steps, in as many different columns (or rows),
    // leave exactly one pixel for each step; the total alone would miss a doubled column that
    // makes up for a skipped one.
    EXPECT_EQ(nPixels, nSteps);
    EXPECT_EQ(static_cast<int>(stepCounts.size()), nSteps);
}

INSTANTIATE_TEST_SUITE_P(EveryOctant, LineEnds,
                         ::testing::Values(POINT{30, 20}, POINT{10, 20}, POINT{20, 30}, POINT{20, 10}, POINT{30, 30},
                                           POINT{10, 10}, POINT{30, 23}, POINT{10, 17}, POINT{23, 30},
                                           POINT{17, 10}, POINT{35, 12}, POINT{5, 28}, POINT{27, 39},
                                           POINT{13, 1}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. A negative coordinate would bring
                             // in a minus sign and be rejected.
                             return "To" + std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
                         });

// Both pens go from x = 1 to x = 4 and ink 1, 2 and 3, because the end pixel stays out. By the
// same rule the line from (9, 5) to itself has no pixel left. The expected list runs row by row,
// from left to right.
TEST(CDCPixels, PenWidthsZeroAndOneCoverSinglePixelsAndALineToItselfDrawsNothing)
{
    CImageDC dc(16, 8);
    CPen zero(PS_SOLID, 0, kInk);
    dc.SelectObject(&zero);
    dc.MoveTo(1, 1);
    dc.LineTo(4, 1);
    CPen one(PS_SOLID, 1, kInk);
    dc.SelectObject(&one);
    dc.MoveTo(1, 3);
    dc.LineTo(4, 3);
    dc.MoveTo(9, 5);
    dc.LineTo(9, 5);
    EXPECT_THAT(PixelsOf(dc, kInk), ElementsAre("1,1", "2,1", "3,1", "1,3", "2,3", "3,3"));
}

// The runs start with ink, as RunsAlongRow returns them, and must add up to the 60 pixels drawn,
// so the last one is usually a pattern cut short.
struct StyleCase {
    int nStyle;
    std::vector<int> aRuns;  // along 60 pixels
};

class PenStyles : public ::testing::TestWithParam<StyleCase> {};

// The background mode is left opaque, so gaps are painted in the default white and still count as
// background in the runs.
TEST_P(PenStyles, DashesAreCountedInPixels)
{
    CImageDC dc(64, 4);
    CPen pen(GetParam().nStyle, 1, kInk);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 1);
    dc.LineTo(60, 1);
    EXPECT_EQ(RunsAlongRow(dc, 1, 0, 60, kInk), GetParam().aRuns);
}

// Dash repeats after 24 pixels (18 on, 6 off), so 60 pixels hold two full patterns and 12 pixels
// of a third dash. Dot repeats after 6; the two mixed styles repeat after 24 and end 3 pixels into
// a gap. The inside-frame style has no gaps.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, PenStyles,
    ::testing::Values(StyleCase{PS_SOLID, {60}}, StyleCase{PS_DASH, {18, 6, 18, 6, 12}},
                      StyleCase{PS_DOT, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
                      StyleCase{PS_DASHDOT, {9, 6, 3, 6, 9, 6, 3, 6, 9, 3}},
                      StyleCase{PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 9, 3}},
                      StyleCase{PS_INSIDEFRAME, {60}}),
    [](const auto& info) { return "Style" + std::to_string(info.param.nStyle); });

// In row 1 the second LineTo goes on 10 pixels into the first dash, so the joint does not show: 18
// on, 6 off, 16 on. In row 2 a MoveTo to the very same point restarts the pattern, and 10 pixels
// plus a fresh dash of 18 make one run of 28.
TEST(CDCPixels, DashesCarryOnAcrossLineToAndStartAgainAtMoveTo)
{
    CImageDC dc(64, 4);
    CPen pen(PS_DASH, 1, kInk);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 1);
    dc.LineTo(10, 1);
    dc.LineTo(40, 1);
    EXPECT_EQ(RunsAlongRow(dc, 1, 0, 40, kInk), (std::vector<int>{18, 6, 16}));
    dc.MoveTo(0, 2);
    dc.LineTo(10, 2);
    dc.MoveTo(10, 2);
    dc.LineTo(40, 2);
    EXPECT_EQ(RunsAlongRow(dc, 2, 0, 40, kInk), (std::vector<int>{28, 6, 6}));
}

// The dash covers x = 0 to 17 and the gap x = 18 to 23, so x = 20 probes the middle of the gap:
// yellow in the opaque row, untouched white in the transparent one.
TEST(CDCPixels, OpaqueModeFillsTheGapsOfDashesWithTheBackgroundColour)
{
    const COLORREF kYellow = RGB(255, 255, 0);
    CImageDC dc(32, 4);
    CPen pen(PS_DASH, 1, kInk);
    dc.SelectObject(&pen);
    dc.SetBkColor(kYellow);
    dc.MoveTo(0, 1);
    dc.LineTo(30, 1);  // opaque by default
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 2);
    dc.LineTo(30, 2);
    EXPECT_EQ(RunsAlongRow(dc, 1, 0, 30, kInk), (std::vector<int>{18, 6, 6}));
    EXPECT_EQ(dc.GetPixel(20, 1), kYellow);
    EXPECT_EQ(dc.GetPixel(20, 2), kWhite);
    EXPECT_EQ(dc.GetPixel(30, 1), kWhite);  // the end pixel is no gap
}

// A width of 3 reaches 1.5 pixels to either side of the centre line, which covers rows 9 to 11
// and, with the round end, column 31 but not 32. If the dash style were honoured, a gap would open
// at x = 28, after 18 pixels; the loop up to x = 30 would catch it.
TEST(CDCPixels, WidePensAreCentredOnPixelCentresWithRoundEndsAndDrawDashedStylesSolid)
{
    CImageDC dc(40, 24);
    CPen wide(PS_DASH, 3, kInk);
    dc.SelectObject(&wide);
    dc.MoveTo(10, 10);
    dc.LineTo(30, 10);
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(dc.GetPixel(x, 9), kInk) << x;
        EXPECT_EQ(dc.GetPixel(x, 10), kInk) << x;
        EXPECT_EQ(dc.GetPixel(x, 11), kInk) << x;
        EXPECT_EQ(dc.GetPixel(x, 8), kWhite) << x;
        EXPECT_EQ(dc.GetPixel(x, 12), kWhite) << x;
    }
    EXPECT_EQ(dc.GetPixel(31, 10), kInk);  // the round end reaches past the end point
    EXPECT_EQ(dc.GetPixel(9, 10), kInk);
    EXPECT_EQ(dc.GetPixel(32, 10), kWhite);
}

// The pen is given the ink colour so that a stray pixel would show up in PixelsOf. LineTo still
// reports success, so callers cannot tell from its result that nothing was drawn.
TEST(CDCPixels, NullPenDrawsNothingButMovesOn)
{
    CImageDC dc(16, 4);
    CPen none(PS_NULL, 1, kInk);
    dc.SelectObject(&none);
    dc.MoveTo(0, 1);
    EXPECT_TRUE(dc.LineTo(10, 1));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 1));
    EXPECT_TRUE(PixelsOf(dc, kInk).empty());
}

// The rectangle from (2, 3) to (5, 5) is 3 wide and 2 high and fills 6 pixels: columns 2 to 4 in
// rows 3 and 4.
TEST(CDCPixels, FillRectLeavesTheRightAndBottomEdgesOut)
{
    CImageDC dc(12, 12);
    CBrush brush(kInk);
    const CRect rect(2, 3, 5, 5);
    dc.FillRect(&rect, &brush);
    EXPECT_THAT(PixelsOf(dc, kInk), ElementsAre("2,3", "3,3", "4,3", "2,4", "3,4", "4,4"));
    // Corners given the other way round fill the same pixels; a null brush fills nothing.
    CImageDC swapped(12, 12);
    const CRect reversed(5, 5, 2, 3);
    swapped.FillRect(&reversed, &brush);
    swapped.FillRect(&rect, nullptr);
    EXPECT_EQ(PixelsOf(swapped, kInk), PixelsOf(dc, kInk));
}

// Each segment leaves out its end pixel and the next one starts on it, so the corners are inked
// once and only the last point, (5, 9), stays open. The MoveTo to (7, 7) sets a position that
// would spoil the picture if Polyline started from it, and that must be unchanged afterwards.
TEST(CDCPixels, PolylineDrawsAsLineToDoesWithoutUsingTheCurrentPosition)
{
    const POINT aPoints[] = {{2, 2}, {20, 2}, {20, 14}, {5, 9}};
    CImageDC withLineTo(24, 16);
    withLineTo.MoveTo(aPoints[0]);
    for (int i = 1; i < 4; ++i)
        withLineTo.LineTo(aPoints[i]);
    CImageDC withPolyline(24, 16);
    withPolyline.MoveTo(7, 7);
    EXPECT_TRUE(withPolyline.Polyline(aPoints, 4));
    EXPECT_EQ(withPolyline.GetCurrentPosition(), CPoint(7, 7));
    EXPECT_EQ(PixelsOf(withPolyline, kInk), PixelsOf(withLineTo, kInk));
    // One point makes no line, and a null array is refused whatever the count.
    EXPECT_FALSE(withPolyline.Polyline(aPoints, 1));
    EXPECT_FALSE(withPolyline.Polyline(nullptr, 3));
}

TEST(CDCPixels, DrawingFollowsTheMapping)
{
    CImageDC dc(64, 64);
    // A logical point maps to point - window origin + viewport origin: x = 100 becomes 10 and y =
    // 100 becomes 20. The end at x = 103 becomes 13 and stays out.
    dc.SetWindowOrg(100, 100);
    dc.SetViewportOrg(10, 20);
    dc.MoveTo(100, 100);
    dc.LineTo(103, 100);
    EXPECT_THAT(PixelsOf(dc, kInk), ElementsAre("10,20", "11,20", "12,20"));

    CImageDC metric(64, 64);
    metric.SetMapMode(MM_LOMETRIC);
    metric.SetViewportOrg(0, 50);
    metric.MoveTo(0, 0);
    // The line ends at device y = 50 - 96 = -46, outside the image. Row 0 must still be inked, so
    // the part inside survives the cut, and row 51 stays white because y grows upwards in this
    // mode.
    metric.LineTo(0, 254);  // an inch up: 96 pixels, cut by the image's top
    EXPECT_EQ(metric.GetPixel(0, 50), kInk);
    EXPECT_EQ(metric.GetPixel(0, 0), kInk);
    EXPECT_EQ(metric.GetPixel(0, 51), kWhite);
}

// The opaque pass compares the filled cell with the measured extent. The transparent pass leaves
// only the glyphs, which must lie within that cell. TextOut does not move the current position.
TEST(CDCPixels, TextCellHasItsTopLeftCornerAtThePoint)
{
    const COLORREF kCell = RGB(255, 255, 0);
    CImageDC dc(80, 40);
    CFont font;
    font.CreatePointFont(100, "Arial");
    dc.SelectObject(&font);
    dc.SetBkColor(kCell);
    const CSize extent = dc.GetTextExtent("Hg", 2);
    ASSERT_TRUE(dc.TextOut(10, 5, "Hg", 2));  // opaque: the cell is filled first
    EXPECT_EQ(gditest::InkBox(gditest::ImageOf(dc), kWhite), CRect(CPoint(10, 5), extent));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));

    CImageDC clear(80, 40);
    clear.SelectObject(&font);
    clear.SetBkMode(TRANSPARENT);
    clear.TextOut(10, 5, "Hg", 2);
    const CRect ink = gditest::InkBox(gditest::ImageOf(clear), kWhite);
    CRect inside;
    inside.IntersectRect(&ink, CRect(CPoint(10, 5), extent));
    // The intersection equals the ink only if no ink lies outside the cell. Blank output could
    // pass this check, so the size checks below require ink over at least half the cell each way.
    EXPECT_EQ(inside, ink);
    EXPECT_GE(ink.Width(), extent.cx / 2);
    EXPECT_GE(ink.Height(), extent.cy / 2);
}

}  // namespace
