#pragma once
// A 3 × 3 matrix of doubles, row-major, for the determinants of small linear systems (the circle through three
// points).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS Matrix33 {
public:
    static constexpr int kOrder = 3;

    // All zero.
    Matrix33() = default;

    // Element (row, column); an index above 2 throws CInvalidArgException rather than reach outside the nine.
    double& At(BYTE nRow, BYTE nCol);
    double At(BYTE nRow, BYTE nCol) const;

    // By the rule of Sarrus.
    double Determinant() const;

private:
    double m_aElem[kOrder * kOrder] = {};
};

}  // namespace ZQ
