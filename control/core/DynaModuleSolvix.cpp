/*
 * Serves two kinds of caller from one global object: components that send a QC query, and hosts
 * that hold the nested technology part, whose references are counted on the module. The module
 * keeps one counted global-API object, the registered callbacks and the uncounted pointers of the
 * controls. Callback hand-over and explorer launch search those controls, so a control must be
 * removed before it is destroyed. A host's callback request passes from the part to
 * SetAppCallback, which matches a token and a control before it installs anything.
 */
#include "generation/Generation.h"

#include "control/core/DynaModuleSolvix.h"

#include "control/core/ModelPathExpansion.h"
#include "control/core/ModuleState.h"
#include "control/core/QVControlModule.h"
#include "control/core/QVGLCtrl.h"

#include <algorithm>
#include "control/objects/ComTarget.h"
#include "control/objects/QVObjGenerator.h"
#include "control/objects/WqApiComProxy.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"

namespace ZQ {

DynaModuleSolvix dynaModuleControl;

DynaModuleSolvix::DynaModuleSolvix() { SetId(&DMID_SOLVIX); }

DynaModuleSolvix::~DynaModuleSolvix() { SetApiComProxy(nullptr); }

// Replaces the held object, with null meaning that nothing is held any more. The new reference is
// taken before the old one is given back, so that setting the object already held cannot drop its
// last reference in between.
void DynaModuleSolvix::SetApiComProxy(WqApiComProxy* pProxy)
{
    if (pProxy)
        pProxy->ExternalAddRef();
    if (m_pApiComProxy)
        m_pApiComProxy->ExternalRelease();
    m_pApiComProxy = pProxy;
}

IGlobalAPI_WQ* DynaModuleSolvix::GetGlobalAPI()
{
    if (!m_pApiComProxy) {
        // The new object registers itself here, which keeps it once the creation's reference is given back.
        IUnknown* pCreated = nullptr;
        if (FAILED(NewComTarget<WqApiComProxy>(IID_IUnknown, reinterpret_cast<void**>(&pCreated))))
            return nullptr;
        pCreated->Release();
    }
    // Tested again because the member is filled by the new object's registration and not by the
    // creation call, whose success alone does not prove that it was set.
    if (!m_pApiComProxy)
        return nullptr;
    // The query's reference passes to the caller, who must release it; the module's own reference
    // on the object stays.
    IGlobalAPI_WQ* pApi = nullptr;
    return SUCCEEDED(m_pApiComProxy->ExternalQueryInterface(IID_IGlobalAPI_WQ, reinterpret_cast<void**>(&pApi))) ? pApi
                                                                                                            : nullptr;
}

bool DynaModuleSolvix::LaunchExplorer(CObject* pModel, CObject* /*pView*/)
{
    QVControlModule* pModule = moduleState.GetModule();
    if (!pModule)
        return false;
    // The explorer is a program of its own: it is given the file of the control that shows the model.
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [pModel](QVGLCtrl* pControl) { return pModel && pControl->GetModelRend() == pModel; });
    // A null model or one that no control shows gives an empty path, and the explorer is still
    // launched with it.
    return pModule->LaunchModelExplorer(it == m_controls.end() ? CString() : (*it)->GetExpandedModelPath());
}

CString DynaModuleSolvix::ExpandModelPath(LPCSTR pszPath)
{
    // A null path is expanded as an empty one.
    return ZQ::ExpandModelPath(CString(pszPath ? pszPath : ""), moduleState.GetLocator());
}

void DynaModuleSolvix::AddUser()
{
    // GetInterface comes through here on every query, so the flag keeps the module from being
    // registered again each time.
    if (m_bUsersRegistered)
        return;
    dynaModuleGeom.AddUser(this);
    dynaModuleModeller.AddUser(this);
    m_bUsersRegistered = true;
}

long DynaModuleSolvix::GetInterface(QC& qc)
{
    AddUser();
    // The identifier pointer is tested before it is read, so a query without one is refused like
    // an unknown interface.
    if (!qc.m_pIID || (*qc.m_pIID != IID_IQVObjGenerator && *qc.m_pIID != IID_IObjectGenerator_ZQ))
        return E_NOINTERFACE;
    return NewComTarget<QVObjGenerator>(*qc.m_pIID, &qc.m_pInterface);
}

bool DynaModuleSolvix::Execute(QC& qc)
{
    if (qc.m_nType != kImportType || qc.m_nCode != kImportCode || !qc.m_pObject)
        return false;
    return qc.ReturnFound(false);
}

