// Painting: each window's client area is a Cairo image of its own; WM_PAINT draws on it through a CDC, and a
// window's image is its own surface with its visible children composed over it.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WindowTree.h"
#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiFile.h"
#include "platform/win/WinError.h"

namespace {

using platform::FindWindowRecord;

// An image surface's side is limited to this many pixels (as the image context's).
constexpr int kMaxSide = 32767;
// The frame colours of composed window images.
constexpr COLORREF kFrameLine = RGB(100, 100, 100);
constexpr COLORREF kCaption = RGB(0, 120, 215);

void SetSource(cairo_t* pCairo, COLORREF crColour)
{
    cairo_set_source_rgb(pCairo, GetRValue(crColour) / 255.0, GetGValue(crColour) / 255.0,
                         GetBValue(crColour) / 255.0);
}

void FillCairoRect(cairo_t* pCairo, const CRect& rc, COLORREF crColour)
{
    SetSource(pCairo, crColour);
    cairo_rectangle(pCairo, rc.left, rc.top, rc.Width(), rc.Height());
    cairo_fill(pCairo);
}

// The class brush field holds either a real brush or a system colour index plus one. 0 falls back
// to the window colour, 1 to 64 are indices (16 gives index 15, COLOR_BTNFACE), and a larger value
// is used as a brush pointer.
COLORREF ClassBackground(const platform::WindowRecord& record)
{
    const auto nValue = reinterpret_cast<UINT_PTR>(record.windowClass.hbrBackground);
    constexpr UINT_PTR kLastSysColour = 64;
    if (nValue == 0)
        return GetSysColor(COLOR_WINDOW);
    return nValue <= kLastSysColour ? GetSysColor(static_cast<int>(nValue - 1))
                                    : record.windowClass.hbrBackground->GetColor();
}

// The surface is lent, with no reference added: a caller that keeps it must take its own, as
// SurfaceCanvas does.
cairo_surface_t* SurfaceOf(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    return record ? record->pSurface : nullptr;
}

int SurfaceWidth(HWND hWnd)
{
    cairo_surface_t* pSurface = SurfaceOf(hWnd);
    return pSurface ? cairo_image_surface_get_width(pSurface) : 0;
}

int SurfaceHeight(HWND hWnd)
{
    cairo_surface_t* pSurface = SurfaceOf(hWnd);
    return pSurface ? cairo_image_surface_get_height(pSurface) : 0;
}

// A canvas on the window's surface, sharing it; an invalid one (a context without a handle) when there is none.
std::unique_ptr<platform::GdiCanvas> SurfaceCanvas(HWND hWnd)
{
    // The added reference belongs to the canvas, so releasing the window's surface while a context
    // is alive does not free the pixels under it.
    cairo_surface_t* pSurface = SurfaceOf(hWnd);
    return std::make_unique<platform::GdiCanvas>(pSurface ? cairo_surface_reference(pSurface)
                                                          : cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0));
}

// A context drawing on a window's surface.
class WindowSurfaceDC : public CDC {
public:
    // Size and surface are taken once, here. If the window is resized later it gets another
    // surface, and this context goes on drawing on the old one.
    explicit WindowSurfaceDC(HWND hWnd) : CDC(SurfaceWidth(hWnd), SurfaceHeight(hWnd), SurfaceCanvas(hWnd), false)
    {
    }
};

// Clears the window's update, erasing first when it asks for it, and fills the paint record.
void StartPaint(platform::WindowRecord& record, CDC* pDC, PAINTSTRUCT* pPaint)
{
    const CRect rcClient(0, 0, record.ClientRectInWindow().Width(), record.ClientRectInWindow().Height());
    // The erase request is copied and the update cleared before WM_ERASEBKGND goes out. If the
    // clearing came afterwards, an invalidation made by the handler would be lost.
    const bool bErase = record.bErasePending;
    // A pending update with an empty rectangle is reported as the whole client area.
    PAINTSTRUCT paint{pDC, FALSE, record.rcUpdate.IsRectEmpty() ? rcClient : record.rcUpdate};
    record.bUpdatePending = false;
    record.bErasePending = false;
    record.rcUpdate.SetRectEmpty();
    // A handler that returns zero has not erased, so fErase then tells the painter to do it.
    if (bErase)
        paint.fErase = !::SendMessage(record.hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC), 0);
    if (pPaint)
        *pPaint = paint;
}

