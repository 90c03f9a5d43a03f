#pragma once
// A localisation grid for triangles: the cells a triangle covers and, for each cell along its boundary, the
// polygon of the triangle's part of that cell; also the cells near a point.
//
// A triangle or point given to the queries must lie in the grid's box; for any other the queries answer false
// and change nothing. The queries give the cells their indices first (Init) when the owner has not.
#include "generation/Generation.h"

#include "geometry2d/regions/GridRect.h"
#include "geometry2d/regions/LocalGrid2D.h"

namespace ZQ {

class Rectangle;

extern template class AFX_EXT_CLASS LocalGrid2D<GridRect>;

class AFX_EXT_CLASS Grid2D : public LocalGrid2D<GridRect> {
public:
    Grid2D() = default;
    ~Grid2D() override = default;

    // Null outside the grid.
    GridRect* Get(int i, int j) { return IsCell(i, j) ? GetPtr(i, j) : nullptr; }
    using LocalGrid2D<GridRect>::GetBox;
    // The box of the cell by its stored index; nothing for null.
    void GetCellRange(const GridRect* cell, RangeR12D& box) const;
    void GetCellRect(const GridRect* cell, Rectangle& rect) const;
    // The cell of the segment's start: a start on a grid line belongs to the cell into which the segment runs.
    // True when an index was moved down for that.
    bool GetInBox(const Segment2D& segment, GridPoint2D& gp) const;
    // Walks the triangle's sides through the cells, collecting in each the points where the sides enter and
    // leave it, then closes each polygon along its cell. The cells keep their earlier points (Reset first).
    bool CreatePolygons(const Triangle2D& triangle);
    // Appends the cells the triangle covers, strip by strip along its longer extent; with polygons also
    // CreatePolygons.
    bool GetCoverSet(Triangle2D& triangle, bool polygons, RectSet<GridRect>& set);
    // The cell of p and those of its neighbours across the cell limits p lies within tol of.
    bool GetProximityCover(const double* p, double tol, RectSet<GridRect>& set);
    // Every cell's polygon emptied.
    void Reset();

private:
    // Gives the cells their indices and tells whether the triangle lies in the grid.
    bool PrepareFor(const Triangle2D& triangle);
};

}  // namespace ZQ
