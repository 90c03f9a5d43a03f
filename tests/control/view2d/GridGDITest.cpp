// The 2D view's grid: its steps and label formats from the minimum cell, where its lines start and stop, the
// view drawing it in the rulers' place only with a graphics context, and its image at three zooms against a
// reference PNG made by this grid and checked by eye (tests/fixtures/control/view2d/grid_zooms.png).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/view2d/GridGDI.h"
#include "control/view2d/ViewSettings2D.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/control/view2d/View2DTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::NewView;

// The default minimum cell of 20 mm is this many pixels on a 96-dpi context.
constexpr int kCellPixels = 76;

TEST(GridGDI, StepsAndFormatsFollowTheCellsDecade)
{
    struct Case {
        double dCell;
        bool bGrid;
        int nExponent;
        double dStep;
        const char* pszFormat;
    };
    const Case cases[] = {
        {13, true, 1, 20, "%4.1f"},       {0.7, true, -1, 0.7, "%4.2f"},  {1, true, 0, 1, "%4.1f"},
        {0.0123, true, -2, 0.02, "%4.2f"}, {250, true, 2, 300, "%4.1f"},
        {0, false, 0, 0, nullptr},        {-5, false, 0, 0, nullptr},     {NAN, false, 0, 0, nullptr},
        {INFINITY, false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        GridGDI::AxisStep step;
        ASSERT_EQ(GridGDI::GetAxisStep(c.dCell, step), c.bGrid) << c.dCell;
        if (!c.bGrid)
            continue;
        EXPECT_EQ(step.nExponent, c.nExponent) << c.dCell;
        EXPECT_NEAR(step.dStep, c.dStep, 1e-9) << c.dCell;
        EXPECT_STREQ(step.pszFormat, c.pszFormat) << c.dCell;
    }
}

// A square viewport of ten cells showing a square window: the geometric cell is window / 10.
RC2D MakeContext(CDC* pDC, double x0, double y0, double dSize, const CRect& viewport = CRect(0, 0, 760, 760))
{
    RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = viewport;
    rc.m_rWindow.Set(x0, x0 + dSize, y0, y0 + dSize);
    rc.m_rSceneBounds.Set(x0, x0 + dSize, y0, y0 + dSize);
    return rc;
}

int CountLines(const CRecordingDC& dc)
{
    return static_cast<int>(dc.GetCalls("LineTo").size());
}

TEST(GridGDI, AFirstLineTooCloseToTheEdgeIsSkipped)
{
    CRecordingDC dc;
    // Cell 1; x starts 0.2 before the line at 0, which is closer than 0.35 cells: the lines start at 1.
    RC2D rc = MakeContext(&dc, -0.2, 0, 10);
    GridGDI grid;
    grid.SetRange(rc.m_rWindow);
    grid.SetHorizontalAndYLabels(false);
    grid.Draw(&rc);
    const std::vector<std::string> texts = dc.GetCalls("TextOut");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.front().find("\" 1.0\""), std::string::npos) << texts.front();
    EXPECT_NE(texts.back().find("\" 9.0\""), std::string::npos) << texts.back();
    EXPECT_EQ(CountLines(dc), 9);
    EXPECT_EQ(texts.size(), 9u);

    // 0.5 before the line: far enough, so it is drawn.
    CRecordingDC dc2;
    RC2D rc2 = MakeContext(&dc2, -0.5, 0, 10);
    grid.SetRange(rc2.m_rWindow);
    grid.Draw(&rc2);
    EXPECT_NE(dc2.GetCalls("TextOut").front().find("\" 0.0\""), std::string::npos);
}

