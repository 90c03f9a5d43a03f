/*
 * Checks edits of an arc stored as two end points and a signed curvature, positive for
 * counter-clockwise and 0 for straight. Edits bend the arc through a point, move or slide its
 * ends, cut it in two or take a part of it. The tests follow three things through each edit: the
 * shape, the saved states on the stacks of the arc and its points, and who holds the end points,
 * since arcs can share them and cuts create new ones.
 */
#include "generation/Generation.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;
// Both coordinates of the middle of the unit quarter from (1, 0) to (0, 1).
const double kH = 1 / kSqrt2;

TEST(MArc_Modify, ThroughAPointKeepingTheEnds)
{
    struct Case {
        Point2D x;
        double k0;  // the curvature before
        EModsResult eResult;
        double k;   // the curvature after
        double cy;  // the centre's y when curved
    };
    // With a half chord of 1, the point 0.5 below gives radius (1 + 0.25) / (2 * 0.5) = 1.25, so
    // curvature 0.8 and centre y -0.5 + 1.25 = 0.75. Counter-clockwise from (-1, 0) to (1, 0) runs
    // below the chord, which makes points there positive.
    const Case cases[] = {
        {{0, -1}, 0, eModsChanged, 1, 0},
        {{0, 1}, 0, eModsChanged, -1, 0},
        {{0, -0.5}, 0, eModsChanged, 0.8, 0.75},
        // Only up to a half circle: a point beyond the circle over the chord is refused.
        {{0, -2}, 0, eModsNotPossible, 0, 0},
        {{0, -2}, 0.5, eModsNotPossible, 0.5, 0},
        // On the chord: straight.
        {{0.5, 0}, 0, eModsNone, 0, 0},
        {{0.5, 0}, 1, eModsChanged, 0, 0},
        // Already on the arc, or within kThroughTol of it.
        {{0, -1}, 1, eModsNone, 1, 0},
        {{0, -1 - MArc::kThroughTol / 2}, 1, eModsNone, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "through " << Xy{c.x} << " from k " << c.k0);
        for (const bool bSave : {false, true}) {
            Arc a(-1, 0, 1, 0, c.k0);
            const EModsResult eResult = a.arc.Modify(c.x, bSave);
            EXPECT_EQ(eResult, c.eResult);
            EXPECT_NEAR(a.arc.m_dCurv, c.k, kTol);
            // The tolerance is 0 because bending must not touch the ends at all.
            EXPECT_POINT_NEAR(a.p, -1, 0, 0);
            EXPECT_POINT_NEAR(a.q, 1, 0, 0);
            // A refused or needless edit leaves no state behind; a real one keeps the saved state.
            const bool bKeeps = bSave && c.eResult != eModsNotPossible && !(c.eResult == eModsNone && c.k0 != 0);
            // The result alone does not tell whether a state was saved: a straight arc sent
            // through its own chord reports eModsNone and still keeps one.
            EXPECT_EQ(a.arc.GetStackCount(), bKeeps ? 1 : 0);
            if (c.eResult == eModsChanged && c.k != 0) {
                EXPECT_POINT_NEAR(a.arc.m_centre, 0, c.cy, kTol);
                // Each curved case has its point at x = 0, midway between the ends, so the arc's
                // middle must fall on it.
                Point2D mid;
                a.arc.GetPoint(0.5, mid);
                EXPECT_POINT_NEAR(mid, c.x.m_x, c.x.m_y, 1e-10);
            }
        }
    }
    // With both ends in one place, only that place can be passed through, and neither call may
    // leave a saved state.
    Arc shrunk(1, 1, 1, 1, 0);
    EXPECT_EQ(shrunk.arc.Modify(Point2D(1, 1), true), eModsNone);
    EXPECT_EQ(shrunk.arc.Modify(Point2D(2, 1), true), eModsNotPossible);
    EXPECT_EQ(shrunk.arc.GetStackCount(), 0);

    Point2D p0(-1, 0);
    Point2D p1(0, 1);
    Point2D p2(1, 0);
    // Start, middle and end, in this order. Over (0, 1) the half circle runs clockwise, hence -1;
    // with the middle at (0, -3) it would need more than half a circle and is refused.
    Point2D* pts[3] = {&p0, &p1, &p2};
    Arc defined(5, 5, 6, 6, 0);
    EXPECT_TRUE(defined.arc.DefinePassTroughtThreePoints(pts));
    EXPECT_EQ(defined.arc.m_dCurv, -1.0);
    p1.m_y = -3;
    EXPECT_FALSE(defined.arc.DefinePassTroughtThreePoints(pts));
}

