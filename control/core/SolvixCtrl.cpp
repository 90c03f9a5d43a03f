/*
 * Turns QVGLCtrl into the creatable, registered control. The static factory creates SolvixCtrl
 * objects through their run-time class and writes or removes their registry entries, while the
 * dispatch map ties numbered properties and methods to members inherited from QVGLCtrl. The class
 * id appears in the factory and in GetClassID, and both must name the same class.
 */
#include "generation/Generation.h"

#include "control/core/SolvixCtrl.h"

#include "control/core/SolvixApp.h"
#include "control/pages/SolvixPropPage.h"
#include "control/pages/SolvixPropPageRender.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/ole/AfxOleLock.h"
#include "platform/afx/ole/AfxOleRegister.h"

namespace ZQ {

namespace {
// The general page first, then the render page.
constexpr CLSID kPropPages[] = {SolvixPropPage::kClassId, SolvixPropPageRender::kClassId};

// Constructing this static object enters the factory in the module's list, where class requests
// and UpdateRegistryAll find it.
SolvixCtrlFactory solvixCtrlFactory;
}  // namespace

IMPLEMENT_DYNCREATE(SolvixCtrl, QVGLCtrl)

BEGIN_DISPATCH_MAP(SolvixCtrl, QVGLCtrl)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "ModelPath", 1, m_strModelPath, OnModelPathChanged, VT_BSTR)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "ShowGlobalAxes", 2, m_bShowGlobalAxes, OnShowGlobalAxesChanged, VT_BOOL)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "ShowLocalAxes", 3, m_bShowLocalAxes, OnShowLocalAxesChanged, VT_BOOL)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "QVBackColor", 4, m_lQVBackColor, OnQVBackColorChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "RenderSolid", 5, m_bRenderSolid, OnRenderSolidChanged, VT_BOOL)
    DISP_FUNCTION_ID(SolvixCtrl, "GetModel", 6, GetModel, VT_UNKNOWN)
    DISP_FUNCTION_ID(SolvixCtrl, "Save", 7, Save, VT_BOOL)
    DISP_FUNCTION_ID(SolvixCtrl, "SaveAs", 8, SaveAs, VT_BOOL, VT_BSTR)
    DISP_FUNCTION_ID(SolvixCtrl, "UpdateSurface", 9, UpdateSurface, VT_BOOL)
    DISP_FUNCTION_ID(SolvixCtrl, "GetView", 10, GetView, VT_UNKNOWN)
    DISP_FUNCTION_ID(SolvixCtrl, "RequestClientDraw", 11, RequestClientDraw, VT_EMPTY, VT_BOOL)
    DISP_FUNCTION_ID(SolvixCtrl, "RequestEvent", 12, RequestEvent, VT_EMPTY, VT_I4, VT_BOOL)
    DISP_FUNCTION_ID(SolvixCtrl, "UpdateView", 13, UpdateView, VT_EMPTY)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "EmbeddedModel", 14, m_bEmbeddedModel, OnEmbeddedModelChanged, VT_BOOL)
    DISP_PROPERTY_NOTIFY_ID(SolvixCtrl, "TransparBackgrEnabled", 15, m_bTransparBackgrEnabled,
                            OnTransparBackgrEnabledChanged, VT_BOOL)
END_DISPATCH_MAP()

SolvixCtrl::SolvixCtrl()
{
    // Names the interface for properties and methods first, then the one for events.
    InitializeIIDs(&DIID__DSolvix, &DIID__DSolvixEvents);
    // Counts the control as a live object, which keeps the library from being unloaded; the
    // destructor gives the count back, so the two calls must stay paired.
    AfxOleLockApp();
}

SolvixCtrl::~SolvixCtrl() { AfxOleUnlockApp(); }

QVControlModule* SolvixCtrl::GetControlModule() const { return &theApp; }

HRESULT SolvixCtrl::GetClassID(CLSID* pClsid)
{
    if (!pClsid)
        return E_POINTER;
    *pClsid = CLSID_Solvix;
    return S_OK;
}

const CLSID* SolvixCtrl::GetPropPageIDs(ULONG& cPages)
{
    // The count follows the array, and the pointer returned is to static storage, which the caller
    // must not free.
    cPages = static_cast<ULONG>(std::size(kPropPages));
    return kPropPages;
}

SolvixCtrlFactory::SolvixCtrlFactory()
    : COleObjectFactory(CLSID_Solvix, RUNTIME_CLASS(SolvixCtrl), FALSE, SolvixCtrl::kProgID)
{
}

BOOL SolvixCtrlFactory::UpdateRegistry(BOOL bRegister)
{
    // Removal needs only the class id and ProgID; registration also records the threading model,
    // status bits and type library version.
    if (!bRegister)
        return AfxOleUnregisterClass(CLSID_Solvix, SolvixCtrl::kProgID);
    return AfxOleRegisterControlClass(GetModule(), CLSID_Solvix, SolvixCtrl::kProgID, SolvixCtrl::kTypeName,
                                      SolvixCtrl::kIdBitmap, afxRegInsertable | afxRegApartmentThreading,
                                      SolvixCtrl::kMiscStatus, LIBID_SOLVIXLib, kTypeLibVersionMajor,
                                      kTypeLibVersionMinor);
}

}  // namespace ZQ
