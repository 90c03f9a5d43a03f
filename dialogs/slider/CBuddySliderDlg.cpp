/*
 * Passes events of a slider strip to the numeric edit it serves. Scrolls reach the edit's
 * OnStripScroll from the dialog's handler or from the track bar's reflected notification; OK and
 * Cancel go to the edit's parent as WM_COMMAND. Without m_pEdit nothing is forwarded.
 */
#include "generation/Generation.h"

#include "dialogs/slider/CBuddySliderDlg.h"

#include "dialogs/slider/CZEdit.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CBuddySliderDlg, CDialog)
IMPLEMENT_DYNAMIC(CBuddySlider, CSliderCtrl)

BEGIN_MESSAGE_MAP(CBuddySliderDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CBuddySliderDlg::OnOK()
{
    // CDialog::OnOK is left uncalled because it would end this dialog.
    if (CWnd* pParent = m_pEdit ? m_pEdit->GetParent() : nullptr)
        pParent->SendMessage(WM_COMMAND, IDOK, 0);
}

void CBuddySliderDlg::OnCancel()
{
    if (CWnd* pParent = m_pEdit ? m_pEdit->GetParent() : nullptr)
        pParent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CBuddySliderDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_pEdit)
        m_pEdit->OnStripScroll(nSBCode, nPos);
}

void CBuddySliderDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_ESCAPE)
        CDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CBuddySlider::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The low word holds the scroll code, the high word the thumb position, which is thus limited
    // to 16 bits.
    if (message == WM_HSCROLL && m_pEdit && IsKindOf(RUNTIME_CLASS(CSliderCtrl)))
        m_pEdit->OnStripScroll(LOWORD(wParam), HIWORD(wParam));
    return CSliderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

}  // namespace ZQ
