/*
 * Exercises the operations that move, stretch, break, join and reverse an MLine, reading the
 * results back through the points its P and Q refer to. A line works on points that others may
 * hold too, so the checks compare pointers as well as coordinates: which connector is kept, which
 * is replaced and which is shared. Stack counts on the points show whether an operation saved the
 * former position first. Where a split puts a new point into a line that does not own its ends,
 * the test deletes that point itself, once, even if two lines refer to it.
 */
#include "generation/Generation.h"

#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "platform/afx/collections/CPtrList.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/SetR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// Compares direction as well as place: the same segment running from Q to P fails. Both ends must
// exist, since they are dereferenced unchecked.
bool Runs(const MLine& line, double x0, double y0, double x1, double y1)
{
    return line.P->Is(x0, y0, 1e-14) && line.Q->Is(x1, y1, 1e-14);
}

// Two segments meeting at a network node: a - m - b, every point with a node layer and an elevation.
struct Network {
    Network() : first(&a, &m), second(&m, &b)
    {
        // The layers must exist before the AddLine calls, because Node looks them up without
        // creating them. Elevations rise by 4 over each length of 4, so along the first segment
        // the expected elevation equals the distance from a.
        for (auto [pPoint, fElevation] : {std::pair{&a, 0.0f}, {&m, 4.0f}, {&b, 8.0f}})
            Point2DEx::GetEx(pPoint, true)->m_fElevation = fElevation;
        Node(a).AddLine(&first);
        Node(m).AddLine(&first);
        Node(m).AddLine(&second);
        Node(b).AddLine(&second);
    }
    ~Network()
    {
        for (Point2D* pPoint : {&a, &m, &b})
            pPoint->ClearExLayer();
    }
    static Point2DEx& Node(Point2D& point) { return *Point2DEx::GetEx(&point, false); }

    // The points stand before the lines that refer to them, so they are constructed first and
    // destroyed last.
    Point2D a{0, 0};
    Point2D m{4, 0};
    Point2D b{4, 4};
    MLine first;
    MLine second;
};

TEST(MLine_Modify, MovingAnEnd)
{
    Segment s(0, 0, 1, 0);
    // A shift of 5e-11 is within tolerance: the answer is eModsNone and nothing is pushed,
    // although pushing was asked for.
    EXPECT_EQ(s.line.ModifyEnd(true, Point2D(5e-11, 0), true), eModsNone);
    EXPECT_EQ(s.p.GetStackCount(), 0);
    EXPECT_EQ(s.line.ModifyEnd(false, Point2D(2, 0), true), eModsChanged);
    EXPECT_EQ(s.q.GetStackCount(), 1);
    EXPECT_TRUE(s.q.Is(2, 0, 0));
    // The coordinates equal those P already has; only the polar flag differs, and that alone
    // counts as a change.
    Point2D polar(0, 0);
    polar.m_bCartesian = false;
    EXPECT_EQ(s.line.ModifyEnd(true, polar, false), eModsChanged);
    EXPECT_FALSE(s.p.IsCartesian());
    // Only P is created here, so there is no Q to move, and P is left for the test to delete.
    MLine open(eLineCreateP);
    EXPECT_EQ(open.ModifyEnd(false, Point2D(1, 1), true), eModsNotPossible);
    delete open.P;

    // Moving along the segment keeps the end's own mark.
    Segment t(0, 0, 4, 0);
    t.q.m_cMark = 'q';
    t.line.ModifyEndPosition(1, 3);
    EXPECT_TRUE(t.q.Is(3, 0, 0));
    EXPECT_EQ(t.q.m_cMark, 'q');
    // The ratio applies to the current length: Q was just moved to 3, so 0.5 puts P at 1.5, not at
    // 2.
    t.line.ModifyEndPositionRatio(0, 0.5);
    EXPECT_TRUE(t.p.Is(1.5, 0, 0));
}

TEST(MLine_Modify, MovingAnEndOfAnyLineElement)
{
    // A straight element moves its end as ModifyEnd does; a curved arc keeps its curvature.
    Segment s(0, 0, 2, 0);
    EXPECT_EQ(s.line.ModifyEnd2(false, Point2D(4, 0), true), eModsChanged);
    EXPECT_TRUE(s.q.Is(4, 0, 0));
    EXPECT_EQ(s.q.GetStackCount(), 1);

    Point2D p(0, 0), q(2, 0);
    MArc arc(&p, &q);
    ASSERT_TRUE(arc.SetCurv(0.5, false));
    MLine& element = arc;
    EXPECT_EQ(element.ModifyEnd2(false, Point2D(0, 2), false), eModsChanged);
    EXPECT_TRUE(q.Is(0, 2, 0));
    EXPECT_DOUBLE_EQ(arc.GetCurvature(), 0.5);
}

