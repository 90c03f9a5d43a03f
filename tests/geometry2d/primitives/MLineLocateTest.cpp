#include "generation/Generation.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2DInfo.h"
#include "geometry2d/base/QVPtrList.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// A curved element as far as the segment can tell: it answers its own distance and connector range, and shows
// what it was asked.
class Bent : public MLine {
    DECLARE_DYNAMIC(Bent)
public:
    using MLine::MLine;
    bool IsStraight() const override { return false; }
    double GetDist(const MLine& other, BiNear2DSet* pPair) const override
    {
        m_pAsked = &other;
        m_bReversedSeen = pPair && pPair->m_bReversed;
        return 7.0;
    }
    void GetConnectorRange(const MLine* pNext, RangeMulti& r) override
    {
        m_pAsked = pNext;
        m_bPreviousTurned = pNext && pNext->P && pNext->P->Is(1, 0, 0);
        r.SetFullAngle();
    }
    mutable const MLine* m_pAsked = nullptr;
    mutable bool m_bReversedSeen = false;
    bool m_bPreviousTurned = false;
};
IMPLEMENT_DYNAMIC(Bent, MLine)

TEST(MLine_Location, PointCodesAtAndAroundTheTolerances)
{
    const Segment s(0, 0, 1, 0);
    struct Case {
        Point2D pt;
        MLine::ELocn eLocn;
    };
    const Case cases[] = {
        {{0, 0}, MLine::eLocnAtP},          {{1, 0}, MLine::eLocnAtQ},
        {{-1e-11, 0}, MLine::eLocnAtP},     {{5e-11, 0}, MLine::eLocnAtP},
        {{1 - 5e-11, 0}, MLine::eLocnAtQ},  {{0.5, 0}, MLine::eLocnInside},
        {{-2e-10, 0}, MLine::eLocnBeforeP}, {{1 + 2e-10, 0}, MLine::eLocnBeyondQ},
        {{-3, 0}, MLine::eLocnBeforeP},     {{4, 0}, MLine::eLocnBeyondQ},
        // Within ten tolerances of the carrier line the point is on it, and its projection decides.
        {{0.5, 5e-10}, MLine::eLocnInside}, {{0.5, -5e-10}, MLine::eLocnInside},
        {{-1, 5e-10}, MLine::eLocnBeforeP},
        {{0.5, 2e-9}, MLine::eLocnLeft},    {{0.5, -2e-9}, MLine::eLocnRight},
        {{2, 1}, MLine::eLocnLeft},         {{-2, -1}, MLine::eLocnRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.line.GetPointLocation(c.pt, 1e-10), c.eLocn) << c.pt.m_x << " " << c.pt.m_y;
        EXPECT_EQ(s.line.GetPointLocationOriented(c.pt), c.eLocn) << c.pt.m_x << " " << c.pt.m_y;
    }
}

// Far from the carrier line the side is told from the squares alone; the answers either side of that shortcut
// (two hundred tolerances) and of the near band (ten) must not change with the scale or the tolerance.
TEST(MLine_Location, SideOfAPointAtManyTolerancesFromTheLine)
{
    const double aOffsets[] = {5, 11, 99, 150, 199, 201, 250, 1e4};
    for (const double dOrigin : {0.0, 1e6}) {
        const Segment s(dOrigin, dOrigin, dOrigin + 1, dOrigin + 1);
        for (const double dTol : {1e-10, 1e-3}) {
            for (const double k : aOffsets) {
                for (const double dSign : {1.0, -1.0}) {
                    // k tolerances off the middle of the segment along the left normal (dSign 1) or the right.
                    const double dOff = dSign * k * dTol / std::sqrt(2.0);
                    const Point2D pt(dOrigin + 0.5 - dOff, dOrigin + 0.5 + dOff);
                    const MLine::ELocn eSide = dSign > 0 ? MLine::eLocnLeft : MLine::eLocnRight;
                    const MLine::ELocn eExpected = k < MLine::kNearDistFactor ? MLine::eLocnInside : eSide;
                    EXPECT_EQ(s.line.GetPointLocation(pt, dTol), eExpected)
                        << "origin " << dOrigin << " tolerance " << dTol << " offset " << dSign * k;
                }
            }
        }
    }
}

