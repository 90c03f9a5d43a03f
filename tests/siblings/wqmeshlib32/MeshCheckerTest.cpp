// The mesh checker is what the triangulators' tests trust: each check must see the fault it is there for.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "siblings/wqmeshlib32/CheckedAccess.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

// A closed cylinder of radius r and height h: n points per ring, flat caps with a centre vertex; normals in
// slot 0 radial on the side, slot 1 axial on the rims; the centres carry the axial normal.
void BuildCylinder(Mesh& mesh, int n, double r, double h)
{
    std::vector<Vertex*> rings[2];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            Vertex* v = mesh.CreateTempVertex(r * std::cos(a), r * std::sin(a), k * h);
            v->SetNormal(0, SMat(std::cos(a), std::sin(a), 0));
            v->SetNormal(1, SMat(0, 0, k ? 1.0 : -1.0));
            rings[k].push_back(v);
        }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        mesh.AddTriangle(rings[0][i], rings[0][j], rings[1][j]);
        mesh.AddTriangle(rings[0][i], rings[1][j], rings[1][i]);
    }
    const unsigned char cap[3] = {0, 1, 1};
    for (int k = 0; k < 2; ++k) {
        Vertex* c = mesh.CreateTempVertex(0, 0, k * h);
        c->SetNormal(0, SMat(0, 0, k ? 1.0 : -1.0));
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            if (k)
                mesh.AddTriangle(c, rings[1][i], rings[1][j], cap);
            else
                mesh.AddTriangle(c, rings[0][j], rings[0][i], cap);
        }
    }
}

TEST(MeshChecker, AClosedCylinderPassesEveryCheck)
{
    Mesh mesh;
    const int n = 64;
    BuildCylinder(mesh, n, 2.0, 3.0);
    const test::MeshReport r = test::CheckMesh(mesh);
    EXPECT_TRUE(r.IsClosed()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), 2);
    const double polygonArea = 0.5 * n * 4.0 * std::sin(2 * M_PI / n);
    EXPECT_NEAR(r.dSignedVolume, polygonArea * 3.0, 1e-9);
    EXPECT_NEAR(r.signedArea.Norm(), 0.0, 1e-9);  // a closed surface has no vector area
    // On the side every vertex is on the cylinder, and its radial normal is the analytic one.
    const auto side = [](const SMat& p) { return std::hypot(p[0], p[1]) - 2.0; };
    EXPECT_LT(test::MaxNormalLengthError(mesh), 1e-15);
    // The side alone: the first 2n triangles.
    POSITION lastSide = mesh.GetSimplexList().GetHeadPosition();
    for (int i = 0; i < 2 * n - 1; ++i)
        mesh.GetSimplexList().GetNext(lastSide);
    Mesh band;
    band.Copy2(mesh, true, nullptr, lastSide);
    EXPECT_EQ(band.GetSimplexCount(), 2 * n);
    EXPECT_LT(test::MaxSurfaceDistance(band, side), 1e-12);
    EXPECT_LT(test::MaxNormalAngle(band, [](const SMat& p) { return SMat(p[0], p[1], 0) * 0.5; }), 1e-12);
    const test::MeshReport open = test::CheckMesh(band);
    EXPECT_EQ(open.nBoundaryLoops, 2);
    EXPECT_EQ(open.GetEulerCharacteristic(), 0);
    EXPECT_TRUE(open.IsOrientedManifold());
}

TEST(MeshChecker, SeesAHoleAFlipAndADoubleEdge)
{
    Mesh source;
    BuildCylinder(source, 16, 1.0, 1.0);
    // Without its first triangle: one boundary loop, Euler characteristic 1.
    Mesh missing;
    POSITION second = source.GetSimplexList().GetHeadPosition();
    source.GetSimplexList().GetNext(second);
    missing.Copy2(source, true, second, nullptr);
    const test::MeshReport r1 = test::CheckMesh(missing);
    EXPECT_FALSE(r1.IsClosed());
    EXPECT_EQ(r1.nBoundaryEdges, 3);
    EXPECT_EQ(r1.nBoundaryLoops, 1);
    EXPECT_EQ(r1.GetEulerCharacteristic(), 1);
    // One triangle turned over: its three edges are run twice the same way.
    source.GetSimplexList().GetHead()->Reverse();
    const test::MeshReport r2 = test::CheckMesh(source);
    EXPECT_EQ(r2.nMisorientedEdges, 3);
    EXPECT_FALSE(r2.IsClosed());
    EXPECT_FALSE(test::MaxNormalFacetAngle(source) < M_PI / 2);  // its corner normals face away from it
    source.GetSimplexList().GetHead()->Reverse();
    // A third triangle on an edge, which is also a duplicate of a first.
    Simplex* first = source.GetSimplexList().GetHead();
    source.AddTriangle(first->GetVertex(0), first->GetVertex(1), first->GetVertex(2));
    const test::MeshReport r3 = test::CheckMesh(source);
    EXPECT_EQ(r3.nNonManifoldEdges, 3);
    EXPECT_EQ(r3.nDuplicate, 1);
}