TEST(MLine_Modify, MovingTheWholeSegment)
{
    Segment s(0, 0, 2, 0);
    EXPECT_EQ(s.line.Modify(Point2D(7, 0), true), eModsNone);
    EXPECT_TRUE(Runs(s.line, 0, 0, 2, 0));
    EXPECT_EQ(s.p.GetStackCount(), 0);

    const DWORD nBefore = s.line.GetTimeModified();
    // Only the offset across the line matters: the segment shifts by 3 to run through the point,
    // and the 7 along it has no effect.
    EXPECT_EQ(s.line.Modify(Point2D(7, 3), true), eModsChanged);
    EXPECT_TRUE(Runs(s.line, 0, 3, 2, 3));
    EXPECT_EQ(s.p.GetStackCount(), 1);
    EXPECT_GT(s.line.GetTimeModified(), nBefore);

    EXPECT_EQ(s.line.Modify(1, 1), eModsChanged);
    EXPECT_TRUE(Runs(s.line, 1, 4, 3, 4));
    EXPECT_EQ(s.q.GetStackCount(), 2);
    s.line.PopAll();
    EXPECT_TRUE(Runs(s.line, 0, 3, 2, 3));

    s.line.Translate(-1, 0);
    EXPECT_TRUE(Runs(s.line, -1, 3, 1, 3));
    s.line.PushAll();
    // The count went to 2 with the second Modify and back to 1 with PopAll. Translate saves
    // nothing, so PushAll makes it 2 again.
    EXPECT_EQ(s.p.GetStackCount(), 2);
}

TEST(MLine_Modify, LengthsAndDirections)
{
    Segment s(0, 0, 3, 4);
    s.line.SetLength(5, true, false);
    EXPECT_TRUE(Runs(s.line, 0, 0, 3, 4));
    // With the second argument false, P is the end that moves: (3, 4) less 10 times the direction
    // (0.6, 0.8) is (-3, -4).
    s.line.SetLength(10, false, true);
    EXPECT_TRUE(Runs(s.line, -3, -4, 3, 4));
    EXPECT_EQ(s.p.GetStackCount(), 1);
    EXPECT_EQ(s.q.GetStackCount(), 0);

    Segment symm(0, 0, 4, 0);
    symm.line.SetLengthSymm(2);
    EXPECT_TRUE(Runs(symm.line, 1, 0, 3, 0));
    // The vector sets the length too: P stays at (1, 0) and Q becomes P plus (0, 5), whatever the
    // length was before.
    symm.line.SetDir(Point2D(0, 5));
    EXPECT_TRUE(Runs(symm.line, 1, 0, 1, 5));

    Segment slope(0, 1, 2, 2);
    // The arguments are abscissae for the two ends on the carrier y = 1 + x / 2, which gives 0 at
    // -2 and 3 at 4.
    EXPECT_TRUE(slope.line.Localize(-2, 4));
    EXPECT_TRUE(Runs(slope.line, -2, 0, 4, 3));
    // A segment parallel to the y axis has no ordinate at an abscissa: it stays.
    Segment vertical(1, 0, 1, 5);
    EXPECT_FALSE(vertical.line.Localize(0, 2));
    EXPECT_TRUE(Runs(vertical.line, 1, 0, 1, 5));
}

TEST(MLine_Modify, EndsAtInfinity)
{
    Segment s(1, 1, 4, 5);
    s.p.m_cMark = 'p';
    // P turns from a place into the unit direction pointing from Q to P: (-3, -4) / 5.
    s.line.MakeInfinite(0);
    EXPECT_TRUE(s.p.m_bInfinite);
    EXPECT_TRUE(s.p.Is(-0.6, -0.8, 1e-15));
    EXPECT_EQ(s.p.m_cMark, 'p');
    // Already a direction: unchanged.
    s.line.MakeInfinite(0);
    EXPECT_TRUE(s.p.Is(-0.6, -0.8, 1e-15));
    Segment t(1, 1, 4, 5);
    t.line.MakeInfinite(1);
    EXPECT_TRUE(t.q.m_bInfinite);
    EXPECT_TRUE(t.q.Is(0.6, 0.8, 1e-15));
    EXPECT_FALSE(t.p.m_bInfinite);
}

