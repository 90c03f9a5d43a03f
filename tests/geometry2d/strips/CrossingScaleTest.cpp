// Crossings of segments, arcs and polylines drawn at sizes from 1e-6 to 1e15 and moved up to 1e12 from the
// origin: every answer is the one at unit size, scaled and moved. Far from unit size the coordinates are rounded
// far more coarsely than the absolute tolerance, yet a clear crossing stays a crossing and a clear miss a miss.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/Placement.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// How far a computed point may lie from the unit answer placed: the rounding of coordinates this large.
double Rounding(const Placement& where) { return 1e-12 * (where.dSize + std::fabs(where.dOffset)); }

const Placement kUnit{"Unit", 1.0, 0.0};

// Sizes about the origin, and unit drawings far from it.
const std::vector<Placement> kPlacements = {
    {"Size1em6", 1e-6, 0.0}, {"Size1em3", 1e-3, 0.0}, {"Size1e3", 1e3, 0.0},   {"Size1e6", 1e6, 0.0},
    {"Size1e7", 1e7, 0.0},   {"Size1e8", 1e8, 0.0},   {"Size1e9", 1e9, 0.0},   {"Size1e10", 1e10, 0.0},
    {"Size1e12", 1e12, 0.0}, {"Size1e13", 1e13, 0.0}, {"Size1e15", 1e15, 0.0}, {"Size1e100", 1e100, 0.0},
    {"Offset1e6", 1.0, 1e6}, {"Offset1e9", 1.0, 1e9}, {"Offset1e10", 1.0, 1e10}, {"Offset1e12", 1.0, 1e12},
    {"OffsetMinus1e6", 1.0, -1e6}, {"OffsetMinus1e9", 1.0, -1e9}, {"OffsetMinus1e12", 1.0, -1e12},
    {"Size1e3Offset1e12", 1e3, 1e12}, {"Size1e3OffsetMinus1e12", 1e3, -1e12},
};

// Arcs of a radius above 1e10 have a curvature below the straight threshold and are segments: the arcs' table
// stops below.
std::vector<Placement> ArcPlacements()
{
    std::vector<Placement> arcs;
    std::copy_if(kPlacements.begin(), kPlacements.end(), std::back_inserter(arcs),
                 [](const Placement& p) { return p.dSize < 1e10; });
    return arcs;
}

// What an intersection answered: the count, and the points and locations of the crossings it reports.
struct Answer {
    int n = 0;
    std::vector<Point2D> pts;
    std::vector<MLine::ELocn> onA;
    std::vector<MLine::ELocn> onB;
};

// The answer at the placement is the unit answer placed: the same count and locations, the points moved.
void ExpectPlaced(const Answer& unit, const Answer& placed, const Placement& where)
{
    ASSERT_EQ(placed.n, unit.n);
    ASSERT_EQ(placed.pts.size(), unit.pts.size());
    for (std::size_t i = 0; i < unit.pts.size(); ++i) {
        SCOPED_TRACE(i);
        const Point2D expected = where.At(unit.pts[i]);
        EXPECT_POINT_NEAR(placed.pts[i], expected.m_x, expected.m_y, Rounding(where));
        if (i < unit.onA.size()) {
            EXPECT_EQ(placed.onA[i], unit.onA[i]);
            EXPECT_EQ(placed.onB[i], unit.onB[i]);
        }
    }
}

// --- Segments ---

struct SegmentCase {
    const char* name;
    double a[4];
    double b[4];
    int n;  // at unit size
};

// The direction of the turned rows.
const double kCos = std::cos(0.5);
const double kSin = std::sin(0.5);

const SegmentCase kSegmentCases[] = {
    {"DiagonalsCrossingInTheirMiddles", {0, 0, 2, 2}, {0, 2, 2, 0}, 1},
    {"ShallowCrossing", {0, 0, 4, 1}, {0, 1, 4, 0}, 1},
    {"TJunction", {0, 0, 2, 0}, {1, 0, 1, 1}, 1},
    {"StoppingShort", {0, 0, 0.9, 0.9}, {0, 2, 2, 0}, 0},
    // Above the rounding of an end at every placement (8 units of 1e12 in the last place are 2e-3).
    {"StartingAboveTheOther", {0, 0, 2, 0}, {1, 0.01, 1, 1}, 0},
    // On one carrier line: apart they share nothing; end to end, or overlapping, they are collinear.
    {"CollinearApart", {0, 0, 1, 0}, {2, 0, 3, 0}, 0},
    {"CollinearApartRunningBack", {0, 1, 0, 0}, {0, 3, 0, 2}, 0},
    {"CollinearEndToEnd", {0, 0, 1, 0}, {1, 0, 2, 0}, MLine::kCollinear},
    {"CollinearOverlapping", {0, 0, 2, 0}, {1, 0, 3, 0}, MLine::kCollinear},
    // Turned, so that the ends are rounded off the common carrier line far from the origin.
    {"CollinearOverlappingTurned", {0, 0, 2 * kCos, 2 * kSin}, {kCos, kSin, 3 * kCos, 3 * kSin}, MLine::kCollinear},
    {"CollinearEndToEndTurned", {0, 0, kCos, kSin}, {kCos, kSin, 2 * kCos, 2 * kSin}, MLine::kCollinear},
};

