#pragma once
// An edit box holding one real number: a value range with a rule for values outside it, a display precision,
// and an optional controller window (the dynamic slider) that hears of every change of the value and spans one
// of the edit's controller ranges. With an external value range (the allowed values lie outside [lower, upper])
// there are two controller ranges: range 1 above the upper limit, range 2 below the lower one.
//
// Messages (wParam the edit): to the parent WM_QV_END_MODIFY, WM_QV_VALIDATED, WM_QV_SET_FOCUS; to the
// controller WM_QV_UPDATE_CONTROLLER and WM_QV_SETUP_MODIFIED. A message goes only to a window that exists.
#include "generation/Generation.h"

#include "dialogs/base/UiMessages.h"
#include "platform/afx/dlg/CEdit.h"
#include "platform/gdi/CGdiObject.h"
#include "siblings/wqcore32/Range.h"

namespace ZQ {

class AFX_EXT_CLASS CQVEdit : public CEdit {
    DECLARE_DYNAMIC(CQVEdit)
public:
    // What a typed value outside the value range does.
    enum ERangeType {
        eRangeClamp = 0,  // becomes the nearest admissible value
        eRangeKeep = 1,   // stays as typed
        eRangeWiden = 2,  // widens the value range
    };

    // The background of a controlled edit with a controller, and without one.
    static constexpr COLORREF kControlledColor = RGB(200, 255, 200);
    static constexpr COLORREF kPlainColor = RGB(255, 255, 255);
    static constexpr short kDefaultPrecision = 4;
    // The full range, and the size beyond which a limit counts as unlimited when controller ranges are derived.
    static constexpr double kFullLimit = 1e307;
    static constexpr double kHugeLimit = 9e306;
    // The span a controller range gets where nothing bounds it.
    static constexpr double kDefaultSpan = 10.0;
    static constexpr double kTolerance = 1e-10;
    // Half a turn, and the lower end of a full angular controller range: -half a turn moved in by 2e-10 radians.
    static constexpr double kHalfTurnDegrees = 180.0;
    static constexpr double kHalfTurnRadians = 3.14159265358979;
    static constexpr double kFullTurnStartDegrees = -179.99999998854085;
    static constexpr double kFullTurnStartRadians = -3.14159265338979;

    CQVEdit();
    ~CQVEdit() override;

    // The edit that wParam names when it is a live CQVEdit; null for anything else.
    static CQVEdit* FromParam(WPARAM wParam);

    double GetVal() const { return m_dValue; }
    // Stores the value without showing it.
    void SetVal(double dValue) { m_dValue = dValue; }
    // bSave: reads the text into the value (the range rule applied); else shows the value. bNotify: the
    // controller hears of it.
    void UpdateData(int bSave, bool bNotify);
    void UpdateData(int bSave) { UpdateData(bSave, true); }
    // Notifies only while the parent window exists and is visible.
    void UpdateDataEx(int bSave);

    void SetRange(double dLower, double dUpper, bool bExternal, bool bDeriveControllerRanges);
    void SetRange(double dLower, double dUpper);
    void SetRange(const Range& range);
    void SetFullRange();
    void GetRange(double& dLower, double& dUpper) const;
    void GetRange(Range& range) const { range = m_range; }
    BOOL InRange(double d) const { return m_range.In(d); }
    void SetRangeType(ERangeType eType) { m_eRangeType = eType; }

    // 0 to kMaxPrecision (NumberText.h); any other precision is refused and the edit keeps its own.
    void SetPrecision(int nPrecision);
    int GetPrecision() const { return m_nPrecision; }
    void SetSencetivity(double dSensitivity);
    double GetSencetivity() const { return m_dSensitivity; }

    void SetController(CWnd* pController);
    CWnd* GetController() const { return m_pController; }
    void SetControlled(bool bControlled) { m_bControlled = bControlled; }
    bool IsControlled() const { return m_bControlled; }
    bool IsControllerOK() const { return m_bControlled && m_pController != nullptr; }
    void SetDynamic(bool bDynamic);
    void SetDynamic(bool bDynamicMin, bool bDynamicMax);
    bool IsDynamicMin() const;
    bool IsDynamicMax() const;
    void SetControllerRange(double dLower, double dUpper, bool bFirst);
    void SetControllerRange(Range range, bool bFirst);
    // The active controller range.
    void GetControllerRange(double& dLower, double& dUpper) const;
    const Range& GetControllerRange(bool bFirst) const { return bFirst ? m_controllerRange1 : m_controllerRange2; }
    bool IsFirstControllerRangeActive() const { return m_pActiveControllerRange == &m_controllerRange1; }
    bool HasTwoControllerRanges() const;
    bool InControllerRange(double d) const;
    void MakeValidControllerRange();
    bool UpdateControllerRange();
    void UpdateControllerRangeNotify();
    void UpdateController();

    // Binds the parent window and initialises; answers 1.
    BOOL Create(CWnd* pParentWnd);
    using CEdit::Create;
    void SetDelayValidation(bool bDelay) { m_bDelayValidation = bDelay; }
    CWnd* GetParentWindow() const { return m_pParentWnd; }

    // Takes the library-wide precision (the sensitivity stays).
    virtual void Init();
    // Tells the parent that a change ended (WM_QV_END_MODIFY).
    virtual void OnEndModify();

protected:
    void PreSubclassWindow() override;
    BOOL OnKillfocus();
    void OnSetFocus(CWnd* pOldWnd);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    LRESULT OnQVEndModify(WPARAM wParam, LPARAM lParam);

    // Sends to the window while it exists.
    static LRESULT SendTo(CWnd* pWnd, UINT nMsg, WPARAM wParam);
    LRESULT SendToParent(UINT nMsg) { return SendTo(m_pParentWnd, nMsg, reinterpret_cast<WPARAM>(this)); }
    LRESULT SendToController(UINT nMsg) { return SendTo(m_pController, nMsg, reinterpret_cast<WPARAM>(this)); }
    // The half turn of the value range's angular unit, and whether an external angular range holds it.
    double HalfTurn() const;
    bool ExternalAroundHalfTurn() const;

    ERangeType m_eRangeType = eRangeClamp;
    CWnd* m_pParentWnd = nullptr;
    CBrush m_brushControlled;
    CBrush m_brushPlain;
    double m_dValue = 0.0;
    bool m_bControlled = true;
    bool m_bDelayValidation = false;
    bool m_bControllerRangesSet = false;
    bool m_bDynamicMin = true;
    bool m_bDynamicMax = true;
    CWnd* m_pController = nullptr;
    Range m_range;
    Range m_controllerRange1;
    Range m_controllerRange2;
    Range* m_pActiveControllerRange = &m_controllerRange1;
    short m_nPrecision = kDefaultPrecision;
    double m_dSensitivity = 1e-4;
    bool m_bSensitivitySet = false;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
