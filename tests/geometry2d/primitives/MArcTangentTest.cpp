#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// An arc over the chord (-1, 0) -> (1, 0) on points of its own.
struct ChordArc {
    explicit ChordArc(double k) : p(-1, 0), q(1, 0), arc(&p, &q)
    {
        arc.SetCurv(k, false);
        arc.Init();
    }
    ChordArc(const ChordArc&) = delete;
    ChordArc& operator=(const ChordArc&) = delete;

    // The arc, initialised, touches the carrier of s at the point: the centre lies one radius from the carrier,
    // and the point on the carrier and on the arc itself.
    ::testing::AssertionResult Touches(const Segment& s, const Point2D& touch)
    {
        if (!arc.InitSafe(true))
            return ::testing::AssertionFailure() << "no circle";
        const double r = arc.GetRadius();
        const double d = s.line.GetDistPoint(arc.m_centre);
        if (std::fabs(d - r) > 1e-9)
            return ::testing::AssertionFailure() << "the carrier lies " << d << " from the centre, radius " << r;
        if (s.line.GetDistPoint(touch) > 1e-9)
            return ::testing::AssertionFailure() << Xy{touch} << " is off the carrier";
        if (arc.GetPointLocation(touch, 1e-9) > MLine::eLocnOnLine)
            return ::testing::AssertionFailure() << Xy{touch} << " is off the arc";
        return ::testing::AssertionSuccess();
    }

    Point2D p;
    Point2D q;
    MArc arc;
};

TEST(MArc_TouchLine, ParallelLineNearerThanHalfTheChordIsTouchedOppositeTheMiddle)
{
    ChordArc a(0.1);
    Segment s(-5, -0.5, 5, -0.5);
    Point2D touch;
    EXPECT_EQ(a.arc.TouchLine(s.line, &touch), MArc::eTouchDone);
    EXPECT_POINT_NEAR(touch, 0, -0.5, 1e-12);
    EXPECT_TRUE(a.Touches(s, touch));
    // The ends stay.
    EXPECT_POINT_NEAR(a.p, -1, 0, 0);
    EXPECT_POINT_NEAR(a.q, 1, 0, 0);
}

TEST(MArc_TouchLine, ParallelLineFartherThanHalfTheChordMakesAHalfCircleTowardsIt)
{
    ChordArc a(0.1);
    Segment s(-5, -2, 5, -2);
    Point2D touch;
    EXPECT_EQ(a.arc.TouchLine(s.line, &touch), MArc::eTouchDone);
    EXPECT_NEAR(a.arc.GetCurvature(), 1.0, 1e-12);
    EXPECT_POINT_NEAR(touch, 0, -1, 1e-12);
    // Above the chord the half circle bulges the other way.
    ChordArc b(0.1);
    Segment above(-5, 2, 5, 2);
    EXPECT_EQ(b.arc.TouchLine(above.line, nullptr), MArc::eTouchDone);
    EXPECT_NEAR(b.arc.GetCurvature(), -1.0, 1e-12);
}

TEST(MArc_TouchLine, LineThroughAnEndPerpendicularToTheChordTouchesThere)
{
    ChordArc a(0.5);
    Segment s(-1, -1, -1, 1);
    Point2D touch(9, 9);
    EXPECT_EQ(a.arc.TouchLine(s.line, &touch), MArc::eTouchAtEnd);
    EXPECT_POINT_NEAR(touch, -1, 0, 0);
    Segment beside(-2, -1, -2, 1);
    EXPECT_EQ(a.arc.TouchLine(beside.line, &touch), MArc::eTouchNone);
}

TEST(MArc_TouchLine, LineCrossingTheChordOrOnItsCarrierCannotBeTouched)
{
    ChordArc a(0.5);
    const double k = a.arc.GetCurvature();
    Segment crossing(0, -1, 0.3, 1);
    EXPECT_EQ(a.arc.TouchLine(crossing.line, nullptr), MArc::eTouchNone);
    Segment carrier(-3, 0, 3, 0);
    EXPECT_EQ(a.arc.TouchLine(carrier.line, nullptr), MArc::eTouchOnChord);
    EXPECT_EQ(a.arc.GetCurvature(), k);
}

