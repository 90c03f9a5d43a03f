/*
 * Answers a colour dialog from a script, changing m_crColor only when the answer is IDOK.
 */
#include "platform/afx/wnd/CColorDialog.h"

#include <cstdio>

#include "platform/afx/wnd/ScriptedUser.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCmdTarget)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD, CWnd*) : m_crColor(clrInit) {}

INT_PTR CColorDialog::DoModal()
{
    char szColor[16];
    // COLORREF keeps red in the low byte, so pure red is recorded as 0000ff.
    std::snprintf(szColor, sizeof szColor, "%06x", m_crColor);
    platform::ScriptedUser::Record(std::string("ColorDialog: ") + szColor);
    const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::colorDialog);
    if (!answer || answer->nResult != IDOK)
        return IDCANCEL;
    m_crColor = answer->crColor;
    return IDOK;
}
