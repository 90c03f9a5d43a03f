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
//
// A part whose owner's lookup is more than its parts answers its own interface itself and everything else as
// the owner does (QueryOwn, ComQueryPart). An owner whose lookup reaches further than its parts (other objects
// it holds, objects it makes on demand) declares it as ordered tables of entries (ComEntry, ComLookup below).
#include <array>
#include <initializer_list>
#include <span>

#include "platform/com/ComCall.h"
#include "platform/com/IUnknown.h"
#include "platform/win/ScopedValue.h"

namespace platform {

struct ComInterfaceEntry {
    const IID& iid;
    IUnknown* pPart;
};

// An owner's QueryInterface over its parts: the first entry whose identifier is riid, and for IUnknown always
// the first entry, is handed out with one reference added (through the part, so on the owner's count).
// E_NOINTERFACE with a null *ppvObject when none matches; E_POINTER for a null ppvObject.
HRESULT ComQueryInterface(REFIID riid, void** ppvObject, std::initializer_list<ComInterfaceEntry> entries);

// A part's QueryInterface when the part answers some identifiers itself (its own interface, and any neighbour
// part it hands out): the first entry whose identifier is riid is handed out with one reference added; every
// other identifier, IUnknown included, and a null ppvObject go to the owner's lookup, so that the part shows its
// owner's one identity and answers a null output as its owner does.
template <class OwnerLookup>
HRESULT ComQueryPart(REFIID riid, void** ppvObject, std::initializer_list<ComInterfaceEntry> entries,
                     OwnerLookup&& ownerLookup)
{
    if (ppvObject) {
        for (const ComInterfaceEntry& entry : entries) {
            if (entry.iid == riid) {
                entry.pPart->AddRef();
                *ppvObject = entry.pPart;
                return S_OK;
            }
        }
    }
    return ownerLookup(riid, ppvObject);
}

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

    // The part's own interface (iidOwn) is the part itself; everything else is the owner's lookup, its
    // QueryInterface unless another is given (ComQueryPart).
    HRESULT QueryOwn(REFIID iidOwn, REFIID riid, void** ppvObject)
    {
        return QueryOwn(iidOwn, riid, ppvObject,
                        [this](REFIID riidAsked, void** ppv) { return m_pOwner->QueryInterface(riidAsked, ppv); });
    }
    template <class OwnerLookup>
    HRESULT QueryOwn(REFIID iidOwn, REFIID riid, void** ppvObject, OwnerLookup&& ownerLookup)
    {
        return ComQueryPart(riid, ppvObject, {{iidOwn, static_cast<Interface*>(this)}}, ownerLookup);
    }

private:
    Owner* m_pOwner;
};

// --- Declared lookups ---
//
// A table of ComEntry rows is walked from its first row (several tables one after the other): the first row
// that takes the identifier answers it. Rows come in three kinds:
//   Part      one of the owner's own parts, handed out with one reference;
//   Delegate  an object the owner holds (or its own base's lookup), asked for the identifier;
//   OnDemand  an object the owner makes at the first request (and keeps, or makes for each request), then asked.
// Which identifiers a row takes:
//   ComIds<a, b, ...>      those listed; the row's answer, a failure included, is the lookup's;
//   ComIdsBut<x, ...>      every identifier but those listed: the row is asked, and only S_OK ends the walk; any
//                          other answer passes the request on to the next row with a null output;
//   ComAnyId               every identifier that reaches it, answered by the row: a table's last word.
// A walk that no row ends answers E_NOINTERFACE.
//
// A delegate that may ask back the lookup it was asked from (an object whose QueryInterface comes back to its
// container) is Guarded by a flag of the owner: while the row runs the flag is set, and a walk over a table
// holding the row refuses every request with E_NOINTERFACE, so the request that came back ends there.
//
//     const ComEntry<Strip> kStripMap[] = {
//         ComEntry<Strip>::Part<&Strip::m_xStrip>(ComIds<IID_IStrip>),
//         ComEntry<Strip>::Delegate(ComIdsBut<IID_IDraw>, [](Strip& s, REFIID riid, void** ppv) {
//             return s.m_spCurve ? s.m_spCurve->QueryInterface(riid, ppv) : E_NOINTERFACE;
//         }),
//     };
//     return platform::ComLookup(*this, riid, ppv, {kStripMap});
//
// The rows are constant data (their queries are functions or captureless lambdas), so a table is built before
// any code runs and may be declared constinit.

