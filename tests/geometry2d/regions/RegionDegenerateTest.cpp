// Region operations on operands a user may well give: a corner given twice, an arc of no length, arcs cut a hair
// from where they meet, and regions too large for their areas to be numbers. Each answer is a result checked
// against its exact area worked out by hand, or false; never an exception.
#include "generation/Generation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/geometry2d/Placement.h"

namespace ZQ::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The loop drawn at the placement as the outer loop of area.
void Draw(Area& area, const Loop& loop, const Placement& where)
{
    DrawCurvedLoop(area, loop, [&where](const Corner& c) { return Point2D(where.At(c.x), where.At(c.y)); },
                   where.dSize);
}

// What an operation answered: whether it succeeded, its places and their area, or the exception it let out.
struct Answer {
    bool bDone = false;
    int nPlaces = 0;
    double dArea = 0.0;
    std::string thrown;
};

Answer Combine(const Loop& a, const Loop& b, Set2D::EOperation op, const Placement& where)
{
    Place2D placeA;
    Place2D placeB;
    Draw(placeA.m_area, a, where);
    Draw(placeB.m_area, b, where);
    Answer answer;
    Set2D result;
    try {
        answer.bDone = result.Combine(placeA, placeB, op);
    } catch (GeometryException* pException) {
        answer.thrown = static_cast<LPCTSTR>(pException->GetMessage());
        pException->Delete();
    }
    answer.nPlaces = result.GetCount();
    answer.dArea = result.GetSize();
    return answer;
}

const char* const kOperations[] = {"union", "intersection", "difference"};

// Two regions and the exact answers at unit size: of each operation the count of places and their total area.
struct Case {
    const char* name;
    Loop a;
    Loop b;
    int nPlaces[3];  // union, intersection, difference
    double dArea[3];
};

// Every operation on the case at the placement answers its exact result, scaled, within dRelTol of the areas.
void ExpectExactAnswers(const Case& c, const Placement& where, double dRelTol = 1e-9)
{
    SCOPED_TRACE(c.name);
    for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
        SCOPED_TRACE(kOperations[op]);
        const Answer answer = Combine(c.a, c.b, op, where);
        EXPECT_EQ(answer.thrown, "");
        EXPECT_TRUE(answer.bDone);
        EXPECT_EQ(answer.nPlaces, c.nPlaces[op]);
        const double dScale = where.dSize * where.dSize;
        EXPECT_NEAR(answer.dArea, c.dArea[op] * dScale, dRelTol * 8.0 * dScale);
    }
}

const Placement kUnit{"Unit", 1.0, 0.0};

// The squares [0, 2]^2 and [1, 3]^2 overlap by a quarter of each; [2, 4] x [0, 2] lies beside the first.
const Loop kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Loop kSquareUpRight = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const Loop kSquareRight = {{2, 0}, {4, 0}, {4, 2}, {2, 2}};

// The right half plane's square [0, 3] x [-3, 3], which takes half of the unit disc.
const Loop kRightHalf = {{0, -3}, {3, -3}, {3, 3}, {0, 3}};

// A side of no length bounds nothing, wherever it lies and however many there are: the answers are those of the
// loop without it.
TEST(Set2D_SideOfNoLength, BoundsNothing)
{
    const Case cases[] = {
        {"CornerGivenTwice", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, kSquareUpRight, {1, 1, 1}, {7, 1, 3}},
        {"FirstCornerGivenAgainLast", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, kSquareUpRight, {1, 1, 1},
         {7, 1, 3}},
        {"CornerInsideTheOtherGivenThrice", {{0, 0}, {2, 0}, {2, 2}, {2, 2}, {2, 2}, {0, 2}}, kSquareUpRight,
         {1, 1, 1}, {7, 1, 3}},
        {"EveryCornerTwice", {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 2}}, kSquareUpRight,
         {1, 1, 1}, {7, 1, 3}},
        {"BothOperands", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, {{1, 1}, {3, 1}, {3, 3}, {3, 3}, {1, 3}},
         {1, 1, 1}, {7, 1, 3}},
        {"CornerOnTheSharedSideGivenTwice", {{0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}}, kSquareRight, {1, 0, 1},
         {8, 0, 4}},
        {"ArcOfNoLengthAtACorner", {{0, 0}, {2, 0, 1}, {2, 0}, {2, 2}, {0, 2}}, kSquareUpRight, {1, 1, 1},
         {7, 1, 3}},
        {"DiscWithAJointGivenTwice", {{1, 0}, {1, 0, 1}, {-1, 0, 1}}, kRightHalf, {1, 1, 1},
         {18 + kPi / 2, kPi / 2, kPi / 2}},
    };
    for (const Case& c : cases)
        ExpectExactAnswers(c, kUnit);
}

