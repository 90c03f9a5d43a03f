#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/base/ParamAnswers.h"
#include "control/core/DynaModuleSolvix.h"
#include "control/core/QVGLCtrl_viewcall.h"
#include "control/print/PrintMgrComp.h"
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
// The selection aid of the scene view, which the control passes on with the picking interfaces.
constexpr IID kIID_SelectionAid = platform::MakeGUID("179EEA03-E229-416F-B0A1-DDE1A0A845F9");

// A part handed out with one reference, which is the control's.
HRESULT Hand(IUnknown* pPart, void** ppvObject)
{
    pPart->AddRef();
    *ppvObject = pPart;
    return S_OK;
}
}  // namespace

// --- Identity, count and the interface map ---

HRESULT QVGLCtrl::OwnMapQueryInterface(REFIID riid, void** ppvObject)
{
    if (riid == IID_IModel)
        return Hand(&m_xModel, ppvObject);
    if (riid == IID_IView)
        return Hand(&m_xView, ppvObject);
    if (riid == IID_IView2)
        return Hand(&m_xView2, ppvObject);
    if (riid == IID_IViewModal)
        return Hand(&m_xViewModal, ppvObject);
    if (riid == IID_INotify)
        return Hand(&m_xNotify, ppvObject);
    // The array parts answer IUnknown and IDispatch with the control's; without these entries the control could
    // not answer them back.
    if (riid == IID_IArray)
        return Hand(&m_xExternModels, ppvObject);
    if (riid == IID_IArray2)
        return Hand(&m_xViewPoints, ppvObject);
    return WqCtrlDual::InternalQueryInterface(riid, ppvObject);
}

HRESULT QVGLCtrl::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    if (OwnMapQueryInterface(riid, ppvObject) == S_OK)
        return S_OK;
    // One object, one set of interfaces: whatever the view part reaches is reached from every interface of the
    // control, so QueryInterface stays transitive from IDispatch or any part.
    return ViewQueryInterface(riid, ppvObject);
}

HRESULT QVGLCtrl::PartQueryInterface(IUnknown* pPart, REFIID riidOwn, REFIID riid, void** ppvObject)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == riidOwn)
        return Hand(pPart, ppvObject);
    // IUnknown included: the control's one identity and the rest of its interfaces come from its map.
    return InternalQueryInterface(riid, ppvObject);
}

LPUNKNOWN QVGLCtrl::GetView()
{
    IUnknown* pView = nullptr;
    return ViewQueryInterface(IID_IView, reinterpret_cast<void**>(&pView)) == S_OK ? pView : nullptr;
}

HRESULT QVGLCtrl::Query2DView(void** ppvObject)
{
    *ppvObject = nullptr;
    if (GetViewType() != eViewType2D)
        return E_NOINTERFACE;
    if (!m_p2DViewCtxt)
        Get2DViewContext(false, true);
    return m_p2DViewCtxt ? m_p2DViewCtxt->QueryInterface(IID_I2DView_WQ, ppvObject) : E_NOINTERFACE;
}

HRESULT QVGLCtrl::QueryMenu(void** ppvObject)
{
    *ppvObject = nullptr;
    if (!IsContextMenuEnabled() || !LoadContextMenu())
        return E_NOINTERFACE;
    MenuOI* pSubMenu = m_pMenu->GetSubMenu(0);
    return pSubMenu ? pSubMenu->QueryInterface(IID_IMenu_WQ, ppvObject) : E_NOINTERFACE;
}

