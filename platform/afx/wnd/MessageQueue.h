#pragma once
// Every thread that owns windows has a queue of posted messages. Posting is safe from any thread; reading
// happens on the owning thread. A read takes, in this order: the oldest posted message that passes the filter,
// WM_QUIT once PostQuitMessage was called, WM_PAINT of a visible window with an update pending, WM_TIMER of a
// due timer. No read waits: what is not there yet is not waited for.
#include "platform/afx/wnd/WndTypes.h"

// FALSE (ERROR_INVALID_WINDOW_HANDLE) for a window that is gone; a null window posts to the calling thread.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// FALSE (ERROR_INVALID_THREAD_ID) for a thread without a queue.
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// hWnd filters by window (null: all of the thread's); wMsgFilterMin/Max by message (0, 0: all). PM_REMOVE
// takes a posted message out of the queue and moves a timer's next time on; WM_PAINT stays until painted.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Keyboard translation does not exist here: FALSE.
BOOL TranslateMessage(const MSG* lpMsg);
// Sends the message to its window (a WM_TIMER with a timer procedure calls it); 0 for a window that is gone.
LRESULT DispatchMessage(const MSG* lpMsg);

// Timers run on timeGetTime (tests freeze and advance it). A period below USER_TIMER_MINIMUM is raised to it.
// A due timer gives one WM_TIMER at a read, however many periods have passed, and is due again a period after
// that read. With a window: the id given, replacing a timer of that id; 0 for a window that is gone or of
// another thread. Without one: a new id, the message going to the thread (or to the procedure).
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// FALSE for a timer that does not exist. A killed timer's message is never read.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Takes one message of the calling thread and dispatches it (after PreTranslateMessage of its window and the
// window's parents); TRUE when there was none. FALSE when the message was WM_QUIT.
BOOL AfxPumpMessage();

namespace platform {
// Dispatches what the calling thread's queue offers until it offers nothing (or WM_QUIT, which stays), at
// most nMaxMessages; answers the number dispatched.
int PumpWaitingMessages(int nMaxMessages = 1 << 30);
// Waits at most dwMilliseconds for a message posted to the calling thread; TRUE when one is waiting.
BOOL WaitForPostedMessage(DWORD dwMilliseconds);
// The number of messages waiting in the calling thread's queue.
int PostedMessageCount();
}  // namespace platform
