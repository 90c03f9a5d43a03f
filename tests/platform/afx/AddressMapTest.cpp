#include <gtest/gtest.h>

#include <cstdint>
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

// The set over the same neighbouring addresses: each is entered once through the growths, and what was never
// entered (null included) is not contained.
TEST(AddressSet, EntersEachAddressOnceThroughGrowth)
{
    constexpr int kCount = 5000;
    const auto objects = std::make_unique<double[]>(2 * kCount);
    AddressSet set;
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(set.Insert(&objects[i]));
    for (int i = kCount - 1; i >= 0; --i)
        EXPECT_FALSE(set.Insert(&objects[i]));
    EXPECT_EQ(set.GetCount(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(set.Contains(&objects[i])) << i;
    for (int i = kCount; i < 2 * kCount; ++i)
        ASSERT_FALSE(set.Contains(&objects[i])) << i;
    EXPECT_FALSE(set.Contains(nullptr));

    const AddressSet empty(100);
    EXPECT_FALSE(empty.Contains(&objects[0]));
    EXPECT_FALSE(AddressSet().Contains(&objects[0]));
}

// Addresses that lie a power of two apart, as large blocks can, however far: each stays its own entry. The
// addresses are only compared, never followed.
TEST(AddressSet, KeepsAddressesAtPowerOfTwoStridesApart)
{
    constexpr int kCount = 3000;
    for (const std::uintptr_t stride : {16u, 64u, 4096u, 1u << 16, 1u << 20, 1u << 24, 1u << 30}) {
        AddressSet set;
        const auto at = [&](int i) { return reinterpret_cast<const void*>((std::uintptr_t{1} << 40) + i * stride); };
        for (int i = 0; i < kCount; ++i)
            ASSERT_TRUE(set.Insert(at(i))) << stride << " " << i;
        for (int i = 0; i < kCount; ++i)
            ASSERT_TRUE(set.Contains(at(i))) << stride << " " << i;
        EXPECT_FALSE(set.Contains(at(kCount))) << stride;
        EXPECT_EQ(set.GetCount(), static_cast<std::size_t>(kCount));
    }
}
