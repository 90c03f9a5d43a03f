#include "generation/Generation.h"

#include "mesher/MeshEdgeLocGrid.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/Point2D.h"
#include "mesher/MeshEdge.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void MeshEdgeLocGrid::SetSize(int nRows, int nCols)
{
    m_nRows = std::max(0, nRows);
    m_nCols = std::max(0, nCols);
    m_cells.assign(static_cast<size_t>(m_nRows) * m_nCols, {});
    ClearCollision();
}

void MeshEdgeLocGrid::Reset()
{
    for (auto& c : m_cells)
        c.clear();
    ClearCollision();
}

void MeshEdgeLocGrid::GetCell(const Point2D& par, int& i, int& j) const
{
    const double u = par.Get(0), v = par.Get(1);
    i = std::fabs(u - 1.0) < kTol ? m_nRows - 1 : zStickyFloor(m_nRows * u);
    j = std::fabs(v - 1.0) < kTol ? m_nCols - 1 : zStickyFloor(m_nCols * v);
    i = std::clamp(i, 0, std::max(0, m_nRows - 1));
    j = std::clamp(j, 0, std::max(0, m_nCols - 1));
    if (m_bJoined[0] && u < 1.0 / m_nRows) {
        i = 0;
        j = 0;
    } else if (m_bJoined[1] && u > 1.0 - 1.0 / m_nRows - kTol) {
        i = m_nRows - 1;
        j = 0;
    }
}

void MeshEdgeLocGrid::GetCellRect(int i, int j, double& u0, double& u1, double& v0, double& v1) const
{
    u0 = static_cast<double>(i) / m_nRows;
    u1 = static_cast<double>(i + 1) / m_nRows;
    if (IsJoinedRow(i)) {
        v0 = 0.0;
        v1 = 1.0;
    } else {
        v0 = static_cast<double>(j) / m_nCols;
        v1 = static_cast<double>(j + 1) / m_nCols;
    }
}

double MeshEdgeLocGrid::GetCellSize() const
{
    const int n = std::min(m_nRows, m_nCols);
    return n < 1 ? 1.0 : 1.0 / n;
}

template <class F>
void MeshEdgeLocGrid::ForCellsNear(const Point2D& par, F f) const
{
    if (m_cells.empty())
        return;
    const double h = 0.5 * GetCellSize();
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j) {
            if (IsJoinedRow(i) && j > 0)
                continue;
            double u0, u1, v0, v1;
            GetCellRect(i, j, u0, u1, v0, v1);
            const double du = std::max({u0 - par.Get(0), 0.0, par.Get(0) - u1});
            const double dv = std::max({v0 - par.Get(1), 0.0, par.Get(1) - v1});
            if (std::hypot(du, dv) <= h)
                f(i, j);
        }
}

void MeshEdgeLocGrid::Insert(POSITION pos)
{
    const Point2D& par = m_pFront->GetAt(pos)->Par();
    ForCellsNear(par, [&](int i, int j) {
        auto& c = m_cells[Index(i, j)];
        if (std::find(c.begin(), c.end(), pos) == c.end())
            c.push_back(pos);
    });
}

void MeshEdgeLocGrid::Remove(POSITION pos)
{
    // A point's parameter may have moved since it was inserted: every cell forgets it.
    for (auto& c : m_cells)
        c.erase(std::remove(c.begin(), c.end(), pos), c.end());
    if (m_collision[0] == pos || m_collision[1] == pos)
        ClearCollision();
}

bool MeshEdgeLocGrid::SameStretch(POSITION a, POSITION b) const
{
    POSITION fwd = a, bwd = a;
    for (int k = 0; k < kStretch; ++k) {
        fwd = m_pFront->GetNextPosCyclic(fwd);
        bwd = m_pFront->GetPrevPosCyclic(bwd);
        if (fwd == b || bwd == b)
            return true;
    }
    return false;
}

bool MeshEdgeLocGrid::FindCollision(POSITION pos, double dStep)
{
    if (m_cells.empty() || m_pFront->GetCount() <= 2 * kStretch + 2)
        return false;
    const MeshEdgePoint* x = m_pFront->GetAt(pos);
    int i, j;
    GetCell(x->Par(), i, j);
    double dBest = dStep;
    POSITION best = nullptr;
    for (POSITION other : m_cells[Index(i, j)]) {
        if (other == pos || SameStretch(pos, other))
            continue;
        const double d = m_pFront->GetAt(other)->GetPoint().Dist(x->GetPoint());
        if (d < dBest && d > kTol) {
            dBest = d;
            best = other;
        }
    }
    if (!best)
        return false;
    m_collision[0] = best;
    m_collision[1] = pos;
    return true;
}

}  // namespace ZQ
