// The host demo's layout of its title, its distances and its rulers' tick distances around a drawing, on its own,
// for drawings whose sizes run up to the end of what doubles hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "samples/demo/DemoLayout.h"
#include "shared/WholeNumberLabel.h"

namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 576;

// The layout around a drawing from (x0, y0) as wide as dWidth and half as high, in a picture fitted to it as the
// view fits one: a margin left of it, room for the rulers right of it, the picture's proportions kept.
zqdemo::Layout LayoutAround(double x0, double y0, double dWidth)
{
    zqdemo::LayoutInput in;
    in.drawing = {x0, x0 + dWidth, y0, y0 + dWidth / 2};
    const double dPictureWidth = 1.4 * dWidth;
    const double dMiddle = y0 + dWidth / 4;
    const double dHalfHeight = dPictureWidth / 2 * (static_cast<double>(kHeight) / kWidth);
    in.picture = {x0 - 0.1 * dWidth, x0 + 1.3 * dWidth, dMiddle - dHalfHeight, dMiddle + dHalfHeight};
    in.nWidth = kWidth;
    in.nHeight = kHeight;
    in.dTitlePixels = 40;  // "model"
    in.widthLabel = "1000";
    in.heightLabel = "500";
    return zqdemo::PlaceAround(in);
}

// The bottom ruler's tick distance in pixels of the picture.
double TickPixels(const zqdemo::Layout& layout) { return layout.dMinTickDistHor * kWidth / layout.picture.Width(); }

// The bottom ruler's ticks make room for the widest label it can write for an interval that stays (one at least
// the tick distance long), by the rulers' own rule: one digit more for every decade while lengths are written in
// full, and past 2^63, where the labels turn to powers of ten, for the longest length still written in full when
// such an interval stays (the room used to count 19 characters for the 21 of 9.88e18's label, and 301 for the 6
// of 1e300's).
TEST(DemoLayout, TicksMakeRoomForTheWidestLabelOfTheRuler)
{
    double dWidth = 5.0;  // its whole-number form has as many digits as the power of ten it stands for
    for (int k = 0; k < 300; ++k, dWidth *= 10) {
        const zqdemo::Layout layout = LayoutAround(0, 0, dWidth);
        ASSERT_TRUE(layout.IsFinite()) << "width " << dWidth;
        const double dShortest = layout.dMinTickDistHor;
        for (const double dLength : {dWidth, std::max(0.3 * dWidth, dShortest),
                                     std::clamp(0x1p63 - 1024, std::min(dShortest, dWidth), dWidth)})
            EXPECT_GE(TickPixels(layout), 8.0 * static_cast<double>(ZQ::WholeNumberLabel(dLength).size()))
                << "width " << dWidth << ", length " << dLength;
        if (dWidth < 1e18) {
            EXPECT_GT(TickPixels(LayoutAround(0, 0, dWidth * 10)), TickPixels(layout)) << "width " << dWidth;
        }
    }
    EXPECT_LT(TickPixels(LayoutAround(0, 0, 1e300)), 8.0 * 19) << "1.00000e+300 is 12 characters, not 301";
}

// A drawing near the end of the doubles, in a picture the doubles still hold, gets places and distances that are
// numbers: widening the picture for the title used to overflow on the way.
TEST(DemoLayout, PlacesAroundADrawingNearTheEndOfTheDoubles)
{
    for (const double dWidth : {1e300, 1e306, 1e307}) {
        const zqdemo::Layout layout = LayoutAround(-dWidth, -dWidth, dWidth);
        EXPECT_TRUE(layout.IsFinite()) << "width " << dWidth;
        EXPECT_LE(layout.picture.x0, -dWidth) << "width " << dWidth;
    }
}

