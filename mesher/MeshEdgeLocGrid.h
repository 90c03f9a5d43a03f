#pragma once
// The localisation grid of an advancing front (MeshEdge) over the cell's unit parameter square: every grid
// cell lists the front positions whose parameter lies within half a cell of it, so that a new point is
// compared only with the points of its own cell. Two points of different stretches of the front closer than
// the step make the collision pair at which the front splits.
//
// Rows run along u, columns along v. With a collapsed side 0 (first joined edge) the whole first row is one
// cell, with a collapsed side 2 the last row.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class MeshEdge;
class Point2D;

class AFX_EXT_CLASS MeshEdgeLocGrid {
public:
    static constexpr double kTol = 1e-10;
    // Points within this many front positions of each other belong to one stretch and never collide.
    static constexpr int kStretch = 3;

    explicit MeshEdgeLocGrid(MeshEdge* pFront) : m_pFront(pFront) {}
    MeshEdgeLocGrid(const MeshEdgeLocGrid&) = delete;
    MeshEdgeLocGrid& operator=(const MeshEdgeLocGrid&) = delete;

    // rows x columns, all cells empty.
    void SetSize(int nRows, int nCols);
    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    void SetJoined(bool bFirst, bool bSecond)
    {
        m_bJoined[0] = bFirst;
        m_bJoined[1] = bSecond;
    }
    bool IsJoined(bool bFirst) const { return m_bJoined[bFirst ? 0 : 1]; }

    // The cell of a parameter point (u = 1 and v = 1 belong to the last row and column).
    void GetCell(const Point2D& par, int& i, int& j) const;
    // [u0, u1] x [v0, v1] of cell (i, j); a joined row spans v from 0 to 1.
    void GetCellRect(int i, int j, double& u0, double& u1, double& v0, double& v1) const;
    double GetCellSize() const;

    // Registers the front point at pos in every cell within half a cell of its parameter.
    void Insert(POSITION pos);
    void Remove(POSITION pos);
    // Empties every cell and forgets the collision pair.
    void Reset();
    int GetCellCount(int i, int j) const { return static_cast<int>(m_cells[Index(i, j)].size()); }

    // Looks for the closest point of another stretch closer than dStep (3D) to the point at pos that the front
    // can be split at (IsBridge); true and the pair (that point, pos) when found.
    bool FindCollision(POSITION pos, double dStep);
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
    // The direction from the point at pos to the parameter point lies strictly inside the front's corner there.
    bool LeavesInwards(POSITION pos, const Point2D& to) const;
    size_t Index(int i, int j) const { return static_cast<size_t>(i) * m_nCols + j; }
    bool IsJoinedRow(int i) const { return (m_bJoined[0] && i == 0) || (m_bJoined[1] && i == m_nRows - 1); }
    template <class F>
    void ForCellsNear(const Point2D& par, F f) const;
    bool SameStretch(POSITION a, POSITION b) const;

    MeshEdge* m_pFront;
    int m_nRows = 0;
    int m_nCols = 0;
    bool m_bJoined[2] = {false, false};
    std::vector<std::vector<POSITION>> m_cells;
    POSITION m_collision[2] = {nullptr, nullptr};
};

}  // namespace ZQ
