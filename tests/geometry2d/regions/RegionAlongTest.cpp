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
#include <limits>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/geometry2d/TurnedPlacement.h"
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

void DrawLoop(MLineStrip& strip, const Loop& loop, const TurnedPlacement& where)
{
    DrawCurvedLoop(strip, loop, [&where](const Corner& c) { return where.At(c.x, c.y); }, where.dSize);
}

std::unique_ptr<Place2D> Draw(const Shape& shape, const TurnedPlacement& where)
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
void ExpectCombined(const Shape& a, const Shape& b, Set2D::EOperation op, const TurnedPlacement& where,
                    const Outline& expected, double dReach, const std::string& what)
{
    auto pA = Draw(a, where);
    auto pB = Draw(b, where);
    Set2D result;
    const bool bDone = result.Combine(*pA, *pB, op);
    const Outline outline = OutlineOf(result);
    const double dScale = where.dSize * where.dSize;
    const double dTol = (a.dLength + b.dLength) * where.dSize * where.Weld(dReach);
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

void ExpectPair(const Pair& pair, const TurnedPlacement& where, double dReach)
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
std::vector<TurnedPlacement> DrawPlacements(SeededRandom& random)
{
    std::vector<TurnedPlacement> placements{TurnedPlacement{}};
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
    for (const TurnedPlacement& where : DrawPlacements(random)) {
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
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        auto pInner = Draw(Ring(0.5, 1), where);
        auto pOuter = Draw(Ring(1, 1.5), where);
        Place2D united;
        ASSERT_TRUE(united.Unite(*pInner, *pOuter)) << where.Describe();
        EXPECT_EQ(united.m_area.GetLoopCount(), 1) << where.Describe();
        EXPECT_NEAR(united.GetSize(), 2.0 * kPi * where.dSize * where.dSize,
                    5.0 * kPi * where.dSize * where.Weld(1.5))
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
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(1.01) / where.dSize;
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
        const TurnedPlacement where{r};
        const double dGap = r < 1e5 ? 1e-7 : 1.0;
        ExpectPair(ConcentricDiscs(dGap / r, where.Weld(1.01) / r, 0.0), where, 1.01);
    }
    // Kept from the draws: at the size 5.7e4 turned 30 degrees, the outer circle's joints at 0.564, the gap half the
    // weld, the cut ran without end until memory ran out.
    const TurnedPlacement drawn{56621.554190741517, kPi / 6.0};
    const double dWeld = drawn.Weld(1.01) / drawn.dSize;
    ExpectPair(ConcentricDiscs(0.5 * dWeld, dWeld, 0.56404593833327121), drawn, 1.01);
}

// Concentric discs whose radii differ by up to two welds, each drawn as 2 to 6 arcs from any angle: one boundary, the
// second operand's arcs moved onto the first's circle, so that the union and the intersection are a disc, each
// difference is empty and the area place's own union takes the two in. Before, where the radii differed by the weld
// some pairs of arcs were taken for one circle and others for two, and the union or the intersection came out empty
// in one draw in ten to one in four; far from the origin one in two hundred did where they differed by 0.9 to 1 weld.
TEST(Set2D_Along, ConcentricCirclesWithinTwoWeldsAreOneBoundary)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(1.01) / where.dSize;
        for (const double dWelds : {-1.8, -1.0, -0.95, 0.95, 1.0, 1.5, 1.8}) {
            const double r = 1.0 + dWelds * dWeld;
            const int nArcs[2] = {static_cast<int>(random.Int(2, 6)), static_cast<int>(random.Int(2, 6))};
            const double joints[2] = {random.Angle(), random.Angle()};
            const double dLarger = kPi * std::max(1.0, r * r);
            const double dSmaller = kPi * std::min(1.0, r * r);
            const Pair pair{"ConcentricDiscsWithinTwoWelds",
                            {{CircleLoop(0, 0, 1, joints[0], nArcs[0])}, 2.0 * kPi},
                            {{CircleLoop(0, 0, r, joints[1], nArcs[1])}, 2.0 * kPi * r},
                            {{1, 0, dLarger}, {1, 0, dSmaller}, kEmpty, kEmpty}};
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << "radius " << r << ", " << nArcs[0] << " and "
                                            << nArcs[1] << " arcs from " << joints[0] << " and " << joints[1]
                                            << ", " << where.Describe());
            ExpectPair(pair, where, 1.01);
            auto pA = Draw(pair.a, where);
            auto pB = Draw(pair.b, where);
            Place2D united;
            EXPECT_TRUE(united.Unite(*pA, *pB));
        }
    }
}

// Two rectangles side by side dGap apart (overlapping where it is negative): dSide by dHigh from the origin, and
// dSide by dOtherHigh from dOtherFrom up, against the areas alone.
Pair SideBySide(double dGap, double dSide, double dHigh, double dOtherHigh, double dOtherFrom)
{
    const double dA = dSide * dHigh;
    const double dB = dSide * dOtherHigh;
    const double dTop = std::min(dHigh, dOtherFrom + dOtherHigh);
    const double dBoth = dGap < 0.0 ? -dGap * std::max(0.0, dTop - std::max(0.0, dOtherFrom)) : 0.0;
    return {"SideBySide",
            Rect(0, 0, dSide, dHigh),
            Rect(dSide + dGap, dOtherFrom, 2.0 * dSide + dGap, dOtherFrom + dOtherHigh),
            {{-1, 0, dA + dB - dBoth}, {-1, 0, dBoth}, {-1, 0, dA - dBoth}, {-1, 0, dB - dBoth}}};
}

// Two rectangles side by side exactly a weld apart, turned off the axes: the corners of one count as within the weld of
// the other's side, the middle of the side between them as a rounding beyond it. Before, one pair in seventy lost its
// union (one rectangle, or nothing) or a difference; kept from the draws, one whose union was a third of the two.
TEST(Set2D_Along, RectanglesAWeldApartTurned)
{
    const double dWeld = Set1D::kWeldTolerance;
    ExpectPair(SideBySide(dWeld, 5.5713499504682966, 5.2658139814670584, 3.026462833153531, 1.2125924980211595),
               {1.0, 4.1749311825020561}, 1.0);
    // Up to 3,000 from the origin, where the weld is Set1D::kWeldTolerance.
    SeededRandom random;
    for (int i = 0; i < 300; ++i) {
        const double dSide = std::pow(10.0, random.Uniform(-2.0, 3.0));
        const Pair pair = SideBySide(dWeld, dSide, dSide * random.Uniform(0.5, 2.0), dSide * random.Uniform(0.5, 2.0),
                                     dSide * random.Uniform(-0.5, 0.5));
        const TurnedPlacement where{1.0, random.Angle()};
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << "side " << dSide << ", " << where.Describe());
        ExpectPair(pair, where, 1.0);
    }
}

// Two rectangles overlapping by exactly a weld, far from the origin, where the weld is the rounding of a crossing: a
// corner of one lay just beyond the weld off the other's side, which crossed the corner's side within that rounding
// of the corner. Before, the crossing was left out as the corner and the side was not cut at the corner either, and
// the union was empty or the second rectangle alone; these were kept from the draws.
TEST(Set2D_Along, RectanglesOverlappingByAWeldFarOut)
{
    struct Kept {
        double dSide;
        double dHigh;
        double dOtherHigh;
        double dOtherFrom;
        double dAt;
        double dTurn;
    };
    for (const Kept& k : {Kept{1.7765664625096076, 2.4952608604759541, 1.1386361656430861, -0.78181515747948971,
                               8388608.0, 3.1180494409065238},
                          Kept{14.101006659417797, 26.522192532808297, 13.91745989805027, -1.2900200265372608,
                               2097152.0, 6.2992958742283243},
                          Kept{0.010383638340936736, 0.0068595146387310504, 0.0064620586267264491,
                               0.00099745981652297924, 4194304.0, 4.6298058191967781},
                          Kept{2.4488421536177265, 4.3556768793654319, 3.5684948864050514, -0.14215814268542357,
                               8388608.0, 3.1294824375739916}}) {
        const TurnedPlacement where{1.0, k.dTurn, k.dAt, k.dAt};
        SCOPED_TRACE(where.Describe());
        ExpectPair(SideBySide(-where.Weld(3.0 * k.dSide), k.dSide, k.dHigh, k.dOtherHigh, k.dOtherFrom), where,
                   3.0 * k.dSide);
    }
}

