/*
 * Stores a camera's eye and target as a geometry and links it with the entity that carries it. Of
 * goes from entity to view point and GetEntity goes back; both check the runtime class before
 * casting and answer null on a mismatch.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/ViewPointDg.h"

#include <algorithm>

#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ViewPointDg, Geometry)

Entity* ViewPointDg::CreateViewPoint() { return new Entity(new ViewPointDg); }

ViewPointDg* ViewPointDg::Of(const Entity* pEntity)
{
    Geometry* pGeometry = pEntity ? pEntity->GetGeometry() : nullptr;
    return pGeometry && pGeometry->IsKindOf(RUNTIME_CLASS(ViewPointDg)) ? static_cast<ViewPointDg*>(pGeometry)
                                                                         : nullptr;
}

Entity* ViewPointDg::GetEntity() const
{
    GeometricItem* pItem = GetOwnerItem();
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(Entity)) ? static_cast<Entity*>(pItem) : nullptr;
}

bool ViewPointDg::GetDims(Box& box) const
{
    // The box is grown, not emptied first, so what the caller has already gathered stays in it.
    box.Include(m_eye[0], m_eye[1], m_eye[2]);
    box.Include(m_target[0], m_target[1], m_target[2]);
    return true;
}

HRESULT ViewPointDg::QueryInterface(REFIID riid, void** ppvObject)
{
    // A null out-pointer falls through to the base class, which decides the answer.
    if (ppvObject && riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    return Geometry::QueryInterface(riid, ppvObject);
}

void ViewPointDg::SetCamera(const double eye[3], const double target[3])
{
    std::copy(eye, eye + 3, m_eye);
    std::copy(target, target + 3, m_target);
    SetModifiedNow();
}

}  // namespace ZQ
