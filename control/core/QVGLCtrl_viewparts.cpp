// QVGLCtrl: the view parts beside IView and IView_ZQ: IView2 (IView's members), IViewIntern (the gateway's
// message sink), IViewModal (view modes), IVirtualView (off-screen rendering) and IViewAdaptorPriv_WQ.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/core/QVGLCtrl_viewcall.h"
#include "control/objects/ListUnknOI.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/RM.h"

namespace ZQ {

namespace {
// The gateway's option of rendering into an off-screen buffer.
constexpr int kOptionOffScreen = GraphicsGateway::kFlagVirtualRendering;
// The one request SetItems acts on (a flag, kind 1, one list), and the module message that selects the items.
constexpr INT_PTR kSetItemsKind = 1;
constexpr INT_PTR kSetItemsCount = 1;
constexpr int kSelectItemsKind = 16;
constexpr int kSelectItemsValue = 1;
// The gateway's message that the user moved something, and the level of change a movement marks.
constexpr UINT kViewMessageMovement = 1285;
constexpr int kMovedLevel = 1;
}  // namespace

// --- The view modes shared by IViewModal and IView_ZQ ---

void QVGLCtrl::ViewSetViewMode(GraphicsGateway& gateway, int nMode)
{
    // Every mode but kViewModeView is taken as modify, so a caller that must refuse other numbers
    // checks them first, as XViewModal::SetViewMode does.
    if (nMode == kViewModeView) {
        gateway.SetEditorMode(kEditorStateView);
    } else {
        gateway.SetEditorMode(kEditorStateModify);
        // The returned manager is not used: the call is made for its effect alone, and is skipped
        // when the control has no frame view.
        if (FrameViewEx* pFrame = GetFrameView())
            pFrame->GetSelectionManager(true);
    }
    UpdateView();
}

int QVGLCtrl::ViewGetViewMode()
{
    // A missing gateway is no error here: it reads as view mode, as does any render mode other
    // than modify.
    GraphicsGateway* pGateway = GrGateway();
    return pGateway && pGateway->GetRenderMode() == kEditorStateModify ? kViewModeModify : kViewModeView;
}

// --- IView2: IView's members ---

HRESULT QVGLCtrl::XView2::Enable(int nFlags, VARIANT_BOOL bEnable) { return GetOwner()->m_xView.Enable(nFlags, bEnable); }

// The IView2 methods forward to the IView part, which makes the checks and sets the module state,
// so both interfaces give the same answers and a change to XView reaches both.
HRESULT QVGLCtrl::XView2::GetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable)
{
    return GetOwner()->m_xView.GetEnableFlag(nFlag, pbEnable);
}

HRESULT QVGLCtrl::XView2::Reset(VARIANT_BOOL redraw) { return GetOwner()->m_xView.Reset(redraw); }

HRESULT QVGLCtrl::XView2::ResetEx(EViewReset action) { return GetOwner()->m_xView.ResetEx(action); }

HRESULT QVGLCtrl::XView2::GetViewType(int* type) { return GetOwner()->m_xView.GetViewType(type); }

HRESULT QVGLCtrl::XView2::SetViewType(int type) { return GetOwner()->m_xView.SetViewType(type); }

HRESULT QVGLCtrl::XView2::AddExternalModel(IModel* model) { return GetOwner()->m_xView.AddExternalModel(model); }

HRESULT QVGLCtrl::XView2::ShowHideAll(VARIANT_BOOL Show) { return GetOwner()->m_xView.ShowHideAll(Show); }

HRESULT QVGLCtrl::XView2::GoTo(IItem* iObject) { return GetOwner()->m_xView.GoTo(iObject); }

HRESULT QVGLCtrl::XView2::GetGraphicItem(IObject_WQ* object, IGraphicItem** item)
{
    return GetOwner()->m_xView.GetGraphicItem(object, item);
}

// --- IViewIntern: the gateway's message sink ---

HRESULT QVGLCtrl::XViewIntern::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IViewIntern, riid, ppvObject);
}

