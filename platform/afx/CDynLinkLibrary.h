#pragma once
// Extension libraries: a library records itself at load (AfxInitExtensionModule from its DllMain) and a
// client makes its run-time classes known by adding it to the program's chain (new CDynLinkLibrary). The chain
// is process-wide; each CDynLinkLibrary is one entry, so adding a module twice gives two entries (callers guard
// against that). AfxTermExtensionModule, called at unload, deletes the module's entries.
//
// A module's HINSTANCE is the base address at which it is loaded.
#include <vector>

#include "platform/afx/CObject.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

// FALSE when hInst is null. Marks the module as an extension library: its classes are found by name only
// through a chain entry.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hInst);
// Deletes the chain entries of the module (bAll: every entry of the chain).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Joins the chain at its end; allocate with new, the module's AfxTermExtensionModule deletes it.
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// The program's module and the module its resources are loaded from (the program's unless set).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

namespace platform {
// The entries of the chain in the order they joined.
std::vector<const CDynLinkLibrary*> DynLinkLibraries();
// The HINSTANCE of the module that holds an address.
HINSTANCE ModuleOfAddress(const void* p);
}  // namespace platform
