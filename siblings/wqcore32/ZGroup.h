#pragma once
// Arithmetic in the cyclic group of the integers modulo n: indexes of corners, sides and cyclic lists.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS ZGroup {
public:
    // k reduced into 0 .. n - 1 (negative k counts back from n). -1 for n not above 0: no index is valid then.
    static int Factorize(int n, int k);
    // The index after k (bUp) or before it, reduced modulo n.
    static int GetIncrement(int n, int k, bool bUp);
    // Moves k one step up or down in place; returns the new index.
    static int Increment(int n, int& k, bool bUp);
    // b follows a: b is the index after a.
    static bool IsNextAfter(int n, int a, int b);
    // a and b are neighbours in either direction.
    static bool IsNextTo(int n, int a, int b);
};

}  // namespace ZQ
