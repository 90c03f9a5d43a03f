#include "generation/Generation.h"

#include "siblings/wqcore32/DoubleWQ.h"

#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

bool DoubleWQ::IsEqual(double a, double b, double dTolerance) { return std::fabs(a - b) <= dTolerance; }

int DoubleWQ::Ceil(double dLength, double dStep)
{
    if (dLength <= 0.0 || dStep <= zTolerance)
        return 0;
    return zRound(std::ceil((dLength - zTolerance) / dStep));
}

double DoubleWQ::Round(double x, int nDecimals)
{
    const double dScale = std::pow(10.0, nDecimals);
    const double dScaled = x * dScale;
    // Beyond what a double can hold in those decimals the value has no finer digits to round.
    if (!std::isfinite(dScaled) || dScale == 0.0)
        return x;
    return std::round(dScaled) / dScale;
}

}  // namespace ZQ
