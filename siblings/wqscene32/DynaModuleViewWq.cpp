/*
 * Binds the module to its identifier on construction; StartModule is static, so recording a start
 * needs no module object.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/DynaModuleViewWq.h"

#include "siblings/StartRecord.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleViewWq, DynaModule)

DynaModuleViewWq::DynaModuleViewWq() : DynaModule(&DMID_VIEW, 0) {}

void DynaModuleViewWq::StartModule() { startrecord::Record({"DynaModuleViewWq", "StartModule", false, 0, {}}); }

}  // namespace ZQ
