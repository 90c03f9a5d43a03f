/*
 * Checks a one-dimensional grid: a range cut into equal segments, the knots between them, and the
 * lookups that turn a value or a range into segment indices. Knots are compared as exact doubles,
 * through one helper that reads them all back. Two numberings are in play: the grid's own knots,
 * and a combined one in which the limits of a range passed along become the first and last knot. A
 * value within 5e-11 of a knot is expected to count as lying on it, and the last test ties the
 * cover set to RangeR1::GetSegment.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/Grid1D.h"
#include "siblings/wqcore32/RangeInt.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

std::vector<double> Knots(const Grid1D& grid)
{
    // A grid of n segments has n + 1 knots, so the loop is bound by the knot count; a grid without
    // knots gives an empty vector.
    std::vector<double> aKnots;
    for (int k = 0; k < grid.GetKnotCount(); ++k)
        aKnots.push_back(grid.GetKnot(k));
    return aKnots;
}

TEST(Grid1D, EqualSegmentsOfARange)
{
    const Grid1D grid(RangeR1(-1.0, 3.0), 4);
    // A width of 4 over 4 segments makes the step 1, so knot k is -1 + k.
    EXPECT_EQ(Knots(grid), (std::vector<double>{-1.0, 0.0, 1.0, 2.0, 3.0}));
    EXPECT_EQ(grid.GetSegmentCount(), 4);
    // Index errors raise the platform's invalid-argument exception, thrown by pointer.
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { grid.GetKnot(5); }));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { grid.GetKnot(-1); }));

    // No segments, or an empty range, means no knots at all rather than a single one.
    EXPECT_EQ(Grid1D(RangeR1(0.0, 1.0), 0).GetKnotCount(), 0);
    EXPECT_EQ(Grid1D(RangeR1(), 3).GetKnotCount(), 0);
    EXPECT_EQ(Grid1D().GetSegmentCount(), 0);
}

TEST(Grid1D, KnotsInsideARangeAndReadBetweenItsLimits)
{
    const Grid1D grid(RangeR1(0.0, 4.0), 4);
    Grid1D inner;
    EXPECT_EQ(grid.GetInternalKnots(RangeR1(0.5, 3.0), inner), 2);  // 3 lies on the limit: not inside
    EXPECT_EQ(Knots(inner), (std::vector<double>{1.0, 2.0}));
    // Knot 1 lies numerically between these limits, but both are within tolerance of it, so it
    // counts as on the limit and not inside.
    EXPECT_EQ(grid.GetInternalKnots(RangeR1(1.0 - 5e-11, 1.0 + 5e-11), inner), 0);
    Grid1D self(RangeR1(0.0, 4.0), 4);
    // Source and target are the same grid, so the result must not overwrite knots that are still
    // to be read.
    EXPECT_EQ(self.GetInternalKnots(RangeR1(0.5, 3.5), self), 3);
    EXPECT_EQ(Knots(self), (std::vector<double>{1.0, 2.0, 3.0}));

    grid.GetInternalKnots(RangeR1(0.5, 3.0), inner);
    const RangeR1 range(0.5, 3.0);
    // Index 0 is the lower limit, 1 and 2 are inner's own knots shifted by one, and 3 is the upper
    // limit; 4 is the first index out of range.
    EXPECT_EQ(inner.GetKnotAll(0, range), 0.5);
    EXPECT_EQ(inner.GetKnotAll(1, range), 1.0);
    EXPECT_EQ(inner.GetKnotAll(2, range), 2.0);
    EXPECT_EQ(inner.GetKnotAll(3, range), 3.0);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { inner.GetKnotAll(4, range); }));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { inner.GetKnotAll(-1, range); }));
}

TEST(Grid1D, SegmentAmongAllKnots)
{
    Grid1D inner;
    Grid1D(RangeR1(0.0, 4.0), 4).GetInternalKnots(RangeR1(0.5, 3.0), inner);  // knots 0.5 | 1 | 2 | 3
    const RangeR1 range(0.5, 3.0);
    // The index names the knot that was hit or, between knots, the segment starting at that knot:
    // 1.5 gives 1. Below the range it is -1, beyond it the last knot's index 3. The tolerance
    // decides near 1.0: 5e-11 below still hits knot 1, 5e-10 below falls into segment 0.
    struct Case {
        double x;
        int nIndex;
        bool bOnKnot;
    } aCases[] = {
        {0.75, 0, false}, {1.0, 1, true},      {1.0 - 5e-11, 1, true}, {1.0 - 5e-10, 0, false}, {1.5, 1, false},
        {2.0, 2, true},   {2.5, 2, false},     {3.0, 3, true},         {0.5, 0, true},         {0.0, -1, false},
        {9.0, 3, false},  {3.0 + 5e-11, 3, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.x);
        Grid1DLocation location;
        // No case expects 99, so a lookup that leaves the index unwritten fails.
        location.m_nIndex = 99;
        inner.FindRangeAll(c.x, range, location);
        EXPECT_EQ(location.m_nIndex, c.nIndex);
        EXPECT_EQ(location.m_bOnKnot, c.bOnKnot);
    }
    // Without knots of its own the range's limits are the only knots.
    Grid1DLocation location;
    Grid1D().FindRangeAll(1.5, range, location);
    EXPECT_EQ(location.m_nIndex, 0);
    EXPECT_FALSE(location.m_bOnKnot);
}

TEST(Grid1D, CoverSetOfRanges)
{
    const Grid1D grid(RangeR1(0.0, 4.0), 4);
    // The expected range names the first and last covered segment, both included. An upper limit
    // on a knot does not pull in the segment above, so 1 to 3 covers {1, 2}; a single value on a
    // knot takes the segment above it, except 4.0, which has none above and stays in segment 3.
    struct Case {
        const char* pszName;
        RangeR1 range;
        bool bResult;
        RangeInt expected;
    } aCases[] = {
        {"inside one segment", RangeR1(1.2, 1.8), true, {1, 1}},
        {"across knots", RangeR1(0.5, 2.5), true, {0, 2}},
        {"from knot to knot", RangeR1(1.0, 3.0), true, {1, 2}},
        {"knots within tolerance", RangeR1(1.0 + 5e-11, 3.0 - 5e-11), true, {1, 2}},
        {"a value on a knot lies above it", RangeR1(2.0, 2.0), true, {2, 2}},
        {"a value inside", RangeR1(2.5, 2.5), true, {2, 2}},
        {"beyond both ends", RangeR1(-3.0, 9.0), true, {0, 3}},
        {"touching the lower end", RangeR1(-1.0, 0.0), true, {0, 0}},
        {"the upper end", RangeR1(4.0, 4.0), true, {3, 3}},
        {"below", RangeR1(-2.0, -1.0), false, {}},
        {"above", RangeR1(4.5, 5.0), false, {}},
        {"empty", RangeR1(), false, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The preset differs from every expected range, so the failing cases prove that the output
        // is reset and not left alone.
        RangeInt indices(7, 7);
        EXPECT_EQ(grid.GetCoverSet(c.range, indices), c.bResult);
        EXPECT_EQ(indices, c.expected);
    }
    RangeInt indices;
    EXPECT_FALSE(Grid1D().GetCoverSet(RangeR1(0.0, 1.0), indices));
}

TEST(Grid1D, CoverOfAValueIsTheSegmentOfTheRange)
{
    // A 2D localisation grid finds a point's cell through RangeR1::GetSegment and a box's cells through the cover
    // set of its projection: both must agree, also at rounded knots.
    const RangeR1 axis(-0.3, 2.2);
    const int n = 7;
    const Grid1D grid(axis, n);
    for (int i = 0; i <= 700; ++i) {
        // With 700 steps over 7 segments, every hundredth point falls on a knot up to rounding,
        // which is where the two calculations could drift apart.
        const double x = axis.GetPoint(i, 700);
        RangeInt indices;
        ASSERT_TRUE(grid.GetCoverSet(RangeR1(x, x), indices));
        // A result of n at the upper end is clamped to the last segment, 6, as the cover set has
        // no segment beyond it.
        const int nSegment = std::min(axis.GetSegment(x, n), n - 1);
        EXPECT_EQ(indices, RangeInt(nSegment, nSegment)) << x;
    }
}

}  // namespace
}  // namespace ZQ
