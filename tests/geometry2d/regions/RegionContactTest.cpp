// Whether two places' boundaries meet (Set2D::IsBoundaryIntersection, which Place2D::Unite asks first) where a
// corner of one lies on the other's side, a hair inside or outside it, or a side lies along the other's side, with
// straight sides and arcs, turned, at sizes from 1 to 1e5 and up to 1e7 from the origin. Within the weld the
// operations take such a corner for a point of the other's boundary (docs/limits.md): the answer must agree with
// their union, which is one place where the boundaries meet beyond a point. Farther off it is the exact answer.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/geometry2d/TurnedLoop.h"
#include "tests/geometry2d/TurnedPlacement.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

constexpr double kPi = SeededRandom::kPi;

// A place and one that reaches into it by the poke at unit size (through the other's side for a corner, over it
// for a side; negative: short of it).
struct Family {
    const char* name;
    Loop (*place)();
    Loop (*reaching)(double e);
};

Loop Plate() { return {{-2, -1}, {0, -1}, {0, 1}, {-2, 1}}; }
Loop Disc() { return {{-1, 0, 1}, {1, 0, 1}}; }

const Family kFamilies[] = {
    {"corner on a side", Plate, [](double e) -> Loop { return {{-e, 0}, {1, -0.6}, {1, 0.6}}; }},
    {"sharp corner on a side", Plate, [](double e) -> Loop { return {{-e, 0}, {1, -0.05}, {1, 0.05}}; }},
    {"side along a side", Plate, [](double e) -> Loop { return {{-e, -0.5}, {1, -0.5}, {1, 0.5}, {-e, 0.5}}; }},
    {"side along a side, ends on its corners", Plate,
     [](double e) -> Loop { return {{-e, -1}, {1, -1}, {1, 1}, {-e, 1}}; }},
    {"corner of arcs on a side", Plate, [](double e) -> Loop { return {{-e, 0, 0.8}, {1, -0.6}, {1, 0.6, 0.8}}; }},
    {"corner on an arc", Disc, [](double e) -> Loop { return {{1 - e, 0}, {2, -0.6}, {2, 0.6}}; }},
    {"corner of arcs on an arc", Disc,
     [](double e) -> Loop { return {{1 - e, 0, -0.5}, {2, -0.6}, {2, 0.6, -0.5}}; }},
};

// The count of places of the union, -1 when refused, and its area.
struct United {
    int nPlaces;
    double dArea;
};

United Unite(Place2D& a, Place2D& b)
{
    Set2D result;
    return result.Combine(a, b, Set2D::eOpUnion) ? United{static_cast<int>(result.GetCount()), result.GetSize()}
                                                  : United{-1, 0.0};
}

// Turned by 0, 30, 45 and 90 degrees and one drawn, at sizes from 1 to 1e5, up to 1e7 from the origin.
std::vector<TurnedPlacement> DrawPlacements(SeededRandom& random)
{
    std::vector<TurnedPlacement> placements{{1.0, 0.0}, {1.0, kPi / 6.0}, {1e3, kPi / 4.0, 1e4, 1e4}, {1e5, kPi / 2.0},
                                   {10.0, kPi / 6.0, 1e7, -3e6}};
    for (const double dTurn : {0.0, kPi / 6.0, kPi / 4.0, kPi / 2.0, random.Angle()}) {
        const double dSize = std::pow(10.0, random.Uniform(0.0, 5.0));
        const double dOffset = random.Chance(0.5) ? std::pow(10.0, random.Uniform(0.0, 7.0)) : 0.0;
        placements.push_back({dSize, dTurn, dOffset, -random.Uniform(0.0, 1.0) * dOffset});
    }
    return placements;
}

