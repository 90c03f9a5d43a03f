#pragma once
// Angles on the unit circle S1. An angle is normalised into one turn (-pi, pi]; an angular interval from a to
// b runs counter-clockwise from a to b unless a call says clockwise.
#include "generation/Generation.h"

#include <cmath>

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

// The system's literal values, not the full double precision of pi: stored angles and sweeps are compared with
// values computed from these.
inline constexpr double zPi = 3.14159265358979;
inline constexpr double zHalfPi = 1.570796326794895;
inline constexpr double z2Pi = 6.28318530717958;

class AFX_EXT_CLASS S1 {
public:
    // x normalised into (-pi, pi].
    static double Factorize(double x);
    // Whether x is an angle a single normalisation step brings into one turn: finite, and not more than one
    // turn away from zero (zTolerance allowed). Angles shifted by one turn, as polar strips keep them, are valid.
    static bool IsValid(double x);

    // The sweep from a to b in the given direction, in [0, 2 pi): never negative, 0 when they coincide.
    static double diff(double b, double a, bool bCounterClockwise = true);
    // The shorter signed turn from a to b, in (-pi, pi]: positive counter-clockwise.
    static double DiffSigned(double b, double a);

    // Whether x lies on the interval from a to b in the given direction, its ends included within zTolerance.
    static bool InRange(double x, double a, double b, bool bCounterClockwise = true);
    // The same with both ends excluded by more than zTolerance.
    static bool InOpenRange(double x, double a, double b, bool bCounterClockwise = true);

    // The angle at fraction t of the sweep from a to b in the given direction, normalised.
    static double GetSegmentPoint(double a, double b, double t, bool bCounterClockwise = true);

private:
    // fmod(x, 2 pi), whose call dominates an angle test otherwise: an angle within one turn is its own remainder,
    // so the call is made only for the rare one beyond a turn (and for NaN and infinities, answered as by fmod).
    static double RemainderOfTurn(double x) { return std::fabs(x) < z2Pi ? x : std::fmod(x, z2Pi); }
};

// Inline: the arcs' distance and location ask these on every query.

inline double S1::Factorize(double x)
{
    double y = RemainderOfTurn(x);
    if (y > zPi)
        y -= z2Pi;
    else if (y <= -zPi)
        y += z2Pi;
    return y;
}

inline double S1::diff(double b, double a, bool bCounterClockwise)
{
    double d = RemainderOfTurn(bCounterClockwise ? b - a : a - b);
    if (d < 0.0)
        d += z2Pi;
    // fmod of a tiny negative difference plus one turn can round up to the turn itself.
    return d >= z2Pi ? 0.0 : d;
}

inline bool S1::InRange(double x, double a, double b, bool bCounterClockwise)
{
    const double dSweep = diff(b, a, bCounterClockwise);
    const double d = diff(x, a, bCounterClockwise);
    return d <= dSweep + zTolerance || d >= z2Pi - zTolerance;
}

}  // namespace ZQ
