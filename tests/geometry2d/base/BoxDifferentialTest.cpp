// Boxes against Boost.Geometry on seeded random cases: unions, common parts, the overlap and contact tests,
// containment of points and boxes, and sliding a box out of another. The corners lie on a grid of 1/32 of the
// magnitude, so that shared sides and corners (where tolerances decide) come up often and every answer is exact.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

#include <gtest/gtest.h>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/base/Zq2d.h"
#include "tests/geometry2d/Agreement.h"
#include "tests/geometry2d/BoostOracle.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr int kCases = 500;
constexpr double kMagnitudes[] = {1.0, 1e3, 1e6};
constexpr long long kGridSteps = 32;

// A box in both libraries' forms.
struct TwinBox {
    RangeR12D ours;
    BoostBox boost;
};

// A box printed in full in failure messages.
struct Shown {
    const RangeR12D& box;
};
std::ostream& operator<<(std::ostream& os, const Shown& shown)
{
    const RangeR12D& box = shown.box;
    return os << std::setprecision(17) << "[" << box[0].GetMin() << ", " << box[0].GetMax() << "] x ["
              << box[1].GetMin() << ", " << box[1].GetMax() << "]";
}

// A coordinate on the grid about the magnitude (which is where the grid is centred).
double OnGrid(SeededRandom& random, double dMagnitude)
{
    return dMagnitude + static_cast<double>(random.Int(-kGridSteps, kGridSteps)) * (dMagnitude / kGridSteps);
}

// A box with corners on the grid; some are flat (a side of no length) or a single point.
TwinBox DrawBox(SeededRandom& random, double dMagnitude)
{
    double x0 = OnGrid(random, dMagnitude), x1 = OnGrid(random, dMagnitude);
    double y0 = OnGrid(random, dMagnitude), y1 = OnGrid(random, dMagnitude);
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    return {RangeR12D(x0, x1, y0, y1), BoostBox(BoostPoint(x0, y0), BoostPoint(x1, y1))};
}

void ExpectSame(const RangeR12D& ours, const BoostBox& theirs)
{
    EXPECT_EQ(ours[0].GetMin(), theirs.min_corner().x());
    EXPECT_EQ(ours[0].GetMax(), theirs.max_corner().x());
    EXPECT_EQ(ours[1].GetMin(), theirs.min_corner().y());
    EXPECT_EQ(ours[1].GetMax(), theirs.max_corner().y());
}

// kCases pairs of boxes at each magnitude.
template <class Check>
void ForPairs(Check check)
{
    SeededRandom random;
    for (const double dMagnitude : kMagnitudes) {
        for (int i = 0; i < kCases && !testing::Test::HasFailure(); ++i) {
            const TwinBox a = DrawBox(random, dMagnitude);
            const TwinBox b = DrawBox(random, dMagnitude);
            SCOPED_TRACE(testing::Message() << "boxes " << Shown{a.ours} << " and " << Shown{b.ours});
            check(random, dMagnitude, a, b);
        }
    }
}

TEST(Box_Differential, UnionAndCommonPartAgreeWithBoost)
{
    ForPairs([](SeededRandom&, double, const TwinBox& a, const TwinBox& b) {
        RangeR12D united(a.ours);
        united.Unite(b.ours);
        BoostBox envelope = a.boost;
        bg::expand(envelope, b.boost);
        ExpectSame(united, envelope);

        RangeR12D common(a.ours);
        BoostBox theirs;
        const bool bMeet = bg::intersection(a.boost, b.boost, theirs);
        EXPECT_EQ(common.Intersect(b.ours), bMeet);
        if (bMeet)
            ExpectSame(common, theirs);
    });
}

