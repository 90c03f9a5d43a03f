#pragma once
// Welds the points of one network: near points merge (through the cells of the network's grid, or one pair at a
// time without it) and folded corners are taken out. The sets of places weld their points through it.
#include "generation/Generation.h"

#include "geometry2d/regions/BiNearSet.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class NetworkMLine;
class Point2D;
class Point2DEx;
class WeldGrid;

class AFX_EXT_CLASS NetworkWelder {
public:
    explicit NetworkWelder(NetworkMLine* pNetwork = nullptr) : m_pNetwork(pNetwork) {}

    // With the grid: the pairs found cell by cell and across neighbouring cells, in the cells the network's grid
    // gives its current points (kept as the network's weld grid; the element grid is brought up to date, as
    // UpdateGrid does, but not read). Without: at most the first pair, in list order. True when any was found.
    bool CompileNearPoints(double dTol, BiNearSet<Point2D>& set, bool bUseGrid);
    // The first point after start within the tolerance of the point, as the pair (that point, the point).
    bool CompileNearPoints(double dTol, Point2D* pPoint, POSITION start, BiNearSet<Point2D>& set);
    // One round of merging; false when no pair was found. With the grid, the network's grid is brought up to
    // date first, and the search reads a compact copy of its cells.
    bool MergeNearPointsCore(double dTol, bool bUseGrid);
    void MergeNearPoints(double dTol, bool bUseGrid);
    // MergeNearPoints with the grid, for a network whose element grid no one reads (a network laid over borrowed
    // points for their weld alone): the weld's cells are those the element grid would have, which is not built.
    // The same pairs merge in the same order.
    void MergeNearPointsWithoutElementGrid(double dTol);
    bool RemoveFoldedCorner(Point2DEx* pNode, double dTol);
    bool RemoveFoldedCornersCore(double dTol);
    void RemoveFoldedCorners(double dTol);
    // Merges near points with the grid, then removes folded corners.
    void Weld(double dTol);

    NetworkMLine* m_pNetwork = nullptr;

private:
    // The network's grid brought up to date, as callers may read it, and the weld's compact copy of its cells
    // sized for the network's current points, which the search reads instead.
    WeldGrid& UpdatedGrid(bool bElementGrid = true);
    // One round of merging through the grid's cells, refilled with the current points.
    bool MergeNearPointsCore(double dTol, WeldGrid& grid);
    // Merges the second node into the first when both have layers and, with the grid, places or positions.
    bool MergePair(Point2D* pKeep, Point2D* pGone, bool bUseGrid);
};

}  // namespace ZQ
