/*
 * Element access goes through one checked index calculation, while the determinant reads the nine
 * elements directly.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Matrix33.h"

#include "platform/afx/CException.h"

namespace ZQ {

namespace {
int Index(BYTE nRow, BYTE nCol)
{
    // BYTE is unsigned, so the upper bound suffices: -1 arrives as 255 and throws.
    if (nRow >= Matrix33::kOrder || nCol >= Matrix33::kOrder)
        AfxThrowInvalidArgException();
    // Row 1, column 2 is element 5.
    return nRow * Matrix33::kOrder + nCol;
}
}  // namespace

double& Matrix33::At(BYTE nRow, BYTE nCol) { return m_aElem[Index(nRow, nCol)]; }

double Matrix33::At(BYTE nRow, BYTE nCol) const { return m_aElem[Index(nRow, nCol)]; }

double Matrix33::Determinant() const
{
    const double* e = m_aElem;
    return e[0] * e[4] * e[8] + e[1] * e[5] * e[6] + e[2] * e[3] * e[7] - e[2] * e[4] * e[6] - e[1] * e[3] * e[8] -
           e[0] * e[5] * e[7];
}

}  // namespace ZQ
