#pragma once
// The registry entries of a type library, under HKEY_CLASSES_ROOT\TypeLib\{libid}\<major>.<minor>:
//   default: the library's name;  "0\linux" default: the file that holds it;  FLAGS: "0";  HELPDIR: the help
//   folder (empty when none).
// Unregistering removes the version's key, and the library's key when no other version is left.
#include "platform/com/Guid.h"
#include "platform/win/WinTypes.h"

#define TYPE_E_REGISTRYACCESS ((HRESULT)0x8002801CL)

HRESULT RegisterTypeLibEntries(REFGUID libid, WORD wMajor, WORD wMinor, LPCSTR lpszName, LPCSTR lpszFile,
                               LPCSTR lpszHelpDir);
// TYPE_E_REGISTRYACCESS when the version is not registered or cannot be removed.
HRESULT UnRegisterTypeLib(REFGUID libid, WORD wMajor, WORD wMinor, DWORD lcid, int syskind);
