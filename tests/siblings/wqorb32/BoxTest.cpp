/*
 * Checks that a box starts empty and grows to enclose each point included in it.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "siblings/wqorb32/Box.h"

namespace ZQ {
namespace {

TEST(Box, GrowsFromEmpty)
{
    Box box;
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(box.GetMaxDimension(), 0.0);
    box.Include(SMat(1, 2, 3));
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_EQ(box.GetMaxDimension(), 0.0);
    box.Include(SMat(-1, 5, 3.5));
    // The extents are 2, 3 and 0.5, so y decides the answer.
    EXPECT_EQ(box.GetMaxDimension(), 3.0);
    EXPECT_TRUE(box.In(SMat(0, 3, 3.2)));
    EXPECT_FALSE(box.In(SMat(0, 6, 3.2)));
    EXPECT_EQ(box.GetMin(), SMat(-1, 2, 3));
}

}  // namespace
}  // namespace ZQ
