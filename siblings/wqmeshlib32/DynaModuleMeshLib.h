#pragma once
// The mesh library's module object (global dynaModuleMeshLib): its start call is recorded in the process's
// start list (siblings/StartRecord.h).
#include "generation/Generation.h"

#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class AFX_EXT_CLASS DynaModuleMeshLib : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleMeshLib)
public:
    // Starts the library with a configuration; reports no status.
    void StartMeshLibDLL(int nConfiguration);
};

AFX_EXT_DATA extern DynaModuleMeshLib dynaModuleMeshLib;

}  // namespace ZQ
