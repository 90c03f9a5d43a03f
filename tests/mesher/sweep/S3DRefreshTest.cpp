#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mesher/base/CellFree.h"
#include "mesher/base/CellQuad.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/mesher/SweepChecks.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using test::SweepGeometry;

// The triangles of a mesh as the objects they are, each held with a reference of its own: a triangle given up
// by its mesh stays alive meanwhile, so no new triangle can take its address and pass for it.
class HeldTriangles {
public:
    explicit HeldTriangles(const Mesh& mesh)
    {
        POSITION pos = mesh.GetSimplexList().GetHeadPosition();
        while (pos) {
            Simplex* s = mesh.GetSimplexList().GetNext(pos);
            s->AddRef();
            m_triangles.push_back(s);
        }
    }
    HeldTriangles(HeldTriangles&& other) noexcept : m_triangles(std::move(other.m_triangles)) {}
    HeldTriangles(const HeldTriangles&) = delete;
    HeldTriangles& operator=(const HeldTriangles&) = delete;
    ~HeldTriangles()
    {
        for (Simplex* s : m_triangles)
            s->Release();
    }

    bool operator==(const HeldTriangles& other) const { return m_triangles == other.m_triangles; }
    bool empty() const { return m_triangles.empty(); }
    const Simplex* front() const { return m_triangles.front(); }
    int size() const { return static_cast<int>(m_triangles.size()); }

private:
    std::vector<Simplex*> m_triangles;
};

// A capped square tube of six links, meshed.
struct MeshedTube {
    explicit MeshedTube(const std::vector<std::pair<double, double>>& profile = test::kUnitSquare)
        : s(profile, true, test::EvenStations(6, 6.0))
    {
        s.g.CoverEdge(0, true);
        s.g.CoverEdge(1, true);
        t = new S3DTriangulator(&s.g);
        t->GetMesh();
        s.g.AcceptEdits();
        theState.ClearMessages();
    }
    ~MeshedTube() { t->Release(); }
    MeshedTube(const MeshedTube&) = delete;
    MeshedTube& operator=(const MeshedTube&) = delete;

    // The triangles of cell (row, link), as the objects they are, held.
    HeldTriangles Triangles(int row, int link) const { return HeldTriangles(*t->GetMatrix()->GetMesh(row, link)); }

    SweepGeometry s;
    S3DTriangulator* t;
};

using test::TrianglesOf;
using Triangle = test::TrianglePoints;

TEST(S3DRefresh, EditOfOnePointRemeshesOnlyTheModifiedRange)
{
    MeshedTube tube;
    std::vector<std::vector<HeldTriangles>> before(4);
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 6; ++j)
            before[r].push_back(tube.Triangles(r, j));
    const int nStack = theState.GetStackCount();

    // Point 2 joins lines 1 and 2; station 3 joins links 2 and 3. The point's stamp reaches every curve of it
    // (the model stamps the point, not the record), so in its two rows the run of modified links goes from
    // link 2 to the end; the links before it and the other rows keep their triangles.
    PrPoint* p = tube.s.Point(2);
    p->Push();
    p->SetStationOffset(3, 0.2, 0.1);
    ASSERT_TRUE(tube.t->UpdateMesh(p, 3, 2));
    EXPECT_EQ(theState.GetStackCount(), nStack);

    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 6; ++j) {
            const bool bEdited = (r == 1 || r == 2) && j >= 2;
            EXPECT_EQ(!(tube.Triangles(r, j) == before[r][j]), bEdited) << "cell " << r << ", " << j;
            EXPECT_FALSE(tube.Triangles(r, j).empty());
        }
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();
    EXPECT_TRUE(rep.IsClean()) << rep.Describe();
    EXPECT_EQ(rep.GetEulerCharacteristic(), 2) << rep.Describe();
    // The edited point's longitudinal curve now passes through its new place at station 3.
    bool bFound = false;
    POSITION pos = tube.t->GetMesh()->GetVertexList().GetHeadPosition();
    while (pos) {
        const Vertex* v = tube.t->GetMesh()->GetVertexList().GetNext(pos);
        bFound |= std::abs(v->Get(0) - 1.2) < 1e-12 && std::abs(v->Get(1) - 1.1) < 1e-12 &&
                  std::abs(v->Get(2) - 3.0) < 1e-12;
    }
    EXPECT_TRUE(bFound);
    EXPECT_TRUE(theState.GetMessages().empty());
}

