#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/networks/Network2DAlgor.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/scene/SceneItem2D.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/networks/NetworkTestSupport.h"

namespace ZQ {
namespace {

using nettest::Build;
using nettest::Lines;
using nettest::Seg;
using nettest::StripList;

// A regular polygon of n sides on the circle of the radius about (cx, cy).
std::vector<Seg> RegularPolygon(int n, double cx, double cy, double r)
{
    std::vector<Seg> out;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
        out.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1)});
    }
    return out;
}

void BuildFrom(NetworkMLine& net, const std::vector<Seg>& segs)
{
    for (const Seg& s : segs) {
        const double p[2] = {s[0], s[1]}, q[2] = {s[2], s[3]};
        net.AddLine(p, q);
    }
    net.InitEx2(true, true);
}

TEST(NetworkMLine_ExternalEdge, TheOuterBoundaryWalksRoundTheNetwork)
{
    struct Case {
        const char* name;
        std::initializer_list<Seg> in;
        std::initializer_list<Seg> edge;
    } aCases[] = {
        {"square with a diagonal", nettest::kSquareWithDiagonal, {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}},
        {"two touching triangles", {{0, 0, 2, 0}, {2, 0, 1, 1}, {1, 1, 0, 0}, {2, 0, 4, 0}, {4, 0, 3, 1}, {3, 1, 2, 0}},
         {{0, 0, 2, 0}, {2, 0, 4, 0}, {4, 0, 3, 1}, {3, 1, 2, 0}, {2, 0, 1, 1}, {1, 1, 0, 0}}},
        {"nested loops", {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}, {1, 1, 2, 1}, {2, 1, 1, 2}, {1, 2, 1, 1}},
         {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        NetworkMLine net;
        Build(net, c.in);
        MLineStrip edge;
        EXPECT_TRUE(net.GetExternalEdge(edge));
        EXPECT_EQ(Lines(edge), Lines(c.edge));
        // The boundary is a chain: every element starts where the one before ends.
        for (POSITION pos = edge.GetHeadPosition(); pos;) {
            const MLine* pLine = edge.GetNext(pos);
            const MLine* pNext = pos ? edge.GetAt(pos) : edge.GetHead();
            EXPECT_EQ(pLine->GetQ(), pNext->GetP());
        }
        edge.RemoveAll();
    }
}

TEST(NetworkMLine_ExternalEdge, AWalkThatNeverComesBackIsNoSuccess)
{
    NetworkMLine empty;
    MLineStrip edge;
    EXPECT_FALSE(empty.GetExternalEdge(edge));
    // b's node holds only the line to c and c's only that line: the walk from a swings between b and c until
    // its step limit, which is a failure, not a closed edge.
    NetworkMLine net;
    Point2D* a = net.AddPoint(0, 0);
    Point2D* b = net.AddPoint(1, 0);
    Point2D* c = net.AddPoint(2, 1);
    MLine* ab = net.AddLine(a, b);
    MLine* bc = net.AddLine(b, c);
    Point2DEx::GetEx(a, true)->AddLine(ab);
    Point2DEx::GetEx(b, true)->AddLine(bc);
    Point2DEx::GetEx(c, true)->AddLine(bc);
    EXPECT_FALSE(net.GetExternalEdge(edge));
    edge.RemoveAll();
}

TEST(NetworkMLine_InternalLines, InsideTheOuterEdgeOnlyTheEdgeStays)
{
    NetworkMLine net;
    Build(net, nettest::kSquareWithDiagonal);
    net.RemoveInternalLines();
    EXPECT_EQ(Lines(net), Lines({{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}));
    for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
        EXPECT_EQ(Point2DEx::GetEx(net.GetNextPoint(pos), false)->GetCount(), 2);

    // An open boundary encloses nothing: no line goes.
    NetworkMLine other;
    Build(other, nettest::kSquareWithDiagonal);
    MLineStrip open;
    open.AddPoint(-1, -1, MLine::eTypeLine, false);
    open.AddPoint(5, -1, MLine::eTypeLine, false);
    open.AddPoint(5, 5, MLine::eTypeLine, false);
    open.SetClosed(eTriFalse);
    other.RemoveInternalLines(open, false);
    other.RemoveInternalLines(open, true);
    EXPECT_EQ(other.GetLineCount(), 5);
    open.ClearAll();
}

// The boundary's own lines are marked through their data words while the lines inside it go; a line that cannot
// be located (it throws) leaves the words as they were.
TEST(NetworkMLine_Strips, InternalLineRemovalGivesTheBoundaryItsWordsBackWhenItThrows)
{
    nettest::Polygon boundary({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.0f);
    std::vector<MLine*> sides;
    for (POSITION pos = boundary.poly->GetHeadPosition(); pos;)
        sides.push_back(boundary.poly->GetNext(pos));
    ASSERT_EQ(sides.size(), 4u);
    for (size_t i = 0; i < sides.size(); ++i)
        sides[i]->SetData(100 + i);
    NetworkMLine net;
    net.CPtrList::AddTail(new test::UnmeasurableLine(net.AddPoint(1, 1), net.AddPoint(2, 2)));
    EXPECT_THROW(net.RemoveInternalLines(*boundary.poly, false), test::LengthUnknown);
    for (size_t i = 0; i < sides.size(); ++i)
        EXPECT_EQ(sides[i]->GetData(), 100 + i) << "side " << i;
    EXPECT_EQ(net.GetLineCount(), 1);
    for (MLine* pSide : sides)
        pSide->SetData(0);  // no layer for the polygon to free
}

TEST(NetworkMLine_Strips, ChainsRunThroughPointsOfTwoLines)
{
    struct Case {
        const char* name;
        std::initializer_list<Seg> in;
        std::vector<int> sizes;  // elements per strip, sorted
        int nClosed;
    } aCases[] = {
        {"T", {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}}, {1, 1, 1}, 0},
        {"chain with dead ends", {{0, 0, 1, 0}, {1, 0, 2, 1}, {2, 1, 3, 1}}, {3}, 0},
        {"square with a diagonal", nettest::kSquareWithDiagonal, {1, 2, 2}, 0},
        {"two triangles apart", {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {5, 0, 6, 0}, {6, 0, 5, 1}, {5, 1, 5, 0}}, {3, 3}, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        NetworkMLine net;
        Build(net, c.in);
        StripList strips;
        net.SeparateStrips(strips.list);
        std::vector<int> sizes;
        int nClosed = 0;
        for (POSITION pos = strips.list.GetHeadPosition(); pos;) {
            auto* pStrip = static_cast<MLineStrip*>(strips.list.GetNext(pos));
            sizes.push_back(static_cast<int>(pStrip->GetCount()));
            nClosed += pStrip->IsClosed() ? 1 : 0;
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(nClosed, c.nClosed);
        // The line layers are back in the data words.
        for (POSITION pos = net.GetHeadPosition(); pos;)
            EXPECT_NE(MLineEx::FindEx(net.GetNextLine(pos)), nullptr);
    }
}

TEST(NetworkMLine_Curves, OnlySimplePathsAndLoopsAreCurves)
{
    struct Case {
        const char* name;
        std::initializer_list<Seg> in;
        std::vector<int> sizes;
    } aCases[] = {
        {"figure eight", {{0, 0, 1, 1}, {1, 1, 0, 2}, {0, 2, 0, 0}, {1, 1, 2, 0}, {2, 0, 2, 2}, {2, 2, 1, 1}}, {}},
        {"two triangles apart", {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {5, 0, 6, 0}, {6, 0, 5, 1}, {5, 1, 5, 0}}, {3, 3}},
        {"path started in its middle", {{1, 0, 2, 0}, {0, 0, 1, 0}, {2, 0, 3, 0}}, {3}},
        {"T", {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        NetworkMLine net;
        Build(net, c.in);
        for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
            net.GetNextPoint(pos)->m_cMark = '7';
        StripList strips;
        net.SeparateCurves(strips.list);
        std::vector<int> sizes;
        for (POSITION pos = strips.list.GetHeadPosition(); pos;)
            sizes.push_back(static_cast<int>(static_cast<MLineStrip*>(strips.list.GetNext(pos))->GetCount()));
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes);
        for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
            EXPECT_EQ(net.GetNextPoint(pos)->m_cMark, '7');
    }
}

TEST(NetworkMLine_IsolatedStrips, LinesJoinTheStripThatEndsWhereTheyStartOrEnd)
{
    NetworkMLine net;
    // The second line attaches before the first strip's start: the chain must stay linked.
    Build(net, {{1, 0, 2, 0}, {1, 0, 0, 0}, {2, 0, 3, 0}, {7, 7, 8, 8}}, false);
    StripList strips;
    net.CompileIsolatedStrips(&strips.list);
    net.CompileIsolatedStrips(nullptr);
    ASSERT_EQ(strips.list.GetCount(), 2);
    const MLineStrip* pChain = strips.Get(0);
    EXPECT_EQ(Lines(*pChain), Lines({{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}}));
    EXPECT_EQ(pChain->GetConnectorCount(), 4);
    for (POSITION pos = pChain->GetHeadPosition(); pos;) {
        const MLine* pLine = pChain->GetNext(pos);
        if (pos) {
            EXPECT_EQ(pLine->GetQ(), pChain->GetAt(pos)->GetP());
        }
    }
    EXPECT_EQ(strips.Get(1)->GetCount(), 1);
}

TEST(NetworkMLine_Circles, APolygonOnACircleLeavesTheNetworkAsOneCircle)
{
    struct Case {
        const char* name;
        std::vector<Seg> in;
        int nCircles;
        int nLinesLeft;
    } aCases[] = {
        {"octagon", RegularPolygon(8, 0, 0, 2), 1, 0},
        {"square", RegularPolygon(4, 0, 0, 2), 0, 4},
        {"octagon less one side", [] { auto v = RegularPolygon(8, 0, 0, 2); v.pop_back(); return v; }(), 0, 7},
        {"octagon and a spoke", [] { auto v = RegularPolygon(8, 0, 0, 2); v.push_back({2, 0, 5, 0}); return v; }(), 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        NetworkMLine net;
        BuildFrom(net, c.in);
        Network2DAlgor algor;
        net.DetectCircles(1e-6, &algor);
        EXPECT_EQ(algor.m_separatedItems.GetCount(), c.nCircles);
        EXPECT_EQ(net.GetLineCount(), c.nLinesLeft);
        for (POSITION pos = algor.m_separatedItems.GetHeadPosition(); pos;)
            static_cast<SceneItem2D*>(algor.m_separatedItems.GetNext(pos))->Release();
    }
}

// A chain of unit-free steps from (0, 0) heading along x: before step i the heading turns by turns[i - 1] degrees
// (the chord angle at that node is 180 minus the turn); lengths[i] is the length of step i.
std::vector<Seg> Chain(const std::vector<double>& lengths, const std::vector<double>& turns)
{
    std::vector<Seg> out;
    double x = 0, y = 0, heading = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0)
            heading += turns[i - 1] * M_PI / 180;
        const double nx = x + lengths[i] * std::cos(heading), ny = y + lengths[i] * std::sin(heading);
        out.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
    }
    return out;
}

// Which nodes of a chain the marking flags, by their index along the chain (0 the start).
std::vector<int> FlaggedNodes(const std::vector<Seg>& chain, bool bThroughTheProcessor)
{
    NetworkMLine net;
    BuildFrom(net, chain);
    if (bThroughTheProcessor) {
        Network2DAlgor algor;
        algor.AttachNetwork(&net);
        algor.m_bMarkNonClosed = true;
        algor.Process();
    } else {
        net.MarkNonClosedCurvePoints(Network2DAlgor::kMarkAngleFirst, Network2DAlgor::kMarkAngleSecond);
    }
    std::vector<int> flagged;
    for (size_t i = 0; i <= chain.size(); ++i) {
        const Seg& s = chain[std::min(i, chain.size() - 1)];
        const double x = i < chain.size() ? s[0] : s[2], y = i < chain.size() ? s[1] : s[3];
        if (i == chain.size() && std::hypot(x - chain[0][0], y - chain[0][1]) < 1e-9)
            break;  // a closed chain ends where it starts
        Point2D* p = nettest::At(net, x, y);
        EXPECT_NE(p, nullptr) << i;
        if (p && p->IsPrimary())
            flagged.push_back(static_cast<int>(i));
    }
    return flagged;
}

TEST(NetworkMLine_MarkNonClosedCurvePoints, NodesOfGentleBendsAndTheirCloseNeighboursAreFlagged)
{
    std::vector<Seg> dodecagon = RegularPolygon(12, 0, 0, 3);  // every node at 150 degrees
    struct Case {
        const char* name;
        std::vector<Seg> chain;
        std::vector<int> flagged;
    } aCases[] = {
        // 170 degrees at nodes 1 and 2 (above 147); 140 at node 3 (above 134) next to a flagged node within twice
        // the spacing of the flagged pair; 90 at node 4 never; the ends have one line.
        {"gentle bends, then a closer bend", Chain({1, 1, 1, 1, 1}, {10, 10, 40, 90}), {1, 2, 3}},
        {"the closer bend too far from the flagged ones", Chain({1, 1, 3, 1, 1}, {10, 10, 40, 90}), {1, 2}},
        // A straight node (180 degrees) still counts: the window's ceiling lies just above pi.
        {"straight", Chain({1, 1, 1}, {0, 0}), {1, 2}},
        // One gentle node alone gives no spacing: nothing more is flagged.
        {"one gentle node", Chain({1, 1, 1}, {10, 40}), {1}},
        {"square corners", Chain({1, 1, 1, 1}, {90, 90, 90}), {}},
        {"closed dodecagon", dodecagon, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlaggedNodes(c.chain, false), c.flagged);
        // The network processor's last step marks the same nodes.
        EXPECT_EQ(FlaggedNodes(c.chain, true), c.flagged);
    }
}

TEST(MLineStrip_MarkNonClosedCurvePoints, PointsWithoutNodeLayersAreLeftAlone)
{
    // A strip of free points (no network): nothing can be flagged, and nothing breaks.
    MLineStrip strip;
    const double xy[][2] = {{0, 0}, {1, 0}, {2, 0.01}, {3, 0.03}};
    for (const auto& p : xy)
        strip.AddPoint(p[0], p[1], MLine::eTypeLine, false);
    strip.MarkNonClosedCurvePoints(Network2DAlgor::kMarkAngleFirst, Network2DAlgor::kMarkAngleSecond);
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
        EXPECT_FALSE(strip.GetConnectors().GetNext(pos)->IsPrimary());
    strip.ClearAll();
}

}  // namespace
}  // namespace ZQ
