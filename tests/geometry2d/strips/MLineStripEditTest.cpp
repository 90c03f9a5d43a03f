/*
 * Drives the operations that change a polyline in place or recognise its shape: moving, aligning,
 * transforming, sending the ends to infinity and breaking. Tests build a small chain in the
 * fixture's strip, apply one operation and compare connectors, elements and arcs with values
 * worked out by hand. Neighbouring elements share their point objects, so many checks compare
 * pointers and not just coordinates. Where a move can fail, the undo stacks are compared as well,
 * since a refused change must leave no trace. Tests that run through several cases clear the strip
 * before building the next one.
 */
#include "generation/Generation.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/Rectangle.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/MLineStripFixture.h"

namespace ZQ::test {
namespace {

using Xys = std::vector<std::pair<double, double>>;

class MLineStripEdit : public MLineStripTest {
protected:
    // An open chain of straight elements through the points, closed by a straight element when asked.
    MLineStrip& Chain(const Xys& points, bool bClosed = false)
    {
        // Appends to what the strip already holds, so a test that builds more than one chain has
        // to call ClearAll in between.
        for (const auto& [x, y] : points)
            strip.AddPoint(x, y, MLine::eTypeLine, false);
        if (bClosed)
            strip.CloseLoop(false);
        return strip;
    }
    Point2D* Pt(int i) const { return strip.GetConnector(i); }
    // The connectors, each within 1e-12 of the expected point.
    void ExpectPoints(const Xys& expected) const
    {
        // A fatal assertion leaves just this helper, not the test that called it; it is here to
        // keep the loop from indexing past the expected points.
        ASSERT_EQ(strip.GetConnectorCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < strip.GetConnectorCount(); ++i)
            EXPECT_POINT_NEAR(*Pt(i), expected[i].first, expected[i].second) << i;
    }
    // Null for a straight element, so it also tells whether an element is an arc.
    MArc* Arc(int i) const { return dynamic_cast<MArc*>(strip.GetElement(i)); }
    static double Sweep(const MArc* arc) { return arc->GetCentralAngle(); }
    // The chain: each element starts where the one before it ends.
    static bool Linked(const MLineStrip& s)
    {
        // Compares point objects, not coordinates: two ends at the same place but in different
        // objects count as a break. The joint from the last element back to the first is not
        // looked at, so a loop needs IsClosed besides.
        for (int i = 0; i + 1 < s.GetElementCount(); ++i)
            if (s.GetElement(i)->GetQ() != s.GetElement(i + 1)->GetP())
                return false;
        return true;
    }
};

// ---- Moving a connector ----

TEST_F(MLineStripEdit, ModifyConnectorMovesALonePointAndReportsNoChangeForItsOwnPlace)
{
    Point2D* pt = strip.AddPointNoLine(1.0, 2.0, false);
    EXPECT_EQ(strip.ModifyConnector(pt, Point2D(3.0, 4.0), false), eModsChanged);
    EXPECT_POINT_NEAR(*pt, 3.0, 4.0);
    // The point is already at (3, 4), so the same call now reports that nothing changed. Callers
    // can tell this apart from a refused move, which is what a null point gives.
    EXPECT_EQ(strip.ModifyConnector(pt, Point2D(3.0, 4.0), false), eModsNone);
    EXPECT_EQ(strip.ModifyConnector(nullptr, Point2D(3.0, 4.0), false), eModsNotPossible);
}

TEST_F(MLineStripEdit, ModifyConnectorKeepsTheSweepOfTheArcStartingThere)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(2.0, 0.0, 1.0);
    ASSERT_NE(arc, nullptr);
    const double dSweep = Sweep(arc);
    for (const bool bPush : {false, true}) {
        SCOPED_TRACE(bPush);
        const int nSaved = Pt(1)->GetStackCount();
        // The two passes aim at different places, y = 0.25 and then 0.5, because a second move to
        // the same place would report no change. The chord to (2, 0) grows each time, so the arc
        // needs a new curvature to keep its sweep.
        EXPECT_EQ(strip.ModifyConnector(Pt(1), Point2D(1.0, bPush ? 0.5 : 0.25), bPush), eModsChanged);
        EXPECT_NEAR(Sweep(arc), dSweep, 1e-12);
        EXPECT_EQ(arc->GetP(), Pt(1));
        EXPECT_EQ(Pt(1)->GetStackCount(), nSaved + (bPush ? 1 : 0)) << "a saved state only when asked";
    }
}

// The arc cannot keep its sweep over a chord of no length: the move is taken back whole, with the undo stacks as
// they were, whether or not the move saved states.
TEST_F(MLineStripEdit, ModifyConnectorGivesBackEveryMoveWhenTheArcCannotFollow)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(2.0, 0.0, 1.0);
    ASSERT_NE(arc, nullptr);
    const double dSweep = Sweep(arc);
    const double dCurv = arc->m_dCurv;
    for (const bool bPush : {false, true}) {
        SCOPED_TRACE(bPush);
        const int nPoint = Pt(1)->GetStackCount();
        const int nArc = arc->GetStackCount();
        // (2, 0) is the arc's other end, so the chord would shrink to nothing. The checks that
        // follow cover the point, both undo stacks, the curvature, and the straight element before
        // the arc, which shares the moved point.
        EXPECT_EQ(strip.ModifyConnector(Pt(1), Point2D(2.0, 0.0), bPush), eModsNotPossible);
        EXPECT_POINT_NEAR(*Pt(1), 1.0, 0.0);
        EXPECT_EQ(Pt(1)->GetStackCount(), nPoint);
        EXPECT_EQ(arc->GetStackCount(), nArc);
        EXPECT_DOUBLE_EQ(arc->m_dCurv, dCurv);
        EXPECT_NEAR(Sweep(arc), dSweep, 1e-12);
        EXPECT_POINT_NEAR(*strip.GetElement(0)->GetQ(), 1.0, 0.0);
    }
}