HRESULT QVGLCtrl::XViewIntern::OnViewMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A sink never refuses; every message but the movement is not the control's.
    ViewCall().Run([&] {
        if (message == kViewMessageMovement)
            GetOwner()->OnViewMovement();
    });
    return S_OK;
}

void QVGLCtrl::OnViewMovement()
{
    // With no gateway there is no movement to read, and the message is dropped silently.
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return;
    // The movement is held in a local because both branches below adapt it before use, one to an
    // entity's frame and the other to a new origin.
    Movement movement = pGateway->GetMovement();
    View& view = GetEmbeddedView();
    SelectManagerView* pSelection = view.GetSelectionHub();
    // One of two things is moved. In modify mode, with at least one point selected, it is the
    // selected points; in all other cases it is the current entity, as part of its family.
    if (pGateway->GetRenderMode() == kEditorStateModify && pSelection &&
        pSelection->FindEntry(SelectManagerView::kTypePoint, nullptr)) {
        if (movement.IsTrivial())
            return;
        // The current item may be missing or may not be an entity. pEntity is then null, and the
        // points are moved with the movement as the gateway gave it.
        ModelItem* pCurrent = pSelection->GetCurrentItem();
        Entity* pEntity = pCurrent && pCurrent->IsKindOf(RUNTIME_CLASS(Entity)) ? static_cast<Entity*>(pCurrent) : nullptr;
        // The selected points are the entity's own: the movement is taken into its frame.
        if (pEntity)
            movement.MakeLocal(pEntity->GetFrame());
        // The vector receives pointers to the coordinates themselves, so the moves below change
        // the points in place and nothing has to be written back.
        std::vector<double*> points;
        pSelection->SelectItems(SelectManagerView::kTypePoint, points);
        if (!points.empty()) {
            // Points of an entity with a mesh go to MeshGeometry as one batch; otherwise each
            // point is moved separately.
            if (pEntity && MeshGeometry::GetMesh(pEntity->GetGeometry(), nullptr, nullptr))
                MeshGeometry::MoveVertices(points, movement);
            else
                for (double* pXYZ : points)
                    movement.MovePoint(pXYZ);
            // Marked only when points were really moved; an empty selection list leaves the entity
            // unmarked.
            if (pEntity)
                pEntity->SetModifiedForPresentation(kMovedLevel, false);
        }
        // Done even when no point came back. The return after it keeps the same movement from
        // being applied to the whole entity as well.
        pSelection->CreatePresentationChildEntity();
        return;
    }
    // The manager, its current entity and the family head may each be missing; any gap ends the
    // handling with nothing moved.
    CurrentEntityManager* pCurrent = view.GetCurrentEntityManager(false);
    Entity* pEntity = pCurrent ? pCurrent->GetCurrentEntity() : nullptr;
    Entity* pHead = pEntity ? pEntity->GetFamilyHead() : nullptr;
    if (!pHead)
        return;
    // The family turns about its head's origin.
    movement.SetOrigin(pHead->GetFrame().GetOrigin());
    // Tested only after SetOrigin, so the test sees the movement in the form in which it would be
    // applied.
    if (movement.IsTrivial())
        return;
    // The origin comes from the family head, but the item handed over is the current entity, which
    // need not be the head.
    view.MoveItem(pEntity, movement);
    // Reached only after a movement that was not trivial, so an idle message does not mark the
    // model as changed.
    if (Model* pModel = GetModelObject()) {
        pModel->SetModified(kMovedLevel);
        pModel->SetPersistModifiedFlag(true);
    }
}

// --- IViewModal ---

HRESULT QVGLCtrl::XViewModal::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IViewModal, riid, ppvObject);
}

HRESULT QVGLCtrl::XViewModal::SetViewMode(int nMode)
{
    GraphicsGateway* pGateway = nullptr;
    // The mode is checked before the gateway: a bad number gives DISP_E_PARAMNOTOPTIONAL even when
    // the control has no gateway. ViewSetViewMode relies on this check, since it would take the
    // bad number as modify.
    return ViewCall()
        .Check(nMode == QVGLCtrl::kViewModeView || nMode == QVGLCtrl::kViewModeModify, DISP_E_PARAMNOTOPTIONAL)
        .NeedGateway(*GetOwner(), pGateway)
        .Run([&] { GetOwner()->ViewSetViewMode(*pGateway, nMode); });
}

