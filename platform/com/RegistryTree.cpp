/*
 * Deletes a key depth-first, because RegDeleteKeyA refuses a key that still has sub-keys: the
 * function calls itself with each child's full path, then deletes the emptied key, and the first
 * failure ends the walk and is returned.
 */
#include "platform/com/RegistryTree.h"

#include <array>

LONG platform::DeleteRegistryKeyTree(HKEY hRoot, const std::string& keyPath)
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExA(hRoot, keyPath.c_str(), 0, KEY_ALL_ACCESS, &hKey);
    if (lResult != ERROR_SUCCESS) return lResult;
    // Always the first sub-key: each one found is gone before the next look.
    std::array<char, 256> name{};
    DWORD cch = static_cast<DWORD>(name.size());
    while (lResult == ERROR_SUCCESS &&
           ::RegEnumKeyExA(hKey, 0, name.data(), &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
        lResult = DeleteRegistryKeyTree(hRoot, keyPath + "\\" + std::string(name.data(), cch));
        // RegEnumKeyExA overwrites cch with the length of the name it found, so the buffer's size
        // is restored before the next call.
        cch = static_cast<DWORD>(name.size());
    }
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS ? ::RegDeleteKeyA(hRoot, keyPath.c_str()) : lResult;
}
