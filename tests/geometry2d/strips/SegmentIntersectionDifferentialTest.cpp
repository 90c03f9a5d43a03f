// Crossings of two segments against Boost.Geometry on seeded random cases: whether they meet, where, and where
// the crossing lies on each. Each family is drawn at small and at large coordinates, up to 1e12, where a unit in
// the last place is a million times the tolerance: the cases cross clear of the ends or exactly at them, where
// Boost's predicates decide without doubt.
#include "generation/Generation.h"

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

}  // namespace
}  // namespace ZQ::test
