#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/mesher/QuadPatches.h"
#include "geometry2d/primitives/MLine.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/LnLineTriangulator.h"
#include "mesher/base/Mapping1D.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using test::CheckMesh;
using test::FlatPatch;
using test::QuadSetup;

struct EdgeStats {
    double dMin = 1e300, dMax = 0.0, dMean = 0.0, dSpread = 0.0;  // spread: standard deviation / mean
    double dMinAngle = M_PI;  // the smallest triangle angle
};

EdgeStats Edges(const Mesh& mesh)
{
    std::vector<double> lengths;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        for (int i = 0; i < 3; ++i)
            lengths.push_back(s->GetVertex(i)->Dist(s->GetVertex((i + 1) % 3)));
    }
    EdgeStats st;
    for (size_t t = 0; t + 2 < lengths.size(); t += 3)
        for (int i = 0; i < 3; ++i) {
            const double a = lengths[t + i], b = lengths[t + (i + 1) % 3], c = lengths[t + (i + 2) % 3];
            st.dMinAngle = std::min(st.dMinAngle, std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0)));
        }
    for (double d : lengths) {
        st.dMin = std::min(st.dMin, d);
        st.dMax = std::max(st.dMax, d);
        st.dMean += d;
    }
    st.dMean /= std::max<size_t>(1, lengths.size());
    for (double d : lengths)
        st.dSpread += (d - st.dMean) * (d - st.dMean);
    st.dSpread = std::sqrt(st.dSpread / std::max<size_t>(1, lengths.size())) / st.dMean;
    return st;
}

struct QuadCase {
    const char* name;
    double dWidth;   // along u
    double dHeight;  // along v (flat) or radius (curved)
    double dAngle;   // 0: flat; else the turn of the cylinder along v
};

class CellQuad_Front : public testing::TestWithParam<QuadCase> {};

