/*
 * Implements windows as records in a shared table and binds CWnd objects to them, together with
 * the Win32-style calls that create, destroy and message them. A message goes from SendMessage to
 * the record's procedure; AfxWndProc passes it to the attached object, whose message map is tried
 * before the default processing. Creation hands the object over in a thread-local, so it is
 * attached before the first message arrives. A second thread-local holds the message being
 * handled, which Default and the reflection to child controls read back. Handlers may destroy
 * windows at almost any step, so the code holds shared pointers to records and looks handles up
 * again.
 */
#include "platform/afx/wnd/CWnd.h"

#include "platform/win/ScopedValue.h"
#include "platform/afx/wnd/WindowTree.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/win/Thread.h"
#include "platform/win/WinError.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);

namespace {

// The object that CreateEx is making a window for: CreateWindowEx attaches it before the first message.
thread_local CWnd* t_pWndInit = nullptr;
// The message being handled on this thread, for Default and reflection.
thread_local MSG t_currentMessage{};

// The framework's plain class: the window colour behind, double clicks on.
constexpr const char* kPlainClass = "AfxWnd";

LPCTSTR PlainClass()
{
    // The initialiser of a local static runs once, even with several threads, so the class is
    // registered on first use and not again.
    static const bool bRegistered = [] {
        // The background is a system colour index plus 1, which keeps index 0 apart from a null
        // brush; BackgroundColour takes the 1 off again.
        WNDCLASS wc{CS_DBLCLKS, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr,
                    reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)), nullptr, kPlainClass};
        ::RegisterClass(&wc);
        return true;
    }();
    (void)bRegistered;
    return kPlainClass;
}

// Relies on the WM_CTLCOLORxxx messages being numbered consecutively from MSGBOX to STATIC.
bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Sends WM_PARENTNOTIFY up the chain of parents, as long as the window notifying is a child that allows it.
void NotifyParents(const std::shared_ptr<platform::WindowRecord>& record, UINT nEvent)
{
    auto child = record;
    // The loop climbs through child, but the message keeps carrying the id and handle of the
    // window that started it, so a grandparent hears about the original window. A top-level window
    // ends the climb.
    while (child && (child->dwStyle & WS_CHILD) && !(child->dwExStyle & WS_EX_NOPARENTNOTIFY)) {
        auto parent = platform::FindWindowRecord(child->hParent);
        if (!parent || parent->bDestroying)
            return;
        ::SendMessage(parent->hWnd, WM_PARENTNOTIFY, MAKEWPARAM(nEvent, record->nID),
                      reinterpret_cast<LPARAM>(record->hWnd));
        child = parent;
    }
}

void SendDestroy(HWND hWnd)
{
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return;
    // Set before any message goes out: a nested DestroyWindow then returns at once, CreateWindowEx
    // refuses this window as a parent, and NotifyParents stops here.
    record->bDestroying = true;
    platform::KillTimersOf(hWnd);
    platform::ForgetInputOf(hWnd);
    ::SendMessage(hWnd, WM_DESTROY, 0, 0);
    // Iterates over a copy, because a WM_DESTROY handler may change the child list. A child that
    // is gone by its turn is skipped by the lookup above.
    for (HWND hChild : std::vector<HWND>(record->aChildren))
        SendDestroy(hChild);
}

void SendNcDestroy(HWND hWnd)
{
    // This shared pointer keeps the record usable after the message, whatever the handlers do to
    // the window.
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return;
    // The copy is essential here: each child erases itself from this very list at the end of its
    // own call.
    for (HWND hChild : std::vector<HWND>(record->aChildren))
        SendNcDestroy(hChild);
    ::SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    // An object the procedure chain did not reach (a hook restored another procedure) is let go here.
    if (CWnd* pWnd = record->pPermanent) {
        // Both links are cut before PostNcDestroy, which may delete the object; its destructor
        // must not find itself still attached and start destroying the window again.
        record->pPermanent = nullptr;
        if (pWnd->m_hWnd == hWnd) {
            pWnd->m_hWnd = nullptr;
            pWnd->PostNcDestroy();
        }
    }
    if (record->pTemporary)
        record->pTemporary->m_hWnd = nullptr;
    // An owned popup also has hParent set, but CreateWindowEx lists just WS_CHILD windows in
    // aChildren, so for a popup the erase finds nothing.
    if (auto parent = platform::FindWindowRecord(record->hParent)) {
        auto& siblings = parent->aChildren;
        std::erase(siblings, hWnd);
    }
    platform::DiscardPostedTo(hWnd);
    platform::ReleaseSurface(*record);
    // Removal comes last: until here the handle can still be looked up, so the handlers above work
    // on an existing window.
    platform::RemoveWindow(hWnd);
}

}  // namespace

