#pragma once
// A point classified against a rectangle (Rectangle::GetPointLocation), as the grid cells keep them.
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/base/Rect.h"

namespace ZQ {

class Rectangle;

class AFX_EXT_CLASS PointRect {
public:
    // Side index before the point is located.
    static constexpr BYTE kSideUnset = 10;

    PointRect() = default;
    PointRect(const PointRect&) = default;
    PointRect& operator=(const PointRect&) = default;
    void Copy(const PointRect& other) { *this = other; }

    // The rectangle location from the two axis locations: corner, side or inside.
    Rect::ELocn GetLocn() const;
    // The corner from the axis locations.
    BYTE GetCorner() const;
    // The side from the axis locations.
    BYTE GetSide() const;
    // The corner at a corner, the side on a side, Rect::kNoSide otherwise.
    BYTE GetSideAuto() const;
    // Location and side from the axis locations.
    void Update();
    // Undetermined until both axes are located; false when either lies outside.
    ETri IsInside() const;
    // The point equals (x, y) within 1e-10 per coordinate.
    bool IsLocation(double x, double y) const;
    // The point becomes the rectangle's corner i.
    void SetIsCorner(BYTE i, const Rectangle& rect);

    // RangeR1::ELocn of x and y in the rectangle's ranges (0 not located).
    LONG m_nLocnX = 0;
    LONG m_nLocnY = 0;
    LONG m_nLocn = 0;
    BYTE m_nSide = kSideUnset;
    // When set, locating the point also measures its distance from the start corner of its side.
    BYTE m_bMeasure = 0;
    double m_dDist = -1.0;
    Zq2d m_point;
    // The grid cells' slot: a flag for side and corner points, −1 for others.
    LONG m_nCrossMark = -1;
};

}  // namespace ZQ
