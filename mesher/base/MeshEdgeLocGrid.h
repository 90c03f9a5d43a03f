#pragma once
// The localisation grid of an advancing front (MeshEdge) over the cell's unit parameter square. Every grid cell
// knows the runs of the front that pass through it: the maximal stretches of consecutive front points whose
// parameters lie within half a cell of the cell's rectangle, each known by one of its points (its
// representative). Only runs sharing a grid cell are compared; two runs closer than the step make the
// collision pair at which the front splits.
//
// Rows run along u, columns along v. With a collapsed side 0 (first joined edge) the whole first row is one
// cell, with a collapsed side 2 the last row.
//
// The front keeps the runs current: a point leaving the front is taken out (Remove) while it is still in the
// front, and the points a step touched are registered again (Insert), which opens a run for every stretch no
// run of a cell covers yet, and so also for a stretch that a step cut off an old run.
//
// The cells are MeshEdgeLocal (empty, one run, or a list of runs); a run of a multi-run cell caches its
// parameter strip for the collision test.
#include "generation/Generation.h"

#include <cstdint>
#include <vector>

#include "mesher/base/LocalisGrid.h"
#include "mesher/base/MeshEdgeLocal.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class MeshEdge;
class Point2D;

class AFX_EXT_CLASS MeshEdgeLocGrid : public LocalisGrid<MeshEdgeLocal> {
public:
    static constexpr double kTol = 1e-10;
    // A point lies in a cell's rectangle within this (10 x 1e-10).
    static constexpr double kInsideTol = 1e-9;
    // Points exactly this many front positions apart never collide: splitting there leaves a single triangle.
    static constexpr int kNoSplitSteps = 2;
    // A new point that crossed another run moves back to this fraction of the way to the crossing.
    static constexpr double kPullBack = 0.8;
    // The joined band: u below this with the first joined edge, above 1 - this with the second.
    static constexpr double kJoinedBand = 0.2;

    explicit MeshEdgeLocGrid(MeshEdge* pFront) : m_pFront(pFront) {}
    ~MeshEdgeLocGrid() override = default;
    MeshEdgeLocGrid(const MeshEdgeLocGrid&) = delete;
    MeshEdgeLocGrid& operator=(const MeshEdgeLocGrid&) = delete;

    // rows x columns, all cells empty.
    void SetSize(int nRows, int nCols);
    void SetJoined(bool bFirst, bool bSecond)
    {
        m_bJoined[0] = bFirst;
        m_bJoined[1] = bSecond;
    }
    bool IsJoined(bool bFirst) const { return m_bJoined[bFirst ? 0 : 1]; }

    // The cell of a parameter point (u = 1 and v = 1 belong to the last row and column).
    void GetCell(const Point2D& par, int& i, int& j) const override;
    // [u0, u1] x [v0, v1] of cell (i, j); a joined row spans v from 0 to 1.
    void GetCellRect(int i, int j, double& u0, double& u1, double& v0, double& v1) const override;
    double GetCellSize() const;
    // The point lies in the cell: within 1e-9 of its rectangle, except on the upper u (v) boundary of a row
    // (column) that has a next one, which belongs to the next cell.
    bool IsInside(int i, int j, const Point2D& par) const;
    bool IsSameCell(POSITION a, POSITION b) const;
    bool IsSameCell(POSITION a, const Point2D& par) const;
    // The front point lies in the joined band of a collapsed side.
    bool IsInJoinedBand(POSITION pos) const;

    // Registers the front point at pos in every cell within half a cell of its parameter: a cell none of whose
    // runs covers the point gets a new run with the point as its representative. Runs that turned out to be
    // one stretch are merged first.
    void Insert(POSITION pos);
    // The point at pos is about to leave the front (it is still in it): where it represents a run, another
    // point of the run within half a cell takes over, or the run goes.
    void Remove(POSITION pos);
    // Empties every cell and forgets the collision pair.
    void Reset();
    int GetRunCount(int i, int j) const { return m_pData[Index(i, j)].GetRunCount(); }
    // The positions of the run that pos belongs to in cell (i, j), in front order; empty when none.
    std::vector<POSITION> GetRunOf(int i, int j, POSITION pos) const;

    // Compares the run of the point at pos with the other runs of its cells: the closest pair of points of
    // two runs closer than dStep (3D) that the front can be split at (IsBridge) becomes the collision pair
    // (the other run's point, the point of pos's run); true when found. A new point (bNewPoint) whose edge to
    // its predecessor crosses the other run is first moved back across it.
    bool FindCollision(POSITION pos, double dStep, bool bNewPoint = false);
    POSITION GetCollisionA() const { return m_collision[0]; }
    POSITION GetCollisionB() const { return m_collision[1]; }
    void ClearCollision() { m_collision[0] = m_collision[1] = nullptr; }
    void SetCollision(POSITION a, POSITION b)
    {
        m_collision[0] = a;
        m_collision[1] = b;
    }
    bool HasCollision() const { return m_collision[0] && m_collision[1]; }

    // The segment between the points at a and b (parameter plane) runs inside the front from both ends and
    // crosses no front edge near it: splitting the front there leaves two fronts in the front's own sense.
    bool IsBridge(POSITION a, POSITION b) const;

private:
    bool HasCells() const { return m_nRows > 0 && m_nCols > 0; }
    // Run k of the multi-run cell (i, j) as a parameter strip, rebuilt when it is not current.
    MLineStrip& GetRunStrip(int i, int j, int k);
    // The index of the run of cell (i, j) that covers pos, -1 when none.
    int FindRun(int i, int j, POSITION pos) const;

    // The direction from the point at pos to the parameter point lies strictly inside the front's corner there.
    bool LeavesInwards(POSITION pos, const Point2D& to) const;
    size_t Index(int i, int j) const { return static_cast<size_t>(i) * m_nCols + j; }
    bool IsJoinedRow(int i) const { return (m_bJoined[0] && i == 0) || (m_bJoined[1] && i == m_nRows - 1); }
    // Calls f(i, j) for every cell within half a cell of the parameter point.
    template <class F>
    void ForCellsNear(const Point2D& par, F f) const;
    bool IsNear(int i, int j, const Point2D& par) const;
    // The run through pos in cell (i, j) (pos itself in range), walked backwards and forwards from it.
    void GetExtent(int i, int j, POSITION pos, POSITION& first, POSITION& last) const;
    bool RunCovers(int i, int j, POSITION rep, POSITION pos) const;
    // Drops runs whose representative left the cell's range and merges runs that are one stretch.
    void Normalise(int i, int j);
    // The new point at pos crossed the run: moves it back.
    bool PullBack(POSITION pos, const std::vector<POSITION>& run);

    POSITION m_collision[2] = {nullptr, nullptr};
    MeshEdge* m_pFront;
    bool m_bJoined[2] = {false, false};
    // Counts the changes of the grid; a cached run strip is current only for the count it was built at.
    std::uint64_t m_nChanges = 0;
};

}  // namespace ZQ
