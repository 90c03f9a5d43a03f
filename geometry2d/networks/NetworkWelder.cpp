#include "generation/Generation.h"

#include "geometry2d/networks/NetworkWelder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/GridElem.h"

namespace ZQ {

namespace {

Point2D* PointOf(Elemt* pElem) { return dynamic_cast<Point2D*>(pElem); }

// Every pair of points within the tolerance, each offered once to the sink as (later, earlier, distance): the
// pairs inside a cell and those between a cell and the neighbouring cells after it (in Increment order). The
// grid's own search offers only the first pair inside each cell, which costs a round of merging per further pair
// and misses pairs astride a cell boundary.
template <class Sink>
bool ForEachPairAcrossCells(GridElem& grid, double dTol, Sink&& sink)
{
    const int nReach[2] = {
        std::clamp(static_cast<int>(std::ceil(dTol / std::max(grid.GetBoxSize(0), 1e-300))), 1, 4),
        std::clamp(static_cast<int>(std::ceil(dTol / std::max(grid.GetBoxSize(1), 1e-300))), 1, 4)};
    bool bFound = false;
    NPair index;
    do {
        GridRectElem* pCell = grid.Get(index[0], index[1]);
        if (!pCell || !pCell->m_pList)
            continue;
        for (int di = -nReach[0]; di <= nReach[0]; ++di) {
            for (int dj = -nReach[1]; dj <= nReach[1]; ++dj) {
                // Each unordered pair of cells once: the neighbour comes later in x-first order.
                if (dj < 0 || (dj == 0 && di < 0))
                    continue;
                const bool bSame = di == 0 && dj == 0;
                GridRectElem* pOther = bSame ? pCell : grid.Get(index[0] + di, index[1] + dj);
                if (!pOther || !pOther->m_pList)
                    continue;
                for (POSITION posP = pCell->GetHeadPosition(); posP;) {
                    Point2D* p = PointOf(pCell->m_pList->GetNext(posP));
                    if (!p)
                        continue;
                    // Inside one cell, the points after p.
                    for (POSITION posQ = bSame ? posP : pOther->GetHeadPosition(); posQ;) {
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
        return pGrid && ForEachPairAcrossCells(*pGrid, dTol, [&set](Point2D* p, Point2D* q, double d) {
                   set.AddPair(p, q, d);
               });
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
    // A large weld finds a pair per point: collected by value, they cost no allocation each.
    std::vector<std::pair<Point2D*, Point2D*>> pairs;
    if (bUseGrid) {
        GridElem* pGrid = UpdatedGrid(*m_pNetwork);
        if (!pGrid || !ForEachPairAcrossCells(*pGrid, dTol, [&pairs](Point2D* p, Point2D* q, double) {
                pairs.emplace_back(p, q);
            }))
            return false;
    } else {
        BiNearSet<Point2D> set;
        if (!CompileNearPoints(dTol, set, false))
            return false;
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            const QVPair<Point2D>* pPair = set.GetNext(pos);
            pairs.emplace_back(pPair->m_pFirst, pPair->m_pSecond);
        }
    }
    bool bMerged = false;
    for (const auto& [pKeep, pGone] : pairs) {
        const Point2DEx* pFirst = Point2DEx::GetEx(pKeep, false);
        const Point2DEx* pSecond = Point2DEx::GetEx(pGone, false);
        if (!pFirst || !pSecond)
            continue;
        // Places stand for the nodes of a set of places; other networks merge the nodes whose positions are
        // recorded.
        const bool bPlaces = pFirst->m_pPlace && pSecond->m_pPlace;
        if (bUseGrid && !bPlaces && !(pFirst->m_posInNetwork && pSecond->m_posInNetwork))
            continue;
        bMerged |= m_pNetwork->MergeNodes(pKeep, pGone);
    }
    // A round that found pairs it could not merge would find them again: the merging ends there.
    return bMerged;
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