// One circle, or two within the weld, far from the origin, the second drawn with its joints a little round from
// the first's: the pieces between the joints of the two are short arcs, and the centre of a short arc, found from its
// rounded ends and its radius, lies off the circle's by the radius over the half chord times that rounding (1e-7 for
// a piece a tenth of a radius 13 long, 2e6 from the origin). Before, such a piece was taken for an arc of another
// circle and left whole beside its copy (and, measured about its own centre, the stretch a copy covered ended a
// sliver beyond the weld from the end it shared): the union or intersection of a disc with itself was a thin ring.
TEST(Set2D_Along, OneCircleWithItsJointsTurnedFarFromTheOrigin)
{
    for (const TurnedPlacement& where : {TurnedPlacement{13.114772145064007, 0.0, 1e7, -5e6},
                                   TurnedPlacement{100.0, 0.0, 2249101.9788257577, -1124550.9894128788},
                                   TurnedPlacement{100.0, 0.0, 1e7, -5e6}}) {
        const double dWeld = where.Weld(1.01) / where.dSize;
        for (const double dGap : {0.0, 0.5 * dWeld}) {
            for (const double dJoint : {-3.14, 0.001, 3.1338}) {
                SCOPED_TRACE(testing::Message() << "gap " << dGap << ", the outer circle's joints at " << dJoint);
                ExpectPair(ConcentricDiscs(dGap, dWeld, dJoint), where, 1.01);
            }
        }
    }
    // Kept from the draws: the joints 0.0078 round, the gap half the weld; the second disc first, the union was the
    // thin ring between them.
    const TurnedPlacement drawn{13.114772145064007, 0.0, 2249101.9788257577, -1100469.5501975103};
    const double dWeld = drawn.Weld(1.01) / drawn.dSize;
    ExpectPair(ConcentricDiscs(0.5 * dWeld, dWeld, -3.133834992843981), drawn, 1.01);
}

// The area two discs of radii a and b whose centres lie d apart have in common: the two segments beyond their
// common chord, its half length h by Heron's product of exact differences. Taken through acos near 1, discs that
// barely overlap lost their few digits and came out with a negative lens of up to 4e-12 at unit size.
long double LensArea(long double a, long double b, long double d)
{
    if (d >= a + b)
        return 0.0L;
    if (d <= std::fabs(a - b))
        return kPi * std::min(a, b) * std::min(a, b);
    const long double h = std::sqrt((a + b + d) * (b - a + d) * (a - b + d) * (a + b - d)) / (2.0L * d);
    const long double x = (d * d + a * a - b * b) / (2.0L * d);
    const auto segment = [h](long double r, long double dToChord) {
        return r * r * std::atan2(h, dToChord) - dToChord * h;
    };
    return segment(a, x) + segment(b, d - x);
}

// The unit disc and a disc of radius r whose centre lies d from it at the polar angle dTurn, drawn as nArcs[0] and
// nArcs[1] arcs from the angles joints[0] and joints[1], against the area they have in common (areas alone).
Pair TwoDiscs(const char* name, double r, double d, double dTurn, const int (&nArcs)[2], const double (&joints)[2])
{
    const long double dBoth = LensArea(1.0L, r, d);
    const long double dA = kPi;
    const long double dB = kPi * static_cast<long double>(r) * r;
    return {name,
            {{CircleLoop(0, 0, 1, joints[0], nArcs[0])}, 2.0 * kPi},
            {{CircleLoop(d * std::cos(dTurn), d * std::sin(dTurn), r, joints[1], nArcs[1])}, 2.0 * kPi * r},
            {{-1, 0, static_cast<double>(dA + dB - dBoth)},
             {-1, 0, static_cast<double>(dBoth)},
             {-1, 0, static_cast<double>(dA - dBoth)},
             {-1, 0, static_cast<double>(dB - dBoth)}}};
}

// How a disc lies against the unit disc: the same disc moved, touching it from outside or from inside.
enum class Touching { kMoved, kOutside, kInside };

// The unit disc and a disc of radius r a gap from touching it as told (moved that far; apart, or inside, for a positive
// gap, overlapping by a negative one), its centre at the polar angle dTurn, each drawn as two half arcs from its own
// angle. Where the gap is clear of the weld the counts are told, else the areas alone (docs/limits.md).
Pair DiscsAHairApart(Touching eHow, double r, double dGap, double dTurn, double dWeld, const double (&joints)[2])
{
    const double d = eHow == Touching::kMoved ? std::fabs(dGap) : eHow == Touching::kOutside ? 1.0 + r + dGap
                                                                                             : 1.0 - r - dGap;
    Pair pair = TwoDiscs("DiscsAHairApart", r, d, dTurn, {2, 2}, joints);
    if (std::fabs(dGap) > 100.0 * dWeld) {
        const bool bApart = eHow == Touching::kOutside && dGap > 0.0;
        const bool bInside = eHow == Touching::kInside && dGap > 0.0;
        const int counts[4][2] = {
            {bApart ? 2 : 1, 0}, {bApart ? 0 : 1, 0}, {1, bInside ? 1 : 0}, {bInside ? 0 : 1, 0}};
        for (int i = 0; i < 4; ++i) {
            pair.outlines[i].nPlaces = counts[i][0];
            pair.outlines[i].nHoles = counts[i][1];
        }
    }
    return pair;
}

// Discs a hair apart, drawn: equal ones moved by 1e-9.5 to 1e-5 of their radius, ones that touch from outside or
// from inside, or that lie that far from touching either way, against the area they have in common. Before, an arc
// cut where the two touch kept the angle of its uncut end wherever the weld had moved that end along the circle by
// less than 1e-10 as an angle: 2.5e-6 at a radius of 25,000, whose union came out 0.014 short.
TEST(Set2D_Along, DiscsAHairApart)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(2.5) / where.dSize;
        for (const Touching eHow : {Touching::kMoved, Touching::kOutside, Touching::kInside}) {
            const double dGap = random.Chance(0.2) ? 0.0
                                                   : (random.Chance(0.5) ? 1.0 : -1.0) *
                                                         std::pow(10.0, random.Uniform(-9.5, -5.0));
            const double r = eHow == Touching::kMoved     ? 1.0
                             : eHow == Touching::kOutside ? random.Uniform(0.2, 1.5)
                                                          : random.Uniform(0.2, 0.9);
            const double dTurn =
                random.Chance(0.5) ? 0.5 * kPi * static_cast<double>(random.Int(0, 3)) : random.Angle();
            const double joints[2] = {random.Chance(0.5) ? 0.0 : random.Angle(),
                                      random.Chance(0.5) ? 0.0 : random.Angle()};
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << "radius " << r << ", gap " << dGap
                                            << " at " << dTurn << ", joints at " << joints[0] << " and " << joints[1]);
            ExpectPair(DiscsAHairApart(eHow, r, dGap, dTurn, dWeld, joints), where, 2.5);
        }
    }
    // Found by the draws: discs touching from inside, and from outside, their union's area short.
    const double dInside = 0.2887902692848256;
    ExpectPair(
        DiscsAHairApart(Touching::kInside, dInside, 0.0, 0.5 * kPi, 0.0, {2.5423590079196172, -2.9132254690915369}),
        {25457.289088477391, 0.5 * kPi}, 2.5);
    const double dOutside = 0.28243811496595539;
    ExpectPair(DiscsAHairApart(Touching::kOutside, dOutside, 0.0, 0.5 * kPi, 0.0, {-1.5817372570753863, 0.0}),
               {904.86095445010278, 0.5 * kPi}, 2.5);
}

