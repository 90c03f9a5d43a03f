// The control's model part (IModel), its notices (INotify) and the model update.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/core/QVControlModule.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmodel32/ContextProjection.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/StateGeom.h"

#include <unordered_set>

namespace ZQ {

namespace {

// The entity's section through a new wrapper, which holds a reference on it; null for a null entity.
HRESULT SectionOf(Entity* pEntity, ISection** ppSection)
{
    *ppSection = nullptr;
    // A null entity succeeds with a null section, so GetSection can answer S_OK and still hand
    // back null; a caller must test both.
    if (!pEntity)
        return S_OK;
    // The smart pointer lets go of the wrapper on return, so the wrapper lives on only through the
    // reference that QueryInterface gives the caller.
    CComPtr<EntityOI> spWrapper(new EntityOI(pEntity));
    return spWrapper->QueryInterface(IID_ISection, reinterpret_cast<void**>(ppSection));
}

// An item of a listed entity: the entity's section part asked for IItem (a model entity has no scene item face
// in this build, so the answer is the wrapper's).
HRESULT ItemOf(Entity* pEntity, IItem** ppItem)
{
    CComPtr<EntityOI> spWrapper(new EntityOI(pEntity));
    return spWrapper->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
}

// The variant borrows the pointer without AddRef. It must not go through VariantClear, and whoever
// owns the reference has to outlive it.
VARIANT UnknownVariant(IUnknown* pUnknown)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = pUnknown;
    return v;
}

VARIANT UIntVariant(UINT nValue)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UINT;
    v.uintVal = nValue;
    return v;
}

}  // namespace

// Success carries a reference from QueryInterface that the caller must release.
LPUNKNOWN QVGLCtrl::GetModel()
{
    IModel* pModel = nullptr;
    return SUCCEEDED(m_xModel.QueryInterface(IID_IModel, reinterpret_cast<void**>(&pModel))) ? pModel : nullptr;
}

// --- IModel ---

HRESULT QVGLCtrl::XModel::GetSectionCount(int* pnCount)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Model* pModel = GetOwner()->GetModelObject();
    return WrapperCall().Need(pnCount).Object(pModel).Run([&] { *pnCount = pModel->GetEntityCount(false); });
}

HRESULT QVGLCtrl::XModel::Save(LPSTR szFilePath)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The control's own save reports nothing through this interface.
    return WrapperCall().Run([&] { GetOwner()->SaveAs(szFilePath ? szFilePath : ""); });
}

HRESULT QVGLCtrl::XModel::GetSection(int Index, ISection** ppISection)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Model* pModel = GetOwner()->GetModelObject();
    // The count is passed as a lambda because it dereferences pModel. A plain argument would be
    // evaluated even for a null model, before Object(pModel) could turn the call down.
    return WrapperCall()
        .Object(pModel)
        .Index(Index, [&] { return pModel->GetEntityCount(false); })
        .Need(ppISection)
        .Run([&] { return SectionOf(pModel->GetEntity(Index), ppISection); });
}

HRESULT QVGLCtrl::XModel::Update()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return WrapperCall().Run([&] { return GetOwner()->UpdateModel(); });
}

HRESULT QVGLCtrl::XModel::GetModelPath(BSTR* path)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return WrapperCall().Wanted(path).Run([&] {
        // The named local keeps the buffer alive while the string_view points into it.
        const CString expanded = GetOwner()->GetExpandedModelPath();
        *path = platform::SysAllocStringUtf8(std::string_view(expanded.GetString(), expanded.GetLength()));
        return *path ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT QVGLCtrl::XModel::GetItemCount(int* count)
{
    // Runs without switching the module state.
    Model* pModel = GetOwner()->GetModelObject();
    return WrapperCall().Wanted(count).Object(pModel).Run([&] { *count = pModel->GetCount(Model::kCountSceneItems); });
}

HRESULT QVGLCtrl::XModel::GetItem(int Index, IItem** ppIItem)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Model* pModel = GetOwner()->GetModelObject();
    // The output is cleared before the index is checked, so a bad index leaves null behind. The
    // list is built afresh on each call, so an index counts only for the model as it is at that
    // moment.
    return WrapperCall().Wanted(ppIItem).Object(pModel).Run([&] {
        *ppIItem = nullptr;
        EntityList list;
        pModel->ListEntities(Model::kSceneItemType, false, list);
        if (Index < 0 || Index >= list.GetCount())
            return DISP_E_BADINDEX;
        // A null entry is an error here, whereas GetSection reports a null entity as success.
        Entity* pEntity = list.GetAt(list.FindIndex(Index));
        return pEntity ? ItemOf(pEntity, ppIItem) : E_UNEXPECTED;
    });
}

// --- INotify ---

HRESULT QVGLCtrl::XNotify::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_INotify, riid, ppvObject);
}

