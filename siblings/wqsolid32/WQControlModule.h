#pragma once
// The modeller's control-module base: the application object a control library that hosts the modeller derives
// from. The stand-in adds nothing to the framework's module; the modeller's own set-up (SetupOCC) is reached
// through its module object (DynaModuleModeller.h).
#include "generation/Generation.h"

#include "platform/afx/ole/COleControlModule.h"

namespace ZQ {

using WQControlModule = COleControlModule;

}  // namespace ZQ
