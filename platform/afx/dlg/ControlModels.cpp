#include "platform/afx/dlg/ControlModels.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CGdiObject.h"

namespace {

// What a control holds beyond what every window holds (text, styles, rectangle).
struct ControlModel {
    CFont* pFont = nullptr;  // the dialog's, which outlives its controls
    int nCheck = BST_UNCHECKED;
};

struct ModelTable {
    std::mutex mutex;
    std::map<HWND, ControlModel> models;
};

// Reached by controls destroyed while statics are torn down, so never destroyed itself.
ModelTable& Models()
{
    static ModelTable* pTable = new ModelTable;
    return *pTable;
}

ControlModel GetModel(HWND hWnd)
{
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.models[hWnd];
}

template <typename F>
void ChangeModel(HWND hWnd, F change)
{
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mutex);
    change(table.models[hWnd]);
}

void DropModel(HWND hWnd)
{
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.models.erase(hWnd);
}

void NotifyParent(HWND hWnd, WORD nCode)
{
    const HWND hParent = ::GetParent(hWnd);
    if (hParent)
        ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWnd), nCode), reinterpret_cast<LPARAM>(hWnd));
}

std::string TextOf(HWND hWnd)
{
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Fill(CDC& dc, const CRect& rc, COLORREF crColor)
{
    CBrush brush(crColor);
    dc.FillRect(&rc, &brush);
}

// A one-pixel frame inside the rectangle.
void Frame(CDC& dc, const CRect& rc, COLORREF crColor)
{
    Fill(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), crColor);
    Fill(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), crColor);
    Fill(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), crColor);
    Fill(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), crColor);
}

enum class Align { left, center, right };

// The text in the control's font, centred across the rectangle's height.
void Text(CDC& dc, HWND hWnd, const CRect& rc, const std::string& text, Align align)
{
    if (text.empty())
        return;
    CFont* pFont = GetModel(hWnd).pFont;
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(::IsWindowEnabled(hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const CSize size = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    int x = rc.left;
    if (align == Align::center)
        x = rc.left + (rc.Width() - size.cx) / 2;
    else if (align == Align::right)
        x = rc.right - size.cx;
    dc.TextOut(x, rc.top + (rc.Height() - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
    if (pOld)
        dc.SelectObject(pOld);
}

Align AlignOf(DWORD dwStyle)
{
    switch (dwStyle & 0x3) {
    case 1: return Align::center;
    case 2: return Align::right;
    default: return Align::left;
    }
}

// What every control answers alike; the rest goes to the default processing.
LRESULT CommonControlProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SETFONT:
        ChangeModel(hWnd, [&](ControlModel& model) { model.pFont = reinterpret_cast<CFont*>(wParam); });
        if (lParam)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetModel(hWnd).pFont);
    case WM_NCDESTROY:
        DropModel(hWnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

LRESULT StaticProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_PAINT) {
        PAINTSTRUCT ps;
        CDC* pDC = ::BeginPaint(hWnd, &ps);
        if (pDC) {
            CRect rc;
            ::GetClientRect(hWnd, &rc);
            Fill(*pDC, rc, ::GetSysColor(COLOR_BTNFACE));
            Text(*pDC, hWnd, rc, TextOf(hWnd), AlignOf(static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE))));
        }
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// The edit's inner margin, in pixels, between its frame and its text.
constexpr int kEditMargin = 2;

LRESULT EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    switch (nMsg) {
    case WM_SETTEXT: {
        const LRESULT result = ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        ::InvalidateRect(hWnd, nullptr, TRUE);
        NotifyParent(hWnd, EN_CHANGE);
        return result;
    }
    case WM_CHAR: {
        if ((dwStyle & ES_READONLY) || !::IsWindowEnabled(hWnd))
            return 0;
        std::string text = TextOf(hWnd);
        if (wParam == VK_BACK) {
            if (text.empty())
                return 0;
            text.pop_back();
        } else if (wParam >= 0x20 && wParam < 0x7F) {
            text.push_back(static_cast<char>(wParam));
        } else {
            return 0;
        }
        ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    case WM_SETFOCUS: NotifyParent(hWnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(hWnd, EN_KILLFOCUS); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = ::BeginPaint(hWnd, &ps);
        if (pDC) {
            CRect rc;
            ::GetClientRect(hWnd, &rc);
            const bool bPlain = ::IsWindowEnabled(hWnd) && !(dwStyle & ES_READONLY);
            Fill(*pDC, rc, ::GetSysColor(bPlain ? COLOR_WINDOW : COLOR_BTNFACE));
            rc.left += kEditMargin;
            rc.right -= kEditMargin;
            Text(*pDC, hWnd, rc, TextOf(hWnd), AlignOf(dwStyle));
        }
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// The side of a check box's square, in pixels.
constexpr int kCheckSide = 13;

void PaintButton(HWND hWnd, CDC& dc, DWORD dwType, int nCheck)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    const std::string text = TextOf(hWnd);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    switch (dwType) {
    case BS_GROUPBOX: {
        CRect rcFrame = rc;
        rcFrame.top += kCheckSide / 2;
        Frame(dc, rcFrame, platform::kControlFrame);
        Text(dc, hWnd, CRect(rc.left + 8, rc.top, rc.right, rc.top + kCheckSide), text, Align::left);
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
        if (nCheck == BST_CHECKED) {
            const CRect rcMark(rcBox.left + 3, rcBox.top + 3, rcBox.right - 3, rcBox.bottom - 3);
            Fill(dc, rcMark, ::GetSysColor(COLOR_BTNTEXT));
        }
        Text(dc, hWnd, CRect(rcBox.right + 4, rc.top, rc.right, rc.bottom), text, Align::left);
        return;
    }
    default:
        Frame(dc, rc, dwType == BS_DEFPUSHBUTTON ? ::GetSysColor(COLOR_BTNTEXT) : platform::kControlFrame);
        Text(dc, hWnd, rc, text, Align::center);
        return;
    }
}

LRESULT ButtonProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwType = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & BS_TYPEMASK;
    switch (nMsg) {
    case BM_GETCHECK: return GetModel(hWnd).nCheck;
    case BM_SETCHECK:
        ChangeModel(hWnd, [&](ControlModel& model) { model.nCheck = static_cast<int>(wParam); });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP:
    case BM_CLICK:
        // A click on a disabled button is not a click at all.
        if (!::IsWindowEnabled(hWnd) || dwType == BS_GROUPBOX)
            return 0;
        if (dwType == BS_AUTOCHECKBOX)
            ::SendMessage(hWnd, BM_SETCHECK, GetModel(hWnd).nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        else if (dwType == BS_AUTORADIOBUTTON)
            ::SendMessage(hWnd, BM_SETCHECK, BST_CHECKED, 0);
        NotifyParent(hWnd, BN_CLICKED);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = ::BeginPaint(hWnd, &ps);
        if (pDC)
            PaintButton(hWnd, *pDC, dwType, GetModel(hWnd).nCheck);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

void Register(LPCSTR lpszName, WNDPROC pfnProc)
{
    WNDCLASS wc{CS_DBLCLKS, pfnProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, lpszName};
    ::RegisterClass(&wc);  // another thread may have registered it meanwhile: either registration serves
}

}  // namespace

namespace platform {

void RegisterControlClasses()
{
    static const bool bRegistered = [] {
        Register(WC_STATIC, StaticProc);
        Register(WC_EDIT, EditProc);
        Register(WC_BUTTON, ButtonProc);
        return true;
    }();
    (void)bRegistered;
}

}  // namespace platform
