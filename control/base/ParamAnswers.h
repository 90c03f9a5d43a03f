#pragma once
// What the control's parameter contexts answer for an id they do not know and for a refused value: the
// message goes onto the geometry model library's error list, where hosts read it.
#include "platform/com/IUnknown.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ::params {

inline constexpr const char* kUnknownInt = "Unknown integer parameter";
inline constexpr const char* kUnknownDouble = "Unknown Double parameter";
inline constexpr const char* kUnknownBool = "Unknown Boolean parameter";
inline constexpr const char* kUnknownString = "Unknown string parameter";
inline constexpr const char* kUnknownParam = "Unknown parameter id";
// The parameter kinds a context does not carry answer the bare system code ERROR_CALL_NOT_IMPLEMENTED, as
// hosts have always received it (not an HRESULT built from it).
inline constexpr HRESULT kNotImplemented = 120;

// An unknown id: its message, success, nothing changed.
inline HRESULT Unknown(const char* pszMessage)
{
    theState.PushError(pszMessage);
    return S_OK;
}

// A refused value: its message, DISP_E_PARAMNOTOPTIONAL, nothing stored.
inline HRESULT Refuse(const char* pszMessage)
{
    theState.PushError(pszMessage);
    return DISP_E_PARAMNOTOPTIONAL;
}

}  // namespace ZQ::params