HRESULT QVGLCtrl::XViewModal::GetViewMode(int* pnMode)
{
    // No gateway is demanded, because ViewGetViewMode has an answer without one.
    return ViewCall(pnMode).Run([&] { *pnMode = GetOwner()->ViewGetViewMode(); });
}

HRESULT QVGLCtrl::XViewModal::SetCurrentFrame(IFrame* pIFrame)
{
    return ViewCall().Run([&] {
        QVGLCtrl* pCtrl = GetOwner();
        CurrentEntityManager* pCurrent = pCtrl->GetEmbeddedView().GetCurrentEntityManager(false);
        // A null frame means that nothing is to be current; it succeeds even when there is no
        // manager to clear.
        if (!pIFrame) {
            if (pCurrent)
                pCurrent->Clear();
            return S_OK;
        }
        Model* pModel = pCtrl->GetModelObject();
        if (!pModel)
            return DISP_E_PARAMNOTOPTIONAL;
        // The model is searched for the entity whose IFrame is the pointer passed in. A frame that
        // belongs to no listed entity gets the same answer as a missing model,
        // DISP_E_PARAMNOTOPTIONAL.
        EntityList entities;
        pModel->ListEntities(nullptr, false, entities);
        for (POSITION pos = entities.GetHeadPosition(); pos;) {
            Entity* pEntity = entities.GetNext(pos);
            // Declared inside the loop so that the reference taken by QueryInterface is given back
            // on each turn.
            CComPtr<IUnknown> spFrame;
            if (pEntity && pEntity->QueryInterface(IID_IFrame, reinterpret_cast<void**>(spFrame.Receive())) == S_OK &&
                spFrame == static_cast<IUnknown*>(pIFrame)) {
                // A found frame counts as success even when there is no manager to add its entity
                // to.
                if (pCurrent)
                    pCurrent->Add(pEntity);
                return S_OK;
            }
        }
        return DISP_E_PARAMNOTOPTIONAL;
    });
}

HRESULT QVGLCtrl::XViewModal::GetCurrentFrame(IFrame** pIFrame)
{
    return ViewCall(pIFrame).Run([&] {
        *pIFrame = nullptr;
        // Having no current entity is not a failure: the answer is S_OK with a null frame, so the
        // caller has to test the pointer and not just the result.
        CurrentEntityManager* pCurrent = GetOwner()->GetEmbeddedView().GetCurrentEntityManager(false);
        Entity* pEntity = pCurrent ? pCurrent->GetCurrentEntity() : nullptr;
        if (pEntity)
            pEntity->QueryInterface(IID_IFrame, reinterpret_cast<void**>(pIFrame));
        return S_OK;
    });
}

HRESULT QVGLCtrl::XViewModal::SetAutoMode(int mode)
{
    GraphicsGateway* pGateway = nullptr;
    // The number goes through RM::IntToRenderModel and is not limited to the two view modes.
    // GetAutoMode does not give it back as it was: it reports modify for kEditorStateModify and
    // view for everything else.
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] {
        pGateway->SetEditorModeAuto(RM::IntToRenderModel(mode));
    });
}

HRESULT QVGLCtrl::XViewModal::GetAutoMode(int* mode)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall(mode).NeedGateway(*GetOwner(), pGateway).Run([&] {
        *mode = pGateway->GetEditorModeAuto() == QVGLCtrl::kEditorStateModify ? QVGLCtrl::kViewModeModify : QVGLCtrl::kViewModeView;
    });
}

HRESULT QVGLCtrl::XViewModal::ResetAutoMode() { return SetAutoMode(0); }

// --- IVirtualView ---

HRESULT QVGLCtrl::XVirtualView::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IVirtualView, riid, ppvObject);
}

