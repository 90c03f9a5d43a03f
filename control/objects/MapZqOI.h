#pragma once
// A map from objects to model entities for hosts (IMapUnkn_ZQ): the object generator makes it for the name
// "MapUnkn_ZQ". A key is the object behind the key interface, the value the entity behind the value interface,
// both recognised through IID_ObjectPtr; entries are ordered by the key object's address, each key once.
//
// The map holds one reference on the key and on the value interface of every entry (so no key object can die
// and have its address taken by another while it is listed) and gives them back when an entry is replaced or
// removed and when the map goes; GetAt hands out one reference with each answer. A value whose object is not
// a model entity is refused like a value that answers nothing.
#include "generation/Generation.h"

#include <cstdint>
#include <map>

#include "control/typelib/SolvixLib.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Entity;

class MapZqOI : public RefObj {
    DECLARE_DYNAMIC(MapZqOI)
public:
    MapZqOI() = default;
    MapZqOI(const MapZqOI&) = delete;
    MapZqOI& operator=(const MapZqOI&) = delete;
    ~MapZqOI() override;

    // DISP_E_PARAMNOTOPTIONAL for a null output; IMapUnkn_ZQ and IUnknown: the part with a reference;
    // IID_ObjectPtr: the map object, no reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The entity listed for the key object; null when none.
    Entity* Lookup(const void* pKeyObject) const;

private:
    struct Entry {
        CComPtr<IUnknown> spKey;
        CComPtr<IUnknown> spValue;
        Entity* pEntity = nullptr;
    };
    using Entries = std::map<std::uintptr_t, Entry>;

    // Takes every entry out of the map, then gives back their references.
    void Clear();

    struct XMapUnkn_ZQ : platform::ComPart<MapZqOI, IMapUnkn_ZQ> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT isEmpty(VARIANT_BOOL* empty) override;
        HRESULT IsIn(IUnknown* key, VARIANT_BOOL* in) override;
        HRESULT GetAt(IUnknown* key, IUnknown** iResult) override;
        HRESULT SetAt(IUnknown* key, IUnknown* iValue) override;
        HRESULT RemoveAt(IUnknown* key) override;
        HRESULT Clear() override;
    };
    XMapUnkn_ZQ m_xMapUnkn_ZQ{this};

    Entries m_entries;
};

}  // namespace ZQ
