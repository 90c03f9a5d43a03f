#pragma once
// The common controls as window classes of their own: each class's procedure keeps the control's state (a
// model per window, dropped with the window), answers its messages, tells the parent what the user did, and
// paints a plain flat look (face, text, check box, thumb, tab headers), so that a snapshot of a dialog shows
// its layout. The user's input reaches a control as the messages the user would cause (WM_CHAR, BM_CLICK,
// WM_LBUTTONUP, TBM_SETPOS with the notification flag, ...).
#include <string>

#include "platform/afx/wnd/WndTypes.h"

#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_BUTTON "Button"

#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_INITDIALOG 0x0110
// What a control wants of the dialog's keyboard handling (IsDialogMessage).
#define WM_GETDLGCODE 0x0087
#define DLGC_HASSETSEL 0x0008        // an edit: tabbing to it selects its text
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020

// Static styles.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L

// Edit styles, messages and notifications.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501
#define EM_GETSEL 0x00B0      // wParam, lParam: DWORD* for start and end (either may be null); answers both
#define EM_SETSEL 0x00B1      // wParam: start (-1 removes the selection), lParam: end (-1 the end of the text)
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_REPLACESEL 0x00C2  // lParam: the text put in place of the selection
#define EM_LIMITTEXT 0x00C5   // wParam: most characters, 0 the default
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

// Button styles, messages and notifications.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_TYPEMASK 0x0000000FL
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BN_CLICKED 0

#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24

// Track bar styles, messages and scroll codes (sent in WM_HSCROLL, or WM_VSCROLL for TBS_VERT, to the parent
// with the track bar as lParam).
#define TRACKBAR_CLASS "msctls_trackbar32"
#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)       // wParam: redraw, lParam: position (kept inside the range)
#define TBM_SETRANGE (WM_USER + 6)     // wParam: redraw, lParam: MAKELONG(min, max)
#define TBM_SETRANGEMIN (WM_USER + 7)  // wParam: redraw, lParam: min
#define TBM_SETRANGEMAX (WM_USER + 8)  // wParam: redraw, lParam: max
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
// Tics: the two ends always (none with TBS_NOTICKS), and those set between them.
#define TBM_SETTIC (WM_USER + 4)      // lParam: the position; FALSE outside the range
#define TBM_CLEARTICS (WM_USER + 9)   // wParam: redraw; the ends stay
#define TBM_GETNUMTICS (WM_USER + 16)
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// Tab control messages and notifications (WM_NOTIFY to the parent).
#define WC_TABCONTROL "SysTabControl32"
#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_SETITEM (TCM_FIRST + 6)
#define TCM_INSERTITEM (TCM_FIRST + 7)  // wParam: index, lParam: TCITEM*; answers the index or -1
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)  // answers the previous selection or -1; no notification
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCIF_TEXT 0x0001
#define TCIF_PARAM 0x0008
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)  // a nonzero result keeps the selection

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// Tree view: items under TVI_ROOT, expanded and collapsed, one selected; notifications by WM_NOTIFY with an
// NMTREEVIEW.
#define WC_TREEVIEW "SysTreeView32"
using HTREEITEM = struct _TREEITEM*;
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TV_FIRST 0x1100
#define TVM_INSERTITEM (TV_FIRST + 0)  // lParam: TVINSERTSTRUCT*; answers the item or null
#define TVM_DELETEITEM (TV_FIRST + 1)  // lParam: the item, or TVI_ROOT for all
#define TVM_EXPAND (TV_FIRST + 2)      // wParam: TVE_xxx, lParam: the item
#define TVM_GETITEMRECT (TV_FIRST + 4) // wParam: text only, lParam: RECT* holding the item on entry
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETNEXTITEM (TV_FIRST + 10)  // wParam: TVGN_xxx, lParam: the item
#define TVM_SELECTITEM (TV_FIRST + 11)   // wParam: TVGN_CARET, lParam: the item or null
#define TVM_GETITEM (TV_FIRST + 12)
#define TVM_SETITEM (TV_FIRST + 13)
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_CARET 0x0009
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002  // kept with the item; the plain look draws no images
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_EXPANDED 0x0020
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGING (TVN_FIRST - 1)  // a nonzero result keeps the selection
#define TVN_SELCHANGED (TVN_FIRST - 2)
#define TVN_ITEMEXPANDING (TVN_FIRST - 5)  // a nonzero result keeps the item as it is
#define TVN_ITEMEXPANDED (TVN_FIRST - 6)

struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};

struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;  // TVE_xxx for expanding, TVC_xxx for selecting
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

namespace platform {
// The window's text whole; empty for a window that is gone.
std::string WindowTextOf(HWND hWnd);
// Registers the control classes once per process; every creator of controls calls it first.
void RegisterControlClasses();
// The frame of check boxes and group boxes; faces and texts take the system colours.
constexpr COLORREF kControlFrame = RGB(122, 122, 122);
// A frame one pixel wide inside the rectangle, as the controls draw theirs.
void FrameRect(CDC& dc, const CRect& rc, COLORREF crColor);
}  // namespace platform
