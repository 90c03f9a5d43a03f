#pragma once
// A drawing made at unit size, turned about the origin, scaled and moved: the region tables check each answer
// at sizes from 1 to 1e5, turned, and far from the origin.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place.h"
#include "geometry2d/regions/Set1D.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {

// The weld the region operations work within at a magnitude (docs/limits.md).
inline double WeldAt(double dMagnitude)
{
    return std::max(Set1D::kWeldTolerance, Place::GetTolerance(dMagnitude));
}

struct TurnedPlacement {
    double dSize = 1.0;
    double dTurn = 0.0;
    double x = 0.0;
    double y = 0.0;

    Point2D At(double u, double v) const
    {
        const double c = std::cos(dTurn);
        const double s = std::sin(dTurn);
        return Point2D(x + dSize * (c * u - s * v), y + dSize * (s * u + c * v));
    }
    // The largest coordinate of a drawing within dReach of the origin at unit size.
    double Magnitude(double dReach) const { return std::max(std::fabs(x), std::fabs(y)) + dSize * dReach; }
    // The weld at a drawing within dReach of the origin at unit size.
    double Weld(double dReach) const { return WeldAt(Magnitude(dReach)); }
    std::string Describe() const
    {
        std::ostringstream os;
        os << std::setprecision(17) << "size " << dSize << ", turned " << dTurn * 180.0 / SeededRandom::kPi
           << " degrees, at (" << x << ", " << y << ")";
        return os.str();
    }
};

}  // namespace ZQ::test
