#pragma once
// The answers of the control's creatable objects besides the standard codes. Every method opens in the
// wrappers' frame (WrapperCall: DISP_E_PARAMNOTOPTIONAL for a missing argument or output and for a refused
// value, DISP_E_BADINDEX for a position or index that is not there, E_UNEXPECTED for a missing object).
//
// The system's plain numbers are carried as failure HRESULTs, so that a host testing SUCCEEDED sees them fail:
// the numbers with a facility keep it and take the failure bit, the small ones are the Win32 errors of those
// numbers, and an operation that the object declares but does not provide answers E_NOTIMPL, as the wrappers do.
#include "generation/Generation.h"

#include "geometry2d/base/ComWrapper.h"

namespace ZQ {

inline constexpr HRESULT kHrSectionRejected = static_cast<HRESULT>(0x8801A001);  // the geometry refused the record
inline constexpr HRESULT kHrCreateFailed = static_cast<HRESULT>(0x8801A002);     // the variant form created nothing

}  // namespace ZQ
