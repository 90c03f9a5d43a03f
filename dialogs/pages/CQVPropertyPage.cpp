/*
 * Records in one flag whether a dialog page is active; activation sets the flag before calling the
 * virtual UpdatePage, so an override already finds the page active.
 */
#include "generation/Generation.h"

#include "dialogs/pages/CQVPropertyPage.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CQVPropertyPage, CQVDialog)

CQVPropertyPage::CQVPropertyPage(UINT nIDTemplate, CWnd* pParent) : CQVDialog(nIDTemplate, pParent) {}

CQVPropertyPage::CQVPropertyPage() : CQVDialog(0, nullptr) {}

BOOL CQVPropertyPage::CanExpand() { return FALSE; }

BOOL CQVPropertyPage::OnKillActive()
{
    m_bActive = 0;
    return TRUE;
}

BOOL CQVPropertyPage::OnSetActive()
{
    m_bActive = 1;
    UpdatePage();
    return TRUE;
}

}  // namespace ZQ
