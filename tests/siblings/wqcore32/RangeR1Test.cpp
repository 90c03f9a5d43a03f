/*
 * Exercises a real interval with a min and a max through its empty, plain, full and complement
 * states, and the operations that read, combine, cut, map, resize and print it. Two small helpers
 * build complement and full ranges as values, so that they can stand in case tables and
 * expressions. Tables drive the tests of independent cases; the other tests change one range step
 * by step, so a step's expected value depends on the steps before it. The last test covers the
 * angular reading of the same pair of limits, where crossed limits form an arc instead of an empty
 * interval.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "siblings/wqcore32/MapAffine.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {
namespace {

// The flag is set after the limits because setting limits clears it. Crossed limits pass through
// unchanged: External(1, 0) excludes an empty interval and so holds everything.
RangeR1 External(double a, double b)
{
    RangeR1 r(a, b);
    r.SetExternal(true);
    return r;
}

RangeR1 Full()
{
    RangeR1 r;
    r.SetFull();
    return r;
}

// Membership of one value in ranges of every state.
struct InCase {
    const char* pszName;
    RangeR1 range;
    double x;
    bool bIn;
    // Finer than bIn: in the table the At and In locations go with true, while Below, Above, Out
    // and Undef go with false.
    RangeR1::ELocn eLocn;
};

TEST(RangeR1, MembershipAndLocationInEveryState)
{
    // The checks below pass no tolerance, so this value has to agree with the default one: 0.5e-10
    // past a limit still counts as on it, 3e-10 past it does not.
    const double dTol = 1e-10;
    const InCase aCases[] = {
        {"empty", RangeR1(), 0.0, false, RangeR1::eLocnUndef},
        {"reversed limits are empty", RangeR1(2.0, 1.0), 1.5, false, RangeR1::eLocnUndef},
        {"full", Full(), 1e300, true, RangeR1::eLocnIn},
        {"inside", RangeR1(0.0, 1.0), 0.5, true, RangeR1::eLocnIn},
        {"at min within tolerance", RangeR1(0.0, 1.0), -0.5 * dTol, true, RangeR1::eLocnAtMin},
        {"at max within tolerance", RangeR1(0.0, 1.0), 1.0 + 0.5 * dTol, true, RangeR1::eLocnAtMax},
        {"just beyond max", RangeR1(0.0, 1.0), 1.0 + 3 * dTol, false, RangeR1::eLocnAbove},
        {"below", RangeR1(0.0, 1.0), -1.0, false, RangeR1::eLocnBelow},
        {"singleton", RangeR1(2.0, 2.0), 2.0, true, RangeR1::eLocnAtBoth},
        {"complement, outside its interval", External(0.0, 1.0), 2.0, true, RangeR1::eLocnIn},
        {"complement, inside its interval", External(0.0, 1.0), 0.5, false, RangeR1::eLocnOut},
        {"complement keeps its limits", External(0.0, 1.0), 1.0, true, RangeR1::eLocnAtMax},
        {"complement of nothing is everything", External(1.0, 0.0), 0.5, true, RangeR1::eLocnIn},
    };
    for (const InCase& c : aCases) {
        EXPECT_EQ(c.range.In(c.x), c.bIn) << c.pszName;
        EXPECT_EQ(c.range.GetPointLocation(c.x), c.eLocn) << c.pszName;
    }
}

TEST(RangeR1, StatesOfEmptyFullAndSingleton)
{
    RangeR1 r;
    EXPECT_TRUE(r.IsEmpty());
    // Size 0 does not tell an empty range from a single point, which is why IsSingleton is checked
    // next to it.
    EXPECT_EQ(r.GetSize(), 0.0);
    EXPECT_FALSE(r.IsSingleton());
    // Include answers whether the range changed: 3 makes the empty range [3, 3], a second 3 adds
    // nothing, and -1 widens it to [-1, 3] of length 4.
    EXPECT_TRUE(r.Include(3.0));
    EXPECT_TRUE(r.IsSingleton());
    EXPECT_TRUE(r.IsSingleton(3.0, 1e-10));
    EXPECT_FALSE(r.Include(3.0));
    EXPECT_TRUE(r.Include(-1.0));
    EXPECT_EQ(r.GetLength(), 4.0);

    RangeR1 full = Full();
    EXPECT_TRUE(full.IsFull());
    EXPECT_TRUE(full.IsUnlimitedMin() && full.IsUnlimitedMax());
    // The ends are judged separately: an unlimited max leaves a min of 0 limited.
    EXPECT_FALSE(RangeR1(0.0, 1e307).IsUnlimitedMin());

    EXPECT_TRUE(External(1.0, 0.0).IsFull());
    EXPECT_FALSE(External(0.0, 1.0).IsEmpty());
    EXPECT_TRUE(External(-1e307, 1e307).IsEmpty());  // nothing lies outside everything
    RangeR1 ext = External(0.0, 1.0);
    EXPECT_FALSE(ext.Include(0.5));  // a complement is not widened
    ext.Set(0.0, 1.0);               // setting limits gives a plain interval again
    EXPECT_FALSE(ext.IsExternal());
}

TEST(RangeR1, ValidationSwapsCrossedLimits)
{
    RangeR1 r(3.0, 1.0);
    // The answer says whether a swap was needed, so the second call on the same range returns
    // false.
    EXPECT_TRUE(r.MakeValid());
    EXPECT_EQ(r.GetMin(), 1.0);
    EXPECT_EQ(r.GetMax(), 3.0);
    EXPECT_FALSE(r.MakeValid());
    // SetUnordered sorts its arguments, so no crossed state arises: the range is [-5, 5], and
    // GetEnd(true) reads the min.
    r.SetUnordered(5.0, -5.0);
    EXPECT_EQ(r.GetEnd(true), -5.0);
    EXPECT_EQ(r.GetEnd(false), 5.0);
}

struct PairCase {
    const char* pszName;
    RangeR1 a, b;
    bool bIntersect;  // Intersect's answer
    // The closed test accepts a single shared limit; the open one needs an overlap with some
    // length.
    bool bClosed, bOpen;
    // 1 when a lies after b, -1 when before, otherwise 0. The closed form already counts touching
    // as after: [1, 2] against [0, 1] gives 0 and 1.
    int nAfter, nAfterClosed;  // a against b
};

TEST(RangeR1, TwoRanges)
{
    // The third row separates exact from tolerant answers: a min of 1 + 0.5e-10 leaves a tiny gap
    // after 1, so Intersect finds nothing, yet the closed test still reports contact.
    const PairCase aCases[] = {
        {"overlapping", RangeR1(0, 2), RangeR1(1, 3), true, true, true, 0, 0},
        {"touching", RangeR1(1, 2), RangeR1(0, 1), true, true, false, 0, 1},
        {"touching within tolerance", RangeR1(1 + 0.5e-10, 2), RangeR1(0, 1), false, true, false, 0, 1},
        {"after", RangeR1(2, 3), RangeR1(0, 1), false, false, false, 1, 1},
        {"before", RangeR1(0, 1), RangeR1(2, 3), false, false, false, -1, -1},
        {"with an empty one", RangeR1(0, 1), RangeR1(), false, false, false, 0, 0},
    };
    for (const PairCase& c : aCases) {
        // Intersect changes its own object, so it runs on a copy and c.a stays intact for the
        // checks after it.
        RangeR1 r = c.a;
        EXPECT_EQ(r.Intersect(c.b), c.bIntersect) << c.pszName;
        EXPECT_EQ(c.a.IsIntersection(c.b, false), c.bClosed) << c.pszName;
        EXPECT_EQ(c.a.IsIntersection(c.b, true), c.bOpen) << c.pszName;
        EXPECT_EQ(c.a.IsEmptyIntersection(c.b, false), !c.bClosed) << c.pszName;
        EXPECT_EQ(c.a.IsAfter(c.b), c.nAfter) << c.pszName;
        EXPECT_EQ(c.a.IsAfterClosed(c.b), c.nAfterClosed) << c.pszName;
    }
}

TEST(RangeR1, IntersectUniteContain)
{
    RangeR1 r(0, 2);
    ASSERT_TRUE(r.Intersect(RangeR1(1, 3)));
    EXPECT_TRUE(r.IsSame(RangeR1(1, 2)));
    // Unite spans the gap: [1, 2] with [-1, 0] becomes [-1, 2], including the stretch from 0 to 1
    // that neither range held.
    EXPECT_TRUE(r.Unite(RangeR1(-1, 0)));
    EXPECT_TRUE(r.IsSame(RangeR1(-1, 2)));
    // False means that nothing was added, for a range already covered as well as for an empty one.
    EXPECT_FALSE(r.Unite(RangeR1(0, 1)));
    EXPECT_FALSE(r.Unite(RangeR1()));

    // The two names point in opposite directions: IsIn asks whether the argument lies in the
    // object, IsInsideOf whether the object lies in the argument.
    EXPECT_TRUE(RangeR1(0, 4).IsIn(RangeR1(1, 2)));
    EXPECT_FALSE(RangeR1(0, 4).IsInsideOf(RangeR1(1, 2)));
    EXPECT_TRUE(RangeR1(1, 2).IsInsideOf(RangeR1(0, 4)));
    // The gap is 3 - 1 = 2. Overlapping ranges give 0, unless the flag asks for the signed value:
    // 1 - 2 = -1.
    EXPECT_EQ(RangeR1(0, 1).GetDist(RangeR1(3, 4)), 2.0);
    EXPECT_EQ(RangeR1(0, 2).GetDist(RangeR1(1, 4)), 0.0);
    EXPECT_EQ(RangeR1(0, 2).GetDist(RangeR1(1, 4), true), -1.0);
}

TEST(RangeR1, SubtractLeavesUpToTwoPieces)
{
    struct Case {
        RangeR1 r, cut;
        int nPieces;
        // Subtract leaves the first piece in r and writes a second one into cut. With fewer than
        // two pieces cut keeps its value, so those rows repeat it here.
        RangeR1 first, second;
        bool bCutAtStart;
    } aCases[] = {
        {RangeR1(0, 10), RangeR1(4, 6), 2, RangeR1(0, 4), RangeR1(6, 10), false},
        {RangeR1(0, 10), RangeR1(-1, 6), 1, RangeR1(6, 10), RangeR1(-1, 6), true},
        {RangeR1(0, 10), RangeR1(4, 12), 1, RangeR1(0, 4), RangeR1(4, 12), false},
        {RangeR1(0, 10), RangeR1(-1, 12), 0, RangeR1(), RangeR1(-1, 12), false},
        {RangeR1(0, 10), RangeR1(20, 30), 1, RangeR1(0, 10), RangeR1(20, 30), false},
    };
    for (Case& c : aCases) {
        // Starting from the opposite of the expected value proves that Subtract writes the flag in
        // every row, even when nothing is cut off.
        bool bCutAtStart = !c.bCutAtStart;
        EXPECT_EQ(c.r.Subtract(c.cut, &bCutAtStart), c.nPieces);
        if (c.nPieces > 0)
            EXPECT_TRUE(c.r.IsSame(c.first)) << c.r.ToString();
        else
            EXPECT_TRUE(c.r.IsEmpty());
        EXPECT_TRUE(c.cut.IsSame(c.second)) << c.cut.ToString();
        EXPECT_EQ(bCutAtStart, c.bCutAtStart) << c.r.ToString();
    }
}

TEST(RangeR1, ParametersSegmentsAndMaps)
{
    const RangeR1 r(10, 20);
    EXPECT_EQ(r.GetPoint(0.25), 12.5);
    // With two whole numbers the point is a knot of equal segments: 10 + 3 * 10 / 4 = 17.5.
    EXPECT_EQ(r.GetPoint(3, 4), 17.5);
    EXPECT_EQ(r.GetRatio(15), 0.5);
    // The plain ratio would be (30 - 10) / 10 = 2; the normalised one stops at 1.
    EXPECT_EQ(r.GetNormalised(30), 1.0);
    EXPECT_EQ(RangeR1::GetRatio(5, 5, 5), 0.0);  // no length: no division

    bool bOnKnot = false;
    // Four segments put the knots at 10, 12.5, 15, 17.5 and 20, so 12 falls in segment 0.
    EXPECT_EQ(r.GetSegment(12.0, 4, &bOnKnot), 0);
    EXPECT_FALSE(bOnKnot);
    EXPECT_EQ(r.GetSegment(12.5 - 0.5e-10, 4, &bOnKnot), 1);  // on a knot: the upper segment
    EXPECT_TRUE(bOnKnot);
    // (25 - 10) / 2.5 = 6. Below the range the index rounds down, not towards zero: -0.4 gives -1.
    EXPECT_EQ(r.GetSegment(25.0, 4), 6);  // not limited to the range
    EXPECT_EQ(r.GetSegment(9.0, 4), -1);
    RangeR1 seg;
    r.GetSegment(1, 4, seg);
    EXPECT_TRUE(seg.IsSame(RangeR1(12.5, 15)));

    double x = 25.0;
    EXPECT_FALSE(r.ToUnitRange(x));  // outside: refused, the value kept
    EXPECT_EQ(x, 25.0);
    x = 15.0;
    EXPECT_TRUE(r.ToUnitRange(x));
    EXPECT_EQ(x, 0.5);
    // The assignment yields x itself, so the limited value lands in x: 30 becomes 20. ToUnitRange
    // above refuses such a value instead.
    EXPECT_TRUE(r.ToRange(x = 30.0));
    EXPECT_EQ(x, 20.0);
    EXPECT_EQ(RangeR1::ToRange(0.001, 1e-8, 5.0), 0.001);

    EXPECT_EQ(r.Map(15.0, RangeR1(0, 1)), 0.5);
    EXPECT_EQ(RangeR1(3, 3).Map(7.0, RangeR1(1, 2)), 1.0);  // a source of no length maps to the target's start
    MapAffine map(RangeR1(0, 1), RangeR1(10, 20));
    EXPECT_EQ(map.Map(0.5), 15.0);
    RangeR1 image;
    map.Map(RangeR1(0, 0.5), image);
    EXPECT_TRUE(image.IsSame(RangeR1(10, 15)));
}

TEST(RangeR1, BestMatchAndLimits)
{
    EXPECT_EQ(RangeR1(0, 10).GetBestMatch(15), 10.0);
    // 3 lies in the excluded interval and moves to the nearer limit, 0, as 7 moves to 10; -7
    // already belongs to the complement and stays.
    EXPECT_EQ(External(0, 10).GetBestMatch(3), 0.0);
    EXPECT_EQ(External(0, 10).GetBestMatch(7), 10.0);
    EXPECT_EQ(External(0, 10).GetBestMatch(-7), -7.0);
    // The answer is the index of the limit within the tolerance, 0 for min and 1 for max; 1e-7 is
    // close enough to 0 at 1e-6.
    EXPECT_EQ(RangeR1(0, 10).FindLimit(1e-7, 1e-6), 0);
    EXPECT_EQ(RangeR1(0, 10).FindLimit(5, 1e-6), RangeR1::kNoLimit);
    EXPECT_EQ(RangeR1(0, 10).IsNearLimit(10, 1e-6), 1);
    EXPECT_EQ(RangeR1().IsNearLimit(0, 1e-6), -1);
}

TEST(RangeR1, MovingAndResizing)
{
    RangeR1 r(1, 3);
    r *= -1.0;  // negation keeps the range valid
    EXPECT_TRUE(r.IsSame(RangeR1(-3, -1)));
    // The limit farther from zero decides: [-3, -1] grows to [-3, 3].
    r.MakeSymmetric();
    EXPECT_TRUE(r.IsSame(RangeR1(-3, 3)));
    r.Scale(0.5);
    EXPECT_TRUE(r.IsSame(RangeR1(-1.5, 1.5)));
    // Each limit moves out by 1.5, half of the current length 3.
    r.Inflate(0.5);
    EXPECT_TRUE(r.IsSame(RangeR1(-3, 3)));
    // Limit 1 is the max; the min follows it to keep the length of 6, giving [4, 10]. SetLength
    // then holds the min and moves the max.
    r.SetLimitKeepLength(1, 10);
    EXPECT_TRUE(r.IsSame(RangeR1(4, 10)));
    r.SetLength(2);
    EXPECT_TRUE(r.IsSame(RangeR1(4, 6)));
    RangeR1 other(0, 1);
    // The argument is what moves: it keeps its length 1 and is centred on 5, the middle of r.
    r.Center(other);
    EXPECT_TRUE(other.IsSame(RangeR1(4.5, 5.5)));
    // [5, 7] with a margin of 1 on both sides is [4, 8], which also covers the old [4, 6].
    r.AddMargin(RangeR1(5, 7), 1);
    EXPECT_TRUE(r.IsSame(RangeR1(4, 8)));
}

TEST(RangeR1, TextForm)
{
    EXPECT_EQ(RangeR1(0, 1).ToString(), "[0, 1]");
    // Small limits keep their digits; 2.5e-11 is not rounded to 0 although it lies below the
    // tolerance used above.
    EXPECT_EQ(RangeR1(-0.1, 2.5e-11).ToString(), "[-0.1, 2.5e-11]");
    EXPECT_EQ(External(0, 1).ToString(), "![0, 1]");
}

TEST(Range, AngularRangesRunCounterClockwise)
{
    Range r(3.0, -3.0, Range::eScalarAngular);  // across the cut: not empty
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(r.In(zPi));
    EXPECT_FALSE(r.In(0.0));
    EXPECT_TRUE(static_cast<const RangeR1&>(r).IsEmpty());  // read as a linear interval, it is

    // The complement of an arc is the rest of the circle, so both answers from above turn round.
    r.SetExternal(true);
    EXPECT_TRUE(r.In(0.0));
    EXPECT_FALSE(r.In(zPi));

    Range full;
    full.SetScalarType(Range::eScalarAngular);
    full.SetFull();
    EXPECT_TRUE(full.IsFull());
    EXPECT_TRUE(full.In(-zPi + 1e-12));

    Range degrees(-90.0, 90.0, Range::eScalarAngular);
    // The limits given before this call are read as degrees from here on, and so are the tested
    // values: 45 lies between -90 and 90, 135 does not.
    degrees.SetDegrees(true);
    EXPECT_TRUE(degrees.In(45.0));
    EXPECT_FALSE(degrees.In(135.0));

    Range none;
    // Switching an empty range to angles leaves it empty, although crossed limits are a valid arc
    // for that type.
    none.SetScalarType(Range::eScalarAngular);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.In(0.0));
}

}  // namespace
}  // namespace ZQ
