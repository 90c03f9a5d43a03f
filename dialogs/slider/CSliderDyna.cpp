/*
 * Maps a slider's thumb to a value within a shown range, which is a window onto the wider range
 * its client edit permits. Between two inner marks the thumb sets the value directly; beyond them
 * a timer steps the value on, and the shown range follows afterwards. SetClient attaches an edit
 * and reads its setup. Scroll notifications then run through OnChildNotify and OnVScroll to
 * SetCurPosn, which writes to the client or starts the timer. Code that uses m_pClient asks
 * Client() first, since that drops a pointer no longer accepted as an edit.
 */
#include "generation/Generation.h"

#include "dialogs/slider/CSliderDyna.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/base/NumberText.h"
#include "dialogs/edit/CQVEdit.h"
#include "platform/win/ScopedValue.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CSliderDyna, CSliderCtrl)

BEGIN_MESSAGE_MAP(CSliderDyna, CSliderCtrl)
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_QV_UPDATE_CONTROLLER, OnUpdateController)
    ON_MESSAGE(WM_QV_SETUP_MODIFIED, OnQVEditSetupModified)
END_MESSAGE_MAP()

CSliderDyna::CSliderDyna() : m_shownRange(0.0, 20.0) {}

CSliderDyna::~CSliderDyna()
{
    KillFloatTimer();
    m_buddyHandler.HookWindow(nullptr);
    // The client must let go of its controller here, or it would keep a pointer to a destroyed
    // slider.
    if (Client())
        m_pClient->SetController(nullptr);
    // A non-zero id means the label was bound to a control the parent already had, so that control
    // is detached.
    if (m_nMinLabelCtrlId)
        m_minLabel.UnsubclassWindow();
    if (m_nMaxLabelCtrlId)
        m_maxLabel.UnsubclassWindow();
}

// ---- client ------------------------------------------------------------------------------------------------

CQVEdit* CSliderDyna::Client()
{
    // The stored pointer is checked on each call and cleared when FromParam refuses it. Callers
    // therefore ask again after sending messages, during which the edit may have gone.
    if (m_pClient && !CQVEdit::FromParam(reinterpret_cast<WPARAM>(m_pClient)))
        m_pClient = nullptr;
    return m_pClient;
}

// Lets the previous edit go, then adopts the new one if it reports itself controlled once
// SetController has run. A null or refusing edit leaves the slider disabled and without a client.
void CSliderDyna::SetClient(CQVEdit* pEdit)
{
    if (Client() && m_pClient != pEdit)
        m_pClient->SetController(nullptr);
    if (pEdit) {
        pEdit->SetController(this);
        if (pEdit->IsControlled()) {
            m_pClient = pEdit;
            ReadClientSetup();
            // The marks cut a tenth off each end: an m_nPmax of 100 gives 10 and 90. They are set
            // before TakeClientValue, whose position arithmetic reads both.
            m_nP0 = m_nPmax / 10;
            m_nP1 = m_nPmax - m_nP0;
            TakeClientValue();
            // A shown range of almost no width gives the thumb nothing to choose from. The client
            // stays attached, but the window remains disabled as ReadClientSetup left it.
            if (m_shownRange.GetLength() < kTolerance)
                return;
            if (m_hWnd)
                SetPos(ValToPosn(m_dValue));
            Enable(TRUE);
            return;
        }
    }
    Enable(FALSE);
    m_pClient = nullptr;
}

void CSliderDyna::Update()
{
    if (Client())
        UpdateMinMaxDisplay();
}

// Needs a live client, which its callers make sure of. Both ranges and the dynamic flags are
// copied, so a later change in the edit counts only once WM_QV_SETUP_MODIFIED brings control back
// here.
void CSliderDyna::ReadClientSetup()
{
    m_pClient->GetRange(m_valueRange);
    double dLower = 0.0;
    double dUpper = 0.0;
    m_pClient->GetControllerRange(dLower, dUpper);
    m_shownRange.Set(dLower, dUpper);
    m_bDynamicMin = m_pClient->IsDynamicMin();
    m_bDynamicMax = m_pClient->IsDynamicMax();
    UpdateMinMaxDisplay();
    if (m_hWnd)
        EnableWindow(m_shownRange.GetLength() >= kTolerance);
}

