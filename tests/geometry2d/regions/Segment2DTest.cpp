/*
 * Exercises a segment described by an origin, a direction and a length, with the far end Q read
 * back through GetQ. The first test builds segments, moves their ends and copies them to and from
 * MLine, carrying one object through successive changes, so its steps depend on their order. The
 * later tests use mostly horizontal segments, which makes a parameter along the segment equal to
 * an x offset from P. They cover location against a tolerance, nearest points, crossings with
 * lines and segments, and in-place trimming to a common part.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Segment2D.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

TEST(Segment2D_Construction, EndsGiveDirectionAndLength)
{
    // The ends differ by (3, 4), so the length is 5 and the unit direction is (3/5, 4/5).
    const Segment2D s(Point2D(1, 1), Point2D(4, 5));
    EXPECT_DOUBLE_EQ(s.m_dLength, 5);
    EXPECT_POINT_NEAR(s.m_dir, 0.6, 0.8);
    Point2D q;
    s.GetQ(q);
    EXPECT_POINT_NEAR(q, 4, 5);
    EXPECT_EQ(Segment2D().m_dLength, 1.0);

    Segment2D degenerate;
    // A gap of 5e-11 is refused as too short to give a direction, yet the members are still
    // written: the direction holds the raw difference of the ends. A caller that ignores the false
    // result would work with a direction that is not of unit length.
    EXPECT_FALSE(degenerate.SetEnds(Point2D(1, 1), Point2D(1, 1 + 5e-11)));
    EXPECT_LT(degenerate.m_dLength, 1e-10);
    EXPECT_POINT_NEAR(degenerate.m_dir, 0, 5e-11, 1e-16);  // left unnormalised

    Segment2D moved(Point2D(0, 0), Point2D(4, 0));
    EXPECT_TRUE(moved.SetP(Point2D(1, 0)));  // Q stays
    EXPECT_DOUBLE_EQ(moved.m_dLength, 3);
    EXPECT_TRUE(moved.SetP(Point2D(-1, 0)));  // P may also move back along the line
    EXPECT_DOUBLE_EQ(moved.m_dLength, 5);
    EXPECT_FALSE(moved.SetP(Point2D(6, 0)));  // beyond Q: the segment would turn over
    MLine line(eLineCreateOwned);
    line.P->Set(1, 2);
    line.Q->Set(1, 5);
    moved.Copy(&line);
    EXPECT_POINT_NEAR(moved.m_origin, 1, 2);
    EXPECT_DOUBLE_EQ(moved.m_dLength, 3);
    // The cast picks the MLine pointer overload, since Copy also accepts a Segment2D. Null leaves
    // the segment as it was, so the length of 3 from the previous copy survives both this call and
    // the next.
    moved.Copy(static_cast<const MLine*>(nullptr));
    const MLine bare;
    moved.Copy(&bare);  // without ends: ignored
    EXPECT_DOUBLE_EQ(moved.m_dLength, 3);
    Segment2D copy;
    copy.Copy(moved);
    EXPECT_DOUBLE_EQ(copy.m_dLength, 3);

    MLine out(eLineCreateOwned);
    Segment2D(Point2D(0, 0), Point2D(3, 4)).ToLine(out);
    EXPECT_POINT_NEAR(*out.P, 0, 0);
    EXPECT_POINT_NEAR(*out.Q, 3, 4);
    // Here just Q is allocated and the test deletes it by hand below, unlike the ends of the
    // eLineCreateOwned lines, which the test leaves to the line.
    MLine onlyQ(eLineCreateQ);
    Segment2D(Point2D(0, 0), Point2D(3, 4)).ToLine(onlyQ);  // a missing end stays missing
    EXPECT_EQ(onlyQ.P, nullptr);
    EXPECT_POINT_NEAR(*onlyQ.Q, 3, 4);
    delete onlyQ.Q;

    moved.SetEnds(Point2D(0, 0), Point2D(4, 0));
    // Slide shifts the origin along the direction by a signed distance and keeps the length: from
    // x = 0 by -2 to x = -2, still 4 long.
    moved.Slide(-2);
    EXPECT_POINT_NEAR(moved.m_origin, -2, 0);
    EXPECT_DOUBLE_EQ(moved.m_dLength, 4);
}

TEST(Segment2D_Location, ProjectionsAtAndBeyondTheTolerance)
{
    const Segment2D s(Point2D(0, 0), Point2D(2, 0));
    struct Case {
        // The tolerance applies on both sides of an end and wins over inside: x = 0.5e-10 is
        // within the segment but still answers AtP, while -2e-10 is outside the 1e-10 band and
        // answers Before.
        double x;
        Segment2D::ELocn eLocn;
    } aCases[] = {
        {1, Segment2D::eLocnInside},   {-0.5e-10, Segment2D::eLocnAtP},   {0.5e-10, Segment2D::eLocnAtP},
        {-2e-10, Segment2D::eLocnBefore}, {2 - 0.5e-10, Segment2D::eLocnAtQ}, {2 + 0.5e-10, Segment2D::eLocnAtQ},
        {2 + 2e-10, Segment2D::eLocnBeyond}, {-5, Segment2D::eLocnBefore},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(s.GetLocation(Point2D(c.x, 3), 1e-10), c.eLocn) << c.x;  // off the line: the projection counts
    }
}

TEST(Segment2D_Location, DistanceToTheNearestPoint)
{
    const Segment2D s(Point2D(0, 0), Point2D(2, 0));
    struct Case {
        double x, y;
        // Beyond an end the distance is measured to that end, not to the line: (-3, 4) is 5 from P
        // at (0, 0), and (5, -4) is 5 from Q at (2, 0).
        double d, nx, ny;
    } aCases[] = {
        {1, 3, 3, 1, 0},
        {-3, 4, 5, 0, 0},
        {5, -4, 5, 2, 0},
        {2, -1, 1, 2, 0},
        {0.5, 0, 0, 0.5, 0},
    };
    for (const Case& c : aCases) {
        Point2D nearest;
        EXPECT_DOUBLE_EQ(s.DistSegm(Point2D(c.x, c.y), &nearest), c.d) << c.x << ", " << c.y;
        EXPECT_POINT_NEAR(nearest, c.nx, c.ny);
        EXPECT_DOUBLE_EQ(s.DistSegm(Point2D(c.x, c.y), nullptr), c.d);
    }
}

TEST(Segment2D_Intersection, WithLinesAndSegments)
{
    const Segment2D s(Point2D(0, 0), Point2D(2, 0));
    Point2D x;
    double tSeg = 0;
    double tLine = 0;
    Lineal2D crossing(Point2D(1, 1), Point2D(1, 2));  // x = 1, running up
    EXPECT_TRUE(s.GetIntersectionInfLine(crossing, x, &tSeg, &tLine));
    EXPECT_POINT_NEAR(x, 1, 0);
    EXPECT_DOUBLE_EQ(tSeg, 1);
    // Line parameters are signed distances from the line's own origin: the crossing (1, 0) lies
    // one unit behind (1, 1) on a line running up.
    EXPECT_DOUBLE_EQ(tLine, -1);
    Lineal2D beyond(Point2D(3, 1), Point2D(3, 2));
    // False only says that the crossing is off the segment. The point and the unclamped parameter
    // are still written, here 3 on a segment of length 2, and a null parameter pointer is
    // accepted.
    EXPECT_FALSE(s.GetIntersectionInfLine(beyond, x, &tSeg, nullptr));
    EXPECT_POINT_NEAR(x, 3, 0);
    EXPECT_DOUBLE_EQ(tSeg, 3);
    Lineal2D parallel(Point2D(0, 1), Point2D(1, 1));
    EXPECT_FALSE(s.GetIntersectionInfLine(parallel, x, nullptr, nullptr));

    double tThis = 0;
    double tOther = 0;
    const Segment2D across(Point2D(1, -1), Point2D(1, 1));
    EXPECT_TRUE(s.GetIntersectionSegmSegm(across, false, x, &tThis, &tOther));
    EXPECT_DOUBLE_EQ(tThis, 1);
    EXPECT_DOUBLE_EQ(tOther, 1);
    const Segment2D short_(Point2D(1, 1), Point2D(1, 2));  // its line crosses, the segment does not
    // The flag extends this segment only; the other one must still reach the crossing itself, so
    // true does not help here.
    EXPECT_FALSE(s.GetIntersectionSegmSegm(short_, true, x, &tThis, &tOther));
    const Segment2D ahead(Point2D(3, -1), Point2D(3, 1));  // crosses this segment's extension
    EXPECT_FALSE(s.GetIntersectionSegmSegm(ahead, false, x, &tThis, nullptr));
    // With the flag set, the parameter and the point can disagree: the parameter is clamped to 2,
    // while the point stays at the real crossing x = 3.
    EXPECT_TRUE(s.GetIntersectionSegmSegm(ahead, true, x, &tThis, nullptr));
    EXPECT_DOUBLE_EQ(tThis, 2);  // clamped to the end
    EXPECT_POINT_NEAR(x, 3, 0);

    RangeR1 range;
    Segment2D back(Point2D(5, 0), Point2D(1, 0));
    back.GetProjectionRange(s, range);  // written as found, unordered
    EXPECT_DOUBLE_EQ(range.GetMin(), 5);
    EXPECT_DOUBLE_EQ(range.GetMax(), 1);
}

TEST(Segment2D_Intersection, CommonPartOfCollinearSegments)
{
    struct Case {
        double a, b;  // the other segment from (a, 0) to (b, 0)
        bool bResult;
        // Expected start x and length of the trimmed segment; a false result leaves the original 0
        // and 4. The direction of this segment is kept, so (3, 1) gives a start of 1 and a length
        // of 2.
        double p, length;
    } aCases[] = {
        {1, 3, true, 1, 2},     // starts inside, runs beyond
        {1, 2, true, 1, 1},     // inside
        {-1, 2, true, 0, 2},    // starts before: only the common part
        {3, 1, true, 1, 2},     // runs the other way
        {5, 6, false, 0, 4},    // after
        {-3, -1, false, 0, 4},  // before
        {4, 6, true, 4, 0},     // touching at Q
    };
    for (const Case& c : aCases) {
        // Intersect changes the segment it is called on, so each case needs a fresh one.
        Segment2D s(Point2D(0, 0), Point2D(4, 0));
        EXPECT_EQ(s.Intersect(Segment2D(Point2D(c.a, 0), Point2D(c.b, 0))), c.bResult) << c.a << ", " << c.b;
        EXPECT_POINT_NEAR(s.m_origin, c.p, 0);
        EXPECT_DOUBLE_EQ(s.m_dLength, c.length) << c.a << ", " << c.b;
    }
}

}  // namespace
}  // namespace ZQ
