/*
 * Runs a library's entry function from an object's constructor and destructor, remembering whether
 * attaching succeeded.
 */
#include "platform/afx/DllEntry.h"

#include <string>

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/win/DebugOutput.h"

namespace platform {
// The module is looked up from this object's own address, so the object must live inside the
// library.
DllEntry::DllEntry(PFN_DLLMAIN pfnDllMain)
    : m_pfnDllMain(pfnDllMain), m_hInstance(ModuleOfAddress(this)), m_bAttached(FALSE)
{
    m_bAttached = m_pfnDllMain(m_hInstance, DLL_PROCESS_ATTACH, nullptr) ? TRUE : FALSE;
    if (!m_bAttached)
        OutputDebugString("DllMain refused DLL_PROCESS_ATTACH; the library's start-up failed.\n");
}

DllEntry::~DllEntry()
{
    if (m_bAttached)
        m_pfnDllMain(m_hInstance, DLL_PROCESS_DETACH, nullptr);
}
}  // namespace platform