// A distance reads its length: in the view's text while that shows it to four digits or more at a glance, else to
// four significant digits, in decimals down to 1e-4 and in powers of ten below it and from 1e8 on (the view writes
// no text below its smallest distance, and hundreds of digits for the largest).
TEST(DemoLayout, ADistanceReadsItsLengthAtAGlance)
{
    const struct {
        double length;
        const char* viewText;
        const char* text;
    } kCases[] = {
        {20, "20.0000", "20.0000"},
        {0.2, "0.2000", "0.2000"},
        {0.002, "0.0020", "0.002"},
        {0.006, "0.0060", "0.006"},
        {1e-4, "0.0001", "0.0001"},
        {1e8, "100000000.0000", "1e+08"},
        {2e-6, "", "2e-06"},
        {1.23456e-5, "", "1.235e-05"},
        {2e15, "2000000000000000.0000", "2e+15"},
        {2e40, "20000000000000000607572056854007333781504.0000", "2e+40"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(zqdemo::DistanceText(c.length, c.viewText), c.text) << c.length;
}

// The layout around a drawing of the size at the origin, in a picture of the size fitted to it with a margin, its
// distances reading their lengths as the demo writes them.
zqdemo::Layout LayoutOf(double dWidth, double dHeight, int nWidth = kWidth, int nHeight = kHeight)
{
    zqdemo::LayoutInput in;
    in.drawing = {0, dWidth, 0, dHeight};
    const double dUnits = 1.4 * std::max(dWidth / nWidth, dHeight / nHeight);
    in.picture = {dWidth / 2 - nWidth / 2 * dUnits, dWidth / 2 + nWidth / 2 * dUnits,
                  dHeight / 2 - nHeight / 2 * dUnits, dHeight / 2 + nHeight / 2 * dUnits};
    in.nWidth = nWidth;
    in.nHeight = nHeight;
    in.dTitlePixels = 40;  // "model"
    in.widthLabel = zqdemo::DistanceText(dWidth, "");
    in.heightLabel = zqdemo::DistanceText(dHeight, "");
    return zqdemo::PlaceAround(in);
}

// Across 2^63 a longer tick distance leaves only intervals whose labels are shorter (19 characters below it, 11
// in powers of ten above): the room the ticks make used to go back and forth between the two for ever.
TEST(DemoLayout, TheTickDistancesSettleAcrossTwoToThe63)
{
    for (const double dWidth : {1.2066e19, 9.3e18, 1.5e19}) {
        const zqdemo::Layout layout = LayoutOf(dWidth, dWidth / 2, 1000, 700);
        ASSERT_TRUE(layout.IsFinite()) << dWidth;
        const double dPixels = layout.dMinTickDistHor * 1000 / layout.picture.Width();
        EXPECT_GE(dPixels, 8.0 * 19) << dWidth << ": room for the widest label written in full";
    }
}

// A distance's text stands in the middle of its dimension line while it fits between the extension lines, and
// past the line's end where the drawing is narrower than the text (a width or height under a pixel), where the
// extension lines, a pixel apart, would run through it.
TEST(DemoLayout, ATextLongerThanItsDistanceStandsPastItsEnd)
{
    const struct {
        double dWidth, dHeight;
        bool bWidthPast, bHeightPast;
    } kCases[] = {{4, 1, false, false}, {1e6, 1, false, true}, {1, 1e6, true, false}, {1e-3, 1e3, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.dWidth) + " x " + std::to_string(c.dHeight));
        const zqdemo::Layout layout = LayoutOf(c.dWidth, c.dHeight);
        const double dUnits = layout.picture.Width() / kWidth;
        for (const auto& [dPosition, bPast, dExtent] : {std::tuple{layout.dWidthTextPosition, c.bWidthPast, c.dWidth},
                                                       std::tuple{layout.dHeightTextPosition, c.bHeightPast, c.dHeight}}) {
            if (!bPast) {
                EXPECT_EQ(dPosition, 0.5);
                continue;
            }
            // The text's middle past the end by half its frame and a gap: 9 and more pixels.
            EXPECT_GT((dPosition - 1) * dExtent / dUnits, 9.0);
            EXPECT_LT((dPosition - 1) * dExtent / dUnits, 100.0);
        }
    }
}

// The right ruler keeps its chain of dimensions beside the overall one while their two columns of labels leave
// the drawing half the size it has beside the overall label alone; a ring 1e18 across, whose labels are 19 digits,
// was drawn 75 pixels tall of 576 beside them. Its tick distance is then the drawing's height, and the chain
// merges into the overall dimension.
TEST(DemoLayout, TheRightRulersChainMergesWhereItsLabelsWouldCrowdTheDrawing)
{
    for (const double dSide : {20.0, 2e9, 2e15, 1e18, 1.5e20}) {
        SCOPED_TRACE(dSide);
        const zqdemo::Layout layout = LayoutOf(dSide, dSide);
        const double dPixels = dSide * kWidth / layout.picture.Width();
        EXPECT_GT(dPixels, kHeight / 2.0);
        if (dSide < 1e12)
            EXPECT_LT(layout.dMinTickDistVert, dSide / 10) << "the chain stays";
        else
            EXPECT_GE(layout.dMinTickDistVert, dSide) << "the chain merges";
    }
}

}  // namespace
