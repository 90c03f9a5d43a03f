/*
 * Keeps a process-wide list of resource tables and answers the Win32 resource calls from it.
 * Constructing a ResourceTable adds its entries under the module that contains them, and
 * destroying it takes them out. FindResource searches the list and hands out the address of the
 * matching entry as the handle, which the load, lock and size calls then read directly. The mutex
 * guards the list only, so a handle is good for as long as the entry it points to exists.
 */
#include "platform/win/Resource.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/Module.h"
#include "platform/win/WinError.h"

namespace {

struct Table {
    HMODULE hModule;
    const platform::ResourceEntry* pEntries;
    std::size_t nCount;
};

struct Tables {
    std::mutex lock;
    std::vector<Table> tables;
};

// Built on first use, so a ResourceTable with static lifetime can register whatever the
// initialisation order, and the list outlives it at exit.
Tables& TheTables()
{
    static Tables tables;
    return tables;
}

bool SameId(LPCSTR a, LPCSTR b)
{
    // An integer identifier is a small number stored in the pointer, not an address, so it must
    // never reach strcasecmp. An integer and a string never match.
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b))
        return a == b;
    return ::strcasecmp(a, b) == 0;
}

}  // namespace

namespace platform {

ResourceTable::ResourceTable(const ResourceEntry* pEntries, std::size_t nCount) : m_pEntries(pEntries)
{
    Tables& tables = TheTables();
    std::lock_guard guard(tables.lock);
    tables.tables.push_back(Table{ModuleFromAddress(pEntries), pEntries, nCount});
}

ResourceTable::~ResourceTable()
{
    Tables& tables = TheTables();
    std::lock_guard guard(tables.lock);
    std::erase_if(tables.tables, [this](const Table& table) { return table.pEntries == m_pEntries; });
}

}  // namespace platform

HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    if (!hModule)
        hModule = GetModuleHandleA(nullptr);
    Tables& tables = TheTables();
    std::lock_guard guard(tables.lock);
    // Tells the two failures apart: a known type without the name, or no entry of that type at
    // all. A null type matches nothing and so gives the second.
    bool bTypeFound = false;
    for (const Table& table : tables.tables) {
        if (table.hModule != hModule)
            continue;
        for (std::size_t i = 0; i < table.nCount; ++i) {
            const platform::ResourceEntry& entry = table.pEntries[i];
            if (!lpType || !SameId(entry.lpType, lpType))
                continue;
            bTypeFound = true;
            if (lpName && SameId(entry.lpName, lpName))
                return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(&entry));
        }
    }
    SetLastError(bTypeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    if (!hResInfo) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The handle is the entry itself: resources are the module's, never copied or freed.
    return reinterpret_cast<HGLOBAL>(hResInfo);
}

LPVOID LockResource(HGLOBAL hResData)
{
    if (!hResData)
        return nullptr;
    return const_cast<void*>(reinterpret_cast<const platform::ResourceEntry*>(hResData)->pData);
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo)
{
    return hResInfo ? reinterpret_cast<const platform::ResourceEntry*>(hResInfo)->nSize : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    lpBuffer[0] = '\0';
    const HRSRC hString = FindResource(hInstance, MAKEINTRESOURCE(uID), RT_STRING);
    // A missing string passes through as null at each step, so the caller gets 0 and the empty
    // buffer set above.
    const auto* pszText = static_cast<const char*>(LockResource(LoadResource(hInstance, hString)));
    if (!pszText)
        return 0;
    // One place is kept for the terminating zero: "Hello" into a buffer of 4 gives "Hel" and
    // returns 3. The check above keeps the subtraction from wrapping.
    const std::size_t nLength = std::min<std::size_t>(std::strlen(pszText), static_cast<std::size_t>(cchBufferMax) - 1);
    std::memcpy(lpBuffer, pszText, nLength);
    lpBuffer[nLength] = '\0';
    return static_cast<int>(nLength);
}
