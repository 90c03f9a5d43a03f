/*
 * Reduces each question about an interval to two distances from a, both taken by diff in the same
 * direction.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/S1.h"

#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

bool S1::IsValid(double x) { return std::isfinite(x) && std::fabs(x) <= z2Pi + zTolerance; }

double S1::DiffSigned(double b, double a) { return Factorize(b - a); }

bool S1::InOpenRange(double x, double a, double b, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    const double d = diff(x, a, bCounterClockwise);
    // When a and b coincide the sweep is 0, so no x passes.
    return d > zTolerance && d < dSweep - zTolerance;
}

double S1::GetSegmentPoint(double a, double b, double t, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    // The sweep is never negative, so clockwise travel has to subtract it.
    return Factorize(bCounterClockwise ? a + t * dSweep : a - t * dSweep);
}

}  // namespace ZQ