void CSliderDyna::TakeClientValue()
{
    SetVal(m_pClient->GetVal());
    m_bDynamicMin = m_pClient->IsDynamicMin();
    m_bDynamicMax = m_pClient->IsDynamicMax();
    TellClient();
    // During a float the thumb stays where it is; otherwise it moves to the position of the new
    // value.
    if (!IsFloating() && m_hWnd)
        UpdatePosn();
}

LRESULT CSliderDyna::OnQVEditSetupModified(WPARAM, LPARAM)
{
    if (Client())
        ReadClientSetup();
    return 1;
}

LRESULT CSliderDyna::OnUpdateController(WPARAM, LPARAM)
{
    if (Client())
        TakeClientValue();
    return 1;
}

void CSliderDyna::TellClient()
{
    // Without a client the value just stays in the slider, which is how free mode works.
    if (!Client())
        return;
    m_pClient->SetVal(m_dValue);
    m_pClient->UpdateData(FALSE, false);
}

// ---- value and position ------------------------------------------------------------------------------------

void CSliderDyna::MoveShownRangeToValue()
{
    // A value outside the range drags the nearer end along and the length is kept: 0 to 20 with
    // the value 25 becomes 5 to 25.
    if (m_shownRange.In(m_dValue))
        return;
    UpdateFloatingRange(m_dValue < m_shownRange.GetMin());
    UpdateMinMaxDisplay();
}

void CSliderDyna::SetVal(double dValue)
{
    m_dValue = dValue;
    MoveShownRangeToValue();
    // Computed after the shown range has moved, since the position depends on that range.
    m_nPrevPosn = ValToPosn(dValue);
    if (m_hWnd)
        TellClient();
}

void CSliderDyna::UpdateFloatingRange()
{
    if (!m_shownRange.In(m_dValue))
        UpdateFloatingRange(m_dValue < m_shownRange.GetMin());
}

void CSliderDyna::UpdateFloatingRange(bool bLower) { m_shownRange.SetLimitKeepLength(bLower ? 0 : 1, m_dValue); }

