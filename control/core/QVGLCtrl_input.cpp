// QVGLCtrl: window messages. In the 2D view, mouse and key input goes to the 2D view context, else to the open
// 2D editor; in the 3D view the control's interaction mode sees it first, then the graphics base.
#include "generation/Generation.h"

#include <algorithm>
#include <iterator>

#include "control/core/QVGLCtrl.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/wnd/InputState.h"

namespace ZQ {

namespace {
// Packed as a mouse message packs it: x in the low word, y in the high word, both cut to 16 bits.
// The point (10, 20) becomes 0x0014000A; a negative coordinate comes back right only if the reader
// sign-extends the word.
LPARAM PointParam(CPoint point) { return MAKELPARAM(point.x, point.y); }

// The context draws a freehand line (its mouse mode 6).
bool InLineMode(const Derived2DViewCtxt& ctxt)
{
    return ctxt.GetRC2D().m_nMouseState == Derived2DViewCtxt::kMouseStateFreehand;
}

// A context without a stroke counts like one whose stroke is still empty, so callers need no null
// check.
bool StrokeBegun(const Derived2DViewCtxt& ctxt) { return ctxt.GetStroke() && !ctxt.GetStroke()->empty(); }

// The mouse events a host can hear of; the bases may ask for others, which fire nothing.
constexpr int kMouseExEvents[] = {0, 8, 9, 10, 12, 13};
}  // namespace

void QVGLCtrl::FireMouseEx(int nEvent)
{
    // The filter runs before the cursor is read: event 11, for example, is not in the table and
    // ends here.
    if (std::find(std::begin(kMouseExEvents), std::end(kMouseExEvents), nEvent) == std::end(kMouseExEvents))
        return;
    // The bases fire these outside mouse messages too, so the position is the cursor's, not a message's; it is
    // told in the coordinates of the window the user sees the model in.
    CPoint cursor;
    if (!::GetCursorPos(&cursor))
        return;
    // An overlay without a window does not count; the point is then relative to the control's own
    // window.
    const DetachedOverlay* pOverlay = GetDetachedOverlay();
    const HWND hWnd = pOverlay && pOverlay->GetWindow() ? pOverlay->GetWindow() : m_hWnd;
    ::ScreenToClient(hWnd, &cursor);
    // The event's arguments in order: event number, x, y and a constant 0. VT_I4 values own no
    // memory, so nothing has to be cleared after firing.
    VARIANT args[4];
    const LONG values[4] = {nEvent, cursor.x, cursor.y, 0};
    for (int i = 0; i < 4; ++i) {
        VariantInit(&args[i]);
        args[i].vt = VT_I4;
        args[i].lVal = values[i];
    }
    FireEvent(kDispIdMouseEx, {args[0], args[1], args[2], args[3]});
}

BEGIN_MESSAGE_MAP(QVGLCtrl, WqCtrlDual)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(QVGLCtrl::kMsgAskControl, OnAskControl)
ON_WM_CONTEXTMENU()
ON_WM_INITMENUPOPUP()
ON_COMMAND_RANGE(QVGLCtrl::kFirstCommand, QVGLCtrl::kLastCommand, OnCommand)
ON_UPDATE_COMMAND_UI_RANGE(QVGLCtrl::kFirstCommand, QVGLCtrl::kLastCommand, OnUpdateCommand)
ON_COMMAND_RANGE(QVGLCtrl::kViewSettingCommand, QVGLCtrl::kViewSettingCommand, OnCommand)
END_MESSAGE_MAP()

void QVGLCtrl::CallWindowMessageCallback(const char* pszMessage, int nValue, LPARAM lParam)
{
    // The callback is optional. It gets the address of the view part, not of the control, and no
    // reference is added for it here.
    if (m_windowMessageCallback)
        m_windowMessageCallback(&m_xView, pszMessage, nValue, lParam);
}

void QVGLCtrl::EndInteractionMode()
{
    // The mode is destroyed before the refresh, so the view is refreshed with no mode left in the
    // control.
    m_pMode.reset();
    GetEmbeddedView().Refresh();
}

void QVGLCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!Is2DView()) {
        OnLButtonDown3D(nFlags, point);
        return;
    }
    if (m_sp2DViewCtxt) {
        // Taken before the context handles the press, because that call may change the stroke or
        // the mode. A press on a line already begun ends the line; a press with no stroke yet only
        // goes to the context.
        const bool bStroking = InLineMode(*m_sp2DViewCtxt) && StrokeBegun(*m_sp2DViewCtxt);
        m_sp2DViewCtxt->OnLButtonDown(nFlags, point);
        if (bStroking) {
            End2DLineMode();
            GetEmbeddedView().EndLineCommand();
            UpdateView();
        }
        return;
    }
    if (m_p2DEditor) {
        m_p2DEditor->OnLButtonDown(nFlags, point);
        // The call names CWnd, not GrCtrl, which keeps a press meant for the editor away from the
        // 3D handling. The modified time then moves on whether or not the press changed the
        // drawing.
        CWnd::OnLButtonDown(nFlags, point);
        GetEmbeddedView().UpdateModifiedTime();
        UpdateView();
        return;
    }
    if (CanDo())
        CWnd::OnLButtonDown(nFlags, point);
}

