// Region operations where the operands' boundaries run along each other, as drawings have them: tiles sharing
// sides and arcs, a part filling another's hole exactly, rings on a common circle, concentric circles, sectors
// whose diameters lie on an axis. Each answer is checked against its closed form: the count of places, of holes and
// the area, in both operand orders, turned, at sizes from 1 to 1e5 and up to 1e7 from the origin. The allowance is
// the rounding docs/limits.md gives the operations: the weld (Set1D::kWeldTolerance, or the rounding at the
// operands' magnitude where that is coarser) along the operands' boundaries.
#include "generation/Generation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr double kPi = SeededRandom::kPi;

// A corner of a loop and the side from it to the next corner: straight (k = 0) or an arc of curvature k at unit
// size (positive: turning left) of at most a half circle.
struct Corner {
    double x;
    double y;
    double k = 0.0;
};
using Loop = std::vector<Corner>;
// The outer loop first, then the holes; the length of all its loops at unit size.
struct Shape {
    std::vector<Loop> loops;
    double dLength;
};

// The corners of an arc about (cx, cy) of radius r from angle a0 to a1 in n equal parts, the last corner left out
// (the next side starts there): counter-clockwise for a1 > a0.
void AddArc(Loop& loop, double cx, double cy, double r, double a0, double a1, int n)
{
    const double k = a1 > a0 ? 1.0 / r : -1.0 / r;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        loop.push_back({cx + r * std::cos(a), cy + r * std::sin(a), k});
    }
}

Loop CircleLoop(double cx, double cy, double r, double a0 = 0.0, int nArcs = 2)
{
    Loop loop;
    AddArc(loop, cx, cy, r, a0, a0 + 2.0 * kPi, nArcs);
    return loop;
}

Shape Rect(double x0, double y0, double x1, double y1)
{
    return {{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, 2.0 * (x1 - x0 + y1 - y0)};
}

Shape Disc(double r, double a0 = 0.0) { return {{CircleLoop(0, 0, r, a0)}, 2.0 * kPi * r}; }

Shape Ring(double r0, double r1, double a0 = 0.0)
{
    return {{CircleLoop(0, 0, r1, a0), CircleLoop(0, 0, r0, a0)}, 2.0 * kPi * (r0 + r1)};
}

// The sector of the disc about the origin from angle a0 to a1 (counter-clockwise, at most a whole turn), its arc in
// parts of at most a half circle: from the centre, along the radius at a0, the arc, back along the radius at a1.
Shape Sector(double r, double a0, double a1)
{
    Loop loop{{0, 0}};
    AddArc(loop, 0, 0, r, a0, a1, static_cast<int>(std::ceil((a1 - a0) / kPi - 1e-9)));
    loop.push_back({r * std::cos(a1), r * std::sin(a1)});
    return {{loop}, 2.0 * r + r * (a1 - a0)};
}

// The part of the ring r0..r1 about the origin from angle a0 to a1 (counter-clockwise, below a whole turn).
Shape AnnulusSector(double r0, double r1, double a0, double a1)
{
    const int n = static_cast<int>(std::ceil((a1 - a0) / kPi - 1e-9));
    Loop loop;
    AddArc(loop, 0, 0, r1, a0, a1, n);
    loop.push_back({r1 * std::cos(a1), r1 * std::sin(a1)});
    AddArc(loop, 0, 0, r0, a1, a0, n);
    loop.push_back({r0 * std::cos(a0), r0 * std::sin(a0)});
    return {{loop}, 2.0 * (r1 - r0) + (r0 + r1) * (a1 - a0)};
}

// A drawing made at unit size, turned about the origin, scaled and moved.
struct Placement {
    double dSize = 1.0;
    double dTurn = 0.0;
    double x = 0.0;
    double y = 0.0;

    Point2D At(double u, double v) const
    {
        const double c = std::cos(dTurn);
        const double s = std::sin(dTurn);
        return Point2D(x + dSize * (c * u - s * v), y + dSize * (s * u + c * v));
    }
    // The largest coordinate of a drawing within dReach of the origin at unit size.
    double Magnitude(double dReach) const { return std::max(std::fabs(x), std::fabs(y)) + dSize * dReach; }
    std::string Describe() const
    {
        std::ostringstream os;
        os << std::setprecision(17) << "size " << dSize << ", turned " << dTurn * 180.0 / kPi << " degrees, at (" << x
           << ", " << y << ")";
        return os.str();
    }
};

void DrawLoop(MLineStrip& strip, const Loop& loop, const Placement& where)
{
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point2D p = where.At(loop[i].x, loop[i].y);
        const double k = i == 0 ? 0.0 : loop[i - 1].k / where.dSize;
        if (k != 0.0)
            strip.AddArc(p.m_x, p.m_y, k);
        else
            strip.AddPoint(p, MLine::eTypeLine);
    }
    if (const double k = loop.back().k / where.dSize; k != 0.0)
        strip.CloseLoopArc(k);
    else
        strip.CloseLoop(false);
}

