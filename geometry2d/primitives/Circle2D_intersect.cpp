// Crossings of a circle with circles, lines and segments, and the parts of a circle inside another.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
bool IsOnSegment(MLine::ELocn eLocn) { return eLocn <= MLine::eLocnOnLine; }
}  // namespace

int Circle2D::Intersect(const Circle2D& other, Point2D* pPoints) const
{
    if (other.m_dRadius <= m_dRadius)
        return IntersectLarger(other, pPoints);
    // The larger circle computes; its order seen from its own centre is the other way round.
    const int n = other.IntersectLarger(*this, pPoints);
    if (n == 2 && pPoints)
        std::swap(pPoints[0], pPoints[1]);
    return n;
}

int Circle2D::IntersectLarger(const Circle2D& other, Point2D* pPoints) const
{
    const double r1 = m_dRadius;
    const double r2 = other.m_dRadius;
    const Point2D& c1 = m_centre;
    const Point2D& c2 = other.m_centre;
    if (r2 < zTolerance) {
        // A circle of no radius is its centre.
        if (GetPointLocation(c2, zTolerance) != eLocnOn)
            return 0;
        if (pPoints)
            pPoints[0] = c2;
        return 1;
    }
    const double d = c1.Dist(&c2);
    if (d < kConcentricTol)
        return std::fabs(r1 - r2) < zTolerance ? kInfinitePoints : 0;
    const double dInner = std::fabs(r1 - r2);
    const double dOuter = r1 + r2;
    const double dTol = MLine::GetCrossingTolerance(std::max(GetMagnitude(), other.GetMagnitude()));
    if (d > dOuter + dTol || d < dInner - dTol)
        return 0;
    Point2D f = c2 - c1;
    f *= 1.0 / d;
    if (std::fabs(d - dInner) < dTol || std::fabs(d - dOuter) < dTol) {
        // Midway between the two circles' points on the line of the centres, which lie up to the tolerance apart:
        // each circle then holds it within half of it. Taken on one of them, it lay a tolerance off the other, which
        // far from the origin is the weld: there a disc touching another from inside was cut at the touching point
        // on its own circle and the other at a point more than the weld from it, and their union came out empty.
        if (pPoints) {
            Point2D touch = c1 + r1 * f;
            touch += std::fabs(d - dInner) < dTol ? c2 + r2 * f : c2 - r2 * f;
            touch *= 0.5;
            pPoints[0] = touch;
        }
        return 1;
    }
    if (!pPoints)
        return 2;
    // The chord's foot c2 + p f and its half length s, in exact arithmetic those of the triangle of the centres and
    // a crossing: p from the difference of the radii, which keeps the digits close radii share, and s from p on the
    // smaller circle, so that both crossings lie on both circles within a few units of the coordinates' last place.
    // Taken first as the half chord, from the triangle's angle at c1 or from its area on the half perimeter, with
    // the foot from the half chord and, near tangency, again from the triangle's angles, they lost a thin
    // triangle's digits: two circles of radius 10 whose centres lay 2.4e-8 apart crossed 1.9e-7 off both, the arcs
    // were not cut there and the discs' union and intersection came out empty. Over circles crossing in general,
    // nearly touching or with their chord near a centre, one crossing in eight lay more than 64 units of the last
    // place off, some 3e7.
    const double p = ((r1 - r2) * (r1 + r2) - d * d) / (2.0 * d);
    const double s = std::fabs(p) >= r2 ? 0.0 : std::sqrt((r2 - p) * (r2 + p));
    Point2D u;
    u.MakeOrtho(f, true);
    pPoints[0] = c2 + p * f - s * u;
    pPoints[1] = c2 + p * f + s * u;
    return 2;
}

int Circle2D::Intersect(const MLine& line, Point2D* pPoints) const
{
    if (!line.IsStraight()) {
        Circle2D circle;
        static_cast<const MArc&>(line).GetCircle(circle);
        return Intersect(circle, pPoints);
    }
    if (line.GetChordLength() < zTolerance) {
        // A line of no length has no carrier: it meets the circle only where its point lies on it.
        if (DistPt(*line.P, nullptr, nullptr) >= zTolerance)
            return 0;
        if (pPoints)
            pPoints[0] = *line.P;
        return 1;
    }
    Point2D foot;
    const double dDist = line.GetDistPoint(m_centre, &foot);
    const double dTol = MLine::GetCrossingTolerance(std::max(GetMagnitude(), line.GetEndMagnitude()));
    if (dDist > m_dRadius + dTol)
        return 0;
    if (std::fabs(dDist - m_dRadius) < dTol) {
        if (pPoints)
            pPoints[0] = foot;
        return 1;
    }
    if (!pPoints)
        return 2;
    // The chord runs along the line: the direction comes from the line, never from the foot, which on a line
    // through the centre is rounding noise (well above 1e-10 at large coordinates) pointing anywhere. The
    // crossings come in the line's direction when the centre lies on its left or on it, against it otherwise.
    Point2D g;
    line.GetDir(g, true);
    if (dDist > kThroughCentreTol * std::max(1.0, m_dRadius) && g.CrossProd(m_centre - *line.P) < 0.0)
        g *= -1.0;
    const double h = std::sqrt(m_dRadius * m_dRadius - dDist * dDist);
    pPoints[0] = foot - h * g;
    pPoints[1] = foot + h * g;
    return 2;
}

