#pragma once
// A regular matrix of rectangular cells laid over an axis-aligned box: axis i of the box is divided into
// GetDim(i) equal segments, and cell (i, j) is x segment i by y segment j. Points, elements and triangles are
// found by cell instead of by search.
//
// The owner fills m_range, sizes the grid (SetDimensions) and then calls Init, which gives every cell its index;
// the cover queries read those stored indices. Index computations are not limited to the grid: a point outside
// the box has an index outside it. The members that hand out a cell for a point or an index throw
// CInvalidArgException for such an index rather than reach past the cells.
//
// The member definitions live in LocalGrid2D_impl.h, included by the sources that instantiate the grid.
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/regions/Matr.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/regions/RectList.h"
#include "geometry2d/regions/RectSet.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/NPair.h"

namespace ZQ {

class Grid1D;
class GridPoint2D;
class Point2D;
class RangeInt;
class Segment2D;
class Triangle2D;
class Zq2d;

// The dimensions (x, then y) SizeForCount gives a grid for n points spread over the box: about 2 √n cells along
// the two axes together, shared in proportion to the axis lengths; (0, 0) for a box of no size.
AFX_EXT_API NPair GridDimensionsForCount(const RangeR12D& range, int n);

template <class T>
class LocalGrid2D : public Matr<T> {
public:
    LocalGrid2D() = default;
    ~LocalGrid2D() override = default;

    // Clears the initialised flag, then sizes the matrix.
    void SetDimensions(int rows, int cols);
    // Axis range 0 or 1 becomes [lo, hi]; other axes change nothing.
    void SetRange(short axis, double lo, double hi);
    // Gives every cell its index, once after each sizing.
    void Init();

    // Per axis the segment of the coordinate, not limited to the grid.
    virtual NPair GetIndex(const double* p) const;
    void GetInd(const double* p, NPair& index) const { index = GetIndex(p); }
    // The segment of x, limited to the grid.
    int GetIndexSafe(unsigned char axis, double x) const;
    // The cell index of p limited to the grid: a point on the box's upper limits lies in the last cells.
    NPair GetIndexSafe(const double* p) const;
    void LimitIndex(NPair& index) const;
    int GetLayer(int axis, double x, bool* onKnot) const;
    double GetKnot(int axis, int k) const;
    // Both segments with their on-knot flags, and the coordinates.
    void GetPointLocation(const double* p, GridPoint2D& gp) const;

    // The cell at an index of the grid; CInvalidArgException for any other index.
    T* GetAt(const NPair& index);
    T& GetBox(const double* p);
    T& GetBox(const double* p, NPair& index);
    // The cell of p with the two on-knot flags (x, then y).
    T& GetBox(const double* p, bool* onKnot);
    T& GetBox(const Point2D& point, bool* onKnot);
    // Appends the cell of p; nothing for a null p.
    void GetBox(const double* p, CTypedPtrList<CObList, T*>& list);

    void GetRect(const NPair& index, RangeR12D& box) const;
    void GetRect(const double* p, RangeR12D& box) const;
    void GetRectCenter(const NPair& index, Zq2d& centre) const;
    // The cell's lower knots (xmin, ymin).
    void GetBoxLocation(const NPair& index, double* corner) const;
    // The cell size along the axis; 0 without segments on it.
    double GetBoxSize(int axis) const;
    // The larger of the two sizes.
    double GetBoxSize() const;
    // The knots of the axis as a one-dimensional grid.
    void GetProjection(unsigned char axis, Grid1D& grid) const;

    bool In(const Point2D& point, const NPair& index) const;
    bool In(const double* p, const NPair& index) const;
    // p lies in the cell's box, limits included within 1e-10.
    bool IsInClosed(const double* p, const NPair& index) const;
    bool InOpenRange(const double* p, double tol) const;
    bool InRange(const NPair& index) const;
    bool InRange(const double* p) const;
    bool InRange(const Segment2D& segment) const;

    // The next cell, x first; false after the last cell (index unchanged).
    bool Increment(NPair& index) const;
    // One cell along the axis, forward for eTriTrue, backward for eTriFalse; false (index unchanged) when the
    // step leaves the grid, for eTriUndef and for an axis above 1.
    bool Advance(NPair& index, unsigned char axis, ETri direction) const;

    // The cells (m, k) (alongX set) or (k, m) for m in the range; cells outside the grid are left out.
    void Add(RectSet<T>& set, int k, const RangeInt& range, unsigned char alongX);
    // The first cell of the set whose closed box (by its stored index) holds p; null when none.
    T* FindCover(const double* p, const RectSet<T>& set) const;
    // Six points of the triangle (its corners and three inner points) each lie in some cell of the set.
    bool IsCovered(const Triangle2D& triangle, const RectSet<T>& set) const;
    // The cells that cover the box, x index outer, y index inner.
    void ListCover(const RangeR12D& box, RectList<T>& list);
    // The cells (i, j) of the product of the ranges that lie in the grid, i outer.
    void ListRectangularSet(const RangeInt* ranges, RectList<T>& list);
    // The cells are square within 1e-10.
    bool IsValid() const;

    RangeR12D m_range;
    bool m_bInitialised = false;

protected:
    // Sizes the grid for n points spread over the box (GridDimensionsForCount). Nothing for a box of no size.
    void SizeForCount(int n);
};

}  // namespace ZQ
