/*
 * Puts a chain of hook objects in front of a window's procedure. The map holds the newest hook of
 * a window and m_pNext leads to the older ones; HookWndProc looks the window up and starts the
 * message down that chain. The window procedure itself is exchanged only when the first hook
 * arrives and when the last one leaves, so every other change touches just the map or the links.
 */
#include "generation/Generation.h"

#include "dialogs/base/CAIMsgHook.h"

#include "platform/win/ScopedValue.h"
#include "platform/afx/collections/CMapPtrToPtr.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WndApi.h"

ZQ_UI_GLOBAL_BEGIN

IMPLEMENT_DYNAMIC(CAIMsgHook, CObject)

namespace {

// A handful of windows carry hooks at a time.
constexpr UINT kHookMapHashSize = 10;

CMapPtrToPtr& HookMap()
{
    // Destroyed at unload, after every window of a test or host is gone.
    static CMapPtrToPtr map;
    // The initialiser of this static runs once, so the table is sized while the map is still
    // empty.
    static const bool bSized = [] {
        map.InitHashTable(kHookMapHashSize);
        return true;
    }();
    (void)bSized;
    return map;
}

}  // namespace

CAIMsgHook* CAIMsgHook::FindHook(HWND hWnd)
{
    void* pHook = nullptr;
    return HookMap().Lookup(hWnd, pHook) ? static_cast<CAIMsgHook*>(pHook) : nullptr;
}

CAIMsgHook::~CAIMsgHook()
{
    if (m_hWndHooked)
        Unhook();
}

BOOL CAIMsgHook::HookWindow(CWnd* pWnd)
{
    if (!pWnd) {
        if (m_hWndHooked)
            Unhook();
        return TRUE;
    }
    const HWND hWnd = pWnd->GetSafeHwnd();
    if (!::IsWindow(hWnd))
        return FALSE;
    // Comes after the window check, so that a refused call leaves the present hook in place, and
    // before FindHook: hooking the same window again would otherwise find this hook and link it to
    // itself.
    if (m_hWndHooked)
        Unhook();
    CAIMsgHook* pEntry = FindHook(hWnd);
    m_pNext = pEntry;
    // A later hook copies the original procedure instead of reading the window's, which is
    // HookWndProc by now. Whichever hook leaves last can then restore it.
    if (pEntry)
        m_pOldWndProc = pEntry->m_pOldWndProc;
    else
        m_pOldWndProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookWndProc)));
    HookMap().SetAt(hWnd, this);
    m_pWndHooked = pWnd;
    m_hWndHooked = hWnd;
    return TRUE;
}

void CAIMsgHook::Unhook()
{
    const HWND hWnd = m_hWndHooked;
    CAIMsgHook* pEntry = FindHook(hWnd);
    // An older hook is only unlinked: with C, B, A from newest to oldest, removing B makes C point
    // to A and leaves the map alone.
    if (pEntry != this) {
        for (CAIMsgHook* pHook = pEntry; pHook; pHook = pHook->m_pNext) {
            if (pHook->m_pNext == this) {
                pHook->m_pNext = m_pNext;
                break;
            }
        }
    } else if (m_pNext) {
        HookMap().SetAt(hWnd, m_pNext);
    } else {
        HookMap().RemoveKey(hWnd);
        ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldWndProc));
    }
    m_pNext = nullptr;
    m_pOldWndProc = nullptr;
    m_pWndHooked = nullptr;
    m_hWndHooked = nullptr;
}

LRESULT CAIMsgHook::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext)
        return m_pNext->WindowProc(msg, wParam, lParam);
    return m_pOldWndProc ? ::CallWindowProc(m_pOldWndProc, m_hWndHooked, msg, wParam, lParam) : 0;
}

LRESULT CAIMsgHook::Default()
{
    const MSG message = *AfxGetCurrentMessage();
    // The qualified call bypasses a derived override, so an override may call Default without
    // calling itself again.
    return CAIMsgHook::WindowProc(message.message, message.wParam, message.lParam);
}

int CAIMsgHook::EnableHandlers(int bEnable)
{
    const int bPrevious = m_bHandlersEnabled;
    m_bHandlersEnabled = bEnable;
    return bPrevious;
}

LRESULT HookWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Records the message that Default reads back.
    const platform::ScopedValue current(*AfxGetCurrentMessage(), MSG{hWnd, msg, wParam, lParam, 0, {0, 0}});
    CAIMsgHook* pHook = CAIMsgHook::FindHook(hWnd);
    if (msg == WM_NCDESTROY) {
        // Every hook shares the procedure in place before the first; it ends the window once they are all off.
        const WNDPROC pfnOld = pHook ? pHook->m_pOldWndProc : nullptr;
        // The map is asked again each round because taking off the newest hook brings up the next.
        // The old procedure was read beforehand, as Unhook clears it.
        for (; pHook; pHook = CAIMsgHook::FindHook(hWnd)) {
            pHook->HookWindow(nullptr);
            if (CAIMsgHook::FindHook(hWnd) == pHook)
                pHook->Unhook();  // a derived HookWindow that kept it would hold the window for ever
        }
        return pfnOld ? ::CallWindowProc(pfnOld, hWnd, msg, wParam, lParam) : ::DefWindowProc(hWnd, msg, wParam, lParam);
    }
    return pHook ? pHook->WindowProc(msg, wParam, lParam) : ::DefWindowProc(hWnd, msg, wParam, lParam);
}

ZQ_UI_GLOBAL_END
