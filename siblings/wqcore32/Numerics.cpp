#include "generation/Generation.h"

#include "siblings/wqcore32/Numerics.h"

#include <climits>
#include <cmath>

namespace ZQ {

namespace {
// Converts a double that is already a whole number to int, saturating instead of overflowing: callers count
// periods and cells, and a count beyond int's range is a caller's degenerate input, not a reason for UB.
int ToIntSaturated(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}
}  // namespace

bool zEqual(double a, double b) { return std::fabs(a - b) <= zTolerance; }

int zFactorN(double x, double dPeriod)
{
    if (dPeriod == 0.0)
        return 0;
    return ToIntSaturated(std::floor(x / dPeriod));
}

double zModulod(double x, double dPeriod)
{
    if (dPeriod == 0.0)
        return x;
    return x - std::floor(x / dPeriod) * dPeriod;
}

int zStickyFloor(double x) { return ToIntSaturated(std::floor(x + zTolerance)); }

int zRound(double x) { return ToIntSaturated(std::round(x)); }

}  // namespace ZQ
