#pragma once
// A track bar that edits the value of one numeric edit at a time, its client. It spans the client's active
// controller range (the shown range), shows that range's ends in two labels, and floats: while the thumb is held
// in the outer zone at either end (below P0 or above P1 of Pmax positions), a timer moves the value on past the
// shown range, up to the client's value range, faster the nearer the thumb is to the end.
//
// Positions map to values over the shown range: value -> P0 + (P1 - P0) * fraction; position -> value with the
// outer zones counted only at an end where the shown range has reached the value range's limit.
//
// Messages: WM_QV_UPDATE_CONTROLLER and WM_QV_SETUP_MODIFIED from the client; WM_QV_END_MODIFY to the client
// when floating stops; WM_TIMER and WM_VSCROLL passed on to the client's parent.
#include "generation/Generation.h"

#include "dialogs/slider/CSliderDynaBuddyHandler.h"
#include "platform/afx/dlg/CSliderCtrl.h"
#include "platform/afx/dlg/CStatic.h"
#include "siblings/wqcore32/Range.h"

namespace ZQ {

class CQVEdit;

class AFX_EXT_CLASS CSliderDyna : public CSliderCtrl {
    DECLARE_DYNAMIC(CSliderDyna)
public:
    static constexpr UINT_PTR kFloatTimerId = 5;
    static constexpr int kPositionCount = 120;
    static constexpr int kInnerStart = 12;
    static constexpr int kInnerEnd = 108;
    static constexpr int kMsPerPosition = 10;
    static constexpr double kFloatIncrement = 0.2;
    static constexpr short kDefaultLabelPrecision = 3;
    // Label ends beyond these are shown as "inf" and "-inf".
    static constexpr double kLabelInfinity = 100000.0;
    // A label text longer than the precision and this is not shown.
    static constexpr int kLabelSlack = 7;
    static constexpr int kLabelWidth = 35;
    static constexpr int kLabelHeight = 12;
    static constexpr UINT kMinLabelId = 0xFF00;
    static constexpr UINT kMaxLabelId = 0xFF01;
    static constexpr double kTolerance = 1e-10;

    CSliderDyna();
    // Lets go of the client and of host-supplied labels (their windows stay).
    ~CSliderDyna() override;

    void SetClient(CQVEdit* pEdit);
    CQVEdit* GetClient() const { return m_pClient; }
    BOOL IsTheActiveElem(CQVEdit* pEdit) const { return pEdit && pEdit == m_pClient; }
    // Refreshes the labels when there is a client.
    void Update();

    double GetVal() const { return m_dValue; }
    void SetVal(double dValue);
    // The shown range only; nothing is redisplayed.
    void SetValRange(double dLower, double dUpper) { m_shownRange.Set(dLower, dUpper); }
    const Range& GetShownRange() const { return m_shownRange; }
    const Range& GetValueRange() const { return m_valueRange; }
    BOOL InRange(double d) const { return m_valueRange.In(d); }
    double PosnToVal(int nPosn) const;
    int ValToPosn(double dValue) const;
    // Moves the thumb to the value's position and answers it.
    int UpdatePosn();
    // Every move of the thumb comes here.
    void SetCurPosn(int nPosn);
    void ResorePrevPosn() { SetCurPosn(m_nPrevPosn); }
    int GetPrevPosn() const { return m_nPrevPosn; }
    // bSave: the value from the thumb's position; else the thumb from the value.
    void UpdateData(bool bSave);
    // Starts the float timer for the position, or stops it.
    void SetTimer(int nPosn);
    // -1 floating down, +1 up, 0 idle.
    int GetFloatDirection() const { return m_nFloatDirection; }
    void OnFloatStopped(bool bDown);

    void Init();
    void CreateMinMaxDisplay();
    void UpdateMinMaxDisplay();
    void AttachMinMaxCtrl(UINT nMinId, UINT nMaxId);
    CStatic& GetMinLabel() { return m_minLabel; }
    CStatic& GetMaxLabel() { return m_maxLabel; }
    // The slider and both labels.
    void Enable(BOOL bEnable);
    void Show(BOOL bShow);
    void SetDynamic(bool bDynamic) { m_bDynamicMin = m_bDynamicMax = bDynamic; }
    void SetDynamic(bool bDynamicMin, bool bDynamicMax);

    // With WS_GROUP, the window before the slider unless it starts a group itself; else null.
    CWnd* GetBuddyControl() const;
    void AttachBuddy();
    CSliderDynaBuddyHandler& GetBuddyHandler() { return m_buddyHandler; }

    BOOL IsValid() const;
    // The shown range holds the value (closed, no tolerance).
    BOOL IsValidInit() const;
    int IsHorizontal() const { return 0; }
    // The inner zone's ends are marked on the track bar.
    BOOL AreTicsPlaced() const { return m_bTicsPlaced; }

protected:
    friend class CSliderDynaBuddyHandler;

    // The shown range moved, width kept, to hold the value at its nearer end; or so that the value is its lower
    // end (bLower) or upper end.
    void UpdateFloatingRange();
    void UpdateFloatingRange(bool bLower);

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    LRESULT OnUpdateController(WPARAM wParam, LPARAM lParam);
    LRESULT OnQVEditSetupModified(WPARAM wParam, LPARAM lParam);

private:
    // The client, unless it was destroyed meanwhile (the slider then has none).
    CQVEdit* Client();
    // The float timer's period for a position in an outer zone; 0 inside.
    int FloatDelay(int nPosn) const;
    void KillFloatTimer();
    void StartFloatTimer(int nDelay);
    // The client takes the slider's value and shows it.
    void TellClient();
    void ReadClientSetup();
    void TakeClientValue();
    bool IsFloating() const { return m_nFloatDirection != 0; }
    void MoveShownRangeToValue();

    Range m_shownRange;
    Range m_valueRange;
    double m_dValue = 0.0;
    int m_bShowLabels = 1;
    short m_nLabelPrecision = kDefaultLabelPrecision;
    bool m_bFreeMode = false;
    bool m_bDynamicMin = true;
    bool m_bDynamicMax = true;
    CStatic m_maxLabel;
    CStatic m_minLabel;
    int m_nPrevPosn = 0;
    int m_bTicsPlaced = 0;
    double m_dFloatIncrement = kFloatIncrement;
    int m_nFloatDirection = 0;
    int m_nPmax = kPositionCount;
    int m_nP0 = kInnerStart;
    int m_nP1 = kInnerEnd;
    UINT_PTR m_nTimerId = 0;
    int m_nMsPerPosn = kMsPerPosition;
    CQVEdit* m_pClient = nullptr;
    CSliderDynaBuddyHandler m_buddyHandler;
    UINT m_nMaxLabelCtrlId = 0;
    UINT m_nMinLabelCtrlId = 0;
    // Set while a scroll notification is passed on to the client's parent, which reflects it back here.
    bool m_bPassingScrollOn = false;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
