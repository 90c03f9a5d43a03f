// The label rectangle's geometry: corner directions, sides, neighbours, moves and the attach point.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/regions/LabelRect.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

// The sizes are half extents, so Label(0, 0, 1, 1) spans -1 to 1 on both axes. Margin, anchor,
// attach point and flags keep the values a new LabelRect gives them.
LabelRect Label(double cx, double cy, double hw, double hh)
{
    LabelRect r;
    r.m_centre.Set(cx, cy);
    r.m_dHalf[0] = hw;
    r.m_dHalf[1] = hh;
    return r;
}

TEST(LabelRect_Corners, PolarAnglesAndPoints)
{
    const LabelRect r = Label(0.0, 0.0, 1.0, 1.0);
    const double q = 0.7853981633974483;
    // Corners count counter-clockwise from the lower left. Corner 0 of the square lies towards
    // (-1, -1), at -135 degrees, which is q - zPi.
    EXPECT_NEAR(r.GetCornerPolarAngle(0), q - zPi, 1e-14);
    EXPECT_NEAR(r.GetCornerPolarAngle(1), -q, 1e-14);
    EXPECT_NEAR(r.GetCornerPolarAngle(2), q, 1e-14);
    EXPECT_NEAR(r.GetCornerPolarAngle(3), zPi - q, 1e-14);
    // An index past 3 gives the marker kNoAngle, and so does a label with a zero half extent.
    EXPECT_EQ(r.GetCornerPolarAngle(4), LabelRect::kNoAngle);
    EXPECT_EQ(Label(0, 0, 0, 1).GetCornerPolarAngle(2), LabelRect::kNoAngle);

    const LabelRect wide = Label(1.0, 2.0, 3.0, 0.5);
    // Corner 0 is (1 - 3, 2 - 0.5) = (-2, 1.5), and the others follow counter-clockwise.
    const double expected[4][2] = {{-2.0, 1.5}, {4.0, 1.5}, {4.0, 2.5}, {-2.0, 2.5}};
    for (unsigned char i = 0; i < 4; ++i) {
        Point2D p;
        wide.GetCorner(i, p);
        EXPECT_POINT_NEAR(p, expected[i][0], expected[i][1]) << "corner " << int(i);
    }
    // A bad index must leave the output as it was, so the point starts at values that no corner
    // has.
    Point2D untouched(7.0, 7.0);
    wide.GetCorner(4, untouched);
    EXPECT_POINT_NEAR(untouched, 7.0, 7.0);
}

