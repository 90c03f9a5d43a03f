/*
 * Checks an endless directed line kept as an origin and a unit direction. The second point given
 * at construction only sets the direction, while the origin stays significant: positions along the
 * line are measured from it, a tangent circle touches there, and two lines on the same track
 * differ if their origins do. Queries without an answer leave their output point as it was.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Lineal2D.h"

#include "geometry2d/primitives/Circle2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ::test {
namespace {

TEST(Lineal2D_Location, PointsOnEitherSideAndAlongTheLine)
{
    const Lineal2D line(Point2D(0, 0), Point2D(2, 0));
    struct Case {
        Point2D pt;
        Lineal2D::ELocn eLocn;
    };
    // The tolerance only decides whether a point is at the origin: (5e-11, 5e-11) is about 7.1e-11
    // away and counts, while exactly 1e-10 behind no longer does.
    const Case cases[] = {
        {{1, 0}, Lineal2D::eLocnAhead},     {{-1, 0}, Lineal2D::eLocnBehind},
        {{0, 0}, Lineal2D::eLocnAtOrigin},  {{5e-11, 5e-11}, Lineal2D::eLocnAtOrigin},
        {{1, 1}, Lineal2D::eLocnLeft},      {{1, -1}, Lineal2D::eLocnRight},
        // No dead band: any distance beyond the tolerance decides the side.
        {{1, 2e-10}, Lineal2D::eLocnLeft},  {{1, -2e-10}, Lineal2D::eLocnRight},
        {{-1e-10, 0}, Lineal2D::eLocnBehind}, {{2e-10, 0}, Lineal2D::eLocnAhead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.GetPointLocation(c.pt, 1e-10), c.eLocn) << c.pt.m_x << " " << c.pt.m_y;
}

TEST(Lineal2D_Projection, FeetDistancesAndOffsets)
{
    Lineal2D line(Point2D(1, 1), Point2D(4, 5));
    EXPECT_TRUE(line.IsValid());
    Point2D foot;
    // The result is the position along the line, not the distance to it. The direction is (0.6,
    // 0.8), so the offset (3, 4) gives 1.8 + 3.2 = 5.
    EXPECT_DOUBLE_EQ(line.FindPtToLineProjection(Point2D(4, 5), &foot), 5.0);
    EXPECT_TRUE(foot.Is(4, 5, 1e-14));
    // The offset (4, -3) is square to the direction, as 2.4 - 2.4 = 0, so its whole length 5 is
    // the distance.
    EXPECT_DOUBLE_EQ(line.Dist(Point2D(1 + 4, 1 - 3)), 5.0);

    Lineal2D axis(Point2D(0, 0), Point2D(1, 0));
    // Moves the origin along the line, not sideways, so x = 5 is afterwards at position 2. The
    // foot may be left out.
    axis.Offset(3);
    EXPECT_TRUE(axis.m_origin.Is(3, 0, 0));
    EXPECT_EQ(axis.FindPtToLineProjection(Point2D(5, 0), nullptr), 2.0);

    Point2D n;
    line.GetNormal(n);
    EXPECT_TRUE(n.Is(-0.8, 0.6, 1e-15));
    EXPECT_EQ(line.GetProjectableAxis(), 1);
    EXPECT_EQ(axis.GetProjectableAxis(), 0);
}

TEST(Lineal2D_Projection, ValuesAlongAnAxis)
{
    // Here y = 1 + x / 2: x = 4 gives 3, and y = 3 gives x = 4.
    const Lineal2D slope(Point2D(0, 1), Point2D(2, 2));
    EXPECT_DOUBLE_EQ(slope.GetValAt(4, 0), 3.0);
    EXPECT_DOUBLE_EQ(slope.GetValAt(3, 1), 4.0);
    Point2D out(9, 9);
    slope.GetPoint(4, 0, out);
    EXPECT_TRUE(out.Is(4, 3, 1e-14));

    const Lineal2D vertical(Point2D(1, 0), Point2D(1, 5));
    EXPECT_EQ(vertical.GetValAt(3, 0), zUndefined);
    // The 9s are a marker: with no y at x = 3, the output must stay untouched.
    Point2D unchanged(9, 9);
    vertical.GetPoint(3, 0, unchanged);
    EXPECT_TRUE(unchanged.Is(9, 9, 0));
    EXPECT_DOUBLE_EQ(vertical.GetValAt(3, 1), 1.0);
}

TEST(Lineal2D_Intersection, CrossingAndParallelLines)
{
    const Lineal2D a(Point2D(0, 0), Point2D(1, 1));
    const Lineal2D b(Point2D(0, 2), Point2D(1, 1));
    Point2D out(9, 9);
    EXPECT_TRUE(a.GetIntersection(b, out));
    EXPECT_TRUE(out.Is(1, 1, 1e-14));

    const Lineal2D parallel(Point2D(0, 1), Point2D(1, 2));
    Point2D unchanged(9, 9);
    EXPECT_FALSE(a.GetIntersection(parallel, unchanged));
    EXPECT_TRUE(unchanged.Is(9, 9, 0));
}

TEST(Lineal2D_Validity, DirectionsAndSameness)
{
    // Ends 5e-11 apart are too close to give a direction.
    const Lineal2D degenerate(Point2D(1, 1), Point2D(1, 1 + 5e-11));
    EXPECT_FALSE(degenerate.IsValid());
    EXPECT_FALSE(Lineal2D().IsValid());

    Lineal2D line;
    // SetQ takes the direction from m_origin to the point, so the origin has to be set first. A
    // point equal to it is refused.
    line.m_origin.Set(1, 1);
    EXPECT_FALSE(line.SetQ(Point2D(1, 1)));
    EXPECT_TRUE(line.SetQ(Point2D(1, 3)));
    EXPECT_TRUE(line.m_dir.Is(0, 1, 0));
    line.SetDirection(3, 0);
    EXPECT_TRUE(line.m_dir.Is(1, 0, 0));

    const Lineal2D a(Point2D(0, 0), Point2D(1, 0));
    // On the same track and with the same direction as a, but starting elsewhere; reversed shares
    // this line's origin and runs the other way. Neither pair is the same.
    const Lineal2D moved(Point2D(1, 0), Point2D(2, 0));
    const Lineal2D reversed(Point2D(1, 0), Point2D(0, 0));
    Lineal2D copy;
    copy = a;
    EXPECT_TRUE(a.IsSame(copy, 1e-10));
    EXPECT_FALSE(a.IsSame(moved, 1e-10));
    EXPECT_FALSE(moved.IsSame(reversed, 1e-10));
}

TEST(Lineal2D_TangentCircle, TouchesTheOriginOnTheAskedSide)
{
    const Lineal2D line(Point2D(3, 0), Point2D(5, 0));
    const struct {
        bool bLeft;
        double cx, cy;
    } cases[] = {{true, 3, 2}, {false, 3, -2}};
    for (const auto& c : cases) {
        Circle2D circle;
        // The centre lies one radius from the origin (3, 0) along the normal: (3, 2) on the left,
        // (3, -2) on the right.
        line.GetTangentialCircle(2, c.bLeft, circle);
        EXPECT_NEAR(circle.m_centre.m_x, c.cx, 1e-12) << c.bLeft;
        EXPECT_NEAR(circle.m_centre.m_y, c.cy, 1e-12) << c.bLeft;
        EXPECT_EQ(circle.m_dRadius, 2.0);
        EXPECT_NEAR(line.Dist(circle.m_centre), 2.0, 1e-12);  // touches the line
    }
}

}  // namespace
}  // namespace ZQ::test
