#include "generation/Generation.h"

#include "geometry2d/networks/NetworkWelder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/GridElem.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

Point2D* PointOf(Elemt* pElem) { return dynamic_cast<Point2D*>(pElem); }

// Every pair of points within the tolerance, each offered once to the sink as (later, earlier, distance): the
// pairs inside a cell and those between a cell and the neighbouring cells after it (in Increment order). The
// grid's own search offers only the first pair inside each cell, which costs a round of merging per further pair
// and misses pairs astride a cell boundary. The earlier point of every pair lies in the cell being searched;
// once its pairs are offered, cellDone is called, and from then on the search reads neither that cell nor any
// cell before it, so cellDone may take that cell's points out of the grid.
//
// A neighbouring cell is read only for the points that lie within reach of the border it shares: on a large grid
// almost every point is far from its cell's borders, and reading the neighbours' lists for it would be a cache
// miss for each, so that the search would slow down faster than the network grows. The pairs and their order are
// those of visiting every neighbour.
template <class Sink, class CellDone>
bool ForEachPairAcrossCells(GridElem& grid, double dTol, Sink&& sink, CellDone&& cellDone)
{
    int nReach[2] = {};
    double dStep[2] = {};
    double dBorderReach[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        dStep[axis] = grid.GetBoxSize(axis);
        nReach[axis] = std::clamp(static_cast<int>(std::ceil(dTol / std::max(dStep[axis], 1e-300))), 1, 4);
        // A point lies in its cell within the grid's own tolerance of the knots and the rounding of their
        // coordinates.
        const RangeR1& range = grid.m_range[axis];
        dBorderReach[axis] = dTol + 2 * zTolerance +
                             16 * std::numeric_limits<double>::epsilon() *
                                 (std::fabs(range.GetMin()) + std::fabs(range.GetMax()) + dTol);
    }
    // Beyond one cell of reach every neighbour is read for every point.
    const bool bFilter = nReach[0] == 1 && nReach[1] == 1 && dBorderReach[0] < dStep[0] &&
                         dBorderReach[1] < dStep[1];
    // A point of the cell, cast once, with the borders it lies near: the lower and upper in x and the upper in
    // y (the neighbours searched lie after the cell).
    struct CellPoint {
        Point2D* m_pPoint;
        bool m_bNearLowX;
        bool m_bNearHighX;
        bool m_bNearHighY;
    };
    std::vector<CellPoint> points;
    bool bFound = false;
    NPair index;
    do {
        GridRectElem* pCell = grid.Get(index[0], index[1]);
        if (!pCell || !pCell->m_pList)
            continue;
        points.clear();
        for (POSITION pos = pCell->GetHeadPosition(); pos;) {
            Point2D* p = PointOf(pCell->m_pList->GetNext(pos));
            if (!p)
                continue;
            if (!bFilter) {
                points.push_back({p, true, true, true});
                continue;
            }
            points.push_back({p, p->m_x - grid.GetKnot(0, index[0]) <= dBorderReach[0],
                              grid.GetKnot(0, index[0] + 1) - p->m_x <= dBorderReach[0],
                              grid.GetKnot(1, index[1] + 1) - p->m_y <= dBorderReach[1]});
        }
        for (int di = -nReach[0]; di <= nReach[0]; ++di) {
            for (int dj = -nReach[1]; dj <= nReach[1]; ++dj) {
                // Each unordered pair of cells once: the neighbour comes later in x-first order.
                if (dj < 0 || (dj == 0 && di < 0))
                    continue;
                const bool bSame = di == 0 && dj == 0;
                GridRectElem* pOther = bSame ? pCell : nullptr;
                for (size_t k = 0; k < points.size(); ++k) {
                    const CellPoint& c = points[k];
                    if ((di < 0 && !c.m_bNearLowX) || (di > 0 && !c.m_bNearHighX) || (dj > 0 && !c.m_bNearHighY))
                        continue;
                    if (!pOther) {
                        pOther = grid.Get(index[0] + di, index[1] + dj);
                        if (!pOther || !pOther->m_pList)
                            break;
                    }
                    Point2D* p = c.m_pPoint;
                    if (bSame) {
                        // Inside one cell, the points after p.
                        for (size_t m = k + 1; m < points.size(); ++m) {
                            Point2D* q = points[m].m_pPoint;
                            const double d = p->Dist(q);
                            if (d <= dTol) {
                                sink(q, p, d);
                                bFound = true;
                            }
                        }
                        continue;
                    }
                    for (POSITION posQ = pOther->GetHeadPosition(); posQ;) {
                        Point2D* q = PointOf(pOther->m_pList->GetNext(posQ));
                        if (!q)
                            continue;
                        const double d = p->Dist(q);
                        if (d <= dTol) {
                            sink(q, p, d);
                            bFound = true;
                        }
                    }
                }
            }
        }
        cellDone();
    } while (grid.Increment(index));
    return bFound;
}

// The network's grid brought up to date, or null when it has no cells.
GridElem* UpdatedGrid(NetworkMLine& network)
{
    network.UpdateGrid();
    GridElem* pGrid = network.GetGrid();
    return pGrid && pGrid->GetDim(0) > 0 && pGrid->GetDim(1) > 0 ? pGrid : nullptr;
}

}  // namespace

bool NetworkWelder::CompileNearPoints(double dTol, BiNearSet<Point2D>& set, bool bUseGrid)
{
    if (!m_pNetwork)
        return false;
    if (bUseGrid) {
        GridElem* pGrid = UpdatedGrid(*m_pNetwork);
        return pGrid && ForEachPairAcrossCells(
                            *pGrid, dTol, [&set](Point2D* p, Point2D* q, double d) { set.AddPair(p, q, d); }, [] {});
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
    bool bMerged = false;
    if (bUseGrid) {
        GridElem* pGrid = UpdatedGrid(*m_pNetwork);
        if (!pGrid)
            return false;
        // Every point but one may merge away.
        m_pNetwork->ReserveRetiredPoints(static_cast<size_t>(m_pNetwork->GetPointCount()));
        // The pairs of a cell merge as soon as the cell is searched, while its points are still in the cache:
        // the pairs and their order are those of collecting every pair first, as no search reads the cell again.
        std::vector<std::pair<Point2D*, Point2D*>> cellPairs;
        return ForEachPairAcrossCells(
                   *pGrid, dTol, [&cellPairs](Point2D* p, Point2D* q, double) { cellPairs.emplace_back(p, q); },
                   [&] {
                       for (const auto& [pKeep, pGone] : cellPairs)
                           bMerged |= MergePair(pKeep, pGone, true);
                       cellPairs.clear();
                   }) &&
               bMerged;
    }
    BiNearSet<Point2D> set;
    if (!CompileNearPoints(dTol, set, false))
        return false;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        const QVPair<Point2D>* pPair = set.GetNext(pos);
        bMerged |= MergePair(pPair->m_pFirst, pPair->m_pSecond, false);
    }
    // A round that found pairs it could not merge would find them again: the merging ends there.
    return bMerged;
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
    while (MergeNearPointsCore(dTol, bUseGrid)) {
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
