// The control in its window, driven by messages as a host drives it: what it asks of its graphics bases (the
// process-wide call record of the sibling stand-ins), what the host hears (events and the window-message
// callback), and what its window shows, against reference PNGs made by this control and checked by eye
// (tests/fixtures/control/core/*.png), with the tolerance of anti-aliased text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/core/SolvixApp.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "siblings/CallRecord.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/EventSink.h"
#include "tests/control/core/WindowedControl.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

constexpr int kWidth = WindowedControl::kWidth, kHeight = WindowedControl::kHeight;
const CRect kWindowRect(0, 0, kWidth, kHeight);

TEST(Control_Window, ConstructionAttachesModelGatewayAndViewInOrder)
{
    callrecord::Clear();
    TestControl control;
    EXPECT_EQ(callrecord::Calls(), (std::vector<std::string>{
                                       "GrCtrl::AttachModel(model)", "GrCtrl::AttachGLDriver(gateway)",
                                       "ViewBase::SetViewType(1)", "View::CreateDefaultScene()",
                                       "GrCtrl::AttachWqView(view)", "ModelRend::RegisterClient(client,4)"}));
    EXPECT_EQ(control.pCtrl->GetRenderState(), QVGLCtrl::kInitialRenderState);
    EXPECT_TRUE(control.pCtrl->IsContextMenuEnabled());
    EXPECT_FALSE(control.pCtrl->IsInitialised());
}

TEST(Control_Window, TheFirstPaintInitialisesTheControlThroughItsBases)
{
    const std::string path = WriteModelFile("painted.mzq", "painted");
    WindowedControl w(true, false);
    w.ctrl.m_strModelPath = path.c_str();
    w.ctrl.m_bRenderSolid = FALSE;
    w.Create();
    EXPECT_TRUE(w.ctrl.IsInitialised());
    EXPECT_EQ(ModelContent(*w.ctrl.GetModelObject()), "painted");
    ExpectInOrder({"GraphicsGateway::GetRenderModeFlag(17)", "GraphicsGateway::SetMedia(0)",
                   "GrCtrl::AttachModel(model)", "GraphicsGateway::EnableState(512,0)", "ModelRend::AttachView(view)",
                   "WQCtrl::InitOCC(dc)", "ModelRend::SetDrawAxis(0)", "ModelRend::SetLocalFrames(0)",
                   "GrCtrl::InitControl(dc,0)", "View::EnsureSceneManager()", "GraphicsGateway::SetViewMessageSink(sink)",
                   "ModelRend::SetOwner(owner)", "GrCtrl::SetRenderMode(0,0)", "View::Refresh()", "GrCtrl::OnDraw(dc)"});
    EXPECT_EQ(platform::GetWindowPixel(w.ctrl.m_hWnd, kWidth - 1, kHeight - 1), QVGLCtrl::kDefaultBackColor);

    // Later paints draw without initialising again.
    callrecord::Clear();
    w.Repaint();
    EXPECT_FALSE(Recorded("GrCtrl::InitControl(dc,0)"));
    EXPECT_TRUE(Recorded("GrCtrl::OnDraw(dc)"));
}