TEST(MLine_Location, EndsAreToldWithinTheRoundingOfLargeCoordinates)
{
    // A crossing recomputed from the carriers lands a unit in the last place off the shared end, which at 1e6
    // is more than the absolute tolerance; it was reported at the other end.
    const Segment s(751007.13734701532, 780745.22601826268, 1002428.7529112856, 115518.19063003689);
    EXPECT_EQ(s.line.GetPointLocation(Point2D(1002428.7529112856, 115518.19063003687), 1e-10), MLine::eLocnAtQ);
    EXPECT_EQ(s.line.GetPointLocation(Point2D(751007.13734701532, 780745.22601826270), 1e-10), MLine::eLocnAtP);
    EXPECT_EQ(s.line.GetPointLocation(Point2D(876717.9451291505, 448131.70832414961), 1e-10), MLine::eLocnInside);
}

// A segment's own ends, as a strip's neighbours locate their shared connector, at several scales, lengths and
// tolerances: the ends are told apart wherever the segment is longer than the end tolerance; a segment shorter
// than it has both ends at Q.
TEST(MLine_Location, OwnEndsAtManyScalesAndTolerances)
{
    for (const double dOrigin : {0.0, -3.5, 1e3, 1e5}) {
        for (const double dLength : {0.5e-10, 1e-9, 1.0, 1e4}) {
            for (const double dAngle : {0.0, 0.3, 2.0, -1.2}) {
                const Segment s(dOrigin, dOrigin / 2, dOrigin + dLength * std::cos(dAngle),
                                dOrigin / 2 + dLength * std::sin(dAngle));
                const bool bShort = dLength < zTolerance;
                for (const double dTol : {1e-10, 1e-6, 1e-3}) {
                    const Point2D atP(s.p.m_x, s.p.m_y);
                    const Point2D atQ(s.q.m_x, s.q.m_y);
                    EXPECT_EQ(s.line.GetPointLocation(atP, dTol), bShort ? MLine::eLocnAtQ : MLine::eLocnAtP)
                        << dOrigin << " " << dLength << " " << dAngle << " " << dTol;
                    EXPECT_EQ(s.line.GetPointLocation(atQ, dTol), MLine::eLocnAtQ)
                        << dOrigin << " " << dLength << " " << dAngle << " " << dTol;
                }
            }
        }
    }
}

TEST(MLine_Location, ParametersOnTheCarrierLine)
{
    const Segment s(0, 0, 4, 0);
    EXPECT_EQ(s.line.ParamToLocation(2), MLine::eLocnInside);
    EXPECT_EQ(s.line.ParamToLocation(4 + 5e-11), MLine::eLocnAtQ);
    // A segment shorter than two tolerances reports a point near both ends at Q.
    const Segment tiny(0, 0, 1.5e-10, 0);
    EXPECT_EQ(tiny.line.ParamToLocation(0.75e-10), MLine::eLocnAtQ);
    EXPECT_EQ(tiny.line.ParamToLocation(0), MLine::eLocnAtP);

    EXPECT_EQ(s.line.GetPointPosition(Point2D(1, 5)), 0.25);
    EXPECT_EQ(s.line.GetNatParam(Point2D(-2, 5)), -2.0);
    EXPECT_EQ(Segment(1, 1, 1, 1 + 5e-11).line.GetPointPosition(Point2D(1, 5)), 0.0);
    EXPECT_EQ(Segment(1, 1, 1, 1).line.GetNatParam(Point2D(3, 3)), 0.0);
    // The point at 1 along (0, 3)-(0, 5) lies at 3 along (0, 1)-(0, 9).
    EXPECT_DOUBLE_EQ(Segment(0, 1, 0, 9).line.ConvertParam(1, Segment(0, 3, 0, 5).line), 3.0);

    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnInside), MLine::eLocnInside);
    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnAtStart), MLine::eLocnAtP);
    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnAtEnd), MLine::eLocnAtQ);
    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnAtBoth), MLine::eLocnOnLine);
    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnBelow), MLine::eLocnBeforeP);
    EXPECT_EQ(MLine::ConvertLocn(eRangeLocnAbove), MLine::eLocnBeyondQ);
    EXPECT_TRUE(MLine::IsIntersection(MLine::eLocnRight, MLine::eLocnLeft));
    EXPECT_FALSE(MLine::IsIntersection(MLine::eLocnLeft, MLine::eLocnLeft));
    EXPECT_FALSE(MLine::IsIntersection(MLine::eLocnInside, MLine::eLocnRight));
}