// Discs of nearly one radius (a thousandth of the centres' distance apart or less) whose centres lie 1e-10 to 1e-7
// of the radius apart: their circles cross twice, at an angle of about that distance, where the half chord is
// almost the radius. Before, the crossings were placed up to 4e-5 off both circles at a radius of 1,000, the arcs
// were not cut there, and the union and the intersection of the discs came out empty.
TEST(Set2D_Along, DiscsOfNearlyOneRadiusAHairApart)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        for (int i = 0; i < 4; ++i) {
            const double d = std::pow(10.0, random.Uniform(-10.0, -7.0));
            const double r = 1.0 + d * random.Uniform(-1e-3, 1e-3);
            const double dTurn = random.Angle();
            const int nArcs[2] = {static_cast<int>(random.Int(2, 6)), static_cast<int>(random.Int(2, 6))};
            const double joints[2] = {random.Angle(), random.Angle()};
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << "radius " << r << ", centres " << d
                                            << " apart at " << dTurn << ", " << nArcs[0] << " and " << nArcs[1]
                                            << " arcs from " << joints[0] << " and " << joints[1]);
            ExpectPair(TwoDiscs("DiscsOfNearlyOneRadius", r, d, dTurn, nArcs, joints), where, 2.5);
        }
    }
}

// One circle drawn as 1,200 arcs, and again from joints turned a quarter of an arc, 2^23 from the origin: there a short
// arc's centre lies several welds off the circle's, and a circle is moved onto another's only where both centres are
// known to within half a weld. Moved onto the arcs' centres regardless, the second circle lay up to two welds off the
// first here and there, and the union was empty.
TEST(Set2D_Along, OneCircleOfManyShortArcsFarOut)
{
    constexpr int kArcs = 1200;
    ExpectPair(TwoDiscs("OneCircleOfManyShortArcs", 1.0, 0.0, 0.0, {kArcs, kArcs}, {0.0, 0.3 / kArcs}),
               {1.0, 0.0, 8388608.0, 8388608.0}, 2.5);
}

// A disc 1 to 1,000 welds smaller than a larger one that it pokes out of, or lies in, by less than the weld, far from
// the origin, where the weld is the coordinates' rounding and the circles count as touching at one point: they run
// within the weld of each other over a long stretch and part beyond it. Before:
// - a side of the larger that ran from the touching point to just beyond the weld outside the smaller went by its
//   middle, as inside by far less than the weld, the smaller's side there went as inside, and the union and the
//   intersection came out empty;
// - the touching point lay on the smaller circle, a weld off the larger, which was cut elsewhere, and the two
//   boundaries did not meet;
// - where the larger disc less the smaller is a crescent whose tip runs within the weld, the larger's side there, not
//   along the smaller's by every end, went by its middle as outside by a hair while the smaller's copy went as along
//   it, and the crescent was lost.
// The draws (sizes from 0.01 to 1,000, 2^20 to 2^24 from the origin) found these; about one draw in ten thousand
// still loses a result (docs/limits.md).
TEST(Set2D_Along, DiscsTouchingFromInsideWithinTheWeldFarOut)
{
    struct Found {
        double dSize, dTurn, dOffset;
        double dSmaller, d, dAt;
        int nArcs[2];
        double joints[2];
    };
    const Found found[] = {
        {6.8421052232727906, -1.0746701063178721, 4194304,
         1.6519598452570547e-08, 1.8477926253818354e-08, -2.1636249064558517,
         {6, 3}, {2.7731604757396235, 2.8705437005490024}},
        {44.015659082839875, -1.8454394875109756, -2097152,
         5.1972776382261706e-10, 1.8414822783666824e-10, -1.7817269298334202,
         {3, 6}, {2.6927402437020866, 1.1216692304530058}},
        {199.81239314408708, -1.4465987742615702, 2097152,
         1.4011309275373196e-09, 1.404387171340453e-09, -2.8752261596169699,
         {5, 6}, {1.4095783386639305, -2.543033461819054}},
        {2.6444782154397934, 2.2434983383634197, -16777216,
         1.1375771557507443e-06, 1.1367107247602786e-06, -0.57173372618073293,
         {2, 3}, {1.7922714746606996, -0.85072683143033023}},
        {0.17712470523239679, 1.2630291113468415, 16777216,
         8.4497753457974161e-06, 7.9119466072019113e-06, -0.40744326491041383,
         {4, 3}, {2.4433658720071056, 1.5193362499849616}},
        {0.99177977591999533, 2.9644048948324579, 8388608,
         6.7896776605540606e-07, 7.3824885475277592e-07, -1.4637993430566445,
         {3, 2}, {-0.72034656762144289, -0.90252519264149855}},
        {127.53843673546548, 2.8533609450591007, 2097152,
         1.0953887361800732e-07, 1.0965287788430191e-07, -2.2195962229132582,
         {5, 6}, {-2.1317255898115377, 1.3308475200500549}},
        {809.40319700114844, -1.6082554377012843, -4194304,
         2.2229686021092471e-09, 2.2591500341065124e-09, -1.8241766491148916,
         {6, 5}, {2.0204535619000668, 1.8351781550136748}},
        {0.01263647583192506, 1.3653886328881581, -2097152,
         0.00013178080085214777, 0.00013291919226462168, 1.7216235627976966,
         {6, 4}, {2.7087659006464673, -2.1826195113998335}},
        {1.165046767472957, 2.0480450941187032, 8388608,
         8.6698339284203552e-06, 8.7179093634377646e-06, -1.595904949726082,
         {6, 6}, {-2.7614163133735747, -1.210254761634546}},
        {260.89775596109865, 2.315412436989102, -16777216,
         1.7634990875537256e-08, 1.8090128004188465e-08, -1.013446970526505,
         {2, 5}, {-2.5094880701460602, -2.4247360739208199}},
        {28.683639762494305, -1.079566072915036, -2097152,
         5.7822775965259621e-08, 5.833571764488015e-08, -0.55008820851135543,
         {6, 5}, {2.4497013368730967, 1.3841418677367514}},
        {0.010033872642449339, 0.94168107112424337, -4194304,
         0.00014309936417626076, 0.00014555015913370224, -7.1351050151768902e-05,
         {2, 3}, {2.13915968319772, 2.4566620263394459}},
        {0.033290604502208609, -2.6121401398543078, 16777216,
         8.269013651067277e-05, 8.585257275837044e-05, 1.381189928435667,
         {5, 5}, {-1.6682782343128733, 1.8661699947756158}},
        {0.91775930918256465, 1.0058539959695088, 16777216,
         3.8334895039737799e-06, 3.9550785660661872e-06, 0.16848609646708734,
         {5, 4}, {-2.7581614715719369, -0.3378972135218854}},
        {1.942224039678351, -0.7314184298120523, 2097152,
         4.798618241866612e-08, 5.1622002188521176e-08, -0.67957618066220604,
         {4, 6}, {-1.7768603433703112, 0.74030280400534831}},
        {165.95114881047473, -2.6556065655602366, 2097152,
         3.8874572201418995e-10, 4.6325639762936427e-10, -1.3085816270921338,
         {6, 2}, {2.9385405052037701, -2.7990740830688599}},
        {240.00946730311861, 1.6085106685367414, 16777216,
         1.7671921387084341e-08, 1.8014757310658196e-08, -3.0485587091066506,
         {2, 2}, {-0.28804169081057207, -1.8444562450750983}},
        {50.099220414785194, -1.2773272767078634, -16777216,
         5.8433654196856516e-09, 7.7926642273168452e-09, -2.2810604190752768,
         {2, 4}, {-0.4510646477363589, -0.36847220827786131}},
        {79.146318338458485, -0.22727868411448071, 8388608,
         1.9248243943319034e-09, 2.6567290076038531e-09, 1.0304600178860186,
         {6, 3}, {-2.952915468155203, 0.75190399423025855}},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << "smaller by " << f.dSmaller << ", centres " << f.d
                                        << " apart");
        ExpectPair(TwoDiscs("DiscsTouchingFromInside", 1.0 - f.dSmaller, f.d, f.dAt, f.nArcs, f.joints),
                   {f.dSize, f.dTurn, f.dOffset, f.dOffset}, 2.5);
    }
}

