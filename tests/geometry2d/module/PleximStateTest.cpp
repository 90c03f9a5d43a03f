/*
 * Tests how the library's state connects to a debugging sink and an object generator and what it
 * then does with them. Connecting tries the direct route first, through class factories for the
 * control's model and generator, and falls back to the geometry and control modules. The fakes
 * record queries, attached streams and reference counts; a test installs the pieces its route
 * needs, drives the state, and often destroys it to see the counts return to zero. The state
 * releases what it holds when it is destroyed, so the fakes must outlive it.
 */
#include "generation/Generation.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Elemt.h"
#include "platform/win/DebugOutput.h"
#include "tests/geometry2d/module/ControlFakes.h"

namespace ZQ::test {
namespace {

using Strings = std::vector<std::string>;

// Reads the global state and module object, not a fresh state, so a test that changes them earlier
// in the same process would break it.
TEST(PleximLoad, FreshStateHasTheDefaultSettings)
{
    EXPECT_EQ(theStatePlexim.m_nDigits, 4);
    EXPECT_EQ(theStatePlexim.m_nSnapDist[0], 7);
    EXPECT_EQ(theStatePlexim.m_nSnapDist[1], 5);
    EXPECT_TRUE(theStatePlexim.m_sUnits.IsEmpty());
    EXPECT_TRUE(theStatePlexim.m_sStreamName.IsEmpty());
    EXPECT_EQ(theStatePlexim.m_pModel, nullptr);
    EXPECT_EQ(theStatePlexim.m_pDebugger, nullptr);
    EXPECT_EQ(theStatePlexim.m_pGenerator, nullptr);
    EXPECT_FALSE(theStatePlexim.m_bDumpLocked);
    EXPECT_TRUE(theStatePlexim.m_bTryDirect);
    EXPECT_EQ(*dynaModulePlexim.GetId(), DMID_PLEXIM);
    EXPECT_EQ(dynaModulePlexim.GetConfiguration(), 2);
    EXPECT_FALSE(dynaModulePlexim.IsStarted());
}

TEST(PleximLoad, InitPleximDllTwiceJoinsTheChainOnce)
{
    InitPleximDll();
    InitPleximDll();
    // A class record lives in the library itself (a global of it may be copied into the program).
    const HINSTANCE hLibrary = platform::ModuleOfAddress(RUNTIME_CLASS(Elemt));
    // Each entry whose handle is this library's adds 1, so a second call that joined the chain
    // again would give 2.
    int nEntries = 0;
    for (const CDynLinkLibrary* pEntry : platform::DynLinkLibraries())
        nEntries += pEntry->m_hModule == hLibrary;
    EXPECT_EQ(nEntries, 1);
    EXPECT_NE(CRuntimeClass::FromName("Elemt"), nullptr);
}

// The state holds one reference on each interface: a copy would share them without references of its own.
static_assert(!std::is_copy_constructible_v<PleximState> && !std::is_copy_assignable_v<PleximState>);

TEST(PleximState_Streams, NamesOfThe3DAnd2DStreams)
{
    EXPECT_EQ(PleximState::GetStreamName(true), "Dump");
    EXPECT_EQ(PleximState::GetStreamName(false), "Dump2D");
}

// A fresh state with the stand-ins it may reach; each test installs those its route needs.
class PleximStateRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous sink is kept for TearDown. The lambda captures the fixture, so it must not
        // stay installed once the fixture is gone.
        m_previousSink = platform::SetDebugSink([this](const std::string& s) { m_debugOutput.push_back(s); });
    }
    void TearDown() override { platform::SetDebugSink(m_previousSink); }

    // The geometry model module, answering the sink and the generator.
    FakeModule& InstallGeometryModule(bool bWithSink = true, bool bWithGenerator = true)
    {
        // On a repeated call the new module is built before the assignment destroys the old one,
        // so for a moment two fakes carry the same identifier. A null sink or generator makes the
        // fake answer E_NOINTERFACE for it.
        m_pGeometry = std::make_unique<FakeModule>(&DMID_GEOM);
        m_pGeometry->m_pSink = bWithSink ? &m_sink : nullptr;
        m_pGeometry->m_pGenerator = bWithGenerator ? &m_generator : nullptr;
        m_pGeometry->m_sCurrentStream = "Dump2D";
        return *m_pGeometry;
    }
    // The control's model object and object generator, registered in process.
    void InstallControlClasses(bool bWithGenerator = true)
    {
        // The cast picks one base: the fake model derives from IUnknown twice, and a plain
        // conversion would be ambiguous.
        m_pModelFactory = std::make_unique<FakeFactory>(CLSID_model, static_cast<IModelEx*>(&m_model));
        if (bWithGenerator)
            m_pGeneratorFactory = std::make_unique<FakeFactory>(CLSID_QVObjGenerator, &m_generator);
    }

