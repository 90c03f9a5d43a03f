/*
 * Checks how requests find their way between modules. A test hands a query, command, operation or
 * named command to the plain sender; the base class looks up the module whose identifier the
 * request carries and passes the request on. The fake target answers requests addressed to it or
 * to nobody in particular and leaves the others to the base class. Results come back in the
 * request itself, so the tests read its fields together with the target's counters.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/QC.h"

namespace ZQ {
namespace {

constexpr IID IID_FakeBugger = platform::MakeGUID("7A7E9C2E-1D3F-4C55-8E0B-3F2A9D6C1B01");
constexpr int kDebuggerCode = 13;
constexpr int kStreamCommand = 5;
constexpr int kStreamCommand2 = 25;
constexpr char kStreamName[] = "Dump2D";

// A debugging sink that counts its references.
class FakeSink : public IUnknown {
public:
    // Gives itself out for whatever identifier is asked, with a reference added for the caller as
    // COM requires.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // Reaching zero deletes nothing, because the sink is a member of the fake module and lives as
    // long as it does.
    ULONG Release() override { return --m_nRefs; }

    ULONG m_nRefs = 0;
};

// A stand-in for the geometry model module: answers the debugger query, the stream-name query, the named
// command "Echo" and the operation "Ping"; everything else goes to the base.
class FakeGeomModule : public DynaModule {
public:
    FakeGeomModule() : DynaModule(&DMID_GEOM, 1) {}

    long GetInterface(QC& qc) override
    {
        if (!IsMine(qc.m_pModule))
            return DynaModule::GetInterface(qc);
        // Counted before the checks, so that a refused query still shows it arrived here.
        ++m_nQueries;
        if (!qc.m_pIID || *qc.m_pIID != IID_FakeBugger || qc.m_nCode != kDebuggerCode)
            return E_NOINTERFACE;
        // This reference belongs to the caller, who has to release the interface.
        m_sink.AddRef();
        qc.m_pInterface = &m_sink;
        return S_OK;
    }

    bool Execute(QC& qc) override
    {
        if (!IsMine(qc.m_pModule))
            return DynaModule::Execute(qc);
        // The size includes the terminating zero: Dump2D needs 7 bytes. A smaller buffer is
        // refused before anything is written.
        if (qc.m_nCommand != kStreamCommand || qc.m_nCommand2 != kStreamCommand2 || !qc.m_bFlag ||
            qc.m_nBufferSize < static_cast<int>(sizeof kStreamName))
            return false;
        std::memcpy(qc.m_pszBuffer, kStreamName, sizeof kStreamName);
        return true;
    }

    bool Execute(GUID* pModule, char* pszName, Dictionary& entries) override
    {
        if (!IsMine(pModule))
            return DynaModule::Execute(pModule, pszName, entries);
        CString strWhat;
        // A wrong name or a missing entry ends the call before the dictionary is changed.
        if (std::strcmp(pszName, "Echo") != 0 || !entries.GetString("What", strWhat))
            return false;
        entries.SetString("Reply", strWhat);
        return true;
    }

    bool Execute(OpC& op) override
    {
        if (!IsMine(op.m_pModule))
            return DynaModule::Execute(op);
        op.m_bFlag = op.m_strOperation == "Ping";
        return op.m_bFlag;
    }

    FakeSink m_sink;
    int m_nQueries = 0;

private:
    // Without a target, the module that received the call is the one meant. Identifiers are
    // compared by value, so a copy of the GUID matches as well.
    static bool IsMine(const GUID* pModule) { return !pModule || *pModule == DMID_GEOM; }
};

class ModuleRouting : public ::testing::Test {
protected:
    DynaModule m_sender{&DMID_PLEXIM, 2};
    // Held by pointer so that a test can destroy the module early and see that it is no longer
    // found.
    std::unique_ptr<FakeGeomModule> m_pGeom = std::make_unique<FakeGeomModule>();
};

TEST_F(ModuleRouting, AnsweredQueryReturnsZeroAndTheInterface)
{
    QC qc(&DMID_GEOM, &IID_FakeBugger);
    qc.m_pRequester = this;
    qc.m_nCode = kDebuggerCode;
    EXPECT_EQ(m_sender.GetInterface(qc), 0);
    EXPECT_EQ(qc.m_pInterface, &m_pGeom->m_sink);
    EXPECT_EQ(m_pGeom->m_sink.m_nRefs, 1u);
    // Returns the reference that the answering module added.
    static_cast<IUnknown*>(qc.m_pInterface)->Release();
}

TEST_F(ModuleRouting, UnansweredQueryReturnsNonZeroAndNoInterface)
{
    QC qc(&DMID_GEOM, &IID_FakeBugger);
    // The fake refuses this code, but the query count of 1 below proves that the request was
    // routed and not dropped on the way.
    qc.m_nCode = kDebuggerCode + 1;
    EXPECT_NE(m_sender.GetInterface(qc), 0);
    EXPECT_EQ(qc.m_pInterface, nullptr);
    EXPECT_EQ(m_pGeom->m_nQueries, 1);
}

TEST_F(ModuleRouting, MissingModuleAnswersNothing)
{
    // If the module existed, the calls below would test a refusal instead of an absent target.
    ASSERT_EQ(DynaModule::FindModule(DMID_SOLVIX), nullptr);
    QC qc(&DMID_SOLVIX, &IID_FakeBugger);
    qc.m_nCode = kDebuggerCode;
    EXPECT_EQ(m_sender.GetInterface(qc), E_NOINTERFACE);
    EXPECT_FALSE(m_sender.Execute(qc));
    OpC op(&DMID_SOLVIX, "View", "Ping");
    EXPECT_FALSE(m_sender.Execute(op));
    // A request for an absent module must not end up at a different one.
    EXPECT_EQ(m_pGeom->m_nQueries, 0);

    // Once removed, the fake module answers no more either.
    m_pGeom.reset();
    QC again(&DMID_GEOM, &IID_FakeBugger);
    again.m_nCode = kDebuggerCode;
    EXPECT_NE(m_sender.GetInterface(again), 0);
    EXPECT_EQ(DynaModule::FindModule(DMID_GEOM), nullptr);
}

TEST_F(ModuleRouting, QueryWithoutTargetGoesToTheReceivingModule)
{
    QC qc(nullptr, &IID_FakeBugger);
    qc.m_nCode = kDebuggerCode;
    EXPECT_NE(m_sender.GetInterface(qc), 0);  // the sender itself answers nothing
    // The same request succeeds when given to the fake directly, since a null target means the
    // receiver.
    EXPECT_EQ(m_pGeom->GetInterface(qc), 0);
    static_cast<IUnknown*>(qc.m_pInterface)->Release();

    QC self(&DMID_PLEXIM, &IID_FakeBugger);
    EXPECT_NE(m_sender.GetInterface(self), 0);  // addressed to itself: no loop, not handled
}

TEST_F(ModuleRouting, CommandsOperationsAndNamedCommandsReachTheTarget)
{
    char aBuffer[80] = {};
    QC qc(&DMID_GEOM);
    qc.m_nCommand = kStreamCommand;
    qc.m_nCommand2 = kStreamCommand2;
    qc.m_bFlag = true;
    qc.m_pszBuffer = aBuffer;
    // The whole array size is passed, which leaves ample room for the 7 bytes that the fake
    // copies.
    qc.m_nBufferSize = sizeof aBuffer;
    EXPECT_TRUE(m_sender.Execute(qc));
    EXPECT_STREQ(aBuffer, kStreamName);

    OpC op(&DMID_GEOM, "PrPoint", "Ping");
    EXPECT_TRUE(m_sender.Execute(op));
    EXPECT_TRUE(op.m_bFlag);
    op.m_strOperation = "ping";  // names compare exactly
    EXPECT_FALSE(m_sender.Execute(op));

    Dictionary entries;
    entries.SetString("What", "Mesh");
    // The named command takes non-const pointers for target and name, so both are modifiable local
    // copies.
    GUID target = DMID_GEOM;
    char szName[] = "Echo";
    EXPECT_TRUE(m_sender.Execute(&target, szName, entries));
    CString strReply;
    EXPECT_TRUE(entries.GetString("Reply", strReply));
    EXPECT_EQ(strReply, "Mesh");
}

TEST_F(ModuleRouting, ModulesNamedAfterConstructionAndTheirUsers)
{
    auto pControl = std::make_unique<DynaModule>();
    // A module constructed without an identifier cannot be found until SetId gives it one.
    EXPECT_EQ(DynaModule::FindModule(DMID_SOLVIX), nullptr);
    pControl->SetId(&DMID_SOLVIX);
    EXPECT_EQ(DynaModule::FindModule(DMID_SOLVIX), pControl.get());

    EXPECT_TRUE(m_pGeom->AddUser(pControl.get()));
    // Repeated and null users are refused, so a single entry remains, and the destruction of
    // pControl below brings the count to 0.
    EXPECT_FALSE(m_pGeom->AddUser(pControl.get()));
    EXPECT_FALSE(m_pGeom->AddUser(nullptr));
    EXPECT_TRUE(m_pGeom->IsUser(pControl.get()));
    pControl.reset();  // a destroyed module is nobody's user any more
    EXPECT_EQ(m_pGeom->GetUserCount(), 0);
    EXPECT_EQ(DynaModule::FindModule(DMID_SOLVIX), nullptr);
}

}  // namespace
}  // namespace ZQ
