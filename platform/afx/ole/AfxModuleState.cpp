/*
 * Keeps one state per module in a mutex-guarded map, built on first request, and a per-thread
 * pointer that overrides the program's state while a switch is in force.
 */
#include "platform/afx/ole/AfxModuleState.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
thread_local AFX_MODULE_STATE* tlsCurrentState = nullptr;
}  // namespace

AFX_MODULE_STATE* platform::OleModuleState(HMODULE hModule)
{
    static std::mutex mutex;
    static std::map<HMODULE, std::unique_ptr<AFX_MODULE_STATE>> states;
    std::lock_guard lock(mutex);
    std::unique_ptr<AFX_MODULE_STATE>& pState = states[hModule];
    if (!pState) {
        pState = std::make_unique<AFX_MODULE_STATE>();
        pState->hModule = hModule;
    }
    return pState.get();
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return tlsCurrentState ? tlsCurrentState : platform::OleModuleState(::GetModuleHandleA(nullptr));
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevState(tlsCurrentState)
{
    tlsCurrentState = pNewState;
}

// Nested switches must end in reverse order, on the thread that began them, as each puts back the
// pointer it found.
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { tlsCurrentState = m_pPrevState; }
