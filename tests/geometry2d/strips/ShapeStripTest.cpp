#include "shared/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/regions/Rectangle.h"
#include "tests/geometry2d/strips/MLineStripFixture.h"

namespace ZQ::test {
namespace {

using Strings = std::vector<std::string>;
using ShapeStrip = MLineStripTest;

TEST_F(ShapeStrip, RectangleGivesItsCornersAsAClosedPointStrip)
{
    const Rectangle box(1, 3, 2, 5);
    box.GetStrip(strip);
    EXPECT_EQ(Points(strip), (Strings{"1,2", "3,2", "3,5", "1,5"}));
    EXPECT_TRUE(strip.IsPointStrip(false));
    EXPECT_TRUE(strip.IsClosed());
}

TEST_F(ShapeStrip, CornerLinesFormAStripThatRefersToThem)
{
    Point2D a(0, 0), b(1, 0), c(1, 1);
    MLine first(&a, &b);
    MLine second(&b, &c);
    const Corner2D corner(&first, &second);
    strip.AddPoint(9, 9, MLine::eTypeLine, false);
    strip.ClearAll();
    corner.GetStrip(strip, false);
    EXPECT_EQ(Points(strip), (Strings{"0,0", "1,0", "1,1"}));
    EXPECT_EQ(strip.GetHead(), &first);
    EXPECT_TRUE(strip.IsValid());

    corner.GetStrip(strip, true);
    EXPECT_EQ(Points(strip), (Strings{"1,1", "1,0", "0,0"}));
    EXPECT_EQ(Elements(strip), (Strings{"1,1>1,0", "1,0>0,0"}));
    strip.RemoveAll();
}

}  // namespace
}  // namespace ZQ::test
