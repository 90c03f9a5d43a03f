/*
 * Defines the global module object and stores the context by value, so the caller's struct need
 * not outlive the call.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/DynaModuleWQ.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleWQ, DynaModule)

DynaModuleWQ dynaModuleSolvix;

void DynaModuleWQ::SetInitialisationContext(const ControlInitialisationContext* pContext)
{
    if (pContext)
        m_context = *pContext;
    else
        m_context.reset();
}

}  // namespace ZQ
