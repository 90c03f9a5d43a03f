#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "mesher/CellFree.h"
#include "mesher/CellQuad.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using test::SweepGeometry;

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

    // The triangles of cell (row, link), as the objects they are.
    std::vector<const Simplex*> Triangles(int row, int link) const
    {
        std::vector<const Simplex*> out;
        const Mesh& m = *t->GetMatrix()->GetMesh(row, link);
        POSITION pos = m.GetSimplexList().GetHeadPosition();
        while (pos)
            out.push_back(m.GetSimplexList().GetNext(pos));
        return out;
    }

    SweepGeometry s;
    S3DTriangulator* t;
};

using Triangle = std::array<double, 9>;

// The output mesh's triangles by their corner positions, independent of the vertex objects and of order.
std::multiset<Triangle> Geometry(Mesh& mesh)
{
    std::multiset<Triangle> out;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        std::array<std::array<double, 3>, 3> c;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                c[k][i] = s->GetVertex(k)->Get(i);
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        Triangle t;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                t[k * 3 + i] = c[k][i];
        out.insert(t);
    }
    return out;
}

TEST(S3DRefresh, EditOfOnePointRemeshesOnlyTheModifiedRange)
{
    MeshedTube tube;
    std::vector<std::vector<std::vector<const Simplex*>>> before(4);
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
            EXPECT_EQ(tube.Triangles(r, j) != before[r][j], bEdited) << "cell " << r << ", " << j;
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
    const std::multiset<Triangle> before = Geometry(*tube.t->GetMesh());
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
    EXPECT_EQ(Geometry(*tube.t->GetMesh()), before);
    EXPECT_EQ(theState.GetStackCount(), nStack);
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();
}

TEST(S3DRefresh, ModificationContextsRemeshTheEditedPointsRows)
{
    MeshedTube tube;
    const std::vector<const Simplex*> untouched = tube.Triangles(3, 0);
    PrPoint* p = tube.s.Point(1);
    p->SetStationOffset(5, 0.1, 0.0);
    MoMC mc;
    mc.m_nKind = MoMC::eKindElement;
    mc.m_nElementCode = MoMC::eCodePoint;
    mc.m_pElement = p;
    EXPECT_TRUE(tube.t->Update(&mc));
    EXPECT_EQ(mc.m_nElementCode, MoMC::eCodeLine);
    EXPECT_EQ(mc.m_pElement, tube.s.Line(1));
    EXPECT_EQ(tube.Triangles(3, 0), untouched);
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

TEST(S3DRefresh, UndoRebuildsBothCapsOfAnyCornerCount)
{
    MeshedTube tube({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}});
    std::vector<const Simplex*> before[2];
    for (int e = 0; e < 2; ++e) {
        POSITION pos = tube.t->GetCap(e)->GetCellMesh()->GetSimplexList().GetHeadPosition();
        while (pos)
            before[e].push_back(tube.t->GetCap(e)->GetCellMesh()->GetSimplexList().GetNext(pos));
        ASSERT_FALSE(before[e].empty());
    }
    EXPECT_TRUE(tube.t->Undo(false));
    for (int e = 0; e < 2; ++e) {
        const Mesh& cap = *tube.t->GetCap(e)->GetCellMesh();
        EXPECT_EQ(cap.GetSimplexCount(), static_cast<int>(before[e].size())) << "cap " << e;
        EXPECT_NE(cap.GetSimplexList().GetHead(), before[e].front()) << "cap " << e << " was not rebuilt";
    }
    const test::MeshReport rep = test::CheckMesh(*tube.t->GetMesh());
    EXPECT_TRUE(rep.IsClosed()) << rep.Describe();
}

TEST(S3DRefresh, UpdateIsANoOpWhileUpToDateAndRejectsAnInvalidProfile)
{
    MeshedTube tube;
    const std::multiset<Triangle> before = Geometry(*tube.t->GetMesh());
    EXPECT_TRUE(tube.t->Update());
    EXPECT_EQ(Geometry(*tube.t->GetMesh()), before);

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

}  // namespace
}  // namespace ZQ
