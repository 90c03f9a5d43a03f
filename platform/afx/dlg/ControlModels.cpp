#include "platform/afx/dlg/ControlModels.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <mutex>
#include <string>
#include <vector>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageDC.h"

namespace {

// The text limit of an edit before EM_LIMITTEXT, and after EM_LIMITTEXT with 0.
constexpr int kDefaultEditLimit = 30000;

// What a control holds beyond what every window holds (text, styles, rectangle).
struct TabItem {
    std::string strText;
    LPARAM lParam = 0;
};

struct TreeNode {
    std::string strText;
    LPARAM lParam = 0;
    HTREEITEM hParent = nullptr;  // null for a top-level item
    // The neighbours among the siblings, so that walking a long row of siblings stays linear.
    HTREEITEM hPrev = nullptr;
    HTREEITEM hNext = nullptr;
    std::vector<HTREEITEM> aChildren;
    bool bExpanded = false;
};

struct ControlModel {
    CFont* pFont = nullptr;  // the dialog's, which outlives its controls
    int nCheck = BST_UNCHECKED;
    // Edits: the selection (caret at its end), the most characters the text may hold, and whether the user
    // changed the text since it was last set.
    int nSelStart = 0;
    int nSelEnd = 0;
    int nLimit = kDefaultEditLimit;
    bool bModified = false;
    // Track bars: range, thumb, steps, and whether the mouse drags the thumb.
    int nMin = 0;
    int nMax = 100;
    int nPos = 0;
    int nPage = 20;
    int nLine = 1;
    bool bDragging = false;
    std::vector<int> aTics;  // set between the ends
    // Tab controls.
    std::vector<TabItem> aTabs;
    int nCurSel = -1;
    // Tree views: items by handle (never reused), the top-level items in order, the selection.
    std::map<HTREEITEM, TreeNode> items;
    std::vector<HTREEITEM> aRoots;
    HTREEITEM hSelected = nullptr;
    UINT_PTR nNextItem = 1;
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
    // A window without a model yet (or gone) reads as a new control; reading enters nothing.
    const auto found = table.models.find(hWnd);
    return found == table.models.end() ? ControlModel{} : found->second;
}

// Answers what the reader finds in the model, read in place (a tree's model is large: reading a copy of it for
// every item would make walking a tree quadratic).
template <typename F>
auto ReadModel(HWND hWnd, F read)
{
    static const ControlModel kNone;
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.models.find(hWnd);
    return read(found == table.models.end() ? kNone : found->second);
}

template <typename F>
void ChangeModel(HWND hWnd, F change)
{
    if (!::IsWindow(hWnd))
        return;  // a window that is gone gets no model again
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

// WM_PAINT: the painter draws on the control's own surface.
LRESULT PaintWith(HWND hWnd, void (*pfnPaint)(HWND, CDC&))
{
    PAINTSTRUCT ps;
    CDC* pDC = ::BeginPaint(hWnd, &ps);
    if (pDC)
        pfnPaint(hWnd, *pDC);
    ::EndPaint(hWnd, &ps);
    return 0;
}

// Copies as much of the text as the buffer holds, with its terminating zero; nothing into an empty buffer.
void CopyText(const std::string& text, LPSTR pszBuffer, int cchMax)
{
    if (!pszBuffer || cchMax <= 0)
        return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(cchMax - 1));
    text.copy(pszBuffer, n);
    pszBuffer[n] = '\0';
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

void PaintStatic(HWND hWnd, CDC& dc)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    Text(dc, hWnd, rc, platform::WindowTextOf(hWnd), AlignOf(static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE))));
}

LRESULT StaticProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return nMsg == WM_PAINT ? PaintWith(hWnd, PaintStatic) : CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// The edit's inner margin, in pixels, between its frame and its text.
constexpr int kEditMargin = 2;

void PaintEdit(HWND hWnd, CDC& dc)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    const bool bPlain = ::IsWindowEnabled(hWnd) && !(dwStyle & ES_READONLY);
    // The parent, or the edit itself through reflection, may colour the background, as for any control.
    const HWND hParent = ::GetParent(hWnd);
    auto* pBrush = hParent ? reinterpret_cast<HBRUSH>(::SendMessage(hParent, bPlain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                                    reinterpret_cast<WPARAM>(&dc),
                                                                    reinterpret_cast<LPARAM>(hWnd)))
                           : nullptr;
    if (pBrush)
        dc.FillRect(&rc, pBrush);
    else
        Fill(dc, rc, ::GetSysColor(bPlain ? COLOR_WINDOW : COLOR_BTNFACE));
    rc.left += kEditMargin;
    rc.right -= kEditMargin;
    Text(dc, hWnd, rc, platform::WindowTextOf(hWnd), AlignOf(dwStyle));
}

// Sets the text as a change of the edit's own: repainted and told to the parent.
void ChangeEditText(HWND hWnd, const std::string& text)
{
    ::DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::InvalidateRect(hWnd, nullptr, TRUE);
    NotifyParent(hWnd, EN_CHANGE);
}

