#include "generation/Generation.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;

TEST(MArc_Construction, DefaultsAndStraightArcs)
{
    MArc bare;
    EXPECT_EQ(bare.P, nullptr);
    EXPECT_EQ(bare.m_dCurv, 0.0);
    EXPECT_EQ(bare.m_dAlpha, -3.14159265348979);
    EXPECT_EQ(bare.m_dBetta, 3.14159265358979);
    EXPECT_TRUE(bare.m_centre.Is(0, 0, 0));
    EXPECT_FALSE(bare.IsInitOK());
    EXPECT_EQ(bare.GetStackSize(), -1);
    EXPECT_EQ(bare.GetElemType(), eElemTypeArc);
    EXPECT_EQ(bare.GetName(), "2D Arc");

    Arc straight(0, 0, 3, 4, 0);
    EXPECT_TRUE(straight.arc.IsStraight());
    EXPECT_TRUE(straight.arc.Init());
    EXPECT_TRUE(straight.arc.IsInitOK());
    EXPECT_EQ(straight.arc.GetCentralAngle(), 0.0);
    EXPECT_DOUBLE_EQ(straight.arc.GetLength(), 5.0);

    // Owned ends go with the arc; created ends of the other modes go to the caller.
    std::unique_ptr<MArc> owning(MArc::CreateArc(eLineCreateOwned));
    EXPECT_TRUE(owning->m_bOwnsEnds);
    std::unique_ptr<MArc> made(MArc::CreateArc(Point2D(1, 2), Point2D(3, 4)));
    EXPECT_FALSE(made->m_bOwnsEnds);
    EXPECT_TRUE(made->P->Is(1, 2, 0));
    EXPECT_TRUE(made->Q->Is(3, 4, 0));
    const std::unique_ptr<Point2D> p(made->P);
    const std::unique_ptr<Point2D> q(made->Q);
    std::unique_ptr<Elemt> created(made->Create(eLineCreateNone));
    EXPECT_NE(dynamic_cast<MArc*>(created.get()), nullptr);
}

TEST(LineElem_RunTimeClass, ArcForTheArcTypeLineOtherwise)
{
    EXPECT_EQ(LineElem::GetRTClass(eSegmTypeArc), RUNTIME_CLASS(MArc));
    EXPECT_EQ(LineElem::GetRTClass(eSegmTypeLine), RUNTIME_CLASS(MLine));
    EXPECT_EQ(LineElem::GetRTClass(static_cast<ESegmentType>(7)), RUNTIME_CLASS(MLine));
}

// The centre and the end angles that the curvature gives, on both sides of the chord and in both orientations.
TEST(MArc_Centre, FromCurvatureForBothSidesAndOrientations)
{
    const double h = 1.0 / kSqrt2;
    struct Case {
        double x0, y0, x1, y1, k;
        bool bSide;
        double cx, cy, alpha, betta, central;
        double mx, my;  // the point at t = 0.5
    };
    const Case cases[] = {
        // Counter-clockwise, default side: the centre left of the chord, the arc below it.
        {-1, 0, 1, 0, h, true, 0, 1, -3 * kPi / 4, -kPi / 4, kPi / 2, 0, 1 - kSqrt2},
        // The other side: the longer arc of the circle below the chord.
        {-1, 0, 1, 0, h, false, 0, -1, 3 * kPi / 4, kPi / 4, 3 * kPi / 2, 0, -1 - kSqrt2},
        // Clockwise: the centre right of the chord, the arc above it.
        {-1, 0, 1, 0, -h, true, 0, -1, 3 * kPi / 4, kPi / 4, -kPi / 2, 0, kSqrt2 - 1},
        {-1, 0, 1, 0, -h, false, 0, 1, -3 * kPi / 4, -kPi / 4, -3 * kPi / 2, 0, 1 + kSqrt2},
        // The chord run the other way.
        {1, 0, -1, 0, h, true, 0, -1, kPi / 4, 3 * kPi / 4, kPi / 2, 0, kSqrt2 - 1},
        // A diameter: the centre at the midpoint on either side.
        {0, 0, 2, 0, 1, true, 1, 0, -kPi, 0, kPi, 1, -1},
        {0, 0, 2, 0, -1, false, 1, 0, -kPi, 0, -kPi, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " side " << c.bSide << " from " << c.x0);
        Arc a(c.x0, c.y0, c.x1, c.y1, c.k);
        ASSERT_TRUE(a.arc.Init(c.bSide));
        EXPECT_POINT_NEAR(a.arc.m_centre, c.cx, c.cy, kTol);
        // An angle is stored again only when it moves by more than the tolerance.
        EXPECT_NEAR(S1::DiffSigned(a.arc.m_dAlpha, c.alpha), 0.0, 2e-10);
        EXPECT_NEAR(S1::DiffSigned(a.arc.m_dBetta, c.betta), 0.0, 2e-10);
        EXPECT_NEAR(a.arc.GetCentralAngle(), c.central, 2e-10);
        Point2D mid;
        a.arc.GetPoint(0.5, mid);
        EXPECT_POINT_NEAR(mid, c.mx, c.my, 1e-10);
        EXPECT_TRUE(a.arc.IsValid());
    }
}

