#include "samples/demo/DemoLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "shared/WholeNumberLabel.h"

namespace zqdemo {

namespace {

// Sizes in pixels of the picture. The distances' texts (digits, a point, a sign, an exponent's e): wider than any
// of their characters in the view's default fonts. The title is measured (DemoTitle.h).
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

// However a layout's steps go, they settle within this many passes (each step only ever widens the room it
// counts, and the widths of labels take a handful of values): the bound stands guard for the doubles' corners.
constexpr int kMaxPasses = 8;
// The right ruler keeps its chain while the drawing beside it keeps at least this share of the size it has beside
// the overall dimension alone.
constexpr double kMinShareWithChain = 0.5;

double TextPixels(const std::string& text) { return kCharPixels * static_cast<double>(text.size()); }

double LabelPixels(std::size_t nChars) { return static_cast<double>(nChars) * kRulerDigitPixels; }

// Model units per pixel at which an extent takes the pixels left of the picture's; none (infinity) when nothing
// is left.
double UnitsPerPixel(double dExtent, double dPixelsLeft)
{
    return dPixelsLeft > 0 ? dExtent / dPixelsLeft : HUGE_VAL;
}

// Where a distance's text stands along a dimension line as long as the extent (units) at the scale: the middle
// while the text and a gap each side fit between the extension lines, else past the line's second end by a gap
// and half the text.
double TextPosition(double dExtent, double dTextPixels, double dUnits)
{
    const double dPixels = dExtent / dUnits;
    if (!(dPixels < dTextPixels + 2 * kGapPixels) || !(dExtent > 0))
        return 0.5;
    return 1.0 + (kGapPixels + dTextPixels / 2) * dUnits / dExtent;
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

    // The scale at which the drawing, centred across the picture with the room beside it on both sides, takes
    // what is left; the view keeps the fitted picture's middle, so above and below the drawing each takes what it
    // needs from half the height.
    const double dMiddle = (fit.y0 + fit.y1) / 2;
    const auto scaleBeside = [&](double dRulersRight) {
        const double dBeside = std::max(dRulersRight, dHeightLine + dLabelWidth / 2 + kGapPixels);
        double dUnits = UnitsPerPixel(drawing.Width(), w - 2 * dBeside);
        if (drawing.y1 > dMiddle)
            dUnits = std::max(dUnits, UnitsPerPixel(drawing.y1 - dMiddle, h / 2 - dAbove));
        if (drawing.y0 < dMiddle)
            dUnits = std::max(dUnits, UnitsPerPixel(dMiddle - drawing.y0, h / 2 - dBelow));
        return dUnits;
    };
    const auto rulersRight = [&](double dRows, std::size_t nChars) {
        return kRowsApart * dTick + dRows + LabelPixels(nChars) + kRulerGapPixels + kGapPixels;
    };
    // With its overall dimension alone the right ruler's room is that row's label, its height's.
    const double dUnitsOverall = scaleBeside(rulersRight(0, ZQ::WholeNumberLabel(drawing.Height()).size()));
    // With its chain it is both rows' labels, those of lengths from a label's height at the scale up: past 2^63
    // the shorter of them are written in full, and longer, so the room they need and the scale are found
    // together, the shortest length only ever shorter.
    const double dLongest = std::max(drawing.Width(), drawing.Height());
    double dUnitsChain = dFitUnits;
    double dShortest = dLongest;
    for (int nPass = 0; nPass < kMaxPasses; ++nPass) {
        const std::size_t nChars = ZQ::WidestWholeNumberLabel(dShortest, dLongest);
        dUnitsChain = scaleBeside(rulersRight(2.5 * dTick + LabelPixels(nChars) + kRulerGapPixels, nChars));
        const double dNext = std::min(dShortest, (kRulerLabelHeightPixels + kRulerGapPixels) * dUnitsChain);
        if (!(dNext < dShortest))
            break;
        dShortest = dNext;
    }
    const bool bChain = dUnitsChain * kMinShareWithChain <= dUnitsOverall;
    double dUnits = bChain ? dUnitsChain : dUnitsOverall;
    if (!(dUnits < HUGE_VAL) || dUnits <= 0)
        dUnits = dFitUnits;  // a picture this small has no room to give: the view's own

    Layout out;
    const double dCentre = drawing.x0 / 2 + drawing.x1 / 2;
    out.picture.x0 = dCentre - w / 2 * dUnits;
    out.picture.x1 = dCentre + w / 2 * dUnits;
    out.picture.y0 = dMiddle - h / 2 * dUnits;
    out.picture.y1 = dMiddle + h / 2 * dUnits;
    out.dWidthOffset = dWidthLine * dUnits;
    out.dHeightOffset = dHeightLine * dUnits;
    out.dWidthTextPosition =
        TextPosition(drawing.Width(), TextPixels(in.widthLabel) + kLabelFramePixels, dUnits);
    out.dHeightTextPosition = TextPosition(drawing.Height(), kLabelHeightPixels, dUnits);
    out.dTitleY = drawing.y1 + dTitleTop * dUnits;
    out.dTitleX = dCentre - in.dTitlePixels / 2 * dUnits;
    // Along the bottom the widest label of the intervals that stay, those at least the tick distance long: a
    // longer distance leaves only longer intervals, whose labels past 2^63 are shorter, so the count that makes
    // the room only ever grows, to the widest the ruler can write.
    std::size_t nChars = ZQ::WidestWholeNumberLabel(drawing.Width(), drawing.Width());
    for (int nPass = 0; nPass < kMaxPasses; ++nPass) {
        out.dMinTickDistHor = (LabelPixels(nChars) + 2 * kRulerGapPixels) * dUnits;
        const std::size_t nNext = std::max(nChars, ZQ::WidestWholeNumberLabel(out.dMinTickDistHor, drawing.Width()));
        if (nNext == nChars)
            break;
        nChars = nNext;
    }
    out.dMinTickDistHor = (LabelPixels(nChars) + 2 * kRulerGapPixels) * dUnits;
    out.dMinTickDistVert = (kRulerLabelHeightPixels + kRulerGapPixels) * dUnits;
    if (!bChain)
        out.dMinTickDistVert = std::max(out.dMinTickDistVert, drawing.Height());
    return out;
}

double TitleRoomPixels(int nWidth) { return nWidth - 2 * kGapPixels; }

std::string DistanceText(double dLength, const std::string& viewText)
{
    if (!viewText.empty() && dLength >= kViewTextFrom && dLength < kViewTextBelow)
        return viewText;
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", dLength);
    return text;
}

}  // namespace zqdemo
