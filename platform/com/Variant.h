#pragma once
// Self-describing values of OLE automation: a type tag (VARTYPE) and a value. A VARIANT owns what it holds: a
// BSTR is freed and an interface released by VariantClear, and both are duplicated (the interface AddRef'd) by
// VariantCopy. With VT_BYREF the value is a pointer to a value of the base kind, which is never owned.
#include "platform/com/BSTR.h"
#include "platform/com/IUnknown.h"

using VARTYPE = USHORT;

// COM's boolean: all bits set for true.
using VARIANT_BOOL = SHORT;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The kinds the system uses. VT_DISPATCH values are held as IUnknown pointers; VT_VARIANT exists only with
// VT_BYREF.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,  // with VT_UI1: a byte vector (SafeArray.h)
    VT_BYREF = 0x4000,
};

// An automation array (SafeArray.h): byte vectors are the one kind callers pass.
struct SAFEARRAY;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        CHAR cVal;
        BYTE bVal;
        SHORT iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IUnknown* pdispVal;
        SAFEARRAY* parray;
        CHAR* pcVal;
        BYTE* pbVal;
        SHORT* piVal;
        USHORT* puiVal;
        LONG* plVal;
        ULONG* pulVal;
        INT* pintVal;
        UINT* puintVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IUnknown** ppdispVal;
        VARIANT* pvarVal;
        PVOID byref;
    };
};

using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

// VariantChangeType flag: a boolean becomes the text "True" or "False" instead of "-1" or "0".
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

// Marks the value empty without looking at what it held.
void VariantInit(VARIANTARG* pvarg);
// Frees what the value owns and leaves it VT_EMPTY. DISP_E_BADVARTYPE (nothing changed) for an unknown kind.
HRESULT VariantClear(VARIANTARG* pvarg);
// Clears the destination, then duplicates the source into it. Copying a value onto itself changes nothing.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// The source's value as kind vt (numbers, VT_BOOL, VT_BSTR; a by-reference source is read through its
// pointer). The destination may be the source. DISP_E_TYPEMISMATCH when the value has no meaning in that
// kind (text that is not a number, VT_NULL, interfaces) or the pointer of a by-reference source is null,
// DISP_E_OVERFLOW when it does not fit; the destination is untouched on failure. Numbers round half
// to even; booleans count as 0 and -1.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
