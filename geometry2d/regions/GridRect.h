#pragma once
// A grid cell that collects the polygon of a triangle clipped to it: the points where the triangle's sides enter
// and leave the cell, the triangle's corners inside it, and the cell corners that close the polygon.
#include "generation/Generation.h"

#include "geometry2d/regions/GridRectBase.h"
#include "geometry2d/base/PointRect.h"
#include "geometry2d/base/Rect.h"

namespace ZQ {

class Rectangle;
class Segment2D;

class AFX_EXT_CLASS GridRect : public GridRectBase {
public:
    static constexpr unsigned char kMaxPoints = 7;
    // Entry marks of the polygon points (PointRect::m_nCrossMark).
    static constexpr LONG kMarkLeaving = 0;
    static constexpr LONG kMarkEntering = 1;
    static constexpr LONG kMarkNone = -1;
    // GetLocation of a point on neither grid line: inside a cell.
    static constexpr Rect::ELocn kLocnInCell = static_cast<Rect::ELocn>(4);

    GridRect() = default;
    ~GridRect() override = default;

    void Reset() { m_nPoints = 0; }
    // Appends a point; a point on a side or at a corner of the cell is marked entering or leaving, any other
    // kMarkNone. Ignored when the cell is full.
    void AddPoint(const PointRect& point, bool entering);
    // Point from onto point to, when both are slots and they differ.
    void CopyPoints(unsigned char to, unsigned char from);
    // A grid node (both flags), a grid line (one) or kLocnInCell.
    static Rect::ELocn GetLocation(const bool onKnot[2]);
    // Segments are not collected.
    bool AddSegment(Segment2D&) { return true; }
    // Closes the polygon along the cell boundary: between each leaving point and the next entering point the cell
    // corners passed counter-clockwise are inserted, as long as the slots suffice.
    void AddCorners(const Rectangle& cellBox);

    PointRect m_points[kMaxPoints];
    unsigned char m_nPoints = 0;

private:
    // The cell corners first .. first + m - 1 (modulo 4) into the slots after x, the later points moved up.
    void InsertCorners(int x, int first, int m, const Rectangle& cellBox);
};

}  // namespace ZQ
