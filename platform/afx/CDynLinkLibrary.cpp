/*
 * Registers extension libraries with the module state and answers which module supplies resources.
 * Initialising a state marks its module there, constructing a CDynLinkLibrary from that state
 * joins the chain, and terminating deletes the entries and removes the mark. The state must be
 * initialised first, since the constructor copies its handles.
 */
#include "platform/afx/CDynLinkLibrary.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include "platform/afx/AfxModuleState.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

using platform::AfxModuleState;

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hInst)
{
    if (!hInst)
        return FALSE;
    if (state.bInitialized)
        return TRUE;
    state.hModule = hInst;
    state.hResource = hInst;
    state.bInitialized = TRUE;
    AfxModuleState::Get().SetExtensionModule(hInst, true);
    return TRUE;
}

// Entries are deleted here, so they must have been created with new. With bAll the entries of
// other modules go too, but only this state's module loses its mark.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    if (!state.bInitialized)
        return;
    // Collected first: each entry leaves the chain in its destructor.
    for (CDynLinkLibrary* pDLL : AfxModuleState::Get().Chain())
        if (bAll || pDLL->m_hModule == state.hModule)
            delete pDLL;
    AfxModuleState::Get().SetExtensionModule(state.hModule, false);
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    AfxModuleState::Get().Join(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { AfxModuleState::Get().Leave(this); }

HINSTANCE AfxGetInstanceHandle()
{
    // The program's headers lie inside its own image, so they name its module.
    static const HINSTANCE s_hInstance =
        platform::ModuleOfAddress(reinterpret_cast<const void*>(::getauxval(AT_PHDR)));
    return s_hInstance;
}

HINSTANCE AfxGetResourceHandle()
{
    const HINSTANCE h = AfxModuleState::Get().GetResourceHandle();
    // Until a resource handle is set, or after it is set to null, the program's own module serves.
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { AfxModuleState::Get().SetResourceHandle(hInstResource); }

namespace platform {
std::vector<const CDynLinkLibrary*> DynLinkLibraries()
{
    const std::vector<CDynLinkLibrary*> chain = AfxModuleState::Get().Chain();
    return {chain.begin(), chain.end()};
}

HINSTANCE ModuleOfAddress(const void* p)
{
    Dl_info info{};
    if (!p || ::dladdr(p, &info) == 0)
        return nullptr;
    // The module's load address serves as its handle, so addresses within one module give equal
    // handles.
    return static_cast<HINSTANCE>(info.dli_fbase);
}
}  // namespace platform
