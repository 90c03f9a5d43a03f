// Two wavy circles of many corners each, one moved along x: the union and the intersection have the areas
// Boost.Geometry gives them. The corners run up to a hundred thousand in a search outside the everyday run (the
// operations on so many corners take minutes in a debug build); the everyday run takes a few thousand.
//
// Boost's overlay by default first rounds the operands to an integer grid; here it computes in plain doubles, as
// in the regions' differential tests, so that a move of a millionth is not rounded away. That switch must not
// reach the other tests' Boost code: the polygons here are on the differential tests' point type, which only
// files with the switch use, not on the oracle's shared BoostPoint.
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

using WavyPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostPolygon = bg::model::polygon<WavyPoint>;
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
// and as a Boost polygon; or the wedge of it from its centre through corners first to last.
struct WavyCircle {
    WavyCircle(int n, double dx) : WavyCircle(n, dx, 0, n - 1, false) {}
    WavyCircle(int n, double dx, int first, int last, bool bWedge)
    {
        if (bWedge)
            Add(dx, 0.0);
        for (int i = first; i <= last; ++i) {
            const double t = 2.0 * kPi * i / n;
            const double r = 1.0 + kWave * std::sin(n / 8.0 * t);
            Add(dx + r * std::cos(t), r * std::sin(t));
        }
        place.m_area.CloseLoop(false);
        bg::correct(boost);
    }
    void Add(double x, double y)
    {
        place.m_area.AddPoint(Point2D(x, y), MLine::eTypeLine);
        bg::append(boost.outer(), WavyPoint(x, y));
    }
    Place2D place;
    BoostPolygon boost;
};

// The union and the intersection of two of them, and Boost's.
struct UnitedAndCommon {
    UnitedAndCommon(WavyCircle& first, WavyCircle& second)
    {
        bg::union_(first.boost, second.boost, united);
        bg::intersection(first.boost, second.boost, common);
        bDone = unionResult.Combine(first.place, second.place, Set2D::eOpUnion) &&
                intersectionResult.Combine(first.place, second.place, Set2D::eOpIntersection);
    }
    BoostMultiPolygon united;
    BoostMultiPolygon common;
    Set2D unionResult;
    Set2D intersectionResult;
    bool bDone = false;
};

// The union and the intersection of the two wavy circles of n corners, the second moved by dx, have Boost's areas.
void ExpectAsBoost(int n, double dx = kMove)
{
    SCOPED_TRACE(std::to_string(n) + " corners, moved " + testing::PrintToString(dx));
    WavyCircle a(n, 0.0);
    WavyCircle b(n, dx);
    const UnitedAndCommon both(a, b);
    ASSERT_TRUE(both.bDone);
    EXPECT_EQ(both.unionResult.GetCount(), 1);
    EXPECT_NEAR(both.unionResult.GetSize(), bg::area(both.united), kAreaTol);
    EXPECT_NEAR(both.intersectionResult.GetSize(), bg::area(both.common), kAreaTol);
}

// Wedges' results are within the weld times the wedges' length of Boost's.
constexpr double kWedgeTol = 1e-9;

// The union and the intersection of wedges of the wavy circles have Boost's places and areas.
void ExpectWedgesAsBoost(WavyCircle& first, WavyCircle& second)
{
    const UnitedAndCommon both(first, second);
    ASSERT_TRUE(both.bDone);
    EXPECT_EQ(both.unionResult.GetCount(), static_cast<INT_PTR>(both.united.size()));
    EXPECT_NEAR(both.unionResult.GetSize(), bg::area(both.united), kWedgeTol);
    EXPECT_EQ(both.intersectionResult.GetCount(), static_cast<INT_PTR>(both.common.size()));
    EXPECT_NEAR(both.intersectionResult.GetSize(), bg::area(both.common), kWedgeTol);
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
    for (const auto& [n, dx] : {SlightMove{1000, 1e-7}, SlightMove{2000, kSlightMove}, SlightMove{4000, 1e-5}})
        ExpectAsBoost(n, dx);
}

