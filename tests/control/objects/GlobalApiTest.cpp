// The global-API object as a host drives it: reference counts, the unsafe counts it keeps balanced, technologies,
// the core context, the model explorer and new generators, with a stand-in for the control's module.
#include <gtest/gtest.h>

#include <vector>

#include "control/objects/ControlModuleLink.h"
#include "control/objects/ListUnknOI.h"
#include "control/objects/WqApiComProxy.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::RefCount;

// The control's technology as the module's stand-in answers it: its name, nothing else.
struct FakeTechnology : ITechnology_ZQ {
    // The output is cleared before the refusal, as COM asks of a failing query, so a caller that
    // ignores the result finds null.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at zero and reaching zero deletes nothing: the technology is a member of
    // FakeModule, which owns its lifetime. The counting only has to satisfy smart pointers.
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT GetTechnologyName(BSTR* name) override
    {
        *name = platform::SysAllocStringUtf8("ZQ");
        return S_OK;
    }
    HRESULT GetGlobalObjectPointer(LPSTR, IUnknown**) override { return E_NOINTERFACE; }
    HRESULT GetPointer(IUnknown*, LPSTR, LPSTR, INT_PTR*) override { return E_NOINTERFACE; }
    HRESULT GetInterface(INT_PTR, LPSTR, LPSTR, IUnknown**) override { return E_NOINTERFACE; }
    HRESULT execute(LPSTR, VARIANT*, VARIANT*) override { return E_NOINTERFACE; }
    HRESULT SetTechnologyToAppCallback(ITechnology_ZQ*, LONGLONG) override { return E_NOINTERFACE; }
    HRESULT GetInterface2(INT_PTR, LPSTR, IDictionary_ZQ*, LPSTR, IUnknown**) override { return E_NOINTERFACE; }
    LONG __MIDL__ITechnology_ZQ0000(LONGLONG, LPSTR, LONGLONG, LONGLONG) override { return 0; }
    ULONG m_nRefs = 0;
};

// The control's module as the global-API object sees it: it keeps the current object and records launches.
struct FakeModule : ControlModuleLink {
    // Assigning to the CComPtr takes a reference on the new proxy and releases the previous one.
    // The test on the newest object counts exactly these two effects.
    void SetApiComProxy(WqApiComProxy* pProxy) override { spCurrent = pProxy; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_ITechnology_ZQ) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // The reference is taken for the caller before the pointer is handed out, so the caller's
        // later Release balances it.
        technology.AddRef();
        *ppv = static_cast<ITechnology_ZQ*>(&technology);
        return S_OK;
    }
    bool LaunchExplorer(CObject* pModel, CObject* pView) override
    {
        // Recording the pair instead of opening a window lets a test prove both that a refused
        // call never got this far and which internal objects a successful one passed on.
        launches.push_back({pModel, pView});
        return true;
    }
    CString ExpandModelPath(LPCSTR pszPath) override { return pszPath; }
    CComPtr<WqApiComProxy> spCurrent;
    FakeTechnology technology;
    std::vector<std::pair<CObject*, CObject*>> launches;
};

struct GlobalApi : ::testing::Test {
    GlobalApi()
    {
        // The link must be in place before the object is created, because a new proxy announces
        // itself to the linked module; otherwise spCurrent would stay null.
        ControlModuleLink::Set(&module);
        EXPECT_EQ(NewComTarget<WqApiComProxy>(IID_IGlobalAPI_WQ, api.outv()), S_OK);
    }
    ~GlobalApi() override
    {
        // Unlinked first, so nothing reaches the module while it is being taken down. The module's
        // own reference goes next, and the one held by api goes last, when the members are
        // destroyed.
        ControlModuleLink::Set(nullptr);
        module.spCurrent.Release();
    }
    FakeModule module;
    Held<IGlobalAPI_WQ> api;
};

// The caller receives one reference and must give it back; the tests pass it straight to a Held,
// which does so.
IUnknown* NewList()
{
    IUnknown* p = nullptr;
    EXPECT_EQ(comtest::Query(new ListUnknOI, IID_IListUnkn_WQ, &p), S_OK);
    return p;
}

