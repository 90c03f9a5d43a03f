#pragma once
// The file-system calls on paths of the system's form (see HostPath.h). Each failure sets the last error.
#include <string>

#include "platform/win/Mutex.h"  // SECURITY_ATTRIBUTES
#include "platform/win/WinTypes.h"

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080

#define MOVEFILE_REPLACE_EXISTING 0x00000001

// Creates one folder; its parent must exist. ERROR_ALREADY_EXISTS when something of that name exists.
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
#define CreateDirectory CreateDirectoryA
// Removes an empty folder.
BOOL RemoveDirectoryA(LPCSTR lpPathName);
#define RemoveDirectory RemoveDirectoryA
// Removes a file; a folder gives ERROR_ACCESS_DENIED.
BOOL DeleteFileA(LPCSTR lpFileName);
#define DeleteFile DeleteFileA
// FILE_ATTRIBUTE_DIRECTORY for a folder, else FILE_ATTRIBUTE_NORMAL or ARCHIVE, with READONLY and HIDDEN
// (names beginning with a dot); INVALID_FILE_ATTRIBUTES when nothing of that name exists.
DWORD GetFileAttributesA(LPCSTR lpFileName);
#define GetFileAttributes GetFileAttributesA
// Renames a file or folder; without MOVEFILE_REPLACE_EXISTING an existing target fails with
// ERROR_ALREADY_EXISTS. With it, a file target is replaced in one step, so readers see the old or the new one.
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
#define MoveFileEx MoveFileExA
BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
#define MoveFile MoveFileA

// The temporary folder in the system's form with a trailing backslash: the environment variable ZQ_TEMP ("/tmp"
// when it is set but empty), else TMPDIR, else "/tmp". Answers the length written, or the buffer length needed
// (terminating zero included) when nBufferLength is too small.
DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
#define GetTempPath GetTempPathA
// With uUnique 0: creates a new empty file "<path>\<first three characters of the prefix><hex>.tmp" that did
// not exist before and answers its number; with a number: only forms the name. lpTempFileName holds MAX_PATH
// characters. 0 with the last error set on failure.
UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
#define GetTempFileName GetTempFileNameA

namespace platform {
// Creates a host folder with all its missing parents; answers 0 or the errno of the failure (EEXIST when
// a file has the folder's name, ENOTDIR when a file has a parent's name).
int CreateHostFolders(const std::string& hostPath);
// Copies a text into a caller's buffer of the Win32 "length or needed size" kind: the length written when
// it fits with its terminating zero, else the size needed with the zero.
DWORD CopyToBuffer(const std::string& text, LPSTR lpBuffer, DWORD nBufferLength);
}  // namespace platform