TEST(MArc_Modify, RefusalKeepsALongerArc)
{
    Arc a(-1, 0, 1, 0, kH);
    // The false picks the longer way round. Radius sqrt 2 over a chord of 2 fits a sweep of pi / 2
    // or 3 pi / 2, and the curvature alone cannot tell which, so a refusal must also keep the
    // computed angles.
    ASSERT_TRUE(a.arc.Init(false));
    EXPECT_EQ(a.arc.Modify(Point2D(0, -5), false), eModsNotPossible);
    EXPECT_TRUE(a.arc.IsInitOK());
    EXPECT_NEAR(a.arc.GetCentralAngle(), 3 * kPi / 2, kTol);
}

TEST(MArc_Modify, NearestHalfCircleBeyondTheChordCircle)
{
    Arc a(-1, 0, 1, 0, 0);
    // Modify refuses such a point; this settles for the half circle on the point's side. Within
    // the chord's circle, as with (0, -0.5) below, the arc passes through the point and gets the
    // same 0.8 as from Modify.
    EXPECT_EQ(a.arc.MakeNearest(Point2D(0, -3), false), eModsChanged);
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, 1.0);
    EXPECT_EQ(a.arc.MakeNearest(Point2D(0, -3), false), eModsNone);
    EXPECT_EQ(a.arc.MakeNearest(Point2D(0, 3), true), eModsChanged);
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, -1.0);
    EXPECT_EQ(a.arc.GetStackCount(), 1);
    EXPECT_EQ(a.arc.MakeNearest(Point2D(0, -0.5), false), eModsChanged);
    EXPECT_DOUBLE_EQ(a.arc.m_dCurv, 0.8);
}

TEST(MArc_Modify, EndsKeepTheCentralAngleOrTheCurvature)
{
    Arc quarter(1, 0, 0, 1, 1);
    // The first argument is true for P and false for Q. The sweep stays a quarter, so the longer
    // chord gets a larger radius.
    EXPECT_EQ(quarter.arc.ModifyEnd(false, Point2D(-1, 0), false), eModsChanged);
    EXPECT_POINT_NEAR(quarter.q, -1, 0, 0);
    EXPECT_NEAR(quarter.arc.GetCentralAngle(), kPi / 2, kTol);
    EXPECT_TRUE(quarter.arc.IsInitOK());
    EXPECT_EQ(quarter.arc.ModifyEnd(false, Point2D(-1, 0), false), eModsNone);

    // An end moved next to the other leaves a chord too short for any arc: everything goes back, saved or not.
    for (const bool bSave : {false, true}) {
        Arc a(1, 0, 0, 1, 1);
        a.arc.Init();
        EXPECT_EQ(a.arc.ModifyEnd(false, Point2D(1, 5e-8), bSave), eModsNotPossible);
        EXPECT_POINT_NEAR(a.q, 0, 1, 0);
        EXPECT_EQ(a.arc.m_dCurv, 1.0);
        EXPECT_NEAR(a.arc.GetCentralAngle(), kPi / 2, kTol);
        // The point and the arc have separate stacks, and a refusal has to clear both.
        EXPECT_EQ(a.q.GetStackCount(), 0);
        EXPECT_EQ(a.arc.GetStackCount(), 0);
    }

    // Keeping the curvature while the chord allows it; then the half circle over the chord.
    Arc unit(1, 0, 0, 1, 1);
    // The chord of 2 is just the diameter at curvature 1, so the curvature can stay. The next
    // chord is 3 long and needs a radius of at least 1.5, hence 1 / 1.5.
    EXPECT_EQ(unit.arc.ModifyEndKeepCurv(false, Point2D(-1, 0), true), eModsChanged);
    EXPECT_EQ(unit.arc.m_dCurv, 1.0);
    EXPECT_EQ(unit.q.GetStackCount(), 1);
    EXPECT_EQ(unit.arc.ModifyEndKeepCurv(false, Point2D(-2, 0), false), eModsChanged);
    EXPECT_NEAR(unit.arc.m_dCurv, 1 / 1.5, kTol);
    EXPECT_TRUE(unit.arc.IsFull(1e-10));
    EXPECT_EQ(unit.arc.ModifyEndKeepCurv(true, Point2D(-2, 5e-8), false), eModsNotPossible);
    EXPECT_POINT_NEAR(unit.p, 1, 0, 0);
    MArc bare;
    EXPECT_EQ(bare.ModifyEndKeepCurv(true, Point2D(0, 0), false), eModsNotPossible);
}

