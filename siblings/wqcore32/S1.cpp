#include "generation/Generation.h"

#include "siblings/wqcore32/S1.h"

#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

double S1::Factorize(double x)
{
    double y = std::fmod(x, z2Pi);
    if (y > zPi)
        y -= z2Pi;
    else if (y <= -zPi)
        y += z2Pi;
    return y;
}

bool S1::IsValid(double x) { return std::isfinite(x) && std::fabs(x) <= z2Pi + zTolerance; }

double S1::diff(double b, double a, bool bCounterClockwise)
{
    double d = std::fmod(bCounterClockwise ? b - a : a - b, z2Pi);
    if (d < 0.0)
        d += z2Pi;
    // fmod of a tiny negative difference plus one turn can round up to the turn itself.
    return d >= z2Pi ? 0.0 : d;
}

double S1::DiffSigned(double b, double a) { return Factorize(b - a); }

bool S1::InRange(double x, double a, double b, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    const double d = diff(x, a, bCounterClockwise);
    return d <= dSweep + zTolerance || d >= z2Pi - zTolerance;
}

bool S1::InOpenRange(double x, double a, double b, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    const double d = diff(x, a, bCounterClockwise);
    return d > zTolerance && d < dSweep - zTolerance;
}

double S1::GetSegmentPoint(double a, double b, double t, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    return Factorize(bCounterClockwise ? a + t * dSweep : a - t * dSweep);
}

}  // namespace ZQ
