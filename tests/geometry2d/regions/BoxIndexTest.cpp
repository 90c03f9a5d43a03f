#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry2d/regions/BoxIndex.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

using Box = BoxIndex::Box;

// The items whose boxes meet the query, by looking at every one.
std::vector<uint32_t> AllThatMeet(const std::vector<Box>& boxes, const Box& query)
{
    std::vector<uint32_t> items;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Meets(query))
            items.push_back(i);
    return items;
}

// Short boxes along a circle, as a polygon's sides lie, with a few long ones across it, points among them, and
// boxes that share edges and corners exactly.
std::vector<Box> DrawBoxes(SeededRandom& random, double dOffset, double dSize)
{
    std::vector<Box> boxes;
    for (int i = 0; i < 400; ++i) {
        const double a = random.Angle();
        const double x = dOffset + dSize * std::cos(a);
        const double y = dOffset + dSize * std::sin(a);
        const double w = random.Chance(0.1) ? 0.0 : dSize * random.Uniform(0.0, 0.02);
        const double h = random.Chance(0.1) ? 0.0 : dSize * random.Uniform(0.0, 0.02);
        boxes.push_back({x, y, x + w, y + h});
        if (random.Chance(0.2))
            boxes.push_back({x + w, y + h, x + 2 * w, y + 2 * h});
    }
    for (int i = 0; i < 5; ++i) {
        const double y = dOffset + dSize * random.Uniform(-1.0, 1.0);
        boxes.push_back({dOffset - dSize, y, dOffset + dSize, y});
    }
    return boxes;
}

TEST(BoxIndex_Find, AnswersTheItemsWhoseBoxesMeetTheQueryTouchingIncluded)
{
    SeededRandom random;
    for (const double dOffset : {0.0, 1e6, -1e12}) {
        for (const double dSize : {1e-3, 1.0, 1e5}) {
            SCOPED_TRACE(testing::Message() << "offset " << dOffset << ", size " << dSize);
            std::vector<Box> boxes = DrawBoxes(random, dOffset, dSize);
            BoxIndex index;
            index.Build(boxes);
            // Items added later are found as well as those the index was built from.
            for (int i = 0; i < 50; ++i) {
                const Box& b = boxes[static_cast<size_t>(random.Int(0, 399))];
                const Box piece{b.xmin, b.ymin, 0.5 * (b.xmin + b.xmax), 0.5 * (b.ymin + b.ymax)};
                EXPECT_EQ(index.Add(piece), boxes.size());
                boxes.push_back(piece);
            }
            std::vector<uint32_t> found;
            for (const Box& b : boxes) {
                // Every box as a query (it meets itself and whatever shares an edge or a corner with it), and
                // its corner as a point.
                index.Find(b, found);
                EXPECT_EQ(found, AllThatMeet(boxes, b));
                const Box corner{b.xmax, b.ymax, b.xmax, b.ymax};
                index.Find(corner, found);
                EXPECT_EQ(found, AllThatMeet(boxes, corner));
            }
            const Box wide{dOffset - 2 * dSize, dOffset - 2 * dSize, dOffset + 2 * dSize, dOffset + 2 * dSize};
            index.Find(wide, found);
            EXPECT_EQ(found.size(), boxes.size());
            const Box apart{dOffset + 3 * dSize, dOffset, dOffset + 4 * dSize, dOffset};
            index.Find(apart, found);
            EXPECT_TRUE(found.empty());
        }
    }
}

