#pragma once
// The creator of a class's objects, as registered with COM and returned by CoGetClassObject.
#include "platform/com/IUnknown.h"

inline constexpr IID IID_IClassFactory = platform::MakeGUID("00000001-0000-0000-C000-000000000046");

struct IClassFactory : IUnknown {
    // A new object answering riid. pUnkOuter is the controlling object of an aggregate; a class that cannot be
    // aggregated answers CLASS_E_NOAGGREGATION for a non-null one.
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    // Keeps the server loaded while locked (counted).
    virtual HRESULT LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};
