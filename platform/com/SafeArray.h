#pragma once
// Automation arrays, as far as callers use them: one-dimensional vectors of bytes (VT_UI1), the form binary
// properties travel in (a VARIANT of VT_ARRAY | VT_UI1 owns its array).
#include "platform/com/Variant.h"

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
};

#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)

// A zero-filled vector of cElements bytes from index lLbound; null for another kind or without memory.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// Frees the array and its data; DISP_E_ARRAYISLOCKED while an access is open. A null array is S_OK.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
// A new array with the same bounds and bytes.
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
// The data, locked against destruction until the matching unaccess.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
