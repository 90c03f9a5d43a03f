/*
 * Checks a pair of ranges in its two readings: as a Cartesian box, and as a polar domain once the
 * second range is angular. In the polar reading the first range is the radius and the second the
 * angle, which may wrap across ±π. The tests cover membership, growth, point location and the two
 * ways of copying into a RangeR12D: limits as they stand, or the Cartesian box around the sector.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/base/Range2D.h"
#include "geometry2d/base/RangeR12D.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {
namespace {

TEST(Range2D, PolarDomainHoldsAnglesModuloTheTurn)
{
    Range2D domain;
    domain[0].Set(1, 2);
    // A lower limit above the upper one means the range wraps: it runs from 3.0 up to π and from
    // -π up to -3.0. So 3.1 is inside and 0.0 is not.
    domain[1] = Range(3.0, -3.0, Range::eScalarAngular);  // across the cut at ±π
    EXPECT_TRUE(domain.IsPolar());
    // The domain as a whole still reports a linear scalar type, so IsPolar is the call that tells
    // the two readings apart.
    EXPECT_EQ(domain.GetScalarType(), Range::eScalarLinear);
    const double aAcrossCut[2] = {1.5, 3.1};
    const double aOpposite[2] = {1.5, 0.0};
    const double aTooFar[2] = {2.5, 3.1};
    EXPECT_TRUE(domain.In(aAcrossCut));
    EXPECT_FALSE(domain.In(aOpposite));
    EXPECT_FALSE(domain.In(aTooFar));

    RangeR12D box;
    domain.CopyTo(box);  // the ranges as they stand, not the Cartesian box
    EXPECT_EQ(box[1].GetMin(), 3.0);
    EXPECT_EQ(box[1].GetMax(), -3.0);
}

TEST(Range2D, GrowsAndLocatesLikeABox)
{
    Range2D range;
    EXPECT_TRUE(range.IsEmpty());
    // Include returns whether the box grew. The first point counts as growth even though it leaves
    // a box of no size.
    EXPECT_TRUE(range.Include(0, 0));
    EXPECT_TRUE(range.Include(2, -1));  // only y grows down, x up: both are called
    EXPECT_FALSE(range.Include(1, -0.5));
    EXPECT_FALSE(range.IsEmpty());
    EXPECT_FALSE(range.IsPolar());
    EXPECT_EQ(range.GetPointLocation(1, -0.5), Range2D::eLocnInside);
    EXPECT_EQ(range.GetPointLocation(2, 0), Range2D::eLocnCorner);
    EXPECT_EQ(range.GetPointLocation(2, -0.5), Range2D::eLocnEdge);
    EXPECT_EQ(range.GetPointLocation(3, -0.5), Range2D::eLocnOutside);
    EXPECT_DOUBLE_EQ(range.GetDiagLength(), std::sqrt(5.0));

    // The box is [0, 2] by [-1, 0]. Clamping brings x from 4 to 2, which is fraction 1, and y
    // gives (-0.25 + 1) / 1 = 0.75.
    double x = 4;
    double y = -0.25;
    EXPECT_TRUE(range.ToUniQuad(x, y, true));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0.75);

    Range2D other;
    other.Include(5, 5);
    range += other;
    EXPECT_EQ(range[0].GetMax(), 5);
    EXPECT_EQ(range[1].GetMax(), 5);
    // The same box again adds nothing, so the union reports no growth.
    EXPECT_FALSE(range.Unite(other));
    range.SetEmpty();
    EXPECT_TRUE(range.IsEmpty());
}

TEST(Range2D, CartesianBoxOfAPolarDomain)
{
    // r and a are the radius and angle limits going in, x and y the box expected out. An axis
    // direction inside the sector puts a limit at the full outer radius: 3 to -3 contains π, so x
    // reaches -2, while its upper limit is the inner arc's end at cos(3).
    struct Case {
        const char* pszName;
        double r0, r1, a0, a1;
        double x0, x1, y0, y1;
    } aCases[] = {
        {"a narrow sector", 1, 2, -0.1, 0.1, std::cos(0.1), 2, -2 * std::sin(0.1), 2 * std::sin(0.1)},
        {"a quarter", 1, 2, 0, zHalfPi, 0, 2, 0, 2},
        {"beyond half a turn", 1, 2, -0.5, zPi, -2, 2, -2 * std::sin(0.5), 2},
        {"across the cut", 1, 2, 3, -3, -2, std::cos(3.0), -2 * std::sin(3.0), 2 * std::sin(3.0)},
        {"a quarter from the centre", 0, 1, 0, zHalfPi, 0, 1, 0, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Range2D domain;
        domain[0].Set(c.r0, c.r1);
        domain[1] = Range(c.a0, c.a1, Range::eScalarAngular);
        // Starts away from every expected result, so limits that were merged instead of replaced
        // would show.
        RangeR12D box(7, 8);
        domain.CopyToEx(box);
        EXPECT_NEAR(box[0].GetMin(), c.x0, 1e-12);
        EXPECT_NEAR(box[0].GetMax(), c.x1, 1e-12);
        EXPECT_NEAR(box[1].GetMin(), c.y0, 1e-12);
        EXPECT_NEAR(box[1].GetMax(), c.y1, 1e-12);
    }
    Range2D degrees;
    degrees[0].Set(1, 2);
    degrees[1] = Range(0, 90, Range::eScalarAngular);
    // The limits 0 and 90 are now read as degrees, which makes this the quarter sector of the
    // table.
    degrees[1].SetDegrees(true);
    RangeR12D box;
    degrees.CopyToEx(box);
    EXPECT_NEAR(box[0].GetMin(), 0, 1e-12);
    EXPECT_NEAR(box[1].GetMax(), 2, 1e-12);

    Range2D plain;
    plain.Include(1, 2);
    plain.Include(3, 4);
    plain.CopyToEx(box);  // not polar: the ranges as they stand
    EXPECT_TRUE(box.IsSame(RangeR12D(1, 3, 2, 4), 0.0));
}

}  // namespace
}  // namespace ZQ
