/*
 * Writes and removes the HKEY_CLASSES_ROOT entries of in-process COM classes. Registration
 * collects pairs of key path and default value in a list, then writes them in order through one
 * helper and stops at the first failure, leaving the keys already written in place. A control
 * class goes through the plain server registration first, and its own keys go below the class key
 * made there. Removal deletes whole key trees from the leaves up and can be repeated, since a
 * missing key counts as removed.
 */
#include "platform/afx/ole/AfxOleRegister.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/win/Module.h"

namespace {
constexpr const char* kThreadingModel = "Apartment";

// Sets the default value (or the named one) of a key below HKEY_CLASSES_ROOT, creating the key.
bool SetClassesValue(const std::string& keyPath, const char* pszName, const std::string& value)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return false;
    // REG_SZ data includes its terminating null, hence size() + 1: the value "0" is written as 2
    // bytes.
    const LONG lResult = ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

bool SetClassesValues(const std::vector<std::pair<std::string, std::string>>& defaults)
{
    for (const auto& [key, value] : defaults)
        if (!SetClassesValue(key, nullptr, value))
            return false;
    return true;
}

std::string ModuleFile(HMODULE hModule)
{
    std::array<char, 4096> path{};
    const DWORD n = ::GetModuleFileNameA(hModule, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit makes GetModuleFileNameA return the buffer size, 4096, and a
    // failure returns 0; both give an empty string, which AfxOleRegisterServerClass takes as
    // failure.
    return std::string(path.data(), n < path.size() ? n : 0);
}
}  // namespace

LONG platform::DeleteRegistryKeyTree(HKEY hRoot, const std::string& keyPath)
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExA(hRoot, keyPath.c_str(), 0, KEY_ALL_ACCESS, &hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // The names are gathered before anything is deleted, because deleting a sub-key while
    // RegEnumKeyExA runs shifts the indexes and some keys would be skipped.
    std::vector<std::string> subKeys;
    for (DWORD i = 0;; ++i) {
        std::array<char, 256> name{};
        DWORD cch = static_cast<DWORD>(name.size());
        if (::RegEnumKeyExA(hKey, i, name.data(), &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subKeys.emplace_back(name.data(), cch);
    }
    ::RegCloseKey(hKey);
    for (const std::string& subKey : subKeys)
        if ((lResult = DeleteRegistryKeyTree(hRoot, keyPath + "\\" + subKey)) != ERROR_SUCCESS)
            return lResult;
    // RegDeleteKeyA refuses a key that still has sub-keys, so this runs only after the recursion
    // has emptied it.
    return ::RegDeleteKeyA(hRoot, keyPath.c_str());
}

BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCSTR lpszProgID, LPCSTR lpszTypeName, HMODULE hModule)
{
    const std::string strClsid = platform::GUIDToString(clsid);
    const std::string strClassKey = "CLSID\\" + strClsid;
    const std::string strTypeName = lpszTypeName ? lpszTypeName : (lpszProgID ? lpszProgID : "");
    const std::string strModule = ModuleFile(hModule);
    if (strModule.empty())
        return FALSE;
    std::vector<std::pair<std::string, std::string>> defaults = {
        {strClassKey, strTypeName},
        {strClassKey + "\\InprocServer32", strModule},
    };
    if (lpszProgID) {
        defaults.emplace_back(strClassKey + "\\ProgID", lpszProgID);
        defaults.emplace_back(lpszProgID, strTypeName);
        defaults.emplace_back(std::string(lpszProgID) + "\\CLSID", strClsid);
    }
    return SetClassesValues(defaults) &&
           SetClassesValue(strClassKey + "\\InprocServer32", "ThreadingModel", kThreadingModel);
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR lpszProgID)
{
    const auto removed = [](LONG lResult) { return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND; };
    bool bOk = removed(platform::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, "CLSID\\" + platform::GUIDToString(clsid)));
    // An empty ProgID must not reach the deletion: an empty path opens the root itself, and its
    // whole tree would go. The call stands before && bOk, so the ProgID key is removed even when
    // the class key failed.
    if (lpszProgID && *lpszProgID)
        bOk = removed(platform::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, lpszProgID)) && bOk;
    return bOk;
}

BOOL AfxOleRegisterControlClass(HMODULE hModule, REFCLSID clsid, LPCSTR lpszProgID, LPCSTR lpszTypeName,
                                UINT nIDBitmap, int nRegFlags, DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor,
                                WORD wVerMinor)
{
    if (!AfxOleRegisterServerClass(clsid, lpszProgID, lpszTypeName, hModule))
        return FALSE;
    const std::string strClassKey = "CLSID\\" + platform::GUIDToString(clsid);
    // Bitmap 101 of the module C:\x.ocx gives the ToolboxBitmap32 value "C:\x.ocx, 101"; versions
    // 1 and 0 give "1.0".
    std::vector<std::pair<std::string, std::string>> defaults = {
        {strClassKey + "\\Control", ""},
        {strClassKey + "\\ToolboxBitmap32", ModuleFile(hModule) + ", " + std::to_string(nIDBitmap)},
        {strClassKey + "\\MiscStatus", "0"},
        {strClassKey + "\\MiscStatus\\1", std::to_string(dwMiscStatus)},
        {strClassKey + "\\TypeLib", platform::GUIDToString(tlid)},
        {strClassKey + "\\Version", std::to_string(wVerMajor) + "." + std::to_string(wVerMinor)},
    };
    if (nRegFlags & afxRegInsertable)
        defaults.emplace_back(strClassKey + "\\Insertable", "");
    return SetClassesValues(defaults);
}
