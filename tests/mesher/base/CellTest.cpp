/*
 * Checks how the cell base class builds a mesh, using a planar cell whose overrides place the
 * corners, fill the interior and set the side normals. GenerateMesh drives these overrides: the
 * sides are sampled, the boundary loop is filled in 2D and the triangles are merged into the
 * attached mesh. Adjacent cells share their side points, so the tests cover the call order across
 * a shared side, the joining of the cells' meshes into one sheet, and the ownership of side
 * points. Each test places the grid's corners and attaches a mesh before it generates.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesher/base/Cell.h"
#include "mesher/base/Cell1D.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/mesher/CellGrid.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using Log = std::vector<std::string>;

// A cell of the plane z = 0 (parameters = x, y): it places its corners at their parameter points, samples its
// sides and fills its boundary loop with the 2D front, and records the steps the base calls.
class FlatCell : public Cell {
public:
    explicit FlatCell(int n) : Cell(n) {}

    void SetCornerVertexes() override
    {
        Record("corners");
        for (int k = 0; k < GetCornCount(); ++k) {
            Vertex* v = GetVertex(k);
            v->Set(v->GetParam().Get(0), v->GetParam().Get(1), 0.0);
            v->SetNormal(0, SMat(0, 0, 1));
        }
        UpdateSideEnds();
    }
    void UpdateInternalMesh() override
    {
        Record("interior");
        // Sampling comes first because the loop below reads each side's point count and vertices.
        SampleSides(m_dStep);
        Mesh2D flat;
        MeshEdge2D front;
        front.AttachMesh(&flat);
        for (int i = 0; i < GetSideCount(); ++i) {
            const int nCount = GetSideCell(i)->GetCount();
            // k = -1 stands for the corner that starts side i. The end corner is left to the next
            // side, so each corner enters the loop once: four sides with 3 inner points each give
            // 4 * (1 + 3) = 16 points.
            for (int k = -1; k < nCount; ++k) {
                Vertex* v = k < 0 ? GetVertex(i) : GetSideVertex(i, k);
                // Each 2D point carries the address of its 3D vertex, which ties the flat mesh's
                // boundary to the vertices shared with the neighbours.
                front.AddPoint(v->Get(0), v->Get(1))->SetData(reinterpret_cast<uintptr_t>(v));
            }
        }
        front.SetSamplingDist(m_dStep);
        // A failure here returns from this override only, skipping the merge; GenerateMesh itself
        // carries on.
        ASSERT_TRUE(front.GenerateMesh());
        const SMat up(0, 0, 1);
        flat.MergeTo(*GetMesh(), 0.0, false, &up, false);
    }
    void UpdateSideNormals(int i, bool bOwn) override
    {
        Record("sides " + std::to_string(i) + (bOwn ? " own" : " neighbour"));
        // A negative i is logged but touches no side, since the test on i comes before the side is
        // looked up.
        for (int k = 0; i >= 0 && k < GetSideCell(i)->GetCount(); ++k)
            GetSideVertex(i, k)->SetNormal(0, SMat(0, 0, 1));
    }

    void Record(const std::string& s)
    {
        if (m_pLog)
            m_pLog->push_back(m_sName + ": " + s);
    }

    // Used for both the side sampling and the front, so a test must set it before GenerateMesh.
    double m_dStep = 0.25;
    Log* m_pLog = nullptr;
    std::string m_sName;
};

TEST(Cell_GenerateMesh, RunsTheStepsInOrderAndUpdatesBothSidesOfSharedSides)
{
    test::CellGrid<FlatCell> grid(2, 1, 1.0);
    Log log;
    const char* names[] = {"left", "right"};
    for (int i = 0; i < 2; ++i) {
        grid.At(i, 0).m_pLog = &log;
        grid.At(i, 0).m_sName = names[i];
    }
    Mesh meshes[2];
    grid.PlaceCorners();
    for (int i = 0; i < 2; ++i) {
        grid.At(i, 0).AttachMesh(&meshes[i]);
        grid.At(i, 0).GenerateMesh();
    }
    // The left cell's side 1 is the right cell's side 3. The neighbour is called straight after
    // the own side, so its entry falls between the left's sides 1 and 2, before the right cell has
    // been generated. Outer sides add no neighbour entry, and PlaceCorners, run with the log
    // already attached, must add none either.
    const Log expected = {"left: corners",       "left: interior",       "left: sides 0 own",
                          "left: sides 1 own",    "right: sides 3 neighbour", "left: sides 2 own",
                          "left: sides 3 own",    "right: corners",       "right: interior",
                          "right: sides 0 own",   "right: sides 1 own",   "right: sides 2 own",
                          "right: sides 3 own",   "left: sides 1 neighbour"};
    EXPECT_EQ(log, expected);
    for (Mesh& m : meshes)
        m.ClearLists();
}

struct GridCase {
    int nx, ny;
    double dSize, dStep;
};

class Cell_Grid : public testing::TestWithParam<GridCase> {};

TEST_P(Cell_Grid, NeighbouringMeshesMeetWithoutGapsOrOverlaps)
{
    const GridCase& c = GetParam();
    test::CellGrid<FlatCell> grid(c.nx, c.ny, c.dSize);
    // Sized once and not resized afterwards, because the cells keep pointers to the elements.
    std::vector<Mesh> meshes(grid.Cells().size());
    Mesh all;
    grid.PlaceCorners();
    for (size_t k = 0; k < meshes.size(); ++k) {
        grid.Cells()[k]->m_dStep = c.dStep;
        grid.Cells()[k]->AttachMesh(&meshes[k]);
        grid.Cells()[k]->GenerateMesh();
        meshes[k].MergeTo(all);
    }
    MeshingContext ctx;
    ctx.m_dResolution = c.dStep;
    for (auto& cell : grid.Cells()) {
        EXPECT_TRUE(cell->IsValid(&ctx, eValidMetric));
        EXPECT_TRUE(cell->IsValidEx(&ctx, eValidMetric));
        const test::MeshReport own = test::CheckMesh(*cell->GetMesh());
        EXPECT_TRUE(own.IsOrientedManifold() && own.IsClean()) << own.Describe();
        EXPECT_EQ(own.nBoundaryLoops, 1);
        EXPECT_NEAR(own.dArea, c.dSize * c.dSize, 1e-9 * c.dSize * c.dSize);
    }
    // Shared vertex objects make the union one disc: one boundary loop, Euler characteristic 1.
    const test::MeshReport report = test::CheckMesh(all);
    SCOPED_TRACE(report.Describe());
    EXPECT_TRUE(report.IsOrientedManifold());
    EXPECT_TRUE(report.IsClean());
    EXPECT_EQ(report.nBoundaryLoops, 1);
    EXPECT_EQ(report.GetEulerCharacteristic(), 1);
    const double dArea = grid.Width() * grid.Height();
    EXPECT_NEAR(report.dArea, dArea, 1e-9 * dArea);
    // Matching the unsigned area as well means that no triangle faces down: one that did would
    // count negatively here.
    EXPECT_NEAR(report.signedArea[2], dArea, 1e-9 * dArea);
    EXPECT_LT(test::MaxSurfaceDistance(all, [](const SMat& p) { return p[2]; }), 1e-12);
    EXPECT_LT(test::MaxNormalLengthError(all), 1e-12);
    EXPECT_LT(test::MaxNormalFacetAngle(all), 1e-9);
    // The points of an inner side are those of both cells.
    if (c.nx > 1) {
        FlatCell& left = grid.At(0, 0);
        FlatCell& right = grid.At(1, 0);
        const int n = left.GetSideCell(1)->GetCount();
        ASSERT_GT(n, 0);
        // Both boundary loops run the same way round, so they pass the common side in opposite
        // directions: the left's first point is the right's last.
        EXPECT_EQ(left.GetSideVertex(1, 0), right.GetSideVertex(3, n - 1));
    }
    all.ClearLists();
    for (Mesh& m : meshes)
        m.ClearLists();
}

// In the first case the step does not divide the side evenly (1.0 / 0.3 is about 3.3); the others
// give 4, 5 and 5 steps.
INSTANTIATE_TEST_SUITE_P(Cases, Cell_Grid,
                         testing::Values(GridCase{1, 1, 1.0, 0.3}, GridCase{2, 2, 1.0, 0.25},
                                         GridCase{3, 2, 2.0, 0.4}, GridCase{2, 3, 0.5, 0.1}));

TEST(Cell_AddToCleanupList, HandsOwnedSidePointsToTheMeshOnce)
{
    test::CellGrid<FlatCell> grid(1, 1, 1.0);
    FlatCell& cell = grid.At(0, 0);
    {
        Mesh mesh;
        grid.PlaceCorners();
        cell.AttachMesh(&mesh);
        cell.GenerateMesh();
        Cell1D* e = cell.GetSideCell(0);
        ASSERT_TRUE(e->OwnsVertexArray());
        cell.AddToCleanupList(e, 0);
        EXPECT_FALSE(e->OwnsVertexArray());
        EXPECT_EQ(mesh.GetCleanupCount(), 1);
        cell.AddToCleanupList(e, 0);  // not the edge cell's any more: nothing
        cell.AddToCleanupList(nullptr, 0);
        EXPECT_EQ(mesh.GetCleanupCount(), 1);
        cell.Clear();  // the mesh's lists go first, then the sides
        EXPECT_EQ(cell.GetSideCell(0), nullptr);
        // The grid outlives this block's mesh, so the cell must let go of it before it is
        // destroyed.
        cell.AttachMesh(nullptr);
    }
}

}  // namespace
}  // namespace ZQ
