/*
 * Fills a dialog with fixed navigation text and answers its two buttons. One opens its page
 * through the locator given to the constructor, the other calls the shell directly and so works
 * without a locator. The locator is kept as a plain pointer and must outlive the dialog.
 */
#include "control/view2d/HelpDlg.h"

#include "control/resources/HelpAboutTemplates.h"
#include "platform/afx/wnd/MessageMapMacros.h"
#include "platform/win/Resource.h"
#include "shared/InstallLocator.h"
#include "shared/SystemTexts.h"

namespace ZQ {

namespace {

const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(resources::IDD_QUICK_HELP), &resources::kQuickHelp, sizeof resources::kQuickHelp},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace

BEGIN_MESSAGE_MAP(HelpDlg, CDialog)
    ON_COMMAND(resources::IDC_HELP_MORE, OnMore)
    ON_COMMAND(resources::IDC_HELP_WEB, OnWebSite)
END_MESSAGE_MAP()

HelpDlg::HelpDlg(const InstallLocator* pLocator, CWnd* pParent)
    : CDialog(resources::IDD_QUICK_HELP, pParent), m_pLocator(pLocator)
{
}

CString HelpDlg::GetNavigationText()
{
    // Starting from a CString makes each + join text; two bare literals cannot be added.
    return CString("3D Navigation:\r\n") + "\r\nRotate: Left mouse button\r\n" +
           "\r\nZoom: Right mouse button\r\n\r\nPan: Shift+Left mouse button";
}

BOOL HelpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(resources::IDC_HELP_TEXT, GetNavigationText());
    return TRUE;
}

void HelpDlg::OnMore()
{
    if (m_pLocator)
        m_pLocator->ShellOpen(kQuickStartPage);
}

void HelpDlg::OnWebSite()
{
    qvShellOpen(resources::kWebAddress);
}

}  // namespace ZQ
