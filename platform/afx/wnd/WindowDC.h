#pragma once
// Device contexts on a window's own surface (its client area). A context made for a window that is gone has
// no handle: every drawing call on it does nothing.
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CDC.h"

class CWnd;

// For drawing outside WM_PAINT; leaves the window's pending update as it is.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override = default;

protected:
    HWND m_hWnd;
};

// For WM_PAINT handlers: erases first when the update asks for it (WM_ERASEBKGND with this context), and marks
// the window painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override = default;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

namespace platform {
// A context of the window's own (CWnd::GetDC) for the scope, given back (ReleaseDC) when the scope ends, however
// it ends. Null when the window gave none: no window, or one that is gone.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(CWnd* pWnd);
    // Takes over a context that pWnd gave already (as an OLE control's GetDC with its options does); null: none.
    ScopedWindowDC(CWnd* pWnd, CDC* pDC) : m_pWnd(pWnd), m_pDC(pDC) {}
    ~ScopedWindowDC();
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

    CDC* Get() const { return m_pDC; }

private:
    CWnd* m_pWnd;
    CDC* m_pDC;
};

// A context on the window's surface, for BeginPaint and GetDC.
std::unique_ptr<CDC> NewWindowDC(HWND hWnd);
// The colour of a pixel of the window's own client surface (children not composed); CLR_INVALID outside it or
// for a window that is gone.
COLORREF GetWindowPixel(HWND hWnd, int x, int y);
// Paints what is pending in the window and its descendants, then writes the window's client area as PNG with
// its visible children (and their frames) composed over it, bottom of the Z order first. FALSE with the last
// error set for a window that is gone or a file that cannot be written.
BOOL SaveWindowImage(HWND hWnd, LPCTSTR lpszPath);
}  // namespace platform
