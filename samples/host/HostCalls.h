#pragma once
// What a host of the control does with nothing but the registered server: call one of its exports as a
// registration tool does, and drive the control through IDispatch. Header-only, so that host programs (the host
// demo, the host tests) use it without linking the control; the control's own tests use the dispatch calls too.
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/BSTR.h"
#include "platform/com/IDispatch.h"

namespace zqhost {

// Loads the server, calls the export (DllRegisterServer, DllUnregisterServer) and lets the library go again:
// activation loads it for itself when it makes objects. E_FAIL when the library or the export is missing.
inline HRESULT CallServerExport(const char* pszLibrary, const char* pszExport)
{
    void* hLibrary = ::dlopen(pszLibrary, RTLD_NOW);
    if (!hLibrary)
        return E_FAIL;
    using PFN = HRESULT (*)();
    auto pfn = reinterpret_cast<PFN>(::dlsym(hLibrary, pszExport));
    const HRESULT hr = pfn ? pfn() : E_FAIL;
    ::dlclose(hLibrary);
    return hr;
}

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

// The dispatch id of a member by its name; DISPID_UNKNOWN when the object does not know the name.
inline DISPID DispIdOf(IDispatch* pDispatch, const char16_t* pszName)
{
    std::u16string name = pszName;
    LPOLESTR names[] = {name.data()};
    DISPID dispid = DISPID_UNKNOWN;
    if (FAILED(pDispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid)))
        return DISPID_UNKNOWN;
    return dispid;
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
    // Zeroed whole, not only its type: a value narrower than the union (a VT_BOOL) leaves the rest as it was, and
    // callers compare values of one type through the widest member.
    VARIANT result{};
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

}  // namespace zqhost