HRESULT QVGLCtrl::XNotify::Notify(NotifyRecord* pRecord)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    QVGLCtrl* pControl = GetOwner();
    return WrapperCall().Need(pRecord).Run([&] {
        switch (pRecord->m_nKind) {
        case NotifyRecord::kKindCollision: {
            // The host takes its own reference of a section it keeps: ours go once the event returns.
            CComPtr<ISection> spFirst;
            CComPtr<ISection> spSecond;
            // The results are not looked at: a side that has no section goes into the event as
            // null, and the event is still fired.
            SectionOf(pRecord->m_pEntity1, &spFirst.p);
            SectionOf(pRecord->m_pEntity2, &spSecond.p);
            VARIANT second = UnknownVariant(spSecond.p);
            pControl->FireSolvixEvent(QVGLCtrl::kEventCollision, UnknownVariant(spFirst.p), second);
            break;
        }
        case NotifyRecord::kKindModuleMessage:
            pControl->OnModelModuleMessage(pRecord->m_nValue);
            break;
        default:
            // Any kind without a case of its own is treated as a change notice. It reaches the
            // host only as a structure change, and only if the host asked for those; the rest are
            // dropped and the call still succeeds.
            if (pRecord->m_nChange == Model::kChangeStructure && pControl->IsModelStructureRequested()) {
                VARIANT zero = UIntVariant(0);
                pControl->FireSolvixEvent(QVGLCtrl::kEventStructureChanged, UIntVariant(0), zero);
            }
            break;
        }
    });
}

// --- The model update ---

HRESULT QVGLCtrl::UpdateModel()
{
    theState.ClearErrors();
    Model* pModel = GetModelObject();
    // The derived items are deleted before the external models are replicated in again, in array
    // order. This comes ahead of the 2D branch, so both kinds of update work on the refreshed
    // model.
    if (pModel && m_aExternModels.GetUsedCount() > 0) {
        pModel->DeleteDerivedItems();
        for (int i = 0; i < m_aExternModels.GetUsedCount(); ++i)
            pModel->Replicate(m_aExternModels.GetUsed(i), true);
    }
    // A 2D view without an editor ends here: the model's own Update is not run, and the answer is
    // S_OK whatever UpdateModel2D met. With an editor open, the ordinary model update below runs
    // instead.
    if (Is2DView() && !m_p2DEditor) {
        UpdateModel2D();
        return S_OK;
    }
    if (!pModel)
        return S_OK;
    if (!pModel->Update())
        return kHrModelUpdateFailed;
    // One meshing exception empties the whole list, other kinds included. With three exceptions
    // and the meshing one at index 1, index 0 is looked at, then all three go. The loop must stop
    // there because the list it walks is gone.
    for (int i = 0; i < pModel->GetExceptionCount(); ++i) {
        if (pModel->GetException(i)->IsKindOf(RUNTIME_CLASS(ExceptMeshing))) {
            pModel->ClearExceptions();
            break;
        }
    }
    GetEmbeddedView().UpdateModifiedTime();
    return S_OK;
}

void QVGLCtrl::UpdateModel2D()
{
    // The member is read again after the request, since a context may still be lacking; then there
    // is nothing to project or draw.
    if (!m_sp2DViewCtxt)
        Get2DViewContext(false, true);
    Derived2DViewCtxt* pContext = m_sp2DViewCtxt;
    if (!pContext)
        return;
    try {
        // Without a model the items stay as they are, but the layout and drawing below still
        // happen.
        if (Model* pModel = GetModelObject()) {
            Model2D& items = pContext->GetItems();
            // The projection shows the model as it is now: the earlier one goes, the host's own items stay.
            for (const CComPtr<SceneItem2D>& spItem : m_projectedItems)
                items.DeleteItem(spItem);
            m_projectedItems.clear();
            // The snapshot must be taken after the old projection is deleted and before the new
            // one is made, so that whatever is missing from it came from the projection. With host
            // items A and B and projected P and Q, the final walk keeps P and Q for deletion next
            // time. Taken earlier, it could hold addresses of deleted items that new ones reuse.
            std::unordered_set<const SceneItem2D*> hostItems;
            for (POSITION pos = items.GetHeadPosition(); pos;)
                hostItems.insert(items.GetNextItem(pos));
            if (pContext->m_nGeometryType != 0)
                pModel->GetModelEx().Project(pContext->GetViewFrame(), pContext->m_nGeometryType, items);
            else
                Project2D(*pContext);
            for (POSITION pos = items.GetHeadPosition(); pos;)
                if (SceneItem2D* pItem = items.GetNextItem(pos); !hostItems.contains(pItem))
                    m_projectedItems.emplace_back(pItem);
        }
        pContext->InvalidateLayout();
        const CRect rcClient = Get2DViewBounds();
        pContext->SetClientRect(rcClient);
        // Draws straight into the window instead of waiting for a paint message; without a device
        // context the drawing is skipped.
        if (const platform::ScopedWindowDC dc(this, GetDC(nullptr, 2)); dc.Get())
            pContext->OnDraw(dc.Get(), rcClient, GrGateway());
    } catch (CException* pException) {
        // MFC exceptions are thrown as pointers and must be freed with Delete. The caller is not
        // told of the failure.
        pException->Delete();
    }
}

void QVGLCtrl::Project2D(Derived2DViewCtxt& context)
{
    // Nothing thrown may leave this method: it would skip the loop in UpdateModel2D that records
    // the new items, and items projected before the failure would pass for the host's own at the
    // next update.
    try {
        // The record keeps its defaults: the 2D view context has no projection settings of its own yet.
        const ContextProjection record;
        if (Model* pModel = GetModelObject())
            pModel->Project(context.GetViewFrame(), context.GetItems(), record);
    } catch (...) {  // NOLINT(bugprone-empty-catch): traced below, the update goes on
        if (QVControlModule* pModule = GetControlModule())
            pModule->Trace(kTraceUpdate2DFailed);
    }
}

}  // namespace ZQ
