// Segments against Boost.Geometry on seeded random cases: point and segment distances with their nearest
// points, and the side of the carrier line a point lies on. Each family is drawn at small and at large
// coordinates, where absolute tolerances meet the rounding of the coordinates.
#include "generation/Generation.h"

#include <cmath>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/MLine.h"
#include "tests/geometry2d/primitives/TwinSegment.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr int kCases = 300;
// Coordinates of these magnitudes; segment lengths range from a millionth of the magnitude to the magnitude.
constexpr double kMagnitudes[] = {1.0, 1e3, 1e6};

double Length(SeededRandom& random, double dMagnitude)
{
    return dMagnitude * std::pow(10.0, random.Uniform(-6.0, 0.0));
}

// A point near the magnitude's square, and a point at a length and direction from another.
Point2D Anywhere(SeededRandom& random, double dMagnitude)
{
    return Point2D(random.Uniform(-dMagnitude, dMagnitude), random.Uniform(-dMagnitude, dMagnitude));
}
Point2D Away(SeededRandom& random, const Point2D& from, double dLength)
{
    const double a = random.Angle();
    return Point2D(from.m_x + dLength * std::cos(a), from.m_y + dLength * std::sin(a));
}

// The distance of the nearest pair agrees with Boost, and each of its points lies on its own segment at that
// distance from the other.
void ExpectSegmentDistance(const TwinSegment& a, const TwinSegment& b)
{
    SCOPED_TRACE(testing::Message() << "segments " << a << " and " << b);
    const double dTol = Allowance(std::max(a.Magnitude(), b.Magnitude()));
    const double dExpected = bg::distance(a.boost, b.boost);
    BiNear2DSet pair;
    const double dDist = a.line.GetDist(b.line, &pair);
    EXPECT_NEAR(dDist, dExpected, dTol);
    EXPECT_NEAR(a.line.GetDist(b.line, nullptr), dExpected, dTol);
    EXPECT_NEAR(b.line.GetDist(a.line, nullptr), dExpected, dTol);
    const Point2D& onA = pair.m_bReversed ? pair.m_pt[1] : pair.m_pt[0];
    const Point2D& onB = pair.m_bReversed ? pair.m_pt[0] : pair.m_pt[1];
    EXPECT_NEAR(bg::distance(ToBoost(onA), a.boost), 0.0, dTol) << "nearest point " << Of(onA);
    EXPECT_NEAR(bg::distance(ToBoost(onB), b.boost), 0.0, dTol) << "nearest point " << Of(onB);
    EXPECT_NEAR(onA.Dist(&onB), dExpected, dTol);
}

// kCases pairs of a family at each magnitude; the family draws the four ends.
void ForPairs(const std::function<void(SeededRandom&, double, Point2D (&)[4])>& draw)
{
    SeededRandom random;
    for (const double dMagnitude : kMagnitudes) {
        for (int i = 0; i < kCases; ++i) {
            Point2D ends[4];
            draw(random, dMagnitude, ends);
            const TwinSegment a(ends[0], ends[1]);
            const TwinSegment b(ends[2], ends[3]);
            ExpectSegmentDistance(a, b);
            if (testing::Test::HasFailure())
                return;  // one case is enough to read; the seed replays it
        }
    }
}

TEST(Segment_Differential, PointDistanceAndNearestPointAgreeWithBoost)
{
    SeededRandom random;
    for (const double dMagnitude : kMagnitudes) {
        for (int i = 0; i < kCases && !HasFailure(); ++i) {
            const Point2D p = Anywhere(random, dMagnitude);
            const Point2D q = Away(random, p, Length(random, dMagnitude));
            const TwinSegment segment(p, q);
            // Anywhere, exactly at an end, or on the segment up to rounding.
            Point2D pt = Anywhere(random, dMagnitude);
            if (i % 4 == 1)
                pt = i % 8 == 1 ? p : q;
            else if (i % 4 == 2)
                segment.line.GetPoint(random.Uniform(0.0, 1.0), pt);
            SCOPED_TRACE(testing::Message() << "point " << Of(pt) << " and segment " << segment);

            const double dTol = Allowance(std::max(segment.Magnitude(), std::fabs(pt.m_x) + std::fabs(pt.m_y)));
            const double dExpected = bg::distance(ToBoost(pt), segment.boost);
            Point2D nearest;
            EXPECT_NEAR(segment.line.DistSegm(pt, &nearest), dExpected, dTol);
            EXPECT_NEAR(bg::distance(ToBoost(nearest), segment.boost), 0.0, dTol) << "nearest " << Of(nearest);
            EXPECT_NEAR(nearest.Dist(&pt), dExpected, dTol) << "nearest " << Of(nearest);
        }
    }
}

