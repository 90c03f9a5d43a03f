/*
 * Turns a dialog template into a child view: the dialog is made first, then checked, given its id
 * and rectangle, and shown on request before OnInitialUpdate runs.
 */
#include "platform/afx/dlg/CFormView.h"

#include "platform/win/WinError.h"

IMPLEMENT_DYNAMIC(CFormView, CDialog)

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void*)
{
    if (!pParentWnd || !::IsWindow(pParentWnd->GetSafeHwnd())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!CDialog::Create(m_nIDTemplate, pParentWnd))
        return FALSE;
    // The style comes from the template, so a popup is noticed only now and its window is taken
    // down again.
    if (!(GetStyle() & WS_CHILD)) {
        DestroyWindow();
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SetDlgCtrlID(static_cast<int>(nID));
    MoveWindow(&rect, FALSE);
    if (dwRequestedStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    OnInitialUpdate();
    return TRUE;
}
