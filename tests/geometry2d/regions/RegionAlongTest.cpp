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
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr double kPi = SeededRandom::kPi;

// The outer loop first, then the holes (each arc of at most a half circle); the length of all its loops at unit
// size.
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
    DrawCurvedLoop(strip, loop, [&where](const Corner& c) { return where.At(c.x, c.y); }, where.dSize);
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

// What a result holds: its places, their holes and their area; an outline of -1 places is its area alone.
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
    const bool bCounted =
        expected.nPlaces < 0 || (outline.nPlaces == scaled.nPlaces && outline.nHoles == scaled.nHoles);
    EXPECT_TRUE(bDone && bCounted && std::fabs(outline.dArea - scaled.dArea) <= dTol)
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
        {"RingsSharingACircle", Ring(0.5, 1), Ring(1, 1.5),
         {{1, 1, dInner + dOuter}, kEmpty, {1, 1, dInner}, {1, 1, dOuter}}},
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
        {"HalfDiscsLowerUpper", Sector(1, -kPi, 0), Sector(1, 0, kPi),
         {{1, 0, kPi}, kEmpty, {1, 0, dHalf}, {1, 0, dHalf}}},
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

// Rings on a common circle unite into one ring; annulus sectors in a ring and beside it. Kept from the draws: at
// the size 5e4 the length of the sector's outer arc and of its copy cut from the ring differed by 5.5e-10, just
// beyond the rounding at their magnitude, the arc was left whole beside its copy, and the union lost its hole.
TEST(Set2D_Along, RingsAndAnnulusSectors)
{
    ExpectPairs(RingsAndSectors(), 2.0);
    for (const Pair& pair : RingsAndSectors())
        ExpectPair(pair, {50506.605763267442, kPi / 2.0, 4995.4650894645783, -1341.0353253965732}, 2.0);
}

// The area place's own union takes the rings 0.5..1 and 1..1.5 into one ring. Before, it answered false.
TEST(Set2D_Along, PlaceUnitesRingsSharingACircle)
{
    SeededRandom random;
    for (const Placement& where : DrawPlacements(random)) {
        auto pInner = Draw(Ring(0.5, 1), where);
        auto pOuter = Draw(Ring(1, 1.5), where);
        Place2D united;
        ASSERT_TRUE(united.Unite(*pInner, *pOuter)) << where.Describe();
        EXPECT_EQ(united.m_area.GetLoopCount(), 1) << where.Describe();
        EXPECT_NEAR(united.GetSize(), 2.0 * kPi * where.dSize * where.dSize,
                    5.0 * kPi * where.dSize * Weld(where.Magnitude(1.5)))
            << where.Describe();
    }
}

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
            const double dJoint = random.Chance(0.5) ? 0.0 : random.Angle();
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << "gap " << dGap
                                            << ", the outer circle's joints at " << dJoint << ", "
                                            << where.Describe());
            ExpectPair(ConcentricDiscs(dGap, dWeld, dJoint), where, 1.01);
        }
    }
    // The radii and gaps where the answers were plainly wrong: at 1 and 10, gap 1e-7, areas doubled or quadrupled
    // and the bigger less the smaller the whole disc with two holes; at 1e5, gap 1, the union the thin ring.
    for (const double r : {1.0, 10.0, 1e5}) {
        const Placement where{r};
        const double dGap = r < 1e5 ? 1e-7 : 1.0;
        ExpectPair(ConcentricDiscs(dGap / r, Weld(where.Magnitude(1.01)) / r, 0.0), where, 1.01);
    }
    // Kept from the draws: at the size 5.7e4 turned 30 degrees, the outer circle's joints at 0.564, the gap half the
    // weld, the cut ran without end until memory ran out.
    const Placement drawn{56621.554190741517, kPi / 6.0};
    const double dWeld = Weld(drawn.Magnitude(1.01)) / drawn.dSize;
    ExpectPair(ConcentricDiscs(0.5 * dWeld, dWeld, 0.56404593833327121), drawn, 1.01);
}