TEST(MLine_Location, PointRecordsWithTheirOwnTolerances)
{
    const Segment s(0, 0, 10, 0);
    struct Case {
        Point2D pt;
        double dTol;
        bool bAlways;
        MLine::ELocn eLocn;
        double dDist;  // what the distance slot receives
    };
    const Case cases[] = {
        {{0, 0}, 1e-10, true, MLine::eLocnAtP, 0.0},
        {{0, 0}, 1e-10, false, MLine::eLocnAtP, -1.0},
        // Near the line by angle: the distance is measured and decides.
        {{5, 1e-3}, 1e-2, false, MLine::eLocnOnLine, 1e-3},
        {{10, 1e-3}, 1e-4, false, MLine::eLocnLeft, 1e-3},
        {{10, -1e-3}, 1e-4, false, MLine::eLocnRight, 1e-3},
        // Behind P the angle is wide: the side of the cross product decides, unmeasured.
        {{-5, -1e-3}, 1e-2, false, MLine::eLocnRight, -1.0},
        // Far from the line by angle only an always-measure record gets its distance.
        {{1, 1}, 1e-10, false, MLine::eLocnLeft, -1.0},
        {{1, -1}, 1e-10, true, MLine::eLocnRight, 1.0},
    };
    for (const Case& c : cases) {
        double dDist = 99.0;
        Point2DInfo info(c.pt, c.dTol);
        info.m_pDist = &dDist;
        info.m_bAlwaysMeasure = c.bAlways;
        EXPECT_EQ(s.line.GetPointLocn(info), c.eLocn) << c.pt.m_x << " " << c.pt.m_y;
        EXPECT_NEAR(dDist, c.dDist, 1e-15) << c.pt.m_x << " " << c.pt.m_y;
    }

    Point2DInfo info(Point2D(1, 1), 0.01);
    EXPECT_EQ(s.line.GetPointLocn(info), MLine::eLocnLeft);
    EXPECT_NEAR(info.m_dAngle, zPi / 4, 1e-12);
    EXPECT_DOUBLE_EQ(info.m_dAngleTol, 0.1);

    const Segment point(1, 1, 1, 1 + 5e-11);
    Point2DInfo away(Point2D(3, 3), 1e-10);
    EXPECT_EQ(point.line.GetPointLocn(away), MLine::eLocnUndef);
    Point2DInfo atP(Point2D(1, 1), 1e-10);
    EXPECT_EQ(point.line.GetPointLocn(atP), MLine::eLocnAtP);

    EXPECT_EQ(s.line.GetPointLocationMin(Point2D(5, 1e-3), 1e-2), MLine::eLocnOnLine);
    EXPECT_EQ(s.line.GetPointLocationMin(Point2D(5, 1e-3), 1e-4), MLine::eLocnLeft);
}

TEST(MLine_Location, SetsOfPoints)
{
    const Segment s(0, 0, 1, 0);
    struct Case {
        std::vector<Point2D> points;
        MLine::ELineLocn eLocn;
        bool bTouches;
    };
    const Case cases[] = {
        {{{0.5, 1}, {0.5, 0}, {2, 3}}, MLine::eLineLocnLeft, true},
        {{{0.5, -1}, {3, -3}}, MLine::eLineLocnRight, false},
        {{{0.5, 1}, {0.5, -1}, {0.5, 1}}, MLine::eLineLocnBoth, false},
        // Before P and beyond Q count as on the line without touching it.
        {{{-1, 0}, {2, 0}}, MLine::eLineLocnOn, false},
        {{{0.5, 0}, {2, 0}}, MLine::eLineLocnOn, true},
        {{{-1, 0}, {0.5, -2}}, MLine::eLineLocnRight, false},
        {{}, MLine::eLineLocnOn, false},
    };
    for (const Case& c : cases) {
        std::vector<Point2D> points = c.points;
        QVPtrList<Point2D> list;
        for (Point2D& pt : points)
            list.AddTail(&pt);
        bool bTouches = !c.bTouches;
        EXPECT_EQ(s.line.GetStripLocation(list, &bTouches), c.eLocn) << points.size();
        if (c.eLocn != MLine::eLineLocnBoth) {
            EXPECT_EQ(bTouches, c.bTouches) << points.size();
        }
    }

    // The answer "both sides" comes as soon as the second side is seen: the touching point after it is not met.
    Point2D left(0.5, 1), right(0.5, -1), on(0.5, 0);
    QVPtrList<Point2D> list;
    list.AddTail(&left);
    list.AddTail(&right);
    list.AddTail(&on);
    bool bTouches = true;
    EXPECT_EQ(s.line.GetStripLocation(list, &bTouches), MLine::eLineLocnBoth);
    EXPECT_FALSE(bTouches);
}