// Tiles united one by one into the set (Set2D::Unite): the answer is one place, whatever the order (an outline of -1
// places: its area alone).
void ExpectUnitedInAnyOrder(const std::vector<Shape>& tiles, const Outline& expected, double dReach,
                            SeededRandom& random, const TurnedPlacement& where)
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
    const double dTol = dLength * where.dSize * where.Weld(dReach);
    const Outline scaled{expected.nPlaces, expected.nHoles, expected.dArea * where.dSize * where.dSize};
    const bool bCounted =
        expected.nPlaces < 0 || (outline.nPlaces == scaled.nPlaces && outline.nHoles == scaled.nHoles);
    EXPECT_TRUE(bCounted && std::fabs(outline.dArea - scaled.dArea) <= dTol)
        << "united in the order" << os.str() << ": " << outline << " where " << scaled << " is right, at "
        << where.Describe();
}

// Tiles combined one by one into a running result (Combine, the tile first or second as drawn), each next tile
// beside what is united so far: after each step the outline expected[step].
void ExpectCombinedInTurn(const std::vector<Shape>& tiles, const std::vector<Outline>& expected, double dReach,
                          SeededRandom& random, const TurnedPlacement& where)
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
        const double dTol = dLength * where.dSize * where.Weld(dReach);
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
    for (const TurnedPlacement& where : DrawPlacements(random)) {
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
    for (const TurnedPlacement& where : DrawPlacements(random)) {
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

// A square of side s from (x0, y0) with its corners rounded to the radius rc.
Shape RoundedSquare(double x0, double y0, double s, double rc)
{
    const double x1 = x0 + s;
    const double y1 = y0 + s;
    const double k = 1.0 / rc;
    return {{{{x0 + rc, y0},
              {x1 - rc, y0, k},
              {x1, y0 + rc},
              {x1, y1 - rc, k},
              {x1 - rc, y1},
              {x0 + rc, y1, k},
              {x0, y1 - rc},
              {x0, y0 + rc, k}}},
            4.0 * (s - 2.0 * rc) + 2.0 * kPi * rc};
}

// Unit squares with round corners in an m x n grid: the union holds a hole where four corners meet, bounded by
// their arcs, each touching the next where they leave the common sides.
void ExpectRoundCornersUnited(int m, int n, double rc, SeededRandom& random, const TurnedPlacement& where)
{
    std::vector<Shape> tiles;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j)
            tiles.push_back(RoundedSquare(i - 0.5 * m, j - 0.5 * n, 1.0, rc));
    }
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << m << " x " << n << " tiles, corners of radius " << rc);
    const double dTile = 1.0 - (4.0 - kPi) * rc * rc;
    ExpectUnitedInAnyOrder(tiles, {1, (m - 1) * (n - 1), m * n * dTile}, 0.5 * (m + n), random, where);
}

// Where the corners of two tiles meet, the union's boundary runs into the point along one arc and back out along the
// other. Before, the turn there was taken from the tangents alone: with corners of radius 0.04 or less, or far from
// the origin where their directions are rounded, it came out a left turn as often as a right one, the loop seemed to
// cross itself, and every later union with it was refused: the tiles stayed apart.
TEST(Set2D_Along, TilesWithRoundCornersUnitedOneByOne)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double rc = random.Chance(0.5) ? random.Uniform(0.05, 0.5) : std::pow(10.0, random.Uniform(-3.0, -1.0));
        ExpectRoundCornersUnited(static_cast<int>(random.Int(2, 4)), static_cast<int>(random.Int(1, 3)), rc, random,
                                 where);
    }
    ExpectRoundCornersUnited(2, 2, 0.01, random, TurnedPlacement{});
    ExpectRoundCornersUnited(4, 3, 0.057024659725151014, random,
                             {3.9516222682412807, 0.0, 780346.80814104772, -103553.09928640314});
}

// Unit squares in an m x n grid, each with its corners rounded to its own radius (0: square), united one by one in
// any order. A hole lies where four tiles meet and one of their corners there is round; where only two diagonal
// corners are, the two holes touch at the grid point and may be counted as one, so only the areas are told.
void ExpectSomeRoundCornersUnited(int m, int n, const std::vector<double>& radii, SeededRandom& random,
                                  const TurnedPlacement& where, bool bTwice = false)
{
    std::vector<Shape> tiles;
    double dArea = 0.0;
    std::ostringstream os;
    os << std::setprecision(17) << m << " x " << n << " tiles, corners of radii";
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) {
            const double rc = radii[static_cast<size_t>(i * n + j)];
            os << " " << rc;
            tiles.push_back(rc > 0.0 ? RoundedSquare(i - 0.5 * m, j - 0.5 * n, 1.0, rc)
                                     : Rect(i - 0.5 * m, j - 0.5 * n, i + 1 - 0.5 * m, j + 1 - 0.5 * n));
            if (bTwice)
                tiles.push_back(tiles.back());
            dArea += 1.0 - (4.0 - kPi) * rc * rc;
        }
    }
    int nHoles = 0;
    bool bTouching = false;
    for (int i = 1; i < m; ++i) {
        for (int j = 1; j < n; ++j) {
            const bool round[4] = {radii[static_cast<size_t>((i - 1) * n + j - 1)] > 0.0,
                                   radii[static_cast<size_t>(i * n + j - 1)] > 0.0,
                                   radii[static_cast<size_t>(i * n + j)] > 0.0,
                                   radii[static_cast<size_t>((i - 1) * n + j)] > 0.0};
            const int nRound = round[0] + round[1] + round[2] + round[3];
            nHoles += nRound > 0 ? 1 : 0;
            bTouching = bTouching || (nRound == 2 && round[0] == round[2]);
        }
    }
    SCOPED_TRACE(os.str());
    ExpectUnitedInAnyOrder(tiles, {bTouching ? -1 : 1, nHoles, dArea}, 0.5 * (m + n), random, where);
}