// The selection ordered and inside the text.
std::pair<int, int> Selection(HWND hWnd, const std::string& text)
{
    const ControlModel model = GetModel(hWnd);
    const int nLength = static_cast<int>(text.size());
    const int nStart = std::clamp(std::min(model.nSelStart, model.nSelEnd), 0, nLength);
    const int nEnd = std::clamp(std::max(model.nSelStart, model.nSelEnd), 0, nLength);
    return {nStart, nEnd};
}

// Puts the text in place of the selection, as far as the limit lets it (EN_MAXTEXT tells the parent when it
// cuts); the caret goes behind the new text. The user's edits mark the edit modified.
void ReplaceSelection(HWND hWnd, std::string insert, bool bByUser)
{
    std::string text = platform::WindowTextOf(hWnd);
    const auto [nStart, nEnd] = Selection(hWnd, text);
    const int nRoom = std::max(0, GetModel(hWnd).nLimit - (static_cast<int>(text.size()) - (nEnd - nStart)));
    if (static_cast<int>(insert.size()) > nRoom) {
        insert.resize(static_cast<std::size_t>(nRoom));
        NotifyParent(hWnd, EN_MAXTEXT);
        if (insert.empty() && nStart == nEnd)
            return;
    }
    text.replace(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart), insert);
    const int nCaret = nStart + static_cast<int>(insert.size());
    ChangeModel(hWnd, [&](ControlModel& model) {
        model.nSelStart = model.nSelEnd = nCaret;
        model.bModified = model.bModified || bByUser;
    });
    ChangeEditText(hWnd, text);
}

LRESULT EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    switch (nMsg) {
    case WM_SETTEXT: {
        // A text set by program starts over: not modified, the caret behind the text, where typing goes on.
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        ChangeModel(hWnd, [&](ControlModel& model) {
            model.nSelStart = model.nSelEnd = static_cast<int>(text.size());
            model.bModified = false;
        });
        ChangeEditText(hWnd, text);
        return TRUE;
    }
    case WM_CHAR: {
        if ((dwStyle & ES_READONLY) || !::IsWindowEnabled(hWnd))
            return 0;
        if (wParam == VK_BACK) {
            const std::string text = platform::WindowTextOf(hWnd);
            const std::pair<int, int> selection = Selection(hWnd, text);
            const int nStart = selection.first;
            if (nStart == selection.second) {
                if (nStart == 0)
                    return 0;
                ChangeModel(hWnd, [&](ControlModel& model) {
                    model.nSelStart = nStart - 1;
                    model.nSelEnd = nStart;
                });
            }
            ReplaceSelection(hWnd, "", true);
        } else if (wParam >= 0x20 && wParam < 0x7F) {
            ReplaceSelection(hWnd, std::string(1, static_cast<char>(wParam)), true);
        }
        return 0;
    }
    case EM_GETSEL: {
        const auto [nStart, nEnd] = Selection(hWnd, platform::WindowTextOf(hWnd));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(nStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(nEnd);
        return MAKELRESULT(nStart, nEnd);
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection (the caret stays); an end of -1 is the end of the text.
        const int nLength = ::GetWindowTextLength(hWnd);
        const int nStart = static_cast<int>(wParam);
        const int nEnd = static_cast<int>(lParam);
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (nStart < 0) {
                model.nSelStart = model.nSelEnd;
                return;
            }
            model.nSelStart = std::min(nStart, nLength);
            model.nSelEnd = nEnd < 0 ? nLength : std::min(nEnd, nLength);
        });
        return 0;
    }
    case EM_REPLACESEL: {
        const char* pszText = reinterpret_cast<const char*>(lParam);
        ReplaceSelection(hWnd, pszText ? pszText : "", true);
        return 0;
    }
    case EM_LIMITTEXT:
        ChangeModel(hWnd, [&](ControlModel& model) {
            model.nLimit = wParam == 0 ? kDefaultEditLimit : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        });
        return 0;
    case EM_GETLIMITTEXT: return GetModel(hWnd).nLimit;
    case EM_GETMODIFY: return GetModel(hWnd).bModified;
    case EM_SETMODIFY:
        ChangeModel(hWnd, [&](ControlModel& model) { model.bModified = wParam != 0; });
        return 0;
    case EM_SETREADONLY:
        ::SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(wParam ? (dwStyle | ES_READONLY) : (dwStyle & ~ES_READONLY)));
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE: return DLGC_HASSETSEL;
    case WM_SETFOCUS: NotifyParent(hWnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(hWnd, EN_KILLFOCUS); return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintEdit);
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// The side of a check box's square, in pixels.
constexpr int kCheckSide = 13;

void PaintButton(HWND hWnd, CDC& dc)
{
    const DWORD dwType = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & BS_TYPEMASK;
    const int nCheck = GetModel(hWnd).nCheck;
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    const std::string text = platform::WindowTextOf(hWnd);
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
            CheckInGroup(hWnd);
        NotifyParent(hWnd, BN_CLICKED);
        return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintButton);
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// Track bar geometry, in pixels: the thumb's width and the channel's thickness.
constexpr int kThumbWidth = 10;
constexpr int kChannelThickness = 4;
constexpr int kTicLength = 3;

