// The model's view points as the control's hosts reach them: the array (IArray2) and the older view-point array
// (IViewPointArray). Both parts run without switching the module state. Positions are those of the list the
// model gives of its view points; the model never moves its default view point, so these parts move it when they
// insert or remove before it.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/ViewPointDg.h"

namespace ZQ {

namespace {

// The caller has to make sure that i lies within the list: the position found is used without a
// check.
Entity* EntityAt(const EntityList& list, int i) { return list.GetAt(list.FindIndex(i)); }

// The view point behind a host's VT_UNKNOWN VARIANT: E_UNEXPECTED when it gives no object of the suite,
// DISP_E_PARAMNOTOPTIONAL when that object is not a view point (or one no entity carries).
HRESULT ViewPointOfVariant(const VARIANT& val, Entity*& pEntity)
{
    // punkVal is read without looking at the type, so callers must already know the VARIANT is
    // VT_UNKNOWN. Add and InsertAt learn it from HasObject, SetAt from its own check.
    CObject* pObject = GetObjectIntern<CObject>(val.punkVal);
    if (!pObject)
        return E_UNEXPECTED;
    if (!pObject->IsKindOf(RUNTIME_CLASS(ViewPointDg)))
        return DISP_E_PARAMNOTOPTIONAL;
    // pEntity is a plain pointer here, with no reference taken for the caller.
    pEntity = static_cast<ViewPointDg*>(pObject)->GetEntity();
    return pEntity ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

// Whether a VARIANT that may be left out carries an object: no for a null VARIANT, an empty one or a null
// VT_UNKNOWN; DISP_E_PARAMNOTOPTIONAL for any other type.
HRESULT HasObject(const VARIANT* val, bool bEmptyAllowed, bool& bObject)
{
    bObject = false;
    // An empty VARIANT is a matter for the caller: Add allows it and takes it as no object,
    // InsertAt does not and has it refused by the type test below.
    if (!val || (bEmptyAllowed && val->vt == VT_EMPTY))
        return S_OK;
    if (val->vt != VT_UNKNOWN)
        return DISP_E_PARAMNOTOPTIONAL;
    bObject = val->punkVal != nullptr;
    return S_OK;
}

}  // namespace

HRESULT QVGLCtrl::ListViewPoints(Model*& pModel, EntityList& list)
{
    // The model and its list are filled together for the caller. Without a model the list stays as
    // it was passed in, and callers must not go on to use pModel.
    pModel = GetModelObject();
    if (!pModel)
        return E_UNEXPECTED;
    pModel->GetViewPoints(list);
    return S_OK;
}

void QVGLCtrl::StoreCurrentView(ViewPointDg& viewPoint)
{
    // The wrapper is a local that ties the view point to the gateway just long enough to store the
    // view, so nothing may keep a reference to it after the return.
    ViewPointVw view(&viewPoint, GrGateway());
    view.SetByVal();
    view.Store(GrGateway());
}

CComPtr<Entity> QVGLCtrl::NewViewPoint()
{
    // The new view point belongs to no model yet. It is hidden and its frame flag cleared before
    // the caller adds it, and the smart pointer holds it until then.
    CComPtr<Entity> spEntity(ViewPointDg::CreateViewPoint());
    spEntity->SetVisible(false, false);
    spEntity->SetFrameFlag(false, false);
    return spEntity;
}

HRESULT QVGLCtrl::ViewPointToAdd(const VARIANT* pObject, CComPtr<Entity>& spEntity)
{
    // No object means that a new view point is wanted, filled with the current view. Otherwise the
    // host's own view point is used as it is, without storing the current view in it.
    if (!pObject) {
        spEntity = NewViewPoint();
        StoreCurrentView(*ViewPointDg::Of(spEntity));
        return S_OK;
    }
    Entity* pEntity = nullptr;
    const HRESULT hr = ViewPointOfVariant(*pObject, pEntity);
    // Assigned before the result is looked at; on failure pEntity is still null or was set to
    // null, so spEntity ends up empty.
    spEntity = pEntity;
    return hr;
}

HRESULT QVGLCtrl::HandOutViewPoint(Entity* pEntity, IViewPoint** ppViewPoint)
{
    ViewPointDg* pViewPoint = ViewPointDg::Of(pEntity);
    if (!pViewPoint)
        return E_UNEXPECTED;
    // spView holds the wrapper while it is queried. On success the caller's reference keeps it
    // alive; if the query fails, the wrapper goes when spView does.
    CComPtr<ViewPointVw> spView(new ViewPointVw(pViewPoint, GrGateway()));
    return spView->QueryInterface(IID_IViewPoint, reinterpret_cast<void**>(ppViewPoint));
}

HRESULT QVGLCtrl::InsertViewPoint(Model& model, const EntityList& list, int indexAt, Entity* pNew)
{
    // Read before the insertion, because it is compared with indexAt as a position in the old
    // list.
    const int nDefault = model.GetDefaultViewPoint();
    if (indexAt < list.GetCount()) {
        Entity* pBefore = EntityAt(list, indexAt);
        // A view point may sit below a parent entity or directly in the model. The new one goes
        // next to pBefore in the same place, so the index in the view point list has to be turned
        // into a position among the parent's children or the model's entities.
        if (Entity* pParent = pBefore->GetParent()) {
            if (!pParent->AddChild(pNew, pParent->FindItem(pBefore), true))
                return E_UNEXPECTED;
        } else {
            const int nPosition = model.FindEntity(pBefore);
            if (nPosition < 0 || !model.AddEntity(pNew, nPosition))
                return E_UNEXPECTED;
        }
    } else if (!model.Add(pNew)) {
        return E_UNEXPECTED;
    }
    // With the default at 2, inserting at 1 or 2 pushes it to 3, while inserting at 3 leaves it. A
    // default of -1 stays, since indexAt is never negative here. A failed insertion returns
    // earlier and does not move the default.
    if (nDefault >= indexAt)
        model.SetDefaultViewPoint(nDefault + 1);
    return S_OK;
}

// --- IArray2: the view points ---

HRESULT QVGLCtrl::XViewPoints::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IArray2, riid, ppvObject);
}

