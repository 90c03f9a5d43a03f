#include "generation/Generation.h"

#include "geometry2d/networks/NetworkWelder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/WeldGrid.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// How many points after a cell's the merging reads ahead in each step, and the steps.
constexpr size_t kReadAhead = 8;
constexpr int kReadAheadSteps = 3;

// Asks for what merging the points after nEnd will read, while the cell before nEnd merges, in steps a little
// apart: the points, their layers, then what merging reads through the layers (the position in the point list
// and the array of lines). The cells lie in space; the points and layers lie wherever they were made. nAhead
// holds how far each step has gone.
void ReadAhead(std::span<const WeldGrid::Entry> entries, size_t nEnd, size_t (&nAhead)[kReadAheadSteps])
{
    for (int nStep = 0; nStep < kReadAheadSteps; ++nStep) {
        const size_t nTo = std::min(entries.size(), nEnd + static_cast<size_t>(kReadAheadSteps - nStep) * kReadAhead);
        size_t& k = nAhead[nStep];
        for (k = std::max(k, nEnd); k < nTo; ++k) {
            Point2D* p = entries[k].m_pPoint;
            if (nStep == 0) {
                __builtin_prefetch(p);
                continue;
            }
            const Point2DEx* pLayer = Point2DEx::GetEx(p, false);
            if (!pLayer)
                continue;
            if (nStep == 1) {
                __builtin_prefetch(pLayer);
                continue;
            }
            __builtin_prefetch(pLayer->m_posInNetwork);
            __builtin_prefetch(pLayer->m_lines.GetData());
        }
    }
}

// Every pair of points within the tolerance, each offered once to the sink as (later, earlier, distance): the
// pairs inside a cell and those between a cell and the neighbouring cells after it (in Increment order). The
// element grid's own search offers only the first pair inside each cell, which costs a round of merging per
// further pair and misses pairs astride a cell boundary. The earlier point of every pair lies in the cell being
// searched; once its pairs are offered, cellDone is called with the cell's points, and from then on the search
// reads neither that cell nor any cell before it, so cellDone may merge that cell's points away.
//
// A neighbouring cell is read only for the points that lie within reach of the border it shares: on a large grid
// almost every point is far from its cell's borders. The pairs and their order are those of visiting every
// neighbour.
template <class Sink, class CellDone>
bool ForEachPairAcrossCells(const WeldGrid& grid, double dTol, Sink&& sink, CellDone&& cellDone)
{
    if (!grid.HasCells())
        return false;
    int nReach[2] = {};
    double dStep[2] = {};
    double dBorderReach[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        dStep[axis] = grid.GetBoxSize(axis);
        nReach[axis] = std::clamp(static_cast<int>(std::ceil(dTol / std::max(dStep[axis], 1e-300))), 1, 4);
        // A point lies in its cell within the grid's own tolerance of the knots and the rounding of their
        // coordinates.
        const RangeR1& range = grid.GetRange()[axis];
        dBorderReach[axis] = dTol + 2 * zTolerance +
                             16 * std::numeric_limits<double>::epsilon() *
                                 (std::fabs(range.GetMin()) + std::fabs(range.GetMax()) + dTol);
    }
    // Beyond one cell of reach every neighbour is read for every point.
    const bool bFilter = nReach[0] == 1 && nReach[1] == 1 && dBorderReach[0] < dStep[0] &&
                         dBorderReach[1] < dStep[1];
    // The borders a point of the cell lies near: the lower and upper in x and the upper in y (the neighbours
    // searched lie after the cell).
    struct Near {
        bool m_bLowX;
        bool m_bHighX;
        bool m_bHighY;
    };
    std::vector<Near> near;
    bool bFound = false;
    // Increment order: x first.
    for (int j = 0; j < grid.GetDim(1); ++j) {
        for (int i = 0; i < grid.GetDim(0); ++i) {
            const std::span<const WeldGrid::Entry> points = grid.Cell(i, j);
            if (points.empty())
                continue;
            near.assign(points.size(), {true, true, true});
            if (bFilter) {
                const double dLowX = grid.GetKnot(0, i);
                const double dHighX = grid.GetKnot(0, i + 1);
                const double dHighY = grid.GetKnot(1, j + 1);
                for (size_t k = 0; k < points.size(); ++k)
                    near[k] = {points[k].m_x - dLowX <= dBorderReach[0], dHighX - points[k].m_x <= dBorderReach[0],
                               dHighY - points[k].m_y <= dBorderReach[1]};
            }
            for (int di = -nReach[0]; di <= nReach[0]; ++di) {
                for (int dj = -nReach[1]; dj <= nReach[1]; ++dj) {
                    // Each unordered pair of cells once: the neighbour comes later in x-first order.
                    if (dj < 0 || (dj == 0 && di < 0))
                        continue;
                    const bool bSame = di == 0 && dj == 0;
                    const std::span<const WeldGrid::Entry> others = bSame ? points : grid.Cell(i + di, j + dj);
                    for (size_t k = 0; k < points.size() && !others.empty(); ++k) {
                        if ((di < 0 && !near[k].m_bLowX) || (di > 0 && !near[k].m_bHighX) ||
                            (dj > 0 && !near[k].m_bHighY))
                            continue;
                        const WeldGrid::Entry& p = points[k];
                        // Inside one cell, the points after p.
                        for (size_t m = bSame ? k + 1 : 0; m < others.size(); ++m) {
                            const WeldGrid::Entry& q = others[m];
                            // Point2D::Dist, on the copied coordinates.
                            const double d = vec2d::Length(q.m_x - p.m_x, q.m_y - p.m_y);
                            if (d <= dTol) {
                                sink(q.m_pPoint, p.m_pPoint, d);
                                bFound = true;
                            }
                        }
                    }
                }
            }
            cellDone(points);
        }
    }
    return bFound;
}

}  // namespace

