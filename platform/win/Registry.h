#pragma once
// The registry: keys under HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and HKEY_CLASSES_ROOT (the view of
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes), kept in the text file "registry.txt" (see RegistryStore.h) in the
// registry folder: the environment variable ZQ_REGISTRY_ROOT, else "zq-registry" in XDG_CONFIG_HOME, else
// "~/.config/zq-registry". With no folder (ZQ_REGISTRY_ROOT set but empty, or no home) the registry reads as
// empty and every change answers ERROR_CANTWRITE. Every call sees the file as it is now; a change is written to
// a temporary file and renamed over the file under an exclusive lock, so readers in other processes see the old
// or the new tree. A file that cannot be read back is never rewritten: every call answers ERROR_CANTREAD until
// it is mended. The calls answer Win32 error codes (ERROR_SUCCESS, ...) and leave the thread's last error alone.
#include "platform/win/Mutex.h"  // SECURITY_ATTRIBUTES
#include "platform/win/WinError.h"

using HKEY = struct HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using PFILETIME = FILETIME*;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// ERROR_FILE_NOT_FOUND when the key is missing; ERROR_ACCESS_DENIED when write access is asked of a read-only
// root; ERROR_KEY_DELETED when the parent handle's key was deleted since it was opened.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
#define RegOpenKeyEx RegOpenKeyExA
// Opens with all access, or read access on a read-only root.
LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
#define RegOpenKey RegOpenKeyA
// Opens the key, creating it and its missing parents; the disposition tells which happened.
// ERROR_INVALID_PARAMETER (nothing created) when a key to be created has a name holding a control character,
// which the file's one line per key cannot hold; an existing key of such a name is opened.
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
#define RegCreateKeyEx RegCreateKeyExA
LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
#define RegCreateKey RegCreateKeyA
// A null or empty name is the key's default value. With lpData null the size is answered; a buffer too small
// gives ERROR_MORE_DATA with the size needed in *lpcbData. String sizes count the stored terminating zero.
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
#define RegQueryValueEx RegQueryValueExA
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
#define RegSetValueEx RegSetValueExA
// The sub-key at an index (alphabetical order); ERROR_NO_MORE_ITEMS past the last, ERROR_MORE_DATA when the
// name does not fit *lpcchName characters with its terminating zero. No class or write time is kept.
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
#define RegEnumKeyEx RegEnumKeyExA
// The value at an index (the order values were first set).
LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
#define RegEnumValue RegEnumValueA
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some).
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
#define RegDeleteKey RegDeleteKeyA
LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);
#define RegDeleteValue RegDeleteValueA
LSTATUS RegCloseKey(HKEY hKey);

namespace platform {
// The host folder of the registry file; empty when there is none.
std::string RegistryFolder();
// Makes a root read-only for this process, as it is for a user without administrative rights: keys open for
// reading only, and nothing below it can be created, set or deleted. HKEY_CLASSES_ROOT follows
// HKEY_LOCAL_MACHINE.
void SetRegistryRootReadOnly(HKEY hRoot, bool bReadOnly);
}  // namespace platform
