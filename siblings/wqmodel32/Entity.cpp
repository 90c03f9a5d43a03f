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

IMPLEMENT_DYNAMIC(ModelItem, CObject)
IMPLEMENT_DYNAMIC(ModelItemOriented, ModelItem)
IMPLEMENT_DYNAMIC(GeometricItem, ModelItemOriented)
IMPLEMENT_DYNAMIC(Entity, GeometricItem)

namespace {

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
    m_nModifiedLevel = nLevel;
    ++m_nModifiedCount;
}

GeometricItem::~GeometricItem()
{
    delete m_pGeometry;
}

void GeometricItem::SetGeometry(Geometry* pGeometry)
{
    if (pGeometry == m_pGeometry)
        return;
    delete m_pGeometry;
    m_pGeometry = pGeometry;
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
    if (m_pException)
        m_pException->Delete();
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
    return m_pParent ? m_pParent->GetAppearance(true) : nullptr;
}

void Entity::SetAppearance(Appearance* pAppearance)
{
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
    if (pMaterial)
        pMaterial->AddRef();
    if (m_pMaterial)
        m_pMaterial->Release();
    m_pMaterial = pMaterial;
}

int Entity::GetChildCount(bool bDeep) const
{
    int n = static_cast<int>(m_children.size());
    if (bDeep)
        for (const auto& pChild : m_children)
            n += pChild->GetChildCount(true);
    return n;
}

Entity* Entity::GetChild(int i) const
{
    return i >= 0 && i < static_cast<int>(m_children.size()) ? m_children[static_cast<size_t>(i)].get() : nullptr;
}

void Entity::AddChild(Entity* pChild)
{
    if (!pChild)
        return;
    m_children.emplace_back(pChild);
    pChild->m_pParent = this;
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
    if (pException == m_pException)
        return;
    if (m_pException)
        m_pException->Delete();
    m_pException = pException;
}

}  // namespace ZQ
