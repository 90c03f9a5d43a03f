#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/PolygonTesselator.h"
#include "geometry2d/strips/WQPolygon.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/BoostOracle.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using test::BoostPoint;
namespace bg = test::bg;
using Ring = bg::model::polygon<BoostPoint, false>;  // counter-clockwise
using Region = bg::model::multi_polygon<Ring>;

// A point of a test polygon; at infinity (x, y) is a direction, normalised when the polygon is made.
struct V {
    double x, y;
    bool inf = false;
};
using Points = std::vector<V>;

// Unbounded regions are compared inside this box; rays and arcs at infinity run out to kFar.
constexpr double kBox = 50.0;
constexpr double kFar = 1e4;
constexpr double kRelTol = 1e-9;
constexpr double kOverlayTol = 1e-6;

// A polygon of points of its own, without lines; frees them, and the points the division adds, at the end.
struct Source {
    Source(const Points& pts, bool bClosed)
    {
        for (const V& v : pts) {
            const double n = v.inf ? std::hypot(v.x, v.y) : 1.0;
            poly.GetConnectors().AddTail(new Point2D(v.x / n, v.y / n, v.inf));
        }
        poly.SetClosed(bClosed ? eTriTrue : eTriFalse);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { poly.ClearAll(); }

    WQPolygon poly;
};

// The pieces of a division; their points are the source's.
struct Pieces {
    Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces()
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
    }
    std::vector<WQPolygon*> Get() const
    {
        std::vector<WQPolygon*> out;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            out.push_back(list.GetNext(pos));
        return out;
    }

    QVPtrListBase2<WQPolygon> list;
};

Points PointsOf(const WQPolygon& poly)
{
    Points out;
    const auto& c = poly.GetConnectors();
    for (POSITION pos = c.GetHeadPosition(); pos;) {
        const Point2D* p = c.GetNext(pos);
        out.push_back({p->m_x, p->m_y, p->m_bInfinite});
    }
    return out;
}

V Unit(double x, double y)
{
    const double n = std::hypot(x, y);
    return {x / n, y / n, true};
}

// The region on the left of a boundary as one polygon: a ray runs out to kFar, and a passage through infinity
// goes round the circle of that radius, counter-clockwise from where it leaves to where it comes back. An open
// chain runs on along its end sides.
Ring FarRing(Points pts, bool bClosed)
{
    if (!bClosed) {
        const size_t m = pts.size();
        const V in = Unit(pts[0].x - pts[1].x, pts[0].y - pts[1].y);
        const V out = Unit(pts[m - 1].x - pts[m - 2].x, pts[m - 1].y - pts[m - 2].y);
        pts.insert(pts.begin(), in);
        pts.push_back(out);
    }
    Ring ring;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const V& cur = pts[i];
        const V& prev = pts[(i + n - 1) % n];
        if (!cur.inf) {
            bg::append(ring.outer(), BoostPoint(cur.x, cur.y));
            continue;
        }
        if (prev.inf)
            continue;
        bg::append(ring.outer(), BoostPoint(prev.x + kFar * cur.x, prev.y + kFar * cur.y));
        size_t j = i;
        for (; pts[(j + 1) % n].inf; ++j) {
            const V& a = pts[j % n];
            const V& b = pts[(j + 1) % n];
            const double a0 = std::atan2(a.y, a.x);
            double sweep = std::atan2(b.y, b.x) - a0;
            while (sweep < 0.0)
                sweep += z2Pi;
            const int steps = 1 + static_cast<int>(sweep / 0.05);
            for (int s = 0; s <= steps; ++s) {
                const double t = a0 + sweep * s / steps;
                bg::append(ring.outer(), BoostPoint(kFar * std::cos(t), kFar * std::sin(t)));
            }
        }
        const V& d = pts[j % n];
        const V& next = pts[(j + 1) % n];
        bg::append(ring.outer(), BoostPoint(next.x + kFar * d.x, next.y + kFar * d.y));
    }
    bg::append(ring.outer(), ring.outer().front());
    return ring;
}