TEST(MArc_Modify, EndsSlideAlongTheCircle)
{
    Arc ccw(1, 0, 0, 1, 1);
    // Ends are numbered here, 0 for P and 1 for Q. ModifyEnd takes a bool in which true is P, so a
    // 0 or 1 carried over to it would silently pick the other end.
    ccw.arc.ModifyEndPositionRatio(1, 0.5);
    EXPECT_POINT_NEAR(ccw.q, kH, kH, kTol);
    EXPECT_NEAR(ccw.arc.m_dBetta, kPi / 4, kTol);
    // Clockwise the fraction runs clockwise too.
    Arc cw(0, 1, 1, 0, -1);
    cw.arc.ModifyEndPositionRatio(1, 0.5);
    EXPECT_POINT_NEAR(cw.q, kH, kH, kTol);
    cw.arc.ModifyEndPositionRatio(0, 0);
    EXPECT_POINT_NEAR(cw.p, 0, 1, 0);

    Arc slide(1, 0, 0, 1, 1);
    // For a curved arc the value is an angle on the circle: P goes to -pi / 2 while Q stays at pi
    // / 2, a sweep of pi. For the straight arc below it is a distance along the line, so Q lands
    // at (4, 0).
    slide.arc.ModifyEndPosition(0, -kPi / 2);
    EXPECT_POINT_NEAR(slide.p, 0, -1, kTol);
    EXPECT_NEAR(slide.arc.GetCentralAngle(), kPi, kTol);
    Arc straight(0, 0, 2, 0, 0);
    straight.arc.ModifyEndPosition(1, 4);
    EXPECT_POINT_NEAR(straight.q, 4, 0, kTol);
    straight.arc.ModifyEndPositionRatio(0, 0.5);
    EXPECT_POINT_NEAR(straight.p, 2, 0, kTol);
}

TEST(MArc_Modify, GeneralisedThroughThreePoints)
{
    Arc a(1, 0, 0, 1, 0);
    // The three points lie on the unit circle, and the middle one is right of the chord, so the
    // arc passes through it.
    EXPECT_EQ(a.arc.ModifyGeneralised(Point2D(kH, kH)), eModsChanged);
    EXPECT_POINT_NEAR(a.arc.m_centre, 0, 0, kTol);
    EXPECT_NEAR(a.arc.m_dCurv, 1.0, kTol);
    EXPECT_TRUE(a.arc.IsInitOK());
    // Counter-clockwise whatever the side: through X only when X lies right of the chord.
    Arc b(0, 1, 1, 0, 0);
    EXPECT_EQ(b.arc.ModifyGeneralised(Point2D(kH, kH)), eModsChanged);
    // The circle is the same, but counter-clockwise from (0, 1) to (1, 0) is the long way round,
    // and that misses the point given.
    EXPECT_NEAR(b.arc.GetCentralAngle(), 3 * kPi / 2, kTol);
    // A point on the chord, or at an end as in the next call, leaves no circle to find.
    EXPECT_EQ(b.arc.ModifyGeneralised(Point2D(0.5, 0.5)), eModsNotPossible);
    EXPECT_EQ(b.arc.ModifyGeneralised(Point2D(0, 1)), eModsNotPossible);
}