TEST(MLine_Location, PointsBelowAndAbove)
{
    const Segment s(0, 0, 2, 2);
    struct Case {
        Point2D pt;
        bool bBelow, bAlongX;
        ETri eAnswer;
    };
    const Case cases[] = {
        {{1, 0}, true, true, eTriTrue},      {{1, 0}, false, true, eTriFalse},
        {{1, 3}, false, true, eTriTrue},     {{1, 1}, true, true, eTriFalse},
        {{1, 1 - 5e-11}, true, true, eTriFalse},
        // Along y the abscissa is y: (0, 1) has x below the segment's x at y = 1.
        {{0, 1}, true, false, eTriTrue},     {{0, 1}, false, false, eTriFalse},
        // Over an end or beyond, the point is not over the segment.
        {{0, -1}, true, true, eTriUndef},    {{2 - 5e-11, 0}, true, true, eTriUndef},
        {{3, 0}, true, true, eTriUndef},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.line.IsPointBelow(&c.pt, c.bBelow, c.bAlongX), c.eAnswer) << c.pt.m_x << " " << c.pt.m_y;

    EXPECT_TRUE(s.line.Insident(Point2D(5, 5)));
    EXPECT_FALSE(s.line.Insident(Point2D(5, 5.001)));
}

TEST(MLine_Distance, ToAPoint)
{
    const Segment s(0, 0, 4, 0);
    struct Case {
        Point2D pt;
        double dSegm;
        Point2D nearestSegm;
        double dLine;
        Point2D foot;
    };
    const Case cases[] = {
        {{1, 3}, 3, {1, 0}, 3, {1, 0}},
        {{-3, 4}, 5, {0, 0}, 4, {-3, 0}},
        {{7, -4}, 5, {4, 0}, 4, {7, 0}},
        {{2, 0}, 0, {2, 0}, 0, {2, 0}},
    };
    for (const Case& c : cases) {
        Point2D nearest;
        EXPECT_DOUBLE_EQ(s.line.DistSegm(c.pt, &nearest), c.dSegm) << c.pt.m_x;
        EXPECT_TRUE(nearest.Is(c.nearestSegm.m_x, c.nearestSegm.m_y, 1e-15)) << c.pt.m_x;
        EXPECT_DOUBLE_EQ(s.line.Dist(c.pt, &nearest), c.dLine) << c.pt.m_x;
        EXPECT_TRUE(nearest.Is(c.foot.m_x, c.foot.m_y, 1e-15)) << c.pt.m_x;
    }
    Point2D param;
    EXPECT_EQ(s.line.GetDistPoint(Point2D(6, 1), &param, true), 1.0);
    EXPECT_TRUE(param.Is(-1, 1.5, 0));

    // A zero-length segment stands for its start point.
    const Segment point(1, 1, 1, 1 + 5e-11);
    Point2D nearest;
    EXPECT_DOUBLE_EQ(point.line.Dist(Point2D(4, 5), &nearest), 5.0);
    EXPECT_TRUE(nearest.Is(1, 1, 0));
    EXPECT_EQ(point.line.GetDistPoint(Point2D(4, 5), &param, true), 5.0);
    EXPECT_TRUE(param.Is(-1, 0, 0));
    EXPECT_DOUBLE_EQ(Segment(1, 1, 1, 1 + 5e-10).line.DistSegm(Point2D(4, 5), &nearest), 5.0);

    const auto e = CatchThrown([&] { point.line.FindPtToLineProjection(Point2D(0, 0), nullptr); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), CString("Attempted projection on a zero length line"));
    EXPECT_EQ(e->m_sFunctionName, CString("FindPtToLineProjection(Point2D&,Point2D*)"));
}