bool IsVertical(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & TBS_VERT) != 0; }

// The track's length over which the thumb's near edge moves.
int TrackLength(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    return std::max(1, (IsVertical(hWnd) ? rc.Height() : rc.Width()) - kThumbWidth);
}

int PositionAt(HWND hWnd, const ControlModel& model, LPARAM lParam)
{
    const int offset = (IsVertical(hWnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - kThumbWidth / 2;
    const int span = model.nMax - model.nMin;
    const int nPos = model.nMin + static_cast<int>(static_cast<long long>(offset) * span / TrackLength(hWnd));
    return std::clamp(nPos, model.nMin, std::max(model.nMin, model.nMax));
}

// Moves the thumb as the user's action does and tells the parent, which hears the code and, for the thumb's
// own moves, the position.
void UserScroll(HWND hWnd, int nCode, int nThumbPos = 0)
{
    ControlModel model = GetModel(hWnd);
    int nPos = model.nPos;
    switch (nCode) {
    case TB_LINEUP: nPos -= model.nLine; break;
    case TB_LINEDOWN: nPos += model.nLine; break;
    case TB_PAGEUP: nPos -= model.nPage; break;
    case TB_PAGEDOWN: nPos += model.nPage; break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK: nPos = nThumbPos; break;
    case TB_TOP: nPos = model.nMin; break;
    case TB_BOTTOM: nPos = model.nMax; break;
    default: break;
    }
    nPos = std::clamp(nPos, model.nMin, std::max(model.nMin, model.nMax));
    if (nPos != model.nPos) {
        ChangeModel(hWnd, [&](ControlModel& changed) { changed.nPos = nPos; });
        ::InvalidateRect(hWnd, nullptr, TRUE);
    }
    const HWND hParent = ::GetParent(hWnd);
    const bool bThumb = nCode == TB_THUMBPOSITION || nCode == TB_THUMBTRACK;
    if (hParent)
        ::SendMessage(hParent, IsVertical(hWnd) ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(nCode, bThumb ? nPos : 0), reinterpret_cast<LPARAM>(hWnd));
}

int ScrollCodeOfKey(WPARAM nKey)
{
    switch (nKey) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    default: return -1;
    }
}

void PaintTrackBar(HWND hWnd, CDC& dc)
{
    const ControlModel model = GetModel(hWnd);
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    const int span = std::max(1, model.nMax - model.nMin);
    const int offset = static_cast<int>(static_cast<long long>(model.nPos - model.nMin) * TrackLength(hWnd) / span);
    // The set tics as short marks beside the channel (the ends' tics are not drawn).
    for (const int nTic : model.aTics) {
        const int at = kThumbWidth / 2 + static_cast<int>(static_cast<long long>(nTic - model.nMin) * TrackLength(hWnd) / span);
        if (IsVertical(hWnd))
            Fill(dc, CRect(rc.left, at, rc.left + kTicLength, at + 1), platform::kControlFrame);
        else
            Fill(dc, CRect(at, rc.bottom - kTicLength, at + 1, rc.bottom), platform::kControlFrame);
    }
    if (IsVertical(hWnd)) {
        const int x = (rc.Width() - kChannelThickness) / 2;
        Frame(dc, CRect(x, kThumbWidth / 2, x + kChannelThickness, rc.bottom - kThumbWidth / 2), platform::kControlFrame);
        const CRect rcThumb(rc.left + 2, offset, rc.right - 2, offset + kThumbWidth);
        Fill(dc, rcThumb, ::GetSysColor(COLOR_WINDOW));
        Frame(dc, rcThumb, ::GetSysColor(COLOR_BTNTEXT));
    } else {
        const int y = (rc.Height() - kChannelThickness) / 2;
        Frame(dc, CRect(kThumbWidth / 2, y, rc.right - kThumbWidth / 2, y + kChannelThickness), platform::kControlFrame);
        const CRect rcThumb(offset, rc.top + 2, offset + kThumbWidth, rc.bottom - 2);
        Fill(dc, rcThumb, ::GetSysColor(COLOR_WINDOW));
        Frame(dc, rcThumb, ::GetSysColor(COLOR_BTNTEXT));
    }
}

LRESULT TrackBarProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const auto redraw = [&](WPARAM bRedraw) {
        if (bRedraw)
            ::InvalidateRect(hWnd, nullptr, TRUE);
    };
    // The thumb stays inside the range whatever the order in which its ends and the thumb are set.
    const auto keepInside = [](ControlModel& model) {
        model.nPos = std::clamp(model.nPos, model.nMin, std::max(model.nMin, model.nMax));
    };
    switch (nMsg) {
    case TBM_GETPOS: return GetModel(hWnd).nPos;
    case TBM_GETRANGEMIN: return GetModel(hWnd).nMin;
    case TBM_GETRANGEMAX: return GetModel(hWnd).nMax;
    case TBM_GETPAGESIZE: return GetModel(hWnd).nPage;
    case TBM_GETLINESIZE: return GetModel(hWnd).nLine;
    case TBM_SETPOS:
        ChangeModel(hWnd, [&](ControlModel& model) {
            model.nPos = static_cast<int>(lParam);
            keepInside(model);
        });
        redraw(wParam);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (nMsg == TBM_SETRANGE) {
                model.nMin = static_cast<short>(LOWORD(lParam));
                model.nMax = static_cast<short>(HIWORD(lParam));
            } else {
                (nMsg == TBM_SETRANGEMIN ? model.nMin : model.nMax) = static_cast<int>(lParam);
            }
            keepInside(model);
        });
        redraw(wParam);
        return 0;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
        int nOld = 0;
        ChangeModel(hWnd, [&](ControlModel& model) {
            int& nSize = nMsg == TBM_SETPAGESIZE ? model.nPage : model.nLine;
            nOld = nSize;
            nSize = static_cast<int>(lParam);
        });
        return nOld;
    }
    case TBM_SETTIC: {
        BOOL bSet = FALSE;
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (lParam < model.nMin || lParam > model.nMax)
                return;
            model.aTics.push_back(static_cast<int>(lParam));
            bSet = TRUE;
        });
        return bSet;
    }
    case TBM_CLEARTICS:
        ChangeModel(hWnd, [](ControlModel& model) { model.aTics.clear(); });
        redraw(wParam);
        return 0;
    case TBM_GETNUMTICS:
        if (::GetWindowLong(hWnd, GWL_STYLE) & TBS_NOTICKS)
            return 0;
        return 2 + static_cast<LRESULT>(GetModel(hWnd).aTics.size());
    case WM_KEYDOWN:
        if (::IsWindowEnabled(hWnd) && ScrollCodeOfKey(wParam) >= 0)
            UserScroll(hWnd, ScrollCodeOfKey(wParam));
        return 0;
    case WM_KEYUP:
        if (::IsWindowEnabled(hWnd) && ScrollCodeOfKey(wParam) >= 0)
            UserScroll(hWnd, TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
        if (!::IsWindowEnabled(hWnd))
            return 0;
        ::SetCapture(hWnd);
        ChangeModel(hWnd, [](ControlModel& model) { model.bDragging = true; });
        UserScroll(hWnd, TB_THUMBTRACK, PositionAt(hWnd, GetModel(hWnd), lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (GetModel(hWnd).bDragging)
            UserScroll(hWnd, TB_THUMBTRACK, PositionAt(hWnd, GetModel(hWnd), lParam));
        return 0;
    case WM_LBUTTONUP:
        if (!GetModel(hWnd).bDragging)
            return 0;
        ChangeModel(hWnd, [](ControlModel& model) { model.bDragging = false; });
        ::ReleaseCapture();
        UserScroll(hWnd, TB_THUMBPOSITION, PositionAt(hWnd, GetModel(hWnd), lParam));
        UserScroll(hWnd, TB_ENDTRACK);
        return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintTrackBar);
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// Tab headers: a row from the top left, each as wide as its text and a margin on either side.
constexpr int kTabMargin = 6;
constexpr int kTabOrigin = 2;

std::vector<CRect> TabRects(const ControlModel& model)
{
    CImageDC dc(1, 1);
    CFont* pOld = model.pFont ? dc.SelectObject(model.pFont) : nullptr;
    std::vector<CRect> aRects;
    const int nHeight = dc.GetTextExtent("Ag", 2).cy + kTabMargin;
    int x = kTabOrigin;
    for (const TabItem& item : model.aTabs) {
        const int cx = dc.GetTextExtent(item.strText.c_str(), static_cast<int>(item.strText.size())).cx + 2 * kTabMargin;
        aRects.emplace_back(x, kTabOrigin, x + cx, kTabOrigin + nHeight);
        x += cx;
    }
    if (pOld)
        dc.SelectObject(pOld);
    return aRects;
}

int HeaderHeight(const ControlModel& model)
{
    // The height of a header, whether or not there are tabs.
    ControlModel probe;
    probe.pFont = model.pFont;
    probe.aTabs.emplace_back();
    return TabRects(probe).front().bottom;
}

LRESULT NotifyParentOfTab(HWND hWnd, UINT nCode)
{
    const HWND hParent = ::GetParent(hWnd);
    NMHDR header{hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd)), nCode};
    return hParent ? ::SendMessage(hParent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void PaintTabs(HWND hWnd, CDC& dc)
{
    const ControlModel model = GetModel(hWnd);
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    const std::vector<CRect> aRects = TabRects(model);
    Frame(dc, CRect(rc.left, HeaderHeight(model) - 1, rc.right, rc.bottom), platform::kControlFrame);
    for (std::size_t i = 0; i < aRects.size(); ++i) {
        const bool bSelected = static_cast<int>(i) == model.nCurSel;
        CRect rcTab = aRects[i];
        if (bSelected)
            rcTab.top -= kTabOrigin;
        Fill(dc, rcTab, ::GetSysColor(bSelected ? COLOR_WINDOW : COLOR_BTNFACE));
        Frame(dc, rcTab, platform::kControlFrame);
        Text(dc, hWnd, rcTab, model.aTabs[i].strText, Align::center);
    }
}

LRESULT TabProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const int nIndex = static_cast<int>(wParam);
    switch (nMsg) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(GetModel(hWnd).aTabs.size());
    case TCM_INSERTITEM: {
        const auto* pItem = reinterpret_cast<const TCITEM*>(lParam);
        if (!pItem || nIndex < 0)
            return -1;
        int nAt = -1;
        ChangeModel(hWnd, [&](ControlModel& model) {
            nAt = std::min(nIndex, static_cast<int>(model.aTabs.size()));
            TabItem item;
            if ((pItem->mask & TCIF_TEXT) && pItem->pszText)
                item.strText = pItem->pszText;
            if (pItem->mask & TCIF_PARAM)
                item.lParam = pItem->lParam;
            model.aTabs.insert(model.aTabs.begin() + nAt, item);
            if (model.nCurSel < 0)
                model.nCurSel = 0;
            else if (nAt <= model.nCurSel)
                ++model.nCurSel;
        });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return nAt;
    }
    case TCM_GETITEM:
    case TCM_SETITEM: {
        auto* pItem = reinterpret_cast<TCITEM*>(lParam);
        BOOL bDone = FALSE;
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (!pItem || nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
                return;
            TabItem& item = model.aTabs[static_cast<std::size_t>(nIndex)];
            if (nMsg == TCM_SETITEM) {
                if ((pItem->mask & TCIF_TEXT) && pItem->pszText)
                    item.strText = pItem->pszText;
                if (pItem->mask & TCIF_PARAM)
                    item.lParam = pItem->lParam;
            } else {
                if (pItem->mask & TCIF_TEXT)
                    CopyText(item.strText, pItem->pszText, pItem->cchTextMax);
                if (pItem->mask & TCIF_PARAM)
                    pItem->lParam = item.lParam;
            }
            bDone = TRUE;
        });
        if (bDone && nMsg == TCM_SETITEM)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return bDone;
    }
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS: {
        BOOL bDone = FALSE;
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (nMsg == TCM_DELETEALLITEMS) {
                model.aTabs.clear();
                model.nCurSel = -1;
                bDone = TRUE;
                return;
            }
            if (nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
                return;
            model.aTabs.erase(model.aTabs.begin() + nIndex);
            if (nIndex == model.nCurSel)
                model.nCurSel = -1;
            else if (nIndex < model.nCurSel)
                --model.nCurSel;
            bDone = TRUE;
        });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return bDone;
    }
    case TCM_GETITEMRECT: {
        const ControlModel model = GetModel(hWnd);
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (!pRect || nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
            return FALSE;
        *pRect = TabRects(model)[static_cast<std::size_t>(nIndex)];
        return TRUE;
    }
    case TCM_GETCURSEL: return GetModel(hWnd).nCurSel;
    case TCM_SETCURSEL: {
        int nOld = -1;
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
                return;
            nOld = model.nCurSel;
            model.nCurSel = nIndex;
        });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return nOld;
    }
    case TCM_ADJUSTRECT: {
        // wParam TRUE: the window's rectangle for a display area; FALSE: the display area of a window rectangle.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect) {
            const int nHeader = HeaderHeight(GetModel(hWnd));
            pRect->top += wParam ? -nHeader : nHeader;
            const int nEdge = wParam ? -1 : 1;
            pRect->left += nEdge;
            pRect->right -= nEdge;
            pRect->bottom -= nEdge;
        }
        return 0;
    }
    case WM_LBUTTONDOWN: {
        if (!::IsWindowEnabled(hWnd))
            return 0;
        const ControlModel model = GetModel(hWnd);
        const std::vector<CRect> aRects = TabRects(model);
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        for (std::size_t i = 0; i < aRects.size(); ++i) {
            if (!aRects[i].PtInRect(point) || static_cast<int>(i) == model.nCurSel)
                continue;
            if (NotifyParentOfTab(hWnd, TCN_SELCHANGING) != 0)
                return 0;
            ::SendMessage(hWnd, TCM_SETCURSEL, i, 0);
            NotifyParentOfTab(hWnd, TCN_SELCHANGE);
            return 0;
        }
        return 0;
    }
    case WM_PAINT: return PaintWith(hWnd, PaintTabs);
    default: break;
    }
    return CommonControlProc(hWnd, nMsg, wParam, lParam);
}

