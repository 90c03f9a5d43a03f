// Resources through the framework's chain: AfxFindResourceHandle and CString::LoadString.
#include <cstring>

#include "platform/afx/AfxResource.h"
#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/CString.h"
#include "platform/win/WinError.h"

// The module in AfxGetResourceHandle wins; the linked libraries are tried only when it lacks the
// resource, and the first one that has it ends the search.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    if (FindResource(AfxGetResourceHandle(), lpszName, lpszType))
        return AfxGetResourceHandle();
    for (const CDynLinkLibrary* pLibrary : platform::DynLinkLibraries())
        if (FindResource(pLibrary->m_hResource, lpszName, lpszType))
            return pLibrary->m_hResource;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

BOOL CString::LoadString(UINT nID)
{
    const LPCTSTR lpszName = MAKEINTRESOURCE(nID);
    const HINSTANCE hModule = AfxFindResourceHandle(lpszName, RT_STRING);
    if (!hModule)
        return FALSE;
    // The chain answers only the module, so the entry is looked up again there to get the handle
    // LoadResource needs.
    const HRSRC hString = FindResource(hModule, lpszName, RT_STRING);
    const auto* pszText = static_cast<const char*>(LockResource(LoadResource(hModule, hString)));
    if (!pszText)
        return FALSE;
    *this = CString(pszText);
    // An entry with an empty text still answers TRUE.
    return TRUE;
}