// Beyond Q the nearer end is chosen by the squares of the distances; where the two distances round to the same
// value, P answers, as it does for any tie.
TEST(MLine_Distance, NearerEndOfAShortSegmentSeenFromFarAway)
{
    const Segment s(0, 0, 2e-9, 0);
    struct Case {
        double x;
        double dDist;
        bool bAtQ;
    };
    const Case cases[] = {
        {1e4, 1e4 - 2e-9, true},
        {1e7, 9999999.999999998, true},  // the squares are within 1e-15 of each other: the roots decide
        {1e8, 1e8, false},               // the squares round to the same value
    };
    for (const Case& c : cases) {
        Point2D nearest(7, 7);
        EXPECT_EQ(s.line.DistSegm(Point2D(c.x, 0), &nearest), c.dDist) << c.x;
        EXPECT_TRUE(nearest.Is(c.bAtQ ? 2e-9 : 0.0, 0, 0)) << c.x;
    }
}

TEST(MLine_Distance, BetweenSegmentsWithTheirNearestPairs)
{
    struct Case {
        const char* name;
        Segment a, b;
        double dDist;
        Point2D near0, near1;
        bool bUnique;
    };
    const Case cases[] = {
        {"parallel overlapping", {0, 0, 4, 0}, {1, 2, 6, 2}, 2, {1, 0}, {1, 2}, false},
        {"parallel apart", {0, 0, 1, 0}, {4, 4, 5, 4}, 5, {1, 0}, {4, 4}, true},
        {"collinear overlapping", {0, 0, 4, 0}, {3, 0, 9, 0}, 0, {3, 0}, {3, 0}, false},
        {"collinear disjoint", {0, 0, 1, 0}, {3, 0, 5, 0}, 2, {1, 0}, {3, 0}, true},
        {"collinear disjoint, opposite", {0, 0, 1, 0}, {5, 0, 3, 0}, 2, {1, 0}, {3, 0}, true},
        {"collinear before, opposite", {3, 0, 5, 0}, {1, 0, 0, 0}, 2, {3, 0}, {1, 0}, true},
        {"collinear touching", {0, 0, 1, 0}, {1, 0, 2, 0}, 0, {1, 0}, {1, 0}, true},
        {"crossing", {0, 0, 2, 2}, {0, 2, 2, 0}, 0, {1, 1}, {1, 1}, true},
        {"touching", {0, 0, 2, 0}, {1, 0, 1, 5}, 0, {1, 0}, {1, 0}, true},
        {"apart", {0, 0, 2, 0}, {3, 1, 5, 6}, std::sqrt(2.0), {2, 0}, {3, 1}, true},
        {"end to interior", {0, 0, 2, 0}, {1, 1, 2, 5}, 1, {1, 0}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        BiNear2DSet pair;
        EXPECT_NEAR(c.a.line.GetDist(c.b.line, &pair), c.dDist, 1e-14) << c.name;
        EXPECT_NEAR(pair.m_dDist, c.dDist, 1e-14) << c.name;
        EXPECT_TRUE(pair.m_pt[0].Is(c.near0.m_x, c.near0.m_y, 1e-14)) << c.name;
        EXPECT_TRUE(pair.m_pt[1].Is(c.near1.m_x, c.near1.m_y, 1e-14)) << c.name;
        EXPECT_EQ(pair.m_bUnique, c.bUnique) << c.name;
        // Without a pair record the distance is the same.
        EXPECT_NEAR(c.a.line.GetDist(c.b.line, nullptr), c.dDist, 1e-14) << c.name;
    }

    // An invalid segment has no distance.
    MLine open(eLineCreateP);
    const Segment s(0, 0, 1, 0);
    EXPECT_EQ(open.GetDist(s.line, nullptr), -1.0);
    EXPECT_EQ(s.line.GetDist(open, nullptr), -1.0);
    delete open.P;
}

TEST(MLine_Distance, CollinearSegmentsMeetingEndToEndAreAtDistanceZeroAtTheSharedEnd)
{
    // Rounding puts the shared end a hair beyond this segment's Q along its carrier line.
    struct Case {
        Segment a, b;
    };
    const Case cases[] = {
        {{0.20320224761962891, -0.14590740203857422, 0.20221042633056641, -0.14565563201904297},
         {0.20221042633056641, -0.14565563201904297, 0.17047214508056641, -0.13759899139404297}},
        {{128086, -65116, 127902, -65930}, {127902, -65930, 116126, -118026}},
        // The other running back: this Q is its Q.
        {{128086, -65116, 127902, -65930}, {116126, -118026, 127902, -65930}},
        // Unit directions that differ in the last bit although the cross product is exactly zero (was NaN).
        {{-127, 641, -247, 1241}, {-395, 1981, -247, 1241}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Xy{c.a.p} << " - " << Xy{c.a.q});
        BiNear2DSet pair;
        EXPECT_EQ(c.a.line.GetDist(c.b.line, &pair), 0.0);
        EXPECT_EQ(c.a.line.GetDist(c.b.line, nullptr), 0.0);
        EXPECT_POINT_NEAR(pair.m_pt[0], c.a.q.m_x, c.a.q.m_y, 0);
        EXPECT_POINT_NEAR(pair.m_pt[1], c.a.q.m_x, c.a.q.m_y, 0);
    }
}

TEST(MLine_Distance, OverlappingSegmentsWhoseDirectionsDifferInTheLastBitAreAtDistanceZero)
{
    const Segment a(-149, 19, -749, 99);
    const Segment b(241, -33, -449, 59);
    BiNear2DSet pair;
    EXPECT_NEAR(a.line.GetDist(b.line, &pair), 0.0, 1e-12);
    EXPECT_NEAR(b.line.GetDist(a.line, nullptr), 0.0, 1e-12);
    EXPECT_NEAR(a.line.Dist(pair.m_pt[0]), 0.0, 1e-12);
    EXPECT_NEAR(b.line.Dist(pair.m_pt[1]), 0.0, 1e-12);
}

TEST(MLine_Distance, CurvedElementsMeasureThemselves)
{
    const Segment s(0, 0, 1, 0);
    Point2D p(1, 0);
    Point2D q(2, 1);
    Bent bent(&p, &q);
    BiNear2DSet pair;
    EXPECT_EQ(s.line.GetDist(bent, &pair), 7.0);
    EXPECT_EQ(bent.m_pAsked, &s.line);
    // Its pair comes with the points the other way round: the record is told so while it answers.
    EXPECT_TRUE(bent.m_bReversedSeen);
    EXPECT_FALSE(pair.m_bReversed);
    EXPECT_FALSE(s.line.IsReverse(bent));

    // The connector range between a segment and a curved successor is the successor's, asked from its side.
    Segment before(0, 0, 1, 0);
    RangeMulti range;
    before.line.GetConnectorRange(&bent, range);
    EXPECT_EQ(bent.m_pAsked, &before.line);
    EXPECT_TRUE(bent.m_bPreviousTurned);
    EXPECT_TRUE(range[1].IsAngular());
    EXPECT_TRUE(before.line.P->Is(0, 0, 0));
    EXPECT_TRUE(bent.P->Is(1, 0, 0));
}

TEST(BiNear2DSet_Insert, NearestPairAndItsUniqueness)
{
    BiNear2DSet pair;
    const Point2D a(0, 0);
    EXPECT_TRUE(pair.Insert(a, Point2D(5, 0), 5));
    EXPECT_TRUE(pair.Insert(a, Point2D(3, 0), 3));
    EXPECT_TRUE(pair.m_bUnique);
    EXPECT_FALSE(pair.Insert(a, Point2D(0, 3), 3 + 1e-11));
    EXPECT_FALSE(pair.m_bUnique);
    EXPECT_FALSE(pair.Insert(a, Point2D(4, 0), 4));
    EXPECT_EQ(pair.m_dDist, 3.0);
    EXPECT_TRUE(pair.m_pt[1].Is(3, 0, 0));
    EXPECT_FALSE(pair.m_bUnique);
    // A nearer pair is the one nearest again.
    EXPECT_TRUE(pair.Insert(a, Point2D(1, 0), 1));
    EXPECT_TRUE(pair.m_bUnique);

    BiNear2DSet reversed;
    reversed.m_bReversed = true;
    reversed.Insert(Point2D(1, 1), Point2D(2, 2), 1);
    EXPECT_TRUE(reversed.m_pt[0].Is(2, 2, 0));
    EXPECT_TRUE(reversed.m_pt[1].Is(1, 1, 0));
}

TEST(MLine_Relation, CarrierLinesAndDirections)
{
    const Segment s(0, 0, 2, 0);
    struct Case {
        Segment other;
        MLine::ELineOrient eInf;
        MLine::ELineOrient2 eDir;
    };
    const Case cases[] = {
        {{0, 1, 3, 1}, MLine::eOrientParallel, MLine::eOrient2Same},
        {{3, 1, 0, 1}, MLine::eOrientParallel, MLine::eOrient2Opposite},
        {{5, 0, 9, 0}, MLine::eOrientSameLine, MLine::eOrient2Same},
        {{-1, 0, -5, 0}, MLine::eOrientSameLine, MLine::eOrient2Opposite},
        {{0, 0, 1, 1}, MLine::eOrientCrossing, MLine::eOrient2Left},
        {{5, 5, 6, 4}, MLine::eOrientCrossing, MLine::eOrient2Right},
        {{1, 1, 1, 1}, MLine::eOrientUndef, MLine::eOrient2Undef},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.line.GetInfLineOrientation(c.other.line), c.eInf) << c.other.q.m_x << " " << c.other.q.m_y;
        EXPECT_EQ(s.line.GetLineOrientation(c.other.line), c.eDir) << c.other.q.m_x << " " << c.other.q.m_y;
    }
    EXPECT_TRUE(s.line.IsCollinear(Segment(3, 3, 1, 3).line));
    EXPECT_TRUE(s.line.IsCollinearOpposite(Segment(3, 3, 1, 3).line));
    EXPECT_FALSE(s.line.IsCollinearOpposite(Segment(1, 3, 3, 3).line));
    EXPECT_TRUE(s.line.IsReverse(Segment(7, 1, 5, 1).line));
    EXPECT_FALSE(s.line.IsReverse(Segment(7, 1, 5, 1.1).line));
}

