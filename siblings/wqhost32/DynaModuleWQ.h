#pragma once
// The host-services library's module object (global dynaModuleSolvix, distinct from the control's own module
// object): it keeps the initialisation context that hosts set for fresh controls.
#include "generation/Generation.h"

#include <optional>

#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqhost32/ControlInitialisationContext.h"

namespace ZQ {

class AFX_EXT_CLASS DynaModuleWQ : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleWQ)
public:
    DynaModuleWQ() = default;

    // The context for controls that reset their state; null until one is set.
    const ControlInitialisationContext* GetInitialisationContext() const { return m_context ? &*m_context : nullptr; }
    // A copy becomes the context; null removes it.
    void SetInitialisationContext(const ControlInitialisationContext* pContext);

private:
    std::optional<ControlInitialisationContext> m_context;
};

AFX_EXT_DATA extern DynaModuleWQ dynaModuleSolvix;

}  // namespace ZQ
