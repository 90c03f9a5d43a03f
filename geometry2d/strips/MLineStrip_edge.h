#pragma once
// What one edge of a closed polyline does about a point: whether the point lies on it within the
// tolerance, and its signed crossing with the ray from the point towards +x. Shared by the walk over the strip
// and its edge index (MLineStrip_locate.cpp, MLineStrip_index.cpp), which must answer alike.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ::StripEdge {

// The signed crossing of the edge from a to b with the ray from p towards +x; side > 0 puts p left of the edge.
// Half-open in y, so that a ray through a vertex counts the vertex once.
inline int Crossing(double ay, double by, double py, double side)
{
    if (ay <= py)
        return by > py && side > 0.0 ? 1 : 0;
    return by <= py && side < 0.0 ? -1 : 0;
}

// What one straight edge does about a point: whether the point lies on it, and its crossing.
struct EdgeResult {
    bool bOn = false;
    int nCrossing = 0;
};

inline EdgeResult StraightEdge(double ax, double ay, double bx, double by, const Point2D& p, double dTol)
{
    EdgeResult r;
    // Most edges lie wholly above, below or left of the point: the ray from the point towards +x misses them,
    // and they are farther than the tolerance. Only the rest are measured.
    const double py = p.m_y;
    if ((py < ay - dTol && py < by - dTol) || (py > ay + dTol && py > by + dTol))
        return r;
    const double ppx = p.m_x;
    if (ppx > ax + dTol && ppx > bx + dTol)
        return r;
    const double dx = bx - ax;
    const double dy = by - ay;
    // An edge of no length subtends no angle and is stood on by its neighbours.
    if (std::fabs(dx) <= dTol && std::fabs(dy) <= dTol)
        return r;
    const double px = ppx - ax;
    const double pdy = py - ay;
    const double side = dx * pdy - dy * px;
    if (ppx >= std::min(ax, bx) - dTol) {
        const double t = std::clamp((px * dx + pdy * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double ex = px - t * dx;
        const double ey = pdy - t * dy;
        if (ex * ex + ey * ey < dTol * dTol) {
            r.bOn = true;
            return r;
        }
    }
    r.nCrossing = Crossing(ay, by, py, side);
    return r;
}

inline EdgeResult StraightEdge(const Point2D& a, const Point2D& b, const Point2D& p, double dTol)
{
    return StraightEdge(a.m_x, a.m_y, b.m_x, b.m_y, p, dTol);
}

// What a curved arc does about a point: on it, or its chord's crossing, and once more in the arc's sense for a
// point in the lens between chord and arc.
inline EdgeResult ArcEdge(const MArc& arc, const Point2D& p)
{
    EdgeResult r;
    const Point2D& a = *arc.P;
    const Point2D& b = *arc.Q;
    MArc::ELocnChordBiangle eWhere = MArc::eBiangleOutside;
    arc.IsInChordBiangle(p, &eWhere);
    const bool bCcw = arc.GetCurvature() > 0.0;
    double side = (b.m_x - a.m_x) * (p.m_y - a.m_y) - (b.m_y - a.m_y) * (p.m_x - a.m_x);
    switch (eWhere) {
    case MArc::eBiangleOnArc:
    case MArc::eBiangleAtP:
    case MArc::eBiangleAtQ:
        r.bOn = true;
        return r;
    case MArc::eBiangleInside:
        // The lens lies right of the chord of a counter-clockwise arc.
        side = bCcw ? -1.0 : 1.0;
        r.nCrossing = bCcw ? 1 : -1;
        break;
    case MArc::eBiangleOnChord: {
        // Off the chord within its rounding, the point lies on the side it lies on, as far as every other edge,
        // whose crossings take its own height, is concerned: the lens holds it on the lens's side, and the chord
        // crosses the ray as it then does. Taken as on the chord, a point that close below a level chord through
        // a corner of the loop was in the lens of the chord's half circle but below the corner's other edges.
        if (side != 0.0) {
            if (bCcw ? side < 0.0 : side > 0.0)
                r.nCrossing = bCcw ? 1 : -1;
            break;
        }
        // The crossing rule takes a point on an edge as moved a little along the ray (and up, on a level edge):
        // the chord is then behind it, and the lens holds it when that move leads into the lens, which lies right
        // of the chord of a counter-clockwise arc.
        const double dx = b.m_x - a.m_x;
        const double dy = b.m_y - a.m_y;
        const double toward = dy != 0.0 ? -dy : dx;
        if (bCcw ? toward < 0.0 : toward > 0.0)
            r.nCrossing = bCcw ? 1 : -1;
        return r;
    }
    default:
        break;
    }
    r.nCrossing += Crossing(a.m_y, b.m_y, p.m_y, side);
    return r;
}

}  // namespace ZQ::StripEdge