TEST(LabelRect_Sides, SideInDirectionFollowsTheCornerDirections)
{
    const LabelRect wide = Label(0.0, 0.0, 2.0, 1.0);
    struct Case {
        double dAngle;
        // The corner directions of this label are at about ±0.464 and ±2.678, the first being
        // atan(1 / 2). So 0.5 is just past corner 2 and gives the top side, while -0.4 still gives
        // the right side. Both zPi and -zPi must give the left side, across the jump in the angle.
        unsigned char nSide;
    } const cases[] = {{0.0, 1}, {zHalfPi, 2}, {zPi, 3}, {-zHalfPi, 0}, {-zPi, 3}, {0.5, 2}, {-0.4, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(wide.GetSideInDirection(c.dAngle), c.nSide) << c.dAngle;
    // Without a width there are no corner directions to compare with, and the result is side 3
    // even for an angle that otherwise gives side 1.
    EXPECT_EQ(Label(0, 0, 0, 1).GetSideInDirection(0.0), 3);
}

TEST(LabelRect_Sides, EdgePositionsVectorsAndLengths)
{
    const LabelRect r = Label(1.0, 2.0, 3.0, 0.5);
    const double aExtra[2] = {1.0, 0.25};
    // The sides are bottom, right, top, left. Even sides give a y position, odd sides an x
    // position.
    const double edge[4] = {1.5, 4.0, 2.5, -2.0};
    // The extra moves each side outwards, with aExtra[0] used for x and aExtra[1] for y: the
    // bottom goes from 1.5 to 1.25, the right from 4.0 to 5.0.
    const double slider[4] = {1.25, 5.0, 2.75, -3.0};
    const double vectors[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double lengths[4] = {6.0, 1.0, 6.0, 1.0};
    for (unsigned char s = 0; s < 4; ++s) {
        EXPECT_DOUBLE_EQ(r.GetEdgePosition(s), edge[s]);
        EXPECT_DOUBLE_EQ(r.GetSliderRangeExternalPosition(s, aExtra), slider[s]);
        Point2D v;
        LabelRect::GetSideVector(s, v);
        EXPECT_POINT_NEAR(v, vectors[s][0], vectors[s][1]);
        EXPECT_DOUBLE_EQ(r.GetSideLength(s), lengths[s]);
    }
    // An index past 3 does not wrap round: 9 modulo 4 would be the right side at 4.0, but the
    // result is the top position.
    EXPECT_DOUBLE_EQ(r.GetEdgePosition(9), 2.5);
}

TEST(LabelRect_Diag, CachedOnceAndZeroForFlatLabels)
{
    LabelRect r = Label(0, 0, 3.0, 4.0);
    // This is the half diagonal, from centre to corner: sqrt(3² + 4²) = 5.
    EXPECT_DOUBLE_EQ(r.GetDiag(), 5.0);
    r.m_dHalf[0] = 30.0;  // the cache holds until Reset
    r.m_dHalf[1] = 40.0;
    EXPECT_DOUBLE_EQ(r.GetDiag(), 5.0);
    r.Reset();
    EXPECT_DOUBLE_EQ(r.GetDiag(), 50.0);

    LabelRect flat = Label(0, 0, 3.0, 0.0);
    EXPECT_EQ(flat.GetDiag(), 0.0);
    // A flat label leaves the cache unset.
    EXPECT_EQ(flat.m_dDiag, LabelRect::kDiagUnset);
}

TEST(LabelRect_Moves, CornerLocationAndEdgePoint)
{
    LabelRect r = Label(0, 0, 1.0, 0.5);
    // Corner 2 is the upper right one, so the centre lands at (4 - 1, 4 - 0.5). The half extents
    // stay.
    r.SetCornerLocation(2, Point2D(4.0, 4.0));
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 3.0);
    EXPECT_DOUBLE_EQ(r.m_centre.m_y, 3.5);
    r.SetCornerLocation(0, Point2D(0.0, 0.0));
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 1.0);
    EXPECT_DOUBLE_EQ(r.m_centre.m_y, 0.5);

    // The middle of the top side (side 2 runs from corner 2 leftwards) lands on (10, 10).
    RectangleEdgePosition e;
    e.m_nSide = 2;
    // The parameter is a length along the side, not a fraction: the side is 2 long, so 1.0 is its
    // middle.
    e.m_dParam = 1.0;
    r.SetPositionByEdgePoint(e, Zq2d(10.0, 10.0));
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 10.0);
    EXPECT_DOUBLE_EQ(r.m_centre.m_y, 9.5);
}

TEST(LabelRect_Moves, NeighbourAcrossEachSide)
{
    const LabelRect r = Label(0, 0, 2.0, 1.0);
    struct Case {
        unsigned char nSide;
        // The box is 3 wide and 1 high and keeps its size. It moves only across the chosen side
        // until it touches the label: for side 0 its top comes to y = -1, while x stays at 10 to
        // 13.
        double x0, x1, y0, y1;
    } const cases[] = {
        {0, 10, 13, -2, -1}, {1, 2, 5, 5, 6}, {2, 10, 13, 1, 2}, {3, -5, -2, 5, 6},
    };
    for (const Case& c : cases) {
        RangeR12D box(10.0, 13.0, 5.0, 6.0);
        r.MakeNeigbour(c.nSide, true, box);
        EXPECT_BOX_NEAR(box, c.x0, c.x1, c.y0, c.y1) << "side " << int(c.nSide);
    }
}

