// The "Button" kind: push buttons, check boxes, radio buttons and group boxes.
#include <string>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CDC.h"

namespace platform::controls {

namespace {

// The side of a check box's square, in pixels.
constexpr int kCheckSide = 13;

struct ButtonModel : ControlModel {
    int nCheck = BST_UNCHECKED;
};

using Buttons = ModelTable<ButtonModel>;

void PaintButton(HWND hWnd, CDC& dc)
{
    const DWORD dwType = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & BS_TYPEMASK;
    const ButtonModel model = Buttons::Get(hWnd);
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    const std::string text = platform::WindowTextOf(hWnd);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    switch (dwType) {
    case BS_GROUPBOX: {
        CRect rcFrame = rc;
        rcFrame.top += kCheckSide / 2;
        Frame(dc, rcFrame, platform::kControlFrame);
        Text(dc, hWnd, model.pFont, CRect(rc.left + 8, rc.top, rc.right, rc.top + kCheckSide), text, Align::left);
        return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        const int top = rc.top + (rc.Height() - kCheckSide) / 2;
        const CRect rcBox(rc.left, top, rc.left + kCheckSide, top + kCheckSide);
        Fill(dc, rcBox, ::GetSysColor(COLOR_WINDOW));
        Frame(dc, rcBox, platform::kControlFrame);
        if (model.nCheck == BST_CHECKED) {
            const CRect rcMark(rcBox.left + 3, rcBox.top + 3, rcBox.right - 3, rcBox.bottom - 3);
            Fill(dc, rcMark, ::GetSysColor(COLOR_BTNTEXT));
        }
        Text(dc, hWnd, model.pFont, CRect(rcBox.right + 4, rc.top, rc.right, rc.bottom), text, Align::left);
        return;
    }
    default:
        Frame(dc, rc, dwType == BS_DEFPUSHBUTTON ? ::GetSysColor(COLOR_BTNTEXT) : platform::kControlFrame);
        Text(dc, hWnd, model.pFont, rc, text, Align::center);
        return;
    }
}

bool IsAutoRadio(HWND hWnd)
{
    return (static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Checks the auto radio button and clears the others of its group: the siblings from the nearest WS_GROUP
// window at or above it in the Z order down to the next WS_GROUP window.
void CheckInGroup(HWND hWnd)
{
    HWND hFirst = hWnd;
    while (!(::GetWindowLong(hFirst, GWL_STYLE) & WS_GROUP)) {
        const HWND hPrev = ::GetWindow(hFirst, GW_HWNDPREV);
        if (!hPrev)
            break;
        hFirst = hPrev;
    }
    for (HWND hSibling = hFirst; hSibling; hSibling = ::GetWindow(hSibling, GW_HWNDNEXT)) {
        if (hSibling != hFirst && (::GetWindowLong(hSibling, GWL_STYLE) & WS_GROUP))
            break;
        if (hSibling != hWnd && IsAutoRadio(hSibling) && ::SendMessage(hSibling, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
            ::SendMessage(hSibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    ::SendMessage(hWnd, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace

LRESULT ButtonProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwType = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & BS_TYPEMASK;
    switch (nMsg) {
    case WM_CREATE:
        // A group box frames the controls inside it: it lies under its siblings whatever its place in the Z
        // order, as if its face were transparent.
        if (dwType == BS_GROUPBOX)
            ::SetWindowLong(hWnd, GWL_EXSTYLE, ::GetWindowLong(hWnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        break;
    case WM_GETDLGCODE:
        if (dwType == BS_DEFPUSHBUTTON)
            return DLGC_DEFPUSHBUTTON;
        return dwType == BS_PUSHBUTTON ? DLGC_UNDEFPUSHBUTTON : 0;
    case BM_GETCHECK: return Buttons::Get(hWnd).nCheck;
    case BM_SETCHECK:
        Buttons::Change(hWnd, [&](ButtonModel& model) { model.nCheck = static_cast<int>(wParam); });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP:
    case BM_CLICK:
        // A click on a disabled button is not a click at all.
        if (!::IsWindowEnabled(hWnd) || dwType == BS_GROUPBOX)
            return 0;
        if (dwType == BS_AUTOCHECKBOX)
            ::SendMessage(hWnd, BM_SETCHECK, Buttons::Get(hWnd).nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        else if (dwType == BS_AUTORADIOBUTTON)
            CheckInGroup(hWnd);
        NotifyParent(hWnd, BN_CLICKED);
        return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintButton);
    default: break;
    }
    return CommonControlProc<ButtonModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
