#pragma once
// A chainable hook on another's window procedure: an object that sees every message of a window it does not own.
// Several hooks may sit on one window; the newest sees a message first and passes it on (WindowProc's base) to
// the one hooked before it, the oldest to the procedure the window had before the first hook. Hooks leave the
// window at HookWindow(nullptr), at the window's WM_NCDESTROY (all of them, before the window's own procedure
// sees it), or when the hook object is destroyed.
//
// One process-wide map from window to its newest hook, made on first use; hooking, unhooking and dispatch run
// on the thread that owns the windows.
#include "generation/Generation.h"

#include "dialogs/UiNamespace.h"
#include "platform/afx/CObject.h"
#include "platform/afx/wnd/WndTypes.h"

class CWnd;

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS CAIMsgHook : public CObject {
    DECLARE_DYNAMIC(CAIMsgHook)
public:
    CAIMsgHook() = default;
    // Unhooks a hook still in place, so that no window calls into a freed hook.
    ~CAIMsgHook() override;
    CAIMsgHook(const CAIMsgHook&) = delete;
    CAIMsgHook& operator=(const CAIMsgHook&) = delete;

    // Hooks the window (first unhooking this hook from a window it is on); null unhooks. Answers 1; 0 for a
    // window that is gone.
    virtual BOOL HookWindow(CWnd* pWnd);
    BOOL IsHooked() const { return m_pWndHooked != nullptr; }
    // The message to the hook hooked before this one, or to the window's own procedure.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // WindowProc's base with the message being handled (the framework's per-thread record).
    LRESULT Default();
    // Stored for derived hooks; answers the previous value.
    int EnableHandlers(int bEnable);

    // The newest hook of the window; null when it has none.
    static CAIMsgHook* FindHook(HWND hWnd);

protected:
    CWnd* m_pWndHooked = nullptr;
    WNDPROC m_pOldWndProc = nullptr;
    CAIMsgHook* m_pNext = nullptr;
    int m_bHandlersEnabled = 1;

private:
    friend LRESULT HookWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Unhook();

    // The hooked window's handle, kept apart from m_pWndHooked: a temporary window object may be gone before
    // the window is.
    HWND m_hWndHooked = nullptr;
};

// The procedure that stands in for a hooked window's own; it hands every message to the window's newest hook.
LRESULT HookWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

ZQ_UI_GLOBAL_END
