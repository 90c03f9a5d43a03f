/*
 * Builds and throws the archive exception and turns its cause into a sentence naming the file. The
 * cause is the index into the message table, so the table must keep the order of the enum in the
 * class.
 */
#include "platform/afx/CArchiveException.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// One sentence per cause; %s is the archive's file name.
constexpr LPCSTR kMessages[] = {
    "No error occurred while accessing the archive %s.",
    "An unexpected error occurred while accessing the archive %s.",
    "Tried to write to the archive %s, which was opened for loading.",
    "An attempt was made to read the archive %s past its end.",
    "Tried to read from the archive %s, which was opened for storing.",
    "The archive %s holds a reference to an object or class that it does not contain.",
    "The archive %s holds an object of an unknown or unexpected class.",
    "The archive %s holds an object of an incompatible version.",
};
constexpr LPCSTR kUnnamedArchive = "(unnamed)";
}  // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // A cause outside the table, such as -1 or 8, gets the genericException text instead of
    // reading past the array.
    const bool known = m_cause >= 0 && m_cause < static_cast<int>(std::size(kMessages));
    CString text;
    text.Format(kMessages[known ? m_cause : genericException],
                m_strFileName.IsEmpty() ? kUnnamedArchive : m_strFileName.GetString());
    return AfxCopyErrorMessage(text, lpszError, nMaxError);
}

// The exception is made on the heap and thrown as a pointer, so the handler that ends it must call
// Delete, as the CArchive destructor does.
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