TEST(MArc_Valid, EndsOffTheCircleWithinTheToleranceRelativeToLargeRadii)
{
    struct Case {
        double r;
        double dOff;  // Q moved out along its radius, in units of kOnCircleTol
        bool bValid;
    };
    const Case cases[] = {{1, 0.5, true}, {1, 2, false}, {1000, 0.5 * 1000, true}, {1000, 2 * 1000, false}};
    for (const Case& c : cases) {
        Arc a = Arc::OnCircle(0, 0, c.r, 0, kPi / 2, true);
        ASSERT_TRUE(a.arc.IsValid()) << c.r;
        a.q.m_y += c.dOff * MArc::kOnCircleTol;
        EXPECT_EQ(a.arc.IsValid(), c.bValid) << c.r << " " << c.dOff;
    }
}

TEST(MArc_Centre, ImpossibleChordsKeepTheCentre)
{
    struct Case {
        double dChord;
        bool bInit;
    };
    // Below the arc tolerance; longer than the diameter by more than the tolerance; a diameter within it.
    const Case cases[] = {{5e-8, false}, {2.0000000003, false}, {2.00000000005, true}};
    for (const Case& c : cases) {
        Arc a(0, 0, c.dChord, 0, 1);
        a.arc.m_centre.m_x = 7;
        EXPECT_EQ(a.arc.Init(), c.bInit) << c.dChord;
        EXPECT_EQ(a.arc.IsInitOK(), c.bInit);
        EXPECT_TRUE(a.arc.m_centre.Is(c.bInit ? c.dChord / 2 : 7, 0, kTol)) << c.dChord;
    }
    Arc tooLong(0, 0, 3, 0, 1);
    const auto e = CatchThrown([&] { tooLong.arc.GetCentralAngle(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), "Zero length arc");
    EXPECT_EQ(e->m_eType, GeometryException::eTypeImpossibleGeometry);
    EXPECT_EQ(e->m_sFunctionName, "GetCentralAngle()");
}

// Half circles in 40 directions, of radii from 1e-6 to 2e9 (those of 1000001 to 2e9 give 1 / (1 / r) below r, so
// that the chord exceeds the diameter by units in the last place) and far from the origin: each takes its
// curvature and stays a half circle.
TEST(MArc_Centre, HalfCirclesStayHalfCirclesAtAnySizeAndPlace)
{
    for (const double r : {1e-6, 1e-3, 1.0, 1e3, 1e6, 1000001.0, 1000009.0, 1e7, 5e8, 1e9, 2e9}) {
        for (const double o : {0.0, 1e6, -1e6, 1e9, -1e9, 1e12, -1e12}) {
            // Far from the origin a circle must span some million rounding steps of its coordinates.
            if (r < 1e-6 * std::fabs(o))
                continue;
            for (int k = 0; k < 40; ++k) {
                SCOPED_TRACE(testing::Message() << "radius " << r << " at " << o << ", direction " << k);
                const double a = k * kPi / 40 + 0.1;
                Arc half(o + r * std::cos(a), o + r * std::sin(a), o - r * std::cos(a), o - r * std::sin(a), 0);
                ASSERT_TRUE(half.arc.SetCurv(1 / r, false));
                EXPECT_FALSE(half.arc.IsStraight());
                EXPECT_TRUE(half.arc.m_centre.Is(o, o, 1e-12 * (r + std::fabs(o))));
                EXPECT_NEAR(half.arc.GetLength(), kPi * r, 1e-11 * (r + std::fabs(o)));
            }
        }
    }
}

TEST(MArc_Define, CirclesAnglesAndThreePoints)
{
    Arc a(0, 0, 0, 0, 0);
    EXPECT_FALSE(a.arc.Define(Point2D(1, 1), 1e-11));
    // From 0 to -pi/2 the shorter way is clockwise.
    ASSERT_TRUE(a.arc.Define(Point2D(1, 1), 2, 0, -kPi / 2));
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, -0.5);
    EXPECT_POINT_NEAR(a.p, 3, 1, kTol);
    EXPECT_POINT_NEAR(a.q, 1, -1, kTol);
    EXPECT_TRUE(a.arc.IsInitOK());
    EXPECT_NEAR(a.arc.GetCentralAngle(), -kPi / 2, 1e-12);

    Point2D p0(-1, 0);
    Point2D p1(0, -1);
    Point2D p2(1, 0);
    Point2D* pts[3] = {&p0, &p1, &p2};
    ASSERT_TRUE(a.arc.DefinePassTroughtThreePoints(pts));
    EXPECT_POINT_NEAR(a.arc.m_centre, 0, 0, kTol);
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, 1.0);

    // The circle of the arc, its ends left where they are.
    Arc b(2, 0, 0, 2, 0);
    ASSERT_TRUE(b.arc.Define(Point2D(0, 0), 2));
    EXPECT_DOUBLE_EQ(b.arc.m_dCurv, 0.5);
    EXPECT_NEAR(b.arc.m_dBetta, kPi / 2, kTol);
    EXPECT_POINT_NEAR(b.q, 0, 2, 0);
}

