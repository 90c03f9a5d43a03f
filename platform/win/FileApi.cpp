/*
 * These calls turn a path of the system's form into a host path, make one or two POSIX calls on it
 * and turn errno into a last error. Some errno values are mapped by hand where the call gives them
 * a particular meaning; the rest go through one shared helper. Where a name must not exist yet,
 * the check is left to the kernel as part of the creating or renaming call, so no other process
 * can slip in between.
 */
#include "platform/win/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"

namespace {
// Must run straight after the failing call, while errno is still that call's. Its FALSE also
// serves as the 0 that GetTempFileNameA answers on failure.
BOOL FailFromErrno()
{
    platform::SetLastErrorFromErrno();
    return FALSE;
}

std::string BaseName(const std::string& hostPath)
{
    auto slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// A set ZQ_TEMP decides, even when empty: an empty one names no folder of the user's, so the temporary folder is
// the system's own, never $TMPDIR. A system always has one.
std::string TempFolderHost()
{
    constexpr const char* kSystemTemp = "/tmp";
    if (const char* v = std::getenv("ZQ_TEMP"))
        return *v ? v : kSystemTemp;
    if (const char* v = std::getenv("TMPDIR"); v && *v)
        return v;
    return kSystemTemp;
}
}  // namespace

namespace platform {
// Works from the deepest folder upwards until one exists, then creates downwards as the recursion
// returns. For "/a/b/c" with only "/a" present, the call for "/a" answers 0, then "/a/b" and last
// "/a/b/c" are made.
int CreateHostFolders(const std::string& hostPath)
{
    std::string path = hostPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return ENOENT;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : EEXIST;
    // A slash at position 0 means the parent is the root, and no slash means it is the current
    // folder; neither needs creating.
    if (auto slash = path.find_last_of('/'); slash != std::string::npos && slash > 0) {
        // EEXIST from the parent's call says that a file stands there, which for this folder means
        // a parent that is no folder.
        if (int err = CreateHostFolders(path.substr(0, slash)); err != 0)
            return err == EEXIST ? ENOTDIR : err;
    }
    // Another thread or process may make the folder between the stat above and this call; the
    // EEXIST that follows still counts as success.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// The caller tells the two answers apart by comparing with its buffer length. For "abc", a buffer
// of 4 is filled and the answer is 3; a buffer of 3 is left untouched and the answer is 4.
DWORD CopyToBuffer(const std::string& text, LPSTR lpBuffer, DWORD nBufferLength)
{
    if (!lpBuffer || text.size() + 1 > nBufferLength)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}
}  // namespace platform

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!lpPathName || !*lpPathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(platform::ToHostPath(lpPathName).c_str(), 0777) == 0)
        return TRUE;
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // The path is not empty here, so ENOENT points at a missing parent, hence the error for a path
    // rather than for a file.
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return FailFromErrno();
}

BOOL RemoveDirectoryA(LPCSTR lpPathName)
{
    if (lpPathName && ::rmdir(platform::ToHostPath(lpPathName).c_str()) == 0)
        return TRUE;
    // Without a path rmdir was not called, so errno says nothing about this failure and the error
    // is set directly.
    if (!lpPathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return FailFromErrno();
}

BOOL DeleteFileA(LPCSTR lpFileName)
{
    if (!lpFileName) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (::unlink(platform::ToHostPath(lpFileName).c_str()) == 0)
        return TRUE;
    // Linux's unlink answers EISDIR for a folder.
    if (errno == EISDIR) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return FailFromErrno();
}

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string host = platform::ToHostPath(lpFileName);
    struct stat st{};
    // Links are followed, so the attributes are those of the target, and a dangling link counts as
    // missing.
    if (::stat(host.c_str(), &st) != 0) {
        platform::SetLastErrorFromErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Asks whether this process may write, not what the mode bits say, so the answer can differ
    // between users.
    if (::access(host.c_str(), W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // The folder's own entry "." and the parent's ".." begin with a dot but are not hidden names.
    if (std::string name = BaseName(host); name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string from = platform::ToHostPath(lpExistingFileName);
    std::string to = platform::ToHostPath(lpNewFileName);
    // With RENAME_NOREPLACE the kernel tests for the target and renames in one step. Either way
    // this is a rename only: between two mounted file systems it fails, and nothing is copied.
    unsigned flags = (dwFlags & MOVEFILE_REPLACE_EXISTING) ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0)
        return TRUE;
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    return FailFromErrno();
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    return MoveFileExA(lpExistingFileName, lpNewFileName, 0);
}

DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string folder = platform::FromHostPath(TempFolderHost());
    // With no drive variables set, "/tmp" becomes "C:\tmp" and then "C:\tmp\", which is 7
    // characters and needs a buffer of 8.
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return platform::CopyToBuffer(folder, lpBuffer, nBufferLength);
}

UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folder = lpPathName;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    std::string prefix = std::string(lpPrefixString ? lpPrefixString : "").substr(0, 3);
    // Only the low 16 bits of the number go into the name: prefix "report" and number 0x1A2B give
    // "rep1A2B.tmp".
    auto nameOf = [&](UINT number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%X", number & 0xFFFF);
        return folder + prefix + digits + ".tmp";
    };
    // The caller's buffer comes without a length, so this check has to precede each copy into it.
    // The terminating zero is counted, which leaves MAX_PATH - 1 characters for the name.
    auto fits = [&](const std::string& name) {
        if (name.size() + 1 <= MAX_PATH)
            return true;
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    };
    if (uUnique != 0) {
        std::string name = nameOf(uUnique);
        if (!fits(name))
            return 0;
        std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
        return uUnique & 0xFFFF;
    }
    static thread_local std::mt19937 random{std::random_device{}()};
    // Lies between 1 and 0xFFFF; 0 is left out because it is the answer for failure.
    const UINT start = 1 + random() % 0xFFFF;
    for (UINT i = 0; i < 0xFFFF; ++i) {
        // Walks through all 0xFFFF numbers once, wrapping past the end: from a start of 0xFFFF,
        // step 0 gives 0xFFFF and step 1 gives 1.
        UINT number = 1 + (start + i - 1) % 0xFFFF;
        std::string name = nameOf(number);
        if (!fits(name))
            return 0;
        // O_EXCL makes the open fail when the name exists, so a number is answered only for a file
        // that this call created.
        int fd = ::open(platform::ToHostPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
            return number;
        }
        // Only a taken name is worth another number; an error such as a missing folder would come
        // back for each of them.
        if (errno != EEXIST)
            return FailFromErrno();
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