TEST(MLine_Relation, WhereTheNextElementLeaves)
{
    const Segment s(0, 0, 1, 0);
    struct Case {
        Segment other;
        bool bAtStart;
        MLine::ELocn eLocn;
    };
    const Case cases[] = {
        {{1, 0, 2, 0}, false, MLine::eLocnBeyondQ},
        {{1, 0, 0.5, 0}, false, MLine::eLocnBeforeP},
        {{1, 0, 1, 1}, false, MLine::eLocnLeft},
        {{1, 0, 2, -1}, false, MLine::eLocnRight},
        {{0, 0, 0, -1}, true, MLine::eLocnRight},
        {{5, 5, 5, 5}, false, MLine::eLocnUndef},
    };
    for (const Case& c : cases) {
        MLine::ELocn eOut = MLine::eLocnUndef;
        EXPECT_EQ(s.line.GetLineLocation(c.other.line, c.bAtStart, &eOut), c.eLocn) << c.other.q.m_x;
        EXPECT_EQ(eOut, c.eLocn) << c.other.q.m_x;
    }
    // The other taken reversed: (2, 1)-(1, 0) leaves Q as (1, 0)-(2, 1) does, and is turned back afterwards.
    Segment reversed(2, 1, 1, 0);
    EXPECT_EQ(s.line.GetLineLocationEx(reversed.line, false, false, nullptr), MLine::eLocnLeft);
    EXPECT_EQ(reversed.line.P, &reversed.p);
    EXPECT_EQ(s.line.GetLineLocationEx(reversed.line, false, true, nullptr), MLine::eLocnRight);
}

