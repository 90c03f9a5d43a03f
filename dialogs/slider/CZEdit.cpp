/*
 * Keeps three things in step: a number, the edit's text and the thumb of a track bar on a separate
 * strip. Typing moves only the thumb; losing the focus commits the text as the value, clamped to
 * the bounds. Scrolling the strip goes the other way, from position to value to text. The strip is
 * created when the edit gets its window, and calls that need the track bar do nothing to it before
 * then.
 */
#include "generation/Generation.h"

#include "dialogs/slider/CZEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "dialogs/UiResources.h"
#include "dialogs/base/NumberText.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CZEdit, CEdit)

BEGIN_MESSAGE_MAP(CZEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillfocus)
END_MESSAGE_MAP()

namespace {
// The labels of the strip show its ends with one decimal.
constexpr int kLabelDecimals = 1;
}  // namespace

CZEdit::CZEdit() { m_strip.m_pEdit = this; }

void CZEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    m_pParent = GetParent();
    // The window check keeps a second subclassing from creating another strip. The track bar's
    // maximum is set to the count so that its positions and m_nPosition share one scale.
    if (m_pParent && !m_strip.m_hWnd && m_strip.Create(IDD_QV_BUDDY_SLIDER, m_pParent)) {
        if (CWnd* pTrack = TrackBar())
            pTrack->SendMessage(TBM_SETRANGEMAX, FALSE, m_nCount);
        PlaceStrip();
    }
}

BOOL CZEdit::PlaceStrip()
{
    CWnd* pPlaceholder = m_pParent ? m_pParent->GetDlgItem(static_cast<int>(IDC_TEST_BUDDY_PLACEHOLDER)) : nullptr;
    if (!pPlaceholder || !m_strip.m_hWnd)
        return FALSE;
    CRect rc;
    pPlaceholder->GetWindowRect(&rc);
    m_pParent->ScreenToClient(&rc);
    if (!m_strip.SetWindowPos(this, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW))
        return FALSE;
    m_strip.SetDlgItemText(static_cast<int>(IDC_BUDDY_MIN), FormatFixed(m_dLower, kLabelDecimals).GetString());
    m_strip.SetDlgItemText(static_cast<int>(IDC_BUDDY_MAX), FormatFixed(m_dUpper, kLabelDecimals).GetString());
    return TRUE;
}

BOOL CZEdit::PlaceStripAgain()
{
    m_pParent = GetParent();
    PlaceStrip();
    return TRUE;
}

void CZEdit::SetPrecision(int nPrecision)
{
    if (IsValidPrecision(nPrecision))
        m_nPrecision = static_cast<short>(nPrecision);
}

CWnd* CZEdit::TrackBar() const
{
    return m_strip.m_hWnd ? m_strip.GetDlgItem(static_cast<int>(IDC_BUDDY_TRACKBAR)) : nullptr;
}

int CZEdit::ValueToPosition(double dValue) const
{
    const double dWidth = m_dUpper - m_dLower;
    if (!std::isfinite(dValue) || std::fabs(dWidth) < zTolerance)
        return 0;
    // With bounds 0 and 20 and 100 positions, 2.5 gives 12.5, cut to 12, which PositionToValue
    // turns into 2.4. The result may lie outside 0 to 100; the clamp only keeps the cast to int
    // defined for huge values.
    const double dPosition = std::trunc((dValue - m_dLower) * m_nCount / dWidth);
    return static_cast<int>(std::clamp(dPosition, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

double CZEdit::PositionToValue(int nPosition) const { return (m_dUpper - m_dLower) * nPosition / m_nCount + m_dLower; }

void CZEdit::MoveThumb()
{
    m_nPosition = ValueToPosition(m_dValue);
    if (CWnd* pTrack = TrackBar())
        pTrack->SendMessage(TBM_SETPOS, TRUE, m_nPosition);
}

void CZEdit::ShowValue()
{
    if (m_hWnd)
        SetWindowText(FormatFixed(m_dValue, m_nPrecision).GetString());
}

void CZEdit::SetValue(double dValue)
{
    m_dValue = dValue;
    if (!m_hWnd)
        return;
    ShowValue();
    MoveThumb();
}

void CZEdit::OnChange()
{
    double dTyped = 0.0;
    // A leading number is enough here and nothing prompts, since the text may be half typed.
    // m_dValue stays as it was until OnKillfocus.
    if (std::sscanf(ReadWindowNumberText(this).GetString(), "%lf", &dTyped) == 1 && std::isfinite(dTyped)) {
        m_nPosition = ValueToPosition(dTyped);
        if (CWnd* pTrack = TrackBar())
            pTrack->SendMessage(TBM_SETPOS, TRUE, m_nPosition);
    }
}

BOOL CZEdit::OnKillfocus()
{
    double dValue = 0.0;
    if (!ParseReal(ReadWindowNumberText(this).GetString(), dValue))
        PromptForReal();
    // The max keeps clamp's bounds in order should the upper one be below the lower. With 0 to 20,
    // a typed 25 becomes 20 and the text is rewritten.
    m_dValue = std::clamp(dValue, m_dLower, std::max(m_dLower, m_dUpper));
    if (m_dValue != dValue)
        ShowValue();
    MoveThumb();
    // FALSE lets the reflected notification go on to the parent as well.
    return FALSE;
}

void CZEdit::OnStripScroll(UINT nSBCode, UINT nPos)
{
    CWnd* pTrack = TrackBar();
    int nPosition = m_nPosition;
    // Without a track bar the page size is 0, so the page codes leave the position where it is.
    const int nPage = pTrack ? static_cast<int>(pTrack->SendMessage(TBM_GETPAGESIZE)) : 0;
    switch (nSBCode) {
    case SB_LINELEFT: nPosition = std::max(nPosition - 1, 0); break;
    case SB_LINERIGHT: nPosition = std::min(nPosition + 1, m_nCount); break;
    case SB_PAGELEFT: nPosition = std::max(nPosition - nPage, 0); break;
    case SB_PAGERIGHT: nPosition = std::min(nPosition + nPage, m_nCount); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nPosition = static_cast<int>(nPos); break;
    case SB_LEFT: nPosition = 0; break;
    case SB_RIGHT: nPosition = m_nCount; break;
    // Other codes, such as the end of a scroll, bring no new position, so value and text are left
    // alone.
    default: return;
    }
    m_nPosition = nPosition;
    m_dValue = PositionToValue(nPosition);
    ShowValue();
    MoveThumb();
}

}  // namespace ZQ
