/*
 * Files points into grid cells by their coordinates, so that near and duplicate points are sought
 * cell by cell. Add and AddPoints locate the cell through CellIndexOf, which throws when there is
 * none, while Remove then does nothing. Remove looks the cell up from the point's present
 * coordinates, so a point must not move to another cell while it is listed. A place in the grid is
 * a cell index plus a position within that cell, and the access methods hand the position on to
 * the cell.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/GridElem.h"

#include <utility>
#include <vector>

#include "geometry2d/regions/LocalGrid2D_impl.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

template class LocalGrid2D<GridRectElem>;

void GridElem::Add(unsigned char category, Elemt* elem)
{
    if (category != GridRectElem::kCategory || !elem)
        return;
    const auto* point = dynamic_cast<const Point2D*>(elem);
    if (!point)
        AfxThrowInvalidArgException();
    CellAt(CellIndexOf(*point))->Add(category, elem);
}

NPair GridElem::CellIndexOf(const Point2D& point) const
{
    const double p[2] = {point.m_x, point.m_y};
    const NPair index = GetCellIndex(p);
    if (!IsCell(index[0], index[1]))
        AfxThrowInvalidArgException();
    return index;
}

void GridElem::AddPoints(const CPtrList& points)
{
    // A stable counting sort by column: two passes over the list, and no more memory than a cell index per
    // point and the sorted points.
    std::vector<NPair> cells;
    cells.reserve(static_cast<size_t>(points.GetCount()));
    std::vector<size_t> start(static_cast<size_t>(GetDim(1)) + 1, 0);
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        // The list holds untyped pointers, so each must have been stored as a Point2D pointer;
        // nothing checks it here, unlike in Add.
        const auto* point = static_cast<const Point2D*>(points.GetNext(pos));
        if (!point)
            continue;
        // Every index is found before the first point is added, so a point outside the grid throws
        // with the cells unchanged.
        const NPair index = CellIndexOf(*point);
        cells.push_back(index);
        ++start[static_cast<size_t>(index[1]) + 1];
    }
    // Turns the counts into each column's first slot. Points in columns 1, 0, 1 of two give 0, 1,
    // 2, then 0, 1, 3, and land in slots 1, 0 and 2.
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<std::pair<NPair, Point2D*>> sorted(cells.size());
    size_t i = 0;
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        // Must skip the same nulls as the first pass, or i would fall out of step with the cells.
        if (auto* point = static_cast<Point2D*>(points.GetNext(pos))) {
            const NPair& index = cells[i++];
            sorted[start[static_cast<size_t>(index[1])]++] = {index, point};
        }
    }
    for (const auto& [index, point] : sorted)
        CellAt(index)->Add(GridRectElem::kCategory, point);
}

void GridElem::Remove(unsigned char category, Elemt* elem)
{
    const auto* point = dynamic_cast<const Point2D*>(elem);
    if (category != GridRectElem::kCategory || !point)
        return;
    const double p[2] = {point->m_x, point->m_y};
    if (GridRectElem* cell = CellAt(GetCellIndex(p)))
        cell->Remove(category, elem);
}

NPair GridElem::CellIndexIn(const RangeR12D& range, const NPair& dims, const double* p)
{
    NPair index(range[0].GetSegment(p[0], dims[0]), range[1].GetSegment(p[1], dims[1]));
    // The upper limits lie in the last cells, as in Grid2D; beyond them there is no cell.
    for (unsigned char axis = 0; axis < 2; ++axis) {
        // With 10 cells, index 10 at the upper limit becomes 9; beyond the tolerance it stays 10,
        // which is no cell.
        if (index[axis] == dims[axis] && p[axis] <= range[axis].GetMax() + zTolerance)
            --index[axis];
    }
    return index;
}

int GridElem::GetCount(unsigned char category) const
{
    int n = 0;
    ForEachCell([&n, category](const GridRectElem& cell) { n += cell.GetCount(category); });
    return n;
}

bool GridElem::CompileNearPoints(double tol, BiNearSet<Point2D>& set)
{
    if (m_nRows <= 0 || m_nCols <= 0)
        return false;
    bool bFound = false;
    NPair index;
    do {
        // The |= calls each cell even after a find, so the set gathers the pairs of them all.
        bFound |= CellAt(index)->CompileNearPoints(tol, set);
    } while (Increment(index));
    return bFound;
}

bool GridElem::FondNextDuplicate(unsigned char category, double tol, NPair& cell, RangePos& pos)
{
    if (category != GridRectElem::kCategory || !InRange(cell))
        return false;
    // At the cap the answer is false too, with cell and pos left at the start of the next cell not
    // yet searched.
    for (long long nVisited = 0; nVisited < kMaxCellsSearched; ++nVisited) {
        if (CellAt(cell)->FindNextDuplicate(category, tol, pos))
            return true;
        if (!Increment(cell))
            return false;
        // The position belongs to the cell just left and means nothing in the next.
        pos.Reset();
    }
    return false;
}

Elemt* GridElem::GetAtPosn(const XPosn& posn)
{
    GridRectElem* cell = CellAt(posn.m_index);
    return cell ? cell->GetAt(posn.m_nCategory, posn.m_pos) : nullptr;
}

Elemt* GridElem::GetNext(XPosn& posn) { return GetNext(posn.m_nCategory, posn.m_index, posn.m_pos); }

Elemt* GridElem::GetNext(unsigned char category, const NPair& cell, POSITION& pos)
{
    GridRectElem* pCell = CellAt(cell);
    // Iterates within this one cell; going on to the next is up to the caller.
    return pCell ? pCell->GetNext(category, pos) : nullptr;
}

void GridElem::RemoveAt(unsigned char category, const NPair& cell, POSITION& pos)
{
    if (GridRectElem* pCell = CellAt(cell))
        pCell->RemoveAt(category, pos);
}

void GridElem::RemoveAllElems(unsigned char category)
{
    ForEachCell([category](GridRectElem& cell) { cell.RemoveAllElems(category); });
}

void GridElem::Reset()
{
    ForEachCell([](GridRectElem& cell) { cell.RemoveAll(GridRectElem::kCategory); });
}

}  // namespace ZQ