int CSliderDyna::ValToPosn(double dValue) const
{
    const double dWidth = m_shownRange.GetLength();
    // Written as a negation so that a NaN width also ends here and not in the division.
    if (!(dWidth >= kTolerance))
        return m_nP0;
    // With marks 10 and 90 and a shown range of 0 to 20, the value 5 gives 10 + 80 * 5 / 20 = 30.
    const double dPosn = m_nP0 + std::trunc((m_nP1 - m_nP0) * (dValue - m_shownRange.GetMin()) / dWidth);
    // A value far outside the shown range still maps to a position an int holds.
    return static_cast<int>(std::clamp(dPosn, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

double CSliderDyna::PosnToVal(int nPosn) const
{
    const double dLower = m_shownRange.GetMin();
    const double dUpper = m_shownRange.GetMax();
    // Where the shown range already touches the permitted limit there is nothing to float to, so
    // the outer zone at that end joins the direct mapping. With a permitted range of 0 to 100, 0
    // to 20 shown, m_nPmax 100 and marks 10 and 90, c0 is 0 and c1 is 90, so position 45 gives 10.
    const int c0 = std::fabs(dLower - m_valueRange.GetMin()) <= kTolerance ? 0 : m_nP0;
    const int c1 = std::fabs(dUpper - m_valueRange.GetMax()) <= kTolerance ? m_nPmax : m_nP1;
    // Equal ends would divide by zero below.
    if (c1 == c0)
        return dLower;
    return (nPosn - c0) * (dUpper - dLower) / (c1 - c0) + dLower;
}

int CSliderDyna::UpdatePosn()
{
    const int nPosn = ValToPosn(m_dValue);
    if (m_hWnd)
        SetPos(nPosn);
    return nPosn;
}

// Follows the sense of CWnd::UpdateData: true reads the thumb into the value, false places the
// thumb from the value.
void CSliderDyna::UpdateData(bool bSave)
{
    if (bSave)
        m_dValue = PosnToVal(GetPos());
    else
        UpdatePosn();
}

// The deeper the thumb is in an outer zone, the shorter the wait. With m_nPmax 100 and m_nP1 90,
// position 91 waits 10 times m_nMsPerPosn and position 100 just once that. Zero means the thumb is
// between the marks, where no timer runs.
int CSliderDyna::FloatDelay(int nPosn) const
{
    if (nPosn > m_nP1)
        return (m_nPmax - nPosn + 1) * m_nMsPerPosn;
    if (nPosn < m_nP0)
        return (nPosn + 1) * m_nMsPerPosn;
    return 0;
}

void CSliderDyna::KillFloatTimer()
{
    if (m_nTimerId && m_hWnd)
        KillTimer(m_nTimerId);
    // Cleared even when the window is gone, so no old id is left behind.
    m_nTimerId = 0;
}

void CSliderDyna::StartFloatTimer(int nDelay)
{
    // The qualified name is needed because this class's own SetTimer hides the one of CWnd. The id
    // is recorded only if the timer really started.
    if (m_hWnd && CWnd::SetTimer(kFloatTimerId, static_cast<UINT>(nDelay)))
        m_nTimerId = kFloatTimerId;
}

void CSliderDyna::SetTimer(int nPosn)
{
    const int nDelay = FloatDelay(nPosn);
    KillFloatTimer();
    if (nDelay && m_nFloatDirection)
        StartFloatTimer(nDelay);
}

// Decides whether a thumb position sets the value or starts a float. A thumb in an outer zone,
// with permitted range left beyond the shown end, gets a direction and a timer. A thumb that was
// in the zone before and no longer floats makes the shown range catch up with the value reached.
void CSliderDyna::SetCurPosn(int nPosn)
{
    if (!Client() && !m_bFreeMode)
        return;
    const double dLimitLow = m_valueRange.GetMin();
    const double dLimitHigh = m_valueRange.GetMax();
    m_nFloatDirection = 0;
    if (nPosn < m_nP0 && m_shownRange.GetMin() > dLimitLow + kTolerance) {
        m_nFloatDirection = -1;
    } else if (m_nPrevPosn < m_nP0 && m_shownRange.GetMin() > dLimitLow) {
        // The value the float arrived at becomes the lower end, so the position is converted below
        // against the moved range.
        UpdateFloatingRange(true);
        UpdateMinMaxDisplay();
    }
    int nDelay = FloatDelay(nPosn);
    KillFloatTimer();
    if (nDelay && m_nFloatDirection)
        StartFloatTimer(nDelay);

    // The upper end gets the same treatment. If neither branch is taken, nDelay and the direction
    // still hold the lower end's result, and the restart below sets the same timer again.
    if (nPosn > m_nP1 && m_shownRange.GetMax() < dLimitHigh - kTolerance) {
        m_nFloatDirection = 1;
        nDelay = (m_nPmax - nPosn + 1) * m_nMsPerPosn;
    } else if (m_nPrevPosn > m_nP1 && m_shownRange.GetMax() < dLimitHigh) {
        UpdateFloatingRange(false);
        UpdateMinMaxDisplay();
        nDelay = FloatDelay(nPosn);
    }
    KillFloatTimer();
    if (nDelay && m_nFloatDirection)
        StartFloatTimer(nDelay);

    // While a float runs, the timer changes the value and the thumb position does not.
    if (!IsFloating()) {
        m_dValue = PosnToVal(nPosn);
        TellClient();
    }
    // Stored last, because the tests above compare against the position before this move.
    m_nPrevPosn = nPosn;
}

// Each tick moves the value one increment in the float's direction. A step out of the permitted
// range is replaced by the best match within it and ends the float.
void CSliderDyna::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFloatTimerId || !Client()) {
        Default();
        return;
    }
    const double dCandidate = m_dValue + m_nFloatDirection * m_dFloatIncrement;
    if (m_valueRange.In(dCandidate)) {
        m_dValue = dCandidate;
    } else {
        m_dValue = m_valueRange.GetBestMatch(dCandidate);
        OnFloatStopped(m_nFloatDirection < 0);
    }
    TellClient();
    // Asked again because telling the client can run other code, which may have done away with the
    // edit.
    if (Client()) {
        CWnd* pParent = m_pClient->GetParentWindow();
        if (pParent && ::IsWindow(pParent->GetSafeHwnd()))
            pParent->SendMessage(WM_TIMER, nIDEvent, 0);
    }
    Default();
}

// Stops the timer and clears the direction before the range moves; the client hears of the end
// last, when the slider is already in its final state.
void CSliderDyna::OnFloatStopped(bool)
{
    KillFloatTimer();
    m_nFloatDirection = 0;
    MoveShownRangeToValue();
    UpdateMinMaxDisplay();
    if (Client() && m_pClient->GetSafeHwnd())
        m_pClient->SendMessage(WM_QV_END_MODIFY, reinterpret_cast<WPARAM>(this), 0);
}

// ---- scrolling ---------------------------------------------------------------------------------------------

void CSliderDyna::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Steps start from the thumb's present position, while OnVScroll starts from the last one
    // handled. Codes not listed, SB_ENDSCROLL among them, change nothing.
    int nPosn = GetPos();
    switch (nSBCode) {
    case SB_LINELEFT: nPosn = std::max(nPosn - 1, 0); break;
    case SB_LINERIGHT: nPosn = std::min(nPosn + 1, m_nPmax); break;
    case SB_PAGELEFT:
    case SB_PAGERIGHT: {
        if (!pScrollBar)
            return;
        const int nPage = static_cast<int>(pScrollBar->SendMessage(TBM_GETPAGESIZE));
        nPosn = nSBCode == SB_PAGELEFT ? std::max(nPosn - nPage, 0) : std::min(nPosn + nPage, m_nPmax);
        break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nPosn = static_cast<int>(nPos); break;
    case SB_LEFT: nPosn = 0; break;
    case SB_RIGHT: nPosn = m_nPmax; break;
    default: return;
    }
    SetCurPosn(nPosn);
}

// Serves horizontal sliders as well, since OnChildNotify sends WM_HSCROLL here; this works because
// the horizontal codes have the same values as the vertical ones. After the move the message is
// passed on to the client's parent.
void CSliderDyna::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int nPosn = m_nPrevPosn;
    switch (nSBCode) {
    case SB_LINEUP:
        if (nPosn > 0)
            --nPosn;
        break;
    case SB_LINEDOWN:
        if (nPosn < m_nPmax)
            ++nPosn;
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        if (pScrollBar) {
            const int nPage = static_cast<int>(pScrollBar->SendMessage(TBM_GETPAGESIZE));
            nPosn = nSBCode == SB_PAGEUP ? std::max(nPosn - nPage, 0) : std::min(nPosn + nPage, m_nPmax);
        }
        break;
    case SB_TOP: nPosn = 0; break;
    case SB_BOTTOM: nPosn = m_nPmax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nPosn = static_cast<int>(nPos); break;
    case SB_ENDSCROLL:
        if (Client())
            m_pClient->OnEndModify();
        break;
    default: break;
    }
    // The end of a move changes no position (and the client may have moved the thumb meanwhile).
    if (nSBCode != SB_ENDSCROLL && nPosn != m_nPrevPosn)
        SetCurPosn(nPosn);
    if (!Client())
        return;
    CWnd* pParent = m_pClient->GetParentWindow();
    if (!pParent || !::IsWindow(pParent->GetSafeHwnd()))
        return;
    // While the flag is set, OnChildNotify ignores the copy that the client's parent may reflect
    // back, which would otherwise be handled as a second move.
    const platform::ScopedValue passingOn(m_bPassingScrollOn, true);
    pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos),
                         reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr));
}

