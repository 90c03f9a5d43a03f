/*
 * Takes the point and both tolerances; the output members keep their defaults.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2DInfo.h"

namespace ZQ {

Point2DInfo::Point2DInfo(const Point2D& point, double dTol, double dAngleTol)
    : m_point(point), m_dTol(dTol), m_dAngleTol(dAngleTol)
{
}

}  // namespace ZQ
