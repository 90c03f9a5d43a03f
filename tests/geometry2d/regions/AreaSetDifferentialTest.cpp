// Union, intersection and difference of area places against Boost.Geometry on seeded random pairs of simple
// polygons with straight edges: the total size of the resulting area places must match Boost's within 1e-9 of
// the operands' size (on a grid: the identities between the three results), and every result loop must be closed.
//
// Boost's overlay by default rounds the operands to an integer grid first, which moves crossings by some 1e-8 of
// the extent; it computes in plain doubles here. That switch must not reach the other tests' Boost code, so the
// polygons here use a point type of their own (templates instantiated on it are this file's alone).
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include "generation/Generation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "tests/geometry2d/Agreement.h"
#include "tests/geometry2d/BoostOracle.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

using OraclePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostPolygon = bg::model::polygon<OraclePoint>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

constexpr int kPairs = 60;
constexpr double kRelTol = 1e-9;

// A random simple polygon, star-shaped about a centre near the origin of the pair, as an area place and as a
// Boost polygon. On a coarse grid now and then, so that edges overlap and vertices fall on edges exactly.
struct TwinArea {
    TwinArea(SeededRandom& random, double dScale, bool bGrid) : TwinArea(Draw(random, dScale, bGrid)) {}
    explicit TwinArea(std::vector<Point2D> vertices) : points(std::move(vertices))
    {
        for (const Point2D& p : points) {
            place.m_area.AddPoint(p, MLine::eTypeLine);
            bg::append(boost.outer(), OraclePoint(p.m_x, p.m_y));
        }
        place.m_area.CloseLoop(false);
        bg::correct(boost);
    }

    static std::vector<Point2D> Draw(SeededRandom& random, double dScale, bool bGrid)
    {
        std::vector<Point2D> points;
        const double cx = random.Uniform(-0.6, 0.6) * dScale;
        const double cy = random.Uniform(-0.6, 0.6) * dScale;
        const int n = static_cast<int>(random.Int(3, 16));
        std::vector<double> angles(static_cast<size_t>(n));
        for (double& a : angles)
            a = random.Angle();
        std::sort(angles.begin(), angles.end());
        const double step = dScale / 4;
        for (double a : angles) {
            const double r = dScale * random.Uniform(0.3, 1.0);
            double x = cx + r * std::cos(a);
            double y = cy + r * std::sin(a);
            if (bGrid) {
                x = step * std::round(x / step);
                y = step * std::round(y / step);
            }
            if (!points.empty() && points.back().m_x == x && points.back().m_y == y)
                continue;
            points.emplace_back(x, y);
        }
        while (points.size() > 2 && points.front().m_x == points.back().m_x &&
               points.front().m_y == points.back().m_y)
            points.pop_back();
        if (random.Chance(0.5))
            std::reverse(points.begin(), points.end());
        return points;
    }

    bool IsValid() { return points.size() >= 3 && bg::is_valid(boost) && place.m_area.IsValidGeometry(); }
    std::string Describe() const
    {
        std::ostringstream os;
        os << "polygon";
        for (const Point2D& p : points)
            os << " " << Of(p);
        return os.str();
    }

    std::vector<Point2D> points;
    Place2D place;
    BoostPolygon boost;
};

double BoostSize(const TwinArea& a, const TwinArea& b, Set2D::EOperation op)
{
    BoostMultiPolygon out;
    switch (op) {
    case Set2D::eOpUnion:
        bg::union_(a.boost, b.boost, out);
        break;
    case Set2D::eOpIntersection:
        bg::intersection(a.boost, b.boost, out);
        break;
    case Set2D::eOpDifference:
        bg::difference(a.boost, b.boost, out);
        break;
    }
    return bg::area(out);
}

// Every loop of every result place is closed and runs through points it shares with its neighbours.
bool AllLoopsClosed(Set2D& result)
{
    for (POSITION pos = result.GetHeadPosition(); pos;) {
        auto* pPlace = Place2D::Get2D(result.GetNext(pos));
        if (!pPlace)
            return false;
        for (int i = 0; i <= pPlace->m_area.GetLoopCount(); ++i) {
            MLineStrip& loop = *pPlace->m_area.GetLoop(i);
            if (loop.IsEmpty() || !loop.IsClosedGeom() || !loop.IsLinked(false, true))
                return false;
        }
    }
    return true;
}

