#pragma once
// A nested COM part of the control (QVGLCtrl): one interface of the control object, a member of it that holds
// nothing but its interface table. A part has no count of its own: AddRef and Release are the control's external
// count, so any part a host holds keeps the whole control alive. Parts whose calls run under the control's module
// (bSwitchState) switch the framework's module state for AddRef and Release as for every other method.
#include "generation/Generation.h"

#include <type_traits>

#include "platform/afx/ole/AfxModuleState.h"
#include "platform/com/ComPart.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

template <class Control, class Interface, bool bSwitchState>
class ControlPart : public platform::ComPart<Control, Interface> {
public:
    using platform::ComPart<Control, Interface>::ComPart;

    ULONG AddRef() override
    {
        [[maybe_unused]] const State state;
        return this->GetOwner()->ExternalAddRef();
    }
    ULONG Release() override
    {
        [[maybe_unused]] const State state;
        return this->GetOwner()->ExternalRelease();
    }

protected:
    ~ControlPart() = default;

    // The part's own identifier gives the part itself with a reference; any other identifier, IUnknown included,
    // and a null output go to the control's interface map, so every part shares the control's one identity.
    HRESULT QueryOwn(REFIID iidOwn, REFIID riid, void** ppvObject)
    {
        return platform::ComPart<Control, Interface>::QueryOwn(
            iidOwn, riid, ppvObject,
            [this](REFIID riidAsked, void** ppv) { return this->GetOwner()->QueryInterfaceMap(riidAsked, ppv); });
    }

private:
    struct NoSwitch {};
    struct Switch {
        AFX_MAINTAIN_STATE2 state{AfxGetStaticModuleState()};
    };
    using State = std::conditional_t<bSwitchState, Switch, NoSwitch>;
};

}  // namespace ZQ
