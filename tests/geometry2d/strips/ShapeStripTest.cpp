/*
 * Checks what a rectangle, a corner of two lines and a triangle put into a strip, by reading its
 * points and elements back as text. A stray point 9,9 goes in first where old content must not
 * show up in the result.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/regions/Triangle2D.h"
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
    // The lines and their points are locals of this test, so the strip lets go of them before they
    // go out of scope.
    strip.RemoveAll();
}

TEST_F(ShapeStrip, SecantBiangleIsAnArcOverTheLongestSideAndItsChord)
{
    Point2D v0(0, 0), v1(4, 0), apex(2, 1);
    Triangle2D triangle;
    triangle.m_pCorn[0] = &v1;
    triangle.m_pCorn[1] = &apex;
    triangle.m_pCorn[2] = &v0;  // the longest side runs from corner 2 to corner 0
    strip.AddPoint(9, 9, MLine::eTypeLine, false);
    // The two sides at the apex are about 2.24 long and the third is 4, so the arc runs from 4,0
    // over the apex to 0,0 and the chord leads back.
    ASSERT_TRUE(strip.DefineSecantBiangle(triangle));
    EXPECT_EQ(Elements(strip), (Strings{"a4,0>0,0", "0,0>4,0"}));
    EXPECT_EQ(Points(strip), (Strings{"4,0", "0,0"}));
    EXPECT_TRUE(strip.IsValid());
    const auto* arc = static_cast<const MArc*>(strip.GetHead());
    EXPECT_NEAR(arc->DistSegm(apex, nullptr), 0, 1e-9);
}

}  // namespace
}  // namespace ZQ::test