// Each tile also twice, as drawings hold some. Before, where a hole's boundary ran through a point twice (two holes
// touching there, or a hole touching the outer loop) the result's loops were linked from their pieces so that a
// line closing one loop also joined another that started at that point, and the other's lines were lost: the square
// tiles beside a round-cornered one and the round-cornered tile diagonal to it, the fourth tile last, lost a hole
// and its area.
TEST(Set2D_Along, TilesWithSomeRoundCornersUnitedOneByOne)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        for (int k = 0; k < 2; ++k) {
            const int m = static_cast<int>(random.Int(2, 4));
            const int n = static_cast<int>(random.Int(2, 3));
            std::vector<double> radii;
            for (int i = 0; i < m * n; ++i) {
                radii.push_back(random.Chance(0.3)   ? 0.0
                                : random.Chance(0.5) ? random.Uniform(0.05, 0.5)
                                                     : std::pow(10.0, random.Uniform(-3.0, -1.0)));
            }
            ExpectSomeRoundCornersUnited(m, n, radii, random, where, k == 1);
        }
    }
    Set2D set;
    for (const Shape& tile :
         {Rect(0, 1, 1, 2), Rect(1, 0, 2, 1), RoundedSquare(1, 1, 1, 0.425), RoundedSquare(0, 0, 1, 0.143)})
        set.Unite(Draw(tile, TurnedPlacement{}).release());
    const Outline outline = OutlineOf(set);
    EXPECT_EQ(outline.nPlaces, 1);
    EXPECT_EQ(outline.nHoles, 2);
    EXPECT_NEAR(outline.dArea, 4.0 - (4.0 - kPi) * (0.425 * 0.425 + 0.143 * 0.143), 1e-9);
    // A tile united again into the tiles round it, whose round corner runs on from a side along another tile's side
    // and bounds a hole there: the crossing of the two was found 1.7e-7 from the corner, the piece between went,
    // and the hole was lost. Found by the draws, the tiles united twice.
    const double radii[6] = {0.00385198, 0.444424, 0.0104188, 0.208061, 0.444691, 0.0999288};
    const TurnedPlacement far{47473.950304570862, kPi / 3.0, 2256498.1625904897, -748984.75146356248};
    Set2D again;
    for (const int i : {5, 4, 3, 1, 0, 1, 2, 4})
        again.Unite(Draw(RoundedSquare(i / 3 - 1.0, i % 3 - 1.5, 1.0, radii[i]), far).release());
    const Outline twice = OutlineOf(again);
    double dArea = 0.0;
    for (const double rc : radii)
        dArea += 1.0 - (4.0 - kPi) * rc * rc;
    EXPECT_EQ(twice.nPlaces, 1);
    EXPECT_EQ(twice.nHoles, 2);
    EXPECT_NEAR(twice.dArea, dArea * far.dSize * far.dSize, 1e-6 * far.dSize * far.dSize);
}

// A slot: the rectangle [-1, 1] x [-h, h] with half discs of radius h on its ends, its arcs running on from its sides.
Shape Slot(double h) { return {{{{-1, -h}, {1, -h, 1 / h}, {1, h}, {-1, h, 1 / h}}}, 4.0 + 2.0 * kPi * h}; }

// Arcs that run on from sides, against shapes that share those sides or that arc's circle: a slot against its core,
// the disc of its end and the rectangle beside that end, and a rectangle with round corners against the rectangle
// round it and the bars between its corners. The pieces left between an arc and a side it runs on from end in a
// point where the two touch.
std::vector<Pair> ArcsRunningOnFromSides()
{
    const double h = 0.3;
    const double dSlot = 4.0 * h + kPi * h * h;
    const double dCap = 0.5 * kPi * h * h;
    const double rc = 0.2;
    const Shape rounded = RoundedSquare(-1, -1, 2, rc);
    const double dSquare = 4.0 - (4.0 - kPi) * rc * rc;
    const double dBar = 2.0 * (2.0 - 2.0 * rc);
    return {
        {"SlotAndItsCore", Slot(h), Rect(-1, -h, 1, h), {{1, 0, dSlot}, {1, 0, 4.0 * h}, {2, 0, 2.0 * dCap}, kEmpty}},
        {"SlotAndTheDiscOfItsEnd", Slot(h), {{CircleLoop(1, 0, h)}, 2.0 * kPi * h},
         {{1, 0, dSlot}, {1, 0, 2.0 * dCap}, {1, 0, dSlot - 2.0 * dCap}, kEmpty}},
        {"SlotAndTheRectangleBesideItsEnd", Slot(h), Rect(1, -h, 3, h),
         {{1, 0, dSlot + 4.0 * h - dCap}, {1, 0, dCap}, {1, 0, dSlot - dCap}, {1, 0, 4.0 * h - dCap}}},
        {"RoundCornersAndTheSquareRoundThem", rounded, Rect(-1, -1, 1, 1),
         {{1, 0, 4.0}, {1, 0, dSquare}, kEmpty, {4, 0, 4.0 - dSquare}}},
        {"RoundCornersAndTheBarBetweenThem", rounded, Rect(-1 + rc, -1, 1 - rc, 1),
         {{1, 0, dSquare}, {1, 0, dBar}, {2, 0, dSquare - dBar}, kEmpty}},
    };
}

TEST(Set2D_Along, ArcsRunningOnFromSides) { ExpectPairs(ArcsRunningOnFromSides(), 3.0); }

// Regular hexagons about a centre, in rings, united one by one in any order, the centre last, or without the centre:
// the sides they share run at 60 degrees to each other, each drawn from its own hexagon's centre.
TEST(Set2D_Along, HexagonsUnitedTileByTile)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const int n = static_cast<int>(random.Int(1, 2));
        const double a0 = random.Chance(0.5) ? 0.0 : kPi / 6.0;
        std::vector<Shape> ring;
        for (int q = -n; q <= n; ++q) {
            for (int r = std::max(-n, -q - n); r <= std::min(n, -q + n); ++r) {
                if (q == 0 && r == 0)
                    continue;
                const double x = a0 == 0.0 ? 1.5 * q : std::sqrt(3.0) * (q + 0.5 * r);
                const double y = a0 == 0.0 ? std::sqrt(3.0) * (r + 0.5 * q) : 1.5 * r;
                Loop hexagon;
                AddArc(hexagon, x, y, 1.0, a0, a0 + 2.0 * kPi, 6);
                for (Corner& corner : hexagon)
                    corner.k = 0.0;
                ring.push_back({{hexagon}, 6.0});
            }
        }
        const double dHexagon = 1.5 * std::sqrt(3.0);
        const double dReach = 2.0 * n + 1.0;
        ExpectUnitedInAnyOrder(ring, {1, 1, dHexagon * static_cast<double>(ring.size())}, dReach, random, where);
        Loop centre;
        AddArc(centre, 0, 0, 1.0, a0, a0 + 2.0 * kPi, 6);
        for (Corner& corner : centre)
            corner.k = 0.0;
        ring.push_back({{centre}, 6.0});
        ExpectUnitedInAnyOrder(ring, {1, 0, dHexagon * static_cast<double>(ring.size())}, dReach, random, where);
    }
}

// A disc of radius 0.5 inside nRings rings 0.5 wide, each ring in its own number of annulus sectors from its own
// angle, the disc last.
std::vector<Shape> DartboardTiles(int nRings, SeededRandom& random)
{
    std::vector<Shape> tiles;
    for (int i = 0; i < nRings; ++i) {
        const double r = 0.5 + 0.5 * i;
        const long long n = random.Int(2, 6);
        const double a0 = random.Chance(0.5) ? 0.0 : random.Angle();
        for (long long j = 0; j < n; ++j)
            tiles.push_back(AnnulusSector(r, r + 0.5, a0 + 2.0 * kPi * j / n, a0 + 2.0 * kPi * (j + 1) / n));
    }
    tiles.push_back(Disc(0.5, random.Chance(0.5) ? 0.0 : random.Angle()));
    return tiles;
}

// A dartboard united tile by tile in any order, its centre last, is the whole disc. Before, a sector of a half ring
// that met a sector of the ring inside it only at the end of its level side took that sector in and lost it: the
// middle of that sector's side, on the same level a rounding below the half ring's chord, was taken as on the chord
// and so in the half ring's lens, and inside (2 sectors of 1..1.5 and 4 of 0.5..1 from 0 degrees, one place with a
// hole where the disc is right).
TEST(Set2D_Along, DartboardUnitedInAnyOrder)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        for (int i = 0; i < 3; ++i) {
            const int nRings = static_cast<int>(random.Int(1, 3));
            const double r = 0.5 + 0.5 * nRings;
            ExpectUnitedInAnyOrder(DartboardTiles(nRings, random), {1, 0, kPi * r * r}, r, random, where);
        }
    }
    const std::vector<Shape> sectors{AnnulusSector(0.5, 1, 0, 0.5 * kPi), AnnulusSector(0.5, 1, kPi, 1.5 * kPi),
                                     AnnulusSector(1, 1.5, 0, kPi)};
    Set2D set;
    for (const Shape& sector : sectors)
        set.Unite(Draw(sector, TurnedPlacement{}).release());
    const Outline outline = OutlineOf(set);
    EXPECT_EQ(outline.nPlaces, 2);
    EXPECT_NEAR(outline.dArea, kPi * (0.75 / 2.0 + 1.25 / 2.0), 1e-9);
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
    ExpectPair(pair, TurnedPlacement{}, dMagnitude);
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