// Tree rows: one per item whose ancestors are all expanded, each level indented further.
constexpr int kTreeIndent = 16;
constexpr int kTreeButton = 9;

struct TreeRow {
    HTREEITEM hItem;
    int nLevel;
};

void CollectRows(const ControlModel& model, const std::vector<HTREEITEM>& aItems, int nLevel, std::vector<TreeRow>& rows)
{
    for (HTREEITEM hItem : aItems) {
        rows.push_back(TreeRow{hItem, nLevel});
        const TreeNode& node = model.items.at(hItem);
        if (node.bExpanded)
            CollectRows(model, node.aChildren, nLevel + 1, rows);
    }
}

std::vector<TreeRow> VisibleRows(const ControlModel& model)
{
    std::vector<TreeRow> rows;
    CollectRows(model, model.aRoots, 0, rows);
    return rows;
}

int RowHeight(const ControlModel& model)
{
    CImageDC dc(1, 1);
    CFont* pOld = model.pFont ? dc.SelectObject(model.pFont) : nullptr;
    const int nHeight = dc.GetTextExtent("Ag", 2).cy + 2;
    if (pOld)
        dc.SelectObject(pOld);
    return nHeight;
}

bool HasButtons(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & TVS_HASBUTTONS) != 0; }

// The row's text starts after the indent and, with buttons, the button's column.
int TextLeft(HWND hWnd, int nLevel) { return (nLevel + (HasButtons(hWnd) ? 1 : 0)) * kTreeIndent + 2; }

