/*
 * Keeps one number in step between the edit's text, the stored value and an optional controller
 * window. Text enters through UpdateData, which parses it and applies the range rule; values go
 * out through the same method, formatted and followed by messages to the controller. SetRange
 * derives one or two controller ranges from the value range, MakeValidControllerRange gives their
 * unlimited ends finite limits, and UpdateControllerRange picks the active one. A set of live
 * edits lets a pointer taken from a message be checked before use.
 */
#include "generation/Generation.h"

#include "dialogs/edit/CQVEdit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "dialogs/base/NumberText.h"
#include "dialogs/edit/AIBaseState.h"
#include "dialogs/edit/CQVEditTransient.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CDC.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CQVEdit, CEdit)

BEGIN_MESSAGE_MAP(CQVEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillfocus)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_QV_END_MODIFY, OnQVEndModify)
END_MESSAGE_MAP()

namespace {

// The edits alive, so that a pointer in a message's wParam is used only when it is one of them.
std::set<const CQVEdit*>& LiveEdits()
{
    static std::set<const CQVEdit*> edits;
    return edits;
}

}  // namespace

CQVEdit::CQVEdit() : m_brushControlled(kControlledColor), m_brushPlain(kPlainColor)
{
    // Until a range is set every value is admissible.
    m_range.SetFull();
    LiveEdits().insert(this);
}

CQVEdit::~CQVEdit() { LiveEdits().erase(this); }

CQVEdit* CQVEdit::FromParam(WPARAM wParam)
{
    auto* pEdit = reinterpret_cast<CQVEdit*>(wParam);
    // The lookup compares addresses only, so a pointer to a destroyed edit is never dereferenced.
    return LiveEdits().count(pEdit) ? pEdit : nullptr;
}

LRESULT CQVEdit::SendTo(CWnd* pWnd, UINT nMsg, WPARAM wParam)
{
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd()))
        return 0;
    return pWnd->SendMessage(nMsg, wParam, 0);
}

// ---- value and text ----------------------------------------------------------------------------------------

void CQVEdit::UpdateData(int bSave, bool bNotify)
{
    if (!bSave) {
        // A value that rounds to no digit is 0, never "-0.0000".
        const double dShown = std::fabs(m_dValue) < std::pow(10.0, -m_nPrecision) ? 0.0 : m_dValue;
        if (m_hWnd)
            SetWindowText(FormatFixed(dShown, m_nPrecision).GetString());
        if (m_bControlled && bNotify)
            UpdateController();
        return;
    }
    double dParsed = 0.0;
    // A failed parse does not stop the save: "12abc" prompts, and the leading 12 then goes through
    // the range rule like any other value.
    if (!ParseReal(ReadWindowNumberText(this).GetString(), dParsed))
        PromptForReal();
    m_dValue = dParsed;
    if (!m_range.In(m_dValue)) {
        switch (m_eRangeType) {
        case eRangeClamp: m_dValue = m_range.GetBestMatch(m_dValue); break;
        case eRangeKeep: break;
        case eRangeWiden:
            if (m_range.Include(m_dValue) && m_bControlled && bNotify) {
                if (IsKindOf(RUNTIME_CLASS(CQVEditTransient)))
                    m_range.MakeSymmetric();
                // The active controller range takes in the widened limits before the controller is
                // told, so that it reads limits that already cover the value.
                m_pActiveControllerRange->Unite(m_range);
                UpdateController();
            }
            break;
        }
        // Writes the value back so that the text shows what the range rule made of it. The return
        // avoids a second notification below.
        UpdateData(FALSE, true);
        return;
    }
    if (m_bControlled && bNotify)
        UpdateController();
}

void CQVEdit::UpdateDataEx(int bSave)
{
    const bool bParentShown = m_pParentWnd && ::IsWindow(m_pParentWnd->GetSafeHwnd()) && m_pParentWnd->IsWindowVisible();
    UpdateData(bSave, bParentShown);
}

void CQVEdit::SetPrecision(int nPrecision)
{
    if (!IsValidPrecision(nPrecision))
        return;
    m_nPrecision = static_cast<short>(nPrecision);
    // The sensitivity follows the precision (3 decimals give 0.001) until SetSencetivity has set
    // one explicitly.
    if (!m_bSensitivitySet)
        m_dSensitivity = std::pow(10.0, -nPrecision);
}

