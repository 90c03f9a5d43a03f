#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mesher/base/MeshingContext.h"
#include "mesher/base/SurfaceTriangulator.h"
#include "mesher/base/Triangulation.h"
#include "mesher/manager/TriangulationManager.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/WQObject.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/ClipPlaneArray.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/SurfaceBase.h"
#include "siblings/wqmodel32/SymmetryDg.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

// A geometry of a given type whose box is the cube [0, d]^3 (none for d < 0); it asks for clipping when told.
class BoxGeometry : public Geometry {
public:
    BoxGeometry(const char* pszType, double d, bool bEmpty = false) : m_strType(pszType), m_d(d), m_bEmpty(bEmpty) {}
    CString GetGeometryType() const override { return m_strType; }
    bool GetDims(Box& box) const override
    {
        // A negative size stands for a geometry without a box: the caller's box is left as it was.
        if (m_d < 0)
            return false;
        box.Include(0, 0, 0);
        box.Include(m_d, m_d, m_d);
        return true;
    }
    bool IsEmpty() const override { return m_bEmpty; }
    void GetContext(ObjectContext& ctx) override
    {
        // Other parameters are left untouched, so a request that the triangulator passes on for
        // them stays unanswered.
        if (ctx.GetParam() == ObjectContext::eParamClipCount && m_bClip)
            ctx.SetCount(1);
    }
    // No other class here knows this word, so a true answer proves that the question reached the
    // geometry.
    bool Is(const char* pszWhat, Dictionary*) override { return CString(pszWhat) == "Answered"; }

    bool m_bClip = false;

private:
    CString m_strType;
    double m_d;
    bool m_bEmpty;
};

// A surface triangulator whose primary mesh is the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) on vertices of the
// target's own.
class TriangleTriangulator : public SurfaceTriangulator {
public:
    using SurfaceTriangulator::SurfaceTriangulator;
    void MergeMeshPrimary(Mesh& target, RM&) override
    {
        // The count tells a mesh that was kept from one that was built again.
        ++m_nPrimary;
        // New vertices are made on every call, so two merges into one target give triangles that
        // share no vertex.
        target.AddTriangle(target.CreateTempVertex(0, 0, 0), target.CreateTempVertex(1, 0, 0),
                           target.CreateTempVertex(0, 1, 0));
    }
    int m_nPrimary = 0;
};

// Triangulators live by reference count; the tests hold theirs in one.
template <class T, class... A>
T* Make(A&&... args)
{
    T* t = new T(std::forward<A>(args)...);
    // This reference belongs to the test, which gives it back with Release.
    t->AddRef();
    return t;
}

TEST(Triangulator_Geometry, StampAndStaleness)
{
    BoxGeometry geometry("SOR", 1.0);
    Triangulator* t = Make<Triangulator>(&geometry);
    EXPECT_EQ(t->GetGeometry(), &geometry);
    EXPECT_NE(t->GetTimeStamp(), 0u);
    EXPECT_FALSE(t->IsStale());
    EXPECT_FALSE(t->Update());  // never updated since the geometry was made
    // Update reports whether the last update is newer than the geometry's last change. It turns
    // true here and false again after SetModifiedNow.
    t->SetUpdatedNow();
    EXPECT_TRUE(t->Update());
    geometry.SetModifiedNow();
    EXPECT_TRUE(t->IsStale());
    EXPECT_FALSE(t->Update());
    // Attaching the same geometry again takes over its current stamp, which ends the staleness.
    t->AttachGeometry(&geometry);
    EXPECT_FALSE(t->IsStale());
    t->Release();

    // Without a geometry there is no stamp to fall behind: the stamp is 0, nothing is stale and
    // Update succeeds.
    Triangulator* none = Make<Triangulator>();
    EXPECT_EQ(none->GetGeometry(), nullptr);
    EXPECT_EQ(none->GetTimeStamp(), 0u);
    EXPECT_FALSE(none->IsStale());
    EXPECT_TRUE(none->Update());
    EXPECT_TRUE(none->IsValid());
    none->Release();
}

