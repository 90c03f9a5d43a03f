// IDictionary_ZQ and IDictionary_WQ of the dictionary.
#include "generation/Generation.h"

#include "siblings/wqcore32/Dictionary.h"

#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/QVString.h"

namespace ZQ {

namespace {
VARIANT_BOOL ToVariantBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }
}  // namespace

// The ObjectIntern identifier is answered with the Dictionary itself and not with a COM interface.
// The two interfaces are separate member objects, so the table below pairs each identifier with
// the address of its member.
HRESULT Dictionary::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The pointer leaves as a void* made from a Dictionary*, so the receiver must cast it back to
    // exactly that type. No AddRef happens on this path, so the caller gains no reference to
    // release.
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(
        riid, ppvObject, {{IID_IDictionary_ZQ, &m_xDictionary_ZQ}, {IID_IDictionary_WQ, &m_xDictionary_WQ}});
}

HRESULT Dictionary::XDictionary_ZQ::GetCount(int* count)
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    *count = GetOwner()->GetCount();
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::GetNameAt(int index, BSTR* name)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    *name = nullptr;
    // Valid indexes run from 0 to the count less one: with 3 entries, 2 is accepted, while 3 and
    // -1 return DISP_E_BADINDEX. The name is already null by then, so a caller that frees it after
    // the failure frees nothing.
    if (index < 0 || index >= GetOwner()->GetCount())
        return DISP_E_BADINDEX;
    *name = QVString::CStringToBSTR(GetOwner()->GetNameAt(index));
    return S_OK;
}

