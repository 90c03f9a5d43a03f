/*
 * Helpers with which the controls tell their parent of events, hand out text and paint. Painting
 * enters through PaintWith, which puts a painter between BeginPaint and EndPaint; Fill, Frame and
 * Text do the drawing. No state is kept here.
 */
#include "platform/afx/dlg/ControlKinds.h"

#include <algorithm>

#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"

namespace platform::controls {

void NotifyParent(HWND hWnd, WORD nCode)
{
    // Without a parent the notification is dropped. SendMessage returns only after the parent has
    // handled it.
    const HWND hParent = ::GetParent(hWnd);
    if (hParent)
        ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWnd), nCode), reinterpret_cast<LPARAM>(hWnd));
}

void CopyText(const std::string& text, LPSTR pszBuffer, int cchMax)
{
    if (!pszBuffer || cchMax <= 0)
        return;
    // One place is reserved for the zero: "Hello" into a buffer of 4 gives "Hel".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(cchMax - 1));
    text.copy(pszBuffer, n);
    pszBuffer[n] = '\0';
}

void Fill(CDC& dc, const CRect& rc, COLORREF crColor)
{
    CBrush brush(crColor);
    dc.FillRect(&rc, &brush);
}

void Frame(CDC& dc, const CRect& rc, COLORREF crColor)
{
    Fill(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), crColor);
    // Right and bottom lie just outside the rectangle, hence the - 1 here and for the right edge.
    Fill(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), crColor);
    Fill(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), crColor);
    Fill(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), crColor);
}

void Text(CDC& dc, HWND hWnd, CFont* pFont, const CRect& rc, const std::string& text, Align align)
{
    if (text.empty())
        return;
    const platform::ScopedSelection font(dc, pFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(::IsWindowEnabled(hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const CSize size = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    int x = rc.left;
    if (align == Align::center)
        x = rc.left + (rc.Width() - size.cx) / 2;
    else if (align == Align::right)
        x = rc.right - size.cx;
    dc.TextOut(x, rc.top + (rc.Height() - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
}

Align AlignOf(DWORD dwStyle)
{
    // Only the two low bits count: ES_RIGHT with ES_READONLY is 0x0802 and gives 2, right. The
    // unused value 3 falls back to left.
    switch (dwStyle & 0x3) {
    case 1: return Align::center;
    case 2: return Align::right;
    default: return Align::left;
    }
}

LRESULT PaintWith(HWND hWnd, void (*pfnPaint)(HWND, CDC&))
{
    PAINTSTRUCT ps;
    CDC* pDC = ::BeginPaint(hWnd, &ps);
    if (pDC)
        pfnPaint(hWnd, *pDC);
    ::EndPaint(hWnd, &ps);
    return 0;
}

}  // namespace platform::controls
