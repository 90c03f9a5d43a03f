#pragma once
// A counted pointer to an interface: it holds one reference for as long as it holds the pointer, so code that
// keeps an interface never writes AddRef/Release pairs by hand. What crosses to a host stays a raw pointer:
// CopyTo hands out a reference of its own, Detach hands over the held one.
//
//     CComPtr<IStripIntern> m_spStrip;                          // a member: released with its owner
//     m_spStrip.Attach(pStrip);                                // takes over a reference the caller obtained
//     HRESULT hr = pUnknown->QueryInterface(IID_IArc, reinterpret_cast<void**>(spArc.Receive()));
#include <utility>

#include "platform/com/IUnknown.h"

template <class T>
class CComPtr {
public:
    CComPtr() = default;
    // Adds a reference of its own.
    CComPtr(T* p) : p(p) { AddRefHeld(); }  // NOLINT(google-explicit-constructor): as a raw pointer is assigned
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(p, other.p);
        return *this;
    }
    ~CComPtr() { Release(); }

    T* operator->() const { return p; }
    operator T*() const { return p; }  // NOLINT(google-explicit-constructor)

    // Gives up the held reference (if any); the pointer becomes null.
    void Release()
    {
        if (T* pOld = std::exchange(p, nullptr))
            pOld->Release();
    }
    // Takes over a reference that the caller holds on pNew, giving up the one held before.
    void Attach(T* pNew)
    {
        if (T* pOld = std::exchange(p, pNew))
            pOld->Release();
    }
    // Hands the held reference to the caller; the pointer becomes null.
    [[nodiscard]] T* Detach() { return std::exchange(p, nullptr); }
    // The pointer into *pp with a reference of the caller's own (null when none is held). E_POINTER for a null pp.
    HRESULT CopyTo(T** pp) const
    {
        if (!pp)
            return E_POINTER;
        *pp = p;
        AddRefHeld();
        return S_OK;
    }
    // The slot that a function filling an out-pointer writes into; the reference held before is given up first.
    T** Receive()
    {
        Release();
        return &p;
    }

    T* p = nullptr;

private:
    void AddRefHeld() const
    {
        if (p)
            p->AddRef();
    }
};
