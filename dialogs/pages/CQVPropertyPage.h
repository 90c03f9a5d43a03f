#pragma once
// A page of the library's sheets and panes: a dialog that knows whether it is the active page.
#include "generation/Generation.h"

#include <cstdint>

#include "dialogs/base/CQVDialog.h"

namespace ZQ {

class AFX_EXT_CLASS CQVPropertyPage : public CQVDialog {
    DECLARE_DYNAMIC(CQVPropertyPage)
public:
    CQVPropertyPage(UINT nIDTemplate, CWnd* pParent);
    CQVPropertyPage();

    // Whether a pane may open the page; the base answers FALSE.
    virtual BOOL CanExpand();
    // The page is no longer the active one; answers TRUE.
    virtual BOOL OnKillActive();
    // The page becomes the active one and shows its data again (UpdatePage); answers TRUE.
    virtual BOOL OnSetActive();
    void UpdatePage() override {}

    BOOL IsActivePage() const { return m_bActive; }

protected:
    void DoDataExchange(CDataExchange*) override {}

    int32_t m_bActive = 0;
};

}  // namespace ZQ
