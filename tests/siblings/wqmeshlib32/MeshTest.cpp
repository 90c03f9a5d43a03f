/*
 * Checks the mesh container together with its vertices, triangles, edge layer, queries and the
 * flat mesh that is lifted into it. Many tests build the same cube, change it, and judge the
 * result by counts and by a report of volume, area and boundary, so that a lost or turned triangle
 * shows up as a number. Meshes and vertices are reference counted, and the ownership tests read
 * the counts around each step. The last tests take vertices, normals, exceptions and flat meshes
 * on their own.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdged.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqorb32/Box.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// A closed unit cube of 8 vertices and 12 outward triangles, with the outward face normal per corner in slot
// 0 of three-slot vertices (slot = axis of the face).
void BuildCube(Mesh& mesh, double s = 1.0)
{
    Vertex* v[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index give x, y and z, so vertex 5 lies at (s, 0, s).
        v[i] = mesh.CreateTempVertex(s * (i & 1), s * ((i >> 1) & 1), s * ((i >> 2) & 1));
        v[i]->SetRank(3, true);
        for (int axis = 0; axis < 3; ++axis) {
            SMat n;
            // A corner at 0 on this axis lies on the face looking down the axis, one at s on the
            // face looking up it.
            n[axis] = ((i >> axis) & 1) ? 1.0 : -1.0;
            v[i]->SetNormal(axis, n);
        }
    }
    // Faces as quads turning counter-clockwise seen from outside, with the axis of their normal.
    const int faces[6][5] = {{0, 2, 3, 1, 2}, {4, 5, 7, 6, 2}, {0, 1, 5, 4, 1},
                             {2, 6, 7, 3, 1}, {0, 4, 6, 2, 0}, {1, 3, 7, 5, 0}};
    // Each quad is split along the diagonal from its first to its third corner. The first row
    // gives (0, 2, 3) and (0, 3, 1) in the plane z = 0, which turn so that they face -z. All
    // corners of a face read the same slot, so the cube's edges stay sharp.
    for (const auto& f : faces) {
        const unsigned char slots[3] = {static_cast<unsigned char>(f[4]), static_cast<unsigned char>(f[4]),
                                        static_cast<unsigned char>(f[4])};
        mesh.AddTriangle(v[f[0]], v[f[1]], v[f[2]], slots);
        mesh.AddTriangle(v[f[0]], v[f[2]], v[f[3]], slots);
    }
}

TEST(Mesh, CubeIsAClosedOrientedSolid)
{
    Mesh mesh;
    BuildCube(mesh, 2.0);
    const test::MeshReport r = test::CheckMesh(mesh);
    EXPECT_TRUE(r.IsClosed()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    // Eight vertices less 18 edges plus 12 triangles.
    EXPECT_EQ(r.GetEulerCharacteristic(), 2);
    // A side of 2 gives a volume of 8 and an area of 6 * 4 = 24. The positive sign also shows that
    // the triangles face outwards.
    EXPECT_NEAR(r.dSignedVolume, 8.0, 1e-12);
    EXPECT_NEAR(r.dArea, 24.0, 1e-12);
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), 0.0, 1e-12);
    EXPECT_NEAR(test::MaxNormalLengthError(mesh), 0.0, 1e-15);
}

TEST(Mesh, CountsReferencesFromItsConstructor)
{
    auto* pMesh = new Mesh(1);
    EXPECT_EQ(pMesh->GetRefCount(), 1u);
    EXPECT_EQ(pMesh->AddRef(), 2u);
    EXPECT_EQ(pMesh->Release(), 1u);
    // An int and a bool argument can select different constructors, and either way the mesh must
    // start with one reference.
    auto* pBool = new Mesh(true);
    EXPECT_EQ(pBool->GetRefCount(), 1u);
    EXPECT_EQ(pBool->Release(), 0u);
    EXPECT_EQ(pMesh->Release(), 0u);  // deleted: the sanitizer run reports a leak otherwise
}

TEST(Mesh, ListsAVertexOnceAndHoldsItsReference)
{
    Mesh mesh;
    auto* v = new Vertex(1, 2, 3);  // the test's reference
    // With true the mesh takes a reference of its own, so the count goes from 1 to 2; with false,
    // used further down, the caller's reference is handed over instead.
    const POSITION pos = mesh.AddVertex(v, true);
    EXPECT_EQ(v->GetRefCount(), 2u);
    EXPECT_EQ(mesh.AddVertex(v, true), pos);
    EXPECT_EQ(v->GetRefCount(), 2u);
    // Handing over a reference to a vertex already listed gives that reference back.
    v->AddRef();
    EXPECT_EQ(mesh.AddVertex(v, false), pos);
    EXPECT_EQ(v->GetRefCount(), 2u);
    EXPECT_EQ(mesh.GetVertexCount(), 1);
    // The mesh gives up its reference here, and the vertex lives on through the test's own.
    mesh.RemoveAll(true, true);
    EXPECT_EQ(v->GetRefCount(), 1u);
    v->Release();
}

TEST(Mesh, TrianglesListTheirCornersAndKeepTheirSlots)
{
    Mesh mesh;
    auto* a = new Vertex(0, 0, 0);
    auto* b = new Vertex(1, 0, 0);
    auto* c = new Vertex(0, 1, 0);
    const unsigned char slots[3] = {0, 1, 2};
    Simplex* s = mesh.AddTriangle(a, b, c, slots);
    EXPECT_EQ(mesh.GetVertexCount(), 3);
    EXPECT_EQ(s->GetNormalIndex(1), 1);
    EXPECT_EQ(s->GetNormalIndex(2), 2);
    SMat n;
    // No normals have been set on these vertices, so this one has to come from the corner
    // positions and their turn.
    ASSERT_TRUE(s->GetNormal(n));
    EXPECT_EQ(n, SMat(0, 0, 1));
    // Corners 1 and 2 change places together with their slots, so each vertex keeps the normal it
    // was using.
    s->Reverse();
    EXPECT_EQ(s->GetVertex(1), c);
    EXPECT_EQ(s->GetNormalIndex(1), 2);
    for (Vertex* v : {a, b, c})
        v->Release();  // the mesh keeps them
    EXPECT_EQ(mesh.GetVertexCount(), 3);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { mesh.AddTriangle(a, nullptr, c); }));
}

TEST(Mesh, RemoveAllAndClearEmptyWhatTheyName)
{
    Mesh mesh;
    BuildCube(mesh);
    // With both flags cleared the triangles go and the listed vertices stay.
    mesh.RemoveAll(false, false);
    EXPECT_EQ(mesh.GetSimplexCount(), 0);
    EXPECT_EQ(mesh.GetVertexCount(), 8);
    BuildCube(mesh);
    mesh.RemoveAll(true, true);
    EXPECT_TRUE(mesh.IsEmpty());

    BuildCube(mesh);
    mesh.Clear(Mesh::eClearVertices);
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    // The triangles outlast the emptied vertex list, so the two lists can disagree until the rest
    // is cleared.
    EXPECT_EQ(mesh.GetSimplexCount(), 12);
    mesh.Clear(Mesh::eClearAll);
    EXPECT_TRUE(mesh.IsEmpty());

    BuildCube(mesh);
    mesh.ClearLists();
    EXPECT_TRUE(mesh.IsEmpty());
}

TEST(Mesh, CleanupArraysLiveAsLongAsAMeshThatMergedThem)
{
    Mesh target;
    {
        Mesh source;
        // The array is a single allocation, so none of its vertices may be deleted alone. Marking
        // them as array members keeps their last release from freeing them, and the clean-up list
        // frees the array as a whole.
        auto* pArray = new Vertex[3];
        for (int i = 0; i < 3; ++i) {
            pArray[i].SetArrayMember();
            pArray[i].Set(i, i * i, 0);
        }
        source.AddToCleanupList(pArray);
        source.AddTriangle(&pArray[0], &pArray[1], &pArray[2]);
        source.MergeTo(target);
        // The source frees its share; the target still reads the vertices.
        source.RemoveAll(true, true);
        EXPECT_EQ(source.GetCleanupCount(), 0);
    }
    ASSERT_EQ(target.GetSimplexCount(), 1);
    // Vertex 2 was set to (2, 2 * 2, 0); reading it here needs the array to have outlived the
    // source.
    EXPECT_EQ(target.GetSimplexList().GetHead()->GetVertex(2)->GetPoint(), SMat(2, 4, 0));
    // Freeing the clean-up arrays takes their vertices out of the list first.
    target.RemoveAll(false, true);
    EXPECT_EQ(target.GetVertexCount(), 0);
}

TEST(Mesh, MergeToSharesTheContentAndKeepsTheSource)
{
    Mesh source, target;
    BuildCube(source);
    Vertex* first = source.GetVertexList().GetHead();
    const POSITION headBefore = source.GetSimplexList().GetHeadPosition();
    source.MergeTo(target);
    source.MergeTo(source);  // into itself: nothing
    EXPECT_EQ(source.GetSimplexCount(), 12);
    EXPECT_EQ(target.GetSimplexCount(), 12);
    // Merging shares the vertex objects themselves; a copy would have another address.
    EXPECT_EQ(target.GetVertexList().GetHead(), first);
    EXPECT_EQ(source.GetSimplexList().GetHeadPosition(), headBefore);
    // Emptying the source leaves the target whole.
    source.RemoveAll(true, true);
    const test::MeshReport r = test::CheckMesh(target);
    EXPECT_TRUE(r.IsClosed()) << r.Describe();
    EXPECT_NEAR(r.dSignedVolume, 1.0, 1e-12);

    Mesh other;
    other.Merge(target);
    EXPECT_EQ(other.GetSimplexCount(), 12);
}

TEST(Mesh, ReplicaAndCloneAreIndependentCopies)
{
    Mesh source;
    BuildCube(source);
    Mesh replica;
    replica.MergeReplica(&source);
    // A null source adds nothing, so the counts below are still those of one cube.
    replica.MergeReplica(nullptr);
    EXPECT_EQ(replica.GetVertexCount(), 8);
    EXPECT_EQ(replica.GetSimplexCount(), 12);
    EXPECT_FALSE(replica.HasVertex(source.GetVertexList().GetHead()));
    // The replica moves by 10 along x. Were its vertices shared, the source's first corner would
    // leave the origin too.
    replica.ToGlobal(Frame(SMat(10, 0, 0), SMat(1, 0, 0), SMat(0, 1, 0), SMat(0, 0, 1)));
    EXPECT_EQ(source.GetVertexList().GetHead()->GetPoint(), SMat(0, 0, 0));
    EXPECT_TRUE(test::CheckMesh(replica).IsClosed());
    // A replica keeps ranks and slots.
    const Simplex* s = replica.GetSimplexList().GetHead();
    EXPECT_EQ(s->GetVertex(0)->GetRank(), 3);
    // The first triangle lies on the face z = 0, whose normals are in slot 2.
    EXPECT_EQ(s->GetNormalIndex(0), 2);

    // The clone arrives with one reference, which the caller owns and must release.
    Mesh* pClone = source.Clone();
    EXPECT_EQ(pClone->GetRefCount(), 1u);
    EXPECT_EQ(pClone->GetSimplexCount(), 12);
    EXPECT_NEAR(test::CheckMesh(*pClone).dSignedVolume, 1.0, 1e-12);
    pClone->Release();
}

TEST(Mesh, Copy2TakesARunOfTriangles)
{
    Mesh source;
    BuildCube(source);
    POSITION from = source.GetSimplexList().GetHeadPosition();
    source.GetSimplexList().GetNext(from);  // second triangle
    POSITION to = from;
    for (int i = 0; i < 3; ++i)
        source.GetSimplexList().GetNext(to);  // fifth triangle
    Mesh copied, shared;
    // Both ends of the run are included, so the second to the fifth triangle make four.
    copied.Copy2(source, false, from, to);
    shared.Copy2(source, true, from, to);
    EXPECT_EQ(copied.GetSimplexCount(), 4);
    EXPECT_EQ(shared.GetSimplexCount(), 4);
    // The shared run lists the source's own triangles, while the copied run has new ones.
    EXPECT_EQ(shared.GetSimplexList().GetHead(), source.GetSimplexList().GetAt(from));
    EXPECT_NE(copied.GetSimplexList().GetHead(), source.GetSimplexList().GetAt(from));
    Mesh all;
    // Null at both ends takes the whole list. A vertex used by several triangles is copied once,
    // giving 8 vertices and not 36.
    all.Copy2(source, false, nullptr, nullptr);
    EXPECT_EQ(all.GetSimplexCount(), 12);
    EXPECT_EQ(all.GetVertexCount(), 8);
}

TEST(Mesh, FramesMovePositionsAndTurnNormals)
{
    Mesh mesh;
    BuildCube(mesh);
    // Turned 90 degrees about z and moved.
    const Frame f(SMat(5, 6, 7), SMat(0, 1, 0), SMat(-1, 0, 0), SMat(0, 0, 1));
    mesh.ToGlobal(f);
    const test::MeshReport moved = test::CheckMesh(mesh);
    EXPECT_NEAR(moved.dSignedVolume, 1.0, 1e-12);
    // The normals must turn with the facets but must not pick up the shift.
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), 0.0, 1e-12);
    Box box;
    mesh.GetBox(box);
    EXPECT_NEAR(box.GetMin()[0], 4.0, 1e-12);
    EXPECT_NEAR(box.GetMin()[1], 6.0, 1e-12);
    mesh.ToLocal(f);
    // The box is emptied first so that the extent of the moved cube cannot carry over into this
    // reading.
    box.SetEmpty();
    mesh.GetBox(box);
    EXPECT_NEAR(box.GetMin()[0], 0.0, 1e-12);
    EXPECT_NEAR(box.GetMax()[2], 1.0, 1e-12);
}

TEST(Mesh, SwappingCoordinatesMirrorsAndFlippingRestoresTheFacing)
{
    Mesh mesh;
    BuildCube(mesh);
    mesh.SwapCoords(0, 1);  // a mirror: the triangles now face inwards, the normals still outwards
    EXPECT_NEAR(test::CheckMesh(mesh).dSignedVolume, -1.0, 1e-12);
    // Only the triangles are turned, so the volume becomes positive and the untouched normals
    // agree with the facets again.
    mesh.SwapOrientation();
    EXPECT_NEAR(test::CheckMesh(mesh).dSignedVolume, 1.0, 1e-12);
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), 0.0, 1e-12);
    // This turns the normals alone, which leaves each one opposite to its facet, an angle of pi.
    mesh.FlipNormals();
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), M_PI, 1e-12);
}

TEST(Mesh, ClipKeepsThePartInFrontOfThePlane)
{
    Mesh mesh;
    BuildCube(mesh);
    // Keep z >= 0.25: the cube's top part, open at the cut.
    mesh.Clip(Plane(SMat(0, 0, 0.25), SMat(0, 0, 1)));
    const test::MeshReport r = test::CheckMesh(mesh);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1);
    EXPECT_EQ(r.nDegenerate, 0);
    // The top face counts 1 and each of the four sides 0.75. The cut is left open, so no floor
    // adds to the area and its rim is the single boundary loop.
    EXPECT_NEAR(r.dArea, 1.0 + 4 * 0.75, 1e-12);
    // A plane behind everything changes nothing; one beyond it all leaves nothing.
    mesh.Clip(Plane(SMat(0, 0, -5), SMat(0, 0, 1)));
    EXPECT_NEAR(test::CheckMesh(mesh).dArea, 4.0, 1e-12);
    mesh.Clip(Plane(SMat(0, 0, 5), SMat(0, 0, 1)));
    EXPECT_EQ(mesh.GetSimplexCount(), 0);
}

TEST(Mesh, SamplerAndState)
{
    Mesh mesh;
    EXPECT_EQ(mesh.CalcSampler(), 0.0);
    BuildCube(mesh);
    // Each triangle is half a unit square with edges 1, 1 and sqrt(2), so the mean edge length is
    // about 1.138.
    EXPECT_NEAR(mesh.CalcSampler(), (1.0 * 2 + std::sqrt(2.0)) / 3, 1e-12);
    // This vertex belongs to no triangle, so the update has to drop it and return the count to 8.
    mesh.CreateTempVertex(9, 9, 9);
    mesh.UpdateState(true, true);
    EXPECT_EQ(mesh.GetVertexCount(), 8);
    EXPECT_NEAR(mesh.GetSampler(), mesh.CalcSampler(), 1e-15);
    mesh.SetSampler(0.5);
    mesh.UpdateState(false, true);
    // A sampler set by hand survives the update, although the edges still average about 1.138.
    EXPECT_EQ(mesh.GetSampler(), 0.5);
}

TEST(Mesh, AnswersCountsAndPointRecords)
{
    Mesh mesh;
    BuildCube(mesh);
    ObjectContext count(ObjectContext::eParamCount, true);
    // The count starts at 2 and comes back as 10, so the mesh adds its 8 vertices to what earlier
    // objects have counted.
    count.SetCount(2);
    mesh.GetContext(count);
    EXPECT_EQ(count.GetCount(), 10);
    // This query counts the mesh as one object, whatever its size.
    ObjectContext any(ObjectContext::eParamAnyMesh, false);
    mesh.GetContext(any);
    EXPECT_EQ(any.GetCount(), 1);
    CPtrList records;
    {
        // The context ends with this block while the records stay in the caller's list, which is
        // why they are freed separately at the end.
        ObjectContext points(ObjectContext::eParamPointsNormals, false);
        points.SetResultList(&records);
        mesh.GetContext(points);
    }
    ASSERT_EQ(records.GetCount(), 8);
    // The list holds untyped pointers, hence the cast. The tail is the corner created last, with
    // its x in v[0] and the x of its normal in v[3].
    const auto* r = static_cast<const PointNormalRecord*>(records.GetTail());
    EXPECT_EQ(r->v[0], 1.0f);
    EXPECT_EQ(r->v[3], 1.0f);  // slot 0 of the corner (1, 1, 1): +x
    ObjectContext::FreeRecords(records);
    EXPECT_TRUE(records.IsEmpty());
}

TEST(Mesh, AnOuterUnknownAnswersItsQueries)
{
    // An outer object that answers each query with itself and counts them. It lives on the stack,
    // so its AddRef and Release return a fixed 1 and delete nothing.
    struct Outer : IUnknown {
        HRESULT QueryInterface(REFIID, void** ppv) override
        {
            *ppv = this;
            ++nQueries;
            return S_OK;
        }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        int nQueries = 0;
    } outer;
    Mesh mesh;
    void* p = nullptr;
    // Without an outer object the mesh turns down even the request for IUnknown.
    EXPECT_EQ(mesh.QueryInterface(IID_IUnknown, &p), E_NOINTERFACE);
    mesh.AttachOuterUnknown(&outer, true);
    EXPECT_EQ(mesh.QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(p, &outer);
    EXPECT_EQ(outer.nQueries, 1);
}

TEST(MeshEdged, RecalculatesNormalsFromTheTriangles)
{
    Mesh mesh;
    BuildCube(mesh);
    // The ranks are set again with the clearing flag, so that the normals judged at the end come
    // from the recalculation.
    for (POSITION pos = mesh.GetVertexList().GetHeadPosition(); pos;)
        mesh.GetVertexList().GetNext(pos)->SetRank(3, true);
    {
        MeshEdged* pEdged = MeshEdged::UpgradeAuto(&mesh, false, true, false);
        // The edge layer is registered with the mesh for as long as it works on it.
        EXPECT_EQ(mesh.GetEx(), pEdged);
        // Twelve triangles of three edges, each edge shared by two, make 18: the cube's 12 edges
        // and 6 face diagonals.
        EXPECT_EQ(pEdged->GetEdgeCount(), 18);
        POSITION pos = mesh.GetVertexList().GetHeadPosition();
        const Vertex* a = mesh.GetVertexList().GetNext(pos);  // (0, 0, 0)
        const Vertex* b = mesh.GetVertexList().GetNext(pos);  // (1, 0, 0): a cube edge, on two faces
        EXPECT_EQ(pEdged->GetEdgeUse(a, b), 2);
        pEdged->RecalculateNormals(-1);
        // Finishing takes the layer off the mesh but does not free it, so the delete follows and
        // the mesh keeps no pointer to it.
        pEdged->Finish(false);
        EXPECT_EQ(mesh.GetEx(), nullptr);
        delete pEdged;
    }
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), 0.0, 1e-12);
    EXPECT_EQ(MeshEdged::UpgradeAuto(nullptr, false, true, false), nullptr);
}

TEST(Vertex, SlotsRanksAndAveraging)
{
    Vertex v(1, 2, 3);
    EXPECT_EQ(v.GetRank(), 0);
    SMat n;
    EXPECT_FALSE(v.GetNormal(0, n));
    // Writing slot 1 of a vertex without slots raises the rank to 2, so slot 0 then exists as
    // well, with a zero normal.
    v.SetNormal(1, SMat(0, 0, 1));
    EXPECT_EQ(v.GetRank(), 2);
    EXPECT_TRUE(v.GetNormal(1, n));
    EXPECT_EQ(n, SMat(0, 0, 1));
    v.AverageNormal(1, SMat(1, 0, 0));
    v.GetNormal(1, n);
    // The sum of (0, 0, 1) and (1, 0, 0) is brought back to unit length, which leaves sqrt(0.5) in
    // x and z.
    EXPECT_NEAR(n[0], std::sqrt(0.5), 1e-15);
    v.AverageNormal(0, SMat(0, 3, 0));  // a zero slot takes the normal alone
    v.GetNormal(0, n);
    EXPECT_EQ(n, SMat(0, 1, 0));
    v.SetNormalAveraged(1, true);
    EXPECT_TRUE(v.IsNormalAveraged(1));
    // A slot beyond the rank answers false instead of failing.
    EXPECT_FALSE(v.IsNormalAveraged(5));
    // Raising the rank without clearing keeps the averaged mark of slot 1; resetting that normal
    // is what removes it.
    v.SetRank(3, false);
    EXPECT_TRUE(v.IsNormalAveraged(1));
    v.ResetNormal(1);
    EXPECT_FALSE(v.IsNormalAveraged(1));
    v.SetRank(2, true);
    v.GetNormal(0, n);
    EXPECT_TRUE(n.IsZero());
    v.Reset(2);
    EXPECT_EQ(v.GetRank(), 0);
}

TEST(Vertex, ArithmeticCombinesPositionsAndParameters)
{
    Vertex a(0, 0, 0), b(2, 4, 6);
    a.SetParam(0, 0);
    b.SetParam(1, 1);
    Vertex target(9, 9, 9);
    target.SetRank(2, true);
    target.SetNormal(1, SMat(0, 1, 0));
    // A quarter of the way from a to b gives (0.5, 1, 1.5) and the parameter 0.25. These values
    // are exact in binary, so they can be compared with equality.
    target.Set(0.75 * a + 0.25 * b);
    EXPECT_EQ(target.GetPoint(), SMat(0.5, 1, 1.5));
    EXPECT_EQ(target.GetParam().Get(0), 0.25);
    EXPECT_EQ(target.GetRank(), 2);  // Set keeps the slots
    EXPECT_TRUE(a.IsSame(&a, 0.0));
    EXPECT_FALSE(a.IsSame(nullptr, 1.0));
    EXPECT_TRUE(Vertex(0, 0, 1e-9).IsSame(&a, 1e-8));
    // The ray's point becomes the position, and its direction (0, 0, 2) ends up in slot 0 with
    // unit length.
    const Vertex fromRay(Ray(SMat(1, 1, 1), SMat(0, 0, 2)));
    SMat n;
    fromRay.GetNormal(0, n);
    EXPECT_EQ(n, SMat(0, 0, 1));
    // The value is finite and still refused, so validity is a limit on size and not only a test
    // for infinity.
    EXPECT_FALSE(Vertex(1e307, 0, 0).IsValid());
    EXPECT_TRUE(Vertex(1e5, 0, 0).IsValid());
}

TEST(Vertex, ArrayMembersOutliveTheirLastRelease)
{
    auto* pArray = new Vertex[2];
    pArray[0].SetArrayMember();
    EXPECT_EQ(pArray[0].Release(), 0u);
    // The count is already 0 here; a further release must stay at 0 and not wrap round.
    EXPECT_EQ(pArray[0].Release(), 0u);
    pArray[0].Set(1, 1, 1);  // still there
    delete[] pArray;
}

TEST(Normal, AccumulatesAndNormalises)
{
    Normal n;
    // A zero sum has no direction, so normalising reports failure; the two opposite normals at the
    // end of this test come to the same.
    EXPECT_FALSE(n.Normalize());
    n += SMat(1, 0, 0);
    n += Normal(0, 1, 0);
    EXPECT_TRUE(n.Normalize());
    EXPECT_NEAR(n[0], std::sqrt(0.5), 1e-15);
    n.Swap();
    EXPECT_NEAR(n[1], -std::sqrt(0.5), 1e-15);
    Normal cancel(1, 0, 0);
    cancel += SMat(-1, 0, 0);
    EXPECT_FALSE(cancel.Normalize());
}

TEST(ExceptMeshing, IsAGeometryExceptionWithACause)
{
    GeometryException* e = new ExceptMeshing("Folded surface", "CellBase", "CalcCornerNormals()",
                                             ExceptMeshing::eCauseFoldedSurface, 2);
    auto* m = dynamic_cast<ExceptMeshing*>(e);
    ASSERT_NE(m, nullptr);
    // The enumerator has the value 1, which is why the exception built below with a plain 1 counts
    // as the same and the one with 3 does not.
    EXPECT_EQ(m->GetCause(), 1);
    EXPECT_EQ(m->GetExtra(), 2);
    EXPECT_EQ(e->GetMessage(), CString("Folded surface"));
    ExceptMeshing same("Folded surface", "CellBase", "CalcCornerNormals()", 1);
    ExceptMeshing other("Folded surface", "CellBase", "CalcCornerNormals()", 3);
    // These two live on the stack, so they must not be marked for deletion; the first one came
    // from new and is freed through Delete.
    same.m_bAutoDelete = FALSE;
    other.m_bAutoDelete = FALSE;
    EXPECT_TRUE(m->IsTheSameAs(&same));
    EXPECT_FALSE(m->IsTheSameAs(&other));
    e->Delete();
}

TEST(Mesh2D, MergeToLiftsTheMeshAndReusesVerticesOfTheDataWords)
{
    Mesh mesh;
    // A vertex as a side wall would leave it: slot 0 holds the wall's normal and slot 1 is free
    // for the cap.
    Vertex* shared = mesh.CreateTempVertex(0, 0, 5);
    shared->SetRank(2, true);
    shared->SetNormal(0, SMat(1, 0, 0));
    Mesh2D flat;
    // The data word carries the address of the vertex to reuse. The other two points have none and
    // get new vertices.
    flat.AddVertex(0, 0, reinterpret_cast<uintptr_t>(shared));
    flat.AddVertex(1, 0);
    flat.AddVertex(0, 1);
    flat.AddTriangle(0, 1, 2);
    // Only indices 0 to 2 exist, so 3 is refused, and the later count of one triangle shows that
    // nothing was added.
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { flat.AddTriangle(0, 1, 3); }));
    const SMat up(0, 0, 1);
    // The points are lifted to z = 5, the height of the shared vertex, and the given normal is
    // written for the cap.
    flat.MergeTo(mesh, 5.0, false, &up, true);
    ASSERT_EQ(mesh.GetSimplexCount(), 1);
    const Simplex* s = mesh.GetSimplexList().GetHead();
    EXPECT_EQ(s->GetVertex(0), shared);
    EXPECT_EQ(s->GetNormalIndex(0), 1);  // the cap's own, last slot
    SMat n;
    shared->GetNormal(1, n);
    EXPECT_EQ(n, up);
    shared->GetNormal(0, n);
    EXPECT_EQ(n, SMat(1, 0, 0));  // the side's normal stays
    EXPECT_EQ(s->GetVertex(1)->GetPoint(), SMat(1, 0, 5));
    EXPECT_EQ(mesh.GetVertexCount(), 3);
    // Made new, every point gets its own vertex.
    flat.MergeTo(mesh, 7.0, true, nullptr, false);
    // Three more than before, so the data word of point 0 was not followed this time.
    EXPECT_EQ(mesh.GetVertexCount(), 6);
    flat.SwapOrientation();
    // The triangle covers 0.5, and turning it over changes only the sign.
    EXPECT_NEAR(flat.GetArea(), -0.5, 1e-15);
    CPtrList points;
    flat.ListVertices(points);
    EXPECT_EQ(points.GetCount(), 3);
}

}  // namespace
}  // namespace ZQ
