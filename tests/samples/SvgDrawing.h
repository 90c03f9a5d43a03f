#pragma once
// The drawing of an SVG file as the GDI layer's metafiles write it through Cairo, read back in drawing order: each
// text as a run of glyphs with the box its glyphs' outlines cover, each stroked path as a polyline. The PNG of the
// same export is this drawing rasterised, so boxes read here are where the PNG shows the texts.
#include <optional>
#include <string>
#include <vector>

namespace svgtest {

// An axis-parallel box in the picture's pixels, y downwards.
struct Box {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    bool Overlaps(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    bool Inside(double cx, double cy) const { return x0 >= 0 && y0 >= 0 && x1 <= cx && y1 <= cy; }
    bool Holds(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One thing drawn: a text (its fill colour and glyph box) or a stroked polyline (its stroke colour and points).
struct Shape {
    bool bText = false;
    std::string color;  // as the file writes it, "rgb(0%,0%,0%)"
    Box box;            // a text's glyphs, a polyline's points
    std::vector<Point> points;
    int nGlyphs = 0;  // a text's characters that have an outline (all but spaces)

    // A closed polyline of four corners along the axes: a frame.
    bool IsFrame() const;
};

struct Drawing {
    double cx = 0.0;  // the picture's size in pixels
    double cy = 0.0;
    std::vector<Shape> shapes;
};

// Empty when the file cannot be read as an SVG document.
std::optional<Drawing> ReadSvg(const std::string& hostPath);

// Whether the segment from a to b passes through the inside of the box.
bool Crosses(const Point& a, const Point& b, const Box& box);

}  // namespace svgtest