// ---- Replacing a straight element between arcs ----

class MLineStripModifyLine : public MLineStripEdit {
protected:
    // A(0, 0) arc B(1, 0) line C(2, 0) arc D(3, 0).
    void SetUp() override
    {
        strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
        strip.AddArc(1.0, 0.0, 1.0);
        strip.AddPoint(2.0, 0.0, MLine::eTypeLine, false);
        strip.AddArc(3.0, 0.0, -1.0);
        ASSERT_TRUE(Arc(0) && Arc(2));
        aSweeps[0] = Sweep(Arc(0));
        aSweeps[1] = Sweep(Arc(2));
        // The stack depths are taken after building, so the later comparison finds states left by
        // the tested call whatever building the strip may have saved.
        aDepths[0] = Arc(0)->GetStackCount();
        aDepths[1] = Arc(2)->GetStackCount();
    }
    void ExpectArcsAsBefore() const
    {
        EXPECT_NEAR(Sweep(Arc(0)), aSweeps[0], 1e-12);
        EXPECT_NEAR(Sweep(Arc(2)), aSweeps[1], 1e-12);
        EXPECT_EQ(Arc(0)->GetStackCount(), aDepths[0]) << "no state left behind on the arcs";
        EXPECT_EQ(Arc(2)->GetStackCount(), aDepths[1]);
    }

    double aSweeps[2] = {};
    int aDepths[2] = {};
};

TEST_F(MLineStripModifyLine, BothNeighbouringArcsKeepTheirSweeps)
{
    // The line is shifted by the difference of the two points, here (0, 0.1) - (0, 0): B goes from
    // (1, 0) to (1, 0.1) and C from (2, 0) to (2, 0.1). Each arc has one end on the line and so
    // gets a new chord, but must keep its sweep.
    EXPECT_EQ(strip.ModifyLine(strip.GetElement(1), Point2D(0.0, 0.1), Point2D(0.0, 0.0)), eModsChanged);
    EXPECT_POINT_NEAR(*Pt(1), 1.0, 0.1);
    EXPECT_POINT_NEAR(*Pt(2), 2.0, 0.1);
    ExpectArcsAsBefore();
}