// Sends WM_PAINT to the window and its visible descendants that have an update pending; a handler that did not
// paint counts as having painted, so that nothing asks again and again.
void PaintPending(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return;
    // The parent paints before its children. The check is on the flag alone, so a window with
    // nothing pending is passed over but its children are still visited.
    if (record->bUpdatePending) {
        ::SendMessage(hWnd, WM_PAINT, 0, 0);
        ::ValidateRect(hWnd, nullptr);
    }
    // Walks a copy of the list, because a paint handler may create, destroy or reorder children
    // and so invalidate iterators into the real one.
    for (HWND hChild : std::vector<HWND>(record->aChildren))
        if (::GetWindowLong(hChild, GWL_STYLE) & WS_VISIBLE)
            PaintPending(hChild);
}

void DrawFrame(cairo_t* pCairo, const platform::WindowRecord& record, const CRect& rcWindow)
{
    const RECT frame = record.Frame();
    if (frame.left == 0 && frame.top == 0)
        return;
    // The frame is built from filled rectangles laid over each other: the outline colour over the
    // whole window, then the face colour one pixel in, then the caption. The client area is drawn
    // on top later by Compose.
    FillCairoRect(pCairo, rcWindow, kFrameLine);
    CRect rcInner = rcWindow;
    rcInner.DeflateRect(1, 1);
    // A border one pixel wide is the outline alone and needs no face colour.
    if (frame.left > 1)
        FillCairoRect(pCairo, rcInner, GetSysColor(COLOR_BTNFACE));
    // The top frame is the border plus the caption, and the border is taken to be as thick as the
    // left one. With left 3 and top 22 the caption is 19 pixels high; with equal values there is
    // none.
    const int nCaption = frame.top - frame.left;
    if (nCaption > 0)
        FillCairoRect(pCairo, CRect(rcWindow.left + frame.left, rcWindow.top + frame.left,
                                    rcWindow.right - frame.right, rcWindow.top + frame.top),
                      kCaption);
}

// Declared ahead because Compose and ComposeChild call each other down the tree.
void ComposeChild(cairo_t* pCairo, const platform::WindowRecord& child, int x, int y);

// Draws the window's client surface at (x, y) and its visible children over it, bottom first, each clipped to
// its parent's client area. Transparent children (WS_EX_TRANSPARENT, such as group boxes) go under all their
// siblings, so that they never hide the controls they surround.
void Compose(cairo_t* pCairo, const platform::WindowRecord& record, int x, int y)
{
    // A window without a surface draws nothing itself, but its children are still walked.
    if (record.pSurface) {
        cairo_set_source_surface(pCairo, record.pSurface, x, y);
        cairo_paint(pCairo);
    }
    // Both passes go through aChildren backwards: its first entry is the top of the Z order and
    // must be drawn last.
    for (const bool bTransparentPass : {true, false})
        for (auto it = record.aChildren.rbegin(); it != record.aChildren.rend(); ++it) {
            auto child = FindWindowRecord(*it);
            if (child && (child->dwStyle & WS_VISIBLE) && ((child->dwExStyle & WS_EX_TRANSPARENT) != 0) == bTransparentPass)
                ComposeChild(pCairo, *child, x, y);
        }
}

// Here (x, y) is the parent's client origin in the image. With the parent at (10, 40), a child at
// (5, 6) has its frame at (15, 46), and if its client area starts 2 pixels in, its content goes to
// (17, 48).
void ComposeChild(cairo_t* pCairo, const platform::WindowRecord& child, int x, int y)
{
    CRect rcWindow = child.rcWindow;
    rcWindow.OffsetRect(x, y);
    cairo_save(pCairo);
    // The frame lies outside the child's client area, so it has to be drawn before the clip below
    // is set. The clip of the parent still holds for it.
    DrawFrame(pCairo, child, rcWindow);
    const CRect rcClient = child.ClientRectInWindow();
    cairo_rectangle(pCairo, rcWindow.left + rcClient.left, rcWindow.top + rcClient.top, rcClient.Width(),
                    rcClient.Height());
    // Cairo intersects a new clip with the current one, so a grandchild is cut to both ancestors'
    // client areas. The save and restore around it keep the clip from reaching the next sibling.
    cairo_clip(pCairo);
    Compose(pCairo, child, rcWindow.left + rcClient.left, rcWindow.top + rcClient.top);
    cairo_restore(pCairo);
}

}  // namespace

