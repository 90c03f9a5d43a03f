#include "generation/Generation.h"

#include "geometry2d/regions/BoxIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ZQ {

namespace {

// A box that would be listed in more cells than this is met by every query instead: the few long ones among many
// short ones cost a comparison each, not a crowd of cells.
constexpr int64_t kMaxCellsPerBox = 64;
// Cell numbers stay below this, so that two fit one key.
constexpr double kMaxCellNumber = 2147483647.0;
// Cells per typical box side: a typical box covers up to four cells.
constexpr double kCellsPerBox = 0.5;

// A box within bounds that meets none of the boxes, all finite: the inside of a loop of a few sides, clear of
// them, where most of the boxes asked about lie. The boxes wholly on one side of the bounds' middle narrow it to
// just within them; false when a box lies across the middle both ways, or the box left meets one of them.
bool ClearInside(const std::vector<BoxIndex::Box>& boxes, const BoxIndex::Box& bounds, BoxIndex::Box& clear)
{
    const double cx = 0.5 * bounds.xmin + 0.5 * bounds.xmax;
    const double cy = 0.5 * bounds.ymin + 0.5 * bounds.ymax;
    clear = bounds;
    for (const BoxIndex::Box& b : boxes) {
        if (b.xmax < cx)
            clear.xmin = std::max(clear.xmin, std::nextafter(b.xmax, HUGE_VAL));
        else if (b.xmin > cx)
            clear.xmax = std::min(clear.xmax, std::nextafter(b.xmin, -HUGE_VAL));
        else if (b.ymax < cy)
            clear.ymin = std::max(clear.ymin, std::nextafter(b.ymax, HUGE_VAL));
        else if (b.ymin > cy)
            clear.ymax = std::min(clear.ymax, std::nextafter(b.ymin, -HUGE_VAL));
        else
            return false;
    }
    if (!(clear.xmin <= clear.xmax && clear.ymin <= clear.ymax))
        return false;
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const BoxIndex::Box& b) { return !b.IsFinite() || b.Meets(clear); });
}

}  // namespace

uint64_t BoxIndex::Key(int64_t ix, int64_t iy)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(ix)) << 32) | static_cast<uint32_t>(iy);
}

bool BoxIndex::CellsOf(double lo, double hi, double origin, int64_t& first, int64_t& last) const
{
    const double a = std::floor((lo - origin) / m_dCell);
    const double b = std::floor((hi - origin) / m_dCell);
    if (!(a >= -kMaxCellNumber && b <= kMaxCellNumber && a <= b))
        return false;
    first = static_cast<int64_t>(a);
    last = static_cast<int64_t>(b);
    return true;
}

template <class OnCell>
bool BoxIndex::ForCellsOf(const Box& box, OnCell onCell) const
{
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!box.IsFinite() || !CellsOf(box.xmin, box.xmax, m_x0, x0, x1) || !CellsOf(box.ymin, box.ymax, m_y0, y0, y1) ||
        (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBox)
        return false;
    for (int64_t ix = x0; ix <= x1; ++ix)
        for (int64_t iy = y0; iy <= y1; ++iy)
            onCell(Key(ix, iy));
    return true;
}

void BoxIndex::Build(const std::vector<Box>& boxes)
{
    m_boxes.clear();
    m_keys.clear();
    m_first.clear();
    m_built.clear();
    m_cells.clear();
    m_everywhere.clear();
    m_bounds = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    m_bNotFinite = false;
    for (const Box& b : boxes)
        Bound(b);
    // The cells are numbered from the boxes' lower corner, so that far from the origin the numbers stay small.
    std::vector<double> sides;
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    for (const Box& b : boxes) {
        if (!b.IsFinite())
            continue;
        sides.push_back(std::max(b.xmax - b.xmin, b.ymax - b.ymin));
        xmin = std::min(xmin, b.xmin);
        ymin = std::min(ymin, b.ymin);
        xmax = std::max(xmax, b.xmax);
        ymax = std::max(ymax, b.ymax);
    }
    m_x0 = sides.empty() ? 0.0 : xmin;
    m_y0 = sides.empty() ? 0.0 : ymin;
    double dCell = 0.0;
    if (!sides.empty()) {
        // The mean side, not the median: among a boundary's pieces half are points, whose boxes are as small as
        // the tolerance.
        double dSum = 0.0;
        for (double d : sides)
            dSum += d;
        dCell = dSum / static_cast<double>(sides.size()) / kCellsPerBox;
        // Points, or boxes of no size: cells that share the extent among the boxes.
        if (!(dCell > 0.0))
            dCell = std::max(xmax - xmin, ymax - ymin) / std::sqrt(static_cast<double>(sides.size()));
    }
    m_dCell = std::isfinite(dCell) && dCell > 0.0 ? dCell : 1.0;
    m_boxes = boxes;
    // Every (cell, item) pair, sorted by cell and, within a cell, by item.
    std::vector<std::pair<uint64_t, uint32_t>> entries;
    entries.reserve(boxes.size());
    for (uint32_t item = 0; item < boxes.size(); ++item) {
        if (!ForCellsOf(boxes[item], [&](uint64_t key) { entries.emplace_back(key, item); }))
            m_everywhere.push_back(item);
    }
    std::sort(entries.begin(), entries.end());
    m_built.reserve(entries.size());
    for (const auto& [key, item] : entries) {
        if (m_keys.empty() || m_keys.back() != key) {
            m_keys.push_back(key);
            m_first.push_back(static_cast<uint32_t>(m_built.size()));
        }
        m_built.push_back(item);
    }
    m_first.push_back(static_cast<uint32_t>(m_built.size()));
}