std::vector<HTREEITEM>* SiblingsOf(ControlModel& model, HTREEITEM hParent)
{
    if (hParent == TVI_ROOT || hParent == nullptr)
        return &model.aRoots;
    auto found = model.items.find(hParent);
    return found == model.items.end() ? nullptr : &found->second.aChildren;
}

void EraseItem(ControlModel& model, HTREEITEM hItem)
{
    const TreeNode node = model.items.at(hItem);
    for (HTREEITEM hChild : node.aChildren)
        EraseItem(model, hChild);
    if (model.hSelected == hItem)
        model.hSelected = nullptr;
    model.items.erase(hItem);
}

TVITEM ItemRecord(const ControlModel& model, HTREEITEM hItem)
{
    TVITEM item{};
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = hItem;
    const auto found = hItem ? model.items.find(hItem) : model.items.end();
    if (found != model.items.end()) {
        item.state = (found->second.bExpanded ? TVIS_EXPANDED : 0) | (hItem == model.hSelected ? TVIS_SELECTED : 0);
        item.lParam = found->second.lParam;
        item.cChildren = static_cast<int>(found->second.aChildren.size());
    }
    return item;
}

LRESULT NotifyTree(HWND hWnd, UINT nCode, UINT nAction, const TVITEM& itemOld, const TVITEM& itemNew)
{
    const HWND hParent = ::GetParent(hWnd);
    NMTREEVIEW nm{};
    nm.hdr = NMHDR{hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd)), nCode};
    nm.action = nAction;
    nm.itemOld = itemOld;
    nm.itemNew = itemNew;
    return hParent ? ::SendMessage(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

BOOL ExpandItem(HWND hWnd, UINT nCode, HTREEITEM hItem)
{
    const ControlModel model = GetModel(hWnd);
    const auto found = model.items.find(hItem);
    if (found == model.items.end() || found->second.aChildren.empty())
        return FALSE;
    const bool bExpand = nCode == TVE_TOGGLE ? !found->second.bExpanded : nCode == TVE_EXPAND;
    if (nCode != TVE_EXPAND && nCode != TVE_COLLAPSE && nCode != TVE_TOGGLE)
        return FALSE;
    if (bExpand == found->second.bExpanded)
        return TRUE;
    const UINT nAction = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
    if (NotifyTree(hWnd, TVN_ITEMEXPANDING, nAction, TVITEM{}, ItemRecord(model, hItem)) != 0)
        return FALSE;
    ChangeModel(hWnd, [&](ControlModel& changed) {
        if (auto node = changed.items.find(hItem); node != changed.items.end())
            node->second.bExpanded = bExpand;
    });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    NotifyTree(hWnd, TVN_ITEMEXPANDED, nAction, TVITEM{}, ItemRecord(GetModel(hWnd), hItem));
    return TRUE;
}

BOOL SelectItem(HWND hWnd, HTREEITEM hItem, UINT nAction)
{
    const ControlModel model = GetModel(hWnd);
    if (hItem && !model.items.count(hItem))
        return FALSE;
    if (hItem == model.hSelected)
        return TRUE;
    const TVITEM itemOld = ItemRecord(model, model.hSelected);
    if (NotifyTree(hWnd, TVN_SELCHANGING, nAction, itemOld, ItemRecord(model, hItem)) != 0)
        return FALSE;
    ChangeModel(hWnd, [&](ControlModel& changed) { changed.hSelected = hItem; });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    NotifyTree(hWnd, TVN_SELCHANGED, nAction, itemOld, ItemRecord(GetModel(hWnd), hItem));
    return TRUE;
}

HTREEITEM NextItem(const ControlModel& model, UINT nCode, HTREEITEM hItem)
{
    if (nCode == TVGN_ROOT)
        return model.aRoots.empty() ? nullptr : model.aRoots.front();
    if (nCode == TVGN_CARET)
        return model.hSelected;
    if (nCode == TVGN_CHILD && (hItem == TVI_ROOT || hItem == nullptr))
        return model.aRoots.empty() ? nullptr : model.aRoots.front();
    const auto found = model.items.find(hItem);
    if (found == model.items.end())
        return nullptr;
    const TreeNode& node = found->second;
    if (nCode == TVGN_CHILD)
        return node.aChildren.empty() ? nullptr : node.aChildren.front();
    if (nCode == TVGN_PARENT)
        return node.hParent;
    if (nCode == TVGN_NEXT)
        return node.hNext;
    if (nCode == TVGN_PREVIOUS)
        return node.hPrev;
    return nullptr;
}

void PaintTree(HWND hWnd, CDC& dc)
{
    const ControlModel model = GetModel(hWnd);
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_WINDOW));
    const int nRow = RowHeight(model);
    const std::vector<TreeRow> rows = VisibleRows(model);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeNode& node = model.items.at(rows[i].hItem);
        const int top = static_cast<int>(i) * nRow;
        const int mid = top + nRow / 2;
        const int x = rows[i].nLevel * kTreeIndent + kTreeIndent / 2;
        if (dwStyle & TVS_HASLINES) {
            // The stub towards the item, and the line down from its parent's button through the siblings above.
            Fill(dc, CRect(x, mid, x + kTreeIndent / 2, mid + 1), platform::kControlFrame);
            if (rows[i].nLevel > 0)
                Fill(dc, CRect(x, top, x + 1, mid + 1), platform::kControlFrame);
            if (NextItem(model, TVGN_NEXT, rows[i].hItem))
                Fill(dc, CRect(x, mid, x + 1, top + nRow), platform::kControlFrame);
            // The lines of the ancestors that have siblings still to come pass by this row.
            int nLevel = rows[i].nLevel;
            for (HTREEITEM hAncestor = node.hParent; hAncestor; hAncestor = model.items.at(hAncestor).hParent) {
                --nLevel;
                if (NextItem(model, TVGN_NEXT, hAncestor)) {
                    const int xAncestor = nLevel * kTreeIndent + kTreeIndent / 2;
                    Fill(dc, CRect(xAncestor, top, xAncestor + 1, top + nRow), platform::kControlFrame);
                }
            }
        }
        if ((dwStyle & TVS_HASBUTTONS) && !node.aChildren.empty()) {
            const CRect rcButton(x - kTreeButton / 2, mid - kTreeButton / 2, x + kTreeButton / 2 + 1, mid + kTreeButton / 2 + 1);
            Fill(dc, rcButton, ::GetSysColor(COLOR_WINDOW));
            Frame(dc, rcButton, platform::kControlFrame);
            Fill(dc, CRect(rcButton.left + 2, mid, rcButton.right - 2, mid + 1), ::GetSysColor(COLOR_BTNTEXT));
            if (!node.bExpanded)
                Fill(dc, CRect(x, rcButton.top + 2, x + 1, rcButton.bottom - 2), ::GetSysColor(COLOR_BTNTEXT));
        }
        const CRect rcText(TextLeft(hWnd, rows[i].nLevel), top, rc.right, top + nRow);
        if (rows[i].hItem == model.hSelected) {
            CFont* pOld = model.pFont ? dc.SelectObject(model.pFont) : nullptr;
            const int cx = dc.GetTextExtent(node.strText.c_str(), static_cast<int>(node.strText.size())).cx;
            if (pOld)
                dc.SelectObject(pOld);
            Frame(dc, CRect(rcText.left - 1, top, rcText.left + cx + 1, top + nRow), platform::kControlFrame);
        }
        Text(dc, hWnd, rcText, node.strText, Align::left);
    }
}