// Each corner given twice more makes no more regions: one intersection, whatever the count.
TEST(Set2D_SideOfNoLength, RepeatsMakeNoRegions)
{
    for (const int nRepeats : {1, 4, 16}) {
        SCOPED_TRACE(nRepeats);
        Loop repeated;
        for (const Corner& c : kSquare)
            repeated.insert(repeated.end(), static_cast<size_t>(nRepeats) + 1, c);
        ExpectExactAnswers({"Repeated", repeated, kSquareUpRight, {1, 1, 1}, {7, 1, 3}}, kUnit);
    }
}

// A region and its copy moved by less than the weld: the pieces between the two boundaries weld into loops that go
// out and back, or into points, and such a loop bounds no region. The union and the intersection are the region
// (within the move), the differences empty, never places of no area. Moved 1.6e-9, the copy's lower side is cut
// at the region's corners and runs along the region's side, which lies inside the copy: the union lost both.
TEST(Set2D_SideOfNoLength, CopyMovedLessThanTheWeldMakesNoEmptyPlaces)
{
    const Loop quadrilateral = {{0.715, 0.582}, {0.769, 0.330}, {0.024, -0.008}, {0, 0.079}};
    const double dArea = 0.1401345;
    for (const double dMove : {5e-10, 1e-9, 1.6e-9, -1.6e-9, 3e-9, 9e-9}) {
        SCOPED_TRACE(dMove);
        Loop moved = quadrilateral;
        for (Corner& c : moved)
            c.x += dMove;
        for (const Placement& where : {kUnit, Placement{"Offset600", 1.0, 600.0}}) {
            SCOPED_TRACE(where.name);
            ExpectExactAnswers({"Moved", quadrilateral, moved, {1, 1, 0}, {dArea, dArea, 0}}, where);
            ExpectExactAnswers({"MovedSecond", moved, quadrilateral, {1, 1, 0}, {dArea, dArea, 0}}, where);
        }
    }
}

// Sizes and places where the operands' tolerance is the rounding of their coordinates (from 1e4) and where it is
// not.
const Placement kPlacements[] = {
    kUnit, {"Offset1e4", 1.0, 1e4}, {"Size1e4", 1e4, 0.0}, {"Offset1e6", 1.0, 1e6}, {"Size1e9", 1e9, 0.0},
};

// An arc of no length in an operand that shares a side with the other: the along-a-side check passes over it.
TEST(Set2D_NoException, ArcOfNoLengthWhereTheOperandsShareASide)
{
    const Loop withArc = {{0, 0}, {2, 0}, {2, 2, 1}, {2, 2}, {0, 2}};
    for (const Placement& where : kPlacements) {
        SCOPED_TRACE(where.name);
        ExpectExactAnswers({"ArcAtASharedCorner", withArc, kSquareRight, {1, 0, 1}, {8, 0, 4}}, where);
        ExpectExactAnswers({"ArcAtASharedCornerSecond", kSquareRight, withArc, {1, 0, 1}, {8, 0, 4}}, where);
    }
}

// A point's place in an area with an arc of no length: the arc is no boundary.
TEST(Area_LocationRounded, ArcOfNoLengthIsNoBoundary)
{
    const Loop withArc = {{0, 0}, {2, 0}, {2, 2, 1}, {2, 2}, {0, 2}};
    struct Probe {
        double x;
        double y;
        MLineStrip::ELocn eWhere;
    };
    const Probe probes[] = {
        {1, 1, MLineStrip::eLocnInside},
        {3, 1, MLineStrip::eLocnOutside},
        {2, 1, MLineStrip::eLocnOnElement},
        {1, 2, MLineStrip::eLocnOnElement},
    };
    for (const Placement& where : kPlacements) {
        SCOPED_TRACE(where.name);
        Area area;
        Draw(area, withArc, where);
        // The rounding of the coordinates, and one far coarser.
        for (const double dRounding : {Place::GetTolerance(where.At(2.0)), 1e-6 * where.dSize}) {
            for (const Probe& probe : probes) {
                SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y << " within " << dRounding);
                MLineStrip::ELocn eWhere = MLineStrip::eLocnUndef;
                try {
                    eWhere = area.GetPointLocationRounded(Point2D(where.At(probe.x), where.At(probe.y)), dRounding);
                } catch (GeometryException* pException) {
                    ADD_FAILURE() << static_cast<LPCTSTR>(pException->GetMessage());
                    pException->Delete();
                }
                EXPECT_EQ(eWhere, probe.eWhere);
            }
        }
    }
}

// The area of the disc of radius r about the origin above the line y = h (|h| <= r).
double DiscAbove(double r, double h) { return r * r * std::acos(h / r) - h * std::sqrt(r * r - h * h); }

