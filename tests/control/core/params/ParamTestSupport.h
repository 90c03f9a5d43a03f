#pragma once
// What the parameter contexts' tests share: the last message on the error list and an owner control that
// outlives every client reference, so the count the contexts forward to it can be read.
#include <string>

#include "platform/afx/wnd/CCmdTarget.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ::paramtest {

// The value the contexts answer for the kinds they do not carry (the bare system code).
constexpr HRESULT kNotImplemented = 120;

inline std::string LastError()
{
    return theState.GetErrors().empty() ? std::string() : std::string(theState.GetErrors().back().GetString());
}

class Owner : public CCmdTarget {
protected:
    void OnFinalRelease() override {}
};

}  // namespace ZQ::paramtest