TEST(GridGDI, FlagsChooseTheDirectionsAndSuppressLinesButNotLabels)
{
    struct Case {
        bool bVertical, bHorizontal, bSuppressV, bSuppressH;
        int nLines, nLabels;
    };
    // Window 0..10 with cell 1: vertical lines 1..10 (0 is on the edge), horizontal lines 0..10.
    const Case cases[] = {
        {true, true, false, false, 10 + 11, 10 + 11}, {true, false, false, false, 10, 10},
        {false, true, false, false, 11, 11},          {true, true, true, false, 11, 21},
        {true, true, false, true, 10, 21},            {false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        RC2D rc = MakeContext(&dc, 0, 0, 10);
        GridGDI grid;
        grid.SetRange(rc.m_rWindow);
        grid.SetVerticalAndXLabels(c.bVertical);
        grid.SetHorizontalAndYLabels(c.bHorizontal);
        grid.SetSuppressVertical(c.bSuppressV);
        grid.SetSuppressHorizontal(c.bSuppressH);
        grid.Draw(&rc);
        EXPECT_EQ(CountLines(dc), c.nLines) << c.bVertical << c.bHorizontal << c.bSuppressV << c.bSuppressH;
        EXPECT_EQ(dc.GetCalls("TextOut").size(), static_cast<size_t>(c.nLabels));
    }
}

TEST(GridGDI, AtMostAHundredLinesAndLabelsPerDirection)
{
    CRecordingDC dc;
    // A wide, flat viewport: cell 1 along x over a window 500 wide.
    RC2D rc = MakeContext(&dc, 0, 0, 500, CRect(0, 0, 500 * kCellPixels, 500 * kCellPixels));
    GridGDI grid;
    grid.SetRange(rc.m_rWindow);
    grid.Draw(&rc);
    EXPECT_EQ(CountLines(dc), 2 * GridGDI::kMaxLines);
    EXPECT_EQ(dc.GetCalls("TextOut").size(), 2u * GridGDI::kMaxLines);
}

TEST(GridGDI, AZeroOrNegativeCellDrawsNothing)
{
    for (const auto& [cx, cy] : {std::pair{0, 200}, {200, 0}, {-200, 200}}) {
        CRecordingDC dc;
        RC2D rc = MakeContext(&dc, 0, 0, 10);
        GridGDI grid;
        grid.SetRange(rc.m_rWindow);
        grid.SetMinCellSize(cx, cy);
        grid.Draw(&rc);
        EXPECT_EQ(CountLines(dc), 0) << cx << "," << cy;
        EXPECT_TRUE(dc.GetCalls("TextOut").empty());
    }
    // A viewport without size gives no geometric cell either.
    CRecordingDC dc;
    RC2D rc = MakeContext(&dc, 0, 0, 10, CRect(0, 0, 0, 0));
    GridGDI grid;
    grid.SetRange(rc.m_rWindow);
    grid.Draw(&rc);
    EXPECT_EQ(CountLines(dc), 0);
}

TEST(GridGDI, TheViewDrawsTheGridInTheRulersPlaceOnlyWithAGraphicsContext)
{
    auto spView = NewView(400, 300);
    view2dtest::AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}});
    view2d::ShowRulersOrGrid(spView->GetRC2D()) = true;
    view2d::ShowGrid(spView->GetRC2D()) = true;
    const int kGraphicsContext = 0;
    {
        CRecordingDC dc;
        spView->OnDraw(&dc, CRect(0, 0, 400, 300), &kGraphicsContext);
        ASSERT_NE(spView->GetGrid(), nullptr);
        bool bGridPen = false;
        for (const std::string& call : dc.GetCalls("SelectObject"))
            bGridPen |= call.find("RGB(229,229,229)") != std::string::npos;
        EXPECT_TRUE(bGridPen);
    }
    // Without the graphics context (metafiles, prints) neither grid nor rulers.
    auto spOther = NewView(400, 300);
    view2dtest::AddPolygon(*spOther, {{0, 0}, {100, 0}, {100, 50}});
    view2d::ShowRulersOrGrid(spOther->GetRC2D()) = true;
    view2d::ShowGrid(spOther->GetRC2D()) = true;
    CRecordingDC dc;
    spOther->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    EXPECT_EQ(spOther->GetGrid(), nullptr);
    for (const std::string& call : dc.GetCalls("SelectObject"))
        EXPECT_EQ(call.find("RGB(229,229,229)"), std::string::npos) << call;

    // A copy of the view's settings takes the grid along.
    auto spCopy = NewView(400, 300);
    spCopy->CopySettings(*spView);
    EXPECT_NE(spCopy->GetGrid(), nullptr);
    spCopy->CopySettings(*spOther);
    EXPECT_EQ(spCopy->GetGrid(), nullptr);
}

TEST(GridGDI, TheGridAtThreeZoomsRendersAsItsReference)
{
    constexpr int kPanel = 200;
    CImageDC dc(3 * kPanel, kPanel);
    CRect all(0, 0, 3 * kPanel, kPanel);
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&all, &white);
    const double sizes[] = {100, 10, 0.5};
    for (int i = 0; i < 3; ++i) {
        RC2D rc = MakeContext(&dc, -sizes[i] / 3, -sizes[i] / 4, sizes[i],
                              CRect(i * kPanel, 0, (i + 1) * kPanel, kPanel));
        GridGDI grid;
        grid.SetRange(rc.m_rWindow);
        grid.Draw(&rc);
    }
    // Anti-aliased label glyphs depend on the installed fonts: a few pixels may differ, no line may be missing.
    gditest::ExpectMatchesReference(dc, "control/view2d/grid_zooms.png", gditest::kAntiAliased);
}

}  // namespace
}  // namespace ZQ