std::unique_ptr<Place2D> Draw(const Shape& shape, const Placement& where)
{
    auto pPlace = std::make_unique<Place2D>();
    DrawLoop(pPlace->m_area, shape.loops[0], where);
    for (size_t i = 1; i < shape.loops.size(); ++i) {
        auto* pHole = new MLineStrip;
        DrawLoop(*pHole, shape.loops[i], where);
        pPlace->m_area.AddLoop(pHole);
    }
    return pPlace;
}

// The rounding the operations work within at the magnitude (docs/limits.md): the weld, or the rounding of a
// crossing where that is coarser.
double Weld(double dMagnitude) { return std::max(Set1D::kWeldTolerance, Place::GetTolerance(dMagnitude)); }

// What a result holds: its places, their holes and their area.
struct Outline {
    int nPlaces = 0;
    int nHoles = 0;
    double dArea = 0.0;
};

Outline OutlineOf(Set2D& result)
{
    Outline outline;
    for (POSITION pos = result.GetHeadPosition(); pos;) {
        if (auto* pPlace = Place2D::Get2D(result.GetNext(pos))) {
            ++outline.nPlaces;
            outline.nHoles += pPlace->m_area.GetLoopCount();
            outline.dArea += pPlace->GetSize();
        }
    }
    return outline;
}

const char* const kOperations[] = {"union", "intersection", "difference"};

std::ostream& operator<<(std::ostream& os, const Outline& outline)
{
    return os << outline.nPlaces << " places, " << outline.nHoles << " holes, area " << std::setprecision(10)
              << outline.dArea;
}

// The operation on the two shapes at the placement answers the outline, the area within the weld along both
// boundaries. dReach: how far from the origin the shapes reach at unit size.
void ExpectCombined(const Shape& a, const Shape& b, Set2D::EOperation op, const Placement& where,
                    const Outline& expected, double dReach, const std::string& what)
{
    auto pA = Draw(a, where);
    auto pB = Draw(b, where);
    Set2D result;
    const bool bDone = result.Combine(*pA, *pB, op);
    const Outline outline = OutlineOf(result);
    const double dScale = where.dSize * where.dSize;
    const double dTol = (a.dLength + b.dLength) * where.dSize * Weld(where.Magnitude(dReach));
    const Outline scaled{expected.nPlaces, expected.nHoles, expected.dArea * dScale};
    EXPECT_TRUE(bDone && outline.nPlaces == scaled.nPlaces && outline.nHoles == scaled.nHoles &&
                std::fabs(outline.dArea - scaled.dArea) <= dTol)
        << what << ": " << (bDone ? "" : "refused, ") << outline << " where " << scaled << " (within " << dTol
        << ") is right, at " << where.Describe();
}

// Two shapes and the closed-form outlines of a ∪ b, a ∩ b, a − b and b − a at unit size.
struct Pair {
    std::string name;
    Shape a;
    Shape b;
    Outline outlines[4];
};

void ExpectPair(const Pair& pair, const Placement& where, double dReach)
{
    const std::string& n = pair.name;
    ExpectCombined(pair.a, pair.b, Set2D::eOpUnion, where, pair.outlines[0], dReach, n + " a | b");
    ExpectCombined(pair.b, pair.a, Set2D::eOpUnion, where, pair.outlines[0], dReach, n + " b | a");
    ExpectCombined(pair.a, pair.b, Set2D::eOpIntersection, where, pair.outlines[1], dReach, n + " a & b");
    ExpectCombined(pair.b, pair.a, Set2D::eOpIntersection, where, pair.outlines[1], dReach, n + " b & a");
    ExpectCombined(pair.a, pair.b, Set2D::eOpDifference, where, pair.outlines[2], dReach, n + " a - b");
    ExpectCombined(pair.b, pair.a, Set2D::eOpDifference, where, pair.outlines[3], dReach, n + " b - a");
}