// Where the next element leaves at an angle of 5e-10: left or right at ordinary sizes, however short the elements
// (the rounding of their shared point lies below the tolerance there), and parallel only where that rounding
// turns short elements' tangents by more (1e9 out, 7.6e-6 over a length of 1).
TEST(MLine_Relation, NextElementAtATinyAngleLeavesAsItsEndsSay)
{
    struct Case {
        double dCorner;
        double dLength;
        double dAngle;
        MLine::ELocn eLocn;
    };
    const Case cases[] = {
        {1000, 0.01, 5e-10, MLine::eLocnLeft},
        {1000, 0.01, -5e-10, MLine::eLocnRight},
        {100, 0.001, 5e-10, MLine::eLocnLeft},
        {1, 1, 5e-10, MLine::eLocnLeft},
        {1000, 0.01, 5e-11, MLine::eLocnBeyondQ},
        {1e9, 1, 5e-10, MLine::eLocnBeyondQ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.dCorner << " length " << c.dLength << " angle " << c.dAngle);
        const double x = c.dCorner;
        const Segment s(x - c.dLength, x, x, x);
        const Segment next(x, x, x + c.dLength * std::cos(c.dAngle), x + c.dLength * std::sin(c.dAngle));
        MLine::ELocn eOut = MLine::eLocnUndef;
        EXPECT_EQ(s.line.GetLineLocation(next.line, false, &eOut), c.eLocn);
        EXPECT_EQ(eOut, c.eLocn);
    }
}

