/*
 * Stores the start configuration in the extension library's module object and then adds the start,
 * with that configuration and the generation flag, to the process's start list.
 */
#include "generation/Generation.h"

#include "siblings/wqmodelx32/DynaModuleGeomEx.h"

#include "siblings/StartRecord.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleGeomEx, DynaModule)

DynaModuleGeomEx dynaModuleGeomEx;

DynaModuleGeomEx::DynaModuleGeomEx() : DynaModule(&DMID_GEOMEX, 0) {}

void DynaModuleGeomEx::StartGeomExDLL(int nConfiguration)
{
    SetConfiguration(nConfiguration);
    startrecord::Record({"dynaModuleGeomEx", "StartGeomExDLL", ZQ_LEGACY != 0, nConfiguration, {}});
}

}  // namespace ZQ
