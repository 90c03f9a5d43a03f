#pragma once
// Cells of the mesher's tests: a grid of quad cells in the plane z = 0 that share their edge cells (each inner
// edge made by one cell and joined, reversed, by the other) and, once joined, their corner vertices; and single
// cells over a loop of points.
#include <memory>
#include <utility>
#include <vector>

#include "mesher/base/Cell.h"
#include "mesher/base/Cell1D.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ::test {

// Corners 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1): counter-clockwise; sides 0 bottom, 1 right, 2 top,
// 3 left.
template <class CellT>
class CellGrid {
public:
    CellGrid(int nx, int ny, double dSize) : m_nx(nx), m_ny(ny), m_dSize(dSize)
    {
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                m_cells.push_back(std::make_unique<CellT>(4));
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                CellT& c = At(i, j);
                if (j > 0)
                    c.Join(0, At(i, j - 1).GetSideCell(2));
                if (i > 0)
                    c.Join(3, At(i - 1, j).GetSideCell(1));
                for (int s = 0; s < 4; ++s)
                    if (!c.GetSideCell(s)) {
                        auto* e = new Cell1D();
                        c.SetSide(s, e, false);
                        e->JoinCell(&c);
                    }
            }
    }

    CellT& At(int i, int j) { return *m_cells[static_cast<size_t>(j * m_nx + i)]; }
    std::vector<std::unique_ptr<CellT>>& Cells() { return m_cells; }
    // The corner position of cell (i, j).
    SMat CornerPoint(int i, int j, int k) const
    {
        const int di = k == 1 || k == 2 ? 1 : 0;
        const int dj = k >= 2 ? 1 : 0;
        return SMat((i + di) * m_dSize, (j + dj) * m_dSize, 0.0);
    }
    // Vertices for every corner (shared around each grid point), placed, and every side's ends set.
    void PlaceCorners()
    {
        for (auto& c : m_cells) {
            c->Create();
            c->JoinNeighbours();
        }
        for (int j = 0; j < m_ny; ++j)
            for (int i = 0; i < m_nx; ++i) {
                CellT& c = At(i, j);
                for (int k = 0; k < 4; ++k) {
                    c.GetVertex(k)->Set(CornerPoint(i, j, k));
                    c.GetVertex(k)->SetParam(CornerPoint(i, j, k)[0], CornerPoint(i, j, k)[1]);
                }
                c.UpdateSideEnds();
            }
    }
    double Width() const { return m_nx * m_dSize; }
    double Height() const { return m_ny * m_dSize; }

private:
    int m_nx, m_ny;
    double m_dSize;
    std::vector<std::unique_ptr<CellT>> m_cells;
};

// One cell over a loop of points (in loop order), with its own vertices and edge cells.
inline std::unique_ptr<Cell> LoopCell(const std::vector<SMat>& points)
{
    auto cell = std::make_unique<Cell>(static_cast<int>(points.size()));
    cell->Create();
    for (size_t k = 0; k < points.size(); ++k)
        cell->GetVertex(static_cast<int>(k))->Set(points[k]);
    return cell;
}

}  // namespace ZQ::test