TEST(MLine_Relation, AngleChangeSeenFromAPoint)
{
    struct Case {
        Point2D a, b, c;
        bool bFlag1, bFlag2;
        double dAngle;
        bool bDegenerate;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, {0, 0}, false, false, zHalfPi, false},
        {{0, 1}, {1, 0}, {0, 0}, false, false, -zHalfPi, false},
        {{-1, 0}, {1, 0}, {0, 0}, false, false, zPi, true},
        {{-1, 0}, {1, 0}, {0, 1e-5}, false, false, zPi - 2e-5, false},
        {{0, 0}, {2, 0}, {0, 0}, false, false, 0, true},
        {{0, 0}, {1, 0}, {3, 0}, false, false, 0, false},
        {{1, 0}, {0, 1}, {0, 0}, true, true, zPi, true},
        {{1, 0}, {0, 1}, {1, 0}, true, false, zPi, true},
        {{1, 0}, {0, 1}, {1, 0}, false, true, 0, true},
        {{0, 0}, {1, 0}, {2, 1}, true, false, zPi / 4, false},
    };
    for (const Case& c : cases) {
        bool bDegenerate = !c.bDegenerate;
        const double dAngle = MLine::GetAngleChange(c.a, c.b, c.c, bDegenerate, c.bFlag1, c.bFlag2);
        EXPECT_NEAR(std::fabs(dAngle), std::fabs(c.dAngle), 1e-9) << c.c.m_x << " " << c.c.m_y;
        // A half turn may come out either way round.
        if (c.dAngle != zPi) {
            EXPECT_NEAR(dAngle, c.dAngle, 1e-9) << c.c.m_x << " " << c.c.m_y;
        }
        EXPECT_EQ(bDegenerate, c.bDegenerate) << c.c.m_x << " " << c.c.m_y;
    }
    // Coincident a and b: no turn, and the flag is left as it was.
    bool bDegenerate = true;
    EXPECT_EQ(MLine::GetAngleChange(Point2D(1, 1), Point2D(1, 1), Point2D(0, 0), bDegenerate, false, false), 0.0);
    EXPECT_TRUE(bDegenerate);
    const Segment s(1, 0, 0, 1);
    EXPECT_NEAR(s.line.GetAngleChange(Point2D(0, 0), bDegenerate, false, false), zHalfPi, 1e-12);
}

TEST(MLine_Relation, MirrorInTheCarrierLine)
{
    const Segment s(0, 0, 2, 2);
    for (Point2D pt : {Point2D(1, 0), Point2D(-3, 0), Point2D(5, 1)}) {
        const Point2D before(pt);
        s.line.Mirror(pt);
        EXPECT_TRUE(pt.Is(before.m_y, before.m_x, 1e-14)) << before.m_x << " " << before.m_y;
    }
}

}  // namespace
}  // namespace ZQ::test
