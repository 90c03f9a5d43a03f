/*
 * Supplies the shared part of exceptions thrown as heap pointers: freeing them, copying their text
 * into a caller's buffer, and the throw helpers. A catcher must read the message before it calls
 * Delete, which may destroy the object.
 */
#include "platform/afx/CException.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL AfxCopyErrorMessage(LPCSTR lpszMessage, LPTSTR lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    std::size_t n = std::strlen(lpszMessage);
    // With nMaxError 5, the 14 characters of "Out of memory." are cut to 4, leaving the fifth
    // place for the terminator. The zero check above keeps nMaxError - 1 from wrapping.
    if (n > nMaxError - 1)
        n = nMaxError - 1;
    std::memcpy(lpszError, lpszMessage, n);
    lpszError[n] = '\0';
    return TRUE;
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return AfxCopyErrorMessage(m_lpszMessage, lpszError, nMaxError);
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