TEST_F(MLineStripModifyLine, AnArcThatCannotFollowPutsTheLineAndBothArcsBack)
{
    // B onto A: the first arc would span no chord.
    EXPECT_EQ(strip.ModifyLine(strip.GetElement(1), Point2D(0.0, 0.0), Point2D(1.0, 0.0)), eModsNotPossible);
    // The shift (0, 0) - (1, 0) = (-1, 0) would have put B on A at (0, 0) and C on (1, 0). The
    // second arc could have followed, yet the refusal of the first undoes the whole move.
    EXPECT_POINT_NEAR(*Pt(1), 1.0, 0.0);
    EXPECT_POINT_NEAR(*Pt(2), 2.0, 0.0);
    EXPECT_EQ(Pt(1)->GetStackCount(), 0);
    EXPECT_EQ(Pt(2)->GetStackCount(), 0);
    ExpectArcsAsBefore();
}

TEST_F(MLineStripModifyLine, AnArcIsModifiedOnItsOwn)
{
    // An arc is bent through the given point instead of being shifted with its neighbours. Its own
    // sweep is therefore not compared with the old one; the other arc's is.
    EXPECT_EQ(strip.ModifyLine(Arc(0), Point2D(0.5, 0.3), Point2D(0.0, 0.0)), eModsChanged);
    EXPECT_NEAR(Arc(0)->Dist(Point2D(0.5, 0.3)), 0.0, 1e-9) << "bent through the point";
    EXPECT_NEAR(Sweep(Arc(2)), aSweeps[1], 1e-12) << "the other arc is not touched";
    EXPECT_EQ(strip.ModifyLine(nullptr, Point2D(), Point2D()), eModsNotPossible);
}

// ---- Aligning ----

TEST_F(MLineStripEdit, AlignTurnsBackwardElementsAndLeavesTheConnectorsToBeRebuilt)
{
    struct Case {
        const char* name;
        bool bClosed;
        std::vector<int> reversed;  // elements turned before aligning
    };
    const Case cases[] = {
        {"second backwards", false, {1}},
        {"first backwards", false, {0}},
        {"every other backwards in a loop", true, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.ClearAll();
        Chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, c.bClosed);
        // Reversing swaps the ends of this one element. The points themselves stay shared, so the
        // chain is still connected but no longer runs one way.
        for (const int i : c.reversed)
            strip.GetElement(i)->Reverse(true);
        strip.Align();
        EXPECT_TRUE(Linked(strip));
        // Aligning has turned something, so the list of connectors is dropped and has to be
        // rebuilt by UpdateState before anyone reads points from it. The rebuilt order is the same
        // in all three cases, also when the first element was the one turned.
        EXPECT_TRUE(strip.GetConnectors().IsEmpty());
        strip.UpdateState(true);
        EXPECT_EQ(Points(strip), (std::vector<std::string>{"0,0", "1,0", "1,1", "0,1"}));
    }
}

TEST_F(MLineStripEdit, AlignStopsAtAGapAndLeavesAnAlignedChainAlone)
{
    Chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    strip.Align();
    EXPECT_EQ(strip.GetConnectorCount(), 4) << "nothing turned, the connectors stay";

    // Element 2 leaves from a point of its own, and elements 1 and 2 run backwards.
    auto* pLoose = new Point2D(2.5, 0.0);
    // Listed as a connector so that the strip knows the point that element 2 is about to start
    // from.
    strip.GetConnectors().AddTail(pLoose);
    strip.GetElement(2)->SetPRef(pLoose);
    strip.GetElement(1)->Reverse(true);
    strip.GetElement(2)->Reverse(true);
    strip.Align();
    // Element 1 has an end in common with element 0 and is turned back. Element 2 now runs from
    // (3, 0) to (2.5, 0) and neither end is the point (2, 0) where element 1 stops, so aligning
    // ends there and leaves it backwards.
    EXPECT_EQ(Elements(strip), (std::vector<std::string>{"0,0>1,0", "1,0>2,0", "3,0>2.5,0"}));

    // Aligning emptied the list, and no list rebuilt across the gap holds every point: the gap is closed again so
    // that the strip frees its own points, and the loose one is the test's again.
    strip.GetElement(2)->SetQRef(strip.GetElement(1)->GetQ());
    delete pLoose;
}

