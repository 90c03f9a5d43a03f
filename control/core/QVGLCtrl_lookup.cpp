// The control's interface lookup, declared as ordered tables (platform/com/ComPart.h): the control's own map,
// the view part's lookup, which every interface of the control reaches as well, and the model part's.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/core/DynaModuleSolvix.h"
#include "control/objects/ComTarget.h"
#include "control/objects/QVObjGenerator.h"
#include "control/print/PrintMgrComp.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

using platform::ComAnyId;
using platform::ComIds;
using platform::ComIdsBut;

namespace {
// The selection aid of the scene view, which the control passes on with the picking interfaces.
constexpr IID kIID_SelectionAid = platform::MakeGUID("179EEA03-E229-416F-B0A1-DDE1A0A845F9");
}  // namespace

struct QVGLCtrl::Lookup {
    using Entry = platform::ComEntry<QVGLCtrl>;

    // The bases' interface map: the framework's dispatch, connection points, property bag and pages.
    static HRESULT FromBaseMap(QVGLCtrl& c, REFIID riid, void** ppv) { return c.WqCtrlDual::InternalQueryInterface(riid, ppv); }
    static HRESULT FromGateway(QVGLCtrl& c, REFIID riid, void** ppv)
    {
        GraphicsGateway* pGateway = c.GrGateway();
        return pGateway ? pGateway->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    static HRESULT FromEmbeddedView(QVGLCtrl& c, REFIID riid, void** ppv) { return c.GetEmbeddedView().QueryInterface(riid, ppv); }
    static HRESULT FromModel(QVGLCtrl& c, REFIID riid, void** ppv)
    {
        ZQ::Model* pModel = c.GetModelObject();
        return pModel ? pModel->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    static HRESULT FromControlMap(QVGLCtrl& c, REFIID riid, void** ppv) { return c.InternalQueryInterface(riid, ppv); }

    // The control's own parts, which its map answers before anything else.
    static constexpr Entry kOwnParts[] = {
        Entry::Part<&QVGLCtrl::m_xModel>(ComIds<IID_IModel>),
        Entry::Part<&QVGLCtrl::m_xView>(ComIds<IID_IView>),
        Entry::Part<&QVGLCtrl::m_xView2>(ComIds<IID_IView2>),
        Entry::Part<&QVGLCtrl::m_xViewModal>(ComIds<IID_IViewModal>),
        Entry::Part<&QVGLCtrl::m_xNotify>(ComIds<IID_INotify>),
        // The array parts answer IUnknown and IDispatch with the control's; without these entries the control
        // could not answer them back.
        Entry::Part<&QVGLCtrl::m_xExternModels>(ComIds<IID_IArray>),
        Entry::Part<&QVGLCtrl::m_xViewPoints>(ComIds<IID_IArray2>),
    };
    // The bases' map in the middle of a walk: what it does not answer goes on to the view part's lookup.
    static constexpr Entry kBaseMapFirst[] = {Entry::Delegate(ComIdsBut<>, FromBaseMap)};
    // The bases' map at the end of the view part's lookup, which every identifier left reaches.
    static constexpr Entry kBaseMapLast[] = {Entry::Delegate(ComAnyId, FromBaseMap)};

    static constexpr Entry kView[] = {
        Entry::Part<&QVGLCtrl::m_xView>(ComIds<IID_IView>),
        Entry::Delegate(ComIds<IID_IUnknown>, FromBaseMap),
        Entry::Delegate(ComIds<IID_IFrame_ZQ, IID_ILook, IID_IFrame>, FromGateway),
        Entry::Part<&QVGLCtrl::m_xPropertyArray>(ComIds<IID_IPropertyArray>),
        Entry::Delegate(ComIds<IID_ILookEx>, FromGateway),
        Entry::Part<&QVGLCtrl::m_xView2>(ComIds<IID_IView2>),
        Entry::Part<&QVGLCtrl::m_xView_ZQ>(ComIds<IID_IView_ZQ>),
        Entry::Part<&QVGLCtrl::m_xViewPointArray>(ComIds<IID_IViewPointArray>),
        // One view-point object, holding the current view each time it is asked for.
        Entry::OnDemand(ComIds<IID_IViewPoint>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) {
                            ViewPointVw& viewPoint = c.GetViewPointObject();
                            viewPoint.Store(c.GrGateway());
                            return viewPoint.QueryInterface(riid, ppv);
                        }),
        Entry::Delegate(ComIds<IID_IDrawUtil>, FromBaseMap),
        // Picking needs the frame view's selection manager, made here when missing.
        Entry::Delegate(ComIds<IID_IPick, IID_IPick_ZQ, kIID_SelectionAid, IID_ISelection_ZQ, IID_ISelection_WQ>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) {
                            if (FrameViewEx* pFrame = c.GetFrameView())
                                pFrame->GetSelectionManager(true);
                            return FromEmbeddedView(c, riid, ppv);
                        }),
        Entry::Part<&QVGLCtrl::m_xViewModal>(ComIds<IID_IViewModal>),
        // The object pointer: the control itself, as always without a reference.
        Entry::Delegate(ComIds<IID_ObjectPtr>,
                        [](QVGLCtrl& c, REFIID, void** ppv) {
                            *ppv = static_cast<CObject*>(&c);
                            return S_OK;
                        }),
        Entry::Part<&QVGLCtrl::m_xVirtualView>(ComIds<IID_IVirtualView>),
        Entry::Delegate(ComIds<IID_ISmartLabelManager_WQ, IID_IDynamicScreenItemManager_WQ>, FromEmbeddedView),
        Entry::Delegate(ComIds<IID_IWQContext, IID_IWQContext2>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) { return c.m_paramContext.QueryInterface(riid, ppv); }),
        Entry::Delegate(ComIds<IID_IRectangleColor_WQ>, FromGateway),
        // The control's own parts before the model: the model's IModel is another object, and a host that asks
        // the view for the control's model part must get the part it gets from every other interface.
        Entry::Part<&QVGLCtrl::m_xModel>(ComIds<IID_IModel>),
        Entry::Part<&QVGLCtrl::m_xNotify>(ComIds<IID_INotify>),
        Entry::Part<&QVGLCtrl::m_xExternModels>(ComIds<IID_IArray>),
        Entry::Part<&QVGLCtrl::m_xViewPoints>(ComIds<IID_IArray2>),
        Entry::Delegate(ComIdsBut<IID_IDraw>, FromModel),
        Entry::OnDemand(ComIds<IID_I2DView_WQ>, [](QVGLCtrl& c, REFIID, void** ppv) { return c.Query2DView(ppv); }),
        Entry::OnDemand(ComIds<IID_IPrint_WQ>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) {
                            if (!c.m_spPrintMgr)
                                c.m_spPrintMgr.Attach(new PrintMgrComp(&c));  // born with our reference
                            return c.m_spPrintMgr->QueryInterface(riid, ppv);
                        }),
        Entry::Part<&QVGLCtrl::m_xViewAdaptorPriv>(ComIds<IID_IViewAdaptorPriv_WQ>),
        // The gateway's message sink answers IView; the view answers it back, so the lookup stays symmetric.
        Entry::Part<&QVGLCtrl::m_xViewIntern>(ComIds<IID_IViewIntern>),
        Entry::Delegate(ComIds<IID_IDualMode_WQ>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) {
                            IUnknown* pDual = c.WqCtrlDual::GetInterface(riid);
                            if (!pDual)
                                return E_NOINTERFACE;
                            pDual->AddRef();
                            *ppv = pDual;
                            return S_OK;
                        }),
        Entry::OnDemand(ComIds<IID_IMenu_WQ>, [](QVGLCtrl& c, REFIID, void** ppv) { return c.QueryMenu(ppv); }),
        Entry::Delegate(ComIds<IID_IGlobalAPI_WQ>,
                        [](QVGLCtrl&, REFIID, void** ppv) {
                            *ppv = dynaModuleControl.GetGlobalAPI();
                            return *ppv ? S_OK : E_NOINTERFACE;
                        }),
        Entry::Delegate(ComIdsBut<>, FromEmbeddedView),
    };

    // IView2 answers the 2D view before the model is asked.
    static constexpr Entry kView2[] = {
        Entry::OnDemand(ComIds<IID_I2DView_WQ>, [](QVGLCtrl& c, REFIID, void** ppv) { return c.Query2DView(ppv); }),
    };

    // The model part: the control's identity, a new object generator, the model's own answer (drawing
    // interfaces aside), the global-API object, the modeller's interfaces and the control's map. The model, and
    // whatever the map reaches, may ask the part back: that request is refused.
    static constexpr Entry kModel[] = {
        Entry::Part<&QVGLCtrl::m_xModel>(ComIds<IID_IModel>),
        // The control's one identity, never the model's.
        Entry::Delegate(ComIds<IID_IUnknown>, FromControlMap),
        Entry::OnDemand(ComIds<IID_IQVObjGenerator, IID_IObjectGenerator_ZQ>,
                        [](QVGLCtrl&, REFIID riid, void** ppv) { return NewComTarget<QVObjGenerator>(riid, ppv); }),
        Entry::Delegate(ComIdsBut<IID_IDraw, IID_IDrawUtil, IID_IDraw2>, FromModel).Guarded(&QVGLCtrl::m_bModelQueryGuard),
        // The same global-API object the view part answers.
        Entry::Delegate(ComIds<IID_IGlobalAPI_WQ>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) { return c.ViewQueryInterface(riid, ppv); }),
        // The modeller keeps its interface: the caller gets a reference of its own, which it gives back.
        Entry::Delegate(ComIdsBut<>,
                        [](QVGLCtrl& c, REFIID riid, void** ppv) {
                            IUnknown* pModeller = c.GetVJInterface(riid);
                            if (!pModeller)
                                return E_NOINTERFACE;
                            pModeller->AddRef();
                            *ppv = pModeller;
                            return S_OK;
                        }),
        Entry::Delegate(ComAnyId, FromControlMap).Guarded(&QVGLCtrl::m_bModelQueryGuard),
    };
};

