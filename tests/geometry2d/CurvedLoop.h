#pragma once
// A loop of the region tests: corners, each with the curvature of the side from it to the next (0: straight;
// positive: turning left), drawn into a strip. Each test gives its corners in its own terms (at unit size, in
// polar form, …): at(corner) is where a corner is drawn, and every curvature is divided by the drawing's size.
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {

// A corner of a loop and the curvature of the side from it to the next corner, at unit size.
struct Corner {
    double x;
    double y;
    double k = 0.0;
};
using Loop = std::vector<Corner>;

template <class Corner, class At>
void DrawCurvedLoop(MLineStrip& strip, const std::vector<Corner>& loop, At at, double dSize = 1.0)
{
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point2D p = at(loop[i]);
        const double k = i == 0 ? 0.0 : loop[i - 1].k / dSize;
        if (k != 0.0)
            strip.AddArc(p.m_x, p.m_y, k);
        else
            strip.AddPoint(p, MLine::eTypeLine);
    }
    if (const double k = loop.back().k / dSize; k != 0.0)
        strip.CloseLoopArc(k);
    else
        strip.CloseLoop(false);
}

}  // namespace ZQ::test