// ---- the Win32 calls ---------------------------------------------------------------------------------------

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    // Taken and cleared before anything can fail or send a message. Otherwise a window created
    // inside a WM_CREATE handler would be attached to this object too.
    CWnd* pWndInit = t_pWndInit;
    t_pWndInit = nullptr;
    const platform::WindowClass* pClass = platform::FindWindowClass(lpClassName ? lpClassName : PlainClass());
    if (!pClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    std::shared_ptr<platform::WindowRecord> parent;
    if (hWndParent) {
        parent = platform::FindWindowRecord(hWndParent);
        if (!parent || parent->bDestroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // SendMessage refuses windows of another thread, so a parent there could not be notified
        // from here.
        if (parent->nThreadId != GetCurrentThreadId()) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return nullptr;
        }
    } else if (dwStyle & WS_CHILD) {
        // This refusal also guarantees that parent is set where the child is added to its list
        // below.
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }

    platform::EnsureMessageQueue();
    auto record = platform::NewWindow();
    const HWND hWnd = record->hWnd;
    record->windowClass = *pClass;
    record->pfnWndProc = pClass->pfnWndProc;
    record->dwStyle = dwStyle;
    record->dwExStyle = dwExStyle;
    record->strText = lpWindowName ? lpWindowName : "";
    // Negative sizes count as zero: x = 10 with nWidth = -5 gives left = right = 10.
    record->rcWindow = CRect(x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0));
    record->hParent = hWndParent;
    if (dwStyle & WS_CHILD) {
        // For a child window the menu argument carries the control id, as CreateEx packs it.
        record->nID = reinterpret_cast<UINT_PTR>(hMenu);
        parent->aChildren.push_back(hWnd);  // a new window goes to the bottom of its siblings
    }
    // Attached before WM_NCCREATE, so the object's own handlers see the first messages. The
    // class's procedure moves to m_pfnSuper and AfxWndProc takes its place in front.
    if (pWndInit) {
        record->pPermanent = pWndInit;
        pWndInit->m_hWnd = hWnd;
        pWndInit->m_pfnSuper = record->pfnWndProc;
        record->pfnWndProc = AfxWndProc;
    }
    platform::ResizeSurface(*record);

    // The structure lists height before width and y before x. The sizes come from the record and
    // so are already clamped to zero or more.
    CREATESTRUCT cs{lpParam,   hInstance,    hMenu,       hWndParent, record->rcWindow.Height(),
                    record->rcWindow.Width(), y, x,           static_cast<LONG>(dwStyle), lpWindowName,
                    lpClassName, dwExStyle};
    // Zero from WM_NCCREATE refuses the window. bCreated is still false, so the destruction does
    // not notify the parent.
    if (!::SendMessage(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        ::DestroyWindow(hWnd);
        // Set after DestroyWindow, because handlers running during the destruction may change the
        // last error.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    record->bCreated = true;
    // The handler may refuse with -1 or have destroyed the window itself; in the second case the
    // DestroyWindow below finds no record and does nothing.
    if (::SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The record outlives the window through the shared pointer, so these reads hold even if a
    // handler destroys it; the sends then just answer 0. WM_MOVE reports the client area's origin:
    // a window at left 10 with its client area 2 further in sends 12.
    const CRect rcClient = record->ClientRectInWindow();
    ::SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    ::SendMessage(hWnd, WM_MOVE, 0,
                  MAKELPARAM(record->rcWindow.left + rcClient.left, record->rcWindow.top + rcClient.top));
    // The style is read from the record again, since a handler may have changed WS_VISIBLE in the
    // meantime.
    if (::IsWindow(hWnd) && (record->dwStyle & WS_VISIBLE))
        ::SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
    if (::IsWindow(hWnd))
        NotifyParents(record, WM_CREATE);
    return ::IsWindow(hWnd) ? hWnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd)
{
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    if (record->nThreadId != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return FALSE;
    }
    // Answering TRUE here also stops the recursion when WM_CLOSE or WM_DESTROY handlers call back
    // into this function.
    if (record->bDestroying)
        return TRUE;  // already on its way: a handler of its own destruction asked again
    // Windows this one owns go first.
    for (HWND hOther : platform::WindowsOf(record->nThreadId))
        if (auto other = platform::FindWindowRecord(hOther);
            other && other->hParent == hWnd && !(other->dwStyle & WS_CHILD))
            ::DestroyWindow(hOther);
    // False just for a window refused at WM_NCCREATE, which its parent never heard of.
    if (record->bCreated)
        NotifyParents(record, WM_DESTROY);
    record->dwStyle &= ~WS_VISIBLE;  // hidden without WM_SHOWWINDOW, as a window position change hides
    // Two passes over the tree: WM_DESTROY goes from parent to children while the whole tree still
    // exists, so a handler can still read its controls. WM_NCDESTROY then goes from children to
    // parent, and each window is removed as its turn ends.
    SendDestroy(hWnd);
    SendNcDestroy(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return hWnd && platform::FindWindowRecord(hWnd) != nullptr; }

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // Holding the record keeps it alive while its procedure runs, even when the message destroys
    // the window. An answer of 0 may therefore mean an unknown window as well as a procedure's own
    // 0.
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return 0;
    if (record->nThreadId != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    return record->pfnWndProc(hWnd, Msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

namespace {

// The colour of a class background: a system colour index + 1 or a brush.
bool BackgroundColour(HBRUSH hbr, COLORREF& crColour)
{
    const auto nValue = reinterpret_cast<UINT_PTR>(hbr);
    if (nValue == 0)
        return false;
    constexpr UINT_PTR kLastSysColour = 64;
    // Values 1 to 64 are an index plus 1, so 6 means system colour 5; anything larger is taken as
    // a brush pointer and dereferenced.
    crColour = nValue <= kLastSysColour ? GetSysColor(static_cast<int>(nValue - 1)) : hbr->GetColor();
    return true;
}

CBrush* DefaultCtlColorBrush(UINT message)
{
    // Static because DefWindowProc hands out the address of a brush, which must stay valid after
    // the call. The colours are read once, on first use.
    static CBrush windowBrush(GetSysColor(COLOR_WINDOW));
    static CBrush faceBrush(GetSysColor(COLOR_BTNFACE));
    return message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? &windowBrush : &faceBrush;
}

}  // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return 0;
    switch (Msg) {
    // CreateWindowEx takes zero as a refusal, so the default answer has to be TRUE.
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
        record->strText = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT: {
        auto* psz = reinterpret_cast<LPSTR>(lParam);
        // Besides the null buffer, this rules out a size of 0, for which wParam - 1 would wrap
        // around to a huge count.
        if (!psz || wParam == 0)
            return 0;
        // wParam counts the terminator: with a buffer of 4 and the text "Hello", n is 3, the
        // buffer gets "Hel" and its terminator, and the answer is 3.
        const std::size_t n = std::min<std::size_t>(wParam - 1, record->strText.size());
        record->strText.copy(psz, n);
        psz[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(record->strText.size());
    case WM_PAINT: {
        // Nothing is drawn, but the pair is still needed: in Win32 BeginPaint validates the update
        // region, and a window left invalid would be sent WM_PAINT again.
        PAINTSTRUCT ps{};
        ::BeginPaint(hWnd, &ps);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        COLORREF crColour = 0;
        auto* pDC = reinterpret_cast<CDC*>(wParam);
        // Zero tells the sender that the background was not erased, either for want of a context
        // or because the class has no background brush.
        if (!pDC || !BackgroundColour(record->windowClass.hbrBackground, crColour))
            return 0;
        CBrush brush(crColour);
        // The context draws in client coordinates, so just the size of the client area is used and
        // its offset within the window is dropped.
        const CRect rcClient(0, 0, record->ClientRectInWindow().Width(), record->ClientRectInWindow().Height());
        pDC->FillRect(&rcClient, &brush);
        return 1;
    }
    case WM_CLOSE: ::DestroyWindow(hWnd); return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Unhandled, they go on to the parent: the window under the cursor may not be the one that scrolls.
        if ((record->dwStyle & WS_CHILD) && record->hParent)
            return ::SendMessage(record->hParent, Msg, wParam, lParam);
        return 0;
    default:
        if (IsCtlColor(Msg))
            return reinterpret_cast<LRESULT>(DefaultCtlColorBrush(Msg));
        return 0;
    }
}

LONG_PTR GetWindowLong(HWND hWnd, int nIndex)
{
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return 0;
    switch (nIndex) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(record->pfnWndProc);
    case GWL_ID: return static_cast<LONG_PTR>(record->nID);
    case GWL_STYLE: return static_cast<LONG_PTR>(record->dwStyle);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->dwExStyle);
    case GWL_USERDATA: return record->nUserData;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return 0;
    // Read before the switch overwrites the value, so that a caller replacing the procedure gets
    // the one to chain to.
    const LONG_PTR nPrevious = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
    case GWL_WNDPROC:
        // SendMessage calls the stored procedure without checking it, so a null one must not get
        // in.
        if (!dwNewLong) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        record->pfnWndProc = reinterpret_cast<WNDPROC>(dwNewLong);
        break;
    case GWL_ID: record->nID = static_cast<UINT_PTR>(dwNewLong); break;
    // Just the stored bits change: no message is sent, and adding or removing WS_CHILD leaves the
    // parent's child list as it was.
    case GWL_STYLE: record->dwStyle = static_cast<DWORD>(dwNewLong); break;
    case GWL_EXSTYLE: record->dwExStyle = static_cast<DWORD>(dwNewLong); break;
    case GWL_USERDATA: record->nUserData = dwNewLong; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    return nPrevious;
}

// ---- the framework's procedure -----------------------------------------------------------------------------

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Happens when the object was detached but this procedure stayed in place. Its m_pfnSuper is
    // out of reach then, so the message gets the plain default processing.
    if (!pWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A handler may send further messages, each passing through here, so every call puts in its
    // own message for Default and ReflectLastMsg to read.
    const platform::ScopedValue current(t_currentMessage, MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
    const LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    // For messages other than WM_NCDESTROY the object is not touched after WindowProc, so a
    // handler may have deleted it. During WM_NCDESTROY it must survive until PostNcDestroy.
    if (nMsg == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
        if (auto record = platform::FindWindowRecord(hWnd))
            record->pPermanent = nullptr;
        // With both links cut, SendNcDestroy finds no object afterwards and does not run
        // PostNcDestroy a second time.
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();  // may delete the object
    }
    return lResult;
}

MSG* AfxGetCurrentMessage() { return &t_currentMessage; }

// ---- CWnd: objects and handles -----------------------------------------------------------------------------

CWnd::~CWnd()
{
    // The test for the permanent object keeps temporary objects, and wndTop and wndBottom with
    // their special handles, from destroying a window they do not own. Derived parts are already
    // gone here, so messages sent now reach CWnd's own virtual functions; a class that needs its
    // handlers must destroy the window earlier.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;  // the caller's last error stays as it is
    auto record = platform::FindWindowRecord(hWnd);
    if (!record)
        return nullptr;
    if (record->pPermanent)
        return record->pPermanent;
    // The record owns this object, so repeated calls return the same pointer and callers must not
    // delete it. It is not entered as pPermanent, so it receives no messages.
    if (!record->pTemporary) {
        record->pTemporary = std::make_unique<CWnd>();
        record->pTemporary->m_hWnd = hWnd;
    }
    return record->pTemporary.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto record = platform::FindWindowRecord(hWnd);
    return record ? record->pPermanent : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    auto record = platform::FindWindowRecord(hWndNew);
    // Keeps the pairing one to one: an object has at most one window, and a window at most one
    // permanent object.
    if (!record || m_hWnd || record->pPermanent)
        return FALSE;
    // The window's procedure stays as it was, so attaching alone brings the object no messages;
    // SubclassWindow adds that.
    record->pPermanent = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    // The record is released just when it points to this object, so detaching a temporary one
    // leaves the real owner in place.
    if (auto record = platform::FindWindowRecord(hWnd); record && record->pPermanent == this)
        record->pPermanent = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // m_hWnd is already valid here, but messages do not yet pass through this object unless
    // AfxWndProc was in place before.
    PreSubclassWindow();
    const auto pfnOld = reinterpret_cast<WNDPROC>(::SetWindowLong(hWnd, GWL_WNDPROC,
                                                                  reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was there already, storing it would make DefWindowProc call it again for the
    // same object, without end.
    if (pfnOld != &AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    const HWND hControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hControl ? SubclassWindow(hControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Comes before Detach, which clears the handle this call needs.
    if (m_pfnSuper)
        ::SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- CWnd: creation and destruction ------------------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    // PreCreateWindow may rewrite these fields, so the creation below reads from cs and not from
    // the arguments. A rect of (10, 20, 110, 70) becomes x 10, y 20, cx 100, cy 50.
    CREATESTRUCT cs{lpParam,
                    nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    rect.bottom - rect.top,
                    rect.right - rect.left,
                    rect.top,
                    rect.left,
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    dwExStyle};
    if (!PreCreateWindow(cs)) {
        // Gives an object that deletes itself in PostNcDestroy the chance to do so, since no
        // window will ever trigger it. The object must not be used after this call.
        PostNcDestroy();
        return FALSE;
    }
    t_pWndInit = this;
    const HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                       cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                       cs.lpCreateParams);
    t_pWndInit = nullptr;
    // Uses just the local handle: if the window was destroyed during creation, PostNcDestroy may
    // have deleted this object.
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = PlainClass();
    return TRUE;
}

// PostNcDestroy has usually run by the time this returns, so a caller must not rely on the object
// still existing.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// ---- CWnd: dispatch ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // When a handler declines, whatever it left in lResult is replaced by the default processing's
    // answer.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes to the replaced procedure first, so a subclassed control keeps its own behaviour for
    // what the map does not take.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        // OnNotify reads the header behind lParam without a check, so a null one is turned away
        // here.
        if (!lParam || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        // Every kind of WM_CTLCOLORxxx meets the one WM_CTLCOLOR entry, its kind passed along.
        UINT nMapMessage = message;
        UINT nCode = 0;
        if (IsCtlColor(message)) {
            nMapMessage = WM_CTLCOLOR;
            // The kind is the distance from the first message: WM_CTLCOLOREDIT lies one after
            // WM_CTLCOLORMSGBOX and gives 1.
            nCode = message - WM_CTLCOLORMSGBOX;
        } else if (message >= WM_REFLECT_BASE && IsCtlColor(message - WM_REFLECT_BASE)) {
            nMapMessage = WM_REFLECT_BASE + WM_CTLCOLOR;
            nCode = message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX;
        }
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nMapMessage, 0, 0);
        if (!pEntry)
            return FALSE;
        // The entry was looked up under the merged number, but the call keeps the message as it
        // was sent.
        AfxCall call{message, wParam, lParam, 0, nCode, nullptr, &lResult};
        if (!pEntry->pfn(this, call))
            return FALSE;
    }
    // Reached just when the message was taken; on the FALSE paths of this function the caller's
    // value is not written here.
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the notification code: 0x03000065 gives id 101 and
    // code 768.
    const UINT nID = LOWORD(wParam);
    const auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl)
        nCode = CN_COMMAND;  // a menu item or an accelerator
    else if (ReflectLastMsg(hWndCtrl))
        return TRUE;  // the control took its own notification
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND codes, which fit in 16
    // bits. NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The shifted number lets one map hold both a window's own messages and those reflected from
    // its parent; OnWndMsg folds the colour kinds together again.
    if (message == WM_HSCROLL || message == WM_VSCROLL || IsCtlColor(message))
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    if (message == WM_COMMAND) {
        // The id is 0 because the control handles its own notification and its map need not know
        // the id its parent gave it.
        const int nCode = static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND));
        if (!OnCmdMsg(0, nCode, nullptr, nullptr))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY && lParam) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lIgnored = 0;
        // Handlers write their result through this pointer, so a caller that wants none still gets
        // a local to write to.
        AFX_NOTIFY notify{pResult ? pResult : &lIgnored, pNMHDR};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // A window without an object of its own has no map to ask, so the notification stays with the
    // parent.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Takes the thread's current message and not the arguments of the calling handler, so it makes
    // sense just while the parent is handling the control's notification.
    const MSG message = t_currentMessage;
    return OnChildNotify(message.message, message.wParam, message.lParam, pResult);
}

LRESULT CWnd::Default()
{
    // Replays the message as it was received: a derived handler that passes changed arguments to a
    // base handler does not change what the default processing sees.
    const MSG message = t_currentMessage;
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---- CWnd: default handlers --------------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
// The default processing of WM_CLOSE destroys the window, so the object may be deleted when this
// returns.
void CWnd::OnClose() { Default(); }
// The default processing runs its own BeginPaint and EndPaint, so a handler that paints for itself
// should not call this as well.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Null when the window's own scroll bar moved: there is no control to offer the message to,
    // and it goes straight to the default processing.
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // The control's brush comes back through lResult. If the control does not take the message,
    // the default is the window-coloured brush for edit and list boxes and the face-coloured one
    // for the other kinds, unless a replaced procedure answers differently.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