// S_OK tells only that both pointers were given; an unknown name is no error here, and the owner's
// type is passed on with its number unchanged.
HRESULT Dictionary::XDictionary_ZQ::GetType(LPSTR name, EDictionaryType_ZQ* type)
{
    if (!name || !type)
        return DISP_E_PARAMNOTOPTIONAL;
    *type = static_cast<EDictionaryType_ZQ>(GetOwner()->GetType(name));
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::Has(LPSTR name, VARIANT_BOOL* has)
{
    if (!name || !has)
        return DISP_E_PARAMNOTOPTIONAL;
    *has = ToVariantBool(GetOwner()->Has(name));
    return S_OK;
}

// The removed flag is optional: the entry goes whether or not the caller asks for the outcome, and
// an absent name still returns S_OK.
HRESULT Dictionary::XDictionary_ZQ::Remove(LPSTR name, VARIANT_BOOL* removed)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    const bool bRemoved = GetOwner()->Remove(name);
    if (removed)
        *removed = ToVariantBool(bRemoved);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::RemoveAll()
{
    GetOwner()->RemoveAll();
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetInt(LPSTR name, int value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->SetInt(name, value);
    return S_OK;
}

// A missing entry is reported through found and not through the HRESULT, which stays S_OK. A
// caller that passes null for found cannot tell a stored value from a miss; GetDouble works the
// same way.
HRESULT Dictionary::XDictionary_ZQ::GetInt(LPSTR name, int* value, VARIANT_BOOL* found)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    const bool bFound = GetOwner()->GetInt(name, *value);
    if (found)
        *found = ToVariantBool(bFound);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetDouble(LPSTR name, double value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->SetDouble(name, value);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::GetDouble(LPSTR name, double* value, VARIANT_BOOL* found)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    const bool bFound = GetOwner()->GetDouble(name, *value);
    if (found)
        *found = ToVariantBool(bFound);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetBool(LPSTR name, VARIANT_BOOL value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    // Any non-zero value counts as true, so 1 stores the same as VARIANT_TRUE, which is -1.
    GetOwner()->SetBool(name, value != VARIANT_FALSE);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::GetBool(LPSTR name, VARIANT_BOOL* value, VARIANT_BOOL* found)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    // VARIANT_BOOL is a 16-bit integer while the owner fills a C++ bool, so the value passes
    // through a local and is converted afterwards.
    bool bValue = false;
    const bool bFound = GetOwner()->GetBool(name, bValue);
    // On a miss the caller's variable keeps what it held, so a default put there before the call
    // survives.
    if (bFound)
        *value = ToVariantBool(bValue);
    if (found)
        *found = ToVariantBool(bFound);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::Set3State(LPSTR name, ThreeState_ZQ value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->Set3State(name, value);
    return S_OK;
}

// There is no found flag: whatever GetBool2 returns for the name, stored or not, is cast and
// handed over with S_OK.
HRESULT Dictionary::XDictionary_ZQ::Get3State(LPSTR name, ThreeState_ZQ* value)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    *value = static_cast<ThreeState_ZQ>(GetOwner()->GetBool2(name));
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetString(LPSTR name, LPSTR value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->SetString(name, value);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::GetString(LPSTR name, BSTR* value, VARIANT_BOOL* found)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    CString str;
    const bool bFound = GetOwner()->GetString(name, str);
    // An out BSTR is the caller's to free: written only when there is one to hand over.
    *value = bFound ? QVString::CStringToBSTR(str) : nullptr;
    if (found)
        *found = ToVariantBool(bFound);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetVariant(LPSTR name, VARIANT* value)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    // Unlike the other setters, this one can fail after its null checks: a variant the owner
    // refuses comes back as DISP_E_TYPEMISMATCH.
    return GetOwner()->SetVariant(name, *value) ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT Dictionary::XDictionary_ZQ::GetVariant(LPSTR name, VARIANT* value, VARIANT_BOOL* found)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    // An out VARIANT may arrive uninitialised, so it is made VT_EMPTY before the owner sees it.
    // VariantInit frees nothing: a caller reusing a filled VARIANT must call VariantClear on it
    // first.
    VariantInit(value);
    const bool bFound = GetOwner()->GetVariant(name, *value);
    if (found)
        *found = ToVariantBool(bFound);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::SetInterface(LPSTR name, IUnknown* value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->SetInterface(name, value);
    return S_OK;
}

HRESULT Dictionary::XDictionary_ZQ::GetInterface(LPSTR name, IUnknown** value)
{
    if (!name || !value)
        return DISP_E_PARAMNOTOPTIONAL;
    *value = GetOwner()->GetInterface(name);
    // The caller gets a reference of its own and must Release it; without this AddRef that Release
    // would drop somebody else's. An absent interface gives null with S_OK.
    if (*value)
        (*value)->AddRef();
    return S_OK;
}

// --- IDictionary_WQ: the IDictionary_ZQ members it shares ---

HRESULT Dictionary::XDictionary_WQ::GetCount(int* count) { return Zq().GetCount(count); }
// The null checks, the index check and the result codes all come from the method of the same name
// behind Zq(), so a change there shows through both interfaces.
HRESULT Dictionary::XDictionary_WQ::GetNameAt(int index, BSTR* name) { return Zq().GetNameAt(index, name); }
HRESULT Dictionary::XDictionary_WQ::GetType(LPSTR name, EDictionaryType_ZQ* type) { return Zq().GetType(name, type); }
HRESULT Dictionary::XDictionary_WQ::Has(LPSTR name, VARIANT_BOOL* has) { return Zq().Has(name, has); }
HRESULT Dictionary::XDictionary_WQ::Remove(LPSTR name, VARIANT_BOOL* removed) { return Zq().Remove(name, removed); }
HRESULT Dictionary::XDictionary_WQ::RemoveAll() { return Zq().RemoveAll(); }
HRESULT Dictionary::XDictionary_WQ::SetInt(LPSTR name, int value) { return Zq().SetInt(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetInt(LPSTR name, int* value, VARIANT_BOOL* found)
{
    return Zq().GetInt(name, value, found);
}

HRESULT Dictionary::XDictionary_WQ::SetDouble(LPSTR name, double value) { return Zq().SetDouble(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetDouble(LPSTR name, double* value, VARIANT_BOOL* found)
{
    return Zq().GetDouble(name, value, found);
}

HRESULT Dictionary::XDictionary_WQ::SetBool(LPSTR name, VARIANT_BOOL value) { return Zq().SetBool(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetBool(LPSTR name, VARIANT_BOOL* value, VARIANT_BOOL* found)
{
    return Zq().GetBool(name, value, found);
}

HRESULT Dictionary::XDictionary_WQ::SetString(LPSTR name, LPSTR value) { return Zq().SetString(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetString(LPSTR name, BSTR* value, VARIANT_BOOL* found)
{
    return Zq().GetString(name, value, found);
}

HRESULT Dictionary::XDictionary_WQ::SetVariant(LPSTR name, VARIANT* value) { return Zq().SetVariant(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetVariant(LPSTR name, VARIANT* value, VARIANT_BOOL* found)
{
    return Zq().GetVariant(name, value, found);
}

HRESULT Dictionary::XDictionary_WQ::SetInterface(LPSTR name, IUnknown* value) { return Zq().SetInterface(name, value); }

HRESULT Dictionary::XDictionary_WQ::GetInterface(LPSTR name, IUnknown** value)
{
    return Zq().GetInterface(name, value);
}

}  // namespace ZQ