TEST(MArc_Define, AQuarterCircleScalesWithItsRadiusUntilItsCurvatureIsStraight)
{
    // Below a curvature of 1e-10 an arc is straight and has no circle to put its ends on: such a radius is
    // refused and the arc stays as it was. A radius of 1e10 has a curvature of 1e-10, which is curved.
    for (const double r : {1e-6, 1e-3, 1.0, 1e3, 1e6, 9e9, 1e10, 1.000001e10, 1e12, 1e15}) {
        SCOPED_TRACE(testing::Message() << "r " << r);
        Arc a = Arc::OnCircle(5, 6, 1, 0, kPi / 2, true);
        const Arc before(a);
        const Point2D centre(2 * r, r);
        const bool bDefinable = r <= 1e10;
        ASSERT_EQ(a.arc.Define(centre, r, 0, kPi / 2), bDefinable);
        if (bDefinable) {
            EXPECT_FALSE(a.arc.IsStraight());
            EXPECT_POINT_NEAR(a.p, 3 * r, r, kTol * r);
            EXPECT_POINT_NEAR(a.q, 2 * r, 2 * r, kTol * r);
            EXPECT_NEAR(a.arc.GetLength(), kPi / 2 * r, kTol * r);
            EXPECT_NEAR(a.arc.GetCentralAngle(), kPi / 2, kTol);
            continue;
        }
        EXPECT_TRUE(a.p.Is(before.p.m_x, before.p.m_y, 0));
        EXPECT_TRUE(a.q.Is(before.q.m_x, before.q.m_y, 0));
        EXPECT_EQ(a.arc.m_dCurv, before.arc.m_dCurv);
        EXPECT_EQ(a.arc.m_dAlpha, before.arc.m_dAlpha);
        EXPECT_EQ(a.arc.m_dBetta, before.arc.m_dBetta);
        EXPECT_TRUE(a.arc.m_centre.Is(5, 6, 0));
        EXPECT_TRUE(a.arc.IsInitOK());
    }
}

