#pragma once
// The frame of every method of the control's view parts: the control's module state for the length of the call,
// then the checks and the body (platform/com/ComCall.h) with the view parts' answers: a missing required pointer
// is DISP_E_PARAMNOTOPTIONAL.
#include "generation/Generation.h"

#include "platform/afx/ole/AfxModuleState.h"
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

private:
    AFX_MAINTAIN_STATE2 m_state;
};

}  // namespace ZQ
