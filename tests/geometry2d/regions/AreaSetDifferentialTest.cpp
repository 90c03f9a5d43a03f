// Union, intersection and difference of area places against Boost.Geometry on seeded random pairs of simple
// polygons with straight edges: the total size of the resulting area places must match Boost's within 1e-9 of
// the operands' size (on a grid: the identities between the three results), and every result loop must be closed.
//
// Boost's overlay by default rounds the operands to an integer grid first, which moves crossings by some 1e-8 of
// the extent; it computes in plain doubles here. That switch must not reach the other tests' Boost code, so the
// polygons here use a point type that only files with the switch use (the wavy circles' test is the other).
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include "generation/Generation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <memory>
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
// edge, five times the rounding there, was taken for a point on it. 1e9 out, a corner of the first lies 1.2e-5
// across a side of the second, under two roundings there: the side crosses both of the corner's sides, 8e-6 apart,
// and the piece between the crossings, too short for its side to be probed, was dropped from both boundaries, which
// left the union empty.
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
        {1e9,
         {{1000000000.0036912, 1000000000.1020768}, {1000000000.0692465, 1000000000.0762706},
          {1000000000.1552539, 1000000000.0275666}, {1000000000.1886364, 1000000000.0463245},
          {1000000000.1650798, 999999999.99886525}, {1000000000.1362092, 999999999.93027878},
          {1000000000.164266, 999999999.86528051}},
         {{999999999.87103295, 999999999.96057808}, {999999999.91331863, 999999999.93312776},
          {999999999.91680145, 999999999.89361286}, {999999999.95308733, 999999999.88241339},
          {1000000000.0374117, 999999999.92295957}, {1000000000.0511526, 999999999.92409742},
          {1000000000.0750475, 999999999.92921579}, {1000000000.0875061, 999999999.97234821},
          {1000000000.0042415, 1000000000.102469}, {999999999.96648896, 1000000000.0745301},
          {999999999.92812991, 1000000000.0858284}, {999999999.95034742, 1000000000.0551751},
          {999999999.94096494, 1000000000.0167191}, {999999999.9277792, 1000000000.016884}}},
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


// Regions with arcs (discs, rings, slots, rounded rectangles, and rectangles) against an area integral in long
// double, worked out without a single crossing or location of the library: between any two x where a vertical
// line meets another set of boundary elements (at corners, at a circle's leftmost and rightmost points, and where
// a boundary of one region may cross the other's), the stretches of the line that lie in the result run from one
// element to another, and the area under each element's ordinate has a closed form.

// A boundary element from its start to the next one's: straight, or an arc of at most a half circle with the
// curvature (positive counter-clockwise).
struct Edge {
    long double x;
    long double y;
    long double k;
};
using Loop = std::vector<Edge>;
struct Shape {
    std::string name;
    std::vector<Loop> loops;  // the first the outer one
};

struct ArcCircle {
    long double cx;
    long double cy;
    long double r;
};

// The circle of the arc from a to b of curvature k: the centre on the chord's left for k > 0 (the arc then bulges
// to its right). A chord that falls short of the diameter by less than the rounding docs/limits.md gives a half
// circle's chord (zTolerance, or 32 machine epsilons of the ends' largest coordinate where that is coarser) is a half
// circle's: a half circle's ends, rounded, give such a chord, and a centre computed from it and the radius would
// lie the square root of that rounding off the chord's middle, where its centre is.
ArcCircle CircleOf(const Edge& a, const Edge& b)
{
    const long double dx = b.x - a.x;
    const long double dy = b.y - a.y;
    const long double c = std::sqrt(dx * dx + dy * dy);
    const long double r = 1.0L / std::fabs(a.k);
    const long double dMagnitude = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    if (2.0L * r - c < std::max(static_cast<long double>(zTolerance), 32.0L * DBL_EPSILON * dMagnitude))
        return {(a.x + b.x) / 2.0L, (a.y + b.y) / 2.0L, c / 2.0L};
    const long double h2 = r * r - c * c / 4.0L;
    const long double h = std::sqrt(h2) / c * (a.k > 0 ? 1.0L : -1.0L);
    return {(a.x + b.x) / 2.0L - h * dy, (a.y + b.y) / 2.0L + h * dx, r};
}

