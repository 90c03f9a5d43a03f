/*
 * Holds the process's windows and window classes in one table behind one mutex, and works out
 * client rectangles and screen origins from a window's record. A window enters through NewWindow,
 * is reached by handle through FindWindowRecord and leaves through RemoveWindow; shared ownership
 * keeps the record alive for whoever still holds it. The mutex is not recursive, so no function
 * here calls another locking one while it holds the lock. Classes go in through RegisterClass and
 * stay, which lets callers keep pointers to them.
 */
#include "platform/afx/wnd/WindowTree.h"

#include <cstdio>
#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CDC.h"
#include "platform/win/Thread.h"
#include "platform/win/WinError.h"

namespace platform {
namespace {

// Handles count up from here in steps of 4 and are never reused; below lie HWND_TOP and HWND_BOTTOM.
constexpr UINT_PTR kFirstHandle = 0x1000;
constexpr UINT_PTR kHandleStep = 4;

struct Table {
    std::mutex lock;
    UINT_PTR nNext = kFirstHandle;
    std::unordered_map<HWND, std::shared_ptr<WindowRecord>> windows;
    // An unordered_map leaves its elements in place when it grows, so pointers handed out by
    // FindWindowClass survive later registrations.
    std::unordered_map<std::string, WindowClass> classes;
};

Table& TheTable()
{
    // Never destroyed: objects with static storage (a global CWnd or CMenu) may reach it while the
    // process ends.
    static Table& table = *new Table;
    return table;
}

// The frame's widths.
constexpr int kBorder = 1;
constexpr int kDlgFrame = 3;
constexpr int kThickFrame = 4;
constexpr int kClientEdge = 2;
constexpr int kCaption = 18;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

}  // namespace

// Defined here because the header only declares CWnd: destroying the unique_ptr to one needs the
// full type.
WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

// The widest border style wins, and the client edge is added to it. WS_OVERLAPPEDWINDOW gives a
// border of 4 and a caption of 18, so {4, 22, 4, 4}; with WS_EX_CLIENTEDGE it is {6, 24, 6, 6}.
RECT WindowRecord::Frame() const
{
    int n = 0;
    if (dwStyle & WS_THICKFRAME)
        n = kThickFrame;
    else if (dwStyle & WS_DLGFRAME)
        n = kDlgFrame;
    else if (dwStyle & WS_BORDER)
        n = kBorder;
    if (dwExStyle & WS_EX_CLIENTEDGE)
        n += kClientEdge;
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a plain
    // non-zero test would give every bordered window a caption.
    const int nCaption = (dwStyle & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
    return RECT{n, n + nCaption, n, n};
}

// A window smaller than its frame gets an empty client area, not a negative one: 5 wide with a
// border of 4 gives left 4 and right 1, and right is then raised to 4.
CRect WindowRecord::ClientRectInWindow() const
{
    const RECT frame = Frame();
    CRect rc(frame.left, frame.top, rcWindow.Width() - frame.right, rcWindow.Height() - frame.bottom);
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

std::shared_ptr<WindowRecord> FindWindowRecord(HWND hWnd)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    auto it = table.windows.find(hWnd);
    if (it == table.windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<WindowRecord> NewWindow()
{
    auto record = std::make_shared<WindowRecord>();
    // Set before the record enters the table, so that another thread finding the window never
    // reads an owner of 0.
    record->nThreadId = GetCurrentThreadId();
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    record->hWnd = reinterpret_cast<HWND>(table.nNext);
    table.nNext += kHandleStep;
    table.windows.emplace(record->hWnd, record);
    return record;
}

void RemoveWindow(HWND hWnd)
{
    // Declared before the guard, so it is destroyed after it. The record owns a temporary CWnd and
    // device contexts; if one of their destructors looked up a window with the lock still held,
    // the thread would deadlock.
    std::shared_ptr<WindowRecord> record;  // freed after the lock is given back
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    auto it = table.windows.find(hWnd);
    if (it != table.windows.end()) {
        record = std::move(it->second);
        table.windows.erase(it);
    }
}

DWORD WindowThread(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    return record ? record->nThreadId : 0;
}

// The result is a snapshot: the caller may create or destroy windows while walking it, but a
// handle in it may be dead by the time it is used.
std::vector<HWND> WindowsOf(DWORD nThreadId)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    std::vector<HWND> aWindows;
    for (const auto& [hWnd, record] : table.windows)
        if (nThreadId == 0 || record->nThreadId == nThreadId)
            aWindows.push_back(hWnd);
    // Handles count up, so their order is the order of creation.
    std::sort(aWindows.begin(), aWindows.end(), std::less<>());
    return aWindows;
}

const WindowClass* FindWindowClass(const std::string& strName)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    auto it = table.classes.find(strName);
    // Classes are never unregistered, so the record stays where it is.
    return it == table.classes.end() ? nullptr : &it->second;
}

// Adds up client origins along the chain of parents. A top-level window at (100, 50) with frame
// {4, 22, 4, 4} has its origin at (104, 72); a frameless child at (10, 10) in it gets (114, 82).
// Without WS_CHILD, rcWindow counts as screen coordinates even if hParent is set, and the walk
// ends there.
POINT ClientOriginOnScreen(const WindowRecord& record)
{
    const CRect rcClient = record.ClientRectInWindow();
    POINT origin{record.rcWindow.left + rcClient.left, record.rcWindow.top + rcClient.top};
    if (auto parent = FindWindowRecord(record.hParent); parent && (record.dwStyle & WS_CHILD)) {
        const POINT parentOrigin = ClientOriginOnScreen(*parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

int WindowCount()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return static_cast<int>(table.windows.size());
}

void DestroyAllWindows()
{
    // WindowsOf has given the lock back before the first DestroyWindow, which needs the table
    // itself.
    for (HWND hWnd : WindowsOf(GetCurrentThreadId()))
        ::DestroyWindow(hWnd);  // children go with their parents; their handles are then invalid already
}

}  // namespace platform

ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpszClassName || !lpWndClass->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    platform::WindowClass windowClass;
    // Copied into a string, so the caller's name may live in a temporary buffer, as it does in
    // AfxRegisterWndClass.
    windowClass.strName = lpWndClass->lpszClassName;
    windowClass.style = lpWndClass->style;
    windowClass.pfnWndProc = lpWndClass->lpfnWndProc;
    windowClass.hbrBackground = lpWndClass->hbrBackground;
    windowClass.hCursor = lpWndClass->hCursor;
    windowClass.hIcon = lpWndClass->hIcon;
    windowClass.hInstance = lpWndClass->hInstance;
    platform::Table& table = platform::TheTable();
    std::lock_guard guard(table.lock);
    // A name already present leaves the existing class untouched.
    if (!table.classes.emplace(windowClass.strName, windowClass).second) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // An atom only needs to be non-zero and distinct.
    return static_cast<ATOM>(table.classes.size());
}

// The name handed back is the caller's own pointer, so it lives only as long as that string. The
// extra byte counts and the menu name come back as 0 and null, since WindowClass does not keep
// them.
BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, WNDCLASS* lpWndClass)
{
    const platform::WindowClass* pClass = lpClassName ? platform::FindWindowClass(lpClassName) : nullptr;
    if (!pClass || !lpWndClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *lpWndClass = WNDCLASS{pClass->style,     pClass->pfnWndProc, 0,       0,
                           pClass->hInstance, pClass->hIcon,      pClass->hCursor, pClass->hbrBackground,
                           nullptr,           lpClassName};
    return TRUE;
}

// The name is built from the arguments, so equal arguments share one class. The pointer returned
// is to the table's copy of the name and not to the local buffer, so it stays valid for the life
// of the process.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    char szName[96];
    std::snprintf(szName, sizeof szName, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    if (const platform::WindowClass* pClass = platform::FindWindowClass(szName))
        return pClass->strName.c_str();
    WNDCLASS wc{nClassStyle, ::DefWindowProc, 0, 0, nullptr, hIcon, hCursor, hbrBackground, nullptr, szName};
    ::RegisterClass(&wc);  // a second thread may have registered it meanwhile: the lookup finds either
    const platform::WindowClass* pClass = platform::FindWindowClass(szName);
    return pClass ? pClass->strName.c_str() : nullptr;
}

// Answers from the same constants as WindowRecord::Frame, so sizes computed from these metrics
// match the real client rectangles. An index not listed gives 0.
int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN: return platform::kScreenWidth;
    case SM_CYSCREEN: return platform::kScreenHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return platform::kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return platform::kDlgFrame;
    case SM_CYCAPTION: return platform::kCaption;
    default: return 0;
    }
}

DWORD GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    default: return RGB(0, 0, 0);
    }
}