TEST(MLine_Modify, ModificationTimeFollowsTheEnds)
{
    Segment s(0, 0, 1, 0);
    const DWORD nOwn = s.line.GetTimeModified();
    EXPECT_FALSE(s.line.UpdateModifiedFlags());
    // The point is changed directly, without the line taking part, so the line picks up the newer
    // time through UpdateModifiedFlags.
    s.q.Set(2, 0);
    EXPECT_TRUE(s.line.UpdateModifiedFlags());
    EXPECT_EQ(s.line.GetTimeModified(), s.q.GetTimeModified());
    EXPECT_GT(s.line.GetTimeModified(), nOwn);
    s.p.Set(3, 0);
    EXPECT_EQ(s.line.UpdateTimeModified(), s.p.GetTimeModified());
}

TEST(MLine_Split, BreakingSharesTheNewConnector)
{
    Segment s(0, 0, 2, 0);
    s.line.SetSelected(true);
    std::unique_ptr<MLine> pNext(s.line.BreakAt(0.5));
    ASSERT_NE(pNext, nullptr);
    EXPECT_TRUE(Runs(*pNext, 1, 0, 2, 0));
    EXPECT_EQ(pNext->Q, &s.q);
    EXPECT_EQ(s.line.Q, pNext->P);
    EXPECT_TRUE(Runs(s.line, 0, 0, 1, 0));
    EXPECT_TRUE(pNext->IsSelected());
    EXPECT_FALSE(pNext->m_bOwnsEnds);
    s.line.ClearSelected();
    pNext->ClearSelected();
    // This is also s.line.Q, so it is deleted through one of the two lines only.
    delete pNext->P;

    Segment t(0, 0, 4, 0);
    MLine next(eLineCreateOwned);
    Point2D* pOwnedP = next.P;
    // The point is projected onto the line first, giving (3, 0), and the distance from P is
    // returned. The connector is the P that next already had.
    EXPECT_DOUBLE_EQ(t.line.BreakAtPoint(Point2D(3, 2), &next), 3.0);
    EXPECT_EQ(t.line.Q, pOwnedP);
    EXPECT_TRUE(pOwnedP->Is(3, 0, 0));
    EXPECT_EQ(t.line.BreakAtPoint(Point2D(3, 2), nullptr), 0.0);
    // The line still refers to the P of next, which is destroyed before t, so its own end is put
    // back.
    t.line.Q = &t.q;

    // A segment owning its ends shares none of them.
    MLine owning(eLineCreateOwned);
    owning.SetQ(Point2D(2, 0));
    EXPECT_EQ(owning.BreakAt(0.5), nullptr);
    EXPECT_EQ(owning.BreakAtPoint(Point2D(1, 0), &t.line), 0.0);
    EXPECT_TRUE(owning.Q->Is(2, 0, 0));
}

TEST(MLine_Split, ExtendingAndDetaching)
{
    Point2D a(0, 0), m(1, 0), b(2, 0), c(2, 1);
    MLine line(&a, &m);
    MLine bent(&m, &c);
    EXPECT_EQ(line.Extend(bent), nullptr);
    MLine straight(&m, &b);
    // Success returns the connector that line no longer uses; the absorbed segment keeps its own
    // ends.
    EXPECT_EQ(line.Extend(straight), &m);
    EXPECT_EQ(line.Q, &b);
    EXPECT_EQ(straight.P, &m);
    MLine apart(&c, &b);
    EXPECT_EQ(line.Extend(apart), nullptr);

    Point2D* pOld = line.BifurcateEnd(1);
    EXPECT_EQ(pOld, &b);
    EXPECT_NE(line.Q, &b);
    EXPECT_TRUE(line.Q->Is(2, 0, 0));
    delete line.Q;
}

TEST(MLine_Split, DetachEndLeavesTheNode)
{
    Network net;
    EXPECT_EQ(net.first.DetachEnd(1), 0);
    EXPECT_EQ(Network::Node(net.m).FindSegment(&net.first), -1);
    EXPECT_EQ(Network::Node(net.m).GetCount(), 1);
    // The second call finds the line no longer listed at the node and answers -1. So do an end
    // without a node layer and a node that never listed the line.
    EXPECT_EQ(net.first.DetachEnd(1), -1);
    Point2D bare(9, 9);
    MLine loose(&bare, &net.a);
    EXPECT_EQ(loose.DetachEnd(0), -1);
    EXPECT_EQ(loose.DetachEnd(1), -1);
}