TEST(Control_Window, AFailedFirstPaintShowsItsPictureAndIsRetried)
{
    struct Case {
        const char* name;
        bool bUserMode;
        bool bInitControl;
        const char* picture;
        COLORREF crCorner;
    } const cases[] = {
        {"design mode", false, true, "WqCtrlDual::DrawInDesignMode()", QVGLCtrl::kDefaultBackColor},
        {"the base control cannot be set up", true, false, "GraphicsGateway::SafeModeDraw(2814)",
         ZQ::GraphicsGateway::kSafeModeColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedControl w(c.bUserMode, false);
        w.ctrl.SetInitControlAnswer(c.bInitControl);
        w.Create();
        EXPECT_FALSE(w.ctrl.IsInitialised());
        EXPECT_FALSE(w.ctrl.IsFirstDrawing());
        EXPECT_TRUE(Recorded(c.picture));
        EXPECT_FALSE(Recorded("GrCtrl::OnDraw(dc)"));
        EXPECT_EQ(platform::GetWindowPixel(w.ctrl.m_hWnd, 0, 0), c.crCorner);

        w.ctrl.SetInitControlAnswer(true);
        w.ctrl.SetAmbientUserMode(TRUE);
        w.Repaint();
        EXPECT_TRUE(w.ctrl.IsInitialised());
    }
}

TEST(Control_Window, LeftButtonIn3DCallsTheHostCallbackBeforeTheBase)
{
    WindowedControl w;
    // The callback is handed the control's view part, the interface the host steers the view through.
    IView* pViewSeen = nullptr;
    w.ctrl.SetWindowMessageCallback([&](IView* pView, const char* pszMessage, int nValue, LPARAM lParam) {
        pViewSeen = pView;
        callrecord::Record("Host", pszMessage, nValue, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    });
    callrecord::Clear();
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    w.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 8));
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(6, 8));
    ExpectInOrder({"Host::WM_LBUTTONDOWN(1,5,7)", "GrCtrl::OnLButtonDown(1,5,7)", "Host::WM_MOUSEMOVE(1,6,8)",
                   "GrCtrl::OnMouseMove(1,6,8)", "WqCtrlDual::UpdateView()", "Host::WM_LBUTTONUP(0,6,8)",
                   "GrCtrl::OnLButtonUp(0,6,8)"});
    EXPECT_EQ(pViewSeen, w.ctrl.GetViewPart());

    // Without the host view's selection hub a press does nothing further.
    w.ctrl.GetWqViewEx()->SetHasSelectionHub(false);
    callrecord::Clear();
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    EXPECT_FALSE(Recorded("GrCtrl::OnLButtonDown(1,5,7)"));
    EXPECT_FALSE(Recorded("Host::WM_LBUTTONDOWN(1,5,7)"));
}

TEST(Control_Window, TheInteractionModeSeesInputFirstAndEndsWhenItRefuses)
{
    WindowedControl w;
    auto pMode = std::make_unique<ZQ::Mode>();
    pMode->SetAnswers(false, true);
    w.ctrl.SetInteractionMode(std::move(pMode));
    callrecord::Clear();
    w.Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    ExpectInOrder({"Mode::OnMouseMove(0,1,2)", "GrCtrl::OnMouseMove(0,1,2)", "Mode::OnLButtonDown(1,3,4)",
                   "Mode::~Mode()", "View::Refresh()", "GrCtrl::OnLButtonDown(1,3,4)"});
    EXPECT_EQ(w.ctrl.GetInteractionMode(), nullptr);

    // A managed mode gets no moves from the control; a refused key ends the mode too.
    pMode = std::make_unique<ZQ::Mode>();
    pMode->SetManaged(true);
    pMode->SetAnswers(true, false);
    w.ctrl.SetInteractionMode(std::move(pMode));
    callrecord::Clear();
    w.Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    EXPECT_FALSE(Recorded("Mode::OnMouseMove(0,1,2)"));
    w.Send(WM_CHAR, 'q', 0);
    ExpectInOrder({"Mode::OnChar(113)", "Mode::~Mode()"});
    EXPECT_EQ(w.ctrl.GetInteractionMode(), nullptr);
}

TEST(Control_Window, RightButtonResetsTheViewModeAndFiresMouseExWhenAsked)
{
    struct Case {
        int nMode;
        int nSubMode;
        bool bReset;
        bool bClearsSetting;
    } const cases[] = {
        {0, 0, false, false}, {1, 0, true, true}, {5, 0, true, false}, {5, 3, false, false}, {6, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " sub-mode " << c.nSubMode);
        WindowedControl w;
        w.ctrl.GetEmbeddedView().SetModificationMode(c.nMode, c.nSubMode);
        callrecord::Clear();
        w.Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(9, 4));
        EXPECT_EQ(Recorded("ViewBase::ResetAll(0)"), c.bReset);
        EXPECT_EQ(Recorded("ViewBase::SetBoolSetting(7,0)"), c.bClearsSetting);
        EXPECT_TRUE(Recorded("GrCtrl::OnRButtonDown(2,9,4)"));
        EXPECT_TRUE(w.sink.events.empty());  // MouseEx only when the host asked for it
    }

    WindowedControl w;
    VARIANT result;
    ASSERT_EQ(Call(w.control.spDispatch, kRequestEvent, {Long(QVGLCtrl::kMouseExRButtonDown), Bool(true)}, &result),
              S_OK);
    ASSERT_EQ(Call(w.control.spDispatch, kRequestEvent, {Long(QVGLCtrl::kMouseExRButtonUp), Bool(true)}, &result), S_OK);
    std::vector<std::vector<LONG>> args;
    w.sink.onEvent = [&](DISPID, DISPPARAMS& params) {
        std::vector<LONG> values;
        for (UINT i = params.cArgs; i-- > 0;)
            values.push_back(params.rgvarg[i].lVal);
        args.push_back(values);
    };
    // MouseEx tells the cursor's position, which the user's mouse puts where the messages say.
    const auto sendAtCursor = [&w](UINT nMsg, WPARAM wParam, int x, int y) {
        CPoint cursor(x, y);
        ::ClientToScreen(w.ctrl.m_hWnd, &cursor);
        ::SetCursorPos(cursor.x, cursor.y);
        w.Send(nMsg, wParam, MAKELPARAM(x, y));
    };
    sendAtCursor(WM_RBUTTONDOWN, MK_RBUTTON, 9, 4);
    sendAtCursor(WM_MOUSEMOVE, 0, 10, 4);  // not asked for
    sendAtCursor(WM_RBUTTONUP, 0, 11, 5);
    platform::ResetInputState();
    EXPECT_EQ(w.sink.events, (std::vector<DISPID>{QVGLCtrl::kDispIdMouseEx, QVGLCtrl::kDispIdMouseEx}));
    EXPECT_EQ(args, (std::vector<std::vector<LONG>>{{10, 9, 4, 0}, {13, 11, 5, 0}}));
    ExpectInOrder({"WqCtrlDual::RequestEvent(10,1)", "GrCtrl::OnRButtonDown(2,9,4)", "GrCtrl::OnRButtonUp(0,11,5)"});
}

