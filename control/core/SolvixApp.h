#pragma once
// The control library's one application object.
#include "generation/Generation.h"

#include "control/core/QVControlModule.h"

namespace ZQ {

// The type library's version, as registered.
inline constexpr WORD kTypeLibVersionMajor = 1;
inline constexpr WORD kTypeLibVersionMinor = 3;

class CSolvixApp : public QVControlModule {
public:
    // FALSE (trace "241") when the module's start-up failed, which makes the library refuse to load.
    BOOL InitInstance() override;
    int ExitInstance() override { return QVControlModule::ExitInstance(); }
    bool GetControlClassId(CLSID* pClsid) override;
};

extern CSolvixApp theApp;

}  // namespace ZQ
