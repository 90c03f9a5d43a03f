#pragma once
// A one-dimensional grid: ascending knots that cut an axis into segments, segment k running from knot k to knot
// k + 1. A grid made over a range with n segments holds the n + 1 equal-step knots of that range (one axis of a 2D
// localisation grid); a grid may also hold only those knots of another that lie inside a range (GetInternalKnots)
// and then be read between the limits of that range: the "All" members put the range's lower limit before the
// knots and its upper limit after them. Values on a knot (within zTolerance) belong to the segment above it.
#include <vector>

#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class RangeInt;
class RangeR1;

// Where a value lies on a grid axis: the segment holding it (the upper one when it lies on a knot; not limited to
// the grid's segments) and whether it lies on a knot.
struct Grid1DLocation {
    int m_nIndex = 0;
    bool m_bOnKnot = false;
};

class AFX_EXT_CLASS Grid1D {
public:
    // No knots.
    Grid1D() = default;
    Grid1D(const RangeR1& range, int nSegments);

    // The knots of n equal segments of the range (RangeR1::GetPoint); none for n below 1 or an empty range.
    void Set(const RangeR1& range, int nSegments);
    void RemoveAll() { m_aKnots.clear(); }

    int GetKnotCount() const { return static_cast<int>(m_aKnots.size()); }
    // One fewer than the knots; 0 without knots.
    int GetSegmentCount() const;
    // Knot k; an index outside 0 .. GetKnotCount() - 1 throws CInvalidArgException.
    double GetKnot(int k) const;

    // Knot k of the range's lower limit, the knots and the range's upper limit: 0 the lower limit, 1 .. n the
    // knots, n + 1 the upper limit. Any other k throws CInvalidArgException.
    double GetKnotAll(int k, const RangeR1& range) const;
    // The segment among those knots that holds x.
    void FindRangeAll(double x, const RangeR1& range, Grid1DLocation& location) const;

    // out (which may be this grid) receives the knots lying inside the range by more than zTolerance; their count.
    int GetInternalKnots(const RangeR1& range, Grid1D& out) const;
    // The first and last segment the range covers, limited to the grid: a range that begins on a knot begins in
    // the segment above it, one that ends on a knot ends in the segment below it (a single value on a knot lies
    // in the segment above), and a range that only touches the grid's end lies in its end segment. False, indices
    // empty, when the range is empty or misses the grid, or the grid has no segment.
    bool GetCoverSet(const RangeR1& range, RangeInt& indices) const;

private:
    std::vector<double> m_aKnots;
};

}  // namespace ZQ