void CQVEdit::SetSencetivity(double dSensitivity)
{
    m_dSensitivity = dSensitivity;
    m_bSensitivitySet = true;
}

// ---- ranges ------------------------------------------------------------------------------------------------

double CQVEdit::HalfTurn() const { return m_range.IsDegrees() ? kHalfTurnDegrees : kHalfTurnRadians; }

bool CQVEdit::ExternalAroundHalfTurn() const { return m_range.IsExternal() && m_range.In(HalfTurn()); }

void CQVEdit::SetRange(double dLower, double dUpper, bool bExternal, bool bDeriveControllerRanges)
{
    m_range.RangeR1::Set(dLower, dUpper);
    m_range.SetExternal(bExternal);
    if (bDeriveControllerRanges && m_bControlled) {
        if (!m_range.IsAngular() && !bExternal) {
            if (m_range.IsFull()) {
                m_controllerRange1.Set(0.0, kDefaultSpan);
            } else {
                double dHigh = dUpper;
                double dLow = dLower;
                // An unlimited end is replaced by twice the other limit, but at least 10 away from
                // zero on its own side: [20, 1e307] gives [20, 40], and [5, 1e307] gives [5, 10].
                if (std::fabs(dHigh) > kHugeLimit)
                    dHigh = 2.0 * dLow > kDefaultSpan ? 2.0 * dLow : kDefaultSpan;
                if (std::fabs(dLow) > kHugeLimit)
                    dLow = 2.0 * dHigh < -kDefaultSpan ? 2.0 * dHigh : -kDefaultSpan;
                m_controllerRange1.Set(dLow, dHigh);
            }
        } else if (!m_range.IsAngular()) {
            // Each outer range is half as wide as the excluded gap. A gap from 2 to 6 gives [6, 8]
            // above and [0, 2] below. For -6 to -2 the upper end would be 0, so 10 is used
            // instead.
            double dAbove = 1.5 * dUpper - 0.5 * dLower;
            if (std::fabs(dAbove) < kTolerance)
                dAbove = kDefaultSpan;
            m_controllerRange1.Set(dUpper, dAbove);
            m_controllerRange2.Set(1.5 * dLower - 0.5 * dUpper, dLower);
        } else {
            const double dHalf = HalfTurn();
            const double dStart = m_range.IsDegrees() ? kFullTurnStartDegrees : kFullTurnStartRadians;
            // When the allowed angles run across the half turn they are cut there: excluding -90
            // to 90 degrees gives 90 to 180 and just above -180 to -90.
            if (ExternalAroundHalfTurn()) {
                m_controllerRange1.Set(dUpper, dHalf);
                m_controllerRange2.Set(dStart, dLower);
            } else if (m_range.IsFull()) {
                m_controllerRange1.Set(dStart, dHalf);
            } else {
                m_controllerRange1.Set(std::min(dLower, dUpper), std::max(dLower, dUpper));
            }
        }
        m_bControllerRangesSet = true;
    }
    if (m_hWnd)
        EnableWindow(!m_range.IsEmpty());
}

void CQVEdit::SetRange(double dLower, double dUpper)
{
    SetRange(dLower, dUpper, m_range.IsExternal(), true);
    // Runs after the four-argument form and overrides its decision: a span under 1e-10, such as
    // equal limits, disables the edit.
    if (m_hWnd)
        EnableWindow(dUpper - dLower >= kTolerance);
}

void CQVEdit::SetRange(const Range& range)
{
    // Copied whole first, because the derivation in SetRange asks m_range whether it is angular
    // and in which unit.
    m_range = range;
    SetRange(range.GetMin(), range.GetMax(), range.IsExternal(), true);
    // For an external range the flags are left alone, since IsDynamicMin and IsDynamicMax then
    // answer from the active controller range.
    if (!range.IsExternal()) {
        m_bDynamicMin = range.IsUnlimitedMin();
        m_bDynamicMax = range.IsUnlimitedMax();
    }
}

void CQVEdit::SetFullRange()
{
    SetRange(-kFullLimit, kFullLimit, m_range.IsExternal(), true);
    if (m_hWnd)
        EnableWindow(TRUE);
}

void CQVEdit::GetRange(double& dLower, double& dUpper) const
{
    dLower = m_range.GetMin();
    dUpper = m_range.GetMax();
}

