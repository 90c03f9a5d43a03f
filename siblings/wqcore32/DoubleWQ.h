#pragma once
// Comparison and rounding of doubles with an explicit tolerance.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS DoubleWQ {
public:
    static bool IsEqual(double a, double b, double dTolerance);
    // The number of steps of at most dStep that cover dLength: a length within zTolerance of a whole multiple
    // needs no further step. 0 for a length not above zero or a step not above zTolerance.
    static int Ceil(double dLength, double dStep);
    // x rounded to nDecimals decimals (negative: to tens, hundreds, ...).
    static double Round(double x, int nDecimals);
};

}  // namespace ZQ
