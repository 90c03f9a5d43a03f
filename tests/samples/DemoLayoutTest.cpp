// The host demo's layout of its title, its distances and its rulers' tick distances around a drawing, on its own,
// for drawings whose sizes run up to the end of what doubles hold.
#include <gtest/gtest.h>

#include <algorithm>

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
    in.title = "model";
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

// A distance reads its length: in the view's text while that shows it to four digits or more at a glance, else in
// powers of ten (the view writes no text below its smallest distance, and hundreds of digits for the largest).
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
        {2e-6, "", "2e-06"},
        {1.23456e-5, "", "1.235e-05"},
        {2e15, "2000000000000000.0000", "2e+15"},
        {2e40, "20000000000000000607572056854007333781504.0000", "2e+40"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(zqdemo::DistanceText(c.length, c.viewText), c.text) << c.length;
}

}  // namespace
