#include "generation/Generation.h"

#include "control/core/DynaModuleSolvix.h"

#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"

namespace ZQ {

DynaModuleSolvix dynaModuleControl;

DynaModuleSolvix::DynaModuleSolvix() { SetId(&DMID_SOLVIX); }

void DynaModuleSolvix::AddUser()
{
    if (m_bUsersRegistered)
        return;
    dynaModuleGeom.AddUser(this);
    dynaModuleModeller.AddUser(this);
    m_bUsersRegistered = true;
}

long DynaModuleSolvix::GetInterface(QC& /*qc*/)
{
    AddUser();
    return E_NOINTERFACE;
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

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetGlobalObjectPointer(int /*type*/, void** /*pp*/) { return E_NOINTERFACE; }

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetPointer(IUnknown* /*objectFrom*/, BSTR /*interfaceNameFrom*/,
                                                     BSTR /*requestedPointer*/, void** /*outPointer*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetInterface(LONG /*pointer*/, int /*pointerType*/, BSTR /*interfaceName*/,
                                                       IUnknown** /*interf*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::execute(BSTR /*operation*/, VARIANT /*param0*/, VARIANT* /*param1*/)
{
    return E_NOINTERFACE;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::SetTechnologyToAppCallback(LONGLONG func, LONGLONG implementnObj)
{
    // A callback arrives here as a number: calling it would run whatever address the host wrote. The argument
    // checks answer as they always did; a callback that passes them is refused all the same.
    (void)func;
    (void)implementnObj;
    return DISP_E_PARAMNOTOPTIONAL;
}

HRESULT DynaModuleSolvix::XTechnology_ZQ::GetInterface2(LONG pointer, int pointerType, IUnknown* /*context*/,
                                                        BSTR interfaceName, IUnknown** interf)
{
    return GetInterface(pointer, pointerType, interfaceName, interf);
}

}  // namespace ZQ
