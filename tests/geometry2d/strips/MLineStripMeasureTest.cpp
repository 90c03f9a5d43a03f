/*
 * Checks what a polyline strip reports about itself: lengths and bounds, distances, searches by
 * point, line or projection, crossings, sample points and an interior point. Each test builds
 * small strips of its own, often the closed unit square, and compares the answers with values that
 * can be worked out by hand. Where a query returns a position or a point pointer, it is compared
 * with the strip's own, which fixes the element or joint that was found and not just its place.
 * Points that an intersection query puts into a list belong to the test, which frees them through
 * a small holder.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/RangePos.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// The six bounds GetDimensions writes.
std::vector<double> Dimensions(const MLineStrip& s)
{
    // GetDimensions gets a bare pointer and no length, so the vector must hold all six values
    // before the call.
    std::vector<double> d(6);
    s.GetDimensions(d.data());
    return d;
}

// Points a list received, freed with the list.
struct PointList {
    ~PointList()
    {
        // GetNext returns the current point and moves pos on in the same call, so the loop never
        // steps from an entry whose point is already deleted.
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
    }
    QVPtrList<Point2D> list;
};

TEST(MLineStrip_Measures, LengthsAndBounds)
{
    Polyline square(UnitSquare(), true);
    EXPECT_EQ(square->GetLength(), 4.0);
    // The order is smallest and largest x, then smallest and largest y. The third pair depends on
    // the kind of strip: -1 and 1 here and for a single point, 0 and 1 for an empty strip, 0 and 0
    // for the three loose points below.
    EXPECT_EQ(Dimensions(*square), (std::vector<double>{0, 1, 0, 1, -1, 1}));
    RangeR12D box;
    square->GetDims(box);
    EXPECT_BOX_NEAR(box, 0, 1, 0, 1);
    // The top side is a half circle of radius 0.5 instead of a straight line: three unit sides
    // plus 0.5 * pi give the length, and the highest y is 1 + 0.5.
    Polyline dome({{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}}, true);
    EXPECT_NEAR(dome->GetLength(), 3 + 0.5 * 3.14159265358979, 1e-12);
    EXPECT_NEAR(dome->GetMaxVal(1), 1.5, 1e-12);
    Polyline empty;
    EXPECT_EQ(Dimensions(*empty), (std::vector<double>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(empty->GetLength(), 0.0);
    Polyline one;
    one.BuildPoints({{2, 3}}, false);
    EXPECT_EQ(Dimensions(*one), (std::vector<double>{2, 2, 3, 3, -1, 1}));
    Polyline points;
    points.BuildPoints({{2, 3}, {-1, 5}, {4, 4}}, true);
    EXPECT_EQ(Dimensions(*points), (std::vector<double>{-1, 4, 3, 5, 0, 0}));
}

TEST(MLineStrip_Measures, ExtremesAreNotClampedFarFromTheOrigin)
{
    Polyline far({{-3e8, 0}, {-2e8, 0}, {-2e8, 1}}, false);
    // Every x here is below -1e8, the maximum an empty strip reports. A search that started from
    // that value and only ever raised it would answer -1e8 instead of -2e8. The strip to the right
    // checks the same for the minimum and 1e8.
    EXPECT_EQ(far->GetMaxVal(0), -2e8);
    EXPECT_EQ(far->GetMinVal(0), -3e8);
    EXPECT_EQ(far->GetExtrPointCoord(0, true), -2e8);
    Polyline farRight({{2e8, 0}, {3e8, 0}}, false);
    EXPECT_EQ(farRight->GetMinVal(0), 2e8);
    EXPECT_EQ(farRight->GetExtrPointCoord(0, false), 2e8);
    // An empty strip keeps the bounds callers test for.
    Polyline empty;
    // The maximum lies below the minimum, so the bounds of an empty strip form an inverted
    // interval that no real point produces.
    EXPECT_EQ(empty->GetMaxVal(0), -1e8);
    EXPECT_EQ(empty->GetMinVal(1), 1e8);
    EXPECT_EQ(empty->GetExtrPointCoord(1, true), -1e8);
}

TEST(MLineStrip_Measures, SegmentLengthAheadAndBehind)
{
    Polyline square(UnitSquare(), true);
    StripPosn posn(&*square, false);
    // The element position and its index describe the same place and are set together. At
    // parameter 0.25 of a unit side, 0.75 lies ahead and 0.25 behind.
    posn.m_posElem = square->FindIndex(1);
    posn.m_nLine = 1;
    posn.m_dParam = 0.25;
    EXPECT_NEAR(square->GetSegmentLength(posn, true), 0.75, 1e-15);
    EXPECT_NEAR(square->GetSegmentLength(posn, false), 0.25, 1e-15);
    posn.m_dParam = 0.0;
    // At the very start of a side the length behind is a whole side, not 0.
    EXPECT_EQ(square->GetSegmentLength(posn, false), 1.0);
    StripPosn none(&*square, false);
    // A position without an element yields a huge number and no error, so callers have to expect
    // 1e307.
    EXPECT_EQ(square->GetSegmentLength(none, true), 1e307);
}

TEST(MLineStrip_Distances, ToPointsLinesAndStrips)
{
    Polyline square(UnitSquare(), true);
    Point2D nearest;
    EXPECT_NEAR(square->Dist(Point2D(0.5, -1), &nearest), 1.0, 1e-15);
    EXPECT_POINT_NEAR(nearest, 0.5, 0, 1e-15);
    // The plain distance from this point to the right side is 1, yet Dist2 gives 0.5: its result
    // must not be mixed with that of Dist.
    EXPECT_NEAR(square->Dist2(Point2D(2, 0.5), nullptr), 0.5, 1e-15);
    StripPosnBase posn;
    EXPECT_NEAR(square->DistPt(Point2D(1.5, 0.5), &posn), 0.5, 1e-15);
    EXPECT_EQ(posn.m_nIndex, 1);
    EXPECT_EQ(posn.m_posElem, square->FindIndex(1));
    EXPECT_NEAR(posn.m_pt[1], 0.5, 1e-15);
    Polyline one;
    one.BuildPoints({{2, 3}}, false);
    EXPECT_NEAR(one->DistPt(Point2D(2, 4), &posn), 1.0, 1e-15);
    // A strip with one point has no element to name, so index and position say "none" while the
    // distance is still valid.
    EXPECT_EQ(posn.m_nIndex, -1);
    EXPECT_EQ(posn.m_posElem, nullptr);
    Point2D* pNear = nullptr;
    // Only the joints count here, not the sides between them: the nearest is (1, 1), 0.1 away in x
    // and 0.2 in y, although the top side is just 0.2 away.
    EXPECT_NEAR(square->DistPtArray(Point2D(0.9, 1.2), &pNear), std::hypot(0.1, 0.2), 1e-15);
    EXPECT_EQ(pNear, square->GetConnector(2));
    Point2D* pMine = nullptr;
    Point2D* pTheirs = nullptr;
    EXPECT_NEAR(square->DistPtArray(*one, &pMine, &pTheirs), std::hypot(1, 2), 1e-15);
    EXPECT_EQ(pMine, square->GetConnector(2));
    Segment line(3, 0, 3, 1);
    EXPECT_NEAR(square->Dist(line.line, nullptr), 2.0, 1e-15);
    EXPECT_TRUE(square->IsCloserThan(line.line, 2.5));
    // The limit itself does not count as closer: the distance is exactly 2.
    EXPECT_FALSE(square->IsCloserThan(line.line, 2.0));
    // A point strip measures through the lines the query made it.
    Polyline points;
    points.BuildPoints(UnitSquare(), true);
    EXPECT_NEAR(points->Dist(Point2D(0.5, -1), nullptr), 1.0, 1e-15);
}

TEST(MLineStrip_Distances, BetweenStripsOnlyWhenApart)
{
    Polyline a(UnitSquare(), true);
    Polyline b({{2, 0}, {3, 0}, {3, 1}, {2, 1}}, true);
    BiNear2DSet pair;
    EXPECT_NEAR(a->Dist(*b, &pair), 1.0, 1e-15);
    // Touching from outside is still apart.
    Polyline touching({{1, 0}, {2, 0}, {2, 1}, {1, 1}}, true);
    EXPECT_NEAR(a->Dist(*touching, nullptr), 0.0, 1e-15);
    Polyline overlapping({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}, true);
    // With the flag set before the call, both points of the pair must come back identical, hence
    // the tolerance of 0. The result -1 is a marker and not a distance.
    pair.m_bCommonPoint = true;
    EXPECT_EQ(a->Dist(*overlapping, &pair), -1.0);
    EXPECT_POINT_NEAR(pair.m_pt[1], pair.m_pt[0].m_x, pair.m_pt[0].m_y, 0);
    Polyline openA(UnitSquare(), false);
    // The two outlines are 1 apart, but an open strip gets the marker -1 all the same.
    EXPECT_EQ(openA->Dist(*b, nullptr), -1.0);
}

TEST(MLineStrip_Searches, EndsAndElementsByTheirPoints)
{
    Polyline open({{0, 0}, {1, 0}, {1, 1}}, false);
    Point2D* first = open->GetFirstPoint();
    Point2D* last = open->GetLastPoint();
    EXPECT_EQ(open->FindEnd(first), 0);
    EXPECT_EQ(open->FindEnd(last), 1);
    // 0 stands for the first end, 1 for the last and 3 for neither, which is also the answer for
    // an inner joint and for an empty strip.
    EXPECT_EQ(open->FindEnd(open->GetConnector(1)), 3);
    EXPECT_EQ(open->FindEndGeom(Point2D(1, 1 + 1e-12), 1e-10), 1);
    EXPECT_EQ(open->FindEndGeom(Point2D(1, 0), 1e-10), 3);
    unsigned char nEnd = 0;
    Point2D other(1, 1);
    EXPECT_EQ(open->FindEndGeom2(&other, 1e-10, false, nEnd), last);
    EXPECT_EQ(nEnd, 1);
    // The search wants a different point object at the same place. The separate point at (1, 1)
    // found the last joint; the last joint itself finds nothing.
    EXPECT_EQ(open->FindEndGeom2(last, 1e-10, false, nEnd), nullptr);
    Polyline empty;
    EXPECT_EQ(empty->FindEnd(first), 3);

    Polyline square(UnitSquare(), true);
    MLine* second = square->GetElement(1);
    EXPECT_EQ(square->FindLineEnd(square->FindIndex(1)), square->GetConnectors().FindIndex(1));
    EXPECT_EQ(square->FindLineRetEnd(second), square->GetConnectors().FindIndex(1));
    // Across the joint of a closed strip.
    EXPECT_EQ(square->FindLineRetEnd(square->GetTail()), square->GetConnectors().FindIndex(3));
    Segment copy(1, 0, 1, 1);
    bool bReversed = true;
    EXPECT_EQ(square->FindLineGeom(&copy.line, &bReversed), square->GetConnectors().FindIndex(1));
    EXPECT_FALSE(bReversed);
    Segment back(1, 1, 1, 0);
    // The joint returned is the one where the given line starts. The same side, given from (1, 1)
    // down to (1, 0), therefore answers with joint 2 instead of joint 1.
    EXPECT_EQ(square->FindLineGeom(&back.line, &bReversed), square->GetConnectors().FindIndex(2));
    EXPECT_TRUE(bReversed);
    // Both ends are joints of the square, but no side connects them, so matching the ends alone is
    // not enough.
    Segment diagonal(0, 0, 1, 1);
    EXPECT_EQ(square->FindLineGeom(&diagonal.line, nullptr), nullptr);
    EXPECT_EQ(square->FindPointGeom(&diagonal.q), square->GetConnectors().FindIndex(2));
    EXPECT_EQ(square->FindLineRetEnd(nullptr), nullptr);
}

TEST(MLineStrip_Searches, NearestLineIsTheNearestNotTheFirst)
{
    // The repeated point makes element 1 a side of zero length. From (9.5, 0.6), element 0 is 0.6
    // away and element 2 only 0.5.
    Polyline s({{0, 0}, {10, 0}, {10, 0}, {10, 1}}, false);
    const Point2D pt(9.5, 0.6);
    EXPECT_EQ(s->FindNearestLine(pt, nullptr), s->FindIndex(2));
    double d = 0.55;
    EXPECT_EQ(s->FindNearestLine(pt, &d), s->FindIndex(2));
    EXPECT_NEAR(d, 0.5, 1e-15);
    // The value passed in is a limit and the value that comes back is the distance found. Nothing
    // lies within 0.4, so it comes back as 1e60.
    d = 0.4;
    EXPECT_EQ(s->FindNearestLine(pt, &d), nullptr);
    EXPECT_EQ(d, 1e60);
    // Onto no element strictly inside.
    EXPECT_EQ(s->FindNearestLine(Point2D(-1, 0), nullptr), nullptr);
}

TEST(MLineStrip_Searches, ProjectedLineOfAProfile)
{
    Polyline profile({{0, 0}, {4, 1}, {10, 0}}, false);
    // 5 lies between the x values 4 and 10 of element 1. Both outer ends of the profile still
    // belong to it; -1 lies outside.
    EXPECT_EQ(profile->FindProjectedLine(5, 0), profile->FindIndex(1));
    EXPECT_EQ(profile->FindProjectedLine(10, 0), profile->FindIndex(1));
    EXPECT_EQ(profile->FindProjectedLine(0, 0), profile->FindIndex(0));
    EXPECT_EQ(profile->FindProjectedLine(-1, 0), nullptr);
    Polyline empty;
    EXPECT_EQ(empty->FindProjectedLine(0, 0), nullptr);
}

TEST(MLineStrip_Searches, SameGeometryAndStraightness)
{
    Polyline a(UnitSquare(), true);
    Polyline b(UnitSquare(), true);
    Polyline shorter({{0, 0}, {1, 0}}, false);
    Polyline dome({{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}}, true);
    EXPECT_TRUE(a->IsSameGeom(*b));
    // Only the elements both strips have are compared, so a strip that matches the beginning of a
    // longer one counts as the same.
    EXPECT_TRUE(a->IsSameGeom(*shorter));
    Polyline shifted({{0, 0}, {2, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_FALSE(a->IsSameGeom(*shifted));
    EXPECT_TRUE(a->IsStraightAll());
    EXPECT_FALSE(dome->IsStraightAll());
}

TEST(MLineStrip_Intersections, CrossingsOfALineCountAndList)
{
    Polyline square(UnitSquare(), true);
    Segment through(-1, 0.5, 2, 0.5);
    // Without a list the answer is just whether there is a crossing, 1 for yes; the number of
    // crossings comes only with a list.
    EXPECT_EQ(square->GetIntersections(through.line, nullptr), 1);
    PointList found;
    EXPECT_EQ(square->GetIntersections(through.line, &found.list), 2);
    ASSERT_EQ(found.list.GetCount(), 2);
    // The points follow the order of the strip's elements, not the direction of the line: the
    // right side is element 1, the left side element 3.
    EXPECT_POINT_NEAR(*found.list.GetHead(), 1, 0.5, 1e-15);
    EXPECT_POINT_NEAR(*found.list.GetTail(), 0, 0.5, 1e-15);
    // A crossing at a vertex is listed once.
    Segment diagonal(-1, -1, 2, 2);
    PointList corners;
    EXPECT_EQ(square->GetIntersections(diagonal.line, &corners.list), 2);
    EXPECT_EQ(corners.list.GetCount(), 2);
    // Along a side: infinitely many.
    Segment along(-1, 0, 2, 0);
    EXPECT_EQ(square->GetIntersections(along.line, nullptr), MLine::kCollinear);
    Segment away(3, 3, 4, 4);
    EXPECT_EQ(square->GetIntersections(away.line, nullptr), 0);
    // Strip against strip.
    Polyline other({{0.5, -1}, {0.5, 2}}, false);
    PointList both;
    EXPECT_EQ(square->GetIntersections(*other, &both.list), 2);
    EXPECT_EQ(square->GetIntersections(*other, nullptr), 1);
}

TEST(MLineStrip_Intersections, FirstElementCrossedInsideTheSegment)
{
    Polyline square(UnitSquare(), true);
    Segment seg(0.5, -1, 0.5, 2);
    CArray<Point2D, Point2D> points;
    // The segment crosses bottom and top, but the search stops at the first element it crosses,
    // the bottom one.
    EXPECT_EQ(square->FindSegmentIntersection(seg.line, &points, nullptr), 1);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_POINT_NEAR(points[0], 0.5, 0, 1e-15);
    // From the third element on, round the joint.
    RangePos range(square->FindIndex(2), square->FindIndex(0));
    points.RemoveAll();
    EXPECT_EQ(square->FindSegmentIntersection(seg.line, &points, &range), 1);
    EXPECT_POINT_NEAR(points[0], 0.5, 1, 1e-15);
    // A segment that ends on the strip does not cross it inside.
    Segment ending(0.5, -1, 0.5, 0);
    RangePos first(square->FindIndex(0), square->FindIndex(0));
    EXPECT_EQ(square->FindSegmentIntersection(ending.line, nullptr, &first), 0);
}

TEST(MLineStrip_Sampling, ClosedStripDoesNotRepeatItsFirstPoint)
{
    Polyline square(UnitSquare(), true);
    CArray<double, double> coords;
    square->Sample(0.01, coords);
    ASSERT_GE(coords.GetSize(), 8);
    EXPECT_EQ(coords[0], 0.0);
    EXPECT_EQ(coords[1], 0.0);
    const INT_PTR n = coords.GetSize();
    EXPECT_FALSE(coords[n - 2] == 0.0 && coords[n - 1] == 0.0);
    for (INT_PTR i = 2; i < n; i += 2)
        EXPECT_FALSE(coords[i] == coords[i - 2] && coords[i + 1] == coords[i - 1]) << "point " << i / 2 << " twice";
}

TEST(MLineStrip_Measures, AnyInternalPointLiesLeftOfTheFirstElement)
{
    Polyline square(UnitSquare(), true);
    Point2D p;
    square->GetAnyInternalPoint(p);
    // The point sits 0.001 to the left of the middle of the first side. The square runs
    // counterclockwise, so left is inside.
    EXPECT_POINT_NEAR(p, 0.5, 0.001, 1e-15);
    EXPECT_EQ(square->GetPointLocation(p, false, nullptr, 1e-10), MLineStrip::eLocnInside);
}

}  // namespace
}  // namespace ZQ::test
