#pragma once
// Free functions on menus, windows and numbers.
#include "dialogs/UiNamespace.h"

#include "platform/afx/wnd/CMenu.h"
#include "platform/afx/wnd/CWnd.h"

ZQ_UI_GLOBAL_BEGIN

// The longest item text qvFindMenuItem compares.
constexpr int kMaxMenuItemText = 1024;

// The first position whose item text equals pszText exactly (accelerator marks included); -1 when none does.
AFX_EXT_API int qvFindMenuItem(CMenu* pMenu, const char* pszText);
// Moves the window by (dx, dy) inside the parent's client area and repaints it; nothing when either is null.
AFX_EXT_API void qvMoveWindow(CWnd* pWnd, CWnd* pParent, int dx, int dy);
// floor(10^n * x) * 10^-n: negative values move down (-1.25 with one decimal gives -1.3). A finite value gives a
// finite result for any n: a value with no digits beyond n decimals that a double could hold comes back as it
// is (1e300 with 10 decimals, 1.5 with 400), a positive value below 10^-n gives 0 (1.5 with -400), and a
// negative one that would move beyond the range of double gives the lowest finite double. NaN and infinities
// come back as they are.
AFX_EXT_API double qvTruncate(double x, int nDecimals);

ZQ_UI_GLOBAL_END
