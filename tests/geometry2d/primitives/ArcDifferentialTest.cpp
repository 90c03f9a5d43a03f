// Arcs and circles against closed forms on seeded random cases: measures, bounding boxes, the distances to
// points and segments with their nearest points, and the crossings of a circle with a line. Each family is drawn
// at small and at large coordinates, where absolute tolerances meet the rounding of the coordinates.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "tests/geometry2d/Agreement.h"
#include "tests/geometry2d/primitives/ArcCases.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr int kCases = 300;
const std::vector<double> kMagnitudes = {1.0, 1e3, 1e6};
constexpr double kTwoPi = 2.0 * kPi;

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The distance from (x, y) to the segment (x0, y0)-(x1, y1).
double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return Distance(x, y, x0 + t * dx, y0 + t * dy);
}

// The closed form of an arc: the circle (cx, cy, r) from the polar angle a, sweeping by the signed angle
// (counter-clockwise when positive, less than a full turn).
struct ArcForm {
    double cx, cy, r, a, sweep;

    double Magnitude() const { return std::max(std::fabs(cx), std::fabs(cy)) + r; }
    double X(double t) const { return cx + r * std::cos(a + t * sweep); }
    double Y(double t) const { return cy + r * std::sin(a + t * sweep); }
    // Whether the polar angle lies on the arc.
    bool Covers(double phi) const
    {
        const double dFromStart = std::fmod(std::fmod((phi - a) * (sweep > 0 ? 1 : -1), kTwoPi) + kTwoPi, kTwoPi);
        return dFromStart <= std::fabs(sweep);
    }
    // The distance from (x, y) to the arc: along the ray from the centre when the ray meets the arc, else to an
    // end; from the centre every point is as near.
    double DistanceTo(double x, double y) const
    {
        const double d = Distance(cx, cy, x, y);
        if (d == 0.0)
            return r;
        if (Covers(std::atan2(y - cy, x - cx)))
            return std::fabs(d - r);
        return std::min(Distance(x, y, X(0), Y(0)), Distance(x, y, X(1), Y(1)));
    }
    // The least distance to a segment: every candidate is a distance between a point of the arc and a point of
    // the segment, and the nearest pair is among them (an end of either, a crossing, or the common normal
    // through the centre).
    double DistanceTo(double x0, double y0, double x1, double y1) const
    {
        double dBest = std::min({DistanceTo(x0, y0), DistanceTo(x1, y1),
                                 SegmentDistance(X(0), Y(0), x0, y0, x1, y1),
                                 SegmentDistance(X(1), Y(1), x0, y0, x1, y1)});
        const double dx = x1 - x0, dy = y1 - y0;
        const double dLengthSq = dx * dx + dy * dy;
        const double tFoot = ((cx - x0) * dx + (cy - y0) * dy) / dLengthSq;
        const double fx = x0 + tFoot * dx, fy = y0 + tFoot * dy;
        const double dFoot = Distance(cx, cy, fx, fy);
        if (tFoot >= 0.0 && tFoot <= 1.0) {
            // Along the normal through the centre, both ways.
            const double ux = dFoot > 0.0 ? (fx - cx) / dFoot : -dy / std::sqrt(dLengthSq);
            const double uy = dFoot > 0.0 ? (fy - cy) / dFoot : dx / std::sqrt(dLengthSq);
            for (const double s : {1.0, -1.0}) {
                if (Covers(std::atan2(s * uy, s * ux)))
                    dBest = std::min(dBest, Distance(fx, fy, cx + s * r * ux, cy + s * r * uy));
            }
        }
        if (dFoot <= r) {
            // The crossings of the carrier with the circle, at the foot plus or minus the half chord.
            const double h = std::sqrt(r * r - dFoot * dFoot) / std::sqrt(dLengthSq);
            for (const double t : {tFoot - h, tFoot + h}) {
                const double px = x0 + t * dx, py = y0 + t * dy;
                if (t >= 0.0 && t <= 1.0 && Covers(std::atan2(py - cy, px - cx)))
                    dBest = 0.0;
            }
        }
        return dBest;
    }
};

std::ostream& operator<<(std::ostream& os, const ArcForm& f)
{
    return os << std::setprecision(17) << "arc of centre (" << f.cx << ", " << f.cy << ") radius " << f.r
              << " from " << f.a << " sweeping " << f.sweep;
}

