#include "samples/demo/DemoLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zqdemo {

namespace {

// Sizes in pixels of the picture. Text: wider than any character of the view's default fonts.
constexpr double kCharPixels = 8.0;
// A distance's text in its frame: the frame's margins across, its height.
constexpr double kLabelFramePixels = 10.0;
constexpr double kLabelHeightPixels = 18.0;
constexpr double kTitleHeightPixels = 16.0;
// Room kept between any two things and from the picture's edge.
constexpr double kGapPixels = 8.0;
// How far down from the picture's top the view's caption reaches; the title stays below it.
constexpr double kCaptionPixels = 45.0;
// The rulers' labels (whole numbers in the view's 10 point ruler font): a digit's width and a label's height, with
// the room kept between two labels or a label and a tick.
constexpr double kRulerDigitPixels = 8.0;
constexpr double kRulerLabelHeightPixels = 16.0;
constexpr double kRulerGapPixels = 4.0;
// Widening the picture changes its scale, and with it the room the extension lines take: a few rounds settle it.
constexpr int kMaxRounds = 32;

double TextPixels(const std::string& text) { return kCharPixels * static_cast<double>(text.size()); }

// The digits of the longest whole-number label a ruler along the extent can show (as many as the extent has, which
// may be more than any integer type holds).
int Digits(double dExtent) { return std::snprintf(nullptr, 0, "%.0f", std::max(dExtent, 1.0)); }

// What the layout needs above and left of the drawing at a scale (pixels per model unit).
struct Needs {
    double dTitleTop;  // the title's top edge above the drawing's top
    double dTop;       // above the drawing, the caption's band included
    double dLeft;      // left of the drawing
};

}  // namespace

Layout PlaceAround(const LayoutInput& in)
{
    const double w = in.nWidth;
    const double r = static_cast<double>(in.nHeight) / in.nWidth;
    const double dLabelWidth = TextPixels(in.heightLabel) + kLabelFramePixels;
    // The dimension lines, in pixels from the drawing: the width distance's text just clear of the drawing's top,
    // the height distance's text (across its line) just clear of its left side.
    const double dWidthLine = kGapPixels + kLabelHeightPixels / 2;
    const double dHeightLine = kGapPixels + dLabelWidth / 2;
    const auto needsAt = [&](double dScale) {
        const double dReach = in.dExtension * dScale;
        Needs needs{};
        needs.dTitleTop = dWidthLine + std::max(kLabelHeightPixels / 2, dReach) + kGapPixels + kTitleHeightPixels;
        needs.dTop = needs.dTitleTop + kCaptionPixels;
        needs.dLeft = dHeightLine + std::max(dLabelWidth / 2, dReach) + kGapPixels;
        return needs;
    };

    const double dFitted = in.picture.Width();
    const double dMiddle = (in.picture.y0 + in.picture.y1) / 2;
    const double dLeftMargin = in.drawing.x0 - in.picture.x0;  // model units
    const double dTopAboveMiddle = in.drawing.y1 - dMiddle;
    double dGrow = 0.0;
    for (int i = 0; i < kMaxRounds; ++i) {
        const double dScale = w / (dFitted + dGrow);
        const Needs needs = needsAt(dScale);
        const double dLeft = (dLeftMargin + dGrow) * dScale;
        const double dTop = r * w / 2 - dTopAboveMiddle * dScale;
        if (dLeft >= needs.dLeft && dTop >= needs.dTop)
            break;
        // The widths that give each band its need at this round's needs; model lengths are multiplied by ratios
        // of pixels only, so that a drawing near the doubles' end does not overflow on the way.
        double dNext = dGrow;
        if (needs.dLeft < w)
            dNext = std::max(dNext, (needs.dLeft * (dFitted / w) - dLeftMargin) * (w / (w - needs.dLeft)));
        if (needs.dTop < r * w / 2 && dTopAboveMiddle > 0)
            dNext = std::max(dNext, dTopAboveMiddle * (w / (r * w / 2 - needs.dTop)) - dFitted);
        if (dNext <= dGrow)
            break;  // a picture this small has no room to give
        dGrow = dNext;
    }

    const double dScale = w / (dFitted + dGrow);
    const Needs needs = needsAt(dScale);
    Layout out;
    out.picture = in.picture;
    out.picture.x0 -= dGrow;
    out.picture.y0 = dMiddle - r * out.picture.Width() / 2;
    out.picture.y1 = dMiddle + r * out.picture.Width() / 2;
    out.dWidthOffset = dWidthLine / dScale;
    out.dHeightOffset = dHeightLine / dScale;
    out.dTitleY = in.drawing.y1 + needs.dTitleTop / dScale;
    const double dTitleWidth = TextPixels(in.title) / dScale;
    out.dTitleX = std::max(out.picture.x0 + kGapPixels / dScale, (in.drawing.x0 + in.drawing.x1 - dTitleWidth) / 2);
    out.dMinTickDistHor = (Digits(in.drawing.Width()) * kRulerDigitPixels + 2 * kRulerGapPixels) / dScale;
    out.dMinTickDistVert = (kRulerLabelHeightPixels + kRulerGapPixels) / dScale;
    return out;
}

}  // namespace zqdemo