// Where a vertical line meets an element: the ordinate, and the element's ordinate as a function of x there (a
// line through two points, or the upper or lower half of a circle).
struct Meeting {
    long double y;
    bool bCircle;
    long double x0, y0, x1, y1;  // the line
    ArcCircle c;
    long double s;  // +1 the upper half, -1 the lower

    // The area under the element's ordinate from x = a to x = b, the circle's through
    // ∫ √(r² − u²) du = (u·√(r² − u²) + r²·atan2(u, √(r² − u²))) / 2, which stays exact at u = ±r.
    long double AreaUnder(long double a, long double b) const
    {
        if (!bCircle) {
            const long double m = (y1 - y0) / (x1 - x0);
            return (b - a) * (y0 + m * ((a + b) / 2 - x0));
        }
        const auto f = [this](long double x) {
            const long double u = std::clamp(x - c.cx, -c.r, c.r);
            const long double w = std::sqrt((c.r - u) * (c.r + u));
            return (u * w + c.r * c.r * std::atan2(u, w)) / 2;
        };
        return c.cy * (b - a) + s * (f(b) - f(a));
    }
};

// Where the boundary meets the vertical line at x, which passes through no corner and touches no circle, in order
// of the ordinate.
void MeetingsAt(const Shape& shape, long double x, std::vector<Meeting>& meetings)
{
    meetings.clear();
    for (const Loop& loop : shape.loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const Edge& a = loop[i];
            const Edge& b = loop[(i + 1) % loop.size()];
            if (a.k == 0) {
                if ((a.x < x) != (b.x < x))
                    meetings.push_back({a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x), false, a.x, a.y, b.x, b.y, {}, 0});
                continue;
            }
            const ArcCircle c = CircleOf(a, b);
            const long double dx = x - c.cx;
            if (std::fabs(dx) >= c.r)
                continue;
            const long double h = std::sqrt((c.r - dx) * (c.r + dx));
            for (const long double s : {-1.0L, 1.0L}) {
                const long double y = c.cy + s * h;
                // On the arc when on the side of the chord the arc bulges to.
                const long double side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                if (a.k > 0 ? side < 0 : side > 0)
                    meetings.push_back({y, true, 0, 0, 0, 0, c, s});
            }
        }
    }
    std::sort(meetings.begin(), meetings.end(), [](const Meeting& m, const Meeting& n) { return m.y < n.y; });
}

