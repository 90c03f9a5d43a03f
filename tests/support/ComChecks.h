#pragma once
// Checks of the COM rules for tests that drive objects through their interfaces only: the count an object
// holds now, its identity (the IUnknown every interface leads to), typed queries, refused ones, and a fake
// that counts its references.
#include <gtest/gtest.h>

#include "platform/com/IUnknown.h"

namespace comtest {

// The object's count now, read without changing it.
inline ULONG RefCount(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

// The IUnknown that p leads to (its reference given back at once); null when it does not answer IUnknown.
inline IUnknown* Identity(IUnknown* p)
{
    IUnknown* pUnknown = nullptr;
    if (FAILED(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown))) || !pUnknown)
        return nullptr;
    pUnknown->Release();
    return pUnknown;
}

// A query of p (an interface or a wrapper object) for T into pp; the HRESULT.
template <class P, class T>
HRESULT Query(P* p, REFIID riid, T** pp)
{
    *pp = nullptr;
    return p->QueryInterface(riid, reinterpret_cast<void**>(pp));
}

// p refuses riid (E_NOINTERFACE) and clears the caller's pointer, which held something before.
inline void ExpectNoInterface(IUnknown* p, REFIID riid)
{
    void* pNone = p;
    EXPECT_EQ(p->QueryInterface(riid, &pNone), E_NOINTERFACE);
    EXPECT_EQ(pNone, nullptr);
}

// A test's stand-in for an interface I that answers no query and counts its references in m_nRefs (it is not
// freed at zero: the test owns it).
template <class I>
class CountingFake : public I {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

    ULONG m_nRefs = 0;
};

// An interface held for a test's scope: released at its end.
template <class T>
class Held {
public:
    Held() = default;
    explicit Held(T* p) : m_p(p) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (m_p)
            m_p->Release();
    }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** out() { return &m_p; }
    void** outv() { return reinterpret_cast<void**>(&m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace comtest