TEST(Triangulator_Flags, InitResetsUntilDerivedClassesBuild)
{
    Triangulator t;
    t.SetByVal();
    // The base class reports success but does not mark itself initialized; InitEx likewise leaves
    // its flag false.
    EXPECT_TRUE(t.Init(true));
    EXPECT_FALSE(t.IsInitialized());
    t.InitEx();
    EXPECT_FALSE(t.IsInitExOK());
    EXPECT_DOUBLE_EQ(t.GetDeviation(), 0.01);
    // Too small a deviation is ignored and the old value kept: 1e-9 leaves 0.01 in place, while
    // 2e-8 is accepted.
    t.SetDeviation(1e-9);
    EXPECT_DOUBLE_EQ(t.GetDeviation(), 0.01);
    t.SetDeviation(2e-8);
    EXPECT_DOUBLE_EQ(t.GetDeviation(), 2e-8);
}

TEST(Triangulator_Is, PresentableWithSingleMeshAlwaysElseTheGeometry)
{
    BoxGeometry geometry("SOR", 1.0);
    Triangulator with(&geometry), without;
    with.SetByVal();
    without.SetByVal();
    // The triangulator answers this question itself, with or without a geometry. Other questions
    // go to the geometry, and are false when there is none.
    for (Triangulator* t : {&with, &without})
        EXPECT_TRUE(t->Is("IsPresentableWithSingleMesh", nullptr));
    EXPECT_TRUE(with.Is("Answered", nullptr));
    EXPECT_FALSE(without.Is("Answered", nullptr));
    EXPECT_FALSE(with.Is("Other", nullptr));
}

class Triangulator_QueryInterface : public testing::Test {
protected:
    ~Triangulator_QueryInterface() override
    {
        // The module object outlives each test, so its prepared answer and recorded calls are
        // dropped here. Being in the destructor, this also happens after a failed ASSERT.
        dynaModuleGeom.SetInterfaceAnswer(false, nullptr);
        dynaModuleGeom.ClearRecord();
    }
};