TEST(S3DRefresh, InvalidEditIsRejectedAndUndone)
{
    MeshedTube tube;
    const std::multiset<Triangle> before = TrianglesOf(*tube.t->GetMesh());
    const int nStack = theState.GetStackCount();

    // Line 1 runs up (+y) at station 2; with point 2 pulled below point 1 at station 3 it runs down there.
    PrPoint* p = tube.s.Point(2);
    p->Push();
    p->SetStationOffset(3, 0.0, -2.0);
    EXPECT_FALSE(tube.t->UpdateMesh(p, 3, 2));

    ASSERT_EQ(theState.GetMessages().size(), 1u);
    EXPECT_STREQ(theState.GetMessages()[0], S3DTriangulator::kMsgRejected);
    double dx = 1, dy = 1;
    p->GetStationOffset(3, dx, dy);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_EQ(TrianglesOf(*tube.t->GetMesh()), before);
    EXPECT_EQ(theState.GetStackCount(), nStack);
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();
}

TEST(S3DRefresh, ModificationContextsRemeshTheEditedPointsRows)
{
    MeshedTube tube;
    const HeldTriangles untouched = tube.Triangles(3, 0);
    PrPoint* p = tube.s.Point(1);
    p->SetStationOffset(5, 0.1, 0.0);
    MoMC mc;
    mc.m_nKind = MoMC::eKindElement;
    mc.m_nElementCode = MoMC::eCodePoint;
    mc.m_pElement = p;
    EXPECT_TRUE(tube.t->Update(&mc));
    EXPECT_EQ(mc.m_nElementCode, MoMC::eCodeLine);
    EXPECT_EQ(mc.m_pElement, tube.s.Line(1));
    EXPECT_TRUE(tube.Triangles(3, 0) == untouched);
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();

    // A change along the axis: every point displaced at station 2, the range found at that position.
    for (int i = 0; i < 4; ++i)
        tube.s.Point(i)->SetStationOffset(2, 0.0, 0.05);
    MoMC axial;
    axial.m_nRangeMode = 1;
    axial.m_dAxisPosn = 2.0;
    EXPECT_TRUE(tube.t->UpdateModifiedRange(&axial));
    EXPECT_TRUE(tube.t->IsRangeOK());
    EXPECT_EQ(tube.t->GetMatrix()->GetRangeRows().size(), 4u);
    tube.t->UpdateMesh(2.0, 2);
    EXPECT_FALSE(tube.t->IsRangeOK());
    const test::MeshReport rep2 = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep2.IsClosed()) << rep2.Describe();
    EXPECT_EQ(rep2.GetEulerCharacteristic(), 2);
}

// Undo meshes again what it takes back: edits at both ends taken back rebuild both caps, of any corner count, as
// they were.
TEST(S3DRefresh, UndoRebuildsBothCapsOfAnyCornerCount)
{
    MeshedTube tube({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}});
    std::multiset<Triangle> before[2];
    for (int e = 0; e < 2; ++e) {
        before[e] = TrianglesOf(*tube.t->GetCap(e)->GetCellMesh());
        ASSERT_FALSE(before[e].empty());
    }
    PrPoint* p = tube.s.Point(2);
    p->Push();
    for (int station : {0, 6}) {
        p->SetStationOffset(station, 0.2, 0.1);
        ASSERT_TRUE(tube.t->UpdateMesh(p, station, 2));
    }
    const HeldTriangles edited[2] = {HeldTriangles(*tube.t->GetCap(0)->GetCellMesh()),
                                     HeldTriangles(*tube.t->GetCap(1)->GetCellMesh())};
    EXPECT_TRUE(tube.t->Undo(false));
    for (int e = 0; e < 2; ++e) {
        Mesh& cap = *tube.t->GetCap(e)->GetCellMesh();
        EXPECT_EQ(TrianglesOf(cap), before[e]) << "cap " << e;
        EXPECT_NE(cap.GetSimplexList().GetHead(), edited[e].front()) << "cap " << e << " was not rebuilt";
    }
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();
}

// A metric refresh of a band of links meshes the band again; the cells beside it keep their meshes, and the
// sides they share with the band keep their points.
TEST(S3DRefresh, BandRefreshMeetsTheCellsBesideIt)
{
    MeshedTube tube({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}});
    const HeldTriangles beside[2] = {tube.Triangles(1, 1), tube.Triangles(1, 4)};
    const HeldTriangles band = tube.Triangles(1, 2);
    tube.s.Point(2)->SetStationOffset(3, 0.2, 0.1);
    tube.t->UpdateMetricAttrib(2, 3, 2);
    EXPECT_TRUE(tube.Triangles(1, 1) == beside[0]);
    EXPECT_TRUE(tube.Triangles(1, 4) == beside[1]);
    EXPECT_FALSE(tube.Triangles(1, 2) == band);
    test::ExpectClosedAndSound(*tube.t->GetMesh(), "after the band");
}

