#pragma once
// Dispatch maps: a class's automation members as a table of dispatch id, name and a thunk that unpacks the
// DISPPARAMS, calls the member and packs the answer. The entries are declared with their automation types:
//
//     BEGIN_DISPATCH_MAP(SolvixCtrl, QVGLCtrl)
//         DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "ModelPath", 1, m_strModelPath, OnModelPathChanged, VT_BSTR)
//         DISP_FUNCTION_ID(SolvixCtrl, "SaveAs", 8, SaveAs, VT_BOOL, VT_BSTR)
//     END_DISPATCH_MAP()
//
// Conversions: VT_BOOL to and from BOOL or VARIANT_BOOL; VT_I4, VT_I2, VT_UI4 to and from integers; VT_BSTR to
// and from CString (a LPCSTR parameter receives the text); VT_UNKNOWN and VT_DISPATCH return an IUnknown* whose
// reference passes to the caller. An argument is converted as VariantChangeType does; one that will not convert
// fails the call with DISP_E_TYPEMISMATCH and its position in puArgErr (so does a by-reference argument whose
// pointer is null). The thunks read as many arguments and names as the DISPPARAMS counts: the control's Invoke
// refuses counts without their arrays (E_INVALIDARG) before a thunk runs.
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/afx/CString.h"
#include "platform/com/IDispatch.h"

class CCmdTarget;

using AfxDispThunk = HRESULT (*)(CCmdTarget* pTarget, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                                 UINT* puArgErr);

struct AFX_DISPMAP_ENTRY {
    LPCSTR lpszName;
    DISPID dispid;
    AfxDispThunk pfn;  // null ends the table
};

struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

