// Regions drawn at sizes from 1e-6 to 1e150 and moved up to 1e12 from the origin: the union, intersection and
// difference of two areas, and the size of an area, are the exact answers scaled. Far from unit size the
// coordinates are rounded far more coarsely than the absolute tolerances, yet overlapping regions still overlap,
// edges they share are still shared, a corner on an edge stays on it, and nothing crashes.
#include "generation/Generation.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "tests/geometry2d/Placement.h"

namespace ZQ::test {
namespace {

// How far an area computed at the placement may lie from the exact one: each corner within a crossing's rounding
// of the coordinates (32 times the machine epsilon of the largest, about 10 units of the drawing out), moved along
// a boundary of the drawings' length (at most 100 units).
double AreaRounding(const Placement& where)
{
    const double dMagnitude = std::fabs(where.dOffset) + 10.0 * where.dSize;
    return 100.0 * where.dSize * 32.0 * DBL_EPSILON * dMagnitude + 1e-12 * where.dSize * where.dSize;
}

// Sizes about the origin, up to 1e150, and drawings far from it.
const Placement kUnit{"Unit", 1.0, 0.0};
const std::vector<Placement> kPlacements = {
    kUnit,
    {"Size1em6", 1e-6, 0.0},
    {"Size1e2", 1e2, 0.0},
    {"Size1e3", 1e3, 0.0},
    {"Size1e6", 1e6, 0.0},
    {"Size3p2e6", 3.2e6, 0.0},
    {"Size3p2e7", 3.16227766016837933e7, 0.0},
    {"Size1e9", 1e9, 0.0},
    {"Size1e12", 1e12, 0.0},
    {"Size1e15", 1e15, 0.0},
    {"Size1e16", 1e16, 0.0},
    {"Size1e50", 1e50, 0.0},
    {"Size1e150", 1e150, 0.0},
    {"Offset1e6", 1.0, 1e6},
    {"OffsetMinus1e6", 1.0, -1e6},
    {"Offset1e9", 1.0, 1e9},
    {"OffsetMinus1e9", 1.0, -1e9},
    {"Offset1e12", 1.0, 1e12},
    {"OffsetMinus1e12", 1.0, -1e12},
    {"Size1e3Offset1e12", 1e3, 1e12},
};

using Corners = std::vector<std::pair<double, double>>;

// The rectangle [x0, x1] x [y0, y1] counter-clockwise (clockwise with bCw), turned about the origin by dAngle: the
// turned corners are rounded, and so are the points where turned edges meet.
Corners Rect(double x0, double y0, double x1, double y1, double dAngle = 0.0, bool bCw = false)
{
    Corners corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (bCw)
        std::swap(corners[1], corners[3]);
    const double c = std::cos(dAngle);
    const double s = std::sin(dAngle);
    for (auto& [x, y] : corners)
        std::tie(x, y) = std::pair(c * x - s * y, s * x + c * y);
    return corners;
}

constexpr double kTurn = 0.5;

// A new loop through the placed corners: straight, or with dCurvature (at unit size) arcs from corner to corner.
MLineStrip* PlacedLoop(const Corners& corners, const Placement& where, double dCurvature = 0.0)
{
    auto* pLoop = new MLineStrip;
    const double dPlaced = dCurvature / where.dSize;
    for (const auto& [x, y] : corners) {
        if (dCurvature != 0.0 && !pLoop->IsEmptyStrip())
            pLoop->AddArc(where.At(x), where.At(y), dPlaced);
        else
            pLoop->AddPoint(Point2D(where.At(x), where.At(y)), MLine::eTypeLine);
    }
    if (dCurvature != 0.0)
        pLoop->CloseLoopArc(dPlaced);
    else
        pLoop->CloseLoop(false);
    return pLoop;
}

// An area place on the placed corners, with the placed holes.
std::unique_ptr<Place2D> PlacedArea(const Corners& outer, const std::vector<Corners>& holes, const Placement& where,
                                    double dCurvature = 0.0)
{
    auto pPlace = std::make_unique<Place2D>();
    std::unique_ptr<MLineStrip> pOuter(PlacedLoop(outer, where, dCurvature));
    pPlace->m_area.Replicate(*pOuter, nullptr, false);
    pOuter->ClearAll();
    for (const Corners& hole : holes)
        pPlace->m_area.AddLoop(PlacedLoop(hole, where));
    return pPlace;
}

// Two regions and the exact answers at unit size: the size of the first, and of each operation the count of
// places and their total area.
struct Pair {
    const char* name;
    Corners a;
    std::vector<Corners> holes;  // of a
    Corners b;
    double dSizeA;
    int nPlaces[3];  // union, intersection, difference
    double dArea[3];
    double dCurvature = 0.0;  // of every edge of both, at unit size
};

constexpr double kPi = 3.14159265358979323846;

const Pair kPairs[] = {
    // Each square overlaps a quarter of the other.
    {"TurnedSquaresOverlapping", Rect(0, 0, 2, 2, kTurn), {}, Rect(1, 1, 3, 3, kTurn), 4, {1, 1, 1}, {7, 1, 3}},
    {"TurnedSquaresSideBySide", Rect(0, 0, 2, 2, kTurn), {}, Rect(2, 0, 4, 2, kTurn), 4, {1, 0, 1}, {8, 0, 4}},
    // The corner of the second on the first's edge is rounded off it.
    {"TurnedSquaresSharingHalfASide", Rect(0, 0, 2, 2, kTurn), {}, Rect(2, 1, 3, 3, kTurn), 4, {1, 0, 1}, {6, 0, 4}},
    {"TurnedSquaresEqual", Rect(0, 0, 2, 2, kTurn), {}, Rect(0, 0, 2, 2, kTurn, true), 4, {1, 1, 0}, {4, 4, 0}},
    // A corner of the triangle on an edge of the square: the regions touch there only.
    {"TriangleCornerOnASquaresEdge", Rect(0, 0, 2, 2), {}, {{2, 1}, {4, 0}, {4, 2}}, 4, {2, 0, 1}, {6, 0, 4}},
    {"RingAndSquareOverItsHole", Rect(0, 0, 10, 10), {Rect(4, 4, 6, 6, 0.0, true)}, Rect(3, 3, 7, 7), 96,
     {1, 1, 1}, {100, 12, 84}},
    // Two half circles each: the arc that closes a loop ends where the first began.
    {"DiscAndItself", {{1, 0}, {-1, 0}}, {}, {{1, 0}, {-1, 0}}, kPi, {1, 1, 0}, {kPi, kPi, 0}, 1.0},
};

// A radius of 1e10 or more is straight: no arcs to draw the pair with.
bool IsDrawable(const Pair& pair, const Placement& where)
{
    return pair.dCurvature == 0.0 || !MArc::IsFlatCurvature(pair.dCurvature / where.dSize);
}

class Set2D_CombineAtScale : public ::testing::TestWithParam<Placement> {
protected:
    // Each pair's answer to the operation at the placement is the exact one, the areas scaled.
    static void ExpectExactAnswers(Set2D::EOperation op)
    {
        const Placement& where = GetParam();
        for (const Pair& pair : kPairs) {
            if (!IsDrawable(pair, where))
                continue;
            SCOPED_TRACE(pair.name);
            auto pA = PlacedArea(pair.a, pair.holes, where, pair.dCurvature);
            auto pB = PlacedArea(pair.b, {}, where, pair.dCurvature);
            Set2D result;
            ASSERT_TRUE(result.Combine(*pA, *pB, op));
            EXPECT_EQ(result.GetCount(), pair.nPlaces[op]);
            EXPECT_NEAR(result.GetSize(), pair.dArea[op] * where.dSize * where.dSize, AreaRounding(where));
        }
    }
};

TEST_P(Set2D_CombineAtScale, Union) { ExpectExactAnswers(Set2D::eOpUnion); }
TEST_P(Set2D_CombineAtScale, Intersection) { ExpectExactAnswers(Set2D::eOpIntersection); }
TEST_P(Set2D_CombineAtScale, Difference) { ExpectExactAnswers(Set2D::eOpDifference); }

INSTANTIATE_TEST_SUITE_P(Placements, Set2D_CombineAtScale, ::testing::ValuesIn(kPlacements), NameOf);

class Place2D_SizeAtScale : public ::testing::TestWithParam<Placement> {};

TEST_P(Place2D_SizeAtScale, IsTheUnitSizeScaled)
{
    const Placement& where = GetParam();
    for (const Pair& pair : kPairs) {
        if (!IsDrawable(pair, where))
            continue;
        SCOPED_TRACE(pair.name);
        EXPECT_NEAR(PlacedArea(pair.a, pair.holes, where, pair.dCurvature)->GetSize(),
                    pair.dSizeA * where.dSize * where.dSize,
                    AreaRounding(where));
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, Place2D_SizeAtScale, ::testing::ValuesIn(kPlacements), NameOf);

// Beyond the largest valid coordinate, or with one that is no number, there is no rounding to combine within.
TEST(Set2D_CombineBeyondTheRange, RefusesCoordinatesPastTheLargestValidOne)
{
    for (const double dBad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e307}) {
        SCOPED_TRACE(dBad);
        auto pA = PlacedArea(Rect(0, 0, 2, 2), {}, kUnit);
        auto pB = PlacedArea({{2, 1}, {dBad, 0}, {4, 2}}, {}, kUnit);
        Set2D result;
        EXPECT_FALSE(result.Combine(*pA, *pB, Set2D::eOpUnion));
        EXPECT_TRUE(result.IsEmpty());
    }
}

// Two segments end within the gap of each other: the ends become one point where the gap lies within the weld
// tolerance, 1e-8, or within the rounding of the coordinates where that is coarser (32 machine epsilons of them).
TEST(Set1D_WeldAtScale, EndsWithinTheRoundingOfTheirCoordinatesBecomeOnePoint)
{
    struct Case {
        const char* name;
        double dAt;
        double dGap;
        bool bWelded;
    };
    const Case cases[] = {
        {"UnitWithinTheTolerance", 1, 9e-9, true},
        {"UnitBeyondIt", 1, 1.1e-8, false},
        {"At1e6WithinTheTolerance", 1e6, 9e-9, true},
        {"At1e6BeyondIt", 1e6, 4e-8, false},
        {"At1e9WithinTheRounding", 1e9, 4e-6, true},
        {"At1e9BeyondIt", 1e9, 1e-5, false},
        {"At1e15WithinTheRounding", 1e15, 4.0, true},
        {"At1e15BeyondIt", 1e15, 10.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set1D set;
        auto* pFirst = new Place1D(eLineElemStraight, c.dAt - 1, c.dAt, c.dAt, c.dAt);
        auto* pSecond = new Place1D(eLineElemStraight, c.dAt + c.dGap, c.dAt, c.dAt + 1, c.dAt);
        set.AddTail(pFirst);
        set.AddTail(pSecond);
        set.MakeValid();
        EXPECT_EQ(pSecond->Ln().GetP() == pFirst->Ln().GetQ(), c.bWelded);
    }
}

// A set whose points all lie on one spot far from the origin: the weld's grid still has a cell for it.
TEST(Set1D_WeldAtScale, PointsOnOneSpotFarOutAreWelded)
{
    for (const double dAt : {2e16, 1e150, 1e306}) {
        SCOPED_TRACE(dAt);
        Set1D set;
        set.AddTail(new Place0D(Point2D(dAt, dAt / 2)));
        set.AddTail(new Place0D(Point2D(dAt, dAt / 2)));
        set.MakeValid();
        EXPECT_EQ(set.GetCount(), 1);
    }
}

}  // namespace
}  // namespace ZQ::test
