#pragma once
// The element grid of a line network: its points sorted into cells, so that near points are found cell by cell
// instead of by comparing every pair. Elements are entered by their point (they must be Point2D); only category
// 0 exists.
#include "generation/Generation.h"

#include "geometry2d/regions/GridRectElem.h"
#include "geometry2d/regions/LocalGrid2D.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

extern template class AFX_EXT_CLASS LocalGrid2D<GridRectElem>;

class AFX_EXT_CLASS GridElem : public LocalGrid2D<GridRectElem> {
public:
    // A position in the grid: a cell and a position in its element list.
    struct XPosn {
        unsigned char m_nCategory = 0;
        NPair m_index;
        POSITION m_pos = nullptr;
    };

    // The most cells one duplicate search visits.
    static constexpr long long kMaxCellsSearched = 100000001;

    GridElem() = default;
    ~GridElem() override = default;

    // Sizes the grid for n points in m_range.
    void CalcuateDimensions(int n) { SizeForCount(n); }

    // Category 0 and a non-null element: it joins the cell of its point (on an upper limit of the grid, the last
    // cell). An element that is not a point, or a point outside the grid, throws CInvalidArgException.
    void Add(unsigned char category, Elemt* elem);
    // Every point of the list (of Point2D*), as Add one by one would leave the cells: each cell lists its points
    // in the order of the list. The points go in column by column (y index, the slower of Increment order), so
    // that on a large grid the cells' lists lie in memory near where a search over the cells reads them. A point
    // outside the grid throws CInvalidArgException before any is added.
    void AddPoints(const CPtrList& points);
    // Category 0: the element leaves the cell of its point.
    void Remove(unsigned char category, Elemt* elem);
    // Null outside the grid.
    GridRectElem* Get(int i, int j) { return IsCell(i, j) ? GetPtr(i, j) : nullptr; }
    using LocalGrid2D<GridRectElem>::GetBox;
    int GetCount(unsigned char category) const;
    // Each cell, in Increment order, adds its first near pair (GridRectElem::CompileNearPoints); true when any
    // did.
    bool CompileNearPoints(double tol, BiNearSet<Point2D>& set);
    // The next pair of points strictly closer than tol, from the given cell on (resuming after the pair in pos);
    // the cell and pos tell where it is.
    bool FondNextDuplicate(unsigned char category, double tol, NPair& cell, RangePos& pos);
    // Null without the position's cell.
    Elemt* GetAtPosn(const XPosn& posn);
    Elemt* GetNext(XPosn& posn);
    Elemt* GetNext(unsigned char category, const NPair& cell, POSITION& pos);
    void RemoveAt(unsigned char category, const NPair& cell, POSITION& pos);
    void RemoveAllElems(unsigned char category);
    // Every cell forgets its element list; the elements stay.
    void Reset();

    // The index of the cell of p in a grid of the given dimensions over the range, as the grid's own cells take
    // their points: a point on an upper limit lies in the last cell of that axis. Not limited to the grid
    // otherwise.
    static NPair CellIndexIn(const RangeR12D& range, const NPair& dims, const double* p);

private:
    GridRectElem* CellAt(const NPair& index) { return Get(index[0], index[1]); }
    NPair GetCellIndex(const double* p) const { return CellIndexIn(m_range, NPair(GetDim(0), GetDim(1)), p); }
    // The index of the point's cell; a point outside the grid throws CInvalidArgException.
    NPair CellIndexOf(const Point2D& point) const;
};

}  // namespace ZQ
