#pragma once
// Closed and open polylines of lines and arcs for the location, measure and intersection tests, cleared when the
// test ends.
#include "generation/Generation.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {

// A vertex of a polyline and the curvature of the element that reaches it (0: a straight line; ignored for the
// first vertex).
struct Vertex {
    double x;
    double y;
    double k = 0.0;
};

// A polyline that frees its elements and points with itself.
class Polyline {
public:
    Polyline() = default;
    // Through the vertices; closed by an element of curvature kClose when bClose.
    Polyline(const std::vector<Vertex>& vertices, bool bClose, double kClose = 0.0) { Build(vertices, bClose, kClose); }
    Polyline(const Polyline&) = delete;
    Polyline& operator=(const Polyline&) = delete;
    ~Polyline() { strip.ClearAll(); }

    void Build(const std::vector<Vertex>& vertices, bool bClose, double kClose = 0.0)
    {
        strip.ClearAll();
        bool bFirst = true;
        for (const Vertex& v : vertices) {
            if (!bFirst && v.k != 0.0)
                strip.AddArc(v.x, v.y, v.k);
            else
                strip.AddPoint(v.x, v.y, MLine::eTypeLine, false);
            bFirst = false;
        }
        if (!bClose)
            return;
        if (kClose != 0.0)
            strip.CloseLoopArc(kClose);
        else
            strip.CloseLoop(false);
    }
    // A point strip of the vertices with the closed state given.
    void BuildPoints(const std::vector<Vertex>& vertices, bool bClosed)
    {
        strip.ClearAll();
        for (const Vertex& v : vertices)
            strip.AddPointNoLine(v.x, v.y, false);
        strip.SetClosed(bClosed ? eTriTrue : eTriFalse);
    }

    MLineStrip* operator->() { return &strip; }
    MLineStrip& operator*() { return strip; }

    MLineStrip strip;
};

// The unit square, counter-clockwise from the origin.
// Corners of a loop of straight lines, in the order given.
using Corners = std::initializer_list<std::pair<double, double>>;

// A new closed loop of straight lines through the corners; the caller frees it (ClearAll, then delete).
inline MLineStrip* NewLoop(Corners corners)
{
    auto* pLoop = new MLineStrip;
    for (const auto& [x, y] : corners)
        pLoop->AddPoint(Point2D(x, y), MLine::eTypeLine);
    pLoop->CloseLoop(false);
    return pLoop;
}

inline std::vector<Vertex> UnitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }
// The unit square, clockwise from the origin.
inline std::vector<Vertex> UnitSquareCw() { return {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; }

}  // namespace ZQ::test