namespace afxdisp {

// The value of a variant as a C++ type, through the automation kind vt.
template <class T>
HRESULT FromVariant(const VARIANT& in, VARTYPE vt, T& out)
{
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = VariantChangeType(&v, &in, 0, vt == VT_DISPATCH ? static_cast<VARTYPE>(VT_UNKNOWN) : vt);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    if constexpr (std::is_same_v<T, CString>) {
        out = CString(platform::Utf8FromBSTR(v.bstrVal).c_str());
    } else if constexpr (std::is_integral_v<T>) {
        switch (vt) {
        case VT_BOOL: out = static_cast<T>(v.boolVal != VARIANT_FALSE ? (std::is_same_v<T, short> ? -1 : 1) : 0); break;
        case VT_I2: out = static_cast<T>(v.iVal); break;
        case VT_UI4: out = static_cast<T>(v.ulVal); break;
        default: out = static_cast<T>(v.lVal); break;
        }
    } else {
        static_assert(std::is_integral_v<T>, "no automation conversion for this type");
    }
    VariantClear(&v);
    return S_OK;
}

// A C++ value as a variant of kind vt.
template <class T>
void ToVariant(const T& value, VARTYPE vt, VARIANT* out)
{
    VariantInit(out);
    if constexpr (std::is_same_v<T, CString>) {
        out->vt = VT_BSTR;
        out->bstrVal = platform::SysAllocStringUtf8(value.GetString());
    } else if constexpr (std::is_pointer_v<T>) {
        out->vt = vt;
        out->punkVal = value;  // the reference the member handed out passes on
    } else {
        out->vt = vt;
        switch (vt) {
        case VT_BOOL: out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_I2: out->iVal = static_cast<SHORT>(value); break;
        case VT_UI4: out->ulVal = static_cast<ULONG>(value); break;
        default: out->lVal = static_cast<LONG>(value); break;
        }
    }
}

// What a parameter of type A is held in while the call runs.
template <class A>
using Held = std::conditional_t<std::is_same_v<std::decay_t<A>, LPCSTR>, CString, std::decay_t<A>>;

template <class A>
decltype(auto) Pass(Held<A>& held)
{
    if constexpr (std::is_same_v<std::decay_t<A>, LPCSTR>)
        return held.GetString();
    else
        return (held);
}

// The value a property put carries: the one argument, which must be the named DISPID_PROPERTYPUT.
inline const VARIANT* PutValue(const DISPPARAMS* pParams)
{
    if (!pParams || pParams->cArgs != 1 || pParams->cNamedArgs != 1 || !pParams->rgdispidNamedArgs ||
        pParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        return nullptr;
    return &pParams->rgvarg[0];
}

template <VARTYPE vtRet, VARTYPE... vtArgs, class T, class C, class R, class... A>
HRESULT CallMethod(T* pThis, R (C::*pfn)(A...), WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult, UINT* puArgErr)
{
    static_assert(sizeof...(vtArgs) == sizeof...(A), "one automation type per parameter");
    if (!(wFlags & DISPATCH_METHOD) && !((wFlags & DISPATCH_PROPERTYGET) && sizeof...(A) == 0))
        return DISP_E_MEMBERNOTFOUND;
    const UINT cArgs = pParams ? pParams->cArgs : 0;
    if (pParams && pParams->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    if (cArgs != sizeof...(A))
        return DISP_E_BADPARAMCOUNT;
    std::tuple<Held<A>...> held;
    constexpr VARTYPE vts[] = {vtArgs..., VT_EMPTY};
    HRESULT hr = S_OK;
    UINT i = 0;
    std::apply(
        [&](auto&... arg) {
            ((SUCCEEDED(hr) ? (hr = FromVariant(pParams->rgvarg[cArgs - 1 - i], vts[i], arg), ++i) : 0), ...);
        },
        held);
    if (FAILED(hr)) {
        if (puArgErr)
            *puArgErr = cArgs - i;
        return hr;
    }
    if constexpr (std::is_void_v<R>) {
        std::apply([&](auto&... arg) { (pThis->*pfn)(Pass<A>(arg)...); }, held);
        if (pResult)
            VariantInit(pResult);
    } else {
        R value = std::apply([&](auto&... arg) { return (pThis->*pfn)(Pass<A>(arg)...); }, held);
        if (pResult)
            ToVariant(value, vtRet, pResult);
        else if constexpr (std::is_pointer_v<R>)
            if (value)
                value->Release();
    }
    return S_OK;
}

template <class T, class C, class M, class N>
HRESULT Property(T* pThis, M C::*pMember, void (N::*pfnNotify)(), VARTYPE vt, WORD wFlags, DISPPARAMS* pParams,
                 VARIANT* pResult, UINT* puArgErr)
{
    if (wFlags & DISPATCH_PROPERTYPUT) {
        const VARIANT* pValue = PutValue(pParams);
        if (!pValue)
            return DISP_E_BADPARAMCOUNT;
        M value{};
        if (FAILED(FromVariant(*pValue, vt, value))) {
            if (puArgErr)
                *puArgErr = 0;
            return DISP_E_TYPEMISMATCH;
        }
        pThis->*pMember = value;
        if (pfnNotify)
            (pThis->*pfnNotify)();
        return S_OK;
    }
    if (wFlags & DISPATCH_PROPERTYGET) {
        if (pParams && pParams->cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        if (pResult)
            ToVariant(pThis->*pMember, vt, pResult);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

// The entry of a dispatch id along a map chain (the most derived class first); null when none.
const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* pMap, DISPID dispid);
const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* pMap, const std::string& name);

}  // namespace afxdisp

#define DECLARE_DISPATCH_MAP()                        \
protected:                                            \
    static const AFX_DISPMAP* GetThisDispatchMap();   \
    const AFX_DISPMAP* GetDispatchMap() const override;

#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                               \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); }     \
    const AFX_DISPMAP* theClass::GetThisDispatchMap()                                         \
    {                                                                                         \
        using ThisClass = theClass;                                                           \
        using TheBaseClass = baseClass;                                                       \
        static const AFX_DISPMAP_ENTRY entries[] = {
#define END_DISPATCH_MAP()                                                           \
    {nullptr, 0, nullptr}                                                            \
    }                                                                                \
    ;                                                                                \
    static const AFX_DISPMAP map = {&TheBaseClass::GetThisDispatchMap, entries};     \
    return &map;                                                                     \
    }

#define DISP_FUNCTION_ID(theClass, szName, dispid, pfnMember, vtRetVal, ...)                                  \
    {szName, dispid,                                                                                          \
     [](CCmdTarget* pTarget_, WORD wFlags_, DISPPARAMS* pParams_, VARIANT* pResult_, UINT* puArgErr_) {   \
         return ::afxdisp::CallMethod<vtRetVal __VA_OPT__(, ) __VA_ARGS__>(static_cast<ThisClass*>(pTarget_), \
                                                                         &ThisClass::pfnMember, wFlags_,     \
                                                                         pParams_, pResult_, puArgErr_);     \
     }},

#define DISP_PROPERTY_NOTIFY_ID(theClass, szName, dispid, memberName, pfnAfterSet, vtPropType)                \
    {szName, dispid,                                                                                          \
     [](CCmdTarget* pTarget_, WORD wFlags_, DISPPARAMS* pParams_, VARIANT* pResult_, UINT* puArgErr_) {   \
         return ::afxdisp::Property(static_cast<ThisClass*>(pTarget_), &ThisClass::memberName,               \
                                    &ThisClass::pfnAfterSet, vtPropType, wFlags_, pParams_, pResult_,        \
                                    puArgErr_);                                                              \
     }},