TEST(MArc_Define, WhatIsNotANumberIsRefusedAndTheArcKept)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        bool (*change)(MArc& arc);
    };
    const Case cases[] = {
        {"circle of NaN radius", [](MArc& arc) { return arc.Define(Point2D(0, 0), kNaN); }},
        {"circle of infinite radius", [](MArc& arc) { return arc.Define(Point2D(0, 0), kInf); }},
        {"circle about a NaN centre", [](MArc& arc) { return arc.Define(Point2D(kNaN, 0), 1); }},
        {"arc of NaN radius", [](MArc& arc) { return arc.Define(Point2D(0, 0), kNaN, 0, 1); }},
        {"arc from a NaN angle", [](MArc& arc) { return arc.Define(Point2D(0, 0), 1, kNaN, 1); }},
        {"arc from an infinite angle", [](MArc& arc) { return arc.Define(Point2D(0, 0), 1, kInf, 1); }},
        {"arc to a NaN angle", [](MArc& arc) { return arc.Define(Point2D(0, 0), 1, 0, kNaN); }},
        {"arc to an infinite angle", [](MArc& arc) { return arc.Define(Point2D(0, 0), 1, 0, -kInf); }},
        {"arc about an infinite centre", [](MArc& arc) { return arc.Define(Point2D(0, kInf), 1, 0, 1); }},
        {"NaN curvature", [](MArc& arc) { return arc.SetCurv(kNaN, true); }},
        {"infinite curvature", [](MArc& arc) { return arc.SetCurv(kInf, true); }},
        {"NaN curvature uninitialised", [](MArc& arc) { return arc.SetCurvMin(kNaN); }},
        {"infinite curvature uninitialised", [](MArc& arc) { return arc.SetCurvMin(-kInf); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arc a = Arc::OnCircle(5, 6, 1, 0, kPi / 2, true);
        const Arc before(a);
        EXPECT_FALSE(c.change(a.arc));
        EXPECT_TRUE(a.arc.IsSameGeometry(before.arc, 0));
        EXPECT_EQ(a.arc.GetStackCount(), 0);
        EXPECT_TRUE(a.arc.IsInitOK());
    }
}

TEST(MArc_Define, ResetAndChordKeepTheEnds)
{
    Arc a(1, 0, 0, 1, 1);
    ASSERT_TRUE(a.arc.Init());
    MLine chord;
    a.arc.GetChord(chord);
    EXPECT_EQ(chord.P, &a.p);
    EXPECT_EQ(chord.Q, &a.q);
    a.arc.Reset();
    EXPECT_EQ(a.arc.m_dCurv, 0.0);
    EXPECT_EQ(a.arc.m_dAlpha, MArc::kDefaultAlpha);
    EXPECT_EQ(a.arc.m_dBetta, MArc::kDefaultBetta);
    EXPECT_TRUE(a.arc.m_centre.Is(0, 0, 0));
    EXPECT_FALSE(a.arc.IsInitOK());
    EXPECT_EQ(a.arc.P, &a.p);
    EXPECT_POINT_NEAR(a.p, 1, 0, 0);
}

TEST(MArc_Define, AnglesPlaceTheEndsAndInvalidAnglesThrow)
{
    Arc a(0, 0, 0, 0, 0.5);
    a.arc.Init(kPi / 2, kPi);
    EXPECT_TRUE(a.arc.IsInitOK());
    EXPECT_POINT_NEAR(a.p, 0, 2, kTol);
    EXPECT_POINT_NEAR(a.q, -2, 0, kTol);
    for (const bool bAlpha : {true, false}) {
        const auto e = CatchThrown([&] { bAlpha ? a.arc.SetAlpha(20.0) : a.arc.SetBetta(std::nan("")); });
        ASSERT_TRUE(e) << bAlpha;
        EXPECT_EQ(e->GetMessage(), "Invalind angle");
        EXPECT_EQ(e->m_sClassName, "MArc");
        EXPECT_EQ(e->m_sFunctionName, bAlpha ? "SetAlpha" : "SetBetta");
    }
    EXPECT_DOUBLE_EQ(a.arc.m_dAlpha, kPi / 2);
    EXPECT_POINT_NEAR(a.p, 0, 2, kTol);
}

TEST(MArc_Define, RangesSplitIntoOneOrTwoArcs)
{
    Point2D ends[4];
    MArc first(&ends[0], &ends[1]);
    MArc second(&ends[2], &ends[3]);
    EXPECT_EQ(first.InitFromRange(RangeS1(0, 3 * kPi / 2), 1e-11, second), 0);
    EXPECT_EQ(first.InitFromRange(RangeS1(0, kPi / 2), 2, second), 1);
    EXPECT_POINT_NEAR(ends[1], 0, 2, kTol);

    ASSERT_EQ(first.InitFromRange(RangeS1(0, 3 * kPi / 2), 2, second), 2);
    for (const MArc* pArc : {&first, &second}) {
        EXPECT_TRUE(pArc->IsInitOK());
        EXPECT_DOUBLE_EQ(pArc->m_dCurv, 0.5);
        EXPECT_POINT_NEAR(pArc->m_centre, 0, 0, 0);
    }
    EXPECT_POINT_NEAR(ends[0], 2, 0, kTol);
    EXPECT_POINT_NEAR(ends[1], -2, 0, kTol);
    EXPECT_TRUE(ends[2].Is(ends[1].m_x, ends[1].m_y, 0));
    EXPECT_POINT_NEAR(ends[3], 0, -2, kTol);
    EXPECT_NEAR(first.GetCentralAngle() + second.GetCentralAngle(), 3 * kPi / 2, 1e-12);

    // A second arc without both ends cannot take the second half.
    Point2D start;
    MArc halfMade(&start, nullptr);
    EXPECT_EQ(first.InitFromRange(RangeS1(0, 3 * kPi / 2), 2, halfMade), 0);
}

TEST(MArc_Curvature, SetCurvSavesAndRestoresOnlyWhatItPushed)
{
    Arc a(-1, 0, 1, 0, 1);
    ASSERT_TRUE(a.arc.Init());
    EXPECT_FALSE(a.arc.SetCurv(1 + 5e-11, true));
    EXPECT_EQ(a.arc.GetStackCount(), 0);

    // A diameter shorter than the chord: refused, whether saved or not, and the arc is as it was.
    EXPECT_FALSE(a.arc.SetCurv(5, true));
    EXPECT_EQ(a.arc.GetStackCount(), 0);
    EXPECT_EQ(a.arc.m_dCurv, 1.0);
    EXPECT_TRUE(a.arc.IsInitOK());

    // A state pushed by the caller stays where it is: the failing call did not push it.
    a.arc.Push();
    a.arc.m_dCurv = 0.8;
    a.arc.Init();
    EXPECT_FALSE(a.arc.SetCurv(5, false));
    EXPECT_EQ(a.arc.GetStackCount(), 1);
    EXPECT_EQ(a.arc.m_dCurv, 0.8);
    EXPECT_TRUE(a.arc.IsInitOK());
    EXPECT_NEAR(a.arc.m_centre.m_y, std::sqrt(1 / 0.64 - 1), kTol);

    const DWORD nBefore = a.arc.GetTimeModified();
    a.arc.SetModifiedTime(nBefore - 10);
    EXPECT_TRUE(a.arc.SetCurv(0.5, true));
    EXPECT_EQ(a.arc.GetStackCount(), 2);
    EXPECT_GT(a.arc.GetTimeModified(), nBefore - 10);
    a.arc.Pop();
    EXPECT_EQ(a.arc.m_dCurv, 0.8);
    EXPECT_EQ(a.arc.GetTimeModified(), nBefore - 10);
}

TEST(MArc_Curvature, CentralAngleValidityAndHalfCircles)
{
    Arc a(-1, 0, 1, 0, 0);
    EXPECT_EQ(a.arc.SetCentralAngle(kPi / 2, false), eModsChanged);
    EXPECT_NEAR(a.arc.m_dCurv, 1 / kSqrt2, kTol);
    EXPECT_EQ(a.arc.SetCentralAngle(kPi / 2, false), eModsNone);
    a.arc.m_dCurv = -0.1;
    EXPECT_EQ(a.arc.SetCentralAngle(kPi, false), eModsChanged);
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, -1.0);
    EXPECT_EQ(a.arc.SetCentralAngle(0, false), eModsChanged);
    EXPECT_EQ(a.arc.m_dCurv, 0.0);

    a.arc.m_dCurv = -0.2;
    a.arc.MakeFull();
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, -1.0);
    EXPECT_TRUE(a.arc.IsFull(1e-10));
    EXPECT_FALSE(a.arc.MakeValid());
    a.arc.m_dCurv = 3;
    EXPECT_FALSE(a.arc.IsValidGeometry());
    EXPECT_TRUE(a.arc.MakeValid());
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, 1.0);

    // A clockwise half circle is full; a clockwise quarter is not.
    EXPECT_TRUE(Arc(1, 0, -1, 0, -1).arc.IsFull(1e-10));
    EXPECT_FALSE(Arc(1, 0, 0, 1, -1).arc.IsFull(1e-10));
}

