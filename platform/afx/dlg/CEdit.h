#pragma once
// A one-line edit box (the "Edit" class of ControlModels.h): EN_CHANGE on every change of its text,
// EN_SETFOCUS and EN_KILLFOCUS as the focus comes and goes.
#include "platform/afx/wnd/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The selection (EM_SETSEL: a start of -1 removes it, an end of -1 is the end of the text).
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Puts the text in place of the selection, as typing would.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // The most characters the text may hold; 0 gives the default back.
    void LimitText(int nChars = 0);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Whether the user changed the text since the program last set it.
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
};
