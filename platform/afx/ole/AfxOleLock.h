#pragma once
// The lock count of a server module: every object it hands out and every IClassFactory::LockServer(TRUE) holds
// one, and DllCanUnloadNow answers S_OK only while none is held. The count is the calling source's module's.
#include "platform/afx/ole/AfxModuleState.h"

namespace {
inline void AfxOleLockApp() { AfxGetStaticModuleState()->Lock(); }
inline void AfxOleUnlockApp() { AfxGetStaticModuleState()->Unlock(); }
inline BOOL AfxOleCanExitApp() { return !AfxGetStaticModuleState()->IsLocked(); }
}  // namespace