// An end moved along the circle by more than the tolerance moves the angle with it, whatever the radius. Before, an
// angle within 1e-10 of the new one was kept: at a radius of 25,000 the end lay 2.5e-6 on, and the central angle and
// the segment's area with it stayed short.
TEST(MArc_Curvature, AnglesFollowAnEndMovedAlongTheCircle)
{
    const double r = 25000.0;
    Arc a = Arc::OnCircle(0, 0, r, 0.0, 1.0, true);
    const double dMoved = 1.0 + 5e-11;
    a.q.Set(r * std::cos(dMoved), r * std::sin(dMoved));
    a.arc.SetSweepAngle();
    EXPECT_NEAR(a.arc.GetCentralAngle(), dMoved, 1e-14);
}

TEST(MArc_Curvature, RadiusOfAStraightArcIsUndefined)
{
    Arc a(0, 0, 1, 0, 0);
    EXPECT_EQ(a.arc.GetR(), zUndefined);
    EXPECT_EQ(a.arc.GetRadius(), zUndefined);
    a.arc.m_dCurv = -0.25;
    EXPECT_EQ(a.arc.GetR(), -4.0);
    EXPECT_EQ(a.arc.GetRadius(), 4.0);
    a.arc.SetR(-2);
    EXPECT_EQ(a.arc.m_dCurv, -0.5);
    EXPECT_DOUBLE_EQ(a.arc.GetDiatricity(), -0.25);
    Circle2D c;
    EXPECT_FALSE(Arc(0, 0, 1, 0, 0).arc.GetCircle(c));
    ASSERT_TRUE(a.arc.GetCircle(c));
    EXPECT_EQ(c.m_dRadius, 2.0);
}

