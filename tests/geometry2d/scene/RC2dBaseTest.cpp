/*
 * Checks the mapping between a geometric window and a pixel viewport in RC2dBase: conversions both
 * ways, margins, fitting, isotropy and copying. Tests set the viewport, the window or the scene
 * bounds directly, call one operation and compare the resulting window or pixels with values
 * worked out by hand. Most cases sit in tables, and a fresh context per row keeps rows from
 * affecting one another. The round-trip test joins the parts: it sets the mapping through fits,
 * margins, drags or scales, then sends a probe point to its pixel and back.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2dBase.h"
#include "platform/afx/CRect.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {
namespace {

// Assigns the viewport and window directly, with no fitting step, so the two axes may have
// different scales. Tests rely on this to tell the x scale from the y scale.
RC2dBase MakeMapping(const CRect& rcViewPort, double x0, double x1, double y0, double y1)
{
    RC2dBase rc;
    rc.m_rcViewPort = rcViewPort;
    rc.m_rWindow.Set(x0, x1, y0, y1);
    return rc;
}

// Index 0 of the box is x and index 1 is y. The tolerance is absolute, in geometric units, so
// results that pass through less exact arithmetic need a larger one than the default.
void ExpectBox(const RangeR12D& box, double x0, double x1, double y0, double y1, double tol = 1e-12)
{
    EXPECT_NEAR(box[0].GetMin(), x0, tol);
    EXPECT_NEAR(box[0].GetMax(), x1, tol);
    EXPECT_NEAR(box[1].GetMin(), y0, tol);
    EXPECT_NEAR(box[1].GetMax(), y1, tol);
}

// 10 pixels per unit on both axes.
const CRect kViewPort(0, 0, 200, 100);
// The same size as the viewport above but moved by (100, 50), so a conversion that forgets the
// left or bottom edge gives a wrong pixel.
const CRect kOffsetViewPort(100, 50, 300, 150);

// Along x the pixel is the left edge plus the scaled distance from the window's minimum; along y
// the scaled distance is subtracted from the bottom edge. In the last row, x = -2.5 gives 100 - 25
// = 75 and y = 12 gives 150 - 120 = 30.
TEST(RC2dBase_Conversion, GeometricPointsToExactPixelsAndBack)
{
    struct Case {
        CRect rcViewPort;
        double x, y;
        int px, py;
    } aCases[] = {
        {kViewPort, 0, 0, 0, 100},  // the window's lower y is the viewport's bottom
        {kViewPort, 20, 10, 200, 0},  // its upper y is the top
        {kViewPort, 5, 2.5, 50, 75},
        {kViewPort, 25, 12, 250, -20},  // outside the window, outside the viewport
        {kOffsetViewPort, 0, 0, 100, 150},
        {kOffsetViewPort, 5, 2.5, 150, 125},
        {kOffsetViewPort, -2.5, 12, 75, 30},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") in viewport left " << c.rcViewPort.left);
        const RC2dBase rc = MakeMapping(c.rcViewPort, 0, 20, 0, 10);
        EXPECT_EQ(rc.VDtoGDI(c.x, 0), c.px);
        EXPECT_EQ(rc.VDtoGDI(c.y, 1), c.py);
        // The starting values of -1 match no expected pixel, so an entry left unwritten would
        // show.
        int aPixel[2] = {-1, -1};
        rc.VDtoGDI(c.x, c.y, aPixel);
        EXPECT_EQ(aPixel[0], c.px);
        EXPECT_EQ(aPixel[1], c.py);
        const Point2D point(c.x, c.y);
        int aFromPoint[2] = {-1, -1};
        rc.VDtoGDI(&point, aFromPoint);
        EXPECT_EQ(aFromPoint[0], c.px);
        EXPECT_EQ(aFromPoint[1], c.py);

        double x = 0.0;
        double y = 0.0;
        // The rows land on whole pixels, so truncation loses nothing and the way back can be
        // compared at double precision.
        rc.GDItoVD(CPoint(c.px, c.py), x, y);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }
}

// The fraction is cut from the offset before the viewport edge is added or subtracted. As a
// result, offsets strictly between -1 and 1 pixel share the pixel of the edge itself.
TEST(RC2dBase_Conversion, PixelProductsTruncateTowardZero)
{
    const RC2dBase rc = MakeMapping(kViewPort, 0, 20, 0, 10);
    // 5.5 pixels from the left and bottom edges: 5 on either side of them, not 5 and -6.
    EXPECT_EQ(rc.VDtoGDI(0.55, 0), 5);
    EXPECT_EQ(rc.VDtoGDI(-0.55, 0), -5);
    EXPECT_EQ(rc.VDtoGDI(0.55, 1), 95);
    // The offset is -5.5, cut to -5, and 100 - (-5) = 105. Rounding down would give -6 and pixel
    // 106.
    EXPECT_EQ(rc.VDtoGDI(-0.55, 1), 105);
}

TEST(RC2dBase_Conversion, FarPointsSaturateInsteadOfWrapping)
{
    // Zoomed in to a thousandth of a unit across 200 pixels: a point a million units away is 2e11 pixels off.
    const RC2dBase rc = MakeMapping(kOffsetViewPort, 0, 1e-3, 0, 1e-3);
    // The limit applies to the offset, and the viewport edge is added afterwards. The result can
    // therefore exceed kPixelLimit by the edge's coordinate, which the int must have room for.
    EXPECT_EQ(rc.VDtoGDI(1e6, 0), 100 + RC2dBase::kPixelLimit);
    EXPECT_EQ(rc.VDtoGDI(-1e6, 0), 100 - RC2dBase::kPixelLimit);
    EXPECT_EQ(rc.VDtoGDI(1e6, 1), 150 - RC2dBase::kPixelLimit);
    // A NaN coordinate counts as an offset of 0 and lands on the left edge. Converting a NaN to
    // int directly would be undefined behaviour.
    EXPECT_EQ(rc.VDtoGDI(std::numeric_limits<double>::quiet_NaN(), 0), 100);
    EXPECT_EQ(rc.VDtoGDIVect(1e6), RC2dBase::kPixelLimit);

    // A window without height has no y scale.
    const RC2dBase flat = MakeMapping(kViewPort, 0, 20, 3, 3);
    EXPECT_EQ(flat.VDtoGDIVect(1.0), RC2dBase::kPixelLimit);
    // A zero length stays zero pixels even where the scale is undefined, while a nonzero length
    // over zero height runs to the limit.
    EXPECT_EQ(flat.VDtoGDIVect(0.0), 0);
}

TEST(RC2dBase_Conversion, LengthsAndVectors)
{
    // 10 pixels per unit along x, 5 along y.
    const RC2dBase rc = MakeMapping(kOffsetViewPort, 0, 20, 0, 20);
    EXPECT_DOUBLE_EQ(rc.GDItoVDVect(30, 0), 3.0);
    EXPECT_DOUBLE_EQ(rc.GDItoVDVect(30, 1), 6.0);
    // With the third argument set, the sign survives: -30 pixels at 0.2 units each give -6.
    EXPECT_DOUBLE_EQ(rc.GDItoVDVect(-30, 1, true), -6.0);
    EXPECT_EQ(rc.VDtoGDIVect(2.5), 12);  // on the y scale: 12.5 truncated
    int aOffset[2] = {0, 0};
    // A vector is a difference of positions, so the viewport's left and bottom edges do not enter.
    // The components are 2.5 * 10 = 25 and -(5 * 5) = -25, each on its own axis scale.
    rc.VDtoGDIVect(2.5, 5.0, aOffset);
    EXPECT_EQ(aOffset[0], 25);
    EXPECT_EQ(aOffset[1], -25);  // up in geometry is up on the screen
    EXPECT_DOUBLE_EQ(rc.GetGeomLengthPerPixel(0), 0.1);
    EXPECT_DOUBLE_EQ(rc.GetGeomLengthPerPixel(1), 0.2);
    EXPECT_DOUBLE_EQ(rc.GetResolution(), 0.3);  // 3 pixels along x
    // The pixel of 5 along one axis, measured as a length along the other.
    EXPECT_DOUBLE_EQ(rc.GetDistOther(5, 0), 150 * 0.2);
    // The pixel is the absolute device coordinate, viewport offset included: 5 along y lies at 150
    // - 25 = 125, and 125 pixels at 0.1 units along x make 12.5.
    EXPECT_DOUBLE_EQ(rc.GetDistOther(5, 1), (150 - 25) * 0.1);
}

// With no viewport there is no scale, and the conversions answer in different ways: single
// coordinates give 0, point conversions leave the output array untouched, vectors write zeros, and
// lengths per pixel give zUndefined. A caller has to handle the answer of the overload it uses.
TEST(RC2dBase_Conversion, EmptyViewportMapsNothing)
{
    RC2dBase rc;
    rc.m_rWindow.Set(0, 20, 0, 10);
    EXPECT_EQ(rc.VDtoGDI(5.0, 0), 0);
    EXPECT_EQ(rc.VDtoGDI(5.0, 1), 0);
    // The values 7 and 8 are markers: finding them again proves that nothing was written.
    int aPixel[2] = {7, 8};
    rc.VDtoGDI(5.0, 5.0, aPixel);
    EXPECT_EQ(aPixel[0], 7);
    EXPECT_EQ(aPixel[1], 8);
    // A bare nullptr carries no pointee type; the cast names the Point2D overload. A null point
    // leaves the output as it was.
    rc.VDtoGDI(static_cast<const Point2D*>(nullptr), aPixel);
    EXPECT_EQ(aPixel[0], 7);
    // zUndefined is a marker and not a length, so it has to be tested for before it enters further
    // arithmetic.
    EXPECT_EQ(rc.GDItoVDVect(10, 0), zUndefined);
    EXPECT_EQ(rc.GDItoVDVect(10, 1), zUndefined);
    EXPECT_EQ(rc.GetGeomLengthPerPixel(0), zUndefined);
    EXPECT_EQ(rc.GetViewPortRatio(), 0.0);
    EXPECT_EQ(rc.GetViewPortMinDim(), 0);
    EXPECT_EQ(rc.GetViewPortMaxDim(), 0);
    EXPECT_EQ(rc.GetMargin(0.1), 0.0);
    // Even a tolerance as wide as 1.0 does not make an empty viewport isotropic.
    EXPECT_FALSE(rc.IsIsotropic(1.0));
    int aOffset[2] = {7, 8};
    rc.VDtoGDIVect(1.0, 1.0, aOffset);
    EXPECT_EQ(aOffset[0], 0);
    EXPECT_EQ(aOffset[1], 0);
    // Every pixel lands on the window's corner at the viewport's top left, never on a division by zero.
    EXPECT_EQ(rc.GDItoVD(33, 0), 0.0);
    EXPECT_EQ(rc.GDItoVD(33, 1), 10.0);

    // A viewport with width and no height maps x alone.
    rc.m_rcViewPort = CRect(0, 0, 200, 0);
    // The axes are judged separately: x gives 5 * 200 / 20 = 50, while the y entry keeps the 8 it
    // held before.
    rc.VDtoGDI(5.0, 5.0, aPixel);
    EXPECT_EQ(aPixel[0], 50);
    EXPECT_EQ(aPixel[1], 8);
}

// The new window length is the length per pixel times the viewport's pixels on that axis. Along x,
// 0.2 * 200 = 40 is laid around the old centre 10, giving [-10, 30]; along y, 0.05 * 100 = 5 is
// laid from the old minimum 0, giving [0, 5].
TEST(RC2dBase_Conversion, LengthPerPixelSetsTheWindowLength)
{
    RC2dBase rc = MakeMapping(kViewPort, 0, 20, 0, 10);
    rc.SetGeomLengthPerPixel(0, 0.2, RC2dBase::eScaleKeepCenter);
    rc.SetGeomLengthPerPixel(1, 0.05, RC2dBase::eScaleKeepMin);
    ExpectBox(rc.m_rWindow, -10, 30, 0, 5);
    // A value outside the known scale types leaves the window as it is.
    rc.SetGeomLengthPerPixel(0, 1.0, static_cast<RC2dBase::EScaleType>(7));
    ExpectBox(rc.m_rWindow, -10, 30, 0, 5);
    rc.m_rcViewPort = CRect(0, 0, 0, 100);
    // With no pixels along x the requested length would be 0, so the call changes nothing and the
    // window does not collapse.
    rc.SetGeomLengthPerPixel(0, 1.0, RC2dBase::eScaleKeepCenter);
    ExpectBox(rc.m_rWindow, -10, 30, 0, 5);
}

// The ratio is height over width: 100 / 200 = 0.5 and 200 / 50 = 4. If either side is zero or
// negative, both dimensions and the ratio are 0, so the positive side alone is not reported.
TEST(RC2dBase_Queries, ViewportDimensions)
{
    struct Case {
        CRect rc;
        int nMin, nMax;
        double dRatio;
    } aCases[] = {
        {CRect(0, 0, 200, 100), 100, 200, 0.5},
        {CRect(10, 20, 60, 220), 50, 200, 4.0},
        {CRect(0, 0, 0, 100), 0, 0, 0.0},
        {CRect(0, 0, 200, -5), 0, 0, 0.0},
    };
    for (const Case& c : aCases) {
        RC2dBase rc;
        rc.m_rcViewPort = c.rc;
        EXPECT_EQ(rc.GetViewPortMinDim(), c.nMin);
        EXPECT_EQ(rc.GetViewPortMaxDim(), c.nMax);
        EXPECT_EQ(rc.GetViewPortRatio(), c.dRatio);
    }
    // The rectangle is 30 by 40, and the answer is an extent: neither its coordinates, which reach
    // 45, nor its diagonal of 50 come into it.
    EXPECT_EQ(RC2dBase::GetRectSize(CRect(5, 5, 35, 45)), 40);
}

TEST(RC2dBase_Queries, WindowSizesAndIsotropy)
{
    RC2dBase rc = MakeMapping(kViewPort, 0, 20, 0, 10);
    EXPECT_EQ(rc.GetWindowSizeGeom(0), 20.0);
    EXPECT_EQ(rc.GetWindowSizeGeom(1), 10.0);
    EXPECT_EQ(rc.GetClipBoxMinDim(), 10.0);
    EXPECT_TRUE(rc.IsIsotropic(1e-9));
    // Raising the height from 10 to 11 makes a pixel 0.11 units tall against 0.1 wide. That
    // difference of about a tenth fails the tolerance of 0.01 and passes 0.1.
    rc.m_rWindow.Set(1, 0, 11);
    EXPECT_FALSE(rc.IsIsotropic(0.01));
    EXPECT_TRUE(rc.IsIsotropic(0.1));
}

// The ratio is taken of the viewport's smaller side, cut to whole pixels and then turned into a
// length with the x scale. The result is one geometric margin, which suits both axes only if their
// scales agree.
TEST(RC2dBase_Margins, MarginIsAPixelCountAlongX)
{
    // 0.1 units per pixel.
    const RC2dBase rc = MakeMapping(kViewPort, 0, 20, 0, 10);
    EXPECT_DOUBLE_EQ(rc.GetMargin(0.1), 1.0);  // 10 of the smaller side's 100 pixels
    EXPECT_EQ(rc.GetMargin(0.005), 0.0);  // half a pixel
    // A pixel that is shorter than 1e-10 in geometry is no margin.
    const RC2dBase tiny = MakeMapping(kViewPort, 0, 1e-9, 0, 1e-9);
    // Here 1e-9 units over 200 pixels make 5e-12 per pixel, below the 1e-10 bound.
    EXPECT_EQ(tiny.GetMargin(0.1), 0.0);
}

// The margin is computed first, then the window is united with the scene and pushed out by it on
// all four sides. In the third row a width of 4 over 256 pixels makes 16 pixels 0.25 units, so the
// scene [0, 16] becomes [-0.25, 16.25]. When the margin comes to nothing the union is skipped too,
// as the last two rows show. A ratio of -1 selects the default.
TEST(RC2dBase_Margins, AddMarginTakesInTheSceneWithAPixelMargin)
{
    struct Case {
        CRect rcViewPort;
        double dRatio;
        double aWindow[4];  // before: x0, x1, y0, y1
        double aExpected[4];
    } aCases[] = {
        // 16 pixels per unit; 0.125 of 128 pixels is 16 pixels, one unit.
        {CRect(0, 0, 256, 128), 0.125, {0, 16, 0, 8}, {-1, 17, -1, 9}},
        // The default 0.1 gives 12 pixels.
        {CRect(0, 0, 256, 128), -1, {0, 16, 0, 8}, {-0.75, 16.75, -0.75, 8.75}},
        // A window inside the scene grows to hold it; the margin comes from the window's scale before.
        {CRect(0, 0, 256, 128), 0.125, {4, 8, 2, 4}, {-0.25, 16.25, -0.25, 8.25}},
        // On 5 pixels the default ratio gives half a pixel, truncated to none.
        {CRect(0, 0, 5, 5), -1, {4, 8, 2, 4}, {4, 8, 2, 4}},
        {CRect(0, 0, 0, 128), 0.125, {4, 8, 2, 4}, {4, 8, 2, 4}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.dRatio << ", window x " << c.aWindow[0]);
        RC2dBase rc = MakeMapping(c.rcViewPort, c.aWindow[0], c.aWindow[1], c.aWindow[2], c.aWindow[3]);
        rc.m_rSceneBounds.Set(0, 16, 0, 8);
        rc.AddMargin(c.dRatio);
        ExpectBox(rc.m_rWindow, c.aExpected[0], c.aExpected[1], c.aExpected[2], c.aExpected[3], 1e-6);
    }
}

// A margin is a fraction of the scene's length on its axis and is added at both ends; then the
// axis that is too short for the viewport grows about its centre. In the last row x becomes 16 + 2
// * 4 = 24 long, the viewport is half as high as wide, so y grows from 8 to 12 and gives [-2, 10].
TEST(RC2dBase_Fit, WindowIsTheSceneWithMarginsWidenedToTheViewport)
{
    struct Case {
        CRect rcViewPort;
        float aMargins[2];
        double aExpected[4];
    } aCases[] = {
        {CRect(0, 0, 256, 128), {0.5f, 0.5f}, {-8, 24, -4, 12}},  // the viewport's aspect already
        {CRect(0, 0, 128, 128), {0.0f, 0.0f}, {0, 16, -4, 12}},  // taller viewport: the height grows
        {CRect(0, 0, 512, 128), {0.0f, 0.0f}, {-8, 24, 0, 8}},  // wider viewport: the width grows
        {CRect(0, 0, 256, 128), {0.25f, 0.0f}, {-4, 20, -2, 10}},  // margins are fractions of each axis
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "viewport " << c.rcViewPort.Width() << " x " << c.rcViewPort.Height());
        RC2dBase rc;
        rc.m_rSceneBounds.Set(0, 16, 0, 8);
        rc.FitIntoWindow(c.aMargins, &c.rcViewPort);
        EXPECT_EQ(rc.m_rcViewPort, c.rcViewPort);
        ExpectBox(rc.m_rWindow, c.aExpected[0], c.aExpected[1], c.aExpected[2], c.aExpected[3]);
        EXPECT_TRUE(rc.IsIsotropic(1e-12));
        EXPECT_TRUE(rc.m_bMadeIsotropic);
    }
}

// The looser tolerance leaves room for a margin held as float: 0.1 as float is off by about 1.5e-8
// over a length of 10, well above 1e-12.
TEST(RC2dBase_Fit, ResetViewUsesTheDefaultMarginsAndTheViewport)
{
    RC2dBase rc;
    rc.m_rcViewPort = CRect(10, 10, 110, 110);
    rc.m_rSceneBounds.Set(0, 10, 0, 10);
    rc.ResetView();
    EXPECT_EQ(rc.m_rcViewPort, CRect(10, 10, 110, 110));
    ExpectBox(rc.m_rWindow, -1, 11, -1, 11, 1e-6);

    // A null rectangle keeps the viewport.
    const float aMargins[2] = {0.0f, 0.0f};
    // The window is built again from the scene bounds and not from the previous window, so the
    // margins of the reset do not add up with these.
    rc.FitIntoWindow(aMargins, nullptr);
    EXPECT_EQ(rc.m_rcViewPort, CRect(10, 10, 110, 110));
    ExpectBox(rc.m_rWindow, 0, 10, 0, 10);
}

// The viewport is twice as high as wide and the window is 4 by 1. Widening keeps the length 4 and
// raises the height to 8 around 0.5. Without widening the height 1 stays and the width shrinks to
// 0.5 around 2, so part of the former window drops out of view.
TEST(RC2dBase_Fit, MakeIsotropicWidensOrFollowsTheTarget)
{
    struct Case {
        bool bWiden;
        double aExpected[4];
    } aCases[] = {
        {true, {0, 4, -3.5, 4.5}},  // the short side grows
        {false, {1.75, 2.25, 0, 1}},  // an aspect of 1.1 or more keeps the height
    };
    for (const Case& c : aCases) {
        RC2dBase rc = MakeMapping(CRect(0, 0, 100, 200), 0, 4, 0, 1);
        rc.MakeIsotropic(c.bWiden);
        ExpectBox(rc.m_rWindow, c.aExpected[0], c.aExpected[1], c.aExpected[2], c.aExpected[3]);
        EXPECT_TRUE(rc.m_bMadeIsotropic);
    }
}

TEST(RC2dBase_Fit, MakeIsotropicEdges)
{
    RC2dBase off = MakeMapping(CRect(0, 0, 100, 200), 0, 4, 0, 1);
    off.m_bIsotropic = false;
    // With m_bIsotropic off the call returns without touching the window or m_bMadeIsotropic.
    off.MakeIsotropic(true);
    ExpectBox(off.m_rWindow, 0, 4, 0, 1);
    EXPECT_FALSE(off.m_bMadeIsotropic);

    // A viewport of width 0 is first made one pixel wide.
    RC2dBase narrow = MakeMapping(CRect(20, 0, 20, 100), 0, 1, 0, 1);
    // The added pixel goes to the right edge, 20 to 21. The aspect is then 100 / 1, so the height
    // becomes 100 around 0.5.
    narrow.MakeIsotropic(true);
    EXPECT_EQ(narrow.m_rcViewPort, CRect(20, 0, 21, 100));
    ExpectBox(narrow.m_rWindow, 0, 1, -49.5, 50.5);

    // A flat viewport gives no aspect to follow, yet counts as done.
    RC2dBase flat = MakeMapping(CRect(0, 0, 100, 0), 0, 4, 0, 1);
    // Following a height of 0 would squash the window to nothing, so its extents stay.
    flat.MakeIsotropic(true);
    ExpectBox(flat.m_rWindow, 0, 4, 0, 1);
    EXPECT_TRUE(flat.m_bMadeIsotropic);

    // SetClipRect takes the viewport and fits the window to it.
    RC2dBase clip = MakeMapping(CRect(), 0, 4, 0, 1);
    const CRect rcClip(0, 0, 100, 100);
    // The viewport is square, so the height grows from 1 to 4 around 0.5, as widening does.
    clip.SetClipRect(&rcClip);
    EXPECT_EQ(clip.m_rcViewPort, rcClip);
    ExpectBox(clip.m_rWindow, 0, 4, -1.5, 2.5);
}

// The caller names the axis that stays, and the other takes its length from the viewport's aspect
// around its own centre: a width of 4 asks for a height of 8, a height of 1 for a width of 0.5.
// Unlike MakeIsotropic, this neither obeys m_bIsotropic nor sets m_bMadeIsotropic.
TEST(RC2dBase_Fit, MakeIsotropic2KeepsTheGivenAxis)
{
    struct Case {
        BYTE nAxis;
        double aExpected[4];
    } aCases[] = {
        {0, {0, 4, -3.5, 4.5}},
        {1, {1.75, 2.25, 0, 1}},
    };
    for (const Case& c : aCases) {
        RC2dBase rc = MakeMapping(CRect(0, 0, 100, 200), 0, 4, 0, 1);
        rc.m_bIsotropic = false;  // not looked at
        rc.MakeIsotropic2(c.nAxis);
        ExpectBox(rc.m_rWindow, c.aExpected[0], c.aExpected[1], c.aExpected[2], c.aExpected[3]);
        EXPECT_FALSE(rc.m_bMadeIsotropic);
    }
}

TEST(RC2dBase_Fit, CenterAndIncludeSceneBounds)
{
    RC2dBase rc = MakeMapping(kViewPort, 0, 2, 0, 1);
    rc.m_rSceneBounds.Set(10, 14, 20, 30);
    // Moves the window's centre to the scene's centre (12, 25) and keeps its size of 2 by 1.
    rc.Center();
    ExpectBox(rc.m_rWindow, 11, 13, 24.5, 25.5);
    // The window grows to the union with the scene. It lies inside the scene after centring, so
    // the union is the scene itself; from the starting window it would have been [0, 14] x [0,
    // 30].
    rc.IncludeSceneBounds();
    ExpectBox(rc.m_rWindow, 10, 14, 20, 30);
}

// The mapping after each way of setting it, checked on one probe point against its exact pixel and back.
// A landscape context draws (x, y) at the pixel of (y, x), as RC2D does.
TEST(RC2dBase_RoundTrip, ProbePixelsAfterMarginsPanZoomFitAndLandscape)
{
    // The cases below capture this lambda by reference, so it has to be declared before the table
    // and outlive it. For the probe (1, 1) it gives (1 + 8) * 8 = 72 and 128 - (1 + 4) * 8 = 88.
    const auto fit = [](RC2dBase& rc, const CRect& rcViewPort) {
        const float aMargins[2] = {0.5f, 0.5f};
        rc.m_rSceneBounds.Set(0, 16, 0, 8);
        rc.FitIntoWindow(aMargins, &rcViewPort);  // [-8, 24] x [-4, 12], 8 pixels per unit on 256 x 128
    };
    struct Case {
        const char* szName;
        // The setups are lambdas of different types, some with captures, and std::function lets
        // one table hold them.
        std::function<void(RC2dBase&)> setUp;
        double x, y;
        int px, py;
    } aCases[] = {
        {"fit", [&](RC2dBase& rc) { fit(rc, CRect(0, 0, 256, 128)); }, 1, 1, 72, 88},
        {"fit into an offset viewport", [&](RC2dBase& rc) { fit(rc, CRect(64, 32, 320, 160)); }, 1, 1, 136, 120},
        {"margins",
         [](RC2dBase& rc) {
             rc.m_rcViewPort = CRect(0, 0, 256, 128);
             rc.m_rSceneBounds.Set(0, 16, 0, 8);
             rc.m_rWindow = rc.m_rSceneBounds;
             rc.AddMargin(0.125);  // one unit: [-1, 17] x [-1, 9]
         },
         3.5, 1.5, 64, 96},
        {"pan by a drag of (16, -8) pixels",
         [&](RC2dBase& rc) {
             fit(rc, CRect(0, 0, 256, 128));
             // Shift is needed at the press to enter the pan state; the moves after it look at the
             // left button.
             rc.OnLButtonDown(RC2dBase::kMkLButton | RC2dBase::kMkShift, CPoint(100, 60));
             // The drag of 16 pixels right and 8 up moves the window the opposite way, by (-2, -1)
             // units to [-10, 22] x [-5, 11], so the drawing follows the mouse.
             rc.OnMouseMove(RC2dBase::kMkLButton, CPoint(116, 52));
             rc.OnLButtonUp(0, CPoint(116, 52));
         },
         1, 1, 72 + 16, 88 - 8},
        {"zoom in by a drag of 10 pixels from the centre",
         [](RC2dBase& rc) {
             rc.m_rcViewPort = CRect(0, 0, 144, 192);  // R = |(72, 96)| = 120
             rc.m_rWindow.Set(0, 36, 0, 48);
             rc.OnRButtonDown(RC2dBase::kMkRButton, CPoint(72, 96));
             // The factor falls by three times the change of distance over R: 1 - 3 * 10 / 120 =
             // 0.75. Both ends of the window move, so its length scales by 2 * 0.75 - 1 = 0.5.
             rc.OnMouseMove(RC2dBase::kMkRButton, CPoint(82, 96));  // s = 0.75: half as long, [9, 27] x [12, 36]
             rc.OnRButtonUp(0, CPoint(82, 96));
         },
         13.5, 18, 36, 144},
        {"zoom in an offset viewport",
         [](RC2dBase& rc) {
             rc.m_rcViewPort = CRect(100, 40, 244, 232);
             rc.m_rWindow.Set(0, 36, 0, 48);
             // The viewport's centre is (100 + 72, 40 + 96). The drag relative to it equals the
             // one before, so the expected pixel differs just by the viewport's offset of (100,
             // 40).
             rc.OnRButtonDown(RC2dBase::kMkRButton, CPoint(172, 136));
             rc.OnMouseMove(RC2dBase::kMkRButton, CPoint(182, 136));
         },
         13.5, 18, 136, 184},
        {"zoom out by a drag of 10 pixels toward the centre",
         [](RC2dBase& rc) {
             rc.m_rcViewPort = CRect(0, 0, 144, 192);
             rc.m_rWindow.Set(0, 36, 0, 48);
             rc.OnRButtonDown(RC2dBase::kMkRButton, CPoint(82, 96));
             // The window becomes [-9, 45] x [-12, 60], and the probe lies 13.5 of 54 units from
             // the left, a quarter of 144 pixels.
             rc.OnMouseMove(RC2dBase::kMkRButton, CPoint(72, 96));  // s = 1.25: 1.5 times as long
         },
         4.5, 6, 36, 144},
        {"window zoom",
         [&](RC2dBase& rc) {
             fit(rc, CRect(0, 0, 256, 128));
             rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
             rc.OnLButtonDown(RC2dBase::kMkLButton, CPoint(64, 96));  // (0, 0)
             rc.OnMouseMove(RC2dBase::kMkLButton, CPoint(128, 32));  // (8, 8)
             // The zoom uses the last move's position, so the release point far away has no
             // influence.
             rc.OnLButtonUp(0, CPoint(250, 5));  // [0, 8] x [0, 8] widened to [-4, 12] x [0, 8]
         },
         1, 1, 80, 112},
        {"landscape",
         [&](RC2dBase& rc) {
             fit(rc, CRect(0, 0, 256, 128));
             // The flag leaves window and viewport alone; the exchange of axes happens in
             // LandscapeSwap, which the caller applies. Here (1, 2) becomes (2, 1), at pixel (10 *
             // 8, 128 - 5 * 8).
             rc.m_bLandscape = true;
         },
         1, 2, 80, 88},
        {"length per pixel",
         [](RC2dBase& rc) {
             rc.m_rcViewPort = CRect(0, 0, 256, 128);
             rc.m_rWindow.Set(0, 32, 0, 16);
             rc.SetGeomLengthPerPixel(0, 0.0625, RC2dBase::eScaleKeepCenter);  // [8, 24]
             rc.SetGeomLengthPerPixel(1, 0.0625, RC2dBase::eScaleKeepMin);  // [0, 8]
         },
         10, 2, 32, 96},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        RC2dBase rc;
        c.setUp(rc);
        double x = c.x;
        double y = c.y;
        // Swap first, then map; on the way back map first, then swap. LandscapeSwap is its own
        // inverse and does nothing when the context is not landscape.
        rc.LandscapeSwap(x, y);
        int aPixel[2] = {0, 0};
        rc.VDtoGDI(x, y, aPixel);
        EXPECT_EQ(aPixel[0], c.px);
        EXPECT_EQ(aPixel[1], c.py);

        double xBack = 0.0;
        double yBack = 0.0;
        rc.GDItoVD(CPoint(aPixel[0], aPixel[1]), xBack, yBack);
        rc.LandscapeSwap(xBack, yBack);
        EXPECT_DOUBLE_EQ(xBack, c.x);
        EXPECT_DOUBLE_EQ(yBack, c.y);

        // Any point of the window comes back within a pixel.
        const double aPerPixel[2] = {rc.GetGeomLengthPerPixel(0), rc.GetGeomLengthPerPixel(1)};
        // The two fractions run in opposite directions, and the shift of 0.01 takes the last step
        // slightly beyond the window. Truncation drops less than one pixel on an axis, which is
        // the bound checked here.
        for (int i = 0; i <= 8; ++i) {
            const double u = rc.m_rWindow[0].GetPoint(i / 8.0 + 0.01);
            const double v = rc.m_rWindow[1].GetPoint(0.99 - i / 8.0);
            double uBack = 0.0;
            double vBack = 0.0;
            rc.GDItoVD(CPoint(rc.VDtoGDI(u, 0), rc.VDtoGDI(v, 1)), uBack, vBack);
            EXPECT_LE(std::fabs(uBack - u), aPerPixel[0]);
            EXPECT_LE(std::fabs(vBack - v), aPerPixel[1]);
        }
    }
}

TEST(RC2dBase_Settings, ColoursLineWidthLandscapeAndState)
{
    RC2dBase rc;
    EXPECT_EQ(rc.m_rgbAnnotation[0], 255);
    const BYTE rgbBlue[3] = {0, 0, 255};
    rc.SetColor(rgbBlue);
    EXPECT_EQ(rc.m_rgbCurrent[2], 255);
    BYTE rgb[3] = {10, 20, 30};
    // An exchange in both directions: the caller's array receives the blue set above, and the
    // context takes the caller's colour.
    rc.SwapColor(rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[2], 255);
    EXPECT_EQ(rc.m_rgbCurrent[0], 10);
    EXPECT_EQ(rc.m_rgbCurrent[1], 20);
    EXPECT_EQ(rc.m_rgbCurrent[2], 30);

    EXPECT_EQ(rc.GetLineWidthParam(), 1);
    rc.SetLineWidthParam(4);
    EXPECT_EQ(rc.GetLineWidthParam(), 4);

    double a = 1.0;
    double b = 2.0;
    // Not landscape yet, so the values stay in place.
    rc.LandscapeSwap(a, b);
    EXPECT_EQ(a, 1.0);
    rc.m_bLandscape = true;
    rc.LandscapeSwap(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);

    // Both values are moved away from what ResetState restores, otherwise the checks would pass
    // without it doing anything.
    rc.m_nMouseState = RC2dBase::kMouseStateMeasure;
    rc.m_nSubMode = RC2dBase::kSubModeSelect;
    rc.ResetState();
    EXPECT_EQ(rc.m_nMouseState, RC2dBase::kMouseStateIdle);
    EXPECT_EQ(rc.m_nSubMode, RC2dBase::kSubModeDistance);
}

// Supplies one source context for the three ways of copying, so the tests differ in which members
// they expect to arrive.
class RC2dBase_Copy : public testing::Test {
protected:
    // Every member away from its default.
    RC2dBase MakeSource()
    {
        // A member that kept its default here could be missed by a copy without any test noticing,
        // so a new RC2dBase member needs a distinct value in this list and an expectation below.
        RC2dBase rc;
        rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
        rc.m_rcViewPort = CRect(1, 2, 30, 40);
        rc.m_rWindow.Set(0, 1, 2, 3);
        rc.m_rSceneBounds.Set(4, 5, 6, 7);
        rc.m_rContentRange.Set(8, 9, 10, 11);
        rc.m_bIsotropic = false;
        rc.m_nSubMode = RC2dBase::kSubModePoint;
        rc.m_bLandscape = true;
        rc.m_rgbAnnotation[1] = 1;
        rc.m_rgbCurrent[1] = 2;
        rc.m_rgbThird[1] = 3;
        rc.m_bPanX = false;
        rc.m_bPanY = false;
        rc.m_bZoom = false;
        rc.m_ptPress = CPoint(1, 1);
        rc.m_ptLast = CPoint(2, 2);
        rc.m_ptRPress = CPoint(3, 3);
        rc.m_bMadeIsotropic = true;
        rc.m_nResolution = 9;
        // A pointer to the fixture's own model, which outlives the contexts created inside a test.
        rc.m_pSnapModel = &m_snapModel;
        rc.m_nLineWidth = 5;
        return rc;
    }

    Model2D m_snapModel;
};

// The window, viewport, ranges, colours and settings arrive; the mouse state, permitted pan and
// zoom, drag points and m_bMadeIsotropic keep the target's values.
TEST_F(RC2dBase_Copy, CopyTakesTheMappingAndSettingsNotTheInteraction)
{
    const RC2dBase source = MakeSource();
    RC2dBase rc;
    rc.Copy(source);
    EXPECT_FALSE(rc.m_bIsotropic);
    EXPECT_EQ(rc.m_rcViewPort, source.m_rcViewPort);
    EXPECT_TRUE(rc.m_rWindow.IsSame(source.m_rWindow, 0.0));
    EXPECT_TRUE(rc.m_rSceneBounds.IsSame(source.m_rSceneBounds, 0.0));
    EXPECT_TRUE(rc.m_rContentRange.IsSame(source.m_rContentRange, 0.0));
    EXPECT_EQ(rc.m_rgbAnnotation[1], 1);
    EXPECT_EQ(rc.m_rgbCurrent[1], 2);
    EXPECT_EQ(rc.m_rgbThird[1], 3);
    EXPECT_EQ(rc.m_nResolution, 9);
    EXPECT_TRUE(rc.m_bLandscape);
    EXPECT_EQ(rc.m_nLineWidth, 5);
    EXPECT_EQ(rc.m_nSubMode, RC2dBase::kSubModePoint);
    // The pointer is copied and not the model, so both contexts refer to the same object.
    EXPECT_EQ(rc.m_pSnapModel, source.m_pSnapModel);

    EXPECT_EQ(rc.m_nMouseState, RC2dBase::kMouseStateIdle);
    EXPECT_TRUE(rc.m_bPanX);
    EXPECT_TRUE(rc.m_bPanY);
    EXPECT_TRUE(rc.m_bZoom);
    EXPECT_EQ(rc.m_ptPress, CPoint(0, 0));
    EXPECT_EQ(rc.m_ptLast, CPoint(0, 0));
    EXPECT_EQ(rc.m_ptRPress, CPoint(0, 0));
    // The flag stays behind even though the window it describes was copied.
    EXPECT_FALSE(rc.m_bMadeIsotropic);
}

TEST_F(RC2dBase_Copy, CopyNoSettingsLeavesTheWindow)
{
    const RC2dBase source = MakeSource();
    RC2dBase rc;
    // Differs from both the source's window and the empty start, so the check below can tell an
    // untouched window from a copied or reset one.
    rc.m_rWindow.Set(-1, 1, -1, 1);
    rc.CopyNoSettings(source);
    EXPECT_FALSE(rc.m_bIsotropic);
    EXPECT_EQ(rc.m_rcViewPort, source.m_rcViewPort);
    EXPECT_TRUE(rc.m_rSceneBounds.IsSame(source.m_rSceneBounds, 0.0));
    EXPECT_TRUE(rc.m_rContentRange.IsSame(source.m_rContentRange, 0.0));
    ExpectBox(rc.m_rWindow, -1, 1, -1, 1);
    // The source has landscape on, resolution 9 and a snap model, so finding the defaults here
    // shows that these were passed over.
    EXPECT_FALSE(rc.m_bLandscape);
    EXPECT_EQ(rc.m_nResolution, RC2dBase::kDefaultResolution);
    EXPECT_EQ(rc.m_pSnapModel, nullptr);
}

// Checks above all the members that Copy leaves out, since the plain assignment takes the
// interaction state as well: a context assigned in the middle of a drag continues that drag.
TEST_F(RC2dBase_Copy, AssignmentTakesEverything)
{
    const RC2dBase source = MakeSource();
    RC2dBase rc;
    rc = source;
    EXPECT_EQ(rc.m_nMouseState, RC2dBase::kMouseStateWindowZoom);
    EXPECT_FALSE(rc.m_bPanX);
    EXPECT_FALSE(rc.m_bZoom);
    EXPECT_EQ(rc.m_ptLast, CPoint(2, 2));
    EXPECT_EQ(rc.m_ptRPress, CPoint(3, 3));
    EXPECT_TRUE(rc.m_bMadeIsotropic);
    EXPECT_TRUE(rc.m_rWindow.IsSame(source.m_rWindow, 0.0));
}

}  // namespace
}  // namespace ZQ