const Outline kEmpty{0, 0, 0.0};

// A place with a hole and a place whose outer loop is exactly that hole.
std::vector<Pair> HolesFilledExactly()
{
    const double dRing = kPi * (4.0 - 1.0);
    Shape plate = Rect(-1.5, -1.5, 1.5, 1.5);
    plate.loops.push_back(Rect(-0.5, -0.5, 0.5, 0.5).loops[0]);
    plate.dLength += 4.0;
    return {
        {"SquareHole", plate, Rect(-0.5, -0.5, 0.5, 0.5), {{1, 0, 9.0}, kEmpty, {1, 1, 8.0}, {1, 0, 1.0}}},
        {"RoundHole", Ring(1, 2), Disc(1), {{1, 0, 4.0 * kPi}, kEmpty, {1, 1, dRing}, {1, 0, kPi}}},
    };
}

// Rings on a common circle, annulus sectors in a ring and beside it.
std::vector<Pair> RingsAndSectors()
{
    const double dInner = kPi * (1.0 - 0.25);
    const double dOuter = kPi * (2.25 - 1.0);
    const double dQuarter = 0.25 * kPi * (2.25 - 0.25);
    return {
        {"RingsSharingACircle", Ring(0.5, 1), Ring(1, 1.5), {{1, 1, dInner + dOuter}, kEmpty, {1, 1, dInner}, {1, 1, dOuter}}},
        {"SectorInARing", Ring(0.5, 1.5), AnnulusSector(0.5, 1.5, 0.3, 0.3 + 0.5 * kPi),
         {{1, 1, 4.0 * dQuarter}, {1, 0, dQuarter}, {1, 0, 3.0 * dQuarter}, kEmpty}},
        {"SectorBesideARing", Ring(0.5, 1), AnnulusSector(1, 1.5, -0.2, 0.7),
         {{1, 1, dInner + dOuter * 0.9 / (2.0 * kPi)}, kEmpty, {1, 1, dInner}, {1, 0, dOuter * 0.9 / (2.0 * kPi)}}},
    };
}

// Two half discs whose diameters lie along each other.
std::vector<Pair> HalfDiscs()
{
    const double dHalf = 0.5 * kPi;
    return {
        {"HalfDiscsLowerUpper", Sector(1, -kPi, 0), Sector(1, 0, kPi), {{1, 0, kPi}, kEmpty, {1, 0, dHalf}, {1, 0, dHalf}}},
        {"HalfDiscAndDisc", Sector(1, 0, kPi), Disc(1), {{1, 0, kPi}, {1, 0, dHalf}, kEmpty, {1, 0, dHalf}}},
    };
}

// Where every family is checked: at unit size about the origin, and for each turn (0, 30, 45 and 90 degrees and one
// drawn) at a size drawn from 1 to 1e5, up to 1e7 from the origin.
std::vector<Placement> DrawPlacements(SeededRandom& random)
{
    std::vector<Placement> placements{Placement{}};
    for (const double dTurn : {0.0, kPi / 6.0, kPi / 4.0, kPi / 2.0, random.Angle()}) {
        const double dSize = std::pow(10.0, random.Uniform(0.0, 5.0));
        const double dOffset = random.Chance(0.5) ? std::pow(10.0, random.Uniform(0.0, 7.0)) : 0.0;
        placements.push_back({dSize, dTurn, dOffset, -random.Uniform(0.0, 1.0) * dOffset});
    }
    return placements;
}

void ExpectPairs(const std::vector<Pair>& pairs, double dReach)
{
    SeededRandom random;
    for (const Placement& where : DrawPlacements(random)) {
        for (const Pair& pair : pairs)
            ExpectPair(pair, where, dReach);
    }
}

