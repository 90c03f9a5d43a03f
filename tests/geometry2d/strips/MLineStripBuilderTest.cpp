/*
 * Checks that the builder lays a new run of points over those a strip already has, and appends
 * once they run out. Each test binds a builder to the fixture's strip, feeds it points in order
 * and then compares the strip's points and elements as text. A builder without a strip takes
 * points and does nothing.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/strips/MLineStripBuilder.h"
#include "tests/geometry2d/strips/MLineStripFixture.h"

namespace ZQ::test {
namespace {

using Strings = std::vector<std::string>;
using MLineStripBuilder_Point = MLineStripTest;

TEST_F(MLineStripBuilder_Point, ReusesThePointsThenAppends)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}})
        strip.AddPoint(x, y, MLine::eTypeArc, false);
    const Point2D* first = strip.GetConnectors().GetHead();
    MLineStripBuilder builder(&strip);
    // The first point ends no element, so there is no position to report. The second and third end
    // the head and tail elements; the fourth is past the old points and is appended, which gives
    // null again.
    builder.Point(0, 1, MLine::eTypeLine);
    EXPECT_EQ(builder.GetElementPosition(), nullptr);
    builder.Point(1, 1, MLine::eTypeLine);
    EXPECT_EQ(builder.GetElementPosition(), strip.GetHeadPosition());
    builder.Point(2, 1, MLine::eTypeLine);
    EXPECT_EQ(builder.GetElementPosition(), strip.GetTailPosition());
    builder.Point(3, 1, MLine::eTypeLine);
    EXPECT_EQ(builder.GetElementPosition(), nullptr);
    EXPECT_EQ(strip.GetConnectors().GetHead(), first);
    EXPECT_EQ(Points(strip), (Strings{"0,1", "1,1", "2,1", "3,1"}));
    // Existing elements keep their kind; only the appended one takes the builder's.
    EXPECT_EQ(Elements(strip), (Strings{"a0,1>1,1", "a1,1>2,1", "2,1>3,1"}));
}

TEST_F(MLineStripBuilder_Point, FillsAnEmptyStripAndIgnoresNoStrip)
{
    MLineStripBuilder unbound;
    unbound.Point(1, 1, MLine::eTypeLine);
    unbound.Init(nullptr);
    EXPECT_EQ(unbound.GetStrip(), nullptr);

    MLineStripBuilder builder(&strip);
    builder.Point(0, 0, MLine::eTypeLine);
    builder.Point(1, 0, MLine::eTypeLine);
    EXPECT_EQ(Elements(strip), (Strings{"0,0>1,0"}));
    // The copy is bound to the same strip; constructing it afresh unbinds the copy and leaves the
    // original bound.
    MLineStripBuilder copy = builder;
    copy.Construct();
    EXPECT_EQ(copy.GetStrip(), nullptr);
    EXPECT_EQ(builder.GetStrip(), &strip);
}

}  // namespace
}  // namespace ZQ::test
