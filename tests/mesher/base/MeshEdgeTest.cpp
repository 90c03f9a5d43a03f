#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/mesher/QuadPatches.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/MeshEdgeLocGrid.h"
#include "platform/afx/CException.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/support/Loops2D.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using test::Loop2D;
using test::QuadSetup;

// Meshes a counter-clockwise loop of the unit square's (u, v) (kept inside [0.05, 0.95]^2 by the caller) on a
// flat unit patch, starting the front from the loop resampled at the step. The front runs clockwise in (u, v),
// the sense of the cell's own boundary.
struct LoopRun {
    explicit LoopRun(const Loop2D& loop, double dLoopStep)
        : patch(test::FlatPatch(1.0, 1.0)), q(patch.get(), dLoopStep, 1.0), source(loop), dStep(dLoopStep)
    {
        Load();
    }
    // Puts the loop on the empty front.
    void Load()
    {
        MeshEdge& front = *q.cell.GetFront();
        front.SetSamplingDist(dStep);
        const Loop2D cw = test::Reversed(source);
        for (size_t i = 0; i < cw.size(); ++i) {
            const auto& a = cw[i];
            const auto& b = cw[(i + 1) % cw.size()];
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.first - a.first, b.second - a.second) / dStep)));
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                Vertex* v = q.cell.CreateVertex(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
                front.AppendPoint(v, false);
                v->Release();
            }
        }
        nLoopPoints = static_cast<int>(front.GetCount());
        area = test::LoopArea(source);
    }
    void Run() { q.cell.GetFront()->GenerateMesh(true, -1); }
    // The same, a failure of the run reported as a failed check instead of an escaping pointer.
    void Fill()
    {
        try {
            q.cell.GetFront()->GenerateMesh(true, -1);
        } catch (ExceptMeshing* e) {
            ADD_FAILURE() << "meshing failed, cause " << e->GetCause() << ": " << static_cast<const char*>(e->GetMessage());
            e->Delete();
        }
    }
    // The cause of the run's failure, -1 when it meshed the loop.
    int TryRun()
    {
        try {
            Run();
        } catch (ExceptMeshing* e) {
            const int nCause = e->GetCause();
            e->Delete();
            return nCause;
        }
        return -1;
    }
    // Meshes the loop as a cell's retries do: the plain run, and after a front that got stuck or folded over
    // itself, a second run from the loop with the localisation grid.
    void FillAsRetried()
    {
        const int nCause = TryRun();
        if (nCause < 0)
            return;
        EXPECT_TRUE(nCause == ExceptMeshing::eCauseFrontStuck || nCause == ExceptMeshing::eCauseFrontFolds) << nCause;
        q.cell.GetMeshRef()->ClearLists();
        q.cell.GetFront()->ClearLists();
        Load();
        q.cell.GetFront()->SetUseGrid(true);
        Fill();
    }
    const Mesh& GetMesh() { return *q.cell.GetMeshRef(); }

    std::unique_ptr<test::FormulaPatch> patch;
    QuadSetup q;
    Loop2D source;
    double dStep;
    int nLoopPoints = 0;
    double area = 0.0;
};

void ExpectFilled(LoopRun& run)
{
    const test::MeshReport r = test::CheckMesh(run.GetMesh());
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    EXPECT_EQ(r.nBoundaryEdges, run.nLoopPoints) << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), 1) << r.Describe();
    EXPECT_NEAR(r.dArea, run.area, 1e-9) << r.Describe();
    // Flat patch: u along x, v along y, normal -z; the triangles face it.
    EXPECT_LT(r.signedArea[2], 0.0);
    // No triangle folded over.
    EXPECT_LT(test::MaxNormalFacetAngle(run.GetMesh()), M_PI / 2);
    EXPECT_EQ(run.q.cell.GetFront()->GetCount(), 0);
}

Loop2D Shifted(Loop2D loop, double scale, double dx, double dy)
{
    for (auto& p : loop)
        p = {p.first * scale + dx, p.second * scale + dy};
    return loop;
}

struct LoopCase {
    const char* name;
    Loop2D loop;
    double dStep;
};

class MeshEdge_Shapes : public testing::TestWithParam<LoopCase> {};

TEST_P(MeshEdge_Shapes, FillsTheLoop)
{
    LoopRun run(GetParam().loop, GetParam().dStep);
    run.Run();
    ExpectFilled(run);
}

