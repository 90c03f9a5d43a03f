/*
 * Keeps a process-wide list of class factories and serves COM object creation and registration
 * from it. A factory joins the list when constructed and leaves it when destroyed; lookups first
 * filter by module, so the module state in force decides which factories the entry functions see.
 * A class request finds the factory by CLSID and hands out its embedded IClassFactory part, whose
 * CreateInstance calls the virtual OnCreateObject. One mutex guards the list but is not held while
 * a factory does its work.
 */
#include "platform/afx/ole/COleObjectFactory.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/afx/ole/AfxOleRegister.h"
#include "platform/com/ComCall.h"

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)

namespace {
// The factories of every loaded module, in construction order; built on first use so that static factories of
// any source may join it.
class FactoryList {
public:
    void Add(COleObjectFactory* pFactory)
    {
        std::lock_guard lock(m_mutex);
        m_factories.push_back(pFactory);
    }
    void Remove(COleObjectFactory* pFactory)
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_factories, pFactory);
    }
    // Returns a copy, so callers run virtual factory methods without the lock; a factory built or
    // destroyed in such a call would otherwise block on the same mutex. The copied pointers own
    // nothing.
    std::vector<COleObjectFactory*> OfModule(HMODULE hModule)
    {
        std::lock_guard lock(m_mutex);
        std::vector<COleObjectFactory*> result;
        std::copy_if(m_factories.begin(), m_factories.end(), std::back_inserter(result),
                     [hModule](const COleObjectFactory* p) { return p->GetModule() == hModule; });
        return result;
    }

private:
    std::mutex m_mutex;
    std::vector<COleObjectFactory*> m_factories;
};

FactoryList& Factories()
{
    // The first factory's constructor completes this list before completing itself, so at exit a
    // static factory of the same module is destroyed first and can still remove itself.
    static FactoryList list;
    return list;
}
}  // namespace

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCSTR lpszProgID)
    : m_pRuntimeClass(pRuntimeClass),
      m_clsid(clsid),
      m_strProgID(lpszProgID ? lpszProgID : ""),
      m_bHasProgID(lpszProgID != nullptr),
      m_bMultiInstance(bMultiInstance),
      // A static factory lies in its module's data; one built on the heap belongs to the module in force.
      m_hModule(platform::ModuleFromAddress(this))
{
    if (!m_hModule)
        m_hModule = AfxGetModuleState()->hModule;
    Factories().Add(this);
}

COleObjectFactory::~COleObjectFactory() { Factories().Remove(this); }

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    if (!m_pRuntimeClass)
        return nullptr;
    CObject* pObject = m_pRuntimeClass->CreateObject();
    if (auto* pTarget = dynamic_cast<CCmdTarget*>(pObject))
        return pTarget;
    // An object of another type has no COM identity to hand out and is freed here; deleting null
    // does nothing.
    delete pObject;
    return nullptr;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister)
{
    if (bRegister)
        return AfxOleRegisterServerClass(m_clsid, GetProgID(), GetProgID(), m_hModule);
    return AfxOleUnregisterClass(m_clsid, GetProgID());
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister)
{
    // Stops at the first failure without undoing anything: if the second of three fails, the first
    // stays written and the third is not tried.
    for (COleObjectFactory* pFactory : Factories().OfModule(AfxGetModuleState()->hModule))
        if (!pFactory->UpdateRegistry(bRegister))
            return FALSE;
    return TRUE;
}

COleObjectFactory* COleObjectFactory::Find(REFCLSID clsid, HMODULE hModule)
{
    for (COleObjectFactory* pFactory : Factories().OfModule(hModule))
        if (pFactory->m_clsid == clsid)
            return pFactory;
    return nullptr;
}

HRESULT COleObjectFactory::QueryInterface(REFIID riid, void** ppvObject)
{
    // Both identifiers lead to the same part, so a client comparing IUnknown pointers sees one
    // identity.
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IUnknown, &m_xClassFactory}, {IID_IClassFactory, &m_xClassFactory}});
}

ULONG COleObjectFactory::AddRef() { return ++m_dwRef; }

// The guard keeps the unsigned count from wrapping: a release at 0 answers 0.
ULONG COleObjectFactory::Release() { return m_dwRef > 0 ? --m_dwRef : 0; }

HRESULT COleObjectFactory::XClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    try {
        CCmdTarget* pTarget = GetOwner()->OnCreateObject();
        if (!pTarget)
            return E_OUTOFMEMORY;
        // On success the count goes from 1 to 2 and the release below leaves the client's 1; on
        // refusal the release takes it from 1 to 0.
        const HRESULT hr = pTarget->ExternalQueryInterface(riid, ppvObject);
        pTarget->InternalRelease();
        return hr;
    } catch (...) {
        // No C++ exception may cross the COM boundary, so a throwing constructor becomes an
        // HRESULT.
        return platform::HResultFromCurrentException();
    }
}

HRESULT COleObjectFactory::XClassFactory::LockServer(BOOL fLock)
{
    // The lock counts on the factory's own module, whichever module state is in force when the
    // client calls.
    AFX_MODULE_STATE* pState = platform::OleModuleState(GetOwner()->m_hModule);
    if (fLock)
        pState->Lock();
    else
        pState->Unlock();
    return S_OK;
}

HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    COleObjectFactory* pFactory = COleObjectFactory::Find(rclsid, AfxGetModuleState()->hModule);
    if (!pFactory)
        return CLASS_E_CLASSNOTAVAILABLE;
    return pFactory->GetClassFactory()->QueryInterface(riid, ppv);
}

HRESULT AfxDllCanUnloadNow() { return AfxGetModuleState()->IsLocked() ? S_FALSE : S_OK; }
