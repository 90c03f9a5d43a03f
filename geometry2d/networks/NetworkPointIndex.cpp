#include "generation/Generation.h"

#include "geometry2d/networks/NetworkPointIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

static_assert(NetworkPointIndex::kMinCell >= zTolerance, "points within the tolerance lie in neighbouring cells");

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

std::size_t HashOf(std::int64_t i, std::int64_t j)
{
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j);
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

Point2D* NetworkPointIndex::Find(const VersionedPtrList& points, double x, double y)
{
    BringUpToDate(points);
    std::int64_t i = 0;
    std::int64_t j = 0;
    if (!CellOf(x, y, i, j)) {
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            auto* pPoint = static_cast<Point2D*>(points.GetNext(pos));
            if (IsWithinTolerance(pPoint->m_x, pPoint->m_y, x, y))
                return pPoint;
        }
        return nullptr;
    }
    std::int64_t nFrom[2] = {};
    std::int64_t nTo[2] = {};
    Reach(x, i, nFrom[0], nTo[0]);
    Reach(y, j, nFrom[1], nTo[1]);
    std::size_t nBest = kNone;
    for (std::int64_t di = nFrom[0]; di <= nTo[0]; ++di) {
        for (std::int64_t dj = nFrom[1]; dj <= nTo[1]; ++dj) {
            for (std::size_t k = m_slots[SlotOf(i + di, j + dj)].nLast; k != kNone; k = m_entries[k].nNext)
                nBest = Earlier(nBest, k, x, y);
        }
    }
    for (const std::size_t k : m_others)
        nBest = Earlier(nBest, k, x, y);
    return nBest == kNone ? nullptr : m_entries[nBest].pPoint;
}

void NetworkPointIndex::Append(const VersionedPtrList& points, Point2D* pPoint)
{
    if (!m_bBuilt || m_nVersion + 1 != points.GetVersion())
        return;
    m_entries.push_back({pPoint, pPoint->m_x, pPoint->m_y, kNone});
    Insert(m_entries.size() - 1);
    m_nVersion = points.GetVersion();
    // The only stamp since the query is the new point's.
    m_nStamp = LastStamp();
    if (m_nCrowding >= std::max(m_nLaidCount, kMinLaidCount) ||
        (m_nLaidCount < kMinLaidCount && m_entries.size() >= kMinLaidCount))
        m_bRelay = true;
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
    double dMin[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double dMax[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    double dMaxAbs = 0.0;
    for (const Entry& e : m_entries) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            continue;
        for (const double v : {e.x, e.y})
            dMaxAbs = std::max(dMaxAbs, std::fabs(v));
        dMin[0] = std::min(dMin[0], e.x);
        dMax[0] = std::max(dMax[0], e.x);
        dMin[1] = std::min(dMin[1], e.y);
        dMax[1] = std::max(dMax[1], e.y);
    }
    const std::size_t nCount = m_entries.size();
    const double dExtent = dMaxAbs > 0.0 ? std::max(dMax[0] - dMin[0], dMax[1] - dMin[1]) : 0.0;
    // The extent of points near the largest numbers may not be a number itself: half the largest coordinate
    // bounds it, which keeps the width a finite power of two.
    const double dSpread = std::min(dExtent / static_cast<double>(std::max<std::size_t>(nCount, 1)), dMaxAbs / 2);
    int nExponent = 0;
    std::frexp(std::max({kMinCell, dSpread, dMaxAbs / kCellsPerMagnitude}), &nExponent);
    // Cells per unit: a power of two as the width is, so that multiplying by it divides exactly.
    m_dCellsPerUnit = std::ldexp(1.0, -nExponent);
    m_dReach = zTolerance * m_dCellsPerUnit + kReachRounding;

    m_slots.assign(std::bit_ceil(2 * std::max<std::size_t>(nCount, 1)), Slot{0, kNone});
    m_nCells = 0;
    m_others.clear();
    for (std::size_t k = 0; k < nCount; ++k)
        Insert(k);
    m_bRelay = false;
    m_nLaidCount = nCount;
    m_nCrowding = 0;
}

bool NetworkPointIndex::Holds() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return IsSame(e.x, e.pPoint->m_x) && IsSame(e.y, e.pPoint->m_y);
    });
}

