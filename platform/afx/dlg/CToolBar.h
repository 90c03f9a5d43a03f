#pragma once
// A tool bar: buttons that stand for commands, with texts for labels. A click on an enabled button sends its
// command (WM_COMMAND) to the parent; a check-box button toggles its check first. The update handlers enable,
// check and label the buttons.
#include "platform/afx/dlg/CControlBar.h"

// Button styles (GetButtonStyle); the state bits go with them.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_DISABLED 0x0400

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    static constexpr int kHeight = 26;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // One button per command; ID_SEPARATOR gives a separator. Null ids give nIDCount plain buttons without a
    // command.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText) { return SetItemText(nIndex, lpszText, TRUE); }
    CString GetButtonText(int nIndex) const { return GetItemText(nIndex); }
    UINT GetButtonStyle(int nIndex) const { return GetItemStyle(nIndex); }
    void SetButtonStyle(int nIndex, UINT nStyle) { SetItemStyle(nIndex, nStyle); }

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    int ItemWidth(CDC& dc, const Item& item) const override;
    void PaintItem(CDC& dc, const Item& item, const CRect& rc) const override;
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