TEST(MLine_Split, PiecesKeepTheNodesElevations)
{
    Network net;
    EXPECT_FLOAT_EQ(net.first.GetDepth(1), 1.0f);
    RangeR1 z;
    net.first.GetZRange(z);
    EXPECT_EQ(z.GetMin(), 0.0);
    EXPECT_EQ(z.GetMax(), 4.0);

    // A piece into another segment: its ends get node layers at the elevations of the places they came from.
    MLine piece(eLineCreateBoth);
    net.first.GetSegment(RangeR1(1, 3), &piece, false);
    EXPECT_TRUE(Runs(piece, 1, 0, 3, 0));
    EXPECT_FLOAT_EQ(Point2DEx::GetEx(piece.P, false)->m_fElevation, 1.0f);
    EXPECT_FLOAT_EQ(Point2DEx::GetEx(piece.Q, false)->m_fElevation, 3.0f);
    piece.P->ClearExLayer();
    piece.Q->ClearExLayer();
    delete piece.P;
    delete piece.Q;

    // Detaching, the segment leaves the node whose place it gives up, and keeps the one it stays at.
    net.first.GetSegment(RangeR1(0, 2), &net.first, true);
    // The range starts at P's own place, so that connector stays; 2 lies inside the segment, so Q
    // becomes a new point.
    EXPECT_EQ(net.first.P, &net.a);
    EXPECT_NE(net.first.Q, &net.m);
    EXPECT_TRUE(Runs(net.first, 0, 0, 2, 0));
    EXPECT_EQ(Network::Node(net.m).FindSegment(&net.first), -1);
    EXPECT_EQ(Network::Node(net.a).FindSegment(&net.first), 0);
    EXPECT_FLOAT_EQ(Point2DEx::GetEx(net.first.Q, false)->m_fElevation, 2.0f);
    net.first.Q->ClearExLayer();
    delete net.first.Q;
}

TEST(MLine_Split, DivideIntoRanges)
{
    Segment whole(0, 0, 4, 0);
    SetR1 all;
    all.Add(RangeR1(0, 4));
    CPtrList out;
    bool bSingle = true;
    // A range covering the whole segment leaves nothing to divide, so the answer is false and both
    // connectors stay. An empty set is also answered with false.
    EXPECT_FALSE(whole.line.Divide(all, out, &bSingle));
    EXPECT_FALSE(bSingle);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(whole.line.P, &whole.p);
    EXPECT_EQ(whole.line.Q, &whole.q);
    EXPECT_FALSE(whole.line.Divide(SetR1(), out, nullptr));

    Segment s(0, 0, 4, 0);
    SetR1 two;
    two.Add(RangeR1(0, 1));
    two.Add(RangeR1(2, 3));
    // The line itself shrinks to the first range, and the second comes back as a new segment in
    // the list. The old Q is replaced, not moved, so s.q remains at (4, 0).
    EXPECT_TRUE(s.line.Divide(two, out, &bSingle));
    ASSERT_EQ(out.GetCount(), 1);
    auto* pPiece = static_cast<MLine*>(out.GetHead());
    EXPECT_TRUE(Runs(*pPiece, 2, 0, 3, 0));
    EXPECT_TRUE(Runs(s.line, 0, 0, 1, 0));
    EXPECT_EQ(s.line.P, &s.p);
    EXPECT_NE(s.line.Q, &s.q);
    EXPECT_TRUE(s.q.Is(4, 0, 0));
    delete s.line.Q;
    delete pPiece->P;
    delete pPiece->Q;
    delete pPiece;

    Segment cut(0, 0, 4, 0);
    SetR1 point;
    point.Add(RangeR1(1, 1));
    // A range of zero length sets the single flag. The place 1 is at neither end, so both
    // connectors are new.
    EXPECT_TRUE(cut.line.Divide(point, out, &bSingle));
    EXPECT_TRUE(bSingle);
    delete cut.line.P;
    delete cut.line.Q;
}

TEST(MLine_Split, ReversingWithTheSidesOfTheLayer)
{
    auto* pLayer = new MLineEx(eLineCreateBoth);
    MLine* pLine = pLayer->m_pLine;
    ASSERT_EQ(MLineEx::GetEx(pLine), pLayer);
    // An address made up for comparison only: nothing called in this test may read through it.
    auto* pLeft = reinterpret_cast<WQPolygon*>(0x10);
    pLayer->AttachPolygon(0, pLeft);
    Point2D* pP = pLine->P;
    // With false only the ends change places and the polygon stays on side 0; with true the sides
    // are exchanged as well.
    pLine->Reverse(false);
    EXPECT_EQ(pLine->Q, pP);
    EXPECT_EQ(pLayer->m_pSide[0], pLeft);
    pLine->Reverse(true);
    EXPECT_EQ(pLine->P, pP);
    EXPECT_EQ(pLayer->m_pSide[1], pLeft);
    EXPECT_EQ(pLayer->m_pSide[0], nullptr);
    delete pLine->P;
    delete pLine->Q;
    MLineEx::DeleteEx(pLine);
}

}  // namespace
}  // namespace ZQ::test