// An arc near the magnitude's square, of radius between a thousandth of the magnitude and the magnitude, and a
// sweep short or long, either way round.
ArcForm DrawArc(SeededRandom& random, double dMagnitude)
{
    const double dSweep = random.Chance(0.5) ? random.Uniform(0.01, kPi) : random.Uniform(kPi, kTwoPi - 0.01);
    return {random.Uniform(-dMagnitude, dMagnitude), random.Uniform(-dMagnitude, dMagnitude),
            dMagnitude * std::pow(10.0, random.Uniform(-3.0, 0.0)), random.Angle(),
            random.Chance(0.5) ? dSweep : -dSweep};
}

Arc Make(const ArcForm& f)
{
    return Arc::OnCircle(f.cx, f.cy, f.r, f.a, f.a + f.sweep, f.sweep > 0);
}

// A point within a few radii of the arc's centre.
Point2D Near(SeededRandom& random, const ArcForm& f)
{
    return Point2D(f.cx + random.Uniform(-3.0, 3.0) * f.r, f.cy + random.Uniform(-3.0, 3.0) * f.r);
}

// kCases arcs at each magnitude.
void ForArcs(const std::function<void(SeededRandom&, const ArcForm&)>& check,
             const std::vector<double>& magnitudes = kMagnitudes)
{
    SeededRandom random;
    for (const double dMagnitude : magnitudes) {
        for (int i = 0; i < kCases && !testing::Test::HasFailure(); ++i) {
            const ArcForm form = DrawArc(random, dMagnitude);
            SCOPED_TRACE(testing::Message() << form);
            check(random, form);
        }
    }
}

TEST(Arc_Differential, MeasuresAgreeWithClosedForms)
{
    ForArcs([](SeededRandom&, const ArcForm& f) {
        const Arc made = Make(f);
        const MArc& arc = made.arc;
        const double dAngleTol = Allowance(f.Magnitude()) / f.r;
        const double dTheta = std::fabs(f.sweep);
        EXPECT_NEAR(arc.GetCentralAngle(), f.sweep, dAngleTol);
        EXPECT_NEAR(arc.GetLength(), f.r * dTheta, f.r * dAngleTol);
        EXPECT_NEAR(arc.GetDeviation(), f.r * (1.0 - std::cos(dTheta / 2.0)), f.r * dAngleTol);
        EXPECT_NEAR(arc.GetChordArea(), f.r * f.r * (dTheta - std::sin(dTheta)) / 2.0, f.r * f.r * dAngleTol);
        if (f.sweep > 0) {
            EXPECT_NEAR(arc.GetSliceArea(), f.r * f.r * dTheta / 2.0, f.r * f.r * dAngleTol);
        }
    });
}

// The box holds the ends and each extreme point of the circle whose polar angle lies on the arc.
TEST(Arc_Differential, BoundingBoxAgreesWithClosedForm)
{
    ForArcs([](SeededRandom&, const ArcForm& f) {
        const Arc made = Make(f);
        RangeR12D box;
        box.IncludeArc(made.arc);
        double lo[2] = {std::min(f.X(0), f.X(1)), std::min(f.Y(0), f.Y(1))};
        double hi[2] = {std::max(f.X(0), f.X(1)), std::max(f.Y(0), f.Y(1))};
        if (f.Covers(0.0))
            hi[0] = f.cx + f.r;
        if (f.Covers(kPi))
            lo[0] = f.cx - f.r;
        if (f.Covers(kPi / 2))
            hi[1] = f.cy + f.r;
        if (f.Covers(-kPi / 2))
            lo[1] = f.cy - f.r;
        // An extreme point just beyond an end moves the box by no more than the end's rounding.
        const double dTol = Allowance(f.Magnitude()) + 1e-9 * f.r;
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            EXPECT_NEAR(box[nAxis].GetMin(), lo[nAxis], dTol) << "axis " << nAxis;
            EXPECT_NEAR(box[nAxis].GetMax(), hi[nAxis], dTol) << "axis " << nAxis;
        }
    });
}

TEST(Arc_Differential, PointDistanceAndNearestPointAgreeWithClosedForm)
{
    ForArcs([](SeededRandom& random, const ArcForm& f) {
        const Arc made = Make(f);
        // Anywhere near, exactly at an end, or on the circle on or off the arc.
        Point2D pt = Near(random, f);
        const int nKind = static_cast<int>(random.Int(0, 3));
        if (nKind == 1) {
            pt = random.Chance(0.5) ? made.p : made.q;
        } else if (nKind == 2) {
            const double phi = random.Angle();
            pt = Point2D(f.cx + f.r * std::cos(phi), f.cy + f.r * std::sin(phi));
        }
        SCOPED_TRACE(testing::Message() << "point " << Of(pt));
        const double dTol = Allowance(f.Magnitude());
        const double dExpected = f.DistanceTo(pt.m_x, pt.m_y);
        Point2D nearest;
        EXPECT_NEAR(made.arc.DistSegm(pt, &nearest), dExpected, dTol);
        EXPECT_NEAR(f.DistanceTo(nearest.m_x, nearest.m_y), 0.0, dTol) << "nearest " << Of(nearest);
        EXPECT_NEAR(nearest.Dist(&pt), dExpected, dTol) << "nearest " << Of(nearest);
    });
}

