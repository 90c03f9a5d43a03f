/*
 * Cuts one run of integers out of another.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeInt.h"

namespace ZQ {

bool RangeInt::Uncover(const RangeInt& a, const RangeInt& b)
{
    // Assigned to this range only at the end, since a or b may be this range.
    RangeInt result = a;
    // Runs must overlap: 0..9 without 7..12 leaves 0..6.
    if (!a.IsEmpty() && !b.IsEmpty() && b.hi >= a.lo && b.lo <= a.hi) {
        const bool bHoldsLow = b.lo <= a.lo;
        const bool bHoldsHigh = b.hi >= a.hi;
        if (bHoldsLow && bHoldsHigh)
            result.SetEmpty();
        else if (bHoldsLow)
            result.lo = b.hi + 1;  // b.hi < a.hi: no overflow
        else if (bHoldsHigh)
            result.hi = b.lo - 1;  // b.lo > a.lo
    }
    *this = result;
    return !IsEmpty();
}

}  // namespace ZQ
