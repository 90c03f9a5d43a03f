#pragma once
// The common controls as window classes of their own: each class's procedure keeps the control's state (a
// model per window, dropped with the window), answers its messages, tells the parent what the user did, and
// paints a plain flat look (face, text, check box, thumb, tab headers), so that a snapshot of a dialog shows
// its layout. The user's input reaches a control as the messages the user would cause (WM_CHAR, BM_CLICK,
// WM_LBUTTONUP, TBM_SETPOS with the notification flag, ...).
#include "platform/afx/wnd/WndTypes.h"

#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_BUTTON "Button"

#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_INITDIALOG 0x0110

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

namespace platform {
// Registers the control classes once per process; every creator of controls calls it first.
void RegisterControlClasses();
// The frame of check boxes and group boxes; faces and texts take the system colours.
constexpr COLORREF kControlFrame = RGB(122, 122, 122);
}  // namespace platform
