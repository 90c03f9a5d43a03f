// The 2D line command: a line view prepared over the scene, and the model extension told of the line's start
// with the 2D view context the line view replaced, which leaving the line mode gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/resources/ContextMenuTemplate.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/wnd/CCmdUI.h"
#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqscene32/GraphicsGateway.h"
#include "tests/control/core/WindowedControl.h"

namespace {

using namespace controltest;
using namespace ZQ::resources;
using ZQ::QVGLCtrl;

// A control in the 3D view in the 2D line mode, holding a 2D view context (kept alive here too), with a
// recognisable 2D display colour and pixel size and a gateway that gives an off-screen bitmap.
struct LineFixture {
    LineFixture()
    {
        CComPtr<IWQContext2> spColors;
        w.ctrl.GetParamContext().QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(spColors.Receive()));
        EXPECT_EQ(spColors->SetColorParam(0, 0.2f, 0.4f, 0.6f, 1.0f), S_OK);
        w.ctrl.GrGateway()->SetPixelSize(0.5);
        w.ctrl.Get2DViewContext(false, true);
        spPrevious = w.ctrl.Get2DViewCtxt();
        w.ctrl.GetEmbeddedView().SetModificationMode(QVGLCtrl::kModeLine2D, 0);
        nViewType = w.ctrl.GetViewType();
        callrecord::Clear();
    }
    ZQ::ModelEx& ModelEx() { return w.ctrl.GetModelRend()->GetModelEx(); }

    WindowedControl w;
    CComPtr<ZQ::Derived2DViewCtxt> spPrevious;
    int nViewType = 0;
};