TEST(Control_Window, KeysAskAndDestroyMessages)
{
    WindowedControl w;
    EXPECT_EQ(w.Send(QVGLCtrl::kMsgAskControl), 1);
    callrecord::Clear();
    w.Send(WM_KEYDOWN, 'B', 0);
    w.Send(WM_KEYUP, 'B', 0);
    ExpectInOrder({"GrCtrl::OnKeyDown(66)", "GrCtrl::OnKeyUp(66)", "ViewBase::SetBoolSetting(7,1)"});

    callrecord::Clear();
    w.ctrl.DestroyWindow();
    ExpectInOrder({"ModelRend::RegisterClient(client,0)", "WqCtrlDual::OnDestroy()"});
    // Activation finds the window gone: the control is uninitialised and its gateway detached.
    EXPECT_TRUE(w.ctrl.IsInitialised());
    w.ctrl.OnActivateInPlace();
    EXPECT_TRUE(Recorded("GraphicsGateway::Detach()"));
    EXPECT_TRUE(Recorded("GrCtrl::InitControl(null,0)"));  // the first draw runs again, without a window context
}

TEST(Control_Window, The2DViewRoutesDrawingAndInputToItsViewContext)
{
    WindowedControl w;
    w.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
    w.Repaint();
    ZQ::Derived2DViewCtxt* pCtxt = w.ctrl.Get2DViewCtxt();
    ASSERT_NE(pCtxt, nullptr);
    EXPECT_EQ(w.ctrl.Get2DViewContext(false, false).p, pCtxt);  // kept, not made again

    callrecord::Clear();
    VARIANT result;
    ASSERT_EQ(Call(w.control.spDispatch, kUpdateView, {}, &result), S_OK);
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    w.Send(WM_KEYDOWN, 'B', 0);
    EXPECT_FALSE(Recorded("WqCtrlDual::UpdateView()"));  // drawn at once through the context
    EXPECT_FALSE(Recorded("GrCtrl::OnDraw(dc)"));
    EXPECT_FALSE(Recorded("GrCtrl::OnLButtonDown(1,5,5)"));
    EXPECT_FALSE(Recorded("GrCtrl::OnLButtonUp(0,5,5)"));
    EXPECT_TRUE(Recorded("GrCtrl::OnKeyDown(66)"));

    w.ctrl.MoveWindow(0, 0, 90, 70);
    EXPECT_TRUE(Recorded("WqCtrlDual::OnSize(0,90,70)"));
    EXPECT_EQ(pCtxt->GetRC2D().m_rcViewPort.Width(), 90);

    // A new context on request: kept, the one before handed back to the caller.
    const CComPtr<ZQ::Derived2DViewCtxt> spBefore = w.ctrl.Get2DViewContext(true, true);
    EXPECT_EQ(spBefore.p, pCtxt);
    EXPECT_NE(w.ctrl.Get2DViewCtxt(), pCtxt);
}

