#pragma once
// A library's DllMain, run with DLL_PROCESS_ATTACH while the library loads (where the macro stands among the
// source's static objects, so it goes after them) and with DLL_PROCESS_DETACH when the library unloads. In the
// library's source:
//
//     AFX_DLL_ENTRY(DllMain)
//     BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) { ... }
//
// The macro gives DllMain internal linkage, so that every library calls its own. When attaching answers
// FALSE, the failure goes to the debugger output and detaching is not run.
#include "platform/win/WinTypes.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

namespace platform {
class DllEntry {
public:
    using PFN_DLLMAIN = BOOL (*)(HINSTANCE, DWORD, LPVOID);

    explicit DllEntry(PFN_DLLMAIN pfnDllMain);
    ~DllEntry();
    DllEntry(const DllEntry&) = delete;
    DllEntry& operator=(const DllEntry&) = delete;

    HINSTANCE GetInstance() const { return m_hInstance; }
    BOOL IsAttached() const { return m_bAttached; }

private:
    PFN_DLLMAIN m_pfnDllMain;
    HINSTANCE m_hInstance;
    BOOL m_bAttached;
};
}  // namespace platform

#define AFX_DLL_ENTRY(fn)                                              \
    static BOOL WINAPI fn(HINSTANCE hInstance, DWORD dwReason, LPVOID); \
    static const ::platform::DllEntry zqAfxDllEntry_##fn(&fn);
