#include "generation/Generation.h"

#include "siblings/wqcore32/BaseLib.h"

#include <mutex>

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/DllEntry.h"

namespace ZQ {

namespace {
AFX_EXTENSION_MODULE s_baseLibModule{};
}  // namespace

AFX_DLL_ENTRY(DllMain)
BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        return AfxInitExtensionModule(s_baseLibModule, hInstance);
    if (dwReason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(s_baseLibModule);
    return TRUE;
}

void InitBaseLibDll()
{
    static std::once_flag s_joined;
    // The chain entry belongs to the chain from here on: AfxTermExtensionModule deletes it at unload.
    std::call_once(s_joined, [] { new CDynLinkLibrary(s_baseLibModule); });
}

}  // namespace ZQ
