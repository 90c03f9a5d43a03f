// A label placed around a closed outline: by itself at each side of a square, at a corner, around a clockwise
// outline; the contact search; the caches and saved states; neighbours refused without changing them.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/regions/LabelArrangeAlg.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/regions/LabelTestSupport.h"

namespace ZQ {
namespace {

// One label of half sizes 1 x 0.5 in the square [0, 10]^2, placed by the arrangement.
struct OneLabel {
    OneLabel(double ax, double ay, bool bClockwise = false)
    {
        test::Corners corners = test::Square(0.0, 10.0);
        if (bClockwise)
            corners = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        test::BuildOutline(alg.m_outline, corners);
        alg.CreateLabelsDirect(1);
        alg.SetLabel(0, ax, ay, 1.0, 0.5);
        alg.Calculate();
    }
    SmartRect& Label() { return *alg.GetRect(0); }
    LabelArrangeAlg alg;
};

TEST(SmartRect_Independent, AloneAtEachSideOfASquare)
{
    struct Case {
        const char* name;
        double ax, ay;
        double cx, cy;
        int nContact;
        double px, py;  // the contact point
    } const cases[] = {
        {"bottom", 5.0, 1.0, 5.0, -0.5, 3, 4.0, 0.0},
        {"right", 9.0, 5.0, 11.0, 5.0, 0, 10.0, 4.5},
        {"top", 5.0, 9.0, 5.0, 10.5, 1, 6.0, 10.0},
        {"left", 1.0, 5.0, -1.0, 5.0, 2, 0.0, 5.5},
        // The corner would hang past the outline's vertex: the label's left side rests on the vertex.
        {"at a vertex", 9.8, 0.3, 11.0, 0.3, 3, 10.0, 0.0},
    };
    for (const Case& c : cases) {
        OneLabel one(c.ax, c.ay);
        SmartRect& r = one.Label();
        EXPECT_TRUE(r.m_bPlaced) << c.name;
        EXPECT_NEAR(r.m_centre.m_x, c.cx, 1e-9) << c.name;
        EXPECT_NEAR(r.m_centre.m_y, c.cy, 1e-9) << c.name;
        EXPECT_EQ(r.m_contact.m_nCorner, c.nContact) << c.name;
        Point2D p;
        r.GetContact(p);
        EXPECT_POINT_NEAR(p, c.px, c.py, 1e-9) << c.name;
        EXPECT_TRUE(r.IsValid()) << c.name;
        EXPECT_EQ(test::CountOverlaps(std::vector<SmartRect*>{&r}, &one.alg.m_outline).nLabelOutline, 0) << c.name;
        // The leader runs from the anchor to the label's boundary.
        RangeR12D box;
        r.GetRectangle(box);
        const double attach[2] = {r.m_ptAttach.m_x, r.m_ptAttach.m_y};
        EXPECT_TRUE(box.In(attach)) << c.name;
    }
}

TEST(SmartRect_Independent, ClockwiseOutlineKeepsTheContactOnTheOutline)
{
    // Seen from the clockwise outline's element the anchor lies on the right: the corner that would hang past
    // the vertex is the one towards the element's end Q, and the label rests on that vertex as it does for
    // the counter-clockwise square.
    OneLabel one(9.8, 0.3, true);
    SmartRect& r = one.Label();
    EXPECT_NEAR(r.m_centre.m_x, 11.0, 1e-9);
    EXPECT_NEAR(r.m_centre.m_y, 0.3, 1e-9);
    Point2D p;
    r.GetContact(p);
    EXPECT_POINT_NEAR(p, 10.0, 0.0, 1e-9);
    EXPECT_TRUE(r.IsValid());
}

TEST(SmartRect_Independent, ALabelWithoutSizeLandsOnItsFootPoint)
{
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    alg.CreateLabelsDirect(1);
    alg.SetLabel(0, 5.0, 1.0, 0.0, 0.0);
    alg.Calculate();
    EXPECT_NEAR(alg.GetRect(0)->m_centre.m_x, 5.0, 1e-12);
    EXPECT_NEAR(alg.GetRect(0)->m_centre.m_y, 0.0, 1e-12);
    EXPECT_EQ(alg.GetRect(0)->GetDiag(), 0.0);
}

TEST(SmartRect_Independent, APlacedLabelKeepsItsPlace)
{
    OneLabel one(5.0, 1.0);
    SmartRect& r = one.Label();
    r.m_centre.Set(50.0, 50.0);
    r.OptimiseIndependent(false, one.alg.m_outline);
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 50.0);
    // ResetMin keeps the contact (and so the place); Reset forgets it.
    r.ResetMin();
    EXPECT_FALSE(r.m_bPlaced);
    r.OptimiseIndependent(true, one.alg.m_outline);
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 50.0);
    EXPECT_TRUE(r.m_bPlaced);
}

