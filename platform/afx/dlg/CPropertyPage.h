#pragma once
// A page of a property sheet (CPropertySheet.h): a child dialog from a WS_CHILD template that the sheet makes
// when the page is first shown and places in its tab control's display area. The sheet asks the active page
// before it leaves it (OnKillActive: the page's data must validate), tells it when it becomes active, and on
// OK or Apply asks every page it made to apply (OnApply), on Cancel to reset (OnReset). A page never ends
// itself: Enter and Escape in it go to the sheet's buttons.
#include "platform/afx/dlg/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption: the string resource of the tab's text; 0 takes the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Becoming the active page; the base shows the data again from the second time on and answers TRUE.
    virtual BOOL OnSetActive();
    // Leaving the active page; the base saves and validates the data (UpdateData) and answers whether it could.
    virtual BOOL OnKillActive();
    // OK or Apply in the sheet; the base calls OnOK, clears the modified flag and answers TRUE.
    virtual BOOL OnApply();
    // Cancel in the sheet; the base calls OnCancel.
    virtual void OnReset();
    // Whether the sheet may close on Cancel; the base answers TRUE.
    virtual BOOL OnQueryCancel();

    // Marks the page changed; the sheet enables its Apply button while any page is.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // The tab's text.
    CString GetCaption() const;
    UINT GetTemplateID() const { return m_nIDTemplate; }

    // Enter and Escape belong to the sheet.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class CPropertySheet;
    UINT m_nIDCaption;
    BOOL m_bModified = FALSE;
    bool m_bFirstSetActive = true;
    CPropertySheet* m_pSheet = nullptr;
};
