// Two wavy circles of many corners each, one moved along x: the union and the intersection have the areas
// Boost.Geometry gives them. The corners run up to a hundred thousand in a search outside the everyday run (the
// operations on so many corners take minutes in a debug build); the everyday run takes a few thousand.
//
// Boost's overlay by default first rounds the operands to an integer grid; here it computes in plain doubles, as
// in the regions' differential tests, so that a move of a millionth is not rounded away.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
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
// Moved this little, the sides of the two that lie near the x direction run within the weld of each other at a
// slant, a few millionths apart along their length.
constexpr double kSlightMove = 3e-6;
// How far the areas may lie from Boost's.
constexpr double kAreaTol = 1e-6;

// A number of corners and a move along x.
struct SlightMove {
    int n;
    double dx;
};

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

// The union and the intersection of the two wavy circles of n corners, the second moved by dx, have Boost's areas.
void ExpectAsBoost(int n, double dx = kMove)
{
    SCOPED_TRACE(std::to_string(n) + " corners, moved " + testing::PrintToString(dx));
    WavyCircle a(n, 0.0);
    WavyCircle b(n, dx);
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

// Where a side of one runs within the weld of a side of the other, the second's corner at the end of that stretch
// lies a rounding off the first's side, and the first's next side crosses the second's side a few welds past the
// corner: each boundary was cut there into a piece too short to locate, and both results were true and empty.
TEST(Set2D_WavyCircles, MovedAFewMillionthsAsBoost)
{
    for (const auto& [n, dx] : {SlightMove{1000, 1e-7}, SlightMove{2000, 3e-7}, SlightMove{2000, kSlightMove},
                                SlightMove{4000, 1e-5}})
        ExpectAsBoost(n, dx);
}

// The search up to a hundred thousand corners, outside the everyday run (docs/building-and-testing.md).
TEST(Set2D_WavyCircles, DISABLED_UpToAHundredThousandCorners)
{
    for (int n = 4000; n <= 100000; n += 4000) {
        ExpectAsBoost(n);
        ExpectAsBoost(n, kSlightMove);
    }
    ExpectAsBoost(65600);
}

}  // namespace
}  // namespace ZQ::test