Answer CrossSegments(const SegmentCase& c, const Placement& where)
{
    Segment a(where.At(c.a[0]), where.At(c.a[1]), where.At(c.a[2]), where.At(c.a[3]));
    Segment b(where.At(c.b[0]), where.At(c.b[1]), where.At(c.b[2]), where.At(c.b[3]));
    Point2D pts[2];
    MLine::ELocn onA[2] = {};
    MLine::ELocn onB[2] = {};
    Answer answer;
    answer.n = a.line.IntersectSegSeg(b.line, pts, onA, onB);
    if (answer.n == 1) {
        answer.pts.push_back(pts[0]);
        answer.onA.push_back(onA[0]);
        answer.onB.push_back(onB[0]);
    }
    // Either order and the bare count tell the same.
    EXPECT_EQ(b.line.IntersectSegSeg(a.line, nullptr, nullptr, nullptr), answer.n);
    EXPECT_EQ(a.line.IntersectSegSeg(b.line, nullptr, nullptr, nullptr), answer.n);
    // Segments on one carrier line whose ends are rounded off it lie that far apart, or cross at a hair's angle.
    const double dGap = a.line.GetDist(b.line, nullptr);
    if (answer.n == MLine::kCollinear)
        EXPECT_LE(dGap, Rounding(where));
    else
        EXPECT_EQ(dGap == 0.0, answer.n != 0);
    return answer;
}

class SegmentCrossingAtScale : public ::testing::TestWithParam<Placement> {};

