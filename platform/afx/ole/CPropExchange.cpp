/*
 * Moves a control's properties between its members and a property bag, or sets them to their
 * defaults. Each PX_ function reduces a typed member to a VARTYPE and untyped pointers and calls
 * the exchange it is given, so the exchange object alone decides the direction. The bag exchange
 * carries values in a VARIANT, filled by ToVariant on saving and checked by TakeKind before
 * FromVariant on loading. The casts are unchecked, so the VARTYPE must match the type behind the
 * pointers. ExchangeVersion sets what GetVersion answers, so it has to run first.
 */
#include "platform/afx/ole/CPropExchange.h"

#include <cstring>

#include "platform/com/SafeArray.h"

namespace {
// A property name as the bag's wide text.
struct WideName {
    explicit WideName(LPCSTR psz) : bstr(platform::SysAllocStringUtf8(psz ? psz : "")) {}
    ~WideName() { SysFreeString(bstr); }
    // Two holders of one BSTR would free it twice, so copying is off.
    WideName(const WideName&) = delete;
    WideName& operator=(const WideName&) = delete;
    BSTR bstr;
};

// Assigns through the real type, so a CString is copied as an object and not byte by byte. A kind
// not listed leaves the destination untouched.
void CopyValue(VARTYPE vt, void* pvDest, const void* pvSrc)
{
    switch (vt) {
    case VT_BOOL: *static_cast<BOOL*>(pvDest) = *static_cast<const BOOL*>(pvSrc); break;
    case VT_I2: *static_cast<SHORT*>(pvDest) = *static_cast<const SHORT*>(pvSrc); break;
    case VT_I4: *static_cast<LONG*>(pvDest) = *static_cast<const LONG*>(pvSrc); break;
    case VT_UI4: *static_cast<ULONG*>(pvDest) = *static_cast<const ULONG*>(pvSrc); break;
    case VT_BSTR: *static_cast<CString*>(pvDest) = *static_cast<const CString*>(pvSrc); break;
    default: break;
    }
}

// The member's value as a variant of its kind.
void ToVariant(VARTYPE vt, const void* pv, VARIANT& v)
{
    VariantInit(&v);
    v.vt = vt;
    switch (vt) {
    // BOOL is an int and VARIANT_BOOL is -1 or 0, so a member holding 2 is written as
    // VARIANT_TRUE.
    case VT_BOOL: v.boolVal = *static_cast<const BOOL*>(pv) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I2: v.iVal = *static_cast<const SHORT*>(pv); break;
    case VT_I4: v.lVal = *static_cast<const LONG*>(pv); break;
    case VT_UI4: v.ulVal = *static_cast<const ULONG*>(pv); break;
    // The new BSTR belongs to v; the caller frees it with VariantClear.
    case VT_BSTR: v.bstrVal = platform::SysAllocStringUtf8(static_cast<const CString*>(pv)->GetString()); break;
    default: v.vt = VT_EMPTY; break;
    }
}

// A variant of the kind holding nothing (its whole value null, not only its first byte): a bag that answers
// without filling it leaves nothing to read or to free.
VARIANT Unfilled(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.byref = nullptr;
    return v;
}

// The bag's answer as a value of the kind asked for: a bag may answer another kind, which is converted. An
// answer that does not convert, or that points into the bag's own memory (by reference), is cleared and counts
// as not read.
bool TakeKind(VARIANT& v, VARTYPE vt)
{
    if (v.vt == vt)
        return true;
    // The conversion works in place: asked for VT_I4, a text answer "12" ends as lVal 12.
    if (!(v.vt & VT_BYREF) && SUCCEEDED(VariantChangeType(&v, &v, 0, vt)))
        return true;
    VariantClear(&v);
    return false;
}

void FromVariant(VARTYPE vt, const VARIANT& v, void* pv)
{
    switch (vt) {
    case VT_BOOL: *static_cast<BOOL*>(pv) = v.boolVal != VARIANT_FALSE; break;
    case VT_I2: *static_cast<SHORT*>(pv) = v.iVal; break;
    case VT_I4: *static_cast<LONG*>(pv) = v.lVal; break;
    case VT_UI4: *static_cast<ULONG*>(pv) = v.ulVal; break;
    // The text is copied, so v still owns its BSTR and the caller must clear it.
    case VT_BSTR: *static_cast<CString*>(pv) = CString(platform::Utf8FromBSTR(v.bstrVal).c_str()); break;
    default: break;
    }
}
}  // namespace

BOOL CPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL /*bConvert*/)
{
    dwVersionLoaded = dwVersionDefault;
    m_dwVersion = dwVersionDefault;
    return TRUE;
}

// The version travels as an ordinary VT_UI4 property, so ExchangeProp picks the direction and
// supplies the default when nothing can be read. On FALSE neither dwVersionLoaded nor m_dwVersion
// has changed.
BOOL CPropbagPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert)
{
    ULONG ulVersion = dwVersionDefault;
    if (!ExchangeProp(kVersionProperty, VT_UI4, &ulVersion, &dwVersionDefault))
        return FALSE;
    // Without bConvert, a stored 1 against a default of 2 is refused.
    if (m_bLoading && !bConvert && ulVersion != dwVersionDefault)
        return FALSE;
    dwVersionLoaded = ulVersion;
    m_dwVersion = ulVersion;
    return TRUE;
}

