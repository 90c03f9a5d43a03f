#pragma once
// The root of every COM interface: identity and lifetime through QueryInterface, AddRef and Release.
//
// Interfaces are abstract structs whose virtual table holds exactly their methods, in declaration order, after
// the three of IUnknown; they have no virtual destructor (an object is freed by its own Release, never deleted
// through an interface pointer, which the protected destructor enforces).
#include "platform/com/Guid.h"

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0

inline constexpr IID IID_IUnknown = platform::MakeGUID("00000000-0000-0000-C000-000000000046");

struct IUnknown {
    // Answers the object's interface riid in *ppvObject with one reference added, or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    // Gives up one reference; the object frees itself when none is left. Answers the remaining count.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

using LPUNKNOWN = IUnknown*;
