#include "generation/Generation.h"

#include "geometry2d/networks/NetworkPointIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

static_assert(NetworkPointIndex::kMinCell >= zTolerance, "points within the tolerance lie in neighbouring cells");
// A crowded cell's points are spread over at most a ninth of it each: its finer grid's cells are at most an eighth
// as wide.
static_assert(NetworkPointIndex::kCrowdedCount + 1 >= NetworkPointIndex::kSplitFactor);

namespace {

// Point2D::DistMax from (px, py) below the tolerance, without a point made for (x, y): making one takes a stamp.
bool IsWithinTolerance(double px, double py, double x, double y)
{
    return std::max(std::fabs(x - px), std::fabs(y - py)) < zTolerance;
}

// Whether the coordinate is the one recorded, bit for bit: a NaN recorded is still there.
bool IsSame(double recorded, double now)
{
    return std::bit_cast<std::uint64_t>(recorded) == std::bit_cast<std::uint64_t>(now);
}

// The last stamp of the process; the legacy generation has none.
DWORD LastStamp()
{
#if ZQ_LEGACY
    return 0;
#else
    return ModifiableMin::GetLastStamp();
#endif
}

std::size_t HashOf(std::size_t nGrid, std::int64_t i, std::int64_t j)
{
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j) ^
                      static_cast<std::uint64_t>(nGrid) * 0xD6E8FEB86659FD93ull;
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// Cells per unit for cells a power of two wide, as narrow as they may be for points spaced by the spread and a
// grid reaching the magnitude dMagnitude 2^nScale: not below kMinCell nor the magnitude over kCellsPerMagnitude.
// The magnitude comes in two parts as it may lie beyond the largest double (a cell's corner near it); the width
// for it does not.
double CellsPerUnitFor(double dSpread, double dMagnitude, int nScale = 0)
{
    const double dWidth = std::max({NetworkPointIndex::kMinCell, dSpread,
                                    std::ldexp(dMagnitude / NetworkPointIndex::kCellsPerMagnitude, nScale)});
    int nExponent = 0;
    // dWidth is m 2^e with m in [0.5, 1): the power of two not below it is 2^(e-1) when m is 0.5, else 2^e.
    const double dMantissa = std::frexp(dWidth, &nExponent);
    return std::ldexp(1.0, dMantissa == 0.5 ? 1 - nExponent : -nExponent);
}

}  // namespace

NetworkPointIndex::Box NetworkPointIndex::Box::Empty()
{
    constexpr double dMax = std::numeric_limits<double>::max();
    return {{dMax, dMax}, {-dMax, -dMax}};
}

void NetworkPointIndex::Box::Include(double x, double y)
{
    dMin[0] = std::min(dMin[0], x);
    dMax[0] = std::max(dMax[0], x);
    dMin[1] = std::min(dMin[1], y);
    dMax[1] = std::max(dMax[1], y);
}

bool NetworkPointIndex::Box::Reaches(double x, double y) const
{
    // Rounding is monotonic: a point at or beyond a side of the box differs from the place by no less, as
    // computed, than the side does.
    return dMin[0] - x < zTolerance && x - dMax[0] < zTolerance && dMin[1] - y < zTolerance &&
           y - dMax[1] < zTolerance;
}

double NetworkPointIndex::Box::GetExtent() const { return std::max(dMax[0] - dMin[0], dMax[1] - dMin[1]); }

Point2D* NetworkPointIndex::Find(const VersionedPtrList& points, double x, double y)
{
    BringUpToDate(points);
    std::size_t nBest = kNone;
    if (!Search(0, x, y, nBest)) {
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            auto* pPoint = static_cast<Point2D*>(points.GetNext(pos));
            if (IsWithinTolerance(pPoint->m_x, pPoint->m_y, x, y))
                return pPoint;
        }
        return nullptr;
    }
    for (const std::size_t k : m_others)
        nBest = Earlier(nBest, k, x, y);
    return nBest == kNone ? nullptr : m_entries[nBest].pPoint;
}

