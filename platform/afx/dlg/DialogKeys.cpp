// The dialog manager's keyboard: Tab and Shift+Tab move the focus through the controls that take it, Enter
// clicks the focused push button or else the default one (IDOK when there is none), Escape clicks IDCANCEL.
// Only queued key messages pass here (PreTranslateMessage), as only they come from the user.
#include <algorithm>
#include <vector>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/WndApi.h"

namespace {

bool TakesTab(HWND hWnd)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    return (dwStyle & WS_TABSTOP) && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED);
}

// The dialog's child that holds hWnd (hWnd itself when it is one), or null.
HWND ControlOf(HWND hDlg, HWND hWnd)
{
    while (hWnd && ::GetParent(hWnd) != hDlg)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// The next (or previous) control after hFrom that takes Tab, wrapping round; null when none does.
HWND NextTabItem(HWND hDlg, HWND hFrom, bool bPrevious)
{
    std::vector<HWND> aControls;
    for (HWND hWnd = ::GetWindow(hDlg, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        aControls.push_back(hWnd);
    if (bPrevious)
        std::reverse(aControls.begin(), aControls.end());
    const auto from = std::find(aControls.begin(), aControls.end(), hFrom);
    const std::size_t nFrom = from == aControls.end() ? aControls.size() - 1 : static_cast<std::size_t>(from - aControls.begin());
    for (std::size_t i = 1; i <= aControls.size(); ++i) {
        const HWND hWnd = aControls[(nFrom + i) % aControls.size()];
        if (TakesTab(hWnd))
            return hWnd;
    }
    return nullptr;
}

HWND DefaultButton(HWND hDlg)
{
    for (HWND hWnd = ::GetWindow(hDlg, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (::SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return hWnd;
    return nullptr;
}

void Click(HWND hDlg, int nID, HWND hButton)
{
    if (hButton && !::IsWindowEnabled(hButton))
        return;
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

}  // namespace

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || lpMsg->message != WM_KEYDOWN || !::IsWindow(hDlg) ||
        (lpMsg->hwnd != hDlg && !::IsChild(hDlg, lpMsg->hwnd)))
        return FALSE;
    const HWND hFocus = ControlOf(hDlg, ::GetFocus());
    switch (lpMsg->wParam) {
    case VK_TAB: {
        const HWND hNext = NextTabItem(hDlg, hFocus, ::GetKeyState(VK_SHIFT) < 0);
        if (hNext) {
            ::SetFocus(hNext);
            if (::SendMessage(hNext, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                ::SendMessage(hNext, EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (hFocus && (::SendMessage(hFocus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            Click(hDlg, ::GetDlgCtrlID(hFocus), hFocus);
            return TRUE;
        }
        const HWND hDefault = DefaultButton(hDlg);
        Click(hDlg, hDefault ? ::GetDlgCtrlID(hDefault) : IDOK, hDefault ? hDefault : ::GetDlgItem(hDlg, IDOK));
        return TRUE;
    }
    case VK_ESCAPE: Click(hDlg, IDCANCEL, ::GetDlgItem(hDlg, IDCANCEL)); return TRUE;
    default: return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) { return IsDialogMessage(m_hWnd, pMsg); }
