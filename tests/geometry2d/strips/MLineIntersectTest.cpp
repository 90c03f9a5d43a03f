/*
 * Checks how straight elements intersect, from the crossing of their carrier lines to forms that
 * bound one or both elements. The calls differ in which element is bounded and in how an end
 * counts, so several tests put the same pair through more than one of them. Results come back
 * through plain arrays or through a record whose flags ask for points and locations. Collinear
 * pairs answer a value of their own and give their overlap only on request. The last test covers
 * the call that clips a segment in place.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// A segment that owns its ends.
class OwnedSegment : public MLine {
public:
    OwnedSegment(double x0, double y0, double x1, double y1) : MLine(eLineCreateOwned)
    {
        SetP(x0, y0);
        SetQ(x1, y1);
    }
};

// A record asking for the point and both locations of its first crossing.
LinesIntersInfo Asking()
{
    // Only flags of the inner records are set here. Callers set the bounding and the collinear
    // option on the result, since a copy of the outer record does not carry its own flags.
    LinesIntersInfo info(true);
    for (LinesSingleIntersInfo& r : info.m_info)
        r.m_bLocn[0] = r.m_bLocn[1] = true;
    return info;
}

TEST(MLine_Intersect, SegmentsCrossingAtTheirMiddles)
{
    // The diagonals meet at (1, 1), which is sqrt(2) from the P of each.
    OwnedSegment a(0, 0, 2, 2);
    OwnedSegment b(0, 2, 2, 0);
    Point2D pts[2];
    MLine::ELocn onThis[2] = {};
    MLine::ELocn onOther[2] = {};
    EXPECT_EQ(a.IntersectSegSeg(b, pts, onThis, onOther), 1);
    EXPECT_TRUE(pts[0].Is(1, 1, 1e-12));
    EXPECT_EQ(onThis[0], MLine::eLocnInside);
    EXPECT_EQ(onOther[0], MLine::eLocnInside);

    LinesIntersInfo info = Asking();
    // Intersect stores the parameter only for the other element. GetParam(0) works out the missing
    // one from the operand's line, so that line is attached first.
    info.AttachLine(0, &a);
    EXPECT_EQ(a.Intersect(b, info), 1);
    EXPECT_DOUBLE_EQ(info.m_info[0].m_dParam[1], std::sqrt(2.0)) << "the position along the other from its P";
    EXPECT_EQ(info.m_info[0].m_dParam[0], 1e307) << "computed on demand";
    EXPECT_DOUBLE_EQ(info.m_info[0].GetParam(0), std::sqrt(2.0));
    EXPECT_TRUE(info.IsValid()) << "the results went into the strip positions";
}

TEST(MLine_Intersect, EndsOfTheOtherHaveNoToleranceOutsideButCountWhenBothAreBounded)
{
    OwnedSegment a(0, 0, 4, 0);
    struct Case {
        double y0;                  // the other runs upwards from (2, y0) to (2, 3)
        // IntersectCore finds the crossing of the carriers, so it answers 1 in every row, even
        // where (2, 0) lies off the other element. The location it writes tells the rows apart.
        MLine::ELocn eCoreOnOther;  // the carrier crossing's location on the other
        // The bounded count allows a small tolerance at the ends: a gap of 1e-11 still counts, a
        // gap of 0.5 does not.
        int nSegSeg;
    };
    const Case cases[] = {
        {0.0, MLine::eLocnAtP, 1},        // a T-junction: exactly at the other's P
        {1e-11, MLine::eLocnBeforeP, 1},  // just before it: no band outside, but within the location tolerance
        {-1.0, MLine::eLocnInside, 1},
        {0.5, MLine::eLocnBeforeP, 0},
    };
    for (const Case& c : cases) {
        OwnedSegment b(2, c.y0, 2, 3);
        LinesIntersInfo info = Asking();
        EXPECT_EQ(a.IntersectCore(b, info), 1);
        EXPECT_EQ(info.m_info[0].m_eLocn[1], c.eCoreOnOther) << c.y0;
        EXPECT_EQ(info.m_info[0].m_eLocn[0], MLine::eLocnInside) << c.y0;
        EXPECT_EQ(a.IntersectSegSeg(b, nullptr, nullptr, nullptr), c.nSegSeg) << c.y0;
    }
}

// Only this element is bounded: the others start at y = 1 or higher and never reach the x axis
// themselves. The location is written even when the answer is 0, so a caller can see on which side
// the crossing missed.
TEST(MLine_Intersect, BoundedThisUnboundedOther)
{
    OwnedSegment a(0, 0, 4, 0);
    OwnedSegment beyond(5, 1, 5, 2);
    OwnedSegment atQ(4, 1, 4, 2);
    MLine::ELocn locn = MLine::eLocnUndef;
    EXPECT_EQ(a.IntersectSeg(beyond, nullptr, &locn), 0);
    EXPECT_EQ(locn, MLine::eLocnBeyondQ);
    EXPECT_EQ(a.IntersectSeg(atQ, nullptr, &locn), 1);
    EXPECT_EQ(locn, MLine::eLocnAtQ);

    // The record form counts strictly inside this element; its location requests come back as they were.
    LinesIntersInfo info(true);
    // The same crossing at Q that the pointer form counted is refused here. Its location is still
    // recorded although nobody asked, and the request flag is false again afterwards.
    EXPECT_EQ(a.IntersectSeg(atQ, info), 0);
    EXPECT_FALSE(info.m_info[0].m_bLocn[0]);
    EXPECT_EQ(info.m_info[0].m_eLocn[0], MLine::eLocnAtQ);
    OwnedSegment inside(1, 5, 1, 6);
    EXPECT_EQ(a.IntersectSeg(inside, info), 1);
    EXPECT_TRUE(info.m_info[0].m_point.Is(1, 0, 1e-12));
}

// Parallel elements a distance of 1 apart answer 0, not the collinear value. The zero-length
// element is tried as the one that intersects, where a direction is needed.
TEST(MLine_Intersect, ParallelAndDegenerateElementsDoNotCross)
{
    OwnedSegment a(0, 0, 4, 0);
    OwnedSegment parallel(0, 1, 4, 1);
    OwnedSegment dot(1, 1, 1, 1);
    LinesIntersInfo info = Asking();
    EXPECT_EQ(a.Intersect(parallel, info), 0);
    EXPECT_EQ(a.IntersectSeg(parallel, info), 0);
    EXPECT_EQ(a.IntersectSegSeg(parallel, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(dot.Intersect(a, info), 0) << "no normal on a zero-length element";
}

TEST(MLine_Intersect, CollinearElementsAnswerTheCollinearValueAndTheOverlapOnRequest)
{
    OwnedSegment a(0, 0, 4, 0);
    OwnedSegment sameWay(1, 0, 6, 0);
    OwnedSegment opposite(3, 0, -2, 0);

    LinesIntersInfo plain(true);
    plain.m_info[0].m_point = Point2D(7, 7);
    EXPECT_EQ(a.IntersectSegSeg(sameWay, plain), MLine::kCollinear);
    EXPECT_TRUE(plain.m_info[0].m_point.Is(7, 7, 0)) << "a collinear answer writes no point";

    LinesIntersInfo info = Asking();
    // Without this option a collinear pair gives only its answer. With it, the two records hold
    // the start and end of the overlap: 0..4 and 1..6 share 1..4.
    info.SetHandleCollinear(true);
    EXPECT_EQ(a.IntersectSeg(sameWay, info), MLine::kCollinear);
    EXPECT_TRUE(info.m_info[0].m_point.Is(1, 0, 1e-12));
    EXPECT_TRUE(info.m_info[1].m_point.Is(4, 0, 1e-12));
    EXPECT_EQ(info.m_info[0].m_eLocn[0], MLine::eLocnInside);
    EXPECT_EQ(info.m_info[1].m_eLocn[0], MLine::eLocnAtQ);
    EXPECT_EQ(info.m_info[0].m_eLocn[1], MLine::eLocnAtP);
    EXPECT_EQ(info.m_info[1].m_eLocn[1], MLine::eLocnInside);
    // The first record's strip position also describes the far end of the overlap: (4, 0) lies
    // inside the other element.
    EXPECT_EQ(info.m_info[0].m_posn[0].m_eLocn2Other, MLine::eLocnInside);

    // The overlap is ordered along this element even when the other runs against it, so it goes
    // from 0 to 3 and its end lies at the other's P.
    LinesIntersInfo back = Asking();
    back.SetHandleCollinear(true);
    EXPECT_EQ(a.IntersectSeg(opposite, back), MLine::kCollinear);
    EXPECT_TRUE(back.m_info[0].m_point.Is(0, 0, 1e-12));
    EXPECT_TRUE(back.m_info[1].m_point.Is(3, 0, 1e-12));
    EXPECT_EQ(back.m_info[0].m_eLocn[1], MLine::eLocnInside) << "2 along the other from its P";
    EXPECT_EQ(back.m_info[1].m_eLocn[1], MLine::eLocnAtP);

    LinesIntersInfo unbounded = Asking();
    unbounded.SetHandleCollinear(true);
    // With the other element unbounded, the overlap is the whole of this one. No position along
    // the other is worked out, so its parameter stays at 1e307.
    unbounded.m_bSegment[1] = false;
    EXPECT_EQ(a.IntersectSeg(sameWay, unbounded), MLine::kCollinear);
    EXPECT_TRUE(unbounded.m_info[0].m_point.Is(0, 0, 0));
    EXPECT_TRUE(unbounded.m_info[1].m_point.Is(4, 0, 0));
    EXPECT_EQ(unbounded.m_info[1].m_dParam[0], 4.0);
    EXPECT_EQ(unbounded.m_info[1].m_dParam[1], 1e307);

    OwnedSegment apart(5, 0, 6, 0);
    RangeR1 range;
    EXPECT_FALSE(a.GetCollinearRange(apart, range));
    // A failed overlap must leave the record as it was, with its locations still undefined.
    LinesIntersInfo untouched = Asking();
    EXPECT_FALSE(a.GetCollinearIntersectionSegmSegm(apart, untouched));
    EXPECT_EQ(untouched.m_info[0].m_eLocn[0], MLine::eLocnUndef);
    // The range is measured along this element from its P, with min below max whichever way the
    // other runs.
    EXPECT_TRUE(a.GetCollinearRange(opposite, range));
    EXPECT_EQ(range.GetMin(), 0.0);
    EXPECT_EQ(range.GetMax(), 3.0);
}

TEST(MLine_Intersect, CollinearSegmentsSharingOnlyAnEndOverlapInThatPoint)
{
    // Rounding may put the shared end a hair beyond this segment's Q: the overlap is that point all the same.
    struct Case {
        double a[4];
        double b[4];
    };
    const Case cases[] = {
        {{0.20320224761962891, -0.14590740203857422, 0.20221042633056641, -0.14565563201904297},
         {0.20221042633056641, -0.14565563201904297, 0.17047214508056641, -0.13759899139404297}},
        {{128086, -65116, 127902, -65930}, {127902, -65930, 116126, -118026}},
        {{0, 0, 1, 0}, {1, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a[2] << ", " << c.a[3]);
        OwnedSegment a(c.a[0], c.a[1], c.a[2], c.a[3]);
        OwnedSegment b(c.b[0], c.b[1], c.b[2], c.b[3]);
        LinesIntersInfo info = Asking();
        info.SetHandleCollinear(true);
        ASSERT_EQ(a.IntersectSeg(b, info), MLine::kCollinear);
        // Both records describe the same single point, at this element's Q and the other's P,
        // instead of the pair being reported as apart.
        for (const LinesSingleIntersInfo& r : info.m_info) {
            EXPECT_POINT_NEAR(r.m_point, c.a[2], c.a[3], 1e-10);
            EXPECT_EQ(r.m_eLocn[0], MLine::eLocnAtQ);
            EXPECT_EQ(r.m_eLocn[1], MLine::eLocnAtP);
        }
        RangeR1 range;
        EXPECT_TRUE(a.GetCollinearRange(b, range));
        // Compared exactly: the range must collapse to one value, with no sliver left by rounding.
        EXPECT_EQ(range.GetLength(), 0.0);
    }
}

TEST(MLine_Intersect, ClippingToACollinearSegment)
{
    struct Case {
        double a0, a1;  // the other's P and Q on the x axis
        ESetState eState;
        double x0, x1;  // this segment afterwards
        // The other's data after the call. It starts at 9 and keeps that for an interval or a
        // point, but becomes 1 when the segments are disjoint and 0 when they run in opposite
        // directions.
        uintptr_t nData;
    };
    const Case cases[] = {
        {1, 3, eSetStateInterval, 1, 3, 9},
        {-1, 2, eSetStateInterval, 0, 2, 9},
        {4, 4, eSetStatePoint, 4, 4, 9},
        {4, 6, eSetStatePoint, 4, 4, 9},  // touching at this segment's end
        {-2, 0, eSetStatePoint, 0, 0, 9},
        {5, 6, eSetStateDisjoint, 0, 4, 1},
        {3, 1, eSetStateOpposite, 0, 4, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each row because the call moves this segment's ends. For -1..2 against
        // 0..4 only Q moves, giving 0..2; disjoint and opposite segments leave both ends alone,
        // even where 3..1 overlaps.
        OwnedSegment line(0, 0, 4, 0);
        OwnedSegment other(c.a0, 0, c.a1, 0);
        other.SetData(9);
        EXPECT_EQ(line.IntersectAxisSegments(other), c.eState) << c.a0 << ".." << c.a1;
        EXPECT_TRUE(line.P->Is(c.x0, 0, 0)) << c.a0 << ".." << c.a1;
        EXPECT_TRUE(line.Q->Is(c.x1, 0, 0)) << c.a0 << ".." << c.a1;
        EXPECT_EQ(other.GetData(), c.nData) << c.a0 << ".." << c.a1;
    }
    // The zero length matters only for the segment being clipped: as the other operand, the 4..4
    // row above is accepted and gives a point.
    OwnedSegment dot(1, 1, 1, 1);
    OwnedSegment other(0, 0, 1, 0);
    EXPECT_TRUE(CatchThrown([&] { dot.IntersectAxisSegments(other); })) << "a zero-length segment has no projection";
}

}  // namespace
}  // namespace ZQ::test
