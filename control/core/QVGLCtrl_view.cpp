/*
 * Implements the control's IView part and the QVGLCtrl helpers it leans on. Apart from
 * GetGraphicItem, an XView method opens a ViewCall, which sets the module state, checks the
 * pointers and, where asked, fetches the graphics gateway, and then runs a lambda on the owning
 * control. Short bodies act on the control or gateway directly; longer ones go to the View...
 * helpers further down, which other view parts can share. The part works on state held by the
 * control, its embedded view, model and gateway, so a change made here is seen through the other
 * interfaces too.
 */
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/base/ParamAnswers.h"
#include "control/core/QVGLCtrl_viewcall.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqrender32/ModelRend.h"

namespace ZQ {

namespace {
// What GoTo hands the view: the edit command, and its two code fields.
constexpr int kGoToCommand = 12;
constexpr int kGoToSubKind = 19;
constexpr int kGoToCode = 18;
}  // namespace

// --- IView ---

HRESULT QVGLCtrl::XView::GetModel(IModel** ppIModel)
{
    // A successful QueryInterface adds a reference, which the caller has to release.
    return ViewCall(ppIModel).Run([&] {
        return GetOwner()->m_xModel.QueryInterface(IID_IModel, reinterpret_cast<void**>(ppIModel));
    });
}

HRESULT QVGLCtrl::XView::GetGlobalAxesFlag(VARIANT_BOOL* pbShow)
{
    // VARIANT_TRUE is -1 while a BOOL is usually 1, so the flag is mapped and not cast.
    return ViewCall(pbShow).Run([&] { *pbShow = GetOwner()->m_bShowGlobalAxes ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT QVGLCtrl::XView::ShowGlobalAxes(VARIANT_BOOL bShow)
{
    // The property keeps the Boolean widened with its sign: true is -1.
    return ViewCall().Run([&] { GetOwner()->SetShowGlobalAxes(static_cast<BOOL>(bShow)); });
}

HRESULT QVGLCtrl::XView::GetBackColor(LONG* plCOLORREF)
{
    GraphicsGateway* pGateway = nullptr;
    // The lambda captures pGateway by reference and so sees the pointer NeedGateway stores earlier
    // in the same chain; capturing it by value would depend on when the lambda is built.
    return ViewCall(plCOLORREF).NeedGateway(*GetOwner(), pGateway).Run([&] {
        *plCOLORREF = static_cast<LONG>(pGateway->GetBackground().GetColor());
    });
}

HRESULT QVGLCtrl::XView::SetBackColor(LONG lCOLORREF)
{
    // No gateway is demanded here, unlike in GetBackColor: ApplyBackColor records the colour in
    // the control before it turns to the gateway.
    return ViewCall().Run([&] { GetOwner()->ApplyBackColor(lCOLORREF); });
}

HRESULT QVGLCtrl::XView::GetRenderType(int* pnType)
{
    return ViewCall(pnType).Run([&] { *pnType = GetOwner()->m_bRenderSolid ? QVGLCtrl::kRenderTypeSolid : QVGLCtrl::kRenderTypeWire; });
}

HRESULT QVGLCtrl::XView::SetRenderType(int nType)
{
    return ViewCall().Run([&] { return GetOwner()->ViewSetRenderType(nType); });
}

HRESULT QVGLCtrl::XView::Update()
{
    return ViewCall().Run([&] { GetOwner()->UpdateView(); });
}

HRESULT QVGLCtrl::XView::Enable(int nFlags, VARIANT_BOOL bEnable)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] { GetOwner()->ViewEnable(*pGateway, nFlags, bEnable); });
}

HRESULT QVGLCtrl::XView::GetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall(pbEnable).NeedGateway(*GetOwner(), pGateway).Run([&] {
        *pbEnable = pGateway->IsEnabled(nFlag) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT QVGLCtrl::XView::Reset(VARIANT_BOOL redraw)
{
    return ViewCall().Run([&] { return GetOwner()->ViewReset(redraw); });
}

HRESULT QVGLCtrl::XView::ResetEx(EViewReset action)
{
    return ViewCall().Run([&] { return GetOwner()->ViewResetEx(action); });
}

HRESULT QVGLCtrl::XView::GetViewType(int* type)
{
    return ViewCall().Wanted(type).Run([&] { *type = GetOwner()->GetHostViewType(); });
}

HRESULT QVGLCtrl::XView::SetViewType(int type)
{
    return ViewCall().Run([&] { return GetOwner()->ViewSetViewType(type); });
}

HRESULT QVGLCtrl::XView::AddExternalModel(IModel* model)
{
    return ViewCall().Run([&] { return GetOwner()->AddExternalModel(model); });
}

HRESULT QVGLCtrl::XView::ShowHideAll(VARIANT_BOOL Show)
{
    return ViewCall().Run([&] { return GetOwner()->ViewShowHideAll(Show); });
}

HRESULT QVGLCtrl::XView::GoTo(IItem* iObject)
{
    return ViewCall().Run([&] { return GetOwner()->ViewGoTo(iObject); });
}

HRESULT QVGLCtrl::XView::GetGraphicItem(IObject_WQ* /*object*/, IGraphicItem** /*item*/)
{
    // Answers without a ViewCall, since there is nothing to check or run; item is left unwritten.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return params::kNotImplemented;
}

HRESULT QVGLCtrl::XView::GetProjectionType(int* type)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] {
        // A null type is accepted and the call still succeeds, but a missing gateway is refused
        // first.
        if (type)
            *type = QVGLCtrl::ProjectionTypeOf(*pGateway);
    });
}

