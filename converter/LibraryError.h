#pragma once
// Why a model library refused a file: the last error it left on its state's error stack (a model that did not
// load or was not written), for either generation's state.
#include "platform/afx/CString.h"

namespace convlib {

// The last error, the stack emptied; empty when there is none.
template <class State>
CString TakeLastError(State& state)
{
    const CString error = state.GetErrors().empty() ? CString() : state.GetErrors().back();
    state.ClearErrors();
    return error;
}

}  // namespace convlib