BOOL CSliderDyna::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        // One move, one handling: copies of the notification passed on (ours to the client's parent, a dialog's
        // to its own parent) come back reflected by those windows; only the one our parent reflects counts.
        CWnd* pParent = GetParent();
        if (m_bPassingScrollOn || !pParent || AfxGetCurrentMessage()->hwnd != pParent->GetSafeHwnd())
            return TRUE;
        OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    }
    return CSliderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- look --------------------------------------------------------------------------------------------------

void CSliderDyna::PreSubclassWindow()
{
    // MFC calls this for created and subclassed windows alike once the handle is attached, so Init
    // runs either way.
    CSliderCtrl::PreSubclassWindow();
    Init();
}

void CSliderDyna::Init()
{
    CreateMinMaxDisplay();
    // With a dynamic end the thumb may travel the whole track and so enter the outer zones.
    // Otherwise the track ends at the marks and a float cannot be reached by dragging.
    if (m_bDynamicMin || m_bDynamicMax) {
        SetRange(0, m_nPmax, FALSE);
        // Only the ends' tics: marks at the inner zone's ends show where floating starts.
        if (SendMessage(TBM_GETNUMTICS) == 2) {
            SendMessage(TBM_CLEARTICS, FALSE);
            m_bTicsPlaced = SendMessage(TBM_SETTIC, 0, m_nP0) && SendMessage(TBM_SETTIC, 0, m_nP1);
        }
    } else {
        SetRange(m_nP0, m_nP1, FALSE);
    }
}