// Two places that do not meet unite into two; beyond the band within which the operations take a point for one on the
// other's boundary (a few welds), they meet exactly where they overlap, corners between arcs too. Before, an arc took a
// point within its sweep's angle slack past an end (zTolerance, 1e-5 along a radius of 1e5) as on it, and at the size
// 1e5 a corner of two arcs 3e-7 outside a side, or 1e-5 outside a disc, met it, in the union too (one place). The union
// holds both places' areas, less what lies within the weld of both boundaries; the arcs stay arcs, and a piece cut
// shorter than an arc can be (MArc::kArcTolerance) becomes its chord, whose lens is far below the weld times its
// length, so the allowance needs no term for arcs. Before, a corner of two arcs 1.5 welds into a disc, where the disc's
// arcs meet, left for the union with the corner's place first that place alone, the disc lost (0.464 where 3.606 is
// right at size 1), and the two orders differed in the count of places: the arcs were cut where they crossed 4e-9 from
// their common end. Before, a straight corner 3 to 1000 welds into a disc of radius 390 to 1e5 left for the union the
// disc alone in one order and nothing in the other, or 1.84 times the right area: the arc located the side's crossing
// with the next arc, 2e-8 past its end, as on itself. Before, a corner between a tenth of the weld and the weld off the
// other's side, and a side that close along it, met nothing, though such sides were one boundary in the union (one
// place, which Place2D::Unite refused); a sharp corner 1.5 to 10 welds through a side was lost from the union, which
// was the other place or empty; and a square 1.5 welds beside another, its corners moved onto the other's, left one
// square for the union.
// Before, a corner of two arcs 3 welds into a disc where the disc's arcs meet, at size 10 and 1e7 from the origin,
// left for the union with the disc first the disc alone: the corner's crossings with the disc lay within the weld of
// the disc's corner but farther apart, and the weld joined only one of them to it.
TEST(Set2D_Contact, AgreesWithTheUnionWithinTheWeldAndExactBeyond)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(2.0);
        for (const double dWelds : {0.0, 0.05, 0.5, 0.95, 1.5, 3.0, 10.0, 30.0, 1e3}) {
            for (const double dSign : {1.0, -1.0}) {
                const double dPoke = dSign * dWelds * dWeld;
                for (const Family& family : kFamilies) {
                    auto pPlace = DrawTurned(family.place(), where);
                    auto pReaching = DrawTurned(family.reaching(dPoke / where.dSize), where);
                    const bool bContact = Set2D::IsBoundaryIntersection(*pPlace, *pReaching);
                    const United united = Unite(*pPlace, *pReaching);
                    const United unitedTurned = Unite(*pReaching, *pPlace);
                    const int nUnion = united.nPlaces;
                    const int nUnionTurned = unitedTurned.nPlaces;
                    // The places overlap by less than the poke times 2 at unit size, and the union may lose what
                    // lies within the weld of both boundaries.
                    const double dBoth = pPlace->GetSize() + pReaching->GetSize();
                    const double dLength = pPlace->m_area.GetLength() + pReaching->m_area.GetLength();
                    const double dAllowed = dLength * dWeld + 2.0 * std::max(dPoke, 0.0) * where.dSize;
                    std::ostringstream what;
                    what << std::setprecision(17) << family.name << ", reaching in by " << dPoke << " ("
                         << dSign * dWelds << " welds), size " << where.dSize << ", turned "
                         << where.dTurn * 180.0 / kPi << " degrees, at (" << where.x << ", " << where.y
                         << "): the union " << nUnion << " places, turned " << nUnionTurned;
                    if (!bContact) {
                        EXPECT_TRUE(nUnion == 2 && nUnionTurned == 2) << "no contact, " << what.str();
                    }
                    if (std::fabs(dPoke) > 3.0 * dWeld) {
                        EXPECT_EQ(bContact, dPoke > 0.0) << what.str();
                    }
                    EXPECT_NEAR(united.dArea, dBoth, dAllowed) << what.str();
                    EXPECT_NEAR(unitedTurned.dArea, dBoth, dAllowed) << what.str();
                    Place2D place;
                    if (nUnion == 1) {
                        EXPECT_TRUE(place.Unite(*pPlace, *pReaching)) << what.str();
                    }
                }
            }
        }
    }
}