// A plate and a part whose V reaches into it (or whose V notch lies in it, the part inside the plate), the part's
// sides on either side of the V along the plate's side, against their exact overlay. Each corner of the part along
// the plate's side lies on it as rounded to six decimals or at a distance drawn from 1e-10 to 1e-6 on either side:
// within the weld it is a point on the side, and the answer is that of the corner moved onto it; between one and
// ten welds off the answer may keep or lose the sliver between the part's sides and the plate's (docs/limits.md),
// as the corner lies or moved onto the side; farther off the slivers are places and holes of their own. Each
// place's area is checked within the weld along its boundary.
struct VCase {
    Polygon plate;
    Polygon part;
    // The plate's side the part runs along, and the part's corners along it (indices into part).
    Corner sideFrom;
    Corner sideTo;
    std::vector<size_t> along;
};

// The places of an answer (their areas and the lengths of their loops, by area) and the count of their holes.
struct PlaceSize {
    double dArea;
    double dLength;
};
struct Places {
    std::vector<PlaceSize> sizes;
    int nHoles = 0;
};

void SortPlaces(Places& places)
{
    std::sort(places.sizes.begin(), places.sizes.end(),
              [](const PlaceSize& x, const PlaceSize& y) { return x.dArea < y.dArea; });
}

Places PlacesOf(Set2D& result)
{
    Places places;
    for (POSITION pos = result.GetHeadPosition(); pos;) {
        if (auto* pPlace = Place2D::Get2D(result.GetNext(pos))) {
            places.nHoles += pPlace->m_area.GetLoopCount();
            places.sizes.push_back({pPlace->GetSize(), pPlace->m_area.GetLength()});
        }
    }
    SortPlaces(places);
    return places;
}

// The exact overlay, in long double about the plate's first corner (the differences of nearby doubles are exact
// there). Near the plate's side the plate is the half plane on the left of that side, and the part reaches no
// other side of the plate: every place of an answer follows from the parts into which the side's line cuts the
// part and the part's outside.
struct Xy {
    long double x;
    long double y;
};
using OracleLoop = std::vector<Xy>;

long double Cross(const Xy& a, const Xy& b) { return a.x * b.y - a.y * b.x; }

long double AreaOf(const std::vector<Xy>& points)
{
    long double dTwice = 0.0L;
    for (size_t i = 0; i < points.size(); ++i) {
        const Xy& p = points[i];
        const Xy& q = points[(i + 1) % points.size()];
        dTwice += Cross({p.x - points[0].x, p.y - points[0].y}, {q.x - points[0].x, q.y - points[0].y});
    }
    return dTwice / 2.0L;
}

long double LengthOf(const std::vector<Xy>& points)
{
    long double dLength = 0.0L;
    for (size_t i = 0; i < points.size(); ++i)
        dLength += std::hypot(points[(i + 1) % points.size()].x - points[i].x,
                              points[(i + 1) % points.size()].y - points[i].y);
    return dLength;
}

// A part of the region on the left of a loop (a counter-clockwise loop's inside, a clockwise loop's outside) that
// lies on the left of a line: its area and length, or none where it reaches to infinity.
struct Piece {
    long double dArea;
    long double dLength;
    bool bBounded;
};

// The region's parts on the left of the line through from along dir, no corner of the loop on the line. Each runs
// along the loop where the loop lies on that side and along the line, in its direction, from where the loop leaves
// that side to the next place where it comes back.
std::vector<Piece> PiecesLeftOf(const OracleLoop& loop, const Xy& from, const Xy& dir)
{
    const size_t n = loop.size();
    std::vector<long double> side(n);
    for (size_t i = 0; i < n; ++i)
        side[i] = Cross(dir, {loop[i].x - from.x, loop[i].y - from.y});
    const bool bInside = AreaOf(loop) > 0.0L;
    size_t start = n;
    for (size_t i = 0; i < n && start == n; ++i) {
        if (side[i] < 0.0L && side[(i + 1) % n] >= 0.0L)
            start = i;
    }
    if (start == n) {
        if (!bInside)
            return {{0.0L, 0.0L, false}};
        if (side[0] < 0.0L)
            return {};
        return {{AreaOf(loop), LengthOf(loop), true}};
    }
    const auto crossing = [&](size_t i) {
        const Xy& p = loop[i];
        const Xy& q = loop[(i + 1) % n];
        const long double t = side[i] / (side[i] - side[(i + 1) % n]);
        return Xy{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    };
    const auto along = [&](const Xy& p) { return dir.x * (p.x - from.x) + dir.y * (p.y - from.y); };
    // The runs of the loop on the left of the line, from where it comes to that side to where it leaves.
    struct Run {
        std::vector<Xy> points;
        long double dEnter;
        long double dLeave;
        bool bTaken;
    };
    std::vector<Run> runs;
    Run run{};
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        const size_t j = (i + 1) % n;
        if (side[i] < 0.0L && side[j] >= 0.0L)
            run = Run{{crossing(i)}, 0.0L, 0.0L, false};
        if (side[j] >= 0.0L) {
            run.points.push_back(loop[j]);
        } else if (side[i] >= 0.0L) {
            run.points.push_back(crossing(i));
            run.dEnter = along(run.points.front());
            run.dLeave = along(run.points.back());
            runs.push_back(run);
        }
    }
    std::vector<Piece> pieces;
    for (size_t r0 = 0; r0 < runs.size(); ++r0) {
        std::vector<Xy> points;
        bool bBounded = true;
        for (size_t r = r0; !runs[r].bTaken;) {
            runs[r].bTaken = true;
            points.insert(points.end(), runs[r].points.begin(), runs[r].points.end());
            size_t next = runs.size();
            size_t first = 0;
            for (size_t d = 0; d < runs.size(); ++d) {
                if (runs[d].dEnter >= runs[r].dLeave && (next == runs.size() || runs[d].dEnter < runs[next].dEnter))
                    next = d;
                if (runs[d].dEnter < runs[first].dEnter)
                    first = d;
            }
            bBounded = bBounded && next < runs.size();
            r = next < runs.size() ? next : first;
        }
        if (!points.empty())
            pieces.push_back({bBounded ? AreaOf(points) : 0.0L, bBounded ? LengthOf(points) : 0.0L, bBounded});
    }
    return pieces;
}

OracleLoop Reversed(OracleLoop loop)
{
    std::reverse(loop.begin(), loop.end());
    return loop;
}

// The bounded pieces wider than dWidth (their area above half dWidth times their length), as places; dTotal sums
// the areas of all.
void AddWider(const std::vector<Piece>& pieces, double dWidth, Places& places, long double& dTotal)
{
    for (const Piece& piece : pieces) {
        if (!piece.bBounded)
            continue;
        dTotal += piece.dArea;
        if (piece.dArea > 0.5L * dWidth * piece.dLength)
            places.sizes.push_back({static_cast<double>(piece.dArea), static_cast<double>(piece.dLength)});
    }
}

