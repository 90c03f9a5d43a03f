#pragma once
// The registry as the registration tests see it: header-only, so that the host test, which does not link the
// control, uses it too.
#include <string>

#include "platform/win/Registry.h"

namespace controltest {

inline constexpr const char* kProductKey = "SOFTWARE\\Norvane\\ZqControl\\6.1";

// A value of the key ("<no key>" or "<no value>" when it is missing); the default value when no name is given.
inline std::string ReadValue(HKEY hRoot, const std::string& key, const char* pszName = nullptr)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(hRoot, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<no key>";
    char buffer[1024] = {};
    DWORD cb = sizeof buffer - 1;
    const LONG lStatus = ::RegQueryValueExA(hKey, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &cb);
    ::RegCloseKey(hKey);
    return lStatus == ERROR_SUCCESS ? buffer : "<no value>";
}

// The installation's own key, as an installer leaves it, and the keys every machine has below
// HKEY_CLASSES_ROOT.
inline void SeedInstalledMachine()
{
    HKEY hKey = nullptr;
    ::RegCreateKeyA(HKEY_LOCAL_MACHINE, kProductKey, &hKey);
    const char installDir[] = "C:\\Program Files\\Norvane\\ZqControl";
    ::RegSetValueExA(hKey, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(installDir), sizeof installDir);
    ::RegCloseKey(hKey);
    for (const char* root : {"CLSID", "TypeLib", "Component Categories"}) {
        ::RegCreateKeyA(HKEY_CLASSES_ROOT, root, &hKey);
        ::RegCloseKey(hKey);
    }
}

}  // namespace controltest