TEST(BoxIndex_Find, ABoxOrQueryThatIsNotANumberMeetsEverything)
{
    const double nan = std::nan("");
    BoxIndex index;
    index.Build({{0, 0, 1, 1}, {nan, 0, 1, 1}, {5, 5, 6, 6}});
    std::vector<uint32_t> found;
    index.Find({10, 10, 11, 11}, found);
    EXPECT_EQ(found, (std::vector<uint32_t>{1}));
    index.Find({nan, nan, nan, nan}, found);
    EXPECT_EQ(found, (std::vector<uint32_t>{0, 1, 2}));
    index.Find({-HUGE_VAL, 0, HUGE_VAL, 0.5}, found);
    EXPECT_EQ(found, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(BoxIndex_Find, AnIndexOfPointsOrOfNothingAnswers)
{
    std::vector<uint32_t> found;
    BoxIndex empty;
    empty.Build({});
    empty.Find({0, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());

    BoxIndex points;
    points.Build({{1, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 2, 1}});
    points.Find({1, 1, 1, 1}, found);
    EXPECT_EQ(found, (std::vector<uint32_t>{0, 1}));
}

// The pairs (i, j) of a's box i that Find of b's box j in an index of a answers, in b's order.
std::vector<std::pair<uint32_t, uint32_t>> PairsFoundOneByOne(const std::vector<Box>& a, const std::vector<Box>& b)
{
    BoxIndex index;
    index.Build(a);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<uint32_t> found;
    for (uint32_t j = 0; j < b.size(); ++j) {
        index.Find(b[j], found);
        for (const uint32_t i : found)
            pairs.emplace_back(i, j);
    }
    return pairs;
}

// Whichever list is the shorter, the pairs are those of looking up every box of the second in an index of the
// first, in that order: boxes that are not numbers included, on either side. The shorter list has some tens of
// boxes, or so few that each is looked at.
TEST(BoxIndex_FindPairs, AnswersWhatFindOfEachSecondBoxInTheFirstAnswersInItsOrder)
{
    SeededRandom random;
    const double nan = std::nan("");
    std::vector<Box> many = DrawBoxes(random, 0.0, 1.0);
    many.push_back({nan, 0, 1, 1});
    for (const size_t nFew : {20, 4}) {
        for (const bool bManyFirst : {true, false}) {
            std::vector<Box> few(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(nFew));
            few.push_back({0, nan, 0, nan});
            few.push_back({-HUGE_VAL, 0, HUGE_VAL, 0});
            SCOPED_TRACE(testing::Message() << (bManyFirst ? "many first, " : "few first, ") << few.size() << " few");
            const std::vector<Box>& a = bManyFirst ? many : few;
            const std::vector<Box>& b = bManyFirst ? few : many;
            const std::vector<std::pair<uint32_t, uint32_t>> expected = PairsFoundOneByOne(a, b);
            std::vector<std::pair<uint32_t, uint32_t>> pairs{{7, 7}};
            BoxIndex::FindPairs(a, b, pairs);
            EXPECT_EQ(pairs, expected);
        }
    }
}

// A loop of a few sides, and boxes inside it as a plate's holes lie: the pairs are those of looking at every side for
// each box, also for boxes that touch a side exactly, reach a hair past its inner edge, lie across the middle, are
// not numbers or not finite, and for sides that lie across the middle or are not finite themselves.
TEST(BoxIndex_FindPairs, AFewSidesAroundManyBoxesMeetThoseTheyTouch)
{
    const double nan = std::nan("");
    const double w = 1e-9;
    const double s = 1e3;
    const std::vector<Box> frame = {{-1 - w, -1 - w, s + 1 + w, -1 + w},
                                    {s + 1 - w, -1 - w, s + 1 + w, s + 1 + w},
                                    {-1 - w, s + 1 - w, s + 1 + w, s + 1 + w},
                                    {-1 - w, -1 - w, -1 + w, s + 1 + w}};
    std::vector<std::vector<Box>> loops = {frame};
    // Turned as a diamond, its sides' boxes reach across the middle.
    loops.push_back({{0, 0, s, s}, {0, s, s, 2 * s}, {-s, 0, 0, s}, {-s, s, 0, 2 * s}});
    // A side across the middle, and one that is not finite.
    loops.push_back(frame);
    loops.back().push_back({s / 2, s / 2, s / 2, s / 2});
    loops.push_back(frame);
    loops.back().push_back({-HUGE_VAL, 0, -HUGE_VAL, 0});
    // A side that is not a number: the inside is left as it was.
    loops.push_back(frame);
    loops.back()[1].xmin = nan;
    SeededRandom random;
    std::vector<Box> boxes;
    for (int i = 0; i < 2000; ++i) {
        const double x = random.Uniform(-2.0, s + 2.0);
        const double y = random.Uniform(-2.0, s + 2.0);
        boxes.push_back({x, y, x + random.Uniform(0.0, 1.0), y + random.Uniform(0.0, 1.0)});
    }
    const double inner = -1 + w;
    const double outer = s + 1 - w;
    for (const double d : {0.0, std::nextafter(inner, HUGE_VAL) - inner, w, 1.0})
        for (const Box& b : {Box{inner + d, 0, 5, 5}, Box{0, inner + d, 5, 5}, Box{5, 5, outer - d, 6},
                             Box{5, 5, 6, outer - d}, Box{inner + d, inner + d, outer - d, outer - d}})
            boxes.push_back(b);
    boxes.push_back({nan, 0, 1, 1});
    boxes.push_back({0, 0, HUGE_VAL, 1});
    boxes.push_back({-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL});
    for (std::size_t n = 0; n < loops.size(); ++n) {
        for (const bool bLoopFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "loop " << n << (bLoopFirst ? ", loop first" : ", boxes first"));
            const std::vector<Box>& a = bLoopFirst ? loops[n] : boxes;
            const std::vector<Box>& b = bLoopFirst ? boxes : loops[n];
            const std::vector<std::pair<uint32_t, uint32_t>> expected = PairsFoundOneByOne(a, b);
            std::vector<std::pair<uint32_t, uint32_t>> pairs;
            BoxIndex::FindPairs(a, b, pairs);
            EXPECT_EQ(pairs, expected);
            // Boxes touching the frame's inner edges meet it.
            if (n == 0) {
                EXPECT_GT(pairs.size(), 10u);
            }
        }
    }
}

}  // namespace
}  // namespace ZQ::test