// ---- controller --------------------------------------------------------------------------------------------

void CQVEdit::SetControllerRange(double dLower, double dUpper, bool bFirst)
{
    (bFirst ? m_controllerRange1 : m_controllerRange2).Set(dLower, dUpper);
}

void CQVEdit::SetControllerRange(Range range, bool bFirst) { (bFirst ? m_controllerRange1 : m_controllerRange2) = range; }

void CQVEdit::GetControllerRange(double& dLower, double& dUpper) const
{
    dLower = m_pActiveControllerRange->GetMin();
    dUpper = m_pActiveControllerRange->GetMax();
}

bool CQVEdit::HasTwoControllerRanges() const
{
    return m_range.IsAngular() ? ExternalAroundHalfTurn() : m_range.IsExternal();
}

bool CQVEdit::InControllerRange(double d) const
{
    if (!m_range.IsExternal())
        return m_pActiveControllerRange->In(d);
    // With an external range the whole side counts, not just the current controller limits: for a
    // gap from 2 to 6, the value 50 belongs to range 1 even if that range ends at 8.
    if (IsFirstControllerRangeActive())
        return RangeR1::In(d, m_range.GetMax(), kFullLimit, kTolerance);
    return RangeR1::In(d, -kFullLimit, m_range.GetMin(), kTolerance);
}

// Only the end facing away from the gap may move: the lower end of range 2 here, the upper end of
// range 1 in IsDynamicMax.
bool CQVEdit::IsDynamicMin() const { return m_range.IsExternal() ? !IsFirstControllerRangeActive() : m_bDynamicMin; }

bool CQVEdit::IsDynamicMax() const { return m_range.IsExternal() ? IsFirstControllerRangeActive() : m_bDynamicMax; }

void CQVEdit::MakeValidControllerRange()
{
    if (!m_bControlled)
        return;
    const double v = m_dValue;
    const double dLower = m_range.GetMin();
    const double dUpper = m_range.GetMax();
    Range& r1 = m_controllerRange1;
    if (HasTwoControllerRanges()) {
        Range& r2 = m_controllerRange2;
        if (r1.IsUnlimitedMin())
            r1.SetLimit(0, dUpper);
        if (r1.GetMin() < dUpper)
            r1.SetLimit(0, dUpper);
        if (r1.IsUnlimitedMax()) {
            // Leaves room beyond the value: with dUpper 6 and v 10 the end becomes 6 + 1.5 * 4 =
            // 12. A value not above dUpper gives 1.5 * 6 = 9 instead.
            if (v > dUpper + kTolerance)
                r1.SetLimit(1, dUpper + 1.5 * (v - dUpper));
            else if (std::fabs(dUpper) < kTolerance)
                r1.SetLimit(1, kDefaultSpan);
            else
                r1.SetLimit(1, dUpper > kTolerance ? 1.5 * dUpper : 0.0);
        }
        if (r2.IsUnlimitedMin()) {
            // Mirror image of range 1: with dLower 2 and v -2 the end becomes 2 - 1.5 * 4 = -4.
            if (v < dLower - kTolerance)
                r2.SetLimit(0, dLower - 1.5 * (dLower - v));
            else if (std::fabs(dLower) < kTolerance)
                r2.SetLimit(0, -kDefaultSpan);
            else
                r2.SetLimit(0, dLower > kTolerance ? 0.0 : 1.5 * dLower);
        }
        if (r2.IsUnlimitedMax())
            r2.SetLimit(1, dUpper);
        if (r2.GetMax() > dLower)
            r2.SetLimit(1, dLower);
        return;
    }
    // A real limit of the value range wins; otherwise the value sets the size. With both ends
    // unlimited, v = 8 gives [0, 12], v = -8 gives [-12, 0] and v = 0 gives [-10, 10].
    if (r1.IsUnlimitedMin()) {
        if (!m_range.IsUnlimitedMin())
            r1.SetLimit(0, dLower);
        else if (std::fabs(v) < kTolerance)
            r1.SetLimit(0, -kDefaultSpan);
        else
            r1.SetLimit(0, v < 0.0 ? 1.5 * v : 0.0);
    }
    if (r1.IsUnlimitedMax()) {
        if (!m_range.IsUnlimitedMax())
            r1.SetLimit(1, dUpper);
        else if (std::fabs(v) < kTolerance)
            r1.SetLimit(1, kDefaultSpan);
        else
            r1.SetLimit(1, v > 0.0 ? 1.5 * v : 0.0);
    }
}