// A part filling another's hole exactly runs along the hole the opposite way: the union fills the hole. Before, the
// copies of the common sides that cut the second operand ran as the first's did, so the two seemed to run one way:
// the union kept the hole (8 where 9 is right) and the intersection was the part.
TEST(Set2D_Along, HoleFilledExactly) { ExpectPairs(HolesFilledExactly(), 2.0); }

// Rings on a common circle unite into one ring; annulus sectors in a ring and beside it.
TEST(Set2D_Along, RingsAndAnnulusSectors) { ExpectPairs(RingsAndSectors(), 2.0); }

// Half discs whose diameters lie on the x axis: the side of the common diameter was probed within the band in which
// a point lies on the other's half arc's chord, which ends on that diameter, and taken as inside.
TEST(Set2D_Along, HalfDiscsWithTheDiameterOnAnAxis) { ExpectPairs(HalfDiscs(), 1.0); }

// Concentric discs of radius 1 and 1 + g at unit size (g the gap at the placement's size): within the weld one
// boundary, so the ring between them is no region; well beyond it two boundaries and the ring.
Pair ConcentricDiscs(double dGap, double dWeld, double dJoint)
{
    const double r = 1.0 + dGap;
    const Outline ring = dGap < dWeld ? kEmpty : Outline{1, 1, kPi * (r * r - 1.0)};
    return {"ConcentricDiscs", Disc(1.0, 0.0), Disc(r, dJoint), {{1, 0, kPi * r * r}, {1, 0, kPi}, kEmpty, ring}};
}

// Gaps from half the weld to 1e-3 of the radius, drawn: a gap from the weld to ten welds may count either way
// (docs/limits.md), so none is drawn there. Before, discs whose curvatures differed by less than 1e-10 were taken for
// one circle, the gap below about 1e-10 r^2, and their union was the thin ring between them.
TEST(Set2D_Along, ConcentricCirclesAreOneBoundaryOnlyWithinTheWeld)
{
    SeededRandom random;
    for (const Placement& where : DrawPlacements(random)) {
        const double dWeld = Weld(where.Magnitude(1.01)) / where.dSize;
        for (int i = 0; i < 4; ++i) {
            const double dGap = i == 0 ? 0.5 * dWeld : std::pow(10.0, random.Uniform(std::log10(10.0 * dWeld), -3.0));
            ExpectPair(ConcentricDiscs(dGap, dWeld, random.Chance(0.5) ? 0.0 : random.Angle()), where, 1.01);
        }
    }
}

// Tiles united one by one into the set (Set2D::Unite): the answer is one place, whatever the order.
void ExpectUnitedInAnyOrder(const std::vector<Shape>& tiles, const Outline& expected, double dReach, SeededRandom& random,
                            const Placement& where)
{
    std::vector<size_t> order(tiles.size() - 1);
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(random.Int(0, static_cast<long long>(i) - 1))]);
    order.push_back(tiles.size() - 1);
    Set2D set;
    std::ostringstream os;
    double dLength = 0.0;
    for (const size_t i : order) {
        os << " " << i;
        set.Unite(Draw(tiles[i], where).release());
        dLength += tiles[i].dLength;
    }
    const Outline outline = OutlineOf(set);
    const double dTol = dLength * where.dSize * Weld(where.Magnitude(dReach));
    const Outline scaled{expected.nPlaces, expected.nHoles, expected.dArea * where.dSize * where.dSize};
    EXPECT_TRUE(outline.nPlaces == scaled.nPlaces && outline.nHoles == scaled.nHoles &&
                std::fabs(outline.dArea - scaled.dArea) <= dTol)
        << "united in the order" << os.str() << ": " << outline << " where " << scaled << " is right, at "
        << where.Describe();
}

