// The circle about a polyline's points. Defined with the triangles, the layer above the strips.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/regions/Triangle2D.h"

namespace ZQ {

bool MLineStrip::GetCircumscribedCircle(Circle2D& circle) const
{
    if (m_connectors.IsEmpty())
        return false;
    // Three points go to the triangle, whose own result, failure included, is passed on. Any other
    // count gets an enclosing circle instead.
    if (m_connectors.GetCount() == 3) {
        Triangle2D triangle;
        triangle.Copy(const_cast<ConnectorList&>(m_connectors));
        return triangle.GetCircumscribedCircle(circle);
    }
    // The centre is the mean of the points and the radius reaches the farthest one, so the circle
    // holds them all but need not be the smallest: x = 0, 1, 2, 9 on a line gives centre 3 and
    // radius 6.
    Point2D centre(0.0, 0.0);
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const Point2D* p = m_connectors.GetNext(pos);
        centre.m_x += p->m_x;
        centre.m_y += p->m_y;
    }
    const double n = static_cast<double>(m_connectors.GetCount());
    centre.m_x /= n;
    centre.m_y /= n;
    double r = 0.0;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        r = std::max(r, centre.Dist(m_connectors.GetNext(pos)));
    circle.m_centre = centre;
    circle.m_dRadius = r;
    return true;
}

}  // namespace ZQ
