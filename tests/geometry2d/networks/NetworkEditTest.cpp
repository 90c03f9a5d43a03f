#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkWelder.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/GridElem.h"
#include "tests/geometry2d/networks/NetworkTestSupport.h"

namespace ZQ {
namespace {

using nettest::Build;
using nettest::Lines;
using nettest::Points;
using nettest::Seg;

enum class WeldMode { Geom, WelderNoGrid, WelderGrid };

void Weld(NetworkMLine& net, WeldMode mode, double dTol)
{
    switch (mode) {
    case WeldMode::Geom:
        net.MergeNearPointsGeom(dTol);
        break;
    case WeldMode::WelderNoGrid:
        NetworkWelder(&net).MergeNearPoints(dTol, false);
        break;
    case WeldMode::WelderGrid:
        NetworkWelder(&net).MergeNearPoints(dTol, true);
        break;
    }
}

TEST(NetworkMLine_Weld, PointsWithinTheToleranceBecomeOneNodeWithTheLinesOfBoth)
{
    struct Case {
        double dGap;
        bool bMerged;
    } aCases[] = {{0.5e-8, true}, {1e-8 * 0.999, true}, {2e-8, false}, {1e-3, false}};
    for (WeldMode mode : {WeldMode::Geom, WeldMode::WelderNoGrid, WeldMode::WelderGrid}) {
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", gap " << c.dGap);
            NetworkMLine net;
            Build(net, {{0, 0, 1, 0}, {1 + c.dGap, 0, 2, 0}, {1 + c.dGap, 0, 1 + c.dGap, 1}});
            Point2D* pEarlier = net.FindPointGeom(1, 0);
            Point2D* pLater = net.FindPointGeom(1 + c.dGap, 0);
            Weld(net, mode, 1e-8);
            EXPECT_EQ(net.GetPointCount(), c.bMerged ? 4 : 5);
            EXPECT_EQ(net.GetLineCount(), 3);
            if (!c.bMerged)
                continue;
            // One of the two survives with the three lines: the later point of the list, unless the grid paired
            // them (it pairs in cell order, the earlier point first).
            const bool bLaterKept = net.m_points.Find(pLater) != nullptr;
            ASSERT_NE(bLaterKept, net.m_points.Find(pEarlier) != nullptr);
            if (mode != WeldMode::WelderGrid) {
                EXPECT_TRUE(bLaterKept);
            }
            Point2D* pSurvivor = bLaterKept ? pLater : pEarlier;
            Point2D* pGone = bLaterKept ? pEarlier : pLater;
            EXPECT_EQ(Point2DEx::GetEx(pSurvivor, false)->GetCount(), 3);
            for (POSITION pos = net.GetHeadPosition(); pos;) {
                const MLine* pLine = net.GetNextLine(pos);
                EXPECT_NE(pLine->GetP(), pGone);
                EXPECT_NE(pLine->GetQ(), pGone);
            }
            EXPECT_TRUE(net.IsValidEx());
        }
    }
}

TEST(NetworkMLine_Weld, ALineBetweenWeldedPointsLeavesTheNetwork)
{
    NetworkMLine net;
    Build(net, {{0, 0, 1, 0}, {1, 0, 1 + 0.5e-8, 0}, {1 + 0.5e-8, 0, 2, 0}});
    net.MergeNearPointsGeom(1e-8);
    EXPECT_EQ(net.GetLineCount(), 2);
    EXPECT_EQ(net.GetPointCount(), 3);
    EXPECT_TRUE(net.IsValidEx());
}

