#include "generation/Generation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

const double kSqrt3 = std::sqrt(3.0);

void ExpectRange(const Range& r, double a, double b, const char* what)
{
    EXPECT_NEAR(r.GetMin(), a, 1e-12) << what;
    EXPECT_NEAR(r.GetMax(), b, 1e-12) << what;
}

// A carrier line on its own points along y = h from x = -10 to x = 10.
struct Carrier {
    explicit Carrier(double h) : line(eLineCreateOwned)
    {
        line.SetP(-10, h);
        line.SetQ(10, h);
    }
    MLine line;
};

TEST(MArc_EndRange, CoordinatesOfAMovingEndOfAQuarterArc)
{
    Arc quarter(1, 0, 0, 1, 1.0);
    Range r;
    quarter.arc.GetEndCoordRange(0, true, r);
    ExpectRange(r, -kSqrt3, kSqrt3, "x of P along y = 0");
    quarter.arc.GetEndCoordRange(1, true, r);
    ExpectRange(r, 1 - kSqrt3, 1 + kSqrt3, "y of P along x = 1");
    quarter.arc.GetEndCoordRange(0, false, true, r);
    ExpectRange(r, 1 - kSqrt3, 1 + kSqrt3, "x of Q along y = 1");
    quarter.arc.GetEndCoordRange(0, true, false, r);
    ExpectRange(r, 0, 2, "radius");

    RangeMulti m;
    quarter.arc.GetEndRange(true, m);
    ExpectRange(m[0], -kSqrt3, kSqrt3, "x in the pair");
    ExpectRange(m[1], 1 - kSqrt3, 1 + kSqrt3, "y in the pair");

    // A chord that already outgrows the diameter leaves the moving end no place on its axis line.
    Arc tight(1, 0, 0, 1, 4.0);
    tight.arc.GetEndCoordRange(0, true, r);
    EXPECT_TRUE(r.IsEmptyInterval());
}

TEST(MArc_EndRange, AStraightArcRestrictsNothing)
{
    Arc flat(1, 0, 0, 1, 0.0);
    Range r;
    for (int i = 0; i < 2; ++i)
        for (bool bCartesian : {true, false}) {
            flat.arc.GetEndCoordRange(i, true, bCartesian, r);
            if (i == 1 && !bCartesian)
                ExpectRange(r, MArc::kFullAngleMin, MArc::kFullAngleMax, "angle");
            else
                EXPECT_TRUE(r.IsFull()) << i << bCartesian;
        }
    Carrier c(0);
    flat.arc.GetEndRange(true, c.line);
    EXPECT_EQ(c.line.GetData(), 3u);
    EXPECT_TRUE(c.line.P->Is(-10, 0, 0));
    EXPECT_TRUE(c.line.Q->Is(10, 0, 0));
}

TEST(MArc_EndRange, PolarAngleAboutTheOrigin)
{
    Arc atOrigin(0, 0, 1, 1, 1.0);
    Range r;
    atOrigin.arc.GetEndPolarAngleRange(true, r);
    EXPECT_EQ(r.GetMin(), MArc::kFullAngleMin);
    EXPECT_EQ(r.GetMax(), MArc::kFullAngleMax);

    // P on the unit circle may turn while it stays within 2 of Q = (1, 1): cos + sin >= -1/2.
    Arc arc(1, 0, 1, 1, 1.0);
    arc.arc.GetEndPolarAngleRange(true, r);
    EXPECT_TRUE(r.In(0.0));
    EXPECT_TRUE(r.In(2.7));
    EXPECT_FALSE(r.In(-2.0));
}

TEST(MArc_EndRange, CarrierTakesTheCrossingsWithTheValidCircle)
{
    Arc quarter(1, 0, 0, 1, 1.0);
    struct Case {
        double h;
        uintptr_t nWord;
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {0.0, 2, kSqrt3, 0, -kSqrt3, 0},  // ordered along the chord, which runs towards -x
        {3.0, 1, 0, 3, 0, 3},             // tangent
        {5.0, 0, -10, 5, 10, 5},          // missed: the ends stay
    };
    for (const Case& c : cases) {
        Carrier carrier(c.h);
        quarter.arc.GetEndRange(true, carrier.line);
        EXPECT_EQ(carrier.line.GetData(), c.nWord) << c.h;
        EXPECT_TRUE(carrier.line.P->Is(c.x0, c.y0, 1e-12)) << c.h;
        EXPECT_TRUE(carrier.line.Q->Is(c.x1, c.y1, 1e-12)) << c.h;
    }
}

