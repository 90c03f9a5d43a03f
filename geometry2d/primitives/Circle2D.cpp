/*
 * Computes basic measures of a circle, builds one through three points and turns a circle into an
 * arc. Angles are in radians about the centre, so GetPolarAngle and GetPointPolar invert each
 * other for points on the circle. Building through three points relies on the file's bisector
 * helper, whose failure marks coincident points.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Circle2D.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// The perpendicular bisector of a -> b; false when the two points coincide.
bool GetBisector(const Point2D& a, const Point2D& b, Lineal2D& bisector)
{
    Point2D d = b - a;
    if (!d.Normalize())
        return false;
    bisector.m_dir.MakeOrtho(d, true);
    bisector.m_origin.Combine(a, b, 0.5);
    return true;
}
}  // namespace

Circle2D::Circle2D(const Point2D& centre, double dRadius) : Circle2DBase(dRadius), m_centre(centre) {}

Circle2D::Circle2D(double x, double y, double dRadius) : Circle2DBase(dRadius), m_centre(x, y) {}

void Circle2D::Copy(const Circle2D& other)
{
    m_dRadius = other.m_dRadius;
    m_centre.Copy(other.m_centre, false);
}

double Circle2D::GetArea() const { return zPi * m_dRadius * m_dRadius; }

void Circle2D::GetPointPolar(double dAngle, Point2D& p) const
{
    p.m_x = m_centre.m_x + m_dRadius * std::cos(dAngle);
    p.m_y = m_centre.m_y + m_dRadius * std::sin(dAngle);
}

double Circle2D::GetPolarAngle(const Point2D& p) const
{
    return std::atan2(p.m_y - m_centre.m_y, p.m_x - m_centre.m_x);
}

void Circle2D::GetTangent(const Point2D& p, Lineal2D& line) const
{
    // The point need not lie on the circle: the line still passes through p, at right angles to
    // the direction from the centre.
    line.m_origin.Copy(p, false);
    const Point2D radial = p - m_centre;
    line.SetDirection(-radial.m_y, radial.m_x);
}

Circle2D::ELocn Circle2D::GetPointLocation(const Point2D& p, double dTol) const
{
    // Comparing squares saves a root but makes the tolerance grow with the radius: for radius 10
    // and tolerance 0.01, a point at distance 10.001 gives about -0.02 and counts as outside.
    const double a = m_dRadius * m_dRadius - p.DistSquare(m_centre);
    if (a > dTol)
        return eLocnInside;
    if (a < -dTol)
        return eLocnOutside;
    return eLocnOn;
}

double Circle2D::GetMagnitude() const
{
    // For centre (3, -7) and radius 2 this is 9, reached at y = -9.
    return std::max(std::fabs(m_centre.m_x), std::fabs(m_centre.m_y)) + m_dRadius;
}

bool Circle2D::DefineFromThreePoints(const Point2D* pPoints)
{
    Lineal2D bisector0;
    Lineal2D bisector1;
    if (!GetBisector(pPoints[0], pPoints[1], bisector0) || !GetBisector(pPoints[1], pPoints[2], bisector1))
        return false;
    Point2D centre;
    // The centre is equally far from all three points, so it lies on both bisectors; for points on
    // one line these are parallel and do not meet. The members are written only after this test.
    if (!bisector0.GetIntersection(bisector1, centre))
        return false;
    m_centre.Copy(centre, false);
    m_dRadius = centre.Dist(&pPoints[0]);
    return true;
}

void Circle2D::GetArc(double dAlpha, double dBetta, MArc& arc) const
{
    // Tested before the division and before the arc is touched. The exception is thrown as a
    // pointer, so it must be caught as one.
    if (m_dRadius < zTolerance)
        throw new GeometryException("Zero radius Circle2D", "Circle2D", "GetArc");
    arc.m_dCurv = 1.0 / m_dRadius;
    arc.m_centre.Copy(m_centre, false);
    // Centre and angles are this circle's: the arc keeps them even beyond a half circle.
    arc.Init(dAlpha, dBetta);
}

}  // namespace ZQ
