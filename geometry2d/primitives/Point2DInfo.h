#pragma once
// The argument record of the line point-location operations (MLine::GetPointLocn): the point, its distance and
// angle tolerances, the angle the location writes, and where the point's distance to the line goes.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class AFX_EXT_CLASS Point2DInfo {
public:
    static constexpr double kDefaultAngleTol = 0.0002;

    Point2DInfo() = default;
    Point2DInfo(const Point2D& point, double dTol) : Point2DInfo(point, dTol, kDefaultAngleTol) {}
    Point2DInfo(const Point2D& point, double dTol, double dAngleTol);
    Point2DInfo(const Point2DInfo&) = default;
    Point2DInfo& operator=(const Point2DInfo&) = default;
    ~Point2DInfo() = default;

    Point2D m_point;
    double m_dTol = zTolerance;
    // The location raises it to ten times the distance tolerance when that is larger.
    double m_dAngleTol = kDefaultAngleTol;
    // The angle between the line and the direction to the point; zUndefined until the location writes it.
    double m_dAngle = zUndefined;
    // When not null, receives the point's distance to the line.
    double* m_pDist = nullptr;
    // When set, the distance is always measured.
    bool m_bAlwaysMeasure = false;
};

}  // namespace ZQ
