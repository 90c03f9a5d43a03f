/*
 * Keeps a matrix row by row in one vector, with element access going through a range check that
 * converts positions counted from 1 into offsets.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Mat.h"

#include <algorithm>

#include "platform/afx/CException.h"

namespace ZQ {

Mat::Mat(int nRows, int nCols)
{
    Resize(nRows, nCols);
}

int Mat::Index(int nRow, int nCol) const
{
    if (nRow < 1 || nRow > m_nRows || nCol < 1 || nCol > m_nCols)
        AfxThrowInvalidArgException();
    // With 4 columns, element (2, 3) is at 1 * 4 + 2 = 6.
    return (nRow - 1) * m_nCols + (nCol - 1);
}

double& Mat::operator()(int nRow, int nCol)
{
    return m_a[Index(nRow, nCol)];
}

double Mat::Element(int nRow, int nCol) const
{
    return m_a[Index(nRow, nCol)];
}

void Mat::Resize(int nRows, int nCols)
{
    nRows = std::max(nRows, 0);
    nCols = std::max(nCols, 0);
    // Row offsets depend on the column count, so a new shape needs a new buffer.
    std::vector<double> a(static_cast<size_t>(nRows) * nCols, 0.0);
    for (int r = 0; r < std::min(nRows, m_nRows); ++r)
        for (int c = 0; c < std::min(nCols, m_nCols); ++c)
            a[static_cast<size_t>(r) * nCols + c] = m_a[static_cast<size_t>(r) * m_nCols + c];
    m_a.swap(a);
    m_nRows = nRows;
    m_nCols = nCols;
}

}  // namespace ZQ
