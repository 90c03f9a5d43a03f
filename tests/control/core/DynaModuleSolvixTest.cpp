/*
 * Exercises the one module object, dynaModuleControl, directly in the test's process, with no
 * registration or activation in between. The tests cover its technology interface and reference
 * count, the queries it answers with new generators, and the way a global-API object finds the
 * control through it. The tests share this object, so the references they take from QueryInterface
 * are given back on the way out. Only the link test needs the application started, and it calls
 * InitInstance before asking for the link.
 */
#include <gtest/gtest.h>

#include "control/core/DynaModuleSolvix.h"
#include "control/core/SolvixApp.h"
#include "platform/com/CComPtr.h"
#include "platform/com/IDispatch.h"
#include "control/objects/ComTarget.h"
#include "control/objects/WqApiComProxy.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"

namespace {

using ZQ::dynaModuleControl;

TEST(DynaModuleSolvix_Com, TechnologyPartIsItsIdentityAndItsCountNeverFallsBelowOne)
{
    void* pv = nullptr;
    EXPECT_EQ(dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(dynaModuleControl.QueryInterface(IID_IDispatch, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    ASSERT_EQ(dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, &pv), S_OK);
    auto* pTechnology = static_cast<ITechnology_ZQ*>(pv);
    void* pvUnknown = nullptr;
    // COM identity: asking the technology part for IUnknown must give the very pointer it was
    // asked through, because hosts compare IUnknown pointers to tell objects apart.
    ASSERT_EQ(pTechnology->QueryInterface(IID_IUnknown, &pvUnknown), S_OK);
    EXPECT_EQ(pvUnknown, pv);

    BSTR name = nullptr;
    EXPECT_EQ(pTechnology->GetTechnologyName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "ZQ");
    // The name is a BSTR the caller owns, so it is freed here. A null out pointer, tried next, is
    // accepted with S_OK, whereas QueryInterface above refuses one.
    SysFreeString(name);
    EXPECT_EQ(pTechnology->GetTechnologyName(nullptr), S_OK);
    IUnknown* pUnk = nullptr;
    EXPECT_EQ(pTechnology->GetInterface2(0, 0, nullptr, nullptr, &pUnk), E_NOINTERFACE);

    // Drops every reference but one, then releases once more: the answer is 1 and not 0, so a host
    // that releases too often cannot end the module. The loop relies on Release lowering the count
    // while it is above one.
    while (dynaModuleControl.GetRefCount() > 1)
        pTechnology->Release();
    EXPECT_EQ(pTechnology->Release(), 1u);
    EXPECT_EQ(dynaModuleControl.GetRefCount(), 1u);
}

// A host's number is never taken for a function to call: a number that no typed registration gave is refused
// (ControlEventsTest shows a registered callback reaching its control).
TEST(DynaModuleSolvix_Com, ApplicationCallbackGivenAsANumberIsRefused)
{
    void* pv = nullptr;
    ASSERT_EQ(dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, &pv), S_OK);
    auto* pTechnology = static_cast<ITechnology_ZQ*>(pv);
    // Null and real pointers are paired with zero and non-zero numbers. Even a pair with both
    // halves set, such as pTechnology with 0x1000, is refused.
    const struct {
        ITechnology_ZQ* func;
        LONGLONG obj;
    } cases[] = {{nullptr, 0}, {nullptr, 0x1000}, {pTechnology, 0}, {pTechnology, 0x1000}, {pTechnology, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(pTechnology->SetTechnologyToAppCallback(c.func, c.obj), DISP_E_PARAMNOTOPTIONAL);
    pTechnology->Release();
}

TEST(DynaModuleSolvix_Queries, AnswersOnlyWhatItHandles)
{
    // A default query names no interface to look for, so it finds none.
    ZQ::QC query;
    EXPECT_EQ(dynaModuleControl.GetInterface(query), E_NOINTERFACE);
    EXPECT_TRUE(dynaModuleControl.HasRegisteredUsers());
    ZQ::QC import;
    import.m_nType = ZQ::DynaModuleSolvix::kImportType;
    import.m_nCode = ZQ::DynaModuleSolvix::kImportCode;
    EXPECT_FALSE(dynaModuleControl.Execute(import));  // no object
    ZQ::QC other;
    other.m_nType = 4;
    EXPECT_FALSE(dynaModuleControl.Execute(other));
    EXPECT_EQ(dynaModuleControl.Upgrade(nullptr), nullptr);
}

TEST(DynaModuleSolvix_Queries, EveryGeneratorQueryGetsANewGeneratorWithOneReference)
{
    for (const IID* pIID : {&IID_IQVObjGenerator, &IID_IObjectGenerator_ZQ}) {
        // Both queries hold their generators at the same time. Were the first released before the
        // second was made, a new object could reuse its address and the comparison would prove
        // nothing.
        ZQ::QC first(&ZQ::DMID_SOLVIX, pIID);
        ZQ::QC second(&ZQ::DMID_SOLVIX, pIID);
        ASSERT_EQ(dynaModuleControl.GetInterface(first), S_OK);
        ASSERT_EQ(dynaModuleControl.GetInterface(second), S_OK);
        ASSERT_NE(first.m_pInterface, nullptr);
        EXPECT_NE(first.m_pInterface, second.m_pInterface);
        // A count of 0 after one Release shows that the query held the sole reference; it also
        // frees the generator.
        for (void* pv : {first.m_pInterface, second.m_pInterface})
            EXPECT_EQ(static_cast<IUnknown*>(pv)->Release(), 0u);
    }
    // The technology part is reached through QueryInterface on the module, not through a query:
    // GetInterface refuses it and leaves the pointer null.
    ZQ::QC technology(&ZQ::DMID_SOLVIX, &IID_ITechnology_ZQ);
    EXPECT_EQ(dynaModuleControl.GetInterface(technology), E_NOINTERFACE);
    EXPECT_EQ(technology.m_pInterface, nullptr);
}

// The module is the creatable objects' link to the control: the global-API object finds the technology "ZQ"
// through it, and the module keeps the most recent global-API object.
TEST(DynaModuleSolvix_Link, TheGlobalApiReachesTheControlThroughTheModule)
{
    ASSERT_TRUE(ZQ::theApp.InitInstance());
    ASSERT_EQ(ZQ::ControlModuleLink::Get(), &dynaModuleControl);
    CComPtr<IGlobalAPI_WQ> spFirst;
    ASSERT_EQ(ZQ::NewComTarget<ZQ::WqApiComProxy>(IID_IGlobalAPI_WQ, reinterpret_cast<void**>(spFirst.Receive())),
              S_OK);
    // A plain pointer, good for comparing only. spFirst keeps the first object alive, so the
    // second cannot turn up at the same address.
    ZQ::WqApiComProxy* pHeld = dynaModuleControl.GetApiComProxy();
    ASSERT_NE(pHeld, nullptr);
    CComPtr<IGlobalAPI_WQ> spSecond;
    ASSERT_EQ(ZQ::NewComTarget<ZQ::WqApiComProxy>(IID_IGlobalAPI_WQ, reinterpret_cast<void**>(spSecond.Receive())),
              S_OK);
    EXPECT_NE(dynaModuleControl.GetApiComProxy(), pHeld);

    ITechnology_ZQ* pTechnology = nullptr;
    char name[] = "ZQ";
    ASSERT_EQ(spSecond->GetTechnology(name, &pTechnology), S_OK);
    void* pv = nullptr;
    ASSERT_EQ(dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, &pv), S_OK);
    EXPECT_EQ(pv, pTechnology);
    // GetTechnology and QueryInterface each handed out a reference to the same object, so it is
    // released twice.
    pTechnology->Release();
    static_cast<ITechnology_ZQ*>(pv)->Release();
    EXPECT_FALSE(dynaModuleControl.LaunchExplorer(nullptr, nullptr));
    EXPECT_STREQ(dynaModuleControl.ExpandModelPath("C:\\a.mzq"), "C:\\a.mzq");
}

}  // namespace
