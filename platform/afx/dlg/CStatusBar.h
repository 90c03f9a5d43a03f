#pragma once
// A status bar: panes of text, each standing for an indicator command; a pane starts with the string resource
// of its id, and ID_SEPARATOR gives a blank pane that stretches over what the others leave. The update handlers
// set the panes' texts and enable them (a disabled pane shows no text).
#include "platform/afx/dlg/CControlBar.h"

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE)
    {
        return SetItemText(nIndex, lpszNewText, bUpdate);
    }
    CString GetPaneText(int nIndex) const { return GetItemText(nIndex); }
    UINT GetPaneStyle(int nIndex) const { return GetItemStyle(nIndex); }
    void SetPaneStyle(int nIndex, UINT nStyle) { SetItemStyle(nIndex, nStyle); }

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    int ItemWidth(CDC& dc, const Item& item) const override;
    void PaintItem(CDC& dc, const Item& item, const CRect& rc) const override;
};
