#pragma once
// A dense matrix of cells stored row by row in one array: cell (i, j) is element i × cols + j. The base of the
// localisation grids, whose first dimension runs along x and second along y.
#include <memory>

#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"

namespace ZQ {

template <class T>
class Matr {
public:
    Matr() = default;
    // A grid owns its one cell array; nothing in the system copies a grid, so copies are refused.
    Matr(const Matr&) = delete;
    Matr& operator=(const Matr&) = delete;
    virtual ~Matr() = default;

    // No bounds test: the hot paths of the mesher index cells they computed themselves.
    T& Elem(int i, int j)
    {
        ASSERT(IsCell(i, j));
        return m_pData[i * m_nCols + j];
    }
    T* GetPtr(int i, int j) { return &Elem(i, j); }

    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    int GetDim(unsigned char d) const { return d != 0 ? m_nCols : m_nRows; }
    int GetSize(unsigned char d) const { return GetDim(d); }
    bool IsCell(int i, int j) const { return i >= 0 && i < m_nRows && j >= 0 && j < m_nCols; }

    // New numbers of cells. A new array is made only when the old one is too small (then true); a smaller
    // matrix keeps the old cells as they are. Unchanged numbers change nothing (false). Negative numbers throw
    // CInvalidArgException and leave the matrix alone.
    bool SetDimensions(int rows, int cols);

    // Calls f on every cell, row by row.
    template <class F>
    void ForEachCell(F f)
    {
        for (int k = 0; k < m_nRows * m_nCols; ++k)
            f(m_pData[k]);
    }
    template <class F>
    void ForEachCell(F f) const
    {
        for (int k = 0; k < m_nRows * m_nCols; ++k)
            f(static_cast<const T&>(m_pData[k]));
    }

protected:
    std::unique_ptr<T[]> m_pData;
    int m_nRows = 0;
    int m_nCols = 0;
};

template <class T>
bool Matr<T>::SetDimensions(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        AfxThrowInvalidArgException();
    if (rows == m_nRows && cols == m_nCols)
        return false;
    const long long nNew = static_cast<long long>(rows) * cols;
    if (m_pData && static_cast<long long>(m_nRows) * m_nCols < nNew)
        m_pData.reset();
    m_nRows = rows;
    m_nCols = cols;
    if (m_pData)
        return false;
    m_pData = std::make_unique<T[]>(static_cast<size_t>(nNew));
    return true;
}

}  // namespace ZQ
