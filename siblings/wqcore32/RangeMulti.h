#pragma once
// An ordered list of Range values: the allowed ranges of the coordinates of a point (x then y, or radius then
// angle), or the pieces of an angular intersection.
#include <vector>

#include "generation/Generation.h"

#include "siblings/wqcore32/Range.h"

namespace ZQ {

class AFX_EXT_CLASS RangeMulti {
public:
    // The state Reset leaves.
    RangeMulti();
    virtual ~RangeMulti() = default;

    // Two full linear ranges: a point free to move in both coordinates.
    virtual void Reset();
    // A polar point free to move: the radius range [0, unlimited] and the full angle.
    void SetFullAngle();

    int GetCount() const { return static_cast<int>(m_aRanges.size()); }
    // An index outside 0 .. GetCount() - 1 throws CInvalidArgException.
    Range& operator[](int i);
    const Range& operator[](int i) const;
    void Add(const Range& range) { m_aRanges.push_back(range); }
    void RemoveAll() { m_aRanges.clear(); }

    // Replaces the content by the common pieces of two angular intervals (0, 1 or 2, each an angular Range
    // from its start to its start plus its sweep); returns their number.
    int IntersectS1(const RangeS1& a, const RangeS1& b);
    // The index of the first range that holds x (Range::In), -1 when none does.
    int FindRange(double x, double dTolerance = zTolerance) const;

private:
    std::vector<Range> m_aRanges;
};

}  // namespace ZQ