TEST(LabelRect_Moves, MoveAwayFromOthersButNotItself)
{
    LabelRect a = Label(0, 0, 1.0, 1.0);
    a.MoveAwayFrom(&a);
    EXPECT_DOUBLE_EQ(a.m_centre.m_x, 0.0);

    LabelRect b = Label(0, 0, 1.0, 1.0);
    EXPECT_TRUE(b.IsInterference(&a));
    b.MoveAwayFrom(&a);
    // With equal centres the label moves along x by the sum of the half widths, 1 + 1, towards the
    // negative side.
    EXPECT_DOUBLE_EQ(b.m_centre.m_x, -2.0);
    EXPECT_DOUBLE_EQ(b.m_centre.m_y, 0.0);
    EXPECT_FALSE(b.IsInterference(&a));  // touching is no overlap
}

TEST(LabelRect_Attach, LeaderMeetsTheInsetRectangle)
{
    struct Case {
        double dMargin;
        double ax, ay;
        // These are the expected attach points, where the way from the centre to the anchor leaves
        // the rectangle reduced by the margin. With margin 0.5 the half width is 1.5, hence x =
        // 1.5.
        double x, y;
    } const cases[] = {
        {0.0, 10.0, 0.0, 2.0, 0.0},   // straight right
        {0.5, 10.0, 0.0, 1.5, 0.0},   // the margin moves the point in
        {0.0, 0.0, -10.0, 0.0, -1.0}, // straight down
        {0.0, 4.0, 4.0, 1.0, 1.0},    // out through the top side
        // A margin wider than the label shrinks it to its centre, never inside out.
        {5.0, 10.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        LabelRect r = Label(0, 0, 2.0, 1.0);
        r.m_dMargin = c.dMargin;
        r.m_anchor.Set(c.ax, c.ay);
        // No case expects 99, so this value shows whether the attach point was written at all.
        r.m_ptAttach.Set(99.0, 99.0);
        r.UpdateAttachPoint();
        // Margin 5 exceeds both half extents, so the old attach point must survive and the x and y
        // of that case are not used.
        if (c.dMargin > 2.0)
            EXPECT_POINT_NEAR(r.m_ptAttach, 99.0, 99.0) << "no way out of a point";
        else
            EXPECT_POINT_NEAR(r.m_ptAttach, c.x, c.y) << c.ax << ", " << c.ay;
    }
    // An anchor inside leaves the attach point.
    LabelRect inside = Label(0, 0, 2.0, 1.0);
    inside.m_anchor.Set(0.5, 0.5);
    inside.m_ptAttach.Set(7.0, 7.0);
    inside.UpdateAttachPoint();
    EXPECT_POINT_NEAR(inside.m_ptAttach, 7.0, 7.0);
}

TEST(LabelRect_Copy, CopyLeavesPlacementFlags)
{
    LabelRect a = Label(1, 2, 3, 4);
    a.m_anchor.Set(5, 6);
    a.m_dMargin = 0.25;
    // The call fills the cache with sqrt(3² + 4²) = 5, so that the copy of the cached value can be
    // checked below.
    a.GetDiag();
    LabelRect b;
    // The flags and the attach point get values of their own first, to show that Copy passes them
    // over.
    b.m_bPlaced = true;
    b.m_bAnchorInside = true;
    b.m_ptAttach.Set(9, 9);
    b.Copy(a);
    EXPECT_DOUBLE_EQ(b.m_centre.m_x, 1);
    EXPECT_DOUBLE_EQ(b.m_anchor.m_y, 6);
    EXPECT_DOUBLE_EQ(b.m_dHalf[1], 4);
    EXPECT_DOUBLE_EQ(b.m_dMargin, 0.25);
    EXPECT_DOUBLE_EQ(b.m_dDiag, 5);
    EXPECT_TRUE(b.m_bPlaced);
    EXPECT_TRUE(b.m_bAnchorInside);
    EXPECT_POINT_NEAR(b.m_ptAttach, 9, 9);
}

}  // namespace
}  // namespace ZQ