TEST(S3DRefresh, UpdateIsANoOpWhileUpToDateAndRejectsAnInvalidProfile)
{
    MeshedTube tube;
    const std::multiset<Triangle> before = TrianglesOf(*tube.t->GetMesh());
    EXPECT_TRUE(tube.t->Update());
    EXPECT_EQ(TrianglesOf(*tube.t->GetMesh()), before);

    PrPoint* p = tube.s.Point(2);
    p->Push();
    p->SetStationOffset(3, 0.0, -2.0);
    tube.s.g.SetModifiedNow();
    EXPECT_FALSE(tube.t->Update());
    EXPECT_EQ(theState.GetMessages().size(), 1u);
    double dx = 1, dy = 1;
    p->GetStationOffset(3, dx, dy);
    EXPECT_EQ(dy, 0.0);
}

// Meshing is a function of its input: two triangulators of one geometry (a section with an arc, capped) give the
// same triangles at the same places, and so does the first one meshing again from scratch.
TEST(S3DTriangulator_Determinism, SameInputTwiceGivesTheSameMesh)
{
    SweepGeometry s(test::kUnitSquare, true, test::EvenStations(4, 4.0), {0.0, 0.8, 0.0, -0.5});
    s.g.CoverEdge(0, true);
    s.g.CoverEdge(1, true);
    auto* first = new S3DTriangulator(&s.g);
    auto* second = new S3DTriangulator(&s.g);
    const std::multiset<Triangle> a = TrianglesOf(*first->GetMesh());
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(TrianglesOf(*second->GetMesh()), a);
    first->Clear(true);
    EXPECT_EQ(TrianglesOf(*first->GetMesh()), a);
    first->Release();
    second->Release();
}

// A capped unit-square section over stations {0, 1, 2}; the side (1, 0)-(1, 1) an arc where a curvature is given.
struct EditCase {
    const char* name;
    double dArcCurvature;  // 0: every side straight
    int nSimplPDim;        // 0: the resolution the triangulator chooses
};

class S3DRefresh_Edits : public testing::TestWithParam<EditCase> {};

// Each edit (point, station, offset) re-meshes its range; the whole mesh stays closed and every triangle's
// points alive (the sanitizer build reads the points the edits would have freed).
TEST_P(S3DRefresh_Edits, KeepTheMeshClosed)
{
    const EditCase& c = GetParam();
    SweepGeometry s(test::kUnitSquare, true, {0.0, 1.0, 2.0}, {0.0, c.dArcCurvature, 0.0, 0.0});
    s.g.CoverEdge(0, true);
    s.g.CoverEdge(1, true);
    auto* t = new S3DTriangulator(&s.g);
    if (c.nSimplPDim > 0) {
        t->SetManualGeomResolution(true);
        t->SetResolution(c.nSimplPDim);
    }
    const test::MeshReport first = test::CheckMesh(*t->GetMesh());
    ASSERT_TRUE(first.IsClosed()) << first.Describe();
    EXPECT_EQ(first.GetEulerCharacteristic(), 2) << first.Describe();
    s.g.AcceptEdits();

    struct Edit {
        int nPoint, nStation;
        double dx, dy;
    };
    // No change at all first, then moves at a station inside, at an end, and back.
    const Edit edits[] = {{0, 1, 0.0, 0.0}, {0, 1, 0.1, -0.05}, {2, 1, 0.05, 0.1}, {1, 0, 0.1, 0.0},
                          {0, 1, 0.0, 0.0}, {3, 2, -0.1, 0.05}};
    int k = 0;
    for (const Edit& e : edits) {
        PrPoint* p = s.Point(e.nPoint);
        p->Push();
        p->SetStationOffset(e.nStation, e.dx, e.dy);
        EXPECT_TRUE(t->UpdateMesh(p, e.nStation, 2)) << "edit " << k;
        const test::MeshReport rep = test::CheckMesh(*t->GetMesh());
        EXPECT_TRUE(rep.IsClosed()) << "edit " << k << ": " << rep.Describe();
        EXPECT_TRUE(rep.IsClean()) << "edit " << k << ": " << rep.Describe();
        EXPECT_EQ(rep.GetEulerCharacteristic(), 2) << "edit " << k << ": " << rep.Describe();
        ++k;
    }
    t->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, S3DRefresh_Edits,
                         testing::Values(EditCase{"Arc", 0.8, 0}, EditCase{"ArcAt4", 0.8, 4},
                                         EditCase{"ArcAt16", 0.8, 16}, EditCase{"StraightAt16", 0.0, 16},
                                         EditCase{"StraightAt5", 0.0, 5}),
                         [](const testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ZQ