// The sizes of union, intersection and difference of the pair, indexed by operation, every result loop closed.
// Against Boost in general position. On the grid, where edges overlap and vertices lie on edges, Boost's overlay
// without its integer grid can lose whole results; there the exact identities of the three results are the
// oracle: union plus intersection is the sum of the operands, difference plus intersection the first operand.
std::array<double, 3> CheckPair(TwinArea& a, TwinArea& b, bool bAgainstBoost)
{
    std::array<double, 3> dSize = {};
    const double dTol = kRelTol * std::max(bg::area(a.boost), bg::area(b.boost));
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
        Set2D result;
        EXPECT_TRUE(result.Combine(a.place, b.place, op))
            << "operation " << op << "\n" << a.Describe() << "\n" << b.Describe();
        dSize[op] = result.GetSize();
        if (bAgainstBoost) {
            EXPECT_NEAR(dSize[op], BoostSize(a, b, op), dTol)
                << "operation " << op << "\n" << a.Describe() << "\n" << b.Describe();
        }
        EXPECT_TRUE(AllLoopsClosed(result)) << "operation " << op << "\n" << a.Describe() << "\n" << b.Describe();
    }
    const double dSizeA = bg::area(a.boost);
    const double dSizeB = bg::area(b.boost);
    EXPECT_NEAR(dSize[Set2D::eOpUnion] + dSize[Set2D::eOpIntersection], dSizeA + dSizeB, dTol)
        << a.Describe() << "\n" << b.Describe();
    EXPECT_NEAR(dSize[Set2D::eOpDifference] + dSize[Set2D::eOpIntersection], dSizeA, dTol)
        << a.Describe() << "\n" << b.Describe();
    EXPECT_LE(dSize[Set2D::eOpIntersection], std::min(dSizeA, dSizeB) + dTol) << a.Describe() << "\n" << b.Describe();
    return dSize;
}

void CheckPairs(bool bGrid)
{
    SeededRandom random;
    for (int nPair = 0; nPair < kPairs; ++nPair) {
        const double dScale = std::pow(10.0, random.Uniform(-1.0, 2.0));
        TwinArea a(random, dScale, bGrid);
        TwinArea b(random, dScale, bGrid);
        if (a.IsValid() && b.IsValid())
            CheckPair(a, b, !bGrid);
    }
}

TEST(Set2D_Differential, CombinesPolygonsInGeneralPositionAsBoost) { CheckPairs(false); }

TEST(Set2D_Differential, CombinesPolygonsOnAGridConsistently) { CheckPairs(true); }

// The pair moved by the offset (rounded there).
std::array<TwinArea, 2> Moved(const TwinArea& a, const TwinArea& b, double dOffset)
{
    const auto moved = [dOffset](const TwinArea& area) {
        std::vector<Point2D> points;
        for (const Point2D& p : area.points)
            points.emplace_back(p.m_x + dOffset, p.m_y + dOffset);
        return TwinArea(std::move(points));
    };
    return {moved(a), moved(b)};
}

// The pair far from the origin combines as it does near it: the sizes agree within the rounding of the far
// coordinates, each of them and every crossing within a crossing's rounding of them (32 machine epsilons of the
// largest), along the pair's boundaries; every result loop is closed.
void ExpectFarAsNear(TwinArea& a, TwinArea& b, TwinArea& farA, TwinArea& farB, double dMagnitude)
{
    const double dTol = (bg::perimeter(a.boost) + bg::perimeter(b.boost)) * 32.0 * DBL_EPSILON * dMagnitude;
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
        Set2D nearResult;
        Set2D farResult;
        ASSERT_TRUE(nearResult.Combine(a.place, b.place, op));
        ASSERT_TRUE(farResult.Combine(farA.place, farB.place, op));
        EXPECT_NEAR(farResult.GetSize(), nearResult.GetSize(), dTol)
            << "operation " << op << "\n" << farA.Describe() << "\n" << farB.Describe();
        EXPECT_TRUE(AllLoopsClosed(farResult)) << "operation " << op << "\n" << farA.Describe() << "\n"
                                               << farB.Describe();
    }
}

// Pairs moved a site in millimetres away from the origin, or a million the other way.
TEST(Set2D_Differential, CombinesPolygonsFarFromTheOriginAsNearIt)
{
    SeededRandom random;
    for (int nPair = 0; nPair < kPairs; ++nPair) {
        const double dScale = std::pow(10.0, random.Uniform(-1.0, 2.0));
        const bool bGrid = random.Chance(0.5);
        TwinArea a(random, dScale, bGrid);
        TwinArea b(random, dScale, bGrid);
        if (!a.IsValid() || !b.IsValid())
            continue;
        const double dOffset = random.Chance(0.5) ? 1e9 : -1e6;
        auto far = Moved(a, b, dOffset);
        ExpectFarAsNear(a, b, far[0], far[1], std::fabs(dOffset) + 2.0 * dScale);
    }
}

