/*
 * Builds message-map entries out of ZQ_MSG_ENTRY, giving it a message, a notification code, a
 * range of ids and the statements that call the handler. In those statements p is the object that
 * handles the message and c carries the message's parameters. Commands and notifications are told
 * apart by code and id, plain window messages leave both at 0, and reflected messages are shifted
 * by WM_REFLECT_BASE so that a control's own entries do not mix with those it has as a parent. An
 * entry that returns TRUE has taken the message; handlers with an answer for the sender pass it
 * through ZQ_SET_RESULT or, for WM_NOTIFY, write it through pResult.
 */
#pragma once
// The entries of message maps: each macro makes one entry whose thunk unpacks the message's parameters the way
// the handler's signature names them and calls the handler on the map's own class.
#include "platform/afx/wnd/CCmdTarget.h"

// Commands, command-UI updates and control notifications (WM_COMMAND).
#define ON_COMMAND(id, fn) ZQ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, p->fn(); return TRUE;)
// The handler's own BOOL decides here whether the command counts as taken, where ON_COMMAND takes
// it whatever the handler did.
#define ON_COMMAND_EX(id, fn) ZQ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return p->fn(c.nID);)
// One handler serves the ids from id to idLast, both included, and is given the id to tell them
// apart.
#define ON_COMMAND_RANGE(id, idLast, fn) \
    ZQ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, p->fn(c.nID); return TRUE;)
// Shares message and id with ON_COMMAND; the code CN_UPDATE_COMMAND_UI alone keeps the two entries
// apart. pExtra must hold a CCmdUI for this code, as the cast does not check it.
#define ON_UPDATE_COMMAND_UI(id, fn) \
    ZQ_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, p->fn(static_cast<CCmdUI*>(c.pExtra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
    ZQ_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, p->fn(static_cast<CCmdUI*>(c.pExtra)); return TRUE;)
// The code is cut to 16 bits.
#define ON_CONTROL(code, id, fn) ZQ_MSG_ENTRY(WM_COMMAND, (WORD)(code), id, id, p->fn(); return TRUE;)
// A control's own handler of a notification it sent to its parent; the _EX form's FALSE lets the parent see
// it too.
#define ON_CONTROL_REFLECT(code, fn) \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(code), 0, 0, p->fn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, fn) ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(code), 0, 0, return p->fn();)

// Notifications (WM_NOTIFY): handlers take the header and the result slot.
#define ZQ_NOTIFY_CALL(fn) p->fn(static_cast<AFX_NOTIFY*>(c.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(c.pExtra)->pResult)
// Common-control codes are negative and the cast keeps their low 16 bits: NM_CLICK, -2, becomes
// 0xFFFE.
#define ON_NOTIFY(code, id, fn) ZQ_MSG_ENTRY(WM_NOTIFY, (WORD)(code), id, id, ZQ_NOTIFY_CALL(fn); return TRUE;)
#define ON_NOTIFY_REFLECT(code, fn) \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(code), 0, 0, ZQ_NOTIFY_CALL(fn); return TRUE;)
// Returns what the handler returns, so its FALSE leaves the notification to the parent; the result
// slot is separate from that answer.
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(code), 0, 0, return ZQ_NOTIFY_CALL(fn);)

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) ZQ_MSG_ENTRY(msg, 0, 0, 0, ZQ_SET_RESULT(p->fn(c.wParam, c.lParam)); return TRUE;)

// The halves are read as signed numbers, because a point can lie left of or above the origin: a
// low word of 0xFFF6 gives x = -10, where LOWORD would give 65526.
#define ZQ_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
#define ZQ_WND_OF(w) CWnd::FromHandle(reinterpret_cast<HWND>(w))

// The handler's answer becomes the message's result, by which Windows lets a window refuse its
// creation with -1.
#define ON_WM_CREATE() \
    ZQ_MSG_ENTRY(WM_CREATE, 0, 0, 0, ZQ_SET_RESULT(p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam))); return TRUE;)
#define ON_WM_DESTROY() ZQ_MSG_ENTRY(WM_DESTROY, 0, 0, 0, p->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() ZQ_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, p->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() ZQ_MSG_ENTRY(WM_CLOSE, 0, 0, 0, p->OnClose(); return TRUE;)
#define ON_WM_PAINT() ZQ_MSG_ENTRY(WM_PAINT, 0, 0, 0, p->OnPaint(); return TRUE;)
// wParam is read as the address of a CDC, not as an HDC, so whoever sends this message has to pass
// the object.
#define ON_WM_ERASEBKGND() \
    ZQ_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, ZQ_SET_RESULT(p->OnEraseBkgnd(reinterpret_cast<CDC*>(c.wParam))); return TRUE;)
// Width and height are unsigned halves, unlike the signed position in ON_WM_MOVE: lParam
// 0x01E00280 gives 640 by 480.
#define ON_WM_SIZE() \
    ZQ_MSG_ENTRY(WM_SIZE, 0, 0, 0, p->OnSize((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE;)
#define ON_WM_MOVE() \
    ZQ_MSG_ENTRY(WM_MOVE, 0, 0, 0, p->OnMove(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)); return TRUE;)
#define ON_WM_SHOWWINDOW() \
    ZQ_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, p->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam); return TRUE;)
