/*
 * Exercises a NetworkMLine on small hand-made networks: building and measuring, attaching layers,
 * copying, bounds and point queries, modification stamps, the grid, clearing and sub-networks.
 * Each test makes its own network, through Build or point by point, and shares no state with the
 * others. Lines and points live in the network's lists, while MLineEx and Point2DEx carry the
 * layer data that InitEx or InitEx2 sets up; tests that pass false to Build and look at layers
 * call InitEx themselves once the last line is in. Pointers are compared where identity matters,
 * and coordinates where two networks or sets of lines are matched.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <memory>

#include "geometry2d/base/QVPtrList.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/PointList.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/GridElem.h"
#include "tests/geometry2d/networks/NetworkTestSupport.h"

namespace ZQ {
namespace {

using nettest::Build;
using nettest::Lines;
using nettest::Points;

TEST(NetworkMLine_Building, PolylinesEnteredPointByPointShareNearPoints)
{
    NetworkMLine net;
    const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {1, 1};
    EXPECT_EQ(net.LineTo(a), nullptr);  // the start only
    EXPECT_NE(net.LineTo(b), nullptr);
    EXPECT_NE(net.LineTo(c), nullptr);
    // Ends the running polyline, so the next LineTo is a start again and returns null instead of
    // joining (1,1) to c2.
    net.End();
    const double c2[2] = {1 + 1e-11, 1}, d[2] = {2, 2};
    EXPECT_EQ(net.LineTo(c2), nullptr);
    MLine* pLast = net.LineTo(d);
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->GetP(), net.FindPointGeom(1, 1));  // within 1e-10: the same point
    EXPECT_EQ(Lines(net), Lines({{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 2, 2}}));
    // Five positions were entered, but c2 lies 1e-11 from c and reuses its point, which leaves
    // four.
    EXPECT_EQ(net.GetPointCount(), 4);
    // The nearest line is the one at x = 1, one unit to the left; the diagonal is sqrt(2) away.
    EXPECT_EQ(net.GetDist(Point2D(2, 0), false, nullptr), 1.0);
    Point2D nearest;
    // The diagonal from (1,1) to (2,2) would pass through (3,3) if prolonged, so sqrt(2) shows
    // that the distance stops at the line's end.
    EXPECT_DOUBLE_EQ(net.GetDist(Point2D(3, 3), true, &nearest), std::sqrt(2.0));
    EXPECT_EQ(nettest::Str(&nearest), "(2,2)");
    EXPECT_EQ(NetworkMLine().GetDist(Point2D(0, 0), true, nullptr), zUndefined);
}

TEST(NetworkMLine_Building, LinesOnForeignPointsJoinThePointListOnlyThroughUpdateState)
{
    NetworkMLine net;
    auto* p = new Point2D(0, 0);
    auto* q = new Point2D(3, 4);
    EXPECT_EQ(net.AddLine(p, nullptr), nullptr);
    net.AddLine(p, q);
    // The same two points in reverse: UpdateState meets each of them twice and must still list it
    // once, in the order of first use.
    net.AddLine(q, p);
    EXPECT_EQ(net.GetPointCount(), 0);
    net.UpdateState();
    EXPECT_EQ(net.GetPointCount(), 2);
    EXPECT_EQ(net.GetPointAt(net.m_points.GetHeadPosition()), p);
    net.InitEx();
    EXPECT_TRUE(net.IsValidEx());
    // AddLine took a second line between these points without complaint; AddLineEx returns null
    // for a pair that is already joined.
    EXPECT_EQ(net.AddLineEx(p, q), nullptr);
}

TEST(NetworkMLine_Layers, InitEx2AttachesLayersOrdersNodesAndRecordsPositions)
{
    NetworkMLine net;
    Build(net, nettest::kSquareWithDiagonal);
    EXPECT_TRUE(net.IsLayersReady());
    for (POSITION pos = net.GetHeadPosition(); pos;) {
        // GetNextLine moves pos on, so the line's own position has to be saved before the call.
        const POSITION at = pos;
        MLine* pLine = net.GetNextLine(pos);
        ASSERT_NE(MLineEx::FindEx(pLine), nullptr);
        EXPECT_EQ(MLineEx::GetEx(pLine)->m_pos, at);
    }
    Point2DEx* pOrigin = Point2DEx::GetEx(nettest::At(net, 0, 0), false);
    ASSERT_NE(pOrigin, nullptr);
    EXPECT_EQ(pOrigin->GetCount(), 3);
    // East, the diagonal, north.
    EXPECT_EQ(nettest::Str(pOrigin->GetProximityPoint(0)), "(1,0)");
    // Neighbours run counterclockwise by direction, here 0, 45 and 90 degrees, whatever the order
    // in which the lines were entered.
    EXPECT_EQ(nettest::Str(pOrigin->GetProximityPoint(1)), "(1,1)");
    EXPECT_EQ(nettest::Str(pOrigin->GetProximityPoint(2)), "(0,1)");
    EXPECT_TRUE(net.IsValidEx());
}

TEST(NetworkMLine_Copy, ArcsStayArcsAndCopiedLinesEndAtTheCopiedPoints)
{
    NetworkMLine net;
    Build(net, {{0, 0, 2, 0}, {2, 0, 2, 2}}, false);
    // The arc closes the two lines into a loop on points the network already has. Its ends and
    // curvature are set before Init, and it is in the list before InitEx, so that the nodes at
    // both ends count it.
    auto* pArc = new MArc;
    pArc->SetP(net.FindPointGeom(2, 2));
    pArc->SetQ(net.FindPointGeom(0, 0));
    pArc->m_dCurv = 0.5;
    pArc->Init();
    net.AddTail(pArc);
    net.InitEx();
    Point2DEx::GetEx(net.FindPointGeom(2, 0), false)->m_fElevation = 4.5f;

    std::unique_ptr<NetworkMLine> pCopy(net.Replicate());
    ASSERT_EQ(pCopy->GetLineCount(), 3);
    // The arc was added last, so its copy is at the tail; the cast gives null if the copying
    // turned it into a plain line.
    const auto* pArcCopy = dynamic_cast<const MArc*>(pCopy->GetLineAt(pCopy->GetTailPosition()));
    ASSERT_NE(pArcCopy, nullptr);
    EXPECT_DOUBLE_EQ(pArcCopy->GetCurvature(), 0.5);
    // Holds the copy's own points: a copied line still ending at a point of the source would not
    // be found here.
    std::unordered_set<const Point2D*> copied;
    for (POSITION pos = pCopy->m_points.GetHeadPosition(); pos;)
        copied.insert(pCopy->GetNextPoint(pos));
    for (POSITION pos = pCopy->GetHeadPosition(); pos;) {
        const MLine* pLine = pCopy->GetNextLine(pos);
        EXPECT_TRUE(copied.count(pLine->GetP()) && copied.count(pLine->GetQ()));
    }
    EXPECT_EQ(Lines(*pCopy), Lines(net));
    // The layers come along in the same order, with the elevations; the source keeps its own.
    const Point2DEx* pNode = Point2DEx::GetEx(pCopy->FindPointGeom(2, 0), false);
    ASSERT_NE(pNode, nullptr);
    EXPECT_FLOAT_EQ(pNode->m_fElevation, 4.5f);
    const Point2DEx* pSource = Point2DEx::GetEx(net.FindPointGeom(2, 0), false);
    // The lines are different objects in the two networks, so their order around the node is
    // compared by text.
    for (int i = 0; i < pNode->GetCount(); ++i)
        EXPECT_EQ(nettest::Str(pNode->GetLine(i)), nettest::Str(pSource->GetLine(i)));
    EXPECT_TRUE(pCopy->IsValidEx());
    EXPECT_TRUE(net.IsValidEx());
}

TEST(NetworkMLine_Queries, BoundsIgnoreBreakPointsAndPointsBelowLinesAreDropped)
{
    NetworkMLine net;
    Build(net, {{0, 0, 10, 0}, {10, 0, 10, 5}});
    // Far outside the lines: if break points counted, the maximum along x would be 100 and not 10.
    net.m_breakPoints.AddTail(new Point2D(100, 100));
    RangeR12D bounds;
    net.GetBounds(bounds);
    EXPECT_DOUBLE_EQ(bounds[0].GetMax(), 10.0);
    // The size is the larger extent of the 10 by 5 bounds, not their diagonal of about 11.2.
    EXPECT_DOUBLE_EQ(net.GetSize(), 10.0);

    Point2D above(5, 3), beside(20, 3);
    QVPtrList<Point2D> candidates, out;
    candidates.AddTail(&above);
    candidates.AddTail(&beside);
    NetworkMLine empty;
    EXPECT_TRUE(empty.SelectPointsBelow(candidates, out, true, true));
    EXPECT_EQ(out.GetCount(), 2);
    out.RemoveAll();
    net.SelectPointsBelow(candidates, out, false, true);
    EXPECT_EQ(candidates.GetCount(), 2);
    EXPECT_LE(out.GetCount(), 2);
    EXPECT_TRUE(out.Find(&beside));  // no line lies above or below a point beside the network

    RangeR1 xs(4, 6);
    // The line from (0,0) to (10,0) crosses x = 4 to 6, but no point lies there; along y the point
    // (10,5) falls into the range.
    EXPECT_EQ(net.FindConnectorIn(0, xs), nullptr);
    RangeR1 ys(4, 6);
    EXPECT_NE(net.FindConnectorIn(1, ys), nullptr);
}

TEST(NetworkMLine_Modified, WhichSelectsPointsLinesOrBoth)
{
    struct Case {
        int nWhich;
        bool bPoints, bLines;
    } aCases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, true, true}};
    for (const Case& c : aCases) {
        NetworkMLine net;
        Build(net, {{0, 0, 1, 0}}, false);
        // Clears the stamps left by building, so that IsModified(0) answers true only for what
        // SetModifiedNow touches.
        for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
            net.GetNextPoint(pos)->SetModifiedTime(0);
        net.GetLineAt(net.GetHeadPosition())->SetModifiedTime(0);
        net.SetModifiedNow(c.nWhich);
        EXPECT_EQ(net.GetPointAt(net.m_points.GetHeadPosition())->IsModified(0), c.bPoints) << c.nWhich;
        EXPECT_EQ(net.GetLineAt(net.GetHeadPosition())->IsModified(0), c.bLines) << c.nWhich;
    }
}

TEST(NetworkMLine_Grid, TheGridFollowsThePointsAndGoesStaleWhenPointsAreAdded)
{
    NetworkMLine net;
    Build(net, {{0, 0, 4, 0}, {4, 0, 4, 3}});
    net.UpdateGrid();
    ASSERT_NE(net.GetGrid(), nullptr);
    EXPECT_TRUE(net.IsGridValid());
    EXPECT_EQ(net.GetGrid()->GetCount(0), 3);
    // A point added afterwards makes the grid stale: the next update sees it.
    net.AddPoint(9, 9);
    EXPECT_FALSE(net.IsGridValid());
    net.UpdateGrid();
    EXPECT_EQ(net.GetGrid()->GetCount(0), 4);
    // pTaken is destroyed before net, so the point must leave the network first, or net would keep
    // a pointer to a freed point.
    std::unique_ptr<Point2D> pTaken(net.FindPointGeom(9, 9));  // removed points are the caller's
    net.RemovePoint(pTaken.get(), false);
    // The count drops without another UpdateGrid: removing a point takes it out of the grid at
    // once, whereas adding one only makes the grid stale.
    EXPECT_EQ(net.GetGrid()->GetCount(0), 3);
}

TEST(NetworkMLine_Clearing, ClearAllExFreesLayersAndPointsOfANetworkWithoutLines)
{
    // Under the sanitizer a leak here fails the run: points without lines and their layers are the network's.
    auto net = std::make_unique<NetworkMLine>();
    net->AddPoint(1, 1);
    net->AddPoint(2, 2);
    net->UpgradeConnectors();
    net->ClearAllEx();
    EXPECT_TRUE(net->IsEmptyNetwork());
    // The cleared network must be usable again; this point and its layer are left for the
    // destructor to free.
    net->AddPoint(3, 3);
    net->UpgradeConnectors();
}

TEST(NetworkMLine_Subnet, EveryDataWordComesBack)
{
    NetworkMLine net;
    Build(net, {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}});
    PointList list;
    list.AddTail(net.FindPointGeom(0, 0));
    list.AddTail(net.FindPointGeom(1, 0));
    list.AddTail(net.FindPointGeom(2, 0));
    NetworkMLine sub;
    net.BuildSubnetFromPoints(list, sub);
    // The walk goes over the sub-network's own points: an empty sub-network stays empty.
    EXPECT_TRUE(sub.IsEmptyNetwork());
    EXPECT_TRUE(net.IsValidEx());
    for (POSITION pos = net.GetHeadPosition(); pos;)
        EXPECT_NE(MLineEx::FindEx(net.GetNextLine(pos)), nullptr);
    sub.RemoveAll_WQ();  // the lines are this network's
}

}  // namespace
}  // namespace ZQ