// A corner of two arcs one to ten welds into a disc where the disc's two arcs meet, 1e6 to 1e7 from the origin,
// turned, at sizes from 1 to 1e5: in either order the union holds both areas, the intersection none, and each
// difference its first operand's area, but for the corner's tip (below the poke times 2 at unit size) and what
// lies within the weld of the boundaries. Before, at the four placements listed first: the union with the disc
// first was the disc alone, three welds in; the corner's place less the disc was empty three welds in, and four
// welds in; the union with the disc first was the disc alone 4.1 welds in, where the corner's arc crossed the disc
// within the weld of the disc's corner and passed a hair more than the weld from it.
TEST(Set2D_Contact, ACornerOfArcsIntoADiscFarOutCombinesByTheAreas)
{
    SeededRandom random;
    std::vector<TurnedPlacement> placements{{10.0, kPi / 6.0, 1e7, -3e6},
                                            {17.737385994455678, kPi / 2.0, -6275946.6772648282, 1010438.2192952806},
                                            {29308.399559705769, kPi / 4.0, -3113270.3540055207, -1939003.5943982152},
                                            {66768.226108751944, kPi / 4.0, -1189491.6970530716, 960051.7409934866}};
    for (const double dTurn : {0.0, kPi / 6.0, kPi / 4.0, kPi / 2.0, random.Angle()}) {
        const double dOffset = std::pow(10.0, random.Uniform(6.0, 7.0));
        const double dWay = random.Angle();
        placements.push_back({std::pow(10.0, random.Uniform(0.0, 5.0)), dTurn, dOffset * std::cos(dWay),
                              dOffset * std::sin(dWay)});
    }
    const Family& family = kFamilies[std::size(kFamilies) - 1];
    for (const TurnedPlacement& where : placements) {
        const double dWeld = where.Weld(2.0);
        for (const double dWelds : {1.0, 2.0, 3.0, 3.5, 3.9, 4.0, 4.1, 5.0, 7.0, 10.0}) {
            const double dPoke = dWelds * dWeld;
            auto pDisc = DrawTurned(family.place(), where);
            auto pCorner = DrawTurned(family.reaching(dPoke / where.dSize), where);
            const double dDisc = pDisc->GetSize();
            const double dCorner = pCorner->GetSize();
            const double dAllowed = (pDisc->m_area.GetLength() + pCorner->m_area.GetLength()) * dWeld +
                                    2.0 * dPoke * where.dSize;
            const struct {
                const char* name;
                Place2D& a;
                Place2D& b;
                Set2D::EOperation op;
                double dArea;
            } cases[] = {{"disc | corner", *pDisc, *pCorner, Set2D::eOpUnion, dDisc + dCorner},
                         {"corner | disc", *pCorner, *pDisc, Set2D::eOpUnion, dDisc + dCorner},
                         {"disc & corner", *pDisc, *pCorner, Set2D::eOpIntersection, 0.0},
                         {"corner & disc", *pCorner, *pDisc, Set2D::eOpIntersection, 0.0},
                         {"disc - corner", *pDisc, *pCorner, Set2D::eOpDifference, dDisc},
                         {"corner - disc", *pCorner, *pDisc, Set2D::eOpDifference, dCorner}};
            for (const auto& c : cases) {
                const std::string what = std::string(c.name) + ", " + std::to_string(dWelds) + " welds in, " +
                                         where.Describe();
                Set2D result;
                ASSERT_TRUE(result.Combine(c.a, c.b, c.op)) << what;
                EXPECT_NEAR(result.GetSize(), c.dArea, dAllowed) << what;
            }
        }
    }
}

// A plate less a wedge whose sharp tip reaches between one and a few welds through the plate's side, the wedge's
// sides crossing the side less than the weld apart: one place without a hole, the plate less the tip, exactly
// (the tip's triangle in long double); the wedge less the plate is the wedge less the tip. Before, the tip cut off
// where the two crossings were welded into one point was a hole of no area in the plate.
TEST(Set2D_Contact, SharpCornerThroughASideLeavesNoHole)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(2.0);
        for (const double dHalfWidth : {0.05, 0.002}) {
            for (double dWelds = 1.05; dWelds <= 4.0; dWelds += 0.25) {
                const double e = dWelds * dWeld / where.dSize;
                auto pPlate = DrawTurned(Plate(), where);
                auto pWedge = DrawTurned({{-e, 0}, {1, -dHalfWidth}, {1, dHalfWidth}}, where);
                // The tip inside the plate: its height e, its base where the sides cross x = 0.
                const long double dTip = static_cast<long double>(e) * e * dHalfWidth / (1.0L + e);
                const long double dScale = static_cast<long double>(where.dSize) * where.dSize;
                const double dLength = pPlate->m_area.GetLength() + pWedge->m_area.GetLength();
                std::ostringstream what;
                what << std::setprecision(17) << "the wedge " << 2.0 * dHalfWidth << " wide reaching in by "
                     << dWelds << " welds, size " << where.dSize << ", turned " << where.dTurn * 180.0 / kPi
                     << " degrees, at (" << where.x << ", " << where.y << ")";
                const struct {
                    Place2D& a;
                    Place2D& b;
                    long double dExact;
                } cases[] = {
                    {*pPlate, *pWedge, (4.0L - dTip) * dScale},
                    {*pWedge, *pPlate, (static_cast<long double>(dHalfWidth) + e * dHalfWidth - dTip) * dScale}};
                for (const auto& c : cases) {
                    Set2D result;
                    ASSERT_TRUE(result.Combine(c.a, c.b, Set2D::eOpDifference)) << what.str();
                    ASSERT_EQ(result.GetCount(), 1) << what.str();
                    auto* pPlace = Place2D::Get2D(result.GetHead());
                    EXPECT_EQ(pPlace->m_area.GetLoopCount(), 0) << what.str();
                    EXPECT_NEAR(pPlace->GetSize(), static_cast<double>(c.dExact), dLength * dWeld) << what.str();
                }
            }
        }
    }
}