HRESULT QVGLCtrl::XViewPoints::GetCount(int* pnCount)
{
    Model* pModel = nullptr;
    EntityList list;
    // ListViewPoints is an argument and so runs even when pnCount is null; the body, which uses
    // the list, does not.
    return WrapperCall().Need(pnCount).Vet(GetOwner()->ListViewPoints(pModel, list)).Run([&] {
        *pnCount = static_cast<int>(list.GetCount());
    });
}

HRESULT QVGLCtrl::XViewPoints::GetAt(int Index, VARIANT* val)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = nullptr;
    EntityList list;
    return WrapperCall()
        .Need(val)
        .Vet(pControl->ListViewPoints(pModel, list))
        .Index(Index, [&] { return list.GetCount(); })
        .Run([&] {
            IViewPoint* pViewPoint = nullptr;
            const HRESULT hr = pControl->HandOutViewPoint(EntityAt(list, Index), &pViewPoint);
            if (FAILED(hr))
                return hr;
            // The VARIANT is written only on success and takes over the reference from
            // HandOutViewPoint, which the host has to release.
            val->vt = VT_UNKNOWN;
            val->punkVal = pViewPoint;
            return S_OK;
        });
}

HRESULT QVGLCtrl::XViewPoints::InsertAt(int indexAt, VARIANT* val)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = nullptr;
    EntityList list;
    bool bObject = false;
    // The limit is one more than the count because inserting behind the last view point is
    // allowed: with three view points, 0 to 3 are valid and 3 appends.
    return WrapperCall()
        .Vet(pControl->ListViewPoints(pModel, list))
        .Vet(HasObject(val, false, bObject))
        .Index(indexAt, [&] { return list.GetCount() + 1; })
        .Run([&] {
            CComPtr<Entity> spNew;
            const HRESULT hr = pControl->ViewPointToAdd(bObject ? val : nullptr, spNew);
            return FAILED(hr) ? hr : pControl->InsertViewPoint(*pModel, list, indexAt, spNew);
        });
}

HRESULT QVGLCtrl::XViewPoints::RemoveAt(int Index)
{
    Model* pModel = nullptr;
    EntityList list;
    return WrapperCall()
        .Vet(GetOwner()->ListViewPoints(pModel, list))
        .Check(Index >= 0 && Index < list.GetCount(), DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            Entity* pEntity = EntityAt(list, Index);
            // Taken out of whichever holds it, the parent or the model, as InsertViewPoint puts it
            // in.
            if (Entity* pParent = pEntity->GetParent())
                pParent->RemoveChild(pEntity, false);
            else
                pModel->RemoveEntity(pEntity, true, true);
            // With the default at 2, removing 2 leaves no default (-1), removing 1 moves it to 1,
            // and removing 3 changes nothing.
            const int nDefault = pModel->GetDefaultViewPoint();
            if (nDefault == Index)
                pModel->SetDefaultViewPoint(-1);
            else if (nDefault > Index)
                pModel->SetDefaultViewPoint(nDefault - 1);
        });
}