// Moved 1e-7 at 8,000 corners, the crests' sharp corners lie within the weld of both sides of the other's crest,
// and the weld joined the crest to neither foot or to only one: union and intersection were true and empty. The
// oracle is the operands' own areas, which the union and the intersection add up to (Boost's overlay, sharing its
// instances with the other tests of the program, rounds this move by more than the tolerance).
TEST(Set2D_WavyCircles, CrestsWithinTheWeldOfTheOthersCrests)
{
    constexpr int kCorners = 8000;
    constexpr double kCrestMove = 1e-7;
    constexpr double kSumTol = 1e-9;
    WavyCircle a(kCorners, 0.0);
    WavyCircle b(kCorners, kCrestMove);
    Set2D unionResult;
    Set2D intersectionResult;
    ASSERT_TRUE(unionResult.Combine(a.place, b.place, Set2D::eOpUnion));
    ASSERT_TRUE(intersectionResult.Combine(a.place, b.place, Set2D::eOpIntersection));
    EXPECT_EQ(unionResult.GetCount(), 1);
    EXPECT_EQ(intersectionResult.GetCount(), 1);
    const double dArea = a.place.GetSize();
    EXPECT_NEAR(unionResult.GetSize() + intersectionResult.GetSize(), dArea + b.place.GetSize(), kSumTol);
    EXPECT_GT(unionResult.GetSize(), dArea);
    EXPECT_LT(intersectionResult.GetSize(), dArea);
}

// A sliver of the wavy circle of 8,000 corners (the centre and two corners) and itself moved 3e-6 along x: the
// side between the corners runs 9.8e-9 from its copy, and the other's sharp corner (3 degrees) lies within the
// weld of it, its side crossing the copy 1.9e-7 on. Between the crossing and the corner both sides of the corner
// ran along the copy, one kept and one dropped, and the intersection was true and empty. The areas are exact
// (rational arithmetic on the corners).
TEST(Set2D_WavyCircles, SharpCornerWithinTheWeldOfTheOthersSide)
{
    const Point2D corners[] = {{0.0, 0.0},
                               {0.96322851170050683, 0.052250895959513877},
                               {0.94856464257801099, 0.052202670916823457}};
    constexpr double kMoved = 3e-6;
    Place2D a;
    Place2D b;
    for (const Point2D& p : corners) {
        a.m_area.AddPoint(p, MLine::eTypeLine);
        b.m_area.AddPoint(Point2D(p.m_x + kMoved, p.m_y), MLine::eTypeLine);
    }
    a.m_area.CloseLoop(false);
    b.m_area.CloseLoop(false);
    constexpr double kUnion = 3.6003101751147715e-4;
    constexpr double kIntersection = 3.5971754627459485e-4;
    // Within the weld times the sliver's length.
    constexpr double kTol = 1e-8;
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection}) {
        Set2D result;
        ASSERT_TRUE(result.Combine(a, b, op));
        EXPECT_EQ(result.GetCount(), 1);
        EXPECT_NEAR(result.GetSize(), op == Set2D::eOpUnion ? kUnion : kIntersection, kTol);
    }
}

// The wavy circle of 1,000 corners and itself moved by the weld or a little more, along x and across: each corner
// lies a weld or more from its copy, so the weld does not join them, while the sides run within the weld of their
// copies. Union and intersection are the circle, within the move times its length; before, they were true and
// empty (the smallest case: the centre and two corners near the x axis).
TEST(Set2D_WavyCircles, MovedByTheWeld)
{
    constexpr int kCorners = 1000;
    for (const double d : {1e-8, 1.01e-8, 1.1e-8, 1.5e-8, 1.9e-8}) {
        for (const double dAngle : {0.0, kPi / 3.0}) {
            SCOPED_TRACE("moved " + testing::PrintToString(d) + " at " + testing::PrintToString(dAngle));
            WavyCircle a(kCorners, 0.0);
            Place2D b;
            for (POSITION pos = a.place.m_area.GetHeadPosition(); pos;) {
                const Point2D& p = *a.place.m_area.GetNext(pos)->GetP();
                b.m_area.AddPoint(Point2D(p.m_x + d * std::cos(dAngle), p.m_y + d * std::sin(dAngle)),
                                  MLine::eTypeLine);
            }
            b.m_area.CloseLoop(false);
            const double dArea = a.place.GetSize();
            const double dTol = d * a.place.m_area.GetLength();
            for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection}) {
                Set2D result;
                ASSERT_TRUE(result.Combine(a.place, b, op));
                EXPECT_EQ(result.GetCount(), 1) << "operation " << op;
                EXPECT_NEAR(result.GetSize(), dArea, dTol) << "operation " << op;
            }
        }
    }
}