CObject* DynaModuleSolvix::Upgrade(CObject* /*pObject*/, QC& /*qc*/) { return nullptr; }

HRESULT DynaModuleSolvix::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return DISP_E_PARAMNOTOPTIONAL;
    // Both identifiers give the same pointer, so a host that compares IUnknown pointers sees one
    // object.
    if (riid == IID_ITechnology_ZQ || riid == IID_IUnknown) {
        *ppv = static_cast<ITechnology_ZQ*>(&m_xTechnology);
        // The count starts at 0, so the first query makes it 1, and the matching Release leaves it
        // at 1. A second query then makes it 2 and its Release brings it back to 1.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetTechnologyName(BSTR* name)
{
    // A null name is accepted and still answers success. Otherwise the caller receives a newly
    // allocated string and has to free it.
    if (name)
        *name = platform::SysAllocStringUtf8(kTechnologyName);
    return S_OK;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetGlobalObjectPointer(LPSTR /*type*/, IUnknown** /*pp*/) { return E_NOINTERFACE; }

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetPointer(IUnknown* /*objectFrom*/, LPSTR /*interfaceNameFrom*/,
                                                     LPSTR /*requestedPointer*/, INT_PTR* /*outPointer*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetInterface(INT_PTR /*pointer*/, LPSTR /*pointerType*/, LPSTR /*interfaceName*/,
                                                       IUnknown** /*interf*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::execute(LPSTR /*operation*/, VARIANT* /*param0*/, VARIANT* /*param1*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::SetTechnologyToAppCallback(ITechnology_ZQ* func, LONGLONG implementnObj)
{
    if (!func || implementnObj == 0)
        return DISP_E_PARAMNOTOPTIONAL;
    // func is a host's number where a function would be: it counts only as the token of a typed callback.
    return GetOwner()->SetAppCallback(func, implementnObj) ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

const void* DynaModuleSolvix::RegisterAppCallback(AppCallback callback)
{
    if (!callback)
        return nullptr;
    // Each callback lives in its own shared allocation, so the token, which is that allocation's
    // address, stays the same when the vector grows and moves its elements.
    m_appCallbacks.push_back(std::make_shared<AppCallback>(std::move(callback)));
    return m_appCallbacks.back().get();
}

void DynaModuleSolvix::UnregisterAppCallback(const void* pToken)
{
    // An unknown or null token matches no entry and changes nothing.
    std::erase_if(m_appCallbacks, [pToken](const std::shared_ptr<AppCallback>& p) { return p.get() == pToken; });
}

// Both lookups finish before the control is touched, so a failure leaves its present callback in
// place.
bool DynaModuleSolvix::SetAppCallback(const void* pToken, LONGLONG implementationObject)
{
    const auto itCallback = std::find_if(m_appCallbacks.begin(), m_appCallbacks.end(),
                                         [pToken](const std::shared_ptr<AppCallback>& p) { return p.get() == pToken; });
    if (itCallback == m_appCallbacks.end())
        return false;
    const auto address = static_cast<uintptr_t>(implementationObject);
    const auto itControl = std::find_if(m_controls.begin(), m_controls.end(), [address](QVGLCtrl* pControl) {
        // The stored control is asked for its interface and the result is turned into a number;
        // the host's number is never turned into a pointer.
        return reinterpret_cast<uintptr_t>(pControl->GetIDispatch()) == address;
    });
    if (itControl == m_controls.end())
        return false;
    // The lambda holds its own share of the callback, which therefore outlives its removal from
    // m_appCallbacks. The view argument and the callback's result are dropped, and lParam is
    // widened to LONGLONG.
    std::shared_ptr<AppCallback> pCallback = *itCallback;
    (*itControl)->SetWindowMessageCallback([pCallback, implementationObject](IView* /*pView*/, const char* pszMessage,
                                                                              int nValue, LPARAM lParam) {
        (*pCallback)(implementationObject, pszMessage, nValue, static_cast<LONGLONG>(lParam));
    });
    return true;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetInterface2(INT_PTR pointer, LPSTR pointerType, IDictionary_ZQ* /*context*/,
                                                        LPSTR interfaceName, IUnknown** interf)
{
    // The context is ignored, so the answer is the refusal that GetInterface gives.
    return GetInterface(pointer, pointerType, interfaceName, interf);
}

LONG DynaModuleSolvix::XTechnology_ZQ::__MIDL__ITechnology_ZQ0000(LONGLONG /*implementationObject*/,
                                                               LPSTR /*operation*/, LONGLONG /*param0*/,
                                                               LONGLONG /*param1*/)
{
    return E_NOTIMPL;
}

}  // namespace ZQ