HRESULT QVGLCtrl::LookUp(REFIID riid, void** ppvObject, std::initializer_list<LookupTable> tables)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComLookup(*this, riid, ppvObject, tables);
}

// One object, one set of interfaces: whatever the view part reaches is reached from every interface of the
// control, so QueryInterface stays transitive from IDispatch or any part.
HRESULT QVGLCtrl::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    return LookUp(riid, ppvObject, {Lookup::kOwnParts, Lookup::kBaseMapFirst, Lookup::kView});
}

HRESULT QVGLCtrl::ViewQueryInterface(REFIID riid, void** ppvObject)
{
    return LookUp(riid, ppvObject, {Lookup::kView, Lookup::kBaseMapLast});
}

LPUNKNOWN QVGLCtrl::GetView()
{
    IUnknown* pView = nullptr;
    return ViewQueryInterface(IID_IView, reinterpret_cast<void**>(&pView)) == S_OK ? pView : nullptr;
}

HRESULT QVGLCtrl::Query2DView(void** ppvObject)
{
    if (GetViewType() != eViewType2D)
        return E_NOINTERFACE;
    if (!m_sp2DViewCtxt)
        Get2DViewContext(false, true);
    return m_sp2DViewCtxt ? m_sp2DViewCtxt->QueryInterface(IID_I2DView_WQ, ppvObject) : E_NOINTERFACE;
}