// On saving the bag's answer is the result and pvDefault plays no part. On loading a failed read
// falls back to the default; with none given the member stays unchanged and the answer is FALSE.
BOOL CPropbagPropExchange::ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (!m_pPropBag || !pvProp)
        return FALSE;
    const WideName name(pszPropName);
    VARIANT v;
    if (!m_bLoading) {
        ToVariant(vtProp, pvProp, v);
        const HRESULT hr = m_pPropBag->Write(name.bstr, &v);
        // The variant stays on this side after Write, so a string's BSTR is freed here whether or
        // not the bag accepted it.
        VariantClear(&v);
        return SUCCEEDED(hr);
    }
    // The tag tells the bag which kind is wanted. A Read that succeeds without filling v passes
    // TakeKind by that tag and gives 0 or FALSE for the number kinds.
    v = Unfilled(vtProp);
    if (FAILED(m_pPropBag->Read(name.bstr, &v, nullptr)) || !TakeKind(v, vtProp)) {
        if (pvDefault)
            CopyValue(vtProp, pvProp, pvDefault);
        return pvDefault != nullptr;
    }
    FromVariant(vtProp, v, pvProp);
    VariantClear(&v);
    return TRUE;
}

// On loading, *phBlob is assigned only at the end, so a failure leaves the old handle in place. A
// replaced handle is not freed here.
BOOL CPropbagPropExchange::ExchangeBlobProp(LPCSTR pszPropName, HGLOBAL* phBlob)
{
    if (!m_pPropBag || !phBlob)
        return FALSE;
    const WideName name(pszPropName);
    VARIANT v = Unfilled(VT_EMPTY);
    if (!m_bLoading) {
        // A null handle is saved as an empty array. The handle carries no separate byte count, so
        // the block's own size is what gets written.
        const SIZE_T cb = *phBlob ? GlobalSize(*phBlob) : 0;
        SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(cb));
        if (!psa)
            return FALSE;
        if (cb > 0) {
            const void* pData = GlobalLock(*phBlob);
            std::memcpy(psa->pvData, pData, cb);
            GlobalUnlock(*phBlob);
        }
        v.vt = VT_ARRAY | VT_UI1;
        // v owns the array from here, and VariantClear destroys it whatever Write answers.
        v.parray = psa;
        const HRESULT hr = m_pPropBag->Write(name.bstr, &v);
        VariantClear(&v);
        return SUCCEEDED(hr);
    }
    v = Unfilled(VT_ARRAY | VT_UI1);  // a failed Read may leave it so, and it is cleared then
    // Unlike in ExchangeProp, no conversion is tried. The null test catches a bag that succeeds
    // without filling v.
    if (FAILED(m_pPropBag->Read(name.bstr, &v, nullptr)) || v.vt != (VT_ARRAY | VT_UI1) || !v.parray) {
        VariantClear(&v);
        return FALSE;
    }
    const ULONG cb = v.parray->rgsabound[0].cElements;
    // A movable block of size 0 would be a discarded one, so an empty blob gets one byte.
    HGLOBAL hBlob = GlobalAlloc(GMEM_MOVEABLE, cb == 0 ? 1 : cb);
    if (hBlob && cb > 0) {
        std::memcpy(GlobalLock(hBlob), v.parray->pvData, cb);
        GlobalUnlock(hBlob);
    }
    // Cleared before the allocation is tested, so that a failed one frees the array too.
    VariantClear(&v);
    if (!hBlob)
        return FALSE;
    *phBlob = hBlob;
    return TRUE;
}

BOOL CResetPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert)
{
    return CPropExchange::ExchangeVersion(dwVersionLoaded, dwVersionDefault, bConvert);
}

// Without a default the member keeps its value and the answer is still TRUE.
BOOL CResetPropExchange::ExchangeProp(LPCSTR /*pszPropName*/, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (pvDefault && pvProp)
        CopyValue(vtProp, pvProp, pvDefault);
    return TRUE;
}

BOOL CResetPropExchange::ExchangeBlobProp(LPCSTR /*pszPropName*/, HGLOBAL* /*phBlob*/) { return TRUE; }

// The null default makes a missing property show as FALSE when loading from a bag.
BOOL PX_Bool(CPropExchange* pPX, LPCSTR pszPropName, BOOL& bValue)
{
    return pPX->ExchangeProp(pszPropName, VT_BOOL, &bValue, nullptr);
}
// The default is passed as the address of a parameter, so an exchange must copy it before it
// returns.
BOOL PX_Bool(CPropExchange* pPX, LPCSTR pszPropName, BOOL& bValue, BOOL bDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_BOOL, &bValue, &bDefault);
}
BOOL PX_Short(CPropExchange* pPX, LPCSTR pszPropName, short& sValue, short sDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_I2, &sValue, &sDefault);
}
BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, LONG& lValue)
{
    return pPX->ExchangeProp(pszPropName, VT_I4, &lValue, nullptr);
}
BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, LONG& lValue, LONG lDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_I4, &lValue, &lDefault);
}
BOOL PX_ULong(CPropExchange* pPX, LPCSTR pszPropName, ULONG& ulValue, ULONG ulDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_UI4, &ulValue, &ulDefault);
}
BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue)
{
    return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue, nullptr);
}
BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue, const CString& strDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue, &strDefault);
}
BOOL PX_Blob(CPropExchange* pPX, LPCSTR pszPropName, HGLOBAL& hBlob)
{
    return pPX->ExchangeBlobProp(pszPropName, &hBlob);
}
