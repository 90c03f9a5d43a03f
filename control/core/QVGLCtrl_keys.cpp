// QVGLCtrl: the keyboard shortcuts of typed characters. They run after the interaction mode saw the key; the
// commands they name ask the host first, as from the menu.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"
#include "control/resources/ContextMenuTemplate.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

using namespace resources;

namespace {
// The view type whose mode 10 turns the view with the digit keys.
constexpr int kViewTypeTurnable = 3;
// The view's modification modes the keys look at.
constexpr int kModeNone = 0;
constexpr int kModeLine = 4;
constexpr int kModeSection = 6;
constexpr int kModeView = 10;
constexpr int kResetModsKey = 1;
constexpr double kQuarterTurn = 1.570796326794895;
// The repeat of a key a command sent rather than a person typed: it does not reach the 3D base again.
constexpr UINT kRepeatCommand = static_cast<UINT>(-1);

// The turn of a digit key in view mode 10: the angle and the axis; '3', '5' and '7' turn nothing.
struct Turn {
    UINT nKey;
    double dAngle;
    double x, y, z;
};
constexpr Turn kTurns[] = {
    {'4', -kQuarterTurn, 0, 1, 0},
    {'6', kQuarterTurn, 0, 1, 0},
    {'8', kQuarterTurn, 1, 0, 0},
    {'2', -kQuarterTurn, 1, 0, 0},
};

// The keys that act in one modification mode, before the 2D routing: the command they run (kNoCommand: none)
// and whether the view's mode is reset after it.
constexpr UINT kNoCommand = 0;
struct ModeKey {
    UINT nKey;
    int nMode;
    UINT nCommand;
    bool bResetMode;
};
constexpr ModeKey kModeKeys[] = {
    {'a', QVGLCtrl::kModeMeasurement, ID_ADD_ANGLE, false},
    {'b', kModeView, ID_VIEW_BIRDS_EYE, true},
    {'f', kModeView, ID_VIEW_RESET, true},
    {'r', kModeView, ID_VIEW_RESET, true},
    {'g', kModeView, ID_EDIT_CLIP, true},
    {'m', kModeNone, kNoCommand, true},
};
}  // namespace

void QVGLCtrl::RunKeyboardShortcut(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    View& view = GetEmbeddedView();
    const int nMode = view.GetModificationMode();
    auto resetMode = [&view] { view.ResetModsMode(kResetModsKey); };

    if (GetViewType() == kViewTypeTurnable && nMode == kModeView && nChar >= '2' && nChar <= '8') {
        for (const Turn& turn : kTurns)
            if (turn.nKey == nChar)
                if (GraphicsGateway* pGateway = GrGateway())
                    pGateway->RotateView(turn.dAngle, turn.x, turn.y, turn.z);
        UpdateView();
        resetMode();
        return;
    }

    for (const ModeKey& key : kModeKeys) {
        if (key.nKey != nChar || key.nMode != nMode)
            continue;
        if (key.nCommand != kNoCommand)
            OnCommand(key.nCommand);
        if (key.bResetMode)
            resetMode();
    }
    if (nChar == 'e') {
        if (m_sp2DViewCtxt && m_sp2DViewCtxt->GetRC2D().m_nMouseState == kLineDrawingMode) {
            End2DLineMode();
            view.EndLineCommand();
            UpdateView();
            return;
        }
        if (!m_sp2DViewCtxt && (nMode == kModeLine || nMode == kModeMeasurement || nMode == kModeView))
            resetMode();
    }

    if (Is2DView()) {
        if (m_p2DEditor) {
            m_p2DEditor->OnChar(nChar);
            CWnd::OnChar(nChar, nRepCnt, nFlags);
            if (nChar == 'X' || nChar == 'e' || nChar == 'x')
                Close2DEditorWhenDone();
            return;
        }
        if (!m_sp2DViewCtxt)
            Get2DViewContext(false, true);
        m_sp2DViewCtxt->OnChar(nChar, nRepCnt, nFlags);
        CWnd::OnChar(nChar, nRepCnt, nFlags);
        if (nChar == 'x')
            CutWithLastLine();
        return;
    }

    if (nChar == 'o') {
        if (nMode != kModeView) {
            OnCommand(ID_NEW_OVERLAY);
            CWnd::OnChar(nChar, nRepCnt, nFlags);
            return;
        }
        OnCommand(ID_RESET_ORIENTATION);
        resetMode();
    } else if (nChar == 'q' && nMode == kModeNone) {
        OnCommand(ID_MODEL_EXPLORER);
    } else if (nChar >= '0' && nChar <= '3' && nMode == kModeSection) {
        WqViewEx* pViewEx = GetWqViewEx();
        if (SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr)
            pHub->SetSectionFlag(true);
    }
    if (nRepCnt != kRepeatCommand)
        view.OnChar(nChar, static_cast<int>(nRepCnt));
    if (nChar == 'l') {
        SendLineRequest();
    } else if (nChar == 'd') {
        if (nMode == kModeMeasurement) {
            OpC op(&DMID_VIEW, "View", "Execute", "Delete", "Measurements");
            view.Execute(op);
        } else {
            OnCommand(ID_EDIT_MODIFY);
        }
    } else if (nChar == 't') {
        OnCommand(ID_EDIT_CLIP);
    }
}

}  // namespace ZQ
