#pragma once
// The thread's last-error code and the system's texts for error codes. The platform's calls set the Win32
// code that matches the host's errno; an errno without a Win32 counterpart is kept in the customer range so
// that its text is never lost.
#include "platform/win/HResult.h"
#include "platform/win/WinTypes.h"

#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_WRITE_PROTECT 19
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_LOCK_VIOLATION 33
#define ERROR_HANDLE_EOF 38
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BROKEN_PIPE 109
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_INVALID_LEVEL 124
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_BAD_PATHNAME 161
#define ERROR_BUSY 170
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_MORE_DATA 234
#define ERROR_NO_MORE_ITEMS 259
#define ERROR_DIRECTORY 267
#define ERROR_NOT_OWNER 288
#define ERROR_MR_MID_NOT_FOUND 317
#define ERROR_KEY_DELETED 1018
#define ERROR_BADKEY 1010
#define ERROR_CANTREAD 1012
#define ERROR_CANTWRITE 1013
#define ERROR_CANCELLED 1223
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_INVALID_MENU_HANDLE 1401
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_WINDOW_OF_OTHER_THREAD 1408
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_CLASS_DOES_NOT_EXIST 1411
#define ERROR_CLIPBOARD_NOT_OPEN 1418
#define ERROR_CONTROL_ID_NOT_FOUND 1421
#define ERROR_INVALID_THREAD_ID 1444
#define ERROR_TIMEOUT 1460
#define ERROR_INVALID_PRINTER_NAME 1801

// Bit 29 marks codes that are not the system's own; errno values without a Win32 code live there.
#define APPLICATION_ERROR_MASK 0x20000000

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

// Writes the system's text for dwMessageId, ending with CR LF, into lpBuffer (at most nSize characters with
// the terminating zero) and answers its length; 0 with ERROR_MR_MID_NOT_FOUND for an unknown code and
// ERROR_INSUFFICIENT_BUFFER when the text does not fit. Only FORMAT_MESSAGE_FROM_SYSTEM is served; the source,
// language and arguments are accepted and ignored, since the texts have one language and no inserts.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, void* arguments);
#define FormatMessage FormatMessageA

namespace platform {
// The Win32 code for a host errno value.
DWORD ErrorFromErrno(int err);
// Sets the last error from errno and answers it.
DWORD SetLastErrorFromErrno();
}  // namespace platform