// A boundary that crosses an arc a hair from where it meets the next cuts off a piece shorter than an arc can be
// (it has no centre): the piece is its chord, and the answers stay the exact ones.
TEST(Set2D_NoException, ArcsCutAHairFromWhereTheyMeet)
{
    // The disc of radius 1 in quarter arcs; the slot 4 long and 1 wide, its ends half circles in quarter arcs, its
    // lower side dLow above the centre of the disc, which it crosses that far from a quarter point.
    const Loop disc = {{1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}};
    for (const double dLow : {9e-5, 5e-5, 2e-5}) {
        const Loop slot = {{-2, dLow},     {2, dLow, 2},      {2.5, dLow + 0.5, 2},
                           {2, dLow + 1}, {-2, dLow + 1, 2}, {-2.5, dLow + 0.5, 2}};
        const double dSlot = 4.0 + kPi * 0.25;
        const double dCommon = DiscAbove(1.0, dLow);
        const Case c{"SlotAndDisc", disc, slot, {1, 1, 1},
                     {kPi + dSlot - dCommon, dCommon, kPi - dCommon}};
        SCOPED_TRACE(dLow);
        ExpectExactAnswers(c, {"Size1em3", 1e-3, 0.0}, 1e-6);
    }
}

// A side tangent to a disc where two of its quarter arcs meet: the regions touch at one point, which leaves
// them two regions.
TEST(Set2D_NoException, SideTangentWhereTwoArcsMeet)
{
    const Loop disc = {{1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}};
    const Loop square = {{-3, -1}, {-1, -1}, {-1, 1}, {-3, 1}};
    for (const Placement& where : {Placement{"Size1em3Offset1e6", 1e-3, 1e6}, Placement{"Size1em3", 1e-3, 0.0},
                                   Placement{"Offset1e6", 1.0, 1e6}}) {
        SCOPED_TRACE(where.name);
        ExpectExactAnswers({"DiscAndSquare", disc, square, {2, 0, 1}, {kPi + 4, 0, kPi}}, where, 1e-6);
    }
}

constexpr int kOverlapPlaces[3] = {1, 1, 1};
constexpr double kOverlapAreas[3] = {7, 1, 3};

// Two overlapping squares, together 3 sizes across: up to where a squared distance across them is still a number
// (Set2D::kLargestExtent) the answer is exact, however far from the origin; beyond, the operands are refused rather
// than answered with nothing.
TEST(Set2D_CombineHuge, AnswersTheExactRegionsOrRefuses)
{
    struct Size {
        double dSize;
        double dOffset;
        bool bAnswered;
    };
    const Size sizes[] = {
        {1e150, 0, true},  {1e153, 0, true},  {3.1e153, 0, true},  {3.2e153, 0, false},     {1e155, 0, false},
        {1e200, 0, false}, {1e305, 0, false}, {1e153, 1e159, true}, {1e153, -1e160, true},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.dSize << " at " << s.dOffset);
        const Placement where{"Huge", s.dSize, s.dOffset};
        for (const Set2D::EOperation op : {Set2D::eOpUnion, Set2D::eOpIntersection, Set2D::eOpDifference}) {
            SCOPED_TRACE(kOperations[op]);
            const Answer answer = Combine(kSquare, kSquareUpRight, op, where);
            EXPECT_EQ(answer.thrown, "");
            EXPECT_EQ(answer.bDone, s.bAnswered);
            if (!s.bAnswered) {
                EXPECT_EQ(answer.nPlaces, 0);
                continue;
            }
            EXPECT_EQ(answer.nPlaces, kOverlapPlaces[op]);
            EXPECT_NEAR(answer.dArea / (s.dSize * s.dSize), kOverlapAreas[op], 1e-6);
        }
    }
}

// A set's intersection with or difference from a region it cannot be combined with answers false and leaves
// the set's places as they were; one it can be combined with answers true.
TEST(Set2D_CombineHuge, IntersectAndSubtractLeaveTheSetWhenRefused)
{
    for (const double dSize : {1.0, 1e200}) {
        SCOPED_TRACE(dSize);
        const Placement where{"Huge", dSize, 0.0};
        const bool bAnswered = dSize == 1.0;
        for (const bool bSubtract : {false, true}) {
            Set2D set;
            auto* pPlace = new Place2D;
            Draw(pPlace->m_area, kSquare, where);
            set.AddTail(pPlace);
            Place2D other;
            Draw(other.m_area, kSquareUpRight, where);
            EXPECT_EQ(bSubtract ? set.Subtract(&other) : set.Intersect(&other), bAnswered);
            ASSERT_EQ(set.GetCount(), 1);
            EXPECT_EQ(set.GetHead() == pPlace, !bAnswered);
            if (bAnswered) {
                EXPECT_NEAR(set.GetSize(), bSubtract ? 3.0 : 1.0, 1e-9);
            }
        }
    }
}

}  // namespace
}  // namespace ZQ::test
