#pragma once
// Nested interface parts: an object that implements several interfaces holds one part per interface, a member
// whose class derives from ComPart<Owner, Interface>. Each part forwards QueryInterface, AddRef and Release to
// its owner, so the object keeps one reference count, and, because the owner answers IUnknown with one fixed
// part, one identity whichever part a client starts from.
//
//     class Strip {
//     public:
//         HRESULT QueryInterface(REFIID riid, void** ppv)
//         {
//             return platform::ComQueryInterface(riid, ppv, {{IID_IStrip, &m_xStrip}, {IID_IMetrics, &m_xMetrics}});
//         }
//         ULONG AddRef();
//         ULONG Release();
//
//     private:
//         struct XStrip : platform::ComPart<Strip, IStrip> {
//             using ComPart::ComPart;
//             HRESULT IsClosed(VARIANT_BOOL* pbClosed) override;  // reaches the strip through GetOwner()
//             ...
//         };
//         XStrip m_xStrip{this};
//         XMetrics m_xMetrics{this};
//     };
//
// A part is bound to its owner for life, so it cannot be copied: an owner that can be copied builds fresh parts
// for the copy (the member initialisers above do so in every constructor).
#include <initializer_list>

#include "platform/com/IUnknown.h"

namespace platform {

template <class Owner, class Interface>
class ComPart : public Interface {
public:
    explicit ComPart(Owner* pOwner) : m_pOwner(pOwner) {}
    ComPart(const ComPart&) = delete;
    ComPart& operator=(const ComPart&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return m_pOwner->QueryInterface(riid, ppvObject); }
    ULONG AddRef() override { return m_pOwner->AddRef(); }
    ULONG Release() override { return m_pOwner->Release(); }

protected:
    ~ComPart() = default;
    Owner* GetOwner() const { return m_pOwner; }

private:
    Owner* m_pOwner;
};

struct ComInterfaceEntry {
    const IID& iid;
    IUnknown* pPart;
};

// An owner's QueryInterface over its parts: the first entry whose identifier is riid, and for IUnknown always
// the first entry, is handed out with one reference added (through the part, so on the owner's count).
// E_NOINTERFACE with a null *ppvObject when none matches; E_POINTER for a null ppvObject.
HRESULT ComQueryInterface(REFIID riid, void** ppvObject, std::initializer_list<ComInterfaceEntry> entries);

}  // namespace platform
