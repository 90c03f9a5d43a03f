#pragma once
// The registry entries of a server's classes under HKEY_CLASSES_ROOT:
//   <ProgID>                  default: the type name;  <ProgID>\CLSID  default: {clsid}
//   CLSID\{clsid}             default: the type name;  CLSID\{clsid}\ProgID  default: the ProgID
//   CLSID\{clsid}\InprocServer32   default: the module's file; "ThreadingModel" = "Apartment"
// A control class adds its Control, Insertable, ToolboxBitmap32, MiscStatus, TypeLib and Version keys.
#include <string>

#include "platform/com/Guid.h"
#include "platform/win/Registry.h"

// Registers a class served by hModule; lpszProgID may be null (no ProgID keys). FALSE when a key or value
// cannot be written.
BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCSTR lpszProgID, LPCSTR lpszTypeName, HMODULE hModule);
// Removes the class key and the ProgID key with everything below them; a key already missing is no failure.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR lpszProgID);

// Registration flags of a control class.
inline constexpr UINT afxRegInsertable = 0x0001;
inline constexpr UINT afxRegApartmentThreading = 0x0002;

// Registers a control class: the server entries with lpszTypeName, then the control's own keys.
BOOL AfxOleRegisterControlClass(HMODULE hModule, REFCLSID clsid, LPCSTR lpszProgID, LPCSTR lpszTypeName,
                                UINT nIDBitmap, int nRegFlags, DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor,
                                WORD wVerMinor);

namespace platform {
// Deletes a key of a root with all its sub-keys; ERROR_FILE_NOT_FOUND when it is missing.
LONG DeleteRegistryKeyTree(HKEY hRoot, const std::string& keyPath);
}  // namespace platform
