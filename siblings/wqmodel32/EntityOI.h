#pragma once
// The COM face of a model entity: ISection (name, type, display flags, parent and children, box), IItem (the
// same entity as an item of the model's item list: name, display flags, parent) and the current generation's
// IEntity_ZQ, whose members the type library does not state yet (its part answers identity
// and lifetime only). IUnknown is the ISection part; IID_ObjectIntern gives the entity, without a reference, so
// that the system's code recognises an entity behind any of its interfaces.
//
// Ownership: every wrapper holds one reference on its entity, so an entity a host holds outlives its removal
// from a tree or a model. The wrappers of its parent and children that a wrapper hands out also hold a
// reference on the first wrapper of the tree, so every interface a host holds keeps the whole tree alive.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Entity;

class AFX_EXT_CLASS EntityOI : public RefObj {
    DECLARE_DYNAMIC(EntityOI)
public:
    // Takes a reference on a free-standing entity (one without a parent).
    explicit EntityOI(Entity* pEntity);
    EntityOI(const EntityOI&) = delete;
    EntityOI& operator=(const EntityOI&) = delete;
    ~EntityOI() override;

    // DISP_E_PARAMNOTOPTIONAL for a null output; ISection and IUnknown, IItem, IEntity_ZQ: the part with a
    // reference;
    // IID_ObjectIntern: the entity, no reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    Entity* GetEntity() const { return m_pEntity; }

    // The object type a host reads for an entity of that geometry type (eObjTypeNULL for one without geometry
    // or of a type the table does not know).
    static EObjectType ObjectTypeOf(const Entity& entity);

private:
    // A wrapper of an entity of the tree that pOwner owns.
    EntityOI(Entity* pEntity, EntityOI* pOwner);
    // The entity's interface (ISection or IItem) through a new wrapper that keeps this tree alive; null for a null
    // entity.
    HRESULT HandOut(Entity* pEntity, REFIID riid, void** ppvObject);

    struct XSection : platform::ComPart<EntityOI, ISection> {
        using ComPart::ComPart;
        HRESULT SetName(LPSTR name) override;
        HRESULT GetName(BSTR* name) override;
        HRESULT GetType(EObjectType* type) override;
        HRESULT SetVisible(VARIANT_BOOL visible) override;
        HRESULT IsVisible(VARIANT_BOOL* visible) override;
        HRESULT SetSelected(VARIANT_BOOL selected) override;
        HRESULT IsSelected(VARIANT_BOOL* selected) override;
        // Null for an entity at the top of its tree.
        HRESULT GetParent(ISection** parent) override;
        HRESULT GetChildCount(int* count) override;
        HRESULT GetChild(int index, ISection** child) override;
        // The box of the geometry in its own coordinates; E_FAIL for an entity without geometry or an empty one.
        HRESULT GetBox(QVPoint* min, QVPoint* max) override;
        HRESULT Update() override;
    };
    struct XItem : platform::ComPart<EntityOI, IItem> {
        using ComPart::ComPart;
        HRESULT GetVisibleFlag(VARIANT_BOOL* visible) override;
        HRESULT SetVisible(VARIANT_BOOL visible) override;
        HRESULT GetName(BSTR* name) override;
        HRESULT SetName(LPSTR name) override;
        // Null for an entity at the top of its tree.
        HRESULT GetParent(IItem** parent) override;
        HRESULT IsSelected(VARIANT_BOOL* selected) override;
        // True records a change of how the item is shown; false changes nothing.
        HRESULT SetModified(VARIANT_BOOL modified) override;
    };
    struct XEntity_ZQ : platform::ComPart<EntityOI, IEntity_ZQ> {
        using ComPart::ComPart;
    };
    XSection m_xSection{this};
    XItem m_xItem{this};
    XEntity_ZQ m_xEntity_ZQ{this};

    Entity* m_pEntity;
    CComPtr<EntityOI> m_spOwner;  // null for the first wrapper of the tree
};

}  // namespace ZQ