int Circle2D::IntersectSegment(const MLine& segment, Point2D* pPoints, MLine::ELocn* pLocns, bool* pbInside) const
{
    Point2D aLocal[2];
    MLine::ELocn aLocalLocns[2];
    Point2D* pts = pPoints ? pPoints : aLocal;
    MLine::ELocn* locns = pLocns ? pLocns : aLocalLocns;
    if (pbInside)
        *pbInside = false;
    const int n = Intersect(segment, pts);
    if (n != 1 && n != 2)
        return n;
    locns[0] = segment.GetPointLocation(pts[0], zTolerance);
    if (IsOnSegment(locns[0])) {
        if (n == 1)
            return 1;
        locns[1] = segment.GetPointLocation(pts[1], zTolerance);
        return IsOnSegment(locns[1]) ? 2 : 1;
    }
    if (n == 1)
        return 0;
    locns[1] = segment.GetPointLocation(pts[1], zTolerance);
    if (IsOnSegment(locns[1])) {
        pts[0] = pts[1];
        locns[0] = locns[1];
        return 1;
    }
    if (pbInside) {
        const auto outside = [&](MLine::ELocn a, MLine::ELocn b) {
            return a == MLine::eLocnBeforeP && b == MLine::eLocnBeyondQ;
        };
        *pbInside = outside(locns[0], locns[1]) || outside(locns[1], locns[0]);
    }
    return 0;
}

int Circle2D::IntersectCurvedSegment(const MLine& segment, Point2D* pPoints, MLine::ELocn* pLocns, double dTol) const
{
    Point2D crossings[2];
    const int n = Intersect(segment, crossings);
    if (n == 0 || n == kInfinitePoints)
        return n;
    int nFound = 0;
    for (int i = 0; i < n; ++i) {
        const MLine::ELocn eLocn = segment.GetPointLocation(crossings[i], dTol);
        if (!IsOnSegment(eLocn))
            continue;
        pPoints[nFound] = crossings[i];
        if (pLocns)
            pLocns[nFound] = eLocn;
        ++nFound;
    }
    return nFound;
}

bool Circle2D::IsSegmentIntersection(const MLine& segment, bool)
{
    bool bInside = false;
    return IntersectSegment(segment, nullptr, nullptr, &bInside) > 0 || bInside;
}

void Circle2D::FindInternalAngleRange(const Circle2D& other, Range& range) const
{
    Point2D pts[2];
    const int n = Intersect(other, pts);
    const bool bCentreInside = other.GetPointLocation(m_centre, zTolerance) == eLocnInside;
    if (n == 0) {
        if (bCentreInside)
            range.SetFull();
        else
            range.SetEmpty();
        return;
    }
    if (n == 1) {
        if (bCentreInside) {
            range.SetFull();
        } else {
            const double a = GetPolarAngle(pts[0]);
            range.Set(a, a);
        }
        return;
    }
    if (n != 2) {
        // The same circle lies wholly on the other.
        range.SetFull();
        return;
    }
    const double a0 = GetPolarAngle(pts[0]);
    const double a1 = GetPolarAngle(pts[1]);
    range.Set(a0, a1);
    Point2D mid;
    GetPointPolar(S1::GetSegmentPoint(a0, a1, 0.5, true), mid);
    if (other.GetPointLocation(mid, zTolerance) != eLocnInside)
        range.SetExternal(true);
}

void Circle2D::FindIntersectIterative(const Circle2D& other, Point2D& point) const
{
    double dBestSum = zUndefined;
    Point2D best(point);
    for (int nStep = 0;; ++nStep) {
        Point2D q1(point);
        Point2D q2(point);
        const double d1 = DistPt(point, nullptr, &q1);
        const double d2 = other.DistPt(point, nullptr, &q2);
        if (d1 < kOnCircleTol && d2 < kOnCircleTol)
            return;
        if (d1 + d2 < dBestSum) {
            dBestSum = d1 + d2;
            best = point;
        }
        if (nStep == kIterativeSteps)
            break;
        // The crossing of the two tangents is a Newton step towards the crossing of the circles; only parallel
        // tangents fall back to the weighted mean of the two nearest points.
        Lineal2D tangent1;
        Lineal2D tangent2;
        GetTangent(q1, tangent1);
        other.GetTangent(q2, tangent2);
        if (!tangent1.GetIntersection(tangent2, point))
            point.Combine(q1, q2, d1 / (d1 + d2));
    }
    point = best;
}

}  // namespace ZQ