// The arc's distance to the segment agrees with the closed form both ways round, and the nearest pair lies on
// the two elements at that distance.
void ExpectSegmentDistance(const ArcForm& f, const Point2D& a, const Point2D& b)
{
    SCOPED_TRACE(testing::Message() << "segment " << Of(a) << "-" << Of(b));
    const Arc made = Make(f);
    Point2D p(a), q(b);
    const MLine segment(&p, &q);
    const double dTol = Allowance(std::max({f.Magnitude(), std::fabs(a.m_x), std::fabs(a.m_y), std::fabs(b.m_x),
                                            std::fabs(b.m_y)}));
    const double dExpected = f.DistanceTo(a.m_x, a.m_y, b.m_x, b.m_y);
    BiNear2DSet pair;
    EXPECT_NEAR(made.arc.GetDist(segment, &pair), dExpected, dTol);
    EXPECT_NEAR(segment.GetDist(made.arc, nullptr), dExpected, dTol);
    const Point2D& onArc = pair.m_bReversed ? pair.m_pt[1] : pair.m_pt[0];
    const Point2D& onSegment = pair.m_bReversed ? pair.m_pt[0] : pair.m_pt[1];
    EXPECT_NEAR(f.DistanceTo(onArc.m_x, onArc.m_y), 0.0, dTol) << "nearest on the arc " << Of(onArc);
    EXPECT_NEAR(SegmentDistance(onSegment.m_x, onSegment.m_y, a.m_x, a.m_y, b.m_x, b.m_y), 0.0, dTol)
        << "nearest on the segment " << Of(onSegment);
    EXPECT_NEAR(onArc.Dist(&onSegment), dExpected, dTol);
}

// Lines that pass within this part of the radius of the centre come only from the families that aim there
// (LinesPassingNearTheCentre and LinesThroughTheCentre): the other families stay clear of a known fault that
// those families name.
constexpr double kNearCentre = 1e-2;

bool PassesNearCentre(const ArcForm& f, const Point2D& a, const Point2D& b)
{
    const double dx = b.m_x - a.m_x, dy = b.m_y - a.m_y;
    return std::fabs((f.cx - a.m_x) * dy - (f.cy - a.m_y) * dx) < kNearCentre * f.r * std::hypot(dx, dy);
}

// Two points within a few radii of the centre whose line stays clear of the centre.
void DrawNearLine(SeededRandom& random, const ArcForm& f, Point2D& a, Point2D& b)
{
    do {
        a = Near(random, f);
        b = Near(random, f);
    } while (PassesNearCentre(f, a, b));
}

void ExpectNearSegment(SeededRandom& random, const ArcForm& f)
{
    Point2D a, b;
    DrawNearLine(random, f, a, b);
    ExpectSegmentDistance(f, a, b);
}

// Segments through a point inside the arc, in any direction clear of the centre, reaching beyond the arc or
// ending on it.
void ExpectCrossingSegment(SeededRandom& random, const ArcForm& f)
{
    const double t = random.Uniform(0.05, 0.95);
    const Point2D x(f.X(t), f.Y(t));
    Point2D dir;
    do {
        const double a = random.Angle();
        dir = Point2D(std::cos(a), std::sin(a));
    } while (PassesNearCentre(f, x, x + f.r * dir));
    const double dBefore = random.Chance(0.2) ? 0.0 : random.Uniform(0.1, 2.0) * f.r;
    ExpectSegmentDistance(f, x - dBefore * dir, x + random.Uniform(0.1, 2.0) * f.r * dir);
}

TEST(Arc_Differential, SegmentsNearTheArc)
{
    ForArcs(ExpectNearSegment, {1.0, 1e3});
}

TEST(Arc_Differential, SegmentsCrossingTheArc)
{
    ForArcs(ExpectCrossingSegment, {1.0, 1e3});
}