TEST(SmartRect_Caches, ContactCornerByRayAngle)
{
    struct Case {
        double dAngle;
        int nCorner;
    } const cases[] = {{0.0, 2}, {-zHalfPi + 0.1, 1}, {3.0, 3}, {-3.0, 0}, {zHalfPi - 0.1, 2}};
    for (const Case& c : cases) {
        SmartRect r;
        r.m_dRayAngle = c.dAngle;
        EXPECT_EQ(r.GetContactCorner(), c.nCorner) << c.dAngle;
    }
}

TEST(SmartRect_Caches, SideFromContactPoint)
{
    SmartRect r;
    r.m_centre.Set(0.0, 0.0);
    r.m_dHalf[0] = 2.0;
    r.m_dHalf[1] = 1.0;
    struct Case {
        double x, y;
        int nSide;
    } const cases[] = {{2, 1, 2}, {0, 1, 2}, {-2, 0, 3}, {0, 0, 2}, {-2, -1, 0}, {2, -1, 1}, {-2, 1, 3}, {2, 0, 1}, {1, -1, 0}};
    for (const Case& c : cases) {
        r.m_contact.m_point.Set(c.x, c.y);
        EXPECT_EQ(r.GetSideFromPoint(), c.nSide) << c.x << ", " << c.y;
    }
}

TEST(SmartRect_Caches, RelativeDeviation)
{
    SmartRect r;
    r.m_anchor.Set(0.0, 0.0);
    r.m_centre.Set(3.0, 4.0);
    EXPECT_EQ(r.GetRelativeDeviationFromOptimal(), SmartRect::kNoDeviation);
    r.m_dDist = 0.0;
    EXPECT_EQ(r.GetRelativeDeviationFromOptimal(), SmartRect::kNoDeviation);
    r.m_dDist = 2.5;
    EXPECT_DOUBLE_EQ(r.GetRelativeDeviationFromOptimal(), 2.0);
}

TEST(SmartRect_Saved, PushPopAndReset)
{
    SmartRect r;
    r.m_centre.Set(1.0, 2.0);
    r.Push();
    r.m_centre.Set(5.0, 5.0);
    r.Pop();
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 1.0);
    r.m_centre.Set(5.0, 5.0);
    r.Pop();  // the saved copy stays
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 1.0);

    r.m_centre.Set(7.0, 7.0);
    r.Reset();
    EXPECT_EQ(r.m_pSaved, nullptr);
    r.Pop();
    EXPECT_DOUBLE_EQ(r.m_centre.m_x, 7.0);

    // Copies never share a saved state.
    r.Push();
    SmartRect copy(r);
    EXPECT_EQ(copy.m_pSaved, nullptr);
    SmartRect assigned;
    assigned = r;
    EXPECT_EQ(assigned.m_pSaved, nullptr);
    EXPECT_DOUBLE_EQ(assigned.m_centre.m_x, 7.0);
}

