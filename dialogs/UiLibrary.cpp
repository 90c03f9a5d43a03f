#include "generation/Generation.h"

#include "dialogs/UiLibrary.h"

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/DllEntry.h"

namespace ZQ {

namespace {
AFX_EXTENSION_MODULE s_uiModule{};
}  // namespace

AFX_DLL_ENTRY(DllMain)
BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(s_uiModule, hInstance))
            return FALSE;
        // The chain owns the entry from here on: AfxTermExtensionModule deletes it at unload.
        new CDynLinkLibrary(s_uiModule);
    }
    else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(s_uiModule);
    }
    return TRUE;
}

HINSTANCE GetUiLibraryInstance() { return s_uiModule.hModule; }

}  // namespace ZQ
