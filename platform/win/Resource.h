#pragma once
// Resources compiled into a module: each module that has resources holds one table (a static
// platform::ResourceTable), found by the module that holds it and by the resource's type and name. Names and
// types are either numbers (MAKEINTRESOURCE) or texts, compared without regard to case. The data are whatever
// the type's reader expects: for RT_STRING a zero-terminated text, for RT_MENU an array of MENUITEM_RES,
// for RT_DIALOG the dialog layer's template, for a custom type its bytes.
#include <cstddef>

#include "platform/win/GlobalMemory.h"
#include "platform/win/WinTypes.h"

using HRSRC = struct HRSRC__*;

#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA MAKEINTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

namespace platform {

struct ResourceEntry {
    LPCSTR lpType;
    LPCSTR lpName;
    const void* pData;
    DWORD nSize;
};

// Registers the entries under the module that holds them for as long as the table lives (a module's static
// table: from load to unload). The entries are not copied.
class ResourceTable {
public:
    ResourceTable(const ResourceEntry* pEntries, std::size_t nCount);
    ~ResourceTable();
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

private:
    const ResourceEntry* m_pEntries;
};

}  // namespace platform

// A null module is the program. Null with ERROR_RESOURCE_NAME_NOT_FOUND (or ..._TYPE_...) when missing.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
#define FindResourceA FindResource
// The resource's data handle; null for a null resource. The data stay where the module holds them.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);
// Copies the string resource (cut to cchBufferMax - 1 characters) and answers its length; 0 when missing.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
#define LoadStringA LoadString
