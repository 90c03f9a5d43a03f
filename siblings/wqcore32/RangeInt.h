#pragma once
// A run of integers lo .. hi, both included: the indices of grid cells covering a box, the pixel columns or rows
// of a window. lo above hi is empty.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS RangeInt {
public:
    // Empty.
    RangeInt() = default;
    RangeInt(int a, int b) : lo(a), hi(b) {}

    // lo = a and hi = b as given: a above b is empty.
    void Set(int a, int b)
    {
        lo = a;
        hi = b;
    }
    void SetEmpty() { Set(0, -1); }
    bool IsEmpty() const { return lo > hi; }

    // This range becomes the values of a that b does not hold: a with b's overlap cut off one end, a whole when b
    // holds none of it or lies inside it with values of a on both sides (the smallest run holding both pieces),
    // and empty when b holds all of it. False when the result is empty. a or b may be this range.
    bool Uncover(const RangeInt& a, const RangeInt& b);

    bool operator==(const RangeInt&) const = default;

    int lo = 0;
    int hi = -1;
};

}  // namespace ZQ
