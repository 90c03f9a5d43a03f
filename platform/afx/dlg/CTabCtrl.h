#pragma once
// A row of tabs (WC_TABCONTROL of ControlModels.h): a click on another tab asks the parent (TCN_SELCHANGING)
// and then tells it (TCN_SELCHANGE); selecting by program tells nobody.
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/CWnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The index given to the new tab (past the end appends); -1 on failure.
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    int GetItemCount() const;
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    // Answers the previous selection, -1 for an index out of range.
    int SetCurSel(int nItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    // bLarger: the window rectangle for a display area, else the display area of a window rectangle.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
