#pragma once
// What the library's COM wrappers (the classes with the suffix OI) share: their result codes and the frame that
// opens every COM method (WrapperCall) and keeps exceptions inside it.
//
// A wrapper is a RefObj (or ObjectZQ) with one nested part per interface (platform::ComPart), reaching the
// geometry it wraps through a pointer it does not own unless its class says so. The outer QueryInterface
// answers DISP_E_PARAMNOTOPTIONAL for a null output, IUnknown with the wrapper's primary part (one identity
// whichever part a client starts from), and IID_ObjectIntern (siblings/wqcore32/ObjectIntern.h) with the
// implementing object, without a reference, where the class says so.
#include "generation/Generation.h"

#include "platform/afx/CException.h"
#include "platform/com/ComCall.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

namespace ZQ {

// Failures that the wrappers report besides the standard codes. Each is a failure HRESULT, so that a host that
// tests SUCCEEDED sees it as one (the numbers 1359 and 5023 of the system's texts, which are success codes as
// plain numbers, are carried as the Win32 errors of those numbers; the refused change keeps its facility and code
// with the failure bit). A member that is not implemented answers the standard E_NOTIMPL, as hosts expect.
inline constexpr HRESULT kHrNotImplemented = E_NOTIMPL;                 // method not implemented
inline constexpr HRESULT kHrNoElement = HRESULT_FROM_WIN32(1359);       // an element wrapper without its element
inline constexpr HRESULT kHrObjectMissing = HRESULT_FROM_WIN32(5023);   // an object the call needs is missing
inline constexpr HRESULT kHrChangeRefused = static_cast<HRESULT>(0x8001A001);  // the element refused a change

inline VARIANT_BOOL ToVariantBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The answers of the wrappers' method frame (platform/com/ComCall.h): DISP_E_PARAMNOTOPTIONAL for a null
// argument or output a method needs, DISP_E_BADINDEX for an index out of range, E_UNEXPECTED for a wrapper cut
// loose from its object. A geometry or MFC exception (thrown by pointer) is freed and answered E_UNEXPECTED;
// running out of memory E_OUTOFMEMORY, any other exception E_FAIL.
struct WrapperCodes {
    static constexpr HRESULT kNullArgument = DISP_E_PARAMNOTOPTIONAL;
    static constexpr HRESULT kBadIndex = DISP_E_BADINDEX;
    static constexpr HRESULT kNoObject = E_UNEXPECTED;
    static HRESULT FromException() noexcept
    {
        try {
            throw;
        } catch (CException* pException) {
            pException->Delete();
            return E_UNEXPECTED;
        } catch (...) {
            return platform::HResultFromCurrentException();
        }
    }
};

// Every COM method of a wrapper is written in this frame: its opening checks in the order it states them, then
// its body. An element method of a point wrapper, for instance:
//
//     HRESULT Point2DOI::ElemGetParam(int index, double* value)
//     {
//         const Point2D* pPoint = GetPoint();
//         return WrapperCall().Check(pPoint, kHrNoElement).Index(index, 2).Need(value).Run([&] {
//             *value = pPoint->Get(index);
//         });
//     }
using WrapperCall = platform::ComCall<WrapperCodes>;

}  // namespace ZQ
