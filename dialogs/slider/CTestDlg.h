#pragma once
// The demonstration dialog (template IDD_QV_TEST) that wires the widgets together: a numeric edit and a
// transient one sharing the dynamic slider, an edit with a pop-up slider strip, and a read-only field that shows
// the value of the edit that last changed.
#include "generation/Generation.h"

#include "dialogs/base/CQVDialog.h"
#include "dialogs/edit/CQVEdit.h"
#include "dialogs/edit/CQVEditTransient.h"
#include "dialogs/slider/CSliderDyna.h"
#include "dialogs/slider/CZEdit.h"

namespace ZQ {

class AFX_EXT_CLASS CTestDlg : public CQVDialog {
    DECLARE_DYNAMIC(CTestDlg)
public:
    explicit CTestDlg(CWnd* pParent = nullptr);

    CQVEditTransient m_editTransient;
    CQVEdit m_edit;
    CSliderDyna m_slider;
    CZEdit m_zedit;
    double m_dValue = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnQVEditBoxChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQVEditEndModify(WPARAM wParam, LPARAM lParam);

private:
    void ShowValueOf(WPARAM wParam);

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
