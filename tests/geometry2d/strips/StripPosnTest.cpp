/*
 * Checks how a position on a strip, that is an element, a parameter along it and a location at its
 * start, inside or at its end, is built, compared, normalised, snapped and walked. The fixture
 * supplies an open chain of three sides and a closed square of four, each side 10 long, and At
 * makes a position from a strip, an element index and a distance. Many cases are tried on both
 * shapes, because an open strip stops at its last element while a closed one goes on at its head.
 * The last two tests ask the strip itself about positions.
 */
#include "generation/Generation.h"

#include <numbers>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/StripBase_posn.h"
#include "tests/geometry2d/strips/PosnStripFixture.h"

namespace ZQ::test {
namespace {

using StripPosnOnStrip = PosnStripFixture;
using StripBasePositions = PosnStripFixture;

// A ratio along an element and the location that must follow from it alone, with no strip or
// element attached.
struct RatioCase {
    double dRatio;
    MLine::ELocn eLocn;
};

TEST(StripPosnBase_Location, FromRatio)
{
    // The end is recognised within a tolerance: 0.99999999995 is 5e-11 short of 1 and already
    // counts as at Q. A negative ratio falls to the P side.
    const RatioCase cases[] = {
        {-1.0, MLine::eLocnAtP},          {0.0, MLine::eLocnAtP},
        {0.5, MLine::eLocnInside},        {0.99999999995, MLine::eLocnAtQ},
        {1.0, MLine::eLocnAtQ},
    };
    for (const RatioCase& c : cases) {
        StripPosnBase p;
        p.m_dRatio = c.dRatio;
        EXPECT_EQ(p.GetLocationFromRatio(), c.eLocn) << c.dRatio;
    }
}

// Location and ratio are separate fields, so they can contradict each other; bValid tells whether
// this pair agrees.
struct ValidityCase {
    MLine::ELocn eLocn;
    double dRatio;
    bool bValid;
};

TEST(StripPosn_Validity, RatioAgainstLocation)
{
    // A ratio close to an end demands the location of that end. 0.9999999995 is 5e-10 short of 1,
    // so inside is refused, while at Q a ratio 5e-10 beyond 1 still passes. The ratio -1 does not
    // contradict an inside location.
    const ValidityCase cases[] = {
        {MLine::eLocnUndef, 0.5, false},          {MLine::eLocnInside, 0.5, true},
        {MLine::eLocnInside, 0.9999999995, false}, {MLine::eLocnInside, 1e-10, false},
        {MLine::eLocnAtQ, 1.0000000005, true},     {MLine::eLocnAtQ, 0.5, false},
        {MLine::eLocnAtP, 0.0, true},              {MLine::eLocnAtP, 0.01, false},
        {MLine::eLocnAtQ, 1.1, false},             {MLine::eLocnInside, -1.0, true},
    };
    for (const ValidityCase& c : cases) {
        StripPosn p(c.dRatio);
        p.m_eLocn = c.eLocn;
        EXPECT_EQ(p.IsValid(), c.bValid) << c.eLocn << " " << c.dRatio;
    }
}

TEST_F(StripPosnOnStrip, CombinedParameter)
{
    // The combined parameter is the element index plus the ratio, so the distance is 3.75 - 2.25 =
    // 1.5.
    EXPECT_DOUBLE_EQ(StripPosn(2, 0.25).Dist(StripPosn(3, 0.75)), 1.5);
    // 2.5 along a side of length 10 is the ratio 0.25, which on element 1 combines to 1.25.
    StripPosn p = At(open, 1, 2.5);
    EXPECT_DOUBLE_EQ(p.GetCombinedParam(), 1.25);
    EXPECT_EQ(static_cast<int>(p), 1);
    EXPECT_EQ(p.GetLineIndex(), 1);
    EXPECT_EQ(p.m_eLocn, MLine::eLocnInside);
    Point2D pt;
    ASSERT_TRUE(p.GetPoint(pt));
    EXPECT_DOUBLE_EQ(pt.m_x, 10.0);
    EXPECT_DOUBLE_EQ(pt.m_y, 2.5);
    // Past the tail there is no element and no length to measure.
    StripPosn past = At(open, 3, 0.0);
    EXPECT_EQ(past.GetLine(), nullptr);
    EXPECT_EQ(past.GetLength(), StripPosnBase::kUnknownLength);
}

TEST_F(StripPosnOnStrip, SamePlace)
{
    // One corner described in two ways, as the end of element 0 and as the start of element 1. The
    // comparison has to hold in either order, whichever of the two elements comes first in the
    // list.
    StripPosn endOf0 = At(open, 0, kSide);
    StripPosn startOf1 = At(open, 1, 0.0);
    EXPECT_EQ(endOf0.m_eLocn, MLine::eLocnAtQ);
    EXPECT_TRUE(endOf0.IsSame(startOf1));
    EXPECT_TRUE(startOf1.IsSame(endOf0));
    EXPECT_FALSE(At(open, 0, 0.0).IsSame(startOf1));
    EXPECT_TRUE(At(open, 1, 4.0).IsSame(At(open, 1, 4.0)));
    EXPECT_FALSE(At(open, 1, 4.0).IsSame(At(open, 1, 4.5)));
    // The joint of a closed strip's tail and head is not a neighbourhood in the list.
    EXPECT_FALSE(At(closed, 3, kSide).IsSame(At(closed, 0, 0.0)));
}

TEST_F(StripPosnOnStrip, MakeRegular)
{
    // An end at Q is rewritten as the start of the next element, so a joint gets one form:
    // parameter 10 on element 0 becomes 0 on element 1.
    StripPosn mid = At(open, 0, kSide);
    mid.MakeRegular(&open);
    EXPECT_EQ(mid.m_posElem, open.IndexToPosition(1, nullptr));
    EXPECT_EQ(mid.m_eLocn, MLine::eLocnAtP);
    EXPECT_EQ(mid.m_dParam, 0.0);

    // The tail of an open strip has no next element, so its end has to stay at Q.
    StripPosn openEnd = At(open, 2, kSide);
    openEnd.MakeRegular(&open);
    EXPECT_EQ(openEnd.m_posElem, open.GetTailPosition());
    EXPECT_EQ(openEnd.m_eLocn, MLine::eLocnAtQ);

    // In a closed strip the element after the tail is the head.
    StripPosn closedEnd = At(closed, 3, kSide);
    closedEnd.MakeRegular(&closed);
    EXPECT_EQ(closedEnd.m_posElem, closed.GetHeadPosition());
    EXPECT_EQ(closedEnd.m_eLocn, MLine::eLocnAtP);

    // Not yet located: the parameter decides.
    StripPosnBase fresh;
    fresh.m_posElem = open.GetHeadPosition();
    fresh.m_dParam = kSide;
    fresh.MakeRegular(&open);
    EXPECT_EQ(fresh.m_posElem, open.IndexToPosition(1, nullptr));
}

TEST_F(StripPosnOnStrip, SnapToPoint)
{
    // 0.05 lies within the snap distance of 0.1. The position stays on element 1 although element
    // 0 ends at the same point.
    StripPosn nearStart = At(open, 1, 0.05);
    nearStart.SnapToPoint(0.1);
    EXPECT_EQ(nearStart.m_eLocn, MLine::eLocnAtP);
    EXPECT_EQ(nearStart.m_posElem, open.IndexToPosition(1, nullptr));

    // 0.05 short of the end. Ratio and parameter are set to the exact end values, hence the
    // comparisons without a tolerance.
    StripPosn openEnd = At(open, 2, 9.95);
    openEnd.SnapToPoint(0.1);
    EXPECT_EQ(openEnd.m_eLocn, MLine::eLocnAtQ);
    EXPECT_EQ(openEnd.m_dRatio, 1.0);
    EXPECT_EQ(openEnd.m_dParam, kSide);

    // On the loop the snapped end becomes the start of the head, so the combined parameter drops
    // from 3.995 to 0.
    StripPosn closedEnd = At(closed, 3, 9.95);
    closedEnd.SnapToPoint(0.1);
    EXPECT_EQ(closedEnd.m_posElem, closed.GetHeadPosition());
    EXPECT_EQ(closedEnd.m_eLocn, MLine::eLocnAtP);
    EXPECT_EQ(closedEnd.GetCombinedParam(), 0.0);

    StripPosn inside = At(open, 1, 5.0);
    inside.SnapToPoint(0.1);
    EXPECT_EQ(inside.m_eLocn, MLine::eLocnInside);
}

TEST_F(StripPosnOnStrip, WalkStopsAfterTail)
{
    StripPosn p(&closed, false);
    // GetNext moves the connector along with the element. Starting from the tail connector lets
    // the first step wrap to the head connector, where element 0 begins.
    p.m_posConnector = closed.GetConnectors().GetTailPosition();
    // Starts as true so that the check after the loop shows the walk itself has cleared it.
    bool bPending = true;
    int nSeen = 0;
    for (MLine* e = p.GetNext(bPending); e; e = p.GetNext(bPending)) {
        EXPECT_EQ(e, closed.GetElement(nSeen));
        EXPECT_EQ(p.m_nLine, nSeen);
        // The tracked connector is the element's start.
        EXPECT_EQ(closed.GetConnectors().GetAt(p.m_posConnector), e->P);
        ++nSeen;
    }
    EXPECT_EQ(nSeen, 4);
    EXPECT_FALSE(bPending);
    EXPECT_EQ(p.m_posElem, nullptr);
    EXPECT_EQ(p.m_posConnector, nullptr);

    // A pending second point holds the walk on its element.
    StripPosn q = At(open, 0, 1.0);
    q.m_eLocn2 = MLine::eLocnInside;
    EXPECT_EQ(q.GetNext(bPending), open.GetHead());
    EXPECT_TRUE(bPending);
    EXPECT_FALSE(StripPosn().GetNext(bPending));
}

TEST_F(StripPosnOnStrip, Neighbours)
{
    // At the start of an element the backward neighbour is the element that leads into it: none at
    // the head of an open strip, the tail on a loop. Inside an element the answer is that element
    // itself.
    EXPECT_EQ(At(open, 0, 0.0).GetLineEx(false), nullptr);
    EXPECT_EQ(At(open, 1, 0.0).GetLineEx(false), open.GetElement(0));
    EXPECT_EQ(At(closed, 0, 0.0).GetLineEx(false), closed.GetTail());
    EXPECT_EQ(At(open, 1, 3.0).GetLineEx(false), open.GetElement(1));

    // A position at a joint already stands on that connector, so the next one is a whole element
    // further: the head's Q, not its P.
    EXPECT_EQ(At(closed, 3, kSide).GetNextConnector(true), closed.GetHead()->Q);
    EXPECT_EQ(At(closed, 0, 0.0).GetNextConnector(false), closed.GetTail()->P);
    EXPECT_EQ(At(open, 1, 5.0).GetNextConnector(true), open.GetElement(1)->Q);
    EXPECT_EQ(At(open, 1, 0.0).GetPoint(), open.GetElement(1)->P);
    EXPECT_EQ(At(open, 1, 5.0).GetPoint(), nullptr);
}

TEST_F(StripPosnOnStrip, StripEnds)
{
    EXPECT_TRUE(At(open, 0, 0.0).IsStripHead());
    EXPECT_TRUE(At(open, 2, kSide).IsStripTail(false));
    EXPECT_TRUE(At(open, 2, kSide).IsStripEnd());
    EXPECT_FALSE(At(open, 1, 0.0).IsStripEnd());
    // Three answers: true at the head, false at the tail, undefined where the strip has no ends.
    EXPECT_EQ(At(open, 0, 0.0).IsStripHead2(), eTriTrue);
    EXPECT_EQ(At(open, 2, kSide).IsStripHead2(), eTriFalse);
    EXPECT_EQ(At(closed, 0, 0.0).IsStripHead2(), eTriUndef);
    EXPECT_FALSE(At(closed, 0, 0.0).IsStripHead());
    EXPECT_FALSE(At(closed, 3, kSide).IsStripTail(false));
    // With true the end of a loop's last element counts as a tail as well; with false it does not.
    EXPECT_TRUE(At(closed, 3, kSide).IsStripTail(true));
    EXPECT_TRUE(At(closed, 3, kSide).IsStripTail2());
}

TEST_F(StripPosnOnStrip, Translate)
{
    // 4 + 13 = 17 passes side 0 and leaves 7 on element 1. Going back, 7 - 9 = -2 is counted from
    // the end of element 0, which gives 8.
    StripPosn p = At(open, 0, 4.0);
    p.Translate(13.0);
    EXPECT_EQ(p.m_posElem, open.IndexToPosition(1, nullptr));
    EXPECT_DOUBLE_EQ(p.m_dParam, 7.0);
    EXPECT_EQ(p.m_nLine, 1);
    p.Translate(-9.0);
    EXPECT_EQ(p.m_posElem, open.GetHeadPosition());
    EXPECT_DOUBLE_EQ(p.m_dParam, 8.0);
    EXPECT_EQ(p.m_nLine, 0);

    // Each element passed gives its own length, here across two of them at once.
    StripPosn far = At(closed, 2, 5.0);
    // 5 + 20 = 25, less 10 for element 2 and 10 for element 3, leaves 5 on the head. The index
    // must wrap to 0 together with the element.
    far.Translate(20.0);
    EXPECT_EQ(far.m_posElem, closed.GetHeadPosition());
    EXPECT_DOUBLE_EQ(far.m_dParam, 5.0);
    EXPECT_EQ(far.m_nLine, 0);
    far.Translate(-7.0);
    EXPECT_EQ(far.m_posElem, closed.GetTailPosition());
    EXPECT_DOUBLE_EQ(far.m_dParam, 8.0);
    EXPECT_EQ(far.m_nLine, 3);

    // An open strip's tail stops the walk: the position stays on it.
    StripPosn end = At(open, 2, 5.0);
    end.Translate(8.0);
    EXPECT_EQ(end.m_posElem, open.GetTailPosition());
    EXPECT_DOUBLE_EQ(end.m_dParam, 13.0);

    // The forward walk leaves the strip past its end, and stays at the very end.
    StripPosn walker = At(open, 2, 5.0);
    // 5 + 5 reaches the length of 10 exactly and stays on the tail. One more unit leaves the
    // strip: no element, index 3, and the excess of 1 as the parameter.
    walker.Translate2(5.0);
    EXPECT_EQ(walker.m_posElem, open.GetTailPosition());
    walker.Translate2(1.0);
    EXPECT_EQ(walker.m_posElem, nullptr);
    EXPECT_EQ(walker.m_nLine, 3);
    EXPECT_DOUBLE_EQ(walker.m_dParam, 1.0);
    EXPECT_FALSE(walker.IsRatioSet());
}

TEST_F(StripPosnOnStrip, TranslateByMoreThanATurnOfALoop)
{
    // The square loop is 40 round; from element 2 at 5.
    struct Case {
        double d;
        int nLine;
        double dParam;
    };
    // Element 2 at 5 lies 25 from the head. For the first case 25 + 92 = 117, less two turns of
    // 40, is 37, which is element 3 at 7.
    const Case cases[] = {
        {2 * 40 + 12, 3, 7},   // two turns and 12 forward
        {3 * 40 + 25, 1, 0},   // three turns and 25: the start of element 1
        {-(2 * 40 + 8), 1, 7}, // two turns and 8 back
        {-(5 * 40), 2, 5},     // whole turns back: where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        StripPosn p = At(closed, 2, 5.0);
        p.Translate(c.d);
        EXPECT_EQ(p.m_posElem, closed.IndexToPosition(c.nLine, nullptr));
        EXPECT_EQ(p.m_nLine, c.nLine);
        EXPECT_NEAR(p.m_dParam, c.dParam, 1e-12);
    }
}

TEST_F(StripPosnOnStrip, MoveToNonZeroLine)
{
    // The repeated point gives element 1 zero length, so the forward move from it has to end on
    // element 2.
    MLineStrip s;
    Build(s, {{0, 0}, {5, 0}, {5, 0}, {5, 5}});
    StripPosn p = At(s, 1, 0.0);
    EXPECT_TRUE(p.MoveToNonZeroLine(true, false));
    EXPECT_EQ(p.m_posElem, s.GetTailPosition());
    StripPosn back = At(s, 2, 0.0);
    EXPECT_TRUE(back.MoveToNonZeroLine(false, false));
    EXPECT_EQ(back.m_posElem, s.IndexToPosition(1, nullptr));
    // An open strip has nothing before its head, so the move fails.
    EXPECT_FALSE(At(s, 0, 0.0).MoveToNonZeroLine(false, false));
    s.ClearAll();
}

TEST_F(StripPosnOnStrip, TangentsAndCopies)
{
    StripPosn a = At(open, 0, 3.0);
    StripPosn b = At(open, 2, 3.0);
    bool bSame = true;
    // Sides 0 and 2 run parallel in opposite directions. That still counts as tangential, and the
    // direction is reported separately through bSame, which may be null.
    EXPECT_TRUE(a.IsTangential(b, &bSame));
    EXPECT_FALSE(bSame);
    StripPosn across = At(open, 1, 3.0);
    EXPECT_FALSE(a.IsTangential(across, nullptr));

    // A second point at 6 on the same element; CopyToFirst makes it the first point and clears the
    // second location.
    a.m_eLocn2 = MLine::eLocnInside;
    a.m_dParam2[0] = 6.0;
    a.m_dRatio2[0] = 0.6;
    a.m_pt2 = Point2D(6.0, 0.0);
    StripPosn copy(a);
    EXPECT_TRUE(copy.IsSecondPoint());
    EXPECT_EQ(copy.m_pStrip, &open);
    copy.m_pt2 = a.m_pt2;
    copy.CopyToFirst();
    EXPECT_FALSE(copy.IsSecondPoint());
    EXPECT_EQ(copy.m_dParam, 6.0);
    EXPECT_EQ(copy.m_dRatio, 0.6);
    EXPECT_TRUE(copy.IsSameGeom(a, false, true));
}

TEST_F(StripPosnOnStrip, CornerAtPosition)
{
    Corner2D atConnector;
    // At the loop's joint the corner refers to the strip's own tail and head, whether the position
    // is given as the end of one or the start of the other.
    At(closed, 3, kSide).GetCorner(atConnector);
    EXPECT_EQ(atConnector.m_pFirst, closed.GetTail());
    EXPECT_EQ(atConnector.m_pSecond, closed.GetHead());
    At(closed, 0, 0.0).GetCorner(atConnector);
    EXPECT_EQ(atConnector.m_pFirst, closed.GetTail());

    MLineStrip arcs;
    arcs.AddPoint(0, 0, MLine::eTypeLine, false);
    ASSERT_NE(arcs.AddArc(10, 0, 0.1), nullptr);
    StripPosn p(&arcs, true);
    // The middle of an arc. No two strip elements meet here, so the corner gets two halves of its
    // own, which must keep the curvature and share one point.
    p.Set2(0, arcs.GetHead()->GetLength() / 2);
    Corner2D split;
    p.GetCorner(split);
    ASSERT_TRUE(split.IsStandalone());
    for (const MLine* part : {split.m_pFirst, split.m_pSecond}) {
        EXPECT_DOUBLE_EQ(part->GetCurvature(), 0.1);
        EXPECT_NEAR(part->GetLength(), arcs.GetHead()->GetLength() / 2, 1e-9);
    }
    EXPECT_EQ(split.m_pFirst->Q, split.m_pSecond->P);
    arcs.ClearAll();
}

TEST_F(StripBasePositions, Positions)
{
    StripPosn end;
    open.GetEndPosn(end);
    EXPECT_EQ(end.m_nLine, 2);
    EXPECT_EQ(end.m_dRatio, 1.0);
    Point2D pt;
    ASSERT_TRUE(open.GetAtPosn(end, pt));
    EXPECT_EQ(pt.m_x, 0.0);
    EXPECT_EQ(pt.m_y, 10.0);
    // Index 3 is past the last element and -1 is no place on element 1; both are refused.
    EXPECT_FALSE(open.GetAtPosn(StripPosn(3, 0.5), pt));
    EXPECT_FALSE(open.GetAtPosn(StripPosn(1, -1.0), pt));

    struct AngleCase {
        double dAngle;
        int nIndex;
        double dRatio;
        MLine::ELocn eLocn;
    };
    // A full turn is spread over the four elements, a quarter turn each: pi is the start of
    // element 2, and -pi/4 wraps to the middle of element 3. An angle just below a full turn snaps
    // to the start of the head instead of the end of the tail.
    const AngleCase cases[] = {
        {zPi, 2, 0.0, MLine::eLocnAtP},
        {zHalfPi / 2, 0, 0.5, MLine::eLocnInside},
        {-zHalfPi / 2, 3, 0.5, MLine::eLocnInside},
        {2 * std::numbers::pi - 1e-15, 0, 0.0, MLine::eLocnAtP},
    };
    for (const AngleCase& c : cases) {
        StripPosnBase p;
        closed.GetClosedStripPosition(c.dAngle, p);
        EXPECT_EQ(p.m_nIndex, c.nIndex) << c.dAngle;
        EXPECT_NEAR(p.m_dRatio, c.dRatio, 1e-9) << c.dAngle;
        EXPECT_EQ(p.m_posElem, closed.IndexToPosition(c.nIndex, nullptr)) << c.dAngle;
        EXPECT_EQ(p.m_eLocn, c.eLocn) << c.dAngle;
    }
    StripPosnBase none;
    MLineStrip().GetClosedStripPosition(1.0, none);
    EXPECT_EQ(none.m_posElem, nullptr);
}

TEST_F(StripBasePositions, ConnectorsBetweenPositions)
{
    // Sets index, ratio and location but no list position, so the counts below have to come from
    // these values.
    auto posn = [](int i, double dRatio, MLine::ELocn eLocn) {
        StripPosnBase p;
        p.m_nIndex = i;
        p.m_dRatio = dRatio;
        p.m_eLocn = eLocn;
        return p;
    };
    const StripPosnBase inside0 = posn(0, 0.5, MLine::eLocnInside);
    const StripPosnBase early0 = posn(0, 0.2, MLine::eLocnInside);
    const StripPosnBase inside2 = posn(2, 0.5, MLine::eLocnInside);
    const StripPosnBase start1 = posn(1, 0.0, MLine::eLocnAtP);
    const StripPosnBase end2 = posn(2, 1.0, MLine::eLocnAtQ);
    // Connectors at the two positions themselves count too: from the start of 1 to the end of 2
    // there are 1, 2 and 3. Backwards an open strip gives 0, while a loop goes on over the joint,
    // and from 0.5 to 0.2 on one element it passes all four.
    EXPECT_EQ(open.GetConnectorCount(inside0, inside2), 2);
    EXPECT_EQ(open.GetConnectorCount(start1, end2), 3);
    EXPECT_EQ(open.GetConnectorCount(inside2, inside0), 0);
    EXPECT_EQ(closed.GetConnectorCount(inside2, inside0), 2);
    EXPECT_EQ(open.GetConnectorCount(inside0, early0), 0);
    EXPECT_EQ(closed.GetConnectorCount(inside0, early0), 4);
    EXPECT_EQ(closed.GetConnectorCount(early0, inside0), 0);
}

}  // namespace
}  // namespace ZQ::test
