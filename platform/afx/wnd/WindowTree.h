#pragma once
// The process's window table (internal to the window layer): the record of every window, reached by handle.
// The table itself is guarded by a lock, so that any thread may ask whether a handle names a window and which
// thread owns it (PostMessage does); a record's other fields belong to its owning thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/wnd/WndTypes.h"

class CWnd;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

struct WindowClass {
    std::string strName;
    UINT style = 0;
    WNDPROC pfnWndProc = nullptr;
    HBRUSH hbrBackground = nullptr;
    HCURSOR hCursor = nullptr;
    HICON hIcon = nullptr;
    HINSTANCE hInstance = nullptr;
};

struct WindowRecord {
    HWND hWnd = nullptr;
    DWORD nThreadId = 0;  // fixed at creation: the only field other threads read
    WindowClass windowClass;
    WNDPROC pfnWndProc = nullptr;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    UINT_PTR nID = 0;
    LONG_PTR nUserData = 0;
    std::string strText;
    CRect rcWindow;  // in the parent's client coordinates; the screen's for a window without a parent
    HWND hParent = nullptr;
    std::vector<HWND> aChildren;  // topmost first
    CWnd* pPermanent = nullptr;
    std::unique_ptr<CWnd> pTemporary;  // FromHandle's object for a window without one of its own
    bool bCreated = false;     // WM_NCCREATE passed
    bool bDestroying = false;  // DestroyWindow has begun
    // Painting: the client area's image, and the pending update.
    cairo_surface_t* pSurface = nullptr;
    bool bUpdatePending = false;
    bool bErasePending = false;
    CRect rcUpdate;
    std::vector<std::unique_ptr<CDC>> aDCs;  // GetDC's, until ReleaseDC
    std::unique_ptr<CDC> pPaintDC;           // BeginPaint's, until EndPaint

    WindowRecord();
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // The frame's widths left, top, right, bottom: what lies between window and client rectangle.
    RECT Frame() const;
    CRect ClientRectInWindow() const;
};

// The record of a live window, or null with ERROR_INVALID_WINDOW_HANDLE.
std::shared_ptr<WindowRecord> FindWindowRecord(HWND hWnd);
// Enters a new record and gives it its handle.
std::shared_ptr<WindowRecord> NewWindow();
// Takes the record out of the table; its handle stays invalid from now on.
void RemoveWindow(HWND hWnd);
// The thread that owns the window; 0 with ERROR_INVALID_WINDOW_HANDLE when there is none.
DWORD WindowThread(HWND hWnd);
// The windows of a thread (all threads for 0), in the order they were made.
std::vector<HWND> WindowsOf(DWORD nThreadId);

// The registered classes.
const WindowClass* FindWindowClass(const std::string& strName);

// The window's client origin in screen coordinates.
POINT ClientOriginOnScreen(const WindowRecord& record);

// Painting hooks used by the tree: the surface follows the client size, and the focus and capture forget a
// window that is going.
void ResizeSurface(WindowRecord& record);
void ReleaseSurface(WindowRecord& record);
void ForgetInputOf(HWND hWnd);
void KillTimersOf(HWND hWnd);
void DiscardPostedTo(HWND hWnd);
// Makes the calling thread's queue, so that other threads can post to its windows from their creation on.
void EnsureMessageQueue();

}  // namespace platform