// A plate and a wedge whose sharp tip reaches through the plate's side so far that the wedge's two sides cross it
// about the weld apart, the wedge square to the side or slanted, in every operation and both orders, against the
// closed form: the tip's triangle inside the plate. Which crossings are welded into one point and which sides pass
// within the weld of a crossing are told from coordinates rounded at their magnitude, so the pokes step through
// the band where the crossings lie one weld apart. Before, far from the origin, where two crossings were welded
// the other side measured a rounding more than the weld from the point that stayed and was not cut there, and
// where they were not, that side held the first crossing and was cut there, not at its own: the union was the
// wedge or the plate alone, or empty, and the wedge less the plate empty.
TEST(Set2D_Contact, SharpCornerWhoseCrossingsLieAWeldApartCombinesByTheAreas)
{
    SeededRandom random;
    std::vector<TurnedPlacement> placements{{23049.8, kPi / 2.0, -829997.6, -6427679.2},
                                            {102.25831471360362, kPi / 4.0, -3424541.8513639225, -1606779.1694293541},
                                            {3.572006917879575, kPi / 6.0, 552310.72467464255, 959661.00278494693},
                                            {145.24997276581132, 2.7775, -2580734.4947715476, -6746328.0365685178},
                                            {1.0, 0.0}};
    for (const double dTurn : {0.0, kPi / 6.0, kPi / 4.0, kPi / 2.0, random.Angle()}) {
        const double dOffset = std::pow(10.0, random.Uniform(5.0, 7.0));
        const double dWay = random.Angle();
        placements.push_back({std::pow(10.0, random.Uniform(0.0, 5.0)), dTurn, dOffset * std::cos(dWay),
                              dOffset * std::sin(dWay)});
    }
    for (const TurnedPlacement& where : placements) {
        const double dWeld = where.Weld(2.0);
        // The wedge's far corners at x = 1, at y = dRise -+ dHalfWidth: square to the side, or slanted.
        for (const double dRise : {0.0, 0.8}) {
            for (const double dHalfWidth : {0.05, 0.02, 0.13}) {
                // The crossings with the side x = 0 lie 2 dHalfWidth e / (1 + e) apart, e the reach.
                for (int nStep = -10; nStep <= 10; ++nStep) {
                    const double dWelds = (1.0 + 0.002 * nStep) / (2.0 * dHalfWidth);
                    const double e = dWelds * dWeld / where.dSize;
                    auto pPlate = DrawTurned(Plate(), where);
                    auto pWedge = DrawTurned({{-e, 0}, {1, dRise - dHalfWidth}, {1, dRise + dHalfWidth}}, where);
                    const long double dScale = static_cast<long double>(where.dSize) * where.dSize;
                    const long double dTip = static_cast<long double>(e) * e * dHalfWidth / (1.0L + e) * dScale;
                    const long double dPlate = 4.0L * dScale;
                    const long double dWedge = (1.0L + e) * dHalfWidth * dScale;
                    const double dAllowed = (pPlate->m_area.GetLength() + pWedge->m_area.GetLength()) * dWeld;
                    const struct {
                        const char* name;
                        Place2D& a;
                        Place2D& b;
                        Set2D::EOperation op;
                        long double dExact;
                    } cases[] = {{"plate | wedge", *pPlate, *pWedge, Set2D::eOpUnion, dPlate + dWedge - dTip},
                                 {"wedge | plate", *pWedge, *pPlate, Set2D::eOpUnion, dPlate + dWedge - dTip},
                                 {"plate & wedge", *pPlate, *pWedge, Set2D::eOpIntersection, dTip},
                                 {"wedge & plate", *pWedge, *pPlate, Set2D::eOpIntersection, dTip},
                                 {"plate - wedge", *pPlate, *pWedge, Set2D::eOpDifference, dPlate - dTip},
                                 {"wedge - plate", *pWedge, *pPlate, Set2D::eOpDifference, dWedge - dTip}};
                    for (const auto& k : cases) {
                        std::ostringstream what;
                        what << std::setprecision(17) << k.name << ", the wedge " << 2.0 * dHalfWidth
                             << " wide, rising " << dRise << ", reaching in by " << dWelds << " welds, "
                             << where.Describe();
                        Set2D result;
                        ASSERT_TRUE(result.Combine(k.a, k.b, k.op)) << what.str();
                        EXPECT_NEAR(result.GetSize(), static_cast<double>(k.dExact), dAllowed) << what.str();
                        // Where the crossings are welded the union is pinched to a point there, and may be two
                        // places; no place of a result has a hole.
                        EXPECT_LE(result.GetCount(), k.op == Set2D::eOpUnion ? 2 : 1) << what.str();
                        for (POSITION pos = result.GetHeadPosition(); pos;) {
                            EXPECT_EQ(Place2D::Get2D(result.GetNext(pos))->m_area.GetLoopCount(), 0) << what.str();
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ZQ::test
