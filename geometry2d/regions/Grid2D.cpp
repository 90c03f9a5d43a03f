/*
 * Finds which grid cells a triangle or a point touches, and cuts a triangle's outline into one
 * polygon per cell. Both triangle queries go through PrepareFor, which refuses a triangle outside
 * the grid before any cell gets a point. The cover comes from the triangle's extent in each strip
 * of cells, while the polygons come from following the sides from cell to cell, GetInBox choosing
 * the cell at each step. Polygon points are stored in the cells themselves, so they pile up from
 * call to call until Reset.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Grid2D.h"

#include "geometry2d/regions/LocalGrid2D_impl.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/regions/Triangle2DPlot.h"

namespace ZQ {

// The header declares this instantiation extern, so the template's members must be compiled here
// for users of Grid2D to link.
template class LocalGrid2D<GridRect>;

namespace {

constexpr int kTriangleSides = 3;

}  // namespace

void Grid2D::GetCellRange(const GridRect* cell, RangeR12D& box) const
{
    if (cell)
        GetRect(cell->m_index, box);
}

void Grid2D::GetCellRect(const GridRect* cell, Rectangle& rect) const { GetCellRange(cell, rect); }

bool Grid2D::GetInBox(const Segment2D& segment, GridPoint2D& gp) const
{
    const double p[2] = {segment.m_origin.m_x, segment.m_origin.m_y};
    GetPointLocation(p, gp);
    const double dir[2] = {segment.m_dir.m_x, segment.m_dir.m_y};
    bool bMoved = false;
    for (int axis = 0; axis < 2; ++axis) {
        Grid1DLocation& loc = gp.m_location[axis];
        // A start on the knot of index 3 with the side running towards lower values belongs to
        // cell 2. Index 0 has no cell before it and stays.
        if (loc.m_bOnKnot && loc.m_nIndex > 0 && dir[axis] < -zTolerance) {
            --loc.m_nIndex;
            bMoved = true;
        }
    }
    return bMoved;
}

bool Grid2D::PrepareFor(const Triangle2D& triangle)
{
    Init();
    if (!m_bInitialised)
        return false;
    RangeR12D box;
    triangle.GetBoundingRectangle(box);
    const double lo[2] = {box[0].GetMin(), box[1].GetMin()};
    const double hi[2] = {box[0].GetMax(), box[1].GetMax()};
    // The grid's box is axis-aligned, so the two extreme corners of the bounding box answer for
    // the whole triangle.
    return InRange(lo) && InRange(hi);
}

bool Grid2D::CreatePolygons(const Triangle2D& triangle)
{
    if (!PrepareFor(triangle))
        return false;
    // Caps the walk along one side, should rounding keep it from reaching its end. With 4 rows and
    // 5 columns a straight side passes through at most 8 cells, and the cap of 10 leaves room for
    // steps that tolerances add.
    const int limit = m_nRows + m_nCols + 1;
    GridRect* first = nullptr;
    GridRect* prev = nullptr;
    RectSet<GridRect> visited;
    for (int j = 0; j < kTriangleSides; ++j) {
        Segment2D segment;
        triangle.GetSide(static_cast<BYTE>(j), segment);
        for (int step = 0;; ++step) {
            GridPoint2D gp;
            GetInBox(segment, gp);
            NPair index;
            gp.GetIndex(index);
            // A side along the box's upper limit walks the last cells.
            LimitIndex(index);
            GridRect* c = GetAt(index);
            Rectangle cellBox;
            GetCellRect(c, cellBox);
            // The previous side ended in this cell, so its last point is already this side's
            // start: only its mark is cleared, and no second point is added.
            if (c == prev && c->m_nPoints > 0) {
                c->m_points[c->m_nPoints - 1].m_nCrossMark = GridRect::kMarkNone;
            } else if (c != prev) {
                const double p[2] = {segment.m_origin.m_x, segment.m_origin.m_y};
                PointRect entry;
                cellBox.GetPointLocation(p, entry);
                c->AddPoint(entry, true);
                visited.AddUnique(c);
            }
            // Stays null when no exit is found below, so that the next side records its own start.
            prev = nullptr;
            Point2D exitPoint;
            if (!cellBox.GetSegmRayIntersection(segment, exitPoint)) {
                if (!first)
                    first = c;
                break;
            }
            // The rest of the side now starts at the exit point; a remaining length of about zero
            // means the side's end is reached.
            segment.SetP(exitPoint);
            const bool bEnded = segment.m_dLength < zTolerance;
            // The walk's very first point closes the last side.
            if (!(bEnded && j == kTriangleSides - 1 && c == first)) {
                const double e[2] = {exitPoint.m_x, exitPoint.m_y};
                PointRect leave;
                cellBox.GetPointLocation(e, leave);
                c->AddPoint(leave, false);
            }
            visited.AddUnique(c);
            prev = c;
            if (!first)
                first = c;
            if (bEnded || step > limit)
                break;
        }
    }
    // Corners are added only after all three sides, since a cell may be entered again by a later
    // side.
    for (INT_PTR i = 0; i < visited.GetSize(); ++i) {
        Rectangle cellBox;
        GetCellRect(visited[i], cellBox);
        visited[i]->AddCorners(cellBox);
    }
    return true;
}

bool Grid2D::GetCoverSet(Triangle2D& triangle, bool polygons, RectSet<GridRect>& set)
{
    if (!PrepareFor(triangle))
        return false;
    RangeR12D box;
    triangle.GetBoundingRectangle(box);
    const BYTE a = box.GetDimension(0) >= box.GetDimension(1) ? 0 : 1;
    const BYTE b = 1 - a;
    if (box.GetDimension(a) < zTolerance) {
        const Point2D& corner = *triangle.m_pCorn[0];
        const double p[2] = {corner.m_x, corner.m_y};
        set.Add(GetAt(GetIndexSafe(p)));
        return true;
    }

    Triangle2DPlot plot(&triangle, a);
    double aProj[kTriangleSides];
    triangle.GetAxisProjections(a, aProj);
    double dMax = -zUndefined;
    double dMin = zUndefined;
    // The comparisons are strict, so on a tie the first corner stays: projections 2, 7, 7 give low
    // 0 and high 1.
    for (BYTE i = 0; i < kTriangleSides; ++i) {
        if (aProj[i] > dMax) {
            dMax = aProj[i];
            plot.m_nHigh = i;
        }
        if (aProj[i] < dMin) {
            dMin = aProj[i];
            plot.m_nLow = i;
        }
    }
    plot.Init();

    Grid1D along;
    GetProjection(a, along);
    const int nInner = along.GetInternalKnots(box[a], plot.m_grid);
    plot.CalculateRanges();

    RangeInt first;
    along.GetCoverSet(box[a], first);
    Grid1D across;
    GetProjection(b, across);
    // Inner knots cut the extent into one more strip than there are knots: 2 knots with first.lo 4
    // give the strips 4, 5 and 6.
    for (int s = 0; s <= nInner; ++s) {
        RangeInt indices;
        if (across.GetCoverSet(plot.GetRange(s), indices))
            Add(set, first.lo + s, indices, a);
    }
    return polygons ? CreatePolygons(triangle) : true;
}

bool Grid2D::GetProximityCover(const double* p, double tol, RectSet<GridRect>& set)
{
    Init();
    if (!m_bInitialised || !InRange(p))
        return false;
    const NPair index = GetIndexSafe(p);
    set.AddUnique(GetAt(index));
    RangeR12D box;
    GetRect(index, box);
    // Per axis the neighbour across the limit p is near: ahead of an upper limit, behind a lower one.
    ETri aNear[2] = {eTriUndef, eTriUndef};
    for (int axis = 0; axis < 2; ++axis) {
        const int nLimit = box[axis].FindLimit(p[axis], tol);
        if (nLimit != RangeR1::kNoLimit)
            aNear[axis] = nLimit == 0 ? eTriFalse : eTriTrue;
    }
    NPair diagonal = index;
    bool bDiagonal = true;
    for (unsigned char axis = 0; axis < 2; ++axis) {
        NPair neighbour = index;
        if (Advance(neighbour, axis, aNear[axis]))
            set.AddUnique(GetAt(neighbour));
        // Advance stands before the && so that the diagonal index is moved on both axes whatever
        // the first gave. Near the upper limit of axis 0 and the lower limit of axis 1, cell (2,
        // 3) brings in (3, 3), (2, 2) and the diagonal (3, 2).
        bDiagonal = Advance(diagonal, axis, aNear[axis]) && bDiagonal;
    }
    if (bDiagonal)
        set.AddUnique(GetAt(diagonal));
    return true;
}

void Grid2D::Reset()
{
    ForEachCell([](GridRect& cell) { cell.Reset(); });
}

}  // namespace ZQ
