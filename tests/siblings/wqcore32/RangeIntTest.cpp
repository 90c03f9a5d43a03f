/*
 * Checks integer ranges with both ends included, first how a range is set and when it counts as
 * empty, then the subtraction of one range from another, including when the result overwrites an
 * operand.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <climits>

#include "siblings/wqcore32/RangeInt.h"

namespace ZQ {
namespace {

TEST(RangeInt, SetKeepsTheOrderGiven)
{
    RangeInt r;
    EXPECT_TRUE(r.IsEmpty());
    r.Set(2, 5);
    EXPECT_EQ(r, RangeInt(2, 5));
    EXPECT_FALSE(r.IsEmpty());
    // Reversed ends are not swapped into 2 to 5; a low end above the high end means empty.
    r.Set(5, 2);
    EXPECT_TRUE(r.IsEmpty());
    r.Set(3, 3);
    EXPECT_FALSE(r.IsEmpty());
}

TEST(RangeInt, UncoverKeepsWhatTheOtherDoesNotHold)
{
    const RangeInt empty;
    // One range cannot hold a gap, so {0, 9} without {3, 5} stays whole. In the last row the low
    // end becomes INT_MAX - 1 + 1, which still fits an int.
    struct Case {
        const char* pszName;
        RangeInt a;
        RangeInt b;
        bool bResult;
        RangeInt expected;
    } aCases[] = {
        {"disjoint below", {0, 9}, {-5, -1}, true, {0, 9}},
        {"disjoint above", {0, 9}, {10, 12}, true, {0, 9}},
        {"low end covered", {0, 9}, {-2, 3}, true, {4, 9}},
        {"high end covered", {0, 9}, {6, 20}, true, {0, 5}},
        {"one value at the low end", {0, 9}, {0, 0}, true, {1, 9}},
        {"one value at the high end", {0, 9}, {9, 9}, true, {0, 8}},
        {"inside, values left on both sides", {0, 9}, {3, 5}, true, {0, 9}},
        {"same range", {0, 9}, {0, 9}, false, empty},
        {"covered all round", {0, 9}, {-1, 10}, false, empty},
        {"nothing to cover", {0, 9}, empty, true, {0, 9}},
        {"nothing to uncover", empty, {0, 9}, false, empty},
        {"at the end of the integers", {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX - 1}, true, {INT_MAX, INT_MAX}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starts non-empty, so a false result must have emptied it in the call.
        RangeInt r(7, 7);
        EXPECT_EQ(r.Uncover(c.a, c.b), c.bResult);
        EXPECT_EQ(r.IsEmpty(), !c.bResult);
        // An empty result is judged by IsEmpty() alone; its stored ends are not compared.
        if (c.bResult) {
            EXPECT_EQ(r, c.expected);
        }
    }
}

TEST(RangeInt, UncoverIntoAnOperand)
{
    RangeInt a(0, 9);
    EXPECT_TRUE(a.Uncover(a, RangeInt(5, 12)));
    EXPECT_EQ(a, RangeInt(0, 4));
    RangeInt b(-3, 2);
    // Here a is already {0, 4}, and the target is the second operand: removing -3 to 2 leaves {3,
    // 4}.
    EXPECT_TRUE(b.Uncover(a, b));
    EXPECT_EQ(b, RangeInt(3, 4));
}

}  // namespace
}  // namespace ZQ
