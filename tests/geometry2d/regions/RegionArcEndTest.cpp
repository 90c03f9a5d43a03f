// The region operations where the other boundary comes near an arc's end along its circle: a point on the circle
// past the end lies as far from the arc as from that end, however small the angle it lies past it, and at large
// radii a small angle is many welds (docs/limits.md). Half discs and thin sectors with closed-form areas, turned,
// at sizes from 1 to 1e5 and far from the origin.
#include "generation/Generation.h"

#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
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

// The upper half of the unit disc: its arc from (1, 0) round to (-1, 0), its diameter back.
Loop HalfDisc() { return {{1, 0, 1}, {-1, 0}}; }

// Turned by 0 to 90 degrees at sizes 1e3 to 1e5, where the arc's angle tolerance (zTolerance) spans 1e-7 to 1e-5
// along its circle, one far from the origin, and a few drawn. Two drawn far out are kept: the probe that told a
// needle's turn at its tip, nearer its other side than the rounding of the coordinates, told it wrong there, and
// the sector, its loop turning no whole turn, was refused.
std::vector<TurnedPlacement> DrawPlacements(SeededRandom& random)
{
    std::vector<TurnedPlacement> placements{{1.0, 0.0},
                                            {1e3, kPi / 12.0},
                                            {1e3, kPi / 6.0},
                                            {1e4, kPi / 4.0, 1e4, 1e4},
                                            {1e5, 0.0},
                                            {1e5, kPi / 12.0},
                                            {1e5, kPi / 2.0},
                                            {1e4, kPi / 6.0, 1e7, -3e6},
                                            {21465.54995240541, -101.90474781441033 * kPi / 180.0,
                                             8829736.7046704516, -5133849.1380923176},
                                            {36682.09289338097, -62.855367343712857 * kPi / 180.0,
                                             9411175.3072690051, -1898214.2131970762}};
    for (int i = 0; i < 4; ++i) {
        const double dSize = std::pow(10.0, random.Uniform(3.0, 5.0));
        const double dOffset = random.Chance(0.5) ? std::pow(10.0, random.Uniform(0.0, 7.0)) : 0.0;
        placements.push_back({dSize, random.Angle(), dOffset, -random.Uniform(0.0, 1.0) * dOffset});
    }
    return placements;
}

// A sector of the unit circle from the angle -phi up to 0 beside the half disc: its arc runs on from where the half
// disc's arc begins, its side along the half disc's diameter. Both orders of union and difference have closed forms,
// from a sector 3 welds wide at its rim (a narrower one may vanish, ThinSectorCombinesByItsArea).
// Before, at sizes 1e4 and 1e5 with the sector's arc 1e-6 to 1e-5 long, the union was empty: the half disc's arc took
// the middle of the sector's arc, within its angle tolerance past its end, for a point of itself, and the sector's arc,
// running along it the other way, went; the loop left open was lost.
TEST(Set2D_ArcEnd, ThinSectorOnFromAnArcsEnd)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(1.0);
        for (const double dArc : {3.0 * dWeld, 10.0 * dWeld, 30.0 * dWeld, 100.0 * dWeld, 300.0 * dWeld, 1e3 * dWeld,
                                  1e-4 * where.dSize}) {
            const double phi = dArc / where.dSize;
            auto pHalf = DrawTurned(HalfDisc(), where);
            auto pSector = DrawTurned({{0, 0}, {std::cos(phi), -std::sin(phi), 1}, {1, 0}}, where);
            const long double dScale = static_cast<long double>(where.dSize) * where.dSize;
            const double dHalf = static_cast<double>(kPi / 2.0L * dScale);
            const double dSector = static_cast<double>(phi / 2.0L * dScale);
            const double dAllowed = (pHalf->m_area.GetLength() + pSector->m_area.GetLength()) * dWeld;
            const struct {
                Place2D& a;
                Place2D& b;
                Set2D::EOperation op;
                double dExact;
            } cases[] = {{*pHalf, *pSector, Set2D::eOpUnion, dHalf + dSector},
                         {*pSector, *pHalf, Set2D::eOpUnion, dHalf + dSector},
                         {*pHalf, *pSector, Set2D::eOpDifference, dHalf},
                         {*pSector, *pHalf, Set2D::eOpDifference, dSector}};
            for (const auto& c : cases) {
                std::ostringstream what;
                what << std::setprecision(17) << "the sector's arc " << dArc << " long, operation " << c.op
                     << (&c.a == pHalf.get() ? ", half disc first, " : ", sector first, ") << where.Describe();
                Set2D result;
                ASSERT_TRUE(result.Combine(c.a, c.b, c.op)) << what.str();
                EXPECT_EQ(result.GetCount(), 1) << what.str();
                EXPECT_NEAR(result.GetSize(), c.dExact, dAllowed) << what.str();
            }
        }
    }
}

