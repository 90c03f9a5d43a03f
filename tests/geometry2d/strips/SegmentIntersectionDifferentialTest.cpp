// Crossings of two segments against Boost.Geometry on seeded random cases: whether they meet, where, and where
// the crossing lies on each. Each family is drawn at small and at large coordinates, up to 1e12, where a unit in
// the last place is a million times the tolerance: the cases cross clear of the ends or exactly at them, where
// Boost's predicates decide without doubt.
#include "generation/Generation.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MLine.h"
#include "tests/geometry2d/primitives/TwinSegment.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr int kCases = 300;
const std::vector<double> kMagnitudes = {1.0, 1e3, 1e6, 1e9, 1e12};

Point2D Anywhere(SeededRandom& random, double dMagnitude)
{
    return Point2D(random.Uniform(-dMagnitude, dMagnitude), random.Uniform(-dMagnitude, dMagnitude));
}

// A unit direction, and a length from a thousandth of the magnitude to the magnitude.
Point2D Direction(SeededRandom& random)
{
    const double a = random.Angle();
    return Point2D(std::cos(a), std::sin(a));
}
double Length(SeededRandom& random, double dMagnitude)
{
    return dMagnitude * std::pow(10.0, random.Uniform(-3.0, 0.0));
}

// The crossing count, point and locations agree with Boost for segments that are not parallel.
void ExpectCrossing(const TwinSegment& a, const TwinSegment& b, MLine::ELocn eOnA, MLine::ELocn eOnB)
{
    SCOPED_TRACE(testing::Message() << "segments " << a << " and " << b);
    std::vector<BoostPoint> theirs;
    bg::intersection(a.boost, b.boost, theirs);
    ASSERT_LE(theirs.size(), 1u) << "a family drew overlapping segments";
    Point2D points[2];
    MLine::ELocn aLocnA[2], aLocnB[2];
    const int n = a.line.IntersectSegSeg(b.line, points, aLocnA, aLocnB);
    EXPECT_EQ(n, static_cast<int>(theirs.size()));
    EXPECT_EQ(a.line.IntersectSegSeg(b.line, nullptr, nullptr, nullptr), n);
    EXPECT_EQ(b.line.IntersectSegSeg(a.line, nullptr, nullptr, nullptr), n);
    if (n != 1 || theirs.size() != 1)
        return;
    const double dTol = Allowance(std::max(a.Magnitude(), b.Magnitude()));
    EXPECT_LE(std::hypot(points[0].m_x - theirs[0].x(), points[0].m_y - theirs[0].y()), dTol)
        << "crossing " << Of(points[0]) << ", Boost's " << Exact{theirs[0].x(), theirs[0].y()};
    EXPECT_EQ(aLocnA[0], eOnA);
    EXPECT_EQ(aLocnB[0], eOnB);
}

void ForPairs(const std::function<void(SeededRandom&, double)>& draw,
              const std::vector<double>& magnitudes = kMagnitudes)
{
    SeededRandom random;
    for (const double dMagnitude : magnitudes) {
        for (int i = 0; i < kCases && !testing::Test::HasFailure(); ++i)
            draw(random, dMagnitude);
    }
}

// Random pairs mostly miss or cross well inside; a crossing within the tolerance of an end is too rare to
// meet, so the locations are those of an inner crossing.
TEST(SegmentIntersection_Differential, SegmentsAnywhere)
{
    ForPairs([](SeededRandom& random, double dMagnitude) {
        const Point2D p = Anywhere(random, dMagnitude), r = Anywhere(random, dMagnitude);
        const TwinSegment a(p, p + Length(random, dMagnitude) * Direction(random));
        const TwinSegment b(r, r + Length(random, dMagnitude) * Direction(random));
        ExpectCrossing(a, b, MLine::eLocnInside, MLine::eLocnInside);
    });
}

// Two segments through a common point inside both, at an angle of at least a hundredth of a radian.
TEST(SegmentIntersection_Differential, SegmentsCrossingInside)
{
    ForPairs([](SeededRandom& random, double dMagnitude) {
        const Point2D x = Anywhere(random, dMagnitude);
        const Point2D d = Direction(random);
        const double dTurn = random.Uniform(0.01, SeededRandom::kPi - 0.01);
        const Point2D e(d.m_x * std::cos(dTurn) - d.m_y * std::sin(dTurn),
                        d.m_x * std::sin(dTurn) + d.m_y * std::cos(dTurn));
        const double la = Length(random, dMagnitude), lb = Length(random, dMagnitude);
        const double ta = random.Uniform(0.1, 0.9), tb = random.Uniform(0.1, 0.9);
        const TwinSegment a(x - (ta * la) * d, x + ((1.0 - ta) * la) * d);
        const TwinSegment b(x - (tb * lb) * e, x + ((1.0 - tb) * lb) * e);
        ExpectCrossing(a, b, MLine::eLocnInside, MLine::eLocnInside);
    });
}