// ---- Transformations ----

TEST_F(MLineStripEdit, TranslateMovesPointsAndArcCentres)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(2.0, 0.0, 1.0);
    // A copy, because the arc's own centre is about to move. The arc stores its centre apart from
    // its end points, so moving the points alone would leave the centre behind.
    const Point2D centre = arc->m_centre;
    strip.Translate(Point2D(1.0, 2.0));
    EXPECT_EQ(Points(strip), (std::vector<std::string>{"1,2", "2,2", "3,2"}));
    EXPECT_POINT_NEAR(arc->m_centre, centre.m_x + 1.0, centre.m_y + 2.0);
}

TEST_F(MLineStripEdit, ScaleMultipliesEachAxisByItsFactor)
{
    struct Case {
        double sx, sy;
        Xys expected;
    };
    // The last point (2, 3) shows the rule: factors 2 and 1 give (4, 3), factors -1 and 2 give
    // (-2, 6). A factor of 0 flattens the chain onto an axis and is accepted like any other, and
    // two factors of 1 change nothing.
    const Case cases[] = {
        {2.0, 1.0, {{0, 0}, {2, 1}, {4, 3}}},
        {1.0, 0.0, {{0, 0}, {1, 0}, {2, 0}}},  // one factor of 1 is no identity
        {0.0, 1.0, {{0, 0}, {0, 1}, {0, 3}}},
        {-1.0, 2.0, {{0, 0}, {-1, 2}, {-2, 6}}},
        {1.0, 1.0, {{0, 0}, {1, 1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sx << " " << c.sy);
        strip.ClearAll();
        Chain({{0, 0}, {1, 1}, {2, 3}});
        strip.Scale(c.sx, c.sy);
        ExpectPoints(c.expected);
    }
}

TEST_F(MLineStripEdit, ScaleBendsAnArcThroughItsScaledMiddlePoint)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(1.0, 0.0, 1.0);
    strip.AddPoint(1.0, -1.0, MLine::eTypeLine, false);
    Point2D middle;
    arc->GetPoint(0.5, middle);
    // Unequal factors would turn a circle into an ellipse, which an arc cannot represent. The arc
    // is instead put through three scaled points, its ends and its middle, so the middle is the
    // one inner point that can be compared exactly.
    strip.Scale(2.0, 1.0);
    EXPECT_EQ(Points(strip), (std::vector<std::string>{"0,0", "2,0", "2,-1"}));
    Point2D scaled;
    arc->GetPoint(0.5, scaled);
    EXPECT_POINT_NEAR(scaled, 2.0 * middle.m_x, middle.m_y, 1e-9);
}

TEST_F(MLineStripEdit, FixupVerticalLinesLeavesNoElementAlongTheAxis)
{
    for (const ETri eAxis : {eTriTrue, eTriFalse, eTriUndef}) {
        SCOPED_TRACE(static_cast<int>(eAxis));
        strip.ClearAll();
        // A rectangle has two sides along each axis, so every setting of eAxis finds something to
        // fix. eTriTrue deals with sides of constant x, eTriFalse with sides of constant y, and
        // eTriUndef with both.
        Chain({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, true);
        strip.FixupVerticalLines(eAxis, 1e-6, 0.001);
        for (int i = 0; i < strip.GetElementCount(); ++i) {
            const MLine* e = strip.GetElement(i);
            if (eAxis != eTriFalse) {
                EXPECT_GE(std::fabs(e->GetQ()->m_x - e->GetP()->m_x), 1e-6) << i;
            }
            if (eAxis != eTriTrue) {
                EXPECT_GE(std::fabs(e->GetQ()->m_y - e->GetP()->m_y), 1e-6) << i;
            }
        }
    }
    strip.ClearAll();
    // Both elements have constant x and would qualify, but the strip is open and is left as it
    // was.
    Chain({{0, 0}, {0, 1}, {0, 2}});
    strip.FixupVerticalLines(eTriTrue, 1e-6, 0.001);
    EXPECT_EQ(Points(strip), (std::vector<std::string>{"0,0", "0,1", "0,2"})) << "an open strip stays";
}

// ---- Points at infinity ----

TEST_F(MLineStripEdit, MakeClosedInfiniteReplacesTheEndsByDirections)
{
    Chain({{0, 0}, {1, 0}});
    strip.MakeClosedInfinite();
    // Points 1 and 2 have the same coordinates but mean different things: the first is the place
    // (1, 0), the other the direction (1, 0). Only the m_bInfinite flag tells them apart, so code
    // reading coordinates has to look at it first.
    ExpectPoints({{-1, 0}, {1, 0}, {1, 0}});
    EXPECT_TRUE(Pt(0)->m_bInfinite);
    EXPECT_FALSE(Pt(1)->m_bInfinite);
    EXPECT_TRUE(Pt(2)->m_bInfinite);
    EXPECT_EQ(strip.GetElementCount(), 3);
    EXPECT_TRUE(strip.IsClosed());
    EXPECT_TRUE(Linked(strip));
    EXPECT_TRUE(strip.IsInfinite());
    // The segment at infinity is found by the position of the connector it starts from, index 2,
    // and leads back to point 0. The search with false stops at index 1, the one finite point.
    EXPECT_EQ(strip.FindInfiniteSegment(nullptr), strip.GetConnectors().FindIndex(2));
    EXPECT_EQ(strip.FindInfinitePoint(nullptr, false), strip.GetConnectors().FindIndex(1));
}

TEST_F(MLineStripEdit, MakeClosedInfiniteUsesOnePointWhenBothEndsLeaveTheSameWay)
{
    Chain({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
    strip.MakeClosedInfinite();
    // Both ends leave upwards, from (0, 0) and from (1, 0), so one direction (0, 1) serves for
    // both. The point shown first is that direction, although it reads like the old end point.
    // Four connectors become three, and no segment at infinity is needed to close the loop.
    EXPECT_EQ(Points(strip), (std::vector<std::string>{"0,1", "0,0", "1,0"}));
    EXPECT_TRUE(Pt(0)->m_bInfinite);
    EXPECT_EQ(strip.GetElement(2)->GetQ(), Pt(0));
    EXPECT_TRUE(strip.IsClosed());

    strip.ClearAll();
    Chain({{0, 0}, {1, 0}, {1, 1}}, true);
    strip.MakeClosedInfinite();
    EXPECT_FALSE(strip.IsInfinite()) << "a closed strip has no ends to replace";
}

TEST_F(MLineStripEdit, ConstructFinitePresentationPutsTheRaysOnACircleAboutTheOrigin)
{
    Chain({{0, 0}, {1, 0}});
    strip.MakeClosedInfinite();
    strip.ConstructFinitePresentation();
    // The box [-1, 1] x [0, 0] made symmetric has the diagonal 2: the radius is 4.
    EXPECT_FALSE(strip.IsInfinite());
    ExpectPoints({{-4, 0}, {1, 0}, {4, 0}});
    const MArc* arc = Arc(2);
    ASSERT_NE(arc, nullptr) << "the segment at infinity becomes an arc";
    EXPECT_EQ(arc->GetP(), Pt(2));
    EXPECT_EQ(arc->GetQ(), Pt(0));
    // The sign of the radius is left open. The arc joins (4, 0) to (-4, 0) about the origin, so it
    // is half a circle of radius 4 either way round.
    EXPECT_NEAR(std::fabs(arc->GetRadius()), 4.0, 1e-12);
    EXPECT_POINT_NEAR(arc->m_centre, 0.0, 0.0);
}

TEST_F(MLineStripEdit, FiniteNeighboursAndDirectionsOfPointsAtInfinity)
{
    Chain({{0, 0}, {1, 0}});
    strip.MakeClosedInfinite();
    const POSITION first = strip.GetConnectors().GetHeadPosition();
    ETri eSide = eTriUndef;
    // The side tells where the finite neighbour lies: eTriTrue when it comes after the point at
    // infinity, as for the head, and eTriFalse when it comes before, as for the tail. Both ends
    // find the same point, the only finite one.
    EXPECT_EQ(strip.GetFinitePointNear(first, &eSide), Pt(1));
    EXPECT_EQ(eSide, eTriTrue);
    EXPECT_EQ(strip.GetFinitePointNear(strip.GetConnectors().GetTailPosition(), &eSide), Pt(1));
    EXPECT_EQ(eSide, eTriFalse);
    Lineal2D ray;
    // The ray is given from its finite end: it starts at (1, 0) and points towards the infinite
    // head, so its direction is (-1, 0), against the order of the chain.
    strip.GetFiniteDirectionAt(first, ray);
    EXPECT_POINT_NEAR(ray.m_origin, 1.0, 0.0);
    EXPECT_POINT_NEAR(ray.m_dir, -1.0, 0.0);
    Zq2d dir;
    strip.GetSegmentDirectionAt(strip.GetConnectors().FindIndex(1), true, dir);
    EXPECT_NEAR(dir.m_x, 1.0, 1e-12);
    EXPECT_NEAR(dir.m_y, 0.0, 1e-12);
}

// ---- Recognising shapes ----

TEST_F(MLineStripEdit, ToCircleRecognisesPointsOnOneCircle)
{
    // The corners lie on a circle of radius r about (2, -1). The last one is moved outwards by
    // dPerturb, so a single bad point at the very end must still be noticed.
    auto polygon = [](int n, double r, double dPerturb) {
        Xys points;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * zPi * i / n;
            const double rr = i == n - 1 ? r + dPerturb : r;
            points.emplace_back(2.0 + rr * std::cos(a), -1.0 + rr * std::sin(a));
        }
        return points;
    };
    struct Case {
        const char* name;
        int n;
        double dPerturb;
        bool bCircle;
    };
    // The corners of the square lie on the circle exactly; it is refused for its four elements,
    // not for its shape. The error of 0.01 in the second row is far above the tolerance of 1e-9
    // passed to ToCircle.
    const Case cases[] = {
        {"hexagon", 6, 0.0, true},
        {"hexagon with a point off", 6, 0.01, false},
        {"square: too few elements", 4, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.ClearAll();
        Chain(polygon(c.n, 3.0, c.dPerturb), true);
        Circle2D circle;
        EXPECT_EQ(strip.ToCircle(circle, 1e-9), c.bCircle);
        if (c.bCircle) {
            EXPECT_NEAR(circle.m_dRadius, 3.0, 1e-9);
            EXPECT_POINT_NEAR(circle.m_centre, 2.0, -1.0, 1e-9);
        }
    }
}

TEST_F(MLineStripEdit, ToRectangleTakesOnlyAxisAlignedRectanglesWithOrderedRanges)
{
    struct Case {
        const char* name;
        Xys points;
        bool bClosed;
        bool bRect;
    };
    // The three accepted rows are the same rectangle with another starting corner or sense of
    // rotation, and all must give x from 1 to 4 and y from 2 to 3. The turned square has equal
    // sides and right angles and fails for its direction alone; the row with (1, 2) twice has four
    // elements but is really a triangle.
    const Case cases[] = {
        {"counter-clockwise from the lower left", {{1, 2}, {4, 2}, {4, 3}, {1, 3}}, true, true},
        {"downwards from the upper left", {{1, 3}, {1, 2}, {4, 2}, {4, 3}}, true, true},
        {"clockwise from the upper right", {{4, 3}, {4, 2}, {1, 2}, {1, 3}}, true, true},
        {"parallelogram", {{1, 2}, {4, 2}, {5, 3}, {2, 3}}, true, false},
        {"square turned by 45 degrees", {{0, 0}, {1, 1}, {0, 2}, {-1, 1}}, true, false},
        {"open", {{1, 2}, {4, 2}, {4, 3}, {1, 3}, {1, 2.5}}, false, false},
        {"a side of no length", {{1, 2}, {1, 2}, {4, 2}, {4, 3}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.ClearAll();
        Chain(c.points, c.bClosed);
        Rectangle rect;
        EXPECT_EQ(strip.ToRectangle(rect), c.bRect);
        if (c.bRect) {
            EXPECT_BOX_NEAR(rect, 1.0, 4.0, 2.0, 3.0);
        }
    }
}

// ---- Breaking ----

TEST_F(MLineStripEdit, BreakAtPointSplitsTheNearestElementAtTheProjection)
{
    Chain({{0, 0}, {2, 0}, {2, 2}});
    // Fetched before the break, because the new connector at index 1 pushes this point to index 2.
    // The element after the break must end in this same object.
    Point2D* pEnd = Pt(1);
    // The nearest element is the one from (0, 0) to (2, 0), and the foot of the perpendicular from
    // (0.5, 0.3) is (0.5, 0). The chain is cut there, not at the point passed in.
    EXPECT_EQ(strip.BreakAtPoint(Point2D(0.5, 0.3)), 1);
    EXPECT_EQ(Elements(strip), (std::vector<std::string>{"0,0>0.5,0", "0.5,0>2,0", "2,0>2,2"}));
    EXPECT_EQ(Points(strip), (std::vector<std::string>{"0,0", "0.5,0", "2,0", "2,2"}));
    EXPECT_TRUE(Linked(strip));
    EXPECT_EQ(strip.GetElement(1)->GetQ(), pEnd) << "the old end stays shared with the next element";
    EXPECT_EQ(strip.GetConnector(1), strip.GetElement(0)->GetQ()) << "one new connector, listed";

    // Both points project beyond the ends of the elements, (-1, 0) before the start and (3, 3)
    // past (2, 2). There is no place to cut, and the strip has to keep its three elements.
    for (const Point2D& far : {Point2D(-1.0, 0.0), Point2D(3.0, 3.0)}) {
        EXPECT_EQ(strip.BreakAtPoint(far), 0) << Xy{far};
        EXPECT_EQ(strip.GetElementCount(), 3);
    }
}

TEST_F(MLineStripEdit, BreakAtPointSplitsAnArcIntoTwoOfTheSameCircle)
{
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(0.0, 1.0, 1.0);
    ASSERT_NE(arc, nullptr);
    const Point2D centre = arc->m_centre;
    // (h, h) is the middle of the quarter of the unit circle from (1, 0) to (0, 1). The point
    // passed in is 1.2 from the centre, hence 0.2 off the circle, and within the limit of half the
    // radius, 0.5.
    const double h = std::sqrt(0.5);
    // The nearest-element search takes an arc only within half its radius of the circle.
    EXPECT_EQ(strip.BreakAtPoint(Point2D(1.2 * h, 1.2 * h)), 1);
    ASSERT_EQ(strip.GetElementCount(), 2);
    EXPECT_POINT_NEAR(*strip.GetElement(0)->GetQ(), h, h, 1e-12);
    for (int i = 0; i < 2; ++i) {
        const MArc* half = Arc(i);
        ASSERT_NE(half, nullptr) << i;
        EXPECT_POINT_NEAR(half->m_centre, centre.m_x, centre.m_y, 1e-9);
        // The quarter turn is cut in its middle, so each half spans an eighth of a turn. The
        // unchanged centre shows that the halves were not fitted anew.
        EXPECT_NEAR(half->GetCentralAngle(), zPi / 4.0, 1e-9);
    }
    EXPECT_TRUE(Linked(strip));
}

}  // namespace
}  // namespace ZQ::test