// Every x where a boundary has a corner or a circle a side, and where an element of one boundary, taken whole (a
// line or a circle), crosses one of the other's.
std::vector<long double> Breaks(const Shape& a, const Shape& b)
{
    struct Carrier {
        bool bCircle;
        long double px, py, qx, qy;  // a line through p and q
        ArcCircle c;
    };
    std::vector<Carrier> carriers[2];
    std::vector<long double> xs;
    for (int nShape = 0; nShape < 2; ++nShape) {
        for (const Loop& loop : (nShape == 0 ? a : b).loops) {
            for (size_t i = 0; i < loop.size(); ++i) {
                const Edge& e = loop[i];
                const Edge& f = loop[(i + 1) % loop.size()];
                xs.push_back(e.x);
                if (e.k == 0) {
                    carriers[nShape].push_back({false, e.x, e.y, f.x, f.y, {}});
                } else {
                    const ArcCircle c = CircleOf(e, f);
                    xs.push_back(c.cx - c.r);
                    xs.push_back(c.cx + c.r);
                    carriers[nShape].push_back({true, 0, 0, 0, 0, c});
                }
            }
        }
    }
    for (const Carrier& first : carriers[0]) {
        for (const Carrier& second : carriers[1]) {
            const Carrier* u = &first;
            const Carrier* v = &second;
            if (u->bCircle && !v->bCircle)
                std::swap(u, v);
            if (!u->bCircle && !v->bCircle) {
                const long double dx = u->qx - u->px, dy = u->qy - u->py;
                const long double ex = v->qx - v->px, ey = v->qy - v->py;
                const long double det = dx * ey - dy * ex;
                if (det != 0)
                    xs.push_back(u->px + dx * ((v->px - u->px) * ey - (v->py - u->py) * ex) / det);
            } else if (!u->bCircle) {
                const long double dx = u->qx - u->px, dy = u->qy - u->py;
                const long double fx = u->px - v->c.cx, fy = u->py - v->c.cy;
                const long double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy);
                const long double disc = qb * qb - 4 * qa * (fx * fx + fy * fy - v->c.r * v->c.r);
                if (disc >= 0) {
                    for (const long double s : {-1.0L, 1.0L})
                        xs.push_back(u->px + dx * (-qb + s * std::sqrt(disc)) / (2 * qa));
                }
            } else {
                const long double dx = v->c.cx - u->c.cx, dy = v->c.cy - u->c.cy;
                const long double d = std::sqrt(dx * dx + dy * dy);
                if (d == 0 || d > u->c.r + v->c.r || d < std::fabs(u->c.r - v->c.r))
                    continue;
                const long double l = (u->c.r * u->c.r - v->c.r * v->c.r + d * d) / (2 * d);
                const long double h = std::sqrt(std::max(0.0L, u->c.r * u->c.r - l * l));
                for (const long double s : {-1.0L, 1.0L})
                    xs.push_back(u->c.cx + (l * dx - s * h * dy) / d);
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The areas of a ∪ b, a ∩ b, a − b and b − a.
std::array<long double, 4> IntegratedAreas(const Shape& a, const Shape& b)
{
    std::array<long double, 4> areas = {};
    const std::vector<long double> xs = Breaks(a, b);
    std::vector<Meeting> inA;
    std::vector<Meeting> inB;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const long double x0 = xs[i];
        const long double x1 = xs[i + 1];
        if (!(x0 < x1))
            continue;
        MeetingsAt(a, (x0 + x1) / 2, inA);
        MeetingsAt(b, (x0 + x1) / 2, inB);
        // Walk the meetings of both in order; each stretch between two lies in a or not, in b or not.
        size_t ia = 0, ib = 0;
        bool bInA = false, bInB = false;
        const Meeting* pBelow = nullptr;
        while (ia < inA.size() || ib < inB.size()) {
            const bool bTakeA = ib >= inB.size() || (ia < inA.size() && inA[ia].y < inB[ib].y);
            const Meeting* pAbove = bTakeA ? &inA[ia++] : &inB[ib++];
            if (pBelow) {
                const long double dArea = pAbove->AreaUnder(x0, x1) - pBelow->AreaUnder(x0, x1);
                areas[0] += (bInA || bInB) ? dArea : 0;
                areas[1] += (bInA && bInB) ? dArea : 0;
                areas[2] += (bInA && !bInB) ? dArea : 0;
                areas[3] += (bInB && !bInA) ? dArea : 0;
            }
            (bTakeA ? bInA : bInB) = !(bTakeA ? bInA : bInB);
            pBelow = pAbove;
        }
    }
    return areas;
}

// The shape as an area place, every loop as drawn.
std::unique_ptr<Place2D> PlaceOf(const Shape& shape)
{
    auto pPlace = std::make_unique<Place2D>();
    for (size_t nLoop = 0; nLoop < shape.loops.size(); ++nLoop) {
        const Loop& loop = shape.loops[nLoop];
        auto* pStrip = nLoop == 0 ? static_cast<MLineStrip*>(&pPlace->m_area) : new MLineStrip;
        for (size_t i = 0; i < loop.size(); ++i) {
            const double x = static_cast<double>(loop[i].x);
            const double y = static_cast<double>(loop[i].y);
            if (i > 0 && loop[i - 1].k != 0)
                pStrip->AddArc(x, y, static_cast<double>(loop[i - 1].k));
            else
                pStrip->AddPoint(Point2D(x, y), MLine::eTypeLine);
        }
        if (loop.back().k != 0)
            pStrip->CloseLoopArc(static_cast<double>(loop.back().k));
        else
            pStrip->CloseLoop(false);
        if (nLoop > 0)
            pPlace->m_area.AddLoop(pStrip);
    }
    return pPlace;
}

std::string Describe(const Shape& shape)
{
    std::ostringstream os;
    os << std::setprecision(17) << shape.name;
    for (const Loop& loop : shape.loops) {
        os << " loop";
        for (const Edge& e : loop)
            os << " (" << static_cast<double>(e.x) << ", " << static_cast<double>(e.y) << ")~"
               << static_cast<double>(e.k);
    }
    return os.str();
}

// Shapes of a size about dSize, turned by dTurn about (cx, cy), the coordinates rounded to doubles as drawn.
class ShapeDrawer {
public:
    ShapeDrawer(double cx, double cy, double dTurn) : m_cx(cx), m_cy(cy), m_c(std::cos(dTurn)), m_s(std::sin(dTurn)) {}

    // A circle of two half arcs, or of four quarter ones, counter-clockwise.
    Loop Circle(double r, bool bQuarters, bool bClockwise = false) const
    {
        Loop loop;
        const int n = bQuarters ? 4 : 2;
        const double k = bClockwise ? -1.0 / r : 1.0 / r;
        for (int i = 0; i < n; ++i) {
            const double a = (bClockwise ? -1 : 1) * 2.0 * SeededRandom::kPi * i / n;
            loop.push_back(At(r * std::cos(a), r * std::sin(a), k));
        }
        return loop;
    }
    Shape Disc(double r, bool bQuarters) const { return {"disc", {Circle(r, bQuarters)}}; }
    Shape Ring(double r, double rInner, bool bQuarters) const
    {
        return {"ring", {Circle(r, bQuarters), Circle(rInner, !bQuarters, true)}};
    }
    // Straight sides 2·dHalf long joined by half circles of radius r.
    Shape Slot(double dHalf, double r) const
    {
        return {"slot", {{At(-dHalf, -r, 0), At(dHalf, -r, 1 / r), At(dHalf, r, 0), At(-dHalf, r, 1 / r)}}};
    }
    Shape Rectangle(double w, double h) const
    {
        return {"rectangle", {{At(-w, -h, 0), At(w, -h, 0), At(w, h, 0), At(-w, h, 0)}}};
    }
    // The rectangle [-w, w] x [-h, h] with its corners rounded off by quarter circles of radius r.
    Shape RoundedRectangle(double w, double h, double r) const
    {
        const double k = 1 / r;
        return {"rounded rectangle",
                {{At(-w + r, -h, 0), At(w - r, -h, k), At(w, -h + r, 0), At(w, h - r, k), At(w - r, h, 0),
                  At(-w + r, h, k), At(-w, h - r, 0), At(-w, -h + r, k)}}};
    }

private:
    Edge At(double x, double y, double k) const
    {
        return {m_cx + (m_c * x - m_s * y), m_cy + (m_s * x + m_c * y), k};
    }
    double m_cx;
    double m_cy;
    double m_c;
    double m_s;
};

// A random shape about dSize across near (cx, cy).
Shape DrawShape(SeededRandom& random, double dSize, double cx, double cy)
{
    const ShapeDrawer draw(cx, cy, random.Chance(0.5) ? 0.0 : random.Angle());
    const double r = dSize * random.Uniform(0.2, 0.6);
    switch (random.Int(0, 4)) {
    case 0:
        return draw.Disc(r, random.Chance(0.5));
    case 1:
        return draw.Ring(r, r * random.Uniform(0.3, 0.8), random.Chance(0.5));
    case 2:
        return draw.Slot(dSize * random.Uniform(0.1, 0.5), r);
    case 3: {
        const double w = dSize * random.Uniform(0.2, 0.6);
        const double h = dSize * random.Uniform(0.2, 0.6);
        return draw.RoundedRectangle(w, h, std::min(w, h) * random.Uniform(0.1, 0.9));
    }
    default:
        return draw.Rectangle(dSize * random.Uniform(0.1, 0.6), dSize * random.Uniform(0.1, 0.6));
    }
}

// The union, intersection and both differences of the shapes, each operand first in turn, as the integral has
// them, within the rounding of a crossing (32 machine epsilons of the largest coordinate) along the boundaries.
void ExpectAsIntegrated(const Shape& a, const Shape& b, double dMagnitude, double dPerimeter)
{
    const std::array<long double, 4> exact = IntegratedAreas(a, b);
    const double dTol = dPerimeter * std::max(32.0 * DBL_EPSILON * dMagnitude, 10.0 * zTolerance);
    auto pA = PlaceOf(a);
    auto pB = PlaceOf(b);
    struct Case {
        Set2D::EOperation op;
        bool bSwap;
        int nExact;
    };
    for (const Case& c : {Case{Set2D::eOpUnion, false, 0}, Case{Set2D::eOpUnion, true, 0},
                          Case{Set2D::eOpIntersection, false, 1}, Case{Set2D::eOpIntersection, true, 1},
                          Case{Set2D::eOpDifference, false, 2}, Case{Set2D::eOpDifference, true, 3}}) {
        Set2D result;
        const bool bDone = c.bSwap ? result.Combine(*pB, *pA, c.op) : result.Combine(*pA, *pB, c.op);
        EXPECT_TRUE(bDone) << "operation " << c.op << (c.bSwap ? " swapped\n" : "\n") << Describe(a) << "\n"
                           << Describe(b);
        EXPECT_NEAR(result.GetSize(), static_cast<double>(exact[c.nExact]), dTol)
            << "operation " << c.op << (c.bSwap ? " swapped\n" : "\n") << Describe(a) << "\n" << Describe(b);
        EXPECT_TRUE(AllLoopsClosed(result)) << "operation " << c.op << "\n" << Describe(a) << "\n" << Describe(b);
    }
}

// Sizes from 1 to 1e5, up to 1e3 from the origin.
TEST(Set2D_Differential, CombinesShapesWithArcsAsTheirAreaIntegral)
{
    SeededRandom random;
    for (int nPair = 0; nPair < kPairs; ++nPair) {
        const double dSize = std::pow(10.0, random.Uniform(0.0, 5.0));
        const double cx = random.Uniform(-1e3, 1e3);
        const double cy = random.Uniform(-1e3, 1e3);
        const Shape a = DrawShape(random, dSize, cx, cy);
        const Shape b = DrawShape(random, dSize, cx + dSize * random.Uniform(-0.6, 0.6),
                                  cy + dSize * random.Uniform(-0.6, 0.6));
        const double dMagnitude = std::max(std::fabs(cx), std::fabs(cy)) + 2.0 * dSize;
        ExpectAsIntegrated(a, b, dMagnitude, 2.0 * 8.0 * dSize);
    }
}

// The unit square and the disc about (1.2, 0.5) of radius 0.5: the square's right side crosses the disc's left
// half arc twice, whichever operand comes first.
TEST(Set2D_Differential, CrossesASideWithAnArcInEitherOrder)
{
    const ShapeDrawer unit(0.5, 0.5, 0.0);
    const ShapeDrawer right(1.2, 0.5, 0.0);
    struct Row {
        Shape a;
        Shape b;
    };
    const Row rows[] = {
        {unit.Rectangle(0.5, 0.5), right.Disc(0.5, false)},
        {unit.Rectangle(0.5, 0.5), right.Disc(0.5, true)},
        {unit.Rectangle(0.5, 0.5), right.Ring(0.5, 0.1, false)},
    };
    for (const Row& row : rows)
        ExpectAsIntegrated(row.a, row.b, 2.0, 8.0);
    // The figures of the first row, worked out by hand: the lens cut off by x = 1 is r²·acos(0.4) − 0.2·√(r² −
    // 0.04) for r = 0.5.
    const double dLens = 0.25 * std::acos(0.4) - 0.2 * std::sqrt(0.21);
    auto pSquare = PlaceOf(rows[0].a);
    auto pDisc = PlaceOf(rows[0].b);
    const double dExpected[3] = {1.0 + 0.25 * SeededRandom::kPi - dLens, dLens, 1.0 - dLens};
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
        Set2D result;
        ASSERT_TRUE(result.Combine(*pSquare, *pDisc, op));
        EXPECT_NEAR(result.GetSize(), dExpected[op], 1e-9) << "operation " << op;
    }
}


// The side y = e of the rectangle [0.5, 2] x [e, 2] crosses the unit disc's arc e from the end at (1, 0): within
// the arc's angle tolerance of that end (1e-7) but farther from it than cut ends are welded (1e-8), or near a half
// circle's end, where the part of the arc beyond the cut falls short of a half circle by less than the rounding.
TEST(Set2D_Differential, CrossesAnArcNearItsEnd)
{
    const ShapeDrawer origin(0.0, 0.0, 0.0);
    for (const double e : {1e-5, 1e-6, 3e-7, 9e-8, 5e-8, 2e-8, -5e-8}) {
        for (const bool bQuarters : {false, true}) {
            SCOPED_TRACE(testing::Message() << "e " << e << (bQuarters ? " quarter arcs" : " half arcs"));
            const Shape rectangle{"rectangle", {{{0.5, e, 0}, {2, e, 0}, {2, 2, 0}, {0.5, 2, 0}}}};
            ExpectAsIntegrated(rectangle, origin.Disc(1.0, bQuarters), 2.0, 12.0);
        }
    }
}


// A disc of radius 0.099 about (650.16, 456.93) drawn as two half arcs, as the draws made a ring's hole: its chord,
// rounded there, falls 1.2e-13 short of the diameter, within the rounding that tells a half circle's chord from a
// diameter, so each arc is a half circle and the disc's area is pi r^2. Taken as arcs of that curvature on that
// chord, their centres lay 1.1e-7 off its middle and the disc lost 4.2e-8: the area integral had it so, and the
// ring with this hole seemed that far off in its intersection with a slot and in the slot less the ring.
TEST(Set2D_Differential, TakesHalfArcsWithinTheRoundingOfTheDiameterForHalfCircles)
{
    const double k = 10.098894718133105;
    const Edge p{650.06247657586766, 456.90185852412225, k};
    const Edge q{650.25496047729609, 456.94844578935243, k};
    const Shape square{"square", {{{649.9, 456.7, 0}, {650.4, 456.7, 0}, {650.4, 457.2, 0}, {649.9, 457.2, 0}}}};
    const Shape disc{"disc", {{p, q}}};
    ExpectAsIntegrated(square, disc, 651.0, 3.0);
    auto pSquare = PlaceOf(square);
    auto pDisc = PlaceOf(disc);
    const double dDisc = SeededRandom::kPi / (k * k);
    const double dExpected[3] = {0.25, dDisc, 0.25 - dDisc};
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
        Set2D result;
        ASSERT_TRUE(result.Combine(*pSquare, *pDisc, op));
        EXPECT_NEAR(result.GetSize(), dExpected[op], 1e-10) << "operation " << op;
    }
    const double kRing = 3.1636555794263992;
    const Shape ring{"ring",
                     {{{649.85149882351061, 456.85079515501042, kRing},
                       {650.23307552830886, 456.61793245366607, kRing},
                       {650.46593822965315, 456.99950915846426, kRing},
                       {650.0843615248549, 457.23237185980861, kRing}},
                      {{p.x, p.y, -k}, {q.x, q.y, -k}}}};
    const double kSlot = 1.1871620470738753;
    const Shape slot{"slot",
                     {{{649.58491275591848, 456.50704650223435, 0},
                       {649.97401151329564, 456.56221387022168, kSlot},
                       {649.73751727862771, 458.23022190093394, 0},
                       {649.34841852125055, 458.1750545329466, kSlot}}}};
    ExpectAsIntegrated(ring, slot, 653.1, 24.4);
}


// The top of the square [0, 1e4]² and the bottom of a quadrilateral on it cross at their middles at an angle of
// g / 1e4, below the angle tolerance (1e-10), their ends g / 2 off each other's carrier: far more than the
// tolerance, and than the weld.
TEST(Set2D_Differential, CrossesSidesAtAnAngleBelowTheTolerance)
{
    const Shape square{"square", {{{0, 0, 0}, {1e4, 0, 0}, {1e4, 1e4, 0}, {0, 1e4, 0}}}};
    for (const double g : {5e-7, 1e-7}) {
        SCOPED_TRACE(testing::Message() << "g " << g);
        const Shape above{"quadrilateral",
                          {{{0, 1e4 + g / 2, 0}, {1e4, 1e4 - g / 2, 0}, {1e4, 2.5e4, 0}, {0, 2.5e4, 0}}}};
        ExpectAsIntegrated(square, above, 2.5e4, 1e5);
    }
}

}  // namespace
}  // namespace ZQ::test
