#pragma once
// The application object of a control library: one static instance per library, started by the library's entry
// (InitInstance as it loads) and ended by it (ExitInstance as it unloads).
#include "platform/afx/wnd/CCmdTarget.h"

class COleControlModule : public CCmdTarget {
    DECLARE_DYNAMIC(COleControlModule)
public:
    COleControlModule();
    ~COleControlModule() override = default;
    COleControlModule(const COleControlModule&) = delete;
    COleControlModule& operator=(const COleControlModule&) = delete;

    // The framework's start of the module's OLE support; FALSE only when a test asked for the refusal.
    virtual BOOL InitInstance();
    virtual int ExitInstance() { return 0; }

    // The module the object lives in.
    HINSTANCE m_hInstance;
};

namespace platform {
// Makes every following COleControlModule::InitInstance answer FALSE (or succeed again), as the framework does
// when the process's OLE support cannot start.
void SetOleStartRefusedForTest(bool bRefused);
}  // namespace platform