TEST(NetworkMLine_Weld, TheGridFindsPairsAcrossCellBoundaries)
{
    // The grid's knots depend only on the bounds and the count of the points: a probe with as many points in
    // the same bounds tells where they fall, and a near pair is put astride each of three inner knots along x.
    constexpr int kBase = 40;
    constexpr int kPairs = 3;
    auto addBase = [](NetworkMLine& n) {
        for (int i = 0; i < kBase; ++i)
            n.AddPoint(i, i % 3);
    };
    NetworkMLine probe;
    addBase(probe);
    for (int k = 0; k < 2 * kPairs; ++k)
        probe.AddPoint(0.5 + k, 1.5);
    probe.UpdateGrid();
    const GridElem& grid = *probe.GetGrid();
    ASSERT_GT(grid.GetDim(0), kPairs);

    NetworkMLine net;
    addBase(net);
    std::vector<std::pair<Point2D*, Point2D*>> pairs;
    for (int k = 1; k <= kPairs; ++k) {
        const double x = grid.GetKnot(0, k);
        Point2D* a = net.AddPoint(x - 0.3e-8, 1.5);
        Point2D* b = net.AddPoint(x + 0.3e-8, 1.5);
        pairs.emplace_back(a, b);
    }
    net.InitEx2(true, true);
    NetworkWelder(&net).MergeNearPoints(1e-8, true);
    EXPECT_EQ(net.GetPointCount(), kBase + kPairs);
    for (const auto& [a, b] : pairs)
        EXPECT_NE(net.m_points.Find(a) != nullptr, net.m_points.Find(b) != nullptr);
}

TEST(NetworkMLine_Weld, ALaterGridWeldSizesItsCellsForThePointsItFinds)
{
    // The network keeps the cells of its last grid weld; a later weld lays them out again over points added
    // far outside them.
    NetworkMLine net;
    Build(net, {{0, 0, 1, 0}, {1 + 0.5e-8, 0, 2, 0}});
    NetworkWelder(&net).MergeNearPoints(1e-8, true);
    ASSERT_EQ(net.GetPointCount(), 3);
    Build(net, {{50, 40, 51, 40}, {51 + 0.5e-8, 40, 52, 40}, {-30, -20, -30 + 0.5e-8, -20}}, false);
    net.DeleteLayers();
    net.InitEx2(true, true);
    NetworkWelder(&net).MergeNearPoints(1e-8, true);
    EXPECT_EQ(net.GetPointCount(), 7);
    EXPECT_EQ(net.GetLineCount(), 4);
    EXPECT_TRUE(net.IsValidEx());
}

// Clusters of three points a little apart, each centred on a corner of the grid's cells, on a border between
// cells or anywhere, with a line from each to one of two anchors at the corners of the bounds: near pairs fall
// inside cells, across borders and across corners. The grid's knots depend only on the bounds and the count of
// the points, so a probe with as many points in the same bounds tells where they are.
class ClusterNetwork {
public:
    static constexpr double kTol = 1e-8;
    static constexpr int kClusters = 60;
    static constexpr int kCount = 2 + 3 * kClusters;

    explicit ClusterNetwork(unsigned nSeed)
    {
        NetworkMLine probe;
        probe.AddPoint(0, 0);
        probe.AddPoint(20, 20);
        for (int i = 2; i < kCount; ++i)
            probe.m_points.AddTail(new Point2D(1, 1));
        probe.UpdateGrid();
        const GridElem& grid = *probe.GetGrid();
        std::mt19937 rng(nSeed);
        auto knot = [&](int axis) {
            return grid.GetKnot(axis, std::uniform_int_distribution<int>(1, grid.GetDim(axis) - 1)(rng));
        };
        std::uniform_real_distribution<double> anywhere(1, 19);
        std::uniform_real_distribution<double> offset(-0.6 * kTol, 0.6 * kTol);
        m_at = {{0, 0}, {20, 20}};
        for (int c = 0; c < kClusters; ++c) {
            const int nKind = c % 4;
            const double x = nKind < 2 ? knot(0) : anywhere(rng);
            const double y = nKind == 0 || nKind == 2 ? knot(1) : anywhere(rng);
            for (int k = 0; k < 3; ++k)
                m_at.emplace_back(x + offset(rng), y + offset(rng));
        }
    }