// The exact answer of the operation on the part and the plate (the part first or second), its side from `from` along
// dir.
Places OracleAnswer(const OracleLoop& part, const std::vector<Xy>& plate, const Xy& from, const Xy& dir,
                    Set2D::EOperation op, bool bPartFirst, double dWeld)
{
    const Xy back{-dir.x, -dir.y};
    long double dBoth = 0.0L;
    Places both;
    AddWider(PiecesLeftOf(part, from, dir), dWeld, both, dBoth);
    const long double dPart = AreaOf(part);
    const long double dPlate = AreaOf(plate);
    const double dLength = static_cast<double>(LengthOf(part) + LengthOf(plate));
    Places places;
    long double dTotal = 0.0L;
    if (op == Set2D::eOpIntersection) {
        places = both;
    } else if (op == Set2D::eOpUnion) {
        // The operations drop places no wider than the weld, not holes: a hole between the part's side and the
        // plate's, where a corner lies between one and ten welds off the side, is the sliver they may keep. Only
        // what moving a corner aside makes is narrower than a hundredth of the weld.
        Places gaps;
        AddWider(PiecesLeftOf(Reversed(part), from, back), 1e-2 * dWeld, gaps, dTotal);
        places.sizes.push_back({static_cast<double>(dPart + dPlate - dBoth), dLength});
        places.nHoles = static_cast<int>(gaps.sizes.size());
    } else if (bPartFirst) {
        AddWider(PiecesLeftOf(part, from, back), dWeld, places, dTotal);
    } else {
        AddWider(PiecesLeftOf(Reversed(part), from, dir), dWeld, places, dTotal);
        places.sizes.push_back({static_cast<double>(dPlate - dBoth - dTotal), dLength});
        // A part that lies wholly inside the plate is its hole.
        const bool bWithin = std::all_of(part.begin(), part.end(), [&](const Xy& c) {
            return Cross(dir, {c.x - from.x, c.y - from.y}) > 0.0L;
        });
        places.nHoles = bWithin ? 1 : 0;
    }
    SortPlaces(places);
    return places;
}

// The corner's foot on the line through the side's ends.
Xy FootOnSide(const Xy& c, const Xy& from, const Xy& to)
{
    const Xy d{to.x - from.x, to.y - from.y};
    const long double t = ((c.x - from.x) * d.x + (c.y - from.y) * d.y) / (d.x * d.x + d.y * d.y);
    return {from.x + t * d.x, from.y + t * d.y};
}

// How far the corner lies off the line through the side's ends, outward (on the right of the side) positive.
long double OffSide(const Xy& c, const Xy& from, const Xy& to)
{
    const Xy d{to.x - from.x, to.y - from.y};
    return -Cross(d, {c.x - from.x, c.y - from.y}) / std::sqrt(d.x * d.x + d.y * d.y);
}

Xy About(const Corner& c, const Corner& origin)
{
    return {static_cast<long double>(c.x) - origin.x, static_cast<long double>(c.y) - origin.y};
}

double MagnitudeOf(const Polygon& a, const Polygon& b)
{
    double dMagnitude = 0.0;
    for (const Polygon* p : {&a, &b}) {
        for (const Corner& c : *p)
            dMagnitude = std::max({dMagnitude, std::fabs(c.x), std::fabs(c.y)});
    }
    return dMagnitude;
}

std::string Describe(const VCase& v)
{
    std::ostringstream os;
    os << std::setprecision(17) << "plate";
    for (const Corner& c : v.plate)
        os << " (" << c.x << ", " << c.y << ")";
    os << ", part";
    for (const Corner& c : v.part)
        os << " (" << c.x << ", " << c.y << ")";
    os << ", its corners off the plate's side by";
    const Xy from = About(v.sideFrom, v.plate[0]);
    const Xy to = About(v.sideTo, v.plate[0]);
    for (const size_t i : v.along)
        os << " " << std::setprecision(3) << static_cast<double>(OffSide(About(v.part[i], v.plate[0]), from, to));
    return os.str();
}

std::string Describe(const Places& places)
{
    std::ostringstream os;
    os << places.sizes.size() << " places, " << places.nHoles << " holes, areas";
    for (const PlaceSize& place : places.sizes)
        os << " " << std::setprecision(12) << place.dArea;
    return os.str();
}

// Both orders of every operation on the part and the plate answer the exact places for one choice of the corners
// between one and ten welds off the plate's side, each where it lies or moved onto the side.
void ExpectAsOverlaid(const VCase& v)
{
    const double dWeld = WeldAt(MagnitudeOf(v.plate, v.part));
    const Corner& origin = v.plate[0];
    const Xy from = About(v.sideFrom, origin);
    const Xy to = About(v.sideTo, origin);
    const Xy dir{to.x - from.x, to.y - from.y};
    std::vector<Xy> plate;
    for (const Corner& c : v.plate)
        plate.push_back(About(c, origin));
    // Each corner within the weld of the side lies on it, and one between one and ten welds off it lies where it is
    // or on it. A corner on the side is moved a thousandth of the weld to either side: parts of an answer that meet
    // only there are one place or two, a hole that meets the outer loop there a hole or none.
    std::vector<OracleLoop> readings(1);
    for (const Corner& c : v.part)
        readings[0].push_back(About(c, origin));
    const long double dAside = 1e-3L * dWeld / std::hypot(dir.x, dir.y);
    for (const size_t i : v.along) {
        const long double dOff = std::fabs(OffSide(readings[0][i], from, to));
        if (dOff >= 10.0L * dWeld)
            continue;
        std::vector<OracleLoop> more;
        for (OracleLoop reading : readings) {
            if (dOff >= dWeld)
                more.push_back(reading);
            const Xy foot = FootOnSide(reading[i], from, to);
            for (const long double d : {dAside, -dAside}) {
                reading[i] = {foot.x + d * dir.y, foot.y - d * dir.x};
                more.push_back(reading);
            }
        }
        readings = more;
    }
    const Shape shapes[2] = {{{v.part}, LengthOf(v.part)}, {{v.plate}, LengthOf(v.plate)}};
    for (const bool bPartFirst : {true, false}) {
        for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
            auto pFirst = Draw(shapes[bPartFirst ? 0 : 1], TurnedPlacement{});
            auto pSecond = Draw(shapes[bPartFirst ? 1 : 0], TurnedPlacement{});
            Set2D result;
            const bool bDone = result.Combine(*pFirst, *pSecond, op);
            const Places places = PlacesOf(result);
            bool bMatched = false;
            std::vector<std::string> answers;
            for (const OracleLoop& reading : readings) {
                const Places oracle = OracleAnswer(reading, plate, from, dir, op, bPartFirst, dWeld);
                bool bSame = oracle.sizes.size() == places.sizes.size() && oracle.nHoles == places.nHoles;
                for (size_t i = 0; bSame && i < oracle.sizes.size(); ++i) {
                    bSame = std::fabs(places.sizes[i].dArea - oracle.sizes[i].dArea) <=
                            dWeld * (places.sizes[i].dLength + oracle.sizes[i].dLength);
                }
                bMatched = bMatched || bSame;
                if (std::find(answers.begin(), answers.end(), Describe(oracle)) == answers.end())
                    answers.push_back(Describe(oracle));
            }
            std::ostringstream expected;
            for (const std::string& answer : answers)
                expected << (&answer == &answers.front() ? " " : " or ") << answer;
            EXPECT_TRUE(bDone && bMatched)
                << (bPartFirst ? "part " : "plate ") << kOperations[op] << (bPartFirst ? " plate" : " part") << ": "
                << (bDone ? "" : "refused, ") << Describe(places) << " where" << expected.str() << " is right; "
                << Describe(v);
        }
    }
}