bool NetworkWelder::CompileNearPoints(double dTol, BiNearSet<Point2D>& set, bool bUseGrid)
{
    if (!m_pNetwork)
        return false;
    if (bUseGrid) {
        WeldGrid& grid = UpdatedGrid();
        grid.Fill(*m_pNetwork);
        return ForEachPairAcrossCells(
            grid, dTol, [&set](Point2D* p, Point2D* q, double d) { set.AddPair(p, q, d); },
            [](std::span<const WeldGrid::Entry>) {});
    }
    for (POSITION pos = m_pNetwork->m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = m_pNetwork->GetNextPoint(pos);
        if (CompileNearPoints(dTol, pPoint, pos, set))
            return true;
    }
    return false;
}

bool NetworkWelder::CompileNearPoints(double dTol, Point2D* pPoint, POSITION start, BiNearSet<Point2D>& set)
{
    if (!m_pNetwork || !pPoint)
        return false;
    for (POSITION pos = start; pos;) {
        Point2D* pOther = m_pNetwork->GetNextPoint(pos);
        if (pOther == pPoint)
            continue;
        const double d = pPoint->Dist(pOther);
        if (d <= dTol) {
            set.AddPair(pOther, pPoint, d);
            return true;
        }
    }
    return false;
}

bool NetworkWelder::MergeNearPointsCore(double dTol, bool bUseGrid)
{
    if (!m_pNetwork)
        return false;
    if (bUseGrid)
        return MergeNearPointsCore(dTol, UpdatedGrid());
    BiNearSet<Point2D> set;
    if (!CompileNearPoints(dTol, set, false))
        return false;
    bool bMerged = false;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        const QVPair<Point2D>* pPair = set.GetNext(pos);
        bMerged |= MergePair(pPair->m_pFirst, pPair->m_pSecond, false);
    }
    // A round that found pairs it could not merge would find them again: the merging ends there.
    return bMerged;
}

