#pragma once
// The host demo's title: the model's file name as the view draws a host's text, measured as the view measures it
// (the GDI layer's text layout, on Pango, in the very font: the view's default face at 10 points, as the demo sets
// none, on the exported picture's 96 pixels per inch). A name wider than the room the picture gives it is
// shortened in its middle to an ellipsis, its start and its end kept, in the one size all the demo's texts have:
// a file name's end (a revision, a sheet number) tells it from its neighbours as often as its start does.
// Characters the default face lacks (Chinese, Japanese, Korean) come from whichever installed font has them,
// through fontconfig's fallback.
#include <string>

namespace zqdemo {

struct Title {
    std::string text;     // the name, or its start and end around an ellipsis
    double dPixels = 0.0;  // its width as drawn
};

// The name as the title shows it within dRoomPixels: whole where it fits, else the longest middle-cut form that
// fits (cut only where the text layer lets a cursor stand, so no character is cut in two), and the ellipsis alone where nothing more does.
Title FitTitle(const std::string& name, double dRoomPixels);

}  // namespace zqdemo