HRESULT QVGLCtrl::XViewPoints::Add(VARIANT* val)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = nullptr;
    EntityList list;
    bool bObject = false;
    // A null or empty VARIANT, or one with a null object, adds a new view point with the current
    // view. Adding at the end shifts no position, so the default stays.
    return WrapperCall().Vet(pControl->ListViewPoints(pModel, list)).Vet(HasObject(val, true, bObject)).Run([&] {
        CComPtr<Entity> spNew;
        const HRESULT hr = pControl->ViewPointToAdd(bObject ? val : nullptr, spNew);
        if (FAILED(hr))
            return hr;
        return pModel->Add(spNew) ? S_OK : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XViewPoints::Find(VARIANT* val, int* pnIndex)
{
    Model* pModel = nullptr;
    EntityList list;
    // The condition given to Check is worked out even when Need has already refused a null val,
    // which is why it tests val again before reading the type.
    return WrapperCall()
        .Vet(GetOwner()->ListViewPoints(pModel, list))
        .Need(val, pnIndex)
        .Check(val && val->vt == VT_BSTR, DISP_E_PARAMNOTOPTIONAL)
        .Run([&] { *pnIndex = pModel->FindViewPoint(platform::Utf8FromBSTR(val->bstrVal).c_str()); });
}

HRESULT QVGLCtrl::XViewPoints::InsertNew(int /*type*/, int indexAt)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = nullptr;
    EntityList list;
    return WrapperCall().Vet(pControl->ListViewPoints(pModel, list)).Run([&] {
        const int n = static_cast<int>(list.GetCount());
        // A negative index means the end. With three view points, -1 becomes 3 and appends, while
        // 4 is refused.
        if (indexAt < 0)
            indexAt = n;
        if (indexAt > n)
            return DISP_E_PARAMNOTOPTIONAL;
        CComPtr<Entity> spNew = pControl->NewViewPoint();
        // The view point is inserted first and receives the current view only if that worked.
        const HRESULT hr = pControl->InsertViewPoint(*pModel, list, indexAt, spNew);
        if (SUCCEEDED(hr))
            pControl->StoreCurrentView(*ViewPointDg::Of(spNew));
        return hr;
    });
}

// The length of the array follows from adding and removing view points and cannot be set directly.
HRESULT QVGLCtrl::XViewPoints::SetCount(int /*count*/) { return kHrNotImplemented; }

HRESULT QVGLCtrl::XViewPoints::SetAt(int Index, VARIANT* val)
{
    Model* pModel = nullptr;
    EntityList list;
    // Unlike in Add and InsertAt, an object is required here: there is no falling back to a new
    // view point. As in Find, val is tested again because the condition is worked out regardless
    // of Need.
    return WrapperCall()
        .Vet(GetOwner()->ListViewPoints(pModel, list))
        .Need(val)
        .Index(Index, [&] { return list.GetCount(); })
        .Check(val && val->vt == VT_UNKNOWN, DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            Entity* pNew = nullptr;
            const HRESULT hr = ViewPointOfVariant(*val, pNew);
            if (FAILED(hr))
                return hr;
            Entity* pOld = EntityAt(list, Index);
            // The exchange is made where the old view point sits, under its parent or in the
            // model. The default is an index and is not touched, so it now refers to whatever
            // stands at that position.
            const bool bReplaced = pOld->GetParent() ? pOld->GetParent()->ReplaceChild(pOld, pNew)
                                                     : pModel->ReplaceEntity(pOld, pNew, false);
            return bReplaced ? S_OK : E_UNEXPECTED;
        });
}

HRESULT QVGLCtrl::XViewPoints::RemoveAll()
{
    Model* pModel = nullptr;
    EntityList list;
    return WrapperCall().Vet(GetOwner()->ListViewPoints(pModel, list)).Run([&] { pModel->DeleteEntities(list); });
}

// --- IViewPointArray ---

HRESULT QVGLCtrl::XViewPointArray::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IViewPointArray, riid, ppvObject);
}

HRESULT QVGLCtrl::XViewPointArray::GetCount(int* count) { return GetOwner()->m_xViewPoints.GetCount(count); }

HRESULT QVGLCtrl::XViewPointArray::GetAt(int Index, IViewPoint** vp)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = nullptr;
    EntityList list;
    // Hands out the interface directly, where the IArray2 method packs it into a VARIANT; the
    // caller owns the reference in the same way.
    return WrapperCall()
        .Wanted(vp)
        .Vet(pControl->ListViewPoints(pModel, list))
        .Index(Index, [&] { return list.GetCount(); })
        .Run([&] { return pControl->HandOutViewPoint(EntityAt(list, Index), vp); });
}

// Forwarded so that the default view point is corrected by the same code.
HRESULT QVGLCtrl::XViewPointArray::RemoveAt(int Index) { return GetOwner()->m_xViewPoints.RemoveAt(Index); }

HRESULT QVGLCtrl::XViewPointArray::Add(LPSTR name)
{
    QVGLCtrl* pControl = GetOwner();
    Model* pModel = pControl->GetModelObject();
    // Only the model is needed, not the list, because the view point is added without a position.
    return WrapperCall().Object(pModel).Run([&] {
        CComPtr<Entity> spNew = pControl->NewViewPoint();
        pControl->StoreCurrentView(*ViewPointDg::Of(spNew));
        // A null name is taken as an empty one.
        spNew->SetName(CString(name ? name : ""));
        return pModel->Add(spNew) ? S_OK : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XViewPointArray::Default(int Index)
{
    Model* pModel = GetOwner()->GetModelObject();
    return WrapperCall().Object(pModel).Run([&] { pModel->SetDefaultViewPoint(Index); });
}

HRESULT QVGLCtrl::XViewPointArray::GetDefault(int* Index)
{
    Model* pModel = GetOwner()->GetModelObject();
    // The answer can be -1, which RemoveAt sets when the default view point itself is removed.
    return WrapperCall().Object(pModel).Need(Index).Run([&] { *Index = pModel->GetDefaultViewPoint(); });
}

}  // namespace ZQ
