// Region operations when memory runs out: every allocation an operation makes is made to fail in turn, and each
// time the operation answers false, the result set holds what it held, the operands are as they were, nothing
// escapes and nothing leaks (the sanitizers' leak check). The cleanup on the way out must free what it holds
// without allocating: an allocation there that failed ended the program.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/support/AllocationFailure.h"

namespace ZQ::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

Corner Polar(double r, double deg, double k = 0.0)
{
    const double a = deg * kPi / 180.0;
    return {r * std::cos(a), r * std::sin(a), k};
}

void DrawLoop(MLineStrip& strip, const Loop& loop)
{
    DrawCurvedLoop(strip, loop, [](const Corner& c) { return Point2D(c.x, c.y); });
}

// The outer loop, then the holes.
void Draw(Place2D& place, const std::vector<Loop>& loops)
{
    DrawLoop(place.m_area, loops.front());
    for (size_t i = 1; i < loops.size(); ++i) {
        auto* pHole = new MLineStrip;
        DrawLoop(*pHole, loops[i]);
        place.m_area.AddLoop(pHole);
    }
}

Loop Square(double x0, double y0, double d) { return {{x0, y0}, {x0 + d, y0}, {x0 + d, y0 + d}, {x0, y0 + d}}; }

// Every loop's elements, their ends and curvatures, and the place's size: what a change to an operand shows in.
std::vector<double> Fingerprint(Place2D& place)
{
    std::vector<double> print{place.GetSize(), static_cast<double>(place.m_area.GetLoopCount())};
    for (int i = 0; i <= place.m_area.GetLoopCount(); ++i) {
        MLineStrip* pLoop = place.m_area.GetLoop(i);
        print.push_back(static_cast<double>(pLoop->GetCount()));
        for (POSITION pos = pLoop->GetHeadPosition(); pos;) {
            const MLine* pLine = pLoop->GetNext(pos);
            print.insert(print.end(), {pLine->GetP()->Get(0), pLine->GetP()->Get(1), pLine->GetQ()->Get(0),
                                       pLine->GetQ()->Get(1), pLine->GetCurvature()});
        }
    }
    return print;
}

// The set's places and their sizes.
std::vector<std::pair<const Place*, double>> Contents(Set2D& set)
{
    std::vector<std::pair<const Place*, double>> contents;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place* pPlace = set.GetNext(pos);
        contents.emplace_back(pPlace, Place2D::Get2D(pPlace)->GetSize());
    }
    return contents;
}

// The allocations failed: every one of the first kDense, then about kSparse more spread over the rest.
constexpr std::size_t kDense = 2000;
constexpr std::size_t kSparse = 100;

// Fails each chosen allocation of Combine(a, b, op) on a set that already holds a place. Combine either answers
// false with the set as it was, or, where the failed allocation had a way round it (a list freed without its
// table), answers what it answers when nothing fails.
void ExpectRefusedAtEveryAllocation(Place2D& a, Place2D& b, Set2D::EOperation op)
{
    const std::vector<double> printA = Fingerprint(a);
    const std::vector<double> printB = Fingerprint(b);
    Set2D result;
    auto* pHeld = new Place2D;
    Draw(*pHeld, {Square(-10, -10, 1)});
    result.AddTail(pHeld);
    const auto held = Contents(result);
    const auto Added = [&result]() {
        std::vector<double> sizes;
        while (result.GetCount() > 1) {
            Place* pPlace = result.RemoveTail();
            sizes.push_back(Place2D::Get2D(pPlace)->GetSize());
            delete pPlace;
        }
        return sizes;
    };

    AllocationFailure::Arm(0);
    ASSERT_TRUE(result.Combine(a, b, op));
    const std::size_t nAllocations = AllocationFailure::Disarm();
    const std::vector<double> answer = Added();
    ASSERT_FALSE(answer.empty());

    const std::size_t nStep = std::max<std::size_t>(1, (nAllocations - std::min(nAllocations, kDense)) / kSparse);
    std::size_t nRefused = 0;
    for (std::size_t k = 1; k <= nAllocations; k += k < kDense ? 1 : nStep) {
        bool bAnswer = false;
        bool bEscaped = false;
        AllocationFailure::Arm(k);
        try {
            bAnswer = result.Combine(a, b, op);
        } catch (...) {
            bEscaped = true;
        }
        AllocationFailure::Disarm();
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(nAllocations));
        ASSERT_TRUE(AllocationFailure::HasFailed());
        ASSERT_FALSE(bEscaped);
        ASSERT_EQ(Fingerprint(a), printA);
        ASSERT_EQ(Fingerprint(b), printB);
        if (bAnswer) {
            ASSERT_EQ(Added(), answer);
            continue;
        }
        ++nRefused;
        ASSERT_EQ(Contents(result), held);
    }
    EXPECT_GT(nRefused, 0u);
}

const Set2D::EOperation kOperations[] = {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference};

// A ring 1/2..1 of two half arcs from 45 degrees, and the quarter of its annulus from 45 to 135 degrees, whose
// arcs lie on the ring's circles.
TEST(Set2D_OutOfMemory, RingAndAQuarterOfItsAnnulus)
{
    Place2D ring;
    Place2D quarter;
    Draw(ring, {{Polar(1, 45, 1), Polar(1, 225, 1)}, {Polar(0.5, 45, -2), Polar(0.5, 225, -2)}});
    Draw(quarter, {{Polar(1, 45, 1), Polar(1, 135), Polar(0.5, 135, -2), Polar(0.5, 45)}});
    for (const Set2D::EOperation op : kOperations) {
        SCOPED_TRACE("operation " + std::to_string(op));
        ExpectRefusedAtEveryAllocation(ring, quarter, op);
    }
}

// Two overlapping squares, the first with a square hole that the second's corner reaches into, the second with a
// round hole.
TEST(Set2D_OutOfMemory, OverlappingSquaresWithHoles)
{
    Place2D a;
    Place2D b;
    Draw(a, {Square(0, 0, 4), {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
    Draw(b, {Square(2, 2, 4), {{4.5, 4, -2}, {3.5, 4, -2}}});
    for (const Set2D::EOperation op : kOperations) {
        SCOPED_TRACE("operation " + std::to_string(op));
        ExpectRefusedAtEveryAllocation(a, b, op);
    }
}

}  // namespace
}  // namespace ZQ::test
