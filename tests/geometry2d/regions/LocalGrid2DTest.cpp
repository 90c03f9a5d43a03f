/*
 * Checks a grid of cells over a rectangle, from the storage of the cells up to the search for
 * cells that cover a shape. Most tests build a small indexed grid with cells of simple size, so
 * that the expected indices can be worked out by hand. The first index runs along x and the second
 * along y. Positions are turned into indices, indices into cells or boxes, and sets of cells are
 * then asked whether they cover a point or a triangle.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Grid2DDword.h"
#include "geometry2d/regions/GridPoint2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/RangeInt.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// A grid of rows × cols cells over [x0, x1] × [y0, y1], indexed.
struct DwordGrid : Grid2DDword {
    // Rows divide the x range and cols the y range. Init comes last because SetDimensions clears
    // the initialised flag, and the cells get their indices for the final dimensions.
    DwordGrid(int rows, int cols, double x0, double x1, double y0, double y1)
    {
        SetRange(0, x0, x1);
        SetRange(1, y0, y1);
        SetDimensions(rows, cols);
        Init();
    }
};

TEST(Matr_Sizing, SameNumbersKeepCellsAndClearTheInitialisedFlag)
{
    DwordGrid grid(3, 2, 0, 3, 0, 2);
    ASSERT_TRUE(grid.m_bInitialised);
    grid.Elem(2, 1).Set(7);
    grid.SetDimensions(3, 2);
    EXPECT_FALSE(grid.m_bInitialised);
    EXPECT_EQ(grid.Elem(2, 1).m_dwValue, 7u);
    // The call on the base class returns whether the cells were replaced. Equal numbers replace
    // nothing, so the value 7 above survives.
    EXPECT_FALSE(grid.Matr<GridRectDword>::SetDimensions(3, 2));
}

TEST(Matr_Sizing, ShrinkingKeepsTheOldCellsGrowingReplacesThem)
{
    Matr<GridRectDword> m;
    EXPECT_TRUE(m.SetDimensions(3, 3));
    m.Elem(0, 1).Set(5);
    // False means that the old cells are still in use, so the 5 is still there. Growing to 4 by 3
    // returns true and brings new cells with value 0.
    EXPECT_FALSE(m.SetDimensions(2, 2));
    EXPECT_EQ(m.GetRows(), 2);
    EXPECT_EQ(m.GetDim(1), 2);
    EXPECT_EQ(m.Elem(0, 1).m_dwValue, 5u);
    EXPECT_TRUE(m.SetDimensions(4, 3));
    EXPECT_EQ(m.Elem(0, 1).m_dwValue, 0u);
    EXPECT_EQ(m.GetSize(0), 4);
    EXPECT_EQ(m.GetSize(1), 3);
}

TEST(Matr_Sizing, NegativeNumbersAreRefused)
{
    Matr<GridRectDword> m;
    m.SetDimensions(2, 2);
    // The refusal comes before any change, so the matrix keeps its two rows.
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { m.SetDimensions(-1, 2); }));
    EXPECT_EQ(m.GetRows(), 2);
}

TEST(Grid2DDword_Values, ResetClearsEveryValue)
{
    DwordGrid grid(2, 3, 0, 2, 0, 3);
    grid.Get(1, 2)->Set(9);
    grid.Get(0, 0)->Set(4);
    grid.Reset();
    EXPECT_EQ(grid.Get(1, 2)->m_dwValue, 0u);
    EXPECT_EQ(grid.Get(0, 0)->m_dwValue, 0u);
}

TEST(LocalGrid2D_Init, EveryCellKnowsItsIndex)
{
    DwordGrid grid(3, 2, 0, 3, 0, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(grid.Elem(i, j).m_index, NPair(i, j));
}

TEST(LocalGrid2D_Walk, IncrementRunsAlongXThenY)
{
    DwordGrid grid(3, 2, 0, 3, 0, 2);
    // (2, 0) is the end of the first run along x, so the next cell is (0, 1).
    NPair index(2, 0);
    ASSERT_TRUE(grid.Increment(index));
    EXPECT_EQ(index, NPair(0, 1));
    // From the last cell there is no next one: the result is false and the index stays, so a loop
    // can stop on the result.
    index.Set(2, 1);
    EXPECT_FALSE(grid.Increment(index));
    EXPECT_EQ(index, NPair(2, 1));
}

TEST(LocalGrid2D_Walk, AdvanceStaysInsideTheGrid)
{
    struct Case {
        NPair from;
        unsigned char axis;
        // eTriTrue steps up, eTriFalse steps down and eTriUndef does not move. A step over the
        // border or along an axis other than 0 and 1 also returns false with the index unchanged.
        ETri direction;
        bool moved;
        NPair to;
    };
    const Case cases[] = {
        {{1, 1}, 0, eTriTrue, true, {2, 1}},  {{2, 1}, 0, eTriTrue, false, {2, 1}},
        {{1, 1}, 1, eTriFalse, true, {1, 0}}, {{1, 0}, 1, eTriFalse, false, {1, 0}},
        {{1, 0}, 2, eTriTrue, false, {1, 0}}, {{1, 0}, 0, eTriUndef, false, {1, 0}},
    };
    DwordGrid grid(3, 2, 0, 3, 0, 2);
    for (const Case& c : cases) {
        NPair index = c.from;
        EXPECT_EQ(grid.Advance(index, c.axis, c.direction), c.moved);
        EXPECT_EQ(index, c.to);
    }
}

TEST(LocalGrid2D_Index, SafeIndexIsLimitedPlainIndexIsNot)
{
    DwordGrid grid(4, 2, 0, 4, 0, 2);
    // The safe index is pulled to the nearest cell: -3.0 gives 0 and 9.0 gives 3, the last of
    // four.
    EXPECT_EQ(grid.GetIndexSafe(0, -3.0), 0);
    EXPECT_EQ(grid.GetIndexSafe(0, 9.0), 3);
    const double below[2] = {-3.0, 1.0};
    const double above[2] = {9.0, 1.0};
    // The plain index is left outside the grid, which is what lets InRange tell that the point is
    // not in it.
    EXPECT_LT(grid.GetIndex(below)[0], 0);
    EXPECT_GT(grid.GetIndex(above)[0], 3);
    EXPECT_FALSE(grid.InRange(grid.GetIndex(above)));
}

TEST(LocalGrid2D_Index, PointOnAKnotBelongsToTheUpperCell)
{
    DwordGrid grid(4, 2, 0, 4, 0, 2);
    // The cells are 1 wide, so x = 2.0 is the line between cells 1 and 2 and counts for cell 2. In
    // y, 0.5 is inside cell 0.
    const double p[2] = {2.0, 0.5};
    GridPoint2D gp;
    grid.GetPointLocation(p, gp);
    NPair index;
    gp.GetIndex(index);
    EXPECT_EQ(index, NPair(2, 0));
    EXPECT_TRUE(gp.IsOnKnot(0));
    EXPECT_FALSE(gp.IsOnKnot(1));
    // Both flags start with the opposite of the expected result, so GetBox must write each of
    // them.
    bool onKnot[2] = {false, true};
    EXPECT_EQ(&grid.GetBox(p, onKnot), grid.GetPtr(2, 0));
    EXPECT_TRUE(onKnot[0]);
    EXPECT_FALSE(onKnot[1]);
}

TEST(LocalGrid2D_Index, CellOutsideTheGridIsRefused)
{
    DwordGrid grid(2, 2, 0, 2, 0, 2);
    const double outside[2] = {5.0, 1.0};
    // GetBox and GetAt return references and throw for a cell outside. Get returns a pointer and
    // gives null instead.
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { grid.GetBox(outside); }));
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { grid.GetAt(NPair(0, 2)); }));
    EXPECT_EQ(grid.Get(2, 0), nullptr);
}

TEST(LocalGrid2D_Boxes, CellBoxesKnotsAndSizes)
{
    DwordGrid grid(4, 2, 0, 4, 10, 14);
    RangeR12D box;
    // The cells are 1 wide and (14 - 10) / 2 = 2 high, so cell (1, 1) covers 1 to 2 in x and 12 to
    // 14 in y.
    grid.GetRect(NPair(1, 1), box);
    EXPECT_DOUBLE_EQ(box[0].GetMin(), 1.0);
    EXPECT_DOUBLE_EQ(box[0].GetMax(), 2.0);
    EXPECT_DOUBLE_EQ(box[1].GetMin(), 12.0);
    EXPECT_DOUBLE_EQ(box[1].GetMax(), 14.0);
    double corner[2];
    grid.GetBoxLocation(NPair(3, 1), corner);
    EXPECT_DOUBLE_EQ(corner[0], 3.0);
    EXPECT_DOUBLE_EQ(corner[1], 12.0);
    EXPECT_DOUBLE_EQ(grid.GetBoxSize(0), 1.0);
    // Without an axis the larger of the two cell sizes, 1 and 2, is returned.
    EXPECT_DOUBLE_EQ(grid.GetBoxSize(), 2.0);
    EXPECT_FALSE(grid.IsValid());
    // Four columns make the cells 1 by 1 in place of 1 by 2, and the grid becomes valid.
    grid.SetDimensions(4, 4);
    EXPECT_TRUE(grid.IsValid());
}

TEST(LocalGrid2D_Membership, ClosedCellBoxesAndGridWithoutCells)
{
    DwordGrid grid(2, 2, 0, 2, 0, 2);
    // x = 1.0 is the border between two cells. The closed test accepts both, while In gives the
    // point to the upper cell only, so that cells do not share points.
    const double onLine[2] = {1.0, 0.5};
    EXPECT_TRUE(grid.IsInClosed(onLine, NPair(0, 0)));
    EXPECT_TRUE(grid.IsInClosed(onLine, NPair(1, 0)));
    EXPECT_FALSE(grid.In(onLine, NPair(0, 0)));
    EXPECT_TRUE(grid.In(onLine, NPair(1, 0)));
    // The second argument moves the borders inwards. With 0.25 the range is 0.25 to 1.75 and holds
    // the point, with 1.5 nothing is left.
    EXPECT_FALSE(grid.InOpenRange(onLine, 1.5));
    EXPECT_TRUE(grid.InOpenRange(onLine, 0.25));
    EXPECT_FALSE(grid.InOpenRange(nullptr, 0.0));

    // The point lies within the ranges of this grid, but without cells neither test may accept it.
    DwordGrid empty(0, 0, 0, 2, 0, 2);
    EXPECT_FALSE(empty.In(onLine, NPair(0, 0)));
    EXPECT_FALSE(empty.IsInClosed(onLine, NPair(0, 0)));
}

TEST(LocalGrid2D_Cover, BoxCoverListsTheProductXOuter)
{
    DwordGrid grid(4, 4, 0, 4, 0, 4);
    RectList<GridRectDword> list;
    // The upper end x = 2.0 lies on a knot and does not bring in cell 2, unlike a single point
    // there. So x gives cells 0 and 1, and y from 1.5 to 2.5 gives cells 1 and 2.
    grid.ListCover(RangeR12D(0.5, 2.0, 1.5, 2.5), list);
    std::vector<NPair> got;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        got.push_back(list.GetNext(pos)->m_index);
    const std::vector<NPair> want = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
    EXPECT_EQ(got, want);
}

TEST(LocalGrid2D_Cover, TriangleIsCoveredOnlyWhenEveryProbeLiesInTheSet)
{
    DwordGrid grid(2, 2, 0, 2, 0, 2);
    // The corner (0.2, 1.8) lies in cell (0, 1), so the triangle is not covered until that cell is
    // in the set.
    Point2D corners[3] = {Point2D(0.2, 0.2), Point2D(1.8, 0.2), Point2D(0.2, 1.8)};
    Triangle2D triangle(corners);
    RectSet<GridRectDword> set;
    set.Add(grid.GetPtr(0, 0));
    set.Add(grid.GetPtr(1, 0));
    EXPECT_FALSE(grid.IsCovered(triangle, set));
    EXPECT_TRUE(set.AddUnique(grid.GetPtr(0, 1)));
    EXPECT_FALSE(set.AddUnique(grid.GetPtr(0, 1)));
    EXPECT_TRUE(grid.IsCovered(triangle, set));
    const double p[2] = {1.5, 0.5};
    EXPECT_EQ(grid.FindCover(p, set), grid.GetPtr(1, 0));
    const double q[2] = {1.5, 1.5};
    // Cell (1, 1) exists in the grid, but only cells of the set count, hence null.
    EXPECT_EQ(grid.FindCover(q, set), nullptr);
}

TEST(LocalGrid2D_Cover, RunsOfCellsSkipCellsOutsideTheGrid)
{
    DwordGrid grid(3, 3, 0, 3, 0, 3);
    RectSet<GridRectDword> set;
    // The index 1 is fixed on axis 1, and the run -1 to 1, both ends included, goes along x. (-1,
    // 1) is skipped.
    grid.Add(set, 1, RangeInt(-1, 1), 1);
    ASSERT_EQ(set.GetSize(), 2);
    EXPECT_EQ(set[0]->m_index, NPair(0, 1));
    EXPECT_EQ(set[1]->m_index, NPair(1, 1));
    // Here x is fixed at 2 and the run goes along y. (2, 3) is outside, so one cell is added to
    // the two already there.
    grid.Add(set, 2, RangeInt(2, 3), 0);
    ASSERT_EQ(set.GetSize(), 3);
    EXPECT_EQ(set[2]->m_index, NPair(2, 2));
}

}  // namespace
}  // namespace ZQ
