#pragma once
// The vector helpers and private records of the tessellator's sources; not for other users.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/base/Zq2d.h"
#include "geometry2d/regions/PolygonTesselator.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ::tesselation {

inline double Cross(const Zq2d& a, const Zq2d& b) { return a.m_x * b.m_y - a.m_y * b.m_x; }
inline double Dot(const Zq2d& a, const Zq2d& b) { return a.m_x * b.m_x + a.m_y * b.m_y; }
inline Zq2d Diff(const Zq2d& to, const Zq2d& from) { return Zq2d(to.m_x - from.m_x, to.m_y - from.m_y); }

// The unit vector along v; zero for a zero vector.
inline Zq2d Unit(const Zq2d& v)
{
    const double d = std::hypot(v.m_x, v.m_y);
    return d > 0.0 ? Zq2d(v.m_x / d, v.m_y / d) : Zq2d();
}

// The signed turn from unit a to unit b in [-pi, pi]; a reversal, and a turn within the tolerance of one, turn
// left, as the library's oriented angles do.
inline double Turn(const Zq2d& a, const Zq2d& b, double dTol)
{
    const double c = Cross(a, b);
    const double t = std::atan2(std::fabs(c), Dot(a, b));
    return c > -dTol ? t : -t;
}

// The counter-clockwise sweep from direction a to direction b, in [0, 2 pi).
inline double Sweep(const Zq2d& a, const Zq2d& b)
{
    double s = std::atan2(Cross(a, b), Dot(a, b));
    if (s < 0.0)
        s += z2Pi;
    return s;
}

inline Zq2d Rotate(const Zq2d& v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return Zq2d(c * v.m_x - s * v.m_y, s * v.m_x + c * v.m_y);
}

// The direction in which the boundary runs from a to b: along a finite side, out along a ray to a point at
// infinity, in along a ray from one. False between two points at infinity (an arc at infinity) and for a side
// of no length.
inline bool SideDirection(const Zq2d& a, const Zq2d& b, Zq2d& d)
{
    if (!a.m_bInfinite && !b.m_bInfinite)
        d = Unit(Diff(b, a));
    else if (!a.m_bInfinite)
        d = Zq2d(b.m_x, b.m_y);
    else if (!b.m_bInfinite)
        d = Zq2d(-a.m_x, -a.m_y);
    else
        return false;
    return d.m_x != 0.0 || d.m_y != 0.0;
}

// Whether the interiors of two corners at one point overlap; each sweeps counter-clockwise from the direction of
// its leaving side to the direction back along its arriving side.
inline bool CornersOverlap(const Zq2d& from1, const Zq2d& to1, const Zq2d& from2, const Zq2d& to2, double dTol)
{
    const double s1 = Sweep(from1, to1), s2 = Sweep(from2, to2);
    const double a = Sweep(from1, from2), b = Sweep(from2, from1);
    return (a < s1 - dTol && a < z2Pi - dTol) || (b < s2 - dTol && b < z2Pi - dTol) || a < dTol || b < dTol;
}

}  // namespace ZQ::tesselation

namespace ZQ {

// Remainder points near a piece are found by cells; sized for about one vertex per cell.
struct PolygonTesselator::PointGrid {
    double x0 = 0.0, y0 = 0.0, dCell = 1.0;
    int nx = 1, ny = 1;
    std::vector<std::vector<Vertex*>> cells;

    int Column(double x) const { return Clamp((x - x0) / dCell, nx); }
    int Row(double y) const { return Clamp((y - y0) / dCell, ny); }
    static int Clamp(double c, int n) { return static_cast<int>(std::clamp(std::floor(c), 0.0, n - 1.0)); }
};

struct PolygonTesselator::Corner {
    const Vertex* v;
    // Its neighbours along the piece.
    Zq2d prev;
    Zq2d next;
};

}  // namespace ZQ