TEST(Control_LineCommand, TheCommandPreparesALineViewAndHandsThePreviousContextToTheModelExtension)
{
    const struct {
        const char* name;
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {{"menu command", WM_COMMAND, ID_EDIT_LINE, 0}, {"key", WM_CHAR, 'l', 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineFixture f;
        ASSERT_NE(f.nViewType, QVGLCtrl::kViewType2D);
        f.w.Send(c.nMsg, c.wParam, c.lParam);

        ExpectInOrder({"ViewBase::OnChar(l,1)", "ViewVolume::DPSizeToGL(6,6)", "Model::Reset(7,88)",
                       "GraphicsGateway::QueryInterface(IBitmap)", "Model::Reset(7,88)",
                       "GraphicsGateway::ReleaseOffScreenResources()", "ModelEx::Execute(15,0)"});
        // The line view replaced the context and shows a freehand sketch on a plain view in the 2D view.
        ZQ::Derived2DViewCtxt* pLine = f.w.ctrl.Get2DViewCtxt();
        ASSERT_NE(pLine, nullptr);
        EXPECT_NE(pLine, f.spPrevious.p);
        EXPECT_EQ(pLine->GetRC2D().m_nMouseState, ZQ::Derived2DViewCtxt::kMouseStateFreehand);
        EXPECT_FALSE(pLine->GetRC2D().m_bZoom);
        EXPECT_EQ(pLine->GetItems().GetCount(), 1);
        EXPECT_EQ(f.w.ctrl.GetViewType(), QVGLCtrl::kViewType2D);

        // The model extension keeps the replaced context with what the control told of the line.
        const ZQ::ModelEx::Command* pCommand = f.ModelEx().GetLastCommand(ZQ::ModelEx::kKind2DCommand);
        ASSERT_NE(pCommand, nullptr);
        EXPECT_EQ(pCommand->spContext.p, static_cast<ZQ::RefObj*>(f.spPrevious.p));
        BYTE display[3] = {};
        f.w.ctrl.GetParamContext().GetDisplayBytes(display);
        EXPECT_NE(display[0], ZQ::QVGLCtrlContext::kDefaultColor[0]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pCommand->lineStart.abDisplay[i], display[i]) << i;
        EXPECT_DOUBLE_EQ(pCommand->lineStart.dWidth, 3.0);
        EXPECT_DOUBLE_EQ(pCommand->lineStart.dHeight, 3.0);

        // Leaving the line mode gives the replaced context back.
        f.w.ctrl.End2DLineMode();
        EXPECT_EQ(f.w.ctrl.Get2DViewCtxt(), f.spPrevious.p);
        EXPECT_EQ(f.w.ctrl.GetViewType(), QVGLCtrl::kViewType2D);
    }
}

// Outside the 2D line mode, or without a model, the command is the view's key alone.
TEST(Control_LineCommand, OutsideTheLineModeOnlyTheViewGetsTheKey)
{
    LineFixture f;
    f.w.ctrl.GetEmbeddedView().SetModificationMode(0, 0);
    f.w.Send(WM_COMMAND, ID_EDIT_LINE);
    EXPECT_TRUE(Recorded("ViewBase::OnChar(l,1)"));
    EXPECT_TRUE(callrecord::CallsOf("ModelEx::").empty());
    EXPECT_TRUE(callrecord::CallsOf("Model::Reset").empty());
    EXPECT_EQ(f.w.ctrl.Get2DViewCtxt(), f.spPrevious.p);
    EXPECT_EQ(f.w.ctrl.GetViewType(), f.nViewType);
}

// Without an off-screen buffer the new context stays the control's without a line mode, the model extension
// gets no context, and the replaced one is released rather than leaked.
TEST(Control_LineCommand, WithoutAnOffScreenBufferTheLineModeDoesNotStart)
{
    LineFixture f;
    f.w.ctrl.GrGateway()->SetOffScreenBitmapAvailable(false);
    f.spPrevious.p->AddRef();
    const ULONG nHeld = f.spPrevious.p->Release();  // the control's reference and the fixture's
    f.w.Send(WM_COMMAND, ID_EDIT_LINE);

    EXPECT_EQ(callrecord::CallsOf("Model::Reset"), std::vector<std::string>{"Model::Reset(7,88)"});
    EXPECT_FALSE(Recorded("GraphicsGateway::ReleaseOffScreenResources()"));
    ZQ::Derived2DViewCtxt* pNew = f.w.ctrl.Get2DViewCtxt();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, f.spPrevious.p);
    EXPECT_NE(pNew->GetRC2D().m_nMouseState, ZQ::Derived2DViewCtxt::kMouseStateFreehand);
    EXPECT_EQ(pNew->GetItems().GetCount(), 0);
    EXPECT_EQ(f.w.ctrl.GetViewType(), f.nViewType);
    const ZQ::ModelEx::Command* pCommand = f.ModelEx().GetLastCommand(ZQ::ModelEx::kKind2DCommand);
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->spContext.p, nullptr);
    f.spPrevious.p->AddRef();
    EXPECT_EQ(f.spPrevious.p->Release(), nHeld - 1);  // only the fixture's reference is left
}

// An update element that keeps what it was told.
struct RecordingCmdUI : CCmdUI {
    void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { nChecked = nCheck; }
    int nEnabled = -1;  // -1: never told
    int nChecked = -1;
};

// The command has no update handler of its own and is not in the context menu: it stays enabled and
// unchecked, in the line mode and out of it, also where elements without a handler are disabled.
TEST(Control_LineCommand, TheCommandStaysEnabledAndUnchecked)
{
    LineFixture f;
    for (int nMode : {QVGLCtrl::kModeLine2D, 0}) {
        SCOPED_TRACE(nMode);
        f.w.ctrl.GetEmbeddedView().SetModificationMode(nMode, 0);
        RecordingCmdUI ui;
        ui.m_nID = ID_EDIT_LINE;
        ui.DoUpdate(&f.w.ctrl, TRUE);
        EXPECT_NE(ui.nEnabled, 0);
        EXPECT_EQ(ui.nChecked, -1);
    }
}

}  // namespace