TEST(MArc_Reverse, SwapAndReflectKeepThePointSet)
{
    Arc a(1, 0, 0, 1, 1);
    ASSERT_TRUE(a.arc.Init());
    a.arc.SwapEnds();
    EXPECT_EQ(a.arc.P, &a.q);
    EXPECT_EQ(a.arc.m_dCurv, -1.0);
    EXPECT_NEAR(a.arc.m_dAlpha, kPi / 2, kTol);
    Point2D mid;
    a.arc.GetPoint(0.5, mid);
    EXPECT_POINT_NEAR(mid, 1 / kSqrt2, 1 / kSqrt2, kTol);
    a.arc.SwapEnds();
    EXPECT_EQ(a.arc.P, &a.p);
    EXPECT_EQ(a.arc.m_dCurv, 1.0);
    EXPECT_NEAR(a.arc.m_dAlpha, 0, kTol);

    a.arc.Reverse(false);
    EXPECT_EQ(a.arc.P, &a.q);
    a.arc.Reverse(false);

    a.arc.ReflectX();
    EXPECT_POINT_NEAR(a.q, 0, -1, 0);
    EXPECT_EQ(a.arc.m_dCurv, -1.0);
    EXPECT_NEAR(a.arc.m_dBetta, -kPi / 2, kTol);
    a.arc.GetPoint(0.5, mid);
    EXPECT_POINT_NEAR(mid, 1 / kSqrt2, -1 / kSqrt2, kTol);
}

