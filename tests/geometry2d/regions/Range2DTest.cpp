/*
 * Checks Range2D as a pair of axis ranges in both its uses: a polar domain of radius and angle,
 * and a Cartesian box that grows from empty as points and other boxes are added.
 */
#include "shared/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/regions/Range2D.h"
#include "geometry2d/regions/RangeR12D.h"

namespace ZQ {
namespace {

TEST(Range2D, PolarDomainHoldsAnglesModuloTheTurn)
{
    Range2D domain;
    domain[0].Set(1, 2);
    // The minimum exceeds the maximum on purpose: the range runs from 3.0 up over π to -3.0, about
    // 0.28 wide, so 3.1 is in it and 0.0 is not.
    domain[1] = Range(3.0, -3.0, Range::eScalarAngular);  // across the cut at ±π
    EXPECT_TRUE(domain.IsPolar());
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
    EXPECT_TRUE(range.Include(0, 0));
    EXPECT_TRUE(range.Include(2, -1));  // only y grows down, x up: both are called
    EXPECT_FALSE(range.Include(1, -0.5));
    EXPECT_FALSE(range.IsEmpty());
    EXPECT_FALSE(range.IsPolar());
    // The box is now [0, 2] by [-1, 0]; a corner needs both coordinates at an end, an edge just
    // one.
    EXPECT_EQ(range.GetPointLocation(1, -0.5), Range2D::eLocnInside);
    EXPECT_EQ(range.GetPointLocation(2, 0), Range2D::eLocnCorner);
    EXPECT_EQ(range.GetPointLocation(2, -0.5), Range2D::eLocnEdge);
    EXPECT_EQ(range.GetPointLocation(3, -0.5), Range2D::eLocnOutside);
    EXPECT_DOUBLE_EQ(range.GetDiagLength(), std::sqrt(5.0));

    double x = 4;
    double y = -0.25;
    // x gives (4 - 0) / 2 = 2, held to 1; y gives (-0.25 + 1) / 1 = 0.75.
    EXPECT_TRUE(range.ToUniQuad(x, y, true));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0.75);

    Range2D other;
    other.Include(5, 5);
    range += other;
    EXPECT_EQ(range[0].GetMax(), 5);
    EXPECT_EQ(range[1].GetMax(), 5);
    // False because += already took the other box in, so nothing grows.
    EXPECT_FALSE(range.Unite(other));
    range.SetEmpty();
    EXPECT_TRUE(range.IsEmpty());
}

}  // namespace
}  // namespace ZQ
