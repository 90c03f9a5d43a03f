#include "generation/Generation.h"

#include "control/core/DynaModuleSolvix.h"

#include "control/core/ModelPathExpansion.h"
#include "control/core/ModuleState.h"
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

void DynaModuleSolvix::SetApiComProxy(WqApiComProxy* pProxy)
{
    if (pProxy)
        pProxy->ExternalAddRef();
    if (m_pApiComProxy)
        m_pApiComProxy->ExternalRelease();
    m_pApiComProxy = pProxy;
}

bool DynaModuleSolvix::LaunchExplorer(CObject* /*pModel*/, CObject* /*pView*/) { return false; }

CString DynaModuleSolvix::ExpandModelPath(LPCSTR pszPath)
{
    return ZQ::ExpandModelPath(CString(pszPath ? pszPath : ""), moduleState.GetLocator());
}

void DynaModuleSolvix::AddUser()
{
    if (m_bUsersRegistered)
        return;
    dynaModuleGeom.AddUser(this);
    dynaModuleModeller.AddUser(this);
    m_bUsersRegistered = true;
}

long DynaModuleSolvix::GetInterface(QC& qc)
{
    AddUser();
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
    if (riid == IID_ITechnology_ZQ || riid == IID_IUnknown) {
        *ppv = static_cast<ITechnology_ZQ*>(&m_xTechnology);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetTechnologyName(BSTR* name)
{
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
    // The callback would be kept as a bare function address and called on mouse messages: whatever a host wrote
    // there would run. No callback is taken; every form of the call is refused.
    (void)func;
    (void)implementnObj;
    return DISP_E_PARAMNOTOPTIONAL;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetInterface2(INT_PTR pointer, LPSTR pointerType, IDictionary_ZQ* /*context*/,
                                                        LPSTR interfaceName, IUnknown** interf)
{
    return GetInterface(pointer, pointerType, interfaceName, interf);
}

LONG DynaModuleSolvix::XTechnology_ZQ::__MIDL__ITechnology_ZQ0000(LONGLONG /*implementationObject*/,
                                                               LPSTR /*operation*/, LONGLONG /*param0*/,
                                                               LONGLONG /*param1*/)
{
    return E_NOTIMPL;
}

}  // namespace ZQ
