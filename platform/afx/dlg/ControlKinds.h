#pragma once
// The control kinds of ControlModels.h (internal to the dialog layer): each kind's window procedure, in a source
// named after its model (StaticModel.cpp, EditModel.cpp, ...), and what the kinds share: telling the parent,
// handing texts back, and the plain flat look they paint.
#include <string>

#include "platform/afx/wnd/WndTypes.h"

class CDC;
class CFont;

namespace platform::controls {

LRESULT StaticProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT TrackBarProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT TabProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT TreeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// WM_COMMAND to the parent, from the control's id.
void NotifyParent(HWND hWnd, WORD nCode);

// Copies as much of the text as the buffer holds, with its terminating zero; nothing into an empty buffer.
void CopyText(const std::string& text, LPSTR pszBuffer, int cchMax);

void Fill(CDC& dc, const CRect& rc, COLORREF crColor);

// A one-pixel frame inside the rectangle.
void Frame(CDC& dc, const CRect& rc, COLORREF crColor);

enum class Align { left, center, right };

// The text in the control's font (none: the context's), centred across the rectangle's height, grey when the
// control is disabled.
void Text(CDC& dc, HWND hWnd, CFont* pFont, const CRect& rc, const std::string& text, Align align);

// The alignment of the static and edit styles' low bits (SS_/ES_ LEFT, CENTER, RIGHT).
Align AlignOf(DWORD dwStyle);

// WM_PAINT: the painter draws on the control's own surface.
LRESULT PaintWith(HWND hWnd, void (*pfnPaint)(HWND, CDC&));

}  // namespace platform::controls
