#pragma once
// Items kept by their axis-aligned boxes, to find the few whose boxes meet a given box (or point) without looking
// at all of them: the sets of places ask it which places can meet, so that places far apart are never compared.
//
// The boxes lie in a sparse grid of square cells, one entry per cell a box covers. The cell's side is chosen once,
// from the boxes the index starts with (Build), so that a box covers a few cells: items added later (pieces cut
// from those boxes) are no larger. A box with a coordinate that is not finite, or too large for a cell number, is
// met by every query, and a query with such a coordinate meets every item: the index only ever answers more items
// than meet, never fewer.
#include "generation/Generation.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS BoxIndex {
public:
    struct Box {
        double xmin;
        double ymin;
        double xmax;
        double ymax;

        bool Meets(const Box& other) const
        {
            return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
        }
        // Grown by d on every side.
        Box Widened(double d) const { return {xmin - d, ymin - d, xmax + d, ymax + d}; }
        // Every side a finite number.
        bool IsFinite() const
        {
            return std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) && std::isfinite(ymax);
        }
    };

    // The index of the boxes, item i standing for boxes[i].
    void Build(const std::vector<Box>& boxes);
    // Adds an item, numbered after those before; its number.
    uint32_t Add(const Box& box);
    uint32_t GetCount() const { return static_cast<uint32_t>(m_boxes.size()); }
    const Box& GetBox(uint32_t item) const { return m_boxes[item]; }

    // The items whose boxes meet the box, in ascending order, into items (emptied first).
    void Find(const Box& box, std::vector<uint32_t>& items) const;
    // The pairs (i, j) that Find of b[j] in an index of a answers, ordered by j, then by i, into pairs (emptied
    // first). Which boxes Find answers is symmetric, so the shorter list is the one indexed: a plate's many holes
    // against a square index the square's few sides, not the holes.
    static void FindPairs(const std::vector<Box>& a, const std::vector<Box>& b,
                          std::vector<std::pair<uint32_t, uint32_t>>& pairs);

private:
    // Up to this many items Find looks at each rather than at the cells (a square's sides, asked about by every
    // side of a plate's holes).
    static constexpr uint32_t kLookAtAll = 8;
    // The cells along one axis that [lo, hi] covers, numbered from origin; false when it gives no cell numbers.
    bool CellsOf(double lo, double hi, double origin, int64_t& first, int64_t& last) const;
    static uint64_t Key(int64_t ix, int64_t iy);
    // Widens m_bounds to hold the box, or notes that it is not finite.
    void Bound(const Box& box);
    // Calls onCell(key) for each cell the box is listed in; false, no call, for a box met by every query.
    template <class OnCell>
    bool ForCellsOf(const Box& box, OnCell onCell) const;

    // The box that holds every item's, and whether an item's box has a coordinate that is not finite: a finite
    // query that misses the bounds of only finite boxes meets none.
    Box m_bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    bool m_bNotFinite = false;
    double m_dCell = 1.0;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    std::vector<Box> m_boxes;
    // The cells of the items Build starts with, in one array: the keys in ascending order, and the items of key
    // k from m_first[k] to m_first[k + 1]. A cell list of its own for each cell cost an allocation per cell.
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_first;
    std::vector<uint32_t> m_built;
    // The cells of the items added after Build.
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
    // Met by every query.
    std::vector<uint32_t> m_everywhere;
};

}  // namespace ZQ
