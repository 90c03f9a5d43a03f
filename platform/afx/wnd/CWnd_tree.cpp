// The window tree: parents, children and Z order, ids, text, state and rectangles.
#include <algorithm>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowTree.h"
#include "platform/win/WinError.h"

namespace {

using platform::FindWindowRecord;

// hParent means two things, told apart by this style: for a child window it is the parent, for any
// other window it is the owner.
bool IsChildRecord(const platform::WindowRecord& record) { return (record.dwStyle & WS_CHILD) != 0; }

// The client origin of the window's parent on the screen ((0, 0) for a top-level window).
POINT ParentOrigin(const platform::WindowRecord& record)
{
    // An owner does not shift a window: only a child's rectangle is relative to another window.
    if (IsChildRecord(record))
        if (auto parent = FindWindowRecord(record.hParent))
            return platform::ClientOriginOnScreen(*parent);
    return POINT{0, 0};
}

// Maps a rectangle's two corners.
void MapRect(HWND hFrom, HWND hTo, LPRECT lpRect)
{
    if (!lpRect)
        return;
    // Both corners move by the same offset, so the rectangle keeps its size.
    POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
    ::MapWindowPoints(hFrom, hTo, corners, 2);
    *lpRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

HWND GetParent(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    // For a top-level window this gives the owner. A handle whose window has gone gives null.
    return record && ::IsWindow(record->hParent) ? record->hParent : nullptr;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return nullptr;
    // The front of aChildren is the top of the Z order, so this is the topmost child.
    if (uCmd == GW_CHILD)
        return record->aChildren.empty() ? nullptr : record->aChildren.front();
    if (uCmd == GW_OWNER)
        return IsChildRecord(*record) ? nullptr : GetParent(hWnd);
    auto parent = IsChildRecord(*record) ? FindWindowRecord(record->hParent) : nullptr;
    if (!parent)
        return nullptr;  // top-level windows have no siblings to walk
    const std::vector<HWND>& siblings = parent->aChildren;
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means further down the Z order. With three siblings, next from the top one is the
    // middle one, and next from the bottom one is null.
    case GW_HWNDNEXT: return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != siblings.begin() && it != siblings.end() ? *(it - 1) : nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    auto record = FindWindowRecord(hDlg);
    if (!record)
        return nullptr;
    // Looks at direct children only, from the top down, so if two share an id the upper one is
    // found.
    for (HWND hChild : record->aChildren)
        if (auto child = FindWindowRecord(hChild); child && child->nID == static_cast<UINT_PTR>(nIDDlgItem))
            return hChild;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    return record && IsChildRecord(*record) ? static_cast<int>(record->nID) : 0;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    // Climbs from hWnd through its parents and stops at the first window that is not a child. An
    // owned window is therefore not a child of its owner, and no window is a child of itself.
    for (auto record = FindWindowRecord(hWnd); record && IsChildRecord(*record);
         record = FindWindowRecord(record->hParent))
        if (record->hParent == hWndParent)
            return hWndParent != nullptr;
    return FALSE;
}

BOOL IsWindowVisible(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // A child counts as visible only if its ancestors are too. The walk ends at the top-level
    // window, whose owner has no say.
    for (; record; record = IsChildRecord(*record) ? FindWindowRecord(record->hParent) : nullptr)
        if (!(record->dwStyle & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    // Only the window's own flag counts here; a disabled parent is not looked at.
    return record && !(record->dwStyle & WS_DISABLED);
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // The result is the earlier state, not success: TRUE means the window was disabled before the
    // call.
    const BOOL bWasDisabled = (record->dwStyle & WS_DISABLED) != 0;
    // The window is already as asked. Disabling a disabled one compares 1 with 1 and returns TRUE
    // without sending WM_ENABLE.
    if (bWasDisabled == !bEnable)
        return bWasDisabled;
    if (bEnable) {
        record->dwStyle &= ~WS_DISABLED;
    } else {
        record->dwStyle |= WS_DISABLED;
        // A disabled window must not keep the focus. The flag is set first, so that SetFocus
        // refuses the window if its WM_KILLFOCUS handler tries to take the focus back.
        if (::GetFocus() == hWnd)
            ::SetFocus(nullptr);
    }
    ::SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return bWasDisabled;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    const BOOL bWasVisible = (record->dwStyle & WS_VISIBLE) != 0;
    // Any command but SW_HIDE just shows the window; there is no minimised or maximised state
    // here.
    const bool bShow = nCmdShow != SW_HIDE;
    // No change of visibility means no message and no repaint.
    if (bShow == static_cast<bool>(bWasVisible))
        return bWasVisible;
    ::SendMessage(hWnd, WM_SHOWWINDOW, bShow ? TRUE : FALSE, 0);
    // The flag changes only now, so a WM_SHOWWINDOW handler still sees the earlier visibility.
    if (bShow) {
        record->dwStyle |= WS_VISIBLE;
        ::InvalidateRect(hWnd, nullptr, TRUE);
    } else {
        record->dwStyle &= ~WS_VISIBLE;
        const HWND hFocus = ::GetFocus();
        // The focus may sit in a descendant that disappears along with this window, so that case
        // is cleared as well.
        if (hFocus == hWnd || ::IsChild(hWnd, hFocus))
            ::SetFocus(nullptr);
    }
    return bWasVisible;
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString)
{
    // The text goes through the window's message handling, so a window class can treat WM_SETTEXT
    // in its own way.
    return ::IsWindow(hWnd) && ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    // Terminated before the other checks, so a usable buffer holds an empty string even when the
    // window has gone.
    if (lpString && nMaxCount > 0)
        lpString[0] = '\0';
    if (!::IsWindow(hWnd) || !lpString || nMaxCount <= 0)
        return 0;
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                          reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) { return static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    auto record = FindWindowRecord(hWnd);
    if (!record || !lpRect)
        return FALSE;
    CRect rc = record->rcWindow;
    // rcWindow is relative to the parent's client area for a child. A child at (5, 6) whose
    // parent's client origin is (100, 50) on the screen is reported at (105, 56).
    rc.OffsetRect(ParentOrigin(*record));
    *lpRect = rc;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    auto record = FindWindowRecord(hWnd);
    if (!record || !lpRect)
        return FALSE;
    // Only the size is used: client coordinates start at (0, 0) whatever the frame.
    const CRect rcClient = record->ClientRectInWindow();
    *lpRect = RECT{0, 0, rcClient.Width(), rcClient.Height()};
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    // SWP_NOZORDER makes the null insert-after handle count for nothing; without it null would
    // mean HWND_TOP.
    return ::SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    auto parent = IsChildRecord(*record) ? FindWindowRecord(record->hParent) : nullptr;
    // Only children have an ordered list to move in. Asking to be placed after itself leaves the
    // window where it is.
    const bool bReorder = !(uFlags & SWP_NOZORDER) && parent && hWndInsertAfter != hWnd;
    // Checked before anything is written, so a refused call leaves position, size and order as
    // they were.
    if (bReorder && hWndInsertAfter != HWND_TOP && hWndInsertAfter != HWND_BOTTOM &&
        std::find(parent->aChildren.begin(), parent->aChildren.end(), hWndInsertAfter) == parent->aChildren.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);  // not a sibling: nothing changes
        return FALSE;
    }
    const CRect rcOld = record->rcWindow;
    CRect rcNew = rcOld;
    if (!(uFlags & SWP_NOMOVE))
        rcNew.MoveToXY(X, Y);
    if (!(uFlags & SWP_NOSIZE)) {
        // A negative size counts as 0: with left at 10 and cx at -5, right becomes 10. Right and
        // bottom are set after the move, so they follow the new corner.
        rcNew.right = rcNew.left + std::max(cx, 0);
        rcNew.bottom = rcNew.top + std::max(cy, 0);
    }
    if (bReorder) {
        std::vector<HWND>& siblings = parent->aChildren;
        // Taken out before the new place is looked up, because the removal shifts the entries
        // behind it. Moving the first of three after the last leaves two, and the window then goes
        // in at the end.
        std::erase(siblings, hWnd);
        if (hWndInsertAfter == HWND_TOP)
            siblings.insert(siblings.begin(), hWnd);
        else if (hWndInsertAfter == HWND_BOTTOM)
            siblings.push_back(hWnd);
        else
            siblings.insert(std::find(siblings.begin(), siblings.end(), hWndInsertAfter) + 1, hWnd);
    }
    // Stored before any message goes out, so handlers that ask for the rectangle get the new one.
    record->rcWindow = rcNew;
    const bool bSized = rcNew.Size() != rcOld.Size();
    const bool bMoved = rcNew.TopLeft() != rcOld.TopLeft();
    if (bSized) {
        // The surface is replaced before WM_SIZE, so a handler that draws does so on one of the
        // new size. A mere move keeps the old surface and its content.
        platform::ResizeSurface(*record);
        const CRect rcClient = record->ClientRectInWindow();
        ::SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    }
    // The WM_SIZE handler may have destroyed the window, hence the second look. WM_MOVE reports
    // the corner of the client area, not of the frame, so the frame offset is added.
    if (bMoved && ::IsWindow(hWnd)) {
        const CRect rcClient = record->ClientRectInWindow();
        ::SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(rcNew.left + rcClient.left, rcNew.top + rcClient.top));
    }
    // Visibility changes here without WM_SHOWWINDOW, unlike in ShowWindow. If both flags are
    // given, hiding wins because it comes second.
    if (uFlags & SWP_SHOWWINDOW)
        record->dwStyle |= WS_VISIBLE;
    if (uFlags & SWP_HIDEWINDOW)
        record->dwStyle &= ~WS_VISIBLE;
    // Repaints only when something that shows has changed; a change of Z order alone does not
    // count, as the order is applied when the image is composed.
    if (!(uFlags & SWP_NOREDRAW) && (bSized || bMoved || (uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    auto record = FindWindowRecord(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    // The origin is that of the client area, so the window's frame is already counted in.
    const POINT origin = platform::ClientOriginOnScreen(*record);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    auto record = FindWindowRecord(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    const POINT origin = platform::ClientOriginOnScreen(*record);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    // Each window's client origin is found by mapping (0, 0) to the screen. Both are looked up
    // before any point is changed, so a bad handle leaves the points alone.
    POINT from{0, 0}, to{0, 0};  // null stands for the screen
    if (hWndFrom && !::ClientToScreen(hWndFrom, &from))
        return 0;
    if (hWndTo && !::ClientToScreen(hWndTo, &to))
        return 0;
    // With client origins (100, 50) and (30, 20) the offset is (70, 30), so the point (5, 5)
    // becomes (75, 35).
    const int dx = from.x - to.x, dy = from.y - to.y;
    // A null array is allowed: the caller then gets just the offset.
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // 0 is returned on failure but also when the origins coincide. Clearing the error code on
    // success lets a caller tell the two apart by GetLastError.
    SetLastError(ERROR_SUCCESS);
    // The horizontal offset goes in the low word and the vertical one in the high word, 16 bits
    // for each.
    return MAKELONG(dx, dy);
}

// ---- CWnd --------------------------------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Changes a style slot (GWL_STYLE or GWL_EXSTYLE); FALSE when nothing changes. nFlags, when given, go to
// SetWindowPos so that the window takes the new frame.
BOOL ModifyStyleSlot(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!::IsWindow(hWnd))
        return FALSE;
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, nIndex));
    // Bits are removed first and added second, so a bit named in both ends up set.
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    // Nothing is written or sent when the style already has the wanted bits.
    if (dwNew == dwStyle)
        return FALSE;
    ::SetWindowLong(hWnd, nIndex, static_cast<LONG_PTR>(dwNew));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | nFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleSlot(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleSlot(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLong(m_hWnd, GWL_ID, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    auto record = FindWindowRecord(m_hWnd);
    const HWND hNew = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    // A window cannot go under itself or one of its own descendants. That would close a loop in
    // the tree, and the walks up through hParent, as in IsChild, would never end.
    if (!record || (hNew && (!::IsWindow(hNew) || hNew == m_hWnd || ::IsChild(m_hWnd, hNew))))
        return nullptr;
    const HWND hOld = record->hParent;
    // Only child windows stand in a parent's list; for a top-level window just the owner handle
    // changes.
    if (auto oldParent = FindWindowRecord(hOld); oldParent && IsChildRecord(*record))
        std::erase(oldParent->aChildren, m_hWnd);
    record->hParent = hNew;
    // The window enters at the top of its new siblings. Its rcWindow is not converted, so it keeps
    // the same offset, now counted from the new parent.
    if (auto newParent = FindWindowRecord(hNew); newParent && IsChildRecord(*record))
        newParent->aChildren.insert(newParent->aChildren.begin(), m_hWnd);
    return FromHandle(hOld);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
// A null window is nobody's child.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = ::GetWindowTextLength(m_hWnd);
    // One more than the length, because the count passed to GetWindowText includes the terminating
    // zero.
    std::string text(static_cast<std::size_t>(nLength) + 1, '\0');
    const int nCopied = ::GetWindowText(m_hWnd, text.data(), nLength + 1);
    // Takes the number of characters really copied, which may differ from the length asked for
    // first.
    rString = CString(text.data(), nCopied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

// An unknown id gives a null handle, which SetWindowText turns away.
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing item leaves an empty string and not the caller's old text.
    rString.Empty();
    CWnd* pItem = GetDlgItem(nID);
    if (!pItem)
        return 0;
    pItem->GetWindowText(rString);
    return rString.GetLength();
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    // This member returns nothing, so a failed call is shown as an all-zero rectangle.
    if (!::GetWindowRect(m_hWnd, lpRect) && lpRect)
        *lpRect = RECT{0, 0, 0, 0};
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!::GetClientRect(m_hWnd, lpRect) && lpRect)
        *lpRect = RECT{0, 0, 0, 0};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Turns the two corners into a position and a size; a null rectangle moves nothing.
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null window means the top of the Z order, so a caller that wants to keep the order has to
    // pass SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const { MapRect(m_hWnd, nullptr, lpRect); }

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const { MapRect(nullptr, m_hWnd, lpRect); }

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    // A null target is the screen, as in the overload for points.
    MapRect(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpRect);
}
