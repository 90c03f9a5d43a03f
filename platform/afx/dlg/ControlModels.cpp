// The control classes, one window class per kind; each kind's model and procedure is in its own source
// (ControlKinds.h lists them).
#include "platform/afx/dlg/ControlModels.h"

#include <string>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/wnd/WndApi.h"

namespace {

void Register(LPCSTR lpszName, WNDPROC pfnProc)
{
    WNDCLASS wc{CS_DBLCLKS, pfnProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, lpszName};
    ::RegisterClass(&wc);  // another thread may have registered it meanwhile: either registration serves
}

}  // namespace

namespace platform {

std::string WindowTextOf(HWND hWnd)
{
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FrameRect(CDC& dc, const CRect& rc, COLORREF crColor) { controls::Frame(dc, rc, crColor); }

void RegisterControlClasses()
{
    static const bool bRegistered = [] {
        Register(WC_STATIC, controls::StaticProc);
        Register(WC_EDIT, controls::EditProc);
        Register(WC_BUTTON, controls::ButtonProc);
        Register(TRACKBAR_CLASS, controls::TrackBarProc);
        Register(WC_TABCONTROL, controls::TabProc);
        Register(WC_TREEVIEW, controls::TreeProc);
        return true;
    }();
    (void)bRegistered;
}

}  // namespace platform
