#pragma once
// Numeric literals that the whole 2D library shares, exactly as the system writes them. The coordinate
// tolerance, the undefined value and the largest coordinate are the base library's (zTolerance, zUndefined,
// zUnlimited); its pi, pi/2 and 2 pi are S1's (zPi, zHalfPi, z2Pi).
#include "generation/Generation.h"

namespace ZQ {

// Pi less 1e-10 in its last digits: the bound below which an angle still turns left (or right) and is not yet a
// reversal; also the arcs' default start angle.
inline constexpr double dglPiBound = 3.14159265348979;
// Three times pi: the answer for "no angle" (a vector too short to have a direction), and a full reversal whose
// turning sense is not settled.
inline constexpr double dglNoAngle = 9.42477796076937;

}  // namespace ZQ
