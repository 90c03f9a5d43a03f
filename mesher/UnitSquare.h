#pragma once
// The unit square of a quad cell's parameters, numbered as the cells rely on: corners 0 = (0, 0), 1 = (0, 1),
// 2 = (1, 1), 3 = (1, 0); side i runs from corner i to corner i + 1: 0 is u = 0, 1 is v = 1, 2 is u = 1, 3 is
// v = 0. Internal to the library.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ::UnitSquare {

inline constexpr double kTol = 1e-10;
// What GetSide answers for a point on no side.
inline constexpr int kNoSide = 4;

// Corner i's (u, v); any i other than 0, 1, 2 gives (1, 0).
inline void GetCorner(int i, Point2D& out)
{
    switch (i) {
    case 0: out.Set(0.0, 0.0); break;
    case 1: out.Set(0.0, 1.0); break;
    case 2: out.Set(1.0, 1.0); break;
    default: out.Set(1.0, 0.0); break;
    }
}

inline bool Near(double a, double b) { return a - b < kTol && b - a < kTol; }

// The corner p lies on; -1 for none.
inline int GetCorner(const Point2D& p)
{
    for (int i = 0; i < 4; ++i) {
        Point2D c;
        GetCorner(i, c);
        if (Near(p.Get(0), c.Get(0)) && Near(p.Get(1), c.Get(1)))
            return i;
    }
    return -1;
}

// The side p lies on (the first in side order at a corner); kNoSide for none.
inline int GetSide(const Point2D& p)
{
    const double u = p.Get(0), v = p.Get(1);
    if (v > -kTol && v < 1.0 + kTol) {
        if (Near(u, 0.0))
            return 0;
        if (Near(u, 1.0))
            return 2;
    }
    if (u > -kTol && u < 1.0 + kTol) {
        if (Near(v, 1.0))
            return 1;
        if (Near(v, 0.0))
            return 3;
    }
    return kNoSide;
}

inline bool IsInsideOpen(const Point2D& p)
{
    return p.Get(0) > kTol && p.Get(0) < 1.0 - kTol && p.Get(1) > kTol && p.Get(1) < 1.0 - kTol;
}

// The side's start and end corner parameters in its own direction.
inline void GetSideEnds(int side, Point2D& start, Point2D& end)
{
    GetCorner(side & 3, start);
    GetCorner((side + 1) & 3, end);
}

// The side across from side i.
inline int GetOppos(int i) { return (i + 2) & 3; }

// The first crossing of the ray from o along d with the square's boundary (o inside or on it); false when
// there is none ahead.
inline bool GetRayIntersection(const Point2D& o, const Point2D& d, Point2D& out)
{
    double tBest = -1.0;
    for (int k = 0; k < 2; ++k) {
        const double dk = d.Get(k);
        if (dk > kTol || dk < -kTol) {
            for (double bound : {0.0, 1.0}) {
                const double t = (bound - o.Get(k)) / dk;
                if (t <= kTol)
                    continue;
                const double other = o.Get(1 - k) + t * d.Get(1 - k);
                if (other < -kTol || other > 1.0 + kTol)
                    continue;
                if (tBest < 0.0 || t < tBest)
                    tBest = t;
            }
        }
    }
    if (tBest < 0.0)
        return false;
    out.Set(o.Get(0) + tBest * d.Get(0), o.Get(1) + tBest * d.Get(1));
    return true;
}

}  // namespace ZQ::UnitSquare
