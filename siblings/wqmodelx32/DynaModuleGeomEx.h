#pragma once
// The model-extension library's module object (global dynaModuleGeomEx, identifier DMID_GEOMEX). Its start
// call is recorded in the process's start list (siblings/StartRecord.h).
#include "generation/Generation.h"

#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class AFX_EXT_CLASS DynaModuleGeomEx : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleGeomEx)
public:
    DynaModuleGeomEx();

    // Starts the library with the configuration; reports no status.
    void StartGeomExDLL(int nConfiguration);
};

AFX_EXT_DATA extern DynaModuleGeomEx dynaModuleGeomEx;

}  // namespace ZQ
