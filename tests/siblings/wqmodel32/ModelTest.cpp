/*
 * Unit tests that pin down how the geometry, entity, material and mesh classes behave, mostly by
 * building small objects and checking exact results. Much of what they fix is ownership: who
 * deletes an object passed in with new, who holds a reference, and which getters create what they
 * return when passed true. Most objects are local to one test; the exception is the global
 * dynaModuleGeom, whose record and preset answer have to be put back. Bad indices show up either
 * as a null pointer or as an exception thrown by pointer, depending on the class, and the tests
 * keep the two apart.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/base/IClientIntern.h"
#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/CException.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/ClipPlaneArray.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/SymmetryDg.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"
#include "siblings/wqshapes32/LineStraight.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

TEST(StateGeom, BaseAxisStack)
{
    StateGeom state;
    AxiBase a, b;
    EXPECT_EQ(state.GetBase(), nullptr);
    state.PushSetBase(&a);
    EXPECT_EQ(state.GetBase(), &a);
    // Asking for the axis already in force saves nothing and returns false, so the count stays at
    // 1. A different axis is pushed and returns true, and only then is there a PopBaseShort to
    // pair with it.
    EXPECT_FALSE(state.CheckBaseShort(&a));
    EXPECT_EQ(state.GetStackCount(), 1);
    EXPECT_TRUE(state.CheckBaseShort(&b));
    EXPECT_EQ(state.GetBase(), &b);
    state.PopBaseShort();
    EXPECT_EQ(state.GetBase(), &a);
    // Undoes the PushSetBase above, which had saved the initial state with no axis.
    state.PopState();
    EXPECT_EQ(state.GetBase(), nullptr);
    state.Pop();  // nothing saved: nothing happens
    EXPECT_EQ(state.GetStackCount(), 0);
}

TEST(StateGeom, MessagesAndTheFoldedMark)
{
    StateGeom state;
    state.ShowMessage("Rejected invalid modifications");
    state.PushError("an error");
    state.SetFoldedSurfaceMark(4);
    // Exactly one entry shows that PushError keeps its text out of the message list. The assert
    // also guards the index on the next line.
    ASSERT_EQ(state.GetMessages().size(), 1u);
    EXPECT_EQ(state.GetMessages()[0], CString("Rejected invalid modifications"));
    EXPECT_EQ(state.GetErrors().size(), 1u);
    EXPECT_EQ(state.GetFoldedSurfaceMark(), 4);
    state.Reset();
    EXPECT_TRUE(state.GetMessages().empty());
    EXPECT_EQ(state.GetFoldedSurfaceMark(), 0);
}

TEST(DynaModuleGeom, RecordsQueriesAndCommands)
{
    EXPECT_EQ(DynaModule::FindModule(DMID_GEOM), &dynaModuleGeom);
    // The module is a global object, so earlier calls could still be in its record; the counts
    // below rely on starting from empty.
    dynaModuleGeom.ClearRecord();
    int object = 0;
    QC query(&DMID_GEOMEX, &IID_IUnknown);
    query.m_pObject = &object;
    // Without a preset answer the query is refused, but it is still recorded, which is why two
    // calls are counted below.
    EXPECT_EQ(dynaModuleGeom.GetInterface(query), E_NOINTERFACE);
    dynaModuleGeom.SetInterfaceAnswer(true, &object);
    EXPECT_EQ(dynaModuleGeom.GetInterface(query), S_OK);
    EXPECT_EQ(query.m_pInterface, &object);
    // Puts the refusing answer back, since the preset would otherwise outlive this test along with
    // a pointer to its local variable.
    dynaModuleGeom.SetInterfaceAnswer(false, nullptr);
    ASSERT_EQ(dynaModuleGeom.GetInterfaceCalls().size(), 2u);
    EXPECT_EQ(dynaModuleGeom.GetInterfaceCalls()[0].pObject, &object);

    QC command(&DMID_GEOM);
    command.m_nCommand = 26;
    command.m_nType = 41;
    // Execute reports the command as not handled, yet its type can be read back from the record.
    EXPECT_FALSE(dynaModuleGeom.Execute(command));
    ASSERT_EQ(dynaModuleGeom.GetCommandCalls().size(), 1u);
    EXPECT_EQ(dynaModuleGeom.GetCommandCalls()[0].nType, 41);
    dynaModuleGeom.ClearRecord();

    TextureBase* pTexture = dynaModuleGeom.CreateTexture();
    // The texture arrives with one reference that belongs to the caller, so the Release below is
    // required.
    EXPECT_EQ(pTexture->GetRefCount(), 1u);
    pTexture->Release();
}

// A listener that records the objects it was told about.
struct DeletionListener : IClientIntern {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is constant because the listener lives on the stack: no Release may ever lead to
    // its deletion.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Notify(int nKind, void* pObject) override
    {
        // The pointer is stored for comparison only. The object is already being destroyed, so
        // nothing may read through it later.
        told.push_back({nKind, pObject});
        return S_OK;
    }
    std::vector<std::pair<int, void*>> told;
};

TEST(Geometry, TellsItsClientsWhenItIsDeleted)
{
    DeletionListener listener;
    auto* pGeometry = new PointArrayGeometry;
    pGeometry->GetRefManager().AddClient(&listener);
    // Taken before the delete, so that the address reported to the listener can be compared
    // without using the deleted object.
    const void* pAddress = pGeometry;
    delete pGeometry;
    ASSERT_EQ(listener.told.size(), 1u);
    EXPECT_EQ(listener.told[0].first, IClientIntern::eNoticeDeleting);
    EXPECT_EQ(listener.told[0].second, pAddress);
}

TEST(Geometry, StampsWhenEditedThroughItsOperations)
{
    PointArrayGeometry points;
    // Read before the edit, to serve as the time the edited geometry is compared with.
    const DWORD t = points.GetTimeModified();
    points.AddPoint(SMat(1, 2, 3));
    EXPECT_TRUE(points.IsYoungerThan(t));
    // Starts out non-null so that the check below can tell that a refused query clears the output
    // pointer.
    void* p = &points;
    EXPECT_EQ(points.QueryInterface(IID_IUnknown, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    // A null output pointer gets an error code of its own, not E_NOINTERFACE.
    EXPECT_EQ(points.QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(Entity, MakesTheGeometryItsTypeNames)
{
    const char* types[] = {"SegmentStrip", "PointArray", "Line", "Mesh", "StickyLabel", "WQBRep", "SOR", "3DS", "Pipe"};
    for (const char* pszType : types) {
        Entity e(pszType);
        // Stops the test here on null, since the next line calls through the pointer; the streamed
        // name tells which type failed.
        ASSERT_NE(e.GetGeometry(), nullptr) << pszType;
        EXPECT_EQ(e.GetGeometry()->GetGeometryType(), CString(pszType));
    }
    // The name has to match exactly: "WQBRep" and "SOR" are accepted above, while the shorter or
    // lower-case forms leave the entity without geometry.
    EXPECT_EQ(Entity("BRep").GetGeometry(), nullptr);
    EXPECT_EQ(Entity("sor").GetGeometry(), nullptr);
    EXPECT_EQ(Entity("SegmentStrip").GetGeometry()->GetDimension(), 1);
    EXPECT_EQ(Entity("PointArray").GetGeometry()->GetDimension(), 0);
    EXPECT_EQ(Entity("SOR").GetGeometry()->GetDimension(), 2);
}

TEST(Entity, ChildrenAndInheritedAttributes)
{
    // Only the root is a local object. The children are handed over through AddChild and are not
    // deleted by the test.
    Entity root(new PointArrayGeometry);
    auto* pChild = new Entity("SOR");
    auto* pGrandChild = new Entity("Line");
    pChild->AddChild(pGrandChild);
    root.AddChild(pChild);
    // With false only direct children count, giving 1; with true the grandchild is included,
    // giving 2.
    EXPECT_EQ(root.GetChildCount(false), 1);
    EXPECT_EQ(root.GetChildCount(true), 2);
    EXPECT_EQ(root.GetChild(0), pChild);
    EXPECT_EQ(root.GetChild(1), nullptr);

    auto* pMaterial = new MaterialBase;
    root.SetMaterial(pMaterial);
    EXPECT_EQ(pMaterial->GetRefCount(), 1u);
    // With true the search climbs the parents: the grandchild and the child have no material, so
    // the root's is found. With false only the entity itself is asked.
    EXPECT_EQ(pGrandChild->GetMaterial(true), pMaterial);
    EXPECT_EQ(pGrandChild->GetMaterial(false), nullptr);
    // Passing true creates the appearance on the root, which the child then inherits without
    // getting one of its own.
    Appearance* pAppearance = root.GetOwnAppearance(true);
    ASSERT_NE(pAppearance, nullptr);
    EXPECT_EQ(pChild->GetAppearance(true), pAppearance);
    EXPECT_EQ(pChild->GetAppearance(false), nullptr);
}

TEST(Entity, OwnsTheExceptionStoredOnIt)
{
    Entity e;
    e.SetExeption(new GeometryException("first"));
    e.SetExeption(new GeometryException("second"));  // the first is deleted
    ASSERT_NE(e.GetExeption(), nullptr);
    EXPECT_EQ(e.GetExeption()->GetMessage(), CString("second"));
    // True creates the list on first use; the later call with false finds the same list with its
    // one entry.
    e.GetSymmetries(true)->AddTail(new SymmetryDg(3, M_PI / 2));
    EXPECT_EQ(e.GetSymmetries(false)->GetCount(), 1);
    ClipPlaneArray* pClips = e.GetClipArray(true);
    // Valid plane indices run from 0 to 5, and index 6 yields null rather than an exception.
    ASSERT_NE(pClips->GetPlane(5), nullptr);
    EXPECT_EQ(pClips->GetPlane(6), nullptr);
    EXPECT_FALSE(pClips->GetPlane(0)->IsActive());
}

TEST(MaterialBase, KeepsTexturesPerSurface)
{
    MaterialBase material;
    // False only looks and true creates, both here and for the surface textures below.
    EXPECT_EQ(material.GetTexture(false), nullptr);
    TextureBase* pOwn = material.GetTexture(true);
    EXPECT_TRUE(pOwn->IsEnabled());
    // Surface textures are looked up by address, so the address of any local variable will do as a
    // key.
    const int key = 0;
    EXPECT_EQ(material.GetSurfaceTexture(&key, false), nullptr);
    TextureBase* pSurface = material.GetSurfaceTexture(&key, true);
    EXPECT_EQ(material.GetSurfaceTexture(&key, false), pSurface);
    // This extra reference keeps the texture alive after the material drops its own. Without it,
    // reading the count below would touch a deleted object.
    pSurface->AddRef();
    material.ReleaseSurfaceTexture(&key);
    EXPECT_EQ(material.GetSurfaceTextureCount(), 0);
    EXPECT_EQ(pSurface->GetRefCount(), 1u);
    pSurface->Release();
}

TEST(SymmetryDg, TurnsAMeshByItsScaledAngle)
{
    Mesh mesh;
    Vertex* v = mesh.CreateTempVertex(1, 0, 2);
    v->SetNormal(0, SMat(1, 0, 0));
    SymmetryDg symmetry(4, M_PI / 2);
    EXPECT_EQ(symmetry.GetCount(), 4);
    // The parameter scales the step angle: 2.0 times a quarter turn is a half turn about z, taking
    // (1, 0, 2) to (-1, 0, 2). The normal has to turn with the point.
    symmetry.SetParam(2.0);  // the second copy: turned twice
    symmetry.ApplyToMesh(mesh);
    EXPECT_NEAR(v->GetPoint()[0], -1.0, 1e-15);
    EXPECT_NEAR(v->GetPoint()[2], 2.0, 1e-15);
    SMat n;
    v->GetNormal(0, n);
    EXPECT_NEAR(n[0], -1.0, 1e-15);
    symmetry.SetParam(0.5);
    // GetAngle returns the unscaled step, so it remains a quarter turn whatever the parameter is.
    EXPECT_NEAR(symmetry.GetAngle(), M_PI / 2, 1e-15);
}

TEST(SegmentStripGeometry, PolylinesSeparatedByMinusOne)
{
    SegmentStripGeometry strips;
    strips.SetColorPerVtxFlag(true);
    strips.AddPolyline({SMat(0, 0, 0), SMat(1, 0, 0)});
    strips.AddPolyline({SMat(0, 1, 0), SMat(1, 1, 0), SMat(2, 1, 0)});
    // Five points and one separator: the references read 0, 1, -1, 2, 3, 4. The separator stands
    // between polylines and does not follow the last one.
    EXPECT_EQ(strips.GetRefCount(), 6);
    EXPECT_EQ(strips.GetRef(2), SegmentStripGeometry::kSeparator);
    // The caller owns the returned array, but it works on the points and colors of strips itself,
    // as the color test below shows.
    std::unique_ptr<XStripArray> pArray(strips.GetStripArray());
    ASSERT_EQ(pArray->GetStripCount(), 2);
    EXPECT_EQ(pArray->GetStripSize(1), 3);
    EXPECT_EQ(pArray->GetStripPointRef(1, 2), SMat(2, 1, 0));
    // Strip 0 holds two points, so point 0 of strip 1 is point 2 of the geometry, where the color
    // is read back.
    pArray->GetStripPointColorRef(1, 0).SetColor(1.0f, 0.0f, 0.0f);
    Color c;
    ASSERT_TRUE(strips.GetPointColor(2, c));
    float r, g, b;
    c.GetColor(r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { pArray->GetStripPointRef(2, 0); }));
    // Five points give indices 0 to 4, so 5 is the first invalid one.
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { strips.GetPointRef(5); }));
    // Growing the array must preserve the points already there, so the last original point is
    // checked afterwards.
    strips.SetPointCount(10, false, false);
    EXPECT_EQ(strips.GetPointCount(), 10);
    EXPECT_EQ(strips.GetPointRef(4), SMat(2, 1, 0));
}

TEST(SORGeometry, CircleEdgesAndBox)
{
    SORGeometry sor;
    EXPECT_TRUE(sor.IsEmpty());
    MLineStrip* pProfile = sor.GetMLineStrip();
    // The first number is the height along the axis and the second the radius. A single point
    // sweeps out just a circle, which has no edges.
    pProfile->AddPoint(0.0, 2.0, MLine::eTypeLine, false);
    EXPECT_TRUE(sor.IsCircle());
    EXPECT_EQ(sor.GetEdgeCount(), 0);
    pProfile->AddPoint(3.0, 1.0, MLine::eTypeLine, false);
    EXPECT_FALSE(sor.IsCircle());
    EXPECT_EQ(sor.GetEdgeCount(), 2);
    EXPECT_TRUE(sor.IsValid());
    Box box;
    ASSERT_TRUE(sor.GetDims(box));
    // The larger radius, 2, sets the extent across the axis, and the last height, 3, sets the top.
    EXPECT_NEAR(box.GetMin()[0], -2.0, 1e-15);
    EXPECT_NEAR(box.GetMax()[2], 3.0, 1e-15);
    RangeS1 range;
    sor.GetRange(range);
    // No range was set, so the surface goes the full way round.
    EXPECT_TRUE(range.IsFull());
    sor.CoverEdge(1, true);
    EXPECT_TRUE(sor.GetCoverEdgeFlag(1));
    EXPECT_FALSE(sor.GetCoverEdgeFlag(2));
}

TEST(PipeGeometry, APieceOfItsAxisKeepsTheTube)
{
    PipeGeometry pipe(new LineStraight(SMat(0, 0, 0), SMat(0, 0, 10)), 1.0);
    pipe.SetInnerRadius(0.5);
    pipe.SetSolid(true);
    pipe.CoverEdge(0, true);
    RangeR1 gap(4.0, 6.0);
    pipe.SetGap(&gap);
    ASSERT_NE(pipe.GetGap(), nullptr);
    EXPECT_EQ(pipe.GetGap()->GetMin(), 4.0);
    PipeGeometry piece;
    // Cutting the axis from 6 to 10 leaves a length of 4. Inner radius, solidity and edge covers
    // carry over to the piece, but the gap does not.
    ASSERT_TRUE(pipe.GetPiece(RangeR1(6.0, 10.0), piece));
    EXPECT_NEAR(piece.GetLine()->GetLength(), 4.0, 1e-15);
    EXPECT_EQ(piece.GetInnerRadius(), 0.5);
    EXPECT_TRUE(piece.IsSolid());
    EXPECT_TRUE(piece.GetCoverEdgeFlag(0));
    EXPECT_EQ(piece.GetGap(), nullptr);
    Box box;
    ASSERT_TRUE(pipe.GetDims(box));
    // The box is widened by the outer radius at the ends of the axis too: 10 + 2 * 1 = 12.
    EXPECT_NEAR(box.GetMaxDimension(), 12.0, 1e-12);
    pipe.SetGap(nullptr);
    EXPECT_EQ(pipe.GetGap(), nullptr);
    // A pipe without an axis has nothing to cut, so it reports failure.
    EXPECT_FALSE(PipeGeometry().GetPiece(gap, piece));
}

TEST(MeshGeometry, HoldsItsMeshAndAnswersForOthersWithoutATriangulator)
{
    MeshGeometry g;
    EXPECT_TRUE(g.IsEmpty());
    Mesh* pMesh = g.GetMesh2(true);
    // The one reference belongs to the geometry; the pointer is borrowed and must not be released
    // here.
    EXPECT_EQ(pMesh->GetRefCount(), 1u);
    // A geometry that already holds a mesh hands out that very mesh, not a copy.
    EXPECT_EQ(MeshGeometry::GetMesh(&g, nullptr, nullptr), pMesh);
    pMesh->AddTriangle(pMesh->CreateTempVertex(0, 0, 0), pMesh->CreateTempVertex(1, 0, 0),
                       pMesh->CreateTempVertex(0, 1, 0));
    // Having a mesh is not enough: the geometry counts as non-empty once there is a triangle in
    // it.
    EXPECT_FALSE(g.IsEmpty());
    SORGeometry sor;
    // No triangulation module is loaded here: no mesh.
    EXPECT_EQ(MeshGeometry::GetMesh(&sor, nullptr, nullptr), nullptr);
    EXPECT_EQ(MeshGeometry::GetMesh(nullptr, nullptr, nullptr), nullptr);
}

TEST(BRepGeometry, FlatPatchesMeshIntoAClosedCube)
{
    BRepGeometry brep;
    // The corners run counter-clockwise in the patch plane, so each face is wound to match its
    // frame's z axis.
    EXPECT_TRUE(brep.IsEmpty());
    // Six unit squares, each in the xy plane of a frame whose z axis points out of the cube.
    const std::vector<std::pair<double, double>> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each row lists x, y and z, with z equal to x cross y. In the second row (0,1,0) x (1,0,0) =
    // (0,0,-1), the outward direction of the bottom. Swapping x and y would turn that face inside
    // out.
    const SMat axes[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                             {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    // The origins follow the row order above: top, bottom, x = 1, x = 0, y = 1, y = 0. Together
    // they place the squares on the unit cube.
    const SMat origins[6] = {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    for (int f = 0; f < 6; ++f)
        brep.SB().AddPatch(new FlatPatch(Frame(origins[f], axes[f][0], axes[f][1], axes[f][2]), square, 0.25));
    Mesh mesh;
    // GetNext returns the current patch and moves pos on, so pos becomes null after the last one.
    POSITION pos = brep.SB().GetPatches().GetHeadPosition();
    while (pos)
        brep.SB().GetPatches().GetNext(pos)->MergeMeshTo(&mesh);
    // The patches do not share vertices: welded by position the cube is closed.
    const test::MeshReport r = test::CheckMesh(mesh, 1e-9);
    EXPECT_TRUE(r.IsClosed()) << r.Describe();
    // A closed surface without holes gives V - E + F = 2; for the plain cube that is 8 - 12 + 6.
    EXPECT_EQ(r.GetEulerCharacteristic(), 2);
    // The sign matters as well as the size: faces wound inwards would make the volume negative.
    EXPECT_NEAR(r.dSignedVolume, 1.0, 1e-12);
    EXPECT_NEAR(test::MaxNormalFacetAngle(mesh), 0.0, 1e-9);
    Box box;
    ASSERT_TRUE(brep.GetDims(box));
    EXPECT_NEAR(box.GetMaxDimension(), 1.0, 1e-12);
    void* p = nullptr;
    EXPECT_EQ(brep.SB().QueryInterface(IID_IDraw, &p), S_OK);
    EXPECT_EQ(p, &brep.SB());
    EXPECT_EQ(brep.SB().QueryInterface(IID_IUnknown, &p), E_NOINTERFACE);
    Frame frame;
    // The wires are a new entity that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Entity> wires(brep.SB().CreateParaMetricWires(frame));
    // Each patch outlines its own square: four edges of two points.
    EXPECT_EQ(static_cast<SegmentStripGeometry*>(wires->GetGeometry())->GetPointCount(), 6 * 4 * 2);
}

TEST(BRepGeometry, MeshPatchesMergeTheirOwnMeshes)
{
    SurfaceBase surface;
    auto* pPatch = new MeshPatch(true);
    pPatch->GetMesh()->AddTriangle(pPatch->GetMesh()->CreateTempVertex(0, 0, 0),
                                   pPatch->GetMesh()->CreateTempVertex(1, 0, 0),
                                   pPatch->GetMesh()->CreateTempVertex(0, 1, 0));
    surface.AddPatch(pPatch);
    Mesh mesh;
    // UpdateNormals works on the attached mesh, so the patch must be merged into it before that
    // call.
    surface.AttachMesh(&mesh);
    pPatch->MergeMeshTo(&mesh);
    EXPECT_EQ(mesh.GetSimplexCount(), 1);
    surface.UpdateNormals();
    SMat n;
    mesh.GetVertexList().GetHead()->GetNormal(0, n);
    // The triangle is counter-clockwise in the xy plane, so its normal points along +z.
    EXPECT_NEAR(n[2], 1.0, 1e-15);
    Frame frame;
    std::unique_ptr<Entity> wires(surface.CreateParaMetricWires(frame));
    auto* pWires = static_cast<SegmentStripGeometry*>(wires->GetGeometry());
    EXPECT_EQ(pWires->GetPointCount(), 6);  // three outline edges of two points
    surface.ClearAll();
    EXPECT_EQ(surface.GetPatchCount(), 0);
}

TEST(ExportContext, PolylinesOfPoints)
{
    ExportContext context(2);
    EXPECT_EQ(context.GetMode(), 2);
    // The array does not exist until it is created explicitly, and polylines are added only after
    // that.
    EXPECT_FALSE(context.HasPolylineArray());
    context.CreatePolylineArray();
    // AddPolyline returns a reference to the new, empty polyline, which the caller fills in place.
    context.AddPolyline().push_back(SMat(1, 2, 3));
    EXPECT_EQ(context.GetPolylineCount(), 1);
    EXPECT_EQ(context.GetPolyline(0)[0], SMat(1, 2, 3));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { context.GetPolyline(1); }));
    context.Clear();
    EXPECT_EQ(context.GetPolylineCount(), 0);
}

TEST(LineGeometry, OwnsItsCurve)
{
    LineGeometry line(new LineStraight(SMat(0, 0, 0), SMat(3, 4, 0)));
    EXPECT_EQ(line.GetGeometryType(), CString("Line"));
    Box box;
    ASSERT_TRUE(line.GetDims(box));
    // This is the longest side of the box around (0,0,0) and (3,4,0), which is 4, and not the
    // length of the line, which is 5.
    EXPECT_NEAR(box.GetMaxDimension(), 4.0, 1e-12);
    // Without a curve there are no dimensions, and the call returns false.
    EXPECT_FALSE(LineGeometry().GetDims(box));
}

}  // namespace
}  // namespace ZQ
