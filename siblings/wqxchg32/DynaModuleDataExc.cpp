/*
 * Defines the data-exchange library's global module object, whose start call appends an entry
 * under that object's name to the process's start list.
 */
#include "generation/Generation.h"

#include "siblings/wqxchg32/DynaModuleDataExc.h"

#include "siblings/StartRecord.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleDataExc, DynaModule)

DynaModuleDataExc dynaModuleDataExc;

DynaModuleDataExc::DynaModuleDataExc() : DynaModule(&DMID_DATAEXC, 0) {}

void DynaModuleDataExc::StartDataExDLL()
{
    startrecord::Record({"dynaModuleDataExc", "StartDataExDLL", ZQ_LEGACY != 0, 0, {}});
}

}  // namespace ZQ