Ring Box()
{
    Ring box;
    for (auto [x, y] : {std::pair{-kBox, -kBox}, {kBox, -kBox}, {kBox, kBox}, {-kBox, kBox}, {-kBox, -kBox}})
        bg::append(box.outer(), BoostPoint(x, y));
    return box;
}

// Sutherland-Hodgman: what of a polygon lies on the left of the line through o along d. Exact enough for areas
// also when the polygon is not convex.
std::vector<BoostPoint> ClipLeft(const std::vector<BoostPoint>& poly, double ox, double oy, double dx, double dy)
{
    const auto side = [&](const BoostPoint& p) { return dx * (p.y() - oy) - dy * (p.x() - ox); };
    std::vector<BoostPoint> out;
    for (size_t k = 0; k < poly.size(); ++k) {
        const BoostPoint& p = poly[k];
        const BoostPoint& q = poly[(k + 1) % poly.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0.0)
            out.push_back(p);
        if ((sp >= 0.0) != (sq >= 0.0)) {
            const double t = sp / (sp - sq);
            out.emplace_back(p.x() + t * (q.x() - p.x()), p.y() + t * (q.y() - p.y()));
        }
    }
    return out;
}

Ring RingOfPoints(const std::vector<BoostPoint>& poly)
{
    Ring ring;
    for (const BoostPoint& p : poly)
        bg::append(ring.outer(), p);
    if (!poly.empty())
        bg::append(ring.outer(), poly.front());
    // A clip line through a corner repeats it, which Boost's overlay takes badly.
    bg::unique(ring);
    return ring;
}

// A polygon cut to the box.
Ring ClipToBox(const Ring& ring)
{
    std::vector<BoostPoint> poly(ring.outer().begin(), ring.outer().end() - 1);
    for (auto [ox, oy, dx, dy] : {std::array{-kBox, -kBox, 1.0, 0.0}, {kBox, -kBox, 0.0, 1.0},
                                  {kBox, kBox, -1.0, 0.0}, {-kBox, kBox, 0.0, -1.0}})
        poly = ClipLeft(poly, ox, oy, dx, dy);
    return RingOfPoints(poly);
}

// The box cut by the left half-plane of every side of a piece: the piece inside the box when it is convex.
Ring ClipByPiece(const Points& pts, bool bClosed)
{
    const Ring box = Box();
    std::vector<BoostPoint> poly(box.outer().begin(), box.outer().end() - 1);
    const size_t n = pts.size();
    for (size_t i = 0; i < (bClosed ? n : n - 1); ++i) {
        const V& a = pts[i];
        const V& b = pts[(i + 1) % n];
        if (!a.inf && !b.inf)
            poly = ClipLeft(poly, a.x, a.y, b.x - a.x, b.y - a.y);
        else if (!a.inf)
            poly = ClipLeft(poly, a.x, a.y, b.x, b.y);
        else if (!b.inf)
            poly = ClipLeft(poly, b.x, b.y, -a.x, -a.y);
    }
    return RingOfPoints(poly);
}

Ring RingOf(const Points& pts)
{
    Ring ring;
    for (const V& v : pts)
        bg::append(ring.outer(), BoostPoint(v.x, v.y));
    bg::append(ring.outer(), BoostPoint(pts.front().x, pts.front().y));
    bg::correct(ring);
    return ring;
}

// The common area of two convex polygons, by clipping one with the sides of the other: exact where Boost's
// overlay leaves slivers between polygons that share a side.
double ConvexOverlap(const Ring& a, const Ring& b)
{
    std::vector<BoostPoint> poly(a.outer().begin(), a.outer().end() - 1);
    const auto& q = b.outer();
    for (size_t i = 0; i + 1 < q.size() && !poly.empty(); ++i)
        poly = ClipLeft(poly, q[i].x(), q[i].y(), q[i + 1].x() - q[i].x(), q[i + 1].y() - q[i].y());
    return poly.size() < 3 ? 0.0 : bg::area(RingOfPoints(poly));
}

double AreaOf(const Ring& a, const Ring& b)
{
    Region out;
    bg::intersection(a, b, out);
    return bg::area(out);
}