// A sector of the unit circle from the angle -phi up to 0, its rim so many welds wide, combined with itself, with
// the disc of radius 2 about its tip and with a plate that holds it, both orders, by closed-form areas. A sector
// narrower than two welds at its rim encloses no more than its length times half the weld and may vanish. Before,
// far from the origin a sector under about 30 welds wide was refused (Combine false): its sides run back on each
// other within the rounding of their directions, and the turn at its tip was told from two elements that met at
// no point, or (at a weld or two) every corner was taken for a fold; one 3 to 20 welds wide, anywhere, came out
// empty united with itself, a probe eight welds beside its sides landing outside it; and where the weld brought
// its rim's ends nearer than an arc can be, the rim threw.
TEST(Set2D_ArcEnd, ThinSectorCombinesByItsArea)
{
    SeededRandom random;
    std::vector<TurnedPlacement> placements = DrawPlacements(random);
    placements.push_back({95855.0, 0.3, 3.6e6, -3.2e6});
    placements.push_back({1e5, 1.2, 1e7, 1e7});
    placements.push_back({1.0, 0.7, 1e6, -1e6});
    const Loop disc{{2, 0, 0.5}, {-2, 0, 0.5}};
    const Loop plate{{-0.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {-0.5, 0.5}};
    for (const TurnedPlacement& where : placements) {
        const double dWeld = where.Weld(2.0);
        const long double dScale = static_cast<long double>(where.dSize) * where.dSize;
        auto pDisc = DrawTurned(disc, where);
        auto pPlate = DrawTurned(plate, where);
        for (const double dWelds : {1.0, 2.0, 3.0, 5.0, 10.0, 20.0, 30.0, 100.0}) {
            const double phi = dWelds * dWeld / where.dSize;
            auto pSector = DrawTurned({{0, 0}, {std::cos(phi), -std::sin(phi), 1}, {1, 0}}, where);
            const double dSector = static_cast<double>(phi / 2.0L * dScale);
            for (auto* pOther : {pSector.get(), pDisc.get(), pPlate.get()}) {
                const double dOther = pOther == pSector.get() ? dSector
                                      : pOther == pDisc.get() ? static_cast<double>(4.0L * kPi * dScale)
                                                              : static_cast<double>(2.0L * dScale);
                const double dAllowed = (pSector->m_area.GetLength() + pOther->m_area.GetLength()) * dWeld;
                const struct {
                    Place2D& a;
                    Place2D& b;
                    Set2D::EOperation op;
                    double dExact;
                } cases[] = {{*pSector, *pOther, Set2D::eOpUnion, dOther},
                             {*pOther, *pSector, Set2D::eOpUnion, dOther},
                             {*pSector, *pOther, Set2D::eOpIntersection, dSector},
                             {*pOther, *pSector, Set2D::eOpIntersection, dSector},
                             {*pSector, *pOther, Set2D::eOpDifference, 0.0},
                             {*pOther, *pSector, Set2D::eOpDifference, dOther - dSector}};
                for (const auto& c : cases) {
                    std::ostringstream what;
                    what << std::setprecision(17) << "the rim " << dWelds << " welds wide, operation " << c.op
                         << (&c.a == pSector.get() ? ", sector first, " : ", sector second, ")
                         << (pOther == pSector.get() ? "with itself, " : pOther == pDisc.get() ? "with the disc, "
                                                                                               : "with the plate, ")
                         << where.Describe();
                    Set2D result;
                    ASSERT_TRUE(result.Combine(c.a, c.b, c.op)) << what.str();
                    EXPECT_NEAR(result.GetSize(), c.dExact, dAllowed) << what.str();
                    // A sector wider than two welds keeps a place of its own.
                    if (c.dExact == dSector && dWelds > 2.0) {
                        EXPECT_EQ(result.GetCount(), 1) << what.str();
                    }
                }
            }
        }
    }
}

// A corner on the circle past the half disc's arc, phi beyond its end, pointing away: it lies phi times the radius
// from the half disc, so beyond a few welds the two do not meet and unite into two places. Before, at sizes 1e3
// and 1e5 turned 15 degrees, a corner five welds past the end met the arc (its distance measured to the circle,
// its angle within the arc's angle tolerance), though the union was two places.
TEST(Set2D_ArcEnd, CornerOnTheCirclePastAnArcsEndMeetsItOnlyWithinTheWeld)
{
    SeededRandom random;
    for (const TurnedPlacement& where : DrawPlacements(random)) {
        const double dWeld = where.Weld(2.0);
        for (const double dWelds : {5.0, 30.0, 1e3}) {
            const double phi = dWelds * dWeld / where.dSize;
            auto pHalf = DrawTurned(HalfDisc(), where);
            auto pCorner = DrawTurned({{std::cos(phi), -std::sin(phi)}, {2, -1}, {2, -0.5}}, where);
            std::ostringstream what;
            what << std::setprecision(17) << "the corner " << dWelds << " welds past the arc's end, "
                 << where.Describe();
            EXPECT_FALSE(Set2D::IsBoundaryIntersection(*pHalf, *pCorner)) << what.str();
            const double dBoth = pHalf->GetSize() + pCorner->GetSize();
            const double dAllowed = (pHalf->m_area.GetLength() + pCorner->m_area.GetLength()) * dWeld;
            for (const bool bHalfFirst : {true, false}) {
                Set2D result;
                ASSERT_TRUE(result.Combine(bHalfFirst ? *pHalf : *pCorner, bHalfFirst ? *pCorner : *pHalf,
                                           Set2D::eOpUnion))
                    << what.str();
                EXPECT_EQ(result.GetCount(), 2) << what.str();
                EXPECT_NEAR(result.GetSize(), dBoth, dAllowed) << what.str();
            }
        }
    }
}

}  // namespace
}  // namespace ZQ::test
