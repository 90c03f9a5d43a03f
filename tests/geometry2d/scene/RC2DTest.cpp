/*
 * Checks RC2D, which turns geometric coordinates into device pixels and draws them on a borrowed
 * device context. Most tests lend a CRecordingDC to a context, set the public state, make the
 * calls and compare the recorded GDI calls as text, in order. Where setup itself may record
 * something, the calls are cleared first, so that only the step under test is counted. The font
 * tests also compare pointers, because the context must come back to the same font objects and not
 * merely to equal ones. The remaining tests look only at state: copying, fitting the window, and
 * the keys that change the mouse state.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiLog.h"
#include "tests/geometry2d/scene/SceneTestSupport.h"

namespace ZQ {
namespace {

using scenetest::DrawingCalls;
using scenetest::kViewPort;
using scenetest::MakeContext;
using Calls = std::vector<std::string>;

TEST(RC2D_Drawing, LinesAndTextGoThroughTheMappingToTheDeviceContext)
{
    // The context shows 10 pixels per unit on a viewport 100 pixels high, with y pointing up. The
    // point (1, 2) therefore lands on x = 10 and y = 100 - 20 = 80.
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    rc.MoveTo(1, 2);
    rc.LineTo(3, 4);
    const Point2D p(5, 6);
    rc.LineTo(&p);
    // A null point is passed over without a trace, which is why five calls leave only four
    // entries. The cast selects the overload that takes a pointer.
    rc.MoveTo(static_cast<const Point2D*>(nullptr));
    rc.TextOutA(1, 2, "ab");
    EXPECT_EQ(dc.GetCalls(), (Calls{"MoveTo(10,80)", "LineTo(30,60)", "LineTo(50,40)", "TextOut(10,80,\"ab\")"}));
}

TEST(RC2D_Drawing, LandscapeExchangesTheCoordinatesAndLeavesTheCallersPointAlone)
{
    // With the coordinates exchanged, (2, 1) is drawn as (1, 2) and lands on (10, 80), and the
    // point (4, 3) is drawn as (3, 4) and lands on (30, 60). These are the pixels that the
    // portrait test gets for the unexchanged points.
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    rc.m_bLandscape = true;
    Point2D p(4, 3);
    // The stamp is compared as well as the coordinates, because exchanging them in place and back
    // again would leave x and y looking untouched.
    const DWORD nStamp = p.GetTimeModified();
    rc.MoveTo(2, 1);
    rc.LineTo(&p);
    rc.TextOutA(2, 1, "x");
    EXPECT_EQ(dc.GetCalls(), (Calls{"MoveTo(10,80)", "LineTo(30,60)", "TextOut(10,80,\"x\")"}));
    EXPECT_EQ(p.m_x, 4);
    EXPECT_EQ(p.m_y, 3);
    EXPECT_EQ(p.GetTimeModified(), nStamp);
}

TEST(RC2D_Drawing, FillBackgroundFillsTheViewportWithASolidBrush)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    const BYTE rgb[3] = {1, 2, 3};
    rc.FillBackground(rgb);
    EXPECT_EQ(dc.GetCalls(), (Calls{"FillRect(RECT(0,0,200,100),CBrush(RGB(1,2,3)))"}));
}

TEST(RC2D_Drawing, AContextWithoutADeviceContextIgnoresEveryCall)
{
    RC2D rc = MakeContext(nullptr);
    // A window zoom with a drag of 50 pixels gives Draw a rubber band to draw, so the missing
    // device context is the only reason for it to do nothing. The stroke list is filled for the
    // same reason.
    rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
    rc.m_ptPress = CPoint(0, 0);
    rc.m_ptLast = CPoint(50, 50);
    const Point2D p(1, 1);
    POINT stroke[2] = {{1, 1}, {5, 5}};
    CPtrList strokeList;
    strokeList.AddTail(&stroke[0]);
    strokeList.AddTail(&stroke[1]);
    const BYTE rgb[3] = {0, 0, 0};

    rc.MoveTo(1, 1);
    rc.LineTo(&p);
    rc.TextOutA(1, 1, "x");
    rc.FillBackground(rgb);
    rc.Draw();
    rc.DrawMouseStroke(&strokeList);
    EXPECT_EQ(rc.CreateFontA(), nullptr);
    // The extent starts at -1, which no measurement yields, to show that the caller's array is
    // left as it was and not set to zero.
    double aExtent[2] = {-1, -1};
    rc.GetTextExtent("abc", aExtent);
    EXPECT_EQ(aExtent[0], -1);
    EXPECT_EQ(aExtent[1], -1);

    // The same calls on a context that has one are seen by it: the calls above reached no device context.
    CRecordingDC dc;
    rc.m_pDC = &dc;
    rc.MoveTo(1, 1);
    EXPECT_EQ(dc.GetCalls(), (Calls{"MoveTo(10,90)"}));
}

// The band appears once the pointer is more than three pixels from the press point along either
// axis; one axis is enough, so 4 x 0 is drawn and 3 x 3 is not. The distance counts in both
// directions, as the cases left of and above the press point show.
TEST(RC2D_RubberBand, DrawnDashedOnlyInTheWindowZoomAndBeyondThreePixels)
{
    struct Case {
        int nState;
        CPoint last;  // the press point is (50, 40)
        bool bDrawn;
    } aCases[] = {
        {RC2dBase::kMouseStateWindowZoom, CPoint(53, 43), false},  // 3 x 3
        {RC2dBase::kMouseStateWindowZoom, CPoint(47, 37), false},
        {RC2dBase::kMouseStateWindowZoom, CPoint(54, 40), true},  // 4 x 0
        {RC2dBase::kMouseStateWindowZoom, CPoint(50, 36), true},  // 0 x 4
        {RC2dBase::kMouseStateWindowZoom, CPoint(80, 60), true},
        {RC2dBase::kMouseStateIdle, CPoint(80, 60), false},
        {RC2dBase::kMouseStatePan, CPoint(80, 60), false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.nState << ", last (" << c.last.x << ", " << c.last.y << ")");
        CRecordingDC dc;
        RC2D rc = MakeContext(&dc);
        rc.m_nMouseState = c.nState;
        rc.m_ptPress = CPoint(50, 40);
        rc.m_ptLast = c.last;
        // Noted before drawing, since the pen that was selected at this moment is the one Draw has
        // to select back at the end.
        const std::string previousPen = "SelectObject(" + platform::LogObject(dc.GetCurrentPen()) + ")";
        rc.Draw();
        if (!c.bDrawn) {
            // Not even a pen may be selected when there is no band.
            EXPECT_TRUE(dc.GetCalls().empty());
            continue;
        }
        const std::string lx = std::to_string(c.last.x), ly = std::to_string(c.last.y);
        // The corners are mouse positions in device pixels and pass through no mapping: (50, 40)
        // is recorded as it stands. Pen style 1 is PS_DASH, and the four lines run round the
        // rectangle and close it at the press point.
        EXPECT_EQ(dc.GetCalls(), (Calls{"SelectObject(CPen(1,1,RGB(160,160,255)))", "MoveTo(50,40)",
                                        "LineTo(" + lx + ",40)", "LineTo(" + lx + "," + ly + ")",
                                        "LineTo(50," + ly + ")", "LineTo(50,40)", previousPen}));
    }
}

TEST(RC2D_MouseStroke, ALineOfWidthTwoInTheStrokeColourThroughEveryPoint)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // Neither a null list nor an empty one has a first point to move to, so both must return
    // before a pen is selected.
    rc.DrawMouseStroke(nullptr);
    CPtrList points;
    rc.DrawMouseStroke(&points);
    EXPECT_TRUE(dc.GetCalls().empty());

    // The list stores only the addresses of these points, so the array has to stay alive until the
    // stroke is drawn.
    POINT aStroke[3] = {{1, 2}, {3, 4}, {5, 7}};
    for (POINT& p : aStroke)
        points.AddTail(&p);
    const std::string previousPen = "SelectObject(" + platform::LogObject(dc.GetCurrentPen()) + ")";
    rc.DrawMouseStroke(&points);
    // The stroke moves to the first point and then draws a line to each point including the first,
    // hence MoveTo(1,2) followed by LineTo(1,2). Like the rubber band, it takes device pixels
    // without mapping them.
    EXPECT_EQ(dc.GetCalls(), (Calls{"SelectObject(CPen(0,2,RGB(255,125,0)))", "MoveTo(1,2)", "LineTo(1,2)",
                                    "LineTo(3,4)", "LineTo(5,7)", previousPen}));
}

// A size in screen pixels is as many device dots as a pixel is, and a size a host gives, times a printer's
// dots, saturates instead of overflowing.
TEST(RC2D_Dots, ScreenPixelsBecomeDevicePixelsAndSaturate)
{
    // INT_MAX / 25 + 1 is 85899346, and 25 times that is 2147483650, just past the largest int; a
    // product taken in int would overflow there. The last row is the largest count that still fits
    // at 25 dots, and it must come out as the exact product and not as the limit.
    const struct {
        int nPixels, nDotsPerPixel, nDots;
    } cases[] = {
        {1, 1, 1},
        {2, 25, 50},
        {-3, 6, -18},
        {0, 25, 0},
        {INT_MAX, 1, RC2D::kPixelLimit},
        {INT_MAX, 6, RC2D::kPixelLimit},
        {INT_MAX / 25 + 1, 25, RC2D::kPixelLimit},
        {INT_MIN, 25, -RC2D::kPixelLimit},
        {RC2D::kPixelLimit / 25, 25, RC2D::kPixelLimit / 25 * 25},
    };
    RC2D rc;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nPixels) + " pixels of " + std::to_string(c.nDotsPerPixel) + " dots");
        rc.m_nDotsPerPixel = c.nDotsPerPixel;
        EXPECT_EQ(rc.DotsOf(c.nPixels), c.nDots);
    }
}

// A font borrowed through SetFont and RestoreFont, or through a scope, is given back on every way: the context's
// font specs are the ones it had, its font object with them, and the device context has the font it had,
// selected back only when one was selected. A context that had no font of its own has none again after a scope;
// after the members, which can only hand specs back, it has the default ones it had been showing.
TEST(RC2D_Fonts, ABorrowedFontIsGivenBackOnEveryPath)
{
    enum class Device { Recording, None, SelectsNothing };
    enum class Way { Members, Scope, ThrowingScope };
    FontSpecs wanted("Arial", 200);
    wanted.SetWeight(FW_BOLD);
    // Three ways of borrowing, three kinds of device and a context with or without a font of its
    // own make 18 combinations, all held to the same checks at the end.
    for (const Way eWay : {Way::Members, Way::Scope, Way::ThrowingScope}) {
        for (const Device eDevice : {Device::Recording, Device::None, Device::SelectsNothing}) {
            for (const bool bOwnFont : {true, false}) {
                SCOPED_TRACE(std::string(eWay == Way::Members ? "SetFont and RestoreFont"
                                         : eWay == Way::Scope ? "a scope"
                                                              : "a scope that throws") +
                             (eDevice == Device::Recording ? ", on a device context"
                              : eDevice == Device::None    ? ", without a device context"
                                                           : ", on a context that selects nothing") +
                             (bOwnFont ? ", a font of its own" : ", no font of its own"));
                CRecordingDC recording;
                CDC selectsNothing;  // no handle: every selection answers null
                CDC* pDC = eDevice == Device::Recording ? &recording
                           : eDevice == Device::None    ? nullptr
                                                        : &selectsNothing;
                RC2D rc = MakeContext(pDC);
                if (bOwnFont)
                    rc.SetCurrentFont(FontSpecs("Arial", 90));
                // The state to return to is noted after the context's own font is set. Without
                // one, pBeforeObject is null, and null is what a scope has to bring back.
                const FontSpecs before = rc.GetCurrentFontSpecs();
                FontWQ* pBeforeObject = rc.GetCurrentFontObject();
                CFont* pBeforeFont = pDC ? pDC->GetCurrentFont() : nullptr;
                // Drops what SetCurrentFont may have recorded, so that the selections counted at
                // the end are those of the borrowing alone.
                recording.ClearCalls();
                // Run while the font is borrowed, on both the member and the scope paths. The
                // ASSERT inside leaves only this lambda, not the test.
                const auto expectBorrowed = [&] {
                    EXPECT_EQ(rc.GetCurrentFontSpecs(), wanted);
                    ASSERT_NE(rc.GetCurrentFontObject(), nullptr);
                    EXPECT_TRUE(rc.GetCurrentFontObject()->IsSame(wanted));
                    if (pDC == &recording) {  // 20 points at 96 dpi
                        // The size is in tenths of a point: 200 is 20 points, and 20 * 96 / 72 is
                        // 26.7, rounded to 27. The minus sign is GDI's way of giving a character
                        // height instead of a cell height.
                        EXPECT_EQ(DrawingCalls(recording), (Calls{"SelectObject(CFont(\"Arial\",-27,700,0,0))"}));
                    }
                };
                if (eWay == Way::Members) {
                    FontSpecs specs = wanted;
                    // SetFont exchanges its argument with the context's specs and returns the font
                    // it displaced in the device context. The result is null both without a device
                    // context and on one that selects nothing.
                    CFont* pPrevious = rc.SetFont(specs);
                    EXPECT_EQ(pPrevious, pDC == &recording ? pBeforeFont : nullptr);
                    EXPECT_EQ(specs, before);  // the caller holds the old specs meanwhile
                    expectBorrowed();
                    // Needs both halves that SetFont handed out: the old specs, which are
                    // exchanged back so that specs holds the wanted ones again, and the old GDI
                    // font to select.
                    rc.RestoreFont(specs, pPrevious);
                    EXPECT_EQ(specs, wanted);
                } else {
                    try {
                        // The scope gives the font back in its destructor, which also runs while
                        // the exception below unwinds the stack, before the handler is entered.
                        const RC2D::ScopedFont font(rc, wanted);
                        expectBorrowed();
                        if (eWay == Way::ThrowingScope)
                            throw std::runtime_error("measuring failed");
                    } catch (const std::runtime_error&) {
                        EXPECT_EQ(eWay, Way::ThrowingScope);
                    }
                }
                EXPECT_EQ(rc.GetCurrentFontSpecs(), before);
                // Pointers are compared here because an equal but newly made font object would not
                // be the one the context had. The branch below is for the members on a context
                // without a font: RestoreFont gets specs only, so it leaves an object for the
                // default specs where there was none.
                if (bOwnFont || eWay != Way::Members) {
                    EXPECT_EQ(rc.GetCurrentFontObject(), pBeforeObject);
                } else {
                    ASSERT_NE(rc.GetCurrentFontObject(), nullptr);
                    EXPECT_EQ(rc.GetCurrentFontObject()->GetSpecs(), FontSpecs());
                }
                if (pDC) {
                    EXPECT_EQ(pDC->GetCurrentFont(), pBeforeFont);
                }
                if (pDC == &recording) {
                    // One selection to borrow and one to give back; a third would mean that some
                    // step selected a font needlessly.
                    EXPECT_EQ(recording.GetCalls("SelectObject").size(), 2u);
                }
            }
        }
    }
}

// SwapFont exchanges the specs and makes the new ones' GDI font only when asked; swapped back without that, the
// old specs are current again with their own font object, and no font is made.
TEST(RC2D_Fonts, SwapFontMakesTheFontOnlyWhenAskedAndSwapsBackWithoutMakingOne)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // Makes the default specs current explicitly, so that a font object exists whose identity can
    // be checked after swapping back.
    rc.SetCurrentFont(FontSpecs());
    FontWQ* pDefault = rc.GetCurrentFontObject();
    dc.ClearCalls();

    FontSpecs big("Arial", 300);
    // The argument is both input and output: after the call, big holds the default specs that were
    // current, and passing it in again undoes the swap.
    rc.SwapFont(big, true);
    EXPECT_EQ(big, FontSpecs());
    EXPECT_EQ(rc.GetCurrentFontSpecs().GetSize(), 300);
    FontWQ* pBig = rc.GetCurrentFontObject();
    ASSERT_NE(pBig, nullptr);
    EXPECT_TRUE(pBig->IsSame(FontSpecs("Arial", 300)));
    EXPECT_NE(pBig->GetFont(), nullptr);
    // The object for the default specs already exists, so swapping back needs no new font and has
    // to find that same object.
    rc.SwapFont(big, false);
    EXPECT_EQ(big.GetSize(), 300);
    EXPECT_EQ(rc.GetCurrentFontSpecs(), FontSpecs());
    EXPECT_EQ(rc.GetCurrentFontObject(), pDefault);

    FontSpecs small("Arial", 60);
    rc.SwapFont(small, false);
    ASSERT_NE(rc.GetCurrentFontObject(), nullptr);
    EXPECT_TRUE(rc.GetCurrentFontObject()->IsSame(FontSpecs("Arial", 60)));
    EXPECT_EQ(rc.GetCurrentFontObject()->GetFont(), nullptr);  // made when text needs it
    // None of the three swaps selects anything into the device context; that is left to the text
    // output below.
    EXPECT_EQ(DrawingCalls(dc), Calls{});
    rc.TextOutA(0, 0, "t");
    // Only the first entry is compared: drawing text has to make and select the missing font
    // before anything else. A size of 60 is 6 points, or 8 pixels at 96 dpi.
    EXPECT_EQ(DrawingCalls(dc).front(), "SelectObject(CFont(\"Arial\",-8,400,0,0))");
}

TEST(RC2D_Fonts, OneFontObjectPerFontAndTheCurrentOneIsUsedForText)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // A new context has no font object until a font is set or needed.
    EXPECT_EQ(rc.GetCurrentFontObject(), nullptr);
    FontSpecs red("Arial", 120);
    red.SetColor(255, 0, 0);
    FontSpecs blue("Arial", 120);
    blue.SetColor(0, 0, 255);
    rc.SetCurrentFont(red);
    FontWQ* pObject = rc.GetCurrentFontObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_NE(pObject->GetFont(), nullptr);  // made at once for the device context
    // The specs differ in colour alone, so the object made for red has to be found again for blue
    // instead of a second one being made.
    rc.SetCurrentFont(blue);  // the colour is no part of the GDI font
    EXPECT_EQ(rc.GetCurrentFontObject(), pObject);

    dc.ClearCalls();
    rc.TextOutA(0, 0, "t");
    // Read after the text was drawn: the context has selected the earlier font back by then, so
    // the current font is the one that the last recorded call must name. The height of 16 comes
    // from 12 points at 96 dpi, and y = 0 maps to the bottom edge at 100.
    const std::string previous = "SelectObject(" + platform::LogObject(dc.GetCurrentFont()) + ")";
    EXPECT_EQ(DrawingCalls(dc), (Calls{"SelectObject(CFont(\"Arial\",-16,400,0,0))", "TextOut(0,100,\"t\")", previous}));
}

TEST(RC2D_Fonts, CreateFontMakesTheDefaultFontCurrentWhenThereIsNone)
{
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc);
    // The returned font belongs to the object that is now current, as the pointer comparison below
    // shows; it is not a separate copy for the caller.
    CFont* pFont = rc.CreateFontA();
    ASSERT_NE(pFont, nullptr);
    ASSERT_NE(rc.GetCurrentFontObject(), nullptr);
    EXPECT_EQ(rc.GetCurrentFontObject()->GetSpecs(), FontSpecs());
    EXPECT_EQ(rc.GetCurrentFontObject()->GetFont(), pFont);
}

// One geometric unit per pixel, so the extents read as pixels.
RC2D MakeUnitContext(CDC* pDC)
{
    RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = CRect(0, 0, 400, 400);
    rc.m_rWindow.Set(0, 400, 0, 400);
    return rc;
}

TEST(RC2D_TextExtent, MeasuredWithPangoGrowingWithTheStringAndTheFontSize)
{
    CRecordingDC dc;
    RC2D rc = MakeUnitContext(&dc);
    // Sets the font and measures in one step. The font stays current afterwards, so the last call
    // leaves size 200 behind.
    auto measure = [&](const char* pszText, int nSize) {
        FontSpecs specs("DejaVu Sans", nSize);
        rc.SetCurrentFont(specs);
        double aExtent[2] = {0, 0};
        rc.GetTextExtent(pszText, aExtent);
        return std::pair<double, double>(aExtent[0], aExtent[1]);
    };
    const auto one = measure("W", 100);
    const auto four = measure("WWWW", 100);
    const auto large = measure("W", 200);
    EXPECT_GT(one.first, 0);
    EXPECT_GT(one.second, 0);
    // A lower bound instead of exactly four times the width, since rounding and the spacing of
    // glyphs may shift the total by a little.
    EXPECT_GT(four.first, 3 * one.first);
    EXPECT_EQ(four.second, one.second);  // the height is the font's, not the string's
    EXPECT_GT(large.first, 1.5 * one.first);
    EXPECT_GT(large.second, 1.5 * one.second);

    // The width is the device context's own measure; the height its cell less the internal leading.
    FontSpecs specs("DejaVu Sans", 100);
    // Goes back to size 100, because the direct measurement below is compared with the extent of
    // "WWWW" taken at that size.
    rc.SetCurrentFont(specs);
    // Repeats by hand what GetTextExtent is expected to do: select the font, ask for the size and
    // the metrics, and select the previous font back.
    CFont* pPrevious = dc.SelectObject(rc.GetCurrentFontObject()->Create(&dc));
    SIZE size{0, 0};
    ASSERT_TRUE(GetTextExtentPoint32A(&dc, "WWWW", 4, &size));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetricsA(&dc, &metrics));
    dc.SelectObject(pPrevious);
    EXPECT_EQ(four.first, size.cx);
    EXPECT_EQ(four.second, metrics.tmHeight - metrics.tmInternalLeading);
}

TEST(RC2D_TextExtent, TheMeasureGoesThroughTheDeviceMappingAndTheGeometricScale)
{
    CRecordingDC dc;
    // At 10 pixels per unit, a pixel width and a geometric width differ visibly, which the unit
    // context above could not show.
    RC2D rc = MakeContext(&dc);  // 10 pixels per unit
    FontSpecs specs("DejaVu Sans", 100);
    rc.SetCurrentFont(specs);
    dc.ClearCalls();
    double aExtent[2] = {0, 0};
    rc.GetTextExtent("abc", aExtent);
    const Calls calls = DrawingCalls(dc);
    // Must be an ASSERT, as the lines below index the list up to entry 4. The order matters too:
    // both measurements lie between the two font selections, and the conversion to device pixels
    // follows once the font is given back.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].rfind("SelectObject(CFont(", 0), 0u);
    EXPECT_EQ(calls[1], "GetTextExtentPoint32A(\"abc\")");
    EXPECT_EQ(calls[2], "GetTextMetricsA()");
    EXPECT_EQ(calls[3].rfind("SelectObject(CFont(", 0), 0u);
    EXPECT_EQ(calls[4].rfind("LPtoDP(SIZE(", 0), 0u);
    // The prefix "LPtoDP(SIZE(" is 12 characters long, so the number starts at offset 12, and stoi
    // stops at the comma after the width. Dividing by the 10 pixels per unit gives the expected
    // extent.
    const int nWidthPx = std::stoi(calls[4].substr(12));
    EXPECT_DOUBLE_EQ(aExtent[0], nWidthPx / 10.0);

    double aEstim[2] = {0, 0};
    rc.GetTextExtentEstim("abc", aEstim);
    EXPECT_EQ(aEstim[0], aExtent[0]);
    // The estimate keeps the measured width but scales the height and cuts off its fraction: a
    // height of 1.3 would give 1.0933 and so 1.
    EXPECT_EQ(aEstim[1], std::trunc(0.841 * aExtent[1]));  // whole geometric units
}

TEST(RC2D_Copy, CopyTakesTheSettingsAndADeepCopyOfTheAnnotationFont)
{
    CRecordingDC dc;
    RC2D source = MakeContext(&dc);
    // Every value set here differs from what a new context has, since otherwise a setting that was
    // not copied would go unnoticed.
    source.m_bShowAnnotations = false;
    source.m_bShowGrid = false;
    source.m_bGridStyle = true;
    source.m_bFitToContentRange = true;
    source.m_rgbStroke[1] = 7;
    source.m_aViewSettings[4] = 0;
    source.m_bPrimaryPointFilter = true;
    source.m_rAuxiliary.Set(1, 2, 3, 4);
    // Not copied:
    source.m_bShowRadii = false;
    source.m_rgbBackground[0] = 9;
    source.m_nFixedAxis = 0;
    source.m_bKeepTextColor = 1;
    // Passing true creates the annotation font if there is none; passing false, as below, only
    // looks and may answer null.
    source.GetAnnotationFont(true)->SetSize(321);

    RC2D target;
    ASSERT_EQ(target.GetAnnotationFont(false), nullptr);
    target.Copy(source);
    EXPECT_FALSE(target.m_bShowAnnotations);
    EXPECT_FALSE(target.m_bShowGrid);
    EXPECT_TRUE(target.m_bGridStyle);
    EXPECT_TRUE(target.m_bFitToContentRange);
    EXPECT_EQ(target.m_rgbStroke[1], 7);
    EXPECT_EQ(target.m_aViewSettings[4], 0);
    EXPECT_TRUE(target.m_bPrimaryPointFilter);
    // Set takes the x range before the y range, so the maximum of axis 1 is the last argument, 4.
    EXPECT_EQ(target.m_rAuxiliary[1].GetMax(), 4);
    EXPECT_EQ(target.m_rcViewPort, kViewPort);
    EXPECT_TRUE(target.m_bShowRadii);
    EXPECT_EQ(target.m_rgbBackground[0], 255);
    EXPECT_EQ(target.m_nFixedAxis, RC2D::kNoFixedAxis);
    EXPECT_EQ(target.m_bKeepTextColor, 0);
    ASSERT_NE(target.GetAnnotationFont(false), nullptr);
    // Equal size but a different address: each context has its own font object, so changing one
    // leaves the other alone.
    EXPECT_NE(target.GetAnnotationFont(false), source.GetAnnotationFont(false));
    EXPECT_EQ(target.GetAnnotationFont(false)->GetSize(), 321);

    // A source without an annotation font leaves the target's.
    RC2D bare;
    target.Copy(bare);
    ASSERT_NE(target.GetAnnotationFont(false), nullptr);
    EXPECT_EQ(target.GetAnnotationFont(false)->GetSize(), 321);

    // The copy constructor and assignment are Copy.
    RC2D constructed(source);
    EXPECT_EQ(constructed.GetAnnotationFont(false)->GetSize(), 321);
    EXPECT_TRUE(constructed.m_bShowRadii);
    RC2D assigned;
    assigned = source;
    EXPECT_FALSE(assigned.m_bShowAnnotations);
}

// A fixed axis of 0 or 1 keeps the target's window, whose x maximum is 1; from 2 upwards no axis
// counts as fixed, and the source's window with its maximum of 20 is taken. The viewport and the
// fit flag are copied in all four cases, while the grid setting stays the target's own.
TEST(RC2D_Copy, CopyNoSettingsTakesTheWindowOnlyWhenNoAxisIsFixed)
{
    CRecordingDC dc;
    for (BYTE nFixedAxis : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "fixed axis " << int(nFixedAxis));
        RC2D source = MakeContext(&dc);
        source.m_nFixedAxis = nFixedAxis;
        source.m_bFitToContentRange = true;
        source.m_bShowGrid = false;
        RC2D target;
        target.m_rWindow.Set(-1, 1, -1, 1);
        target.CopyNoSettings(source);
        EXPECT_TRUE(target.m_bFitToContentRange);
        EXPECT_TRUE(target.m_bShowGrid);
        EXPECT_EQ(target.m_rcViewPort, kViewPort);
        EXPECT_EQ(target.m_rWindow[0].GetMax(), nFixedAxis >= 2 ? 20 : 1);
    }
}

// A device context is lent to one context for one draw: a copy, whatever makes it, keeps the one it had.
TEST(RC2D_Copy, NoCopyCarriesTheDeviceContext)
{
    struct Case {
        const char* pszName;
        void (*copy)(RC2D& target, const RC2D& source);
    };
    // The copy constructor is missing here because it has no existing target to call on; it is
    // checked after the loop.
    const Case cases[] = {
        {"Copy", [](RC2D& target, const RC2D& source) { target.Copy(source); }},
        {"CopyNoSettings", [](RC2D& target, const RC2D& source) { target.CopyNoSettings(source); }},
        {"assignment", [](RC2D& target, const RC2D& source) { target = source; }},
    };
    CRecordingDC lent, own;
    const RC2D source = MakeContext(&lent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A target without a device context must not gain one, and a target with one must keep it,
        // so each way of copying runs against both.
        for (CDC* pOwn : {static_cast<CDC*>(nullptr), static_cast<CDC*>(&own)}) {
            RC2D target;
            target.m_pDC = pOwn;
            c.copy(target, source);
            EXPECT_EQ(target.m_pDC, pOwn);
            EXPECT_EQ(target.m_rcViewPort, kViewPort);  // the rest was copied
        }
    }
    const RC2D constructed(source);
    // A newly constructed context had no device context before, so the rule leaves it with null.
    EXPECT_EQ(constructed.m_pDC, nullptr);
    EXPECT_EQ(constructed.m_rcViewPort, kViewPort);
}

// The scene is 10 x 5 units on 100 x 50 pixels, and the content range is 4 x 2 units. Both have
// the viewport's proportions, so the fit can keep equal scales without widening either range, and
// the window limits come out exact.
TEST(RC2D_Mapping, FitStartsFromTheContentRangeWhenAskedAndMarginsMoveTheWindow)
{
    RC2D rc = MakeContext(nullptr);
    rc.m_rSceneBounds.Set(0, 10, 0, 5);
    rc.m_rContentRange.Set(2, 6, 1, 3);
    const float aNoMargins[2] = {0, 0};
    const CRect rcViewPort(0, 0, 100, 50);
    rc.FitIntoWindow(aNoMargins, &rcViewPort);
    EXPECT_EQ(rc.m_rWindow[0].GetMin(), 0);
    EXPECT_EQ(rc.m_rWindow[0].GetMax(), 10);
    rc.m_bFitToContentRange = true;
    rc.FitIntoWindow(aNoMargins, &rcViewPort);
    EXPECT_EQ(rc.m_rWindow[0].GetMin(), 2);
    EXPECT_EQ(rc.m_rWindow[0].GetMax(), 6);
    EXPECT_TRUE(rc.IsIsotropic(1e-9));

    // 25 pixels per unit: 15 pixels (taken along y) are 0.6.
    EXPECT_EQ(rc.GetMarginLeftPx(0), 0);
    // The window moves instead of growing: its left edge goes from 2 to 2 - 0.6 = 1.4 while its
    // length stays 4. Reading the margin back has to give the same 15 pixels.
    rc.SetMarginLeftPx(15, 0);
    EXPECT_NEAR(rc.m_rWindow[0].GetMin(), 1.4, 1e-12);
    EXPECT_NEAR(rc.m_rWindow[0].GetLength(), 4, 1e-12);
    EXPECT_EQ(rc.GetMarginLeftPx(0), 15);

    // The gap is fixed in pixels and converted by the current scale: 25 pixels at 1/25 unit each
    // are one unit.
    EXPECT_NEAR(rc.GetBreakGap(0.25f), 25 * rc.GetGeomLengthPerPixel(1), 1e-12);
    rc.m_nFixedAxis = 1;
    rc.Reset();
    EXPECT_EQ(rc.m_nFixedAxis, RC2D::kNoFixedAxis);
}

// The keys w and m work only from the idle state, p and e only while measuring, and any other
// pairing leaves both values alone. Letters are case-sensitive, so 'W' does nothing. Only m
// changes state and sub-mode together.
TEST(RC2D_Keys, WindowZoomAndMeasurementKeys)
{
    struct Case {
        int nState, nSubMode;
        UINT nChar;
        int nStateAfter, nSubModeAfter;
    } aCases[] = {
        {RC2dBase::kMouseStateIdle, 1, 'w', RC2dBase::kMouseStateWindowZoom, 1},
        {RC2dBase::kMouseStateIdle, 1, 'm', RC2dBase::kMouseStateMeasure, RC2dBase::kSubModeDistance},
        {RC2dBase::kMouseStateIdle, 2, 'p', RC2dBase::kMouseStateIdle, 2},
        {RC2dBase::kMouseStateMeasure, 2, 'p', RC2dBase::kMouseStateMeasure, RC2dBase::kSubModePoint},
        {RC2dBase::kMouseStateMeasure, 2, 'e', RC2dBase::kMouseStateMeasure, RC2dBase::kSubModeSelect},
        {RC2dBase::kMouseStateMeasure, 2, 'w', RC2dBase::kMouseStateMeasure, 2},
        {RC2dBase::kMouseStatePan, 2, 'w', RC2dBase::kMouseStatePan, 2},
        {RC2dBase::kMouseStateIdle, 2, 'W', RC2dBase::kMouseStateIdle, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.nState << ", key " << char(c.nChar));
        // Each row gets a new context, so the state left by one key cannot influence the next.
        RC2D rc;
        rc.m_nMouseState = c.nState;
        rc.m_nSubMode = c.nSubMode;
        rc.OnChar(c.nChar, 1, 0);
        EXPECT_EQ(rc.m_nMouseState, c.nStateAfter);
        EXPECT_EQ(rc.m_nSubMode, c.nSubModeAfter);
    }
}

}  // namespace
}  // namespace ZQ