namespace platform {

void ResizeSurface(WindowRecord& record)
{
    const CRect rcClient = record.ClientRectInWindow();
    const int cx = rcClient.Width(), cy = rcClient.Height();
    // An unchanged size keeps the surface with its drawing, and the update state is not touched
    // either.
    if (record.pSurface && cairo_image_surface_get_width(record.pSurface) == cx &&
        cairo_image_surface_get_height(record.pSurface) == cy)
        return;
    ReleaseSurface(record);
    // A client area that is empty or over the limit gets no surface. pSurface then stays null,
    // which the other functions here treat as a window of size 0 by 0.
    if (cx > 0 && cy > 0 && cx <= kMaxSide && cy <= kMaxSide) {
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
        // Cairo reports failure through the status of the surface it returns, never through a null
        // pointer, so the failed surface must be destroyed as well.
        if (cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS) {
            cairo_t* pCairo = cairo_create(pSurface);
            // Filled with the class background straight away, so an image taken before the window
            // handles its first erase does not show black.
            SetSource(pCairo, ClassBackground(record));
            cairo_paint(pCairo);
            cairo_destroy(pCairo);
            record.pSurface = pSurface;
        } else {
            cairo_surface_destroy(pSurface);
        }
    }
    // The old drawing went with the old surface, so the whole client area has to be erased and
    // painted again.
    record.bUpdatePending = true;
    record.bErasePending = true;
    record.rcUpdate = CRect(0, 0, cx, cy);
}

void ReleaseSurface(WindowRecord& record)
{
    // This drops only the window's own reference; a canvas that took one keeps the pixels. The
    // pointer is nulled below, so calling this twice does no harm.
    if (record.pSurface)
        cairo_surface_destroy(record.pSurface);
    record.pSurface = nullptr;
}

std::unique_ptr<CDC> NewWindowDC(HWND hWnd) { return std::make_unique<WindowSurfaceDC>(hWnd); }

COLORREF GetWindowPixel(HWND hWnd, int x, int y)
{
    auto record = FindWindowRecord(hWnd);
    // An unknown window, a window without a surface and a point outside the surface all give
    // CLR_INVALID.
    if (!record || !record->pSurface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(record->pSurface) ||
        y >= cairo_image_surface_get_height(record->pSurface))
        return CLR_INVALID;
    // Cairo may hold back drawing, so it must be flushed before the pixels are read from memory.
    cairo_surface_flush(record->pSurface);
    // Rows are a stride apart, which may be more than 4 bytes times the width.
    const unsigned char* pRow = cairo_image_surface_get_data(record->pSurface) +
                                static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(record->pSurface);
    std::uint32_t nPixel;  // 0x00RRGGBB in the machine's byte order
    // Copying the bytes avoids an unaligned or wrongly typed read.
    std::memcpy(&nPixel, pRow + 4 * static_cast<std::ptrdiff_t>(x), sizeof nPixel);
    // COLORREF keeps red in the low byte, the reverse of the pixel. 0x000078D7 is taken apart into
    // 0, 120 and 215.
    return RGB((nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF);
}

BOOL SaveWindowImage(HWND hWnd, LPCTSTR lpszPath)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // Paints first, because the image is put together from the surfaces as they stand. The client
    // rectangle is read only afterwards, since a paint handler may resize the window.
    PaintPending(hWnd);
    const CRect rcClient = record->ClientRectInWindow();
    if (!record->pSurface) {
        SetLastError(ERROR_INVALID_PARAMETER);  // an empty client area has no image
        return FALSE;
    }
    cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rcClient.Width(), rcClient.Height());
    cairo_t* pCairo = cairo_create(pImage);
    cairo_set_antialias(pCairo, CAIRO_ANTIALIAS_NONE);
    // Starts with Compose, not ComposeChild, so the window's own frame is left out and the image
    // is exactly its client area.
    Compose(pCairo, *record, 0, 0);
    cairo_destroy(pCairo);
    const BOOL bSaved = SaveSurfaceAsPng(pImage, lpszPath);
    cairo_surface_destroy(pImage);
    return bSaved;
}

}  // namespace platform

// ---- the Win32 calls ---------------------------------------------------------------------------------------

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    const CRect rcClient(0, 0, record->ClientRectInWindow().Width(), record->ClientRectInWindow().Height());
    CRect rcAdd = lpRect ? CRect(*lpRect) : rcClient;
    // Parts outside the client area are dropped, so the stored update never reaches beyond it.
    rcAdd.IntersectRect(&rcAdd, &rcClient);
    CRect& rcUpdate = record->rcUpdate;
    // The update is kept as one bounding rectangle. Adding (50, 50, 60, 60) to (0, 0, 10, 10)
    // gives (0, 0, 60, 60), so the painter may redraw more than was asked for.
    if (rcUpdate.IsRectEmpty())
        rcUpdate = rcAdd;
    else if (!rcAdd.IsRectEmpty())
        rcUpdate = CRect(std::min(rcUpdate.left, rcAdd.left), std::min(rcUpdate.top, rcAdd.top),
                         std::max(rcUpdate.right, rcAdd.right), std::max(rcUpdate.bottom, rcAdd.bottom));
    record->bUpdatePending = true;
    // An erase once asked for stays asked for: a later call with FALSE does not cancel it.
    record->bErasePending = record->bErasePending || bErase;
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT*)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // The update is kept as one rectangle, so validating any part of it validates it all.
    record->bUpdatePending = false;
    record->bErasePending = false;
    record->rcUpdate.SetRectEmpty();
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // Sends WM_PAINT straight to the window and not to its children. Nothing is validated here, so
    // the update stays pending unless the handler begins a paint or validates it.
    if (record->bUpdatePending)
        ::SendMessage(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}

