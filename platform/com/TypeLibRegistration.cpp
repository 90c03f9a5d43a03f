/*
 * Writes and removes the registry entries by which a type library is found through its identifier
 * and version. Both directions build their paths with the same helpers, so what is registered
 * under a version is what unregistering deletes.
 */
#include "platform/com/TypeLibRegistration.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/RegistryTree.h"

namespace {
std::string LibraryKey(REFGUID libid) { return "TypeLib\\" + platform::GUIDToString(libid); }

std::string VersionKey(REFGUID libid, WORD wMajor, WORD wMinor)
{
    char version[16];
    // Both numbers are hexadecimal, so version 1.10 becomes "1.a", the form in which
    // LoadRegTypeLib reads it back. The longest text, "ffff.ffff", fits the buffer.
    std::snprintf(version, sizeof version, "%x.%x", wMajor, wMinor);
    return LibraryKey(libid) + "\\" + version;
}

bool SetDefault(const std::string& keyPath, const std::string& value)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyA(HKEY_CLASSES_ROOT, keyPath.c_str(), &hKey) != ERROR_SUCCESS) return false;
    // A null value name addresses the key's default value, and the size counts the terminating
    // zero.
    const LONG lStatus = ::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return lStatus == ERROR_SUCCESS;
}

}  // namespace

HRESULT RegisterTypeLibEntries(REFGUID libid, WORD wMajor, WORD wMinor, LPCSTR lpszName, LPCSTR lpszFile,
                               LPCSTR lpszHelpDir)
{
    const std::string key = VersionKey(libid, wMajor, wMinor);
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {key, lpszName ? lpszName : ""},
        {key + "\\0\\linux", lpszFile ? lpszFile : ""},
        {key + "\\FLAGS", "0"},
        {key + "\\HELPDIR", lpszHelpDir ? lpszHelpDir : ""},
    };
    // Stops at the first entry that cannot be written; the entries before it stay.
    for (const auto& [keyPath, value] : defaults)
        if (!SetDefault(keyPath, value)) return TYPE_E_REGISTRYACCESS;
    return S_OK;
}

HRESULT UnRegisterTypeLib(REFGUID libid, WORD wMajor, WORD wMinor, DWORD /*lcid*/, int /*syskind*/)
{
    if (platform::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, VersionKey(libid, wMajor, wMinor)) != ERROR_SUCCESS) return TYPE_E_REGISTRYACCESS;
    // The library's key goes with its last version.
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, LibraryKey(libid).c_str(), 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        char name[256];
        DWORD cch = sizeof name;
        // A single subkey at index 0 is enough to show that the library's key is still in use.
        const bool bEmpty = ::RegEnumKeyExA(hKey, 0, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS;
        ::RegCloseKey(hKey);
        if (bEmpty) ::RegDeleteKeyA(HKEY_CLASSES_ROOT, LibraryKey(libid).c_str());
    }
    return S_OK;
}