Loop2D LShape()
{
    return {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.4}, {0.4, 0.4}, {0.4, 0.9}, {0.1, 0.9}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEdge_Shapes,
    testing::Values(LoopCase{"triangle", {{0.2, 0.2}, {0.3, 0.2}, {0.25, 0.28}}, 0.2},
                    LoopCase{"square", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 0.08},
                    LoopCase{"lshape", LShape(), 0.05},
                    LoopCase{"circle", Shifted(test::CircleLoop(40, 0.4), 1.0, 0.5, 0.5), 0.06},
                    LoopCase{"star", Shifted(test::StarLoop(5, 0.2, 0.45, 3), 1.0, 0.5, 0.5), 0.05},
                    LoopCase{"thin", {{0.1, 0.45}, {0.9, 0.45}, {0.9, 0.55}, {0.1, 0.55}}, 0.05}),
    [](const testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

// Without the grid a front's new points look at no other stretch of the front: where the front comes back
// within a step of itself, a corner's point can land across the other stretch, and the front folds over
// itself a few steps later. That is the failure on which a cell's mesher runs again with the grid, which
// splits the front there; with it, every simple polygon is filled.
TEST(MeshEdge_Loop, FillsRandomSimplePolygons)
{
    test::SeededRandom random;
    for (int i = 0; i < 8; ++i) {
        std::mt19937 rng(static_cast<std::uint32_t>(random.Int(0, 1 << 30)));
        const int n = static_cast<int>(random.Int(5, 14));
        const Loop2D loop = Shifted(test::RandomStarLoop(rng, n, 0.4), 0.42, 0.5, 0.5);
        SCOPED_TRACE("polygon " + std::to_string(i) + " of " + std::to_string(n) + " points");
        LoopRun run(loop, 0.06);
        run.FillAsRetried();
        ExpectFilled(run);
    }
}

// A spike of the outside, along which the front comes back less than a step from itself.
TEST(MeshEdge_Loop, FrontMeetingItselfFoldsWithoutTheGridAndIsSplitWithIt)
{
    const Loop2D spike = {{0.65740171153604232, 0.57204215077317377}, {0.51690005897360092, 0.74004615184345979},
                          {0.34762354027281422, 0.86545309735345688}, {0.20783385374125196, 0.74441101800910237},
                          {0.3429430452504999, 0.60999989075305039},  {0.24753506917962409, 0.30209387713104169},
                          {0.35136473812690261, 0.32391833407273962}, {0.2751601659889561, 0.16301473801501992},
                          {0.45928063604891428, 0.26176002789635688}, {0.51424114453675651, 0.2133360136846652}};
    LoopRun plain(spike, 0.06);
    EXPECT_EQ(plain.TryRun(), ExceptMeshing::eCauseFrontFolds);
    LoopRun run(spike, 0.06);
    run.q.cell.GetFront()->SetUseGrid(true);
    run.Fill();
    ExpectFilled(run);
    EXPECT_GT(run.q.cell.GetFront()->GetBifurcationCount(), 0);
}

TEST(MeshEdge_Loop, ThreePointsCloseWithOneTriangle)
{
    LoopRun run({{0.2, 0.2}, {0.3, 0.2}, {0.25, 0.28}}, 0.5);
    ASSERT_EQ(run.nLoopPoints, 3);
    run.Run();
    EXPECT_EQ(run.GetMesh().GetSimplexCount(), 1);
    EXPECT_EQ(run.q.cell.GetFront()->GetStepCount(), 1);
}

// A patch that fails with a plain (non-geometric) exception after a number of evaluations.
class FailingPatch : public test::FormulaPatch {
public:
    explicit FailingPatch(int nAfter)
        : test::FormulaPatch([](double u, double v) { return SMat(u, v, 0.0); }, 0.0, 0.0), m_nLeft(nAfter)
    {
    }
    void GetPointAt(double u, double v, SMat& out) const override
    {
        if (m_bArmed && --m_nLeft < 0)
            AfxThrowInvalidArgException();
        test::FormulaPatch::GetPointAt(u, v, out);
    }
    using LnLine::GetPointAt;
    mutable bool m_bArmed = false;
    mutable int m_nLeft;
};

TEST(MeshEdge_Failures, PlainExceptionReachesTheCallerWithoutAPartialMesh)
{
    FailingPatch patch(4000);
    QuadSetup q(&patch, 0.1, 1.0);
    patch.m_bArmed = true;
    EXPECT_THROW(
        {
            try {
                q.Mesh();
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    EXPECT_EQ(q.cell.GetFront()->GetRunCount(), 1);
    EXPECT_EQ(q.cell.GetMeshRef()->GetSimplexCount(), 0);
    EXPECT_EQ(q.cell.GetFront()->GetCount(), 0);
}

class MeshEdge_StepLimit : public testing::TestWithParam<bool> {};

TEST_P(MeshEdge_StepLimit, RaisesStuckAfterOneRetry)
{
    // Without an axis the cell has no room for a localisation grid: the retry runs once all the same.
    auto patch = test::FlatPatch(1.0, 1.0, GetParam());
    // Entity size = step: one simplex per dimension, 15 steps allowed, far too few for the square.
    QuadSetup q(patch.get(), 0.1, 0.1);
    int nCause = -1;
    try {
        q.Mesh();
    } catch (ExceptMeshing* e) {
        nCause = e->GetCause();
        e->Delete();
    }
    EXPECT_EQ(nCause, ExceptMeshing::eCauseFrontStuck);
    EXPECT_EQ(q.cell.GetFront()->GetRunCount(), 2);
    EXPECT_EQ(q.cell.GetFront()->IsUsingGrid(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGrid, MeshEdge_StepLimit, testing::Bool());

TEST(MeshEdge_Failures, CrossedFrontRaisesFolds)
{
    // A bow tie: the front crosses itself, so closing corners drives neighbour angles negative.
    LoopRun run({{0.1, 0.1}, {0.9, 0.9}, {0.9, 0.1}, {0.1, 0.9}}, 0.1);
    int nCause = -1;
    try {
        run.Run();
    } catch (ExceptMeshing* e) {
        nCause = e->GetCause();
        e->Delete();
    }
    EXPECT_EQ(nCause, ExceptMeshing::eCauseFrontFolds);
}

TEST(MeshEdge_Failures, LongSegmentEdgeNamesItsOwnRoutine)
{
    LoopRun run({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 1.0);
    MeshEdge& front = *run.q.cell.GetFront();
    front.SetSamplingDist(0.1);
    POSITION p = front.GetHeadPosition();
    MeshEdgePoint* A = front.GetAt(p);
    MeshEdgePoint* N = front.GetNextElem(p);
    A->SetAngle(MeshEdge::kPi);
    SMat t;
    const auto e = test::CatchThrown<GeometryException>([&] { front.CalcNewPointSegm(A, N, t); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(static_cast<const char*>(e->m_sFunctionName), MeshEdge::kFnCalcNewPointSegm);
    EXPECT_STREQ(e->m_szMessage, MeshEdge::kMsgNoSurfaceMesh);
}

TEST(MeshEdge_Failures, DegenerateAdjacentTriangleIsReported)
{
    LoopRun run({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 0.1);
    MeshEdge& front = *run.q.cell.GetFront();
    front.InitMin();
    const POSITION p = front.GetNextPosCyclic(front.GetHeadPosition());
    MeshEdgePoint *A, *N;
    front.GetPair(p, A, N);
    const Point2D a = A->Par(), n = N->Par();
    auto linkAt = [&](double u, double v) {
        Vertex* x = run.q.cell.CreateVertex(u, v);
        auto apex = std::make_unique<MeshEdgePoint>(x);
        x->Release();
        return apex;
    };
    // An apex on the line A -> N: the old triangle has no area.
    auto onLine = linkAt(2 * n.Get(0) - a.Get(0), 2 * n.Get(1) - a.Get(1));
    A->SetLink(onLine.get());
    SMat nrm;
    const auto e = test::CatchThrown<GeometryException>([&] { front.GetNormalAdjTri(p, nrm); });
    EXPECT_TRUE(e);
    if (e) {
        EXPECT_STREQ(static_cast<const char*>(e->m_sFunctionName), MeshEdge::kFnNormalAdjTri);
        EXPECT_STREQ(e->m_szMessage, MeshEdge::kMsgDegenerated);
    }
    // Off the line: the old triangle's unit normal, across the flat patch.
    auto offLine = linkAt(0.5, 0.5);
    A->SetLink(offLine.get());
    front.GetNormalAdjTri(p, nrm);
    EXPECT_NEAR(std::fabs(nrm[2]), 1.0, 1e-12);
    A->SetLink(nullptr);
}

TEST(MeshEdge_Steps, SegmentPointIsAcceptedOnTheFreeSideOfAnOldTriangle)
{
    LoopRun run({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 0.1);
    MeshEdge& front = *run.q.cell.GetFront();
    front.InitMin();
    // The second point lies on a straight stretch of the loop.
    POSITION p = front.GetNextPosCyclic(front.GetHeadPosition());
    MeshEdgePoint* A = front.GetAt(p);
    const double u = A->Par().Get(0), v = A->Par().Get(1);
    const double du = u - 0.5, dv = v - 0.5, d = std::hypot(du, dv);
    Vertex* outside = run.q.cell.CreateVertex(u + 0.05 * du / d, v + 0.05 * dv / d);
    MeshEdgePoint apex(outside);
    outside->Release();
    A->SetLink(&apex);
    MeshEdgePoint* X = nullptr;
    EXPECT_TRUE(front.CreatePointSegm(p, X));
    // The new point lies inside the loop.
    ASSERT_TRUE(X);
    EXPECT_GT(X->Par().Get(0), 0.1);
    EXPECT_LT(X->Par().Get(0), 0.9);
    EXPECT_GT(X->Par().Get(1), 0.1);
    EXPECT_LT(X->Par().Get(1), 0.9);
    delete X;
    A->SetLink(nullptr);
}

// A corner's new point goes on the corner's bisector, no farther from the corner than 0.95 steps and than the
// shorter of the corner's two front edges. The cap is what keeps the front's edges near three quarters of the
// step: the square's corners start edges of 0.75 steps, and every later corner next to one of them is held to it.
TEST(MeshEdge_Steps, CornerPointLiesOnTheBisectorWithinTheShorterFrontEdge)
{
    const double dStep = 0.1;
    LoopRun run({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, dStep);
    MeshEdge& front = *run.q.cell.GetFront();
    front.InitMin();
    auto positionOf = [&](const MeshEdgePoint* pt) {
        for (POSITION pos = front.GetHeadPosition(); pos; front.GetNext(pos))
            if (front.GetAt(pos) == pt)
                return pos;
        return POSITION(nullptr);
    };
    int nCorners = 0, nCapped = 0;
    for (int k = 0; k < 12; ++k) {
        MeshEdgePoint *A, *P, *N;
        POSITION p = front.GetSortedHead();
        const double dAngle = front.GetAngle(p);
        front.GetTrio(p, A, P, N);
        const SMat a = A->GetPoint(), toP = P->GetPoint() - a, toN = N->GetPoint() - a;
        const bool bCorner = dAngle >= MeshEdge::kSharpAngle && dAngle <= MeshEdge::kWideAngle &&
                             P->GetPoint().Dist(N->GetPoint()) >= dStep;
        ASSERT_TRUE(front.MakeStep());
        if (!bCorner)
            continue;
        ++nCorners;
        const POSITION posP = positionOf(P);
        ASSERT_TRUE(posP);
        const SMat x = front.GetNextElem(posP)->GetPoint() - a;
        const double dCap = std::min({toP.Norm(), toN.Norm(), 0.95 * dStep});
        EXPECT_NEAR(x.Norm(), dCap, 1e-9) << "step " << k;
        EXPECT_NEAR(x.GetAngle(toP), x.GetAngle(toN), 1e-9) << "step " << k;
        if (dCap < 0.9 * dStep)
            ++nCapped;
    }
    EXPECT_GE(nCorners, 8);
    EXPECT_GE(nCapped, 4);
}

TEST(MeshEdgeLocGrid_Cells, PointsFallIntoRowsAndColumns)
{
    MeshEdgeLocGrid grid(nullptr);
    grid.SetSize(4, 5);
    struct {
        double u, v;
        int i, j;
    } cases[] = {{0.0, 0.0, 0, 0}, {0.3, 0.5, 1, 2}, {1.0, 1.0, 3, 4}, {0.25, 0.2, 1, 1}, {0.999, 0.0, 3, 0}};
    for (const auto& c : cases) {
        int i, j;
        grid.GetCell(Point2D(c.u, c.v), i, j);
        EXPECT_EQ(i, c.i) << c.u << " " << c.v;
        EXPECT_EQ(j, c.j) << c.u << " " << c.v;
    }
    // A collapsed side 0: the whole first row is cell (0, 0); side 2: the last row is cell (3, 0).
    grid.SetJoined(true, true);
    int i, j;
    grid.GetCell(Point2D(0.2, 0.9), i, j);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);
    grid.GetCell(Point2D(0.8, 0.9), i, j);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 0);
    double u0, u1, v0, v1;
    grid.GetCellRect(0, 0, u0, u1, v0, v1);
    EXPECT_EQ(v1, 1.0);
    EXPECT_DOUBLE_EQ(grid.GetCellSize(), 0.25);
}

TEST(MeshEdgeLocGrid_Cells, CellGoesFromEmptyToOneRunToAListOfRunsAndBack)
{
    // Stand-ins for the front and its positions: the cell only stores them.
    int front = 0, a = 0, b = 0, c = 0;
    MeshEdge* pFront = reinterpret_cast<MeshEdge*>(&front);
    const POSITION pa = reinterpret_cast<POSITION>(&a), pb = reinterpret_cast<POSITION>(&b),
                   pc = reinterpret_cast<POSITION>(&c);
    MeshEdgeLocal cell;
    cell.SetEmpty(pFront);
    EXPECT_EQ(cell.GetRunCount(), 0);
    EXPECT_EQ(cell.GetOwner(), pFront);

    // Runs are added through the working view and stored back.
    MeshEdgeLocalBox view(cell, 2, 3);
    view.AddRun(pa, pFront);
    view.Store(cell);
    EXPECT_EQ(cell.GetRep(), pa);
    EXPECT_EQ(cell.GetOwner(), pFront);
    EXPECT_FALSE(cell.IsMultiRun());

    cell.AddRun(pb, pFront);
    cell.AddRun(pc, pFront);
    ASSERT_TRUE(cell.IsMultiRun());
    EXPECT_EQ(cell.GetOwner(), nullptr);
    EXPECT_EQ(cell.GetRep(), nullptr);
    ASSERT_EQ(cell.GetRunCount(), 3);
    EXPECT_EQ(cell.GetRunRep(0), pa);
    EXPECT_EQ(cell.GetRun(1)->GetOwner(), pFront);

    cell.SetRunRep(1, pc);
    cell.RemoveRun(0, pFront);
    EXPECT_TRUE(cell.IsMultiRun());
    EXPECT_EQ(cell.GetRunRep(0), pc);
    cell.RemoveRun(0, pFront);
    cell.RemoveRun(0, pFront);
    EXPECT_FALSE(cell.IsMultiRun());
    EXPECT_EQ(cell.GetRunCount(), 0);
    EXPECT_EQ(cell.GetOwner(), pFront);

    // A cell destroyed with a list of runs frees it (the sanitizer build reports a leak otherwise).
    cell.AddRun(pa, pFront);
    cell.AddRun(pb, pFront);
}

TEST(MeshEdge_ParamStrip, CarriesTheFrontInVUWithItsPositions)
{
    LoopRun run({{0.2, 0.3}, {0.7, 0.3}, {0.7, 0.6}, {0.2, 0.6}}, 0.1);
    MeshEdge& front = *run.q.cell.GetFront();
    const POSITION p = front.GetNextPosCyclic(front.GetHeadPosition());
    const POSITION q = front.GetNextPosCyclic(front.GetNextPosCyclic(front.GetNextPosCyclic(p)));
    MLineStrip strip;
    strip.AddPointNoLine(5.0, 5.0, false);  // emptied first
    front.GetParamStrip(p, q, strip);
    ASSERT_EQ(strip.GetConnectorCount(), 4);
    POSITION f = p;
    auto& points = strip.GetConnectors();
    for (POSITION s = points.GetHeadPosition(); s; f = front.GetNextPosCyclic(f)) {
        const Point2D* pt = points.GetNext(s);
        EXPECT_EQ(reinterpret_cast<POSITION>(pt->GetData()), f);
        EXPECT_EQ(pt->Get(0), front.GetAt(f)->Par().Get(1));
        EXPECT_EQ(pt->Get(1), front.GetAt(f)->Par().Get(0));
    }
    // From a point round to itself: the whole front once.
    front.GetParamStrip(p, front.GetPrevPosCyclic(p), strip);
    EXPECT_EQ(strip.GetConnectorCount(), run.nLoopPoints);
    strip.ClearAll();
}

struct SelfIntersectionCase {
    const char* name;
    Loop2D loop;
    bool bValid;
};

class MeshEdge_SelfIntersection : public testing::TestWithParam<SelfIntersectionCase> {};

TEST_P(MeshEdge_SelfIntersection, WholeFrontIsValidOnlyWhenSimpleAndInTheFrontsSense)
{
    LoopRun run(GetParam().loop, 0.1);
    MeshEdge& front = *run.q.cell.GetFront();
    EXPECT_EQ(front.CheckSelfIntersection(front.GetHeadPosition(), front.GetTailPosition()), GetParam().bValid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEdge_SelfIntersection,
    testing::Values(SelfIntersectionCase{"simple", {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}}, true},
                    SelfIntersectionCase{"reversed", {{0.2, 0.2}, {0.2, 0.8}, {0.8, 0.8}, {0.8, 0.2}}, false},
                    SelfIntersectionCase{"bowTie", {{0.2, 0.2}, {0.8, 0.8}, {0.8, 0.2}, {0.2, 0.8}}, false},
                    // Turns by one full turn, yet its notch crosses the bottom edge.
                    SelfIntersectionCase{"notchThroughAnEdge",
                                         {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.55, 0.8}, {0.55, 0.1}, {0.45, 0.1},
                                          {0.45, 0.8}, {0.2, 0.8}},
                                         false}),
    [](const testing::TestParamInfo<SelfIntersectionCase>& i) { return std::string(i.param.name); });

struct CollisionCase {
    const char* name;
    double dWidth;  // of a band along u, in steps
    bool bCollides;
};

class MeshEdgeLocGrid_Collision : public testing::TestWithParam<CollisionCase> {};

TEST_P(MeshEdgeLocGrid_Collision, OtherStretchCloserThanTheStepCollides)
{
    // A band along u: its two long sides pass through the same grid cells, whatever the cells held first.
    const double dStep = 0.05, w = GetParam().dWidth * dStep;
    LoopRun run({{0.1, 0.5 - w / 2}, {0.9, 0.5 - w / 2}, {0.9, 0.5 + w / 2}, {0.1, 0.5 + w / 2}}, dStep);
    MeshEdge& front = *run.q.cell.GetFront();
    front.SetUseGrid(true);
    front.InitMin();
    ASSERT_TRUE(front.IsUsingGrid());
    // A point in the middle of one long side.
    POSITION pos = front.GetHeadPosition();
    for (int k = 0; k < run.nLoopPoints / 4; ++k)
        pos = front.GetNextPosCyclic(pos);
    EXPECT_EQ(front.GetLocalGrid().FindCollision(pos, dStep), GetParam().bCollides);
    if (GetParam().bCollides) {
        const Point2D& a = front.GetAt(front.GetLocalGrid().GetCollisionA())->Par();
        const Point2D& b = front.GetAt(front.GetLocalGrid().GetCollisionB())->Par();
        EXPECT_NEAR(std::fabs(a.Get(1) - b.Get(1)), w, 1e-9);  // across the band
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshEdgeLocGrid_Collision,
                         testing::Values(CollisionCase{"narrow", 0.6, true}, CollisionCase{"wide", 1.5, false}),
                         [](const testing::TestParamInfo<CollisionCase>& i) { return std::string(i.param.name); });

POSITION PointNear(const MeshEdge& front, double u, double v);

TEST(MeshEdgeLocGrid_Runs, SecondStretchThroughAOneRunCellOpensASecondRun)
{
    // A band along u narrower than the step: each grid cell in its middle sees the lower side first (one run),
    // then the upper side, which must become a run of its own or no collision across the band is ever found.
    const double dStep = 0.05, w = 0.6 * dStep;
    LoopRun run({{0.1, 0.5 - w / 2}, {0.9, 0.5 - w / 2}, {0.9, 0.5 + w / 2}, {0.1, 0.5 + w / 2}}, dStep);
    MeshEdge& front = *run.q.cell.GetFront();
    front.SetUseGrid(true);
    front.InitMin();
    ASSERT_TRUE(front.IsUsingGrid());
    MeshEdgeLocGrid& grid = front.GetLocalGrid();
    const POSITION lower = PointNear(front, 0.5, 0.5 - w / 2), upper = PointNear(front, 0.5, 0.5 + w / 2);
    int i, j;
    grid.GetCell(front.GetAt(lower)->Par(), i, j);
    ASSERT_EQ(grid.GetRunCount(i, j), 2);
    const std::vector<POSITION> runLower = grid.GetRunOf(i, j, lower), runUpper = grid.GetRunOf(i, j, upper);
    ASSERT_FALSE(runLower.empty());
    ASSERT_FALSE(runUpper.empty());
    EXPECT_EQ(std::find(runLower.begin(), runLower.end(), upper), runLower.end());
    // A representative leaving the front hands its run on: the cell still knows both stretches.
    grid.Remove(lower);
    EXPECT_EQ(grid.GetRunCount(i, j), 2);
    grid.Insert(lower);
    EXPECT_EQ(grid.GetRunCount(i, j), 2);
    EXPECT_TRUE(grid.FindCollision(upper, dStep));
    // A smaller grid keeps its cell array: the lists of runs go with the resize (a leak otherwise).
    grid.SetSize(2, 2);
    EXPECT_EQ(grid.GetRunCount(1, 1), 0);
}

// An hourglass in the plane y = 0: u along z over [0, 2], v across; the width falls from 1 at both stations to
// 0.15 at the middle, so the two long sides come closer than a fifth of their largest distance.
std::unique_ptr<test::FormulaPatch> HourglassPatch(double dWaist)
{
    return std::make_unique<test::FormulaPatch>(
        [dWaist](double u, double v) {
            const double w = dWaist + (1.0 - dWaist) * std::fabs(2.0 * u - 1.0);
            return SMat((v - 0.5) * w, 0.0, 2.0 * u);
        },
        0.0, 2.0);
}

struct FoldRemedyCase {
    const char* name;
    double dWaist;  // width at the middle (1 at the stations)
    bool bNear, bPassOn;
};

class MeshEdge_FoldRemedy : public testing::TestWithParam<FoldRemedyCase> {};

TEST_P(MeshEdge_FoldRemedy, ChoosesNearSidesGridOrPassesOn)
{
    auto patch = HourglassPatch(GetParam().dWaist);
    QuadSetup q(patch.get(), 0.05, 2.0);
    MeshEdge& front = *q.cell.GetFront();
    front.SetSamplingDist(0.05);
    bool bPassOn = true;
    EXPECT_EQ(front.ChooseFoldRemedy(bPassOn), GetParam().bNear);
    EXPECT_EQ(bPassOn, GetParam().bPassOn);
    EXPECT_EQ(front.IsNearSides(), GetParam().bNear);
    if (!GetParam().bPassOn) {
        EXPECT_NEAR(front.GetNearDist(), MeshEdge::kNearFraction * 1.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshEdge_FoldRemedy,
                         testing::Values(FoldRemedyCase{"waist_below_a_fifth", 0.15, true, false},
                                         FoldRemedyCase{"waist_above_a_fifth", 0.5, false, false},
                                         // The sides' distances differ by less than a step: nothing helps.
                                         FoldRemedyCase{"parallel_sides", 0.98, false, true}),
                         [](const testing::TestParamInfo<FoldRemedyCase>& i) { return std::string(i.param.name); });

TEST(MeshEdge_NearSides, SplitsBetweenTheLongSidesBeforeSteppingAndMeshesTheCell)
{
    auto patch = HourglassPatch(0.15);
    QuadSetup q(patch.get(), 0.05, 2.0);
    q.Mesh();
    MeshEdge& front = *q.cell.GetFront();
    const test::MeshReport plain = test::CheckMesh(*q.cell.GetMeshRef());
    q.cell.GetMeshRef()->ClearLists();
    const int nBefore = front.GetBifurcationCount();
    front.SetNearSides(true, MeshEdge::kNearFraction * 1.0);
    front.GenerateMesh(false, -1);
    EXPECT_GT(front.GetBifurcationCount(), nBefore);
    const test::MeshReport r = test::CheckMesh(*q.cell.GetMeshRef());
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), 1) << r.Describe();
    // The split edges were subdivided at the step: the boundary and the area are those of the plain run.
    EXPECT_EQ(r.nBoundaryEdges, plain.nBoundaryEdges);
    EXPECT_NEAR(r.dArea, plain.dArea, 1e-9);
    EXPECT_LT(test::MaxNormalFacetAngle(*q.cell.GetMeshRef()), M_PI / 2);
    EXPECT_EQ(front.GetCount(), 0);
}

TEST(MeshEdge_NearSides, RangesLeaveOutTheStationEndsAndEndWhenUsedUp)
{
    auto patch = HourglassPatch(0.15);
    QuadSetup q(patch.get(), 0.05, 2.0);
    q.Mesh();
    MeshEdge& front = *q.cell.GetFront();
    front.SetNearSides(true, 0.2);
    front.Init();
    for (int r = 0; r < 2; ++r) {
        const RangePos& range = front.GetNearRange(r);
        ASSERT_FALSE(range.IsEmpty());
        const double z0 = front.GetAt(range.m_posFirst)->GetPoint()[2];
        const double z1 = front.GetAt(range.m_posLast)->GetPoint()[2];
        // Side 1 runs from the first station, side 3 back from the second.
        const double zStart = r == 0 ? 0.0 : 2.0, zEnd = r == 0 ? 2.0 : 0.0;
        EXPECT_GT(std::fabs(z0 - zStart), 0.05 - 1e-10);
        EXPECT_LE(std::fabs(z1 - zEnd), MeshEdge::kNearRangeEnd * 0.05 + 1e-10);
        EXPECT_GT(std::fabs(z1 - zEnd), MeshEdge::kNearRangeEnd * 0.05 - 0.05);
    }
    // A near distance that every pair of the ranges stays within uses the ranges up and ends the mode.
    front.SetNearSides(true, 10.0);
    front.MoveNearRange(true);
    EXPECT_FALSE(front.IsNearSides());
    EXPECT_TRUE(front.GetNearRange(0).IsEmpty());
    front.ClearLists();
}

// The front position whose parameter is closest to (u, v).
POSITION PointNear(const MeshEdge& front, double u, double v)
{
    POSITION best = nullptr;
    double dBest = 1e300;
    for (POSITION pos = front.GetHeadPosition(); pos; front.GetNext(pos)) {
        const Point2D& par = front.GetAt(pos)->Par();
        const double d = std::hypot(par.Get(0) - u, par.Get(1) - v);
        if (d < dBest) {
            dBest = d;
            best = pos;
        }
    }
    return best;
}

struct BridgeCase {
    const char* name;
    Loop2D loop;
    double a[2], b[2];  // (u, v) of two front points less than a step apart
    bool bBridge;       // the front may be split between them
    bool bCollides;     // the grid finds a split for the point at b
};

class MeshEdgeLocGrid_Bridge : public testing::TestWithParam<BridgeCase> {};

TEST_P(MeshEdgeLocGrid_Bridge, SplitsOnlyAcrossTheInside)
{
    const double dStep = 0.05;
    LoopRun run(GetParam().loop, dStep);
    MeshEdge& front = *run.q.cell.GetFront();
    front.SetUseGrid(true);
    front.InitMin();
    ASSERT_TRUE(front.IsUsingGrid());
    POSITION a = PointNear(front, GetParam().a[0], GetParam().a[1]);
    POSITION b = PointNear(front, GetParam().b[0], GetParam().b[1]);
    ASSERT_LT(front.GetAt(a)->GetPoint().Dist(front.GetAt(b)->GetPoint()), dStep);
    MeshEdgeLocGrid& grid = front.GetLocalGrid();
    EXPECT_EQ(grid.IsBridge(a, b), GetParam().bBridge);
    EXPECT_EQ(grid.IsBridge(b, a), GetParam().bBridge);
    EXPECT_EQ(grid.FindCollision(b, dStep), GetParam().bCollides);
}

// A band along u between v = 0.48 and v = 0.52, less than a step wide.
Loop2D Band(bool bWithNotch)
{
    if (!bWithNotch)
        return {{0.1, 0.48}, {0.9, 0.48}, {0.9, 0.52}, {0.1, 0.52}};
    // A thin cut of the outside from the far end runs between the band's sides.
    return {{0.1, 0.48}, {0.9, 0.48}, {0.9, 0.495}, {0.3, 0.495}, {0.3, 0.505}, {0.9, 0.505}, {0.9, 0.52}, {0.1, 0.52}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEdgeLocGrid_Bridge,
    testing::Values(BridgeCase{"across_a_neck", Band(false), {0.5, 0.48}, {0.5, 0.52}, true, true},
                    // The two sides of a notch of the outside face away from each other.
                    BridgeCase{"across_an_outside_notch",
                               {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.485}, {0.32, 0.485}, {0.32, 0.515}, {0.9, 0.515},
                                {0.9, 0.9}, {0.1, 0.9}},
                               {0.6, 0.485},
                               {0.6, 0.515},
                               false,
                               false},
                    // Facing each other, but the front runs between them; the notch's own sides are splits.
                    BridgeCase{"across_the_front", Band(true), {0.5, 0.48}, {0.5, 0.52}, false, true}),
    [](const testing::TestParamInfo<BridgeCase>& i) { return std::string(i.param.name); });

TEST(MeshEdge_Bifurcate, NarrowNeckSplitsTheFrontAndTheMeshStaysValid)
{
    // Two squares joined by a neck narrower than the step.
    const Loop2D dumbbell = {{0.1, 0.1}, {0.4, 0.1}, {0.4, 0.48}, {0.6, 0.48}, {0.6, 0.1}, {0.9, 0.1},
                             {0.9, 0.9}, {0.6, 0.9}, {0.6, 0.52}, {0.4, 0.52}, {0.4, 0.9}, {0.1, 0.9}};
    LoopRun run(dumbbell, 0.05);
    run.q.cell.GetFront()->SetUseGrid(true);
    run.Run();
    ExpectFilled(run);
    EXPECT_GT(run.q.cell.GetFront()->GetBifurcationCount(), 0);
}

class MeshEdge_BifurcateShapes : public testing::TestWithParam<LoopCase> {};

TEST_P(MeshEdge_BifurcateShapes, FillsTheLoopWithTheGrid)
{
    LoopRun run(GetParam().loop, GetParam().dStep);
    run.q.cell.GetFront()->SetUseGrid(true);
    run.Fill();
    ExpectFilled(run);
}

// Star polygons with notches of the outside narrower than the step, where the grid once split the front
// across the notch's mouth and turned a part inside out.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEdge_BifurcateShapes,
    testing::Values(
        LoopCase{"notch_between_spikes",
                 {{0.6200104377912613, 0.77443530142183892}, {0.63665112337030039, 0.83948861444475797},
                  {0.54791259071460663, 0.63843768762594633}, {0.58975346231938919, 0.80142764365387764},
                  {0.41023560581691365, 0.74455392918883956}, {0.37318711575859842, 0.59634049506858544},
                  {0.1683660394077226, 0.68612360972243469}, {0.36051393678170013, 0.53972497083392823},
                  {0.29710851901017854, 0.55177370730856823}, {0.21511758680296167, 0.55329074885840501},
                  {0.36559869627603137, 0.14687578264614731}, {0.63875516615838634, 0.43178771363894758},
                  {0.77070667221324363, 0.38607761332720747}},
                 0.04},
        LoopCase{"notch_beside_a_zigzag",
                 {{0.71933784355352492, 0.51088091407411396}, {0.6396735602941247, 0.53885896607337913},
                  {0.44940043143024244, 0.68822501232159361}, {0.23235652084647734, 0.52505649068212334},
                  {0.23121524537724913, 0.48698941320823508}, {0.19539021602416101, 0.37304414153371723},
                  {0.42529851142758346, 0.32604124523268141}, {0.38905917912094445, 0.14986045971169576},
                  {0.47585770548094142, 0.30760413527051755}, {0.47478214024704302, 0.14705187087451499},
                  {0.6760397465291671, 0.14756439594894633}, {0.75201053316416744, 0.2919389720403624},
                  {0.62803189171657148, 0.44889251943166952}, {0.9111718903430297, 0.47982671093664075}},
                 0.04},
        // The front splits at the point its last segment step made, which is then the sharpest of a front of
        // four: closing it is the way on, not the step's own triangle cut again.
        LoopCase{"split_at_the_new_point",
                 {{0.75546948061614838, 0.51216512084243282}, {0.86282539402387304, 0.53819104200015788},
                  {0.80426275253619517, 0.65198556389197515}, {0.55939380884325252, 0.74431707285869819},
                  {0.3443779646175108, 0.62390315639275129}, {0.31320567910133468, 0.54234068551040004},
                  {0.35688496176206247, 0.41707494183639854}, {0.22859062367730676, 0.27035210347903293},
                  {0.28138121009102313, 0.16436235468668309}, {0.64291063720463282, 0.12366708927894404},
                  {0.69703811299569784, 0.3186634622723028}, {0.66899705918894847, 0.41497785729837833}},
                 0.04}),
    [](const testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

TEST(MeshEdge_Bifurcate, RandomPolygonsWithTheGrid)
{
    test::SeededRandom random;
    for (int i = 0; i < 8; ++i) {
        std::mt19937 rng(static_cast<std::uint32_t>(random.Int(0, 1 << 30)));
        const int n = static_cast<int>(random.Int(5, 14));
        const Loop2D loop = Shifted(test::RandomStarLoop(rng, n, 0.3), 0.42, 0.5, 0.5);
        SCOPED_TRACE("polygon " + std::to_string(i) + " of " + std::to_string(n) + " points");
        LoopRun run(loop, 0.04);
        run.q.cell.GetFront()->SetUseGrid(true);
        run.Fill();
        ExpectFilled(run);
    }
}

}  // namespace
}  // namespace ZQ
