/*
 * Checks the curve classes against values that follow from a few simple coordinates: lengths,
 * points, tangents, sampling parameters, pieces and clones. Each test builds its own curves, asks
 * them for answers through output arguments, and compares these with ExpectNear or, where the
 * expected double is exact, with EXPECT_EQ. Failing answers are tested beside the good ones: an
 * empty range, a curve of no length, an index past the end. The tests share no state, so they can
 * run in any order.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/primitives/Ellipse.h"
#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/Circle.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqshapes32/ArcSpline.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineEllipse.h"
#include "siblings/wqshapes32/LineFlatArcSplineStrip.h"
#include "siblings/wqshapes32/LineInfinite.h"
#include "siblings/wqshapes32/LinePolyline.h"
#include "siblings/wqshapes32/LineStraight.h"
#include "siblings/wqshapes32/SampledLine.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// The tolerance is absolute and holds for each coordinate by itself, not for the distance between
// the points. EXPECT_NEAR does not stop the test, so one call reports all the coordinates that
// differ.
void ExpectNear(const SMat& a, const SMat& b, double dTol = 1e-12)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], dTol) << "coordinate " << i;
}

TEST(LineStraight, ArcLengthParametersAndAStraightGeometryType)
{
    const LineStraight line(SMat(0, 0, 0), SMat(0, 0, 10));
    EXPECT_EQ(line.GetGeomType(), Line::eGeomStraight);
    EXPECT_EQ(line.GetClass(), Line::eClassStraight);
    EXPECT_FALSE(line.IsTable());
    EXPECT_EQ(line.GetLength(), 10.0);
    SMat p, t;
    line.GetPoint(2.5, p);
    ExpectNear(p, SMat(0, 0, 2.5));
    ASSERT_TRUE(line.GetTangent(7.0, t));
    ExpectNear(t, SMat(0, 0, 1));
    // The array starts with a value in it, so the check below shows that the call empties it
    // rather than leaving or appending to what was there. A straight line proposes no parameters
    // at all.
    std::vector<double> params{1.0};
    EXPECT_EQ(line.GetSamplingArray(1.0, params), 0);
    EXPECT_TRUE(params.empty());
    RangeR1 range;
    line.GetParameterRange(range);
    EXPECT_EQ(range.GetMax(), 10.0);
}

TEST(Line, PlacesACircleAcrossTheCurve)
{
    const LineStraight line(SMat(1, 1, 0), SMat(1, 1, 4));
    Circle c(0.5);
    ASSERT_TRUE(line.GetTangent(1.0, c));
    ExpectNear(c.GetCentre(), SMat(1, 1, 1));
    ExpectNear(c.GetAxis(), SMat(0, 0, 1));
    EXPECT_EQ(c.GetRadius(), 0.5);
    // Both ends coincide, so there is no direction to set the circle across, and the call must
    // answer false.
    const LineStraight point(SMat(1, 1, 0), SMat(1, 1, 0));
    EXPECT_FALSE(point.GetTangent(0.0, c));
}

TEST(Line, APieceRunsOverItsRangeFromZero)
{
    const LineStraight line(SMat(0, 0, 0), SMat(10, 0, 0));
    // The piece counts its own parameters from 0: its 0 is the line's 2, and its 3 is the line's
    // 5, which makes a length of 5 - 2 = 3.
    RangeR1 range(2.0, 5.0);
    std::unique_ptr<Line> piece(line.CreatePiece(range));
    ASSERT_TRUE(piece);
    EXPECT_NEAR(piece->GetLength(), 3.0, 1e-15);
    SMat p;
    piece->GetPoint(0.0, p);
    ExpectNear(p, SMat(2, 0, 0));
    piece->GetPoint(3.0, p);
    ExpectNear(p, SMat(5, 0, 0));
    std::unique_ptr<Line> copy(piece->Clone());
    EXPECT_NEAR(copy->GetLength(), 3.0, 1e-15);
    RangeR1 empty;
    empty.SetEmpty();
    EXPECT_EQ(line.CreatePiece(empty), nullptr);
}

TEST(LinePolyline, ProposesItsCornersAndClosesWithoutRepeatingTheStart)
{
    const std::vector<SMat> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The open line has three sides of 2, so 6 in all; closing it adds the side from (0, 2, 0)
    // back to the start, which makes 8.
    const LinePolyline open(square, false), closed(square, true);
    EXPECT_EQ(open.GetLength(), 6.0);
    EXPECT_EQ(closed.GetLength(), 8.0);
    EXPECT_TRUE(closed.IsClosed());
    std::vector<double> params;
    // A side of 2 is longer than the step of 1.5, so it is halved: three sides give six steps of 1
    // and, with both ends, 7 parameters.
    EXPECT_EQ(open.GetSamplingArray(1.5, params), 7);
    EXPECT_EQ(params, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
    // With a step of 5 no side is divided, which leaves the corners 0, 2, 4 and 6. The end at 8 is
    // left out because it is the start point again.
    EXPECT_EQ(closed.GetSamplingArray(5.0, params), 4);
    EXPECT_EQ(params.back(), 6.0);
    SMat p, t;
    // The closing side starts at parameter 6, so 7 lies halfway down it, from (0, 2, 0) towards
    // (0, 0, 0).
    closed.GetPoint(7.0, p);
    ExpectNear(p, SMat(0, 1, 0));
    closed.GetTangent(2.0, t);  // at a corner: the piece that starts there
    ExpectNear(t, SMat(0, 1, 0));
}

TEST(SampledLine, TablePointsAndTangents)
{
    const SampledLine line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(line.GetGeomType(), Line::eGeomTable);
    EXPECT_TRUE(line.IsTable());
    EXPECT_EQ(line.GetPointCount(), 3);
    EXPECT_EQ(line.GetSegmentCount(), 2);
    EXPECT_EQ(line.GetLength(), 2.0);
    SMat p, t;
    line.GetTablePoint(2, p);
    ExpectNear(p, SMat(1, 1, 0));
    ASSERT_TRUE(line.GetTableTangent(1, t));
    // At an inner point the tangent lies between its two segments: (1, 0, 0) and (0, 1, 0) add up
    // to (1, 1, 0), which has the length sqrt(2) and gives sqrt(0.5) for each coordinate. The end
    // points take the direction of their single segment.
    ExpectNear(t, SMat(std::sqrt(0.5), std::sqrt(0.5), 0));
    ASSERT_TRUE(line.GetTableTangent(0, t));
    ExpectNear(t, SMat(1, 0, 0));
    Circle c(2.0);
    ASSERT_TRUE(line.GetTableTangent(2, c));
    ExpectNear(c.GetCentre(), SMat(1, 1, 0));
    ExpectNear(c.GetAxis(), SMat(0, 1, 0));
    // Index 3 is one past the last point. The tangent query answers false for it, while the point
    // query, which returns no success flag here, throws a CInvalidArgException by pointer.
    EXPECT_FALSE(line.GetTableTangent(3, t));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { line.GetTablePoint(3, p); }));
}

TEST(ArcSpline, SamplesWithinTheDeviation)
{
    // A quarter circle of radius 1 from (1, 0) to (0, 1), counter-clockwise.
    const ArcSpline arc(SMat(1, 0, 0), SMat(0, 1, 0), 1.0);
    // The chord is sqrt(2) long and the curvature is 1, so the angle is 2 * asin(sqrt(2) / 2) = pi
    // / 2.
    EXPECT_NEAR(arc.GetCentralAngle(), M_PI / 2, 1e-15);
    std::vector<SMat> points;
    arc.Sample(1e-3, false, false, false, points);
    // The chord alone would not do: its middle is about 0.707 from the centre, 0.293 inside the
    // circle, so inner points are needed.
    ASSERT_GE(points.size(), 3u);
    ExpectNear(points.front(), SMat(1, 0, 0));
    ExpectNear(points.back(), SMat(0, 1, 0));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].Norm(), 1.0, 1e-12);
    // A chord is farthest from its arc at its middle, so the gap there is the greatest deviation
    // of the step.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(1.0 - ((points[i] + points[i - 1]) * 0.5).Norm(), 1e-3 + 1e-15);
    // Skipping the ends and appending.
    std::vector<SMat> more{SMat(9, 9, 9)};
    // Without its two ends the arc adds size - 2 points, and the one already in the array makes
    // that size - 1.
    arc.Sample(1e-3, true, true, true, more);
    EXPECT_EQ(more.size(), points.size() - 1);
    // Clockwise: the centre lies on the other side.
    const ArcSpline cw(SMat(1, 0, 0), SMat(0, 1, 0), -1.0);
    // The centre is now (1, 1, 0), and the arc bulges towards the origin. Parameter 0.5 is the
    // middle of the arc, so this parameter is a fraction, not a length.
    SMat mid;
    cw.GetPoint(0.5, mid);
    ExpectNear(mid, SMat(1 - std::sqrt(0.5), 1 - std::sqrt(0.5), 0));
}

TEST(LineFlatArcSplineStrip, GivesItsPiecesAsSplines)
{
    // Three points make two pieces, but only one curvature is given; the second piece gets 0 and
    // is straight.
    const LineFlatArcSplineStrip strip({{1, 0, 2}, {0, 1, 2}, {-1, 0, 2}}, {1.0});
    EXPECT_EQ(strip.GetClass(), Line::eClassArcSpline);
    EXPECT_TRUE(strip.IsKindOf(RUNTIME_CLASS(SampledLine)));
    EXPECT_NE(strip.GetRuntimeClass(), RUNTIME_CLASS(SampledLine));
    ArcSpline s;
    ASSERT_TRUE(strip.GetSpline(0, s));
    EXPECT_EQ(s.GetCurvature(), 1.0);
    ASSERT_TRUE(strip.GetSpline(1, s));
    EXPECT_EQ(s.GetCurvature(), 0.0);
    EXPECT_FALSE(strip.GetSpline(2, s));
}

TEST(LineCircleAndEllipse, ClosedCurvesAboutTheOrigin)
{
    const LineCircle circle(2.0);
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_NEAR(circle.GetLength(), 4 * M_PI, 1e-12);
    SMat p;
    // The length is 4 * pi, so a parameter of pi is a quarter turn from (2, 0, 0).
    circle.GetPoint(M_PI, p);  // a quarter of the way
    ExpectNear(p, SMat(0, 2, 0));
    EXPECT_EQ(circle.GetCharacteristicSize(), 4.0);

    const LineEllipse none(nullptr);
    EXPECT_EQ(none.GetEllipse(), nullptr);
    EXPECT_EQ(none.GetLength(), 0.0);
    auto* pEllipse = new Ellipse;
    pEllipse->m_dA = 3.0;
    pEllipse->m_dB = 1.0;
    const LineEllipse ellipse(pEllipse);
    EXPECT_EQ(ellipse.GetClass(), Line::eClassEllipse);
    EXPECT_NEAR(ellipse.GetLength(), 13.3649, 1e-4);
    ellipse.GetPoint(0.0, p);
    ExpectNear(p, SMat(3, 0, 0));
    std::unique_ptr<Line> copy(ellipse.Clone());
    // The clone must hold an ellipse at another address, not share this one.
    EXPECT_NE(static_cast<LineEllipse*>(copy.get())->GetEllipse(), pEllipse);
}

TEST(LineInfinite, IsItsRay)
{
    const LineInfinite line(Ray(SMat(1, 0, 0), SMat(0, 2, 0)));
    EXPECT_EQ(line.GetClass(), Line::eClassInfinite);
    SMat p;
    // The direction passed in has length 2, yet parameter 200000 moves the point by 200000 and not
    // 400000: the parameter is a distance along the ray.
    line.GetRay().GetPoint(200000, p);
    ExpectNear(p, SMat(1, 200000, 0));
    EXPECT_GE(line.GetLength(), zUnlimited);
}

}  // namespace
}  // namespace ZQ
