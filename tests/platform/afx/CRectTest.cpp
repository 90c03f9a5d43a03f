/*
 * Pins down the integer geometry of rectangles, points and sizes: which edges count as inside,
 * what is empty or null, and how moving, resizing, intersecting and uniting change the edges.
 * IsRect compares a result with four expected edges and prints the actual ones on failure.
 */
#include <gtest/gtest.h>

#include "platform/afx/CRect.h"

namespace {
::testing::AssertionResult IsRect(const CRect& r, int l, int t, int rt, int b)
{
    if (r == CRect(l, t, rt, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                         << ")";
}
}  // namespace

TEST(CRect, MeasuresAndContainsWithOpenRightAndBottomEdges)
{
    const CRect r(10, 20, 50, 80);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 60);
    EXPECT_EQ(r.Size(), CSize(40, 60));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(50, 80));
    EXPECT_EQ(r.CenterPoint(), CPoint(30, 50));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // The left and top edges belong to the rectangle, the right and bottom ones do not: a width of
    // 40 from x = 10 covers 10 to 49.
    EXPECT_FALSE(r.PtInRect(CPoint(50, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 80)));
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // Reversed edges count as empty too: the width here is 5 - 9 = -4.
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // Null means that all four edges are zero; a rectangle without area elsewhere is empty but not
    // null.
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());
}

TEST(CRect, MovesGrowsAndNormalizes)
{
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 3);
    EXPECT_TRUE(IsRect(r, -2, -3, 12, 13));
    // The argument holds one inward step per edge, not a position: left -2 + 1 = -1, top -3 + 1 =
    // -2, right 12 - 2 = 10, bottom 13 - 2 = 11.
    r.DeflateRect(CRect(1, 1, 2, 2));
    EXPECT_TRUE(IsRect(r, -1, -2, 10, 11));
    r.OffsetRect(CSize(1, 2));
    EXPECT_TRUE(IsRect(r, 0, 0, 11, 13));
    EXPECT_TRUE(IsRect(r + CPoint(5, 5), 5, 5, 16, 18));
    EXPECT_TRUE(IsRect(r - CSize(1, 1), -1, -1, 10, 12));
    // Moving keeps the 11 by 13 size, so the right edge becomes 100 + 11 and the bottom 200 + 13.
    r.MoveToXY(100, 200);
    EXPECT_TRUE(IsRect(r, 100, 200, 111, 213));
    CRect flipped(10, 20, 0, 5);
    flipped.NormalizeRect();
    EXPECT_TRUE(IsRect(flipped, 0, 5, 10, 20));
}

TEST(CRect, IntersectionAndUnionTreatEmptyRectanglesAsNothing)
{
    const struct {
        CRect a, b;
        BOOL intersects;
        CRect intersection;
        CRect unionRect;
    } cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), TRUE, CRect(5, 5, 10, 10), CRect(0, 0, 15, 15)},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), FALSE, CRect(), CRect(0, 0, 20, 10)},  // touching only
        {CRect(0, 0, 10, 10), CRect(3, 3, 3, 8), FALSE, CRect(), CRect(0, 0, 10, 10)},     // b is empty
        {CRect(4, 4, 4, 4), CRect(7, 7, 2, 2), FALSE, CRect(), CRect()},                    // both empty
    };
    for (const auto& c : cases) {
        // The targets start with other values, so a call that left its target untouched for an
        // empty result would be caught.
        CRect i(1, 2, 3, 4), u(1, 2, 3, 4);
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(i, c.intersection);
        EXPECT_EQ(u.UnionRect(c.a, c.b), !(c.a.IsRectEmpty() && c.b.IsRectEmpty()));
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
}

TEST(CPoint, ArithmeticWithSizesAndPoints)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
    EXPECT_EQ(p + CSize(-4, -5), CPoint(0, 0));
    EXPECT_EQ(-p, CPoint(-4, -5));
    EXPECT_EQ(CSize(1, 2) + CPoint(3, 4), CPoint(4, 6));
    // Each half of the packed value must be read as a signed 16-bit number; otherwise x would come
    // out as 65533 instead of -3.
    EXPECT_EQ(CPoint(MAKELONG(static_cast<WORD>(-3), 7)), CPoint(-3, 7));
    const RECT rc{0, 0, 2, 2};
    EXPECT_EQ(p + &rc, CRect(4, 5, 6, 7));
}