TEST(MArc_EndRange, AllowanceOfOneValue)
{
    Arc chord2(-1, 0, 1, 0, 0.5);
    Range r;
    chord2.arc.GetRange(&chord2.arc.m_dCurv, r);
    ExpectRange(r, -1, 1, "curvature");

    Arc quarter(1, 0, 0, 1, 1.0);
    quarter.arc.GetRange(&quarter.p.m_x, r);
    ExpectRange(r, -kSqrt3, kSqrt3, "P.x about Q.x");
    quarter.arc.GetRange(&quarter.q.m_y, r);
    ExpectRange(r, -kSqrt3, kSqrt3, "Q.y about P.y");

    r.Set(7, 8);
    const double unrelated = 0.0;
    quarter.arc.GetRange(&unrelated, r);
    ExpectRange(r, 7, 8, "another address");

    // An end already beyond the diameter has no allowance rather than a range of no numbers.
    Arc tight(1, 0, 0, 1, 4.0);
    tight.arc.GetRange(&tight.p.m_x, r);
    EXPECT_TRUE(r.IsEmptyInterval());
    EXPECT_FALSE(std::isnan(r.GetMin()));
}

// Two curved arcs joined at the connector (0, 0): the first from (-1, 0), the second on to its end.
struct Joined {
    Joined(double x2, double y2, double k1, double k2) : p(-1, 0), c(0, 0), q(x2, y2), first(&p, &c), second(&c, &q)
    {
        first.m_dCurv = k1;
        second.m_dCurv = k2;
    }
    Point2D p, c, q;
    MArc first, second;
};

TEST(MArc_ConnectorRange, AlongACarrierTheCommonPartOfBothAllowances)
{
    struct Case {
        double x2, y2, k1, k2;
        uintptr_t nWord;
        double x0, x1;  // the carrier's ends on y = 0 when restricted
    };
    const Case cases[] = {
        {3, 0, 1, 1, 1, 1, 1},                     // [-3, 1] and [1, 5] touch
        {2, 0, 1, 1, 2, 0, 1},                     // [-3, 1] and [0, 4]
        {-1, -1, 1, 1, 2, -kSqrt3 - 1, kSqrt3 - 1},  // the second allowance runs the other way along the carrier
        {6, 0, 1, 1, 0, 0, 0},                     // [-3, 1] and [4, 8] are apart
        {2, 0, 0, 1, 2, 0, 4},                     // a straight first element leaves the second's allowance
        {2, 0, 1, 0, 2, -3, 1},                    // a straight second element leaves the first's
    };
    for (const Case& c : cases) {
        Joined j(c.x2, c.y2, c.k1, c.k2);
        Carrier carrier(0);
        j.first.GetConnectorRange(j.second, carrier.line);
        EXPECT_EQ(carrier.line.GetData(), c.nWord) << c.x2 << "," << c.y2;
        if (c.nWord == 0)
            continue;
        EXPECT_NEAR(std::min(carrier.line.P->m_x, carrier.line.Q->m_x), c.x0, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_NEAR(std::max(carrier.line.P->m_x, carrier.line.Q->m_x), c.x1, 1e-12) << c.x2 << "," << c.y2;
    }
    Joined flat(2, 0, 0, 0);
    Carrier carrier(0);
    flat.first.GetConnectorRange(flat.second, carrier.line);
    EXPECT_EQ(carrier.line.GetData(), 3u);
}

TEST(MArc_ConnectorRange, CoordinatesMoveTheConnectorWithBothFarEndsFixed)
{
    Joined j(2, 0, 1, 1);
    RangeMulti m;
    j.first.GetConnectorRange(&j.second, m);
    ExpectRange(m[0], 0, 1, "x: [-3, 1] and [0, 4]");
    ExpectRange(m[1], 0, 0, "y: the second allows only its tangent point");

    Joined straightFirst(2, 0, 0, 1);
    straightFirst.first.GetConnectorRange(&straightFirst.second, m);
    ExpectRange(m[0], 0, 4, "x: the second's allowance alone");

    j.first.GetConnectorRange(nullptr, m);
    ExpectRange(m[0], -3, 1, "without the next element the end moves alone");
}

}  // namespace
}  // namespace ZQ::test
