/*
 * Builds the entity tree and manages what its items own. A parent's list holds a counted reference
 * on each child, while the child points back with a plain pointer, so the methods that change the
 * list also set or clear that pointer. The back pointer lets the appearance and material lookups
 * climb to an ancestor, and it marks an entity as already placed. Setters with a deep flag recurse
 * down the same lists. Geometry, exception and symmetries are deleted here; appearance and
 * material are only released.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/Entity.h"

#include <cstring>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/GeometryException.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/ClipPlaneArray.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqmodel32/SymmetryDg.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ModelItem, RefObj)
IMPLEMENT_DYNAMIC(ModelItemOriented, ModelItem)
IMPLEMENT_DYNAMIC(GeometricItem, ModelItemOriented)
IMPLEMENT_DYNAMIC(Entity, GeometricItem)

namespace {

// Matches the type name exactly, case included. Null or an unknown name gives null, which leaves
// the entity without a geometry.
Geometry* CreateGeometry(const char* pszType)
{
    if (!pszType)
        return nullptr;
    const auto is = [pszType](const char* pszName) { return std::strcmp(pszType, pszName) == 0; };
    if (is(SegmentStripGeometry::kType))
        return new SegmentStripGeometry;
    if (is(PointArrayGeometry::kType))
        return new PointArrayGeometry;
    if (is(LineGeometry::kType))
        return new LineGeometry;
    // One class serves both names, so it is told which one was asked for.
    if (is(MeshGeometry::kType) || is(MeshGeometry::kTypeStickyLabel))
        return new MeshGeometry(pszType);
    if (is(BRepGeometry::kType))
        return new BRepGeometry;
    if (is(SORGeometry::kType))
        return new SORGeometry;
    if (is(S3DGeometry::kType))
        return new S3DGeometry;
    if (is(PipeGeometry::kType))
        return new PipeGeometry;
    return nullptr;
}

}  // namespace

void ModelItem::SetModified(int nLevel)
{
    // The latest level replaces the earlier one even when it is lower: 5 and then 3 leaves 3. The
    // count grows on each call, so comparing counts shows a change that repeats the same level.
    m_nModifiedLevel = nLevel;
    ++m_nModifiedCount;
}

GeometricItem::~GeometricItem()
{
    delete m_pGeometry;
}

// Two items must not be given the same geometry, since each would delete it.
void GeometricItem::SetGeometry(Geometry* pGeometry)
{
    // Without this test, setting the held geometry again would delete it and keep a dangling
    // pointer.
    if (pGeometry == m_pGeometry)
        return;
    delete m_pGeometry;
    m_pGeometry = pGeometry;
    if (m_pGeometry)
        m_pGeometry->SetOwnerItem(this);
}

Entity::Entity() = default;

Entity::Entity(const char* pszGeometryType)
{
    SetGeometry(CreateGeometry(pszGeometryType));
}

Entity::Entity(Geometry* pGeometry)
{
    SetGeometry(pGeometry);
}

Entity::~Entity()
{
    // A child that someone else still references outlives this entity, so its parent pointer is
    // cleared before the list releases it.
    for (const auto& spKid : m_children)
        spKid->m_pParent = nullptr;
    if (m_pException)
        m_pException->Delete();
    // The list holds plain pointers, so its entries must be deleted one by one; destroying the
    // list would free only its nodes.
    if (m_pSymmetries)
        while (!m_pSymmetries->IsEmpty())
            delete m_pSymmetries->RemoveHead();
    SetAppearance(nullptr);
    SetMaterial(nullptr);
}

Appearance* Entity::GetOwnAppearance(bool bCreate)
{
    if (!m_pAppearance && bCreate)
        SetAppearance(Appearance::Create(e1D));
    return m_pAppearance;
}

Appearance* Entity::GetAppearance(bool bEffective)
{
    if (m_pAppearance || !bEffective)
        return m_pAppearance;
    // The climb ends at the nearest ancestor with an appearance of its own, or with null at the
    // top of the tree.
    return m_pParent ? m_pParent->GetAppearance(true) : nullptr;
}

void Entity::SetAppearance(Appearance* pAppearance)
{
    // AddRef comes before Release so that setting the held object again cannot drop its count to
    // zero in between.
    if (pAppearance)
        pAppearance->AddRef();
    if (m_pAppearance)
        m_pAppearance->Release();
    m_pAppearance = pAppearance;
}

MaterialBase* Entity::GetMaterial(bool bEffective)
{
    if (m_pMaterial || !bEffective)
        return m_pMaterial;
    return m_pParent ? m_pParent->GetMaterial(true) : nullptr;
}

void Entity::SetMaterial(MaterialBase* pMaterial)
{
    // The order matters here for the same reason as in SetAppearance.
    if (pMaterial)
        pMaterial->AddRef();
    if (m_pMaterial)
        m_pMaterial->Release();
    m_pMaterial = pMaterial;
}

int Entity::GetChildCount(bool bDeep) const
{
    int n = static_cast<int>(m_children.size());
    // A child that has two childless children adds 3 to a deep count and 1 to a shallow one.
    if (bDeep)
        for (const auto& pChild : m_children)
            n += pChild->GetChildCount(true);
    return n;
}

Entity* Entity::GetChild(int i) const
{
    return i >= 0 && i < static_cast<int>(m_children.size()) ? m_children[static_cast<size_t>(i)].p : nullptr;
}

bool Entity::AddChild(Entity* pChild) { return AddChild(pChild, -1, false); }

bool Entity::AddChild(Entity* pChild, int nPosition, bool bBefore)
{
    if (!pChild || pChild == this || pChild->m_pParent)
        return false;
    const int n = static_cast<int>(m_children.size());
    // With 3 children, position 1 gives index 1 with bBefore and 2 without; positions -1 and 3
    // give 3, the end.
    const int nAt = nPosition < 0 || nPosition >= n ? n : (bBefore ? nPosition : nPosition + 1);
    m_children.insert(m_children.begin() + nAt, CComPtr<Entity>(pChild));
    pChild->m_pParent = this;
    return true;
}

int Entity::FindItem(const Entity* pChild) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].p == pChild)
            return static_cast<int>(i);
    return -1;
}

bool Entity::RemoveChild(Entity* pChild, bool bDeep)
{
    const int i = FindItem(pChild);
    if (i >= 0) {
        // The parent pointer is cleared first because erase gives back the reference and may
        // delete the child.
        pChild->m_pParent = nullptr;
        m_children.erase(m_children.begin() + i);
        return true;
    }
    // Searches depth first and stops at the first parent that lists the child.
    if (bDeep)
        for (const auto& spKid : m_children)
            if (spKid->RemoveChild(pChild, true))
                return true;
    return false;
}

bool Entity::ReplaceChild(Entity* pOld, Entity* pNew)
{
    const int i = FindItem(pOld);
    if (i < 0 || !pNew || pNew == this || (pNew->m_pParent && pNew != pOld))
        return false;
    if (pNew == pOld)
        return true;
    // Both parent pointers are set before the assignment, because that releases the old child and
    // may delete it.
    pOld->m_pParent = nullptr;
    pNew->m_pParent = this;
    m_children[static_cast<std::size_t>(i)] = CComPtr<Entity>(pNew);
    return true;
}

Entity* Entity::GetFamilyHead()
{
    Entity* pHead = this;
    while (pHead->m_pParent)
        pHead = pHead->m_pParent;
    return pHead;
}

void Entity::SetModifiedForPresentation(int nLevel, bool bDeep)
{
    m_nPresentationLevel = nLevel;
    // The level recorded as modified is kPresentationLevel whatever nLevel is; nLevel itself is
    // kept only in m_nPresentationLevel.
    SetModified(kPresentationLevel);
    if (bDeep)
        for (const auto& spKid : m_children)
            spKid->SetModifiedForPresentation(nLevel, true);
}

void Entity::SetVisible(bool bVisible, bool bDeep)
{
    m_bVisible = bVisible;
    if (bDeep)
        for (const auto& spKid : m_children)
            spKid->SetVisible(bVisible, true);
}

void Entity::SetFrameFlag(bool bFrame, bool bDeep)
{
    m_bFrameFlag = bFrame;
    if (bDeep)
        for (const auto& spKid : m_children)
            spKid->SetFrameFlag(bFrame, true);
}

SymmetryList* Entity::GetSymmetries(bool bCreate)
{
    if (!m_pSymmetries && bCreate)
        m_pSymmetries = std::make_unique<SymmetryList>();
    return m_pSymmetries.get();
}

ClipPlaneArray* Entity::GetClipArray(bool bCreate)
{
    if (!m_pClipArray && bCreate)
        m_pClipArray = std::make_unique<ClipPlaneArray>();
    return m_pClipArray.get();
}

void Entity::SetExeption(GeometryException* pException)
{
    // Returning early keeps the held exception from being deleted and then stored again.
    if (pException == m_pException)
        return;
    if (m_pException)
        m_pException->Delete();
    m_pException = pException;
}

}  // namespace ZQ