    FakeDebugger m_sink;
    FakeGenerator m_generator;
    FakeSection m_section;
    FakeModel m_model{&m_sink};
    // Declared after the objects they hand out, so the factories are revoked before those objects
    // are destroyed.
    std::unique_ptr<FakeFactory> m_pModelFactory;
    std::unique_ptr<FakeFactory> m_pGeneratorFactory;
    std::unique_ptr<FakeModule> m_pGeometry;
    std::unique_ptr<FakeModule> m_pControl;
    Strings m_debugOutput;
    platform::DebugSink m_previousSink;
    std::unique_ptr<PleximState> m_pState = std::make_unique<PleximState>();  // gone before the stand-ins
};

TEST_F(PleximStateRoutes, WithNothingToReachEverythingStaysEmpty)
{
    PleximState& state = *m_pState;
    EXPECT_FALSE(state.Init(nullptr));
    // A failed direct route leaves this one line in the debug output; a successful one leaves
    // none.
    EXPECT_EQ(m_debugOutput, Strings{"GetDebugInterfaces() failed. Trying directly...\n"});
    EXPECT_EQ(state.GetDbg(nullptr), nullptr);
    EXPECT_EQ(state.GetGenerator(nullptr), nullptr);
    // With no sink these calls must return quietly, and with no module to ask, the current stream
    // name is empty.
    state.Dump();
    state.BeginDump();
    state.BeginSession();
    state.Set3DPush(false);
    state.PopStream();
    EXPECT_EQ(state.GetCurStreamName(), "");

    // The pointer starts out non-null to show that a failing Create overwrites it with null. A
    // null output address must be tolerated too.
    IUnknown* pObject = &m_section;
    state.Create(eObjTypeLineStrip, &pObject);
    EXPECT_EQ(pObject, nullptr);
    state.Create(eObjTypeLineStrip, nullptr);
}

TEST_F(PleximStateRoutes, ModuleRouteTakesSinkAndGeneratorFromTheGeometryModel)
{
    // No class factories are registered, so the direct route fails and the geometry module
    // supplies both interfaces.
    FakeModule& geometry = InstallGeometryModule();
    PleximState& state = *m_pState;
    ASSERT_TRUE(state.Init("Mine"));
    EXPECT_EQ(state.m_pDebugger, &m_sink);
    EXPECT_EQ(state.m_pGenerator, &m_generator);
    EXPECT_EQ(state.m_pModel, nullptr);
    EXPECT_EQ(m_sink.m_attached, Strings{"Mine"});

    // The sink query carries the requester and the code 13; the generator query went to the control's module
    // first, which is not there.
    ASSERT_EQ(geometry.m_queries.size(), 2u);
    EXPECT_EQ(geometry.m_queries[0].iid, IID_I3DBugger);
    EXPECT_EQ(geometry.m_queries[0].pRequester, &state);
    EXPECT_EQ(geometry.m_queries[0].nCode, 13);
    EXPECT_EQ(geometry.m_queries[1].iid, IID_IQVObjGenerator);

    // Connected: later calls only attach the stream asked for, or the current one.
    EXPECT_EQ(state.GetDbg(nullptr), &m_sink);
    EXPECT_EQ(m_sink.m_attached, (Strings{"Mine", "Dump2D"}));
    EXPECT_EQ(geometry.m_queries.size(), 2u);
    // GetDbg hands out the pointer without a reference of its own: the count is still 1 after it,
    // and callers must not release the result.
    EXPECT_EQ(m_sink.m_nRefs, 1u);
    EXPECT_EQ(m_generator.m_nRefs, 1u);

    m_pState.reset();
    EXPECT_EQ(m_sink.m_nRefs, 0u);
    EXPECT_EQ(m_generator.m_nRefs, 0u);
}

TEST_F(PleximStateRoutes, ModuleRoutePrefersTheControlsGenerator)
{
    // The geometry module offers just the sink here, so the generator has to come from the
    // control's module.
    FakeModule& geometry = InstallGeometryModule(true, false);
    FakeGenerator controlGenerator;
    m_pControl = std::make_unique<FakeModule>(&DMID_SOLVIX);
    m_pControl->m_pGenerator = &controlGenerator;
    m_pState->m_bTryDirect = false;

    ASSERT_TRUE(m_pState->Init("S"));
    EXPECT_EQ(m_pState->m_pGenerator, &controlGenerator);
    // The one query is for the sink; once the control's module has answered, the geometry module
    // is not asked for a generator.
    EXPECT_EQ(geometry.m_queries.size(), 1u);
    EXPECT_TRUE(m_debugOutput.empty());  // the direct route was not tried
    // The state holds a reference on the local controlGenerator, which dies at the end of this
    // test, before the fixture's own state would.
    m_pState.reset();
}

