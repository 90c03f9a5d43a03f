/*
 * Checks a box made of an x range (index 0) and a y range (index 1): construction, measures, point
 * and box relations, resizing, aspect and margins. Aspect here is height over width. Many tests
 * run a table whose rows carry the input and the expected result, starting from a fresh box each
 * time. Others apply several operations to one box in sequence, so there each expectation depends
 * on the steps before it.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CRect.h"
#include "siblings/wqcore32/Numerics.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

TEST(RangeR12D_Construction, TwoValuesGiveTheSameIntervalOnBothAxes)
{
    EXPECT_BOX_NEAR(RangeR12D(0, 1), 0, 1, 0, 1);
    EXPECT_BOX_NEAR(RangeR12D(1, 2, 3, 4), 1, 2, 3, 4);
    EXPECT_TRUE(RangeR12D().IsEmpty());
    EXPECT_EQ(RangeR12D().FindNonEmpty(), -1);
    // Only y is set, and one empty range is enough to make the box empty. FindNonEmpty still names
    // the axis that has a range, and gives -1 when neither has.
    RangeR12D half;
    half.Set(1, 0, 1);
    EXPECT_TRUE(half.IsEmpty());
    EXPECT_EQ(half.FindNonEmpty(), 1);
}

TEST(RangeR12D_Construction, PixelRectanglesTruncateTowardZero)
{
    // Negative limits separate truncation from rounding down: -0.7 becomes 0, not -1, and -1.99
    // becomes -1.
    struct Case {
        double x0, x1, y0, y1;
        LONG left, right, top, bottom;
    } aCases[] = {
        {-0.7, 2.9, 1.2, 3.99, 0, 2, 1, 3},
        {-2.5, -0.5, -1.99, 0.99, -2, 0, -1, 0},
        {10, 20, 30, 40, 10, 20, 30, 40},
    };
    for (const Case& c : aCases) {
        CRect rect;
        RangeR12D(c.x0, c.x1, c.y0, c.y1).CopyTo(rect);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.right, c.right);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.bottom, c.bottom);
    }
    // CRect takes left, top, right, bottom, while the box takes both x limits first, so the middle
    // two values trade places.
    EXPECT_BOX_NEAR(RangeR12D(CRect(1, 2, 30, 40)), 1, 30, 2, 40);
}

TEST(RangeR12D_Construction, QuarterTurnsAboutTheOrigin)
{
    RangeR12D box(1, 2, 3, 5);
    // Negating a range also swaps its limits: y from 3 to 5 becomes x from -5 to -3. Without the
    // swap the lower limit would end up above the upper one.
    box.Rotate(true);  // (x, y) -> (-y, x)
    EXPECT_BOX_NEAR(box, -5, -3, 1, 2);
    box.Rotate(false);  // and back
    EXPECT_BOX_NEAR(box, 1, 2, 3, 5);
    box.Rotate(false);  // (x, y) -> (y, -x)
    EXPECT_BOX_NEAR(box, 3, 5, -2, -1);
    // Swap exchanges the two ranges without negating either, unlike a quarter turn.
    box.Swap();
    EXPECT_BOX_NEAR(box, -2, -1, 3, 5);
}

TEST(RangeR12D_Measures, RatioAndAspectGuardNarrowBoxes)
{
    // The two measures give the same height over width but refuse narrow boxes at different
    // widths. At 5e-6 the ratio is still 200000 while the aspect is already undefined; at 0 both
    // are. A square does not count as landscape.
    struct Case {
        double w, h;
        double dRatio, dAspect;
        bool bLandscape;
    } aCases[] = {
        {4, 1, 0.25, 0.25, true},
        {1, 4, 4, 4, false},
        {2, 2, 1, 1, false},
        {0, 5, zUndefined, zUndefined, false},
        {5e-6, 1, 1 / 5e-6, zUndefined, false},  // measurable for the ratio, too narrow for the aspect
    };
    for (const Case& c : aCases) {
        const RangeR12D box(0, c.w, 0, c.h);
        EXPECT_DOUBLE_EQ(box.GetRatio(), c.dRatio) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(box.GetAspectRatio(), c.dAspect) << c.w << " x " << c.h;
        EXPECT_EQ(box.IsLandscape(), c.bLandscape) << c.w << " x " << c.h;
    }
    const RangeR12D box(1, 4, -1, 3);
    EXPECT_DOUBLE_EQ(box.GetDiagLength(), 5);
    EXPECT_DOUBLE_EQ(box.GetMaxDimension(), 4);
    EXPECT_DOUBLE_EQ(box.GetMinDim(), 3);
    EXPECT_EQ(box.GetSize(), std::make_pair(3.0, 4.0));
    EXPECT_DOUBLE_EQ(RangeR12D().GetDiagLength(), 0);  // empty ranges have no size
}

TEST(RangeR12D_Measures, SidesCornersAndTravel)
{
    const RangeR12D box(0, 4, 1, 3);
    // Sides 0 and 2 lie at the lower and upper y limit, sides 1 and 3 at the upper and lower x
    // limit.
    const double aPositions[4] = {1, 4, 3, 0};
    for (BYTE side = 0; side < 4; ++side)
        EXPECT_EQ(box.GetSidePosition(side), aPositions[side]) << int(side);
    double aCorners[4][2];
    box.GetCorners(aCorners);
    // The corners go round the box so that side i runs from corner i to the next one, with side 3
    // returning to corner 0.
    const double aExpected[4][2] = {{0, 1}, {4, 1}, {4, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(aCorners[i][0], aExpected[i][0]);
        EXPECT_EQ(aCorners[i][1], aExpected[i][1]);
    }
    // Forward, sides 0 and 1 run toward increasing coordinates and start at the lower limit.
    const bool aPositive[4] = {true, true, false, false};
    for (BYTE side = 0; side < 4; ++side) {
        EXPECT_EQ(RangeR12D::IsPositiveDirect(side, true), aPositive[side]);
        EXPECT_EQ(RangeR12D::IsPositiveDirect(side, false), !aPositive[side]);
        EXPECT_EQ(RangeR12D::GetLimitFirst(side, true), aPositive[side] ? 0 : 1);
        EXPECT_EQ(RangeR12D::GetLimitFirst(side, false), aPositive[side] ? 1 : 0);
    }
}

TEST(RangeR12D_Points, LocationAtAndBeyondTheLimits)
{
    const RangeR12D box(0, 2, 0, 1);
    // The tolerance is 1e-10 on either side of a limit: 0.5e-10 beyond still counts as on it,
    // 2e-10 beyond is outside. In must agree with the location and accept edges and corners as
    // well.
    struct Case {
        double x, y;
        Range2D::ELocn eLocn;
    } aCases[] = {
        {1, 0.5, Range2D::eLocnInside},
        {0, 0.5, Range2D::eLocnEdge},
        {1, 1 + 0.5e-10, Range2D::eLocnEdge},  // within the tolerance of the top
        {2, 0, Range2D::eLocnCorner},
        {-0.5e-10, 1 - 0.5e-10, Range2D::eLocnCorner},
        {1, 1 + 2e-10, Range2D::eLocnOutside},
        {-1, 0.5, Range2D::eLocnOutside},
        {3, 5, Range2D::eLocnOutside},
        {2, 7, Range2D::eLocnOutside},  // at an x limit but far off in y
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(box.GetPointLocation(c.x, c.y), c.eLocn) << c.x << ", " << c.y;
        const double p[2] = {c.x, c.y};
        EXPECT_EQ(box.In(p), c.eLocn != Range2D::eLocnOutside) << c.x << ", " << c.y;
    }
    // An empty box holds nothing: no point lies on it.
    EXPECT_EQ(RangeR12D().GetPointLocation(0, 0), Range2D::eLocnOutside);
    // One empty range is enough, even though x alone would hold the point.
    RangeR12D flat(0, 1, 0, 1);
    flat[1].SetEmpty();
    EXPECT_EQ(flat.GetPointLocation(0, 0), Range2D::eLocnOutside);

    // The third argument shrinks the box by that much. A point 0.9 high is just 0.1 below the top,
    // and lying on the shrunken limit is not enough.
    const double aInner[2] = {1, 0.5};
    const double aNearEdge[2] = {1, 0.9};
    EXPECT_TRUE(box.IsInOpen(aInner, 0.1));
    EXPECT_FALSE(box.IsInOpen(aNearEdge, 0.1));
}

TEST(RangeR12D_Points, UnitSquareParameters)
{
    // Here u = (x - 2) / 4 and v = (y + 1) / 2, so the centre (4, 0) gives 0.5 and 0.5. The
    // conversion is all or nothing: unless clamping is asked for, one coordinate outside leaves
    // both as they were.
    const RangeR12D box(2, 6, -1, 1);
    struct Case {
        double x, y;
        bool bClamp;
        bool bResult;
        double u, v;  // what x and y hold afterwards
    } aCases[] = {
        {4, 0, false, true, 0.5, 0.5},
        {2, 1, false, true, 0, 1},
        {7, 0, false, false, 7, 0},   // x outside: nothing written
        {4, 3, false, false, 4, 3},   // y outside: x is not converted alone
        {7, 0, true, true, 1, 0.5},   // brought into the box first
        {0, -5, true, true, 0, 0},
        {4, 3, true, true, 0.5, 1},
    };
    for (const Case& c : aCases) {
        double x = c.x;
        double y = c.y;
        EXPECT_EQ(box.ToUniQuad(x, y, c.bClamp), c.bResult) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ(x, c.u) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ(y, c.v) << c.x << ", " << c.y;
    }
    // A range without length has no fractions, clamped or not: the call says so and writes nothing.
    const RangeR12D line(1, 1, 0, 2);
    double x = 1;
    double y = 1;
    EXPECT_FALSE(line.ToUniQuad(x, y, true));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // The way back: 2 + 0.25 * 4 = 3 and -1 + 0.75 * 2 = 0.5.
    double u = 0.25;
    double v = 0.75;
    box.FromUniQuad(u, v);
    EXPECT_DOUBLE_EQ(u, 3);
    EXPECT_DOUBLE_EQ(v, 0.5);
    const ZQ2D p = box.GetPoint(0.5, 1.0);
    EXPECT_DOUBLE_EQ(p.x, 4);
    EXPECT_DOUBLE_EQ(p.y, 1);

    double mx = 4;
    double my = 0;
    // Maps by way of the fractions: (4, 0) is halfway along both axes, so it lands halfway along 0
    // to 1 and 10 to 20.
    box.Map(mx, my, RangeR12D(0, 1, 10, 20));
    EXPECT_DOUBLE_EQ(mx, 0.5);
    EXPECT_DOUBLE_EQ(my, 15);
}

TEST(RangeR12D_BoxAgainstBox, UnionAndIntersection)
{
    RangeR12D box(0, 1, 0, 1);
    // Unite returns whether the box grew. A box already covered and an empty box both leave it
    // unchanged and give false.
    EXPECT_TRUE(box.Unite(RangeR12D(0.5, 2, 0.2, 0.8)));
    EXPECT_BOX_NEAR(box, 0, 2, 0, 1);
    EXPECT_FALSE(box.Unite(RangeR12D(0.5, 1, 0.2, 0.8)));
    EXPECT_FALSE(box.Unite(RangeR12D()));

    RangeR12D grown;
    EXPECT_TRUE(grown.Include(1, 2));
    EXPECT_TRUE(grown.Include(-1, 5));
    EXPECT_FALSE(grown.Include(0, 3));
    EXPECT_BOX_NEAR(grown, -1, 1, 2, 5);

    RangeR12D common(0, 1, 0, 1);
    EXPECT_TRUE(common.Intersect(RangeR12D(0.5, 2, -1, 0.5)));
    EXPECT_BOX_NEAR(common, 0.5, 1, 0, 0.5);
    RangeR12D apart(0, 1, 0, 1);
    // The x ranges do not meet, so the call returns before it reaches y. After a false result the
    // box must not be taken for an intersection.
    EXPECT_FALSE(apart.Intersect(RangeR12D(2, 3, 0.5, 2)));
    EXPECT_EQ(apart[1].GetMin(), 0);  // x decided: y untouched
    EXPECT_EQ(apart[1].GetMax(), 1);
}

TEST(RangeR12D_BoxAgainstBox, ContactOverlapAndContainment)
{
    const RangeR12D unit(0, 1, 0, 1);
    // Contact means touching without a shared interior, so it excludes open overlap. The closed
    // test accepts either, and IsEmptyIntersection is its opposite.
    struct Case {
        RangeR12D other;
        bool bContact, bOpen, bClosed, bIn;
    } aCases[] = {
        {RangeR12D(1, 2, 0, 1), true, false, true, false},         // side by side
        {RangeR12D(1, 2, 1, 2), true, false, true, false},         // corner to corner
        {RangeR12D(0.5, 2, 0, 1), false, true, true, false},       // open overlap
        {RangeR12D(2, 3, 0, 1), false, false, false, false},       // 1 apart
        {RangeR12D(0.2, 0.8, 0.2, 0.8), false, true, true, true},  // inside
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(unit.IsContact(c.other), c.bContact) << c.other.ToString();
        EXPECT_EQ(unit.IsOpenIntersection(c.other, zTolerance), c.bOpen) << c.other.ToString();
        EXPECT_EQ(unit.IsIntersection(c.other, false), c.bClosed) << c.other.ToString();
        EXPECT_EQ(unit.IsEmptyIntersection(c.other), !c.bClosed) << c.other.ToString();
        EXPECT_EQ(unit.IsIn(c.other), c.bIn) << c.other.ToString();
        EXPECT_EQ(c.other.IsInsideOf(unit), c.bIn) << c.other.ToString();
    }
    // The upper limits differ by 1e-11, within the given tolerance of 1e-10; a difference of 0.1
    // is not.
    EXPECT_TRUE(unit.IsSame(RangeR12D(0, 1 + 1e-11), 1e-10));
    EXPECT_FALSE(unit.IsSame(RangeR12D(0, 1.1), 1e-10));
}

TEST(RangeR12D_Resizing, MarginsMoveAndScale)
{
    RangeR12D box(0, 2, 0, 1);
    // Margins are absolute and apply to each side, so 2 x 1 becomes 4 x 2.
    box.Expand(1, 0.5);
    EXPECT_BOX_NEAR(box, -1, 3, -0.5, 1.5);
    box.Scale2(0.5);  // lengths halved about the centre
    EXPECT_BOX_NEAR(box, 0, 2, 0, 1);
    box.Scale(0.5);  // each side grows by half the length
    EXPECT_BOX_NEAR(box, -1, 3, -0.5, 1.5);
    box.SetCenter(0, 0);
    EXPECT_BOX_NEAR(box, -2, 2, -1, 1);
    // Center2 moves this box to the centre of its argument, here (11, 11), and keeps its 4 x 2
    // size.
    box.Center2(RangeR12D(10, 12, 10, 12));
    EXPECT_BOX_NEAR(box, 9, 13, 10, 12);
    RangeR12D other(0, 1, 0, 1);
    box.Center(other);  // moves the other
    EXPECT_BOX_NEAR(other, 10.5, 11.5, 10.5, 11.5);

    RangeR12D margin(0, 1, 0, 1);
    // The result encloses the box and the argument grown by 1 on each side: the argument's x
    // becomes -0.5 to 4 and its y -1 to 1.5, which cover 0 to 1 on both axes.
    margin.AddMargin(RangeR12D(0.5, 3, 0, 0.5), 1);
    EXPECT_BOX_NEAR(margin, -0.5, 4, -1, 1.5);

    RangeR12D point(1, 1, 2, 2.5);
    // Only the range without length is given the length 4, measured from its lower limit. y
    // already has a length and is kept.
    point.MakeValid(4);
    EXPECT_BOX_NEAR(point, 1, 5, 2, 2.5);
}

TEST(RangeR12D_Aspect, TargetsOfTheAspectOperations)
{
    // The start is 4 x 1, aspect 0.25. With true the box only grows: 0.5 raises the height to 2,
    // 0.1 widens it to 4 x 10 per unit of height, that is 10 x 1. Without a flag it only shrinks:
    // 0.5 narrows it to 2 x 1, 0.1 lowers it to 4 x 0.4. SetAspect takes the index of the axis to
    // keep. Targets that are too small leave the box alone.
    struct Case {
        const char* pszName;
        void (*pfnApply)(RangeR12D&);
        double w, h;  // of the 4 x 1 box centred at the origin afterwards
    } aCases[] = {
        {"keep height", [](RangeR12D& b) { b.SetAspectRatio(2.0, false); }, 0.5, 1},
        {"keep width", [](RangeR12D& b) { b.SetAspectRatio(0.5, false); }, 4, 2},
        {"grow the short side", [](RangeR12D& b) { b.SetAspectRatio(0.5, true); }, 4, 2},
        {"grow the width", [](RangeR12D& b) { b.SetAspectRatio(0.1, true); }, 10, 1},
        {"shrink the long side", [](RangeR12D& b) { b.SetAspectRatio(0.5); }, 2, 1},
        {"shrink the height", [](RangeR12D& b) { b.SetAspectRatio(0.1); }, 4, 0.4},
        {"keep the sum", [](RangeR12D& b) { b.SetAspectRatio2(1.0); }, 2.5, 2.5},
        {"set keeping height", [](RangeR12D& b) { b.SetAspect(0.5, 1); }, 2, 1},
        {"set keeping width", [](RangeR12D& b) { b.SetAspect(0.5, 0); }, 4, 2},
        {"target too small", [](RangeR12D& b) { b.SetAspectRatio(1e-6); }, 4, 1},
        {"target too small to grow", [](RangeR12D& b) { b.SetAspectRatio(1e-5, true); }, 4, 1},
        {"length with aspect", [](RangeR12D& b) { b.SetLength(0, 8, true); }, 8, 2},
        {"height with aspect", [](RangeR12D& b) { b.SetLength(1, 2, true); }, 8, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        RangeR12D box(-2, 2, -0.5, 0.5);
        c.pfnApply(box);
        EXPECT_BOX_NEAR(box, -c.w / 2, c.w / 2, -c.h / 2, c.h / 2);
    }

    RangeR12D three(0, 3, 0, 1);  // the sum stays 4: a 2 x 2 box about the same centre
    three.SetAspectRatio2(1.0);
    EXPECT_BOX_NEAR(three, 0.5, 2.5, -0.5, 1.5);

    RangeR12D fromCorner(0, 4, 0, 1);
    // With false the lower corner stays put instead of the centre. The height follows the width,
    // 0.25 * 2 = 0.5.
    fromCorner.SetLength(0, 2, false);
    EXPECT_BOX_NEAR(fromCorner, 0, 2, 0, 0.5);

    RangeR12D tiny(0, 1e-9, 0, 0);  // nothing measurable: starts from a unit width
    tiny.SetAspectRatio(2.0, true);
    EXPECT_DOUBLE_EQ(tiny.GetDimension(0), 1);
    EXPECT_DOUBLE_EQ(tiny.GetDimension(1), 2);

    // A flat box cannot keep an aspect of 0 at a new height: only the height changes.
    RangeR12D flat(0, 4, 0, 0);
    flat.SetLength(1, 2, false);
    EXPECT_BOX_NEAR(flat, 0, 4, 0, 2);
}

TEST(RangeR12D_Aspect, FitRectangleOfAnAspect)
{
    double w = -1;
    double h = -1;
    // The result is the largest rectangle of the given aspect that fits the box, whose own aspect
    // is 0.5. For 1.0 the height 2 is the limit and the width is 2 / 1; for 0.25 the width 4 is
    // the limit and the height is 4 * 0.25.
    RangeR12D(0, 4, 0, 2).FitRectangle(1.0, w, h);  // taller than the box: bound by the height
    EXPECT_DOUBLE_EQ(w, 2);
    EXPECT_DOUBLE_EQ(h, 2);
    RangeR12D(0, 4, 0, 2).FitRectangle(0.25, w, h);  // flatter: bound by the width
    EXPECT_DOUBLE_EQ(w, 4);
    EXPECT_DOUBLE_EQ(h, 1);
    RangeR12D(0, 0, 0, 5).FitRectangle(2, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    RangeR12D(0, 4, 0, 0).FitRectangle(0, w, h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 0);
}

TEST(RangeR12D_Margins, ExpandKeepAspectScalesByTheLargerFactor)
{
    // The factor for an axis is its length with both margins over its length: (4 + 2) / 4 = 1.5
    // for x in the first row. The larger factor scales both axes about the centre, so y grows from
    // 2 to 3 without a margin of its own. An axis without length has no factor, and then the
    // margins are added as they are.
    struct Case {
        RangeR12D box;
        double m0, m1;
        RangeR12D expected;
    } aCases[] = {
        {RangeR12D(0, 4, 0, 2), 1, 0, RangeR12D(-1, 5, -0.5, 2.5)},      // factor 1.5 from x
        {RangeR12D(0, 4, 0, 2), 0, 1, RangeR12D(-2, 6, -1, 3)},          // factor 2 from y
        {RangeR12D(0, 4, 0, 2), 5e-11, 5e-11, RangeR12D(0, 4, 0, 2)},    // margins too small
        {RangeR12D(0, 0, 0, 2), 1, 1, RangeR12D(-1, 1, -1, 3)},          // no width: the margin directly
        {RangeR12D(3, 3, 5, 5), 1, 2, RangeR12D(2, 4, 3, 7)},            // a point
    };
    for (const Case& c : aCases) {
        RangeR12D box(c.box);
        const double aMargins[2] = {c.m0, c.m1};
        box.ExpandKeepAspect(aMargins);
        // This tolerance is finer than the 5e-11 margins of the third row, so applying them would
        // fail the check.
        EXPECT_TRUE(box.IsSame(c.expected, 1e-12)) << c.box.ToString() << " -> " << box.ToString();
    }
}

TEST(RangeR12D_Margins, BoundingRectangleOfAnAspect)
{
    const RangeR12D box(0, 4, 0, 2);  // aspect 0.5
    RangeR12D out;
    // The margins go in and come out: widening to the aspect is written back into the array. Each
    // call below therefore gets an array of its own.
    double aMargins[2] = {0, 0};
    box.GetBoundingRectangle(aMargins, 1.0, out);
    // Widened to 4 x 4; the widening becomes the y margin, which the expansion then adds on top.
    EXPECT_EQ(aMargins[0], 0);
    EXPECT_DOUBLE_EQ(aMargins[1], 1);
    EXPECT_BOX_NEAR(out, -1, 5, -2, 4);
    EXPECT_DOUBLE_EQ(out.GetAspectRatio(), 1.0);

    double aWide[2] = {0, 0};
    // Widening 4 to 8 puts 2 on each side of x. The factor is then (8 + 4) / 8 = 1.5, which turns
    // 8 x 2 into 12 x 3.
    box.GetBoundingRectangle(aWide, 0.25, out);  // widened to 8 x 2, then scaled by 1.5
    EXPECT_DOUBLE_EQ(aWide[0], 2);
    EXPECT_BOX_NEAR(out, -4, 8, -0.5, 2.5);

    double aSame[2] = {1, 0};
    box.GetBoundingRectangle(aSame, 0.5005, out);  // aspects match within 0.001: margins only
    EXPECT_BOX_NEAR(out, -1, 5, -0.5, 2.5);

    // A quarter of each side gives margins of 1 and 0.5, and both axes yield the same factor: 6 /
    // 4 and 3 / 2.
    box.GetBoundingRectangle(0.25, 0.5, out);  // margins a quarter of each side: factor 1.5
    EXPECT_BOX_NEAR(out, -1, 5, -0.5, 2.5);

    double aIgnored[2] = {0, 0};
    box.GetBoundingRectangle(aIgnored, 0.0, out);  // no aspect to reach
    EXPECT_BOX_NEAR(out, 0, 4, 0, 2);
}

TEST(RangeR12D_Text, RangesJoinedByAComma)
{
    // The x range comes first, and whole limits print without decimals. Failure messages in the
    // tests above use this text.
    EXPECT_EQ(RangeR12D(0, 1, 2, 3).ToString(), "[0, 1],[2, 3]");
}

}  // namespace
}  // namespace ZQ
