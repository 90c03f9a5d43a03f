#pragma once
// Persistence through named properties: the container hands the object a bag to read its properties from or
// write them into (IPersistPropertyBag); IPropertyBag is the bag's side.
#include "platform/com/Variant.h"

inline constexpr IID IID_IPropertyBag = platform::MakeGUID("55272A00-42CB-11CE-8135-00AA004BB851");
inline constexpr IID IID_IPersistPropertyBag = platform::MakeGUID("37D84F60-42CB-11CE-8135-00AA004BB851");

// Where a bag reports what it could not read; no bag here keeps such a log, callers pass null.
struct IErrorLog;

struct IPropertyBag : IUnknown {
    // pVar's kind on entry is the kind wanted (VT_EMPTY: as stored). E_INVALIDARG for a property the bag does not
    // hold; the conversion's failure (DISP_E_TYPEMISMATCH, ...) when the value has no meaning in that kind.
    virtual HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) = 0;
    virtual HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) = 0;

protected:
    ~IPropertyBag() = default;
};

struct IPersistPropertyBag : IUnknown {
    virtual HRESULT GetClassID(CLSID* pClassID) = 0;
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) = 0;
    virtual HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) = 0;

protected:
    ~IPersistPropertyBag() = default;
};
