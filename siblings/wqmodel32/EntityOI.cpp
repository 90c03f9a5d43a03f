/*
 * Wraps an entity for COM hosts, who read and change it through section and item interfaces. A
 * wrapper holds one reference on its entity, and its inner interface objects reach it through
 * GetOwner. Their methods name the entity and the needed pointers to a WrapperCall before the
 * lambda does the work. A parent or child is handed out in a new wrapper each time, so two
 * requests for the same child give different objects, and comparing interface pointers does not
 * tell whether the entities are the same.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/EntityOI.h"

#include <cstring>

#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(EntityOI, RefObj)

namespace {

// Rows are matched by exact text, so a geometry whose type string has no row is reported as
// eObjTypeNULL.
struct TypeRow {
    const char* pszGeometryType;
    EObjectType eType;
};

// The geometry types of the entities that the object generator and the section generators make.
constexpr TypeRow kTypes[] = {
    {"Mesh", eObjTypeMeshSection},   {"PointArray", eObjTypePointSet}, {"SegmentStrip", eObjTypeLineStrip},
    {"Pipe", eObjTypePipeSection},   {"WQBRep", eObjTypeBRepSection},  {"3DS", eObjType3DS},
    {"SOR", eObjTypeSOR},            {"Line", eObjTypeLineSection},    {"StickyLabel", eObjTypeStickyLabelEntity},
};

}  // namespace

EntityOI::EntityOI(Entity* pEntity) : m_pEntity(pEntity)
{
    // A newly made entity has count 0, so this reference makes the wrapper its holder; if nobody
    // else takes one, the entity goes with the wrapper.
    if (m_pEntity)
        m_pEntity->AddRef();
}

EntityOI::EntityOI(Entity* pEntity, EntityOI* pOwner) : m_pEntity(pEntity), m_spOwner(pOwner)
{
    if (m_pEntity)
        m_pEntity->AddRef();
}

EntityOI::~EntityOI()
{
    if (m_pEntity)
        m_pEntity->Release();
}

HRESULT EntityOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // This identifier yields the entity itself, not an interface. No reference is added, so the
    // caller must not release the pointer and must take its own reference to keep the entity
    // beyond the wrapper. The caller has to read the untyped pointer back as a CObject, the type
    // it is cast to here.
    if (riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(m_pEntity);
        return m_pEntity ? S_OK : E_NOINTERFACE;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_ISection, &m_xSection}, {IID_IItem, &m_xItem}, {IID_IEntity_ZQ, &m_xEntity_ZQ}});
}

EObjectType EntityOI::ObjectTypeOf(const Entity& entity)
{
    const Geometry* pGeometry = entity.GetGeometry();
    if (!pGeometry)
        return eObjTypeNULL;
    // The string is kept in a local so that the text from GetString stays valid throughout the
    // loop.
    const CString type = pGeometry->GetGeometryType();
    for (const TypeRow& row : kTypes)
        if (std::strcmp(type.GetString(), row.pszGeometryType) == 0)
            return row.eType;
    return eObjTypeNULL;
}

HRESULT EntityOI::HandOut(Entity* pEntity, REFIID riid, void** ppvObject)
{
    // No entity counts as success with a null pointer: a host that climbs with GetParent sees S_OK
    // and null at the top. The out pointer is written untested, so callers must have checked it.
    if (!pEntity) {
        *ppvObject = nullptr;
        return S_OK;
    }
    // The new wrapper gets this wrapper's owner if there is one: when A hands out B, a wrapper
    // handed out by B gets A too. The local smart pointer holds the new wrapper, which starts at
    // count 0, during the query; if the query fails, leaving the scope deletes it.
    CComPtr<EntityOI> spWrapper(new EntityOI(pEntity, m_spOwner ? m_spOwner.p : this));
    return spWrapper->QueryInterface(riid, ppvObject);
}

HRESULT EntityOI::XSection::SetName(LPSTR name)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(name).Run([&] { GetOwner()->m_pEntity->SetName(name); });
}

HRESULT EntityOI::XSection::GetName(BSTR* name)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(name).Run([&] {
        *name = platform::SysAllocStringUtf8(GetOwner()->m_pEntity->GetName().GetString());
        // This lambda returns its own result because the allocation can fail. The host frees the
        // string, as is usual for a BSTR handed out.
        return *name ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT EntityOI::XSection::GetType(EObjectType* type)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(type).Run([&] {
        *type = ObjectTypeOf(*GetOwner()->m_pEntity);
    });
}

HRESULT EntityOI::XSection::SetVisible(VARIANT_BOOL visible)
{
    // Any non-zero value counts as true, not just VARIANT_TRUE (-1). The overload without a deep
    // flag leaves the children as they are.
    return WrapperCall().Object(GetOwner()->m_pEntity).Run([&] { GetOwner()->m_pEntity->SetVisible(visible != 0); });
}

HRESULT EntityOI::XSection::IsVisible(VARIANT_BOOL* visible)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(visible).Run([&] {
        *visible = ToVariantBool(GetOwner()->m_pEntity->IsVisible());
    });
}

HRESULT EntityOI::XSection::SetSelected(VARIANT_BOOL selected)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Run([&] { GetOwner()->m_pEntity->SetSelected(selected != 0); });
}

HRESULT EntityOI::XSection::IsSelected(VARIANT_BOOL* selected)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(selected).Run([&] {
        *selected = ToVariantBool(GetOwner()->m_pEntity->IsSelected());
    });
}

HRESULT EntityOI::XSection::GetParent(ISection** parent)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(parent).Run([&] {
        // The identifier must agree with the type of the out pointer, since the cast to void**
        // hides a mismatch from the compiler.
        return GetOwner()->HandOut(GetOwner()->m_pEntity->GetParent(), IID_ISection, reinterpret_cast<void**>(parent));
    });
}

HRESULT EntityOI::XSection::GetChildCount(int* count)
{
    // Counts direct children only, the same number that bounds the index in GetChild.
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(count).Run([&] {
        *count = GetOwner()->m_pEntity->GetChildCount(false);
    });
}

HRESULT EntityOI::XSection::GetChild(int index, ISection** child)
{
    const Entity* pEntity = GetOwner()->m_pEntity;
    // The count is passed as a lambda because pEntity may be null; a plain argument would
    // dereference it while the chain is still being built.
    return WrapperCall()
        .Object(pEntity)
        .Need(child)
        .Index(index, [&] { return pEntity->GetChildCount(false); })
        .Run([&] { return GetOwner()->HandOut(pEntity->GetChild(index), IID_ISection, reinterpret_cast<void**>(child)); });
}

HRESULT EntityOI::XSection::GetBox(QVPoint* min, QVPoint* max)
{
    const Entity* pEntity = GetOwner()->m_pEntity;
    return WrapperCall().Object(pEntity).Need(min, max).Run([&] {
        Box box;
        const Geometry* pGeometry = pEntity->GetGeometry();
        // A missing geometry, one that reports no dimensions and an empty box all give E_FAIL,
        // with min and max not written. The corners are passed on as GetDims gives them, without
        // applying the entity's frame.
        if (!pGeometry || !pGeometry->GetDims(box) || box.IsEmpty())
            return E_FAIL;
        for (int i = 0; i < 3; ++i) {
            min->x[i] = box.GetMin()[i];
            max->x[i] = box.GetMax()[i];
        }
        return S_OK;
    });
}

HRESULT EntityOI::XSection::Update()
{
    // Does no work on the entity; the result tells only how the check of the entity came out.
    return WrapperCall().Object(GetOwner()->m_pEntity).Result();
}

// --- IItem ---

HRESULT EntityOI::XItem::GetVisibleFlag(VARIANT_BOOL* visible)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(visible).Run([&] {
        *visible = ToVariantBool(GetOwner()->m_pEntity->IsVisible());
    });
}

HRESULT EntityOI::XItem::SetVisible(VARIANT_BOOL visible)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Run([&] { GetOwner()->m_pEntity->SetVisible(visible != 0); });
}

HRESULT EntityOI::XItem::GetName(BSTR* name) { return GetOwner()->m_xSection.GetName(name); }

HRESULT EntityOI::XItem::SetName(LPSTR name) { return GetOwner()->m_xSection.SetName(name); }

HRESULT EntityOI::XItem::GetParent(IItem** parent)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Need(parent).Run([&] {
        // Asks for IID_IItem, so a host that climbs from an item stays on item interfaces.
        return GetOwner()->HandOut(GetOwner()->m_pEntity->GetParent(), IID_IItem, reinterpret_cast<void**>(parent));
    });
}

HRESULT EntityOI::XItem::IsSelected(VARIANT_BOOL* selected) { return GetOwner()->m_xSection.IsSelected(selected); }

HRESULT EntityOI::XItem::SetModified(VARIANT_BOOL modified)
{
    return WrapperCall().Object(GetOwner()->m_pEntity).Run([&] {
        // False does nothing, so a host cannot take a modification back. True marks this entity
        // alone and leaves its stored presentation level unchanged.
        if (modified != 0)
            GetOwner()->m_pEntity->SetModified(Entity::kPresentationLevel);
    });
}

}  // namespace ZQ