void QVGLCtrl::OnLButtonDown3D(UINT nFlags, CPoint point)
{
    // A false answer ends the mode, but the press is not used up: it still goes on to the
    // selection code below.
    if (m_pMode && !m_pMode->OnLButtonDown(nFlags, point.x, point.y))
        EndInteractionMode();
    // Read before GrCtrl sees the press, which may change the selection;
    // UpdateCurrentFromSelection needs the state from before it. A missing manager reads as kNone.
    const CurrentEntityManager* pCurrent = GetEmbeddedView().GetCurrentEntityManager(false);
    const int nCurrent = pCurrent ? pCurrent->GetCurrent() : CurrentEntityManager::kNone;
    WqViewEx* pViewEx = GetWqViewEx();
    const SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr;
    if (!pHub)
        return;
    // Three states: -1 without a selection manager, 1 when nothing was current and nothing
    // selected, 0 otherwise. An entity that is current while the selection is empty therefore
    // gives 0.
    int nWasEmpty = -1;
    if (pHub->HasSelectionManager())
        nWasEmpty = nCurrent == CurrentEntityManager::kNone && pHub->IsSelectionEmpty() ? 1 : 0;
    CallWindowMessageCallback("WM_LBUTTONDOWN", 1, PointParam(point));
    GrCtrl::OnLButtonDown(nFlags, point);
    UpdateCurrentFromSelection(true, nWasEmpty, nCurrent);
}

// A release that ends a freehand line takes both paths: the 2D handling first, then OnLButtonUp3D,
// which does the redraw. Other 2D releases stop after the CWnd handler.
void QVGLCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    bool bLineEnded = false;
    if (Is2DView()) {
        if (m_sp2DViewCtxt) {
            if (InLineMode(*m_sp2DViewCtxt)) {
                End2DLineMode();
                bLineEnded = true;
            }
            // The member is tested again because End2DLineMode ran in between. The context gets
            // the release before bLineEnded is looked at, so an ended line skips only this redraw,
            // not the call.
            if (m_sp2DViewCtxt && m_sp2DViewCtxt->OnLButtonUp(nFlags, point) && !bLineEnded)
                UpdateView();
        } else if (m_p2DEditor) {
            m_p2DEditor->OnLButtonUp(nFlags, point);
        }
        CWnd::OnLButtonUp(nFlags, point);
        if (!bLineEnded)
            return;
    }
    OnLButtonUp3D(nFlags, point, bLineEnded);
}

void QVGLCtrl::OnLButtonUp3D(UINT nFlags, CPoint point, bool bRedraw)
{
    const View& view = GetEmbeddedView();
    // Both modes are copied before the callback and the base run, as either may change them; the
    // report is about the mode in which the button was released.
    const int nMode = view.GetModificationMode();
    const int nSubMode = view.GetModificationSubMode();
    CallWindowMessageCallback("WM_LBUTTONUP", 0, PointParam(point));
    GrCtrl::OnLButtonUp(nFlags, point);
    if (m_bSelectionNotices && nMode == kModeReportedSelection)
        ReportSelection(kModeReportedSelection, nSubMode);
    if (bRedraw)
        UpdateView();
}

void QVGLCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    View& view = GetEmbeddedView();
    if (Is2DView()) {
        // In line mode the right press only finishes the line: neither the context nor the base
        // class receives it.
        if (m_sp2DViewCtxt && InLineMode(*m_sp2DViewCtxt)) {
            End2DLineMode();
            view.EndLineCommand();
            UpdateView();
            return;
        }
        if (m_sp2DViewCtxt)
            m_sp2DViewCtxt->OnRButtonDown(nFlags, point);
        if (CanDo())
            CWnd::OnRButtonDown(nFlags, point);
        return;
    }
    const int nMode = view.GetModificationMode();
    const bool bKeptMeasurement = nMode == kModeMeasurement && view.GetModificationSubMode() == kSubModeKeptOnRightPress;
    // A right press leaves the running mode, except for a measurement in the kept sub-mode. The
    // test below uses the saved nMode, since ResetAll may already have changed the view's own.
    if (nMode != 0 && !bKeptMeasurement) {
        view.ResetAll(0);
        if (nMode == kModeClearsSetting)
            view.SetBoolSetting(kViewSettingAfterKey, false);
    }
    if (GetNeedEventFlag(kMouseExRButtonDown))
        FireMouseEx(kMouseExRButtonDown);
    GrCtrl::OnRButtonDown(nFlags, point);
}

void QVGLCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (Is2DView()) {
        if (m_sp2DViewCtxt)
            m_sp2DViewCtxt->OnRButtonUp(nFlags, point);
        else if (m_p2DEditor)
            m_p2DEditor->OnRButtonUp(nFlags, point);
        // Unlike the press, the release reaches CWnd without asking CanDo.
        CWnd::OnRButtonUp(nFlags, point);
        return;
    }
    if (GetNeedEventFlag(kMouseExRButtonUp))
        FireMouseEx(kMouseExRButtonUp);
    GrCtrl::OnRButtonUp(nFlags, point);
}

void QVGLCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (Is2DView()) {
        if (m_sp2DViewCtxt) {
            const bool bLeftDown = (nFlags & MK_LBUTTON) != 0;
            // Moving with the left button held while no stroke has begun cancels the line, and the
            // context does not see that move.
            if (InLineMode(*m_sp2DViewCtxt) && bLeftDown && !StrokeBegun(*m_sp2DViewCtxt)) {
                End2DLineMode();
                GetEmbeddedView().EndLineCommand();
                UpdateView();
                CWnd::OnMouseMove(nFlags, point);
                return;
            }
            // The answer has more than two states: whatever is not eTriFalse redraws.
            if (m_sp2DViewCtxt->OnMouseMove(nFlags, point) != eTriFalse)
                UpdateView();
            if (InLineMode(*m_sp2DViewCtxt) && !bLeftDown)
                return;
        } else if (m_p2DEditor) {
            m_p2DEditor->OnMouseMove(nFlags, point);
        }
        if (CanDo())
            CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // A managed mode gets no moves from here, though presses and characters reach it through the
    // control all the same.
    if (m_pMode && !m_pMode->IsManaged())
        m_pMode->OnMouseMove(nFlags, point.x, point.y);
    if (GetNeedEventFlag(kMouseExMove))
        FireMouseEx(kMouseExMove);
    CallWindowMessageCallback("WM_MOUSEMOVE", 1, PointParam(point));
    GrCtrl::OnMouseMove(nFlags, point);
    // A hover without the left or right button causes no redraw here, which matters because moves
    // arrive in large numbers.
    if (nFlags & (MK_LBUTTON | MK_RBUTTON))
        UpdateView();
}

void QVGLCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // There is no test for the 2D view, so a mode sees characters there too. A character that ends
    // the mode still runs as a shortcut afterwards.
    if (m_pMode && !m_pMode->OnChar(nChar)) {
        m_pMode.reset();
        UpdateView();
    }
    RunKeyboardShortcut(nChar, nRepCnt, nFlags);
}

void QVGLCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (Is2DView()) {
        if (m_sp2DViewCtxt) {
            m_sp2DViewCtxt->OnKeyDown(nChar);
            GrCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
        }
        if (m_p2DEditor) {
            m_p2DEditor->OnKeyDown(nChar);
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
            const bool bClosingKey = std::find(std::begin(kKeysClosingEditor), std::end(kKeysClosingEditor), nChar) !=
                                     std::end(kKeysClosingEditor);
            // IsDone is asked only after the editor has handled the key, and the editor is
            // destroyed once its own call has returned.
            if (bClosingKey && m_p2DEditor->IsDone())
                m_p2DEditor.reset();
            return;
        }
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // GetKeyState is negative while the key is down. The key still goes on to the base after the
    // command.
    if (nChar == kKeyAngle && ::GetKeyState(VK_CONTROL) < 0 &&
        GetEmbeddedView().GetModificationMode() == kModeMeasurement)
        OnCommand(kCommandAngleMeasurement);
    GrCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void QVGLCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    GrCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
    // Turns the setting back on after a right press in OnRButtonDown switched it off; this happens
    // in 2D views as well.
    GetEmbeddedView().SetBoolSetting(kViewSettingAfterKey, true);
}

void QVGLCtrl::OnDestroy()
{
    // Done before the base's handler, so the model is told before the base tears anything down.
    if (ModelRend* pModel = GetModelRend())
        pModel->RegisterClient(&m_xNotify, 0);
    WqCtrlDual::OnDestroy();
}

void QVGLCtrl::OnSize(UINT nType, int cx, int cy)
{
    WqCtrlDual::OnSize(nType, cx, cy);
    Size2DView(nType, cx, cy);
}

void QVGLCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // With the menu disabled the message ends here; the base handler, which could pass it to a
    // parent window, is not called.
    if (!IsContextMenuEnabled())
        return;
    // The message gives a screen point, or (-1, -1) from the keyboard.
    if ((point.x != -1 || point.y != -1) && m_hWnd)
        ScreenToClient(&point);
    // The keyboard's (-1, -1) arrives here unconverted. A point such as (-1, 300), possible on a
    // second monitor, is converted, as only the pair counts as the keyboard.
    ShowContextMenu(point);
}

// The default window procedure answers 0 to messages it does not know, so 1 tells the sender that
// this control is behind the window.
LRESULT QVGLCtrl::OnAskControl(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 1; }

}  // namespace ZQ
