#pragma once
// The in-memory dialog template that an RT_DIALOG resource points at: the dialog's style, caption, font and
// size, and its controls, all places and sizes in dialog units (a quarter of the font's average character
// width across, an eighth of its height down).
#include "platform/afx/wnd/WndTypes.h"

struct DLGITEM_RES {
    LPCSTR lpszClass;  // a registered window class ("Edit", "Button", "Static", TRACKBAR_CLASS, WC_TABCONTROL, ...)
    LPCSTR lpszText;
    UINT nID;
    DWORD dwStyle;  // WS_CHILD is implied
    short x;
    short y;
    short cx;
    short cy;
};

struct DLGTEMPLATE_RES {
    DWORD dwStyle;  // WS_POPUP | WS_CAPTION | ... for a dialog of its own, WS_CHILD for one placed in a parent
    LPCSTR lpszCaption;
    LPCSTR lpszFontName;
    WORD nPointSize;
    short x;
    short y;
    short cx;
    short cy;
    const DLGITEM_RES* pItems;
    int nItems;
};