// Meeting at all (a shared corner or side counts), overlapping with some area, touching without overlapping,
// and holding the other box.
TEST(Box_Differential, RelationsAgreeWithBoost)
{
    ForPairs([](SeededRandom&, double, const TwinBox& a, const TwinBox& b) {
        const bool bMeet = bg::intersects(a.boost, b.boost);
        BoostBox common;
        const bool bOverlap = bg::intersection(a.boost, b.boost, common) &&
                              common.max_corner().x() > common.min_corner().x() &&
                              common.max_corner().y() > common.min_corner().y();
        EXPECT_EQ(a.ours.IsIntersection(b.ours, false), bMeet);
        EXPECT_EQ(a.ours.IsEmptyIntersection(b.ours), !bMeet);
        EXPECT_EQ(a.ours.IsIntersection(b.ours, true), bOverlap);
        EXPECT_EQ(a.ours.IsOpenIntersection(b.ours, zTolerance), bOverlap);
        EXPECT_EQ(a.ours.IsContact(b.ours), bMeet && !bOverlap);
        EXPECT_EQ(a.ours.IsIn(b.ours), bg::covered_by(b.boost, a.boost));
        EXPECT_EQ(b.ours.IsInsideOf(a.ours), bg::covered_by(b.boost, a.boost));
    });
}

// Points on the grid (so often on a side or at a corner) and anywhere near.
TEST(Box_Differential, PointsInsideAndGrowingToHoldThemAgreeWithBoost)
{
    ForPairs([](SeededRandom& random, double dMagnitude, const TwinBox& a, const TwinBox&) {
        const bool bOnGrid = random.Chance(0.5);
        const double x = bOnGrid ? OnGrid(random, dMagnitude) : random.Uniform(0.0, 2.0 * dMagnitude);
        const double y = bOnGrid ? OnGrid(random, dMagnitude) : random.Uniform(0.0, 2.0 * dMagnitude);
        SCOPED_TRACE(testing::Message() << "point " << (Exact{x, y}));
        const double xy[2] = {x, y};
        EXPECT_EQ(a.ours.In(xy), bg::covered_by(BoostPoint(x, y), a.boost));

        RangeR12D grown(a.ours);
        BoostBox theirs = a.boost;
        bg::expand(theirs, BoostPoint(x, y));
        EXPECT_EQ(grown.Include(x, y), !bg::covered_by(BoostPoint(x, y), a.boost));
        ExpectSame(grown, theirs);
    });
}

// A box slid out of one it overlaps ends touching it, with its size kept, moved along the line of the centres.
TEST(Box_Differential, SlidingOutLeavesTheBoxesTouching)
{
    ForPairs([](SeededRandom&, double dMagnitude, const TwinBox& a, const TwinBox& b) {
        RangeR12D moved(a.ours);
        if (!moved.MoveAwayFrom(b.ours)) {
            EXPECT_FALSE(a.ours.IsOpenIntersection(b.ours, zTolerance));
            EXPECT_TRUE(moved.IsSame(a.ours, 0.0));
            return;
        }
        SCOPED_TRACE(testing::Message() << "moved to " << Shown{moved});
        const double dTol = Allowance(dMagnitude);
        const BoostBox theirs(BoostPoint(moved[0].GetMin(), moved[1].GetMin()),
                              BoostPoint(moved[0].GetMax(), moved[1].GetMax()));
        EXPECT_NEAR(bg::distance(theirs, b.boost), 0.0, dTol);
        BoostBox common;
        if (bg::intersection(theirs, b.boost, common)) {
            EXPECT_LE(std::min(common.max_corner().x() - common.min_corner().x(),
                               common.max_corner().y() - common.min_corner().y()),
                      dTol);
        }
        EXPECT_NEAR(moved.GetDimension(0), a.ours.GetDimension(0), dTol);
        EXPECT_NEAR(moved.GetDimension(1), a.ours.GetDimension(1), dTol);

        Zq2d before, after, other;
        a.ours.GetCenter(before);
        moved.GetCenter(after);
        b.ours.GetCenter(other);
        const double sx = after.m_x - before.m_x, sy = after.m_y - before.m_y;
        const double ux = before.m_x - other.m_x, uy = before.m_y - other.m_y;
        if (ux != 0.0 || uy != 0.0) {
            // Parallel to the line of the centres, and away from the other box.
            EXPECT_NEAR(sx * uy - sy * ux, 0.0, dTol * std::hypot(ux, uy));
            EXPECT_GT(sx * ux + sy * uy, 0.0);
        } else {
            EXPECT_LT(sx, 0.0);
            EXPECT_EQ(sy, 0.0);
        }
    });
}

}  // namespace
}  // namespace ZQ::test