TEST(MArc_Compare, CircleGeometryCoincidenceAndReversal)
{
    Arc a(1, 0, 0, 1, 1);
    Arc b(0, 1, -1, 0, 1);
    Arc back(0, 1, 1, 0, -1);
    Arc other(0, 1, 1, 0, 1);
    MLine chord(&a.p, &a.q);
    EXPECT_TRUE(a.arc.IsSameCircle(b.arc));
    EXPECT_FALSE(a.arc.IsSameCircle(other.arc));
    EXPECT_FALSE(a.arc.IsSameCircle(chord));
    EXPECT_TRUE(a.arc.Coinside(back.arc));
    EXPECT_FALSE(a.arc.Coinside(other.arc));
    EXPECT_FALSE(a.arc.Coinside(chord));
    EXPECT_TRUE(a.arc.IsReverse(back.arc));
    EXPECT_FALSE(a.arc.IsReverse(other.arc));
    Arc same(1, 0, 0, 1, 1);
    same.arc.Init();
    EXPECT_TRUE(a.arc == same.arc);
    EXPECT_TRUE(a.arc.IsSameGeometry(same.arc, 1e-12));
    same.q.m_x = 1e-11;
    EXPECT_TRUE(a.arc == same.arc);
    EXPECT_FALSE(a.arc.IsSameGeometry(same.arc, 1e-12));
}

TEST(MArc_Copy, CopiesShareOrTakeWhatTheySay)
{
    Arc a(1, 0, 0, 1, 1);
    a.arc.Init();
    a.arc.SetData(4);
    const MArc copy(a.arc);
    EXPECT_EQ(copy.P, &a.p);
    EXPECT_EQ(copy.m_dCurv, 1.0);
    EXPECT_TRUE(copy.IsInitOK());
    EXPECT_EQ(copy.GetData(), 4u);

    // A line takes only the ends and the curvature, and computes the rest when asked.
    Arc line(5, 5, 6, 6, 0);
    line.arc.Init();
    line.arc.Copy(static_cast<const MLine&>(a.arc));
    EXPECT_EQ(line.arc.P, &a.p);
    EXPECT_EQ(line.arc.m_dCurv, 1.0);
    EXPECT_FALSE(line.arc.IsInitOK());
    EXPECT_NEAR(line.arc.GetCentralAngle(), kPi / 2, kTol);

    // Owning ends take the values, the arc state comes along.
    MArc owning(eLineCreateOwned);
    owning.Copy(a.arc);
    EXPECT_NE(owning.P, &a.p);
    EXPECT_POINT_NEAR(*owning.Q, 0, 1, 0);
    EXPECT_TRUE(owning.IsInitOK());
}

