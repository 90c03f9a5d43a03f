#pragma once
// What counts as agreement between the library and an independent answer in the differential tests, and
// coordinates printed in full when they disagree.
#include <iomanip>
#include <ostream>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ::test {

// The largest difference between two answers that still counts as agreement: ten of the library's tolerances,
// plus the rounding of coordinates of the given magnitude.
inline double Allowance(double dMagnitude)
{
    return 10.0 * zTolerance + 1e-13 * dMagnitude;
}

struct Exact {
    double x;
    double y;
};
inline std::ostream& operator<<(std::ostream& os, const Exact& xy)
{
    return os << std::setprecision(17) << "(" << xy.x << ", " << xy.y << ")";
}
// A point of the library, or anything else with m_x and m_y.
template <class P>
Exact Of(const P& pt)
{
    return {pt.m_x, pt.m_y};
}

}  // namespace ZQ::test