TEST_P(CellQuad_Front, MeshesTheCellValidly)
{
    const QuadCase& c = GetParam();
    const double dStep = 0.1;
    auto patch = c.dAngle == 0.0 ? FlatPatch(c.dWidth, c.dHeight) : test::CylinderPatch(c.dHeight, c.dAngle, c.dWidth);
    const double dArea = c.dAngle == 0.0 ? c.dWidth * c.dHeight : c.dWidth * c.dHeight * c.dAngle;
    const double dSize = std::max(c.dWidth, c.dAngle == 0.0 ? c.dHeight : c.dHeight * c.dAngle);
    QuadSetup q(patch.get(), dStep, dSize);
    q.Mesh();
    const Mesh& mesh = *q.cell.GetMeshRef();
    const test::MeshReport r = CheckMesh(mesh);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), 1) << r.Describe();
    // A chordal mesh of a convex cylinder lies inside it and has slightly less area.
    EXPECT_NEAR(r.dArea, dArea, c.dAngle == 0.0 ? 1e-9 : dArea * 0.01);
    // Every edge-cell segment within the sampling slack.
    const double dStepUsed = q.cell.GetFront()->GetSampler();
    for (int s = 0; s < 4; ++s) {
        const Cell1D* e = q.cell.GetSideCell(s);
        for (int k = 0; k <= e->GetCount(); ++k)
            EXPECT_LE(e->GetVertexAll(k)->Dist(e->GetVertexAll(k + 1)), Cell1D::kMaxSegmentFactor * dStepUsed + 1e-12);
    }
    // The triangles face the patch's normal.
    SMat n;
    patch->GetNormalAt(0.5, 0.5, n);
    // No triangle folded over: every facet faces the way its corners' normals do.
    EXPECT_LT(test::MaxNormalFacetAngle(mesh), M_PI / 2);
    if (c.dAngle == 0.0) {
        EXPECT_GT(r.signedArea.ProdScalar(n), 0.0);
    } else {
        // Every vertex on the cylinder, and every facet facing outwards like the patch.
        const double R = c.dHeight;
        EXPECT_LT(test::MaxSurfaceDistance(mesh, [R](const SMat& p) { return std::hypot(p[0], p[1]) - R; }), 1e-9);
    }
    const EdgeStats st = Edges(mesh);
    const double dExpected = 4.0 / std::sqrt(3.0) * dArea / (dStepUsed * dStepUsed);
    std::printf("%s: max/step %.3f mean/step %.3f spread %.3f triangles %d (%.2f of the ideal) smallest angle %.1f "
                "runs %d\n", c.name, st.dMax / dStepUsed, st.dMean / dStepUsed, st.dSpread, r.nTriangles,
                r.nTriangles / dExpected, st.dMinAngle * 180.0 / M_PI, q.cell.GetFront()->GetRunCount());
    // The front's density: a corner's new point lies on its bisector no farther than the shorter of the corner's
    // two front edges and 0.95 steps, so the front edges shrink from the cell's corners inwards to about three
    // quarters of the step, and a corner whose neighbours lie within a step is closed by one triangle whatever
    // its angle. That gives 1.4 to 1.8 times the triangles of an equilateral mesh at the step and smallest
    // angles near 15 degrees at this step; far more triangles, or slivers, are a placement fault.
    EXPECT_GT(r.nTriangles, dExpected) << c.name;
    EXPECT_LT(r.nTriangles, 1.9 * dExpected) << c.name;
    EXPECT_GT(st.dMinAngle, 12.0 * M_PI / 180.0) << c.name;
    EXPECT_GT(st.dMin, 0.25 * dStepUsed) << c.name;
    EXPECT_LT(st.dMax, 1.2 * dStepUsed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CellQuad_Front,
                         testing::Values(QuadCase{"square", 1.0, 1.0, 0.0}, QuadCase{"aspect2", 2.0, 1.0, 0.0},
                                         QuadCase{"aspect4", 4.0, 1.0, 0.0}, QuadCase{"aspect8", 4.0, 0.5, 0.0},
                                         QuadCase{"tall4", 0.5, 2.0, 0.0}, QuadCase{"cyl45", 1.0, 1.0, M_PI / 4},
                                         QuadCase{"cyl90", 1.0, 1.0, M_PI / 2}, QuadCase{"cyl180", 2.0, 0.5, M_PI}),
                         [](const testing::TestParamInfo<QuadCase>& i) { return std::string(i.param.name); });

TEST(CellQuad_Geometry, CornersFollowTheUnitSquareNumbering)
{
    const double expected[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 0}, {1, 0}};
    const int corners[] = {0, 1, 2, 3, 7, -1};
    for (int k = 0; k < 6; ++k) {
        Point2D p;
        CellQuad::GetCorner(corners[k], p);
        EXPECT_EQ(p.Get(0), expected[k][0]) << corners[k];
        EXPECT_EQ(p.Get(1), expected[k][1]) << corners[k];
    }
}

TEST(CellQuad_Geometry, CollapsedCrossSideGivesTheMidpointParameter)
{
    // Side 0 (u = 0) collapsed to a point: a cone-like patch.
    test::FormulaPatch patch([](double u, double v) { return SMat(u, u * v, 0.0); }, 0.0, 0.0);
    QuadSetup q(&patch, 0.1, 1.0);
    q.Mesh();
    Point2D out;
    EXPECT_TRUE(q.cell.GetVtxParamGeom(q.cell.GetVertex(0), out));
    EXPECT_NEAR(out.Get(0), 0.0, 1e-12);
    EXPECT_NEAR(out.Get(1), 0.5, 1e-12);
    EXPECT_FALSE(q.cell.GetVtxParamGeom(q.cell.GetVertex(2), out));
    EXPECT_TRUE(q.cell.GetFront()->IsJoined(true));
    EXPECT_FALSE(q.cell.GetFront()->IsJoined(false));
    const test::MeshReport r = CheckMesh(*q.cell.GetMeshRef());
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_NEAR(r.dArea, 0.5, 1e-9);
}

