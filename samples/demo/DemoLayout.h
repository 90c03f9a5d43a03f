#pragma once
// Where the host demo puts its title and its two distances (the drawing's overall width and height) around the
// drawing of any model, and which picture it asks of the view: the drawing centred across the picture and as
// large as the room around it allows, the title and the distances inside the picture, clear of the drawing, of
// each other and of the caption the view draws in the picture's top left corner.
//
// The 2D view fits its picture to the drawing, its rulers and a margin; what a host adds to the view does not
// count. The demo shows the rulers below and right of the drawing, so above and left of it lies the view's
// margin: the width distance goes above the drawing with the title above it, the height distance to the
// drawing's left. The room all of these take is pixels, whatever the drawing's size: the rulers' (the view places
// their ticks and labels in pixels at the scale the host asks) and the demo's texts'. So the layout works in
// pixels, and the drawing takes what is left; the host gives the view the picture's horizontal range, and the view
// keeps the picture's proportions about the fitted picture's middle.
//
// Text and ruler sizes are the view's defaults as the layout assumes them (DemoLayout.cpp), on the generous side.
#include <cmath>
#include <string>

namespace zqdemo {

// An axis-parallel box in model units, y upwards.
struct Box {
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    // Its corners and its extents are numbers (an extent overflows when the corners lie near the doubles' ends).
    bool IsFinite() const { return std::isfinite(Width()) && std::isfinite(Height()); }
};

struct LayoutInput {
    Box picture;  // what the view's own fit shows
    Box drawing;  // the drawing's extent, as its rulers span it
    int nWidth = 0;   // the picture in pixels
    int nHeight = 0;
    double dTitlePixels = 0.0;  // the title's width as drawn, at most TitleRoomPixels (DemoTitle.h fits it)
    std::string widthLabel;   // the distances' texts, as the view shows them
    std::string heightLabel;
};

struct Layout {
    Box picture;             // the picture to ask of the view
    double dTitleX = 0.0;    // the title's top left corner: its middle over the drawing's
    double dTitleY = 0.0;
    double dWidthOffset = 0.0;   // the width distance's dimension line above the drawing's top
    double dHeightOffset = 0.0;  // the height distance's dimension line left of the drawing's left side
    // Where each distance's text stands along its dimension line, from its first point (0) to its second (1):
    // the middle, or past the second point where the drawing is narrower than the text (the width's text right
    // of the drawing, the height's above it), clear of the extension lines that would run through it.
    double dWidthTextPosition = 0.5;
    double dHeightTextPosition = 0.5;
    // The rulers' minimum tick distances (model units) at which their labels can be read at the picture's scale:
    // along the bottom ruler the widest label fits between two ticks, along the right one a label's height does.
    // Where the right ruler's chain of labels and its overall label beside it would leave the drawing less than
    // half the picture it has beside the overall label alone (labels of 16 digits and more), the right ruler's
    // distance is the drawing's height, and its chain merges into the overall dimension.
    double dMinTickDistHor = 0.0;
    double dMinTickDistVert = 0.0;
    // Every place and distance is a number: the layout of a picture whose scale the doubles cannot hold is not.
    bool IsFinite() const
    {
        return picture.IsFinite() && std::isfinite(dTitleX) && std::isfinite(dTitleY) && std::isfinite(dWidthOffset) &&
               std::isfinite(dHeightOffset) && std::isfinite(dWidthTextPosition) &&
               std::isfinite(dHeightTextPosition) && std::isfinite(dMinTickDistHor) && std::isfinite(dMinTickDistVert);
    }
};

Layout PlaceAround(const LayoutInput& in);

// The width a title has across a picture of nWidth pixels: all of it but a gap at either edge. The layout centres
// the title over the drawing, which it centres across the picture.
double TitleRoomPixels(int nWidth);

// The text a distance of this length shows: the view's own (its measurement digits) while that reads the length
// at a glance and to a few digits (from 0.1 up to 1e8), else the length to four significant digits as %.4g writes
// it: in decimals from 1e-4 up to 0.1 ("0.006"), in powers of ten below and from 1e8 on ("1.235e-05", "1e+08",
// "2e+40"). viewText is empty when the view wrote none (it writes none below its smallest distance).
std::string DistanceText(double dLength, const std::string& viewText);

}  // namespace zqdemo
