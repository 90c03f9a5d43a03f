#pragma once
// The view and scene library's module (identifier DMID_VIEW): its start call is recorded in the process's start
// list (siblings/StartRecord.h).
#include "generation/Generation.h"

#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class AFX_EXT_CLASS DynaModuleViewWq : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleViewWq)
public:
    DynaModuleViewWq();

    // Starts the library; reports no status.
    static void StartModule();
};

}  // namespace ZQ