TEST_F(Triangulator_QueryInterface, SurfaceGoesToTheGeometryExtensions)
{
    SurfaceTriangulator t;
    t.SetByVal();
    EXPECT_EQ(t.QueryInterface(IID_ISurface, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // The pointer starts non-null to show that a failing query clears it.
    void* p = &t;
    EXPECT_EQ(t.QueryInterface(IID_ISurface, &p), E_NOINTERFACE);  // the module's failure as it is
    EXPECT_EQ(p, nullptr);
    int answer = 0;
    dynaModuleGeom.SetInterfaceAnswer(true, &answer);
    EXPECT_EQ(t.QueryInterface(IID_ISurface, &p), S_OK);
    EXPECT_EQ(p, &answer);
    // A module that claims success but hands back null is turned into E_UNEXPECTED, so S_OK
    // implies a usable pointer.
    dynaModuleGeom.SetInterfaceAnswer(true, nullptr);
    EXPECT_EQ(t.QueryInterface(IID_ISurface, &p), E_UNEXPECTED);
    // This guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(dynaModuleGeom.GetInterfaceCalls().empty());
    EXPECT_EQ(dynaModuleGeom.GetInterfaceCalls().back().pObject, &t);
    // The module is still set to succeed with null, so getting E_NOINTERFACE and not E_UNEXPECTED
    // shows that this interface is handled differently.
    EXPECT_EQ(t.QueryInterface(IID_IDraw, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

TEST_F(Triangulator_QueryInterface, ObjectPositionCarriesTheMesh)
{
    SurfaceTriangulator t;
    t.SetByVal();
    // The mesh is made beforehand so that there is a second object for the query to hand to the
    // module.
    Mesh* mesh = t.GetMesh2(true);
    int answer = 0;
    dynaModuleGeom.SetInterfaceAnswer(true, &answer);
    void* p = nullptr;
    EXPECT_EQ(t.QueryInterface(IID_IObjectPosition_WQ, &p), S_OK);
    EXPECT_EQ(p, &answer);
    EXPECT_EQ(dynaModuleGeom.GetInterfaceCalls().back().pObject, &t);
    EXPECT_EQ(dynaModuleGeom.GetInterfaceCalls().back().pObject2, mesh);
}

// A view that answers the triangulator lookup with the triangulator it holds.
class View : public WQObject {
public:
    bool Execute(OpC& op) override
    {
        // The request is copied before the answer is filled in, so m_last shows it as it arrived.
        m_last = op;
        if (!m_pAnswer)
            return false;
        op.m_pAnswer = m_pAnswer;
        return true;
    }
    using WQObject::Execute;
    Triangulator* m_pAnswer = nullptr;
    OpC m_last;
};

TEST(Triangulator_GetTriangulator, AsksTheViewModule)
{
    BoxGeometry geometry("SOR", 1.0);
    Triangulator t(&geometry);
    t.SetByVal();
    View view;
    // Both a missing view and a view that declines the request lead to null.
    EXPECT_EQ(Triangulator::GetTriangulator(&geometry, nullptr, true), nullptr);
    EXPECT_EQ(Triangulator::GetTriangulator(&geometry, &view, true), nullptr);
    view.m_pAnswer = &t;
    EXPECT_EQ(Triangulator::GetTriangulator(&geometry, &view, true), &t);
    // The view sees the lookup as an operation described by strings, so these spellings are a
    // contract between the caller and any view that answers.
    EXPECT_EQ(view.m_last.m_pModule, &DMID_VIEW);
    EXPECT_EQ(view.m_last.m_strOperation, CString("Triangulator"));
    EXPECT_EQ(view.m_last.m_strSubOperation, CString("Get"));
    EXPECT_EQ(view.m_last.m_strKind, CString("Geometry"));
    EXPECT_EQ(view.m_last.m_strContext, CString("View"));
    EXPECT_EQ(view.m_last.m_pElement, &geometry);
    EXPECT_TRUE(view.m_last.m_bFlag);
}

// One row of the resolution table: the geometry's type and box size, the simplex count per
// dimension to set, and the resolution expected from them.
struct ResolutionCase {
    const char* type;
    double dBox;  // negative: no box
    int nSimplPDim;
    double dExpected;
};

class SurfaceTriangulator_GetResolution : public testing::TestWithParam<ResolutionCase> {};

TEST_P(SurfaceTriangulator_GetResolution, FromTheLargestDimension)
{
    const ResolutionCase& c = GetParam();
    BoxGeometry geometry(c.type, c.dBox);
    SurfaceTriangulator t(&geometry);
    t.SetByVal();
    // SetResolution returns true only when the value changes, so a row that uses the default must
    // skip this check. The repeated call below returns false in every row.
    if (c.nSimplPDim != SurfaceTriangulator::kDefaultSimplPDim) {
        EXPECT_TRUE(t.SetResolution(c.nSimplPDim));
    }
    EXPECT_FALSE(t.SetResolution(c.nSimplPDim));
    EXPECT_DOUBLE_EQ(t.GetResolution(), c.dExpected);
    MeshingContext ctx;
    // The meshing context must carry the same resolution and count as the triangulator itself.
    t.GetMeshingContext(ctx);
    EXPECT_DOUBLE_EQ(ctx.m_dResolution, c.dExpected);
    EXPECT_EQ(ctx.m_nSimplPDim, c.nSimplPDim);
}

// The resolution is the largest extent divided by the count, with the extent taken four times for
// type 3DS: 4 * 10 / 7 against 10 / 7 for SOR. A count of zero or less does not divide, giving 40
// and 10. Without a box the result is 1, and for an extent as tiny as 1e-11 it is 0.5, whatever
// the count of 7 would give.
INSTANTIATE_TEST_SUITE_P(Cases, SurfaceTriangulator_GetResolution,
                         testing::Values(ResolutionCase{"3DS", 10.0, 7, 40.0 / 7},
                                         ResolutionCase{"SOR", 10.0, 7, 10.0 / 7},
                                         ResolutionCase{"3DS", 10.0, 0, 40.0},
                                         ResolutionCase{"Pipe", 10.0, -3, 10.0},
                                         ResolutionCase{"SOR", -1.0, 7, 1.0},
                                         ResolutionCase{"SOR", 1e-11, 7, 0.5}));

TEST(SurfaceTriangulator_GetResolution, NoGeometryGivesZero)
{
    SurfaceTriangulator t;
    t.SetByVal();
    EXPECT_EQ(t.GetResolution(), 0.0);
}

TEST(MeshingContext_FreeEdge, StoredComplemented)
{
    MeshingContext ctx;
    // A fresh context reads 99 before any edge is set.
    EXPECT_EQ(ctx.GetCurSurface3dsFreeEdge(), 99);
    // 0 and 255 are the ends of the byte range and each other's complement, so a slip in flipping
    // the bits on either way would show here.
    for (int e : {2, 0, 255}) {
        ctx.SetCurSurface3dsFreeEdge(static_cast<BYTE>(e));
        EXPECT_EQ(ctx.GetCurSurface3dsFreeEdge(), e);
    }
    MeshingContext copy;
    copy = ctx;
    EXPECT_EQ(copy.GetCurSurface3dsFreeEdge(), 255);
}

TEST(SurfaceTriangulator_GetMesh, MadeOnDemandAndKeptByKeepMesh)
{
    BoxGeometry empty("SOR", 1.0, true), full("SOR", 1.0);
    TriangleTriangulator* a = Make<TriangleTriangulator>(&empty);
    // An empty geometry still gets a mesh, so callers need not expect null, but the primary merge
    // is not run for it.
    Mesh* mesh = a->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsEmpty());
    EXPECT_EQ(a->m_nPrimary, 0);
    a->Release();

    TriangleTriangulator* b = Make<TriangleTriangulator>(&full);
    mesh = b->GetMesh();
    EXPECT_EQ(mesh->GetSimplexCount(), 1);
    // The second call returns the mesh already held, and the merge count stays at 1.
    EXPECT_EQ(b->GetMesh(), mesh);
    EXPECT_EQ(b->m_nPrimary, 1);
    EXPECT_TRUE(test::CheckMesh(*mesh).IsOrientedManifold());
    // With the keep flag set, Clear(false) leaves the mesh in place and only Clear(true) drops it.
    b->SetKeepMesh(true);
    b->Clear(false);
    EXPECT_EQ(b->GetHeldMesh(), mesh);
    b->Clear(true);
    EXPECT_EQ(b->GetHeldMesh(), nullptr);
    // Passing false asks for the mesh without making one, hence null after the clearing.
    EXPECT_EQ(b->GetMesh2(false), nullptr);
    b->Release();
}

TEST(SurfaceTriangulator_GetMesh, StickyLabelTakesTheGeometrysMesh)
{
    MeshGeometry label(MeshGeometry::kTypeStickyLabel);
    // The label makes its mesh itself. The triangulator takes that same mesh and adds a reference,
    // so the count is 2 until the triangulator is released.
    Mesh* mesh = label.GetMesh2(true);
    SurfaceTriangulator* t = Make<SurfaceTriangulator>(&label);
    EXPECT_EQ(t->GetMesh(), mesh);
    EXPECT_EQ(mesh->GetRefCount(), 2u);
    t->Release();
    EXPECT_EQ(mesh->GetRefCount(), 1u);
}

TEST(SurfaceTriangulator_Meshes, AttachAndCopyGiveBackTheMeshHeldBefore)
{
    BoxGeometry full("SOR", 1.0);
    TriangleTriangulator* source = Make<TriangleTriangulator>(&full);
    SurfaceTriangulator* t = Make<SurfaceTriangulator>();
    // The target first gets a mesh of its own, so that the copy below has something to replace.
    t->GetMesh2(true);
    // With true the mesh is shared. The source has not built one yet, so the copy also makes it do
    // so.
    t->CopyMesh(source, true);
    EXPECT_EQ(t->GetHeldMesh(), source->GetHeldMesh());
    EXPECT_EQ(source->GetHeldMesh()->GetRefCount(), 2u);
    // With false the target gets a separate mesh with the same triangle and drops its share, which
    // brings the source's count back to 1.
    t->CopyMesh(source, false);
    EXPECT_NE(t->GetHeldMesh(), source->GetHeldMesh());
    EXPECT_EQ(t->GetHeldMesh()->GetSimplexCount(), 1);
    EXPECT_EQ(source->GetHeldMesh()->GetRefCount(), 1u);
    t->AttachMesh(source->GetHeldMesh());
    // The copy constructor shares the mesh as well, making three holders: the source, the target
    // and the copy.
    auto* copy = new SurfaceTriangulator(*t);
    copy->AddRef();
    EXPECT_EQ(source->GetHeldMesh()->GetRefCount(), 3u);
    copy->Release();
    t->Release();
    source->Release();
}

TEST(SurfaceTriangulator_GetContext, ByParameter)
{
    BoxGeometry full("SOR", 1.0);
    full.m_bClip = true;
    TriangleTriangulator t(&full);
    t.SetByVal();
    ObjectContext dim(ObjectContext::eParamDimension, false);
    // The dimension of a surface is 2 and is answered before any mesh exists.
    t.GetContext(dim);
    EXPECT_TRUE(dim.IsAnswered());
    EXPECT_EQ(dim.GetValue(), 2.0);
    ObjectContext sampler(ObjectContext::eParamSampler, false);
    t.GetContext(sampler);
    EXPECT_FALSE(sampler.IsAnswered());  // no mesh yet: the geometry's
    t.GetMesh();
    t.GetContext(sampler);
    EXPECT_TRUE(sampler.IsAnswered());
    // The value is the mean edge length of the triangle: (1 + 1 + sqrt(2)) / 3.
    EXPECT_NEAR(sampler.GetValue(), (2 + std::sqrt(2.0)) / 3, 1e-12);
    ObjectContext count(ObjectContext::eParamCount, false);
    t.GetContext(count);
    EXPECT_EQ(count.GetCount(), 3);
    // The mesh exists by now, so the empty list is due to the flag in the request and not to a
    // lack of points.
    ObjectContext points(ObjectContext::eParamPointsNormals, true);  // no mesh wanted
    t.GetContext(points);
    EXPECT_TRUE(points.GetResultList().IsEmpty());
    ObjectContext clip(ObjectContext::eParamClipCount, false);
    t.GetContext(clip);
    // The clip count comes from the geometry, which answers 1 because m_bClip is set.
    EXPECT_EQ(clip.GetCount(), 1);
}

// An entity of a triangle geometry, merged by a fresh record.
struct MergeFixture {
    // The triangulator is initialized from the entity's geometry, and members are initialized in
    // the order of their declaration, so entity must stay declared before t.
    MergeFixture() : entity(new BoxGeometry("SOR", 1.0)), t(static_cast<Geometry*>(entity.GetGeometry()))
    {
        t.SetByVal();
        // The record points into this same fixture, so a copied fixture would still refer to the
        // entity of the first one.
        rm.m_pEntity = &entity;
    }
    Entity entity;
    TriangleTriangulator t;
    RM rm;
    Mesh target;
};

TEST(SurfaceTriangulator_MergeMesh, SymmetryOfOneCopyAddsNothing)
{
    MergeFixture f;
    // The copy count includes the original, so a symmetry of 1 leaves the single triangle.
    f.entity.GetSymmetries(true)->AddTail(new SymmetryDg(1, M_PI / 2));
    f.t.MergeMesh(f.target, f.rm, nullptr);
    EXPECT_EQ(f.target.GetSimplexCount(), 1);
    // Opening and closing must balance; a merge does each once.
    EXPECT_EQ(f.rm.m_nOpened, 1);
    EXPECT_EQ(f.rm.m_nClosed, 1);
}

TEST(SurfaceTriangulator_MergeMesh, SymmetryCopiesTurnedByTheScaledParameter)
{
    MergeFixture f;
    auto* symmetry = new SymmetryDg(3, M_PI / 2);
    f.entity.GetSymmetries(true)->AddTail(symmetry);
    f.t.MergeMesh(f.target, f.rm, nullptr);
    ASSERT_EQ(f.target.GetSimplexCount(), 3);
    EXPECT_TRUE(f.rm.m_bSymmetriesDone);
    // The copies are turned by multiples of the angle, but the symmetry must have its own value
    // back once the merge is done.
    EXPECT_NEAR(symmetry->GetAngle(), M_PI / 2, 1e-15);
    // The original, then the copy turned by 2 x 90 degrees, then by 90 degrees: (1, 0) goes to (-1, 0), (0, 1).
    const SimplexList& list = f.target.GetSimplexList();
    POSITION pos = list.GetHeadPosition();
    const double expected[3][2] = {{1, 0}, {-1, 0}, {0, 1}};
    for (const auto& e : expected) {
        const Simplex* s = list.GetNext(pos);
        // Vertex 1 is (1, 0, 0) in the primary triangle, so its place shows directly how far a
        // copy was turned.
        EXPECT_NEAR(s->GetVertex(1)->Get(0), e[0], 1e-12);
        EXPECT_NEAR(s->GetVertex(1)->Get(1), e[1], 1e-12);
    }
    const test::MeshReport report = test::CheckMesh(f.target);
    EXPECT_TRUE(report.IsClean()) << report.Describe();
    // The copies touch at the origin but are not joined, so each keeps its own boundary, and the
    // area is 3 * 0.5.
    EXPECT_EQ(report.nBoundaryLoops, 3);
    EXPECT_NEAR(report.dArea, 1.5, 1e-12);
    // Both turned copies are taken from one source mesh, so the count does not grow with the
    // number of copies.
    EXPECT_EQ(f.t.m_nPrimary, 2);  // the target's and the source's
}

TEST(SurfaceTriangulator_MergeMesh, ChildrenInTheEntitysFrameAndClipping)
{
    MergeFixture f;
    // The entity's frame starts at x = 1, so the child's vertex at 0 becomes 0 - 1 = -1 in that
    // frame.
    f.entity.GetFrame().SetOrigin(1, 0, 0);
    auto* child = new Entity(new BoxGeometry("SOR", 1.0));
    f.entity.AddChild(child);
    TriangulationManager manager;
    TriangleTriangulator* childTriangulator = Make<TriangleTriangulator>(child->GetGeometry());
    manager.AddTriangulator(child->GetGeometry(), childTriangulator);
    // The manager holds its own reference from here on. The plain pointer stays usable below
    // because the manager lives to the end of the test.
    childTriangulator->Release();
    f.rm.m_bIncludeChildren = true;
    f.t.MergeMesh(f.target, f.rm, &manager);
    EXPECT_TRUE(f.rm.m_bChildrenMerged);
    // The record must point at the parent again after the children, since the parent's own mesh is
    // merged next.
    EXPECT_EQ(f.rm.m_pEntity, &f.entity);
    // The child's triangle first, moved into the entity's frame, then the entity's own.
    ASSERT_EQ(f.target.GetSimplexCount(), 2);
    EXPECT_NEAR(f.target.GetSimplexList().GetHead()->GetVertex(0)->Get(0), -1.0, 1e-12);
    EXPECT_NEAR(f.target.GetSimplexList().GetTail()->GetVertex(0)->Get(0), 0.0, 1e-12);
    EXPECT_EQ(f.t.m_nPrimary, 1);
    EXPECT_EQ(childTriangulator->m_nPrimary, 1);

    // Skipping the entity's own mesh skips its primary merge.
    MergeFixture s;
    s.rm.m_bSkip = true;
    s.t.MergeMesh(s.target, s.rm, nullptr);
    EXPECT_EQ(s.target.GetSimplexCount(), 0);
    // The record is closed even when the entity's own mesh is skipped.
    EXPECT_EQ(s.rm.m_nClosed, 1);

    // The geometry asks for clipping and the entity keeps what lies at x >= 0.5.
    MergeFixture g;
    // Both halves are needed for this case: the geometry's request for clipping and an active
    // plane on the entity.
    static_cast<BoxGeometry*>(g.entity.GetGeometry())->m_bClip = true;
    ClipPlane* plane = g.entity.GetClipArray(true)->GetPlane(2);
    // The normal points to the side that is kept.
    plane->SetPlane(Plane(SMat(0.5, 0, 0), SMat(1, 0, 0)));
    plane->SetActive(true);
    g.t.MergeMesh(g.target, g.rm, nullptr);
    const test::MeshReport report = test::CheckMesh(g.target);
    // What remains is a right triangle with legs of 0.5, so its area is 0.5 * 0.5 / 2 = 0.125.
    EXPECT_NEAR(report.dArea, 0.125, 1e-12) << report.Describe();
}

TEST(SurfaceTriangulator_CreateTriangulation, OnePatchWithTheEntitysMaterial)
{
    BoxGeometry full("SOR", 1.0);
    Entity entity;
    auto* material = new MaterialBase;
    entity.SetMaterial(material);
    // The texture is made here, before the triangulation, so that the patch can be checked for the
    // same pointer.
    TextureBase* texture = material->GetTexture(true);
    TriangleTriangulator t(&full);
    t.SetByVal();
    // Left-handed axes reverse the winding, which is checked below through the second corner of
    // the triangle.
    t.SetLeftHandAxes(true);
    // The caller owns the result and deletes it at the end.
    Triangulation* result = t.CreateTriangulation(&entity);
    ASSERT_NE(result, nullptr);
    auto* surface = dynamic_cast<SurfaceTriangulation*>(result);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDim(), Triangulation::eDimSurfaces);
    EXPECT_EQ(surface->GetAppearance(), material);
    EXPECT_FALSE(surface->IsPerVertexColors());
    ASSERT_EQ(surface->GetPatches().size(), 1u);
    const PatchTriangulation* patch = surface->GetPatches()[0];
    EXPECT_EQ(patch->GetTexture(), texture);
    EXPECT_TRUE(patch->GetBuffer().IsTextured());
    EXPECT_EQ(patch->GetBuffer().GetSimplexCount(), 1u);
    unsigned tri[3];
    patch->GetBuffer().GetSimplexIndecies(0, tri);
    EXPECT_EQ(patch->GetBuffer().GetPosition(tri[1])[1], 1.0f);  // mirrored: (0, 1) before (1, 0)
    delete result;
}

TEST(SurfaceTriangulator_OnModified, TheMeshKeepsACopyOfTheContext)
{
    BoxGeometry full("SOR", 1.0);
    TriangleTriangulator t(&full);
    t.SetByVal();
    MoMC mc;
    t.OnModified(&mc);  // no mesh yet: nothing to tell
    EXPECT_EQ(t.GetHeldMesh(), nullptr);

    Mesh* mesh = t.GetMesh();
    // The fields get distinct values so that a mix-up between them in the copy would be noticed.
    mc.m_nKind = MoMC::eKindElement;
    mc.m_nSubKind = 4;
    mc.m_nElementCode = MoMC::eCodeLine;
    mc.m_nUpdateLevel = 1;
    mc.m_nTime = 1234;
    mc.m_nFlags = MoMC::eFlagSide2;
    t.OnModified(&mc);
    mc.m_nKind = MoMC::eKindMaterial;  // the mesh's copy does not follow the caller's record
    const MeshModsContext* kept = mesh->GetLastMods();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_nKind, MoMC::eKindElement);
    EXPECT_EQ(kept->m_nSubKind, 4);
    EXPECT_EQ(kept->m_nElementCode, MoMC::eCodeLine);
    EXPECT_EQ(kept->m_nUpdateLevel, 1);
    EXPECT_EQ(kept->m_nTime, 1234u);
    EXPECT_EQ(kept->m_nFlags, static_cast<DWORD>(MoMC::eFlagSide2));

    // A null context is passed on too: it removes the kept copy but still counts as a change.
    t.OnModified(nullptr);
    EXPECT_EQ(mesh->GetLastMods(), nullptr);
    // The first call came before there was a mesh, so only the two later ones are counted.
    EXPECT_EQ(mesh->GetModsCount(), 2);
}

TEST(PatchTriangulation_Copy, CarriesBufferTextureAndObjects)
{
    Mesh mesh;
    mesh.AddTriangle(mesh.CreateTempVertex(0, 0, 0), mesh.CreateTempVertex(1, 0, 0), mesh.CreateTempVertex(0, 1, 0));
    TextureBase texture;
    PatchTriangulation patch;
    patch.SetTexture(&texture);
    patch.CopyMesh(&mesh, nullptr);
    int nTag = 0;
    // The address of nTag serves merely as a recognizable object pointer.
    patch.GetObjects().Add(OW(&nTag, OW::eTypeCircle));

    PatchTriangulation copy(patch);
    // The source is emptied after copying, so whatever the copy still has must be its own.
    patch.Clear();
    patch.GetObjects().RemoveAll();
    // The texture is shared by pointer and not cloned, so it has to outlive both patches.
    EXPECT_EQ(copy.GetTexture(), &texture);
    EXPECT_EQ(copy.GetBuffer().GetSimplexCount(), 1u);
    EXPECT_TRUE(copy.GetBuffer().IsTextured());
    ASSERT_EQ(copy.GetObjects().GetCount(), 1);
    EXPECT_EQ(copy.GetObjects().GetAt(0).GetObject(), &nTag);
}

}  // namespace
}  // namespace ZQ
