/*
 * Binds four controls to the dialog's members, gives them starting values and ranges, and mirrors
 * one edit's value in a field. Both notifications carry the edit in wParam and end in ShowValueOf,
 * which reads the value from the edit itself, not from its text.
 */
#include "generation/Generation.h"

#include "dialogs/slider/CTestDlg.h"


#include "dialogs/UiResources.h"
#include "platform/afx/dlg/CDataExchange.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CTestDlg, CQVDialog)

BEGIN_MESSAGE_MAP(CTestDlg, CQVDialog)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_QV_EDITBOX_CHANGED, OnQVEditBoxChanged)
    ON_MESSAGE(WM_QV_END_MODIFY, OnQVEditEndModify)
END_MESSAGE_MAP()

namespace {

// The value field's format.
constexpr const char* kValueFormat = "%9.4f";

// Binds the control once, as the framework's control exchange does.
void BindControl(CDataExchange* pDX, UINT nID, CWnd& control)
{
    // DoDataExchange runs again on each UpdateData, so a control that already has its window must
    // be skipped: it can be subclassed only once.
    if (!control.m_hWnd)
        control.SubclassDlgItem(nID, pDX->m_pDlgWnd);
}

}  // namespace

CTestDlg::CTestDlg(CWnd* pParent) : CQVDialog(IDD_QV_TEST, pParent) {}

void CTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CQVDialog::DoDataExchange(pDX);
    BindControl(pDX, IDC_TEST_EDIT_TRANSIENT, m_editTransient);
    BindControl(pDX, IDC_TEST_EDIT, m_edit);
    BindControl(pDX, IDC_TEST_SLIDER, m_slider);
    BindControl(pDX, IDC_TEST_ZEDIT, m_zedit);
    DDX_Text(pDX, static_cast<int>(IDC_TEST_VALUE), m_dValue);
    if (!pDX->m_bSaveAndValidate) {
        m_edit.UpdateData(FALSE);
        m_editTransient.UpdateData(FALSE);
    }
}

BOOL CTestDlg::OnInitDialog()
{
    CQVDialog::OnInitDialog();
    AttachSliderMaster(&m_slider);
    m_zedit.SetValue(2.5);
    m_edit.SetVal(2.0);
    m_edit.SetDynamic(true, true);
    m_edit.SetControllerRange(0.0, 10.0, true);
    m_editTransient.SetRange(-20.0, 20.0);
    m_editTransient.SetVal(0.0);
    SetCurrent(&m_edit);
    // Comes last so that the load branch of DoDataExchange refreshes both edits after their values
    // and ranges are set.
    UpdateData(FALSE);
    return TRUE;
}

void CTestDlg::ShowValueOf(WPARAM wParam)
{
    if (!wParam)
        return;
    CQVEdit* pEdit = CQVEdit::FromParam(wParam);
    if (!pEdit)
        return;
    // Kept in the member as well as shown, so that a later UpdateData(FALSE) writes this value to
    // the field and not an older one.
    m_dValue = pEdit->GetVal();
    // Format sizes the text by the result: a value may have hundreds of digits before the point.
    CString text;
    text.Format(kValueFormat, m_dValue);
    SetDlgItemText(static_cast<int>(IDC_TEST_VALUE), text);
}

LRESULT CTestDlg::OnQVEditBoxChanged(WPARAM wParam, LPARAM)
{
    ShowValueOf(wParam);
    return 1;
}

LRESULT CTestDlg::OnQVEditEndModify(WPARAM wParam, LPARAM)
{
    ShowValueOf(wParam);
    return 1;
}

}  // namespace ZQ
