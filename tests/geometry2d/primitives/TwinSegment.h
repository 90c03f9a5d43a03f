#pragma once
// A segment of the library beside the same segment in Boost.Geometry's form, for the differential tests.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "tests/geometry2d/Agreement.h"
#include "tests/geometry2d/BoostOracle.h"

namespace ZQ::test {

// A segment on two points that it shares with nobody, in both libraries' forms.
struct TwinSegment {
    TwinSegment(double x0, double y0, double x1, double y1)
        : p(x0, y0), q(x1, y1), line(&p, &q), boost(BoostPoint(x0, y0), BoostPoint(x1, y1))
    {
    }
    TwinSegment(const Point2D& a, const Point2D& b) : TwinSegment(a.m_x, a.m_y, b.m_x, b.m_y) {}
    TwinSegment(const TwinSegment&) = delete;
    TwinSegment& operator=(const TwinSegment&) = delete;

    double Magnitude() const
    {
        return std::max({std::fabs(p.m_x), std::fabs(p.m_y), std::fabs(q.m_x), std::fabs(q.m_y)});
    }

    Point2D p;
    Point2D q;
    MLine line;
    BoostSegment boost;
};

inline BoostPoint ToBoost(const Point2D& pt) { return BoostPoint(pt.m_x, pt.m_y); }

inline std::ostream& operator<<(std::ostream& os, const TwinSegment& s)
{
    return os << Of(s.p) << "-" << Of(s.q);
}

}  // namespace ZQ::test
