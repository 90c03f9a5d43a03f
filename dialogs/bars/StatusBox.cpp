/*
 * Loads a message before touching the window, then has it painted before the call returns.
 */
#include "dialogs/bars/StatusBox.h"

#include "platform/afx/wnd/WndApi.h"

ZQ_UI_GLOBAL_BEGIN

void StatusBox::SetMessageID(unsigned int nID)
{
    if (!::IsWindow(m_hWnd))
        return;
    CString strMessage;
    if (!strMessage.LoadString(nID))
        return;
    SetWindowText(strMessage);
    Invalidate(TRUE);
    UpdateWindow();
}

ZQ_UI_GLOBAL_END