#define ON_WM_ENABLE() ZQ_MSG_ENTRY(WM_ENABLE, 0, 0, 0, p->OnEnable((BOOL)c.wParam); return TRUE;)
// The handler gets the id alone. A timer with a procedure does not come this way, as
// DispatchMessage calls the procedure itself.
#define ON_WM_TIMER() ZQ_MSG_ENTRY(WM_TIMER, 0, 0, 0, p->OnTimer((UINT_PTR)c.wParam); return TRUE;)
#define ON_WM_SETFOCUS() ZQ_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, p->OnSetFocus(ZQ_WND_OF(c.wParam)); return TRUE;)
#define ON_WM_KILLFOCUS() ZQ_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, p->OnKillFocus(ZQ_WND_OF(c.wParam)); return TRUE;)
// The window that gains the capture comes in lParam, whereas the focus messages carry the other
// window in wParam.
#define ON_WM_CAPTURECHANGED() \
    ZQ_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, p->OnCaptureChanged(ZQ_WND_OF(c.lParam)); return TRUE;)
// lParam is handed on unsplit, because its meaning depends on the event in the low word of wParam:
// a child's handle or a mouse position.
#define ON_WM_PARENTNOTIFY() \
    ZQ_MSG_ENTRY(WM_PARENTNOTIFY, 0, 0, 0, p->OnParentNotify(LOWORD(c.wParam), c.lParam); return TRUE;)
// The point is on the screen. A menu asked for by keyboard has lParam -1, which the signed halves
// turn into (-1, -1).
#define ON_WM_CONTEXTMENU() \
    ZQ_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, p->OnContextMenu(ZQ_WND_OF(c.wParam), ZQ_POINT_OF(c.lParam)); return TRUE;)
#define ON_WM_INITMENUPOPUP()                                                                                     \
    ZQ_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                       \
                 p->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam),      \
                                    (BOOL)HIWORD(c.lParam));                                                      \
                 return TRUE;)

// Common shape of the button and move entries: wParam holds the key and button flags, and the
// point is in client coordinates, unlike that of the wheel.
#define ZQ_ON_MOUSE(msg, fn) \
    ZQ_MSG_ENTRY(msg, 0, 0, 0, p->fn((UINT)c.wParam, ZQ_POINT_OF(c.lParam)); return TRUE;)
#define ON_WM_LBUTTONDOWN() ZQ_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZQ_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZQ_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZQ_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZQ_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() ZQ_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt), pt on the screen; its answer is the message's result.
#define ON_WM_MOUSEWHEEL()                                                                                     \
    ZQ_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                       \
                 ZQ_SET_RESULT(p->OnMouseWheel(GET_KEYSTATE_WPARAM(c.wParam), GET_WHEEL_DELTA_WPARAM(c.wParam), \
                                               ZQ_POINT_OF(c.lParam)));                                        \
                 return TRUE;)

// The low word of lParam is the repeat count and the high word the key flags: 0x401E0003 gives a
// count of 3 and flags 0x401E.
#define ZQ_ON_KEY(msg, fn) \
    ZQ_MSG_ENTRY(msg, 0, 0, 0, p->fn((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE;)
#define ON_WM_CHAR() ZQ_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() ZQ_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ZQ_ON_KEY(WM_KEYUP, OnKeyUp)

// The position has 16 bits, so a thumb at 70000 arrives as 4464; longer ranges need the position
// from the scroll bar itself. lParam is 0 when the window's own bar scrolls.
#define ON_WM_HSCROLL()                                                                                      \
    ZQ_MSG_ENTRY(WM_HSCROLL, 0, 0, 0, p->OnHScroll(LOWORD(c.wParam), HIWORD(c.wParam), ZQ_WND_OF(c.lParam)); \
                 return TRUE;)
#define ON_WM_VSCROLL()                                                                                      \
    ZQ_MSG_ENTRY(WM_VSCROLL, 0, 0, 0, p->OnVScroll(LOWORD(c.wParam), HIWORD(c.wParam), ZQ_WND_OF(c.lParam)); \
                 return TRUE;)
// The handler is named HScroll and gets no window argument, since the control that scrolled is the
// object itself.
#define ON_WM_HSCROLL_REFLECT() \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, p->HScroll(LOWORD(c.wParam), HIWORD(c.wParam)); return TRUE;)
#define ON_WM_VSCROLL_REFLECT() \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, p->VScroll(LOWORD(c.wParam), HIWORD(c.wParam)); return TRUE;)

// Every WM_CTLCOLORxxx reaches the WM_CTLCOLOR entry, with its kind in nCtlColor. A reflected handler that
// answers no brush leaves the message to the parent.
#define ON_WM_CTLCOLOR()                                                                                         \
    ZQ_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                           \
                 ZQ_SET_RESULT(p->OnCtlColor(reinterpret_cast<CDC*>(c.wParam), ZQ_WND_OF(c.lParam), c.nCode)); \
                 return TRUE;)
// The brush is kept in a local because it serves twice, as the result and as the test of whether
// the message was taken, and the handler must run once.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    ZQ_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, HBRUSH hbr_ =                             \
                                                            p->CtlColor(reinterpret_cast<CDC*>(c.wParam), c.nCode); \
                 ZQ_SET_RESULT(hbr_); return hbr_ != nullptr;)