HRESULT QVGLCtrl::ViewQueryInterface(REFIID riid, void** ppvObject)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    try {
        GraphicsGateway* pGateway = GrGateway();
        const auto fromGateway = [&] { return pGateway ? pGateway->QueryInterface(riid, ppvObject) : E_NOINTERFACE; };
        if (riid == IID_IView)
            return Hand(&m_xView, ppvObject);
        if (riid == IID_IUnknown)
            return WqCtrlDual::InternalQueryInterface(riid, ppvObject);
        if (riid == IID_IFrame_ZQ || riid == IID_ILook || riid == IID_IFrame)
            return fromGateway();
        if (riid == IID_IPropertyArray)
            return Hand(&m_xPropertyArray, ppvObject);
        if (riid == IID_ILookEx)
            return fromGateway();
        if (riid == IID_IView2)
            return Hand(&m_xView2, ppvObject);
        if (riid == IID_IView_ZQ)
            return Hand(&m_xView_ZQ, ppvObject);
        if (riid == IID_IViewPointArray)
            return Hand(&m_xViewPointArray, ppvObject);
        if (riid == IID_IViewPoint) {
            ViewPointVw& viewPoint = GetViewPointObject();
            viewPoint.Store(pGateway);
            return viewPoint.QueryInterface(riid, ppvObject);
        }
        if (riid == IID_IDrawUtil)
            return WqCtrlDual::InternalQueryInterface(riid, ppvObject);
        if (riid == IID_IPick || riid == IID_IPick_ZQ || riid == kIID_SelectionAid || riid == IID_ISelection_ZQ ||
            riid == IID_ISelection_WQ) {
            if (FrameViewEx* pFrame = GetFrameView())
                pFrame->GetSelectionManager(true);
            return GetEmbeddedView().QueryInterface(riid, ppvObject);
        }
        if (riid == IID_IViewModal)
            return Hand(&m_xViewModal, ppvObject);
        if (riid == IID_ObjectPtr) {
            *ppvObject = static_cast<CObject*>(this);
            return S_OK;
        }
        if (riid == IID_IVirtualView)
            return Hand(&m_xVirtualView, ppvObject);
        if (riid == IID_ISmartLabelManager_WQ || riid == IID_IDynamicScreenItemManager_WQ)
            return GetEmbeddedView().QueryInterface(riid, ppvObject);
        if (riid == IID_IWQContext || riid == IID_IWQContext2)
            return m_paramContext.QueryInterface(riid, ppvObject);
        if (riid == IID_IRectangleColor_WQ)
            return fromGateway();
        // The control's own parts before the model: the model's IModel is another object, and a host that asks
        // the view for the control's model part must get the part it gets from every other interface.
        if (riid == IID_IModel || riid == IID_INotify || riid == IID_IArray || riid == IID_IArray2)
            return OwnMapQueryInterface(riid, ppvObject);
        if (riid != IID_IDraw)
            if (Model* pModel = GetModelObject())
                if (pModel->QueryInterface(riid, ppvObject) == S_OK)
                    return S_OK;
        *ppvObject = nullptr;
        if (riid == IID_I2DView_WQ)
            return Query2DView(ppvObject);
        if (riid == IID_IPrint_WQ) {
            if (!m_pPrintMgr)
                m_pPrintMgr = new PrintMgrComp(this);
            return m_pPrintMgr->QueryInterface(riid, ppvObject);
        }
        if (riid == IID_IViewAdaptorPriv_WQ)
            return Hand(&m_xViewAdaptorPriv, ppvObject);
        // The gateway's message sink answers IView; the view answers it back, so the lookup stays symmetric.
        if (riid == IID_IViewIntern)
            return Hand(&m_xViewIntern, ppvObject);
        if (riid == IID_IDualMode_WQ) {
            IUnknown* pDual = WqCtrlDual::GetInterface(riid);
            return pDual ? Hand(pDual, ppvObject) : E_NOINTERFACE;
        }
        if (riid == IID_IMenu_WQ)
            return QueryMenu(ppvObject);
        if (riid == IID_IGlobalAPI_WQ) {
            *ppvObject = dynaModuleControl.GetGlobalAPI();
            return *ppvObject ? S_OK : E_NOINTERFACE;
        }
        if (GetEmbeddedView().QueryInterface(riid, ppvObject) == S_OK)
            return S_OK;
        *ppvObject = nullptr;
        return OwnMapQueryInterface(riid, ppvObject);
    } catch (...) {
        *ppvObject = nullptr;
        return platform::HResultFromCurrentException();
    }
}

// --- IView ---

HRESULT QVGLCtrl::XView::QueryInterface(REFIID riid, void** ppvObject)
{
    return GetOwner()->ViewQueryInterface(riid, ppvObject);
}

HRESULT QVGLCtrl::XView::GetModel(IModel** ppIModel)
{
    return ViewCall(ppIModel).Run([&] {
        return GetOwner()->m_xModel.QueryInterface(IID_IModel, reinterpret_cast<void**>(ppIModel));
    });
}