// One circle, or two within the weld, far from the origin, the second drawn with its joints a little round from
// the first's: the pieces between the joints of the two are short arcs, and the centre of a short arc, found from its
// rounded ends and its radius, lies off the circle's by the radius over the half chord times that rounding (1e-7 for
// a piece a tenth of a radius 13 long, 2e6 from the origin). Before, such a piece was taken for an arc of another
// circle and left whole beside its copy (and, measured about its own centre, the stretch a copy covered ended a
// sliver beyond the weld from the end it shared): the union or intersection of a disc with itself was a thin ring.
TEST(Set2D_Along, OneCircleWithItsJointsTurnedFarFromTheOrigin)
{
    for (const Placement& where : {Placement{13.114772145064007, 0.0, 1e7, -5e6},
                                   Placement{100.0, 0.0, 2249101.9788257577, -1124550.9894128788},
                                   Placement{100.0, 0.0, 1e7, -5e6}}) {
        const double dWeld = Weld(where.Magnitude(1.01)) / where.dSize;
        for (const double dGap : {0.0, 0.5 * dWeld}) {
            for (const double dJoint : {-3.14, 0.001, 3.1338}) {
                SCOPED_TRACE(testing::Message() << "gap " << dGap << ", the outer circle's joints at " << dJoint);
                ExpectPair(ConcentricDiscs(dGap, dWeld, dJoint), where, 1.01);
            }
        }
    }
    // Kept from the draws: the joints 0.0078 round, the gap half the weld; the second disc first, the union was the
    // thin ring between them.
    const Placement drawn{13.114772145064007, 0.0, 2249101.9788257577, -1100469.5501975103};
    const double dWeld = Weld(drawn.Magnitude(1.01)) / drawn.dSize;
    ExpectPair(ConcentricDiscs(0.5 * dWeld, dWeld, -3.133834992843981), drawn, 1.01);
}

// Tiles united one by one into the set (Set2D::Unite): the answer is one place, whatever the order.
void ExpectUnitedInAnyOrder(const std::vector<Shape>& tiles, const Outline& expected, double dReach,
                            SeededRandom& random, const Placement& where)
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

// Polygons with straight sides, drawn as given, against the exact overlay of a polygon with a convex one: the
// polygon clipped by each side's half plane in long double (exact enough for areas at these sizes), which holds for
// a concave polygon too as far as its area goes.
using Polygon = std::vector<Corner>;

long double AreaOf(const Polygon& polygon)
{
    long double dTwice = 0.0L;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % polygon.size()];
        dTwice += static_cast<long double>(p.x - polygon[0].x) * (q.y - polygon[0].y) -
                  static_cast<long double>(q.x - polygon[0].x) * (p.y - polygon[0].y);
    }
    return dTwice / 2.0L;
}

