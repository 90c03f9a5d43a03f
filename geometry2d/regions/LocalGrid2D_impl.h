/*
 * Turns points into cells and cells into boxes, for a box cut into equal segments on each axis.
 * The two one-axis ranges in m_range do the arithmetic, and the lookups here pair their answers
 * into an NPair. Lookups that hand out a cell for a point pass through GetAt, whose range test
 * stands before the cell array, while Add and ListRectangularSet skip indices off the grid.
 * FindCover, and IsCovered through it, read the index stored in each cell, so the range, the
 * dimensions and Init must come first, in that order.
 */
#pragma once
// The member definitions of LocalGrid2D, for the sources that instantiate it.
#include <algorithm>
#include <cmath>

#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/regions/GridPoint2D.h"
#include "geometry2d/regions/LocalGrid2D.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/Grid1D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeInt.h"

namespace ZQ {

namespace LocalGrid2DDetail {

// The barycentric weights of the points IsCovered tests: the corners, then three inner points (normalised by
// Triangle2D::GetPointBaricentr).
inline constexpr double kCoverProbes[6][3] = {
    {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.172, 0.3, 0.7}, {0.02, 0.8, 0.3}, {0.11, 0.22, 0.78},
};

}  // namespace LocalGrid2DDetail

template <class T>
void LocalGrid2D<T>::SetDimensions(int rows, int cols)
{
    // Matr keeps the old array when it is large enough, so cells can still hold indices of the
    // former shape; clearing the flag lets Init number them again.
    m_bInitialised = false;
    Matr<T>::SetDimensions(rows, cols);
}

template <class T>
void LocalGrid2D<T>::SetRange(short axis, double lo, double hi)
{
    if (axis == 0 || axis == 1)
        m_range[axis].Set(lo, hi);
}

template <class T>
void LocalGrid2D<T>::Init()
{
    // The loop below writes a cell before it tests for the next one, so a grid without cells has
    // to leave here. Its flag stays false, and Init still works after a later sizing.
    if (m_bInitialised || this->m_nRows <= 0 || this->m_nCols <= 0)
        return;
    NPair index;
    do {
        this->Elem(index[0], index[1]).m_index = index;
    } while (Increment(index));
    m_bInitialised = true;
}

template <class T>
NPair LocalGrid2D<T>::GetIndex(const double* p) const
{
    return NPair(m_range[0].GetSegment(p[0], this->GetDim(0)), m_range[1].GetSegment(p[1], this->GetDim(1)));
}

template <class T>
int LocalGrid2D<T>::GetIndexSafe(unsigned char axis, double x) const
{
    NPair index;
    // Only the asked axis is filled in. LimitIndex clamps both components, and the other one is
    // dropped.
    index[axis != 0] = m_range[axis != 0].GetSegment(x, this->GetDim(axis));
    LimitIndex(index);
    return index[axis != 0];
}

template <class T>
NPair LocalGrid2D<T>::GetIndexSafe(const double* p) const
{
    NPair index = GetIndex(p);
    LimitIndex(index);
    return index;
}

template <class T>
void LocalGrid2D<T>::LimitIndex(NPair& index) const
{
    // With 4 segments, -1 becomes 0 and 4 becomes 3. An axis without segments gives the limits 0
    // and 0, since std::clamp needs its lower limit not above the upper; the resulting 0 is then
    // no cell.
    for (unsigned char axis = 0; axis < 2; ++axis)
        index[axis] = std::clamp(index[axis], 0, std::max(this->GetDim(axis) - 1, 0));
}

template <class T>
int LocalGrid2D<T>::GetLayer(int axis, double x, bool* onKnot) const
{
    return m_range[axis != 0].GetSegment(x, this->GetDim(static_cast<unsigned char>(axis)), onKnot);
}

template <class T>
double LocalGrid2D<T>::GetKnot(int axis, int k) const
{
    return m_range[axis != 0].GetPoint(k, this->GetDim(static_cast<unsigned char>(axis)));
}

template <class T>
void LocalGrid2D<T>::GetPointLocation(const double* p, GridPoint2D& gp) const
{
    for (int axis = 0; axis < 2; ++axis)
        gp.m_location[axis].m_nIndex = GetLayer(axis, p[axis], &gp.m_location[axis].m_bOnKnot);
    gp.m_point.Set(p[0], p[1]);
}

template <class T>
T* LocalGrid2D<T>::GetAt(const NPair& index)
{
    // Elem checks its indices only by ASSERT, so this test is what stops an index off the grid in
    // a release build.
    if (!InRange(index))
        AfxThrowInvalidArgException();
    return this->GetPtr(index[0], index[1]);
}

template <class T>
T& LocalGrid2D<T>::GetBox(const double* p)
{
    NPair index;
    return GetBox(p, index);
}

template <class T>
T& LocalGrid2D<T>::GetBox(const double* p, NPair& index)
{
    // The caller's index is written before GetAt tests it, so it holds the computed segments even
    // when the call throws.
    index = GetIndex(p);
    return *GetAt(index);
}

template <class T>
T& LocalGrid2D<T>::GetBox(const double* p, bool* onKnot)
{
    NPair index;
    for (int axis = 0; axis < 2; ++axis)
        index[axis] = GetLayer(axis, p[axis], &onKnot[axis]);
    return *GetAt(index);
}

template <class T>
T& LocalGrid2D<T>::GetBox(const Point2D& point, bool* onKnot)
{
    const double p[2] = {point.m_x, point.m_y};
    return GetBox(p, onKnot);
}

template <class T>
void LocalGrid2D<T>::GetBox(const double* p, CTypedPtrList<CObList, T*>& list)
{
    // A point off the grid throws before AddTail runs, which leaves the list as it was. The list
    // receives a pointer into the grid's own array, valid until SetDimensions has to replace that
    // array.
    if (p)
        list.AddTail(&GetBox(p));
}

template <class T>
void LocalGrid2D<T>::GetRect(const NPair& index, RangeR12D& box) const
{
    for (int axis = 0; axis < 2; ++axis)
        m_range[axis].GetSegment(index[axis], this->GetDim(static_cast<unsigned char>(axis)), box[axis]);
}

template <class T>
void LocalGrid2D<T>::GetRect(const double* p, RangeR12D& box) const
{
    GetRect(GetIndex(p), box);
}

template <class T>
void LocalGrid2D<T>::GetRectCenter(const NPair& index, Zq2d& centre) const
{
    RangeR12D box;
    GetRect(index, box);
    box.GetCenter(centre);
}

template <class T>
void LocalGrid2D<T>::GetBoxLocation(const NPair& index, double* corner) const
{
    for (int axis = 0; axis < 2; ++axis)
        corner[axis] = GetKnot(axis, index[axis]);
}

template <class T>
double LocalGrid2D<T>::GetBoxSize(int axis) const
{
    const int n = this->GetDim(static_cast<unsigned char>(axis));
    // An axis of length 10 with 4 segments gives 2.5; the test avoids dividing by zero on an
    // unsized grid.
    return n > 0 ? m_range[axis != 0].GetLength() / n : 0.0;
}

template <class T>
double LocalGrid2D<T>::GetBoxSize() const
{
    double d = -zUndefined;
    for (int axis = 0; axis < 2; ++axis)
        d = std::max(d, GetBoxSize(axis));
    return d;
}

template <class T>
void LocalGrid2D<T>::GetProjection(unsigned char axis, Grid1D& grid) const
{
    grid.Set(m_range[axis != 0], this->GetDim(axis));
}

template <class T>
bool LocalGrid2D<T>::In(const Point2D& point, const NPair& index) const
{
    const double p[2] = {point.m_x, point.m_y};
    return In(p, index);
}

// Compares segment numbers, so a point has one matching index, whereas IsInClosed accepts a point
// on a shared edge for the cells on both sides. The index is not tested against the grid.
template <class T>
bool LocalGrid2D<T>::In(const double* p, const NPair& index) const
{
    return this->m_nRows > 0 && GetIndex(p) == index;
}

template <class T>
bool LocalGrid2D<T>::IsInClosed(const double* p, const NPair& index) const
{
    if (this->m_nRows <= 0)
        return false;
    RangeR12D box;
    GetRect(index, box);
    return box.In(p);
}

template <class T>
bool LocalGrid2D<T>::InOpenRange(const double* p, double tol) const
{
    return p && m_range.IsInOpen(p, tol);
}

template <class T>
bool LocalGrid2D<T>::InRange(const NPair& index) const
{
    return this->IsCell(index[0], index[1]);
}

template <class T>
bool LocalGrid2D<T>::InRange(const double* p) const
{
    return p && m_range[0].In(p[0], zTolerance) && m_range[1].In(p[1], zTolerance);
}

template <class T>
bool LocalGrid2D<T>::InRange(const Segment2D& segment) const
{
    Point2D q;
    segment.GetQ(q);
    const double p[2] = {segment.m_origin.m_x, segment.m_origin.m_y};
    const double e[2] = {q.m_x, q.m_y};
    // The box is convex, so when both ends lie in it the straight stretch between them does too.
    return InRange(p) && InRange(e);
}

template <class T>
bool LocalGrid2D<T>::Increment(NPair& index) const
{
    // On a 2 by 2 grid the walk is (0,0), (1,0), (0,1), (1,1). This is not the storage order,
    // which ForEachCell follows with the second index running fastest.
    if (index[0] + 1 < this->m_nRows) {
        ++index[0];
        return true;
    }
    if (index[1] + 1 < this->m_nCols) {
        index.Set(0, index[1] + 1);
        return true;
    }
    return false;
}

template <class T>
bool LocalGrid2D<T>::Advance(NPair& index, unsigned char axis, ETri direction) const
{
    if (axis > 1 || direction == eTriUndef)
        return false;
    const int k = index[axis] + (direction == eTriTrue ? 1 : -1);
    // Only the component being moved is tested; the other one is the caller's to keep within the
    // grid.
    if (k < 0 || k >= this->GetDim(axis))
        return false;
    index[axis] = k;
    return true;
}

template <class T>
void LocalGrid2D<T>::Add(RectSet<T>& set, int k, const RangeInt& range, unsigned char alongX)
{
    for (int m = range.lo; m <= range.hi; ++m) {
        const NPair index = alongX ? NPair(m, k) : NPair(k, m);
        // With alongX set, k = 2 and the range 1 to 3, the candidates are (1,2), (2,2) and (3,2).
        // A range whose lo exceeds its hi adds nothing.
        if (InRange(index))
            set.Add(this->GetPtr(index[0], index[1]));
    }
}

template <class T>
T* LocalGrid2D<T>::FindCover(const double* p, const RectSet<T>& set) const
{
    // For a point on an edge shared by several cells of the set, the order of the set decides
    // which one is returned.
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
        if (IsInClosed(p, set[i]->m_index))
            return set[i];
    return nullptr;
}

template <class T>
bool LocalGrid2D<T>::IsCovered(const Triangle2D& triangle, const RectSet<T>& set) const
{
    // The answer rests on these six points alone, not on the triangle's whole area, and the first
    // point without a cell ends the test.
    for (const auto& w : LocalGrid2DDetail::kCoverProbes) {
        Point2D point;
        triangle.GetPointBaricentr(w[0], w[1], w[2], point);
        const double p[2] = {point.m_x, point.m_y};
        if (!FindCover(p, set))
            return false;
    }
    return true;
}

template <class T>
void LocalGrid2D<T>::ListCover(const RangeR12D& box, RectList<T>& list)
{
    RangeInt indices[2];
    for (unsigned char axis = 0; axis < 2; ++axis) {
        Grid1D grid;
        GetProjection(axis, grid);
        // Both axes are settled before a cell is listed, so a box that fails on either one leaves
        // the list unchanged.
        if (!grid.GetCoverSet(box[axis], indices[axis]))
            return;
    }
    ListRectangularSet(indices, list);
}

template <class T>
void LocalGrid2D<T>::ListRectangularSet(const RangeInt* ranges, RectList<T>& list)
{
    // Both ends of a range are included. On a 3 by 3 grid the ranges -1 to 1 and 0 to 1 append
    // (0,0), (0,1), (1,0), (1,1), after whatever the list already holds.
    for (int i = ranges[0].lo; i <= ranges[0].hi; ++i)
        for (int j = ranges[1].lo; j <= ranges[1].hi; ++j)
            if (this->IsCell(i, j))
                list.AddTail(this->GetPtr(i, j));
}

template <class T>
bool LocalGrid2D<T>::IsValid() const
{
    return std::fabs(GetBoxSize(0) - GetBoxSize(1)) <= zTolerance;
}

template <class T>
void LocalGrid2D<T>::SizeForCount(int n)
{
    const NPair dims = GridDimensionsForCount(m_range, n);
    // For n = 100 and a box 30 by 10, 20 segments are shared out as 15 and 5. Since a box with
    // size gets at least 1 on each axis, a 0 here means no size, and the former dimensions stay.
    // Init has to follow a sizing.
    if (dims[0] > 0)
        SetDimensions(dims[0], dims[1]);
}

}  // namespace ZQ
