#pragma once
// The model's private notification interface: a listener hears of changes of the model's items through records
// the model fills in. Only the members its listeners read are given.
#include "generation/Generation.h"

#include <cstdint>

#include "platform/com/IUnknown.h"

namespace ZQ {

class Entity;
class GeometricItem;

inline constexpr IID IID_INotify = platform::MakeGUID("35037F50-390E-4804-803E-F903DB3145D4");

// What changed, and where. The kind: kKindCollision (the two entities collide), kKindModuleMessage (the value
// is a module message for the listener's module handler) or a change of the model (the change code says which;
// Model::kChangeStructure: items were added, removed or replaced).
struct NotifyRecord {
    static constexpr int kKindCollision = 1;
    static constexpr int kKindModuleMessage = 2;

    int m_nKind = 0;
    int m_nChange = 0;
    int m_nSelector1 = 0;
    int m_nSelector2 = 0;
    GeometricItem* m_pItem = nullptr;
    Entity* m_pEntity1 = nullptr;
    Entity* m_pEntity2 = nullptr;
    // Pointer-sized: a module message travels by address.
    intptr_t m_nValue = 0;
};

struct INotify : IUnknown {
    // A null record means that everything may have changed.
    virtual HRESULT Notify(NotifyRecord* pRecord) = 0;

protected:
    ~INotify() = default;
};

}  // namespace ZQ
