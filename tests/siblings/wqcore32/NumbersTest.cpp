#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <climits>

#include "siblings/wqcore32/DoubleWQ.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/QVBitArray.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {
namespace {

TEST(Numbers, EqualWithinTheBaseTolerance)
{
    EXPECT_TRUE(zEqual(1.0, 1.0 + 0.9e-10));
    EXPECT_FALSE(zEqual(1.0, 1.0 + 1.1e-10));
    EXPECT_TRUE(DoubleWQ::IsEqual(2.0, 2.4, 0.5));
    EXPECT_FALSE(DoubleWQ::IsEqual(2.0, 2.6, 0.5));
}

struct PeriodCase {
    double x, dPeriod;
    int nPeriods;
    double dRemainder;
};

TEST(Numbers, WholePeriodsAndRemainder)
{
    const double dQuarter = 1.570796326794895;
    const PeriodCase aCases[] = {
        {7.5, 2.0, 3, 1.5},
        {-0.5, 2.0, -1, 1.5},  // negative values count whole periods down, the remainder stays in [0, p)
        {4.0, 2.0, 2, 0.0},
        {3.0 * dQuarter + 0.1, dQuarter, 3, 0.1},
        {5.0, 0.0, 0, 5.0},  // no period: no whole periods, nothing taken off
    };
    for (const PeriodCase& c : aCases) {
        EXPECT_EQ(zFactorN(c.x, c.dPeriod), c.nPeriods) << c.x << " / " << c.dPeriod;
        EXPECT_NEAR(zModulod(c.x, c.dPeriod), c.dRemainder, 1e-12) << c.x << " / " << c.dPeriod;
    }
}

TEST(Numbers, FloorSticksToAnIntegerJustAbove)
{
    EXPECT_EQ(zStickyFloor(2.99999999999), 3);
    EXPECT_EQ(zStickyFloor(2.9999), 2);
    EXPECT_EQ(zStickyFloor(-0.5), -1);
    EXPECT_EQ(zRound(-2.5), -3);
    EXPECT_EQ(zStickyFloor(1e300), INT_MAX);  // saturates instead of overflowing
}

TEST(Numbers, CeilCountsStepsCoveringALength)
{
    EXPECT_EQ(DoubleWQ::Ceil(10.0, 3.0), 4);
    EXPECT_EQ(DoubleWQ::Ceil(9.0, 3.0), 3);
    EXPECT_EQ(DoubleWQ::Ceil(9.0 + 1e-11, 3.0), 3);  // a whole multiple within the tolerance needs no more
    EXPECT_EQ(DoubleWQ::Ceil(1.0, 0.0), 0);          // no step: no count, no division by zero
    EXPECT_EQ(DoubleWQ::Ceil(0.0, 1.0), 0);
    EXPECT_DOUBLE_EQ(DoubleWQ::Round(12.345678, 1), 12.3);
    EXPECT_DOUBLE_EQ(DoubleWQ::Round(-12.35, 1), -12.4);
    EXPECT_EQ(DoubleWQ::Round(1e300, 100), 1e300);  // no finer digits: unchanged, not NaN
}

TEST(ZGroup, CyclicIndexes)
{
    struct Case {
        int n, k, nFactorized;
    } aCases[] = {{4, 5, 1}, {4, -1, 3}, {4, -8, 0}, {3, 2, 2}, {1, 7, 0}, {0, 3, -1}, {-2, 3, -1}};
    for (const Case& c : aCases)
        EXPECT_EQ(ZGroup::Factorize(c.n, c.k), c.nFactorized) << c.n << ", " << c.k;

    EXPECT_EQ(ZGroup::GetIncrement(4, 3, true), 0);
    EXPECT_EQ(ZGroup::GetIncrement(4, 0, false), 3);
    EXPECT_EQ(ZGroup::GetIncrement(4, INT_MAX, true), 0);  // no overflow on the way
    int k = 0;
    EXPECT_EQ(ZGroup::Increment(4, k, false), 3);
    EXPECT_EQ(k, 3);
    EXPECT_TRUE(ZGroup::IsNextAfter(4, 3, 0));
    EXPECT_FALSE(ZGroup::IsNextAfter(4, 0, 3));
    EXPECT_TRUE(ZGroup::IsNextTo(4, 0, 3));
    EXPECT_FALSE(ZGroup::IsNextTo(4, 0, 2));
}

TEST(QVBitArray, OneBitOfAWord)
{
    DWORD dw = 0;
    QVBitArray::SetFlag2(dw, 31, true);
    QVBitArray::SetFlag2(dw, 0, true);
    EXPECT_EQ(dw, 0x80000001u);
    EXPECT_TRUE(QVBitArray::GetFlag2(dw, 31));
    EXPECT_FALSE(QVBitArray::GetFlag2(dw, 30));
    QVBitArray::SetFlag2(dw, 31, false);
    EXPECT_EQ(dw, 1u);
    // Bits outside the word neither read nor write.
    QVBitArray::SetFlag2(dw, 32, true);
    QVBitArray::SetFlag2(dw, -1, true);
    EXPECT_EQ(dw, 1u);
    EXPECT_FALSE(QVBitArray::GetFlag2(0xFFFFFFFFu, 32));
}

}  // namespace
}  // namespace ZQ