TEST(MeshChecker, SeesDegenerateTrianglesAndWeldsSeparateVertices)
{
    Mesh mesh;
    Vertex* a = mesh.CreateTempVertex(0, 0, 0);
    Vertex* b = mesh.CreateTempVertex(1, 0, 0);
    Vertex* c = mesh.CreateTempVertex(2, 0, 0);
    mesh.AddTriangle(a, b, c);  // collinear
    mesh.AddTriangle(a, a, b);  // a repeated corner
    EXPECT_EQ(test::CheckMesh(mesh).nDegenerate, 2);
    // Two triangles over the same points but separate vertex objects: open by identity, shared when welded.
    Mesh split;
    split.AddTriangle(split.CreateTempVertex(0, 0, 0), split.CreateTempVertex(1, 0, 0),
                      split.CreateTempVertex(0, 1, 0));
    split.AddTriangle(split.CreateTempVertex(1, 0, 0), split.CreateTempVertex(1, 1, 0),
                      split.CreateTempVertex(0, 1, 0));
    EXPECT_EQ(test::CheckMesh(split).nBoundaryEdges, 6);
    const test::MeshReport welded = test::CheckMesh(split, 1e-9);
    EXPECT_EQ(welded.nBoundaryEdges, 4);
    EXPECT_EQ(welded.nVertices, 4);
    EXPECT_NEAR(welded.signedArea[2], 1.0, 1e-15);
}

TEST(MeshChecker, SeesTrianglesThatCross)
{
    Mesh mesh;
    BuildCylinder(mesh, 16, 1.0, 1.0);
    EXPECT_EQ(test::CountSelfIntersections(mesh), 0);  // neighbours touch along edges and at corners only
    // A triangle through the side wall, from the axis outwards: it crosses one or two of the wall's triangles.
    Mesh pierced;
    BuildCylinder(pierced, 16, 1.0, 1.0);
    pierced.AddTriangle(pierced.CreateTempVertex(0, 0, 0.4), pierced.CreateTempVertex(2, 0.1, 0.5),
                        pierced.CreateTempVertex(0, 0, 0.6));
    EXPECT_GE(test::CountSelfIntersections(pierced), 1);
    // A triangle folded back onto its neighbour across their common edge.
    Mesh folded;
    Vertex* a = folded.CreateTempVertex(0, 0, 0);
    Vertex* b = folded.CreateTempVertex(1, 0, 0);
    folded.AddTriangle(a, b, folded.CreateTempVertex(0, 1, 0));
    folded.AddTriangle(b, a, folded.CreateTempVertex(0.5, 0.5, 0));
    EXPECT_EQ(test::CountSelfIntersections(folded), 1);
    // The same two triangles opened out flat do not cross, nor do two in one plane that only touch.
    Mesh flat;
    Vertex* c = flat.CreateTempVertex(0, 0, 0);
    Vertex* d = flat.CreateTempVertex(1, 0, 0);
    flat.AddTriangle(c, d, flat.CreateTempVertex(0, 1, 0));
    flat.AddTriangle(d, c, flat.CreateTempVertex(0.5, -0.5, 0));
    flat.AddTriangle(flat.CreateTempVertex(1, 0, 0), flat.CreateTempVertex(2, 0, 0), flat.CreateTempVertex(1, 1, 0));
    EXPECT_EQ(test::CountSelfIntersections(flat), 0);
    // Two triangles of one plane whose edges cross.
    flat.AddTriangle(flat.CreateTempVertex(0.2, 0.2, 0), flat.CreateTempVertex(0.9, 0.5, 0),
                     flat.CreateTempVertex(0.2, 0.7, 0));
    EXPECT_EQ(test::CountSelfIntersections(flat), 1);
}

TEST(MeshChecker, FlatMeshesAgainstTheirLoop)
{
    Mesh2D flat;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        flat.AddVertex(x, y);
    flat.AddTriangle(0, 1, 2);
    test::Mesh2DReport r = test::CheckMesh2D(flat, 4);
    EXPECT_FALSE(r.bBoundaryIsLoop);
    EXPECT_EQ(r.nUnusedPoints, 1);
    flat.AddTriangle(0, 2, 3);
    r = test::CheckMesh2D(flat, 4);
    EXPECT_TRUE(r.bBoundaryIsLoop);
    EXPECT_EQ(r.nCounterClockwise, 2);
    EXPECT_NEAR(r.dSignedArea, 1.0, 1e-15);
    // Over the diagonal instead of along the loop.
    Mesh2D crossed;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        crossed.AddVertex(x, y);
    crossed.AddTriangle(0, 1, 3);
    crossed.AddTriangle(1, 2, 0);
    r = test::CheckMesh2D(crossed, 4);
    EXPECT_FALSE(r.bBoundaryIsLoop);
}

TEST(CheckedAccess, TheTextsOfTheOriginalPlatform)
{
    std::map<int, int> m{{1, 2}};
    EXPECT_EQ(MapAt(m, 1), 2);
    try {
        MapAt(m, 7);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "invalid map<K, T> key");
    }
    std::vector<int> v{5};
    EXPECT_EQ(VectorAt(v, 0), 5);
    try {
        VectorAt(v, 1);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "invalid vector subscript");
    }
    Mesh2D flat;
    EXPECT_THROW(flat.GetVertex(-1), std::out_of_range);
}

}  // namespace
}  // namespace ZQ
