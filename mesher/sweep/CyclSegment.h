#pragma once
// A cyclic segment [A, B] of the indexes 0 .. rank - 1: empty, full, or the indexes from A forward to B
// (wrapping past rank - 1 when B < A). The cell matrix keeps its modified range of rows in one.
#include "generation/Generation.h"

#include <vector>

namespace ZQ {

class CyclSegment {
public:
    // Empties the segment for the new rank.
    void SetRank(int n)
    {
        m_nRank = n > 0 ? n : 0;
        Reset();
    }
    int GetRank() const { return m_nRank; }
    // Empty.
    void Reset()
    {
        m_bEmpty = true;
        m_bFull = false;
        m_nA = 0;
        m_nB = -1;
    }
    void SetFull()
    {
        m_bEmpty = m_nRank == 0;
        m_bFull = !m_bEmpty;
        m_nA = 0;
        m_nB = m_nRank - 1;
    }
    // [a, b]; indexes outside the rank leave it empty.
    void Set(int a, int b)
    {
        Reset();
        if (a < 0 || b < 0 || a >= m_nRank || b >= m_nRank)
            return;
        m_bEmpty = false;
        m_nA = a;
        m_nB = b;
        m_bFull = (b + 1) % m_nRank == a;
    }
    bool IsEmpty() const { return m_bEmpty; }
    bool IsFull() const { return m_bFull; }
    int GetA() const { return m_nA; }
    int GetB() const { return m_nB; }
    // The indexes of the segment, each once, forward from A.
    std::vector<int> GetIndexes() const
    {
        std::vector<int> out;
        if (m_bEmpty)
            return out;
        if (m_bFull) {
            for (int k = 0; k < m_nRank; ++k)
                out.push_back((m_nA + k) % m_nRank);
            return out;
        }
        for (int i = m_nA;; i = (i + 1) % m_nRank) {
            out.push_back(i);
            if (i == m_nB)
                break;
        }
        return out;
    }

private:
    int m_nRank = 0;
    bool m_bEmpty = true;
    bool m_bFull = false;
    int m_nA = 0;
    int m_nB = -1;
};

}  // namespace ZQ