enum class Kind {
    Inside,   // a counter-clockwise loop: its inside
    Outside,  // a clockwise loop: the box around it
    Far,      // open or through infinity: the region on the left within the box
};

struct Case {
    Case(std::string n, Points p, bool closed = true, Kind k = Kind::Inside, Points o = {}, Points h = {})
        : name(std::move(n)), pts(std::move(p)), bClosed(closed), kind(k), outer(std::move(o)), hole(std::move(h))
    {
    }

    std::string name;
    Points pts;
    bool bClosed;
    Kind kind;
    // A keyhole's region stated apart from its walk: the outer loop and the hole.
    Points outer;
    Points hole;
};

Ring Reference(const Case& c)
{
    switch (c.kind) {
    case Kind::Inside: {
        Ring ring = RingOf(c.hole.empty() ? c.pts : c.outer);
        if (!c.hole.empty()) {
            ring.inners().push_back(RingOf(c.hole).outer());
            bg::correct(ring);
        }
        return ring;
    }
    case Kind::Outside: {
        Ring ring = Box();
        ring.inners().push_back(RingOf(c.pts).outer());
        bg::correct(ring);
        return ring;
    }
    case Kind::Far:
        break;
    }
    return ClipToBox(FarRing(c.pts, c.bClosed));
}

// Every piece convex, counter-clockwise, of some area, closed like the source, inside the region and apart from
// the others; together they fill it.
void ExpectSoundDivision(const Case& c, const std::vector<WQPolygon*>& pieces, bool bFull = true)
{
    const Ring ref = Reference(c);
    const double dRef = bg::area(ref);
    ASSERT_GT(dRef, 0.0);
    const double tol = kRelTol * dRef;
    std::vector<Ring> hulls;
    double dSum = 0.0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const WQPolygon& piece = *pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(piece.IsClosed(), c.bClosed);
        const Points pts = PointsOf(piece);
        ASSERT_GE(pts.size(), 2u);
        for (size_t k = 0; k < pts.size(); ++k) {
            const V& a = pts[k];
            const V& b = pts[(k + 1) % pts.size()];
            EXPECT_FALSE(!a.inf && !b.inf && std::hypot(a.x - b.x, a.y - b.y) < 1e-10) << "repeated point " << k;
        }
        const Ring hull = ClipByPiece(pts, c.bClosed);
        const double dHull = bg::area(hull);
        EXPECT_GT(dHull, tol) << "a piece of no area";
        EXPECT_NEAR(bg::area(ClipToBox(FarRing(pts, c.bClosed))), dHull, tol) << "not convex and counter-clockwise";
        // Boost's overlay is the independent judge of the region, to within its own slivers along shared sides.
        EXPECT_NEAR(AreaOf(hull, ref), dHull, kOverlayTol * dHull) << "reaches outside the region";
        for (size_t j = 0; j < hulls.size(); ++j)
            EXPECT_LE(ConvexOverlap(hull, hulls[j]), tol) << "overlaps piece " << j;
        hulls.push_back(hull);
        dSum += dHull;
    }
    if (bFull)
        EXPECT_NEAR(dSum, dRef, tol);
    else
        EXPECT_LE(dSum, dRef + tol);
}

// --- Shapes ---