    // The network of the points, layers built and positions recorded; points[i] is the i-th point.
    std::unique_ptr<NetworkMLine> Make(std::vector<Point2D*>& points) const
    {
        auto net = std::make_unique<NetworkMLine>();
        points.clear();
        for (const auto& [x, y] : m_at) {
            points.push_back(new Point2D(x, y));
            net->m_points.AddTail(points.back());
        }
        for (size_t i = 2; i < points.size(); ++i)
            net->AddLine(points[i], points[i % 2]);
        net->InitEx2(true, true);
        return net;
    }

private:
    std::vector<std::pair<double, double>> m_at;
};

// The index of the point among the points a network was made of (their count for none).
int IndexOf(const std::vector<Point2D*>& points, const Elemt* p)
{
    return static_cast<int>(std::find(points.begin(), points.end(), p) - points.begin());
}

// The indices of the points of a set of pairs, each pair smaller index first, sorted.
std::vector<std::pair<int, int>> PairIndices(const BiNearSet<Point2D>& set, const std::vector<Point2D*>& points)
{
    std::vector<std::pair<int, int>> out;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        const QVPair<Point2D>* pPair = set.GetNext(pos);
        const int a = IndexOf(points, pPair->m_pFirst);
        const int b = IndexOf(points, pPair->m_pSecond);
        out.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(NetworkMLine_Weld, TheGridFindsTheSamePairsAsComparingEveryPair)
{
    for (unsigned nSeed = 1; nSeed <= 5; ++nSeed) {
        SCOPED_TRACE(testing::Message() << "seed " << nSeed);
        std::vector<Point2D*> points;
        std::unique_ptr<NetworkMLine> net = ClusterNetwork(nSeed).Make(points);
        BiNearSet<Point2D> grid;
        BiNearSet<Point2D> every;
        NetworkWelder(net.get()).CompileNearPoints(ClusterNetwork::kTol, grid, true);
        net->CompileNearPoints(ClusterNetwork::kTol, every);
        ASSERT_GT(every.GetCount(), ClusterNetwork::kClusters);
        EXPECT_EQ(PairIndices(grid, points), PairIndices(every, points));
    }
}

// The point indices of each cell of the network's grid, cells in x-first order.
std::vector<std::vector<int>> GridContents(NetworkMLine& net, const std::vector<Point2D*>& points)
{
    std::vector<std::vector<int>> cells;
    GridElem& grid = *net.GetGrid();
    for (int j = 0; j < grid.GetDim(1); ++j) {
        for (int i = 0; i < grid.GetDim(0); ++i) {
            std::vector<int>& cell = cells.emplace_back();
            const GridRectElem* pCell = grid.Get(i, j);
            for (POSITION pos = pCell ? pCell->GetHeadPosition() : nullptr; pos;) {
                const Elemt* p = pCell->GetNext(GridRectElem::kCategory, pos);
                cell.push_back(IndexOf(points, p));
            }
        }
    }
    return cells;
}

TEST(NetworkMLine_Weld, TheGridWeldLeavesTheNetworksGridUpToDate)
{
    // The weld brings the network's grid up to date, as one updated before the weld is, and each point leaves
    // it as it merges away.
    for (unsigned nSeed = 1; nSeed <= 3; ++nSeed) {
        SCOPED_TRACE(testing::Message() << "seed " << nSeed);
        const ClusterNetwork clusters(nSeed);
        std::vector<Point2D*> updatedPoints;
        std::vector<Point2D*> weldedPoints;
        std::unique_ptr<NetworkMLine> updated = clusters.Make(updatedPoints);
        std::unique_ptr<NetworkMLine> welded = clusters.Make(weldedPoints);
        updated->UpdateGrid();
        NetworkWelder(updated.get()).MergeNearPoints(ClusterNetwork::kTol, true);
        NetworkWelder(welded.get()).MergeNearPoints(ClusterNetwork::kTol, true);
        ASSERT_TRUE(welded->GetGrid());
        EXPECT_TRUE(welded->IsGridValid());
        ASSERT_LT(welded->GetPointCount(), ClusterNetwork::kCount);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_EQ(welded->GetGrid()->GetDim(axis), updated->GetGrid()->GetDim(axis));
            EXPECT_EQ(welded->GetGrid()->GetKnot(axis, 1), updated->GetGrid()->GetKnot(axis, 1));
        }
        EXPECT_EQ(GridContents(*welded, weldedPoints), GridContents(*updated, updatedPoints));
    }
}

