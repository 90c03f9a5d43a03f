/*
 * Turns two end points and a signed curvature into a circular arc, or a straight segment, and
 * evaluates it for t from 0 to 1. An angle of 0 marks the straight case in both queries.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/ArcGeometry2D.h"

#include <algorithm>
#include <cmath>

namespace ZQ {

ArcGeometry2D::ArcGeometry2D(double ax, double ay, double bx, double by, double dCurvature)
    : m_ax(ax), m_ay(ay), m_bx(bx), m_by(by)
{
    const double dx = bx - ax, dy = by - ay;
    const double c = std::hypot(dx, dy);
    if (dCurvature == 0.0 || !(c > 0.0))
        return;
    m_r = 1.0 / std::fabs(dCurvature);
    // The limit keeps asin in its domain, so the arc spans at most a half turn. From (0,0) to
    // (2,0) with curvature 1, the radius is 1, the angle pi, the centre (1,0), and t = 0.5 gives
    // (1,-1).
    const double s = std::min(0.5 * c / m_r, 1.0);
    const double sign = dCurvature > 0.0 ? 1.0 : -1.0;
    m_dAngle = 2.0 * std::asin(s) * sign;
    // The centre on the chord's bisector, left of the chord for a counter-clockwise arc.
    const double h = std::sqrt(std::max(m_r * m_r - 0.25 * c * c, 0.0));
    m_cx = 0.5 * (ax + bx) - sign * h * dy / c;
    m_cy = 0.5 * (ay + by) + sign * h * dx / c;
    m_a0 = std::atan2(ay - m_cy, ax - m_cx);
}

double ArcGeometry2D::GetLength() const
{
    return m_dAngle == 0.0 ? std::hypot(m_bx - m_ax, m_by - m_ay) : m_r * std::fabs(m_dAngle);
}

void ArcGeometry2D::GetPoint(double t, double* xy) const
{
    if (m_dAngle == 0.0) {
        xy[0] = m_ax + t * (m_bx - m_ax);
        xy[1] = m_ay + t * (m_by - m_ay);
        return;
    }
    const double a = m_a0 + t * m_dAngle;
    xy[0] = m_cx + m_r * std::cos(a);
    xy[1] = m_cy + m_r * std::sin(a);
}

}  // namespace ZQ
