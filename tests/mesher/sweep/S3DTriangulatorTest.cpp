/*
 * Meshes swept profiles with S3DTriangulator and checks the merged mesh, the single cells and the
 * end caps, then neighbour queries, change notices and failure paths. A sweep gets its profile,
 * stations and covered ends first; GetMesh() then meshes on demand, and only after that do the
 * cell matrix and the caps have anything to show. The matrix has a row per profile line and a
 * column per interval between stations. Several tests share the global theState, whose stack depth
 * must be the same before and after meshing, and the global dynaModuleGraphics, whose recorded
 * queries have to be cleared around a test. Triangulators made with new are given back by Release
 * once their cells are no longer read.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/PrElemTriangulator.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"
#include "siblings/wqrender32/DynaModuleGraphics.h"
#include "tests/mesher/SweepChecks.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using test::SweepGeometry;

// The largest distance of a cell's mesh vertices from its patch at their own parameters.
double MaxPatchDeviation(S3DTriangulator& t)
{
    // Stays 0 for an empty matrix or cells without vertices, so a small result means something
    // only together with the checks on the merged mesh.
    double d = 0.0;
    CellMatrix& m = *t.GetMatrix();
    for (int r = 0; r < m.GetRowCount(); ++r)
        for (int j = 0; j < m.GetNatural(r)->GetCount(); ++j) {
            CellQuad* c = m.GetCell(r, j);
            POSITION pos = c->GetMeshRef()->GetVertexList().GetHeadPosition();
            while (pos) {
                const Vertex* v = c->GetMeshRef()->GetVertexList().GetNext(pos);
                // Each vertex is projected onto the patch of its own cell, so a border vertex is
                // measured once for each cell that holds it.
                SMat p(v->Get(0), v->Get(1), v->Get(2));
                d = std::max(d, c->GetPatch()->ProjectToSurf(p, nullptr));
            }
        }
    return d;
}

using Setup = void (*)(SweepGeometry&);

struct ShapeCase {
    const char* name;
    std::vector<std::pair<double, double>> profile;
    bool bClosed;
    // One value per profile line, in line order: {0, 0, 0.8, 0} bends only the third side of the
    // square. The straight cases leave the list empty.
    std::vector<double> curvatures;
    bool bCaps;
    // Vertices minus edges plus triangles: 2 for a capped tube, which is a topological sphere, 0
    // for a tube open at both ends, and 1 for the strip swept from an open profile.
    int nEuler;  // of the merged mesh
    // Runs on the finished geometry before the ends are covered and the triangulator exists; null
    // leaves the sweep straight.
    Setup setup = nullptr;
    double dWeld = 0.0;  // points that meet (a collapsed section) count as one
};

// Centred on the origin, so the turn in Twist keeps every corner at distance sqrt(2) from the
// axis.
const std::vector<std::pair<double, double>> kCentredSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Every station turns the section by 15 degrees about the axis.
void Twist(SweepGeometry& s)
{
    for (int i = 0; i < s.Profile().GetConnectorCount(); ++i) {
        PrPoint* p = s.Point(i);
        for (int st = 0; st < s.g.GetAxiBase()->GetCount(); ++st) {
            // With the four stations of the shape cases the angles are 0, 15, 30 and 45 degrees,
            // so the first section stays where it is.
            const double a = st * M_PI / 12;
            // The offset is relative to the point's own position, hence the subtraction at the
            // end. Point (1, 1) at station 3 turns to (0, 1.414), which gives the offset (-1,
            // 0.414).
            p->SetStationOffset(st, p->m_x * std::cos(a) - p->m_y * std::sin(a) - p->m_x,
                                p->m_x * std::sin(a) + p->m_y * std::cos(a) - p->m_y);
        }
    }
}

// A crease along point 1's longitudinal curve and across the section at station 1.
void Crease(SweepGeometry& s)
{
    s.Point(1)->SetSmooth(false);
    s.Point(1)->SetKnotSingular(1, true);
    s.Point(2)->SetKnotSingular(1, true);
}

// Line 1's section shrinks to a point at the last station: point 2 meets point 1 there.
void Collapse(SweepGeometry& s)
{
    // Station 3 is the last of the four. Moving point 2 down by the side length of 1 puts it on
    // point 1, so the line between them has no length there.
    s.Point(2)->SetStationOffset(3, 0.0, -1.0);
}

class S3DTriangulator_Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(S3DTriangulator_Shapes, MeshesTheSweepValidly)
{
    const ShapeCase& c = GetParam();
    // Three intervals over a length of 3 put the stations at 0, 1, 2 and 3, which the cap heights
    // and the matrix size below rely on.
    SweepGeometry s(c.profile, c.bClosed, test::EvenStations(3, 3.0), c.curvatures);
    if (c.setup)
        c.setup(s);
    s.g.CoverEdge(0, c.bCaps);
    s.g.CoverEdge(1, c.bCaps);
    // Taken before meshing, because the triangulator pushes onto this stack while it works and has
    // to leave it at the same depth.
    const int nStack = theState.GetStackCount();
    auto* t = new S3DTriangulator(&s.g);
    Mesh* mesh = t->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(theState.GetStackCount(), nStack);
    const test::MeshReport r = test::CheckMesh(*mesh, c.dWeld);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), c.nEuler) << r.Describe();
    // Only a closed profile with both caps encloses a volume. Its sign tells the orientation:
    // positive when the triangles face outwards.
    if (c.bCaps && c.bClosed) {
        EXPECT_TRUE(r.IsClosed()) << r.Describe();
        EXPECT_GT(r.dSignedVolume, 0.0) << r.Describe();
    }
    // Reads the cell matrix, which is filled by the GetMesh call above.
    EXPECT_LT(MaxPatchDeviation(*t), 1e-8);
    EXPECT_LT(test::MaxNormalFacetAngle(*mesh), M_PI / 2);
    // The cap flag is part of the loop condition, so cases without caps skip the whole body.
    for (int e = 0; e < 2 && c.bCaps; ++e) {
        // Each cap lies flat in its end section and closes the section's loop.
        const CellFree* cap = t->GetCap(e);
        ASSERT_NE(cap, nullptr);
        const test::MeshReport rc = test::CheckMesh(*cap->GetCellMesh());
        // A single boundary loop means the cap is a disc without holes or loose pieces.
        EXPECT_EQ(rc.nBoundaryLoops, 1) << rc.Describe();
        EXPECT_TRUE(rc.IsOrientedManifold()) << rc.Describe();
        // The z component of the summed area vectors equals the full area only if all triangles
        // lie flat and face the same way. Cap 0 at z = 0 faces down, away from the sweep, and cap
        // 1 at z = 3 faces up, hence the two signs.
        EXPECT_NEAR(rc.signedArea[2], (e == 0 ? -1.0 : 1.0) * rc.dArea, 1e-12);
        POSITION pos = cap->GetCellMesh()->GetVertexList().GetHeadPosition();
        while (pos)
            EXPECT_NEAR(cap->GetCellMesh()->GetVertexList().GetNext(pos)->Get(2), e == 0 ? 0.0 : 3.0, 1e-12);
    }
    // One row per profile line and one column per station interval: the capped unit square gives
    // (4, 3).
    EXPECT_EQ(t->GetCellMatrixSize(), NPair(s.Profile().GetLineCount(), 3));
    t->Release();
}

// In the two short-line cases the longest side is 1, so the limit is 0.005: the line from x = 1 to
// 0.998 is 0.002 long and falls below it, the one to 0.994 is 0.006 long and stays above.
INSTANTIATE_TEST_SUITE_P(
    Cases, S3DTriangulator_Shapes,
    testing::Values(ShapeCase{"closed_square_capped", test::kUnitSquare, true, {}, true, 2},
                    ShapeCase{"closed_square_open_ends", test::kUnitSquare, true, {}, false, 0},
                    ShapeCase{"open_with_arc", {{0, 0}, {1, 0}, {1, 1}}, false, {0, 1.0}, false, 1},
                    ShapeCase{"closed_with_arc_capped", test::kUnitSquare, true, {0, 0, 0.8, 0}, true, 2},
                    ShapeCase{"twisted_capped", kCentredSquare, true, {}, true, 2, Twist},
                    ShapeCase{"creased_capped", test::kUnitSquare, true, {}, true, 2, Crease},
                    ShapeCase{"collapsed_side", test::kUnitSquare, true, {}, false, 0, Collapse, 1e-9},
                    // A line below the short-side limit (0.5 % of the longest side) and one above it.
                    ShapeCase{"short_line_capped", {{0, 0}, {1, 0}, {1, 1}, {0.998, 1}, {0, 1}}, true, {}, true, 2},
                    ShapeCase{"shortish_line_capped", {{0, 0}, {1, 0}, {1, 1}, {0.994, 1}, {0, 1}}, true, {}, true, 2}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

// A very short line, at a corner or along a side, capped: whether its ends meet is judged against the section,
// so the same section closes at every scale, with as many triangles and the volume in proportion.
struct ShortLineCase {
    const char* name;
    double dLength;  // of the short line, the section being a unit square
    bool bAtCorner;  // else it splits the bottom side
};

class S3DTriangulator_ShortLine : public testing::TestWithParam<ShortLineCase> {};

TEST_P(S3DTriangulator_ShortLine, ClosesAtEveryScale)
{
    const ShortLineCase& c = GetParam();
    const double L = c.dLength;
    // The short line runs from (1, 1) to (1 - L, 1), or from (0.5, 0) to (0.5 + L, 0). Both lie on
    // a side of the square, so the outline and the volume do not depend on L.
    const std::vector<std::pair<double, double>> section =
        c.bAtCorner ? std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {1 - L, 1}, {0, 1}}
                    : std::vector<std::pair<double, double>>{{0, 0}, {0.5, 0}, {0.5 + L, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Negative until the first pass has stored its count.
    int nUnitTriangles = -1;
    double dUnitVolume = 0.0;
    // Scale 1 has to come first, since its triangle count and volume are the reference for the
    // other two.
    for (double dScale : {1.0, 1e-3, 1e3}) {
        // Section and stations are scaled together, which keeps all proportions. The shortest line
        // tested is 1e-7 * 1e-3 = 1e-10 long.
        SweepGeometry s(test::Scaled(section, dScale), true, test::Scaled({0, 1, 2, 3}, dScale));
        s.g.CoverEdge(0, true);
        s.g.CoverEdge(1, true);
        auto* t = new S3DTriangulator(&s.g);
        const std::string where = "scale " + std::to_string(dScale);
        test::ExpectClosedAndSound(*t->GetMesh(), where);
        const test::MeshReport r = test::CheckMesh(*t->GetMesh());
        if (nUnitTriangles < 0) {
            nUnitTriangles = r.nTriangles;
            dUnitVolume = r.dSignedVolume;
        }
        EXPECT_EQ(r.nTriangles, nUnitTriangles) << where;
        // Volume grows with the cube of the scale: the unit square over length 3 has volume 3, and
        // at scale 1e-3 it has 3e-9, which the division brings back to 3. The tolerance is
        // relative.
        EXPECT_NEAR(r.dSignedVolume / (dScale * dScale * dScale), dUnitVolume, 1e-9 * dUnitVolume) << where;
        t->Release();
    }
}

// All three lengths lie below the short-side limit of 0.005 for a side of 1.
INSTANTIATE_TEST_SUITE_P(Cases, S3DTriangulator_ShortLine,
                         testing::Values(ShortLineCase{"CornerTwoPerMille", 2e-3, true},
                                         ShortLineCase{"CornerTenMicro", 1e-5, true},
                                         ShortLineCase{"CornerTenthMicro", 1e-7, true},
                                         ShortLineCase{"SideTwoPerMille", 2e-3, false},
                                         ShortLineCase{"SideTenMicro", 1e-5, false},
                                         ShortLineCase{"SideTenthMicro", 1e-7, false}),
                         [](const testing::TestParamInfo<ShortLineCase>& i) { return std::string(i.param.name); });

TEST(S3DTriangulator_Queries, CapsAreNeighboursAndCountedOnce)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
    s.g.CoverEdge(0, true);
    s.g.CoverEdge(1, true);
    auto* t = new S3DTriangulator(&s.g);
    const Mesh* mesh = t->GetMesh();
    // The sum runs over the cells' own meshes, 4 lines by 2 intervals plus both caps, so a vertex
    // on a shared border counts once for each cell. A cap touches four quads but must enter only
    // once.
    int nExpected = t->GetCap(0)->GetCellMesh()->GetVertexCount() + t->GetCap(1)->GetCellMesh()->GetVertexCount();
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 2; ++j)
            nExpected += t->GetMesh(r, j)->GetVertexCount();
    ObjectContext count(ObjectContext::eParamCount, true);
    t->GetContext(count);
    EXPECT_EQ(count.GetCount(), nExpected);
    EXPECT_GT(mesh->GetSimplexCount(), 0);
    EXPECT_FALSE(t->Is(Triangulator::kIsPresentableWithSingleMesh, nullptr));

    int nSide = -1;
    CellQuad* first = t->GetMatrix()->GetCell(1, 0);
    EXPECT_EQ(t->GetNeighbourCell(first, 0, &nSide), t->GetCap(0));
    EXPECT_EQ(nSide, 2);  // cap 0 numbers its sides in reverse
    CellQuad* last = t->GetMatrix()->GetCell(1, 1);
    EXPECT_EQ(t->GetNeighbourCell(last, 2, &nSide), t->GetCap(1));
    EXPECT_EQ(nSide, 1);
    // The way back: side 2 of cap 0 leads to the same quad and reports the side of that quad which
    // touches the cap.
    EXPECT_EQ(t->GetNeighbourCell(t->GetCap(0), 2, &nSide), first);
    EXPECT_EQ(nSide, 0);
    EXPECT_EQ(t->GetNeighbourCell(first, 2, &nSide), last);
    EXPECT_EQ(nSide, 0);
    // Rows run from 0 to 3, so row 4 is out of range. The exception is thrown as a pointer.
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { t->GetMesh(4, 0); }));
    t->Release();

    // Asking for a single cell's mesh does not start the meshing, unlike GetMesh() without
    // arguments, so an unmeshed triangulator answers null.
    auto* empty = new S3DTriangulator(&s.g);
    EXPECT_EQ(empty->GetMesh(0, 0), nullptr);
    empty->Release();
}

TEST(S3DTriangulator_Queries, UncoveringAnEndDetachesItsCap)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
    s.g.CoverEdge(0, true);
    s.g.CoverEdge(1, true);
    auto* t = new S3DTriangulator(&s.g);
    t->GetMesh();
    Cell1D* e = t->GetMatrix()->GetCell(2, 1)->GetSideCell(2);
    ASSERT_EQ(e->GetAdjointCell(1), t->GetCap(1));
    const int nRefs = e->GetRefCount();
    // The geometry is changed first, then the triangulator is told to detach the cap. One
    // reference to the edge goes with it.
    s.g.CoverEdge(1, false);
    t->JoinFreeCell(1, false);
    EXPECT_EQ(e->GetAdjointCell(0), t->GetMatrix()->GetCell(2, 1));
    EXPECT_EQ(e->GetAdjointCell(1), nullptr);
    EXPECT_EQ(e->GetRefCount(), nRefs - 1);
    EXPECT_FALSE(e->IsSingular());
    t->Release();
}

TEST(S3DTriangulator_Queries, TextureChangeOfOneCapRebuildsThatCapOnly)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
    s.g.CoverEdge(0, true);
    s.g.CoverEdge(1, true);
    MaterialBase material;
    material.SetByVal();
    auto* tex = new TextureBase(1);
    tex->SetEnabled(true);
    material.SetSurfaceTexture(s.g.GetFreeEdgeTextureSurface(1), tex);
    // Gives up the local reference; the texture is still found through the material further down.
    tex->Release();
    auto* t = new S3DTriangulator(&s.g);
    t->AttachMaterial(&material);
    t->GetMesh();
    // Addresses of each cap's first triangle, used only for comparison: an unchanged head shows
    // that the cap was left alone, a new one that it was rebuilt.
    const void* heads[2];
    for (int e = 0; e < 2; ++e)
        heads[e] = t->GetCap(e)->GetCellMesh()->GetSimplexList().GetHead();
    MoMC mc;
    mc.m_nKind = MoMC::eKindMaterial;
    mc.m_nElementCode = MoMC::eCodeEndCap;
    mc.m_nSubKind = 6;
    // Names the end whose cap the change concerns; cap 0 must keep its triangles.
    mc.m_nEdge = 1;
    t->UpdateFreeCells(&mc);
    EXPECT_EQ(t->GetCap(0)->GetCellMesh()->GetSimplexList().GetHead(), heads[0]);
    EXPECT_NE(t->GetCap(1)->GetCellMesh()->GetSimplexList().GetHead(), heads[1]);
    EXPECT_GT(t->GetCap(1)->GetCellMesh()->GetSimplexCount(), 0);
    // Released, the texture leaves the material; the cap is not rebuilt for it.
    mc.m_nTextureMode = 4;
    mc.m_pTexture = material.GetSurfaceTexture(s.g.GetFreeEdgeTextureSurface(1), false);
    // Read again, because the first update has replaced the triangles of cap 1.
    heads[1] = t->GetCap(1)->GetCellMesh()->GetSimplexList().GetHead();
    t->UpdateFreeCells(&mc);
    EXPECT_EQ(material.GetSurfaceTextureCount(), 0);
    EXPECT_EQ(t->GetCap(1)->GetCellMesh()->GetSimplexList().GetHead(), heads[1]);
    t->Release();
}

TEST(S3DTriangulator_Queries, MaterialChangeNotifiesTheGraphicsModuleOfEachLineTexture)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
    auto* material = new MaterialBase();  // the entity's reference is its only one
    TextureBase* tex1 = material->GetSurfaceTexture(s.Line(1), true);
    TextureBase* tex3 = material->GetSurfaceTexture(s.Line(3), true);
    material->GetSurfaceTexture(s.g.GetFreeEdgeTextureSurface(0), true);  // a cap's: not a line's
    Entity entity;
    entity.SetMaterial(material);
    S3DTriangulator t(&s.g);
    // This triangulator is a local object, so it is marked as held by value and never given back
    // by Release.
    t.SetByVal();
    MoMC mc;
    mc.m_nKind = MoMC::eKindMaterial;
    mc.m_pEntity = &entity;
    // The recorder is global and may still hold queries from earlier work.
    dynaModuleGraphics.ClearQueries();
    t.Reset(&mc);
    const auto& q = dynaModuleGraphics.GetQueries();
    // Has to stop the test on a mismatch, since the loop below indexes both entries.
    ASSERT_EQ(q.size(), 2u);
    const void* textures[] = {tex1, tex3};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(q[i].nCommand, 26);
        EXPECT_EQ(q[i].nType, 28);
        EXPECT_EQ(q[i].nType2, 18);
        EXPECT_EQ(q[i].pObject, textures[i]);
    }
    // Other kinds, or an entity without material, tell nothing.
    mc.m_nKind = MoMC::eKindElement;
    t.Reset(&mc);
    Entity bare;
    mc.m_nKind = MoMC::eKindMaterial;
    mc.m_pEntity = &bare;
    t.Reset(&mc);
    EXPECT_EQ(dynaModuleGraphics.GetQueries().size(), 2u);
    dynaModuleGraphics.ClearQueries();
}

// A sweep that records the query commands it is sent.
class RecordingSweep : public S3DGeometry {
public:
    // Records the call and passes nothing on to S3DGeometry. The pointers are kept as they come,
    // so they can be compared only while the caller's context lives.
    bool Execute(QC& qc) override
    {
        calls.push_back({qc.m_pModule, qc.m_nCommand, qc.m_nType, qc.m_nType2, qc.m_pObject, qc.m_pObject2});
        return false;
    }
    struct Call {
        const GUID* pModule;
        int nCommand, nType, nType2;
        void* pObject;
        void* pObject2;
    };
    std::vector<Call> calls;
};

TEST(S3DTriangulator_Queries, PointsWithNormalsAreHandedToTheGeometryFromTheCellsFirstRecord)
{
    RecordingSweep g;
    // Stations and profile are both set before Init.
    g.GetAxiBase()->SetStations(test::EvenStations(2, 2.0));
    g.GetGeometry()->Create(test::kUnitSquare, true);
    ASSERT_TRUE(g.Init(true));
    auto* t = new S3DTriangulator(&g);
    t->GetMesh();
    ObjectContext ctx(ObjectContext::eParamPointsNormals, false);
    ctx.AddRecord(SMat(9, 9, 9), SMat(0, 0, 1));  // the caller's own, before the query
    void* before = ctx.GetResultList().GetHead();
    t->GetContext(ctx);
    ASSERT_GT(ctx.GetResultList().GetCount(), 1);
    ASSERT_EQ(g.calls.size(), 1u);
    // Refers into the vector; the next GetContext appends a call and may move the elements, so c
    // is not used after that.
    const RecordingSweep::Call& c = g.calls[0];
    EXPECT_EQ(*c.pModule, DMID_GEOM);
    EXPECT_EQ(c.nCommand, 26);
    EXPECT_EQ(c.nType, 41);
    EXPECT_EQ(c.nType2, 24);
    EXPECT_EQ(c.pObject, &ctx.GetResultList());
    // The caller's record stays at the head, so the first record written by the cells is the
    // second in the list, and GetNext steps the position onto it.
    POSITION second = ctx.GetResultList().GetHeadPosition();
    ctx.GetResultList().GetNext(second);
    EXPECT_EQ(c.pObject2, ctx.GetResultList().GetAt(second));
    EXPECT_NE(c.pObject2, before);

    // Into an empty list the first record is the head; a flagged context is not answered at all.
    ObjectContext empty(ObjectContext::eParamPointsNormals, false);
    t->GetContext(empty);
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[1].pObject2, empty.GetResultList().GetHead());
    ObjectContext flagged(ObjectContext::eParamPointsNormals, true);
    t->GetContext(flagged);
    EXPECT_EQ(g.calls.size(), 2u);
    t->Release();
}

TEST(S3DTriangulator_Queries, LineShapedGeometryOnlyUpdatesItsPointsCurves)
{
    S3DGeometry g;
    g.GetAxiBase()->SetStations({0.0, 1.0, 2.0});
    // A single point in place of a profile: there are no lines, hence no matrix rows and no caps.
    g.SetLine(new PrPoint(1.0, 2.0));
    ASSERT_TRUE(g.Init(true));
    auto* t = new S3DTriangulator(&g);
    t->Update(2);
    ASSERT_NE(t->GetMap(), nullptr);
    auto* pt = dynamic_cast<PrPointTriangulator*>(t->GetMap()->Find(g.GetLine()));
    ASSERT_NE(pt, nullptr);
    // Three stations give two intervals, and the point's curve has one element for each.
    EXPECT_EQ(pt->GetStrip().GetCount(), 2);
    EXPECT_EQ(pt->GetStrip().GetElem(1)->GetUpdateStep(), -1.0);
    EXPECT_EQ(t->GetMatrix()->GetRowCount(), 0);
    EXPECT_EQ(t->GetCap(0), nullptr);
    EXPECT_TRUE(t->UpdateMesh(g.GetLine(), 0, 2));
    t->Release();
}

// A sweep whose box cannot be measured while the axis is the state's current base: a failure in the middle of
// the metric pass.
class FailingSweep : public S3DGeometry {
public:
    bool GetDims(Box& box) const override
    {
        // Both conditions are needed: calls made while no base axis is set, or before the test
        // arms the sweep, get the real box.
        if (m_bArmed && theState.GetBase())
            throw new GeometryException("no box");
        return S3DGeometry::GetDims(box);
    }
    bool m_bArmed = false;
};

TEST(S3DTriangulator_Faults, FailuresPassOnWithTheBaseAxisPoppedOnce)
{
    FailingSweep g;
    g.GetAxiBase()->SetStations(test::EvenStations(2, 2.0));
    g.GetGeometry()->Create(test::kUnitSquare, true);
    ASSERT_TRUE(g.Init(true));
    // Armed only after Init, so that the failure comes from the triangulator's update.
    g.m_bArmed = true;
    auto* t = new S3DTriangulator(&g);
    const int nStack = theState.GetStackCount();
    // Update lets the exception through to its caller, while UpdateMesh below takes care of it
    // itself.
    EXPECT_NE(test::CatchThrown<GeometryException>([&] { t->Update(2); }), nullptr);
    // An axis left behind would make the stack deeper and one popped twice would make it
    // shallower; equal depth rules out both.
    EXPECT_EQ(theState.GetStackCount(), nStack);
    EXPECT_EQ(theState.GetBase(), nullptr);
    t->UpdateMesh(2);  // deletes what is not a meshing exception
    EXPECT_EQ(theState.GetStackCount(), nStack);
    // The same triangulator is used again, which shows that the failed passes left it able to
    // mesh.
    g.m_bArmed = false;
    t->UpdateMesh(2);
    EXPECT_TRUE(test::CheckMesh(*t->GetMesh()).IsOrientedManifold());
    EXPECT_GT(t->GetMesh()->GetSimplexCount(), 0);
    t->Release();
}

TEST(S3DTriangulator_Faults, FoldedProfilePointBecomesACrease)
{
    // Line 1 runs back along line 0: the surface folds over itself along point 1's curve.
    SweepGeometry s({{0, 0}, {1, 0}, {0.5, 0}}, false, test::EvenStations(2, 2.0));
    // Makes sure the crease found afterwards comes from meshing, which changes the geometry's own
    // point.
    ASSERT_TRUE(s.Point(1)->IsSmooth());
    auto* t = new S3DTriangulator(&s.g);
    const int nStack = theState.GetStackCount();
    Mesh* mesh = t->GetMesh();
    EXPECT_EQ(theState.GetStackCount(), nStack);
    EXPECT_FALSE(s.Point(1)->IsSmooth());
    EXPECT_GT(mesh->GetSimplexCount(), 0);
    // The mark is global state, so a value left at recovering would still be there when the next
    // sweep folds.
    EXPECT_NE(theState.GetFoldedSurfaceMark(), S3DTriangulator::kFoldedRecovering);
    t->Release();

    // A second sweep folding the same way is recovered too.
    SweepGeometry s2({{0, 0}, {1, 0}, {0.5, 0}}, false, test::EvenStations(2, 2.0));
    auto* t2 = new S3DTriangulator(&s2.g);
    EXPECT_GT(t2->GetMesh()->GetSimplexCount(), 0);
    EXPECT_FALSE(s2.Point(1)->IsSmooth());
    t2->Release();
}

TEST(S3DTriangulator_Faults, ClearKeepsAKeptMeshWhole)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 2.0));
    auto* t = new S3DTriangulator(&s.g);
    const int nTriangles = t->GetMesh()->GetSimplexCount();
    ASSERT_GT(nTriangles, 0);
    t->SetKeepMesh(true);
    // While the mesh is kept, clearing with false leaves the mesh, the data and the initialized
    // state in place; clearing with true removes them in spite of the setting.
    t->Clear(false);
    EXPECT_EQ(t->GetMesh()->GetSimplexCount(), nTriangles);
    EXPECT_NE(t->GetData(), nullptr);
    EXPECT_TRUE(t->IsInitialized());
    t->Clear(true);
    EXPECT_EQ(t->GetData(), nullptr);
    EXPECT_FALSE(t->IsInitialized());
    // Has to come before the next GetMesh(), which would build the cells again.
    EXPECT_EQ(t->GetMesh(0, 0), nullptr);
    EXPECT_EQ(t->GetMesh()->GetSimplexCount(), nTriangles);  // meshed again on demand
    t->SetKeepMesh(false);
    t->Clear(false);
    // GetMesh() would mesh again and hide the result, so the held pointer is read instead.
    EXPECT_EQ(t->GetHeldMesh(), nullptr);
    t->Release();
}

}  // namespace
}  // namespace ZQ