CDC* BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return nullptr;
    // The record owns the paint context. A second BeginPaint before EndPaint gets the same one
    // back.
    if (!record->pPaintDC)
        record->pPaintDC = platform::NewWindowDC(hWnd);
    CDC* pDC = record->pPaintDC.get();
    StartPaint(*record, pDC, lpPaint);
    return pDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT*)
{
    auto record = FindWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // Destroys the context, so the pointer from BeginPaint must not be used after this.
    record->pPaintDC.reset();
    return TRUE;
}

// ---- the contexts ------------------------------------------------------------------------------------------

namespace {
HWND HandleOf(const CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : nullptr; }
}  // namespace

// A null or unknown window gives a 0 by 0 context on an invalid canvas. The handle is worked out
// for each argument because the base is built before m_hWnd is set.
CClientDC::CClientDC(CWnd* pWnd)
    : CDC(SurfaceWidth(HandleOf(pWnd)), SurfaceHeight(HandleOf(pWnd)), SurfaceCanvas(HandleOf(pWnd)), false),
      m_hWnd(HandleOf(pWnd))
{
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : CDC(SurfaceWidth(HandleOf(pWnd)), SurfaceHeight(HandleOf(pWnd)), SurfaceCanvas(HandleOf(pWnd)), false),
      m_hWnd(HandleOf(pWnd))
{
    // Runs in the body, when the base context is complete, because WM_ERASEBKGND hands this very
    // object to the window to draw on.
    if (auto record = FindWindowRecord(m_hWnd))
        StartPaint(*record, this, &m_ps);
}

platform::ScopedWindowDC::ScopedWindowDC(CWnd* pWnd) : m_pWnd(pWnd), m_pDC(pWnd ? pWnd->GetDC() : nullptr) {}

platform::ScopedWindowDC::~ScopedWindowDC()
{
    // A context that was never obtained is not given back.
    if (m_pWnd && m_pDC)
        m_pWnd->ReleaseDC(m_pDC);
}

// ---- CWnd --------------------------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    if (!::IsWindow(m_hWnd))
        return FALSE;
    if (flags & RDW_INVALIDATE)
        ::InvalidateRect(m_hWnd, lpRectUpdate, (flags & RDW_ERASE) != 0);
    // The children get a null rectangle, their whole client area, because lpRectUpdate is in this
    // window's coordinates. The flags go down unchanged, so with RDW_UPDATENOW the children paint
    // before this window does.
    if (flags & RDW_ALLCHILDREN)
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
            pChild->RedrawWindow(nullptr, nullptr, flags);
    if (flags & RDW_UPDATENOW)
        ::UpdateWindow(m_hWnd);
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL)
{
    auto record = FindWindowRecord(m_hWnd);
    if (lpRect)
        *lpRect = record ? record->rcUpdate : CRect();
    // The answer is the pending flag; for an unknown window the rectangle comes back empty and the
    // result is FALSE.
    return record && record->bUpdatePending;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint) { return ::BeginPaint(m_hWnd, lpPaint); }
void CWnd::EndPaint(PAINTSTRUCT* lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

CDC* CWnd::GetDC()
{
    auto record = FindWindowRecord(m_hWnd);
    if (!record)
        return nullptr;
    // The record owns the context and the caller only borrows it until ReleaseDC. The list holds
    // pointers, so adding another context does not move those already handed out.
    record->aDCs.push_back(platform::NewWindowDC(m_hWnd));
    return record->aDCs.back().get();
}

int CWnd::ReleaseDC(CDC* pDC)
{
    auto record = FindWindowRecord(m_hWnd);
    if (!record)
        return 0;
    // Found by address: a context from another window, or one already released, matches nothing
    // and gives 0.
    auto it = std::find_if(record->aDCs.begin(), record->aDCs.end(), [pDC](const auto& p) { return p.get() == pDC; });
    if (it == record->aDCs.end())
        return 0;
    record->aDCs.erase(it);
    return 1;
}
