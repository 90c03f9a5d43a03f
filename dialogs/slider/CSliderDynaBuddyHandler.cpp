/*
 * Carries the slider's value into its buddy's text and back. Reading parses the text, clamps the
 * number to the shown range, stores it and then moves the thumb to match.
 */
#include "generation/Generation.h"

#include "dialogs/slider/CSliderDynaBuddyHandler.h"

#include <algorithm>

#include "dialogs/base/NumberText.h"
#include "dialogs/edit/CQVEdit.h"
#include "dialogs/slider/CSliderDyna.h"
#include "platform/afx/wnd/WndApi.h"

namespace ZQ {

void CSliderDynaBuddyHandler::UpdateData(bool bSave)
{
    if (!m_pSlider || !m_pBuddy || !::IsWindow(m_pBuddy->GetSafeHwnd()))
        return;
    if (!bSave) {
        m_pBuddy->SetWindowText(FormatFixed(m_pSlider->m_dValue, m_nPrecision).GetString());
        if (m_bSetEditValue && m_pBuddy->IsKindOf(RUNTIME_CLASS(CQVEdit)))
            static_cast<CQVEdit*>(m_pBuddy)->SetVal(m_pSlider->m_dValue);
        return;
    }
    double dValue = 0.0;
    if (!ParseReal(ReadWindowNumberText(m_pBuddy).GetString(), dValue))
        PromptForReal();
    const Range& shown = m_pSlider->m_shownRange;
    // The inner min keeps clamp's lower bound from passing its upper one, which would be
    // undefined. With 0 to 10 shown, a typed 12 is stored as 10 and the text rewritten.
    const double dClamped = std::clamp(dValue, std::min(shown.GetMin(), shown.GetMax()), shown.GetMax());
    m_pSlider->m_dValue = dClamped;
    if (dClamped != dValue)
        m_pBuddy->SetWindowText(FormatFixed(dClamped, m_nPrecision).GetString());
    m_pSlider->UpdatePosn();
}

}  // namespace ZQ