TEST_P(SegmentCrossingAtScale, IsTheUnitCrossingPlaced)
{
    for (const SegmentCase& c : kSegmentCases) {
        SCOPED_TRACE(c.name);
        const Answer unit = CrossSegments(c, kUnit);
        ASSERT_EQ(unit.n, c.n);
        ExpectPlaced(unit, CrossSegments(c, GetParam()), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SegmentCrossingAtScale, ::testing::ValuesIn(kPlacements), NameOf);

// --- Arcs ---

// The quarter of the unit circle from (1, 0) counter-clockwise to (0, 1), placed.
struct PlacedQuarter : OwnArc {
    explicit PlacedQuarter(const Placement& where)
        : OwnArc(where.At(1.0), where.At(0.0), where.At(0.0), where.At(1.0), 1.0 / where.dSize)
    {
    }
};

struct ArcSegmentCase {
    const char* name;
    double s[4];
    int n;
};

const ArcSegmentCase kArcSegmentCases[] = {
    {"ThroughTheCentre", {-1, -1, 2, 2}, 1},
    {"Twice", {0.2, 1.2, 1.2, 0.2}, 2},
    {"OnceOffTheArc", {-2, 0.5, 2, 0.5}, 1},
    {"StoppingShort", {0, 0, 0.5, 0.5}, 0},
    // The tangent at (0.6, 0.8) touches the arc in one point.
    {"Touching", {1.4, 0.2, -0.2, 1.4}, 1},
};

Answer CrossArcAndSegment(const ArcSegmentCase& c, const Placement& where)
{
    PlacedQuarter q(where);
    Segment s(where.At(c.s[0]), where.At(c.s[1]), where.At(c.s[2]), where.At(c.s[3]));
    Point2D pts[2];
    MLine::ELocn onArc[2] = {};
    MLine::ELocn onSeg[2] = {};
    Answer answer;
    answer.n = q.arc.Intersect(s.line, pts, onArc, onSeg);
    for (int i = 0; i < answer.n && i < 2; ++i) {
        answer.pts.push_back(pts[i]);
        answer.onA.push_back(onArc[i]);
        answer.onB.push_back(onSeg[i]);
    }
    // The segment asked first answers the same crossings.
    EXPECT_EQ(MArc::IntersectSegSegAny(s.line, q.arc, pts, nullptr, nullptr), answer.n);
    return answer;
}

// The unit quarter and the quarter of the unit circle about the centre that faces the origin: about (1.2, 1.2)
// they cross twice, about (1.2, 1.6) they touch in (0.6, 0.8).
Answer CrossArcs(const Placement& where, double cx, double cy)
{
    PlacedQuarter q(where);
    OwnArc facing(where.At(cx - 1), where.At(cy), where.At(cx), where.At(cy - 1), 1.0 / where.dSize);
    Point2D pts[2];
    MLine::ELocn onQ[2] = {};
    MLine::ELocn onFacing[2] = {};
    Answer answer;
    answer.n = q.arc.Intersect(facing.arc, pts, onQ, onFacing);
    for (int i = 0; i < answer.n && i < 2; ++i) {
        answer.pts.push_back(pts[i]);
        answer.onA.push_back(onQ[i]);
        answer.onB.push_back(onFacing[i]);
    }
    return answer;
}

class ArcCrossingAtScale : public ::testing::TestWithParam<Placement> {};

TEST_P(ArcCrossingAtScale, WithASegmentIsTheUnitCrossingPlaced)
{
    for (const ArcSegmentCase& c : kArcSegmentCases) {
        SCOPED_TRACE(c.name);
        const Answer unit = CrossArcAndSegment(c, kUnit);
        ASSERT_EQ(unit.n, c.n);
        ExpectPlaced(unit, CrossArcAndSegment(c, GetParam()), GetParam());
    }
}

TEST_P(ArcCrossingAtScale, WithAnArcIsTheUnitCrossingPlaced)
{
    const Answer unit = CrossArcs(kUnit, 1.2, 1.2);
    ASSERT_EQ(unit.n, 2);
    ExpectPlaced(unit, CrossArcs(GetParam(), 1.2, 1.2), GetParam());
}

TEST_P(ArcCrossingAtScale, TouchingArcsMeetOnce)
{
    const Answer unit = CrossArcs(kUnit, 1.2, 1.6);
    ASSERT_EQ(unit.n, 1);
    EXPECT_POINT_NEAR(unit.pts[0], 0.6, 0.8);
    ExpectPlaced(unit, CrossArcs(GetParam(), 1.2, 1.6), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Placements, ArcCrossingAtScale, ::testing::ValuesIn(ArcPlacements()), NameOf);

// --- Polylines ---

// Points a list received, freed with the list.
struct PointList {
    ~PointList()
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
    }
    QVPtrList<Point2D> list;
};

// A ring of 16 points on the unit circle, turned by half a step so that the polylines below meet no vertex.
std::vector<Vertex> Ring()
{
    std::vector<Vertex> ring;
    for (int i = 0; i < 16; ++i) {
        const double a = (i + 0.5) * M_PI / 8.0;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    return ring;
}

// A regular 7-gon on the unit circle with a vertex at (1, 0); the line through it and the centre leaves through
// the middle of the opposite side.
std::vector<Vertex> Heptagon()
{
    std::vector<Vertex> gon;
    for (int i = 0; i < 7; ++i)
        gon.push_back({std::cos(2 * M_PI * i / 7), std::sin(2 * M_PI * i / 7)});
    return gon;
}

// A convex quadrilateral with a vertex on the unit circle from which a side of unit length leaves 0.022 rad off
// the tangent there, and the tangent itself, touching the vertex: the crossing of the tangent computed along that
// side falls beside the vertex.
constexpr double kShallowVertexAngle = -1.4046;
constexpr double kShallowSideAngle = 0.022;

std::vector<Vertex> ShallowSideQuadrilateral()
{
    const double a = kShallowVertexAngle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double along = std::cos(kShallowSideAngle);
    const double in = std::sin(kShallowSideAngle);
    return {{std::cos(a - 0.3), std::sin(a - 0.3)},
            {c, s},
            {c - along * s - in * c, s + along * c - in * s},
            {std::cos(a + 1.7), std::sin(a + 1.7)}};
}

std::vector<Vertex> TangentAtTheShallowSide()
{
    const double c = std::cos(kShallowVertexAngle);
    const double s = std::sin(kShallowVertexAngle);
    return {{c + 2 * s, s - 2 * c}, {c - 2 * s, s + 2 * c}};
}

// A strip drawn at unit size: its vertices (with the curvature of the element reaching each), whether it is closed
// and the curvature of its closing element.
struct UnitStrip {
    std::vector<Vertex> v;
    bool bClosed = false;
    double kClose = 0.0;
};

struct StripCase {
    const char* name;
    UnitStrip first;
    UnitStrip second;
    int n;            // GetIntersections at unit size
    bool bCrossing;   // IsIntersection
};

// The strip placed: its vertices moved and scaled, its curvatures scaled back.
struct PlacedStrip : Polyline {
    PlacedStrip(const UnitStrip& unit, const Placement& where)
    {
        std::vector<Vertex> v;
        for (const Vertex& u : unit.v)
            v.push_back({where.At(u.x), where.At(u.y), u.k / where.dSize});
        Build(v, unit.bClosed, unit.kClose / where.dSize);
    }
};

const StripCase kStripCases[] = {
    {"AnLCrossingTwice", {Ring(), true}, {{{-2, 0.3}, {0.3, 0.3}, {0.3, 2}}}, 2, true},
    {"AnLInside", {Ring(), true}, {{{-0.5, 0.3}, {0.3, 0.3}, {0.3, 0.5}}}, 0, false},
    // Through a vertex, found on both its sides, and the centre: the vertex is one crossing.
    {"ThroughAVertexAndTheCentre", {Heptagon(), true}, {{{2, 0}, {-2, 0}}}, 2, true},
    {"IntoAVertexOnly", {Heptagon(), true}, {{{2, 0}, {0.1, 0}}}, 1, true},
    {"ThroughAVertexFromInside", {{{0.1, 0}, {2, 0}}}, {Heptagon(), true}, 1, true},
    {"TouchingAVertex", {Heptagon(), true}, {{{1, -1}, {1, 1}}}, 1, false},
    {"TouchingAVertexAtAnAngle", {Heptagon(), true}, {{{1.2, -1}, {0.8, 1}}}, 1, false},
    {"TouchingAVertexBesideAShallowSide", {ShallowSideQuadrilateral(), true}, {TangentAtTheShallowSide()}, 1, false},
    // Along a side and beyond both its ends, the quadrilateral on one side of the line.
    {"AlongASide",
     {{{-0.56694219897885823, -0.82375757539279515}, {-0.28664198234284904, -0.95803777272013746},
       {-0.26715109702922318, -0.96365465357465196}, {-0.61405979850482661, 0.78925950349692442}},
      true},
     {{{-0.093696746291421468, -1.8401117321104401}, {-0.7875141492426283, 1.6657165820327124}}},
     MLine::kCollinear,
     false},
    // Squares side by side on one carrier line, apart: nothing shared.
    {"SquaresApart", {UnitSquare(), true}, {{{0, 2}, {1, 2}, {1, 3}, {0, 3}}, true}, 0, false},
};

// A ring of four quarter arcs, and arcs that touch.
const StripCase kArcStripCases[] = {
    {"ThroughTwoArcEnds", {{{1, 0}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}}, true, 1}, {{{2, 0}, {-2, 0}}}, 2, true},
    {"IntoAnArcEnd", {{{1, 0}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}}, true, 1}, {{{2, 0}, {0.1, 0}}}, 1, true},
    {"TouchingArcs", {{{1, 0}, {0, 1, 1}, {0, 0}}, true}, {{{0.2, 1.6}, {1.2, 0.6, 1}, {1.2, 1.6}}, true}, 1, false},
    {"TouchingASide", {{{1, 0}, {0, 1, 1}, {0, 0}}, true}, {{{1.4, 0.2}, {-0.2, 1.4}}}, 1, false},
};

Answer CrossStrips(const StripCase& c, const Placement& where, bool& bIntersects)
{
    PlacedStrip first(c.first, where);
    PlacedStrip second(c.second, where);
    PointList found;
    Answer answer;
    answer.n = first->GetIntersections(*second, &found.list);
    for (POSITION pos = found.list.GetHeadPosition(); pos;)
        answer.pts.push_back(*found.list.GetNext(pos));
    // Without a list the first element that crosses answers.
    EXPECT_EQ(first->GetIntersections(*second, nullptr) > 0, answer.n > 0);
    bIntersects = first->IsIntersection(*second);
    return answer;
}

void ExpectStripsPlaced(const StripCase& c, const Placement& where)
{
    SCOPED_TRACE(c.name);
    bool bUnit = false;
    const Answer unit = CrossStrips(c, kUnit, bUnit);
    ASSERT_EQ(unit.n, c.n);
    EXPECT_EQ(bUnit, c.bCrossing);
    bool bPlaced = false;
    ExpectPlaced(unit, CrossStrips(c, where, bPlaced), where);
    EXPECT_EQ(bPlaced, bUnit);
}

class StripCrossingAtScale : public ::testing::TestWithParam<Placement> {};

TEST_P(StripCrossingAtScale, IsTheUnitCrossingPlaced)
{
    for (const StripCase& c : kStripCases)
        ExpectStripsPlaced(c, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Placements, StripCrossingAtScale, ::testing::ValuesIn(kPlacements), NameOf);

class ArcStripCrossingAtScale : public ::testing::TestWithParam<Placement> {};

TEST_P(ArcStripCrossingAtScale, IsTheUnitCrossingPlaced)
{
    for (const StripCase& c : kArcStripCases)
        ExpectStripsPlaced(c, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Placements, ArcStripCrossingAtScale, ::testing::ValuesIn(ArcPlacements()), NameOf);

}  // namespace
}  // namespace ZQ::test