TEST(NetworkMLine_Weld, TheGridWeldMergesThePairsItFindsInTheirOrder)
{
    // The welder merges a cell's pairs as soon as the cell is searched; the reference collects every pair the
    // grid finds first and merges them in that order.
    for (unsigned nSeed = 1; nSeed <= 5; ++nSeed) {
        SCOPED_TRACE(testing::Message() << "seed " << nSeed);
        const ClusterNetwork clusters(nSeed);
        std::vector<Point2D*> weldedPoints;
        std::vector<Point2D*> referencePoints;
        std::unique_ptr<NetworkMLine> welded = clusters.Make(weldedPoints);
        std::unique_ptr<NetworkMLine> reference = clusters.Make(referencePoints);
        std::vector<std::pair<Point2D*, Point2D*>> weldedLog;
        std::vector<std::pair<Point2D*, Point2D*>> referenceLog;
        welded->m_pMergeLog = &weldedLog;
        reference->m_pMergeLog = &referenceLog;

        NetworkWelder(welded.get()).MergeNearPoints(ClusterNetwork::kTol, true);
        BiNearSet<Point2D> pairs;
        NetworkWelder(reference.get()).CompileNearPoints(ClusterNetwork::kTol, pairs, true);
        for (POSITION pos = pairs.GetHeadPosition(); pos;) {
            const QVPair<Point2D>* pPair = pairs.GetNext(pos);
            reference->MergeNodes(pPair->m_pFirst, pPair->m_pSecond);
        }

        ASSERT_GT(referenceLog.size(), static_cast<size_t>(ClusterNetwork::kClusters));
        ASSERT_EQ(weldedLog.size(), referenceLog.size());
        for (size_t i = 0; i < weldedLog.size(); ++i) {
            EXPECT_EQ(IndexOf(weldedPoints, weldedLog[i].first), IndexOf(referencePoints, referenceLog[i].first));
            EXPECT_EQ(IndexOf(weldedPoints, weldedLog[i].second), IndexOf(referencePoints, referenceLog[i].second));
        }
        ASSERT_EQ(welded->GetLineCount(), reference->GetLineCount());
        for (POSITION a = welded->GetHeadPosition(), b = reference->GetHeadPosition(); a && b;) {
            const MLine* pWelded = welded->GetNextLine(a);
            const MLine* pReference = reference->GetNextLine(b);
            EXPECT_EQ(IndexOf(weldedPoints, pWelded->GetP()), IndexOf(referencePoints, pReference->GetP()));
            EXPECT_EQ(IndexOf(weldedPoints, pWelded->GetQ()), IndexOf(referencePoints, pReference->GetQ()));
        }
        EXPECT_EQ(welded->GetPointCount(), reference->GetPointCount());
        // A second round finds no pair it can merge.
        EXPECT_FALSE(NetworkWelder(welded.get()).MergeNearPointsCore(ClusterNetwork::kTol, true));
    }
}

TEST(NetworkMLine_FoldedCorners, DoubledLinesGoAndTheLongerOfTwoAlignedLinesMovesToTheShortersEnd)
{
    struct Case {
        const char* name;
        std::initializer_list<Seg> in;
        std::initializer_list<Seg> out;
    } aCases[] = {
        {"doubled", {{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {{0, 0, 1, 0}, {0, 0, 0, 1}}},
        {"aligned 2 and 5", {{0, 0, 2, 0}, {0, 0, 5, 0}, {0, 0, 0, 3}}, {{0, 0, 2, 0}, {2, 0, 5, 0}, {0, 0, 0, 3}}},
        {"beyond the tolerance", {{0, 0, 2, 0}, {0, 0, 5, 1e-3}, {0, 0, 0, 3}},
         {{0, 0, 2, 0}, {0, 0, 5, 1e-3}, {0, 0, 0, 3}}},
        {"comb teeth stay", {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 0, 0, 1}, {1, 0, 1, 1}}, {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 0, 0, 1}, {1, 0, 1, 1}}},
    };
    for (bool bPositions : {true, false}) {
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << c.name << (bPositions ? "" : ", positions not recorded"));
            NetworkMLine net;
            // The doubled line must be two objects: entered through AddLine on the points.
            for (const Seg& s : c.in) {
                Point2D* p = net.AddPoint(s[0], s[1]);
                Point2D* q = net.AddPoint(s[2], s[3]);
                net.AddLine(p, q);
            }
            if (bPositions)
                net.InitEx2(true, true);
            else
                net.InitEx();  // without positions the passes must still end
            NetworkWelder(&net).RemoveFoldedCorners(1e-6);
            EXPECT_EQ(Lines(net), Lines(c.out));
            EXPECT_TRUE(net.IsValidEx());
        }
    }
}

