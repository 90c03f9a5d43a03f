// IModel_WQ of the 2D scene.
#include "generation/Generation.h"

#include "geometry2d/scene/Model2D.h"

#include "geometry2d/scene/ObjectIntern.h"
#include "geometry2d/scene/SceneItem2DLine.h"

namespace ZQ {

// The pointer handed out is the member m_xModel_WQ, whose methods reach the model through
// GetOwner.
HRESULT Model2D::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IModel_WQ, &m_xModel_WQ}});
}

HRESULT Model2D::XModel_WQ::GetItemCount(int* count)
{
    if (count)
        *count = static_cast<int>(GetOwner()->GetCount());
    return S_OK;
}

HRESULT Model2D::XModel_WQ::GetItem(int index, IItem** item)
{
    if (!item)
        return S_OK;
    *item = nullptr;
    Model2D* pModel = GetOwner();
    // With three items the indexes 0 to 2 pass; -1 and 3 answer DISP_E_BADINDEX, with the output
    // already null.
    if (index < 0 || index >= pModel->GetCount())
        return DISP_E_BADINDEX;
    POSITION pos = pModel->FindIndex(index);
    if (!pos)
        return E_UNEXPECTED;
    // The query takes the reference that the caller has to release.
    return pModel->GetItem(pos)->QueryInterface(IID_IItem, reinterpret_cast<void**>(item));
}

HRESULT Model2D::XModel_WQ::Add(IItem* item)
{
    if (!item)
        return S_OK;
    SceneItem2D* pItem = GetObjectIntern<SceneItem2D>(item);
    // An IItem of another implementation has no scene item behind it: a null entry would crash every walk.
    if (!pItem)
        return E_INVALIDARG;
    GetOwner()->AddItem(pItem);
    return S_OK;
}

HRESULT Model2D::XModel_WQ::Remove(IItem* item)
{
    if (!item)
        return S_OK;
    SceneItem2D* pItem = GetObjectIntern<SceneItem2D>(item);
    // DeleteItem is reached only with an item found in this model; an item that sits in another
    // model is refused like a foreign interface.
    if (!pItem || !GetOwner()->FindItem(pItem))
        return DISP_E_PARAMNOTOPTIONAL;
    GetOwner()->DeleteItem(pItem);
    return S_OK;
}

HRESULT Model2D::XModel_WQ::RemoveAll()
{
    GetOwner()->Clear();
    return S_OK;
}

HRESULT Model2D::XModel_WQ::AddNewItem(EObjectType type, IItem** item)
{
    if (!item)
        return S_OK;
    *item = nullptr;
    // A host testing SUCCEEDED would go on with a null item.
    if (type != kNewItemType)
        return E_INVALIDARG;
    // AddNewLine makes the line as an item of the model, so the query gives the caller an
    // interface to an item already in place and no Add call has to follow.
    return GetOwner()->AddNewLine(nullptr)->QueryInterface(IID_IItem, reinterpret_cast<void**>(item));
}

}  // namespace ZQ
