#pragma once
// Arcs on points of their own for the arc and circle tests, and the closed forms they are checked against.
#include <cmath>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kSqrt2 = 1.41421356237309504880;

// An arc from (x0, y0) to (x1, y1) with the curvature, on two points it shares with nobody.
struct Arc {
    Arc(double x0, double y0, double x1, double y1, double k) : p(x0, y0), q(x1, y1), arc(&p, &q)
    {
        arc.m_dCurv = k;
    }
    // The arc of the circle (cx, cy, r) from the polar angle a to b, counter-clockwise or clockwise, initialised
    // on that circle whatever its sweep.
    static Arc OnCircle(double cx, double cy, double r, double a, double b, bool bCcw)
    {
        Arc made(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b),
                 bCcw ? 1.0 / r : -1.0 / r);
        made.arc.m_centre.m_x = cx;
        made.arc.m_centre.m_y = cy;
        made.arc.SetSweepAngleInit();
        return made;
    }
    Arc(const Arc& other) : Arc(other.p.m_x, other.p.m_y, other.q.m_x, other.q.m_y, other.arc.m_dCurv)
    {
        arc.CopyState(other.arc);
    }
    Arc& operator=(const Arc&) = delete;

    Point2D p;
    Point2D q;
    MArc arc;
};

}  // namespace ZQ::test