HRESULT QVGLCtrl::XView::SetProjectionType(int type)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] {
        // Only 1 selects perspective; any other number, such as 0 or 5, switches it off.
        // ProjectionTypeOf reports with the same numbers, 0 for orthographic and 1 for
        // perspective.
        if (type == 1)
            pGateway->Enable(GraphicsGateway::kEnablePerspective, false);
        else
            pGateway->Disable(GraphicsGateway::kEnablePerspective);
    });
}

// --- What IView, IView2 and IView_ZQ share ---

HRESULT QVGLCtrl::ViewSetRenderType(int nType)
{
    // Refused before anything is changed, so a bad number leaves the current render type in place.
    if (nType != kRenderTypeSolid && nType != kRenderTypeWire)
        return DISP_E_BADINDEX;
    m_bRenderSolid = nType == kRenderTypeSolid ? TRUE : FALSE;
    ResetExAttributes();
    SetRenderMode(m_bRenderSolid ? 1 : 0, 0);
    SetModifiedFlag();
    // The control is invalidated here only when it has no frame view.
    if (!GetFrameView())
        InvalidateControl();
    return S_OK;
}

void QVGLCtrl::ViewEnable(GraphicsGateway& gateway, int nFlags, VARIANT_BOOL bEnable)
{
    if (bEnable)
        gateway.Enable(nFlags, false);
    else
        gateway.Disable(nFlags);
    // nFlags is a mask that may carry several options, so the highlight bit is tested on its own.
    // The test ignores bEnable: switching highlighting off has to refresh the model property and
    // the appearance of the current entities just as switching it on does.
    if (nFlags & kEnableHighLightSurface) {
        if (Model* pModel = GetModelObject())
            pModel->UpdateProperty(kPropertySetHighLight, false);
        if (CurrentEntityManager* pCurrent = GetEmbeddedView().GetCurrentEntityManager(false))
            pCurrent->SetAppearenceModifiedAll();
    }
}

int QVGLCtrl::ProjectionTypeOf(const GraphicsGateway& gateway) { return gateway.IsOrtho() ? 0 : 1; }

HRESULT QVGLCtrl::ViewReset(VARIANT_BOOL redraw)
{
    // The 2D context may still be missing in a 2D view; the reset then goes to the embedded view's
    // geometry, as it does in 3D.
    if (GetViewType() == eViewType2D && m_sp2DViewCtxt)
        m_sp2DViewCtxt->Reset();
    else
        GetEmbeddedView().OnResetGeometry(0, kResetGeometryTag);
    // Before the control is initialised the reset is done without a redraw and still answers S_OK.
    if (redraw && IsInitialised())
        UpdateView();
    return S_OK;
}

HRESULT QVGLCtrl::ViewResetEx(EViewReset action)
{
    // The full reset goes back through IView::Reset with no redraw, so a caller who wants the
    // result on screen has to update the view afterwards.
    if (action == eViewResetAll)
        return m_xView.Reset(VARIANT_FALSE);
    // Every action other than eViewResetAll comes here, and only this path insists on a gateway.
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    pGateway->CalculateDefaultViewVolume(false);
    pGateway->UpdateViewVolumeMin(kViewVolumeRecordValue);
    return S_OK;
}

HRESULT QVGLCtrl::ViewSetViewType(int nType)
{
    // Any type but eViewType2D is taken as 3D; no number is refused.
    const bool b2D = nType == eViewType2D;
    GetEmbeddedView().SetViewType(b2D ? eViewType2D : eViewType3D);
    // The 2D context is asked for only while the control holds none. Going back to 3D does not
    // drop it here, so a later switch to 2D finds it again.
    if (b2D && !m_sp2DViewCtxt)
        Get2DViewContext(false, true);
    return S_OK;
}

HRESULT QVGLCtrl::ViewShowHideAll(VARIANT_BOOL bShow)
{
    if (Model* pModel = GetModelObject())
        pModel->ShowAll(bShow != 0);
    return S_OK;
}

HRESULT QVGLCtrl::ViewGoTo(IUnknown* pItem)
{
    View* pView = &GetEmbeddedView();
    if (!pItem)
        return DISP_E_PARAMNOTOPTIONAL;
    // Two failures are kept apart: E_UNEXPECTED when no internal object stands behind the pointer,
    // E_INVALIDARG when there is one of the wrong kind.
    CObject* pObject = GetObjectIntern<CObject>(pItem);
    if (!pObject)
        return E_UNEXPECTED;
    // Only an entity of the model can be gone to: anything else behind the pointer is refused, not handed on.
    if (!pObject->IsKindOf(RUNTIME_CLASS(Entity)))
        return E_INVALIDARG;
    // The command is a local that carries a plain entity pointer, so it is good only for the
    // length of the Edit call.
    MoMC command;
    command.m_nKind = kGoToCommand;
    command.m_nSubKind = kGoToSubKind;
    command.m_nElementCode = kGoToCode;
    command.m_pEntity = static_cast<Entity*>(pObject);
    pView->Edit(&command);
    return S_OK;
}

void QVGLCtrl::ApplyBackColor(LONG lColorRef)
{
    // The colour is stored first, whatever the gateway answers; the control is marked modified
    // only when ApplyGatewayBackColor reports success.
    m_lQVBackColor = lColorRef;
    ResetExAttributes();
    const COLORREF clr = static_cast<COLORREF>(lColorRef);
    if (ApplyGatewayBackColor(clr, clr))
        SetModifiedFlag();
}

}  // namespace ZQ
