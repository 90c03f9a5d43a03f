#pragma once
// The headless window layer.
//
// How it fits together (read this before extending it):
// - Windows live in one process-wide table (WindowTree.h): a window is a record reached by its HWND, holding
//   its class, window procedure, styles, id, text, rectangle (in its parent's client coordinates, or the
//   screen's for a top-level window), parent, children in Z order (topmost first), owning thread and its own
//   Cairo image surface of the client area's size. Handles are never reused, so a destroyed window's handle
//   stays invalid: every call on it answers failure with ERROR_INVALID_WINDOW_HANDLE instead of crashing.
// - A window's procedure gets every message. A CWnd made by Create/CreateEx or attached by SubclassWindow puts
//   AfxWndProc in its place, which calls CWnd::WindowProc -> OnWndMsg -> the message map (CCmdTarget.h; the
//   entries come from MessageMapMacros.h) and, for what no entry takes, DefWindowProc, which chains to the
//   procedure that was there before (m_pfnSuper: the class's, or a control's). SetWindowLong(GWL_WNDPROC)
//   and CallWindowProc chain hooks the same way. Default() replays the message being handled (a per-thread
//   record, as the framework keeps it).
// - SendMessage calls the window's procedure at once, on the calling thread, which must be the window's own
//   (windows belong to the thread that made them; other threads PostMessage). PostMessage appends to the
//   owning thread's queue (MessageQueue.h), which is thread-safe; PeekMessage/DispatchMessage and
//   platform::PumpWaitingMessages drain it: posted messages first, then WM_PAINT of windows with an update
//   pending, then WM_TIMER of due timers. Nothing ever blocks without a bound.
// - Notifications reach a control's parent (WM_COMMAND, WM_NOTIFY, WM_xSCROLL, WM_CTLCOLORxxx); the parent's
//   base handlers first offer them back to the control (OnChildNotify, reflected as WM_REFLECT_BASE + the
//   message), and only what the control does not take goes on to the parent's own map.
// - Painting: Invalidate marks an update pending; UpdateWindow (or the pump) sends WM_PAINT; BeginPaint/
//   CPaintDC give a CDC drawing on the window's surface (erased with the class background first when asked).
//   platform::SaveWindowImage composes a window with its visible children, bottom of the Z order first.
// - Timers run on timeGetTime, which tests freeze and advance (platform::FreezeTime/AdvanceTime): a due timer
//   posts one WM_TIMER (never more than one pending per timer) when the queue is next read.
// - Keyboard, mouse and cursor state (GetKeyState, GetCursorPos) come from an input state that tests set
//   (InputState.h); focus and capture are per process, as the one UI thread sees them.
// - Modal calls never wait for a person: message boxes, file and colour dialogs and popup menus take their
//   answers from the scripted user (ScriptedUser.h), and answer "cancelled" when it has none.
// - Resources (menus, strings, dialog templates, custom data) sit in a table compiled into each module
//   (platform/win/Resource.h), found through the framework's chain (platform/afx/AfxResource.h).
#include "platform/afx/CString.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/afx/wnd/MessageMapMacros.h"
#include "platform/afx/wnd/WndApi.h"

class CDC;
class CMenu;
class CWnd;

// Scroll notifications name their scroll bar or the control that scrolls (a slider) as a window.
using CScrollBar = CWnd;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // Destroys the window when it still exists.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }  // NOLINT: converts implicitly, as callers rely on

    // The object of a window: its own when it has one, else one the window keeps until it is destroyed. Null
    // for a null or destroyed handle.
    static CWnd* FromHandle(HWND hWnd);
    // The window's own object only (made by Create or attached), else null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches and puts this object's procedure in front of the window's (PreSubclassWindow runs first).
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creates the window of a registered class (AfxRegisterWndClass or RegisterClass; null takes the
    // framework's plain class). Messages on success: WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW
    // (WS_VISIBLE only), then WM_PARENTNOTIFY(WM_CREATE) to the parent unless WS_EX_NOPARENTNOTIFY. FALSE for
    // an unknown class, a WS_CHILD window without a parent window, or a refusal by WM_NCCREATE/WM_CREATE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Messages: WM_PARENTNOTIFY(WM_DESTROY) to the parent (unless WS_EX_NOPARENTNOTIFY), WM_DESTROY to the
    // window and then to its children, WM_NCDESTROY to the children and then to the window; then the object
    // is detached and PostNcDestroy runs. Windows it owns (popups made with it as parent) go first.
    virtual BOOL DestroyWindow();
    virtual void PostNcDestroy() {}

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);

    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The first child with the id; null (ERROR_CONTROL_ID_NOT_FOUND) when there is none.
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return GetWindow(nFlag); }
    CWnd* GetTopWindow() const { return GetWindow(GW_CHILD); }
    BOOL IsChild(const CWnd* pWnd) const;

    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;

    // Answers whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    // Visible itself and every ancestor.
    BOOL IsWindowVisible() const;
    // Answers whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    // The window rectangle in screen coordinates; the client rectangle from (0, 0).
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    // Place and size in the parent's client coordinates (the screen's for a top-level window).
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // pWndInsertAfter: &wndTop, &wndBottom, or the sibling this window goes right below.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL BringWindowToTop() { return SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;

    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    // Sends WM_PAINT now when an update is pending.
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    // A context on the window's surface, valid until EndPaint; null for a window that is gone.
    CDC* BeginPaint(PAINTSTRUCT* lpPaint);
    void EndPaint(PAINTSTRUCT* lpPaint);
    // A context on the window's surface, valid until ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Answered by the scripted user (MessageBox.h).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // Offered every queued message before it is dispatched; TRUE keeps it from being dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Special insert-after windows of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;

protected:
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend HWND(::CreateWindowEx)(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID);

    virtual void PreSubclassWindow() {}
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches through the message map; FALSE when no entry took the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification this window sent to its parent, offered back to it; the base reflects it into the map.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the message being handled to the child that sent it; TRUE when the child took it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    // The message being handled, passed on to DefWindowProc.
    LRESULT Default();

    // The default handlers: the message's default processing (Default), unless said otherwise.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnEnable(BOOL bEnable);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // The default processing: a child hands the turn on to its parent.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Reflect to the scrolling control first (pScrollBar).
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Reflects to the control first; its brush, or the default processing's.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // The procedure that was in place before this object's (the class's, or a subclassed control's).
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    explicit CWnd(HWND hSpecial) : m_hWnd(hSpecial) {}
};

// The procedure of every window with a CWnd of its own.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The message being handled on this thread (the framework's per-thread record). Writable, so that a hook
// procedure can put its own message in and restore the one before it.
MSG* AfxGetCurrentMessage();
// A class of the styles with the default procedure; the same name for the same arguments.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