// Every way of asking for the 2D view context answers with a reference of the caller's own, so a caller that
// lets the answer go leaves the counts a host sees as they were, and a context nobody else holds goes with it.
TEST(Control_Window, The2DViewContextIsAnsweredWithTheCallersOwnReference)
{
    const auto countOf = [](IUnknown* p) {
        p->AddRef();
        return p->Release();
    };
    const struct Case {
        const char* name;
        bool bRecreate, bKeep;
        bool bAnswersHeld;  // the answer is the context held before, else a new one
        bool bKeepsNew;     // the control holds a new context afterwards
    } cases[] = {
        {"the one held", false, false, true, false},
        {"the one held, kept", false, true, true, false},
        {"a new one, kept", true, true, true, true},
        {"a new one for the caller", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedControl w;
        w.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
        EXPECT_EQ(w.ctrl.Get2DViewContext(false, true).p, nullptr);  // the first is made and kept: none before
        CComPtr<I2DView_WQ> spHeld;  // a host's reference of the context held before
        ASSERT_EQ(w.ctrl.Get2DViewCtxt()->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spHeld.Receive())),
                  S_OK);
        const ULONG nHeld = countOf(spHeld);

        CComPtr<I2DView_WQ> spAnswer;  // a host's reference of the answer
        {
            const auto answer = w.ctrl.Get2DViewContext(c.bRecreate, c.bKeep);
            ZQ::Derived2DViewCtxt* pAnswer = answer;
            ASSERT_NE(pAnswer, nullptr);
            ASSERT_EQ(pAnswer->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spAnswer.Receive())), S_OK);
        }
        const bool bAnswersHeld = spAnswer.p == spHeld.p;
        EXPECT_EQ(bAnswersHeld, c.bAnswersHeld);
        if (bAnswersHeld)
            spAnswer.Release();
        else
            EXPECT_EQ(spAnswer.Detach()->Release(), 0u) << "a new context nobody else holds goes";
        CComPtr<I2DView_WQ> spHeldNow;
        ASSERT_EQ(w.ctrl.Get2DViewCtxt()->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spHeldNow.Receive())),
                  S_OK);
        EXPECT_EQ(spHeldNow.p != spHeld.p, c.bKeepsNew);
        spHeldNow.Release();
        // The control keeps one reference of what it holds and none of what it handed over.
        if (c.bKeepsNew)
            EXPECT_EQ(spHeld.Detach()->Release(), 0u) << "the context handed over and let go";
        else
            EXPECT_EQ(countOf(spHeld), nHeld);
    }
}