TEST_F(PleximStateRoutes, ModuleRouteFailsWithoutSinkOrGenerator)
{
    struct Case {
        bool bSink;
        bool bGenerator;
    };
    // Either interface missing fails the whole Init, and no stream is attached. In the second case
    // the sink was obtained before the generator turned out to be missing, so its reference has to
    // be given back.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        InstallGeometryModule(c.bSink, c.bGenerator);
        auto pState = std::make_unique<PleximState>();
        EXPECT_FALSE(pState->Init("S")) << c.bSink;
        EXPECT_TRUE(m_sink.m_attached.empty());
        pState.reset();
        EXPECT_EQ(m_sink.m_nRefs, 0u);
    }
}

TEST_F(PleximStateRoutes, ModuleThatFailsYetAnswersGetsItsReferenceBack)
{
    // The fake hands out the sink with a reference added and then returns E_FAIL. The state must
    // release that pointer despite the failure code; the count is checked while the state is still
    // alive.
    InstallGeometryModule().m_bFailWithAnswer = true;
    EXPECT_FALSE(m_pState->Init("S"));
    EXPECT_EQ(m_pState->m_pDebugger, nullptr);
    EXPECT_EQ(m_sink.m_nRefs, 0u);
}

TEST_F(PleximStateRoutes, DirectRouteReachesTheControlThroughItsClassFactories)
{
    InstallControlClasses();
    // Installed only to show that it is not asked when the direct route succeeds.
    FakeModule& geometry = InstallGeometryModule();
    PleximState& state = *m_pState;
    ASSERT_TRUE(state.Init("First"));
    // The two bases of the fake model lie at different addresses, so the comparison needs the
    // IModel one.
    EXPECT_EQ(state.m_pModel, static_cast<IModel*>(&m_model));
    EXPECT_EQ(state.m_pDebugger, &m_sink);
    EXPECT_EQ(state.m_pGenerator, &m_generator);
    EXPECT_TRUE(geometry.m_queries.empty());
    EXPECT_EQ(m_model.m_nRefs, 1u);  // the IModelEx reference was given back
    EXPECT_TRUE(m_debugOutput.empty());

    // Connected directly: nothing more happens, not even for another stream.
    EXPECT_EQ(state.GetDbg("Other"), &m_sink);
    EXPECT_EQ(m_sink.m_attached, Strings{"First"});

    m_pState.reset();
    EXPECT_EQ(m_model.m_nRefs, 0u);
    EXPECT_EQ(m_sink.m_nRefs, 0u);
    EXPECT_EQ(m_generator.m_nRefs, 0u);
}

TEST_F(PleximStateRoutes, DirectRouteWithoutGeneratorFallsBackToTheModules)
{
    // The model is reachable but its generator is not. The half-made direct connection is undone,
    // the model released, and the modules then supply both interfaces.
    InstallControlClasses(false);
    InstallGeometryModule();
    ASSERT_TRUE(m_pState->Init("S"));
    EXPECT_EQ(m_pState->m_pModel, nullptr);
    EXPECT_EQ(m_model.m_nRefs, 0u);  // released on the failing path
    EXPECT_EQ(m_debugOutput.size(), 1u);
    m_pState.reset();
}

TEST_F(PleximStateRoutes, ModelWithoutModelInterfaceLeavesTheStateUnconnected)
{
    InstallControlClasses();
    // The model still answers IModelEx, so the route fails midway with that reference in hand. No
    // module is installed to fall back on.
    m_model.m_bAnswerModel = false;
    EXPECT_FALSE(m_pState->Init("S"));
    EXPECT_EQ(m_pState->m_pDebugger, nullptr);
    EXPECT_EQ(m_model.m_nRefs, 0u);
    m_pState.reset();
    EXPECT_EQ(m_generator.m_nRefs, 0u);
}

TEST_F(PleximStateRoutes, CreateGoesThroughTheGenerator)
{
    InstallGeometryModule();
    IUnknown* pObject = nullptr;
    // There is no Init before this: Create connects the state on demand.
    m_pState->Create(eObjTypeArc, &pObject);
    EXPECT_EQ(pObject, static_cast<ISection*>(&m_generator.m_product));
    EXPECT_EQ(m_generator.m_created, std::vector<EObjectType>{eObjTypeArc});
    // The created object comes with a reference that belongs to the caller.
    pObject->Release();
    m_pState.reset();
}

