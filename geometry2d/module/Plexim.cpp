#include "generation/Generation.h"

#include "geometry2d/module/Plexim.h"

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/DllEntry.h"
#include "siblings/wqcore32/BaseLib.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

namespace {
AFX_EXTENSION_MODULE extensionModulePlexim = {};
bool bPleximDllInitialised = false;
}  // namespace

// Built while the library loads, in this order, and destroyed in the reverse order when it unloads. The
// reference manager needs no code to be built, so elements of any library may use it at any time.
constinit RefManager theRefManager;
PleximState theStatePlexim;
DynaModule dynaModulePlexim(&DMID_PLEXIM, kPleximConfiguration);

void InitPleximDll()
{
    if (bPleximDllInitialised)
        return;
    bPleximDllInitialised = true;
    new CDynLinkLibrary(extensionModulePlexim);  // the chain owns it; detaching the library deletes it
    InitBaseLibDll();
}

namespace {
AFX_DLL_ENTRY(DllMain)

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        return AfxInitExtensionModule(extensionModulePlexim, hInstance) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH:
        AfxTermExtensionModule(extensionModulePlexim, FALSE);
        break;
    }
    return TRUE;
}
}  // namespace

}  // namespace ZQ