TEST(Control_Window, TheLineModeOfThe2DViewEndsOnTheMessagesThatLeaveIt)
{
    struct Case {
        const char* name;
        UINT nMsg;
        WPARAM wParam;
        bool bTo3DBase;  // a release that ended the line mode goes on as a 3D release
    } const cases[] = {
        {"a move with the left button down before a stroke began", WM_MOUSEMOVE, MK_LBUTTON, false},
        {"a right press", WM_RBUTTONDOWN, MK_RBUTTON, false},
        {"a left release", WM_LBUTTONUP, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedControl w;
        w.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
        w.Repaint();
        ZQ::Derived2DViewCtxt* pCtxt = w.ctrl.Get2DViewCtxt();
        ASSERT_NE(pCtxt, nullptr);
        pCtxt->SetMouseMode(ZQ::Derived2DViewCtxt::kMouseStateFreehand);
        pCtxt->AddRef();  // the control lets the line view's context go
        callrecord::Clear();
        w.Send(c.nMsg, c.wParam, MAKELPARAM(4, 4));
        EXPECT_NE(pCtxt->GetRC2D().m_nMouseState, ZQ::Derived2DViewCtxt::kMouseStateFreehand);
        EXPECT_EQ(w.ctrl.Get2DViewCtxt(), nullptr);
        EXPECT_EQ(w.ctrl.GetViewType(), QVGLCtrl::kViewType3DAfterEditor);
        pCtxt->Release();
        EXPECT_EQ(Recorded("ViewBase::EndLineCommand()"), !c.bTo3DBase);
        EXPECT_EQ(Recorded("GrCtrl::OnLButtonUp(0,4,4)"), c.bTo3DBase);
    }
}

TEST(Control_Window, ANewExtentSetsTheBaseControlUpAgainOnWindowMedia)
{
    WindowedControl w(true, false);
    SIZEL size{2000, 1000};
    callrecord::Clear();
    ASSERT_TRUE(w.ctrl.OnSetExtent(&size));  // a new control's gateway draws on window media
    ExpectInOrder({"WqCtrlDual::ResetExAttributes()", "GrCtrl::InitControl(null,0)"});
    w.Create();  // its draws switch the gateway to the screen
    callrecord::Clear();
    ASSERT_TRUE(w.ctrl.OnSetExtent(&size));
    EXPECT_FALSE(Recorded("GrCtrl::InitControl(null,0)"));
    SIZEL bad{0, 10};
    EXPECT_FALSE(w.ctrl.OnSetExtent(&bad));
}

TEST(Control_Window, The2DEditorTakesInputWhenThereIsNoViewContext)
{
    WindowedControl w;
    w.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
    auto pEditor = std::make_unique<ZQ::OverlayEditor>();
    ZQ::OverlayEditor* pOpen = pEditor.get();
    w.ctrl.Open2DEditor(std::move(pEditor));
    callrecord::Clear();
    w.Repaint();
    EXPECT_EQ(w.ctrl.Get2DViewCtxt(), nullptr);  // the editor's view draws through the bases
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 3));
    w.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 3));
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
    w.ctrl.MoveWindow(0, 0, 100, 60);
    ExpectInOrder({"GrCtrl::OnDraw(dc)", "OverlayEditor::OnLButtonDown(1,2,3)", "View::UpdateModifiedTime()",
                   "WqCtrlDual::UpdateView()", "OverlayEditor::OnMouseMove(1,4,3)", "OverlayEditor::OnLButtonUp(0,4,3)",
                   "OverlayEditor::OnSize(100,60)"});

    // Escape closes the editor only once it is done.
    w.Send(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(w.ctrl.Get2DEditor(), pOpen);
    pOpen->SetDone(true);
    w.Send(WM_KEYDOWN, 'B', 0);
    EXPECT_EQ(w.ctrl.Get2DEditor(), pOpen);
    w.Send(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(w.ctrl.Get2DEditor(), nullptr);
    EXPECT_FALSE(Recorded("GrCtrl::OnKeyDown(27)"));
}

TEST(Control_Window, TheStockBackColourAndTheDefaultViewPointReachTheGateway)
{
    WindowedControl w;
    ZQ::GraphicsGateway& gateway = *w.ctrl.GrGateway();
    w.ctrl.SetModifiedFlag(FALSE);
    w.ctrl.SetBackColor(RGB(1, 2, 3));
    EXPECT_EQ(gateway.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_TRUE(w.ctrl.IsModified());
    w.ctrl.SetBackColor(0x80000005);  // a system colour: black for a headless control
    EXPECT_EQ(gateway.GetBackgroundColor(), RGB(0, 0, 0));

    // A model that names a valid default view point has it made current instead of the base's geometry update.
    ZQ::ModelRend& model = *w.ctrl.GetModelRend();
    SetModelContent(model, "front");
    struct Case {
        int nDefault;
        const char* expected;
    } const cases[] = {
        {0, "ViewPointVw::SetCurrent(gateway,0)"},
        {1, "GrCtrl::OnUpdateGeometry()"},
        {ZQ::ModelRend::kNoDefaultViewPoint, "GrCtrl::OnUpdateGeometry()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDefault);
        model.SetDefaultViewPoint(c.nDefault);
        callrecord::Clear();
        w.Repaint();
        EXPECT_EQ(callrecord::CallsOf("ViewPointVw::").size() + callrecord::CallsOf("GrCtrl::OnUpdateGeometry").size(),
                  1u);
        EXPECT_TRUE(Recorded(c.expected));
    }
}

TEST(Control_Window, TheInfoTextComesFromTheModeElseTheEditorElseTheView)
{
    WindowedControl w;
    ZQ::View& view = w.ctrl.GetEmbeddedView();
    view.SetStatusText("view");
    w.ctrl.UpdateInfoString();
    EXPECT_STREQ(view.GetInfoText().GetString(), "view");
    view.SetViewType(ZQ::ViewBase::kViewType2D);
    auto pEditor = std::make_unique<ZQ::OverlayEditor>();
    pEditor->SetStatusText("editor");
    w.ctrl.Open2DEditor(std::move(pEditor));
    w.ctrl.UpdateInfoString();
    EXPECT_STREQ(view.GetInfoText().GetString(), "editor");
    auto pMode = std::make_unique<ZQ::Mode>();
    pMode->SetInfoString("mode");
    w.ctrl.SetInteractionMode(std::move(pMode));
    w.ctrl.UpdateInfoString();
    EXPECT_STREQ(view.GetInfoText().GetString(), "mode");
}

// A control made without a model, as the second constructor makes it, in its application's module.
class ModellessCtrl : public QVGLCtrl {
public:
    ModellessCtrl() : QVGLCtrl(false) {}
    ZQ::QVControlModule* GetControlModule() const override { return &ZQ::theApp; }
};

TEST(Control_Window, MessagesInAnyOrderReachAControlWithoutModelInDesignModeSafely)
{
    for (int nViewType : {1, ZQ::ViewBase::kViewType2D}) {
        SCOPED_TRACE(nViewType);
        ModellessCtrl ctrl;
        ctrl.SetAmbientUserMode(FALSE);
        ctrl.GetEmbeddedView().SetViewType(nViewType);
        ctrl.UpdateView();  // before the window exists
        ctrl.OnActivateInPlace();
        ASSERT_TRUE(ctrl.CreateControlWindow(nullptr, kWindowRect));
        const UINT messages[] = {WM_LBUTTONUP, WM_MOUSEMOVE, WM_RBUTTONUP, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN,
                                 WM_RBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN, WM_SIZE, WM_LBUTTONUP};
        for (UINT nMsg : messages)
            ctrl.SendMessage(nMsg, MK_LBUTTON, MAKELPARAM(3, 3));
        platform::PumpWaitingMessages();
        EXPECT_EQ(ctrl.SendMessage(QVGLCtrl::kMsgAskControl), 1);
        EXPECT_FALSE(ctrl.IsInitialised());
        EXPECT_EQ(ctrl.GetModelRend(), nullptr);
        ctrl.DestroyWindow();
        ctrl.SendMessage(WM_LBUTTONDOWN);  // to a window that is gone: answered 0, nothing reaches the control
    }
}

// A host's window that takes the wheel and records the turn.
class WheelHost : public CWnd {
public:
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        callrecord::Record("Host", "MouseWheel", nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(WheelHost, CWnd)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// The control's message map has no wheel entry: a turn over it, in the 3D view or the 2D view with its context,
// asks nothing of its bases, its view context or its host's events and goes on to the host's window.
TEST(Control_Window, TheWheelIsNotTheControlsAndGoesOnToTheHostWindow)
{
    WheelHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    WindowedControl w(true, false);
    ASSERT_TRUE(w.ctrl.CreateControlWindow(host.m_hWnd, kWindowRect));
    std::vector<DISPID> events;
    w.sink.onEvent = [&events](DISPID dispid, DISPPARAMS&) { events.push_back(dispid); };
    w.Repaint();
    for (int nViewType : {1, ZQ::ViewBase::kViewType2D}) {
        SCOPED_TRACE(nViewType);
        w.ctrl.GetEmbeddedView().SetViewType(nViewType);
        w.Repaint();
        callrecord::Clear();
        EXPECT_EQ(w.Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(30, 20)),
                  TRUE);
        EXPECT_EQ(callrecord::Calls(), (std::vector<std::string>{"Host::MouseWheel(8,-120,30,20)"}));
    }
    EXPECT_NE(w.ctrl.Get2DViewCtxt(), nullptr);
    EXPECT_TRUE(events.empty());
    w.ctrl.DestroyWindow();
}

// The window as PNG, compared with its reference.
void ExpectWindowMatches(HWND hWnd, const std::string& name)
{
    gditest::TempFolder folder;
    ASSERT_TRUE(platform::SaveWindowImage(hWnd, folder.System(name.c_str())));
    gditest::ExpectMatchesReference(folder.Host(name.c_str()), "control/core/" + name, gditest::kAntiAliased);
}

TEST(Control_Window, SnapshotsInDesignModeAndWithAModelMatchTheirReferences)
{
    const std::string path = WriteModelFile("snapshot.mzq", "snapshot");
    {
        WindowedControl w(false);
        ExpectWindowMatches(w.ctrl.m_hWnd, "design.png");
    }
    {
        WindowedControl w(true, false);
        w.ctrl.m_strModelPath = path.c_str();
        w.ctrl.m_lQVBackColor = RGB(40, 60, 90);
        w.ctrl.ApplyBackgroundAndSurface();
        w.Create();
        ASSERT_TRUE(w.ctrl.IsInitialised());
        ExpectWindowMatches(w.ctrl.m_hWnd, "model.png");
    }
}

}  // namespace