LRESULT TreeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case TVM_INSERTITEM: {
        const auto* pInsert = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
        if (!pInsert)
            return 0;
        HTREEITEM hNew = nullptr;
        ChangeModel(hWnd, [&](ControlModel& model) {
            std::vector<HTREEITEM>* pSiblings = SiblingsOf(model, pInsert->hParent);
            if (!pSiblings)
                return;
            auto at = pSiblings->end();
            if (pInsert->hInsertAfter == TVI_FIRST)
                at = pSiblings->begin();
            else if (pInsert->hInsertAfter != TVI_LAST && pInsert->hInsertAfter != nullptr) {
                at = std::find(pSiblings->begin(), pSiblings->end(), pInsert->hInsertAfter);
                if (at == pSiblings->end())
                    return;  // not a sibling: refused, as an unknown parent is
                ++at;
            }
            hNew = reinterpret_cast<HTREEITEM>(model.nNextItem++);
            TreeNode node;
            if ((pInsert->item.mask & TVIF_TEXT) && pInsert->item.pszText)
                node.strText = pInsert->item.pszText;
            if (pInsert->item.mask & TVIF_PARAM)
                node.lParam = pInsert->item.lParam;
            node.hParent = pInsert->hParent == TVI_ROOT ? nullptr : pInsert->hParent;
            node.hPrev = at == pSiblings->begin() ? nullptr : *(at - 1);
            node.hNext = at == pSiblings->end() ? nullptr : *at;
            if (node.hPrev)
                model.items.at(node.hPrev).hNext = hNew;
            if (node.hNext)
                model.items.at(node.hNext).hPrev = hNew;
            pSiblings->insert(at, hNew);
            model.items.emplace(hNew, std::move(node));
        });
        if (hNew)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(hNew);
    }
    case TVM_DELETEITEM: {
        const auto hItem = reinterpret_cast<HTREEITEM>(lParam);
        BOOL bDone = FALSE;
        ChangeModel(hWnd, [&](ControlModel& model) {
            if (hItem == TVI_ROOT || hItem == nullptr) {
                model.items.clear();
                model.aRoots.clear();
                model.hSelected = nullptr;
                bDone = TRUE;
                return;
            }
            const auto found = model.items.find(hItem);
            if (found == model.items.end())
                return;
            const TreeNode& node = found->second;
            if (node.hPrev)
                model.items.at(node.hPrev).hNext = node.hNext;
            if (node.hNext)
                model.items.at(node.hNext).hPrev = node.hPrev;
            std::vector<HTREEITEM>* pSiblings = SiblingsOf(model, node.hParent);
            pSiblings->erase(std::find(pSiblings->begin(), pSiblings->end(), hItem));
            EraseItem(model, hItem);
            bDone = TRUE;
        });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return bDone;
    }
    case TVM_EXPAND: return ExpandItem(hWnd, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT:
        return ReadModel(hWnd, [](const ControlModel& model) { return static_cast<LRESULT>(model.items.size()); });
    case TVM_GETNEXTITEM:
        return ReadModel(hWnd, [&](const ControlModel& model) {
            return reinterpret_cast<LRESULT>(NextItem(model, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
        });
    case TVM_SELECTITEM:
        return wParam == TVGN_CARET ? SelectItem(hWnd, reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN) : FALSE;
    case TVM_GETITEM:
    case TVM_SETITEM: {
        auto* pItem = reinterpret_cast<TVITEM*>(lParam);
        if (!pItem)
            return FALSE;
        BOOL bDone = FALSE;
        ChangeModel(hWnd, [&](ControlModel& model) {
            const auto found = model.items.find(pItem->hItem);
            if (found == model.items.end())
                return;
            TreeNode& node = found->second;
            if (nMsg == TVM_SETITEM) {
                if ((pItem->mask & TVIF_TEXT) && pItem->pszText)
                    node.strText = pItem->pszText;
                if (pItem->mask & TVIF_PARAM)
                    node.lParam = pItem->lParam;
            } else {
                if (pItem->mask & TVIF_TEXT)
                    CopyText(node.strText, pItem->pszText, pItem->cchTextMax);
                if (pItem->mask & TVIF_PARAM)
                    pItem->lParam = node.lParam;
                if (pItem->mask & TVIF_STATE)
                    pItem->state = (node.bExpanded ? TVIS_EXPANDED : 0) | (pItem->hItem == model.hSelected ? TVIS_SELECTED : 0);
                if (pItem->mask & TVIF_CHILDREN)
                    pItem->cChildren = static_cast<int>(node.aChildren.size());
            }
            bDone = TRUE;
        });
        if (bDone && nMsg == TVM_SETITEM)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return bDone;
    }
    case TVM_GETITEMRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (!pRect)
            return FALSE;
        HTREEITEM hItem = nullptr;
        std::memcpy(&hItem, pRect, sizeof hItem);
        const ControlModel model = GetModel(hWnd);
        const std::vector<TreeRow> rows = VisibleRows(model);
        const int nRow = RowHeight(model);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].hItem != hItem)
                continue;
            CRect rc;
            ::GetClientRect(hWnd, &rc);
            const int top = static_cast<int>(i) * nRow;
            *pRect = CRect(wParam ? TextLeft(hWnd, rows[i].nLevel) : 0, top, rc.right, top + nRow);
            return TRUE;
        }
        return FALSE;  // an item that is gone or not shown (a collapsed ancestor)
    }
    case WM_LBUTTONDOWN: {
        if (!::IsWindowEnabled(hWnd))
            return 0;
        const ControlModel model = GetModel(hWnd);
        const std::vector<TreeRow> rows = VisibleRows(model);
        const int nIndex = GET_Y_LPARAM(lParam) / RowHeight(model);
        if (GET_Y_LPARAM(lParam) < 0 || nIndex >= static_cast<int>(rows.size()))
            return 0;
        const TreeRow& row = rows[static_cast<std::size_t>(nIndex)];
        const int x = GET_X_LPARAM(lParam);
        if (HasButtons(hWnd) && x >= row.nLevel * kTreeIndent && x < TextLeft(hWnd, row.nLevel))
            ExpandItem(hWnd, TVE_TOGGLE, row.hItem);
        else if (x >= TextLeft(hWnd, row.nLevel))
            SelectItem(hWnd, row.hItem, TVC_BYMOUSE);
        return 0;
    }
    case WM_PAINT: return PaintWith(hWnd, PaintTree);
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

std::string WindowTextOf(HWND hWnd)
{
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FrameRect(CDC& dc, const CRect& rc, COLORREF crColor) { Frame(dc, rc, crColor); }

void RegisterControlClasses()
{
    static const bool bRegistered = [] {
        Register(WC_STATIC, StaticProc);
        Register(WC_EDIT, EditProc);
        Register(WC_BUTTON, ButtonProc);
        Register(TRACKBAR_CLASS, TrackBarProc);
        Register(WC_TABCONTROL, TabProc);
        Register(WC_TREEVIEW, TreeProc);
        return true;
    }();
    (void)bRegistered;
}

}  // namespace platform