TEST(MArc_Copy, ElementCopyReportsEveryChange)
{
    Arc source(1, 0, 0, 1, 1);
    Arc target(3, 0, 0, 3, 1);
    // Same curvature, other ends: still a change.
    EXPECT_TRUE(target.arc.Copy(static_cast<const Elemt*>(&source.arc)));
    EXPECT_EQ(target.arc.P, &source.p);
    EXPECT_FALSE(target.arc.Copy(static_cast<const Elemt*>(&source.arc)));
    source.arc.m_dCurv = 0.9;
    EXPECT_TRUE(target.arc.Copy(static_cast<const Elemt*>(&source.arc)));
    EXPECT_EQ(target.arc.m_dCurv, 0.9);

    Arc pointer(3, 0, 0, 3, 1);
    EXPECT_TRUE(pointer.arc.Copy(&source.arc, eLineCreateP));
    EXPECT_EQ(pointer.arc.P, &source.p);
    EXPECT_EQ(pointer.arc.Q, &pointer.q);
    EXPECT_FALSE(pointer.arc.Copy(&source.arc, eLineCreateQ));

    // Values into the own points; the arc keeps its connectors.
    Arc geom(3, 0, 0, 3, 1);
    source.arc.Init();
    geom.arc.CopyAllGeom(source.arc);
    EXPECT_EQ(geom.arc.P, &geom.p);
    EXPECT_POINT_NEAR(geom.p, 1, 0, 0);
    EXPECT_EQ(geom.arc.m_dCurv, 0.9);
    EXPECT_TRUE(geom.arc.m_centre == source.arc.m_centre);

    Arc state(7, 7, 8, 8, 0);
    state.arc.CopyState(source.arc);
    EXPECT_EQ(state.arc.P, &state.p);
    EXPECT_EQ(state.arc.m_dCurv, 0.9);
    MArc into(eLineCreateOwned);
    source.arc.CopyTo(&into);
    EXPECT_POINT_NEAR(*into.Q, 0, 1, 0);
    EXPECT_EQ(into.m_dCurv, 0.9);
    EXPECT_TRUE(into.IsInitOK());
}

TEST(MArc_Undo, StackOfInitialSizeTwoKeepsStatesAndReferences)
{
    Arc a(1, 0, 0, 1, 1);
    a.arc.Init();
    a.arc.Push();
    EXPECT_EQ(a.arc.GetStackSize(), 2);
    a.arc.SetCurv(0.9, true);
    a.arc.SetCurv(0.8, true);
    EXPECT_EQ(a.arc.GetStackCount(), 3);
    EXPECT_EQ(a.arc.GetStackSize(), 4);
    EXPECT_EQ(a.arc.GetState(0)->m_dCurv, 0.9);
    EXPECT_EQ(a.arc.GetState(0)->P, &a.p);
    EXPECT_EQ(a.arc.GetState(3), nullptr);

    EXPECT_TRUE(a.arc.PopDifferent());
    EXPECT_EQ(a.arc.m_dCurv, 0.9);
    EXPECT_TRUE(a.arc.Discard());
    a.arc.Push();
    EXPECT_FALSE(a.arc.PopDifferent());
    EXPECT_FALSE(a.arc.Discard());
    EXPECT_EQ(a.arc.GetStackCount(), 1);
    a.arc.Pop();
    EXPECT_EQ(a.arc.m_dCurv, 1.0);
    a.arc.ResetStack();
    EXPECT_FALSE(a.arc.Discard());

    MArc sized;
    sized.SetInitialStackSize(5);
    sized.Push();
    EXPECT_EQ(sized.GetStackSize(), 5);
}

}  // namespace
}  // namespace ZQ::test