TEST(MArc_Split, AtAParameterTheArcsShareTheCut)
{
    Arc quarter(1, 0, 0, 1, 1);
    // Starts without ends: the cut supplies a new point as its P and hands over the old Q.
    MArc second(eLineCreateNone);
    quarter.arc.BreakAtPoint(0.5, &second);
    // The cut point is new and neither arc frees it, so the caller takes it over. It is one point
    // shared by both arcs, and moving it moves both.
    const std::unique_ptr<Point2D> cut(second.P);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(quarter.arc.Q, cut.get());
    EXPECT_EQ(second.Q, &quarter.q);
    EXPECT_POINT_NEAR(*cut, kH, kH, kTol);
    EXPECT_EQ(quarter.arc.P, &quarter.p);
    for (const MArc* pArc : {&quarter.arc, &second})
        EXPECT_NEAR(pArc->GetCentralAngle(), kPi / 4, kTol);
    // The two halves meet at the same angle: the second starts at pi / 4, where the first now
    // ends.
    EXPECT_NEAR(second.m_dAlpha, kPi / 4, kTol);
    EXPECT_NEAR(quarter.arc.m_dBetta, kPi / 4, kTol);

    Arc whole(1, 0, 0, 1, 1);
    // Without an output arc the second part is returned as a new one, and the caller has to
    // release both it and the cut point.
    const std::unique_ptr<MArc> rest(whole.arc.BreakAtPoint(0.25));
    const std::unique_ptr<Point2D> cut2(rest->P);
    EXPECT_EQ(whole.arc.Q, cut2.get());
    EXPECT_EQ(rest->Q, &whole.q);
    EXPECT_NEAR(rest->GetLength() + whole.arc.GetLength(), kPi / 2, kTol);

    // Ends that one arc owns cannot be shared.
    MArc owning(eLineCreateOwned);
    owning.P->Set(1, 0);
    owning.Q->Set(0, 1);
    owning.m_dCurv = 1;
    // Refusal shows as a null result, which a caller must test before reaching for the new arc's
    // P.
    EXPECT_EQ(owning.BreakAtPoint(0.5), nullptr);
}

TEST(MArc_Split, AtThePointNearestAGivenOne)
{
    Arc quarter(1, 0, 0, 1, 1);
    MArc second;
    // The point need not lie on the arc: (3, 3) is nearest to its middle, so the outcome equals a
    // cut at fraction 0.5.
    quarter.arc.BreakAtPoint(Point2D(3, 3), &second);
    const std::unique_ptr<Point2D> cut(second.P);
    EXPECT_EQ(quarter.arc.Q, cut.get());
    EXPECT_EQ(second.Q, &quarter.q);
    EXPECT_POINT_NEAR(*cut, kH, kH, kTol);
    EXPECT_NEAR(quarter.arc.GetCentralAngle(), kPi / 4, kTol);
    EXPECT_NEAR(second.GetCentralAngle(), kPi / 4, kTol);
    EXPECT_TRUE(second.IsInitOK());
}

