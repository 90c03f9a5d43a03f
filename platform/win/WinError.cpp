/*
 * Keeps each thread's last error and translates between errno values, error codes and texts. One
 * table, kErrors, is searched both ways: by errno to find a code, and by code to find a text. An
 * errno the table lacks travels inside the code itself, marked by APPLICATION_ERROR_MASK, and
 * TextOf takes it out again. FormatMessageA reports its own failures through the same last error,
 * so a caller must read the code it wants explained beforehand.
 */
#include "platform/win/WinError.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;

// Each row has either an errno or a text of its own, so TextOf finds a text for every listed code.
struct ErrorEntry {
    DWORD code;
    int err;           // the host's errno for the code, 0 when there is none
    const char* text;  // the text of a code without an errno
};

// The first entry of a code gives its text; errno values listed twice map to their first code.
constexpr ErrorEntry kErrors[] = {
    {ERROR_INVALID_FUNCTION, ENOSYS, nullptr},
    {ERROR_FILE_NOT_FOUND, ENOENT, nullptr},
    {ERROR_PATH_NOT_FOUND, ENOTDIR, nullptr},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE, nullptr},
    {ERROR_TOO_MANY_OPEN_FILES, ENFILE, nullptr},
    {ERROR_ACCESS_DENIED, EACCES, nullptr},
    {ERROR_ACCESS_DENIED, EPERM, nullptr},
    {ERROR_INVALID_HANDLE, EBADF, nullptr},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM, nullptr},
    {ERROR_WRITE_PROTECT, EROFS, nullptr},
    {ERROR_GEN_FAILURE, EIO, nullptr},
    {ERROR_SHARING_VIOLATION, EWOULDBLOCK, nullptr},
    {ERROR_LOCK_VIOLATION, ENOLCK, nullptr},
    {ERROR_HANDLE_EOF, 0, "Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, ENOTSUP, nullptr},
    {ERROR_FILE_EXISTS, EEXIST, nullptr},
    {ERROR_INVALID_PARAMETER, EINVAL, nullptr},
    {ERROR_BROKEN_PIPE, EPIPE, nullptr},
    {ERROR_DISK_FULL, ENOSPC, nullptr},
    {ERROR_INSUFFICIENT_BUFFER, ERANGE, nullptr},
    {ERROR_INVALID_NAME, EILSEQ, nullptr},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY, nullptr},
    {ERROR_BAD_PATHNAME, 0, "The path is not valid."},
    {ERROR_BUSY, EBUSY, nullptr},
    {ERROR_ALREADY_EXISTS, 0, "The object already exists."},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG, nullptr},
    {ERROR_MORE_DATA, 0, "More data is available."},
    {ERROR_NO_MORE_ITEMS, 0, "No more data is available."},
    {ERROR_DIRECTORY, EISDIR, nullptr},
    {ERROR_NOT_OWNER, 0, "The caller does not own the mutex."},
    {ERROR_BADKEY, 0, "The registry key is not valid."},
    {ERROR_CANTREAD, 0, "The registry could not be read."},
    {ERROR_CANTWRITE, 0, "The registry could not be written."},
    {ERROR_KEY_DELETED, 0, "The registry key has been deleted."},
    {ERROR_TIMEOUT, ETIMEDOUT, nullptr},
};

std::string ErrnoText(int err)
{
    char buffer[256];
    // The returned pointer is used, not the buffer: the GNU strerror_r may answer a static string
    // and leave the buffer unfilled.
    return strerror_r(err, buffer, sizeof buffer);
}

// The text of a code, empty when the code is unknown.
std::string TextOf(DWORD code)
{
    if (code == ERROR_SUCCESS)
        return "The operation completed successfully.";
    // Undoes the fallback of ErrorFromErrno: an unlisted errno 111 is kept as 0x2000006F and
    // becomes 111 again here.
    if (code & APPLICATION_ERROR_MASK)
        return ErrnoText(static_cast<int>(code & ~static_cast<DWORD>(APPLICATION_ERROR_MASK)));
    for (const auto& e : kErrors) {
        if (e.code == code)
            return e.text ? e.text : ErrnoText(e.err);
    }
    return {};
}
}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, void*)
{
    std::string text = (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) ? TextOf(dwMessageId) : std::string();
    if (text.empty()) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    text += "\r\n";
    // nSize must cover the terminating zero, which the answer leaves out: "More data is
    // available." with CR LF needs 26 and answers 25. On failure the buffer stays untouched.
    if (!lpBuffer || text.size() + 1 > nSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

namespace platform {
DWORD ErrorFromErrno(int err)
{
    // Must precede the search: rows without an errno hold 0, so success would otherwise match
    // ERROR_HANDLE_EOF.
    if (err == 0)
        return ERROR_SUCCESS;
    for (const auto& e : kErrors) {
        if (e.err == err)
            return e.code;
    }
    return static_cast<DWORD>(APPLICATION_ERROR_MASK) | static_cast<DWORD>(err);
}

DWORD SetLastErrorFromErrno()
{
    // Call this right after the failing call, since other library calls in between may change
    // errno.
    DWORD code = ErrorFromErrno(errno);
    SetLastError(code);
    return code;
}
}  // namespace platform
