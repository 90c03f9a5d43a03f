// The host demo's layout of its title, its distances and its rulers' tick distances around a drawing, on its own,
// for drawings whose sizes run up to the end of what doubles hold.
#include <gtest/gtest.h>

#include "samples/demo/DemoLayout.h"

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
    in.dExtension = 0.1;
    return zqdemo::PlaceAround(in);
}

// The bottom ruler's tick distance in pixels of the picture.
double TickPixels(const zqdemo::Layout& layout) { return layout.dMinTickDistHor * kWidth / layout.picture.Width(); }

// A drawing ten times as wide has labels of one digit more, which the ticks make room for: also past the widths a
// 64-bit integer holds (about 9.2e18), which used to count as the same twenty characters whatever the width.
TEST(DemoLayout, TicksMakeRoomForOneDigitMoreForEveryDecadeOfWidth)
{
    double dWidth = 5.0;  // its whole-number form has as many digits as the power of ten it stands for
    for (int k = 0; k < 300; ++k, dWidth *= 10) {
        const zqdemo::Layout narrow = LayoutAround(0, 0, dWidth);
        const zqdemo::Layout wide = LayoutAround(0, 0, dWidth * 10);
        ASSERT_TRUE(narrow.IsFinite() && wide.IsFinite()) << "width " << dWidth;
        EXPECT_GT(TickPixels(wide), TickPixels(narrow)) << "width " << dWidth;
    }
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

}  // namespace
