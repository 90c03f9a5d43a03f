#include "generation/Generation.h"

#include "mesher/base/MeshEdgeLocGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/Point2D.h"
#include "mesher/base/MeshEdge.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void MeshEdgeLocGrid::SetSize(int nRows, int nCols)
{
    // A smaller grid keeps the cell array: every cell is emptied before and after, so no list of runs is left
    // behind in a cell the grid no longer reaches.
    ForEachCell([&](MeshEdgeLocal& c) { c.SetEmpty(m_pFront); });
    SetDimensions(std::max(0, nRows), std::max(0, nCols));
    Reset();
}

void MeshEdgeLocGrid::Reset()
{
    ForEachCell([&](MeshEdgeLocal& c) { c.SetEmpty(m_pFront); });
    ClearCollision();
    ++m_nChanges;
}

void MeshEdgeLocGrid::GetCell(const Point2D& par, int& i, int& j) const
{
    const double u = par.Get(0), v = par.Get(1);
    i = std::fabs(u - 1.0) < kTol ? m_nRows - 1 : zStickyFloor(m_nRows * u);
    j = std::fabs(v - 1.0) < kTol ? m_nCols - 1 : zStickyFloor(m_nCols * v);
    i = std::clamp(i, 0, std::max(0, m_nRows - 1));
    j = std::clamp(j, 0, std::max(0, m_nCols - 1));
    if (m_bJoined[0] && (u < 1.0 / m_nRows || (m_nRows == 1 && std::fabs(u - 1.0) < kTol))) {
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

namespace {

double DistToRect(const Point2D& p, double u0, double u1, double v0, double v1)
{
    const double du = std::max({u0 - p.Get(0), 0.0, p.Get(0) - u1});
    const double dv = std::max({v0 - p.Get(1), 0.0, p.Get(1) - v1});
    return std::hypot(du, dv);
}

}  // namespace

bool MeshEdgeLocGrid::IsInside(int i, int j, const Point2D& par) const
{
    double u0, u1, v0, v1;
    GetCellRect(i, j, u0, u1, v0, v1);
    const double d = DistToRect(par, u0, u1, v0, v1);
    if (IsJoinedRow(i))
        return d < kTol && par.Get(0) >= u0 - kTol && par.Get(0) <= u1 + kTol;
    if (d > kInsideTol)
        return false;
    if (i < m_nRows - 1 && par.Get(0) > u1 - kInsideTol)
        return false;
    if (j < m_nCols - 1 && par.Get(1) > v1 - kInsideTol)
        return false;
    return true;
}

bool MeshEdgeLocGrid::IsSameCell(POSITION a, POSITION b) const
{
    return IsSameCell(a, m_pFront->GetAt(b)->Par());
}

bool MeshEdgeLocGrid::IsSameCell(POSITION a, const Point2D& par) const
{
    int i, j, k, l;
    GetCell(m_pFront->GetAt(a)->Par(), i, j);
    GetCell(par, k, l);
    return i == k && j == l;
}

bool MeshEdgeLocGrid::IsInJoinedBand(POSITION pos) const
{
    if (m_nRows < 1)
        return false;
    const double u = m_pFront->GetAt(pos)->Par().Get(0);
    return (m_bJoined[0] && u < kJoinedBand) || (m_bJoined[1] && u > 1.0 - kJoinedBand);
}

bool MeshEdgeLocGrid::IsNear(int i, int j, const Point2D& par) const
{
    double u0, u1, v0, v1;
    GetCellRect(i, j, u0, u1, v0, v1);
    return DistToRect(par, u0, u1, v0, v1) <= 0.5 * GetCellSize();
}

template <class F>
void MeshEdgeLocGrid::ForCellsNear(const Point2D& par, F f) const
{
    if (!HasCells())
        return;
    const double h = 0.5 * GetCellSize();
    const auto index = [](double x, int n) { return std::clamp(static_cast<int>(std::floor(x * n)), 0, n - 1); };
    const int i0 = index(par.Get(0) - h, m_nRows), i1 = index(par.Get(0) + h, m_nRows);
    const int j0 = index(par.Get(1) - h, m_nCols), j1 = index(par.Get(1) + h, m_nCols);
    for (int i = i0; i <= i1; ++i) {
        // A joined row is one cell, (i, 0).
        const int jFirst = IsJoinedRow(i) ? 0 : j0, jLast = IsJoinedRow(i) ? 0 : j1;
        for (int j = jFirst; j <= jLast; ++j)
            if (IsNear(i, j, par))
                f(i, j);
    }
}

void MeshEdgeLocGrid::GetExtent(int i, int j, POSITION pos, POSITION& first, POSITION& last) const
{
    const int n = static_cast<int>(m_pFront->GetCount());
    first = last = pos;
    int k = 1;
    for (POSITION p = m_pFront->GetPrevPosCyclic(pos); k < n && IsNear(i, j, m_pFront->GetAt(p)->Par());
         p = m_pFront->GetPrevPosCyclic(p), ++k)
        first = p;
    // k counts the points taken: a run round the whole front stops where it started.
    for (POSITION p = m_pFront->GetNextPosCyclic(pos); k < n && IsNear(i, j, m_pFront->GetAt(p)->Par());
         p = m_pFront->GetNextPosCyclic(p), ++k)
        last = p;
}

int MeshEdgeLocGrid::FindRun(int i, int j, POSITION pos) const
{
    const MeshEdgeLocal& cell = m_pData[Index(i, j)];
    for (int k = 0; k < cell.GetRunCount(); ++k)
        if (RunCovers(i, j, cell.GetRunRep(k), pos))
            return k;
    return -1;
}

MLineStrip& MeshEdgeLocGrid::GetRunStrip(int i, int j, int k)
{
    MeshEdgeLocalEx* pRun = Elem(i, j).GetRun(k);
    if (!pRun->IsStripCurrent(m_nChanges)) {
        POSITION first, last;
        GetExtent(i, j, pRun->GetRepPos(), first, last);
        m_pFront->GetParamStrip(first, last, pRun->GetStrip());
        pRun->SetStripCurrent(m_nChanges);
    }
    return pRun->GetStrip();
}

bool MeshEdgeLocGrid::RunCovers(int i, int j, POSITION rep, POSITION pos) const
{
    if (rep == pos)
        return true;
    POSITION first, last;
    GetExtent(i, j, rep, first, last);
    for (POSITION p = first;; p = m_pFront->GetNextPosCyclic(p)) {
        if (p == pos)
            return true;
        if (p == last)
            return false;
    }
}

std::vector<POSITION> MeshEdgeLocGrid::GetRunOf(int i, int j, POSITION pos) const
{
    std::vector<POSITION> run;
    const int k = FindRun(i, j, pos);
    if (k < 0)
        return run;
    POSITION first, last;
    GetExtent(i, j, m_pData[Index(i, j)].GetRunRep(k), first, last);
    for (POSITION p = first;; p = m_pFront->GetNextPosCyclic(p)) {
        run.push_back(p);
        if (p == last)
            break;
    }
    return run;
}

void MeshEdgeLocGrid::Normalise(int i, int j)
{
    MeshEdgeLocal& cell = Elem(i, j);
    if (cell.GetRunCount() == 0)
        return;
    MeshEdgeLocalBox box(cell, i, j);
    for (int k = 0; k < box.GetRunCount();) {
        if (!IsNear(i, j, m_pFront->GetAt(box.GetRunRep(k))->Par()))
            box.RemoveRun(k, m_pFront);
        else
            ++k;
    }
    for (int a = 0; a < box.GetRunCount(); ++a)
        for (int b = a + 1; b < box.GetRunCount();) {
            if (RunCovers(i, j, box.GetRunRep(a), box.GetRunRep(b)))
                box.RemoveRun(b, m_pFront);
            else
                ++b;
        }
    box.Store(cell);
}

void MeshEdgeLocGrid::Insert(POSITION pos)
{
    ++m_nChanges;
    const Point2D& par = m_pFront->GetAt(pos)->Par();
    ForCellsNear(par, [&](int i, int j) {
        Normalise(i, j);
        // A cell that knows one run still opens a second one for a stretch that run does not cover: ignoring
        // it would hide every collision in the cell.
        if (FindRun(i, j, pos) >= 0)
            return;
        MeshEdgeLocal& cell = Elem(i, j);
        MeshEdgeLocalBox box(cell, i, j);
        box.AddRun(pos, m_pFront);
        box.Store(cell);
    });
}

void MeshEdgeLocGrid::Remove(POSITION pos)
{
    if (m_collision[0] == pos || m_collision[1] == pos)
        ClearCollision();
    ++m_nChanges;
    if (!HasCells())
        return;
    const Point2D& par = m_pFront->GetAt(pos)->Par();
    const POSITION prev = m_pFront->GetPrevPosCyclic(pos), next = m_pFront->GetNextPosCyclic(pos);
    ForCellsNear(par, [&](int i, int j) {
        MeshEdgeLocal& cell = Elem(i, j);
        int k = 0;
        while (k < cell.GetRunCount() && cell.GetRunRep(k) != pos)
            ++k;
        if (k == cell.GetRunCount())
            return;
        // The run's other points are consecutive around pos: a neighbour in range stands for it, unless it
        // represents a run of its own already.
        POSITION heir = nullptr;
        if (prev != pos && IsNear(i, j, m_pFront->GetAt(prev)->Par()))
            heir = prev;
        else if (next != pos && IsNear(i, j, m_pFront->GetAt(next)->Par()))
            heir = next;
        for (int l = 0; heir && l < cell.GetRunCount(); ++l)
            if (cell.GetRunRep(l) == heir)
                heir = nullptr;
        MeshEdgeLocalBox box(cell, i, j);
        if (heir)
            box.SetRunRep(k, heir);
        else
            box.RemoveRun(k, m_pFront);
        box.Store(cell);
    });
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
    // The front edges that could cross the bridge have a point in a run of the cells of its ends and middle:
    // a bridge is shorter than a step, a cell two steps wide and a run reaches half a cell beyond it.
    const Point2D mid(0.5 * (pa.Get(0) + pb.Get(0)), 0.5 * (pa.Get(1) + pb.Get(1)));
    for (const Point2D* at : {&pa, &pb, &mid}) {
        int i, j;
        GetCell(*at, i, j);
        const MeshEdgeLocal& cell = m_pData[Index(i, j)];
        for (int k = 0; k < cell.GetRunCount(); ++k) {
            POSITION first, last;
            GetExtent(i, j, cell.GetRunRep(k), first, last);
            for (POSITION q = first;; q = m_pFront->GetNextPosCyclic(q)) {
                for (POSITION r : {m_pFront->GetPrevPosCyclic(q), m_pFront->GetNextPosCyclic(q)}) {
                    if (q == a || q == b || r == a || r == b)
                        continue;
                    if (ProperlyCross(pa, pb, m_pFront->GetAt(q)->Par(), m_pFront->GetAt(r)->Par()))
                        return false;
                }
                if (q == last)
                    break;
            }
        }
    }
    return true;
}

bool MeshEdgeLocGrid::PullBack(POSITION pos, const std::vector<POSITION>& run)
{
    const POSITION pred = m_pFront->GetPrevPosCyclic(pos);
    const Point2D x = m_pFront->GetAt(pos)->Par(), p = m_pFront->GetAt(pred)->Par();
    // The run's stretch, one point longer at each end.
    std::vector<POSITION> stretch;
    stretch.push_back(m_pFront->GetPrevPosCyclic(run.front()));
    stretch.insert(stretch.end(), run.begin(), run.end());
    stretch.push_back(m_pFront->GetNextPosCyclic(run.back()));
    double tBest = 2.0;
    for (size_t k = 0; k + 1 < stretch.size(); ++k) {
        const POSITION c = stretch[k], d = stretch[k + 1];
        if (c == pos || d == pos || c == pred || d == pred)
            continue;
        const Point2D &pc = m_pFront->GetAt(c)->Par(), &pd = m_pFront->GetAt(d)->Par();
        if (!ProperlyCross(x, p, pc, pd))
            continue;
        // Where x -> p meets c -> d, as a fraction of x -> p.
        const double ex = p.Get(0) - x.Get(0), ey = p.Get(1) - x.Get(1);
        const double fx = pd.Get(0) - pc.Get(0), fy = pd.Get(1) - pc.Get(1);
        const double den = ex * fy - ey * fx;
        if (std::fabs(den) < kTol)
            continue;
        const double t = ((pc.Get(0) - x.Get(0)) * fy - (pc.Get(1) - x.Get(1)) * fx) / den;
        tBest = std::min(tBest, t);
    }
    if (tBest > 1.0)
        return false;
    // The crossing nearest the new point; the point moves back to the predecessor's side of it.
    const Point2D c(x.Get(0) + tBest * (p.Get(0) - x.Get(0)), x.Get(1) + tBest * (p.Get(1) - x.Get(1)));
    const Point2D moved(p.Get(0) + kPullBack * (c.Get(0) - p.Get(0)), p.Get(1) + kPullBack * (c.Get(1) - p.Get(1)));
    Remove(pos);
    m_pFront->FixupPoint(m_pFront->GetAt(pos), moved);
    Insert(pos);
    return true;
}

namespace {

// The front positions a run strip carries as its points' data, in front order.
std::vector<POSITION> StripPositions(MLineStrip& strip)
{
    std::vector<POSITION> out;
    auto& points = strip.GetConnectors();
    for (POSITION p = points.GetHeadPosition(); p;)
        out.push_back(reinterpret_cast<POSITION>(points.GetNext(p)->GetData()));
    return out;
}

}  // namespace

bool MeshEdgeLocGrid::FindCollision(POSITION pos, double dStep, bool bNewPoint)
{
    // A split needs a point on either side of the pair and leaves two fronts of three points at least.
    constexpr int kMinFront = 6;
    if (!HasCells() || m_pFront->GetCount() < kMinFront)
        return false;
    // The front changed since the last test: every cached run strip is rebuilt on first use.
    ++m_nChanges;
    struct Candidate {
        double d;
        POSITION a, b;
        std::vector<POSITION> run;
    };
    std::vector<Candidate> found;
    ForCellsNear(m_pFront->GetAt(pos)->Par(), [&](int i, int j) {
        Normalise(i, j);
        if (!Elem(i, j).IsMultiRun() || Elem(i, j).GetRunCount() < 2)
            return;
        const int kMine = FindRun(i, j, pos);
        if (kMine < 0)
            return;
        const std::vector<POSITION> mine = StripPositions(GetRunStrip(i, j, kMine));
        for (int k = 0; k < Elem(i, j).GetRunCount(); ++k) {
            if (k == kMine)
                continue;
            std::vector<POSITION> other = StripPositions(GetRunStrip(i, j, k));
            Candidate best{1e306, nullptr, nullptr, {}};
            for (POSITION a : other)
                for (POSITION b : mine) {
                    const double d = m_pFront->GetAt(a)->GetPoint().Dist(m_pFront->GetAt(b)->GetPoint());
                    if (d < best.d) {
                        best.d = d;
                        best.a = a;
                        best.b = b;
                    }
                }
            if (best.a) {
                best.run = std::move(other);
                found.push_back(std::move(best));
            }
        }
    });
    std::stable_sort(found.begin(), found.end(), [](const Candidate& l, const Candidate& r) { return l.d < r.d; });
    for (const Candidate& c : found) {
        if (c.d < kTol || c.d >= dStep)
            continue;
        if (m_pFront->ListCyclic<MeshEdgePoint>::GetStepCount(c.a, c.b) == kNoSplitSteps || m_pFront->ListCyclic<MeshEdgePoint>::GetStepCount(c.b, c.a) == kNoSplitSteps)
            continue;
        if (bNewPoint && PullBack(pos, c.run) && !IsBridge(c.a, c.b))
            continue;
        if (!IsBridge(c.a, c.b))
            continue;
        m_collision[0] = c.a;
        m_collision[1] = c.b;
        return true;
    }
    return false;
}

}  // namespace ZQ
