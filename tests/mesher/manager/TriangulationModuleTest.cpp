/*
 * Drives the triangulation module from outside, by the means its siblings use: named commands with
 * a Dictionary, OpC operations and numbered QC commands. Many requests go to the geometry module
 * and carry the triangulation module's id, so routing is tested along with the work. Answers come
 * from the standalone manager's cache in the module's state, which outlives a single test; the
 * fixture therefore empties it before and after. The last part tests the state's stack of saved
 * deviations on an object of its own.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mesher/base/Triangulation.h"
#include "mesher/curves/CurveSampler.h"
#include "mesher/curves/CurveSampling.h"
#include "mesher/curves/PointSetTriangulator.h"
#include "mesher/manager/DynaModuleTriangulation.h"
#include "mesher/manager/TriangulationManager.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqmodel32/PointArrayGeometry.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineStraight.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/mesher/revolve/SorProfiles.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

// The road of a mesh as a sibling module takes it: the named command sent through its own module object.
struct Reply {
    // Whether the entry exists is kept apart from its value, so that a missing answer can be told
    // from a null one.
    bool bOk = false;
    Mesh* pMesh = nullptr;
    bool bHasMesh = false;
};

Reply Send(const GUID* pTarget, const char* pszName, Dictionary& d)
{
    Reply r;
    // Sent to the geometry module, which has to pass the command on by its target id. The casts
    // are needed because Execute takes non-const pointers.
    r.bOk = dynaModuleGeom.Execute(const_cast<GUID*>(pTarget), const_cast<char*>(pszName), d);
    r.bHasMesh = d.Has("Mesh");
    r.pMesh = static_cast<Mesh*>(d.GetPointer("Mesh"));
    return r;
}

Reply Get(Geometry* g, int nNoCaching = Dictionary::e3StateUnset, const char* pszWhat = "Mesh")
{
    Dictionary d;
    d.SetString("What", pszWhat);
    d.SetPointer("Geometry", g);
    // The entry is left out altogether when unset, so the default is tested as a caller that knows
    // nothing of it would meet it.
    if (nNoCaching != Dictionary::e3StateUnset)
        d.Set3State("NoCaching", nNoCaching);
    return Send(&DMID_TRIANGULATION, "Get", d);
}

// The manager behind the module's commands, made on demand; tests look into it to see what a
// request left in the cache.
TriangulationManager& Manager() { return *dynaModuleTriangulation.GetState().GetStandaloneTriangulationManager(true); }

class TriangulationModule : public testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget()
    {
        // The module object is global, so entries left by one test would change the counts in the
        // next.
        Manager().Clear();
        // Null arguments drop the uncached triangulator that the state may still keep aside; Clear
        // on the manager does not cover it.
        dynaModuleTriangulation.GetState().KeepUncached(nullptr, nullptr);
    }
};

// --- Geometries of every kind -----------------------------------------------------------------------------------

Geometry* MakePipe()
{
    auto* g = new PipeGeometry(new LineStraight(SMat(0, 0, 0), SMat(0, 0, 10)), 1.0);
    // Both ends are covered so that the mesh encloses a volume, as the table of kinds expects.
    g->CoverEdge(0, true);
    g->CoverEdge(1, true);
    return g;
}

Geometry* MakeSOR()
{
    auto* g = new SORGeometry;
    test::SetProfile(*g, {{2, 1}, {0, 1}});
    g->CoverEdge(0, true);
    g->CoverEdge(1, true);
    return g;
}

Geometry* MakeSweep()
{
    auto* g = new S3DGeometry;
    // The axis and the cross-section are filled in before Init, and the ends are covered last.
    g->GetAxiBase()->SetStations(test::EvenStations(2, 2.0));
    g->GetGeometry()->Create(test::kUnitSquare, true);
    g->Init(true);
    g->CoverEdge(0, true);
    g->CoverEdge(1, true);
    return g;
}

Geometry* MakeBRep()
{
    auto* g = new BRepGeometry;
    // A flat 2 by 1 rectangle, which gives the area of 2.0 expected in the table. One open patch
    // encloses nothing.
    g->SB().AddPatch(new FlatPatch(Frame(), {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0.0));
    return g;
}

Geometry* MakeMesh()
{
    auto* g = new MeshGeometry;
    Mesh* m = g->GetMesh2(true);
    // Half of a unit square, hence the area 0.5.
    m->AddTriangle(m->CreateTempVertex(0, 0, 0), m->CreateTempVertex(1, 0, 0), m->CreateTempVertex(0, 1, 0));
    return g;
}

Geometry* MakePoints()
{
    auto* g = new PointArrayGeometry;
    g->AddPoint(SMat(0, 0, 0));
    g->AddPoint(SMat(1, 2, 3));
    return g;
}

Geometry* MakeSegments()
{
    auto* g = new SegmentStripGeometry;
    g->AddPolyline({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0)});
    return g;
}

// A full circle of radius 1: a curve whose sampling must hold at least 8 points, where the
// two-point and three-point kinds need just their own.
Geometry* MakeLine() { return new LineGeometry(new LineCircle(1.0)); }

// One row of the table. The make function builds a new geometry for each test, and the Entity that
// receives it takes ownership.
struct KindCase {
    const char* name;
    std::function<Geometry*()> make;
    bool bMesh;      // a surface: "Get" answers a mesh
    bool bClosed;    // the mesh encloses a volume
    double dArea;    // the mesh's area (0: not checked)
    int nSampled;    // for samplings: the points the sampling holds at least
};

std::vector<KindCase> Kinds()
{
    // The sweep is a unit square of perimeter 4 drawn over a length of 2, plus two caps of area 1:
    // 2.0 * 4.0 + 2.0 = 10. The round kinds have no exact area to compare, since their meshes only
    // approximate the surface.
    return {
        {"Pipe", MakePipe, true, true, 0.0, 0},
        {"SOR", MakeSOR, true, true, 0.0, 0},
        {"Sweep", MakeSweep, true, true, 2.0 * 4.0 + 2.0, 0},
        {"WQBRep", MakeBRep, true, false, 2.0, 0},
        {"Mesh", MakeMesh, true, false, 0.5, 0},
        {"PointArray", MakePoints, false, false, 0.0, 2},
        {"SegmentStrip", MakeSegments, false, false, 0.0, 3},
        {"Line", MakeLine, false, false, 0.0, 8},
    };
}

class TriangulationModule_Kinds : public TriangulationModule, public testing::WithParamInterface<KindCase> {};

TEST_P(TriangulationModule_Kinds, GetAnswersTheKindsResultAndCachesIt)
{
    const KindCase& c = GetParam();
    Entity entity(c.make());
    Geometry* g = entity.GetGeometry();
    const Reply first = Get(g);
    ASSERT_TRUE(first.bOk);
    // A curve or point set also answers success, but without a "Mesh" entry.
    ASSERT_EQ(first.bHasMesh, c.bMesh);
    ASSERT_EQ(Manager().GetCount(), 1);
    if (c.bMesh) {
        ASSERT_NE(first.pMesh, nullptr);
        const test::MeshReport r = test::CheckMesh(*first.pMesh, 1e-9);
        EXPECT_GT(r.nTriangles, 0);
        EXPECT_TRUE(r.IsClean()) << r.Describe();
        EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
        if (c.bClosed) {
            EXPECT_TRUE(r.IsClosed()) << r.Describe();
            // The sign depends on the winding of the triangles, so a positive volume shows that
            // they face outward.
            EXPECT_GT(r.dSignedVolume, 0.0) << r.Describe();
        }
        if (c.dArea > 0.0) {
            EXPECT_NEAR(r.dArea, c.dArea, 1e-9);
        }
    } else {
        // Curves and points are sampled by their cached triangulator; its drawable result holds the samples.
        Triangulator* t = Manager().GetTriangulator(g, false, true);
        ASSERT_NE(t, nullptr);
        // The caller owns the result, which is a different class for curves and for point sets. If
        // it is neither, nPoints stays 0 and the check below fails.
        std::unique_ptr<Triangulation> result(t->CreateTriangulation(&entity));
        ASSERT_NE(result, nullptr);
        int nPoints = 0;
        if (auto* s = dynamic_cast<CurveSampling*>(result.get()))
            nPoints = s->GetTotalPointCount();
        else if (auto* p = dynamic_cast<PointSetTriangulation*>(result.get()))
            nPoints = static_cast<int>(p->GetPoints().size());
        EXPECT_GE(nPoints, c.nSampled);
    }
    // The second request is answered from the cache.
    Triangulator* cached = Manager().GetTriangulator(g, false, true);
    const Reply second = Get(g);
    EXPECT_TRUE(second.bOk);
    EXPECT_EQ(second.pMesh, first.pMesh);
    EXPECT_EQ(Manager().GetTriangulator(g, false, true), cached);
    EXPECT_EQ(Manager().GetCount(), 1);

    // Deleting the geometry drops its triangulator before the geometry is gone.
    entity.SetGeometry(nullptr);
    EXPECT_EQ(Manager().GetCount(), 0);
}

// The kind's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TriangulationModule_Kinds, testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriangulationModule, NoCachingMakesAFreshTriangulatorAndKeepsTheCacheUnchanged)
{
    Entity entity(MakeSOR());
    Geometry* g = entity.GetGeometry();
    const Reply cached = Get(g);
    ASSERT_NE(cached.pMesh, nullptr);
    const Reply a = Get(g, Dictionary::e3StateTrue);
    ASSERT_TRUE(a.bOk);
    ASSERT_NE(a.pMesh, nullptr);
    // The cached mesh is still alive, so two different addresses really mean two meshes.
    EXPECT_NE(a.pMesh, cached.pMesh);
    // The first uncached mesh is read before the next such request, because its triangulator is
    // then replaced as the one kept aside.
    EXPECT_EQ(test::CheckMesh(*a.pMesh).nTriangles, test::CheckMesh(*cached.pMesh).nTriangles);
    const Reply b = Get(g, Dictionary::e3StateTrue);
    // Compared with the cached mesh and not with a.pMesh, whose memory may have been freed and
    // used again by now.
    EXPECT_NE(b.pMesh, cached.pMesh);
    // The cache still answers the first triangulator; the state keeps one uncached triangulator aside at most.
    EXPECT_EQ(Manager().GetCount(), 1);
    EXPECT_EQ(dynaModuleTriangulation.GetState().GetUncachedCount(), 1);
    // An explicit false acts like a missing entry: the cached triangulator answers.
    EXPECT_EQ(Get(g, Dictionary::e3StateFalse).pMesh, cached.pMesh);
    // The geometry's deletion frees what was kept aside as well (LeakSanitizer checks the rest).
    entity.SetGeometry(nullptr);
    EXPECT_EQ(Manager().GetCount(), 0);
    EXPECT_EQ(dynaModuleTriangulation.GetState().GetUncachedCount(), 0);
}

TEST_F(TriangulationModule, RefusalsAndPassingOn)
{
    Entity entity(MakeSOR());
    Geometry* g = entity.GetGeometry();
    // The name has to match in full, with its case and without a trailing blank.
    for (const char* what : {"mesh", "Mesh ", "Mes", ""})
        EXPECT_FALSE(Get(g, Dictionary::e3StateUnset, what).bOk) << what;
    EXPECT_FALSE(Get(nullptr).bOk);
    Dictionary lower;
    lower.SetString("What", "Mesh");
    lower.SetPointer("Geometry", g);
    EXPECT_FALSE(Send(&DMID_TRIANGULATION, "get", lower).bOk);
    // The dictionary itself is complete, so the refusal is due to the missing target.
    EXPECT_FALSE(dynaModuleTriangulation.Execute(nullptr, const_cast<char*>("Get"), lower));
    // A refused request must not leave a triangulator behind, although some of them named a valid
    // geometry.
    EXPECT_EQ(Manager().GetCount(), 0);

    // Addressed elsewhere: the base hands it on and the answer comes back.
    dynaModuleModeller.ClearRecord();
    // The modeller is told to succeed and later to refuse. Both results must come back unchanged,
    // and both calls must be recorded, so the false is the modeller's own.
    dynaModuleModeller.SetAnswer(true, nullptr);
    Dictionary other;
    EXPECT_TRUE(
        dynaModuleTriangulation.Execute(const_cast<GUID*>(&DMID_MODELLER), const_cast<char*>("Anything"), other));
    dynaModuleModeller.SetAnswer(false, nullptr);
    EXPECT_FALSE(
        dynaModuleTriangulation.Execute(const_cast<GUID*>(&DMID_MODELLER), const_cast<char*>("Anything"), other));
    ASSERT_EQ(dynaModuleModeller.GetCalls().size(), 2u);
    EXPECT_EQ(dynaModuleModeller.GetCalls()[0].strName, "Anything");

    // An unknown type name: success without a mesh and nothing cached.
    Entity unknown(new MeshGeometry("Unknown"));
    const Reply r = Get(unknown.GetGeometry());
    EXPECT_TRUE(r.bOk);
    EXPECT_FALSE(r.bHasMesh);
    EXPECT_EQ(Manager().GetCount(), 0);

    EXPECT_EQ(dynaModuleTriangulation.GetInterface(*std::make_unique<QC>()), E_NOINTERFACE);
    EXPECT_EQ(dynaModuleTriangulation.Upgrade(&entity), nullptr);
}

// --- Operation "UpCall" -------------------------------------------------------------------------------------------

struct UpCallCase {
    const char* name;
    const char* kind;
    const char* operation;
    const char* sub;
    bool bAxis;     // the point sits on a swept geometry's axis
    bool bResult;
    bool bAnswer;
};

class TriangulationModule_UpCall : public TriangulationModule, public testing::WithParamInterface<UpCallCase> {};

TEST_P(TriangulationModule_UpCall, AnswersFromThePointsOwnCurves)
{
    const UpCallCase& c = GetParam();
    test::SweepGeometry s(test::kUnitSquare, true, test::EvenStations(3, 3.0));
    PrPoint loose(0.5, 0.5);
    OpC op(&DMID_TRIANGULATION, c.kind, c.operation, c.sub);
    op.m_pElement = c.bAxis ? s.Point(1) : &loose;
    // Preset to the opposite of the expected answer, so an operation that leaves the flag alone
    // fails the check.
    op.m_bFlag = !c.bAnswer;
    EXPECT_EQ(dynaModuleGeom.Execute(op), c.bResult);
    // A refused operation promises nothing about the flag, so it is not looked at then.
    if (c.bResult) {
        EXPECT_EQ(op.m_bFlag, c.bAnswer);
    }
}

// The last three rows each change the case of a single string of the valid Reset request, which
// shows that kind, operation and sub-operation are each compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangulationModule_UpCall,
    testing::Values(UpCallCase{"ValidOnItsAxis", "PrPoint", "UpCall", "IsValidGeometry", true, true, true},
                    // A point without an axis has no curve to be valid with.
                    UpCallCase{"NotValidWithoutAxis", "PrPoint", "UpCall", "IsValidGeometry", false, true, false},
                    UpCallCase{"ResetAfterUpdate", "PrPoint", "UpCall", "Reset", true, true, true},
                    UpCallCase{"NothingToResetWithoutAxis", "PrPoint", "UpCall", "Reset", false, true, false},
                    UpCallCase{"UnknownSubOperation", "PrPoint", "UpCall", "reset", true, false, false},
                    UpCallCase{"KindCase", "prpoint", "UpCall", "Reset", true, false, false},
                    UpCallCase{"OperationCase", "PrPoint", "Upcall", "Reset", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriangulationModule, UpCallNeedsTargetAndElement)
{
    // An OpC without a target is refused here, unlike the QC commands further down, which take a
    // missing target to mean this module.
    OpC noTarget(nullptr, "PrPoint", "UpCall", "Reset");
    PrPoint p(0, 0);
    noTarget.m_pElement = &p;
    EXPECT_FALSE(dynaModuleTriangulation.Execute(noTarget));
    OpC noElement(&DMID_TRIANGULATION, "PrPoint", "UpCall", "Reset");
    EXPECT_FALSE(dynaModuleTriangulation.Execute(noElement));
}

// --- Query commands -----------------------------------------------------------------------------------------------

TEST_F(TriangulationModule, Command26SamplesThePointPerLinkOnlyWithItsCheckValues)
{
    test::SweepGeometry s(test::kUnitSquare, true, test::EvenStations(3, 3.0));
    // Sends command 26 with the given check values; the point goes in as the first object and the
    // context that collects the polylines as the third.
    const auto send = [&](int nType, int nType2, int nCallId, ExportContext& ctx) {
        QC qc;  // no target: this module
        qc.m_nCommand = 26;
        qc.m_nType = nType;
        qc.m_nType2 = nType2;
        qc.m_nCallId = nCallId;
        qc.m_pObject = s.Point(2);
        qc.m_pObject3 = &ctx;
        return dynaModuleTriangulation.Execute(qc);
    };
    ExportContext ctx;
    ASSERT_TRUE(send(36, 20, 80110514, ctx));
    ASSERT_EQ(ctx.GetPolylineCount(), 3);  // one curve per link
    for (int i = 0; i < 3; ++i) {
        const std::vector<SMat>& line = ctx.GetPolyline(i);
        ASSERT_GE(line.size(), 2u);
        // Three links over a length of 3 are 1 long each, so polyline i runs from z = i to z = i +
        // 1.
        EXPECT_NEAR(line.front()[2], i, 1e-12);
        EXPECT_NEAR(line.back()[2], i + 1, 1e-12);
        // Neighbouring samples may lie no further apart than the deviation; the 1e-12 allows for
        // rounding.
        for (std::size_t k = 1; k < line.size(); ++k)
            EXPECT_LE(line[k].Dist(line[k - 1]), StateTriangulation::kDefaultDeviation + 1e-12);
    }
    ExportContext refused;
    // The two types are swapped here, and the call id is off by one in the next request. Either is
    // enough for a refusal that leaves the context empty.
    EXPECT_FALSE(send(20, 36, 80110514, refused));
    EXPECT_FALSE(send(36, 20, 80110515, refused));
    EXPECT_EQ(refused.GetPolylineCount(), 0);

    // A deviation at the tolerance samples nothing, and still succeeds.
    StateTriangulation& state = dynaModuleTriangulation.GetState();
    // The state is shared by the whole module, so the tiny deviation is set between Push and Pop.
    // The checks in between do not end the test on failure, and Pop is reached in either case.
    state.Push();
    state.SetDeviation(1e-10);
    ExportContext none;
    EXPECT_TRUE(send(36, 20, 80110514, none));
    EXPECT_EQ(none.GetPolylineCount(), 0);
    state.Pop();
    EXPECT_DOUBLE_EQ(state.GetDeviation(), StateTriangulation::kDefaultDeviation);
}

// Owns the records that command 28 appends to the list and frees them at the end of the scope,
// also when an ASSERT leaves the test early.
struct SampleRecords {
    CPtrList list;
    ~SampleRecords() { ObjectContext::FreeRecords(list); }
    bool Send(Geometry* g)
    {
        QC qc(&DMID_TRIANGULATION);
        qc.m_nCommand = 28;
        qc.m_pObject2 = g;
        qc.m_pObject3 = &list;
        return dynaModuleGeom.Execute(qc);
    }
    // Entries 0 to 2 of a record are the position and 3 to 5 the normal. The index must be below
    // the list's count, as the position found is not checked, and each call walks the list anew.
    const float* At(int i)
    {
        POSITION pos = list.FindIndex(i);
        return static_cast<const PointNormalRecord*>(list.GetAt(pos))->v;
    }
};

TEST_F(TriangulationModule, Command28ListsNinePointsPerCellAndThreePerCapLine)
{
    for (const bool bCaps : {false, true}) {
        test::SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
        s.g.CoverEdge(0, bCaps);
        s.g.CoverEdge(1, bCaps);
        SampleRecords r;
        ASSERT_TRUE(r.Send(&s.g));
        // Four sides of the square times two links.
        const int nCells = 4 * 2;
        // 9 * 8 = 72 records without caps. Each of the two caps adds 3 for each of its 4 lines, 24
        // together, which makes 96.
        ASSERT_EQ(r.list.GetCount(), 9 * nCells + (bCaps ? 2 * 3 * 4 : 0));
        // Every cell record lies on the unit square's sides and points away from its centre.
        for (int i = 0; i < 9 * nCells; ++i) {
            const float* v = r.At(i);
            const double dx = v[0] - 0.5, dy = v[1] - 0.5;
            // On the boundary of a unit square the larger of the two distances from the centre is
            // exactly half a side.
            EXPECT_NEAR(std::max(std::fabs(dx), std::fabs(dy)), 0.5, 1e-6);
            // A positive dot product of the normal with the direction from the centre means that
            // the normal points outward.
            EXPECT_GT(dx * v[3] + dy * v[4], 0.0);
        }
        if (bCaps) {
            // Cap records follow the cell records, so the first stands at index 72. It belongs to
            // the start cap at z = 0, facing down; the last one belongs to the end cap at z = 2,
            // facing up.
            const float* first = r.At(9 * nCells);
            EXPECT_FLOAT_EQ(first[5], -1.0f);
            EXPECT_FLOAT_EQ(first[2], 0.0f);
            const float* last = r.At(static_cast<int>(r.list.GetCount()) - 1);
            EXPECT_FLOAT_EQ(last[5], 1.0f);
            EXPECT_FLOAT_EQ(last[2], 2.0f);
        }
    }
}

TEST_F(TriangulationModule, Command28OnARevolvedSurfaceAndRefusals)
{
    std::unique_ptr<Geometry> sor(MakeSOR());
    SampleRecords r;
    ASSERT_TRUE(r.Send(sor.get()));
    ASSERT_GT(r.list.GetCount(), 0);
    // The cylinder of radius 1: points at radius 1 (or on the caps) with unit normals.
    for (int i = 0; i < static_cast<int>(r.list.GetCount()); ++i) {
        const float* v = r.At(i);
        // An upper bound, since points on the caps lie inside the radius.
        EXPECT_LE(std::hypot(v[0], v[1]), 1.0 + 1e-6);
        EXPECT_NEAR(std::sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5]), 1.0, 1e-5);
    }
    // The geometry keeps its profile.
    EXPECT_EQ(static_cast<SORGeometry*>(sor.get())->GetMLineStrip()->GetConnectorCount(), 2);

    std::unique_ptr<Geometry> pipe(MakePipe());
    SampleRecords none;
    // A pipe is a surface with a mesh, but this command does not serve it; the list stays empty.
    EXPECT_FALSE(none.Send(pipe.get()));
    EXPECT_FALSE(none.Send(nullptr));
    EXPECT_EQ(none.list.GetCount(), 0);

    // Other command numbers are refused, not handed to the base.
    QC qc;
    qc.m_nCommand = 27;
    EXPECT_FALSE(dynaModuleTriangulation.Execute(qc));
}

TEST_F(TriangulationModule, StartsOnceAsAUserOfTheGeometryModule)
{
    DynaModuleTriangulation::StartModule();
    EXPECT_TRUE(dynaModuleTriangulation.IsRegistered());
    EXPECT_TRUE(dynaModuleGeom.IsUser(&dynaModuleTriangulation));
    EXPECT_EQ(dynaModuleTriangulation.GetConfiguration(), 3);
    // Counted after the first start, since the module may have been running already. A further
    // StartModule and Init must not add a second registration.
    const int nUsers = dynaModuleGeom.GetUserCount();
    DynaModuleTriangulation::StartModule();
    dynaModuleTriangulation.Init();
    EXPECT_EQ(dynaModuleGeom.GetUserCount(), nUsers);
}

// --- State stack --------------------------------------------------------------------------------------------------

TEST(StateTriangulation, StackGrowsByDoublingAndRestoresDeviations)
{
    StateTriangulation state;
    // Nothing has been saved yet: Discard answers false, and the capacity reads -1 until the first
    // Push.
    EXPECT_FALSE(state.Discard());
    EXPECT_EQ(state.GetStackSize(), -1);
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i) {
        state.SetDeviation(0.1 * (i + 1));
        state.Push();
        capacities.push_back(state.GetStackSize());
    }
    // The capacity doubles when the stack is full: the third push raises it from 2 to 4, the
    // fourth still fits, and the fifth makes it 8.
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));
    EXPECT_EQ(state.GetStackCount(), 5);
    ASSERT_NE(state.GetState(0), nullptr);
    // Index 0 is the top, the deviation saved last; index 4 is the oldest.
    EXPECT_DOUBLE_EQ(state.GetState(0)->GetDeviation(), 0.5);
    EXPECT_DOUBLE_EQ(state.GetState(4)->GetDeviation(), 0.1);
    EXPECT_EQ(state.GetState(5), nullptr);

    state.SetDeviation(9.0);
    // The current 9.0 differs from the saved 0.5, so the entry is popped and becomes current.
    EXPECT_TRUE(state.PopDifferent());
    EXPECT_DOUBLE_EQ(state.GetDeviation(), 0.5);
    EXPECT_TRUE(state.PopDifferent());  // 0.4 saved, 0.5 current
    EXPECT_DOUBLE_EQ(state.GetDeviation(), 0.4);
    state.Push();
    EXPECT_FALSE(state.PopDifferent());  // the same deviation: stays
    // Two pops took the five entries down to three, and the Push above made it four; the refused
    // pop takes nothing away.
    EXPECT_EQ(state.GetStackCount(), 4);
    // Removes the 0.4 just pushed without touching the current deviation, leaving 0.3, 0.2 and
    // 0.1.
    state.Discard();
    state.SetDeviation(0.3);
    // Discard drops the top in either case and answers whether it differed. The saved value was
    // computed as 0.1 * 3, which is not exactly 0.3 in double, so the comparison has to allow for
    // rounding.
    EXPECT_FALSE(state.Discard());  // the top (0.3) equals the current deviation
    EXPECT_TRUE(state.Discard());   // 0.2 differs
    // The last entry, 0.1, becomes current and the stack is empty.
    state.Pop();
    EXPECT_DOUBLE_EQ(state.GetDeviation(), 0.1);
    state.Pop();  // empty: nothing
    EXPECT_DOUBLE_EQ(state.GetDeviation(), 0.1);

    StateTriangulation copy(state);
    EXPECT_TRUE(copy == state);
    EXPECT_EQ(copy.GetStackCount(), 0);
}

}  // namespace
}  // namespace ZQ
