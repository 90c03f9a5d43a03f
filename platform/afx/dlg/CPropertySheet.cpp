// Property sheets and their pages.
#include <algorithm>
#include <string>

#include "platform/afx/dlg/CPropertySheet.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "platform/win/WinError.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The sheet's layout in pixels: the margin round the tabs and the buttons, and the buttons' size and gap.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

}  // namespace

// ---- CPropertyPage ------------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;  // OnInitDialog has just shown the data
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    SetModified(FALSE);
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    // A page outside a sheet only keeps the flag; Build reads it when it updates the Apply button
    // at the end.
    if (m_pSheet)
        m_pSheet->UpdateApplyButton();
}

CString CPropertyPage::GetCaption() const
{
    CString strCaption;
    if (m_nIDCaption && strCaption.LoadString(m_nIDCaption))
        return strCaption;
    // Reached without a caption id or when its string does not load; a template that is missing or
    // has no caption gives an empty text.
    const DLGTEMPLATE_RES* pTemplate = platform::FindDialogTemplate(m_nIDTemplate);
    return pTemplate && pTemplate->lpszCaption ? CString(pTemplate->lpszCaption) : CString();
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Not taken here, so the page's own dialog handling does not turn these keys into its empty
    // OnOK or OnCancel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- CPropertySheet -----------------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    // The window goes first, while the tab control and the page list still exist. The pages may
    // outlive the sheet, so their back pointers are cleared for a later SetModified not to reach a
    // dead sheet.
    if (m_hWnd)
        DestroyWindow();
    for (CPropertyPage* pPage : m_aPages)
        pPage->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // A null page or one already in the list is ignored, so a page has one index and one tab.
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    m_aPages.push_back(pPage);
    pPage->m_pSheet = this;
    // The list has already grown, so the new tab's index is the count less one: a fourth page gets
    // tab 3, matching its place in the list.
    if (m_hWnd)
        m_tabs.InsertItem(GetPageCount() - 1, pPage->GetCaption());
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    // An unknown page arrives here as index -1 from GetPageIndex and changes nothing.
    if (!pPage)
        return;
    if (pPage->m_hWnd)
        pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_aPages.erase(m_aPages.begin() + nPage);
    if (!m_hWnd)
        return;
    m_tabs.DeleteItem(nPage);
    // The neighbour that moves into the gap is shown, or the new last page: removing active page 2
    // of three leaves two, and min(2, 1) shows page 1. The removed page is not asked through
    // OnKillActive. If the neighbour cannot be made, no page is active.
    if (nPage == m_nActive) {
        m_nActive = -1;
        if (GetPageCount() > 0)
            ShowPage(std::min(nPage, GetPageCount() - 1));
    } else if (nPage < m_nActive) {
        // The active page has moved down one place with the list: when page 0 goes, active index 2
        // becomes 1.
        --m_nActive;
    }
    UpdateApplyButton();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_aPages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto found = std::find(m_aPages.begin(), m_aPages.end(), pPage);
    return found == m_aPages.end() ? -1 : static_cast<int>(found - m_aPages.begin());
}

