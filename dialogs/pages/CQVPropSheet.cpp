/*
 * Keeps a list of pages, a table of their template ids and the tabs in step, so one index names
 * the same page in all three. Adding the first page or a change of tab leads to
 * ShowCurPageContents, which hides the old page, makes the new one's window through CreatePage if
 * it has none, and activates it. The area set by SetParent must be known before a page is first
 * shown, since its position is worked out then.
 */
#include "generation/Generation.h"

#include "dialogs/pages/CQVPropSheet.h"

#include "platform/afx/CException.h"
#include "platform/afx/wnd/WndApi.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CQVPropSheet, CTabCtrl)

BEGIN_MESSAGE_MAP(CQVPropSheet, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

BOOL CQVPropSheet::AddPage(CQVPropertyPage* pPage, UINT nTemplateId, const char* pszTitle)
{
    // The template table is fixed: a further page would have no slot for its template.
    if (!pPage || GetPageCount() >= kMaxPages)
        return FALSE;
    const int i = static_cast<int>(m_pages.Add(pPage));
    m_aTemplateIds[i] = nTemplateId;
    InsertItem(i, pszTitle ? pszTitle : "");
    // The first page is shown from here, as inserting a tab sends no TCN_SELCHANGE.
    if (i == 0)
        ShowCurPageContents(0);
    return TRUE;
}

CQVPropertyPage* CQVPropSheet::GetPage(int i) const
{
    return i >= 0 && i < GetPageCount() ? m_pages[i] : nullptr;
}

BOOL CQVPropSheet::CreatePage(int i)
{
    if (i < 0 || i >= GetPageCount())
        AfxThrowInvalidArgException();
    CQVPropertyPage* pPage = m_pages[i];
    if (!pPage->Create(m_aTemplateIds[i], this))
        return FALSE;
    CWnd* pArea = m_pAreaParent ? m_pAreaParent->GetDlgItem(static_cast<int>(m_nAreaId)) : nullptr;
    CRect rc;
    (pArea ? pArea : static_cast<CWnd*>(this))->GetWindowRect(&rc);
    CRect rcTab;
    SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rcTab)));
    // With one-pixel borders, a 20-pixel tab and an area that maps to (0, 0, 300, 200), the bottom
    // becomes 180, the deflation gives (1, 2, 299, 178) and the shift up ends at (1, 1, 299, 177).
    rc.bottom -= rcTab.Height();
    // The page is a child of the sheet, so the screen rectangle must become sheet coordinates
    // before MoveWindow.
    ScreenToClient(&rc);
    const int cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    rc.DeflateRect(cxBorder, 2 * cyBorder);
    rc.OffsetRect(0, -cyBorder);
    pPage->MoveWindow(&rc, TRUE);
    return TRUE;
}

int CQVPropSheet::FindPage(CQVPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i] == pPage)
            return i;
    return -1;
}

CString CQVPropSheet::GetActivePageClassName() const
{
    CQVPropertyPage* pPage = GetPage(GetCurSel());
    if (!pPage)
        AfxThrowInvalidArgException();
    return CString(pPage->GetRuntimeClass()->m_lpszClassName);
}

void CQVPropSheet::RemoveAll()
{
    // Old template ids may stay in the table: AddPage overwrites a slot before CreatePage can read
    // it.
    m_pages.RemoveAll();
    DeleteAllItems();
    m_pCurrentPage = nullptr;
}

BOOL CQVPropSheet::RemovePage(CQVPropertyPage* pPage)
{
    const int i = FindPage(pPage);
    if (i < 0)
        return FALSE;
    RemovePage(i);
    return TRUE;
}

void CQVPropSheet::RemovePage(int i)
{
    if (i < 0 || i >= GetPageCount())
        AfxThrowInvalidArgException();
    // The host may free a page once it is removed: the sheet must not touch it again as its current one.
    if (m_pages[i] == m_pCurrentPage)
        m_pCurrentPage = nullptr;
    const int n = GetPageCount();
    // Later ids move down one slot to match the list after RemoveAt: removing page 1 from ids 7,
    // 8, 9 leaves 7, 9, 0.
    for (int j = i; j + 1 < n; ++j)
        m_aTemplateIds[j] = m_aTemplateIds[j + 1];
    m_aTemplateIds[n - 1] = 0;
    m_pages.RemoveAt(i);
    DeleteItem(i);
}

void CQVPropSheet::SetParent(CWnd* pAreaParent, UINT nAreaId)
{
    m_pAreaParent = pAreaParent;
    m_nAreaId = nAreaId;
}

void CQVPropSheet::Show(int bShow)
{
    const int nCmd = bShow ? SW_SHOW : SW_HIDE;
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i]->GetSafeHwnd())
            m_pages[i]->ShowWindow(nCmd);
    ShowWindow(nCmd);
}

void CQVPropSheet::ShowCurPageContents(int i)
{
    CQVPropertyPage* pPage = GetPage(i);
    if (!pPage || pPage == m_pCurrentPage)
        return;
    if (m_pCurrentPage && m_pCurrentPage->GetSafeHwnd())
        m_pCurrentPage->ShowWindow(SW_HIDE);
    m_pCurrentPage = pPage;
    // A page whose template cannot be made stays current with nothing to show.
    if (!pPage->GetSafeHwnd() && !CreatePage(i))
        return;
    pPage->ShowWindow(SW_SHOW);
    pPage->OnSetActive();
}

void CQVPropSheet::OnSelchange(NMHDR*, LRESULT* pResult)
{
    // The selection has already changed when this notification arrives, so this is the new tab.
    const int nSel = GetCurSel();
    ShowCurPageContents(nSel);
    for (int i = 0; i < GetPageCount(); ++i)
        if (i != nSel)
            m_pages[i]->OnKillActive();
    *pResult = 0;
}

}  // namespace ZQ