// Stores the flags without touching the track: Init reads them when the window is attached, and a
// client's own flags replace them.
void CSliderDyna::SetDynamic(bool bDynamicMin, bool bDynamicMax)
{
    m_bDynamicMin = bDynamicMin;
    m_bDynamicMax = bDynamicMax;
}

// Takes effect if called before the labels are bound. An id of 0 has the label created instead of
// taken from the parent.
void CSliderDyna::AttachMinMaxCtrl(UINT nMinId, UINT nMaxId)
{
    m_nMinLabelCtrlId = nMinId;
    m_nMaxLabelCtrlId = nMaxId;
}

void CSliderDyna::CreateMinMaxDisplay()
{
    CWnd* pParent = GetParent();
    if (!m_bShowLabels || !pParent)
        return;
    CRect rc;
    GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    // Pixels from the left edge to the lower mark: a slider 200 wide with m_nP0 10 and m_nPmax 100
    // gives 20.
    const int d = rc.Width() * m_nP0 / m_nPmax;
    CPoint ptMin = rc.TopLeft();
    CPoint ptMax;
    // The style bit picks the layout. With it both labels start at the slider's bottom edge;
    // without it the minimum starts 12 above the top and the maximum 2 above the bottom, from -12
    // + height + 10.
    if (GetExStyle() & WS_EX_NOPARENTNOTIFY) {
        ptMin.Offset(d - 20, rc.Height());
        ptMax = ptMin;
        ptMax.Offset(d - 10, 0);
    } else {
        ptMin.Offset(2, -12);
        ptMax = ptMin;
        ptMax.Offset(0, rc.Height() + 10);
    }
    const auto bind = [&](CStatic& label, UINT nCtrlId, const CPoint& pt, LPCTSTR lpszText, UINT nOwnId) {
        // A label that has a window is skipped, so a repeated call makes no second one.
        if (label.m_hWnd)
            return;
        if (nCtrlId)
            label.SubclassDlgItem(nCtrlId, pParent);
        else if (label.Create(lpszText, WS_CHILD | WS_VISIBLE | SS_CENTER,
                              CRect(pt.x, pt.y, pt.x + kLabelWidth, pt.y + kLabelHeight), pParent, nOwnId))
            // Right behind the slider in the Z order, not behind whatever the parent holds after it.
            label.SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        if (label.m_hWnd)
            label.SendMessage(WM_SETFONT, static_cast<WPARAM>(pParent->SendMessage(WM_GETFONT)), FALSE);
    };
    bind(m_minLabel, m_nMinLabelCtrlId, ptMin, "0.0", kMinLabelId);
    bind(m_maxLabel, m_nMaxLabelCtrlId, ptMax, "20.0", kMaxLabelId);
}

