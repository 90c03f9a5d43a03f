/*
 * Checks which cells of a small unit grid are chosen for segments, triangles and points, and which
 * piece of a triangle each cell holds. Every test builds its own UnitGrid, so polygons stored in
 * cells do not carry over to another test. Covers are gathered in a RectSet and compared through
 * Indices; polygons are read back from the cells through ExpectPolygon, after CreatePolygons, or
 * GetCoverSet with true, has run on that grid. Many inputs lie exactly on grid lines, nodes or
 * upper limits, where rounding down alone does not settle the cell.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Grid2D.h"
#include "geometry2d/regions/GridPoint2D.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/regions/Triangle2D.h"

namespace ZQ {
namespace {

// A grid of n × n unit cells over [0, n]², indexed.
struct UnitGrid : Grid2D {
    explicit UnitGrid(int n)
    {
        // With n cells over a length of n, a coordinate strictly inside a cell rounds down to its
        // index: 1.2 lies in cell 1.
        SetRange(0, 0, n);
        SetRange(1, 0, n);
        SetDimensions(n, n);
        Init();
    }
};

// Members are initialised in the order of declaration, so corners must stay ahead of t, whose
// constructor is handed the array.
struct Tri {
    Point2D corners[3];
    Triangle2D t;
    Tri(double x0, double y0, double x1, double y1, double x2, double y2)
        : corners{Point2D(x0, y0), Point2D(x1, y1), Point2D(x2, y2)}, t(corners)
    {
    }
};

// Sorted by first index, then second, so a test does not depend on the order in which cells were
// gathered. Duplicates are kept, so a cell listed twice fails the comparison.
std::vector<NPair> Indices(const RectSet<GridRect>& set)
{
    std::vector<NPair> out;
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
        out.push_back(set[i]->m_index);
    std::sort(out.begin(), out.end(), [](const NPair& a, const NPair& b) {
        return a[0] != b[0] ? a[0] < b[0] : a[1] < b[1];
    });
    return out;
}

// In the expected polygons, mark is 1 where the outline enters the cell, 0 where it leaves, and -1
// at corners of the triangle or the cell.
struct Corner {
    double x, y;
    LONG mark;
};

// Points are compared in order, the starting one included, so the same polygon begun at another
// corner fails. The assertion on the count keeps the loop within the stored points, but ends only
// this helper, not the calling test.
void ExpectPolygon(const GridRect& cell, const std::vector<Corner>& want)
{
    ASSERT_EQ(cell.m_nPoints, want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(cell.m_points[i].m_point.m_x, want[i].x, 1e-12) << i;
        EXPECT_NEAR(cell.m_points[i].m_point.m_y, want[i].y, 1e-12) << i;
        EXPECT_EQ(cell.m_points[i].m_nCrossMark, want[i].mark) << i;
    }
}

TEST(Grid2D_StartCell, StartOnAGridLineBelongsToTheCellTheSegmentRunsInto)
{
    struct Case {
        double px, py, qx, qy;
        bool moved;
        NPair cell;
    };
    // The flag is true just where the index drops below the rounded-down one: (1, 0.5) rounds to
    // cell (1, 0), and heading left gives (0, 0).
    const Case cases[] = {
        {1.0, 0.5, 0.5, 0.7, true, {0, 0}},   // towards smaller x
        {1.0, 0.5, 1.5, 0.7, false, {1, 0}},  // towards larger x
        {1.0, 0.2, 1.0, 0.8, false, {1, 0}},  // along the line x = 1
        {0.5, 1.0, 0.5, 0.2, true, {0, 0}},   // towards smaller y
        {1.0, 1.0, 0.5, 0.5, true, {0, 0}},   // from a node, down on both axes
        {0.0, 0.5, -1.0, 0.5, false, {0, 0}}, // at the grid's edge no cell lies below
    };
    UnitGrid grid(2);
    for (const Case& c : cases) {
        Segment2D segment(Point2D(c.px, c.py), Point2D(c.qx, c.qy));
        GridPoint2D gp;
        EXPECT_EQ(grid.GetInBox(segment, gp), c.moved);
        NPair index;
        gp.GetIndex(index);
        EXPECT_EQ(index, c.cell) << c.px << ", " << c.py;
    }
}

TEST(Grid2D_Cover, TriangleCellsStripByStrip)
{
    UnitGrid grid(2);
    // The hypotenuse x + y = 2 touches cell (1, 1) only at the node (1, 1), so that cell is not in
    // the cover.
    Tri tri(0.5, 0.5, 1.5, 0.5, 0.5, 1.5);
    RectSet<GridRect> set;
    ASSERT_TRUE(grid.GetCoverSet(tri.t, false, set));
    const std::vector<NPair> want = {{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(Indices(set), want);
}

TEST(Grid2D_Cover, SmallAndDegenerateTrianglesGiveOneCell)
{
    UnitGrid grid(3);
    Tri inside(1.2, 1.2, 1.8, 1.3, 1.4, 1.7);
    Tri point(2.5, 0.5, 2.5, 0.5, 2.5, 0.5);
    RectSet<GridRect> set;
    ASSERT_TRUE(grid.GetCoverSet(inside.t, false, set));
    EXPECT_EQ(Indices(set), std::vector<NPair>{NPair(1, 1)});
    RectSet<GridRect> single;
    ASSERT_TRUE(grid.GetCoverSet(point.t, false, single));
    EXPECT_EQ(Indices(single), std::vector<NPair>{NPair(2, 0)});
}

TEST(Grid2D_Cover, TriangleOutsideTheGridGivesNothing)
{
    UnitGrid grid(2);
    // One corner lies in cell (1, 1), but the others reach 2.5, past the limit 2: lying partly
    // outside is enough to be refused.
    Tri outside(1.5, 1.5, 2.5, 1.5, 1.5, 2.5);
    RectSet<GridRect> set;
    EXPECT_FALSE(grid.GetCoverSet(outside.t, true, set));
    EXPECT_FALSE(grid.CreatePolygons(outside.t));
    EXPECT_EQ(set.GetSize(), 0);
    const double p[2] = {-0.5, 1.0};
    EXPECT_FALSE(grid.GetProximityCover(p, 0.1, set));
}

TEST(Grid2D_Cover, TriangleOnTheBoxsUpperLimitsUsesTheLastCells)
{
    UnitGrid grid(2);
    // The corners at 2.0 would round to index 2, one past the last, and are expected in cell 1
    // instead.
    Tri tri(0.0, 0.0, 2.0, 0.0, 0.0, 2.0);
    RectSet<GridRect> set;
    ASSERT_TRUE(grid.GetCoverSet(tri.t, true, set));
    const std::vector<NPair> want = {{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(Indices(set), want);
    ExpectPolygon(*grid.Get(1, 0), {{1.0, 0.0, 1}, {2.0, 0.0, -1}, {1.0, 1.0, 0}});

    // All of it lies on the top limit, so it falls to row 1, and x from 0.5 to 1.5 spans both
    // columns.
    Tri flat(0.5, 2.0, 1.5, 2.0, 1.0, 2.0);
    RectSet<GridRect> top;
    ASSERT_TRUE(grid.GetCoverSet(flat.t, true, top));
    EXPECT_EQ(Indices(top), (std::vector<NPair>{{0, 1}, {1, 1}}));

    Tri point(2.0, 2.0, 2.0, 2.0, 2.0, 2.0);
    RectSet<GridRect> corner;
    ASSERT_TRUE(grid.GetCoverSet(point.t, false, corner));
    EXPECT_EQ(Indices(corner), std::vector<NPair>{NPair(1, 1)});
    const double p[2] = {2.0, 2.0};
    RectSet<GridRect> near;
    ASSERT_TRUE(grid.GetProximityCover(p, 0.1, near));
    EXPECT_EQ(Indices(near), std::vector<NPair>{NPair(1, 1)});
}

TEST(Grid2D_Polygons, TriangleInsideOneCellKeepsItsCorners)
{
    UnitGrid grid(3);
    Tri inside(1.2, 1.2, 1.8, 1.3, 1.4, 1.7);
    ASSERT_TRUE(grid.CreatePolygons(inside.t));
    ExpectPolygon(*grid.Get(1, 1), {{1.2, 1.2, -1}, {1.8, 1.3, -1}, {1.4, 1.7, -1}});
}

TEST(Grid2D_Polygons, BoundaryCellsGetTheTrianglesPartClosedByCellCorners)
{
    UnitGrid grid(2);
    Tri tri(0.5, 0.5, 1.5, 0.5, 0.5, 1.5);
    RectSet<GridRect> set;
    ASSERT_TRUE(grid.GetCoverSet(tri.t, true, set));
    // The hypotenuse passes the node (1, 1), which closes the part in cell (0, 0).
    ExpectPolygon(*grid.Get(0, 0), {{0.5, 0.5, -1}, {1.0, 0.5, 0}, {1.0, 1.0, -1}, {0.5, 1.0, 1}});
    // The node (1, 1) has a different mark in each cell that holds it: 0 here, 1 in cell (0, 1)
    // and -1 in cell (0, 0).
    ExpectPolygon(*grid.Get(1, 0), {{1.0, 0.5, 1}, {1.5, 0.5, -1}, {1.0, 1.0, 0}});
    ExpectPolygon(*grid.Get(0, 1), {{1.0, 1.0, 1}, {0.5, 1.5, -1}, {0.5, 1.0, 0}});
    EXPECT_EQ(grid.Get(1, 1)->m_nPoints, 0);
    grid.Reset();
    EXPECT_EQ(grid.Get(0, 0)->m_nPoints, 0);
}

TEST(Grid2D_Polygons, CellCornersInsideTheTriangleCloseItsPart)
{
    // The triangle holds the whole of cell (1, 1) of a 3 × 3 grid, so its polygons there need all four corners.
    UnitGrid grid(3);
    // The hypotenuse is x + y = 3.4. The upper corners of cell (1, 0) sum to 2 and 3, so both lie
    // inside the triangle.
    Tri tri(0.5, 0.5, 2.9, 0.5, 0.5, 2.9);
    ASSERT_TRUE(grid.CreatePolygons(tri.t));
    // Cell (1, 0): side 0 crosses it, the hypotenuse leaves no mark; corners 2 and 3 close it.
    ExpectPolygon(*grid.Get(1, 0), {{1.0, 0.5, 1}, {2.0, 0.5, 0}, {2.0, 1.0, -1}, {1.0, 1.0, -1}});
}

TEST(Grid2D_Proximity, NeighboursAcrossTheLimitsThePointIsNear)
{
    struct Case {
        double x, y;
        std::vector<NPair> cells;
    };
    // With a distance of 0.1, x = 0.95 is 0.05 from the line x = 1 and brings in column 1; 1.05
    // brings in column 0 likewise.
    const std::vector<Case> cases = {
        {0.5, 0.5, {{0, 0}}},
        {0.95, 0.5, {{0, 0}, {1, 0}}},
        {0.95, 0.95, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {1.05, 1.05, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {0.05, 0.05, {{0, 0}}},  // the grid's own corner: no neighbours
    };
    UnitGrid grid(2);
    for (const Case& c : cases) {
        RectSet<GridRect> set;
        const double p[2] = {c.x, c.y};
        ASSERT_TRUE(grid.GetProximityCover(p, 0.1, set));
        EXPECT_EQ(Indices(set), c.cells) << c.x << ", " << c.y;
    }
}

TEST(Grid2D_Cells, CellBoxesByTheStoredIndex)
{
    UnitGrid grid(2);
    Rectangle rect;
    grid.GetCellRect(grid.Get(1, 0), rect);
    EXPECT_DOUBLE_EQ(rect[0].GetMin(), 1.0);
    EXPECT_DOUBLE_EQ(rect[1].GetMax(), 1.0);
    // A null cell leaves rect as it was, so the minimum from the call before still stands.
    grid.GetCellRect(nullptr, rect);
    EXPECT_DOUBLE_EQ(rect[0].GetMin(), 1.0);
}

}  // namespace
}  // namespace ZQ