void NetworkPointIndex::Append(const VersionedPtrList& points, Point2D* pPoint)
{
    if (!m_bBuilt || m_nVersion + 1 != points.GetVersion())
        return;
    const Entry& entry = m_entries.emplace_back(Entry{pPoint, pPoint->m_x, pPoint->m_y, kNone});
    if (std::isfinite(entry.x) && std::isfinite(entry.y))
        m_box.Include(entry.x, entry.y);
    if (const std::size_t nCell = Insert(0, m_entries.size() - 1); nCell != kNone) {
        if (const Cell& cell = m_cells[nCell]; cell.nGrid != 0) {
            ++m_nDeep;
            m_nDeepExponents += std::ilogb(m_grids[cell.nGrid].dCellsPerUnit);
        }
        Refine(nCell);
    }
    m_nVersion = points.GetVersion();
    // The only stamp since the query is the new point's.
    m_nStamp = LastStamp();
    if (m_nSizedCount < kMinLaidCount) {
        if (m_entries.size() >= kMinLaidCount)
            m_bRelay = true;
    } else if (m_entries.size() >= 2 * m_nSizedCount) {
        // Most points went into finer grids: a first grid as fine as their cells are (on the average of the
        // exponents), where that is finer by a split, holds them itself. The extent over the count would not do:
        // for points crowded around one far from them it asks for as coarse a grid again.
        if (2 * m_nDeep > m_entries.size() - m_nSizedCount) {
            const double dExponent = static_cast<double>(m_nDeepExponents) / static_cast<double>(m_nDeep);
            m_dWantedCellsPerUnit = std::ldexp(1.0, static_cast<int>(std::lround(dExponent)));
            if (FirstGridCellsPerUnit() >= kSplitFactor * m_grids.front().dCellsPerUnit)
                m_bRelay = true;
            else
                m_dWantedCellsPerUnit = 0.0;
        }
        m_nSizedCount = m_entries.size();
        m_nDeep = 0;
        m_nDeepExponents = 0;
    }
}

NetworkPointIndex::OwnStamps::OwnStamps(NetworkPointIndex& index, const VersionedPtrList& points)
    : m_index(index), m_points(points), m_bUpToDate(index.IsUpToDate(points))
{
}

NetworkPointIndex::OwnStamps::~OwnStamps()
{
    if (m_bUpToDate && m_index.m_nVersion == m_points.GetVersion())
        m_index.m_nStamp = LastStamp();
}

bool NetworkPointIndex::IsUpToDate(const VersionedPtrList& points) const
{
    return m_bBuilt && m_nVersion == points.GetVersion() && !ZQ_LEGACY && m_nStamp == LastStamp();
}

void NetworkPointIndex::BringUpToDate(const VersionedPtrList& points)
{
    if (!m_bBuilt || m_nVersion != points.GetVersion()) {
        Build(points);
        return;
    }
    if (ZQ_LEGACY || m_nStamp != LastStamp()) {
        if (!Holds()) {
            Build(points);
            return;
        }
        m_nStamp = LastStamp();
    }
    if (m_bRelay)
        Lay();
}

void NetworkPointIndex::Build(const VersionedPtrList& points)
{
    m_entries.clear();
    m_entries.reserve(static_cast<std::size_t>(points.GetCount()));
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        auto* pPoint = static_cast<Point2D*>(points.GetNext(pos));
        m_entries.push_back({pPoint, pPoint->m_x, pPoint->m_y, kNone});
    }
    Lay();
    m_bBuilt = true;
    m_nVersion = points.GetVersion();
    m_nStamp = LastStamp();
}

void NetworkPointIndex::Lay()
{
    m_box = Box::Empty();
    for (const Entry& e : m_entries) {
        if (std::isfinite(e.x) && std::isfinite(e.y))
            m_box.Include(e.x, e.y);
    }
    m_grids.assign(1, GridOf(FirstGridCellsPerUnit()));
    const std::size_t nCount = m_entries.size();
    m_cells.clear();
    m_cells.reserve(nCount);
    m_slots.assign(std::bit_ceil(2 * std::max<std::size_t>(nCount, 1)), Slot{0, kNone});
    m_others.clear();
    for (std::size_t k = 0; k < nCount; ++k)
        Insert(0, k);
    // Each crowded cell is split knowing all its points, so that its finer grid is sized for them; the cells
    // of the finer grids follow the first grid's in the list.
    for (std::size_t c = 0; c < m_cells.size(); ++c)
        Split(c);
    m_bRelay = false;
    m_dWantedCellsPerUnit = 0.0;
    m_nSizedCount = nCount;
    m_nDeep = 0;
    m_nDeepExponents = 0;
}

double NetworkPointIndex::FirstGridCellsPerUnit() const
{
    if (m_box.IsEmpty())
        return CellsPerUnitFor(0.0, 0.0);
    const double dMaxAbs = std::max(
        {std::fabs(m_box.dMin[0]), std::fabs(m_box.dMax[0]), std::fabs(m_box.dMin[1]), std::fabs(m_box.dMax[1])});
    // The extent of points near the largest numbers may not be a number itself: half the largest coordinate
    // bounds it, which keeps the width a finite power of two.
    const double dSpread =
        std::min(m_box.GetExtent() / static_cast<double>(std::max<std::size_t>(m_entries.size(), 1)), dMaxAbs / 2);
    return std::max(CellsPerUnitFor(dSpread, dMaxAbs),
                    std::min(m_dWantedCellsPerUnit, CellsPerUnitFor(0.0, dMaxAbs)));
}