// A point clearly off the carrier line lies on the side that Boost's side strategy names.
TEST(Segment_Differential, PointLocationAgreesWithBoostSides)
{
    SeededRandom random;
    const bg::strategy::side::side_by_triangle<> side;
    for (const double dMagnitude : kMagnitudes) {
        for (int i = 0; i < kCases && !HasFailure(); ++i) {
            const Point2D p = Anywhere(random, dMagnitude);
            const double dLength = Length(random, dMagnitude);
            const Point2D q = Away(random, p, dLength);
            const TwinSegment segment(p, q);
            Point2D pt = Anywhere(random, dMagnitude);
            SCOPED_TRACE(testing::Message() << "point " << Of(pt) << " and segment " << segment);
            // Off the line by far more than the tolerance and than the rounding of the coordinates.
            Point2D foot;
            if (segment.line.GetDistPoint(pt, &foot) < 1e3 * Allowance(dMagnitude))
                continue;
            const int nSide = side.apply(ToBoost(p), ToBoost(q), ToBoost(pt));
            EXPECT_EQ(segment.line.GetPointLocationOriented(pt), nSide > 0 ? MLine::eLocnLeft : MLine::eLocnRight);
            EXPECT_EQ(segment.line.GetPointLocation(pt, zTolerance), nSide > 0 ? MLine::eLocnLeft : MLine::eLocnRight);
        }
    }
}

TEST(Segment_Differential, SegmentsAnywhere)
{
    ForPairs([](SeededRandom& random, double dMagnitude, Point2D (&e)[4]) {
        e[0] = Anywhere(random, dMagnitude);
        e[1] = Away(random, e[0], Length(random, dMagnitude));
        e[2] = Anywhere(random, dMagnitude);
        e[3] = Away(random, e[2], Length(random, dMagnitude));
    });
}

// Two segments through a common point, which lies inside both or at an end of one.
TEST(Segment_Differential, CrossingAndTouchingSegments)
{
    ForPairs([](SeededRandom& random, double dMagnitude, Point2D (&e)[4]) {
        const Point2D x = Anywhere(random, dMagnitude);
        for (int k = 0; k < 2; ++k) {
            const double a = random.Angle();
            const Point2D dir(std::cos(a), std::sin(a));
            const double dLength = Length(random, dMagnitude);
            // The share of the segment before the common point: none puts the point exactly at the start.
            const double dBefore = random.Chance(0.25) ? 0.0 : random.Uniform(0.0, 1.0);
            e[2 * k] = x - (dBefore * dLength) * dir;
            e[2 * k + 1] = e[2 * k] + dLength * dir;
        }
    });
}

// Parallel segments side by side, their projections overlapping or apart.
TEST(Segment_Differential, ParallelSegments)
{
    ForPairs([](SeededRandom& random, double dMagnitude, Point2D (&e)[4]) {
        e[0] = Anywhere(random, dMagnitude);
        e[1] = Away(random, e[0], Length(random, dMagnitude));
        const Point2D d = e[1] - e[0];
        const Point2D shift = Away(random, Point2D(0, 0), Length(random, dMagnitude));
        e[2] = e[0] + shift;
        e[3] = e[2] + (random.Chance(0.5) ? d : Point2D(-d.m_x, -d.m_y));
    });
}

// Collinear segments on a line through points of whole coordinates, so that every end lies exactly on the other
// segment's carrier: overlapping, apart, or meeting end to end. The line passes near the magnitude's square in a
// direction of small whole steps, and the ends lie up to a few thousand steps along it.
void DrawCollinear(SeededRandom& random, double dMagnitude, Point2D (&e)[4], bool bEndToEnd)
{
    const auto whole = [&](long long nLimit) { return static_cast<double>(random.Int(-nLimit, nLimit)); };
    const Point2D origin(whole(static_cast<long long>(dMagnitude)), whole(static_cast<long long>(dMagnitude)));
    Point2D step(whole(20), whole(20));
    if (step.m_x == 0.0 && step.m_y == 0.0)
        step.m_x = 1.0;
    const auto at = [&](long long k) { return origin + static_cast<double>(k) * step; };
    const long long a0 = random.Int(-50, 50), a1 = a0 + random.Int(1, 50);
    long long b0 = a1;
    long long b1 = b0 + random.Int(1, 50);
    while (!bEndToEnd && (b0 == a1 || b1 == a0)) {
        b0 = random.Int(-50, 50);
        b1 = b0 + random.Int(1, 50);
    }
    e[0] = at(a0);
    e[1] = at(a1);
    // Either segment may run either way.
    const bool bFlipA = random.Chance(0.5), bFlipB = random.Chance(0.5);
    e[0] = at(bFlipA ? a1 : a0);
    e[1] = at(bFlipA ? a0 : a1);
    e[2] = at(bFlipB ? b1 : b0);
    e[3] = at(bFlipB ? b0 : b1);
}

TEST(Segment_Differential, CollinearSegments)
{
    // Proportional but unequal steps, such as (-160, 352) and (-55, 121), give unit directions that differ in
    // the last bit while the carriers' cross product is exactly zero.
    ForPairs([](SeededRandom& random, double dMagnitude, Point2D (&e)[4]) {
        DrawCollinear(random, dMagnitude, e, false);
    });
}

TEST(Segment_Differential, CollinearSegmentsMeetingEndToEnd)
{
    // The shared end is the nearest pair at every magnitude, from coordinates of 1 up to 1e6.
    ForPairs([](SeededRandom& random, double dMagnitude, Point2D (&e)[4]) {
        DrawCollinear(random, dMagnitude, e, true);
    });
}

}  // namespace
}  // namespace ZQ::test