TEST(NetworkMLine_ZeroLines, AZeroLineLeavesBothEndNodesAndIsDeleted)
{
    NetworkMLine net;
    Point2D* a = net.AddPoint(0, 0);
    Point2D* b = net.AddPoint(1, 0);
    auto* c = new Point2D(1 + 1e-12, 0);  // AddPoint would give b back
    net.m_points.AddTail(c);
    net.AddLine(a, b);
    net.AddLine(b, c);
    net.AddLine(c, a);
    net.InitEx2(true, true);
    net.RemoveZeroLines(Point2DEx::GetEx(b, false));
    EXPECT_EQ(net.GetLineCount(), 2);
    EXPECT_EQ(Point2DEx::GetEx(b, false)->GetCount(), 1);
    EXPECT_EQ(Point2DEx::GetEx(c, false)->GetCount(), 1);  // the other end lets go of it too
    EXPECT_TRUE(net.IsValidEx());
    net.RemoveZeroLines(nullptr);
}

TEST(NetworkMLine_DeadEnds, ChainsAndCombsWitherDownToTheirLoops)
{
    struct Case {
        const char* name;
        std::initializer_list<Seg> in;
        std::initializer_list<Seg> out;
    } aCases[] = {
        {"square with a tail", {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {1, 1, 2, 2}, {2, 2, 3, 2}, {3, 2, 3, 3}},
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}},
        {"comb", {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 2, 1}}, {}},
        {"triangle", {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}}, {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}}},
    };
    for (bool bPositions : {true, false}) {
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << c.name << (bPositions ? "" : ", positions not recorded"));
            NetworkMLine net;
            Build(net, c.in, false);
            if (bPositions)
                net.InitEx2(true, true);
            else
                net.InitEx();
            net.RemoveDeadEnds();
            EXPECT_EQ(Lines(net), Lines(c.out));
            EXPECT_EQ(net.GetPointCount(), static_cast<int>(c.out.size()));
            EXPECT_TRUE(net.IsValidEx());
        }
    }
}

TEST(NetworkMLine_UpdateStateEx, UnusedPointsAreDeletedAndZeroLinesDropped)
{
    NetworkMLine net;
    Build(net, {{0, 0, 1, 0}, {1, 0, 2, 0}});
    net.AddPoint(7, 7);
    MLine* pTaken = net.GetLineAt(net.GetTailPosition());
    net.RemoveLine(pTaken, false, true, false);
    net.UpdateStateEx();
    EXPECT_EQ(Points(net), Points({{0, 0}, {1, 0}}));
    EXPECT_EQ(Point2DEx::GetEx(net.FindPointGeom(1, 0), false)->GetCount(), 1);
    // The line taken out is the caller's; its end (2, 0), used by no line of the network, went.
    MLineEx::DeleteEx(pTaken);
}