TEST_F(PleximStateRoutes, CreateWithoutGeneratorServesPointSetsAndLineStripsFromTheModel)
{
    FakeModule& geometry = InstallGeometryModule(false, false);  // cannot connect: no generator
    geometry.m_pSection = &m_section;
    struct Case {
        EObjectType eType;
        bool bServed;
    };
    // Without a generator, point sets and line strips are requested from the geometry module as
    // ISection; arcs and lines yield null although the module could answer that interface.
    for (const Case& c : {Case{eObjTypePointSet, true}, Case{eObjTypeLineStrip, true}, Case{eObjTypeArc, false},
                          Case{eObjTypeLine, false}}) {
        // Cleared so that each case sees its own queries. The section query is looked up with
        // back(), since the attempt to connect can leave queries ahead of it.
        geometry.m_queries.clear();
        IUnknown* pObject = nullptr;
        m_pState->Create(c.eType, &pObject);
        EXPECT_EQ(pObject != nullptr, c.bServed) << c.eType;
        if (!pObject)
            continue;
        EXPECT_EQ(pObject, static_cast<ISection*>(&m_section));
        ASSERT_FALSE(geometry.m_queries.empty());
        EXPECT_EQ(geometry.m_queries.back().iid, IID_ISection);
        EXPECT_EQ(geometry.m_queries.back().nObjectType, QC::EObjectTypeToQc(c.eType));
        EXPECT_EQ(geometry.m_queries.back().pRequester, m_pState.get());
        pObject->Release();
    }
    EXPECT_EQ(m_section.m_nRefs, 0u);
}

TEST_F(PleximStateRoutes, StreamChoiceAttachesOnlyWhenItDiffersFromTheCurrentOne)
{
    FakeModule& geometry = InstallGeometryModule();
    geometry.m_sCurrentStream = "Dump";
    PleximState& state = *m_pState;

    state.Set3DPush(false);  // no sink yet: chosen, not attached
    EXPECT_EQ(state.m_sStreamName, "Dump2D");
    ASSERT_TRUE(state.Init("Dump"));
    // Init has attached "Dump"; forgetting it leaves only what the stream choices below attach.
    m_sink.m_attached.clear();

    // The name asked for, "Dump", is already current, so it is neither attached nor stored, and
    // PopStream then attaches the stored "Dump2D".
    state.Set3DPush(true);  // the current one: nothing
    EXPECT_EQ(state.m_sStreamName, "Dump2D");
    state.PopStream();
    EXPECT_EQ(m_sink.m_attached, Strings{"Dump2D"});

    // The fake module does not follow AttachStream, so the test moves the current name by hand.
    // The next two calls then find nothing to change.
    geometry.m_sCurrentStream = "Dump2D";
    state.PopStream();
    state.Set3DPush(false);
    EXPECT_EQ(m_sink.m_attached, Strings{"Dump2D"});

    state.Set3DPush(true);
    EXPECT_EQ(state.m_sStreamName, "Dump");
    EXPECT_EQ(m_sink.m_attached, (Strings{"Dump2D", "Dump"}));
    m_pState.reset();
}

TEST_F(PleximStateRoutes, CurrentStreamNameFillingTheWholeBufferIsCutToIt)
{
    FakeModule& geometry = InstallGeometryModule();
    // The fake copies with strncpy, which writes no terminator when 80 of the 100 characters fill
    // the buffer, so the state has to end the string itself.
    geometry.m_sCurrentStream = std::string(100, 's');
    EXPECT_EQ(m_pState->GetCurStreamName(), std::string(80, 's').c_str());
}

TEST_F(PleximStateRoutes, DumpingOnlyWithASinkAndUnlocked)
{
    InstallGeometryModule();
    PleximState& state = *m_pState;
    state.BeginDump();  // no Init here: no sink yet
    EXPECT_EQ(m_sink.m_nBeginDumps, 0);
    // Unlike BeginDump, BeginSession connects the state by itself, so the dump calls after it
    // reach the sink.
    state.BeginSession();
    EXPECT_EQ(m_sink.m_nSessions, 1);
    state.BeginDump();
    state.Dump();
    state.SetDumpLocked(true);
    // Locked, this call must not reach the sink: the dump count stays at 1.
    state.Dump();
    EXPECT_EQ(m_sink.m_nBeginDumps, 1);
    EXPECT_EQ(m_sink.m_nDumps, 1);
    m_pState.reset();
}

}  // namespace
}  // namespace ZQ::test
