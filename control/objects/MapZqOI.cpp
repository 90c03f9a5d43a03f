/*
 * Carries host calls from the COM part to one ordered table, m_entries, keyed by object address.
 * The part turns key and value interfaces into the objects behind them and changes the table only
 * inside WrapperCall's Run, so a refused call leaves it as it was. Entries that leave the table
 * pass through a local first and are released from there, because a Release can run other code
 * that calls back into this map.
 */
#include "generation/Generation.h"

#include "control/objects/MapZqOI.h"

#include "control/objects/ObjectCodes.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MapZqOI, RefObj)

namespace {

std::uintptr_t KeyOf(IUnknown* pKey) { return reinterpret_cast<std::uintptr_t>(GetObjectIntern<void>(pKey)); }

// The model entity behind a value interface; null for an object of another class or one from elsewhere.
Entity* EntityOf(IUnknown* pValue)
{
    CObject* pObject = GetObjectIntern<CObject>(pValue);
    return pObject && pObject->IsKindOf(RUNTIME_CLASS(Entity)) ? static_cast<Entity*>(pObject) : nullptr;
}

}  // namespace

MapZqOI::~MapZqOI() { Clear(); }

HRESULT MapZqOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The cast fixes which address travels through the void pointer: GetObjectIntern<CObject>
    // reads it back as a CObject, so handing out plain this would be wrong if the two addresses
    // ever differed.
    if (riid == IID_ObjectPtr) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IMapUnkn_ZQ, &m_xMapUnkn_ZQ}});
}

// Expects the address that IID_ObjectPtr gives for the key object, not an interface pointer; an
// interface part has its own address and would not be found.
Entity* MapZqOI::Lookup(const void* pKeyObject) const
{
    const auto it = m_entries.find(reinterpret_cast<std::uintptr_t>(pKeyObject));
    return it == m_entries.end() ? nullptr : it->second.pEntity;
}

void MapZqOI::Clear()
{
    Entries taken;
    taken.swap(m_entries);
}

HRESULT MapZqOI::XMapUnkn_ZQ::GetCount(int* count)
{
    return WrapperCall().Wanted(count).Run([&] { *count = GetOwner()->GetCount(); });
}

HRESULT MapZqOI::XMapUnkn_ZQ::isEmpty(VARIANT_BOOL* empty)
{
    return WrapperCall().Wanted(empty).Run([&] { *empty = ToVariantBool(GetOwner()->m_entries.empty()); });
}

HRESULT MapZqOI::XMapUnkn_ZQ::IsIn(IUnknown* key, VARIANT_BOOL* in)
{
    const std::uintptr_t nKey = key ? KeyOf(key) : 0;
    return WrapperCall().Need(key).Wanted(in).Check(nKey != 0, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        *in = ToVariantBool(GetOwner()->m_entries.contains(nKey));
    });
}

HRESULT MapZqOI::XMapUnkn_ZQ::GetAt(IUnknown* key, IUnknown** iResult)
{
    // A null key becomes 0, which SetAt never lists, so the search runs harmlessly before Need
    // reports the null. The iterator is dereferenced only in Run, after the end check.
    const std::uintptr_t nKey = key ? KeyOf(key) : 0;
    const auto& entries = GetOwner()->m_entries;
    const auto it = entries.find(nKey);
    return WrapperCall()
        .Need(key)
        .Wanted(iResult)
        .Check(it != entries.end(), DISP_E_PARAMNOTOPTIONAL)
        .Run([&] { return it->second.spValue->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(iResult)); });
}

HRESULT MapZqOI::XMapUnkn_ZQ::SetAt(IUnknown* key, IUnknown* iValue)
{
    const std::uintptr_t nKey = key ? KeyOf(key) : 0;
    Entity* pEntity = iValue ? EntityOf(iValue) : nullptr;
    return WrapperCall()
        .Need(key, iValue)
        .Check(nKey != 0 && pEntity != nullptr, DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            // The new references are taken before the slot is touched, so setting a key to the
            // value it already has cannot free that value in between. For a new key the swap
            // leaves entry empty.
            Entry entry{key, iValue, pEntity};
            Entry& slot = GetOwner()->m_entries[nKey];
            std::swap(slot, entry);  // the replaced value's references leave with entry
        });
}

HRESULT MapZqOI::XMapUnkn_ZQ::RemoveAt(IUnknown* key)
{
    // Removing a null key counts as done, while a key that is not listed is refused.
    if (!key)
        return S_OK;
    const std::uintptr_t nKey = KeyOf(key);
    auto& entries = GetOwner()->m_entries;
    const auto it = entries.find(nKey);
    return WrapperCall().Check(it != entries.end(), DISP_E_PARAMNOTOPTIONAL).Run([&] {
        Entry entry = std::move(it->second);  // released once the map no longer lists it
        entries.erase(it);
    });
}

HRESULT MapZqOI::XMapUnkn_ZQ::Clear()
{
    return WrapperCall().Run([&] { GetOwner()->Clear(); });
}

}  // namespace ZQ
