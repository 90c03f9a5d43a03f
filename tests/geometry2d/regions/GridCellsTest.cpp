/*
 * Checks the two kinds of grid cell through their public members. A GridRect cell takes points
 * located against its box, marks those on the boundary and can add box corners, all in a fixed
 * number of slots. A GridRectElem cell keeps a list of element pointers under category 0 and
 * ignores category 1. The elements are locals of the tests, so a cell must never delete them.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/GridRect.h"
#include "geometry2d/regions/GridRectElem.h"
#include "geometry2d/base/Rectangle.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

PointRect Located(const Rectangle& box, double x, double y)
{
    const double p[2] = {x, y};
    PointRect r;
    box.GetPointLocation(p, r);
    return r;
}

TEST(GridRect_Points, MarksOnlyBoundaryPointsAndStopsWhenFull)
{
    const Rectangle box(0, 1, 0, 1);
    GridRect cell;
    // The flag chooses between entering and leaving but counts only on the boundary: (0.5, 0.5) is
    // inside, so true leaves it unmarked.
    cell.AddPoint(Located(box, 0.5, 0.5), true);
    cell.AddPoint(Located(box, 1.0, 0.5), false);
    cell.AddPoint(Located(box, 0.0, 0.0), true);
    EXPECT_EQ(cell.m_points[0].m_nCrossMark, GridRect::kMarkNone);
    EXPECT_EQ(cell.m_points[1].m_nCrossMark, GridRect::kMarkLeaving);
    EXPECT_EQ(cell.m_points[2].m_nCrossMark, GridRect::kMarkEntering);
    while (cell.m_nPoints < GridRect::kMaxPoints)
        cell.AddPoint(Located(box, 0.25, 0.25), true);
    // The slots are already full, so this point is dropped and the last one, slot 6, still holds
    // 0.25.
    cell.AddPoint(Located(box, 0.75, 0.75), true);
    EXPECT_EQ(cell.m_nPoints, GridRect::kMaxPoints);
    EXPECT_DOUBLE_EQ(cell.m_points[6].m_point.m_x, 0.25);

    // The first index is the target, the second the source. Slot 7 is past the end, and in either
    // place it leaves slot 0 at 0.5.
    cell.CopyPoints(7, 0);
    cell.CopyPoints(0, 7);
    EXPECT_DOUBLE_EQ(cell.m_points[0].m_point.m_x, 0.5);
    cell.CopyPoints(0, 1);
    EXPECT_DOUBLE_EQ(cell.m_points[0].m_point.m_x, 1.0);
}

TEST(GridRect_Points, LocationOfAPointOnTheGridLines)
{
    const bool node[2] = {true, true}, line[2] = {false, true}, none[2] = {false, false};
    EXPECT_EQ(GridRect::GetLocation(node), Rect::eLocnCorner);
    EXPECT_EQ(GridRect::GetLocation(line), Rect::eLocnEdge);
    EXPECT_EQ(GridRect::GetLocation(none), GridRect::kLocnInCell);
}

TEST(GridRect_Corners, NoCornerWhenTheSlotsWouldOverflow)
{
    // Leaving on side 0 and entering on side 3 passes three corners; with five points only two slots are free.
    const Rectangle box(0, 1, 0, 1);
    GridRect cell;
    cell.AddPoint(Located(box, 0.0, 0.5), true);
    cell.AddPoint(Located(box, 0.2, 0.4), true);
    cell.AddPoint(Located(box, 0.3, 0.3), true);
    cell.AddPoint(Located(box, 0.4, 0.2), true);
    cell.AddPoint(Located(box, 0.5, 0.0), false);
    // 5 + 3 = 8 exceeds the 7 slots, so no corner goes in, not even the two that would fit.
    cell.AddCorners(box);
    EXPECT_EQ(cell.m_nPoints, 5);
}

TEST(GridRectElem_List, CategoryZeroOnlyAndElementsStayWithTheirOwner)
{
    Point2D a(0.1, 0.1), b(0.2, 0.2);
    GridRectElem cell;
    cell.Add(1, &a);
    EXPECT_EQ(cell.m_pList, nullptr);
    EXPECT_EQ(cell.GetCount(0), 0);
    cell.Add(0, &a);
    cell.Add(0, &b);
    cell.Add(0, &a);
    EXPECT_EQ(cell.GetCount(0), 3);
    EXPECT_EQ(cell.GetCount(1), 0);

    QVPtrListBase2<Elemt> list;
    list.AddTail(&b);
    // The list holds b and the cell a, b, a; the result is b, a, since an element already listed
    // is not repeated.
    cell.ListElements(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetTail(), &a);

    cell.Remove(1, &a);
    EXPECT_EQ(cell.GetCount(0), 3);
    // Only the first a goes, which leaves b at the head.
    cell.Remove(0, &a);
    EXPECT_EQ(cell.GetCount(0), 2);
    EXPECT_EQ(cell.GetAt(0, cell.GetHeadPosition()), &b);
    // This drops the list itself, and without a list a null position gives null.
    cell.RemoveAll(0);
    EXPECT_EQ(cell.m_pList, nullptr);
    EXPECT_EQ(cell.GetAt(0, nullptr), nullptr);
}

TEST(GridRectElem_List, NullPositionIsRefused)
{
    Point2D a(0.1, 0.1);
    GridRectElem cell;
    cell.Add(0, &a);
    POSITION pos = nullptr;
    // With a list present, a null position throws, and the failed calls leave the element in
    // place.
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { cell.GetAt(0, pos); }));
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { cell.GetNext(0, pos); }));
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { cell.RemoveAt(0, pos); }));
    EXPECT_EQ(cell.GetCount(0), 1);
}

}  // namespace
}  // namespace ZQ