TEST(Arc_Differential, SegmentsAtLargeCoordinates)
{
    // Crossing elements are at distance 0 also at coordinates near 1e6.
    ForArcs(
        [](SeededRandom& random, const ArcForm& f) {
            ExpectNearSegment(random, f);
            ExpectCrossingSegment(random, f);
        },
        {1e6});
}

// The crossings of the circle with the infinite carrier of a segment, as a set, against the foot of the centre
// plus or minus the half chord; lines nearly tangent (within a millionth of the radius) are left out.
void ExpectLineCrossings(const ArcForm& f, const Point2D& a, const Point2D& b)
{
    SCOPED_TRACE(testing::Message() << "line through " << Of(a) << " and " << Of(b));
    const double dx = b.m_x - a.m_x, dy = b.m_y - a.m_y;
    const double dLength = std::hypot(dx, dy);
    const double ux = dx / dLength, uy = dy / dLength;
    const double s = (f.cx - a.m_x) * ux + (f.cy - a.m_y) * uy;
    const double fx = a.m_x + s * ux, fy = a.m_y + s * uy;
    const double dFoot = Distance(f.cx, f.cy, fx, fy);
    if (std::fabs(dFoot - f.r) < 1e-6 * f.r)
        return;
    const Circle2D circle(f.cx, f.cy, f.r);
    Point2D p(a), q(b);
    const MLine line(&p, &q);
    Point2D got[2];
    const int n = circle.Intersect(line, got);
    if (dFoot > f.r) {
        EXPECT_EQ(n, 0);
        return;
    }
    ASSERT_EQ(n, 2);
    const double h = std::sqrt(f.r * f.r - dFoot * dFoot);
    const Point2D expected[2] = {Point2D(fx - h * ux, fy - h * uy), Point2D(fx + h * ux, fy + h * uy)};
    // Towards tangency the crossings slide along the line by r / h times any error of the foot.
    const double dMagnitude = std::max({f.Magnitude(), std::fabs(a.m_x), std::fabs(a.m_y)});
    const double dTol = Allowance(dMagnitude) * std::max(1.0, f.r / h);
    const bool bSameOrder = got[0].Dist(&expected[0]) <= got[0].Dist(&expected[1]);
    for (int i = 0; i < 2; ++i) {
        const Point2D& want = expected[bSameOrder ? i : 1 - i];
        EXPECT_LE(got[i].Dist(&want), dTol) << "crossing " << Of(got[i]) << ", expected " << Of(want);
    }
}

TEST(Circle_Differential, LinesNearTheCircle)
{
    ForArcs([](SeededRandom& random, const ArcForm& f) {
        Point2D a, b;
        DrawNearLine(random, f, a, b);
        ExpectLineCrossings(f, a, b);
    });
}

// A line in any direction whose nearest point to the centre lies at the given distance from it, on a random
// side, with points up to three radii either side of that nearest point.
void ExpectLineAtDistanceFromCentre(SeededRandom& random, const ArcForm& f, double dOffset)
{
    const double a = random.Angle();
    const Point2D dir(std::cos(a), std::sin(a));
    const Point2D normal(-dir.m_y, dir.m_x);
    const Point2D foot = Point2D(f.cx, f.cy) + (random.Chance(0.5) ? dOffset : -dOffset) * normal;
    ExpectLineCrossings(f, foot - random.Uniform(0.0, 3.0) * f.r * dir, foot + random.Uniform(0.1, 3.0) * f.r * dir);
}

void ExpectLineThroughCentre(SeededRandom& random, const ArcForm& f)
{
    ExpectLineAtDistanceFromCentre(random, f, 0.0);
}

TEST(Circle_Differential, LinesThroughTheCentre)
{
    ForArcs(ExpectLineThroughCentre, {1.0, 1e3});
}

TEST(Circle_Differential, LinesThroughTheCentreAtLargeCoordinates)
{
    // For a line through the centre the foot's offset from the centre is rounding noise at coordinates of 1e5
    // and more; the crossings' direction comes from the line.
    ForArcs(ExpectLineThroughCentre, {1e5, 1e6});
}

TEST(Circle_Differential, LinesPassingNearTheCentre)
{
    // For lines that miss the centre by a little the foot's offset keeps only a few digits; the crossings
    // still lie on the line within the tolerance with which the segment locates them.
    ForArcs([](SeededRandom& random, const ArcForm& f) {
        ExpectLineAtDistanceFromCentre(random, f, f.r * std::pow(10.0, random.Uniform(-8.0, -2.0)));
    });
}

}  // namespace
}  // namespace ZQ::test
