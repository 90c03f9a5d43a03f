// The device contexts the control lends its 2D view for a draw, as a host meets them: every way a host or the
// window makes the view draw, followed by everything that lays the view (or the print manager's copy of it) out
// again, with the rulers on all sides so that the layout measures their labels. A context kept past its draw would
// be read there after its owner gave it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/win/HostPath.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/control/core/WindowedControl.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using namespace controltest;

// What a host or the window does, in the order of a case.
enum class Step {
    UpdateView,         // the dispatch method: a draw on a context of the window, given back at once
    Update,             // IView::Update
    Paint,              // the window's own paint, on the paint handler's context
    UpdateSurface,      // the model projected into the view, and drawn
    ResetNoRedraw,      // IView::Reset(FALSE)
    ResetRedraw,        // IView::Reset(TRUE)
    ResetZQ,            // IView_ZQ::Reset with the orientation
    SaveAsSvg,          // the view written as SVG
    AddText,            // I2DView_WQ::AddText, which lays out a view that is not
    PrintView,          // IPrint_WQ::Get2DView: the print manager's copy of the view, taken or refreshed
    PrintViewAddText,   // the copy's layout undone by a host's parameter, then AddText on it
};

struct Case {
    const char* pszName;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.pszName; }

// A windowed control showing the projected sample model in its 2D view, with the rulers on all four sides.
struct Shown2DView {
    Shown2DView() : window(true, false)
    {
        const std::string model = platform::FromHostPath(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq");
        EXPECT_EQ(Put(window.control.spDispatch, kModelPath, Text(model.c_str())), S_OK);
        window.Create();
        VARIANT result;
        EXPECT_EQ(Call(window.control.spDispatch, kGetView, {}, &result), S_OK);
        spView = Query<IView>(result.punkVal, IID_IView);
        VariantClear(&result);
        EXPECT_EQ(spView->SetViewType(eViewType2D), S_OK);
        sp2DView = Query<I2DView_WQ>(spView, IID_I2DView_WQ);
        CComPtr<IWQContext> spContext;
        EXPECT_EQ(sp2DView->GetContext(spContext.Receive()), S_OK);
        EXPECT_EQ(spContext->SetBoolParam(e2DBoolParamRulersAllSides, VARIANT_TRUE), S_OK);
    }

    void Run(Step step)
    {
        IDispatch* pControl = window.control.spDispatch;
        VARIANT result;
        switch (step) {
        case Step::UpdateView:
            ASSERT_EQ(Call(pControl, kUpdateView, {}, &result), S_OK);
            break;
        case Step::Update:
            ASSERT_EQ(spView->Update(), S_OK);
            break;
        case Step::Paint:
            window.Repaint();
            break;
        case Step::UpdateSurface:
            ASSERT_EQ(Call(pControl, kUpdateSurface, {}, &result), S_OK);
            EXPECT_EQ(result.boolVal, VARIANT_TRUE);
            break;
        case Step::ResetNoRedraw:
            ASSERT_EQ(spView->Reset(VARIANT_FALSE), S_OK);
            break;
        case Step::ResetRedraw:
            ASSERT_EQ(spView->Reset(VARIANT_TRUE), S_OK);
            break;
        case Step::ResetZQ:
            ASSERT_EQ(Query<IView_ZQ>(spView, IID_IView_ZQ)->Reset(VARIANT_FALSE, VARIANT_TRUE), S_OK);
            break;
        case Step::SaveAsSvg:
            ASSERT_EQ(Call(pControl, kSaveAs, {Text(folder.System("view.svg").GetString())}, &result), S_OK);
            EXPECT_EQ(result.boolVal, VARIANT_TRUE);
            break;
        case Step::AddText:
            ASSERT_EQ(sp2DView->AddText(10, 10, const_cast<LPSTR>("note"), nullptr), S_OK);
            break;
        case Step::PrintView: {
            auto spPrint = Query<IPrint_WQ>(spView, IID_IPrint_WQ);
            ASSERT_TRUE(spPrint);
            spPrintView.Release();
            ASSERT_EQ(spPrint->Get2DView(spPrintView.Receive()), S_OK);
            break;
        }
        case Step::PrintViewAddText: {
            ASSERT_TRUE(spPrintView);
            CComPtr<IWQContext> spContext;
            ASSERT_EQ(spPrintView->GetContext(spContext.Receive()), S_OK);
            ASSERT_EQ(spContext->SetBoolParam(e2DBoolParamBreakLongDimension, VARIANT_TRUE), S_OK);
            ASSERT_EQ(spPrintView->AddText(10, 10, const_cast<LPSTR>("note"), nullptr), S_OK);
            break;
        }
        }
    }

    ZQ::Derived2DViewCtxt& View() { return *window.ctrl.Get2DViewCtxt(); }

    WindowedControl window;
    CComPtr<IView> spView;
    CComPtr<I2DView_WQ> sp2DView;
    CComPtr<I2DView_WQ> spPrintView;
    gditest::TempFolder folder;
};

const Case kCases[] = {
    {"UpdateViewThenReset", {Step::UpdateView, Step::ResetNoRedraw}},
    {"UpdateViewThenResetAndRedraw", {Step::UpdateView, Step::ResetRedraw}},
    {"UpdateViewThenResetZQ", {Step::UpdateView, Step::ResetZQ}},
    {"UpdateThenReset", {Step::Update, Step::ResetNoRedraw}},
    {"UpdateThenResetAndRedraw", {Step::Update, Step::ResetRedraw}},
    {"UpdateThenResetZQ", {Step::Update, Step::ResetZQ}},
    {"PaintThenReset", {Step::Paint, Step::ResetNoRedraw}},
    {"PaintThenResetAndRedraw", {Step::Paint, Step::ResetRedraw}},
    {"PaintThenResetZQ", {Step::Paint, Step::ResetZQ}},
    {"UpdateSurfaceThenReset", {Step::UpdateSurface, Step::ResetNoRedraw}},
    {"PaintThenSvgThenAddText", {Step::Paint, Step::SaveAsSvg, Step::AddText}},
    {"ASecondPrintView",
     {Step::UpdateView, Step::PrintView, Step::UpdateView, Step::PrintView, Step::PrintViewAddText}},
};

class Control_2DDrawContext : public testing::TestWithParam<Case> {};

TEST_P(Control_2DDrawContext, NoDrawLeavesItsContextForTheNextLayout)
{
    Shown2DView shown;
    // The projected model gives the rulers their ticks.
    shown.Run(Step::UpdateSurface);
    for (const Step step : GetParam().steps)
        shown.Run(step);
    // Laid out without a draw, a view still measured its labels: the bottom row keeps clear of them.
    std::vector<ZQ::Derived2DViewCtxt*> views{&shown.View()};
    if (shown.spPrintView)
        views.push_back(ZQ::GetObjectIntern<ZQ::Derived2DViewCtxt>(shown.spPrintView));
    for (ZQ::Derived2DViewCtxt* pView : views) {
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetRC2D().m_pDC, nullptr);
        EXPECT_TRUE(pView->IsLaidOut());
        EXPECT_GT(pView->GetRulers().Side(0).m_dLabelExtent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Control_2DDrawContext, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.pszName); });

}  // namespace
