/*
 * Checks a line between two points read as a function: y for a given x, x for a given y, and the
 * slope. The axis argument tells which coordinate is given, 0 for x and 1 for y, and zUndefined
 * comes back where the line has no single answer. Lengths, directions and changes to the ends
 * follow.
 */
#include "generation/Generation.h"

#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/LineVal.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ::test {
namespace {

TEST(LineVal_Values, AlongASlantedLine)
{
    // Rises 4 over 2, so y = 1 + 2x: x = 1 gives 3, and y = 3 gives x = 1.
    const LineVal line(Point2D(0, 1), Point2D(2, 5));
    EXPECT_DOUBLE_EQ(line.GetValAt(1.0), 3.0);
    EXPECT_DOUBLE_EQ(line.GetValAt(3.0, 1), 1.0);
    EXPECT_DOUBLE_EQ(line.GetValAt(-1.0, 0), -1.0);  // beyond the ends the line goes on
    EXPECT_DOUBLE_EQ(line.GetDerivativeAt(17.0), 2.0);
    // The axis along which the line extends further: 4 in y against 2 in x.
    EXPECT_EQ(line.GetProjectableAxis(), 1);
    float n[2] = {};
    // The normal is the direction (2, 4) turned left, (-4, 2), and is not scaled to length 1.
    line.GetNormal(0.0f, n);
    EXPECT_EQ(n[0], -4.0f);
    EXPECT_EQ(n[1], 2.0f);
    EXPECT_EQ(line.GetMaxVal(0), 2.0);
    EXPECT_EQ(line.GetMinVal(0), 0.0);
    EXPECT_EQ(line.GetMaxVal(1), 5.0);
    EXPECT_EQ(line.GetMinVal(1), 1.0);
}

TEST(LineVal_Values, ValueFunctionsAlongLines)
{
    struct Case {
        double px, py, qx, qy;
        double v;
        BYTE nAxis;
        double expected;
    };
    // The last line is 1e-11 wide in x and counts as vertical, so even x = 0, where it starts, has
    // no value.
    const Case cases[] = {
        {0, 0, 4, 2, 2, 0, 1},
        {0, 0, 4, 2, 1, 1, 2},
        {4, 2, 0, 0, 2, 0, 1},            // the direction does not matter
        {-1, 3, 1, 3, 0.5, 0, 3},         // horizontal: constant y
        {-1, 3, 1, 3, 3, 1, zUndefined},  // ... and no single x
        {1, 0, 1, 4, 2, 0, zUndefined},   // vertical: no y at an x
        {1, 0, 1, 4, 2, 1, 1},
        {0, 0, 1e-11, 1, 0, 0, zUndefined},
    };
    for (const Case& c : cases) {
        const LineVal line(Point2D(c.px, c.py), Point2D(c.qx, c.qy));
        EXPECT_DOUBLE_EQ(line.GetValAt(c.v, c.nAxis), c.expected) << c.px << " " << c.py << " " << c.qx << " " << c.qy;
    }
    // The slope form shares the check: a vertical line has no value and no finite slope.
    const LineVal vertical(Point2D(1, 0), Point2D(1, 4));
    EXPECT_EQ(vertical.GetValAt(1.0), zUndefined);
    EXPECT_EQ(vertical.GetDerivativeAt(0.0), zUndefined);
    EXPECT_EQ(vertical.GetProjectableAxis(), 1);
    // Equal extents, 2 and 2, go to axis 0.
    EXPECT_EQ(LineVal(Point2D(0, 0), Point2D(2, 2)).GetProjectableAxis(), 0);
}

TEST(LineVal_Measures, LengthsDirectionsAndEnds)
{
    std::unique_ptr<LineVal> line(LineVal::CreateLine(-3.0, 5.0));
    EXPECT_EQ(line->GetLength(), 8.0);
    EXPECT_EQ(line->GetMaxDimens(), 8.0);
    // The arguments are fractions of the line: (0.75 - 0.25) * 8 = 4.
    EXPECT_EQ(line->GetLength(0.25, 0.75), 4.0);
    Point2D dir;
    line->GetDir(dir, false);
    EXPECT_TRUE(dir.Is(8.0, 0.0, 0.0));
    line->GetDir(dir, true);
    EXPECT_TRUE(dir.Is(1.0, 0.0, 0.0));
    EXPECT_EQ(&line->GetEnd(0), &line->m_ptP);
    // Q has index 2, not 1, and both calls return references to the line's own ends.
    EXPECT_EQ(&line->GetEnd(2), &line->m_ptQ);
    EXPECT_TRUE(line->GetP().Is(-3.0, 0.0, 0.0));

    std::unique_ptr<LineVal> raised(LineVal::CreateLine(1.0, 2.0, 7.0));
    EXPECT_TRUE(raised->GetQ().Is(2.0, 7.0, 0.0));
    raised->SetQ(2.0, 9.0);
    EXPECT_TRUE(raised->Init());
    // Reports success yet moves nothing: the line still runs from (1, 7) to (2, 9), hence 8
    // halfway.
    EXPECT_TRUE(raised->Modify(Point2D(5, 5)));
    EXPECT_DOUBLE_EQ(raised->GetValAt(1.5), 8.0);
}

}  // namespace
}  // namespace ZQ::test
