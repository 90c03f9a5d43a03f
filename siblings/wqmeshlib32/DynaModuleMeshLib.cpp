/*
 * Defines the mesh library's global module object, whose start call notes the ZQ_LEGACY build
 * setting and the configuration in the start list.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/DynaModuleMeshLib.h"

#include "siblings/StartRecord.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleMeshLib, DynaModule)

DynaModuleMeshLib dynaModuleMeshLib;

void DynaModuleMeshLib::StartMeshLibDLL(int nConfiguration)
{
    startrecord::Record({"dynaModuleMeshLib", "StartMeshLibDLL", ZQ_LEGACY != 0, nConfiguration, {}});
}

}  // namespace ZQ
