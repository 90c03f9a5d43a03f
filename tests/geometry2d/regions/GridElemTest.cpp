/*
 * Checks the element grid, which spreads point elements over cells by their coordinates, and its
 * searches for close points. PointGrid sets ranges and dimensions, calls Init and only then adds
 * points, and most tests start from it. Adding picks the cell, positions walk within one cell, and
 * the near-pair and duplicate searches compare points of the same cell only. The grid holds plain
 * pointers, so the points belong to the test.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/GridElem.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// An element grid of rows × cols cells over [0, w] × [0, h], holding the given points.
struct PointGrid {
    GridElem grid;
    // Owns the points that the grid refers to by plain pointer. The unique_ptr keeps each address
    // fixed while the vector grows.
    std::vector<std::unique_ptr<Point2D>> points;

    PointGrid(int rows, int cols, double w, double h, std::initializer_list<std::pair<double, double>> at)
    {
        // Axis 0 is x and axis 1 is y. The first cell index, counted by rows, follows x: in a 2 ×
        // 2 grid over [0, 2] × [0, 2] the point (1.5, 0.5) lies in cell (1, 0).
        grid.SetRange(0, 0, w);
        grid.SetRange(1, 0, h);
        grid.SetDimensions(rows, cols);
        grid.Init();
        for (const auto& [x, y] : at) {
            points.push_back(std::make_unique<Point2D>(x, y));
            grid.Add(0, points.back().get());
        }
    }
    Point2D* P(int i) { return points[static_cast<size_t>(i)].get(); }
};

TEST(GridElem_Sizing, DimensionsFollowThePointCountAndTheBoxShape)
{
    struct Case {
        double w, h;
        int n;
        int rows, cols;
    };
    // The cells follow the shape of the box: 30 × 10 gives 15 rows and 5 columns, both in the
    // ratio 3 to 1, and a square box with 50 points gives 7 × 7. A count of zero or below still
    // gives one cell.
    const Case cases[] = {
        {30, 10, 100, 15, 5}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, -4, 1, 1}, {10, 10, 50, 7, 7},
    };
    for (const Case& c : cases) {
        GridElem grid;
        grid.SetRange(0, 0, c.w);
        grid.SetRange(1, 0, c.h);
        grid.CalcuateDimensions(c.n);
        EXPECT_EQ(grid.GetRows(), c.rows) << c.n;
        EXPECT_EQ(grid.GetCols(), c.cols) << c.n;
    }
}

TEST(GridElem_Sizing, BoxOfNoSizeChangesNothing)
{
    GridElem grid;
    grid.SetRange(0, 2, 2);
    grid.SetRange(1, 3, 3);
    grid.SetDimensions(2, 3);
    // Both ranges have zero width, so there is no shape to derive and the 2 × 3 set before stays.
    grid.CalcuateDimensions(100);
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetCols(), 3);
}

TEST(GridElem_Content, PointsJoinTheCellOfTheirCoordinates)
{
    PointGrid g(2, 2, 2, 2, {{0.5, 0.5}, {1.5, 0.5}, {1.0, 1.0}});
    EXPECT_EQ(g.grid.GetCount(0), 3);
    EXPECT_EQ(g.grid.Get(0, 0)->GetCount(0), 1);
    EXPECT_EQ(g.grid.Get(1, 1)->GetCount(0), 1);  // on both knots: the upper cells
    // A category other than 0 and a null element are both ignored without an exception, unlike an
    // element that does not fit the grid.
    g.grid.Add(1, g.P(0));
    g.grid.Add(0, nullptr);
    EXPECT_EQ(g.grid.GetCount(0), 3);
    EXPECT_EQ(g.grid.GetCount(1), 0);

    g.grid.Remove(0, g.P(1));
    EXPECT_EQ(g.grid.Get(1, 0)->GetCount(0), 0);
    // The cells are emptied but keep their list objects; Reset is what drops the lists as well.
    g.grid.RemoveAllElems(0);
    EXPECT_EQ(g.grid.GetCount(0), 0);
    EXPECT_NE(g.grid.Get(0, 0)->m_pList, nullptr);
    g.grid.Reset();
    EXPECT_EQ(g.grid.Get(0, 0)->m_pList, nullptr);
}

TEST(GridElem_Content, ElementsThatAreNotPointsOrLieOutsideAreRefused)
{
    PointGrid g(2, 2, 2, 2, {});
    Point2D outside(3.0, 1.0);
    MLine line;
    // One is a point with x = 3 beyond the limit of 2, the other an element that is no point. Both
    // throw, and the count shows that neither was stored.
    for (Elemt* elem : {static_cast<Elemt*>(&outside), static_cast<Elemt*>(&line)})
        EXPECT_TRUE(test::ThrowsInvalidArg([&] { g.grid.Add(0, elem); })) << "accepted";
    EXPECT_EQ(g.grid.GetCount(0), 0);
    // Removing an element that lies outside the grid does nothing, where adding it throws.
    g.grid.Remove(0, &outside);
}

TEST(GridElem_Content, AddPointsListsEveryCellAsAddingThePointsOneByOne)
{
    // Points over three columns and rows, listed out of cell order, some cells holding several.
    const std::pair<double, double> at[] = {{2.5, 2.5}, {0.5, 0.5}, {2.2, 0.4}, {0.6, 0.7}, {1.5, 2.5},
                                            {2.7, 2.9}, {0.1, 1.1}, {2.1, 0.1}, {0.9, 0.2}, {3.0, 3.0}};
    // The same point objects go into both grids, one by one here and as a list into the other, so
    // the cells can be compared by pointer.
    PointGrid one(3, 3, 3, 3, {});
    PointGrid all(3, 3, 3, 3, {});
    CPtrList list;
    for (const auto& [x, y] : at) {
        one.points.push_back(std::make_unique<Point2D>(x, y));
        one.grid.Add(0, one.points.back().get());
        list.AddTail(one.points.back().get());
    }
    // A null entry in the list is skipped and does not refuse the rest.
    list.AddTail(static_cast<void*>(nullptr));
    all.grid.AddPoints(list);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
            GridRectElem* a = one.grid.Get(i, j);
            GridRectElem* b = all.grid.Get(i, j);
            ASSERT_EQ(a->GetCount(0), b->GetCount(0));
            // The counts are already known to be equal, so stopping when either position runs out
            // still covers both lists. Points that share a cell must come in the same order too.
            for (POSITION pa = a->GetHeadPosition(), pb = b->GetHeadPosition(); pa && pb;)
                EXPECT_EQ(a->GetNext(0, pa), b->GetNext(0, pb));
        }
    }

    // A point outside the grid refuses the whole list.
    Point2D inside(0.5, 0.5);
    Point2D outside(3.5, 1.0);
    CPtrList refused;
    // The valid point stands first in the list, yet it must not be left in the grid when the
    // second one throws.
    refused.AddTail(&inside);
    refused.AddTail(&outside);
    PointGrid none(3, 3, 3, 3, {});
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { none.grid.AddPoints(refused); }));
    EXPECT_EQ(none.grid.GetCount(0), 0);
}

TEST(GridElem_Content, PointsOnTheUpperLimitsLieInTheLastCells)
{
    struct Case {
        double x, y;
        int i, j;
    };
    // The inner knots are at 5. A value on an inner knot goes to the upper cell, and the upper
    // limit 10, which has no cell above it, goes to the last: (10, 5) lies in (1, 1) and (10, 2)
    // in (1, 0).
    const Case cases[] = {{10, 10, 1, 1}, {10, 5, 1, 1}, {10, 2, 1, 0}, {3, 10, 0, 1}, {0, 10, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PointGrid g(2, 2, 10, 10, {{c.x, c.y}});
        EXPECT_EQ(g.grid.Get(c.i, c.j)->GetCount(0), 1);
        EXPECT_EQ(g.grid.GetCount(0), 1);
        // Removal has to reach the cell that Add chose, also for a point on the limit.
        g.grid.Remove(0, g.P(0));
        EXPECT_EQ(g.grid.GetCount(0), 0);
    }
    PointGrid g(2, 2, 10, 10, {});
    Point2D beyond(10.001, 5);
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { g.grid.Add(0, &beyond); }));
}

TEST(GridElem_Positions, WalkACellAndRemoveAtAPosition)
{
    PointGrid g(2, 2, 2, 2, {{0.2, 0.2}, {0.4, 0.4}});
    GridElem::XPosn posn;
    // A new XPosn refers to cell (0, 0), so only the position within the cell is set.
    posn.m_pos = g.grid.Get(0, 0)->GetHeadPosition();
    EXPECT_EQ(g.grid.GetAtPosn(posn), g.P(0));
    // GetNext returns the element at the position and then advances it, so the next read sees
    // P(1), and that is the element RemoveAt takes out.
    EXPECT_EQ(g.grid.GetNext(posn), g.P(0));
    EXPECT_EQ(g.grid.GetAtPosn(posn), g.P(1));
    g.grid.RemoveAt(0, posn.m_index, posn.m_pos);
    EXPECT_EQ(g.grid.GetCount(0), 1);

    GridElem::XPosn outside;
    outside.m_index.Set(5, 0);
    // An index outside the 2 × 2 cells gives null, not an exception.
    EXPECT_EQ(g.grid.GetAtPosn(outside), nullptr);
    POSITION none = nullptr;
    EXPECT_EQ(g.grid.GetNext(0, NPair(1, 1), none), nullptr);  // a cell without a list
}

TEST(GridElem_NearPoints, OnePairPerCellAndNeverAcrossCells)
{
    // Cell (0, 0) holds two near pairs; the pair across the knot x = 1 is nearer still.
    PointGrid g(2, 2, 2, 2, {{0.1, 0.1}, {0.15, 0.1}, {0.5, 0.5}, {0.55, 0.5}, {0.99, 1.5}, {1.01, 1.5}});
    BiNearSet<Point2D> set;
    // Both pairs in cell (0, 0) are 0.05 apart, but a cell gives one pair, here P(0) with P(1).
    // The last two points are only 0.02 apart and are not compared, as they lie in cells (0, 1)
    // and (1, 1).
    EXPECT_TRUE(g.grid.CompileNearPoints(0.1, set));
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetHead()->m_pFirst, g.P(0));
    EXPECT_EQ(set.GetHead()->m_pSecond, g.P(1));
    EXPECT_NEAR(set.GetHead()->m_dValue, 0.05, 1e-12);

    GridElem none;
    // A grid that was never set up reports false.
    EXPECT_FALSE(none.CompileNearPoints(1.0, set));
    EXPECT_EQ(set.AddPair(g.P(0), nullptr, 0.0), nullptr);
}

TEST(GridElem_NearPoints, ToleranceIsInclusiveForNearPairsStrictForDuplicates)
{
    PointGrid g(1, 1, 2, 2, {{0.5, 0.5}, {0.75, 0.5}});
    BiNearSet<Point2D> set;
    // The points are exactly 0.25 apart, a value that binary floating point holds without
    // rounding. The near search accepts a distance equal to the tolerance, while the duplicate
    // search needs a larger one such as 0.26.
    EXPECT_TRUE(g.grid.CompileNearPoints(0.25, set));
    NPair cell;
    RangePos pos;
    EXPECT_FALSE(g.grid.FondNextDuplicate(0, 0.25, cell, pos));
    EXPECT_TRUE(g.grid.FondNextDuplicate(0, 0.26, cell, pos));
    EXPECT_FALSE(g.grid.FondNextDuplicate(1, 0.26, cell, pos));
}

TEST(GridElem_Duplicates, SearchResumesAfterEachPairAndMovesOnThroughTheCells)
{
    // Cell (0, 0): p0 near p1 and p2; cell (1, 0): p3 near p4; cell (0, 1): nothing.
    PointGrid g(2, 2, 2, 2, {{0.1, 0.1}, {0.1, 0.11}, {0.11, 0.1}, {1.5, 0.5}, {1.5, 0.51}, {0.5, 1.5}});
    // These two carry the state of the search: each call continues behind the pair they describe,
    // so the loop must pass them on unchanged.
    NPair cell;
    RangePos pos;
    std::vector<std::pair<Elemt*, Elemt*>> found;
    while (g.grid.FondNextDuplicate(0, 0.05, cell, pos)) {
        GridRectElem* c = g.grid.Get(cell[0], cell[1]);
        found.emplace_back(c->GetAt(0, pos.m_posFirst), c->GetAt(0, pos.m_posLast));
    }
    // The first point of a pair stays while the second moves on, so three points close together
    // give all three pairs. P(1) and P(2) are about 0.014 apart, still below 0.05.
    const std::vector<std::pair<Elemt*, Elemt*>> want = {
        {g.P(0), g.P(1)}, {g.P(0), g.P(2)}, {g.P(1), g.P(2)}, {g.P(3), g.P(4)}};
    EXPECT_EQ(found, want);

    // A start cell outside the grid ends the search at once with false.
    NPair outside(3, 3);
    pos.Reset();
    EXPECT_FALSE(g.grid.FondNextDuplicate(0, 0.05, outside, pos));
}

}  // namespace
}  // namespace ZQ