HRESULT QVGLCtrl::QueryMenu(void** ppvObject)
{
    if (!IsContextMenuEnabled() || !LoadContextMenu())
        return E_NOINTERFACE;
    MenuOI* pSubMenu = m_spMenu->GetSubMenu(0);
    return pSubMenu ? pSubMenu->QueryInterface(IID_IMenu_WQ, ppvObject) : E_NOINTERFACE;
}

HRESULT QVGLCtrl::XView::QueryInterface(REFIID riid, void** ppvObject)
{
    return GetOwner()->ViewQueryInterface(riid, ppvObject);
}

HRESULT QVGLCtrl::XView_ZQ::QueryInterface(REFIID riid, void** ppvObject)
{
    return GetOwner()->ViewQueryInterface(riid, ppvObject);
}

HRESULT QVGLCtrl::XView2::QueryInterface(REFIID riid, void** ppvObject)
{
    QVGLCtrl* pCtrl = GetOwner();
    // The control's one identity, also before the first draw: whatever part a host holds, it can tell which
    // object it belongs to. Every other interface waits for the first draw.
    if (ppvObject && riid != IID_IUnknown && !pCtrl->IsInitialised()) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    using Lookup = QVGLCtrl::Lookup;
    return pCtrl->LookUp(riid, ppvObject, {Lookup::kView2, Lookup::kOwnParts, Lookup::kBaseMapFirst, Lookup::kView});
}

HRESULT QVGLCtrl::XModel::QueryInterface(REFIID riid, void** ppvObject)
{
    return GetOwner()->LookUp(riid, ppvObject, {QVGLCtrl::Lookup::kModel});
}

}  // namespace ZQ