struct ComIdSet {
    enum class Take : unsigned char { kListed, kAllBut, kAny };
    Take eTake;
    std::span<const IID* const> ids;

    constexpr bool Takes(REFIID riid) const
    {
        bool bListed = false;
        for (const IID* pId : ids)
            bListed = bListed || *pId == riid;
        return eTake == Take::kAny || (eTake == Take::kListed) == bListed;
    }
};

template <const IID&... iids>
inline constexpr std::array<const IID*, sizeof...(iids)> kComIdList{&iids...};
template <const IID&... iids>
inline constexpr ComIdSet ComIds{ComIdSet::Take::kListed, kComIdList<iids...>};
template <const IID&... iids>
inline constexpr ComIdSet ComIdsBut{ComIdSet::Take::kAllBut, kComIdList<iids...>};
inline constexpr ComIdSet ComAnyId{ComIdSet::Take::kAny, {}};

template <class Owner>
struct ComEntry {
    // Answers riid into *ppvObject (null on entry) with one reference added, or fails.
    using Query = HRESULT (*)(Owner& owner, REFIID riid, void** ppvObject);

    ComIdSet ids;
    Query query;
    bool Owner::*pGuard = nullptr;

    // The part that the member pOwnPart is, with one reference.
    template <auto pOwnPart>
    static constexpr ComEntry Part(ComIdSet ids)
    {
        return {ids, [](Owner& owner, REFIID, void** ppvObject) -> HRESULT {
                    IUnknown* pPart = &(owner.*pOwnPart);
                    pPart->AddRef();
                    *ppvObject = pPart;
                    return S_OK;
                }};
    }
    static constexpr ComEntry Delegate(ComIdSet ids, Query query) { return {ids, query}; }
    static constexpr ComEntry OnDemand(ComIdSet ids, Query query) { return {ids, query}; }
    // The same row with the owner's flag that refuses requests coming back while it runs.
    constexpr ComEntry Guarded(bool Owner::*pFlag) const { return {ids, query, pFlag}; }
};

// The walk over the tables in order (see above). *ppvObject is null first; E_POINTER for a null ppvObject; an
// exception in a row ends the walk with its failure code and a null output.
template <class Owner>
HRESULT ComLookup(Owner& owner, REFIID riid, void** ppvObject,
                  std::initializer_list<std::span<const ComEntry<Owner>>> tables) noexcept
{
    if (ppvObject == nullptr)
        return E_POINTER;
    *ppvObject = nullptr;
    for (const std::span<const ComEntry<Owner>> table : tables)
        for (const ComEntry<Owner>& entry : table)
            if (entry.pGuard && owner.*entry.pGuard)
                return E_NOINTERFACE;
    try {
        for (const std::span<const ComEntry<Owner>> table : tables) {
            for (const ComEntry<Owner>& entry : table) {
                if (!entry.ids.Takes(riid))
                    continue;
                // The row's flag is set while it runs, so that a request coming back through it is refused.
                bool bUnguarded = false;
                const ScopedValue running(entry.pGuard ? owner.*entry.pGuard : bUnguarded, true);
                const HRESULT hr = entry.query(owner, riid, ppvObject);
                if (entry.ids.eTake != ComIdSet::Take::kAllBut || hr == S_OK)
                    return hr;
                *ppvObject = nullptr;
            }
        }
        return E_NOINTERFACE;
    } catch (...) {
        *ppvObject = nullptr;
        return HResultFromCurrentException();
    }
}

}  // namespace platform