HRESULT QVGLCtrl::XView::GetGlobalAxesFlag(VARIANT_BOOL* pbShow)
{
    return ViewCall(pbShow).Run([&] { *pbShow = GetOwner()->m_bShowGlobalAxes ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT QVGLCtrl::XView::ShowGlobalAxes(VARIANT_BOOL bShow)
{
    // The property keeps the Boolean widened with its sign: true is -1.
    return ViewCall().Run([&] { GetOwner()->SetShowGlobalAxes(static_cast<BOOL>(bShow)); });
}

HRESULT QVGLCtrl::XView::GetBackColor(LONG* plCOLORREF)
{
    return ViewCall(plCOLORREF).Run([&] {
        GraphicsGateway* pGateway = GetOwner()->GrGateway();
        if (!pGateway)
            return E_UNEXPECTED;
        *plCOLORREF = static_cast<LONG>(pGateway->GetBackground().GetColor());
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView::SetBackColor(LONG lCOLORREF)
{
    return ViewCall().Run([&] { GetOwner()->ApplyBackColor(lCOLORREF); });
}

HRESULT QVGLCtrl::XView::GetRenderType(int* pnType)
{
    return ViewCall(pnType).Run([&] { *pnType = GetOwner()->m_bRenderSolid ? kRenderTypeSolid : kRenderTypeWire; });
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
    return ViewCall().Run([&] { return GetOwner()->ViewEnable(nFlags, bEnable); });
}

HRESULT QVGLCtrl::XView::GetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable)
{
    return ViewCall(pbEnable).Run([&] { return GetOwner()->ViewGetEnableFlag(nFlag, pbEnable); });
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
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return params::kNotImplemented;
}

HRESULT QVGLCtrl::XView::GetProjectionType(int* type)
{
    return ViewCall().Run([&] { return GetOwner()->ViewGetProjectionType(type); });
}

HRESULT QVGLCtrl::XView::SetProjectionType(int type)
{
    return ViewCall().Run([&] { return GetOwner()->ViewSetProjectionType(type); });
}

// --- What IView, IView2 and IView_ZQ share ---

HRESULT QVGLCtrl::ViewSetRenderType(int nType)
{
    if (nType != kRenderTypeSolid && nType != kRenderTypeWire)
        return DISP_E_BADINDEX;
    m_bRenderSolid = nType == kRenderTypeSolid ? TRUE : FALSE;
    ResetExAttributes();
    SetRenderMode(m_bRenderSolid ? 1 : 0, 0);
    SetModifiedFlag();
    if (!GetFrameView())
        InvalidateControl();
    return S_OK;
}

HRESULT QVGLCtrl::ViewEnable(int nFlags, VARIANT_BOOL bEnable)
{
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    if (bEnable)
        pGateway->Enable(nFlags, false);
    else
        pGateway->Disable(nFlags);
    if (nFlags & kEnableHighLightSurface) {
        if (Model* pModel = GetModelObject())
            pModel->UpdateProperty(kPropertySetHighLight, false);
        if (CurrentEntityManager* pCurrent = GetEmbeddedView().GetCurrentEntityManager(false))
            pCurrent->SetAppearenceModifiedAll();
    }
    return S_OK;
}

HRESULT QVGLCtrl::ViewGetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable)
{
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    *pbEnable = pGateway->IsEnabled(nFlag) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT QVGLCtrl::ViewReset(VARIANT_BOOL redraw)
{
    if (GetViewType() == eViewType2D && m_p2DViewCtxt)
        m_p2DViewCtxt->Reset();
    else
        GetEmbeddedView().OnResetGeometry(0, kResetGeometryTag);
    if (redraw && IsInitialised())
        UpdateView();
    return S_OK;
}

HRESULT QVGLCtrl::ViewResetEx(EViewReset action)
{
    if (action == eViewResetAll)
        return m_xView.Reset(VARIANT_FALSE);
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    pGateway->CalculateDefaultViewVolume(false);
    pGateway->UpdateViewVolumeMin(kViewVolumeRecordValue);
    return S_OK;
}

HRESULT QVGLCtrl::ViewSetViewType(int nType)
{
    const bool b2D = nType == eViewType2D;
    GetEmbeddedView().SetViewType(b2D ? eViewType2D : eViewType3D);
    if (b2D && !m_p2DViewCtxt)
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
    CObject* pObject = GetObjectIntern<CObject>(pItem);
    if (!pObject)
        return E_UNEXPECTED;
    // Only an entity of the model can be gone to: anything else behind the pointer is refused, not handed on.
    if (!pObject->IsKindOf(RUNTIME_CLASS(Entity)))
        return E_INVALIDARG;
    MoMC command;
    command.m_nKind = kGoToCommand;
    command.m_nSubKind = kGoToSubKind;
    command.m_nElementCode = kGoToCode;
    command.m_pEntity = static_cast<Entity*>(pObject);
    pView->Edit(&command);
    return S_OK;
}

HRESULT QVGLCtrl::ViewGetProjectionType(int* pnType)
{
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    if (pnType)
        *pnType = pGateway->IsOrtho() ? 0 : 1;
    return S_OK;
}

HRESULT QVGLCtrl::ViewSetProjectionType(int nType)
{
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway)
        return E_UNEXPECTED;
    if (nType == 1)
        pGateway->Enable(GraphicsGateway::kEnablePerspective, false);
    else
        pGateway->Disable(GraphicsGateway::kEnablePerspective);
    return S_OK;
}

void QVGLCtrl::ApplyBackColor(LONG lColorRef)
{
    m_lQVBackColor = lColorRef;
    ResetExAttributes();
    const COLORREF clr = static_cast<COLORREF>(lColorRef);
    if (ApplyGatewayBackColor(clr, clr))
        SetModifiedFlag();
}

}  // namespace ZQ
