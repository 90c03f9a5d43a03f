/*
 * Implements the basic life of a VARIANT: initializing, clearing, copying and converting to
 * another kind. A conversion runs in two steps: ReadValue reduces the source to a small neutral
 * Value, and Convert builds the wanted kind from it, so no code is needed for each pair of kinds.
 * Copying and converting finish their new value in a local before they clear the destination,
 * which leaves the destination as it was when making the value fails.
 */
#include "platform/com/Variant.h"

#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/com/SafeArray.h"
#include "platform/win/Utf16.h"

namespace {

// Kinds that may stand alone, and kinds that may follow VT_BYREF.
bool IsPlainKind(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_DISPATCH:
    case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

bool IsValidKind(VARTYPE vt)
{
    // Byte arrays are the one array kind supported, and not by reference.
    if (vt == (VT_ARRAY | VT_UI1)) return true;
    if (!(vt & VT_BYREF)) return IsPlainKind(vt);
    const VARTYPE base = vt & ~VT_BYREF;
    // A VARIANT may appear only behind a reference. VT_BYREF with VT_I4 is accepted, while
    // VT_BYREF with VT_EMPTY or VT_NULL is refused, as there is nothing to point to.
    return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsPlainKind(base));
}

// A source value reduced to what the conversions need.
struct Value {
    enum Kind { Empty, Integer, Real, Bool, Text } kind = Empty;
    long long nInteger = 0;  // also the boolean as 0 or -1
    double dReal = 0;
    bool bSingle = false;  // a VT_R4 value, written with the precision of a float
    std::u16string text;
};

// The value of src, read through a VT_BYREF pointer; false for kinds without a value to convert and for a
// reference that points nowhere.
bool ReadValue(const VARIANT& src, Value& value)
{
    const bool byRef = (src.vt & VT_BYREF) != 0;
    // Checked once for all kinds, since the cases below follow the pointer without a test of their
    // own.
    if (byRef && src.byref == nullptr) return false;
    switch (src.vt & ~VT_BYREF) {
    case VT_EMPTY: value.kind = Value::Empty; return true;
    case VT_I1: value.kind = Value::Integer; value.nInteger = byRef ? *src.pcVal : src.cVal; return true;
    case VT_UI1: value.kind = Value::Integer; value.nInteger = byRef ? *src.pbVal : src.bVal; return true;
    case VT_I2: value.kind = Value::Integer; value.nInteger = byRef ? *src.piVal : src.iVal; return true;
    case VT_UI2: value.kind = Value::Integer; value.nInteger = byRef ? *src.puiVal : src.uiVal; return true;
    case VT_I4: value.kind = Value::Integer; value.nInteger = byRef ? *src.plVal : src.lVal; return true;
    case VT_UI4: value.kind = Value::Integer; value.nInteger = byRef ? *src.pulVal : src.ulVal; return true;
    case VT_INT: value.kind = Value::Integer; value.nInteger = byRef ? *src.pintVal : src.intVal; return true;
    case VT_UINT: value.kind = Value::Integer; value.nInteger = byRef ? *src.puintVal : src.uintVal; return true;
    case VT_R4:
        value.kind = Value::Real;
        value.dReal = byRef ? *src.pfltVal : src.fltVal;
        value.bSingle = true;
        return true;
    case VT_R8: value.kind = Value::Real; value.dReal = byRef ? *src.pdblVal : src.dblVal; return true;
    case VT_BOOL:
        value.kind = Value::Bool;
        // Any nonzero boolean is reduced to -1, the numeric form of VARIANT_TRUE, so a true value
        // converted to VT_I4 gives -1.
        value.nInteger = (byRef ? *src.pboolVal : src.boolVal) ? -1 : 0;
        return true;
    case VT_BSTR: {
        const BSTR bstr = byRef ? *src.pbstrVal : src.bstrVal;
        value.kind = Value::Text;
        // A null BSTR counts as an empty string. The length comes from the BSTR itself, so zeros
        // inside the text are kept.
        value.text.assign(bstr ? bstr : u"", SysStringLen(bstr));
        return true;
    }
    // The inner VARIANT must hold its value directly, so a chain of references is not followed.
    case VT_VARIANT: return !(src.pvarVal->vt & VT_BYREF) && ReadValue(*src.pvarVal, value);
    default: return false;
    }
}

double RoundHalfEven(double x)
{
    const double floor = std::floor(x);
    const double fraction = x - floor;
    if (fraction != 0.5) return std::round(x);
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::string TrimmedNarrow(const std::u16string& text)
{
    const std::string narrow = platform::Utf8FromUtf16(text);
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // At least one character is not blank here, so the search from the end finds a position.
    return narrow.substr(first, narrow.find_last_not_of(" \t") - first + 1);
}

// A number written in the text (an optional sign, digits, a fraction, an exponent); false for anything else.
bool ParseNumber(const std::u16string& text, double& number)
{
    std::string narrow = TrimmedNarrow(text);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is taken off first.
    if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
    const char* end = narrow.data() + narrow.size();
    const auto [ptr, ec] = std::from_chars(narrow.data(), end, number);
    // The whole text has to be used: "12abc" stops after 12 and is refused. A number too large for
    // a double, such as "1e999", is refused as well, and its callers report that as a type
    // mismatch.
    return !narrow.empty() && ec == std::errc() && ptr == end;
}

// The word has to be given in lower case, since just the text is lowered. The final length test
// refuses a text that goes on after the word, such as "truex".
bool EqualsIgnoringCase(const std::string& text, const char* word)
{
    std::size_t i = 0;
    for (; word[i] != 0; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size();
}

HRESULT ToInteger(const Value& value, long long minimum, long long maximum, long long& result)
{
    double real = 0;
    switch (value.kind) {
    case Value::Empty: result = 0; return S_OK;
    case Value::Integer:
    case Value::Bool:
        // Integers are compared without going through a double: 300 for VT_UI1 exceeds 255 and is
        // an overflow.
        if (value.nInteger < minimum || value.nInteger > maximum) return DISP_E_OVERFLOW;
        result = value.nInteger;
        return S_OK;
    case Value::Real: real = value.dReal; break;
    case Value::Text:
        if (!ParseNumber(value.text, real)) return DISP_E_TYPEMISMATCH;
        break;
    }
    // Rounding comes before the range test. For VT_UI1, 255.4 becomes 255 and fits, but 255.5
    // becomes 256 and overflows.
    real = RoundHalfEven(real);
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    // The cast below then has a value it can represent.
    if (!(real >= static_cast<double>(minimum) && real <= static_cast<double>(maximum))) return DISP_E_OVERFLOW;
    result = static_cast<long long>(real);
    return S_OK;
}

HRESULT ToReal(const Value& value, double& result)
{
    switch (value.kind) {
    case Value::Empty: result = 0; return S_OK;
    case Value::Integer:
    case Value::Bool: result = static_cast<double>(value.nInteger); return S_OK;
    case Value::Real: result = value.dReal; return S_OK;
    case Value::Text: return ParseNumber(value.text, result) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToBool(const Value& value, VARIANT_BOOL& result)
{
    double real = 0;
    // The two words are tried first, and another text has to be a number: "0" gives false, "-3"
    // gives true, and "yes" is a type mismatch.
    if (value.kind == Value::Text) {
        const std::string word = TrimmedNarrow(value.text);
        if (EqualsIgnoringCase(word, "true")) {
            result = VARIANT_TRUE;
            return S_OK;
        }
        if (EqualsIgnoringCase(word, "false")) {
            result = VARIANT_FALSE;
            return S_OK;
        }
    }
    const HRESULT hr = ToReal(value, real);
    if (SUCCEEDED(hr)) result = real != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
}

std::u16string ToText(const Value& value, USHORT wFlags)
{
    char buffer[40] = "";
    switch (value.kind) {
    case Value::Empty: break;
    case Value::Integer: std::snprintf(buffer, sizeof buffer, "%lld", value.nInteger); break;
    case Value::Bool:
        if (wFlags & VARIANT_ALPHABOOL)
            std::snprintf(buffer, sizeof buffer, "%s", value.nInteger ? "True" : "False");
        else
            std::snprintf(buffer, sizeof buffer, "%lld", value.nInteger);
        break;
    case Value::Real:
        // Seven digits suit a float: 0.1 stored as VT_R4 prints as 0.1, where fifteen digits would
        // print 0.100000001490116.
        std::snprintf(buffer, sizeof buffer, value.bSingle ? "%.7G" : "%.15G", value.dReal);
        break;
    case Value::Text: return value.text;
    }
    return platform::Utf16FromUtf8(buffer);
}

// The converted value in result (which then owns any string); the caller's destination is not touched.
HRESULT Convert(const Value& value, USHORT wFlags, VARTYPE vt, VARIANT& result)
{
    long long n = 0;
    HRESULT hr = S_OK;
    // The kind stays VT_EMPTY until the conversion has succeeded, so a failed result holds nothing
    // that needs freeing.
    VariantInit(&result);
    switch (vt) {
    case VT_I1:
        if (SUCCEEDED(hr = ToInteger(value, INT8_MIN, INT8_MAX, n))) result.cVal = static_cast<CHAR>(n);
        break;
    case VT_UI1:
        if (SUCCEEDED(hr = ToInteger(value, 0, UINT8_MAX, n))) result.bVal = static_cast<BYTE>(n);
        break;
    case VT_I2:
        if (SUCCEEDED(hr = ToInteger(value, INT16_MIN, INT16_MAX, n))) result.iVal = static_cast<SHORT>(n);
        break;
    case VT_UI2:
        if (SUCCEEDED(hr = ToInteger(value, 0, UINT16_MAX, n))) result.uiVal = static_cast<USHORT>(n);
        break;
    case VT_I4:
    case VT_INT:
        if (SUCCEEDED(hr = ToInteger(value, INT32_MIN, INT32_MAX, n))) result.lVal = static_cast<LONG>(n);
        break;
    case VT_UI4:
    case VT_UINT:
        if (SUCCEEDED(hr = ToInteger(value, 0, UINT32_MAX, n))) result.ulVal = static_cast<ULONG>(n);
        break;
    case VT_R4: {
        double real = 0;
        if (SUCCEEDED(hr = ToReal(value, real))) {
            // A finite number beyond the range of a float, such as 1e39, is an overflow;
            // infinities and NaN pass through.
            if (std::isfinite(real) && std::fabs(real) > FLT_MAX) return DISP_E_OVERFLOW;
            result.fltVal = static_cast<float>(real);
        }
        break;
    }
    case VT_R8: hr = ToReal(value, result.dblVal); break;
    case VT_BOOL: hr = ToBool(value, result.boolVal); break;
    case VT_BSTR: {
        const std::u16string text = ToText(value, wFlags);
        result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (result.bstrVal == nullptr) return E_OUTOFMEMORY;
        break;
    }
    // Separates a known kind that has no conversion here, such as VT_DISPATCH, from a value that
    // is no plain kind, such as one with VT_BYREF.
    default: return IsPlainKind(vt) ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
    }
    if (SUCCEEDED(hr)) result.vt = vt;
    return hr;
}

}  // namespace

// Sets the kind without freeing what was there, so it is for fresh memory; a VARIANT that holds a
// value needs VariantClear.
void VariantInit(VARIANTARG* pvarg)
{
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (pvarg == nullptr) return E_INVALIDARG;
    // An unknown kind is left untouched, because there is no telling what its content owns.
    if (!IsValidKind(pvarg->vt)) return DISP_E_BADVARTYPE;
    switch (pvarg->vt) {
    case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
    case VT_ARRAY | VT_UI1: SafeArrayDestroy(pvarg->parray); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        // Serves VT_DISPATCH as well: IDispatch derives from IUnknown, and both pointers share the
        // same place in the union.
        if (pvarg->punkVal != nullptr) pvarg->punkVal->Release();
        break;
    // References end up here too. What they point to belongs to someone else and is not freed.
    default: break;
    }
    pvarg->vt = VT_EMPTY;
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
    if (!IsValidKind(pvargSrc->vt)) return DISP_E_BADVARTYPE;
    // Copying onto itself must stop here, because clearing the destination would destroy the
    // source.
    if (pvargDest == pvargSrc) return S_OK;
    // Takes numbers and reference pointers as they are; strings and arrays are replaced by copies
    // of their own below.
    VARIANT copy = *pvargSrc;
    if (copy.vt == VT_BSTR && copy.bstrVal != nullptr) {
        // Copied by byte length, so an odd number of bytes and zeros inside the string survive.
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(pvargSrc->bstrVal),
                                             SysStringByteLen(pvargSrc->bstrVal));
        if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    }
    if (copy.vt == (VT_ARRAY | VT_UI1) && copy.parray != nullptr) {
        const HRESULT hrCopy = SafeArrayCopy(pvargSrc->parray, &copy.parray);
        if (FAILED(hrCopy)) return hrCopy;
    }
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The new string or array has no other owner yet, so it is freed here when the destination
        // cannot be cleared.
        if (copy.vt == VT_BSTR) SysFreeString(copy.bstrVal);
        if (copy.vt == (VT_ARRAY | VT_UI1)) SafeArrayDestroy(copy.parray);
        return hr;
    }
    // The reference is taken after the clearing has succeeded, so the failure path above has none
    // to give back.
    if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal != nullptr) copy.punkVal->AddRef();
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
    if (!IsValidKind(pvarSrc->vt)) return DISP_E_BADVARTYPE;
    // The same kind needs no conversion. This also lets kinds that ReadValue refuses, such as
    // VT_NULL or an array, pass through as copies.
    if (pvarSrc->vt == vt) return VariantCopy(pvargDest, pvarSrc);
    Value value;
    if (!ReadValue(*pvarSrc, value)) return DISP_E_TYPEMISMATCH;
    VARIANT result;
    HRESULT hr = Convert(value, wFlags, vt, result);
    if (FAILED(hr)) return hr;
    // The source has been read in full, so clearing a destination that is the source loses nothing.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The result may own a newly made string, which would otherwise be lost.
        VariantClear(&result);
        return hr;
    }
    *pvargDest = result;
    return S_OK;
}