TEST_F(GlobalApi, ReadsReferenceCountsWithoutChangingThem)
{
    Held<IUnknown> list(NewList());
    int n = 0;
    EXPECT_EQ(api->GetReferenceCount(list.get(), &n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(RefCount(list.get()), 1u);
    // The output is optional here, and a null object is refused only when a count is asked for:
    // with both null the call succeeds.
    EXPECT_EQ(api->GetReferenceCount(list.get(), nullptr), S_OK);
    EXPECT_EQ(api->GetReferenceCount(nullptr, nullptr), S_OK) << "nothing asked";
    EXPECT_EQ(api->GetReferenceCount(nullptr, &n), DISP_E_PARAMNOTOPTIONAL);
}

// AddRefUnsafe and ReleaseUnsafe move the count one apart and back; a release the host never added is refused,
// where it used to free a live object under its owner.
TEST_F(GlobalApi, UnsafeReleaseGivesBackOnlyWhatUnsafeAddRefTook)
{
    Held<IUnknown> list(NewList());
    int nUp = 0, nDown = 0;
    // Nothing has been added through AddRefUnsafe yet, so the ledger for this object is empty and
    // the release is refused before it touches the real count.
    EXPECT_EQ(api->ReleaseUnsafe(list.get(), &nDown), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(RefCount(list.get()), 1u) << "the owner's reference is not the host's to give back";
    EXPECT_EQ(api->AddRefUnsafe(list.get(), &nUp), S_OK);
    // The owner's reference plus the unsafe one make 2, while the ledger counts the unsafe one
    // alone and answers 1.
    EXPECT_EQ(nUp, 2);
    EXPECT_EQ(WqApiComProxy::GetUnsafeReferences(list.get()), 1);
    // Another face of the same object, through another global-API object: the same ledger.
    Held<IIterator> iterator;
    ASSERT_EQ(comtest::Query(list.get(), IID_IIterator, iterator.out()), S_OK);
    Held<IGlobalAPI_WQ> second;
    ASSERT_EQ(NewComTarget<WqApiComProxy>(IID_IGlobalAPI_WQ, second.outv()), S_OK);
    // The count stands at 3 here: the list handle, the unsafe addition and the iterator. The
    // release takes it to 2. It works because the ledger belongs to the object's identity, neither
    // to the interface pointer passed in nor to the proxy that made the addition.
    EXPECT_EQ(second->ReleaseUnsafe(iterator.get(), &nDown), S_OK);
    EXPECT_EQ(nDown, 2) << "one apart from the addition (the iterator's own reference still held)";
    // The one addition has been given back, so a second release is refused although the object
    // still has two references; both belong to handles of this test.
    EXPECT_EQ(api->ReleaseUnsafe(list.get(), nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(RefCount(list.get()), 2u);
    EXPECT_EQ(WqApiComProxy::GetUnsafeReferences(list.get()), 0);
    EXPECT_EQ(api->AddRefUnsafe(nullptr, &nUp), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(api->ReleaseUnsafe(nullptr, &nDown), DISP_E_PARAMNOTOPTIONAL);
    // A null output does not stop the pair from doing its work; the successful release shows that
    // the addition was entered in the ledger.
    EXPECT_EQ(api->AddRefUnsafe(list.get(), nullptr), S_OK);
    EXPECT_EQ(api->ReleaseUnsafe(list.get(), nullptr), S_OK);
}

// A generator is a separate object with its own identity and its own single reference, not another
// face of the proxy. A host that queries twice therefore holds two generators and must release
// both.
TEST_F(GlobalApi, EachQueryForAGeneratorMakesANewOne)
{
    Held<IObjectGenerator_ZQ> a, b;
    ASSERT_EQ(comtest::Query(api.get(), IID_IObjectGenerator_ZQ, a.out()), S_OK);
    ASSERT_EQ(comtest::Query(api.get(), IID_IObjectGenerator_ZQ, b.out()), S_OK);
    EXPECT_NE(comtest::Identity(a.get()), comtest::Identity(b.get()));
    EXPECT_EQ(RefCount(a.get()), 1u);
    Held<IUnknown> made;
    EXPECT_EQ(a->Create(const_cast<LPSTR>("MapUnkn_ZQ"), made.out()), S_OK);
    // Handing out generators leaves the proxy's own identity alone: its IUnknown is still the
    // pointer that the host holds.
    EXPECT_EQ(comtest::Identity(api.get()), static_cast<IUnknown*>(api.get()));
    EXPECT_EQ(api->QueryInterface(IID_IGlobalAPI_WQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    comtest::ExpectNoInterface(api.get(), IID_IQVObjGenerator);
}

TEST_F(GlobalApi, TheNewestObjectIsTheModulesCurrentOne)
{
    // A plain pointer without a reference, kept for comparing addresses once the module has moved
    // on to the second object; the fixture's api keeps the first one alive meanwhile.
    WqApiComProxy* pFirst = module.spCurrent;
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(RefCount(api.get()), 2u) << "the host's reference and the module's";
    Held<IGlobalAPI_WQ> second;
    ASSERT_EQ(NewComTarget<WqApiComProxy>(IID_IGlobalAPI_WQ, second.outv()), S_OK);
    EXPECT_NE(module.spCurrent.p, pFirst);
    // The module let go of the first proxy when the second announced itself, so the count falls
    // from 2 to 1 and the second now has the 2.
    EXPECT_EQ(RefCount(api.get()), 1u) << "the first keeps only its host's reference";
    EXPECT_EQ(RefCount(second.get()), 2u);
}

TEST_F(GlobalApi, TechnologiesByExactName)
{
    Held<ITechnology_ZQ> technology;
    ASSERT_EQ(api->GetTechnology(const_cast<LPSTR>("ZQ"), technology.out()), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(technology->GetTechnologyName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "ZQ");
    SysFreeString(name);
    // Case, a trailing blank, other names and the empty string are all refused: the name is
    // compared whole, with no trimming or folding.
    for (const char* pszName : {"zq", "ZQ ", "Ogre", "OCCT", ""}) {
        SCOPED_TRACE(pszName);
        ITechnology_ZQ* pOut = &module.technology;
        EXPECT_EQ(api->GetTechnology(const_cast<LPSTR>(pszName), &pOut), E_NOINTERFACE);
    }
    // A known name with no output asked for is a plain success, whereas a null name is refused as
    // a missing parameter.
    EXPECT_EQ(api->GetTechnology(const_cast<LPSTR>("ZQ"), nullptr), S_OK);
    ITechnology_ZQ* pOut = nullptr;
    EXPECT_EQ(api->GetTechnology(nullptr, &pOut), DISP_E_PARAMNOTOPTIONAL);
    // The technology is answered by the linked module and not by the proxy itself, so the same
    // name that succeeded above fails once the link is gone.
    ControlModuleLink::Set(nullptr);
    EXPECT_EQ(api->GetTechnology(const_cast<LPSTR>("ZQ"), &pOut), E_NOINTERFACE) << "no module, no technology";
}

TEST_F(GlobalApi, LaunchesTheExplorerOnObjectsOfTheSystemOnly)
{
    // Two wrapped entities play the model and the view. The casts below only change the pointer
    // type, which is enough because the call looks for the internal object behind each interface.
    Held<ISection> model, view;
    ASSERT_EQ(comtest::Query(new EntityOI(new Entity("Mesh")), IID_ISection, model.out()), S_OK);
    ASSERT_EQ(comtest::Query(new EntityOI(new Entity("Line")), IID_ISection, view.out()), S_OK);
    auto* pModel = reinterpret_cast<IModel*>(model.get());
    auto* pView = reinterpret_cast<IView*>(view.get());
    comtest::CountingFake<IUnknown> foreign;  // another component's object: no internal identifier
    auto* pStranger = reinterpret_cast<IView*>(&foreign);
    EXPECT_EQ(api->LaunchExplorer(nullptr, pView), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(api->LaunchExplorer(pModel, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Null arguments and foreign objects get different codes: a missing parameter in the first
    // case, E_UNEXPECTED in the second, whichever of the two positions holds the stranger.
    EXPECT_EQ(api->LaunchExplorer(pModel, pStranger), E_UNEXPECTED);
    EXPECT_EQ(api->LaunchExplorer(reinterpret_cast<IModel*>(&foreign), pView), E_UNEXPECTED);
    EXPECT_TRUE(module.launches.empty());
    EXPECT_EQ(api->LaunchExplorer(pModel, pView), S_OK);
    ASSERT_EQ(module.launches.size(), 1u);
    // What reaches the module is the CObject behind each interface, model first and view second,
    // rather than the interface pointers the host passed.
    EXPECT_EQ(module.launches[0].first, GetObjectIntern<CObject>(model.get()));
    EXPECT_EQ(module.launches[0].second, GetObjectIntern<CObject>(view.get()));
    ControlModuleLink::Set(nullptr);
    EXPECT_EQ(api->LaunchExplorer(pModel, pView), E_UNEXPECTED) << "no control module";
}

TEST_F(GlobalApi, CoreContextAndInitialisationContext)
{
    Held<IDictionary_ZQ> a, b;
    ASSERT_EQ(api->GetCoreContext(a.out()), S_OK);
    ASSERT_EQ(api->GetCoreContext(b.out()), S_OK);
    EXPECT_EQ(a.get(), b.get()) << "one core context";
    EXPECT_EQ(api->GetCoreContext(nullptr), S_OK);
    // Starts as a non-null pointer that is never dereferenced, so the null found afterwards must
    // have been written by the call, which succeeds without giving a context.
    IControlInitialisationContext_WQ* pContext = reinterpret_cast<IControlInitialisationContext_WQ*>(&module);
    EXPECT_EQ(api->LockInitialisationContext(&pContext), S_OK);
    EXPECT_EQ(pContext, nullptr);
    EXPECT_EQ(api->LockInitialisationContext(nullptr), S_OK);
}

}  // namespace