TEST(MArc_TouchLine, SlantedLineIsTouchedOnTheArcItself)
{
    // Nearly parallel below the chord: the short arc touches.
    ChordArc a(0.1);
    const double t = 0.05;
    Segment s(11, 0, 11 - 20 * std::cos(t), -20 * std::sin(t));
    Point2D touch;
    EXPECT_EQ(a.arc.TouchLine(s.line, &touch), MArc::eTouchDone);
    EXPECT_GT(a.arc.GetCurvature(), 0);
    EXPECT_TRUE(a.Touches(s, touch));
    // Steep and near an end: only the long arc of the touching circle reaches the line.
    ChordArc b(0.1);
    Segment steep(1.5, 0, 0.5, -2);
    EXPECT_EQ(b.arc.TouchLine(steep.line, &touch), MArc::eTouchDone);
    EXPECT_POINT_NEAR(touch, 1, -1, 1e-9);
    EXPECT_TRUE(b.Touches(steep, touch));
}

TEST(MArc_MakeTangent, PutsTheArcOnTheCircleTouchingTheLinesStart)
{
    Point2D p(5, 5), q(6, 6);
    MArc arc(&p, &q);
    arc.SetCurvMin(1.0);
    Segment l(0, 0, 1, 0);
    ASSERT_TRUE(arc.MakeTangent(l.line, 0, std::atan(1.0) * 2));
    EXPECT_POINT_NEAR(arc.m_centre, 0, 1, 1e-12);
    EXPECT_POINT_NEAR(p, 0, 0, 1e-12);
    EXPECT_POINT_NEAR(q, 1, 1, 1e-12);
    EXPECT_TRUE(arc.IsInitOK());
    EXPECT_TRUE(arc.IsTangential(l.line));
    // A clockwise arc touches from the other side, its ends in its own direction.
    arc.SetCurvMin(-1.0);
    ASSERT_TRUE(arc.MakeTangent(l.line, 0, std::atan(1.0) * 2));
    EXPECT_POINT_NEAR(arc.m_centre, 0, -1, 1e-12);
    EXPECT_POINT_NEAR(q, 1, -1, 1e-12);
}

TEST(MArc_MakeTangentAtEnd, BendsTheArcToLeaveAnEndInTheDirection)
{
    ChordArc a(0.3);
    a.arc.MakeTangentAtEnd(Point2D(0, -1), true);
    EXPECT_NEAR(a.arc.GetCurvature(), 1.0, 1e-12);
    Point2D t;
    MArc::GetTangentAt(a.arc, a.p, t);
    EXPECT_POINT_NEAR(t, 0, -1, 1e-12);
    // Arriving at Q upwards bends the other way.
    a.arc.MakeTangentAtEnd(Point2D(0, 1), false);
    EXPECT_NEAR(a.arc.GetCurvature(), 1.0, 1e-12);
    a.arc.MakeTangentAtEnd(Point2D(0, -1), false);
    EXPECT_NEAR(a.arc.GetCurvature(), -1.0, 1e-12);
    // Along the chord: straight.
    a.arc.MakeTangentAtEnd(Point2D(1, 0), true);
    EXPECT_EQ(a.arc.GetCurvature(), 0.0);
}

TEST(MArc_IsTangential, LineLeavingTheArcAlongItsTangent)
{
    ChordArc a(1.0);  // the lower half of the unit circle
    Segment tangent(0, -1, 1, -1);
    EXPECT_TRUE(a.arc.IsTangential(tangent.line));
    Segment chord(0, -1, 1, 0);
    EXPECT_FALSE(a.arc.IsTangential(chord.line));
    Segment away(0, -2, 1, -2);
    EXPECT_FALSE(a.arc.IsTangential(away.line));
    // A straight arc is tangential to what runs along its own line.
    ChordArc flat(0.0);
    Segment along(2, 0, 3, 0);
    EXPECT_TRUE(flat.arc.IsTangential(along.line));
}

}  // namespace
}  // namespace ZQ::test
