/*
 * Checks what curves and polylines give when they are intersected, enclosed in a circle or picked
 * at a position. Intersections are collected as places in a set: a common stretch becomes a line
 * place, a crossing a point place. Polylines pass the same question to their elements, and a
 * picking query fills a list of items that point back to the points and elements of the strip. The
 * caller has to free those items.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/strips/StripStripIntersContext.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// --- Arcs cut into places ---

const double kS45 = std::sqrt(0.5);

TEST(MArc_CalcIntersection, ArcsOnOneCircleMeetAlongTheirCommonPart)
{
    // The arcs are given by start, end and curvature, where a positive curvature runs
    // counter-clockwise. This one covers 0 to 90 degrees and the next 45 to 180, so 45 to 90 is
    // common.
    OwnArc quarter(1, 0, 0, 1, 1);
    OwnArc later(kS45, kS45, -1, 0, 1);
    Set1D places;
    ASSERT_TRUE(quarter.arc.CalcIntersection(later.arc, places));
    ASSERT_EQ(places.GetCount(), 1);
    // Get1D gives null for a point place, so this also checks that the common part is a line.
    const Place1D* pLine = Place1D::Get1D(places.GetHead());
    ASSERT_TRUE(pLine);
    const auto* pArc = dynamic_cast<const MArc*>(pLine->Line());
    ASSERT_TRUE(pArc);
    EXPECT_POINT_NEAR(*pArc->GetP(), kS45, kS45, 1e-12);
    EXPECT_POINT_NEAR(*pArc->GetQ(), 0, 1, 1e-12);
    EXPECT_NEAR(pArc->GetCurvature(), 1.0, 1e-12);
    // Run the other way round, the other arc covers the same part.
    OwnArc reversed(-1, 0, kS45, kS45, -1);
    Set1D again;
    ASSERT_TRUE(quarter.arc.CalcIntersection(reversed.arc, again));
    EXPECT_EQ(again.GetCount(), 1);
}

TEST(MArc_CalcIntersection, ArcsOnOneCircleApartOrTouchingAtAnEndAddNothing)
{
    OwnArc quarter(1, 0, 0, 1, 1);
    // This arc covers 180 to 270 degrees and has no point in common with the quarter.
    OwnArc apart(-1, 0, 0, -1, 1);
    Set1D places;
    EXPECT_FALSE(quarter.arc.CalcIntersection(apart.arc, places));
    // It starts where the quarter ends, at (0, 1). A shared end on the same circle is not a common
    // part, so nothing is added and the result is false.
    OwnArc next(0, 1, -1, 0, 1);
    EXPECT_FALSE(quarter.arc.CalcIntersection(next.arc, places));
    EXPECT_EQ(places.GetCount(), 0);
}

TEST(MArc_CalcIntersection, CrossingsArePointPlaces)
{
    OwnArc right(0, -1, 0, 1, 1);
    // Clockwise from (1.5, -1) to (1.5, 1) gives the left half of the unit circle about (1.5, 0).
    // The circles cross at x = 0.75, y = ±0.661, and both points lie on both arcs.
    OwnArc left(1.5, -1, 1.5, 1, -1);
    Set1D places;
    ASSERT_TRUE(right.arc.CalcIntersection(left.arc, places));
    EXPECT_EQ(places.GetCount(), 2);
    // Ending at (0.5, 0) leaves only the lower quarter, so only the crossing at y = -0.661
    // remains.
    OwnArc lower(1.5, -1, 0.5, 0, -1);
    Set1D once;
    ASSERT_TRUE(right.arc.CalcIntersection(lower.arc, once));
    ASSERT_EQ(once.GetCount(), 1);
    const Place0D* pPoint = Place0D::Get0D(once.GetHead());
    ASSERT_TRUE(pPoint);
    EXPECT_LT(pPoint->P().m_y, 0);
    // A segment through the arc.
    Segment s(0, 0, 2, 0);
    Set1D onSegment;
    ASSERT_TRUE(right.arc.CalcIntersection(s.line, onSegment));
    EXPECT_EQ(onSegment.GetCount(), 1);
}

// --- Polylines with places, circles and selections ---

TEST(MLineStrip_CalculateIntersection, EveryElementAddsItsPlaces)
{
    Polyline square(UnitSquare(), true);
    // The line at x = 0.5 crosses the bottom and the top of the square.
    Segment line(0.5, -1, 0.5, 2);
    Set1D places;
    EXPECT_TRUE(square->CalculateIntersection(line.line, places));
    EXPECT_EQ(places.GetCount(), 2);
    // The two upright parts at x = 0.25 and 0.75 cross bottom and top, two places each. The link
    // at y = 2 passes above the square.
    Polyline path({{0.25, -1}, {0.25, 2}, {0.75, 2}, {0.75, -1}}, false);
    StripStripIntersContext context(&*square, &*path);
    Set1D both;
    EXPECT_TRUE(context.CalculateIntersection(both));
    EXPECT_EQ(both.GetCount(), 4);
    // A context without strips returns false, even though the set already holds places from the
    // call before.
    StripStripIntersContext missing;
    EXPECT_FALSE(missing.CalculateIntersection(both));
}

TEST(MLineStrip_GetCircumscribedCircle, ThroughThreePointsElseAboutTheirMean)
{
    Polyline triangle;
    triangle.BuildPoints({{0, 0}, {2, 0}, {0, 2}}, true);
    Circle2D circle;
    ASSERT_TRUE(triangle->GetCircumscribedCircle(circle));
    // The corners form a right angle, so the centre is the middle of the long side, (1, 1), at
    // distance sqrt(2) from each corner.
    EXPECT_POINT_NEAR(circle.m_centre, 1, 1, 1e-12);
    EXPECT_NEAR(circle.m_dRadius, std::sqrt(2.0), 1e-12);
    Polyline square(UnitSquare(), true);
    ASSERT_TRUE(square->GetCircumscribedCircle(circle));
    // With four points the centre is their mean, and the radius is the distance from there to a
    // corner.
    EXPECT_POINT_NEAR(circle.m_centre, 0.5, 0.5, 1e-15);
    EXPECT_NEAR(circle.m_dRadius, std::sqrt(0.5), 1e-15);
    Polyline empty;
    EXPECT_FALSE(empty->GetCircumscribedCircle(circle));
}

// Items a picking query made, freed with the list.
struct Items {
    ~Items()
    {
        // GetNext moves the position on before the item is deleted, so the loop does not depend on
        // the freed item.
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
    }
    QVPtrListBase2<SelectionItem> list;
};

TEST(MLineStrip_ListElementsAt, PointFirstThenTheElementsThere)
{
    Polyline square(UnitSquare(), true);
    Items atVertex;
    // The position is 0.0001 off the vertex (1, 1), within the tolerance of 0.001. The point comes
    // first, then the two elements that meet there.
    ASSERT_TRUE(square->ListElementsAt(Point2D(1.0001, 1), 0.001, atVertex.list));
    ASSERT_EQ(atVertex.list.GetCount(), 3);
    EXPECT_EQ(atVertex.list.GetHead()->m_eType, SelectionItem::eItemType2DPoint);
    EXPECT_EQ(atVertex.list.GetHead()->m_pObject, square->GetConnector(2));
    // Snapped to the vertex, the position stands at the start of the element after it.
    EXPECT_EQ(atVertex.list.GetAt(atVertex.list.FindIndex(1))->m_pObject, square->GetElement(2));
    EXPECT_EQ(atVertex.list.GetTail()->m_pObject, square->GetElement(1));
    Items inside;
    // 0.0005 above the bottom side is close enough for the element, but both of its ends are too
    // far away for a point item.
    ASSERT_TRUE(square->ListElementsAt(Point2D(0.5, 0.0005), 0.001, inside.list));
    ASSERT_EQ(inside.list.GetCount(), 1);
    EXPECT_EQ(inside.list.GetHead()->m_eType, SelectionItem::eItemTypeMLine);
    EXPECT_EQ(inside.list.GetHead()->m_pObject, square->GetElement(0));
    Items far;
    // The centre is 0.5 away from every side, so the result is false and the list stays empty.
    EXPECT_FALSE(square->ListElementsAt(Point2D(0.5, 0.5), 0.001, far.list));
    EXPECT_TRUE(far.list.IsEmpty());
    // The first point of a strip starts its first element; the element before it is the last.
    Items atFirst;
    ASSERT_TRUE(square->ListElementsAt(Point2D(0, 0), 0.001, atFirst.list));
    ASSERT_EQ(atFirst.list.GetCount(), 3);
    EXPECT_EQ(atFirst.list.GetTail()->m_pObject, square->GetElement(3));
    Polyline one;
    // A strip with one point has no elements, yet the point itself can be picked.
    one.BuildPoints({{2, 3}}, false);
    Items single;
    ASSERT_TRUE(one->ListElementsAt(Point2D(2, 3.0001), 0.001, single.list));
    EXPECT_EQ(single.list.GetHead()->m_pObject, one->GetFirstPoint());
}

}  // namespace
}  // namespace ZQ::test
