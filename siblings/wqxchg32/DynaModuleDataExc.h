#pragma once
// The data-exchange library's module object (global dynaModuleDataExc, identifier DMID_DATAEXC). Its start
// call is recorded in the process's start list (siblings/StartRecord.h).
#include "generation/Generation.h"

#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class AFX_EXT_CLASS DynaModuleDataExc : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleDataExc)
public:
    DynaModuleDataExc();

    // Starts the library; reports no status.
    void StartDataExDLL();
};

AFX_EXT_DATA extern DynaModuleDataExc dynaModuleDataExc;

}  // namespace ZQ
