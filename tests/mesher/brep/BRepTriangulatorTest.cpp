/*
 * Checks how a triangulator merges the patches of a surface into one mesh and shares that mesh
 * with the surface. Most tests add patches through SB(), then trigger generation by GetMesh,
 * GenerateMesh or Update and compare what the surface and the triangulator hold. Triangle counts
 * and areas serve as the evidence that merging loses and invents nothing. The later tests fill the
 * surface from a revolved mesh through CopySOR, where the covered ends decide how many patches
 * result.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Triangulation.h"
#include "mesher/brep/BRepTriangulator.h"
#include "mesher/revolve/SORTriangulator.h"
#include "platform/win/HResult.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/SurfaceBase.h"
#include "tests/mesher/revolve/SorProfiles.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

const std::vector<std::pair<double, double>> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

Frame At(double z)
{
    Frame f;
    f.SetOrigin(0, 0, z);
    return f;
}

// A patch whose merge fails the way the patches of the model library fail: a geometry exception by pointer.
class FailingPatch : public MeshPatch {
public:
    // Throws a heap object by pointer, so whoever catches it has to dispose of it with Delete.
    void MergeMeshTo(Mesh*) override { throw new GeometryException("Cant merge"); }
};

// Three separate pieces: a triangle of area 0.5 at z = 5 and unit squares at z = 0 and z = 1. The
// geometry is declared before the triangulator, which takes its address, so it is built first and
// destroyed last.
struct BRepFixture {
    BRepFixture()
    {
        auto* one = new MeshPatch(true);
        Mesh* m = one->GetMesh();
        m->AddTriangle(m->CreateTempVertex(0, 0, 5), m->CreateTempVertex(1, 0, 5), m->CreateTempVertex(0, 1, 5));
        g.SB().AddPatch(one);
        g.SB().AddPatch(new FlatPatch(At(0), kSquare, 0.0));
        g.SB().AddPatch(new FlatPatch(At(1), kSquare, 0.5));
        // The triangulator is a member here, not a counted heap object, hence the by-value mark
        // instead of an AddRef and Release pair.
        t.SetByVal();
    }
    BRepGeometry g;
    BRepTriangulator t{&g};
};

TEST(BRepTriangulator, MergesEveryPatchIntoOneMeshAttachedToTheSurface)
{
    BRepFixture f;
    Mesh* mesh = f.t.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(f.g.SB().GetMesh(), mesh);
    const test::MeshReport r = test::CheckMesh(*mesh);
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_NEAR(r.dArea, 0.5 + 1.0 + 1.0, 1e-12);
    // The pieces lie at different heights and share no vertex, so each keeps its own outline.
    EXPECT_EQ(r.nBoundaryLoops, 3);
    // The flat patches' normals come out of the edged pass: the frames' z axis.
    for (POSITION pos = mesh->GetVertexList().GetHeadPosition(); pos;) {
        const Vertex* v = mesh->GetVertexList().GetNext(pos);
        // Selects the squares at z = 0 and 1. The triangle at z = 5 was built from bare positions,
        // so no normal is asked of it.
        if (v->Get(2) < 2.0) {
            SMat n;
            ASSERT_TRUE(v->GetNormal(0, n));
            EXPECT_NEAR(n[2], 1.0, 1e-12);
        }
    }
    // A second generation finds the mesh made and leaves it.
    const int nTriangles = mesh->GetSimplexCount();
    f.t.GenerateMesh();
    EXPECT_EQ(f.t.GetHeldMesh(), mesh);
    EXPECT_EQ(mesh->GetSimplexCount(), nTriangles);

    // Re-merging keeps the same triangles.
    f.t.Normalize();
    EXPECT_EQ(mesh->GetSimplexCount(), nTriangles);

    std::unique_ptr<Triangulation> result(f.t.CreateTriangulation(nullptr));
    auto* s = dynamic_cast<SurfaceTriangulation*>(result.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPatches().size(), 3u);

    ObjectContext ctx(ObjectContext::eParamPatchwise, false);
    f.t.GetContext(ctx);
    EXPECT_TRUE(ctx.IsAnswered());
    EXPECT_EQ(ctx.GetValue(), 1.0);
}

TEST(BRepTriangulator, ASurfaceOutlivingItsTriangulatorKeepsNoMesh)
{
    BRepGeometry g;
    g.SB().AddPatch(new FlatPatch(At(0), kSquare, 0.0));
    auto* t = new BRepTriangulator(&g);
    // This reference is the only one the test takes, so the Release below ends the triangulator
    // while the geometry lives on. A mesh pointer left in the surface would then dangle.
    t->AddRef();
    ASSERT_NE(t->GetMesh(), nullptr);
    EXPECT_EQ(g.SB().GetMesh(), t->GetHeldMesh());
    t->Release();
    EXPECT_EQ(g.SB().GetMesh(), nullptr);
}

TEST(BRepTriangulator, WithoutPatchesAnEmptyMeshAndNoPatchResults)
{
    BRepGeometry g;
    BRepTriangulator t(&g);
    t.SetByVal();
    Mesh* mesh = t.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsEmpty());
    std::unique_ptr<Triangulation> result(t.CreateTriangulation(nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(static_cast<SurfaceTriangulation*>(result.get())->GetPatches().empty());
}

TEST(BRepTriangulator, UpdateInitialisesFirstAndReportsAFailedGeneration)
{
    BRepFixture f;
    EXPECT_TRUE(f.t.Update());
    EXPECT_TRUE(f.t.IsInitExOK());
    EXPECT_EQ(f.t.GetHeldMesh(), nullptr);  // only initialised
    // Update works in two stages: the first call only initialises, and it takes this second one to
    // make the mesh.
    EXPECT_TRUE(f.t.Update());
    ASSERT_NE(f.t.GetHeldMesh(), nullptr);
    // The expected count is the sum over the patches' own meshes, so a dropped or doubled patch
    // would show.
    int nExpected = 0;
    for (POSITION pos = f.g.SB().GetPatches().GetHeadPosition(); pos;)
        nExpected += f.g.SB().GetPatches().GetNext(pos)->GetMesh()->GetSimplexCount();
    EXPECT_EQ(f.t.GetHeldMesh()->GetSimplexCount(), nExpected);

    // A patch that fails: the answer says so and no half-made mesh stays attached.
    f.g.SB().AddPatch(new FailingPatch);
    // Drops the mesh made above; a mesh still held would be left as it is and the failing patch
    // never reached.
    f.t.Clear(true);
    // Read after Clear, so that only clears made by the failing Update can raise the count.
    const int nClears = f.g.SB().GetExLayerClearCount();
    EXPECT_FALSE(f.t.Update());
    EXPECT_EQ(f.t.GetHeldMesh(), nullptr);
    EXPECT_EQ(f.g.SB().GetMesh(), nullptr);
    EXPECT_GT(f.g.SB().GetExLayerClearCount(), nClears);
    // Outside Update the failure passes to the caller.
    try {
        f.t.GenerateMesh();
        FAIL() << "the patch's failure is passed on";
    } catch (GeometryException* e) {
        e->Delete();
    }
}

TEST(BRepTriangulator, DrawingInterfacesComeFromTheSurfaceBase)
{
    BRepFixture f;
    for (const IID& iid : {IID_ISurface, IID_IDraw}) {
        void* p = nullptr;
        EXPECT_EQ(f.t.QueryInterface(iid, &p), S_OK);
        // Compares addresses: the pointer handed out must be the surface base inside the geometry,
        // not the triangulator.
        EXPECT_EQ(p, &f.g.SB());
    }
    // Starts non-null, so the null check below proves that a refused query resets the output.
    void* p = &f;
    EXPECT_EQ(f.t.QueryInterface(IID_IClientIntern, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

// The revolved cylinder of radius 1 from z = 2 to z = 0 with the covers asked.
struct Revolved {
    // The profile pairs are height and radius: {2, 1} and {0, 1}. End 0 is therefore the one at z
    // = 2 and end 1 the one at z = 0.
    explicit Revolved(bool bCover0, bool bCover1)
    {
        test::SetProfile(sor, {{2, 1}, {0, 1}});
        sor.CoverEdge(0, bCover0);
        sor.CoverEdge(1, bCover1);
        revolver.SetByVal();
    }
    SORGeometry sor;
    SORTriangulator revolver{&sor};
};

TEST(BRepTriangulator, TakesOverTheRevolvedMeshCutAtTheCaps)
{
    struct Case {
        bool bCover0, bCover1;
        int nPatches;
    };
    for (const Case& c : {Case{true, true, 2}, Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 0}}) {
        Revolved r(c.bCover0, c.bCover1);
        // Built before the slice count is read, since that comes from the build strip.
        const Mesh& revolved = test::Build(r.revolver);
        const int nSlices = r.revolver.GetBuildStrip()->GetSliceCount();
        BRepGeometry g;
        g.SB().AddPatch(new FlatPatch(At(0), kSquare, 0.0));  // replaced
        BRepTriangulator t(&g);
        t.SetByVal();
        t.CopySOR(&r.revolver);
        ASSERT_EQ(g.SB().GetPatchCount(), c.nPatches) << c.bCover0 << c.bCover1;
        int nCopied = 0;
        std::vector<int> counts;
        for (POSITION pos = g.SB().GetPatches().GetHeadPosition(); pos;) {
            Mesh* m = g.SB().GetPatches().GetNext(pos)->GetMesh();
            counts.push_back(m->GetSimplexCount());
            nCopied += m->GetSimplexCount();
            EXPECT_TRUE(test::CheckMesh(*m).IsClean());
        }
        // Without covers nothing is copied, so the count would be 0 against a revolved mesh that
        // still has its side triangles.
        if (c.nPatches == 0)
            continue;
        // The side goes with the first covered end; everything up to the last cap is copied.
        EXPECT_EQ(nCopied, revolved.GetSimplexCount());
        if (c.nPatches == 2) {
            // With both covers the first patch holds the side and one cap, which leaves the second
            // just the other cap: one triangle per slice.
            EXPECT_EQ(counts[1], nSlices);
        }
        // The patches' meshes are copies: the revolved mesh keeps its own.
        EXPECT_EQ(revolved.GetSimplexCount(), nCopied);
        t.GenerateMesh();
        EXPECT_EQ(t.GetHeldMesh()->GetSimplexCount(), nCopied);
    }
}

TEST(BRepTriangulator, CopySORWithoutTrianglesLeavesNoPatches)
{
    Revolved empty(true, true);
    // Empties the profile the constructor set, so there is nothing to revolve. The flat patch
    // added below must go all the same.
    test::SetProfile(empty.sor, {});
    BRepGeometry g;
    g.SB().AddPatch(new FlatPatch(At(0), kSquare, 0.0));
    BRepTriangulator t(&g);
    t.SetByVal();
    t.CopySOR(&empty.revolver);
    EXPECT_EQ(g.SB().GetPatchCount(), 0);
    t.CopySOR(nullptr);  // nothing
    EXPECT_EQ(g.SB().GetPatchCount(), 0);
    // Not built yet: the revolved mesh is made on demand and taken over.
    Revolved unbuilt(true, true);
    // No build call comes before this one, unlike in the cases above.
    t.CopySOR(&unbuilt.revolver);
    EXPECT_EQ(g.SB().GetPatchCount(), 2);
}

}  // namespace
}  // namespace ZQ
