/*
 * Drops the value to 0 once a change ends or the focus leaves.
 */
#include "generation/Generation.h"

#include "dialogs/edit/CQVEditTransient.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CQVEditTransient, CQVEdit)

BEGIN_MESSAGE_MAP(CQVEditTransient, CQVEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CQVEditTransient::Init()
{
    CQVEdit::Init();
    m_dValue = 0.0;
}

void CQVEditTransient::OnEndModify()
{
    // Sent before the reset, while the parent can still read the value.
    SendToParent(WM_QV_END_MODIFY);
    m_dValue = 0.0;
    UpdateData(FALSE);
}

void CQVEditTransient::OnKillFocus(CWnd* pNewWnd)
{
    // The base handling raises EN_KILLFOCUS, which validates the typed value first.
    CQVEdit::OnKillFocus(pNewWnd);
    m_dValue = 0.0;
    UpdateData(FALSE);
}

}  // namespace ZQ
