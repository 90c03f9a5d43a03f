/*
 * Tests how cells made from a loop of corners share vertices and edge cells, give normal slots to
 * the fan of cells around a corner, judge their loops, sample their sides and balance reference
 * counts. Neighbours pass data through the shared vertices and edges, so many tests change one
 * cell and read the result from another. Where a crease is involved the order matters: mark the
 * edge cell singular, update the corner rank, find the normal indexes, then compute the normals.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell.h"
#include "mesher/base/Cell1D.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Normal.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/MoMC.h"
#include "tests/mesher/CellGrid.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using test::CellGrid;
using test::LoopCell;

const SMat kUp(0, 0, 1);

TEST(CellBase_Empty, HasNothingToMeasure)
{
    // A default-constructed cell has no corners, so side searches answer -1 rather than index 0,
    // and both validity checks pass because nothing contradicts them.
    CellBase cell;
    EXPECT_TRUE(cell.IsValid(nullptr, eValidMetric));
    EXPECT_EQ(cell.GetMaxSide(), -1);
    EXPECT_EQ(cell.GetMaxSizeSide(nullptr), -1);
    EXPECT_EQ(cell.GetSize(), -1.0);
    EXPECT_EQ(cell.GetVertex(0), nullptr);
    EXPECT_TRUE(cell.IsValidGeometry(kUp));
}

TEST(CellBase_Grid, SharesCornerVerticesAndEdgeCellsAroundEveryPoint)
{
    CellGrid<Cell> grid(2, 2, 1.0);
    grid.PlaceCorners();
    // The centre is corner 2 of (0, 0), 3 of (1, 0), 0 of (1, 1) and 1 of (0, 1).
    Vertex* centre = grid.At(0, 0).GetVertex(2);
    EXPECT_EQ(grid.At(1, 0).GetVertex(3), centre);
    EXPECT_EQ(grid.At(1, 1).GetVertex(0), centre);
    EXPECT_EQ(grid.At(0, 1).GetVertex(1), centre);
    EXPECT_EQ(centre->GetRefCount(), 4u);
    int j = -1;
    // Side k runs from corner k to corner k + 1, so side 1 of the left cell goes from (1, 0) to
    // (1, 1). The neighbour holds the same edge as its side 3, the index j receives, and walks it
    // backwards.
    EXPECT_EQ(grid.At(0, 0).GetNeighbourCell(1, &j), &grid.At(1, 0));
    EXPECT_EQ(j, 3);
    EXPECT_TRUE(grid.At(1, 0).IsReverseSide(3));
    EXPECT_EQ(grid.At(1, 0).GetSideEnd(3, 0), grid.At(0, 0).GetSideEnd(1, 1));
    for (auto& c : grid.Cells()) {
        EXPECT_TRUE(c->IsValid(nullptr, eValidCells));
        EXPECT_TRUE(c->IsValidGeometry(kUp));
        EXPECT_NEAR(c->GetAngle(0), M_PI / 2, 1e-12);
        EXPECT_NEAR(c->GetAngleOriented(1, kUp), M_PI / 2, 1e-12);
    }
    // Expand adds cells reached across a side, not those that touch at a corner only. The diagonal
    // cell (1, 1) is still missing after the first step and comes in through a side neighbour in
    // the second.
    CellSet ring;
    ring.Add(&grid.At(0, 0));
    ring.Expand();
    EXPECT_EQ(ring.GetCount(), 3);  // the cell and its two side neighbours
    ring.Expand();
    EXPECT_EQ(ring.GetCount(), 4);
}

TEST(CellBase_IsValid, SidesMustRunFromCornerToCorner)
{
    const auto cell = LoopCell({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(0, 1, 0)});
    EXPECT_TRUE(cell->IsValid(nullptr, eValidCells));
    Vertex stray(5, 5, 5);
    cell->SetSideEnd(2, 1, &stray);  // side 2 no longer ends at corner 3
    EXPECT_FALSE(cell->IsValid(nullptr, eValidCells));
    cell->SetSideEnd(2, 1, cell->GetVertex(3));
    EXPECT_TRUE(cell->IsValid(nullptr, eValidCells));
    // The last side has to end at corner 0, so this covers the wrap-around that the check on side
    // 2 does not reach.
    cell->SetSideEnd(3, 1, &stray);  // the loop does not close
    EXPECT_FALSE(cell->IsValid(nullptr, eValidCells));
}

TEST(CellBase_Fan, ClosedFanWithoutCreaseHasOneSectorAndAveragesAllCorners)
{
    CellGrid<Cell> grid(2, 2, 1.0);
    grid.PlaceCorners();
    CellBase& c = grid.At(0, 0);
    EXPECT_EQ(c.CalcCornerRank(2), 1);
    c.UpdateCornerRank(2);
    for (auto& cell : grid.Cells())
        cell->FindNormalIndexes();
    for (auto& cell : grid.Cells())
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(cell->GetCornerNormalIndex(k), 0);
    // The normals are computed from one cell, yet the diagonal cell sees the averaged mark too,
    // because both corners refer to one slot in the shared vertex.
    c.CalcCornerNormals();
    SMat n;
    ASSERT_TRUE(c.GetCornerNormal(2, n));
    EXPECT_EQ(n, kUp);
    EXPECT_TRUE(c.IsCornerNormalAveraged(2));
    EXPECT_TRUE(grid.At(1, 1).IsCornerNormalAveraged(0));  // the same slot of the shared vertex
}

TEST(CellBase_Fan, CreasesSplitTheFanIntoSectorsWithTheirOwnSlots)
{
    CellGrid<Cell> grid(2, 2, 1.0);
    grid.PlaceCorners();
    // The line x = 1 is a crease: its two edge cells are singular.
    grid.At(0, 0).GetSideCell(1)->SetSingular(true);
    grid.At(0, 1).GetSideCell(1)->SetSingular(true);
    CellBase& c = grid.At(0, 0);
    // Two singular edges meet at the centre and cut its closed fan into two sectors, hence rank 2.
    // At (1, 0) a single one is enough. Corner 0 belongs to one cell and touches no crease, so it
    // stays at 1.
    EXPECT_EQ(c.CalcCornerRank(2), 2);
    c.UpdateCornerRank(2);
    EXPECT_EQ(c.GetVertex(2)->GetRank(), 2);
    // On the border at (1, 0) the fan is open and the crease splits it too.
    EXPECT_EQ(c.CalcCornerRank(1), 2);
    EXPECT_EQ(c.CalcCornerRank(0), 1);
    for (auto& cell : grid.Cells())
        cell->FindNormalIndexes();
    const int left = grid.At(0, 0).GetCornerNormalIndex(2);
    const int right = grid.At(1, 0).GetCornerNormalIndex(3);
    EXPECT_EQ(grid.At(0, 1).GetCornerNormalIndex(1), left);
    EXPECT_EQ(grid.At(1, 1).GetCornerNormalIndex(0), right);
    EXPECT_NE(left, right);
    // The two cells at a singular edge use different slots for its points: the one running it
    // forward takes 0, the one running it backwards takes 1.
    EXPECT_EQ(grid.At(1, 0).GetSideNormalIndex(3), 1);  // singular and reversed
    EXPECT_EQ(grid.At(0, 0).GetSideNormalIndex(1), 0);
}

// Two unit squares sharing the edge from the origin along x: the first in the plane z = 0 facing +z, the second
// hanging from it (bent down, facing -y) or folded back onto it (facing -z).
struct Hinge {
    // The second cell runs the shared edge backwards, so its corners 0 and 1 are the first cell's
    // 1 and 0. They are set before Create, which leaves vertices 2 and 3 to be made and then
    // placed. Indexes are found while the edge has no crease, so both cells use one slot at the
    // hinge.
    explicit Hinge(bool bFoldedBack)
        : a(LoopCell({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(0, 1, 0)})), b(std::make_unique<Cell>(4))
    {
        b->Join(0, a->GetSideCell(0));
        b->SetVertex(0, a->GetVertex(1));
        b->SetVertex(1, a->GetVertex(0));
        b->Create();
        b->GetVertex(2)->Set(bFoldedBack ? SMat(0, 1, 0) : SMat(0, 0, -1));
        b->GetVertex(3)->Set(bFoldedBack ? SMat(1, 1, 0) : SMat(1, 0, -1));
        a->FindNormalIndexes();
        b->FindNormalIndexes();
    }
    std::unique_ptr<Cell> a;
    std::unique_ptr<Cell> b;
};

TEST(CellBase_Normals, OpenFanAveragesBothDirections)
{
    Hinge hinge(false);
    SMat n;
    Normal own;
    // This form gives the cell's own normal, while CalcApexNormal averages over the fan and stores
    // the result: (0, 0, 1) + (0, -1, 0) = (0, -1, 1), scaled to unit length.
    hinge.a->CalcCornerNormal(0, own);
    EXPECT_EQ(own.GetVector(), kUp);
    hinge.a->CalcApexNormal(0);
    ASSERT_TRUE(hinge.a->GetCornerNormal(0, n));
    EXPECT_EQ(n, SMat(0, -M_SQRT1_2, M_SQRT1_2));
    ASSERT_TRUE(hinge.b->GetCornerNormal(1, n));  // the same vertex and slot
    EXPECT_EQ(n, SMat(0, -M_SQRT1_2, M_SQRT1_2));
    // A crease keeps the sectors apart.
    Hinge creased(false);
    // The constructor has already given out indexes for a surface without a crease. They go back
    // to -1, unassigned, so that FindNormalIndexes chooses again once the edge is singular.
    for (int k = 0; k < 4; ++k) {
        creased.a->SetCornerNormalIndex(k, -1);
        creased.b->SetCornerNormalIndex(k, -1);
    }
    creased.a->GetSideCell(0)->SetSingular(true);
    creased.a->UpdateCornerRank(0);
    creased.a->FindNormalIndexes();
    creased.b->FindNormalIndexes();
    EXPECT_NE(creased.a->GetCornerNormalIndex(0), creased.b->GetCornerNormalIndex(1));
    creased.a->CalcCornerNormals();
    creased.b->CalcCornerNormals();
    ASSERT_TRUE(creased.a->GetCornerNormal(0, n));
    EXPECT_EQ(n, kUp);
    ASSERT_TRUE(creased.b->GetCornerNormal(1, n));
    EXPECT_EQ(n, SMat(0, -1, 0));
}

TEST(CellBase_Normals, CancellingCornerNormalsRaiseFoldedSurface)
{
    Hinge hinge(true);
    // At the hinge (0, 0, 1) and (0, 0, -1) add up to zero, which cannot be scaled to a unit
    // normal, so the calculation has to throw.
    const auto e = test::CatchThrown<ExceptMeshing>([&] { hinge.a->CalcCornerNormals(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), CString("Folded surface"));
    EXPECT_EQ(e->m_sClassName, CString("CellBase"));
    EXPECT_EQ(e->m_sFunctionName, CString("CalcCornerNormals()"));
    EXPECT_EQ(e->GetCause(), ExceptMeshing::eCauseFoldedSurface);
    EXPECT_EQ(e->GetExtra(), 0);
}

struct LoopCase {
    const char* name;
    std::vector<SMat> points;
    bool bValid;
};

class CellBase_IsValidGeometry : public testing::TestWithParam<LoopCase> {};

TEST_P(CellBase_IsValidGeometry, LoopMustTurnOnceWithoutCusps)
{
    const auto cell = LoopCell(GetParam().points);
    EXPECT_EQ(cell->IsValidGeometry(kUp), GetParam().bValid);
}

// Visits every step-th of n points on the unit circle. Star(5, 2) turns 2 * 72 = 144 degrees at
// each point, 720 in total, which is two full circles instead of one.
std::vector<SMat> Star(int n, int step)
{
    std::vector<SMat> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k * step / n;
        points.emplace_back(std::cos(a), std::sin(a), 0);
    }
    return points;
}

// In Concave the corner (1, 0.5) turns against the others, but the sum is still one circle.
// RepeatedPoint has a side of length zero, which is tolerated. In Cusp the path doubles back at
// (2, 0), a turn of 180 degrees that could count in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellBase_IsValidGeometry,
    testing::Values(LoopCase{"Square", {SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(0, 1, 0)}, true},
                    LoopCase{"SquareClockwise", {SMat(0, 0, 0), SMat(0, 1, 0), SMat(1, 1, 0), SMat(1, 0, 0)}, true},
                    LoopCase{"Concave", {SMat(0, 0, 0), SMat(2, 0, 0), SMat(2, 2, 0), SMat(1, 0.5, 0), SMat(0, 2, 0)},
                             true},
                    LoopCase{"RepeatedPoint", {SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 0, 0), SMat(0, 1, 0)}, true},
                    LoopCase{"Pentagram", Star(5, 2), false},
                    LoopCase{"Cusp", {SMat(0, 0, 0), SMat(2, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0)}, false}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(CellBase_SampleSide, PlacesPointsWithBlendedNormals)
{
    const auto cell = LoopCell({SMat(0, 0, 0), SMat(4, 0, 0), SMat(4, 0.5, 0), SMat(0, 0.5, 0)});
    cell->FindNormalIndexes();
    cell->SetCornerNormal(0, SMat(0, 0, 1));
    cell->SetCornerNormal(1, SMat(0, 1, 0));
    cell->SampleSides(1.0);
    EXPECT_EQ(cell->GetSideCell(0)->GetCount(), 3);  // exactly 4 steps: 3 points
    EXPECT_EQ(cell->GetSideCell(1)->GetCount(), 0);  // shorter than the step
    EXPECT_DOUBLE_EQ(cell->GetSideCell(1)->GetStoredLength(), 0.5);
    SMat n;
    ASSERT_TRUE(cell->GetSideVertex(0, 1)->GetNormal(0, n));
    EXPECT_EQ(n, SMat(0, M_SQRT1_2, M_SQRT1_2));
    ASSERT_TRUE(cell->GetSideVertex(0, 0)->GetNormal(0, n));
    EXPECT_GT(n[2], n[1]);  // nearer corner 0
    // Side 2 has the same length and point count as side 0, so a tie goes to the lower index. The
    // total of 6 is 3 points on each long side.
    EXPECT_EQ(cell->GetMaxSide(), 0);
    int nCount = 0;
    EXPECT_EQ(cell->GetMaxSizeSide(&nCount), 0);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(cell->GetTotalSize(), 6);
    EXPECT_DOUBLE_EQ(cell->GetPerimeter(), 9.0);
    double d = 0;
    // With false the search is for the shortest side. Sides 1 and 3 both measure 0.5, and the
    // first is returned.
    EXPECT_EQ(cell->GetLongestSide(false, &d), 1);
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_TRUE(cell->IsLastPt(0, 3));
    EXPECT_FALSE(cell->IsLastPt(0, 2));
}

TEST(CellBase_SampleSide, ReversedSideBlendsFromItsOwnStart)
{
    Hinge hinge(false);
    hinge.a->SetCornerNormal(0, SMat(0, 0, 1));
    hinge.a->SetCornerNormal(1, SMat(1, 0, 0));
    // The second cell runs the shared edge from (1, 0, 0) to the origin; its points must still be nearer
    // (1, 0, 0)'s normal at x near 1.
    hinge.b->SampleSide(0, 0.3);
    // The edge keeps its points in its own direction, from the origin to (1, 0, 0), although the
    // second cell sampled it. Index 2 is therefore nearest corner 1 of the first cell, whose
    // normal points along x.
    const Cell1D* e = hinge.a->GetSideCell(0);
    ASSERT_EQ(e->GetCount(), 3);
    SMat n;
    ASSERT_TRUE(e->GetVertex(2)->GetNormal(0, n));
    EXPECT_GT(e->GetVertex(2)->Get(0), 0.5);
    EXPECT_GT(n[0], n[2]);
}

TEST(CellBase_CloseLoop, RefusesALoopWithoutItsSecondSide)
{
    CellBase cell(3);
    auto* e = new Cell1D();
    // The edge is stored as the last side, with its direction, before the throw, so after the
    // error the cell still holds it and a reference to it.
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { cell.CloseLoop(e, true); }));
    EXPECT_EQ(cell.GetSideCell(2), e);
    EXPECT_TRUE(cell.IsReverseSide(2));
    e->Release();  // the cell holds its own reference
    EXPECT_EQ(e->GetRefCount(), 1);
}

TEST(CellBase_Detach, NeighboursLoseTheSharedSideAndCorners)
{
    CellGrid<Cell> grid(2, 1, 1.0);
    grid.PlaceCorners();
    CellBase& left = grid.At(0, 0);
    CellBase& right = grid.At(1, 0);
    Cell1D* shared = left.GetSideCell(1);
    ASSERT_EQ(right.GetSideCell(3), shared);
    // The right cell loses side 3 and the corners at its ends, 0 and 3, while corner 1 is off the
    // shared edge and stays. The remaining count of 1 is the left cell's reference.
    left.DetachNeighbours();
    EXPECT_EQ(right.GetSideCell(3), nullptr);
    EXPECT_EQ(right.GetVertex(0), nullptr);
    EXPECT_EQ(right.GetVertex(3), nullptr);
    EXPECT_NE(right.GetVertex(1), nullptr);
    EXPECT_EQ(shared->GetOppositeCell(&left), nullptr);
    EXPECT_EQ(shared->GetRefCount(), 1);
    // Joining again gives the right cell its corners back.
    right.Join(3, shared);
    left.JoinNeighbours();
    EXPECT_EQ(right.GetVertex(0), left.GetVertex(1));
    EXPECT_EQ(right.GetVertex(3), left.GetVertex(2));
}

TEST(CellBase_Clear, DropsEachSideReferenceOnceEvenWhenOthersHoldTheEdge)
{
    auto cell = LoopCell({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(0, 1, 0)});
    Cell1D* held = cell->GetSideCell(0);
    held->AddRef();  // a cell matrix, say
    // Clear has to null the side as well as release it, or the destructor would release the edge
    // again and free it while the test still holds it.
    cell->Clear();
    EXPECT_EQ(cell->GetSideCell(0), nullptr);
    EXPECT_EQ(held->GetRefCount(), 1);
    cell.reset();  // must not give the reference back a second time
    EXPECT_EQ(held->GetRefCount(), 1);
    held->Release();
}

TEST(CellBase_CopyNoSides, TakesItsOwnVertexReferences)
{
    auto a = LoopCell({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0)});
    a->SetCornerNormalIndexes(0, 1, 0);
    CellBase b(3);
    b.CopyNoSides(*a);
    EXPECT_EQ(b.GetVertex(1), a->GetVertex(1));
    EXPECT_EQ(b.GetCornerNormalIndex(1), 1);
    EXPECT_EQ(a->GetVertex(1)->GetRefCount(), 2u);
    a.reset();
    EXPECT_EQ(b.GetVertex(1)->GetRefCount(), 1u);
}

TEST(CellBase_RemoveCorner, ShiftsTheRecordsKeepingReferences)
{
    const auto cell = LoopCell({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(0, 1, 0)});
    Vertex* v2 = cell->GetVertex(2);
    // Corners 2 and 3 move down to 1 and 2. The vertex of old corner 2 is moved with its
    // reference, so its count stays 1.
    cell->RemoveCorner(1);
    EXPECT_EQ(cell->GetCornCount(), 3);
    EXPECT_EQ(cell->GetVertex(1), v2);
    EXPECT_EQ(v2->GetRefCount(), 1u);
    EXPECT_EQ(cell->GetVertex(2)->GetRefCount(), 2u);  // its record and the stale last one
}

TEST(CellBase_Reset, ForgetsSamplingAndNormalsOfStaleSides)
{
    const auto cell = LoopCell({SMat(0, 0, 0), SMat(3, 0, 0), SMat(3, 3, 0), SMat(0, 3, 0)});
    cell->FindNormalIndexes();
    cell->SampleSides(1.0);
    cell->SetCornerNormal(0, kUp);
    cell->SetUpdatedNow();
    // Level 1 drops the samples, the stored length and the vertex rank but keeps the normal
    // indexes; level 2 below also returns those to -1. A negative length means not measured.
    cell->Reset(eValidCells, 1);
    EXPECT_EQ(cell->GetSideCell(0)->GetCount(), 0);
    EXPECT_LT(cell->GetSideCell(0)->GetStoredLength(), 0.0);
    EXPECT_EQ(cell->GetVertex(0)->GetRank(), 0);
    EXPECT_EQ(cell->GetCornerNormalIndex(0), 0);
    cell->Reset(eValidCells, 2);
    EXPECT_EQ(cell->GetCornerNormalIndex(0), -1);
}

// An edit's flags stamp only the cross sides they name; the others and the cell keep their stamps and marks.
TEST(CellBase_SetUpdatedNow, ContextFlagsStampTheNamedCrossSides)
{
    struct Case {
        DWORD nFlags;
        bool bSide0, bSide2;
    };
    // The last case sets bits that name neither side, so unrelated flags must stamp nothing.
    for (const Case& c : {Case{0, false, false}, Case{MoMC::eFlagSide0, true, false},
                          Case{MoMC::eFlagSide2, false, true}, Case{MoMC::eFlagSide0 | MoMC::eFlagSide2, true, true},
                          Case{0x8 | 0x40, false, false}}) {
        CellGrid<Cell> grid(1, 1, 1.0);
        Cell& cell = grid.At(0, 0);
        for (int s = 0; s < 4; ++s)
            cell.GetSideCell(s)->SetSampled(true);
        MoMC mc;
        mc.m_nFlags = c.nFlags;
        cell.SetUpdatedNow(&mc);
        // A null context carries no flags and must add no stamp, which the first case would
        // reveal.
        cell.SetUpdatedNow(nullptr);
        SCOPED_TRACE(c.nFlags);
        EXPECT_EQ(cell.GetSideCell(0)->IsSampled(), !c.bSide0);
        EXPECT_EQ(cell.GetSideCell(2)->IsSampled(), !c.bSide2);
        EXPECT_EQ(cell.GetSideCell(0)->GetTimeUpdated() != 0, c.bSide0);
        EXPECT_EQ(cell.GetSideCell(2)->GetTimeUpdated() != 0, c.bSide2);
        for (int s : {1, 3}) {
            EXPECT_TRUE(cell.GetSideCell(s)->IsSampled());
            EXPECT_EQ(cell.GetSideCell(s)->GetTimeUpdated(), 0u);
        }
        EXPECT_EQ(cell.GetTimeUpdated(), 0u);
    }
}

}  // namespace
}  // namespace ZQ