TEST(NetworkMLine_UpdateStateEx, APointThatOnlyAWeldedLineUsedIsFreedOnce)
{
    // The short line collapses into one node and leaves the network; the node it leaves behind, used by no line,
    // goes from the list while the line taken out still ends at it. Each is freed once, with the network.
    for (const WeldMode mode : {WeldMode::Geom, WeldMode::WelderNoGrid, WeldMode::WelderGrid}) {
        NetworkMLine net;
        Build(net, {{0, 0, 5e-10, 0}, {3, 0, 4, 0}});
        Weld(net, mode, 1e-9);
        net.UpdateStateEx();
        EXPECT_EQ(Points(net), Points({{3, 0}, {4, 0}}));
        EXPECT_EQ(Lines(net), Lines({{3, 0, 4, 0}}));
    }
}

TEST(NetworkMLine_Extend, CollinearLinesAlongAStripBecomeOne)
{
    NetworkMLine net;
    Build(net, {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {3, 0, 3, 1}});
    MLineStrip strip;
    for (POSITION pos = net.GetHeadPosition(); pos;) {
        MLine* pLine = net.GetNextLine(pos);
        if (pLine->GetQ()->m_y == 0)
            strip.AddElem(pLine, true);
    }
    net.ExtendLines(&strip);
    strip.RemoveAll();
    EXPECT_EQ(Lines(net), Lines({{0, 0, 3, 0}, {3, 0, 3, 1}}));
    EXPECT_EQ(Points(net), Points({{0, 0}, {3, 0}, {3, 1}}));
    EXPECT_TRUE(net.IsValidEx());
    net.ExtendLines(nullptr);
}

TEST(NetworkMLine_Break, TheRangeIsCutOutAndTheHoleClosedDownToTheGap)
{
    NetworkMLine net;
    Build(net, {{0, 0, 30, 0}, {25, 0, 25, 5}});
    EXPECT_TRUE(net.Break(0, RangeR1(10, 20), 1));
    EXPECT_EQ(Lines(net), Lines({{0, 0, 10, 0}, {11, 0, 21, 0}, {16, 0, 16, 5}}));

    NetworkMLine inside;
    Build(inside, {{0, 0, 15, 0}, {15, 0, 30, 0}});
    EXPECT_FALSE(inside.Break(0, RangeR1(10, 20), 1));
    EXPECT_EQ(Lines(inside), Lines({{0, 0, 15, 0}, {15, 0, 30, 0}}));

    NetworkMLine vertical;
    Build(vertical, {{0, 0, 0, 30}, {0, 12, 5, 12}}, true);
    // (0, 12) lies in [10, 20] along y: nothing is done.
    EXPECT_FALSE(vertical.Break(1, RangeR1(10, 20), 1));
    NetworkMLine slanted;
    Build(slanted, {{0, 0, 10, 30}});
    EXPECT_TRUE(slanted.Break(1, RangeR1(10, 20), 2));
    EXPECT_EQ(Lines(slanted), Lines({{0, 0, 10.0 / 3, 10}, {20.0 / 3, 12, 10, 22}}));
}

TEST(NetworkMLine_ClipHidden, LinesUnderAPolygonKeepOnlyTheirPartsOutsideIt)
{
    nettest::Polygon roof({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 10.0f);
    NetworkMLine net;
    Build(net, {{-2, 2, 6, 2}, {1, 1, 3, 1}, {-2, 5, 6, 5}, {-1, -1, 5, -1}});
    for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
        Point2DEx::GetEx(net.GetNextPoint(pos), true)->m_fElevation = 0.0f;
    nettest::Elevate(net, -1, -1, 20.0f);
    nettest::Elevate(net, 5, -1, 20.0f);
    EXPECT_TRUE(net.ClipHidden(roof.poly));
    net.SetLayersReady(false);
    net.InitEx();
    net.UpdateStateEx();
    // Under the roof: the crossing line keeps its two outer pieces, the inner one goes; beside it and above it
    // nothing changes.
    EXPECT_EQ(Lines(net), Lines({{-2, 2, 0, 2}, {4, 2, 6, 2}, {-2, 5, 6, 5}, {-1, -1, 5, -1}}));
    EXPECT_TRUE(net.IsValidEx());
    EXPECT_FALSE(net.ClipHidden(nullptr));
}

}  // namespace
}  // namespace ZQ
