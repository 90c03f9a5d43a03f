#pragma once
// The colour dialog, answered by the scripted user (ScriptedUser.h): it asks "ColorDialog: initial colour"
// (hex COLORREF); a scripted colour is taken as chosen, without a script the answer is IDCANCEL and the
// colour stays the initial one.
#include "platform/afx/wnd/CCmdTarget.h"

class CWnd;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002

class CColorDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor;
};
