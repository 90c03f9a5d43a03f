#pragma once
// A pair of integers: a cell index (x then y), a first and last index, a size in two directions.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS NPair {
public:
    NPair() = default;
    NPair(int n0, int n1) : m_n{n0, n1} {}

    // Element 0 or 1; any other index is a caller's error (asserted).
    int& operator[](int i);
    int operator[](int i) const;

    void Set(int n0, int n1)
    {
        m_n[0] = n0;
        m_n[1] = n1;
    }

    bool operator==(const NPair&) const = default;

    int m_n[2]{0, 0};
};

}  // namespace ZQ