bool NetworkPointIndex::Holds() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return IsSame(e.x, e.pPoint->m_x) && IsSame(e.y, e.pPoint->m_y);
    });
}

std::size_t NetworkPointIndex::Insert(std::size_t nGrid, std::size_t nEntry)
{
    const std::size_t nCell = Put(nGrid, nEntry);
    if (nCell == kNone) {
        m_others.push_back(nEntry);
        // A finite point beyond the cells' reach gets a cell once they are laid wider.
        if (std::isfinite(m_entries[nEntry].x) && std::isfinite(m_entries[nEntry].y))
            m_bRelay = true;
    }
    return nCell;
}

std::size_t NetworkPointIndex::Put(std::size_t nGrid, std::size_t nEntry)
{
    const double x = m_entries[nEntry].x;
    const double y = m_entries[nEntry].y;
    for (;;) {
        std::int64_t i = 0;
        std::int64_t j = 0;
        if (!CellOf(m_grids[nGrid], x, y, i, j))
            return kNone;
        const std::size_t nCell = CellFor(nGrid, i, j, nEntry);
        Cell& cell = m_cells[nCell];
        cell.box.Include(x, y);
        ++cell.nCount;
        if (cell.nFiner == kNone) {
            if (cell.nLast != kNone)
                m_entries[cell.nLast].nNext = nEntry;
            cell.nLast = nEntry;
            m_entries[nEntry].nNext = kNone;
            return nCell;
        }
        nGrid = cell.nFiner;
    }
}

bool NetworkPointIndex::Split(std::size_t nCell)
{
    const Cell& cell = m_cells[nCell];
    if (cell.nFiner != kNone || cell.nCount <= kCrowdedCount)
        return false;
    const Grid& grid = m_grids[cell.nGrid];
    std::int64_t i = 0;
    std::int64_t j = 0;
    if (!CellOf(grid, m_entries[cell.nFirst].x, m_entries[cell.nFirst].y, i, j))
        return false;
    // Every point of the cell and every place that reaches it lies within twice its farthest corner's magnitude:
    // the finer grid reaches them all. The corner is taken as its number of cells and their exponent, as near the
    // largest numbers it may lie beyond the largest double.
    const std::int64_t nCorner = std::max({std::abs(i), std::abs(i + 1), std::abs(j), std::abs(j + 1)});
    const Grid finer = GridOf(CellsPerUnitFor(cell.box.GetExtent() / static_cast<double>(cell.nCount),
                                              static_cast<double>(nCorner), 1 - std::ilogb(grid.dCellsPerUnit)));
    // A grid that reaches the box's corners reaches every point between them.
    if (finer.dCellsPerUnit <= grid.dCellsPerUnit ||
        !CellOf(finer, cell.box.dMin[0], cell.box.dMin[1], i, j) ||
        !CellOf(finer, cell.box.dMax[0], cell.box.dMax[1], i, j))
        return false;
    const std::size_t nFiner = m_grids.size();
    m_grids.push_back(finer);
    std::size_t k = cell.nFirst;
    m_cells[nCell].nFiner = nFiner;
    m_cells[nCell].nLast = kNone;
    while (k != kNone) {
        const std::size_t nNext = m_entries[k].nNext;
        Insert(nFiner, k);
        k = nNext;
    }
    return true;
}

void NetworkPointIndex::Refine(std::size_t nCell)
{
    const std::size_t nFrom = m_cells.size();
    if (!Split(nCell))
        return;
    // The cells made since are the finer grids' in the cell.
    for (std::size_t c = nFrom; c < m_cells.size(); ++c)
        Split(c);
}

bool NetworkPointIndex::Search(std::size_t nGrid, double x, double y, std::size_t& nBest) const
{
    const Grid& grid = m_grids[nGrid];
    std::int64_t i = 0;
    std::int64_t j = 0;
    if (!CellOf(grid, x, y, i, j))
        return false;
    std::int64_t nFrom[2] = {};
    std::int64_t nTo[2] = {};
    Reach(grid, x, i, nFrom[0], nTo[0]);
    Reach(grid, y, j, nFrom[1], nTo[1]);
    for (std::int64_t di = nFrom[0]; di <= nTo[0]; ++di) {
        for (std::int64_t dj = nFrom[1]; dj <= nTo[1]; ++dj) {
            const std::size_t nCell = m_slots[SlotOf(nGrid, i + di, j + dj)].nCell;
            if (nCell == kNone || !m_cells[nCell].box.Reaches(x, y))
                continue;
            const Cell& cell = m_cells[nCell];
            if (cell.nFiner != kNone) {
                if (!Search(cell.nFiner, x, y, nBest))
                    return false;
                continue;
            }
            // The chain is in list order: its first entry within the tolerance is the cell's answer.
            for (std::size_t k = cell.nFirst; k != kNone && k < nBest; k = m_entries[k].nNext) {
                if (IsWithinTolerance(m_entries[k].x, m_entries[k].y, x, y)) {
                    nBest = k;
                    break;
                }
            }
        }
    }
    return true;
}