// The area of the polygon inside the convex, counter-clockwise one.
long double ClippedArea(const Polygon& polygon, const Polygon& convex)
{
    struct Xy {
        long double x;
        long double y;
    };
    std::vector<Xy> points;
    for (const Corner& c : polygon)
        points.push_back({c.x, c.y});
    for (size_t i = 0; i < convex.size() && !points.empty(); ++i) {
        const Xy a{convex[i].x, convex[i].y};
        const Xy b{convex[(i + 1) % convex.size()].x, convex[(i + 1) % convex.size()].y};
        const auto side = [&](const Xy& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        std::vector<Xy> kept;
        for (size_t j = 0; j < points.size(); ++j) {
            const Xy& p = points[j];
            const Xy& q = points[(j + 1) % points.size()];
            const long double sp = side(p);
            const long double sq = side(q);
            if (sp >= 0)
                kept.push_back(p);
            if ((sp < 0) != (sq < 0)) {
                const long double t = sp / (sp - sq);
                kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        points = kept;
    }
    long double dTwice = 0.0L;
    for (size_t i = 0; i < points.size(); ++i) {
        const Xy& p = points[i];
        const Xy& q = points[(i + 1) % points.size()];
        dTwice += (p.x - points[0].x) * (q.y - points[0].y) - (q.x - points[0].x) * (p.y - points[0].y);
    }
    return dTwice / 2.0L;
}

double LengthOf(const Polygon& polygon)
{
    double dLength = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
        dLength += std::hypot(polygon[(i + 1) % polygon.size()].x - polygon[i].x,
                              polygon[(i + 1) % polygon.size()].y - polygon[i].y);
    return dLength;
}

// Both orders of every operation on a polygon and a convex polygon answer the exact areas, within the weld along
// both boundaries, and as many places as given: nPlaces[] for a ∪ b, a ∩ b, a − b, b − a.
void ExpectAsClipped(const Polygon& a, const Polygon& convex, const int (&nPlaces)[4])
{
    const long double dBoth = ClippedArea(a, convex);
    const long double dA = AreaOf(a);
    const long double dB = AreaOf(convex);
    const double dExact[4] = {static_cast<double>(dA + dB - dBoth), static_cast<double>(dBoth),
                              static_cast<double>(dA - dBoth), static_cast<double>(dB - dBoth)};
    double dMagnitude = 0.0;
    for (const Polygon* p : {&a, &convex}) {
        for (const Corner& c : *p)
            dMagnitude = std::max({dMagnitude, std::fabs(c.x), std::fabs(c.y)});
    }
    const Shape shapeA{{a}, LengthOf(a)};
    const Shape shapeB{{convex}, LengthOf(convex)};
    std::ostringstream name;
    name << std::setprecision(17) << "polygon";
    for (const Polygon* p : {&a, &convex}) {
        for (const Corner& c : *p)
            name << " (" << c.x << ", " << c.y << ")";
        name << (p == &a ? " and convex polygon" : "");
    }
    const Pair pair{name.str(), shapeA, shapeB,
                    {{nPlaces[0], 0, dExact[0]}, {nPlaces[1], 0, dExact[1]}, {nPlaces[2], 0, dExact[2]},
                     {nPlaces[3], 0, dExact[3]}}};
    ExpectPair(pair, Placement{}, dMagnitude);
}

// The top of a square and the bottom of a quadrilateral on it cross at a tiny angle, all four ends within the weld of
// the other side: one side of the union's outline, and no intersection. Before, the union was the square and a
// sliver (2.1e8 where 3.5e8 is right) with the quadrilateral first, and two loops with the square first.
TEST(Set2D_Along, SidesAlongEachOtherWithinTheWeldCrossingAtATinyAngle)
{
    const double x0 = -4.3054798486311938;
    const double x1 = 11829.868706106867;
    const Polygon quad{{x0, 11595.963725006077}, {x1, 11595.963725006402}, {x1, 29347.225003939388},
                       {x0, 29347.225003939388}};
    const Polygon square{{x0, -238.21046094935764}, {x1, -238.21046094935764}, {x1, 11595.963725006141},
                         {x0, 11595.963725006141}};
    ExpectAsClipped(quad, square, {1, 0, 1, 1});
}

// A plate turned 60 degrees and parts whose V reaches into it, the parts' sides on either side of the V along the
// plate's side, their corners given to six decimals: one corner of the V 1e-9 to 5e-9 off the plate's side, within
// the weld but not within the rounding of the coordinates, the other corners 3e-8 to 4.8e-7 off it, beyond the
// weld. The slivers between the sides and the plate's side are places and holes of their own, below the areas'
// allowance, so the areas alone are checked. In the last (found by the draws below), the side running into the V's
// corner crosses the plate's side 0.1 before it: the plate's side was cut there but not where the V turns, its
// piece inside the V ended 0.1 short of the V's corner, and the intersection and the part less the plate were empty.
TEST(Set2D_Along, CornersJustOffASideTurned)
{
    const Polygon plate{{1286.461524, 648.9}, {1386.461524, 822.105081}, {1334.5, 852.105081}, {1234.5, 678.9}};
    const Polygon parts[] = {
        {{1239.67, 687.854703}, {1266.226, 733.851044}, {1319.400824, 745.35254}, {1302.458, 796.606709},
         {1325.9865, 837.359266}, {1282.68523, 862.359266}, {1196.36873, 712.854703}},
        {{1246.866, 700.31854}, {1267.584, 736.203169}, {1319.400824, 745.35254}, {1299.796, 791.99599},
         {1323.6575, 833.32532}, {1280.35623, 858.32532}, {1203.56473, 725.31854}},
        {{1243.448, 694.398391}, {1271.225, 742.509566}, {1319.400824, 745.35254}, {1301.095, 794.245924},
         {1323.312, 832.726896}, {1280.01073, 857.726896}, {1200.14673, 719.398391}},
    };
    for (const Polygon& part : parts)
        ExpectAsClipped(part, plate, {-1, -1, -1, -1});
    const Polygon drawnPlate{{1891.591843, 898.324545}, {2002.631211, 902.84206}, {2000.22901, 961.887539},
                             {1889.189643, 957.370024}};
    const Polygon drawnPart{{1933.026556, 959.153481}, {1937.602376, 959.339643}, {1944.145506, 911.443976},
                            {1946.776287, 959.712874}, {1984.438972, 961.245139}, {1982.161716, 1017.21952},
                            {1930.7493, 1015.127862}};
    ExpectAsClipped(drawnPart, drawnPlate, {-1, -1, -1, -1});
}

// Six decimals of the point (u, v) of the frame at (x, y) turned by the angle.
Corner RoundedTo6(double x, double y, double dTurn, double u, double v)
{
    const auto round6 = [](double w) { return std::round(w * 1e6) / 1e6; };
    return {round6(x + std::cos(dTurn) * u - std::sin(dTurn) * v),
            round6(y + std::sin(dTurn) * u + std::cos(dTurn) * v)};
}

// Plates and parts drawn alike, turned 60 degrees or as drawn, their corners rounded to six decimals: the corners
// along the plate's side lie off it by that rounding, now and then within the weld.
TEST(Set2D_Along, CornersJustOffASideDrawn)
{
    SeededRandom random;
    for (int i = 0; i < 40; ++i) {
        const double x = random.Uniform(1e3, 2e3);
        const double y = random.Uniform(5e2, 1e3);
        const double dTurn = random.Chance(0.5) ? kPi / 3.0 : random.Angle();
        const double w = random.Uniform(100.0, 300.0);
        const double h = random.Uniform(20.0, 80.0);
        std::vector<double> u;
        for (int j = 0; j < 4; ++j)
            u.push_back(random.Uniform(0.02, 0.98) * w);
        std::sort(u.begin(), u.end());
        const double tip = random.Uniform(0.1, 0.9) * h;
        const double top = random.Uniform(10.0, 60.0);
        const Polygon plate{RoundedTo6(x, y, dTurn, 0, -h), RoundedTo6(x, y, dTurn, w, -h),
                            RoundedTo6(x, y, dTurn, w, 0), RoundedTo6(x, y, dTurn, 0, 0)};
        const Polygon part{RoundedTo6(x, y, dTurn, u[0], 0),   RoundedTo6(x, y, dTurn, u[1], 0),
                           RoundedTo6(x, y, dTurn, 0.5 * (u[1] + u[2]), -tip),
                           RoundedTo6(x, y, dTurn, u[2], 0),   RoundedTo6(x, y, dTurn, u[3], 0),
                           RoundedTo6(x, y, dTurn, u[3], top), RoundedTo6(x, y, dTurn, u[0], top)};
        SCOPED_TRACE(i);
        ExpectAsClipped(part, plate, {-1, -1, -1, -1});
    }
}

}  // namespace
}  // namespace ZQ::test