TEST(SmartRect_Far, TurnFromTheClusterEnd)
{
    // The end's anchor at the origin with its ray pointing up: labels go down, into-rect angle -pi/2.
    OneLabel one(5.0, 1.0);
    SmartRect& end = one.Label();
    end.m_anchor.Set(0.0, 0.0);
    end.m_ray.Set(0.0, 1.0);
    end.m_dRayAngle = zHalfPi;
    struct Case {
        double dTurn;  // from the end's into-rect direction
        unsigned char nDir;
        bool bFar;
    } const cases[] = {{0.5 * zPi, 1, false}, {0.95 * zPi, 1, true}, {-0.01, 1, true},
                       {-0.5 * zPi, 0, false}, {0.01, 0, true}};
    for (const Case& c : cases) {
        SmartRect x;
        x.m_contact.m_nCorner = 0;  // placed already: IsFar's placement keeps it
        const double a = -zHalfPi + c.dTurn;
        x.m_posNear.m_pt[0] = 3.0 * std::cos(a);
        x.m_posNear.m_pt[1] = 3.0 * std::sin(a);
        EXPECT_EQ(x.IsFar(&end, c.nDir, one.alg.m_outline), c.bFar) << c.dTurn << " dir " << int(c.nDir);
    }
}

TEST(SmartRect_Contact, FindContactOnASquare)
{
    MLineStrip square;
    test::BuildOutline(square, test::Square(0.0, 10.0));
    // From the middle of the bottom side, a vertical line at x = 7 is crossed on the same element.
    StripPosnBase posn;
    square.DistPt(Point2D(5.0, 1.0), &posn);
    posn.UpdateFromPoint(&square);
    Lineal2D line;
    line.m_origin.Set(7.0, -3.0);
    line.SetDirection(0.0, 1.0);
    EXPECT_EQ(SmartRect::FindContact(square, 0, line, posn, true), eTriTrue);
    EXPECT_NEAR(posn.m_pt[0], 7.0, 1e-12);
    EXPECT_NEAR(posn.m_pt[1], 0.0, 1e-12);

    // A line the bottom side never meets: walking forward the outline turns up at (10, 0) for a label whose
    // left side faces it.
    square.DistPt(Point2D(9.8, 0.3), &posn);
    posn.UpdateFromPoint(&square);
    line.m_origin.Set(9.0, -0.2);
    line.SetDirection(-1.0, 0.0);
    StripPosnBase back(posn);
    EXPECT_EQ(SmartRect::FindContact(square, 3, line, back, false), eTriFalse);
    EXPECT_POINT_NEAR(Point2D(back.m_pt[0], back.m_pt[1]), 10.0, 0.0);
    EXPECT_EQ(back.m_eLocn, MLine::eLocnAtP);

    // No element: nothing found, the position reset.
    StripPosnBase none;
    EXPECT_EQ(SmartRect::FindContact(square, 0, line, none, true), eTriUndef);
    square.ClearAll();
}

TEST(SmartRect_Neighbour, RefusedNeighbourIsLeftAsItWas)
{
    OneLabel one(5.0, 1.0);
    SmartRect& end = one.Label();
    SmartRect other;
    other.m_centre.Set(40.0, 40.0);
    other.m_dHalf[0] = 1.0;
    other.m_dHalf[1] = 0.5;
    other.m_posContact.m_pt[0] = 77.0;
    // A label without a nearest element cannot end a cluster.
    SmartRect lonely;
    lonely.m_contact.m_nCorner = 2;
    EXPECT_FALSE(lonely.PositionNeighbour(&other, true, one.alg.m_outline));
    EXPECT_FALSE(end.PositionNeighbour(nullptr, true, one.alg.m_outline));
    EXPECT_DOUBLE_EQ(other.m_centre.m_x, 40.0);
    EXPECT_DOUBLE_EQ(other.m_posContact.m_pt[0], 77.0);
    EXPECT_FALSE(other.m_bPlaced);
}

TEST(SmartRect_Neighbour, NeighbourAlongTheBottomSide)
{
    // Two anchors above the bottom side, the second just right of the first: the second label goes beside the
    // first, below the outline, never back inside it.
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    alg.CreateLabelsDirect(2);
    alg.SetLabel(0, 5.0, 1.0, 1.0, 0.5);
    alg.SetLabel(1, 5.6, 1.2, 1.0, 0.5);
    alg.Calculate();
    std::vector<SmartRect*> labels{alg.GetRect(0), alg.GetRect(1)};
    const test::Overlaps o = test::CountOverlaps(labels, &alg.m_outline);
    EXPECT_EQ(o.nLabelOutline, 0);
    for (SmartRect* r : labels)
        EXPECT_LE(r->m_centre.m_y, 0.0) << r->m_nInput;
}

}  // namespace
}  // namespace ZQ