Points Star(int nTips, double r0, double r1)
{
    Points pts;
    for (int i = 0; i < 2 * nTips; ++i) {
        const double a = zPi * i / nTips;
        const double r = i % 2 ? r0 : r1;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

Points Comb(int nTeeth, double dHeight)
{
    Points pts = {{0, 0}, {2.0 * nTeeth - 1, 0}};
    for (int i = nTeeth - 1; i >= 0; --i) {
        pts.push_back({2.0 * i + 1, 1 + dHeight});
        pts.push_back({2.0 * i, 1 + dHeight});
        if (i > 0) {
            pts.push_back({2.0 * i, 1});
            pts.push_back({2.0 * i - 1, 1});
        }
    }
    return pts;
}

// A band wound round the origin: out along its outer side, back along its inner one.
Points Spiral(double dTurns, int nPerTurn)
{
    Points pts;
    const int n = static_cast<int>(dTurns * nPerTurn);
    for (int i = 0; i <= n; ++i) {
        const double t = z2Pi * i / nPerTurn;
        pts.push_back({(2.5 + 0.5 * t) * std::cos(t), (2.5 + 0.5 * t) * std::sin(t)});
    }
    for (int i = n; i >= 0; --i) {
        const double t = z2Pi * i / nPerTurn;
        pts.push_back({(1.0 + 0.5 * t) * std::cos(t), (1.0 + 0.5 * t) * std::sin(t)});
    }
    return pts;
}

Points Reversed(Points pts)
{
    std::reverse(pts.begin(), pts.end());
    return pts;
}

const Points kLHexagon = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const Points kUOctagon = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

std::vector<Case> Cases()
{
    const double s = 1.0 / std::sqrt(2.0);
    return {
        {"Convex", {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}}},
        {"LHexagon", kLHexagon},
        {"UOctagon", kUOctagon},
        {"Star", Star(9, 1.0, 3.0)},
        {"Comb", Comb(6, 3.0)},
        {"Spiral", Spiral(2.0, 24)},
        {"CollinearRuns",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {0, 2},
          {0, 1}}},
        {"Keyhole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}, {0, 2}},
         true,
         Kind::Inside,
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
         {{1, 1}, {3, 1}, {3, 3}, {1, 3}}},
        {"RepeatedPoints", {{0, 0}, {0, 0}, {2, 0}, {2, 1}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}},
        {"DiagonalThroughVertex", {{0, 0}, {1, -1}, {2, 0}, {2, 2}, {1, 0}}},
        {"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, Kind::Outside},
        {"ClockwiseL", Reversed(kLHexagon), true, Kind::Outside},
        {"ClockwiseComb", Reversed(Comb(4, 2.0)), true, Kind::Outside},
        {"ClockwiseWithStraightVertex", {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}, true, Kind::Outside},
        {"OpenLeftTurns", {{-2 * std::cos(0.5), -2 * std::sin(0.5)}, {-1, -1.5}, {0, -2}, {1, -1.5},
                           {2 * std::cos(0.5), -2 * std::sin(0.5)}}, false, Kind::Far},
        {"OpenPeak", {{-1, -1}, {0, 0}, {1, -1}}, false, Kind::Far},
        {"OpenW", {{-2, 1}, {-1, 0}, {0, 1}, {1, 0}, {2, 1}}, false, Kind::Far},
        {"InfiniteWedge", {{0, 0}, {s, s, true}, {-s, s, true}}, true, Kind::Far},
        {"InfinitePeak", {{-s, -s, true}, {0, 0}, {s, -s, true}}, true, Kind::Far},
        {"InfinitePeakFiniteHead", {{0, 0}, {s, -s, true}, {-s, -s, true}}, true, Kind::Far},
        {"InfiniteNotch", {{-1, 0, true}, {-1, 0}, {0, -1}, {1, 0}, {1, 0, true}}, true, Kind::Far},
        {"InfiniteStrip", {{-1, 0, true}, {0, 0}, {1, 0, true}, {0, 1}}, true, Kind::Far},
    };
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PolygonTesselatorCases : public testing::TestWithParam<Case> {};

TEST_P(PolygonTesselatorCases, PiecesAreConvexAndFillTheRegion)
{
    const Case& c = GetParam();
    Source source(c.pts, c.bClosed);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    ASSERT_FALSE(pieces.list.IsEmpty());
    ExpectSoundDivision(c, pieces.Get());
}

INSTANTIATE_TEST_SUITE_P(Table, PolygonTesselatorCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Random polygons star-shaped about the origin, both ways round: seeded, the seed printed on failure.
TEST(PolygonTesselator, RandomStarShapedPolygonsBothWaysRound)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> radius(0.5, 4.0);
        const int n = 8 + static_cast<int>(seed) * 5;
        Points pts;
        for (int i = 0; i < n; ++i) {
            const double a = z2Pi * i / n, r = radius(random);
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        const bool bClockwise = seed % 2 == 0;
        const Case c("Random", bClockwise ? Reversed(pts) : pts, true, bClockwise ? Kind::Outside : Kind::Inside);
        Source source(c.pts, true);
        Pieces pieces;
        source.poly.DivideConvex(pieces.list);
        ExpectSoundDivision(c, pieces.Get());
    }
}

// --- The pieces themselves ---

bool SameCycle(const Points& a, const Points& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t shift = 0; shift < a.size(); ++shift) {
        bool bSame = true;
        for (size_t i = 0; i < a.size() && bSame; ++i)
            bSame = std::fabs(a[(i + shift) % a.size()].x - b[i].x) < 1e-12 &&
                    std::fabs(a[(i + shift) % a.size()].y - b[i].y) < 1e-12;
        if (bSame)
            return true;
    }
    return false;
}

TEST(PolygonTesselator, ConvexLoopIsOnePieceOfItsOwnPointsFromTheHead)
{
    for (const Points& pts : {Points{{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}, Points{{0, 0}, {1, 0}, {0, 1}}}) {
        Source source(pts, true);
        Pieces pieces;
        source.poly.DivideConvex(pieces.list);
        ASSERT_EQ(pieces.list.GetCount(), 1);
        const auto& got = pieces.list.GetHead()->GetConnectors();
        const auto& own = source.poly.GetConnectors();
        ASSERT_EQ(got.GetCount(), own.GetCount());
        for (POSITION a = got.GetHeadPosition(), b = own.GetHeadPosition(); a;)
            EXPECT_EQ(got.GetNext(a), own.GetNext(b));
    }
}

TEST(PolygonTesselator, LHexagonGivesTwoQuadrilateralsOnTheInnerCorner)
{
    Source source(kLHexagon, true);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    ASSERT_EQ(pieces.list.GetCount(), 2);
    const Points a = {{0, 0}, {2, 0}, {2, 1}, {1, 1}}, b = {{1, 1}, {1, 2}, {0, 2}, {0, 0}};
    const Points p0 = PointsOf(*pieces.list.GetHead()), p1 = PointsOf(*pieces.list.GetTail());
    EXPECT_TRUE((SameCycle(p0, a) && SameCycle(p1, b)) || (SameCycle(p0, b) && SameCycle(p1, a)));
}

TEST(PolygonTesselator, BoundedPiecesHoldOnlyTheSourcesPoints)
{
    Source source(kUOctagon, true);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    EXPECT_EQ(source.poly.GetConnectorCount(), 8);
    for (const WQPolygon* piece : pieces.Get()) {
        const auto& c = piece->GetConnectors();
        for (POSITION pos = c.GetHeadPosition(); pos;)
            EXPECT_GE(source.poly.GetConnectors().FindIndexOf(c.GetNext(pos)), 0);
    }
}

TEST(PolygonTesselator, DiagonalThroughAnotherVertexIsRefused)
{
    Source source({{0, 0}, {1, -1}, {2, 0}, {2, 2}, {1, 0}}, true);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    for (const WQPolygon* piece : pieces.Get())
        EXPECT_FALSE(SameCycle(PointsOf(*piece), {{0, 0}, {1, -1}, {2, 0}}));
}

TEST(PolygonTesselator, ClockwiseSquareGivesFourWedgesBetweenBisectors)
{
    Source source({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    EXPECT_EQ(source.poly.GetConnectorCount(), 12);
    ASSERT_EQ(pieces.list.GetCount(), 4);
    for (const WQPolygon* piece : pieces.Get()) {
        const Points p = PointsOf(*piece);
        ASSERT_EQ(p.size(), 4u);
        EXPECT_TRUE(p[0].inf && !p[1].inf && !p[2].inf && p[3].inf);
        // The bisector of a square's outer corner leaves diagonally, away from the square.
        EXPECT_NEAR(std::fabs(p[0].x), 1.0 / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(std::fabs(p[0].y), 1.0 / std::sqrt(2.0), 1e-12);
        EXPECT_GT(p[0].x * (p[1].x - 0.5) + p[0].y * (p[1].y - 0.5), 0.0);
    }
}

TEST(PolygonTesselator, ClockwiseLFillsItsNotchFirstThenWedgesThePentagon)
{
    Source source(Reversed(kLHexagon), true);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    ASSERT_EQ(pieces.list.GetCount(), 6);
    EXPECT_TRUE(SameCycle(PointsOf(*pieces.list.GetHead()), {{1, 2}, {1, 1}, {2, 1}}));
    for (const WQPolygon* piece : pieces.Get())
        EXPECT_EQ(PointsOf(*piece).size(), piece == pieces.list.GetHead() ? 3u : 4u);
}

TEST(PolygonTesselator, OpenChainTurningLeftIsOneOpenPieceOfAllItsPoints)
{
    Source source({{-2, 0}, {-1, -1}, {1, -1}, {2, 0}}, false);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    ASSERT_EQ(pieces.list.GetCount(), 1);
    EXPECT_FALSE(pieces.list.GetHead()->IsClosed());
    EXPECT_TRUE(SameCycle(PointsOf(*pieces.list.GetHead()), {{-2, 0}, {-1, -1}, {1, -1}, {2, 0}}));
}

TEST(PolygonTesselator, OpenPeakSplitsAlongTheBisectorFromItsTop)
{
    Source source({{-1, -1}, {0, 0}, {1, -1}}, false);
    Pieces pieces;
    source.poly.DivideConvex(pieces.list);
    ASSERT_EQ(pieces.list.GetCount(), 2);
    const Points left = {{-1, -1}, {0, 0}, {0, 1}}, right = {{0, 1}, {0, 0}, {1, -1}};
    const Points p0 = PointsOf(*pieces.list.GetHead()), p1 = PointsOf(*pieces.list.GetTail());
    EXPECT_TRUE((SameCycle(p0, left) && SameCycle(p1, right)) || (SameCycle(p0, right) && SameCycle(p1, left)));
}

TEST(PolygonTesselator, NothingToDivide)
{
    Source empty({}, true);
    Pieces pieces;
    empty.poly.DivideConvex(pieces.list);
    EXPECT_TRUE(pieces.list.IsEmpty());
    for (const Points& pts : {Points{{1, 1}}, Points{{0, 0}, {1, 0}}, Points{{0, 0}, {1, 0}, {2, 0}}}) {
        Source flat(pts, true);
        flat.poly.DivideConvex(pieces.list);
        EXPECT_TRUE(pieces.list.IsEmpty()) << pts.size() << " points";
    }
}

TEST(PolygonTesselator, AppendedVerticesKeepTheirPointAndAreNoCandidates)
{
    Source square({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    PolygonTesselator tess(&square.poly);
    Point2D far(0.6, 0.8);
    far.m_bInfinite = true;
    const POSITION tail = tess.AppendVertex(false, Point2D(2, 3));
    const POSITION head = tess.AppendVertex(true, far);
    ASSERT_EQ(tess.GetCount(), 2);
    EXPECT_EQ(tess.GetHeadPosition(), head);
    EXPECT_EQ(tess.GetTailPosition(), tail);
    EXPECT_TRUE(tess.GetAt(head)->m_point.m_bInfinite);
    EXPECT_FALSE(tess.GetAt(tail)->m_point.m_bInfinite);
    Zq2d xy;
    tess.GetPoint(head, xy);
    EXPECT_EQ(xy.m_x, 0.6);
    tess.GetPoint(tail, xy);
    EXPECT_EQ(xy.m_y, 3.0);
    EXPECT_FALSE(tess.IsCandidate(head));
    EXPECT_FALSE(tess.IsCandidate(tail));
}

// --- The steps of a division one at a time ---

class Steps : public PolygonTesselator {
public:
    using PolygonTesselator::PolygonTesselator;
    using PolygonTesselator::CutInfinite;
    using PolygonTesselator::CutOpen;
    using PolygonTesselator::ExtendRange;
    using PolygonTesselator::GetRange;
    using PolygonTesselator::IsValidDiagonal;
    using PolygonTesselator::StartDivision;
    using PolygonTesselator::StartRange;

    // The vertex at index i of the cycle.
    POSITION At(int i) const
    {
        POSITION pos = GetHeadPosition();
        while (i-- > 0)
            GetNext(pos);
        return pos;
    }
};

bool SamePoints(const Points& got, const Points& expected)
{
    if (got.size() != expected.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i) {
        if (std::fabs(got[i].x - expected[i].x) > 1e-12 || std::fabs(got[i].y - expected[i].y) > 1e-12)
            return false;
    }
    return true;
}

// Every vertex of the cycle is a candidate whose entry holds its angle: a convex corner of the L a quarter turn,
// its inner corner three. A vertex added later is none.
TEST(PolygonTesselator, CandidateEntriesHoldTheVertexAndItsAngle)
{
    Source source(kLHexagon, true);
    Steps steps(&source.poly);
    ASSERT_TRUE(steps.StartDivision());
    for (int i = 0; i < 6; ++i) {
        const POSITION pos = steps.At(i);
        const auto* pEntry = steps.GetCandidatePos(pos);
        ASSERT_NE(pEntry, nullptr) << i;
        EXPECT_EQ(pEntry->second->m_posVertex, pos) << i;
        EXPECT_EQ(pEntry->first, steps.GetVertexAngle(pos)) << i;
        EXPECT_NEAR(pEntry->first, i == 3 ? 1.5 * zPi : 0.5 * zPi, 1e-12) << i;
    }
    EXPECT_EQ(steps.GetCandidatePos(steps.AppendVertex(false, Point2D(5, 5))), nullptr);
}

// A range grown from vertex `start` by `back` and `ahead` vertices, then one more ahead: whether the diagonal that
// closes it makes a piece.
struct DiagonalCase {
    std::string name;
    Points pts;
    int start, back, ahead;
    bool bValid;
};

void PrintTo(const DiagonalCase& c, std::ostream* os) { *os << c.name; }

class PolygonTesselatorDiagonal : public testing::TestWithParam<DiagonalCase> {};

TEST_P(PolygonTesselatorDiagonal, ClosesAPieceOnlyWhereItMayBeCut)
{
    const DiagonalCase& c = GetParam();
    Source source(c.pts, true);
    Steps steps(&source.poly);
    ASSERT_TRUE(steps.StartDivision());
    steps.StartRange(steps.GetAt(steps.At(c.start)));
    for (int i = 0; i < c.back; ++i)
        ASSERT_TRUE(steps.ExtendRange(false));
    for (int i = 0; i < c.ahead; ++i)
        ASSERT_TRUE(steps.ExtendRange(true));
    RangePos grown = steps.GetRange();
    steps.GetNextCyclic(grown.m_posLast);
    EXPECT_EQ(steps.IsValidDiagonal(grown), c.bValid);
}

const double kS = 1.0 / std::sqrt(2.0);
const Points kNotchedSquare = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};

INSTANTIATE_TEST_SUITE_P(
    Table, PolygonTesselatorDiagonal,
    testing::Values(DiagonalCase{"OneSide", kLHexagon, 1, 0, 0, true},
                    DiagonalCase{"ConvexCorner", kLHexagon, 1, 0, 1, true},
                    DiagonalCase{"TurningRightAtItsEnd", kLHexagon, 1, 0, 2, false},
                    DiagonalCase{"ThroughAnotherVertex", {{0, 0}, {1, -1}, {2, 0}, {2, 2}, {1, 0}}, 1, 1, 0, false},
                    DiagonalCase{"AroundTheNotch", kNotchedSquare, 1, 1, 0, false},
                    DiagonalCase{"BesideTheNotch", kNotchedSquare, 1, 0, 1, true},
                    DiagonalCase{"ThroughInfinity",
                                 {{-1, 0, true}, {-1, 0}, {0, -1}, {1, 0}, {1, 0, true}}, 2, 1, 0, true},
                    DiagonalCase{"AcrossAStripThroughInfinity",
                                 {{-1, 0, true}, {0, 0}, {1, 0, true}, {0, 1}}, 1, 1, 0, false}),
    [](const testing::TestParamInfo<DiagonalCase>& info) { return info.param.name; });

// An open source is cut from the head: the piece is the stretch the cut takes, with the point its end ray starts
// from where the ray does not run on from its last side (here the bisector's direction back along the diagonal to
// the head's point at infinity); the cycle goes on from the head straight into the cut's last vertex.
TEST(PolygonTesselator, OpenCutTakesTheStretchFromTheHeadAndTheStartOfItsRay)
{
    Source source({{-2, 1}, {-1, 0}, {0, 1}, {1, 0}, {2, 1}}, false);
    Steps steps(&source.poly);
    ASSERT_TRUE(steps.StartDivision());
    ASSERT_EQ(steps.GetCount(), 7) << "the ends run on to points at infinity";
    WQPolygon piece;
    steps.CutOpen(steps.At(3), &piece);
    EXPECT_FALSE(piece.IsClosed());
    EXPECT_TRUE(SamePoints(PointsOf(piece), {{-2, 1}, {-1, 0}, {0, 1}, {-kS, 1 + kS}}));
    const auto& own = source.poly.GetConnectors();
    EXPECT_EQ(own.GetCount(), 6) << "the ray's start joins the source";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(piece.GetConnectors().GetAt(piece.GetConnectors().FindIndex(i)), own.GetAt(own.FindIndex(i)));
    ASSERT_EQ(steps.GetCount(), 5);
    EXPECT_TRUE(steps.GetAt(steps.At(0))->m_point.m_bInfinite);
    EXPECT_NEAR(steps.GetVertexAngle(steps.At(1)), zPi, 1e-12) << "(0, 1) now runs straight on from infinity";
    EXPECT_NE(steps.GetCandidatePos(steps.At(1)), nullptr);
    piece.RemoveAll();
}

// A closed source through infinity: the piece holds the source's own points of the range, and the cycle closes over
// the cut, its new corners measured again.
TEST(PolygonTesselator, CutTowardsInfinityTakesTheRangesOwnPoints)
{
    Source source({{-1, 0, true}, {-1, 0}, {0, -1}, {1, 0}, {1, 0, true}}, true);
    Steps steps(&source.poly);
    ASSERT_TRUE(steps.StartDivision());
    WQPolygon piece;
    steps.CutInfinite(steps.At(3), &piece, steps.At(1));
    EXPECT_TRUE(piece.IsClosed());
    const auto& own = source.poly.GetConnectors();
    ASSERT_EQ(piece.GetConnectorCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(piece.GetConnectors().GetAt(piece.GetConnectors().FindIndex(i)), own.GetAt(own.FindIndex(i + 1)));
    EXPECT_EQ(own.GetCount(), 5);
    ASSERT_EQ(steps.GetCount(), 4);
    for (int i : {1, 2})
        EXPECT_NEAR(steps.GetVertexAngle(steps.At(i)), zPi, 1e-12) << i;
    piece.RemoveAll();
}

TEST(PolygonTesselator, SelfCrossingLoopThrowsAndLeavesTheListAlone)
{
    Source bowTie({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true);
    Pieces pieces;
    const auto e = test::CatchThrown<GeometryException>([&] { bowTie.poly.DivideConvex(pieces.list); });
    EXPECT_NE(e, nullptr);
    EXPECT_TRUE(pieces.list.IsEmpty());
}

// A square with a spike that runs up and back: the two corners at its foot claim the same side of the square,
// so no diagonal to them is ever free and the convex candidates run out. Division must end there, with the head
// itself reflex or with a reflex vertex right after it, and keep only sound pieces.
TEST(PolygonTesselator, ReflexFallbackAtTheHeadEnds)
{
    const Points spike = {{1, 2}, {1, 3}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}};
    for (size_t shift : {0u, 1u, 2u}) {
        Points pts(spike.size());
        for (size_t i = 0; i < spike.size(); ++i)
            pts[i] = spike[(i + shift) % spike.size()];
        Source source(pts, true);
        Pieces pieces;
        source.poly.DivideConvex(pieces.list);
        const Case square{"Square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}};
        ExpectSoundDivision(square, pieces.Get(), false);
    }
}

}  // namespace
}  // namespace ZQ