HRESULT QVGLCtrl::XVirtualView::Create(PairInt* size, IBitmap** buffer)
{
    return ViewCall(size, buffer).Run([&] {
        *buffer = nullptr;
        QVGLCtrl* pCtrl = GetOwner();
        // The gateway is checked inside the body and not with NeedGateway, so that *buffer is
        // already null when E_UNEXPECTED is returned.
        GraphicsGateway* pGateway = pCtrl->GrGateway();
        if (!pGateway)
            return E_UNEXPECTED;
        // The off-screen option is needed only around the setup. It is switched off again when
        // SetOption answered false, while a true answer leaves it on for whoever uses it next.
        const bool bKept = pGateway->SetOption(kOptionOffScreen, true);
        pCtrl->SetupOffScreenRendering(size->x, size->y);
        if (!bKept)
            pGateway->SetOption(kOptionOffScreen, false);
        // The bitmap handed out is an interface of the gateway itself, not a separate object, and
        // the caller owns the reference it receives.
        return pGateway->QueryInterface(IID_IBitmap, reinterpret_cast<void**>(buffer));
    });
}

HRESULT QVGLCtrl::XVirtualView::Render()
{
    QVGLCtrl* pCtrl = GetOwner();
    GraphicsGateway* pGateway = nullptr;
    return ViewCall().NeedGateway(*pCtrl, pGateway).Run([&] {
        // Off-screen rendering is put on around the drawing and restored by the same rule as in
        // Create.
        const bool bKept = pGateway->SetOption(kOptionOffScreen, true);
        pCtrl->RenderVirtual(nullptr, pCtrl->m_strModelPath);
        if (!bKept)
            pGateway->SetOption(kOptionOffScreen, false);
    });
}

HRESULT QVGLCtrl::XVirtualView::Destroy()
{
    GraphicsGateway* pGateway = nullptr;
    // Gives up the off-screen resources only; the gateway stays with the control and goes on
    // serving the other parts.
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] { pGateway->ReleaseOffScreenResources(); });
}

HRESULT QVGLCtrl::XVirtualView::CreateModelView(IModel* /*model*/, PairInt* /*size*/, IBitmap** /*buffer*/)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return S_OK;
}

// --- IViewAdaptorPriv_WQ ---

HRESULT QVGLCtrl::XViewAdaptorPriv_WQ::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IViewAdaptorPriv_WQ, riid, ppvObject);
}

HRESULT QVGLCtrl::XViewAdaptorPriv_WQ::SetItems(INT_PTR flag, INT_PTR kind, INT_PTR count, IUnknown* list,
                                                 INT_PTR /*reserved1*/, INT_PTR /*reserved2*/, INT_PTR /*reserved3*/)
{
    // A sink never refuses: whatever cannot be selected is left as it is.
    ViewCall().Run([&] {
        // Any other combination is passed over silently, and the caller still gets S_OK.
        if (!flag || kind != kSetItemsKind || count != kSetItemsCount || !list)
            return;
        CObject* pListObject = GetObjectIntern<CObject>(list);
        if (!pListObject || !pListObject->IsKindOf(RUNTIME_CLASS(ListUnknOI)))
            return;
        const ListUnknOI* pList = static_cast<ListUnknOI*>(pListObject);
        // The message is filled completely before it is sent, so a list that is given up halfway
        // selects nothing.
        ModuleMessage message;
        message.pModule = &DMID_SOLVIX;
        message.nKind = kSelectItemsKind;
        message.nValue = kSelectItemsValue;
        for (int i = 0; i < pList->GetCount(); ++i) {
            // A null element is skipped and the rest still count. Of three elements with the
            // second null, two are selected; with the second a foreign object, none are.
            IUnknown* pElement = pList->GetItem(i);
            if (!pElement)
                continue;
            // Only items of the model are selected; anything else behind the list spoils the whole request.
            CObject* pItem = GetObjectIntern<CObject>(pElement);
            if (!pItem || !pItem->IsKindOf(RUNTIME_CLASS(ModelItem)))
                return;
            message.entities.push_back(pElement);
        }
        // An empty list, or one of nulls only, still sends the message, with no entities in it.
        GetOwner()->OnModuleMessage(message);
    });
    return S_OK;
}

}  // namespace ZQ
