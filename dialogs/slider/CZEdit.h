#pragma once
// A simple numeric edit with a pop-up slider strip (CBuddySliderDlg): the strip's track bar spans [lower, upper]
// in a count of positions, follows what is typed, and writes what it is moved to.
#include "generation/Generation.h"

#include "dialogs/slider/CBuddySliderDlg.h"
#include "platform/afx/dlg/CEdit.h"

namespace ZQ {

class CZEdit : public CEdit {
    DECLARE_DYNAMIC(CZEdit)
public:
    static constexpr short kDefaultPrecision = 4;
    static constexpr int kDefaultCount = 100;

    CZEdit();

    // Shows the value and moves the thumb while the window exists.
    void SetValue(double dValue);
    double GetValue() const { return m_dValue; }
    // 0 to kMaxPrecision (NumberText.h); others are refused.
    void SetPrecision(int nPrecision);
    int GetPosition() const { return m_nPosition; }
    CBuddySliderDlg& GetStrip() { return m_strip; }

    // Places the strip over the known parent's placeholder; FALSE when it is missing or cannot be placed.
    BOOL PlaceStrip();
    // Reads the parent again, then places the strip; always TRUE.
    BOOL PlaceStripAgain();
    // The strip's scroll: the position moves by the code, the value and text follow.
    void OnStripScroll(UINT nSBCode, UINT nPos);

protected:
    void PreSubclassWindow() override;
    void OnChange();
    BOOL OnKillfocus();

private:
    int ValueToPosition(double dValue) const;
    double PositionToValue(int nPosition) const;
    CWnd* TrackBar() const;
    void MoveThumb();
    void ShowValue();

    short m_nPrecision = kDefaultPrecision;
    CWnd* m_pParent = nullptr;
    int m_nPosition = -1;
    double m_dUpper = 20.0;
    double m_dValue = 0.0;
    CBuddySliderDlg m_strip;
    int m_nCount = kDefaultCount;
    double m_dLower = 0.0;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
