#pragma once
// The framework's resource chain: a resource is looked for in the program's resource module
// (AfxGetResourceHandle) and then in the extension libraries of the chain (CDynLinkLibrary), in the order
// they joined.
#include "platform/win/Resource.h"

// The first module of the chain that has the resource; null (ERROR_RESOURCE_NAME_NOT_FOUND) when none has.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
