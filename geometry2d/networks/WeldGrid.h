#pragma once
// The cells a network's element grid gives its points (the same box, dimensions and cells, Increment order),
// held for the weld's search as one array of the points' coordinates, cell after cell, with where each cell
// starts. On a large network the element grid's cell objects and lists cost a fresh page every few points and a
// cache miss for each read of a cell; here the points are read in list order, which is the order they lie in
// memory, and every later read of a cell is sequential.
#include "generation/Generation.h"

#include <cstdint>
#include <span>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "siblings/wqcore32/NPair.h"

namespace ZQ {

class NetworkMLine;
class Point2D;

class WeldGrid {
public:
    struct Entry {
        double m_x;
        double m_y;
        Point2D* m_pPoint;
    };

    // The cells of the network's grid by the plan: its box and the dimensions for its point count. They stay
    // through later fillings, as the network's grid keeps its own while points leave it.
    void Size(const RangeR12D& range, int nCount);
    // The network's points into the cells, each cell in list order; the memory stays for the next filling. A
    // point outside the box throws CInvalidArgException, as the network's grid does.
    void Fill(const NetworkMLine& network);

    bool HasCells() const { return m_dims[0] > 0 && m_dims[1] > 0; }
    int GetDim(int axis) const { return m_dims[axis]; }
    const RangeR12D& GetRange() const { return m_range; }
    double GetKnot(int axis, int k) const { return m_range[axis].GetPoint(k, m_dims[axis]); }
    double GetBoxSize(int axis) const { return m_range[axis].GetLength() / m_dims[axis]; }
    // Every point, cell after cell.
    std::span<const Entry> GetEntries() const { return m_entries; }
    // The points of the cell; none outside the grid.
    std::span<const Entry> Cell(int i, int j) const
    {
        if (i < 0 || i >= m_dims[0] || j < 0 || j >= m_dims[1])
            return {};
        const size_t c = static_cast<size_t>(j) * static_cast<size_t>(m_dims[0]) + static_cast<size_t>(i);
        return {m_entries.data() + m_start[c], m_entries.data() + m_start[c + 1]};
    }

private:
    RangeR12D m_range;
    NPair m_dims{0, 0};
    // The cell of each point, in list order.
    std::vector<uint32_t> m_cellOf;
    // Where each cell's points begin (cells in Increment order), and after the last cell the count of all.
    std::vector<uint32_t> m_start;
    std::vector<Entry> m_entries;
};

}  // namespace ZQ