// Tiles combined one by one into a running result (Combine, the tile first or second as drawn), each next tile
// beside what is united so far: after each step the outline expected[step].
void ExpectCombinedInTurn(const std::vector<Shape>& tiles, const std::vector<Outline>& expected, double dReach,
                          SeededRandom& random, const Placement& where)
{
    auto pUnited = Draw(tiles[0], where);
    double dLength = tiles[0].dLength;
    for (size_t i = 1; i < tiles.size(); ++i) {
        auto pTile = Draw(tiles[i], where);
        const bool bTileFirst = random.Chance(0.5);
        Set2D result;
        const bool bDone = bTileFirst ? result.Combine(*pTile, *pUnited, Set2D::eOpUnion)
                                      : result.Combine(*pUnited, *pTile, Set2D::eOpUnion);
        dLength += tiles[i].dLength;
        const Outline outline = OutlineOf(result);
        const double dTol = dLength * where.dSize * Weld(where.Magnitude(dReach));
        const Outline scaled{expected[i].nPlaces, expected[i].nHoles, expected[i].dArea * where.dSize * where.dSize};
        ASSERT_TRUE(bDone && outline.nPlaces == scaled.nPlaces && outline.nHoles == scaled.nHoles &&
                    std::fabs(outline.dArea - scaled.dArea) <= dTol)
            << "tile " << i << (bTileFirst ? " first" : " second") << ": " << outline << " where " << scaled
            << " is right, at " << where.Describe();
        pUnited.reset(Place2D::Get2D(result.RemoveHead()));
    }
}

// The 3 x 3 grid of unit squares about the origin, the eight around the centre in turn from the one drawn, either
// way round, then the centre.
std::vector<Shape> GridTiles(SeededRandom& random)
{
    const int ring[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const long long nStart = random.Int(0, 7);
    const long long nStep = random.Chance(0.5) ? 1 : 7;
    std::vector<Shape> tiles;
    for (long long i = 0; i < 8; ++i) {
        const int* c = ring[(nStart + i * nStep) % 8];
        tiles.push_back(Rect(c[0] - 0.5, c[1] - 0.5, c[0] + 0.5, c[1] + 0.5));
    }
    tiles.push_back(Rect(-0.5, -0.5, 0.5, 0.5));
    return tiles;
}

// The grid united one by one keeps its hole only until the centre comes. Before, the centre's sides ran as the
// ring's hole did in the cuts, and the hole stayed: area 8.
TEST(Set2D_Along, GridUnitedTileByTileWithTheCentreLast)
{
    SeededRandom random;
    std::vector<Outline> steps;
    for (int i = 0; i < 9; ++i)
        steps.push_back({1, i == 7 ? 1 : 0, i + 1.0});
    for (const Placement& where : DrawPlacements(random)) {
        for (int nOrder = 0; nOrder < 2; ++nOrder) {
            const std::vector<Shape> tiles = GridTiles(random);
            ExpectCombinedInTurn(tiles, steps, 2.2, random, where);
            ExpectUnitedInAnyOrder(tiles, {1, 0, 9.0}, 2.2, random, where);
        }
    }
}

// The ring 0.5..1.5 in n annulus sectors, or the unit disc in n sectors, from the angle a0 on, in turn.
std::vector<Shape> SectorTiles(int n, double a0, bool bRing)
{
    std::vector<Shape> tiles;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + 2.0 * kPi * i / n;
        const double b = a0 + 2.0 * kPi * (i + 1) / n;
        tiles.push_back(bRing ? AnnulusSector(0.5, 1.5, a, b) : Sector(1.0, a, b));
    }
    return tiles;
}

// A ring of annulus sectors closes round its hole with the last sector; a disc of sectors closes without one.
TEST(Set2D_Along, SectorsUnitedTileByTileWithTheClosingOneLast)
{
    SeededRandom random;
    for (const Placement& where : DrawPlacements(random)) {
        for (const bool bRing : {true, false}) {
            const int n = static_cast<int>(random.Int(3, 8));
            const double a0 = random.Chance(0.5) ? 0.0 : random.Angle();
            const std::vector<Shape> tiles = SectorTiles(n, a0, bRing);
            const double dWhole = bRing ? kPi * (2.25 - 0.25) : kPi;
            std::vector<Outline> steps;
            for (int i = 0; i < n; ++i)
                steps.push_back({1, bRing && i == n - 1 ? 1 : 0, dWhole * (i + 1) / n});
            SCOPED_TRACE(testing::Message() << n << (bRing ? " annulus sectors" : " sectors") << " from " << a0);
            ExpectCombinedInTurn(tiles, steps, 1.5, random, where);
            ExpectUnitedInAnyOrder(tiles, {1, bRing ? 1 : 0, dWhole}, 1.5, random, where);
        }
    }
}

}  // namespace
}  // namespace ZQ::test
