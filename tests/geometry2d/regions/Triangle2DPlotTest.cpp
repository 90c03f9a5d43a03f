#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "geometry2d/regions/Triangle2DPlot.h"
#include "siblings/wqcore32/Grid1D.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {
namespace {

void ExpectRange(const RangeR1& r, double lo, double hi)
{
    EXPECT_NEAR(r.GetMin(), lo, 1e-12);
    EXPECT_NEAR(r.GetMax(), hi, 1e-12);
}

// Three points, the triangle on them and its plot over an axis, prepared as a grid does it: low and high vertex by
// projection, the knots of a grid that lie inside the triangle's abscissa range.
struct Plot {
    Point2D a[3];
    Triangle2D t;
    Triangle2DPlot plot;
    Plot(double x0, double y0, double x1, double y1, double x2, double y2, BYTE nAxis = 0)
        : a{Point2D(x0, y0), Point2D(x1, y1), Point2D(x2, y2)}, t(a), plot(&t, nAxis)
    {
        double aProj[3];
        t.GetAxisProjections(nAxis, aProj);
        for (BYTE i = 0; i < 3; ++i) {
            if (aProj[i] < aProj[plot.m_nLow])
                plot.m_nLow = i;
            if (aProj[i] > aProj[plot.m_nHigh])
                plot.m_nHigh = i;
        }
        if (plot.m_nLow == plot.m_nHigh)
            plot.m_nHigh = plot.m_nLow == 0 ? 1 : 0;
        plot.Init();
    }
    void Knots(const RangeR1& axis, int nSegments)
    {
        Grid1D(axis, nSegments).GetInternalKnots(plot.m_range, plot.m_grid);
        plot.CalculateRanges();
    }
};

TEST(Triangle2DPlot, OrdinatesBetweenTheLongAndTheShortEdges)
{
    Plot below(0, 0, 4, 0, 1, 3);  // the long edge runs below the middle vertex
    EXPECT_EQ(below.plot.m_nMiddle, 2);
    EXPECT_TRUE(below.plot.m_bLongBelow);
    RangeR1 r;
    below.plot.GetValueRangeAt(1, r);
    ExpectRange(r, 0, 3);
    below.plot.GetValueRangeAt(2, r);
    ExpectRange(r, 0, 2);

    Plot above(0, 0, 4, 4, 3, 0);
    EXPECT_FALSE(above.plot.m_bLongBelow);
    above.plot.GetValueRangeAt(2, r);
    ExpectRange(r, 0, 2);
    above.plot.GetValueRangeAt(3.5, r);
    ExpectRange(r, 2, 3.5);

    Plot vertical(0, 0, 2, 0, 0, 2);  // low -> middle is vertical
    EXPECT_EQ(vertical.plot.m_dSlope[0], 1e307);
    vertical.plot.GetValueRangeAt(0, r);
    ExpectRange(r, 0, 2);
    vertical.plot.GetValueRangeAt(1.5, r);
    ExpectRange(r, 0, 0.5);

    Plot overY(0, 0, 4, 0, 1, 3, 1);  // abscissa y, ordinate x
    EXPECT_EQ(overY.plot.m_nLow, 0);
    EXPECT_EQ(overY.plot.m_nHigh, 2);
    overY.plot.GetValueRangeAt(1.5, r);
    ExpectRange(r, 0.5, 2.5);
}

TEST(Triangle2DPlot, RangesOfTheStripsBetweenKnots)
{
    Plot onKnot(0, 0, 4, 0, 1, 3);  // the middle vertex stands on the knot x = 1
    onKnot.Knots(RangeR1(-1, 5), 6);
    ASSERT_EQ(onKnot.plot.GetRangeCount(), 5);
    ExpectRange(onKnot.plot.GetRange(0), 0, 3);
    ExpectRange(onKnot.plot.GetRange(1), 0, 3);
    ExpectRange(onKnot.plot.GetRange(2), 0, 2);
    ExpectRange(onKnot.plot.GetRange(3), 0, 1);
    ExpectRange(onKnot.plot.GetRange(4), 0, 0);

    Plot between(0, 0, 4, 0, 1.5, 3);  // the peak lies inside the strip [1, 2]
    between.Knots(RangeR1(0, 4), 4);
    ASSERT_EQ(between.plot.GetRangeCount(), 5);
    ExpectRange(between.plot.GetRange(0), 0, 2);
    ExpectRange(between.plot.GetRange(1), 0, 3);
    ExpectRange(between.plot.GetRange(2), 0, 2.4);

    between.Knots(RangeR1(0, 4), 1);  // no knot inside: one strip over the whole triangle
    ASSERT_EQ(between.plot.GetRangeCount(), 2);
    ExpectRange(between.plot.GetRange(0), 0, 3);
}

TEST(Triangle2DPlot, StripRangesHoldEveryPointOfTheTriangle)
{
    struct Case {
        const char* pszName;
        double c[6];
        BYTE nAxis;
    } aCases[] = {
        {"acute", {0.3, 0.1, 3.7, 1.2, 1.9, 2.8}, 0},
        {"obtuse, long edge above", {-1.0, 2.0, 3.0, 2.5, 2.2, 0.1}, 0},
        {"needle", {0.0, 0.0, 3.9, 0.2, 3.95, 0.25}, 0},
        {"over y", {0.3, 0.1, 3.7, 1.2, 1.9, 2.8}, 1},
        {"clockwise", {0.0, 0.0, 1.1, 3.3, 3.6, 0.4}, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Plot p(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.nAxis);
        p.Knots(RangeR1(-1, 5), 13);
        const int n = 40;
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; i + j <= n; ++j) {
                Point2D pt;
                p.t.GetPointBaricentr(i, j, n - i - j, pt);
                const double x = pt.Get(c.nAxis);
                const double y = pt.Get(1 - c.nAxis);
                Grid1DLocation location;
                p.plot.m_grid.FindRangeAll(x, p.plot.m_range, location);
                const int k = std::min(location.m_nIndex, p.plot.GetRangeCount() - 2);
                EXPECT_TRUE(p.plot.GetRange(k).In(y, 1e-9)) << x << ", " << y << " in strip " << k;
            }
        }
    }
}

TEST(Triangle2DPlot, AFlatTriangleCoversAllItsOrdinates)
{
    // All three vertices over x = 1: whichever two are taken as low and high, the span is the three ordinates'.
    Plot flat(1, 0, 1, 3, 1, -2);
    RangeR1 r;
    flat.plot.GetValueRangeAt(1, r);
    ExpectRange(r, -2, 3);
    flat.Knots(RangeR1(0, 4), 4);
    ASSERT_EQ(flat.plot.GetRangeCount(), 2);
    ExpectRange(flat.plot.GetRange(0), -2, 3);
}

}  // namespace
}  // namespace ZQ