// Takes the tab control's screen rectangle into client coordinates, then shrinks it to the display
// area. The cast is there because AdjustRect is not a const method.
CRect CPropertySheet::PageArea() const
{
    CRect rc;
    m_tabs.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const_cast<CTabCtrl&>(m_tabs).AdjustRect(FALSE, &rc);
    return rc;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!GetPage(nPage))
        return FALSE;
    // Without a window there is nothing to switch; the index is kept for Build to open the sheet
    // on.
    if (!m_hWnd) {
        m_nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    // Choosing the page already shown returns before OnKillActive, so its data is not validated.
    if (nPage == m_nActive)
        return TRUE;
    CPropertyPage* pActive = GetActivePage();
    if (pActive && !pActive->OnKillActive())
        return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage)
        return FALSE;
    // A page's window is made on its first showing and then kept hidden between visits, so what
    // the user typed stays in its controls.
    if (!pPage->m_hWnd) {
        if (!pPage->CDialog::Create(pPage->GetTemplateID(), this))
            return FALSE;
        if (!(pPage->GetStyle() & WS_CHILD)) {
            pPage->DestroyWindow();
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    // The old page is hidden only after the new one has its window, so a failure above leaves the
    // old page on screen and m_nActive unchanged. OnNotify relies on that to put the tab back.
    if (CPropertyPage* pOld = GetActivePage(); pOld && pOld != pPage && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    const CRect rc = PageArea();
    pPage->MoveWindow(&rc);
    m_nActive = nPage;
    // Selecting by program sends no notification, so this does not come back through OnNotify.
    m_tabs.SetCurSel(nPage);
    pPage->ShowWindow(SW_SHOW);
    pPage->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::Build(CWnd* pParentWnd, DWORD dwStyle)
{
    // A sheet that already has a window is refused, as is one without pages, since a page must be
    // shown at the end.
    if (m_hWnd || m_aPages.empty()) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::RegisterControlClasses();
    // The pages' area is the largest page's template size in its font's dialog units.
    m_pageSize = CSize(0, 0);
    for (CPropertyPage* pPage : m_aPages) {
        const DLGTEMPLATE_RES* pTemplate = platform::FindDialogTemplate(pPage->GetTemplateID());
        if (!pTemplate) {
            ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return FALSE;
        }
        const CSize units = CDialog::GetBaseUnits(pTemplate->lpszFontName, pTemplate->nPointSize);
        // A horizontal dialog unit is a quarter of the average character width, a vertical one an
        // eighth of the cell height. With base units of 6 by 13, a template of 200 by 100 needs
        // 300 by 162 pixels, the division rounding down.
        m_pageSize.cx = std::max<LONG>(m_pageSize.cx, pTemplate->cx * units.cx / 4);
        m_pageSize.cy = std::max<LONG>(m_pageSize.cy, pTemplate->cy * units.cy / 8);
    }
    m_pParentWnd = pParentWnd;
    const LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
    // Made hidden and one pixel large: the real size follows from the tabs and buttons below, and
    // WS_VISIBLE is honoured only once the first page is in place.
    if (!CreateEx(0, lpszClass, m_strCaption, dwStyle & ~WS_VISIBLE, CRect(0, 0, 1, 1), pParentWnd, 0))
        return FALSE;
    if (!m_tabs.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 1, 1), this, AFX_IDC_TAB_CONTROL)) {
        DestroyWindow();
        return FALSE;
    }
    CRect rcTabs(0, 0, m_pageSize.cx, m_pageSize.cy);
    // Grows the display area to the whole tab control, which can move its left and top away from
    // 0; the offset then puts that corner at the margin.
    m_tabs.AdjustRect(TRUE, &rcTabs);
    rcTabs.OffsetRect(kMargin - rcTabs.left, kMargin - rcTabs.top);
    m_tabs.MoveWindow(&rcTabs);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs.InsertItem(i, m_aPages[static_cast<std::size_t>(i)]->GetCaption());

    const struct {
        UINT nID;
        const char* pszText;
        DWORD dwStyle;
    } buttons[] = {{IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "Cancel", BS_PUSHBUTTON}, {ID_APPLY_NOW, "&Apply", WS_DISABLED}};
    const int top = rcTabs.bottom + kMargin;
    // Lines the row up with the tabs' right edge: three buttons and two gaps take 3 * 75 + 2 * 6 =
    // 237 pixels, so with a right edge of 400 they start at 163, 244 and 325.
    int left = rcTabs.right - static_cast<int>(std::size(buttons)) * kButtonWidth - 2 * kButtonGap;
    for (const auto& button : buttons) {
        ::CreateWindowEx(0, WC_BUTTON, button.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | button.dwStyle, left, top,
                         kButtonWidth, kButtonHeight, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.nID)),
                         nullptr, nullptr);
        left += kButtonWidth + kButtonGap;
    }
    // The client area holds the tabs and the buttons: the frame goes round it.
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    // Window size less client size is what the frame and caption take, added to the wanted client
    // size.
    MoveWindow(0, 0, rcTabs.right + kMargin + rcWindow.Width() - rcClient.Width(),
               top + kButtonHeight + kMargin + rcWindow.Height() - rcClient.Height(), FALSE);

    // Cleared on each build, so the same sheet object can run again after an earlier end.
    m_bEnded = false;
    m_nResult = -1;
    m_nActive = -1;
    // A start index out of range falls back to the first page.
    if (!ShowPage(GetPage(static_cast<int>(m_nStartPage)) ? static_cast<int>(m_nStartPage) : 0)) {
        // Kept across DestroyWindow, which may set an error of its own, so the caller learns why
        // the page failed.
        const DWORD dwError = ::GetLastError();
        DestroyWindow();
        ::SetLastError(dwError);
        return FALSE;
    }
    UpdateApplyButton();
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle) { return Build(pParentWnd, dwStyle); }

