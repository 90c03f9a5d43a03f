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
#include "tests/geometry2d/Placement.h"

namespace ZQ::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A corner of a loop and the curvature of the side from it to the next corner (0: straight; positive: turning
// left), at unit size.
struct Corner {
    double x;
    double y;
    double k = 0.0;
};
using Loop = std::vector<Corner>;

// The loop drawn at the placement as the outer loop of area.
void Draw(Area& area, const Loop& loop, const Placement& where)
{
    for (size_t i = 0; i < loop.size(); ++i) {
        const double x = where.At(loop[i].x);
        const double y = where.At(loop[i].y);
        const double k = i == 0 ? 0.0 : loop[i - 1].k / where.dSize;
        if (k != 0.0)
            area.AddArc(x, y, k);
        else
            area.AddPoint(Point2D(x, y), MLine::eTypeLine);
    }
    if (const double k = loop.back().k / where.dSize; k != 0.0)
        area.CloseLoopArc(k);
    else
        area.CloseLoop(false);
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

}  // namespace
}  // namespace ZQ::test