void CSliderDyna::UpdateMinMaxDisplay()
{
    if (!m_bShowLabels)
        return;
    const auto show = [&](CStatic& label, double dEnd) {
        if (!label.m_hWnd)
            return;
        CString strText;
        if (dEnd > kLabelInfinity)
            strText = "inf";
        else if (dEnd < -kLabelInfinity)
            strText = "-inf";
        else
            strText = FormatFixed(dEnd, m_nLabelPrecision);
        // A text longer than the precision plus the slack is not written, and the label keeps its
        // former text.
        if (strText.GetLength() <= m_nLabelPrecision + kLabelSlack)
            label.SetWindowText(strText.GetString());
    };
    show(m_minLabel, m_shownRange.GetMin());
    show(m_maxLabel, m_shownRange.GetMax());
}

void CSliderDyna::Enable(BOOL bEnable)
{
    // The labels follow the slider's state; those without a window are passed over.
    for (CWnd* pWnd : {static_cast<CWnd*>(this), static_cast<CWnd*>(&m_minLabel), static_cast<CWnd*>(&m_maxLabel)})
        if (pWnd->m_hWnd)
            pWnd->EnableWindow(bEnable);
}

void CSliderDyna::Show(BOOL bShow)
{
    for (CWnd* pWnd : {static_cast<CWnd*>(this), static_cast<CWnd*>(&m_minLabel), static_cast<CWnd*>(&m_maxLabel)})
        if (pWnd->m_hWnd)
            pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// ---- buddy and checks --------------------------------------------------------------------------------------

CWnd* CSliderDyna::GetBuddyControl() const
{
    // The buddy is the sibling just before the slider in the Z order. It counts only if the slider
    // has WS_GROUP and that sibling has not.
    if (!m_hWnd || !(GetStyle() & WS_GROUP))
        return nullptr;
    CWnd* pBefore = GetWindow(GW_HWNDPREV);
    return pBefore && !(pBefore->GetStyle() & WS_GROUP) ? pBefore : nullptr;
}

void CSliderDyna::AttachBuddy()
{
    // The old hook comes off before the buddy pointer changes, so with no buddy found the handler
    // simply stays unhooked.
    m_buddyHandler.HookWindow(nullptr);
    m_buddyHandler.m_pSlider = this;
    m_buddyHandler.m_pBuddy = GetBuddyControl();
    if (m_buddyHandler.m_pBuddy)
        m_buddyHandler.HookWindow(m_buddyHandler.m_pBuddy);
    m_buddyHandler.m_bSetEditValue = false;
}

BOOL CSliderDyna::IsValid() const
{
    // Without a window the position is taken as 0, which leaves just the order of the marks to
    // check.
    const int nPosn = m_hWnd ? GetPos() : 0;
    if (nPosn < 0 || nPosn > m_nPmax)
        return FALSE;
    return m_nP1 >= m_nP0;
}

BOOL CSliderDyna::IsValidInit() const
{
    // Both ends are included; a NaN value fails the comparisons and answers FALSE.
    return m_dValue >= m_shownRange.GetMin() && m_dValue <= m_shownRange.GetMax();
}

}  // namespace ZQ