TEST(CellQuad_Geometry, StraightPatchMeshesAtTheResolution)
{
    LnArc arc;
    EXPECT_DOUBLE_EQ(LnLineTriangulator(&arc).AdjustSampler(0.3), 0.3);  // no curves: the step as it is
    auto flat = FlatPatch(1.0, 1.0);
    QuadSetup q(flat.get(), 0.1, 1.0);
    EXPECT_EQ(flat->GetUpdateCount(), 0);
    q.Mesh();
    EXPECT_DOUBLE_EQ(q.cell.GetFront()->GetSampler(), 0.1);
    // The metric pass brings the patch up to date before it evaluates it.
    EXPECT_EQ(flat->GetUpdateCount(), 1);
}

TEST(CellQuad_Sides, SharedSideIsSampledOnceAndEndsTakeEachCellsFrame)
{
    // Two cells along u: the first's side 2 is the second's side 0.
    auto a = test::FormulaPatch::Make([](double u, double v) { return SMat(u, v, 0.0); });
    auto b = test::FormulaPatch::Make([](double u, double v) { return SMat(1.0 + u, v, 0.0); });
    MeshingContext ctx;
    ctx.m_dResolution = 0.1;
    ctx.m_nSimplPDim = 7;
    CellQuad c0, c1;
    c0.SetPatch(a.get());
    c1.SetPatch(b.get());
    c0.SetNeighbourCell(2, &c1);
    c1.SetNeighbourCell(0, &c0);
    c0.CreateTopologicalAttrib(false);
    c1.CreateTopologicalAttrib(false);
    ASSERT_EQ(c0.GetSideCell(2), c1.GetSideCell(0));
    EXPECT_TRUE(c1.IsReverseSide(0));
    for (CellQuad* c : {&c0, &c1}) {
        c->UpdateSingularity();
        c->UpdateDiffAttributes();
        c->SetEntitySize(1.0, &ctx);
    }
    c0.UpdateMetricAttrib(2, &ctx);
    Cell1D* shared = c0.GetSideCell(2);
    const Vertex* first = shared->GetVertex(0);
    c1.UpdateMetricAttrib(2, &ctx);
    EXPECT_EQ(shared->GetVertex(0), first);  // not sampled again
    // Both meshes use the shared side's points: welded, the two cells form one sheet of area 2.
    c0.GetMeshRef()->MergeReplica(c1.GetMeshRef());
    const test::MeshReport r = CheckMesh(*c0.GetMeshRef(), 1e-9);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    EXPECT_NEAR(r.dArea, 2.0, 1e-9);
    c0.RemoveNeighbourPointers();
    EXPECT_EQ(c1.GetNeighbourCell(0), nullptr);
}