WeldGrid& NetworkWelder::UpdatedGrid(bool bElementGrid)
{
    const NetworkMLine::GridPlan plan = m_pNetwork->PlanGrid();
    if (bElementGrid)
        m_pNetwork->BuildGrid(plan);
    WeldGrid& grid = m_pNetwork->GetWeldGrid();
    grid.Size(plan.range, plan.nCount);
    return grid;
}

bool NetworkWelder::MergeNearPointsCore(double dTol, WeldGrid& grid)
{
    grid.Fill(*m_pNetwork);
    // Every point but one may merge away.
    m_pNetwork->ReserveRetiredPoints(static_cast<size_t>(m_pNetwork->GetPointCount()));
    // The pairs of a cell merge as soon as the cell is searched, while its points are still in the cache: the
    // pairs and their order are those of collecting every pair first, as no search reads the cell again.
    bool bMerged = false;
    std::vector<std::pair<Point2D*, Point2D*>> cellPairs;
    const std::span<const WeldGrid::Entry> entries = grid.GetEntries();
    size_t nAhead[kReadAheadSteps] = {};
    return ForEachPairAcrossCells(
               grid, dTol, [&cellPairs](Point2D* p, Point2D* q, double) { cellPairs.emplace_back(p, q); },
               [&](std::span<const WeldGrid::Entry> cell) {
                   ReadAhead(entries, static_cast<size_t>(cell.data() - entries.data()) + cell.size(), nAhead);
                   for (const auto& [pKeep, pGone] : cellPairs)
                       bMerged |= MergePair(pKeep, pGone, true);
                   cellPairs.clear();
               }) &&
           bMerged;
}

bool NetworkWelder::MergePair(Point2D* pKeep, Point2D* pGone, bool bUseGrid)
{
    const Point2DEx* pFirst = Point2DEx::GetEx(pKeep, false);
    const Point2DEx* pSecond = Point2DEx::GetEx(pGone, false);
    if (!pFirst || !pSecond)
        return false;
    // Places stand for the nodes of a set of places; other networks merge the nodes whose positions are
    // recorded.
    const bool bPlaces = pFirst->m_pPlace && pSecond->m_pPlace;
    if (bUseGrid && !bPlaces && !(pFirst->m_posInNetwork && pSecond->m_posInNetwork))
        return false;
    return m_pNetwork->MergeNodes(pKeep, pGone);
}

void NetworkWelder::MergeNearPoints(double dTol, bool bUseGrid)
{
    if (!m_pNetwork)
        return;
    if (!bUseGrid) {
        while (MergeNearPointsCore(dTol, false)) {
        }
        return;
    }
    // Every round keeps the cells of the first, as the network's grid keeps its dimensions while points leave it
    // (the points merged away leave the network's grid too).
    WeldGrid& grid = UpdatedGrid();
    while (MergeNearPointsCore(dTol, grid)) {
    }
}

void NetworkWelder::MergeNearPointsWithoutElementGrid(double dTol)
{
    if (!m_pNetwork)
        return;
    WeldGrid& grid = UpdatedGrid(false);
    while (MergeNearPointsCore(dTol, grid)) {
    }
}

bool NetworkWelder::RemoveFoldedCorner(Point2DEx* pNode, double dTol)
{
    return m_pNetwork && m_pNetwork->RemoveFoldedCorner(pNode, dTol);
}

bool NetworkWelder::RemoveFoldedCornersCore(double dTol)
{
    return m_pNetwork && m_pNetwork->RemoveFoldedCornersCore(dTol);
}

void NetworkWelder::RemoveFoldedCorners(double dTol)
{
    if (m_pNetwork)
        m_pNetwork->RemoveFoldedCorners(dTol);
}

void NetworkWelder::Weld(double dTol)
{
    MergeNearPoints(dTol, true);
    RemoveFoldedCorners(dTol);
}

}  // namespace ZQ
