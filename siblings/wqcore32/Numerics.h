#pragma once
// The base library's numeric conventions and the small free functions built on them.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// Two values closer than this are equal; the tolerance of every comparison that names no other.
inline constexpr double zTolerance = 1e-10;
// Marks a value that is undefined or not computed; limits at or beyond zUnlimited count as unlimited.
inline constexpr double zUndefined = 1e307;
inline constexpr double zUnlimited = 1e306;

// |a - b| within zTolerance.
AFX_EXT_API bool zEqual(double a, double b);

// Whole periods in x and the remainder, so that x = zFactorN(x, p) * p + zModulod(x, p) with the remainder in
// [0, p) for a positive period (in (p, 0] for a negative one). A period of zero has no whole periods: 0 and x.
AFX_EXT_API int zFactorN(double x, double dPeriod);
AFX_EXT_API double zModulod(double x, double dPeriod);

// The floor of x, except that a value within zTolerance below an integer sticks to that integer.
AFX_EXT_API int zStickyFloor(double x);
// The nearest integer, halves away from zero.
AFX_EXT_API int zRound(double x);

}  // namespace ZQ
