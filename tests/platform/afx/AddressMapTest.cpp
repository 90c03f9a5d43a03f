#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/afx/AddressMap.h"

// Many neighbouring addresses, as objects allocated in a row lie: every one keeps its value through the growths,
// an address entered again keeps its first value, and what was never entered (null included) finds nothing.
TEST(AddressMap, KeepsEachAddressFirstValueThroughGrowth)
{
    constexpr int kCount = 5000;
    const auto objects = std::make_unique<double[]>(2 * kCount);
    AddressMap<int> map;
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(map.Insert(&objects[i], i + 1));
    for (int i = 0; i < kCount; ++i)
        EXPECT_FALSE(map.Insert(&objects[i], -1));
    EXPECT_EQ(map.GetCount(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(map.Find(&objects[i]), i + 1) << i;
    for (int i = kCount; i < 2 * kCount; ++i)
        ASSERT_EQ(map.Find(&objects[i]), 0) << i;
    EXPECT_EQ(map.Find(nullptr), 0);

    const AddressMap<int*> empty(100);
    EXPECT_EQ(empty.Find(&objects[0]), nullptr);
}
