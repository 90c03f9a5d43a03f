/*
 * Defines the one module holder and a locator lookup that goes through its module.
 */
#include "generation/Generation.h"

#include "control/core/ModuleState.h"

#include "control/core/QVControlModule.h"

namespace ZQ {

ModuleState moduleState;

InstallLocator* ModuleState::GetLocator() const { return m_pModule ? &m_pModule->GetLocator() : nullptr; }

}  // namespace ZQ
