#pragma once
// The exports of the control library, as an in-process server is asked by activation and by a registration tool.
#include "platform/com/Guid.h"
#include "platform/win/WinTypes.h"

#define ZQ_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

// The results of registration: the type library could not be unregistered; anything else failed.
#define SELFREG_E_TYPELIB ((HRESULT)0x80040200L)
#define SELFREG_E_CLASS ((HRESULT)0x80040201L)

ZQ_CONTROL_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
ZQ_CONTROL_EXPORT HRESULT DllCanUnloadNow();
ZQ_CONTROL_EXPORT HRESULT DllRegisterServer();
ZQ_CONTROL_EXPORT HRESULT DllUnregisterServer();
// Shows the about box modally with the control library's resources; 0 however the box was closed.
ZQ_CONTROL_EXPORT int ShowAbout();

namespace ZQ {
// Deletes a key of HKEY_LOCAL_MACHINE with all its sub-keys (names of at most 299 characters); false when the
// path is null or the key cannot be opened or deleted.
bool DeleteRegistryTree(LPCSTR lpszKeyPath);
// Registers the control's type library as the module file holds it, after loading it from there; the load's
// failure (nothing written) when the file holds no library that loads.
HRESULT RegisterTypeLibOfModule(LPCSTR lpszModuleFile);
}  // namespace ZQ
