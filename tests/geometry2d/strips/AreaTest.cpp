#include "generation/Generation.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/strips/PolylineCases.h"
#include "tests/support/Throws.h"

namespace ZQ::test {
namespace {


void FillOuter(Area& area, Corners corners)
{
    std::unique_ptr<MLineStrip> pLoop(NewLoop(corners));
    area.Replicate(*pLoop, nullptr, false);
    pLoop->ClearAll();
}

constexpr Corners kOuter = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
constexpr Corners kHoleCcw = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};
constexpr Corners kHoleCw = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};

// The square [0, 10]^2 with the hole [4, 6]^2.
class AreaTest : public ::testing::TestWithParam<bool> {
protected:
    AreaTest()
    {
        FillOuter(area, kOuter);
        area.AddLoop(NewLoop(GetParam() ? kHoleCw : kHoleCcw));
    }

    Area area;
};

TEST_P(AreaTest, LoopsByIndex)
{
    EXPECT_EQ(area.GetLoop(-1), nullptr);
    EXPECT_EQ(area.GetLoop(0), &area);
    ASSERT_NE(area.GetLoop(1), nullptr);
    EXPECT_EQ(area.GetLoop(1)->GetElementCount(), 4);
    EXPECT_EQ(area.GetLoop(2), nullptr);
}

// A hole put straight into the loop array is the area's like one handed to AddLoop: it is loop 2, cut out of the
// region, and freed with the area. The array reads only the holes it has.
TEST_P(AreaTest, TheLoopArrayHoldsTheHoles)
{
    MLineStrip* pSecond = NewLoop({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    area.m_arrLoops.Add(pSecond);
    EXPECT_EQ(area.GetLoopCount(), 2);
    EXPECT_EQ(area.m_arrLoops[0], area.GetLoop(1));
    EXPECT_EQ(area.GetLoop(2), pSecond);
    EXPECT_EQ(area.GetPointLocation(Point2D(1.5, 1.5), false, nullptr), MLineStrip::eLocnOutside);
    EXPECT_TRUE(ThrowsPointer<CInvalidArgException>([&] { area.m_arrLoops.GetAt(2); }));
    EXPECT_TRUE(ThrowsPointer<CInvalidArgException>([&] { area.m_arrLoops.GetAt(-1); }));
}

// The hole is cut out of the region whichever way it runs.
TEST_P(AreaTest, PointLocationCutsOutTheHoles)
{
    struct Case {
        Point2D point;
        MLineStrip::ELocn eLocn;
        int nExternal;
    };
    const Case cases[] = {
        {Point2D(2, 2), MLineStrip::eLocnInside, 1},
        {Point2D(5, 5), MLineStrip::eLocnOutside, -1},
        {Point2D(5, 4), MLineStrip::eLocnOnElement, -1},
        {Point2D(6, 6), MLineStrip::eLocnAtPoint, -1},
        {Point2D(0, 5), MLineStrip::eLocnOnElement, 1},
        {Point2D(12, 5), MLineStrip::eLocnOutside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.m_x << ", " << c.point.m_y << ")");
        EXPECT_EQ(area.GetPointLocation(c.point, false, nullptr), c.eLocn);
        EXPECT_EQ(area.FindExternalLoop(c.point), c.nExternal);
    }
}

// Each area owns its copy: changing or freeing the source leaves the copy whole.
TEST_P(AreaTest, CopyOwnsItsOwnElements)
{
    Area copy;
    FillOuter(copy, {{20, 20}, {30, 20}, {25, 30}});
    copy.Copy(area);
    area.GetConnectors().GetHead()->Set(-5, -5);
    area.ClearAll();

    ASSERT_EQ(copy.GetLoopCount(), 1);
    EXPECT_EQ(copy.GetElementCount(), 4);
    EXPECT_TRUE(copy.IsClosed());
    EXPECT_EQ(copy.GetConnectors().GetHead()->m_x, 0.0);
    EXPECT_EQ(copy.GetPointLocation(Point2D(2, 2), false, nullptr), MLineStrip::eLocnInside);
    EXPECT_EQ(copy.GetPointLocation(Point2D(5, 5), false, nullptr), MLineStrip::eLocnOutside);
}

// RemoveAll hands every element of every loop to the caller; the area frees nothing of them afterwards.
TEST_P(AreaTest, RemoveAllHandsTheElementsOver)
{
    std::vector<MLine*> lines;
    std::vector<Point2D*> points;
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        MLineStrip& loop = *area.GetLoop(i);
        for (POSITION pos = loop.GetHeadPosition(); pos;)
            lines.push_back(loop.GetNext(pos));
        for (POSITION pos = loop.GetConnectors().GetHeadPosition(); pos;)
            points.push_back(loop.GetConnectors().GetNext(pos));
    }
    area.RemoveAll();
    EXPECT_TRUE(area.IsEmptyStrip());
    EXPECT_EQ(area.GetLoopCount(), 0);
    for (MLine* e : lines)
        delete e;
    for (Point2D* p : points)
        delete p;
}

TEST_P(AreaTest, SelectsEveryLoop)
{
    area.SetSelectedAll(true);
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        MLineStrip& loop = *area.GetLoop(i);
        for (POSITION pos = loop.GetHeadPosition(); pos;)
            EXPECT_TRUE(loop.GetNext(pos)->IsSelected());
        EXPECT_TRUE(loop.IsAnyPointSelected());
    }
}

INSTANTIATE_TEST_SUITE_P(HoleEitherWay, AreaTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Clockwise" : "CounterClockwise"; });

}  // namespace
}  // namespace ZQ::test