INT_PTR CPropertySheet::DoModal()
{
    const HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // EnableWindow answers whether the window was disabled before. Only an owner that was enabled
    // is enabled again at the end, so nested modal loops do not free an owner that an outer one
    // holds.
    const BOOL bOwnerWasDisabled = hOwner ? ::EnableWindow(hOwner, FALSE) : TRUE;
    INT_PTR nResult = -1;
    if (Build(m_pParentWnd, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)) {
        platform::ScriptedUser::Record(std::string("Dialog: ") + m_strCaption.GetString());
        platform::PumpWaitingMessages(CDialog::kMaxMessagesPerAnswer);
        // A handler may destroy the window without ending the sheet, so both are checked; that
        // case counts as IDCANCEL below.
        while (!m_bEnded && ::IsWindow(m_hWnd)) {
            const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::dialog);
            if (!answer) {
                PressButton(PSBTN_CANCEL);
                // The active page may refuse through OnQueryCancel; the sheet is ended all the
                // same, as no further answer will come.
                if (!m_bEnded)
                    End(IDCANCEL);
                break;
            }
            // Takes the path of a real click through OnCommand. An OK that a page refuses leaves
            // the sheet open, and the loop takes the next answer.
            SendMessage(WM_COMMAND, MAKEWPARAM(answer->nResult, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, answer->nResult)));
            platform::PumpWaitingMessages(CDialog::kMaxMessagesPerAnswer);
        }
        nResult = m_bEnded ? m_nResult : IDCANCEL;
        if (m_hWnd)
            DestroyWindow();
        m_nActive = -1;
    }
    if (hOwner && !bOwnerWasDisabled)
        ::EnableWindow(hOwner, TRUE);
    return nResult;
}

bool CPropertySheet::ApplyAll()
{
    // Only the active page needs validating here, since the others passed OnKillActive when the
    // user left them.
    CPropertyPage* pActive = GetActivePage();
    if (pActive && !pActive->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = m_aPages[static_cast<std::size_t>(i)];
        // Pages never shown have no window and are skipped. The first refusal stops the round: if
        // page 1 of three refuses, page 0 has already applied, page 2 is not asked, and page 1 is
        // brought to the front.
        if (pPage->m_hWnd && !pPage->OnApply()) {
            ShowPage(i);
            return false;
        }
    }
    UpdateApplyButton();
    return true;
}

void CPropertySheet::UpdateApplyButton()
{
    if (!m_hWnd)
        return;
    const bool bModified =
        std::any_of(m_aPages.begin(), m_aPages.end(), [](const CPropertyPage* pPage) { return pPage->IsModified(); });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), bModified);
}

// Only records the result and hides the window. DoModal destroys it after its loop; a modeless
// sheet keeps its window until it is destroyed elsewhere, at the latest by the destructor.
void CPropertySheet::End(int nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

// TRUE means the button was handled, not that the sheet closed: a page that refuses also gives
// TRUE. FALSE is for a sheet without a window or an unknown button.
BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    switch (nButton) {
    case PSBTN_OK:
        if (ApplyAll())
            End(IDOK);
        return TRUE;
    case PSBTN_APPLYNOW:
        ApplyAll();
        return TRUE;
    case PSBTN_CANCEL: {
        CPropertyPage* pActive = GetActivePage();
        if (pActive && !pActive->OnQueryCancel())
            return TRUE;
        for (CPropertyPage* pPage : m_aPages)
            if (pPage->m_hWnd)
                pPage->OnReset();
        End(IDCANCEL);
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK: return PressButton(PSBTN_OK);
    case IDCANCEL: return PressButton(PSBTN_CANCEL);
    case ID_APPLY_NOW:
        // A click on a disabled Apply is none.
        return ::IsWindowEnabled(::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ? PressButton(PSBTN_APPLYNOW) : TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader && pHeader->hwndFrom == m_tabs.m_hWnd) {
        // A nonzero result refuses the change, so the tab control stays on a page whose data does
        // not validate.
        if (pHeader->code == TCN_SELCHANGING) {
            CPropertyPage* pActive = GetActivePage();
            *pResult = pActive && !pActive->OnKillActive();
            return TRUE;
        }
        if (pHeader->code == TCN_SELCHANGE) {
            // The tab control has already moved its selection by now. If the page cannot be made,
            // the selection goes back to the page still showing.
            if (!ShowPage(m_tabs.GetCurSel()))
                m_tabs.SetCurSel(m_nActive);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) { return IsDialogMessage(m_hWnd, pMsg); }
