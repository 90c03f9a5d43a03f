/*
 * Exercises a set of real intervals, filled by index or combined by union, intersection and
 * complement. The set operations leave the intervals sorted and merged, and ExpectRanges relies on
 * that order when it compares them one by one. The operations answer whether the set changed or
 * still holds something, depending on the call.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/SetR1.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

void ExpectRanges(const SetR1& set, std::initializer_list<std::pair<double, double>> expected)
{
    // Stops here on a wrong count, so the loop does not index past the end of the set.
    ASSERT_EQ(set.GetCount(), static_cast<int>(expected.size()));
    int i = 0;
    for (const auto& [a, b] : expected) {
        EXPECT_TRUE(set[i].IsSame(RangeR1(a, b))) << i << ": " << set[i].ToString();
        ++i;
    }
}

TEST(SetR1, FilledByIndexWithClipping)
{
    SetR1 set;
    EXPECT_TRUE(set.IsEmpty());
    set.SetSize(2);
    EXPECT_TRUE(set.IsEmpty());  // empty intervals hold nothing
    const RangeR1 clip(0, 10);
    // The clip raises the min from -1e307 to 0. The next call passes no clip and keeps its 1e307.
    set.SetRange2(0, -1e307, 3, &clip);
    set.SetRange2(1, 7, 1e307);
    EXPECT_FALSE(set.IsEmpty());
    ExpectRanges(set, {{0, 3}, {7, 1e307}});
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { set.SetRange2(2, 0, 1); }));
    set[0].SetLimit(0, -1e307);
    EXPECT_TRUE(set[0].IsUnlimitedMin());
}

TEST(SetR1, SetOperationsNormalise)
{
    SetR1 set;
    set.Add(RangeR1(5, 6));
    set.Add(RangeR1(0, 2));
    SetR1 other;
    other.Add(RangeR1(1, 3));
    other.Add(RangeR1(8, 9));
    // [0, 2] and [1, 3] merge into [0, 3], although the set was filled out of order.
    EXPECT_TRUE(set.Unite(other));
    ExpectRanges(set, {{0, 3}, {5, 6}, {8, 9}});
    EXPECT_FALSE(set.Unite(other));

    EXPECT_TRUE(set.Intersect(RangeR1(1, 8.5)));
    ExpectRanges(set, {{1, 3}, {5, 6}, {8, 8.5}});

    // Leaves the gaps of the set within [0, 10]. [-1, 11] below has no gap there, so its
    // complement is empty and the answer false.
    EXPECT_TRUE(set.Complement(RangeR1(0, 10)));
    ExpectRanges(set, {{0, 1}, {3, 5}, {6, 8}, {8.5, 10}});

    SetR1 whole;
    whole.Add(RangeR1(-1, 11));
    EXPECT_FALSE(whole.Complement(RangeR1(0, 10)));
    EXPECT_TRUE(whole.IsEmpty());
}

}  // namespace
}  // namespace ZQ
