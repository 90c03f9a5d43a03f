#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/regions/RangeInt2D.h"
#include "platform/afx/CRect.h"

namespace ZQ {
namespace {

TEST(RangeInt2D, ColumnsAndRowsOfAWindowRectangle)
{
    const RangeInt2D window(CRect(10, 20, 110, 70));
    EXPECT_EQ(window.m_range[0], RangeInt(10, 110));
    EXPECT_EQ(window.m_range[1], RangeInt(20, 70));
    RangeInt2D copy(window);
    EXPECT_EQ(copy.m_range[1], RangeInt(20, 70));
    copy.Copy(CRect(5, 6, 7, 8));
    EXPECT_EQ(copy.m_range[0], RangeInt(5, 7));
    EXPECT_EQ(copy.m_range[1], RangeInt(6, 8));
}

TEST(RangeInt2D, UncoverOnEachAxis)
{
    // The window moved right by 30 columns and up by 10 rows: what it shows anew lies left of the old columns and
    // above the old rows.
    const RangeInt2D before(CRect(0, 0, 100, 50));
    const RangeInt2D after(CRect(30, -10, 130, 40));
    RangeInt2D gone;
    gone.Uncover(before, after);
    EXPECT_EQ(gone.m_range[0], RangeInt(0, 29));
    EXPECT_EQ(gone.m_range[1], RangeInt(41, 50));

    RangeInt2D same(before);
    same.Uncover(same, before);
    EXPECT_TRUE(same.m_range[0].IsEmpty());
    EXPECT_TRUE(same.m_range[1].IsEmpty());
}

}  // namespace
}  // namespace ZQ
