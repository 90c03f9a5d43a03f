#pragma once
// A one-line edit box (the "Edit" class of ControlModels.h): EN_CHANGE on every change of its text,
// EN_SETFOCUS and EN_KILLFOCUS as the focus comes and goes.
#include "platform/afx/wnd/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};