void BoxIndex::Bound(const Box& box)
{
    if (!box.IsFinite()) {
        m_bNotFinite = true;
        return;
    }
    m_bounds = {std::min(m_bounds.xmin, box.xmin), std::min(m_bounds.ymin, box.ymin),
                std::max(m_bounds.xmax, box.xmax), std::max(m_bounds.ymax, box.ymax)};
}

uint32_t BoxIndex::Add(const Box& box)
{
    const auto item = static_cast<uint32_t>(m_boxes.size());
    m_boxes.push_back(box);
    Bound(box);
    if (!ForCellsOf(box, [&](uint64_t key) { m_cells[key].push_back(item); }))
        m_everywhere.push_back(item);
    return item;
}

void BoxIndex::Find(const Box& box, std::vector<uint32_t>& items) const
{
    items.clear();
    if (!m_bNotFinite && box.IsFinite() && !box.Meets(m_bounds))
        return;
    // Every item looked at gives what the cells give: the cells only spare the look at the rest.
    const auto lookAtAll = [&] {
        const bool bAll = !box.IsFinite();
        for (uint32_t i = 0; i < GetCount(); ++i)
            if (bAll || (m_bNotFinite && !m_boxes[i].IsFinite()) || m_boxes[i].Meets(box))
                items.push_back(i);
    };
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // A query wider than the occupied cells, or without cell numbers, or among so few items that the cells cost
    // more than the look at each.
    const bool bCells = GetCount() > kLookAtAll && box.IsFinite() && CellsOf(box.xmin, box.xmax, m_x0, x0, x1) &&
                        CellsOf(box.ymin, box.ymax, m_y0, y0, y1) &&
                        static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) <=
                            static_cast<double>(m_keys.size() + m_cells.size());
    if (!bCells) {
        lookAtAll();
        return;
    }
    const auto take = [&](uint32_t i) {
        if (m_boxes[i].Meets(box))
            items.push_back(i);
    };
    for (int64_t ix = x0; ix <= x1; ++ix) {
        for (int64_t iy = y0; iy <= y1; ++iy) {
            const uint64_t key = Key(ix, iy);
            const auto built = std::lower_bound(m_keys.begin(), m_keys.end(), key);
            if (built != m_keys.end() && *built == key) {
                const auto k = static_cast<size_t>(built - m_keys.begin());
                for (uint32_t n = m_first[k]; n < m_first[k + 1]; ++n)
                    take(m_built[n]);
            }
            if (const auto added = m_cells.find(key); added != m_cells.end())
                for (uint32_t i : added->second)
                    take(i);
        }
    }
    for (uint32_t i : m_everywhere)
        if (!m_boxes[i].IsFinite() || m_boxes[i].Meets(box))
            items.push_back(i);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

void BoxIndex::FindPairs(const std::vector<Box>& a, const std::vector<Box>& b,
                         std::vector<std::pair<uint32_t, uint32_t>>& pairs)
{
    pairs.clear();
    const bool bIndexA = a.size() <= b.size();
    const std::vector<Box>& indexed = bIndexA ? a : b;
    const std::vector<Box>& queries = bIndexA ? b : a;
    if (indexed.size() <= kLookAtAll) {
        // Find looks at each of so few items: the same pairs, without a call for each query. A box that is not
        // finite meets every other; a finite query beyond the bounds of only finite boxes meets none.
        BoxIndex bounds;
        std::array<bool, kLookAtAll> finite{};
        for (size_t n = 0; n < indexed.size(); ++n) {
            finite[n] = indexed[n].IsFinite();
            bounds.Bound(indexed[n]);
        }
        const auto nIndexed = static_cast<uint32_t>(indexed.size());
        // A query within the box clear of every item meets none; such a query has only finite coordinates.
        Box clear{};
        const bool bClear = !indexed.empty() && !bounds.m_bNotFinite && ClearInside(indexed, bounds.m_bounds, clear);
        for (uint32_t q = 0; q < queries.size(); ++q) {
            const Box& box = queries[q];
            if (bClear && box.xmin >= clear.xmin && box.xmax <= clear.xmax && box.ymin >= clear.ymin &&
                box.ymax <= clear.ymax)
                continue;
            const bool bAll = !box.IsFinite();
            if (!bAll && !bounds.m_bNotFinite && !box.Meets(bounds.m_bounds))
                continue;
            for (uint32_t n = 0; n < nIndexed; ++n)
                if (bAll || !finite[n] || indexed[n].Meets(box))
                    pairs.emplace_back(bIndexA ? n : q, bIndexA ? q : n);
        }
    } else {
        BoxIndex index;
        index.Build(indexed);
        std::vector<uint32_t> near;
        for (uint32_t q = 0; q < queries.size(); ++q) {
            index.Find(queries[q], near);
            for (const uint32_t n : near)
                pairs.emplace_back(bIndexA ? n : q, bIndexA ? q : n);
        }
    }
    if (!bIndexA)
        std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second < y.second : x.first < y.first;
        });
}

}  // namespace ZQ
