// Crossings of a circle with circles, lines and segments, and the parts of a circle inside another.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/TriangleMetric.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// The half chord of two crossing circles comes from the sine of the angle at the larger centre once that angle
// is this near a right angle (pi/2 - 0.0001), from the triangle's area below.
constexpr double kNearRightAngle = 1.570696326794895;
// Crossings whose chord foot lies this near the smaller centre (relative to the larger radius) are refined.
constexpr double kNearTangentRatio = 0.02;

bool IsOnSegment(MLine::ELocn eLocn) { return eLocn <= MLine::eLocnOnLine; }

// The area of the triangle of sides a, b and c, in the form that keeps its digits for a thin triangle: two circles
// of nearly one radius whose centres lie close cross at a half chord of almost the radius, and the half perimeter
// less a radius, taken as the plain formula takes it, had lost all but a few digits of the centres' distance (the
// crossings of two circles of radius 10 whose centres lay 2.4e-8 apart lay 1.9e-7 off both).
double GetTriangleArea(double a, double b, double c)
{
    if (a < b)
        std::swap(a, b);
    if (b < c)
        std::swap(b, c);
    if (a < b)
        std::swap(a, b);
    return 0.25 * std::sqrt(std::max((a + (b + c)) * (c - (a - b)) * (c + (a - b)) * (a + (b - c)), 0.0));
}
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
        if (pPoints)
            pPoints[0] = std::fabs(d - dInner) < dTol ? c2 + r2 * f : c1 + r1 * f;
        return 1;
    }
    if (!pPoints)
        return 2;

    // The half chord s and the chord's foot c2 + p f on the triangle of the centres and a crossing: theta at c1
    // between the sides d and r1, phi at the crossing between r1 and r2.
    TriangleMetric triangle(d, r2, r1);
    const double theta = triangle.GetAngle(0);
    double s = 0.0;
    if (theta > kNearRightAngle) {
        s = r1 * std::sin(theta);
    } else {
        s = 2.0 * GetTriangleArea(d, r1, r2) / d;
    }
    const bool bFootBetween = r1 * r1 - s * s < d * d;
    double p = s >= r2 ? 0.0 : std::sqrt(r2 * r2 - s * s);
    if (bFootBetween)
        p = -p;
    Point2D u;
    u.MakeOrtho(f, true);
    const auto place = [&](double dFoot) {
        pPoints[0] = c2 + dFoot * f - s * u;
        pPoints[1] = c2 + dFoot * f + s * u;
    };
    place(p);

    // Near tangency the foot from the radii has lost its digits; the angles keep them.
    const auto onBoth = [&](const Point2D& pt) {
        return GetPointLocation(pt, kOnCircleTol) == eLocnOn && other.GetPointLocation(pt, kOnCircleTol) == eLocnOn;
    };
    if (p != 0.0 && std::fabs(p) / std::max(r1, r2) < kNearTangentRatio &&
        !(onBoth(pPoints[0]) && onBoth(pPoints[1]))) {
        const Point2D placed[2] = {pPoints[0], pPoints[1]};
        if (bFootBetween)
            p = r1 * std::cos(theta) - d;
        else
            p = r2 * std::sin(zHalfPi - theta - triangle.GetAngle(2));
        place(p);
        for (int i = 0; i < 2; ++i) {
            if (GetPointLocation(pPoints[i], kOnCircleTol) != eLocnOn)
                FindIntersectIterative(other, pPoints[i]);
        }
        // The angles of a thin triangle have lost digits of their own, and at a large radius the test above, on
        // squared distances, fails by their rounding alone: a crossing the refinement left farther off the circles
        // than it was placed goes back (two circles of radius 1e5 whose centres lay 1.6e-5 apart crossed 4e-8 off
        // both, where the crossings placed from the triangle's area lay 7e-12 off).
        const auto offBoth = [&](const Point2D& pt) { return std::max(DistPt(pt, nullptr, nullptr),
                                                                      other.DistPt(pt, nullptr, nullptr)); };
        for (int i = 0; i < 2; ++i) {
            if (offBoth(placed[i]) < offBoth(pPoints[i]))
                pPoints[i] = placed[i];
        }
    }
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
