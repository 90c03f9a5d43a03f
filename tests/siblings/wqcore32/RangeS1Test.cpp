/*
 * Exercises arcs of the circle, which run counter-clockwise from a start angle A to an end angle B
 * and may cross the cut at +/- pi. Real intervals are turned into arcs by Copy, and two arcs meet
 * in up to two pieces, written to a caller's array with their number returned. RangeMulti keeps
 * such pieces as its ranges and finds the one that holds an angle. Many cases use 3 to -3, a short
 * arc of about 0.283 across the cut.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// Slack for results computed with pi; values that should pass through unchanged are compared
// exactly instead.
constexpr double kEps = 1e-9;

TEST(RangeS1, SweepPointsAndRatios)
{
    const RangeS1 r(3.0, -3.0);  // across the cut
    EXPECT_NEAR(r.GetLength(), z2Pi - 6.0, kEps);
    EXPECT_NEAR(r.GetPoint(0.5), zPi, kEps);
    EXPECT_NEAR(r.GetRatio(zPi), 0.5, kEps);
    // Without the tolerance the sweep from 3 to this angle would be nearly a whole turn, a ratio
    // of about 22.
    EXPECT_NEAR(r.GetRatio(3.0 - 0.5e-10), 0.0, kEps);  // just before the start is the start
    EXPECT_TRUE(r.In(-zPi + 0.1));
    EXPECT_FALSE(r.In(0.0));
    // The plain difference of the limits, -3 - 3, in contrast to the sweep that GetLength gives.
    EXPECT_EQ(r.GetDiff(), -6.0);

    EXPECT_TRUE(RangeS1(-zPi, zPi).IsFull());
    EXPECT_TRUE(RangeS1(0.0, z2Pi).IsFull());
    EXPECT_NEAR(RangeS1(0.0, z2Pi).GetLength(), z2Pi, kEps);
    EXPECT_TRUE(RangeS1().IsEmpty());
    EXPECT_FALSE(RangeS1().In(0.0));
    // Equal limits are a single angle, while limits a whole turn apart, as above, are the full
    // circle.
    EXPECT_EQ(RangeS1(1.0, 1.0).GetLength(), 0.0);
}

TEST(RangeS1, ReadsRealIntervalsAsAngles)
{
    struct Case {
        const char* pszName;
        RangeR1 range;
        bool bExternal;
        bool bEmpty, bFull;
        // Compared just for arcs that are neither empty nor full; the zeros in the other rows are
        // fillers.
        double dA, dB;
    } aCases[] = {
        {"plain", RangeR1(-0.1, 0.1), false, false, false, -0.1, 0.1},
        {"crossed limits run across the cut", RangeR1(3.0, -3.0), false, false, false, 3.0, -3.0},
        {"external is the rest of the circle", RangeR1(-0.1, 0.1), true, false, false, 0.1, -0.1},
        {"empty", RangeR1(), false, true, false, 0, 0},
        {"external empty is everything", RangeR1(), true, false, true, 0, 0},
        {"unlimited is everything", RangeR1(-1e307, 1e307), false, false, true, 0, 0},
        {"external of a whole turn is nothing", RangeR1(-zPi, zPi), true, true, false, 0, 0},
    };
    for (auto& c : aCases) {
        c.range.SetExternal(c.bExternal);
        RangeS1 s;
        // An external interval becomes an arc by exchanging its ends: all but [-0.1, 0.1] runs
        // from 0.1 round to -0.1.
        s.Copy(c.range);
        EXPECT_EQ(s.IsEmpty(), c.bEmpty) << c.pszName;
        EXPECT_EQ(s.IsFull(), c.bFull) << c.pszName;
        if (!c.bEmpty && !c.bFull) {
            EXPECT_EQ(s.GetA(), c.dA) << c.pszName;
            EXPECT_EQ(s.GetB(), c.dB) << c.pszName;
        }
    }
}

TEST(RangeS1, IntersectionPieces)
{
    RangeS1 aPieces[2];
    // Two arcs that overlap at both ends: from 2 round to -2 and from -2.5 round to 2.5 meet twice.
    ASSERT_EQ(RangeS1::Intersect(RangeS1(2.0, -2.0), RangeS1(-2.5, 2.5), aPieces), 2);
    // The pieces come in the order met from the first arc's start: 2 to 2.5, then -2.5 to -2.
    EXPECT_NEAR(aPieces[0].GetA(), 2.0, kEps);
    EXPECT_NEAR(aPieces[0].GetLength(), 0.5, kEps);
    EXPECT_NEAR(aPieces[1].GetA(), -2.5, kEps);
    EXPECT_NEAR(aPieces[1].GetLength(), 0.5, kEps);

    ASSERT_EQ(RangeS1::Intersect(RangeS1(3.0, -3.0), RangeS1(-zPi, -2.0), aPieces), 1);
    // The piece from pi (or its twin -pi) to -3 starts at a normalised angle and ends at its start plus its
    // sweep, so its limits never cross.
    EXPECT_NEAR(S1::DiffSigned(aPieces[0].GetA(), zPi), 0.0, kEps);
    // The common part runs from pi to -3, which is half of the arc from 3 to -3, about 0.142.
    EXPECT_NEAR(aPieces[0].GetB() - aPieces[0].GetA(), (z2Pi - 6.0) / 2, kEps);

    EXPECT_EQ(RangeS1::Intersect(RangeS1(0.0, 1.0), RangeS1(2.0, 3.0), aPieces), 0);
    ASSERT_EQ(RangeS1::Intersect(RangeS1(0.0, 1.0), RangeS1(1.0, 3.0), aPieces), 1);  // touching: one angle
    EXPECT_NEAR(aPieces[0].GetLength(), 0.0, kEps);

    RangeS1 full;
    full.SetFull();
    // The full circle adds no limits of its own, so the other arc comes back exactly.
    ASSERT_EQ(RangeS1::Intersect(full, RangeS1(3.0, -3.0), aPieces), 1);
    EXPECT_EQ(aPieces[0].GetA(), 3.0);

    RangeS1 r(2.0, -2.0);
    // The member form can hold one arc, so of the two pieces found above it keeps the first, 2 to
    // 2.5. Without a common angle it answers false and leaves the arc empty.
    EXPECT_TRUE(r.Intersect(RangeS1(-2.5, 2.5)));
    EXPECT_NEAR(r.GetA(), 2.0, kEps);
    EXPECT_FALSE(r.Intersect(RangeS1(0.0, 0.1)));
    EXPECT_TRUE(r.IsEmpty());
}

TEST(RangeS1, SingularExtents)
{
    // This arc crosses the cut with a short sweep. The next one crosses it too but sweeps 6, and
    // the last one does not cross; both are refused.
    EXPECT_TRUE(RangeS1::IsSingular(3.0, -3.0));
    EXPECT_FALSE(RangeS1::IsSingular(3.0, 3.0 - z2Pi + 6.0));
    EXPECT_FALSE(RangeS1::IsSingular(-1.0, 1.0));
}

TEST(RangeMulti, CoordinateRangesAndAngularPieces)
{
    RangeMulti m;
    ASSERT_EQ(m.GetCount(), 2);
    EXPECT_TRUE(m[0].IsFull());
    EXPECT_TRUE(m[1].IsFull());
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { m[2]; }));

    // Range 0 becomes the radius, from 0 upwards, and range 1 the angle over the whole circle.
    m.SetFullAngle();
    EXPECT_TRUE(m[0].In(5.0));
    EXPECT_FALSE(m[0].In(-1.0));  // no negative radius
    EXPECT_TRUE(m[1].IsAngular());
    EXPECT_TRUE(m[1].IsFull());

    // The pieces replace the coordinate ranges, and FindRange answers with the index of a piece,
    // or -1 for an angle between them such as pi.
    ASSERT_EQ(m.IntersectS1(RangeS1(2.0, -2.0), RangeS1(-2.5, 2.5)), 2);
    EXPECT_EQ(m.FindRange(2.2), 0);
    EXPECT_EQ(m.FindRange(-2.2), 1);
    EXPECT_EQ(m.FindRange(zPi), -1);
    EXPECT_EQ(m.FindRange(0.0), -1);

    ASSERT_EQ(m.IntersectS1(RangeS1(3.0, -3.0), RangeS1(2.0, -2.0)), 1);
    EXPECT_EQ(m.FindRange(-zPi + 0.05), 0);  // a piece across the cut holds angles on both sides
    EXPECT_EQ(m.FindRange(zPi - 0.05), 0);

    // Back to the two coordinate ranges; the angular type set for the pieces must not stay behind.
    m.Reset();
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_FALSE(m[1].IsAngular());
}

}  // namespace
}  // namespace ZQ
