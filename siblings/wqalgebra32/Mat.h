#pragma once
// A dense matrix of doubles with rows and columns counted from 1, as the algebra library numbers them.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

#include <vector>

namespace ZQ {

class AFX_EXT_CLASS Mat {
public:
    // 0 x 0.
    Mat() = default;
    // Zero-filled.
    Mat(int nRows, int nCols);

    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    // Element (row, column), 1-based. Out of range raises the invalid-argument exception.
    double& operator()(int nRow, int nCol);
    double Element(int nRow, int nCol) const;
    void SetElement(int nRow, int nCol, double v) { (*this)(nRow, nCol) = v; }
    // New dimensions, keeping the elements that both shapes have; new ones are 0. Negative sizes count as 0.
    void Resize(int nRows, int nCols);

private:
    int Index(int nRow, int nCol) const;

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<double> m_a;
};

}  // namespace ZQ
