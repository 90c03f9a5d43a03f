#include "samples/demo/DemoLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "shared/WholeNumberLabel.h"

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
// The rulers' ticks: the picture's smaller side over the divisor, at least the minimum; their rows this many ticks
// apart.
constexpr double kTickDivisor = 60.0;
constexpr double kMinTickPixels = 5.0;
constexpr double kRowsApart = 4.0;
// The lengths whose text the view's own (four decimals) shows at a glance and to four digits or more.
constexpr double kViewTextFrom = 0.1;
constexpr double kViewTextBelow = 1e8;

double TextPixels(const std::string& text) { return kCharPixels * static_cast<double>(text.size()); }

// Model units per pixel at which an extent takes the pixels left of the picture's; none (infinity) when nothing
// is left.
double UnitsPerPixel(double dExtent, double dPixelsLeft)
{
    return dPixelsLeft > 0 ? dExtent / dPixelsLeft : HUGE_VAL;
}

}  // namespace

Layout PlaceAround(const LayoutInput& in)
{
    const double w = in.nWidth;
    const double h = in.nHeight;
    const Box& fit = in.picture;
    const Box& drawing = in.drawing;

    const double dFitUnits = fit.Width() / w;
    // The rulers' ticks are a 60th of the picture's smaller side (5 pixels at least), the rows stand four ticks
    // apart and from the drawing; along the right ruler its labels stand beside both rows.
    const double dTick = std::max(kMinTickPixels, std::min(w, h) / kTickDivisor);
    const double dRulersBelow = 2 * kRowsApart * dTick + dTick + kGapPixels;

    // What the demo's texts take, in pixels from the drawing: the width distance's text just clear of the
    // drawing's top with the title above it and the caption's band above that, the height distance's text (across
    // its line) just clear of its left side. The extension lines end within the text's half height past the line.
    const double dLabelWidth = TextPixels(in.heightLabel) + kLabelFramePixels;
    const double dWidthLine = kGapPixels + kLabelHeightPixels / 2;
    const double dHeightLine = kGapPixels + dLabelWidth / 2;
    const double dTitleTop = dWidthLine + kLabelHeightPixels / 2 + kGapPixels + kTitleHeightPixels;
    const double dAbove = dTitleTop + kCaptionPixels;
    const double dBelow = dRulersBelow;

    // The scale: the drawing centred across the picture with the wider room on both sides; the view keeps the
    // fitted picture's middle, so above and below the drawing each takes what it needs from half the height. The
    // right ruler's labels are those of lengths from a label's height at that scale up: past 2^63 the shorter of
    // them are written in full, and longer, so the room they need and the scale are found together.
    const double dMiddle = (fit.y0 + fit.y1) / 2;
    const double dLongest = std::max(drawing.Width(), drawing.Height());
    double dUnits = dFitUnits;
    for (double dShortest = dLongest, dPrevious = -1; dShortest != dPrevious;) {
        const double dRulerLabel =
            static_cast<double>(ZQ::WidestWholeNumberLabel(dShortest, dLongest)) * kRulerDigitPixels;
        const double dRulersRight = kRowsApart * dTick + 2.5 * dTick + 2 * (dRulerLabel + kRulerGapPixels) + kGapPixels;
        const double dBeside = std::max(dRulersRight, dHeightLine + dLabelWidth / 2 + kGapPixels);
        dUnits = UnitsPerPixel(drawing.Width(), w - 2 * dBeside);
        if (drawing.y1 > dMiddle)
            dUnits = std::max(dUnits, UnitsPerPixel(drawing.y1 - dMiddle, h / 2 - dAbove));
        if (drawing.y0 < dMiddle)
            dUnits = std::max(dUnits, UnitsPerPixel(dMiddle - drawing.y0, h / 2 - dBelow));
        if (!(dUnits < HUGE_VAL) || dUnits <= 0) {
            dUnits = dFitUnits;  // a picture this small has no room to give: the view's own
            break;
        }
        dPrevious = dShortest;
        dShortest = std::min(dShortest, (kRulerLabelHeightPixels + kRulerGapPixels) * dUnits);
    }

    Layout out;
    const double dCentre = drawing.x0 / 2 + drawing.x1 / 2;
    out.picture.x0 = dCentre - w / 2 * dUnits;
    out.picture.x1 = dCentre + w / 2 * dUnits;
    out.picture.y0 = dMiddle - h / 2 * dUnits;
    out.picture.y1 = dMiddle + h / 2 * dUnits;
    out.dWidthOffset = dWidthLine * dUnits;
    out.dHeightOffset = dHeightLine * dUnits;
    out.dTitleY = drawing.y1 + dTitleTop * dUnits;
    const double dTitleWidth = TextPixels(in.title) * dUnits;
    out.dTitleX = std::max(out.picture.x0 + kGapPixels * dUnits, dCentre - dTitleWidth / 2);
    // Along the bottom the widest label of the intervals that stay, those at least the tick distance long.
    std::size_t nChars = ZQ::WidestWholeNumberLabel(drawing.Width(), drawing.Width());
    for (std::size_t nPrevious = 0; nChars != nPrevious;) {
        nPrevious = nChars;
        out.dMinTickDistHor = (static_cast<double>(nChars) * kRulerDigitPixels + 2 * kRulerGapPixels) * dUnits;
        nChars = ZQ::WidestWholeNumberLabel(out.dMinTickDistHor, drawing.Width());
    }
    out.dMinTickDistVert = (kRulerLabelHeightPixels + kRulerGapPixels) * dUnits;
    return out;
}

std::string DistanceText(double dLength, const std::string& viewText)
{
    if (!viewText.empty() && dLength >= kViewTextFrom && dLength < kViewTextBelow)
        return viewText;
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", dLength);
    return text;
}

}  // namespace zqdemo