TEST(MArc_Split, PartsByAnglesAndByLength)
{
    Arc quarter = Arc::OnCircle(0, 0, 2, 0, kPi / 2, true);
    Arc out(9, 9, 9, 9, 0);
    MArc& part = out.arc;
    // With false the part is written into the ends it already has, here out.p and out.q. It is
    // left uninitialised, yet its central angle is still answered correctly.
    quarter.arc.GetSegmentPolar(RangeS1(kPi / 8, 3 * kPi / 8), &part, false);
    EXPECT_FALSE(part.IsInitOK());
    EXPECT_EQ(part.m_dCurv, 0.5);
    EXPECT_POINT_NEAR(out.p, 2 * std::cos(kPi / 8), 2 * std::sin(kPi / 8), kTol);
    EXPECT_NEAR(part.GetCentralAngle(), kPi / 4, kTol);

    Arc byLength = Arc::OnCircle(0, 0, 2, 0, kPi / 2, true);
    // Lengths are divided by the radius 2, so pi / 4 to pi / 2 along the arc means angles pi / 8
    // to pi / 4.
    byLength.arc.GetSegment(RangeR1(kPi / 4, kPi / 2), &part, false);
    EXPECT_POINT_NEAR(out.p, 2 * std::cos(kPi / 8), 2 * std::sin(kPi / 8), kTol);
    EXPECT_POINT_NEAR(out.q, 2 * std::cos(kPi / 4), 2 * std::sin(kPi / 4), kTol);

    // Into itself with new ends: the ends it gave up stay where they were, it leaves their network nodes, and
    // the new ends' elevations lie between the old ones'.
    Arc self = Arc::OnCircle(0, 0, 2, 0, kPi / 2, true);
    Point2DEx::GetEx(&self.p, true)->m_fElevation = 0;
    // Registers the arc at its first end, so that the count of 0 further down proves it was taken
    // out again.
    Point2DEx::GetEx(&self.p, false)->AddLine(&self.arc);
    Point2DEx::GetEx(&self.q, true)->m_fElevation = 10;
    // The new ends lie a quarter and three quarters along the sweep, which puts elevations between
    // 0 and 10 at 2.5 and 7.5.
    self.arc.GetSegmentPolar(RangeS1(kPi / 8, 3 * kPi / 8), &self.arc, true);
    // The new ends belong to the caller, while the old ones remain members of self.
    const std::unique_ptr<Point2D> newP(self.arc.P);
    const std::unique_ptr<Point2D> newQ(self.arc.Q);
    EXPECT_NE(newP.get(), &self.p);
    EXPECT_POINT_NEAR(self.p, 2, 0, kTol);
    EXPECT_EQ(Point2DEx::GetEx(&self.p, false)->GetCount(), 0);
    EXPECT_FLOAT_EQ(Point2DEx::GetEx(newP.get(), false)->m_fElevation, 2.5f);
    EXPECT_FLOAT_EQ(Point2DEx::GetEx(newQ.get(), false)->m_fElevation, 7.5f);
    for (Point2D* pPoint : {&self.p, &self.q, newP.get(), newQ.get()})
        pPoint->ClearExLayer();
}

TEST(MArc_Split, DirectionVectorCurves)
{
    Arc quarter(1, 0, 0, 1, 1);
    Arc out(0, 0, 0, 0, 0);
    // Draws the path of the unit tangent's tip: (0, 1) at the start of the quarter and (-1, 0) at
    // its end.
    quarter.arc.GetDiffVectorCurve(MArc::eDiffVectTangent, out.arc);
    EXPECT_POINT_NEAR(out.p, 0, 1, kTol);
    EXPECT_POINT_NEAR(out.q, -1, 0, kTol);
    EXPECT_TRUE(out.arc.IsInitOK());

    Arc straight(0, 0, 2, 0, 0);
    // A straight arc's tangent never turns, so the curve shrinks to one point. It is (1, 0) and
    // not (2, 0), as the vector has length 1.
    straight.arc.GetDiffVectorCurve(MArc::eDiffVectTangent, out.arc);
    EXPECT_POINT_NEAR(out.p, 1, 0, kTol);
    EXPECT_POINT_NEAR(out.q, 1, 0, kTol);
    EXPECT_EQ(out.arc.m_dCurv, 0.0);

    // Each kind's curve starts and ends with the arc's own vector there, in both orientations.
    Arc clockwise(0, 1, 1, 0, -1);
    for (Arc* pArc : {&quarter, &clockwise, &straight}) {
        for (const MArc::EDiffVect eKind :
             {MArc::eDiffVectRightNormal, MArc::eDiffVectTangent, MArc::eDiffVectLeftNormal}) {
            SCOPED_TRACE(testing::Message() << "kind " << eKind << " k " << pArc->arc.m_dCurv);
            Arc curve(0, 0, 0, 0, 0);
            pArc->arc.GetDiffVectorCurve(eKind, curve.arc);
            for (const double t : {0.0, 1.0}) {
                Point2D tangent;
                pArc->arc.GetTangentAt(t, tangent);
                Point2D expected(tangent);
                // Counts on the kinds being numbered 0, 1, 2 from right normal to left normal,
                // which gives turns of -pi / 2, 0 and pi / 2. Renumbering them would break this
                // line.
                expected.Rotate((static_cast<int>(eKind) - 1) * kPi / 2);
                EXPECT_POINT_NEAR(t == 0 ? curve.p : curve.q, expected.m_x, expected.m_y, kTol);
            }
        }
    }
}

}  // namespace
}  // namespace ZQ::test
