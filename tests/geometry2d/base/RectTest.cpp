/*
 * Checks the numbering and measures of a rectangle given by width and height alone, with corner 0
 * at the origin. Corners run counter-clockwise from 0 to 3 and side i starts at corner i, and the
 * checks of side points, lines and directions of travel build on that scheme. Point locations are
 * decided with a tolerance of about 1e-10. The last test follows a contact record from its unset
 * state to a valid one and back.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/Rect.h"
#include "geometry2d/regions/RectContact.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

TEST(Rect_Numbering, CornersSidesAndTheirRelations)
{
    const Rect r(4, 2);
    const double aCorners[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (BYTE i = 0; i < 4; ++i) {
        Point2D p;
        r.GetCorner(i, p);
        EXPECT_POINT_NEAR(p, aCorners[i][0], aCorners[i][1]);
        EXPECT_EQ(r.GetCorner(p), i);
    }
    Point2D p;
    // An index above 3 is taken as corner 3, so 9 gives (0, 2).
    r.GetCorner(9, p);
    EXPECT_POINT_NEAR(p, 0, 2);
    // Being 0.5e-10 off still finds corner 1, while 2e-10 off finds none and gives -1.
    EXPECT_EQ(r.GetCorner(Point2D(4 + 0.5e-10, 0.5e-10)), 1);
    EXPECT_EQ(r.GetCorner(Point2D(4, 2e-10)), -1);

    // A side is found from its two end corners in either order; equal corners, as 2 and 2, span no
    // side.
    struct SideCase {
        BYTE c1, c2;
        int nSide;
    } aSides[] = {{0, 1, 0}, {1, 0, 0}, {1, 2, 1}, {2, 3, 2}, {3, 0, 3}, {0, 3, 3}, {2, 2, Rect::kNoSide}};
    for (const SideCase& c : aSides)
        EXPECT_EQ(Rect::GetSide(c.c1, c.c2), c.nSide) << int(c.c1) << "-" << int(c.c2);
    EXPECT_TRUE(Rect::IsHorizontalSide(3, 2));
    EXPECT_FALSE(Rect::IsHorizontalSide(0, 3));
    // Side 3 is vertical, hence axis 1, and the side facing it lies two numbers on: (3 + 2) mod 4
    // = 1.
    EXPECT_EQ(Rect::GetAxis(3), 1);
    EXPECT_EQ(Rect::OppositeSide(3), 1);
    EXPECT_EQ(Rect::GetCornerBetweenSides(0, 1), 1);
    EXPECT_EQ(Rect::GetCornerBetweenSides(1, 0), 1);
    EXPECT_EQ(Rect::GetCornerBetweenSides(3, 0), 0);

    Point2D v;
    // From corner 1 at (4, 0) to corner 3 at (0, 2).
    r.GetVect(1, 3, v);
    EXPECT_POINT_NEAR(v, -4, 2);
}

TEST(Rect_Numbering, DirectionsOfTravel)
{
    // Side 3 heads down and must report -zHalfPi, not three times zHalfPi; the comparison is
    // exact.
    const double aForward[4] = {0, zHalfPi, zPi, -zHalfPi};
    for (BYTE side = 0; side < 4; ++side) {
        EXPECT_EQ(Rect::GetSidePolarAngle(side, true), aForward[side]);
        Point2D forward;
        Point2D backward;
        Rect::GetSideVector(side, true, forward);
        Rect::GetSideVector(side, false, backward);
        EXPECT_NEAR(forward.m_x, -backward.m_x, 1e-12);
        EXPECT_NEAR(forward.m_y, -backward.m_y, 1e-12);
    }
    EXPECT_EQ(Rect::GetSidePolarAngle(7, true), -zHalfPi);
    EXPECT_NEAR(Rect::GetSidePolarAngle(0, false), zPi, 1e-12);

    // The corner a direction touches first: its quadrant, turned one corner on (flag) or back.
    struct Case {
        double x, y;
        bool bFlag;
        int nCorner;
    } aCases[] = {
        {1, 1, true, 1}, {1, 1, false, 3}, {-1, 1, true, 2}, {-1, -1, false, 1}, {1, 0, true, 0}, {1, 0, false, 3},
    };
    // On the axis (1, 0) the flag also settles the quadrant: true gives corner 0, as quadrant 3
    // turned on, and false gives corner 3, as quadrant 0 turned back.
    for (const Case& c : aCases)
        EXPECT_EQ(Rect::GetTouchCorner(Point2D(c.x, c.y), c.bFlag), c.nCorner) << c.x << "," << c.y << " " << c.bFlag;
}

TEST(Rect_Points, SidePointsAndLocation)
{
    const Rect r(4, 2);
    Point2D p;
    // GetSidePoint takes a fraction of the side: 0.25 of width 4 back from (4, 2) gives x = 3.
    // GetSidePointParam takes a length: 0.5 down from (0, 2) gives y = 1.5.
    r.GetSidePoint(2, 0.25, p);
    EXPECT_POINT_NEAR(p, 3, 2);
    r.GetSidePointParam(3, 0.5, p);
    EXPECT_POINT_NEAR(p, 0, 1.5);
    r.GetSidePointParam(1, 1.5, p);
    EXPECT_POINT_NEAR(p, 4, 1.5);

    struct Case {
        double x, y;
        Rect::ELocn eLocn;
    } aCases[] = {
        {2, 1, Rect::eLocnInside},       {1e-10, 1, Rect::eLocnInside},   {0.5e-10, 1, Rect::eLocnEdge},
        {-0.5e-10, 1, Rect::eLocnEdge},  {4, 2, Rect::eLocnCorner},       {4 + 0.5e-10, -0.5e-10, Rect::eLocnCorner},
        {-2e-10, 1, Rect::eLocnOutside}, {2, 2 + 2e-10, Rect::eLocnOutside},
    };
    // Indexed by the numeric value of the ELocn, so the order of that enum matters here.
    const int aStrip[6] = {0, 3, 1, 2, 0, 4};
    for (const Case& c : aCases) {
        const Rect::ELocn e = r.GetPointLocation(Point2D(c.x, c.y));
        EXPECT_EQ(e, c.eLocn) << c.x << ", " << c.y;
        EXPECT_EQ(Rect::IsIn(e), c.eLocn != Rect::eLocnOutside);
        EXPECT_EQ(Rect::IsEdgePoint(e), c.eLocn == Rect::eLocnEdge || c.eLocn == Rect::eLocnCorner);
        EXPECT_EQ(Rect::ELocnToStripLocn(e), aStrip[c.eLocn]);
    }
    EXPECT_EQ(Rect::ELocnToStripLocn(static_cast<Rect::ELocn>(4)), 0);

    EXPECT_DOUBLE_EQ(Rect(3, 4).GetDiagLength(), 5);
    EXPECT_DOUBLE_EQ(Rect(1, 1).GetDiagAngle(), std::atan(1.0));
    EXPECT_EQ(r.GetOrientation(Point2D(4, 1), Point2D(2, 2)), 1);  // seen from the centre, counter-clockwise
    EXPECT_EQ(r.GetOrientation(Point2D(2, 2), Point2D(4, 1)), -1);
}

TEST(Rect_Points, SidesIntoLines)
{
    const Rect r(4, 2);
    MLine line(eLineCreateOwned);
    r.GetSide(2, line);
    EXPECT_POINT_NEAR(*line.P, 4, 2);
    EXPECT_POINT_NEAR(*line.Q, 0, 2);
    r.GetSide(4, line);  // no such side: unchanged
    r.GetSide(-1, line);
    EXPECT_POINT_NEAR(*line.P, 4, 2);
    MLine open;  // without ends nothing is written, nothing is made
    r.GetSide(0, open);
    EXPECT_EQ(open.P, nullptr);
}

TEST(Rect_Points, SamplesOfTheArcInside)
{
    const Rect r(4, 1);  // the circles lie beyond the unit square: the rectangle's own size counts
    double aOut[6] = {};
    ASSERT_TRUE(r.SampleInsideArc(Point2D(3, 0), 0.5, 3, aOut));  // the upper half circle about (3, 0)
    // The three samples split the half circle into four equal parts and leave out its ends: they
    // lie at 45, 90 and 135 degrees, and s is 0.5 times the sine of 45 degrees.
    const double s = 0.5 * std::sqrt(0.5);
    const double aExpected[6] = {3 + s, s, 3, 0.5, 3 - s, s};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(aOut[i], aExpected[i], 1e-12) << i;

    double aTouch[4] = {};
    ASSERT_TRUE(r.SampleInsideArc(Point2D(2, 1.5), 0.5, 2, aTouch));  // touching the top: its one point
    EXPECT_NEAR(aTouch[0], 2, 1e-12);
    EXPECT_NEAR(aTouch[1], 1, 1e-12);
    EXPECT_NEAR(aTouch[2], 2, 1e-12);
    EXPECT_NEAR(aTouch[3], 1, 1e-12);

    double aUntouched[2] = {9, 9};
    EXPECT_FALSE(r.SampleInsideArc(Point2D(2, 5), 0.5, 1, aUntouched));   // apart
    EXPECT_FALSE(r.SampleInsideArc(Point2D(2, 0.5), 0.2, 1, aUntouched)); // wholly inside: no arc ends
    // Radius 0.7 about y = 0.5 passes both the bottom and the top, at x = 2 ± 0.49, which leaves
    // one arc on the left and one on the right.
    EXPECT_FALSE(r.SampleInsideArc(Point2D(2, 0.5), 0.7, 1, aUntouched)); // two arcs inside
    // A negative count is refused, but a count of 0 succeeds and writes nothing, so the 9
    // survives.
    EXPECT_FALSE(r.SampleInsideArc(Point2D(3, 0), 0.5, -1, aUntouched));
    EXPECT_TRUE(r.SampleInsideArc(Point2D(3, 0), 0.5, 0, aUntouched));
    EXPECT_EQ(aUntouched[0], 9);
}

TEST(RectContact, StatesOfTheContact)
{
    RectContact contact;
    EXPECT_TRUE(contact.IsCorner());  // not computed yet
    EXPECT_FALSE(contact.IsValid(true));
    // A corner and a small distance satisfy IsValid(true); IsValid(false) also wants the point.
    // IsCorner goes by the distance: 0.5e-7 counts as at the corner, 0.25 does not.
    contact.m_nCorner = 2;
    contact.m_dDist = 0.5e-7;
    EXPECT_TRUE(contact.IsCorner());
    EXPECT_TRUE(contact.IsValid(true));
    EXPECT_FALSE(contact.IsValid(false));  // no contact point yet
    contact.m_point.Set(1, 2);
    EXPECT_TRUE(contact.IsValid(false));
    contact.m_dDist = 0.25;
    EXPECT_FALSE(contact.IsCorner());
    RectContact copy;
    copy.Copy(contact);
    EXPECT_EQ(copy.m_nCorner, 2);
    copy.Reset();
    EXPECT_EQ(copy.m_nCorner, RectContact::kCornerUnset);
    EXPECT_EQ(copy.m_point.m_x, zUndefined);
}

}  // namespace
}  // namespace ZQ
