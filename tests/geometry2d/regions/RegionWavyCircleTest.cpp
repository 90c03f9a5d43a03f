// Two wavy circles of many corners each, one moved a twentieth of its radius: the union and the intersection have
// the areas Boost.Geometry gives them. The corners run up to a hundred thousand in a search outside the everyday
// run (the operations on so many corners take minutes in a debug build); the everyday run takes a few thousand.
#include "generation/Generation.h"

#include <cmath>
#include <string>

#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "tests/geometry2d/BoostOracle.h"

namespace ZQ::test {
namespace {

using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

constexpr double kPi = 3.14159265358979323846;
// The wave's height, and how far the second circle lies from the first along x.
constexpr double kWave = 0.05;
constexpr double kMove = 0.05;
// How far the areas may lie from Boost's.
constexpr double kAreaTol = 1e-6;

// The wavy circle of radius 1 + kWave sin(n/8 t) about (dx, 0), its n corners t = 2 pi i / n, as an area place
// and as a Boost polygon.
struct WavyCircle {
    WavyCircle(int n, double dx)
    {
        for (int i = 0; i < n; ++i) {
            const double t = 2.0 * kPi * i / n;
            const double r = 1.0 + kWave * std::sin(n / 8.0 * t);
            const double x = dx + r * std::cos(t);
            const double y = r * std::sin(t);
            place.m_area.AddPoint(Point2D(x, y), MLine::eTypeLine);
            bg::append(boost.outer(), BoostPoint(x, y));
        }
        place.m_area.CloseLoop(false);
        bg::correct(boost);
    }
    Place2D place;
    BoostPolygon boost;
};

// The union and the intersection of the two wavy circles of n corners have Boost's areas.
void ExpectAsBoost(int n)
{
    SCOPED_TRACE(std::to_string(n) + " corners");
    WavyCircle a(n, 0.0);
    WavyCircle b(n, kMove);
    BoostMultiPolygon united;
    BoostMultiPolygon common;
    bg::union_(a.boost, b.boost, united);
    bg::intersection(a.boost, b.boost, common);
    Set2D unionResult;
    Set2D intersectionResult;
    ASSERT_TRUE(unionResult.Combine(a.place, b.place, Set2D::eOpUnion));
    ASSERT_TRUE(intersectionResult.Combine(a.place, b.place, Set2D::eOpIntersection));
    EXPECT_EQ(unionResult.GetCount(), 1);
    EXPECT_NEAR(unionResult.GetSize(), bg::area(united), kAreaTol);
    EXPECT_NEAR(intersectionResult.GetSize(), bg::area(common), kAreaTol);
}

TEST(Set2D_WavyCircles, UnionAndIntersectionAsBoost)
{
    for (const int n : {1000, 4000})
        ExpectAsBoost(n);
}

// The search up to a hundred thousand corners, outside the everyday run (docs/building-and-testing.md).
TEST(Set2D_WavyCircles, DISABLED_UpToAHundredThousandCorners)
{
    for (int n = 4000; n <= 100000; n += 4000)
        ExpectAsBoost(n);
    ExpectAsBoost(65600);
}

}  // namespace
}  // namespace ZQ::test
