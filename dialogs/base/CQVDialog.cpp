/*
 * Hosts child dialogs over placeholder controls and creates windows on demand. SetChildCount makes
 * room, SetChild fills the entries, and OnInitDialog then places each child and passes on the
 * slider master, so children have to be set before the host's window is created. The remembered
 * m_pParent, which need not be the real parent window, receives the vertical scroll messages.
 */
#include "generation/Generation.h"

#include "dialogs/base/CQVDialog.h"

#include "platform/afx/wnd/WndApi.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CQVDialog, CDialog)

BEGIN_MESSAGE_MAP(CQVDialog, CDialog)
    ON_MESSAGE(WM_QV_END_MODIFY, OnEndModify)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_QV_SET_FOCUS, OnQVSetFocus)
    ON_MESSAGE(WM_QV_CHILD_MODIFIED, OnChildModifiedMgs)
END_MESSAGE_MAP()

CQVDialog::CQVDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nTemplateId(nIDTemplate), m_pParent(pParent)
{
}

CQVDialog::~CQVDialog() = default;

EIterResult CQVDialog::DoVerb(DWORD_PTR, DWORD) { return eIterGoOn; }

void CQVDialog::OnChildModified(CQVDialog*, UINT) {}

void CQVDialog::SetChildCount(int n, bool bClear)
{
    if (n < 0)
        n = 0;
    // The new array starts out null, so only the entries within the old count need copying.
    if (m_nChildCapacity < n) {
        auto apGrown = std::make_unique<CQVDialog*[]>(static_cast<std::size_t>(n));
        for (int i = 0; i < m_nChildren; ++i)
            apGrown[static_cast<std::size_t>(i)] = m_apChildren[static_cast<std::size_t>(i)];
        m_apChildren = std::move(apGrown);
        m_nChildCapacity = n;
    }
    // Shrinking leaves the entries beyond the count in the array: going from 5 to 2 and back to 5
    // without bClear shows entries 2 to 4 as they were.
    m_nChildren = n;
    if (bClear)
        for (int i = 0; i < n; ++i)
            m_apChildren[static_cast<std::size_t>(i)] = nullptr;
}

BOOL CQVDialog::SetChild(int i, CQVDialog* pChild, UINT nPlaceholderId)
{
    if (!pChild || i < 0 || i >= m_nChildren)
        return FALSE;
    pChild->m_nPlaceholderId = nPlaceholderId;
    m_apChildren[static_cast<std::size_t>(i)] = pChild;
    return TRUE;
}

CQVDialog* CQVDialog::GetChild(int i) const
{
    return i >= 0 && i < m_nChildren ? m_apChildren[static_cast<std::size_t>(i)] : nullptr;
}

BOOL CQVDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < m_nChildren; ++i) {
        CQVDialog* pChild = m_apChildren[static_cast<std::size_t>(i)];
        if (!pChild)
            continue;
        // The result is not looked at, so one child that cannot be placed does not keep the others
        // from being placed. Each child gets the slider master held at this moment; a later
        // AttachSliderMaster on the host does not reach it.
        pChild->CreateAsChild(this, pChild->m_nPlaceholderId);
        pChild->AttachSliderMaster(m_pSliderMaster);
    }
    return TRUE;
}

BOOL CQVDialog::CreateAsChild(CWnd* pParent, UINT nPlaceholderId)
{
    if (!pParent || !::IsWindow(pParent->GetSafeHwnd()))
        return FALSE;
    m_pParent = pParent;
    if (m_hWnd)
        ShowWindow(SW_SHOW);
    else if (!Create(m_nTemplateId, pParent))
        return FALSE;
    CWnd* pPlaceholder = pParent->GetDlgItem(static_cast<int>(nPlaceholderId));
    if (!pPlaceholder)
        return FALSE;
    CRect rc;
    // GetWindowRect answers screen coordinates, while MoveWindow on a child expects those of the
    // parent's client area, hence the conversion between them.
    pPlaceholder->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    MoveWindow(&rc, TRUE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CQVDialog::CreateChild(CWnd* pParent)
{
    if (!pParent || !::IsWindow(pParent->GetSafeHwnd()))
        return FALSE;
    m_pParent = pParent;
    // A window that already exists counts as success and is not created a second time.
    return m_hWnd || Create(m_nTemplateId, pParent);
}

BOOL CQVDialog::Edit(CWnd* pWnd)
{
    // Create gets no parent, but the window is remembered here so that OnVScroll can still report
    // to it.
    m_pParent = pWnd;
    if (!m_hWnd && !Create(m_nTemplateId, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

// The handle is tested first: before creation there is no style to read, and the answer is FALSE.
BOOL CQVDialog::IsChild() const { return m_hWnd && (GetStyle() & WS_CHILD) != 0; }

void CQVDialog::OnOK()
{
    if (!IsChild())
        CDialog::OnOK();
}

void CQVDialog::OnCancel()
{
    if (!IsChild())
        CDialog::OnCancel();
}

LRESULT CQVDialog::OnEndModify(WPARAM, LPARAM) { return 1; }

void CQVDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The remembered parent may have lost its window by now, so it is checked before each send.
    // The message is packed as WM_VSCROLL carries it: code in the low word, position in the high
    // word, and a null handle when no scroll bar control sent it.
    if (m_pParent && ::IsWindow(m_pParent->GetSafeHwnd()))
        m_pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos),
                               reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr));
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CQVDialog::OnChildModifiedMgs(WPARAM wParam, LPARAM lParam)
{
    // The sender puts its dialog pointer in wParam and the change code in lParam.
    OnChildModified(reinterpret_cast<CQVDialog*>(wParam), static_cast<UINT>(lParam));
    return 1;
}

void CQVDialog::Unregister()
{
    if (!m_pEditorList)
        return;
    // A dialog that is not in the list gives a null position, and the list stays as it is.
    if (POSITION pos = m_pEditorList->Find(this))
        m_pEditorList->RemoveAt(pos);
}

}  // namespace ZQ
