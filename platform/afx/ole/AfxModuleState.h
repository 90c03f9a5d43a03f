#pragma once
// The module state of the OLE layer: which loaded module (the program or an in-process server) an object, a lock
// or a registration belongs to. A server's exports switch to their own module for the length of a call with
// AFX_MANAGE_STATE(AfxGetStaticModuleState()), so that the factories and the lock count that the call reaches are
// the server's, not the host's.
#include <atomic>

#include "platform/win/Module.h"

struct AFX_MODULE_STATE {
    HMODULE hModule = nullptr;
    std::atomic<long> nObjectCount{0};  // the locks of AfxOleLockApp: objects alive, server locks

    void Lock() { ++nObjectCount; }
    // A count that would go below zero stays at zero: an unlock without its lock is a caller's fault, not a
    // reason for the module to believe it holds objects.
    void Unlock()
    {
        long nNow = nObjectCount.load();
        while (nNow > 0 && !nObjectCount.compare_exchange_weak(nNow, nNow - 1)) {
        }
    }
    bool IsLocked() const { return nObjectCount.load() != 0; }
};

namespace platform {
// The one state of a module (stable for the process's life); built on first use.
AFX_MODULE_STATE* OleModuleState(HMODULE hModule);
}  // namespace platform

namespace {
// The module that holds the calling source: every source that includes this header has its own anchor, so the
// answer is the module the source was linked into.
inline HMODULE AfxThisModule()
{
    static const char anchor = 0;
    static const HMODULE hModule = platform::ModuleFromAddress(&anchor);
    return hModule;
}
// The state of the calling source's module.
inline AFX_MODULE_STATE* AfxGetStaticModuleState() { return platform::OleModuleState(AfxThisModule()); }
}  // namespace

// The module state in force on this thread: the one of the innermost AFX_MANAGE_STATE, else the program's.
AFX_MODULE_STATE* AfxGetModuleState();

// Switches the thread's module state for its own lifetime and restores the previous one after.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 zqAfxManageState_(p)
