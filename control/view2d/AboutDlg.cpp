/*
 * Supplies the about box's dialog template as a resource entry and writes the build number into
 * the box when it opens.
 */
#include "control/view2d/AboutDlg.h"

#include "control/resources/HelpAboutTemplates.h"
#include "control/view2d/CAboutDlg.h"
#include "platform/win/Resource.h"

namespace ZQ {

namespace {

const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(resources::IDD_ABOUT), &resources::kAbout, sizeof resources::kAbout},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace

AboutDlg::AboutDlg(UINT nIDTemplate, int nBuildNumber, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nBuildNumber(nBuildNumber)
{
    (void)m_nReserved;
}

BOOL AboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template is the caller's choice and may lack this control; the number is then left out.
    if (GetDlgItem(resources::IDC_ABOUT_BUILD)) {
        CString strBuild;
        strBuild.Format("%d", m_nBuildNumber);
        SetDlgItemText(resources::IDC_ABOUT_BUILD, strBuild);
    }
    // TRUE leaves the initial focus to the dialog manager.
    return TRUE;
}

CAboutDlg::CAboutDlg() : AboutDlg(resources::IDD_ABOUT, kBuildNumber) {}

}  // namespace ZQ
