/*
 * Loads an SVG file through the platform's XML reader and walks its element tree depth first,
 * appending a shape for each text and stroked path it meets, so the shapes keep the file's order.
 * Glyph outlines are measured first, from the symbol elements, and kept by id; a later group of
 * placed glyphs looks its boxes up there, so a symbol has to come before its use. The crossing
 * test stands apart from the reading and works on plain geometry.
 */
#include "tests/samples/SvgDrawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/xml/XmlDocument.h"

namespace svgtest {

namespace {

// The coordinate pairs of a path's data: every number of the commands Cairo writes (M, L, C, Z) is half of one.
std::vector<Point> PairsOf(const std::string& d)
{
    // Letters, commas and blanks only separate the numbers, so "M 10 20 L 30 40" gives the points
    // (10,20) and (30,40).
    std::vector<double> numbers;
    const char* p = d.c_str();
    while (*p) {
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    std::vector<Point> points;
    // Comparing i + 1 drops an unpaired last number and keeps the empty list from underflowing.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::optional<Box> BoxOf(const std::vector<Point>& points)
{
    if (points.empty())
        return std::nullopt;
    // Seeded with the first point, since a box starting at zeros would always take in the origin.
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// "rgb(...)" after the key in a style attribute; empty when the style has none.
std::string ColorIn(const std::string& style, const std::string& key)
{
    // Searching for the key together with "rgb(" makes a paint such as "fill:none" count as no
    // colour.
    const std::size_t at = style.find(key + "rgb(");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    return style.substr(start, style.find(')', start) - start + 1);
}

// A missing attribute counts as 0, and a unit after the number is ignored, as strtod stops there.
double Attribute(const platform::XmlElement& element, std::string_view name)
{
    const std::optional<std::string> value = element.GetAttribute(name);
    return value ? std::strtod(value->c_str(), nullptr) : 0.0;
}

class Reader {
public:
    void Visit(const platform::XmlElement& element, bool bInDefs)
    {
        const std::string_view name = element.GetName();
        // Not descending here keeps a glyph's outline from being visited as a path of the picture.
        if (name == "symbol") {
            ReadGlyph(element);
            return;
        }
        // The flag is passed by value, so it holds for the children of this element but not for
        // its later siblings.
        if (name == "defs")
            bInDefs = true;
        if (!bInDefs && name == "g")
            ReadText(element);
        if (!bInDefs && name == "path")
            ReadStroke(element);
        for (platform::XmlElement child = element.GetFirstChild(); child; child = child.GetNextSibling())
            Visit(child, bInDefs);
    }

    Drawing m_drawing;

private:
    void ReadGlyph(const platform::XmlElement& symbol)
    {
        const std::optional<std::string> id = symbol.GetAttribute("id");
        const platform::XmlElement path = symbol.GetChild("path");
        if (!id || !path)
            return;
        // A symbol whose path has no points gets no entry, which is how ReadText recognises a
        // space.
        if (const std::optional<Box> box = BoxOf(PairsOf(path.GetAttribute("d").value_or(""))))
            m_glyphs[*id] = *box;
    }

    // A group of glyphs placed with <use>: one text.
    void ReadText(const platform::XmlElement& group)
    {
        Shape text;
        text.bText = true;
        text.color = ColorIn(group.GetAttribute("style").value_or(""), "fill:");
        std::vector<Point> corners;
        for (platform::XmlElement use = group.GetFirstChild(); use; use = use.GetNextSibling()) {
            if (use.GetName() != "use")
                continue;
            std::string href = use.GetAttribute("xlink:href").value_or("");
            if (!href.empty() && href[0] == '#')
                href.erase(0, 1);
            const auto glyph = m_glyphs.find(href);
            if (glyph == m_glyphs.end())
                continue;  // a glyph without outline: a space
            const double x = Attribute(use, "x"), y = Attribute(use, "y");
            // Two opposite corners are enough for the union: a glyph box from (1,-7) to (5,0)
            // placed at (100,50) adds (101,43) and (105,50).
            corners.push_back({x + glyph->second.x0, y + glyph->second.y0});
            corners.push_back({x + glyph->second.x1, y + glyph->second.y1});
            ++text.nGlyphs;
        }
        // A group that placed no known glyph has no corners and adds no shape, so plain grouping
        // elements pass through here unseen.
        if (const std::optional<Box> box = BoxOf(corners)) {
            text.box = *box;
            m_drawing.shapes.push_back(text);
        }
    }

    void ReadStroke(const platform::XmlElement& path)
    {
        Shape stroke;
        stroke.color = ColorIn(path.GetAttribute("style").value_or(""), "stroke:");
        // A path that is only filled has no stroke colour and is left out.
        if (stroke.color.empty())
            return;
        // Control points of curves are taken as points too, so the box may reach beyond the drawn
        // curve.
        stroke.points = PairsOf(path.GetAttribute("d").value_or(""));
        if (const std::optional<Box> box = BoxOf(stroke.points)) {
            stroke.box = *box;
            m_drawing.shapes.push_back(stroke);
        }
    }

    std::map<std::string, Box> m_glyphs;
};

}  // namespace

bool Shape::IsFrame() const
{
    // Four corners plus the return to the first make five points.
    if (bText || points.size() != 5)
        return false;
    const auto same = [](double a, double b) { return std::fabs(a - b) < 0.5; };
    if (!same(points[0].x, points[4].x) || !same(points[0].y, points[4].y))
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!same(points[i].x, points[i + 1].x) && !same(points[i].y, points[i + 1].y))
            return false;
    return true;
}

std::optional<Drawing> ReadSvg(const std::string& hostPath)
{
    platform::XmlDocument document;
    if (!document.LoadFile(hostPath).IsOk() || document.GetRoot().GetName() != "svg")
        return std::nullopt;
    Reader reader;
    reader.m_drawing.cx = Attribute(document.GetRoot(), "width");
    reader.m_drawing.cy = Attribute(document.GetRoot(), "height");
    reader.Visit(document.GetRoot(), false);
    return reader.m_drawing;
}

bool Crosses(const Point& a, const Point& b, const Box& box)
{
    // The segment clipped to the box (Liang and Barsky); it passes through the inside when the middle of what is
    // left lies strictly inside.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it either lies outside for its whole length or
        // the side sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this side, which raises the start;
        // otherwise it leaves, which lowers the end.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    // From (0,5) to (20,5) with a box from (5,0) to (15,10), t0 is 0.25 and t1 0.75, so (10,5) is
    // tested and lies inside. A segment that only touches a corner or runs along a side fails the
    // strict test.
    const double t = (t0 + t1) / 2;
    return box.Holds(a.x + t * dx, a.y + t * dy);
}

}  // namespace svgtest
