// Distances of a circle to points, to other circles and to lines.
#include "generation/Generation.h"

#include <cmath>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

// Scales the vector from the centre to p by radius over distance: for radius 5 about the origin
// and p at (6, 8), f is 0.5, the nearest point (3, 4) and the result 5. At the centre no direction
// exists, so pNearest keeps the caller's value and the result is the radius.
double Circle2D::DistPt(const Point2D& p, bool* pbDefined, Point2D* pNearest) const
{
    const double d = m_centre.Dist(&p);
    const bool bDefined = d > zTolerance;
    if (pbDefined)
        *pbDefined = bDefined;
    if (bDefined && pNearest) {
        const double f = m_dRadius / d;
        pNearest->m_x = m_centre.m_x + f * (p.m_x - m_centre.m_x);
        pNearest->m_y = m_centre.m_y + f * (p.m_y - m_centre.m_y);
    }
    return std::fabs(d - m_dRadius);
}

double Circle2D::Dist(const Circle2D& other, bool& bUnique, Point2D* pOnThis, Point2D* pOnOther) const
{
    // The larger circle measures, so that the points keep their circles.
    if (other.m_dRadius > m_dRadius)
        return other.DistLarger(*this, bUnique, pOnOther, pOnThis);
    return DistLarger(other, bUnique, pOnThis, pOnOther);
}

// Expects this circle to be the larger one. All points are placed by their distance from this
// centre along the unit vector v towards the other centre.
double Circle2D::DistLarger(const Circle2D& other, bool& bUnique, Point2D* pOnThis, Point2D* pOnOther) const
{
    const double r1 = m_dRadius;
    const double r2 = other.m_dRadius;
    Point2D v = other.m_centre - m_centre;
    const double d = v.Norm();
    const double dGap = d - r1 - r2;
    if (!v.Normalize()) {
        // Concentric circles have no direction between their centres, so the points stay
        // unwritten. This is the one place that writes bUnique; otherwise it keeps the caller's
        // value.
        bUnique = false;
        return dGap;
    }
    const auto along = [&](double s) { return m_centre + s * v; };
    if (dGap > -zTolerance) {
        if (pOnThis)
            *pOnThis = along(r1);
        if (pOnOther)
            *pOnOther = along(r1 + dGap);
        return dGap;
    }
    // The other circle lies wholly inside, and its point farthest from this centre is the nearest
    // to this circle. Radii 10 and 2 with centres 3 apart give points at 10 and 5, and the
    // distance 5.
    if (d < r1 - r2) {
        if (pOnThis)
            *pOnThis = along(r1);
        if (pOnOther)
            *pOnOther = along(d + r2);
        return r1 - d - r2;
    }
    if (pOnThis || pOnOther) {
        // The crossings; circles that only just cross touch in one point.
        const double w = (r1 * r1 + d * d - r2 * r2) / (2.0 * d);
        const double h2 = r1 * r1 - w * w;
        const double h = h2 > zTolerance ? std::sqrt(h2) : 0.0;
        Point2D u;
        u.MakeOrtho(v, true);
        if (pOnThis)
            *pOnThis = along(w) - h * u;
        if (pOnOther)
            *pOnOther = along(w) + h * u;
    }
    return dGap;
}

double Circle2D::Dist(const MLine& line, bool* pbUnique, Point2D* pOnCircle, Point2D* pOnLine) const
{
    // A line that is not straight must be an MArc for the cast to hold; its circle is then
    // measured.
    if (!line.IsStraight()) {
        Circle2D circle;
        static_cast<const MArc&>(line).GetCircle(circle);
        bool bUnique = true;
        return Dist(circle, pbUnique ? *pbUnique : bUnique, pOnCircle, pOnLine);
    }
    const Point2D& p = *line.P;
    const Point2D& q = *line.Q;
    const double dLength = line.GetChordLength();
    if (dLength < zTolerance) {
        if (pOnLine)
            *pOnLine = p;
        return DistPt(p, pbUnique, pOnCircle);
    }
    Point2D foot;
    const double t = line.FindPtToLineProjection(m_centre, &foot);
    if (pOnLine)
        *pOnLine = foot;
    // t is compared with the chord length, so it counts as a distance from P; here the foot lies
    // on the segment, give or take the tolerance.
    if (t > -zTolerance && t < dLength + zTolerance) {
        Point2D n = foot - m_centre;
        const double dq = n.Norm();
        if (dq > m_dRadius) {
            n.Normalize();
            if (pOnCircle)
                *pOnCircle = m_centre + m_dRadius * n;
            return dq - m_dRadius;
        }
        if (pOnCircle || pOnLine) {
            Point2D e;
            line.GetDir(e, true);
            // Half the chord that the circle cuts from the line: radius 5 and foot distance 3 give
            // 4. The negative result tells a crossing from a gap.
            const double w = std::sqrt(m_dRadius * m_dRadius - dq * dq);
            if (pOnCircle)
                *pOnCircle = foot - w * e;
            if (pOnLine)
                *pOnLine = foot + w * e;
        }
        if (pbUnique)
            *pbUnique = false;
        return dq - m_dRadius;
    }
    bool bDefinedP = false;
    bool bDefinedQ = false;
    // An end at the centre has every point of the circle as near: the one at angle 0 stands for them.
    Point2D nearP;
    GetPointPolar(0.0, nearP);
    // DistPt leaves its point alone for an end at the centre, so both must hold the fallback
    // beforehand.
    Point2D nearQ(nearP);
    const double d1 = DistPt(p, &bDefinedP, &nearP);
    const double d2 = DistPt(q, &bDefinedQ, &nearQ);
    if (pbUnique)
        *pbUnique = std::fabs(d1 - d2) >= zTolerance && bDefinedP && bDefinedQ;
    // On a tie P is taken, and the flag above already reports the answer as not unique.
    const bool bAtQ = d1 > d2;
    if (pOnCircle)
        *pOnCircle = bAtQ ? nearQ : nearP;
    if (pOnLine)
        *pOnLine = bAtQ ? q : p;
    return bAtQ ? d2 : d1;
}

}  // namespace ZQ