// Pairs the random draws found at fault, kept as they were drawn.
//
// A ring that touches itself: its vertex (6.85, -20.56) lies on its own edge from (13.71, -27.42) to (0, -13.71),
// and the other polygon has a vertex there too. The cut there must break that edge as well as meet the vertex.
// Boost's union (in plain doubles) loses half a grid cell here, so the sizes, in cells of the grid step, were
// counted independently.
TEST(Set2D_Differential, CombinesARingThatTouchesItself)
{
    TwinArea a({{-27.416843876869798, -20.56263290765235}, {-27.416843876869798, -27.416843876869798},
                {6.8542109692174495, -27.416843876869798}, {6.8542109692174495, -20.56263290765235},
                {13.708421938434899, -34.271054846087246}, {13.708421938434899, -27.416843876869798},
                {0, -13.708421938434899}, {13.708421938434899, -6.8542109692174495}, {-0.0, -0.0},
                {-6.8542109692174495, 0}, {-6.8542109692174495, 6.8542109692174495},
                {-20.56263290765235, 6.8542109692174495}, {-13.708421938434899, -0.0}});
    TwinArea b({{-41.125265815304701, -6.8542109692174495}, {-27.416843876869798, 6.8542109692174495},
                {-6.8542109692174495, 13.708421938434899}, {-6.8542109692174495, 6.8542109692174495},
                {0, 6.8542109692174495}, {-6.8542109692174495, -0.0}, {6.8542109692174495, -20.56263290765235},
                {-0.0, -20.56263290765235}, {-13.708421938434899, -27.416843876869798},
                {-13.708421938434899, -20.56263290765235}, {-41.125265815304701, -27.416843876869798}});
    ASSERT_TRUE(a.IsValid() && b.IsValid());
    const double dCell = 6.8542109692174495 * 6.8542109692174495;
    const std::array<double, 3> dSize = CheckPair(a, b, false);
    EXPECT_NEAR(dSize[Set2D::eOpUnion] / dCell, 32.6875, 1e-9);
    EXPECT_NEAR(dSize[Set2D::eOpIntersection] / dCell, 11.8125, 1e-9);
    EXPECT_NEAR(dSize[Set2D::eOpDifference] / dCell, 6.6875, 1e-9);
}

// Pairs far from the origin the draws found at fault, kept as they were drawn, each against itself moved to the
// origin (exactly: the coordinates lie within a factor of two of the offset).
//
// On a grid a million out, edges of both run along each other, and the side of a piece along the other boundary
// was probed 1e-7 of the coordinates away, across the drawing. 1e12 out, a vertex 0.036 from the other polygon's
// edge, five times the rounding there, was taken for a point on it.
TEST(Set2D_Differential, CombinesPairsFarFromTheOriginAsAtIt)
{
    struct FarPair {
        double dOffset;
        std::vector<Point2D> a;
        std::vector<Point2D> b;
    };
    const FarPair pairs[] = {
        {1e6,
         {{1000000.016170452, 999999.43829142046}, {1000000.2087967958, 999999.63091776427},
          {1000000.4014231396, 999999.63091776427}, {1000000.2087967958, 999999.82354410808},
          {1000000.5940494834, 1000000.2087967958}, {1000000.2087967958, 1000000.2087967958},
          {999999.43829142046, 1000000.2087967958}, {999999.82354410808, 999999.82354410808},
          {999999.63091776427, 999999.82354410808}},
         {{999999.63091776427, 999999.63091776427}, {1000000.016170452, 999999.24566507654},
          {1000000.2087967958, 999999.43829142046}, {1000000.5940494834, 999999.05303873273},
          {1000000.4014231396, 999999.43829142046}, {1000000.4014231396, 999999.63091776427},
          {1000000.5940494834, 999999.63091776427}, {1000000.2087967958, 1000000.2087967958},
          {1000000.2087967958, 1000000.016170452}, {1000000.016170452, 1000000.016170452},
          {1000000.016170452, 999999.82354410808}, {999999.63091776427, 1000000.016170452},
          {999999.82354410808, 999999.82354410808}, {999999.63091776427, 999999.82354410808}}},
        {1e12,
         {{999999999986.73291, 999999999993.96692}, {999999999993.78809, 999999999992.14075},
          {999999999995.46118, 999999999985.9071}, {1000000000003.8721, 999999999992.43225},
          {1000000000000.4871, 1000000000002.9526}, {999999999991.32092, 1000000000004.725},
          {999999999988.79858, 1000000000002.1008}},
         {{999999999993.81494, 999999999993.80603}, {999999999992.71521, 999999999992.14197},
          {999999999996.32642, 999999999992.26038}, {999999999999.36011, 999999999986.75342},
          {1000000000009.7395, 999999999987.05249}, {1000000000009.7001, 999999999988.76904},
          {1000000000012.0283, 999999999990.03955}, {1000000000014.1742, 1000000000005.7323},
          {1000000000006.2782, 1000000000003.262}, {1000000000003.452, 1000000000008.4016},
          {1000000000001.2509, 1000000000008.0236}, {1000000000000.7135, 1000000000007.012},
          {999999999999.79175, 1000000000002.2042}, {999999999997.86145, 999999999998.78015}}},
    };
    for (const FarPair& pair : pairs) {
        SCOPED_TRACE(pair.dOffset);
        const auto atOrigin = [&pair](const std::vector<Point2D>& points) {
            std::vector<Point2D> moved;
            for (const Point2D& p : points)
                moved.emplace_back(p.m_x - pair.dOffset, p.m_y - pair.dOffset);
            return moved;
        };
        TwinArea farA(pair.a);
        TwinArea farB(pair.b);
        TwinArea a(atOrigin(pair.a));
        TwinArea b(atOrigin(pair.b));
        ASSERT_TRUE(a.IsValid() && b.IsValid());
        ExpectFarAsNear(a, b, farA, farB, pair.dOffset);
    }
}

}  // namespace
}  // namespace ZQ::test
