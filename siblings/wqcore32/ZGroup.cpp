/*
 * Builds every step and neighbour test on Factorize, which maps an index into range.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

int ZGroup::Factorize(int n, int k)
{
    if (n <= 0)
        return -1;
    // The remainder takes the sign of k: for n = 4 and k = -1 it is -1, and adding n gives 3.
    const int r = k % n;
    return r < 0 ? r + n : r;
}

int ZGroup::GetIncrement(int n, int k, bool bUp)
{
    // Reduce first so that k +/- 1 cannot overflow.
    const int r = Factorize(n, k);
    return r < 0 ? r : Factorize(n, bUp ? r + 1 : r - 1);
}

int ZGroup::Increment(int n, int& k, bool bUp)
{
    k = GetIncrement(n, k, bUp);
    return k;
}

bool ZGroup::IsNextAfter(int n, int a, int b)
{
    // Without the n test both sides would be -1 and compare equal.
    return n > 0 && GetIncrement(n, a, true) == Factorize(n, b);
}

bool ZGroup::IsNextTo(int n, int a, int b) { return IsNextAfter(n, a, b) || IsNextAfter(n, b, a); }

}  // namespace ZQ