// Wedges of the wavy circles of 92,000 corners moved 0.05, where the trough of the second (a corner of half a
// degree) reaches 4.3e-8 across a side of the first: the corner's sides cross that side 2.7e-7 apart, and the
// piece of the side between the crossings lies within the weld of both of them. Before, a probe eight welds beside
// it crossed the corner's second side and took the piece as running along that side, so it was kept in the
// intersection beside the corner's sides inside the first, no loop closed, and the intersection was true and empty;
// of the whole circles it lost all but 0.067 of 2.992. The nearest side it runs along now tells which way it runs.
TEST(Set2D_WavyCircles, PieceAcrossATroughsTipWithinTheWeldOfBothItsSides)
{
    constexpr int kCorners = 92000;
    WavyCircle a(kCorners, 0.0, 12543, 12547, true);
    WavyCircle b(kCorners, kMove, 13119, 13127, true);
    ExpectWedgesAsBoost(a, b);
}

// Wedges of the wavy circles of 89,000 and 94,000 corners moved 0.05, where a sharp corner of one (a crest's tip or a
// trough, a quarter to half a degree) reaches 1.0 to 1.8 welds through a side of the other: the corner's sides cross
// that side 22 to 35 welds apart, each crossing within the weld of the corner's other side. Each side was cut at
// the other's crossing too, and between the crossings the corner's two sides ran along each other both ways, one
// piece kept and the other not: the result's loop forked, and the intersection (89,000) or the union (94,000) was
// true and empty, or the union kept a trough of the other boundary as region. Of the whole circles the
// intersection lost two places of 1.9e-6 at 89,000 corners, and the union filled two holes of 9.3e-7 at 94,000.
TEST(Set2D_WavyCircles, SharpCornerJustThroughASideItsSidesCrossingItApart)
{
    struct Wedges {
        int n;
        int firstA, lastA, firstB, lastB;
    };
    for (const Wedges& w : {Wedges{89000, 4529, 4530, 4752, 4757}, Wedges{94000, 5804, 5805, 6101, 6103},
                            Wedges{94000, 5804, 5809, 6100, 6103}}) {
        SCOPED_TRACE(std::to_string(w.n) + " corners, wedges from " + std::to_string(w.firstA) + " and " +
                     std::to_string(w.firstB));
        WavyCircle a(w.n, 0.0, w.firstA, w.lastA, true);
        WavyCircle b(w.n, kMove, w.firstB, w.lastB, true);
        for (const bool bSwapped : {false, true}) {
            SCOPED_TRACE(bSwapped ? "swapped" : "in order");
            WavyCircle& first = bSwapped ? b : a;
            WavyCircle& second = bSwapped ? a : b;
            ExpectWedgesAsBoost(first, second);
            BoostMultiPolygon less;
            bg::difference(first.boost, second.boost, less);
            Set2D differenceResult;
            ASSERT_TRUE(differenceResult.Combine(first.place, second.place, Set2D::eOpDifference));
            // Boost's difference may hold a sliver narrower than the weld as a place of its own: areas only.
            EXPECT_NEAR(differenceResult.GetSize(), bg::area(less), kWedgeTol);
        }
    }
}

// The search up to a hundred thousand corners, outside the everyday run (docs/building-and-testing.md). Moved a
// thousandth (3.2729 and 3.0158 at 92,000 corners) or a ten-thousandth, the two gave union and intersection true
// and empty at most sizes from 12,000 corners on.
TEST(Set2D_WavyCircles, DISABLED_UpToAHundredThousandCorners)
{
    for (int n = 4000; n <= 100000; n += 4000) {
        for (const double dx : {kMove, 1e-3, 1e-4, kSlightMove})
            ExpectAsBoost(n, dx);
    }
    for (const double dx : {kMove, 1e-3, 1e-4, kSlightMove})
        ExpectAsBoost(65600, dx);
}

}  // namespace
}  // namespace ZQ::test
