// The members of CQVDialog that talk to its numeric edits and its slider master.
#include "generation/Generation.h"

#include "dialogs/base/CQVDialog.h"
#include "dialogs/edit/CQVEdit.h"
#include "dialogs/slider/CSliderDyna.h"

namespace ZQ {

namespace {
// The most child windows UpdateSetup visits.
constexpr int kMaxSetupWalk = 201;
}  // namespace

// The edit is remembered even without a slider master. A null edit is passed on too, which makes
// the slider drop its client and disable itself.
void CQVDialog::SetCurrent(CQVEdit* pEdit)
{
    m_pCurrentEdit = pEdit;
    if (m_pSliderMaster)
        m_pSliderMaster->SetClient(pEdit);
}

void CQVDialog::UndoLastChange()
{
    if (m_pSliderMaster)
        m_pSliderMaster->ResorePrevPosn();
}

void CQVDialog::UpdatePage()
{
    if (m_pSliderMaster)
        m_pSliderMaster->Update();
}

void CQVDialog::UpdateSetup()
{
    if (!m_hWnd)
        return;
    CWnd* pFirst = GetWindow(GW_CHILD);
    CWnd* pChild = pFirst;
    for (int i = 0; pChild && i < kMaxSetupWalk; ++i) {
        // FromHandlePermanent finds just windows that already have a C++ object, so the class test
        // and the cast never work on a temporary wrapper.
        if (CWnd* pOwn = CWnd::FromHandlePermanent(pChild->GetSafeHwnd()); pOwn && pOwn->IsKindOf(RUNTIME_CLASS(CQVEdit)))
            static_cast<CQVEdit*>(pOwn)->Init();
        pChild = pChild->GetWindow(GW_HWNDNEXT);
        // Ends the walk if the sibling chain leads back to its start; the loop's count bounds it
        // otherwise.
        if (pChild == pFirst)
            break;
    }
}

LRESULT CQVDialog::OnQVSetFocus(WPARAM wParam, LPARAM)
{
    // A parameter that FromParam does not accept leaves the current edit unchanged.
    if (CQVEdit* pEdit = CQVEdit::FromParam(wParam))
        SetCurrent(pEdit);
    return 1;
}

}  // namespace ZQ