bool CQVEdit::UpdateControllerRange()
{
    if (!m_bControlled)
        return false;
    bool bChanged = m_bControllerRangesSet;
    if (m_range.IsExternal()) {
        if (!InControllerRange(m_dValue)) {
            // The value has left the active side of the gap, so the other controller range takes
            // over.
            m_pActiveControllerRange = IsFirstControllerRangeActive() ? &m_controllerRange2 : &m_controllerRange1;
            bChanged = true;
        }
    } else if (!IsFirstControllerRangeActive()) {
        m_pActiveControllerRange = &m_controllerRange1;
        bChanged = true;
    }
    m_bControllerRangesSet = true;
    return bChanged;
}

void CQVEdit::UpdateControllerRangeNotify()
{
    if (m_bControlled && UpdateControllerRange())
        SendToController(WM_QV_SETUP_MODIFIED);
}

void CQVEdit::UpdateController()
{
    if (!m_bControlled || !m_pController)
        return;
    // The setup message must go out before the update message, so that the controller has the
    // current limits when it places the new value.
    UpdateControllerRangeNotify();
    SendToController(WM_QV_UPDATE_CONTROLLER);
}

void CQVEdit::SetController(CWnd* pController)
{
    m_pController = pController;
    if (m_bControlled && pController) {
        // Unlimited ends are made finite before the active range is chosen. The new controller
        // gets no message from here.
        MakeValidControllerRange();
        UpdateControllerRange();
    }
    // CtlColor picks the background by whether a controller is set, so the edit is repainted at
    // once.
    if (m_hWnd && m_bControlled) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CQVEdit::SetDynamic(bool bDynamic)
{
    m_bDynamicMin = m_bDynamicMax = bDynamic;
    if (m_bControlled)
        SendToController(WM_QV_SETUP_MODIFIED);
}

void CQVEdit::SetDynamic(bool bDynamicMin, bool bDynamicMax)
{
    m_bDynamicMin = bDynamicMin;
    m_bDynamicMax = bDynamicMax;
}

// ---- window ------------------------------------------------------------------------------------------------

BOOL CQVEdit::Create(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    Init();
    return TRUE;
}

void CQVEdit::Init() { m_nPrecision = aibaseState.GetPrecision(); }

void CQVEdit::OnEndModify() { SendToParent(WM_QV_END_MODIFY); }

void CQVEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    // The parent can be asked for only now that a window is attached. Init is virtual, so a
    // derived edit adds its own start values here.
    m_pParentWnd = GetParent();
    Init();
}

BOOL CQVEdit::OnKillfocus()
{
    // With delayed validation the text stays unread and no WM_QV_VALIDATED is sent; the value
    // changes only when UpdateData is called later.
    if (m_bDelayValidation)
        return FALSE;
    // Reading the text may open the prompt, so it is skipped while the parent is hidden or gone.
    if (m_pParentWnd && ::IsWindow(m_pParentWnd->GetSafeHwnd()) && m_pParentWnd->IsWindowVisible())
        UpdateData(TRUE, true);
    SendToParent(WM_QV_VALIDATED);
    return FALSE;  // the parent sees the notification too
}

void CQVEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    SendToParent(WM_QV_SET_FOCUS);
}

HBRUSH CQVEdit::CtlColor(CDC* pDC, UINT)
{
    // Null leaves the colours of uncontrolled and read-only edits to the default handling.
    if (!m_bControlled || (GetStyle() & ES_READONLY))
        return nullptr;
    const bool bWithController = m_pController != nullptr;
    // The text background must match the returned brush, or the characters would stand in boxes of
    // another colour.
    pDC->SetBkColor(bWithController ? kControlledColor : kPlainColor);
    return bWithController ? &m_brushControlled : &m_brushPlain;
}

LRESULT CQVEdit::OnQVEndModify(WPARAM, LPARAM)
{
    // Passes the end of a controller's change on to the parent as a validation.
    SendToParent(WM_QV_VALIDATED);
    return 1;
}

}  // namespace ZQ
