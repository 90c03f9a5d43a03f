/*
 * Turns errno values into causes, throws the exception that carries them and words its message.
 * ThrowOsError is the route for host failures: it sets the thread's last error, picks the cause
 * and ends in AfxThrowFileException, which allocates the object. GetErrorMessage builds the
 * sentence later from the stored cause and name.
 */
#include "platform/afx/CFileException.h"

#include "platform/win/WinError.h"

#include <cerrno>
#include <iterator>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
// One sentence per cause; %s is the file's name.
constexpr LPCSTR kMessages[] = {
    "No error occurred while accessing %s.",
    "An unexpected error occurred while accessing %s.",
    "%s was not found.",
    "%s contains an incorrect path.",
    "%s could not be opened because there are too many open files.",
    "Access to %s was denied.",
    "An incorrect file handle was associated with %s.",
    "%s could not be removed because it is the current directory.",
    "%s could not be created because the directory is full.",
    "Seek failed on %s.",
    "A hardware I/O error was reported while accessing %s.",
    "A sharing violation occurred while accessing %s.",
    "A locking violation occurred while accessing %s.",
    "Disk full while accessing %s.",
    "An attempt was made to access %s past its end.",
};
constexpr LPCSTR kUnnamedFile = "an unnamed file";
}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    // Several numbers share one cause, so the exception keeps m_lOsError beside it for the exact
    // reason. ENOENT stands apart from the other path errors, which lets a caller tell a missing
    // file from a malformed path.
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case EMLINK:
        return directoryFull;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    // Also the number with which CFile's share checks report a conflict.
    case EWOULDBLOCK:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // Callers that report the system's text for the failure read it from the thread's last error.
    SetLastError(platform::ErrorFromErrno(lOsError));
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // The cause is the index into kMessages, so the table must keep the order of the enum:
    // fileNotFound is 2 and picks the third sentence. A cause outside 0 to 14 gets the sentence of
    // genericException.
    const bool known = m_cause >= 0 && m_cause < static_cast<int>(std::size(kMessages));
    CString text;
    text.Format(kMessages[known ? m_cause : genericException],
                m_strFileName.IsEmpty() ? kUnnamedFile : m_strFileName.GetString());
    return AfxCopyErrorMessage(text, lpszError, nMaxError);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
