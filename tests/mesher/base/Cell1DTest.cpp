/*
 * Tests the edge cell that carries sampled points between two end vertices and is shared by at
 * most two 2D cells. SetEnds comes first, Sample then places the points, and the validity levels
 * tell how far that has got. Much of the rest concerns lifetime: who holds the ends, who owns the
 * point array, and how meshes keep points alive after the edge has dropped them. Several of these
 * tests assert little themselves and depend on a leak checker and ASan to notice a missing or
 * double delete.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mesher/base/Cell1D.h"
#include "mesher/base/CellBase.h"
#include "mesher/base/Mapping1D.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {
namespace {

// Two end vertices owned by the fixture and an edge cell between them (released at the end).
class Cell1D_Edge : public testing::Test {
protected:
    Cell1D_Edge() : a(new Vertex(0, 0, 0)), b(new Vertex(1, 0, 0)) {}
    // The edge goes first, because SetEnds takes no reference on the vertices and they have to
    // outlive it.
    ~Cell1D_Edge() override
    {
        edge->Release();
        a->Release();
        b->Release();
    }
    void SetLength(double L) { b->Set(L, 0, 0); }

    Vertex* a;
    Vertex* b;
    // Starts without ends; each test sets them itself once the length is right.
    Cell1D* edge = new Cell1D();
};

struct SampleCase {
    double dDistance;
    double dStep;
    int nPoints;
};

class Cell1D_Sample : public Cell1D_Edge, public testing::WithParamInterface<SampleCase> {};

// With n points the segments are distance / (n + 1) long: 4.5 at step 1 gives 4 points 0.9 apart,
// and 1.0 at step 0.3 gives 3 points 0.25 apart. GetPoint counts the start as 0, so its point j is
// GetVertex(j - 1).
TEST_P(Cell1D_Sample, PlacesEvenPointsStrictlyBetweenTheEnds)
{
    const SampleCase& c = GetParam();
    SetLength(c.dDistance);
    edge->SetEnds(a, b);
    edge->Sample(c.dStep);
    ASSERT_EQ(edge->GetCount(), c.nPoints);
    EXPECT_DOUBLE_EQ(edge->GetStoredLength(), c.dDistance);
    for (int j = 1; j <= c.nPoints; ++j) {
        SMat p;
        ASSERT_TRUE(edge->GetPoint(j, false, p));
        EXPECT_NEAR(p[0], c.dDistance * j / (c.nPoints + 1), 1e-12);
        EXPECT_EQ(edge->GetVertex(j - 1)->GetRank(), 1);
        EXPECT_TRUE(edge->GetVertex(j - 1)->IsArrayMember());
    }
    // Stamped (and the sampled mark cleared) only when points were placed.
    EXPECT_EQ(edge->GetTimeUpdated() != 0, c.nPoints > 0);
    // Holds for the edge without points too, since it is shorter than the step.
    EXPECT_TRUE(edge->IsValid(nullptr, eValidMetric));
}

INSTANTIATE_TEST_SUITE_P(Cases, Cell1D_Sample,
                         testing::Values(SampleCase{0.5, 1.0, 0},  // shorter than the step
                                         SampleCase{4.0, 1.0, 3},  // exactly 4 steps: 3 points
                                         SampleCase{4.5, 1.0, 4}, SampleCase{1.0, 0.3, 3}));

// Points lie at x = 1, 2 and 3. GetVertexAll counts the ends as well, from 0 to 4, and with the
// reversed flag it counts from b, so its number 1 is the last point, GetVertex(2).
TEST_F(Cell1D_Edge, PointNumberingRunsFromEitherEnd)
{
    SetLength(4.0);
    edge->SetEnds(a, b);
    edge->Sample(1.0);
    EXPECT_EQ(edge->GetVertexAll(0), a);
    EXPECT_EQ(edge->GetVertexAll(4), b);
    EXPECT_EQ(edge->GetVertexAll(0, true), b);
    EXPECT_EQ(edge->GetVertexAll(1, true), edge->GetVertex(2));
    EXPECT_EQ(edge->GetVertexAll(5), nullptr);
    EXPECT_EQ(edge->GetEnd(0, true), b);
    EXPECT_EQ(edge->GetOtherEnd(a), b);
    SMat t;
    // The tangent points from the chosen end into the edge, hence the opposite signs at a and b.
    ASSERT_TRUE(edge->GetTangent(true, t));
    EXPECT_EQ(t, SMat(1, 0, 0));
    ASSERT_TRUE(edge->GetTangent(false, t));
    EXPECT_EQ(t, SMat(-1, 0, 0));
    ASSERT_TRUE(edge->GetTangent(true, true, t));  // reversed at the start: the second end
    EXPECT_EQ(t, SMat(-1, 0, 0));
    EXPECT_NEAR(edge->GetAngleChange(true, SMat(0, 0, 1)), 0.0, 1e-12);
    // The first inner point divides the length of 4 into 1 and 3.
    EXPECT_DOUBLE_EQ(edge->GetLength(1, false), 1.0);
    EXPECT_DOUBLE_EQ(edge->GetLength(1, true), 3.0);
    // Kept last, because the checks above rely on the points running from a to b.
    edge->ReverseVtxArr();
    EXPECT_DOUBLE_EQ(edge->GetVertex(0)->Get(0), 3.0);
}

TEST_F(Cell1D_Edge, ValidityByLevel)
{
    MeshingContext ctx;
    ctx.m_dResolution = 1.0;
    EXPECT_FALSE(edge->IsValid(&ctx, eValidTopology));  // no ends
    SetLength(4.0);
    edge->SetEnds(a, b);
    // Ends without points and an unknown length pass the topology levels only.
    EXPECT_TRUE(edge->IsValid(&ctx, eValidCells));
    EXPECT_FALSE(edge->IsValid(&ctx, eValidMetric));
    edge->Sample(2.0);  // one point: segments of 2 > 1.1557 x 1
    EXPECT_TRUE(edge->IsValid(&ctx, eValidCells));
    EXPECT_FALSE(edge->IsValid(&ctx, eValidMetric));
    EXPECT_FALSE(edge->IsValidEx(&ctx, eValidMetric));
    // Drops the coarse points but leaves the ends in place, so sampling again is enough to make
    // the edge valid.
    edge->Reset(eValidMetric);
    edge->Sample(1.0);
    EXPECT_TRUE(edge->IsValid(&ctx, eValidMetric));
    EXPECT_TRUE(edge->IsValidEx(&ctx, eValidMetric));
    // The same vertex twice.
    edge->SetEnds(a, a);
    EXPECT_FALSE(edge->IsValid(&ctx, eValidMetric));
}

TEST(Cell1D_RequiredCount, FollowsTheStepSlack)
{
    EXPECT_EQ(Cell1D::RequiredCount(1.15, 1.0), 0);
    EXPECT_EQ(Cell1D::RequiredCount(1.16, 1.0), 1);
    EXPECT_EQ(Cell1D::RequiredCount(4.0, 1.0), 3);
    EXPECT_EQ(Cell1D::RequiredCount(4.08, 1.0), 4);
}

// The ways an edge cell drops its points while a mesh still lists them.
enum class Drop { Clear, Reset, ResetTwice, LargerSize };

class Cell1D_Points : public testing::TestWithParam<Drop> {};

// The meshes that list the points hold their array with the edge cell: whatever the edge cell does, the points
// live until the last mesh lets them go (ASan and the leak checker watch both ends).
TEST_P(Cell1D_Points, LiveWhileAMeshThatListsThemHoldsTheirArray)
{
    CellBase first, second;
    Vertex* a = new Vertex(0, 0, 0);
    Vertex* b = new Vertex(3, 0, 0);
    auto* edge = new Cell1D();
    edge->SetEnds(a, b);
    edge->Sample(1.0);
    ASSERT_EQ(edge->GetCount(), 2);
    // Joined to two cells like an inner edge of a grid; Cell1D_Clear covers the edge of a single
    // cell.
    edge->JoinCell(&first);
    edge->JoinCell(&second);
    Mesh mesh, merged;
    mesh.AddVertex(edge->GetVertex(0), true);
    mesh.AddToCleanupList(edge->GetVertexArray());
    mesh.AddToCleanupList(edge->GetVertexArray());  // held once
    EXPECT_EQ(mesh.GetCleanupCount(), 1);
    // From here both meshes list the first point, so the array must survive until each of them has
    // been emptied.
    mesh.MergeTo(merged);
    switch (GetParam()) {
    case Drop::Clear: edge->Clear(); break;
    case Drop::Reset: edge->Reset(eValidMetric); break;
    case Drop::ResetTwice:
        edge->Reset(eValidMetric);
        edge->Reset(eValidMetric);
        break;
    // Five is more than the two points present, so the edge needs another array.
    case Drop::LargerSize: edge->SetSize(5); break;
    }
    // Whatever the edge now returns is not the vertex that the mesh lists. The old point, at x =
    // 1, can be reached only through the mesh.
    EXPECT_FALSE(mesh.HasVertex(edge->GetVertex(0)));
    EXPECT_DOUBLE_EQ(mesh.GetVertexList().GetHead()->Get(0), 1.0);
    mesh.RemoveAll(true, true);
    EXPECT_DOUBLE_EQ(merged.GetVertexList().GetHead()->Get(0), 1.0);  // the merged mesh holds them too
    merged.RemoveAll(true, true);
    edge->Release();
    a->Release();
    b->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, Cell1D_Points,
                         testing::Values(Drop::Clear, Drop::Reset, Drop::ResetTwice, Drop::LargerSize));

TEST(Cell1D_Reset, LeavesTheCellsOnItOutOfDate)
{
    CellBase first, second;
    Cell1D edge;
    edge.JoinCell(&first);
    edge.JoinCell(&second);
    // All three are stamped first, so that the zeros below can only come from Reset.
    edge.SetUpdatedNow();
    first.SetUpdatedNow();
    second.SetUpdatedNow();
    edge.Reset(eValidMetric);
    EXPECT_EQ(edge.GetTimeUpdated(), 0u);
    EXPECT_EQ(first.GetTimeUpdated(), 0u);
    EXPECT_EQ(second.GetTimeUpdated(), 0u);
    EXPECT_EQ(edge.GetAdjointCell(1), &second);  // at eValidMetric the cells stay joined
}

TEST(Cell1D_Clear, EdgeOfOneCellFreesItsPoints)
{
    CellBase only;
    Vertex* a = new Vertex(0, 0, 0);
    Vertex* b = new Vertex(3, 0, 0);
    auto* edge = new Cell1D();
    edge->SetEnds(a, b);
    edge->Sample(1.0);
    edge->JoinCell(&only);
    edge->Clear();
    EXPECT_EQ(edge->GetCount(), 0);
    edge->Release();
    a->Release();
    b->Release();
}

TEST(Cell1D_StandAlone, ClosedLoopDeletesItsSingleEndOnce)
{
    // Created this way, the edge makes its own two ends along with its two points.
    auto* edge = new Cell1D(2, eLineCreateOwned);
    ASSERT_NE(edge->GetEnd(0), nullptr);
    ASSERT_NE(edge->GetEnd(1), nullptr);
    EXPECT_EQ(edge->GetCount(), 2);
    // Both ends become the same vertex, so the release must not delete it once for each end.
    edge->CloseLoop();
    EXPECT_EQ(edge->GetEnd(0), edge->GetEnd(1));
    EXPECT_TRUE(edge->IsClosedGeom());
    edge->Release();  // the leak checker and ASan see a single, complete delete
}

TEST(Cell1D_StandAlone, CopyHoldsItsOwnReferencesOnTheEnds)
{
    Vertex* a = new Vertex(0, 0, 0);
    Vertex* b = new Vertex(2, 0, 0);
    auto* edge = new Cell1D();
    edge->SetEnds(a, b);
    edge->SetSingular(true);
    edge->Sample(0.5);
    // Unlike SetEnds, the copy takes references on the ends. The count of 2 is the test's own and
    // the copy's, and it falls back to 1 while the first edge still uses the vertex.
    auto* copy = new Cell1D(edge);
    EXPECT_TRUE(copy->IsStandAlone());
    EXPECT_EQ(copy->GetCount(), 3);
    EXPECT_NE(copy->GetVertex(0), edge->GetVertex(0));
    EXPECT_EQ(copy->GetVertex(0)->GetRank(), 2);
    EXPECT_EQ(a->GetRefCount(), 2u);
    copy->Release();
    EXPECT_EQ(a->GetRefCount(), 1u);
    edge->Release();
    a->Release();
    b->Release();
}

TEST(Cell1D_Copy, SharesTheArrayWithoutOwningIt)
{
    Vertex* a = new Vertex(0, 0, 0);
    Vertex* b = new Vertex(2, 0, 0);
    auto* source = new Cell1D();
    source->SetEnds(a, b);
    source->Sample(0.5);
    auto* target = new Cell1D(4, eLineCreateNone);  // owns an array of its own
    // Both cells now list the same vertices, but only the source owns them, so it has to outlive
    // any use of the points through the target.
    target->Copy(source);
    EXPECT_EQ(target->GetVertex(1), source->GetVertex(1));
    EXPECT_FALSE(target->OwnsVertexArray());
    target->Release();  // frees its old array once, never the source's
    EXPECT_DOUBLE_EQ(source->GetVertex(2)->Get(0), 1.5);
    source->Release();
    a->Release();
    b->Release();
}

TEST(Cell1D_Cells, JoinsAndDetaches)
{
    CellBase c1, c2, c3;
    Cell1D edge;
    EXPECT_TRUE(edge.JoinCell(&c1));
    EXPECT_FALSE(edge.JoinCell(&c1));
    EXPECT_TRUE(edge.JoinCell(&c2));
    // Both places are taken, so a third cell is refused. It can get in only by replacing one, and
    // it then takes over that cell's index.
    EXPECT_FALSE(edge.JoinCell(&c3));
    EXPECT_TRUE(edge.IsJoined());
    EXPECT_EQ(edge.GetOppositeCell(&c1), &c2);
    EXPECT_EQ(edge.GetOppositeCell(&c3), nullptr);
    EXPECT_EQ(edge.Get2DCellIndex(&c2), 1);
    edge.Replace2DCell(&c2, &c3);
    EXPECT_EQ(edge.GetAdjointCell(1), &c3);
    edge.Detach(&c1);
    EXPECT_EQ(edge.GetAdjointCell(-1), &c3);
    EXPECT_EQ(edge.Dist(nullptr), Cell1D::kNoDistance);
}

// The nearest spot on the first edge is (2, 0), between its ends, so comparing vertices alone
// would give the square root of 5 instead of 1.
TEST(Cell1D_Dist, SmallestDistanceBetweenPolylines)
{
    Vertex a(0, 0, 0), b(4, 0, 0), c(2, 1, 0), d(2, 5, 0);
    Cell1D e1, e2;
    e1.SetEnds(&a, &b);
    e2.SetEnds(&c, &d);
    EXPECT_DOUBLE_EQ(e1.Dist(&e2), 1.0);
}

// Three parameters, 0, 0.5 and 1, give three (x, y, z) triples: the middle of the line is (1, 2)
// at height 7. The test deletes neither the line nor the mapping after handing them over.
TEST(Cell1D_Mapping, MapsEvenParametersOfTheCrossSection)
{
    auto* line = new MLine(eLineCreateOwned);
    line->P->Set(0, 0);
    line->Q->Set(2, 4);
    Cell1D edge;
    edge.SetMapping(new CMapping1DCross(line, 7.0));
    double xyz[9];
    edge.GetMapping()->Map(3, xyz);
    EXPECT_DOUBLE_EQ(xyz[3], 1.0);
    EXPECT_DOUBLE_EQ(xyz[4], 2.0);
    EXPECT_DOUBLE_EQ(xyz[5], 7.0);
    EXPECT_DOUBLE_EQ(xyz[6], 2.0);
}

}  // namespace
}  // namespace ZQ
