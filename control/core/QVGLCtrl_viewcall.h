#pragma once
// The frame of every method of the control's view parts: the control's module state for the length of the call,
// then the checks and the body (platform/com/ComCall.h) with the view parts' answers: a missing required pointer
// is DISP_E_PARAMNOTOPTIONAL, a missing graphics gateway E_UNEXPECTED.
#include "generation/Generation.h"

#include "platform/afx/ole/AfxModuleState.h"
#include <type_traits>
#include <utility>

#include "platform/com/ComCall.h"

namespace ZQ {

struct ViewCodes : platform::ComCodes {
    static constexpr HRESULT kNullArgument = DISP_E_PARAMNOTOPTIONAL;
};

class ViewCall : public platform::ComCall<ViewCodes> {
public:
    // The pointers the method cannot do without.
    template <class... P>
    explicit ViewCall(const P*... p) : m_state(AfxGetStaticModuleState())
    {
        Need(p...);
    }

    // The control's graphics gateway, which the method cannot do without: read into pGateway once the checks
    // before passed, E_UNEXPECTED when the control has none.
    template <class Control, class Gateway>
    ViewCall& NeedGateway(Control& control, Gateway*& pGateway)
    {
        return Check([&] { return (pGateway = control.GrGateway()) != nullptr; }, kNoGateway);
    }
    // The checks that may come before the gateway's, answering the view's frame so the chain goes on.
    ViewCall& Check(bool bOk, HRESULT hr)
    {
        ComCall::Check(bOk, hr);
        return *this;
    }
    template <class Condition>
        requires std::is_invocable_r_v<bool, Condition&>
    ViewCall& Check(Condition&& bOk, HRESULT hr)
    {
        ComCall::Check(std::forward<Condition>(bOk), hr);
        return *this;
    }
    ViewCall& Wanted(const void* p)
    {
        ComCall::Wanted(p);
        return *this;
    }

private:
    static constexpr HRESULT kNoGateway = E_UNEXPECTED;

    AFX_MAINTAIN_STATE2 m_state;
};

}  // namespace ZQ
