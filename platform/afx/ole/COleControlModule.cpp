/*
 * Keeps one process-wide flag with which a test makes every control module refuse to start;
 * constructing a module object records the module its address lies in.
 */
#include "platform/afx/ole/COleControlModule.h"

#include <atomic>

#include "platform/afx/ole/AfxModuleState.h"

IMPLEMENT_DYNAMIC(COleControlModule, CCmdTarget)

namespace {
std::atomic<bool> g_bOleStartRefused{false};
}  // namespace

COleControlModule::COleControlModule() : m_hInstance(platform::ModuleFromAddress(this)) {}

BOOL COleControlModule::InitInstance() { return g_bOleStartRefused ? FALSE : TRUE; }

void platform::SetOleStartRefusedForTest(bool bRefused) { g_bOleStartRefused = bRefused; }