bool NetworkPointIndex::CellOf(const Grid& grid, double x, double y, std::int64_t& i, std::int64_t& j)
{
    // Exact: the width is a power of two.
    const double sx = x * grid.dCellsPerUnit;
    const double sy = y * grid.dCellsPerUnit;
    if (!(std::fabs(sx) < kCellReach && std::fabs(sy) < kCellReach))
        return false;
    i = static_cast<std::int64_t>(std::floor(sx));
    j = static_cast<std::int64_t>(std::floor(sy));
    return true;
}

void NetworkPointIndex::Reach(const Grid& grid, double v, std::int64_t nCell, std::int64_t& nFrom,
                              std::int64_t& nTo)
{
    // A point of the cell below lies below the cell's lower border, so it is within the tolerance of the place
    // only when the place is; likewise above. The place's share of the way across its cell is rounded (by less
    // than 2^-53 of a cell), which the reach allows for.
    const double f = v * grid.dCellsPerUnit - static_cast<double>(nCell);
    nFrom = f < grid.dReach ? -1 : 0;
    nTo = 1.0 - f < grid.dReach ? 1 : 0;
}

NetworkPointIndex::Grid NetworkPointIndex::GridOf(double dCellsPerUnit)
{
    return {dCellsPerUnit, zTolerance * dCellsPerUnit + kReachRounding};
}

std::size_t NetworkPointIndex::StartOf(std::size_t nGrid, std::int64_t i, std::int64_t j)
{
    // The cells of a block lie in neighbouring slots, so that the cells along a profile, which a network is
    // entered along, are read from a few places of the table.
    constexpr std::int64_t nSide = std::int64_t{1} << kBlockBits;
    return HashOf(nGrid, i >> kBlockBits, j >> kBlockBits) +
           static_cast<std::size_t>(((i & (nSide - 1)) << kBlockBits) | (j & (nSide - 1)));
}

std::size_t NetworkPointIndex::SlotOf(std::size_t nGrid, std::int64_t i, std::int64_t j) const
{
    const std::size_t nMask = m_slots.size() - 1;
    const std::size_t nStart = StartOf(nGrid, i, j);
    for (std::size_t k = nStart & nMask;; k = (k + 1) & nMask) {
        const Slot& slot = m_slots[k];
        if (slot.nCell == kNone)
            return k;
        const Cell& cell = m_cells[slot.nCell];
        std::int64_t si = 0;
        std::int64_t sj = 0;
        if (slot.nStart == nStart && cell.nGrid == nGrid &&
            CellOf(m_grids[nGrid], m_entries[cell.nFirst].x, m_entries[cell.nFirst].y, si, sj) && si == i &&
            sj == j)
            return k;
    }
}

std::size_t NetworkPointIndex::CellFor(std::size_t nGrid, std::int64_t i, std::int64_t j, std::size_t nEntry)
{
    std::size_t nSlot = SlotOf(nGrid, i, j);
    if (m_slots[nSlot].nCell != kNone)
        return m_slots[nSlot].nCell;
    if (2 * (m_cells.size() + 1) > m_slots.size()) {
        // More cells than half the slots: twice the slots, the cells laid into them again.
        const std::vector<Slot> previous =
            std::exchange(m_slots, std::vector<Slot>(2 * m_slots.size(), Slot{0, kNone}));
        const std::size_t nMask = m_slots.size() - 1;
        for (const Slot& s : previous) {
            if (s.nCell == kNone)
                continue;
            std::size_t k = s.nStart & nMask;
            while (m_slots[k].nCell != kNone)
                k = (k + 1) & nMask;
            m_slots[k] = s;
        }
        nSlot = SlotOf(nGrid, i, j);
    }
    m_slots[nSlot] = Slot{StartOf(nGrid, i, j), m_cells.size()};
    m_cells.push_back(Cell{nGrid, kNone, nEntry, kNone, 0, Box::Empty()});
    return m_cells.size() - 1;
}

std::size_t NetworkPointIndex::Earlier(std::size_t nBest, std::size_t nEntry, double x, double y) const
{
    // The index is up to date: the coordinates it recorded are the point's.
    const Entry& e = m_entries[nEntry];
    return nEntry < nBest && IsWithinTolerance(e.x, e.y, x, y) ? nEntry : nBest;
}

}  // namespace ZQ
