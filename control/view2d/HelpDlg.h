#pragma once
// The control's quick-help dialog: the 3D view's mouse navigation, and buttons that open the quick-start help
// page and the web site with the shell's "open" verb.
#include "generation/Generation.h"

#include "platform/afx/dlg/CDialog.h"

namespace ZQ {

class InstallLocator;

class HelpDlg : public CDialog {
public:
    static constexpr const char* kQuickStartPage = "https://www.solvix.example/quickstart";

    // Without a locator More does nothing.
    explicit HelpDlg(const InstallLocator* pLocator, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The navigation text the dialog shows.
    static CString GetNavigationText();

protected:
    void OnMore();
    void OnWebSite();

private:
    const InstallLocator* m_pLocator;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
