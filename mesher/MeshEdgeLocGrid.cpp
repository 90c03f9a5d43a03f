#include "generation/Generation.h"

#include "mesher/MeshEdgeLocGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

// Parameter points seen in (v, u), where the front runs counter-clockwise and its inside lies to the left.
double Cross(const Point2D& o, const Point2D& a, const Point2D& b)
{
    return (a.Get(1) - o.Get(1)) * (b.Get(0) - o.Get(0)) - (a.Get(0) - o.Get(0)) * (b.Get(1) - o.Get(1));
}

double Direction(const Point2D& from, const Point2D& to)
{
    return std::atan2(to.Get(0) - from.Get(0), to.Get(1) - from.Get(1));
}

double Turn(double from, double to)
{
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    const double d = std::fmod(to - from, kTwoPi);
    return d < 0.0 ? d + kTwoPi : d;
}

bool ProperlyCross(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d)
{
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0));
}

}  // namespace

bool MeshEdgeLocGrid::LeavesInwards(POSITION from, const Point2D& to) const
{
    const Point2D& a = m_pFront->GetAt(from)->Par();
    const Point2D& p = m_pFront->GetPrevElem(from)->Par();
    const Point2D& n = m_pFront->GetNextElem(from)->Par();
    // The inside of the corner runs counter-clockwise from the edge to N to the edge back to P.
    const double dN = Direction(a, n);
    const double dSpan = Turn(dN, Direction(a, p));
    const double dTo = Turn(dN, Direction(a, to));
    constexpr double kAngleTol = 1e-9;
    return dTo > kAngleTol && dTo < dSpan - kAngleTol;
}

bool MeshEdgeLocGrid::IsBridge(POSITION a, POSITION b) const
{
    const Point2D& pa = m_pFront->GetAt(a)->Par();
    const Point2D& pb = m_pFront->GetAt(b)->Par();
    // Two stretches can come close across a notch of the outside, or with the front between them; a split
    // there would close either part through the outside and turn it inside out.
    if (!LeavesInwards(a, pb) || !LeavesInwards(b, pa))
        return false;
    // The front edges that could cross the bridge start or end at points registered in the cells of its ends
    // and middle: a bridge is shorter than a step, a cell two steps wide and points within half a cell of it.
    const Point2D mid(0.5 * (pa.Get(0) + pb.Get(0)), 0.5 * (pa.Get(1) + pb.Get(1)));
    for (const Point2D* at : {&pa, &pb, &mid}) {
        int i, j;
        GetCell(*at, i, j);
        for (POSITION q : m_cells[Index(i, j)]) {
            for (POSITION r : {m_pFront->GetPrevPosCyclic(q), m_pFront->GetNextPosCyclic(q)}) {
                if (q == a || q == b || r == a || r == b)
                    continue;
                if (ProperlyCross(pa, pb, m_pFront->GetAt(q)->Par(), m_pFront->GetAt(r)->Par()))
                    return false;
            }
        }
    }
    return true;
}

bool MeshEdgeLocGrid::FindCollision(POSITION pos, double dStep)
{
    if (m_cells.empty() || m_pFront->GetCount() <= 2 * kStretch + 2)
        return false;
    const MeshEdgePoint* x = m_pFront->GetAt(pos);
    int i, j;
    GetCell(x->Par(), i, j);
    std::vector<std::pair<double, POSITION>> near;
    for (POSITION other : m_cells[Index(i, j)]) {
        if (other == pos || SameStretch(pos, other))
            continue;
        const double d = m_pFront->GetAt(other)->GetPoint().Dist(x->GetPoint());
        if (d < dStep && d > kTol)
            near.emplace_back(d, other);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [d, other] : near) {
        if (!IsBridge(other, pos))
            continue;
        m_collision[0] = other;
        m_collision[1] = pos;
        return true;
    }
    return false;
}

}  // namespace ZQ