// Two profile lines over one link: line 1's cross lines start where line 0's end; on the last row of a closed
// profile they also end where line 0's start. Each shared point has one owner, so giving it up on the sharing
// side frees nothing twice.
TEST(CellQuad_Mappings, CrossLinesShareTheirEndsAlongTheProfile)
{
    for (bool bClosed : {false, true}) {
        SCOPED_TRACE(bClosed ? "closed profile" : "open profile");
        auto pa = FlatPatch(1.0, 1.0);
        auto pb = FlatPatch(1.0, 1.0);
        CellQuad a, b;
        a.SetPatch(pa.get());
        b.SetPatch(pb.get());
        a.SetNeighbourCell(1, &b);
        b.SetNeighbourCell(3, &a);
        if (bClosed) {
            b.SetNeighbourCell(1, &a);
            a.SetNeighbourCell(3, &b);
        }
        a.CreateTopologicalAttrib(false);
        b.CreateTopologicalAttrib(bClosed);
        for (int side : {0, 2}) {
            CMapping1DCross* ma = a.GetCrossMapping(side);
            CMapping1DCross* mb = b.GetCrossMapping(side);
            ASSERT_TRUE(ma && mb) << side;
            EXPECT_TRUE(ma->OwnsEnd(true) && ma->OwnsEnd(false));
            EXPECT_EQ(mb->GetLine()->GetP(), ma->GetLine()->GetQ());
            EXPECT_FALSE(mb->OwnsEnd(true));
            EXPECT_EQ(mb->GetLine()->GetQ() == ma->GetLine()->GetP(), bClosed);
            EXPECT_EQ(mb->OwnsEnd(false), !bClosed);
            EXPECT_FALSE(mb->IsValid());
        }
        // Sides 1 and 3 follow the longitudinal curves, which these patches lack.
        EXPECT_EQ(a.GetSideCell(1)->GetMapping(), nullptr);
        b.UpdateSideMapping();
        EXPECT_TRUE(b.GetCrossMapping(2)->IsValid());
        EXPECT_EQ(b.GetCrossMapping(2)->GetBase(), pb->GetBaseEnd());
        b.DeleteMappingEnd(true, true);  // shared: forgotten, line 0 still holds it
        EXPECT_EQ(b.GetCrossMapping(0)->GetLine()->GetP(), nullptr);
        EXPECT_NE(a.GetCrossMapping(0)->GetLine()->GetQ(), nullptr);
        a.DeleteMappingEnd(false, false);  // owned: deleted
        EXPECT_EQ(a.GetCrossMapping(2)->GetLine()->GetQ(), nullptr);
        a.ClearSideMappings();
        EXPECT_EQ(a.GetCrossMapping(0), nullptr);
    }
}

TEST(CellQuad_State, NeighboursAroundCornersCommandsAndContext)
{
    // A 2 x 2 block: corner 2 of cell (0, 0) is shared by all four.
    CellQuad cells[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            if (i == 0)
                cells[i][j].SetNeighbourCell(2, &cells[1][j]);
            else
                cells[i][j].SetNeighbourCell(0, &cells[0][j]);
            if (j == 0)
                cells[i][j].SetNeighbourCell(1, &cells[i][1]);
            else
                cells[i][j].SetNeighbourCell(3, &cells[i][0]);
        }
    CellQuad* around[3];
    cells[0][0].GetCornerNeighbourCells(2, around);
    EXPECT_EQ(around[0], &cells[0][1]);
    EXPECT_EQ(around[1], &cells[1][1]);
    EXPECT_EQ(around[2], &cells[1][0]);
    cells[1][1].GetCornerNeighbourCells(1, around);
    EXPECT_EQ(around[0], &cells[0][1]);
    EXPECT_EQ(around[1], nullptr);
    EXPECT_EQ(around[2], nullptr);

    auto patch = FlatPatch(1.0, 1.0);
    QuadSetup q(patch.get(), 0.25, 1.0);
    q.Mesh();
    const int nVertices = q.cell.GetMeshRef()->GetVertexCount();
    ASSERT_GT(nVertices, 0);
    ObjectContext count(ObjectContext::eParamCount, false);
    q.cell.GetContext(count);
    q.cell.GetContext(count);
    EXPECT_EQ(count.GetCount(), 2 * nVertices);
    ObjectContext any(ObjectContext::eParamAnyMesh, false);
    q.cell.GetContext(any);
    EXPECT_EQ(any.GetCount(), 1);
    Mesh copy;
    q.cell.ReplicateMeshTo(&copy);
    q.cell.ReplicateMeshTo(nullptr);
    EXPECT_EQ(copy.GetSimplexCount(), q.cell.GetMeshRef()->GetSimplexCount());
    QC other, empty;
    other.m_nCommand = 17;
    empty.m_nCommand = CellQuad::kCmdEmptyMesh;
    EXPECT_FALSE(q.cell.Execute(other));
    EXPECT_TRUE(q.cell.Execute(empty));
    EXPECT_TRUE(q.cell.GetMeshRef()->IsEmpty());
}

}  // namespace
}  // namespace ZQ
