#pragma once
// The registry as the registration tests see it: header-only, so that the host test, which does not link the
// control, uses it too.
#include <cstring>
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

// Creates a key with its parents and, when a value is given, sets that text (the default value for a null name).
inline void SetText(HKEY hRoot, const std::string& key, const char* pszName, const char* pszValue)
{
    HKEY hKey = nullptr;
    ::RegCreateKeyA(hRoot, key.c_str(), &hKey);
    if (pszValue)
        ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                         static_cast<DWORD>(std::strlen(pszValue) + 1));
    ::RegCloseKey(hKey);
}

inline constexpr const char* kScriptableCategory = "Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
inline constexpr const char* kInitializableCategory = "Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}";

// The installation's own key, as an installer leaves it, and the keys every machine has below
// HKEY_CLASSES_ROOT: the published categories of controls with their descriptions among them, unless asked not.
inline void SeedInstalledMachine(bool bCategories = true)
{
    SetText(HKEY_LOCAL_MACHINE, kProductKey, "InstallDir", "C:\\Program Files\\Norvane\\ZqControl");
    for (const char* root : {"CLSID", "TypeLib", "Component Categories"})
        SetText(HKEY_CLASSES_ROOT, root, nullptr, nullptr);
    if (!bCategories)
        return;
    SetText(HKEY_CLASSES_ROOT, kScriptableCategory, "409", "Controls that are safely scriptable");
    SetText(HKEY_CLASSES_ROOT, kInitializableCategory, "409", "Controls safely initializable from persistent data");
}

}  // namespace controltest