// The second segment starts or ends exactly at an end of the first and leaves it at an angle: the locations
// name the end on each.
void ExpectSharedEnd(SeededRandom& random, double dMagnitude)
{
    const Point2D p = Anywhere(random, dMagnitude);
    const Point2D d = Direction(random);
    const Point2D q = p + Length(random, dMagnitude) * d;
    const bool bAtP = random.Chance(0.5);
    const Point2D& common = bAtP ? p : q;
    Point2D e;
    do {
        e = Direction(random);
    } while (std::fabs(d.m_x * e.m_y - d.m_y * e.m_x) < 1e-2);  // at an angle to the first
    const Point2D far = common + Length(random, dMagnitude) * e;
    const bool bOtherStarts = random.Chance(0.5);
    const TwinSegment a(p, q);
    const TwinSegment b(bOtherStarts ? common : far, bOtherStarts ? far : common);
    ExpectCrossing(a, b, bAtP ? MLine::eLocnAtP : MLine::eLocnAtQ,
                   bOtherStarts ? MLine::eLocnAtP : MLine::eLocnAtQ);
}

TEST(SegmentIntersection_Differential, SegmentsSharingAnEnd)
{
    ForPairs(ExpectSharedEnd, {1.0, 1e3});
}

TEST(SegmentIntersection_Differential, SegmentsSharingAnEndAtLargeCoordinates)
{
    // Near 1e6 a crossing recomputed from the carriers moves off the shared end by a unit in the last place,
    // which there is as large as the absolute tolerance that tells an end.
    ForPairs(ExpectSharedEnd, {1e6, 1e9, 1e12});
}

// A case the random draws found: far from the origin the carriers' crossing misses the shared end by more than the
// tolerance, yet the segments cross at that end.
TEST(SegmentIntersection_Differential, SharedEndFarFromTheOriginIsTheCrossing)
{
    const Point2D common(-18908.857647283825, -193662.18510548156);
    const TwinSegment a(Point2D(39604.662030120031, -164237.41436292278), common);
    const TwinSegment b(Point2D(-834612.26667579764, -460711.75042342755), common);
    ExpectCrossing(a, b, MLine::eLocnAtQ, MLine::eLocnAtQ);
    const TwinSegment c(common, Point2D(-834612.26667579764, -460711.75042342755));
    ExpectCrossing(a, c, MLine::eLocnAtQ, MLine::eLocnAtP);
}

// The second segment starts beside the first, a few units in the last place of the magnitude off it (on it
// within the tolerance of a crossing, or just beyond), and leaves at an angle: whether they meet, where, and where
// on each, asked of either.
void ExpectNearMissAlikeInEitherOrder(SeededRandom& random, double dMagnitude)
{
    const Point2D p = Anywhere(random, dMagnitude), q = Anywhere(random, dMagnitude);
    const double dLength = p.Dist(&q);
    if (dLength < 1e-3 * dMagnitude)
        return;
    const Point2D u((q.m_x - p.m_x) / dLength, (q.m_y - p.m_y) / dLength);
    const double t = random.Uniform(0.05, 0.95) * dLength;
    const double dGap = random.Uniform(-64.0, 64.0) * DBL_EPSILON * dMagnitude;
    const Point2D start(p.m_x + t * u.m_x - dGap * u.m_y, p.m_y + t * u.m_y + dGap * u.m_x);
    Point2D e;
    do {
        e = Direction(random);
    } while (std::fabs(u.m_x * e.m_y - u.m_y * e.m_x) < 1e-2);
    const TwinSegment a(p, q);
    const TwinSegment b(start, start + Length(random, dMagnitude) * e);
    SCOPED_TRACE(testing::Message() << "segments " << a << " and " << b);
    Point2D ab[2], ba[2];
    MLine::ELocn onA[2], onB[2], onB2[2], onA2[2];
    const int n = a.line.IntersectSegSeg(b.line, ab, onA, onB);
    ASSERT_EQ(b.line.IntersectSegSeg(a.line, ba, onB2, onA2), n);
    if (n != 1)
        return;
    EXPECT_EQ(onA2[0], onA[0]);
    EXPECT_EQ(onB2[0], onB[0]);
    EXPECT_LE(ab[0].DistMax(&ba[0]), Allowance(dMagnitude));
}

// From coordinates of about 1e4 on, the tolerance of a crossing is the rounding of its computation, and that
// rounding decides the near misses: both orders compute it alike. (Below, the tolerance lies far above the
// rounding, and only a crossing within a rounding of the tolerance's edge could tell the orders apart.)
TEST(SegmentIntersection_Differential, NearMissesAnswerAlikeInEitherOrder)
{
    ForPairs(ExpectNearMissAlikeInEitherOrder, {1e5, 1e6, 1e9, 1e12});
}

}  // namespace
}  // namespace ZQ::test
