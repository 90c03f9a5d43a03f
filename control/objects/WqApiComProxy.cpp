/*
 * Answers process-wide requests from hosts, mostly by forwarding them: the explorer and the
 * control technology go to ControlModuleLink, the core context to theState, and an object
 * generator query to a new QVObjGenerator. Its own state is a static map from object identity to a
 * count, which AddRefUnsafe raises, ReleaseUnsafe lowers and GetUnsafeReferences reads, so all
 * proxies share it. The interface methods state their argument checks in a WrapperCall chain and
 * do their work in its Run body.
 */
#include "generation/Generation.h"

#include "control/objects/WqApiComProxy.h"

#include <cstring>
#include <map>

#include "control/objects/ControlModuleLink.h"
#include "control/objects/ObjectCodes.h"
#include "control/objects/QVObjGenerator.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

IMPLEMENT_DYNCREATE(WqApiComProxy, ComTarget)

namespace {

COleObjectFactory factoryApi(CLSID_WqApiComProxy, RUNTIME_CLASS(WqApiComProxy), FALSE, WqApiComProxy::kProgID);

// The unsafe references each object holds on hosts' behalf, by the object's identity.
std::map<IUnknown*, int>& UnsafeReferences()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static std::map<IUnknown*, int> references;
    return references;
}

// The object's identity: its IUnknown, or the pointer itself for an object that does not answer IUnknown.
IUnknown* IdentityOf(IUnknown* pInterface)
{
    // COM gives one IUnknown pointer per object whichever interface is asked, so a reference taken
    // through one interface can be given back through another.
    IUnknown* pUnknown = nullptr;
    if (FAILED(pInterface->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown))) || !pUnknown)
        return pInterface;
    // The pointer serves only as a map key. Keeping the query's reference would raise the very
    // count that hosts ask about.
    pUnknown->Release();
    return pUnknown;
}

}  // namespace

WqApiComProxy::WqApiComProxy()
{
    // The link is optional here: without it the object is still created, only unregistered.
    if (ControlModuleLink* pLink = ControlModuleLink::Get())
        pLink->SetApiComProxy(this);
}

int WqApiComProxy::GetUnsafeReferences(IUnknown* pInterface)
{
    if (!pInterface)
        return 0;
    // Uses find and not operator[], which would leave an entry of 0 behind for an object that was
    // merely asked about.
    const auto it = UnsafeReferences().find(IdentityOf(pInterface));
    return it == UnsafeReferences().end() ? 0 : it->second;
}

HRESULT WqApiComProxy::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    // The generator is a separate object and not a part of this one, so it is handled ahead of the
    // part table.
    if (riid == IID_IObjectGenerator_ZQ)
        return NewComTarget<QVObjGenerator>(riid, ppvObject);
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IGlobalAPI_WQ, &m_xGlobalAPI_WQ}});
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::LockInitialisationContext(IControlInitialisationContext_WQ** context)
{
    return WrapperCall().Wanted(context).Run([&] { *context = nullptr; });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::LaunchExplorer(IModel* model, IView* view)
{
    // These lookups run before the chain judges the arguments, hence the null tests.
    CObject* pView = view ? GetObjectIntern<CObject>(view) : nullptr;
    ControlModuleLink* pLink = ControlModuleLink::Get();
    CObject* pModel = model ? GetObjectIntern<CObject>(model) : nullptr;
    return WrapperCall()
        .Need(model, view)
        .Check(pView && pLink && pModel, E_UNEXPECTED)
        .Run([&] { return pLink->LaunchExplorer(pModel, pView) ? S_OK : E_UNEXPECTED; });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::GetReferenceCount(IUnknown* anInterface, int* count)
{
    return WrapperCall().Wanted(count).Need(anInterface).Run([&] {
        // COM has no call that reads a count, so one reference is added and given back: with 3
        // held the count goes to 4, and Release answers 3.
        anInterface->AddRef();
        *count = static_cast<int>(anInterface->Release());
    });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::AddRefUnsafe(IUnknown* anInterface, int* count)
{
    return WrapperCall().Need(anInterface).Run([&] {
        int& nHeld = UnsafeReferences()[IdentityOf(anInterface)];  // made before the reference: nothing to undo
        const ULONG nCount = anInterface->AddRef();
        ++nHeld;
        // Reports the object's total count, not nHeld: with 2 references held elsewhere, the first
        // unsafe one answers 3.
        if (count)
            *count = static_cast<int>(nCount);
    });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::ReleaseUnsafe(IUnknown* anInterface, int* count)
{
    auto& references = UnsafeReferences();
    // IdentityOf calls through the pointer, so a null interface must not reach it.
    const auto it = anInterface ? references.find(IdentityOf(anInterface)) : references.end();
    return WrapperCall()
        .Need(anInterface)
        .Check(!anInterface || it != references.end(), DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            // An entry goes at zero, so its presence alone means a release is owed: after two
            // AddRefUnsafe calls, two releases take the count to 1 and 0, and a third finds no
            // entry.
            if (--it->second == 0)
                references.erase(it);  // before the release, which may free the object and free its address
            const ULONG nCount = anInterface->Release();
            if (count)
                *count = static_cast<int>(nCount);
        });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::GetTechnology(LPSTR name, ITechnology_ZQ** out)
{
    return WrapperCall().Wanted(out).Need(name).Run([&] {
        if (std::strcmp(name, kControlTechnology) == 0) {
            ControlModuleLink* pLink = ControlModuleLink::Get();
            return pLink ? pLink->QueryInterface(IID_ITechnology_ZQ, reinterpret_cast<void**>(out)) : E_NOINTERFACE;
        }
        // The graphics and modeller modules' stand-ins answer no technology; any other name is unknown.
        return E_NOINTERFACE;
    });
}

HRESULT WqApiComProxy::XGlobalAPI_WQ::GetCoreContext(IDictionary_ZQ** context)
{
    return WrapperCall().Wanted(context).Run([&] {
        Dictionary* pCore = theState.GetCoreContext(true);
        return pCore ? pCore->QueryInterface(IID_IDictionary_ZQ, reinterpret_cast<void**>(context)) : E_NOINTERFACE;
    });
}

}  // namespace ZQ
