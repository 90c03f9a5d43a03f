/*
 * Delivers the stored message in the way MFC asks exceptions for their text, with help context 0.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVTxtFileExcept.h"

ZQ_UI_GLOBAL_BEGIN

BOOL QVTxtFileExcept::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return AfxCopyErrorMessage(m_strMessage, lpszError, nMaxError);
}

ZQ_UI_GLOBAL_END
