#pragma once
// The pop-up slider strip of a CZEdit (template IDD_QV_BUDDY_SLIDER): a track bar between two labels, placed
// by the edit over a placeholder of the edit's parent. Its scrolls go to the edit; Enter and Escape reach the
// edit's parent as its OK and Cancel instead of closing the strip.
#include "generation/Generation.h"

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/CSliderCtrl.h"

namespace ZQ {

class CZEdit;

class CBuddySliderDlg : public CDialog {
    DECLARE_DYNAMIC(CBuddySliderDlg)
public:
    CBuddySliderDlg() = default;

    CZEdit* m_pEdit = nullptr;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy) { CDialog::OnSize(nType, cx, cy); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};

// A track bar whose reflected scroll notifications go to its CZEdit before the base handling.
class CBuddySlider : public CSliderCtrl {
    DECLARE_DYNAMIC(CBuddySlider)
public:
    CZEdit* m_pEdit = nullptr;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

}  // namespace ZQ
