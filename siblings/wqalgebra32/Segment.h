#pragma once
// A finite segment of 3D space between two points.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Segment {
public:
    Segment() = default;
    Segment(const SMat& a, const SMat& b) : m_p{a, b} {}

    void Set(const SMat& a, const SMat& b);
    // End 0 or 1.
    const SMat& GetEnd(int i) const { return m_p[i]; }
    SMat& GetEnd(int i) { return m_p[i]; }
    double GetLength() const { return m_p[0].Dist(m_p[1]); }
    // (1 - t) a + t b.
    void GetPoint(double t, SMat& out) const { out = m_p[0] * (1.0 - t) + m_p[1] * t; }
    // Exchanges the ends.
    void SwapDirection();
    // The squared distance of p from the segment.
    double SquareDistPoint(const SMat& p) const;
    // The smallest squared distance between a point of this segment and a point of the other.
    double SquareDistSegment(const Segment& other) const;

private:
    SMat m_p[2];
};

}  // namespace ZQ