void NetworkPointIndex::Insert(std::size_t nEntry)
{
    Entry& entry = m_entries[nEntry];
    std::int64_t i = 0;
    std::int64_t j = 0;
    if (!CellOf(entry.x, entry.y, i, j)) {
        m_others.push_back(nEntry);
        // A finite point beyond the cells' reach gets a cell once they are laid wider.
        if (std::isfinite(entry.x) && std::isfinite(entry.y))
            m_bRelay = true;
        return;
    }
    if (2 * (m_nCells + 1) > m_slots.size()) {
        // More cells than half the slots: twice the slots, the cells laid into them again.
        const std::vector<Slot> previous =
            std::exchange(m_slots, std::vector<Slot>(2 * m_slots.size(), Slot{0, kNone}));
        const std::size_t nMask = m_slots.size() - 1;
        for (const Slot& s : previous) {
            if (s.nLast == kNone)
                continue;
            std::size_t k = s.nStart & nMask;
            while (m_slots[k].nLast != kNone)
                k = (k + 1) & nMask;
            m_slots[k] = s;
        }
    }
    Slot& slot = m_slots[SlotOf(i, j)];
    if (slot.nLast == kNone) {
        slot.nStart = StartOf(i, j);
        ++m_nCells;
    } else {
        ++m_nCrowding;
    }
    entry.nNext = slot.nLast;
    slot.nLast = nEntry;
}

bool NetworkPointIndex::CellOf(double x, double y, std::int64_t& i, std::int64_t& j) const
{
    // Exact: the width is a power of two.
    const double sx = x * m_dCellsPerUnit;
    const double sy = y * m_dCellsPerUnit;
    if (!(std::fabs(sx) < kCellReach && std::fabs(sy) < kCellReach))
        return false;
    i = static_cast<std::int64_t>(std::floor(sx));
    j = static_cast<std::int64_t>(std::floor(sy));
    return true;
}

void NetworkPointIndex::Reach(double v, std::int64_t nCell, std::int64_t& nFrom, std::int64_t& nTo) const
{
    // A point of the cell below lies below the cell's lower border, so it is within the tolerance of the place
    // only when the place is; likewise above. The place's share of the way across its cell is rounded (by less
    // than 2^-53 of a cell), which the reach allows for.
    const double f = v * m_dCellsPerUnit - static_cast<double>(nCell);
    nFrom = f < m_dReach ? -1 : 0;
    nTo = 1.0 - f < m_dReach ? 1 : 0;
}

std::size_t NetworkPointIndex::StartOf(std::int64_t i, std::int64_t j)
{
    // The cells of a block lie in neighbouring slots, so that the cells along a profile, which a network is
    // entered along, are read from a few places of the table.
    constexpr std::int64_t nSide = std::int64_t{1} << kBlockBits;
    return HashOf(i >> kBlockBits, j >> kBlockBits) +
           static_cast<std::size_t>(((i & (nSide - 1)) << kBlockBits) | (j & (nSide - 1)));
}

std::size_t NetworkPointIndex::SlotOf(std::int64_t i, std::int64_t j) const
{
    const std::size_t nMask = m_slots.size() - 1;
    const std::size_t nStart = StartOf(i, j);
    for (std::size_t k = nStart & nMask;; k = (k + 1) & nMask) {
        const Slot& slot = m_slots[k];
        if (slot.nLast == kNone)
            return k;
        std::int64_t si = 0;
        std::int64_t sj = 0;
        if (slot.nStart == nStart && CellOf(m_entries[slot.nLast].x, m_entries[slot.nLast].y, si, sj) && si == i &&
            sj == j)
            return k;
    }
}

std::size_t NetworkPointIndex::Earlier(std::size_t nBest, std::size_t nEntry, double x, double y) const
{
    // The index is up to date: the coordinates it recorded are the point's.
    const Entry& e = m_entries[nEntry];
    return nEntry < nBest && IsWithinTolerance(e.x, e.y, x, y) ? nEntry : nBest;
}

}  // namespace ZQ
