#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "siblings/wqcore32/S1.h"

namespace ZQ {
namespace {

constexpr double kEps = 1e-12;

TEST(S1, FactorizeIntoOneTurn)
{
    struct Case {
        double x, dExpected;
    } aCases[] = {
        {0.0, 0.0}, {zPi, zPi}, {-zPi, zPi},
        {zPi + 0.5, -zPi + 0.5}, {-zPi - 0.5, zPi - 0.5}, {z2Pi + 1.0, 1.0}, {-7 * z2Pi - 1.0, -1.0},
    };
    for (const Case& c : aCases)
        EXPECT_NEAR(S1::Factorize(c.x), c.dExpected, 1e-9) << c.x;
}

TEST(S1, ValidAnglesLieWithinOneTurnOfZero)
{
    EXPECT_TRUE(S1::IsValid(0.0));
    EXPECT_TRUE(S1::IsValid(-z2Pi));
    EXPECT_TRUE(S1::IsValid(zPi + 1.0));  // a polar strip's angle shifted by a turn
    EXPECT_FALSE(S1::IsValid(z2Pi + 1e-9));
    EXPECT_FALSE(S1::IsValid(1e307));
    EXPECT_FALSE(S1::IsValid(std::numeric_limits<double>::quiet_NaN()));
}

TEST(S1, SweepsAreNeverNegativeAndFollowTheDirection)
{
    EXPECT_NEAR(S1::diff(1.0, 0.5), 0.5, kEps);
    EXPECT_NEAR(S1::diff(0.5, 1.0), z2Pi - 0.5, kEps);
    EXPECT_NEAR(S1::diff(0.5, 1.0, false), 0.5, kEps);
    // Across the cut at +/- pi: from 3 counter-clockwise to -3 is a short sweep.
    EXPECT_NEAR(S1::diff(-3.0, 3.0), z2Pi - 6.0, kEps);
    EXPECT_NEAR(S1::diff(-3.0, 3.0, false), 6.0, kEps);
    EXPECT_EQ(S1::diff(2.0, 2.0), 0.0);
    // A direction normalised into [0, 2 pi).
    EXPECT_NEAR(S1::diff(-zHalfPi, 0.0), 3 * zHalfPi, kEps);
    EXPECT_LT(S1::diff(-1e-17, 0.0), z2Pi);
}

TEST(S1, SignedDifferenceTakesTheShorterTurn)
{
    struct Case {
        double b, a, dExpected;
    } aCases[] = {
        {1.0, 0.5, 0.5}, {0.5, 1.0, -0.5}, {-3.0, 3.0, z2Pi - 6.0}, {3.0, -3.0, 6.0 - z2Pi}, {zPi, 0.0, zPi},
    };
    for (const Case& c : aCases)
        EXPECT_NEAR(S1::DiffSigned(c.b, c.a), c.dExpected, 1e-9) << c.b << " - " << c.a;
}

TEST(S1, IntervalsAcrossTheCutAndAcrossZero)
{
    // Counter-clockwise from 3 to -3 holds pi, not 0; clockwise it is the rest of the circle.
    EXPECT_TRUE(S1::InRange(zPi, 3.0, -3.0, true));
    EXPECT_TRUE(S1::InRange(-zPi + 0.01, 3.0, -3.0, true));
    EXPECT_FALSE(S1::InRange(0.0, 3.0, -3.0, true));
    EXPECT_TRUE(S1::InRange(0.0, 3.0, -3.0, false));
    EXPECT_FALSE(S1::InRange(zPi, 3.0, -3.0, false));
    // Across zero.
    EXPECT_TRUE(S1::InRange(0.0, -0.5, 0.5));
    EXPECT_FALSE(S1::InRange(0.0, 0.5, -0.5));
    // Ends within the tolerance count, also just before the start.
    EXPECT_TRUE(S1::InRange(1.0 - 0.5e-10, 1.0, 2.0));
    EXPECT_TRUE(S1::InRange(2.0 + 0.5e-10, 1.0, 2.0));
    EXPECT_FALSE(S1::InRange(2.0 + 1e-9, 1.0, 2.0));
    // Open intervals exclude their ends.
    EXPECT_FALSE(S1::InOpenRange(1.0, 1.0, 2.0));
    EXPECT_TRUE(S1::InOpenRange(1.5, 1.0, 2.0));
    EXPECT_TRUE(S1::InOpenRange(zPi, 3.0, -3.0));
    EXPECT_FALSE(S1::InOpenRange(zPi, 3.0, -3.0, false));
}

TEST(S1, SegmentPointFollowsTheSweep)
{
    EXPECT_NEAR(S1::GetSegmentPoint(3.0, -3.0, 0.5, true), zPi, 1e-9);
    EXPECT_NEAR(S1::GetSegmentPoint(3.0, -3.0, 0.5, false), 0.0, 1e-9);
    EXPECT_NEAR(S1::GetSegmentPoint(0.0, zHalfPi, 0.0, true), 0.0, kEps);
    EXPECT_NEAR(S1::GetSegmentPoint(0.0, zHalfPi, 1.0, true), zHalfPi, kEps);
}

}  // namespace
}  // namespace ZQ
