// Regions whose boundaries hold arcs on one circle, at sizes where the arcs' ends computed on the circle lie a few
// roundings off each other: a ring with a quarter of its annulus, and gears against their root, tip and middle
// circles. Every operation, both orders, answers the closed-form result, in bounded work: a piece cut off an arc
// within the rounding of its end once came out as the whole arc again, cut again without end.
#include "generation/Generation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"

namespace ZQ::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A corner at a radius and a polar angle (degrees, turned by the drawing's turn), and the curvature of the side
// from it to the next corner (0: straight).
struct PolarCorner {
    double r;
    double deg;
    double k = 0.0;
};
using PolarLoop = std::vector<PolarCorner>;

// The loop drawn as area's outer loop, or added as a hole.
void Draw(Area& area, const PolarLoop& loop, double dTurn, bool bHole = false)
{
    auto* pHole = bHole ? new MLineStrip : nullptr;
    MLineStrip& strip = bHole ? *pHole : static_cast<MLineStrip&>(area);
    DrawCurvedLoop(strip, loop, [dTurn](const PolarCorner& c) {
        const double a = (c.deg + dTurn) * kPi / 180.0;
        return Point2D(c.r * std::cos(a), c.r * std::sin(a));
    });
    if (bHole)
        area.AddLoop(pHole);
}

// A circle of two half arcs from the given angle.
PolarLoop Circle(double r, double dFrom) { return {{r, dFrom, 1 / r}, {r, dFrom + 180, 1 / r}}; }

// n teeth between the root and tip circles, each tooth and each gap half a step wide, the first gap from dFrom.
PolarLoop Gear(int n, double dRoot, double dTip, double dFrom)
{
    PolarLoop loop;
    const double dStep = 360.0 / n;
    for (int i = 0; i < n; ++i) {
        const double a = dFrom + i * dStep;
        loop.push_back({dRoot, a, 1 / dRoot});
        loop.push_back({dRoot, a + dStep / 2});
        loop.push_back({dTip, a + dStep / 2, 1 / dTip});
        loop.push_back({dTip, a + dStep});
    }
    return loop;
}

// An operation's expected result: its count of places and their area.
struct Result {
    int nPlaces;
    double dArea;
};

// What every operation of a and b answers, in this order: union, intersection, a - b, b - a.
struct Expected {
    Result results[4];
};

void ExpectAnswers(const Place2D& a, const Place2D& b, const Expected& expected, double dScale)
{
    const struct {
        const char* name;
        const Place2D* first;
        const Place2D* second;
        Set2D::EOperation op;
        const Result* pResult;
    } runs[] = {
        {"union", &a, &b, Set2D::eOpUnion, &expected.results[0]},
        {"union, second first", &b, &a, Set2D::eOpUnion, &expected.results[0]},
        {"intersection", &a, &b, Set2D::eOpIntersection, &expected.results[1]},
        {"intersection, second first", &b, &a, Set2D::eOpIntersection, &expected.results[1]},
        {"difference", &a, &b, Set2D::eOpDifference, &expected.results[2]},
        {"difference, second first", &b, &a, Set2D::eOpDifference, &expected.results[3]},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Set2D result;
        ASSERT_TRUE(result.Combine(const_cast<Place2D&>(*run.first), const_cast<Place2D&>(*run.second), run.op));
        EXPECT_EQ(result.GetCount(), run.pResult->nPlaces);
        EXPECT_NEAR(result.GetSize(), run.pResult->dArea * dScale * dScale, 1e-9 * dScale * dScale);
    }
}

// A ring R/2..R of two half arcs from 45 degrees, and the quarter of its annulus from 45 to 135 degrees: the
// quarter's arcs lie on the ring's circles and share the ring's joints at 45 degrees.
TEST(Set2D_ArcsOnOneCircle, RingAndAQuarterOfItsAnnulus)
{
    const double dRing = 0.75 * kPi;
    const double dQuarter = dRing / 4;
    for (const double dSize : {1.0, 1e3, 1e5}) {
        for (const double dTurn : {0.0, 30.0, 90.0}) {
            SCOPED_TRACE("size " + std::to_string(dSize) + ", turned " + std::to_string(dTurn));
            Place2D ring;
            Place2D quarter;
            Draw(ring.m_area, Circle(dSize, 45), dTurn);
            Draw(ring.m_area, {{dSize / 2, 45, -2 / dSize}, {dSize / 2, 225, -2 / dSize}}, dTurn, true);
            Draw(quarter.m_area, {{dSize, 45, 1 / dSize}, {dSize, 135}, {dSize / 2, 135, -2 / dSize}, {dSize / 2, 45}},
                 dTurn);
            ExpectAnswers(ring, quarter, {{{1, dRing}, {1, dQuarter}, {1, dRing - dQuarter}, {0, 0.0}}}, 1.0 * dSize);
        }
    }
}

// Gears against circles through their roots, their tips and between: the gear's arcs on the circle are cut where
// the circle's joints lie, a rounding off the gear's own.
TEST(Set2D_ArcsOnOneCircle, GearsAgainstTheirCircles)
{
    struct Case {
        int nTeeth;
        double dSize;
        double dTurn;
        double dCircleFrom;  // where the circle's half arcs join, from the gear's first gap
    };
    const Case cases[] = {
        {12, 1.0, 0, 0},  {12, 1e5, 0, 0},  {12, 1e5, 0, 7},  {12, 1e5, 45, 7}, {60, 1e4, 45, 0},
        {60, 1e5, 0, 45}, {60, 1e5, 45, 0}, {60, 1e5, 0, 90}, {60, 1e3, 30, 7},
    };
    const double dRoot = 0.8;
    const double dTip = 1.0;
    const double dMiddle = 0.9;
    const double dRootDisc = kPi * dRoot * dRoot;
    const double dTipDisc = kPi * dTip * dTip;
    const double dMiddleDisc = kPi * dMiddle * dMiddle;
    const double dGear = dRootDisc + (dTipDisc - dRootDisc) / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTeeth) + " teeth, size " + std::to_string(c.dSize) + ", turned " +
                     std::to_string(c.dTurn) + ", circle from " + std::to_string(c.dCircleFrom));
        const int n = c.nTeeth;
        Place2D gear;
        Draw(gear.m_area, Gear(n, dRoot * c.dSize, dTip * c.dSize, 0), c.dTurn);
        for (const double dRadius : {dRoot, dTip, dMiddle}) {
            SCOPED_TRACE("circle " + std::to_string(dRadius));
            Place2D circle;
            Draw(circle.m_area, Circle(dRadius * c.dSize, c.dCircleFrom), c.dTurn);
            Expected expected{};
            if (dRadius == dRoot)
                expected = {{{1, dGear}, {1, dRootDisc}, {n, dGear - dRootDisc}, {0, 0.0}}};
            else if (dRadius == dTip)
                expected = {{{1, dTipDisc}, {1, dGear}, {0, 0.0}, {n, dTipDisc - dGear}}};
            else
                expected = {{{1, dGear + (dMiddleDisc - dRootDisc) / 2},
                             {1, dRootDisc + (dMiddleDisc - dRootDisc) / 2},
                             {n, (dTipDisc - dMiddleDisc) / 2},
                             {n, (dMiddleDisc - dRootDisc) / 2}}};
            ExpectAnswers(gear, circle, expected, c.dSize);
        }
    }
}

}  // namespace
}  // namespace ZQ::test
