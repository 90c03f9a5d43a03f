#pragma once
// The about box base: a dialog on a template given by its user that shows a build number in control 10524
// when the template has it.
#include "generation/Generation.h"

#include "platform/afx/dlg/CDialog.h"

namespace ZQ {

class InstallLocator;

class AboutDlg : public CDialog {
public:
    AboutDlg(UINT nIDTemplate, int nBuildNumber, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void SetLocator(InstallLocator* pLocator) { m_pLocator = pLocator; }

private:
    int m_nBuildNumber;
    InstallLocator* m_pLocator = nullptr;  // kept for the box's user; the box itself does not need it
    int m_nReserved = -1;
};

}  // namespace ZQ
