#pragma once
// Folder change notifications. The handle is signalled once a change of a watched kind happened in the folder
// (and, when asked, in its subfolders) and stays signalled until FindNextChangeNotification asks for the next.
#include "platform/win/KernelObject.h"

#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010
#define FILE_NOTIFY_CHANGE_CREATION 0x00000040

// INVALID_HANDLE_VALUE with the last error set when the folder cannot be watched.
HANDLE FindFirstChangeNotificationA(LPCSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter);
#define FindFirstChangeNotification FindFirstChangeNotificationA
BOOL FindNextChangeNotification(HANDLE hChangeHandle);
BOOL FindCloseChangeNotification(HANDLE hChangeHandle);