// A plate w by h at the placement, its corners rounded to six decimals, and a part along its side from (w, 0) to
// (0, 0) in the plate's frame: its corners along the side at u[0..3], a V between u[1] and u[2] to depth dTip
// into the plate, and its body on the far side of the plate's side (dBody > 0) or inside the plate (dBody < 0,
// deeper than the V). off[i] is where the corner at u[i] lies off the plate's side, outward positive; NaN: as
// rounded to six decimals.
VCase DrawV(const TurnedPlacement& where, double w, double h, const double (&u)[4], double dTip, double dBody,
            const double (&off)[4])
{
    const auto at = [&where](double a, double b) {
        const Point2D p = where.At(a, b);
        const auto round6 = [](double z) { return std::round(z * 1e6) / 1e6; };
        return Corner{round6(p.m_x), round6(p.m_y)};
    };
    VCase v;
    v.plate = {at(0, -h), at(w, -h), at(w, 0), at(0, 0)};
    v.sideFrom = v.plate[2];
    v.sideTo = v.plate[3];
    Corner chain[4];
    const Xy from{v.sideFrom.x, v.sideFrom.y};
    const Xy to{v.sideTo.x, v.sideTo.y};
    const long double dx = to.x - from.x;
    const long double dy = to.y - from.y;
    const long double dLength = std::sqrt(dx * dx + dy * dy);
    for (int i = 0; i < 4; ++i) {
        chain[i] = at(u[i], 0);
        if (!std::isnan(off[i])) {
            // Outward is on the right of the side, which runs from (w, 0) to (0, 0).
            const Xy foot = FootOnSide({chain[i].x, chain[i].y}, from, to);
            chain[i] = {static_cast<double>(foot.x + off[i] * dy / dLength),
                        static_cast<double>(foot.y - off[i] * dx / dLength)};
        }
    }
    const Corner tip = at(0.5 * (u[1] + u[2]), -dTip);
    v.part = {chain[0], chain[1], tip, chain[2], chain[3], at(u[3], dBody), at(u[0], dBody)};
    if (dBody < 0.0)
        std::reverse(v.part.begin(), v.part.end());
    for (size_t i = 0; i < v.part.size(); ++i) {
        for (const Corner& c : chain) {
            if (v.part[i].x == c.x && v.part[i].y == c.y)
                v.along.push_back(i);
        }
    }
    return v;
}

// A distance off the plate's side: on it, under the weld, between one and ten welds or beyond, on either side; or
// NaN, as the rounding to six decimals leaves the corner.
double DrawOff(SeededRandom& random)
{
    switch (random.Int(0, 3)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return 0.0;
    default:
        return (random.Chance(0.5) ? 1.0 : -1.0) * std::pow(10.0, random.Uniform(-10.0, -6.0));
    }
}

// Plates 100 to 1e5 wide, turned 0, 30, 45, 60 and 90 degrees and as drawn, up to 1e7 from the origin, with a part
// whose V reaches into them or a part inside them with a V notch. Before, some answered true with no place for
// every operation (the cases kept below).
TEST(Set2D_Along, VAlongATurnedPlateSide)
{
    SeededRandom random;
    const double turns[] = {0.0, kPi / 6.0, kPi / 4.0, kPi / 3.0, kPi / 2.0};
    for (int n = 0; n < 60; ++n) {
        const double dTurn = n % 6 < 5 ? turns[n % 6] : random.Angle();
        const double w = std::pow(10.0, random.Uniform(2.0, 5.0));
        const double h = w * random.Uniform(0.2, 0.6);
        const double dOffset = random.Chance(0.5) ? std::pow(10.0, random.Uniform(0.0, 7.0)) : 0.0;
        const TurnedPlacement where{1.0, dTurn, dOffset, -random.Uniform(0.0, 1.0) * dOffset};
        double u[4];
        for (double& x : u)
            x = random.Uniform(0.02, 0.98) * w;
        std::sort(std::begin(u), std::end(u));
        const double dTip = random.Uniform(0.1, 0.8) * h;
        const double dBody = random.Chance(0.5) ? random.Uniform(0.1, 0.5) * h : -random.Uniform(0.85, 0.95) * h;
        const double off[4] = {DrawOff(random), DrawOff(random), DrawOff(random), DrawOff(random)};
        SCOPED_TRACE(n);
        ExpectAsOverlaid(DrawV(where, w, h, u, dTip, dBody, off));
    }
}

// Found by the draws below; before, each answered true with no place: (1) turned, a side of the part 2563 long with
// one end on the plate's side and the other three welds off it, within the angle tolerance of the side, cut the
// plate's side as running along it up to the far end, the part first or the plate; (2) 1.1e6 from the origin, a
// corner of the V 0.98 welds off the side, its side crossing the plate's 2.6e-9 beside the corner's foot: neither
// piece between the two was taken for either side, and the loop stayed open; (3) the same beside a corner 0.6 welds
// off, with the sliver 25 welds wide outside the plate; (4) 1.7e6 from the origin, a corner of the V 1.0 weld off the
// side, cut onto it at the operands' weld but welded to its foot at the rounding of the pieces kept, which reach
// less far from the origin; (5) 2.4e6 from the origin, inside the plate, a side of the part with one end 0.99 welds
// off the plate's side cut it as running along it, and the piece of the plate's side left ended at that end's foot,
// which rounded lay just beyond the weld from the end.
TEST(Set2D_Along, VAlongATurnedPlateSideFound)
{
    const VCase found[] = {
        {{{13555.167772999999, -7825.6822730000004}, {26918.498726000002, 15320.285897},
          {13364.641201, 23145.609187999999}, {1.3102469999999999, -0.35898200000000002}},
         {{4772.4950991203295, 8263.5755939305272}, {6053.9008022509233, 10483.03537685513},
          {12317.568426, 7374.1941049999996}, {6493.399095829398, 11244.268751098496}, {8106.463049, 14038.177474},
          {5498.6810869999999, 15543.781091000001}, {2164.7131380000001, 9769.1792119999991}},
         {},
         {},
         {0, 1, 3, 4}},
        {{{1129048.22661, -282500.92724799999}, {1129048.22661, -219004.39879899999},
          {1105389.081186, -219004.39879899999}, {1105389.081186, -282500.92724799999}},
         {{1126021.7260960001, -269534.16340100003}, {1126021.7260960001, -232604.579803},
          {1105389.081186238, -232604.579803}, {1105389.081186, -256108.42606},
          {1124204.2204120001, -261090.04776099999}, {1105389.0811859902, -266071.66946300003},
          {1105389.0811860666, -269534.16340100003}},
         {},
         {},
         {2, 3, 5, 6}},
        {{{2694.6609619999999, -787.63622799999996}, {2792.3767790000002, -618.38746900000001},
          {2750.4436289999999, -594.17735400000004}, {2652.727813, -763.42611199999999}},
         {{2707.6018979999999, -753.12115100000005}, {2777.0708330000002, -632.79742499999998},
          {2740.3774488628701, -611.61248892082779}, {2720.377609088378, -646.25322805102508},
          {2720.3662340000001, -688.88635599999998}, {2683.45055, -710.21277099999998},
          {2670.9085129498753, -731.93621597106051}},
         {},
         {},
         {2, 3, 5, 6}},
        {{{1687859.310231, -206416.033883}, {1710142.757066, -167819.971796}, {1689724.6830190001, -156031.59124800001},
          {1667441.236183, -194627.65333500001}},
         {{1673741.1691995231, -183715.8492663019}, {1678255.9856553192, -175895.95777818427},
          {1687221.748469, -174383.076229}, {1684049.0609170191, -165862.05709301104},
          {1684058.2758780001, -165846.096311}, {1675174.1250130001, -160716.82941800001},
          {1664857.0183339999, -178586.58237300001}},
         {},
         {},
         {0, 1, 3, 4}},
        {{{2419269.7562620002, -823734.99699100002}, {2428317.8829160002, -818511.058632},
          {2425719.8489179998, -814011.13174700004}, {2416671.7222640002, -819235.07010699995}},
         {{2419504.0391620002, -822707.33856199996}, {2426682.891609, -818562.62616900005},
          {2424471.2760389503, -814731.99563491368}, {2423556.4326581019, -815260.18070717691},
          {2424029.4055110002, -818857.58588000003}, {2421150.4476699471, -816649.27678790782},
          {2417292.4235920641, -818876.70802811126}},
         {},
         {},
         {2, 3, 5, 6}},
    };
    for (VCase v : found) {
        v.sideFrom = v.plate[2];
        v.sideTo = v.plate[3];
        ExpectAsOverlaid(v);
    }
}

}  // namespace
}  // namespace ZQ::test
