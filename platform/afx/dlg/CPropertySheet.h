#pragma once
// A property sheet: a window with a tab per page (CPropertyPage.h), the active page under the tabs, and the
// buttons OK, Cancel and Apply. Modal (DoModal, answered by the scripted user's dialog commands: IDOK,
// IDCANCEL or ID_APPLY_NOW; without an answer the user cancels) or modeless (Create). The sheet does not own
// its pages.
//
// Switching pages asks the active page first (OnKillActive; FALSE keeps it, also when the user clicked another
// tab). OK and Apply ask the active page the same, then every page made so far to apply (OnApply; FALSE keeps
// the sheet open on that page); OK then ends the sheet with IDOK. Cancel asks the active page (OnQueryCancel),
// then tells every page made so far to reset (OnReset) and ends with IDCANCEL.
#include <vector>

#include "platform/afx/dlg/CPropertyPage.h"
#include "platform/afx/dlg/CTabCtrl.h"

#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSBTN_OK 1
#define PSBTN_CANCEL 2
#define PSBTN_APPLYNOW 3

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Pages added to a sheet on screen get their tab at once.
    void AddPage(CPropertyPage* pPage);
    // The page's tab goes, and its window when it has one; the page object stays the caller's.
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_aPages.size()); }
    // Null for an index out of range.
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    // FALSE when the active page refuses to be left, the index is out of range or the page cannot be made.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CTabCtrl* GetTabControl() { return &m_tabs; }

    // IDOK or IDCANCEL; -1 when the sheet cannot be made (no pages, or the first page's template is missing).
    virtual INT_PTR DoModal();
    // A modeless sheet; FALSE when it cannot be made.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // As a click on the button (PSBTN_*).
    BOOL PressButton(int nButton);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertyPage;
    BOOL Build(CWnd* pParentWnd, DWORD dwStyle);
    // Shows the page (made first when it has no window yet) without asking the active one.
    BOOL ShowPage(int nPage);
    // The display area of the tabs, in the sheet's client coordinates.
    CRect PageArea() const;
    bool ApplyAll();
    void UpdateApplyButton();
    void End(int nResult);

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_aPages;
    int m_nActive = -1;
    UINT m_nStartPage;
    CTabCtrl m_tabs;
    CSize m_pageSize{0, 0};
    int m_nResult = -1;
    bool m_bEnded = false;
};
