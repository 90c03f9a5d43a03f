#include <gtest/gtest.h>

#include "control/core/DynaModuleSolvix.h"
#include "platform/com/CComPtr.h"
#include "platform/com/IDispatch.h"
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
    ASSERT_EQ(pTechnology->QueryInterface(IID_IUnknown, &pvUnknown), S_OK);
    EXPECT_EQ(pvUnknown, pv);

    BSTR name = nullptr;
    EXPECT_EQ(pTechnology->GetTechnologyName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "ZQ");
    SysFreeString(name);
    EXPECT_EQ(pTechnology->GetTechnologyName(nullptr), S_OK);
    IUnknown* pUnk = nullptr;
    EXPECT_EQ(pTechnology->GetInterface2(0, 0, nullptr, nullptr, &pUnk), E_NOINTERFACE);

    while (dynaModuleControl.GetRefCount() > 1)
        pTechnology->Release();
    EXPECT_EQ(pTechnology->Release(), 1u);
    EXPECT_EQ(dynaModuleControl.GetRefCount(), 1u);
}

// A host's number is never taken for a function to call: every form of the call is refused.
TEST(DynaModuleSolvix_Com, ApplicationCallbackGivenAsANumberIsRefused)
{
    void* pv = nullptr;
    ASSERT_EQ(dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, &pv), S_OK);
    auto* pTechnology = static_cast<ITechnology_ZQ*>(pv);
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

}  // namespace
