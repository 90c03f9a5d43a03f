#pragma once
// Calls through IDispatch as a host makes them, and variants to pass: header-only, so that the host test, which
// does not link the control, uses them too.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/IDispatch.h"

namespace controltest {

inline VARIANT Long(LONG l)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = l;
    return v;
}

inline VARIANT Bool(bool b)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

inline VARIANT Text(const std::string& text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = platform::SysAllocStringUtf8(text);
    return v;
}

inline HRESULT Put(IDispatch* pDispatch, DISPID dispid, VARIANT value)
{
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    const HRESULT hr = pDispatch->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    VariantClear(&value);
    return hr;
}

// The property's value (the caller clears it); VT_EMPTY when the call failed.
inline VARIANT Get(IDispatch* pDispatch, DISPID dispid)
{
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS params{nullptr, nullptr, 0, 0};
    if (FAILED(pDispatch->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr)))
        VariantInit(&result);
    return result;
}

inline std::string GetText(IDispatch* pDispatch, DISPID dispid)
{
    VARIANT v = Get(pDispatch, dispid);
    std::string text = v.vt == VT_BSTR ? platform::Utf8FromBSTR(v.bstrVal) : "<not text>";
    VariantClear(&v);
    return text;
}

// A method call with its arguments in declared order; the result is cleared by the caller.
inline HRESULT Call(IDispatch* pDispatch, DISPID dispid, std::vector<VARIANT> args, VARIANT* pResult)
{
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    VariantInit(pResult);
    const HRESULT hr = pDispatch->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, pResult, nullptr, nullptr);
    for (VARIANT& v : args)
        VariantClear(&v);
    return hr;
}

// The dispatch ids of _DSolvix and _DSolvixEvents the tests use.
inline constexpr DISPID kModelPath = 1, kShowGlobalAxes = 2, kShowLocalAxes = 3, kQVBackColor = 4,
                        kRenderSolid = 5, kGetModel = 6, kSave = 7, kSaveAs = 8, kUpdateSurface = 9,
                        kRequestClientDraw = 11, kRequestEvent = 12, kUpdateView = 13, kEmbeddedModel = 14, kTransparBackgrEnabled = 15;
inline constexpr DISPID kEventClientDraw = 12;

}  // namespace controltest
