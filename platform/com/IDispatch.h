#pragma once
// Automation: members reached by dispatch id with their arguments in a DISPPARAMS. Arguments lie in reverse
// order (the last one first); a property put carries its value as the one named argument DISPID_PROPERTYPUT.
// An object that has a type description of the interface answers it through GetTypeInfo (ITypeInfo.h).
#include "platform/com/Variant.h"

using DISPID = LONG;
using LCID = DWORD;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;

struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    PVOID pvReserved;
    PVOID pfnDeferredFillIn;
    HRESULT scode;
};

struct ITypeInfo;

inline constexpr IID IID_IDispatch = platform::MakeGUID("00020400-0000-0000-C000-000000000046");

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) = 0;
    // DISP_E_MEMBERNOTFOUND for an unknown id or a kind of call the member does not take; DISP_E_BADPARAMCOUNT,
    // DISP_E_TYPEMISMATCH (puArgErr the argument's position) for arguments that do not fit.
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;

protected:
    ~IDispatch() = default;
};

using LPDISPATCH = IDispatch*;

#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007L)
