/*
 * Checks angles, directions and arithmetic of the 2D vector type against values worked out by
 * hand. The first three tests run tables of cases, where a third brace value of true marks a point
 * at infinity. Undefined answers come back as the sentinels dglNoAngle and zUndefined and are
 * compared like ordinary numbers.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/base/Geom2dConst.h"
#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ::test {
namespace {

TEST(Zq2d_Angle, ParallelOrShortVectorsHaveNoUnsignedAngle)
{
    struct Case {
        Zq2d u, v;
        double dAngle;
    };
    // Opposite vectors give the sentinel here, not pi, and a tilt of 1e-6 already counts as
    // parallel.
    const Case cases[] = {
        {{1, 0}, {0, 1}, zHalfPi},
        {{1, 0}, {-1, 1}, 3 * zPi / 4},
        {{1, 0}, {2, 0}, dglNoAngle},
        {{1, 0}, {-2, 0}, dglNoAngle},
        {{1, 0}, {1, 1e-6}, dglNoAngle},
        {{0, 0}, {0, 1}, dglNoAngle},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.u.Angle(c.v), c.dAngle, 1e-12) << c.v.m_x << " " << c.v.m_y;
}

TEST(Zq2d_Angle, OrientedAngleOfPointsAtInfinity)
{
    struct Case {
        Zq2d u, v;
        double dAngle;
    };
    // Two infinite operands give 0 or pi rather than the angle between them: (1, 0) and (2, 5)
    // answer 0. Opposite finite vectors give +pi, unlike in Angle.
    const Case cases[] = {
        {{1, 0, true}, {2, 5, true}, 0},
        {{1, 0, true}, {-1, 0, true}, zPi},
        {{1, 0, true}, {0, 1}, zHalfPi},
        {{-1, 0, true}, {0, 1}, -zHalfPi},
        {{0, 1}, {3, 0, true}, zHalfPi},
        {{0, 1}, {-3, 0, true}, -zHalfPi},
        {{1, 0}, {0, -1}, -zHalfPi},
        {{1, 0}, {-1, 0}, zPi},
        {{0, 0}, {1, 0}, dglNoAngle},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.u.GetAngleOriented(c.v), c.dAngle, 1e-12) << c.u.m_x << " " << c.v.m_x << " " << c.v.m_y;
}

TEST(Zq2d_Direction, SetDirectionFromHonoursInfinity)
{
    struct Case {
        Zq2d end, from;
        Zq2d direction;
    };
    // (4, 5) minus (1, 1) is (3, 4) of length 5, hence (0.6, 0.8). A finite end seen from an
    // infinite start gets the start's direction reversed.
    const Case cases[] = {
        {{4, 5}, {1, 1}, {0.6, 0.8, false}},
        {{0, 1, true}, {0, 1, true}, {1, 1, true}},
        {{7, 7}, {0, 1, true}, {0, -1, false}},
        {{0, -1, true}, {7, 7}, {0, -1, false}},
    };
    // Taken by value because SetDirectionFrom overwrites the end point.
    for (Case c : cases) {
        c.end.SetDirectionFrom(c.from);
        EXPECT_TRUE(c.end.IsSameGeom(&c.direction, 1e-15)) << c.end.m_x << " " << c.end.m_y;
        EXPECT_EQ(c.end.m_bInfinite, c.direction.m_bInfinite);
    }
}

TEST(Zq2d_Arithmetic, VectorOperations)
{
    Zq2d v(3, 4);
    EXPECT_EQ(v.Norm(), 5.0);
    EXPECT_EQ(Zq2d(2e306, 0).Norm(), zUndefined);
    EXPECT_TRUE(v.SetLength(10));
    const Zq2d expected(6, 8);
    EXPECT_TRUE(v.IsSameGeom(&expected, 1e-14));
    EXPECT_FALSE(v.IsSameGeom(nullptr, 1.0));
    Zq2d tiny(1e-11, 0);
    // A refused SetLength must leave the vector as it was.
    EXPECT_FALSE(tiny.SetLength(10));
    EXPECT_EQ(tiny.m_x, 1e-11);

    Zq2d r(1, 2);
    r.Rotate90degrees(true);
    EXPECT_EQ(r.m_x, -2.0);
    EXPECT_EQ(r.m_y, 1.0);
    r.Rotate90degrees(false);
    EXPECT_EQ(r.m_x, 1.0);
    EXPECT_EQ(r.m_y, 2.0);

    Zq2d c;
    EXPECT_TRUE(c.Combine(Zq2d(0, 0), Zq2d(4, 2), 0.25));
    EXPECT_EQ(c.m_x, 1.0);
    EXPECT_EQ(c.m_y, 0.5);
    // The same call again answers false, as c already holds (1, 0.5).
    EXPECT_FALSE(c.Combine(Zq2d(0, 0), Zq2d(4, 2), 0.25));
    EXPECT_FALSE(Zq2d(1, 1).IsUnitary(1e-10));
    EXPECT_TRUE(Zq2d(0.6, 0.8).IsUnitary(1e-10));
    EXPECT_TRUE(Zq2d(1, 2).IsCollinear(Zq2d(-2, -4), 0));
    EXPECT_EQ(Zq2d(0, 0).GetPolarAngle(), zUndefined);
}

}  // namespace
}  // namespace ZQ::test
