/*
 * Drives the front of a quad cell over loops on flat patches and judges the mesh it leaves.
 * LoopRun builds the patch and the cell and fills the cell's front with the points of a loop, Run
 * meshes it, and ExpectFilled holds the result against the loop's point count and area. The
 * failure tests look at the cause raised, the number of runs and what is left in the mesh and the
 * front. The later tests cover the localisation grid and the splitting of the front at narrow
 * places.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "QuadPatches.h"
#include "geometry2d/primitives/GeometryException.h"
#include "mesher/Cell1D.h"
#include "mesher/MeshEdgeLocGrid.h"
#include "platform/afx/CException.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/support/Loops2D.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/SeededRandom.h"

namespace ZQ {
namespace {

using test::Loop2D;
using test::QuadSetup;

// Meshes a counter-clockwise loop of the unit square's (u, v) (kept inside [0.05, 0.95]^2 by the caller) on a
// flat unit patch, starting the front from the loop resampled at the step. The front runs clockwise in (u, v),
// the sense of the cell's own boundary.
struct LoopRun {
    // Only fills the front and records what to expect of the mesh. Tests can therefore still
    // change the sampling distance or the use of the grid before Run.
    explicit LoopRun(const Loop2D& loop, double dStep) : patch(test::FlatPatch(1.0, 1.0)), q(patch.get(), dStep, 1.0)
    {
        MeshEdge& front = *q.cell.GetFront();
        front.SetSamplingDist(dStep);
        const Loop2D cw = test::Reversed(loop);
        for (size_t i = 0; i < cw.size(); ++i) {
            const auto& a = cw[i];
            const auto& b = cw[(i + 1) % cw.size()];
            // Rounds up, so no piece is longer than the step, and a side shorter than the step
            // still gives its start point. A side of 0.25 at step 0.1 gives n = 3, with points at
            // t = 0, 1/3 and 2/3.
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.first - a.first, b.second - a.second) / dStep)));
            // Stops short of k = n: that point is the next side's start, and adding it here would
            // put each corner into the front twice.
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                Vertex* v = q.cell.CreateVertex(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
                front.AppendPoint(v, false);
                v->Release();
            }
        }
        nLoopPoints = static_cast<int>(front.GetCount());
        // Taken from the loop as given, not from the reversed copy that feeds the front.
        area = test::LoopArea(loop);
    }
    void Run() { q.cell.GetFront()->GenerateMesh(true, -1); }
    const Mesh& GetMesh() { return *q.cell.GetMeshRef(); }

    // Must stay declared before q, whose constructor is handed this pointer. The patch is then
    // also destroyed after the cell that uses it.
    std::unique_ptr<test::FormulaPatch> patch;
    QuadSetup q;
    int nLoopPoints = 0;
    double area = 0.0;
};

// Checks that the mesh is a disc bounded by exactly the loop's points. A disc has one boundary
// loop and V - E + F = 1, as a single triangle has with 3 - 3 + 1. As many boundary edges as loop
// points means that meshing neither split nor dropped a piece of the boundary. The unit patch maps
// (u, v) straight to (x, y), so the loop's parameter area is also the mesh's area.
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

// Scales about the origin first and shifts afterwards: with scale 0.42 and shift 0.5 the point (1,
// 0) lands on (0.92, 0.5). Loops with coordinates within [-1, 1] thus stay inside [0.08, 0.92].
Loop2D Shifted(Loop2D loop, double scale, double dx, double dy)
{
    for (auto& p : loop)
        p = {p.first * scale + dx, p.second * scale + dy};
    return loop;
}

struct LoopCase {
    // Becomes part of the test's name, so it must be unique in the suite and use only characters
    // that gtest accepts there.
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

// The triangle's sides, at most 0.1, are shorter than its step of 0.2, so its front is just the
// three corners. The thin band is only two steps high.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEdge_Shapes,
    testing::Values(LoopCase{"triangle", {{0.2, 0.2}, {0.3, 0.2}, {0.25, 0.28}}, 0.2},
                    LoopCase{"square", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 0.08},
                    LoopCase{"lshape", LShape(), 0.05},
                    LoopCase{"circle", Shifted(test::CircleLoop(40, 0.4), 1.0, 0.5, 0.5), 0.06},
                    LoopCase{"star", Shifted(test::StarLoop(5, 0.2, 0.45, 3), 1.0, 0.5, 0.5), 0.05},
                    LoopCase{"thin", {{0.1, 0.45}, {0.9, 0.45}, {0.9, 0.55}, {0.1, 0.55}}, 0.05}),
    [](const testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

TEST(MeshEdge_Loop, FillsRandomSimplePolygons)
{
    test::SeededRandom random;
    for (int i = 0; i < 8; ++i) {
        // Each polygon has a generator of its own, seeded from the shared one, so the numbers
        // drawn for one polygon do not shift those of the next.
        std::mt19937 rng(static_cast<std::uint32_t>(random.Int(0, 1 << 30)));
        const int n = static_cast<int>(random.Int(5, 14));
        const Loop2D loop = Shifted(test::RandomStarLoop(rng, n, 0.4), 0.42, 0.5, 0.5);
        SCOPED_TRACE("polygon " + std::to_string(i) + " of " + std::to_string(n) + " points");
        LoopRun run(loop, 0.06);
        try {
            run.Run();
        } catch (ExceptMeshing* e) {
            // A front that cannot go on says so with its own causes; it never leaves a broken mesh behind.
            EXPECT_TRUE(e->GetCause() == ExceptMeshing::eCauseFrontStuck ||
                        e->GetCause() == ExceptMeshing::eCauseFrontFolds);
            // The exception is thrown as a pointer and has to be deleted by whoever catches it.
            // The polygon is then skipped, since its mesh is not complete enough for ExpectFilled.
            e->Delete();
            ADD_FAILURE() << "front failed on a simple polygon";
            continue;
        }
        ExpectFilled(run);
    }
}

// The step exceeds every side, so the front starts with three points and needs one step, without a
// new vertex.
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
    // Both axis limits are 0, so the base class attaches no axis.
    explicit FailingPatch(int nAfter)
        : test::FormulaPatch([](double u, double v) { return SMat(u, v, 0.0); }, 0.0, 0.0), m_nLeft(nAfter)
    {
    }
    void GetPointAt(double u, double v, SMat& out) const override
    {
        // While unarmed, the short circuit leaves the counter alone. Once armed, the first nAfter
        // evaluations succeed and the next one throws: with 4000, it is the 4001st.
        if (m_bArmed && --m_nLeft < 0)
            AfxThrowInvalidArgException();
        test::FormulaPatch::GetPointAt(u, v, out);
    }
    using LnLine::GetPointAt;
    // These two are mutable because GetPointAt is const and has to count its calls.
    mutable bool m_bArmed = false;
    mutable int m_nLeft;
};

TEST(MeshEdge_Failures, PlainExceptionReachesTheCallerWithoutAPartialMesh)
{
    FailingPatch patch(4000);
    QuadSetup q(&patch, 0.1, 1.0);
    // Armed only after the set-up, so that evaluations made while building the cell do not use up
    // the allowance.
    patch.m_bArmed = true;
    // The exception arrives as a pointer that must be deleted, so the inner handler frees it and
    // throws an int for the macro to match.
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
    // One run only: unlike a stuck front, a plain exception brings no second attempt.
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
    // Stays -1 if nothing is thrown, which fails the comparison with the expected cause.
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

// The two diagonals of this loop meet at (0.5, 0.5), so no valid filling exists and only the cause
// is checked.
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
    // A step of 1.0 leaves each side of 0.8 in one piece. Lowering the sampling distance to 0.1
    // afterwards makes every segment eight times the step without adding points.
    LoopRun run({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, 1.0);
    MeshEdge& front = *run.q.cell.GetFront();
    front.SetSamplingDist(0.1);
    POSITION p = front.GetHeadPosition();
    MeshEdgePoint* A = front.GetAt(p);
    MeshEdgePoint* N = front.GetNextElem(p);
    // Sets a straight angle by hand, because the routine is called directly and no front
    // initialisation has run here.
    A->SetAngle(MeshEdge::kPi);
    SMat t;
    try {
        front.CalcNewPointSegm(A, N, t);
        ADD_FAILURE() << "no exception";
    } catch (GeometryException* e) {
        EXPECT_STREQ(static_cast<const char*>(e->m_sFunctionName), MeshEdge::kFnCalcNewPointSegm);
        EXPECT_STREQ(e->m_szMessage, MeshEdge::kMsgNoSurfaceMesh);
        e->Delete();
    }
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
    // (du, dv) / d points from the square's centre through A, so the vertex lies 0.05 beyond the
    // boundary. Every boundary point is at least 0.4 from the centre, hence d is not 0. Linked to
    // A as apex, it stands for the corner of an old triangle outside the loop, which leaves the
    // inner side free for the new point.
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
    // The created point belongs to the caller here and has not been put into the front.
    delete X;
    // The front outlives the apex, which is a local, so A must not keep the link to it.
    A->SetLink(nullptr);
}

TEST(MeshEdgeLocGrid_Cells, PointsFallIntoRowsAndColumns)
{
    MeshEdgeLocGrid grid(nullptr);
    grid.SetSize(4, 5);
    struct {
        double u, v;
        int i, j;
    } cases[] = {{0.0, 0.0, 0, 0}, {0.3, 0.5, 1, 2}, {1.0, 1.0, 3, 4}, {0.25, 0.2, 1, 1}, {0.999, 0.0, 3, 0}};
    // The indices are the parameters times the grid size, rounded down: (0.3, 0.5) gives 1.2 and
    // 2.5, hence (1, 2). A point on an inner border belongs to the upper cell, as 0.25 * 4 = 1
    // shows, while 1.0 is held in the last cell.
    for (const auto& c : cases) {
        int i, j;
        grid.GetCell(Point2D(c.u, c.v), i, j);
        EXPECT_EQ(i, c.i) << c.u << " " << c.v;
        EXPECT_EQ(j, c.j) << c.u << " " << c.v;
    }
    // A collapsed side 0: the whole first row is cell (0, 0); side 2: the last row is cell (3, 0).
    grid.SetJoined(true, true);
    // Without the joining, v = 0.9 would fall into j = 4. In a joined row only u still counts, and
    // the row's single cell spans v up to 1.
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
    // Each long side holds about 16 points and each short one only one or two, so a quarter of the
    // way round ends near the middle of a long side.
    for (int k = 0; k < run.nLoopPoints / 4; ++k)
        pos = front.GetNextPosCyclic(pos);
    EXPECT_EQ(front.GetLocalGrid().FindCollision(pos, dStep), GetParam().bCollides);
    if (GetParam().bCollides) {
        // The two positions are read only after FindCollision has returned true for this point.
        const Point2D& a = front.GetAt(front.GetLocalGrid().GetCollisionA())->Par();
        const Point2D& b = front.GetAt(front.GetLocalGrid().GetCollisionB())->Par();
        EXPECT_NEAR(std::fabs(a.Get(1) - b.Get(1)), w, 1e-9);  // across the band
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshEdgeLocGrid_Collision,
                         testing::Values(CollisionCase{"narrow", 0.6, true}, CollisionCase{"wide", 1.5, false}),
                         [](const testing::TestParamInfo<CollisionCase>& i) { return std::string(i.param.name); });

// The neck runs from v = 0.48 to 0.52, so it is 0.04 wide against a step of 0.05. The bifurcation
// count shows that the front really was split, which a valid mesh alone would not prove.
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
        // Nothing is caught here: a front that gives up ends the test as a failure.
        run.Run();
        ExpectFilled(run);
    }
}

}  // namespace
}  // namespace ZQ
