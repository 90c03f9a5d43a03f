#pragma once
// Push buttons, check boxes, radio buttons and group boxes (the "Button" class of ControlModels.h): BN_CLICKED
// when clicked while enabled.
#include "platform/afx/wnd/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
};
