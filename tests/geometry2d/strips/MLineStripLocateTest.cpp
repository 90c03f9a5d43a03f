#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/TurnedPlacement.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

using L = MLineStrip::ELocn;
using LS = MLineStrip::ELocnStrip;

// The shapes of the point location table.
enum class Shape {
    Square,          // the unit square, counter-clockwise
    SquareCw,        // the same clockwise
    Dome,            // the unit square whose top is a half circle bulging out, counter-clockwise
    DomeCw,          // the same clockwise
    Dent,            // the unit square whose top is a half circle bulging in
    SquareZero,      // the unit square with a second, zero-length element at (1, 0)
    PointSquare,     // the unit square as a closed point strip
    PointSquareCw,   // the same clockwise
    OpenL,           // three points, not closed
};

void Make(Shape e, Polyline& s)
{
    switch (e) {
    case Shape::Square:
        s.Build(UnitSquare(), true);
        break;
    case Shape::SquareCw:
        s.Build(UnitSquareCw(), true);
        break;
    case Shape::Dome:
        s.Build({{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}}, true);
        break;
    case Shape::DomeCw:
        s.Build({{0, 1}, {1, 1, -2.0}, {1, 0}, {0, 0}}, true);
        break;
    case Shape::Dent:
        s.Build({{0, 0}, {1, 0}, {1, 1}, {0, 1, -2.0}}, true);
        break;
    case Shape::SquareZero:
        s.Build({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
        break;
    case Shape::PointSquare:
        s.BuildPoints(UnitSquare(), true);
        break;
    case Shape::PointSquareCw:
        s.BuildPoints(UnitSquareCw(), true);
        break;
    case Shape::OpenL:
        s.Build({{0, 0}, {1, 0}, {1, 1}}, false);
        break;
    }
}

struct PointCase {
    std::string name;
    Shape shape;
    double x, y;
    L plain;     // not oriented
    L oriented;  // the region of a clockwise loop is its outside
};

class MLineStrip_PointLocation : public ::testing::TestWithParam<PointCase> {};

TEST_P(MLineStrip_PointLocation, LocatesThePointAgainstTheLoop)
{
    const PointCase& c = GetParam();
    Polyline s;
    Make(c.shape, s);
    const Point2D pt(c.x, c.y);
    EXPECT_EQ(s->GetPointLocation(pt, false, nullptr, 1e-10), c.plain);
    EXPECT_EQ(s->GetPointLocation(pt, true, nullptr, 1e-10), c.oriented);
}

constexpr L kOn = MLineStrip::eLocnOnElement;
constexpr L kAt = MLineStrip::eLocnAtPoint;
constexpr L kIn = MLineStrip::eLocnInside;
constexpr L kOut = MLineStrip::eLocnOutside;
constexpr L kUndef = MLineStrip::eLocnUndef;

INSTANTIATE_TEST_SUITE_P(
    Cases, MLineStrip_PointLocation,
    ::testing::Values(
        PointCase{"SquareCentre", Shape::Square, 0.5, 0.5, kIn, kIn},
        PointCase{"SquareOutside", Shape::Square, 1.5, 0.5, kOut, kOut},
        PointCase{"SquareOutsideLevelWithAVertex", Shape::Square, -1, 1, kOut, kOut},
        PointCase{"SquareSideMiddle", Shape::Square, 0.5, 0, kOn, kOn},
        PointCase{"SquareCorner", Shape::Square, 1, 1, kAt, kAt},
        PointCase{"SquareFirstPoint", Shape::Square, 0, 0, kAt, kAt},
        PointCase{"SquareWithinTheToleranceOfACorner", Shape::Square, 1 + 0.5e-10, 1, kAt, kAt},
        PointCase{"SquareWithinTheToleranceOutside", Shape::Square, 0.5, -0.5e-10, kOn, kOn},
        PointCase{"SquareWithinTheToleranceInside", Shape::Square, 0.5, 0.5e-10, kOn, kOn},
        PointCase{"SquareBeyondTheToleranceOutside", Shape::Square, 0.5, -2e-10, kOut, kOut},
        PointCase{"SquareBeyondTheToleranceInside", Shape::Square, 0.5, 2e-10, kIn, kIn},
        PointCase{"SquareCwCentre", Shape::SquareCw, 0.5, 0.5, kIn, kOut},
        PointCase{"SquareCwOutside", Shape::SquareCw, 2, 2, kOut, kIn},
        PointCase{"SquareCwSide", Shape::SquareCw, 0, 0.5, kOn, kOn},
        PointCase{"SquareCwCorner", Shape::SquareCw, 1, 0, kAt, kAt},
        PointCase{"DomeInTheHalfCircle", Shape::Dome, 0.5, 1.3, kIn, kIn},
        PointCase{"DomeOnTheArc", Shape::Dome, 0.5, 1.5, kOn, kOn},
        PointCase{"DomeAboveTheArc", Shape::Dome, 0.5, 1.6, kOut, kOut},
        PointCase{"DomeBesideTheArc", Shape::Dome, 0.9, 1.45, kOut, kOut},
        PointCase{"DomeOnTheChord", Shape::Dome, 0.5, 1, kIn, kIn},
        PointCase{"DomeAtTheArcsEnd", Shape::Dome, 0, 1, kAt, kAt},
        PointCase{"DomeBelowTheChord", Shape::Dome, 0.3, 0.6, kIn, kIn},
        PointCase{"DomeCwInTheHalfCircle", Shape::DomeCw, 0.5, 1.3, kIn, kOut},
        PointCase{"DomeCwOnTheChord", Shape::DomeCw, 0.5, 1, kIn, kOut},
        PointCase{"DomeCwOnTheArc", Shape::DomeCw, 0.5, 1.5, kOn, kOn},
        PointCase{"DomeCwAboveTheArc", Shape::DomeCw, 0.5, 1.6, kOut, kIn},
        PointCase{"DentInTheHalfCircle", Shape::Dent, 0.5, 0.75, kOut, kOut},
        PointCase{"DentOnTheChord", Shape::Dent, 0.5, 1, kOut, kOut},
        PointCase{"DentBelowTheArc", Shape::Dent, 0.5, 0.25, kIn, kIn},
        PointCase{"DentOnTheArc", Shape::Dent, 0.5, 0.5, kOn, kOn},
        PointCase{"ZeroElementCentre", Shape::SquareZero, 0.5, 0.5, kIn, kIn},
        PointCase{"ZeroElementItsPoint", Shape::SquareZero, 1, 0, kAt, kAt},
        PointCase{"ZeroElementNextSide", Shape::SquareZero, 1, 0.5, kOn, kOn},
        PointCase{"ZeroElementOutsideLevelWithIt", Shape::SquareZero, 2, 0, kOut, kOut},
        PointCase{"PointSquareCentre", Shape::PointSquare, 0.5, 0.5, kIn, kIn},
        PointCase{"PointSquareCorner", Shape::PointSquare, 1, 1, kAt, kAt},
        PointCase{"PointSquareSide", Shape::PointSquare, 1, 0.5, kOn, kOn},
        PointCase{"PointSquareNearACorner", Shape::PointSquare, 0.9996, 0.9997, kIn, kIn},
        PointCase{"PointSquareOutside", Shape::PointSquare, -0.5, 0.5, kOut, kOut},
        PointCase{"PointSquareCwCentre", Shape::PointSquareCw, 0.5, 0.5, kIn, kOut},
        PointCase{"PointSquareCwNearACorner", Shape::PointSquareCw, 0.9996, 0.9997, kIn, kOut},
        PointCase{"OpenStrip", Shape::OpenL, 0.9, 0.1, kUndef, kUndef}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(MLineStrip_PointLocation, BoundaryHitsNameTheirElementOrConnector)
{
    Polyline s(UnitSquare(), true);
    POSITION pos = nullptr;
    EXPECT_EQ(s->GetPointLocation(Point2D(1, 0.5), false, &pos, 1e-10), kOn);
    EXPECT_EQ(pos, s->FindIndex(1));
    Polyline points;
    points.BuildPoints(UnitSquare(), true);
    EXPECT_EQ(points->GetPointLocation(Point2D(1, 1), false, &pos, 1e-10), kAt);
    EXPECT_EQ(pos, points->GetConnectors().FindIndex(2));
    // The vertex width of a point polygon is the tolerance given.
    EXPECT_EQ(points->GetPointLocation(Point2D(1.001, 1), false, nullptr, 0.01), kAt);
    EXPECT_TRUE(points->IsPointStrip(false)) << "a location query leaves a point strip as it is";
}

// The centre of a circle of two half arcs lies on their common chord, which far from the origin is only as exact
// as its rounded ends: it is inside, as every other point of the disc, at any size and place.
TEST(MLineStrip_PointLocation, TheCentreOfACircleOfTwoHalvesIsInsideAtAnySizeAndPlace)
{
    for (const double r : {1.0, 1e3, 1e6, 1e9}) {
        for (const double o : {0.0, 1e6, 1e9, 1e12}) {
            for (const double a : {0.0, 0.3, 1.1, 2.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << "radius " << r << " at " << o << ", first end at " << a);
                const double x = r * std::cos(a);
                const double y = r * std::sin(a);
                Polyline circle({{o + x, o + y}, {o - x, o - y, 1 / r}}, true, 1 / r);
                EXPECT_EQ(circle->GetPointLocation(Point2D(o, o), false, nullptr, 1e-10), kIn);
                EXPECT_EQ(circle->GetPointLocation(Point2D(o + 0.5 * r, o - 0.5 * r), false, nullptr, 1e-10), kIn);
            }
        }
    }
}

// A point off the level chord of a half arc by less than that chord's rounding lies on its own side of it, as for the
// other edges: the upper half of the ring 1..1.5 with a quarter of the ring 0.5..1, whose inner arc starts at the
// corner (-1, 0), on the chord's line. Before, a point just below the chord was taken as on it and so in the half
// arc's lens, while the edges from that corner took it as below them: the point came out inside.
TEST(MLineStrip_PointLocation, APointJustOffALevelChordLiesOnItsOwnSide)
{
    Polyline outline({{1, 0}, {1.5, 0}, {-1.5, 0, 1 / 1.5}, {-1, 0}, {0, 1, -1}, {0, 0.5}, {0.5, 0, -2}}, true);
    for (const double x : {-0.75, 0.25}) {
        for (const double y : {-1e-12, -1e-15, 0.0, 1e-15, 1e-12}) {
            SCOPED_TRACE(testing::Message() << "at (" << x << ", " << y << ")");
            EXPECT_EQ(outline->GetPointLocation(Point2D(x, y), false, nullptr, 1e-10), kOut);
        }
    }
    EXPECT_EQ(outline->GetPointLocation(Point2D(-1.25, 0.25), false, nullptr, 1e-10), kIn);
}

TEST(MLineStrip_PointLocation, EmptyStripAndStripWithoutConnectorsAnswerOrRebuild)
{
    Polyline empty;
    EXPECT_EQ(empty->GetPointLocation(Point2D(0, 0), false, nullptr, 1e-10), kUndef);
    // Elements whose connector list went missing: the list is rebuilt first.
    Polyline s(UnitSquare(), true);
    s->GetConnectors().RemoveAll();
    EXPECT_EQ(s->GetPointLocation(Point2D(0.5, 0.5), false, nullptr, 1e-10), kIn);
    EXPECT_EQ(s->GetConnectorCount(), 4);
}

TEST(MLineStrip_PointLocation, LocationPointStripsTellsInsideOutsideAndCrossing)
{
    Polyline s;
    s.BuildPoints(UnitSquare(), true);
    const auto locate = [&s](std::initializer_list<Point2D> pts) {
        QVPtrList<Point2D> list;
        std::vector<Point2D> store(pts);
        for (Point2D& p : store)
            list.AddTail(&p);
        return s->GetLocationPointStrips(list);
    };
    EXPECT_EQ(locate({Point2D(0.5, 0.5), Point2D(2, 2)}), MLineStrip::eLocnStripCrossing);
    EXPECT_EQ(locate({Point2D(0.5, 0.5), Point2D(1, 1)}), MLineStrip::eLocnStripInside);
    EXPECT_EQ(locate({Point2D(2, 2), Point2D(1, 0.5)}), MLineStrip::eLocnStripOutside);
    EXPECT_EQ(locate({Point2D(1, 1), Point2D(1, 0.5)}), MLineStrip::eLocnStripBoundary);
    EXPECT_EQ(locate({}), MLineStrip::eLocnStripUndef);
}

TEST(MLineStrip_Conversions, CodesMapAsTheTablesSay)
{
    EXPECT_EQ(MLineStrip::IntToELocn(3), kIn);
    EXPECT_EQ(MLineStrip::IntToELocn(5), kUndef);
    EXPECT_EQ(MLineStrip::IntToELocnStrip(6), MLineStrip::eLocnStripCrossing);
    EXPECT_EQ(MLineStrip::IntToELocnStrip(-1), MLineStrip::eLocnStripUndef);
    EXPECT_EQ(MLineStrip::PointLocnToStripLocn(kAt), MLineStrip::eLocnStripBoundary);
    EXPECT_EQ(MLineStrip::PointLocnToStripLocn(kIn), MLineStrip::eLocnStripInside);
    EXPECT_EQ(MLineStrip::PointLocnToStripLocn(kOut), MLineStrip::eLocnStripOutside);
    const LS in = MLineStrip::eLocnStripInside;
    const LS out = MLineStrip::eLocnStripOutside;
    EXPECT_EQ(MLineStrip::AdjustForOrientation(in, false, false), in);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(in, false, true), MLineStrip::eLocnStripCrossing);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(in, true, true), MLineStrip::eLocnStripContains);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(in, true, false), out);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(out, false, true), MLineStrip::eLocnStripContains);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(out, true, true), MLineStrip::eLocnStripCrossing);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(out, true, false), in);
    EXPECT_EQ(MLineStrip::AdjustForOrientation(MLineStrip::eLocnStripBoundary, true, true),
              MLineStrip::eLocnStripBoundary);
}

// --- Lines ---

struct LineCase {
    std::string name;
    bool bLShape;  // the L of (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), else the unit square
    double x0, y0, x1, y1;
    LS expected;
};

class MLineStrip_LineLocation : public ::testing::TestWithParam<LineCase> {};

TEST_P(MLineStrip_LineLocation, LocatesTheWholeLine)
{
    const LineCase& c = GetParam();
    Polyline s;
    if (c.bLShape)
        s.Build({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true);
    else
        s.Build(UnitSquare(), true);
    Segment line(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(s->GetLineLocation(line.line, nullptr), c.expected);
    // The same whichever way the line runs.
    Segment back(c.x1, c.y1, c.x0, c.y0);
    EXPECT_EQ(s->GetLineLocation(back.line, nullptr), c.expected);
}

constexpr LS kSIn = MLineStrip::eLocnStripInside;
constexpr LS kSOut = MLineStrip::eLocnStripOutside;
constexpr LS kSOn = MLineStrip::eLocnStripBoundary;
constexpr LS kSCross = MLineStrip::eLocnStripCrossing;

INSTANTIATE_TEST_SUITE_P(
    Cases, MLineStrip_LineLocation,
    ::testing::Values(LineCase{"BothEndsOutsideThroughTheSquare", false, -1, 0.5, 2, 0.5, kSCross},
                      LineCase{"BothEndsOutsideMissing", false, -1, 2, 2, 2, kSOut},
                      LineCase{"TouchingACornerFromOutside", false, 0.5, 1.5, 1.5, 0.5, kSOut},
                      LineCase{"OnOneSide", false, 0.2, 0, 0.8, 0, kSOn},
                      LineCase{"AlongASideAndBeyond", false, -1, 0, 2, 0, kSOut},
                      LineCase{"FromASideToTheCentre", false, 0.5, 0, 0.5, 0.5, kSIn},
                      LineCase{"Inside", false, 0.2, 0.2, 0.8, 0.8, kSIn},
                      LineCase{"DiagonalCornerToCorner", false, 0, 0, 1, 1, kSIn},
                      LineCase{"FromInsideOut", false, 0.5, 0.5, 2, 0.5, kSCross},
                      LineCase{"FromACornerOut", false, 1, 1, 2, 2, kSOut},
                      LineCase{"LBothEndsInsideThroughTheReflexCorner", true, 1.5, 0.5, 0.5, 1.5, kSIn},
                      LineCase{"LBothEndsInsideLeavingIt", true, 1.5, 0.8, 0.8, 1.5, kSCross},
                      LineCase{"LAlongTheInnerSides", true, 2, 1, 1, 1, kSOn}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(MLineStrip_LineLocation, TouchIsTheEndInsideOrOnTheStartFirst)
{
    Polyline s(UnitSquare(), true);
    Segment fromOut(2, 0.5, 0.5, 0.5);
    Point2D* pTouch = nullptr;
    s->GetLineLocation(fromOut.line, &pTouch);
    EXPECT_EQ(pTouch, &fromOut.q);
    Segment fromSide(1, 0.5, 0.5, 0.5);
    s->GetLineLocation(fromSide.line, &pTouch);
    EXPECT_EQ(pTouch, &fromSide.p);
    Segment outside(2, 2, 3, 3);
    s->GetLineLocation(outside.line, &pTouch);
    EXPECT_EQ(pTouch, nullptr);
    Polyline open(UnitSquare(), false);
    EXPECT_EQ(open->GetLineLocation(fromOut.line, &pTouch), MLineStrip::eLocnStripUndef);
}

// A query that throws after it gave a point strip its lines takes them away again all the same.
TEST(MLineStrip_LineLocation, APointStripLosesTheQueryLinesAlsoWhenTheQueryThrows)
{
    Polyline square;
    square.BuildPoints(UnitSquare(), true);
    Point2D p(0.25, 0.5), q(0.75, 0.5);
    UnmeasurableLine line(&p, &q);
    EXPECT_THROW(square->GetLineLocation(line, nullptr), LengthUnknown);
    EXPECT_TRUE(square->IsEmpty());
    EXPECT_FALSE(square->HasLineBlock());
    MLine plain(&p, &q);
    EXPECT_EQ(square->GetLineLocation(plain, nullptr), MLineStrip::eLocnStripInside);
    EXPECT_TRUE(square->IsEmpty());
}

// --- Strips ---

struct StripCase {
    std::string name;
    std::vector<Vertex> other;  // closed unless bOpen
    bool bOpen;
    LS expected;  // the other against the unit square
};

class MLineStrip_StripLocation : public ::testing::TestWithParam<StripCase> {};

TEST_P(MLineStrip_StripLocation, LocatesAnotherStrip)
{
    const StripCase& c = GetParam();
    Polyline square(UnitSquare(), true);
    Polyline other(c.other, !c.bOpen);
    EXPECT_EQ(square->GetStripLocation(*other, false, nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MLineStrip_StripLocation,
    ::testing::Values(
        StripCase{"StrictlyInside", {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}, false, kSIn},
        StripCase{"StrictlyInsideClockwise", {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, false, kSIn},
        StripCase{"Disjoint", {{2, 0}, {3, 0}, {3, 1}, {2, 1}}, false, kSOut},
        StripCase{"Containing", {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}, false, MLineStrip::eLocnStripContains},
        StripCase{"OverlappingPartly", {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}, false, kSCross},
        StripCase{"SharingASideFromOutside", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, false, kSOut},
        StripCase{"TouchingACornerFromOutside", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, false, kSOut},
        StripCase{"InACornerFromInside", {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, false, kSIn},
        StripCase{"TheSameBoundary", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, kSOn},
        StripCase{"TheSameBoundaryOppositeWay", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false,
                  MLineStrip::eLocnStripOpposite},
        StripCase{"Open", {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}}, true, MLineStrip::eLocnStripUndef}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

TEST(MLineStrip_StripLocation, NestingAnswersFromBothSides)
{
    Polyline outer(UnitSquare(), true);
    Polyline inner({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}, true);
    EXPECT_EQ(inner->GetStripLocation(*outer, false, nullptr), MLineStrip::eLocnStripContains);
    EXPECT_EQ(outer->GetStripLocationNoIntersect(*inner), kSIn);
    EXPECT_EQ(inner->GetStripLocationNoIntersect(*outer), kSOut);
    EXPECT_TRUE(outer->IsInside(*inner));
    EXPECT_FALSE(inner->IsInside(*outer));
    // Clockwise loops hold what lies inside them too.
    Polyline outerCw(UnitSquareCw(), true);
    EXPECT_TRUE(outerCw->IsInside(*inner));
    EXPECT_FALSE(outer->IsIntersection(*inner));
    Polyline crossing({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}, true);
    EXPECT_TRUE(outer->IsIntersection(*crossing));
}

TEST(MLineStrip_StripLocation, PointStripsLoseTheLinesTheQueryMadeUnlessKept)
{
    Polyline outer;
    outer.BuildPoints(UnitSquare(), true);
    Polyline inner;
    inner.BuildPoints({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}, true);
    EXPECT_EQ(outer->GetStripLocation(*inner, false, nullptr), kSIn);
    EXPECT_TRUE(outer->IsEmpty());
    EXPECT_TRUE(inner->IsEmpty());
    EXPECT_EQ(outer->GetStripLocation(*inner, true, nullptr), kSIn);
    EXPECT_EQ(outer->GetElementCount(), 4);
    EXPECT_TRUE(outer->HasLineBlock());
}

TEST(MLineStrip_CornerLocation, CurvedCornersLocateThroughTheirLoop)
{
    // Two arcs bulging outwards meeting at the apex (1, 0): a left turn.
    Point2D a(0, 0), apex(1, 0), b(1, 1);
    MArc first(&a, &apex);
    MArc second(&apex, &b);
    first.SetCurv(0.5, false);
    second.SetCurv(0.5, false);
    Corner2D corner(&first, &second);
    EXPECT_EQ(corner.GetPointLocation(Point2D(0.8, 0.2), false), Corner2D::eLocnLeft);
    EXPECT_EQ(corner.GetPointLocation(Point2D(1.2, -0.2), false), Corner2D::eLocnRight);
    // The same lines run backwards make a right turn: the loop is clockwise, and inside it still lies left of
    // the path first line, apex, second line... seen from the other end.
    Point2D c(1, 1), d(0, 0);
    MArc back1(&c, &apex);
    MArc back2(&apex, &d);
    back1.SetCurv(-0.5, false);
    back2.SetCurv(-0.5, false);
    Corner2D reversed(&back1, &back2);
    EXPECT_EQ(reversed.GetPointLocation(Point2D(0.8, 0.2), false), Corner2D::eLocnRight);
    EXPECT_EQ(reversed.GetPointLocation(Point2D(1.2, -0.2), false), Corner2D::eLocnLeft);
}

// --- The edge index of repeated queries ---

struct IndexEditCase {
    std::string name;
    bool bPoints;  // the unit square as a closed point strip, else as lines
    double x, y;   // the point asked
    bool bOriented;
    L before;
    std::function<void(MLineStrip&)> edit;
    L after;
};

class MLineStrip_LocateIndex : public ::testing::TestWithParam<IndexEditCase> {};

// The point is asked until the index answers; after the edit the answer must be the strip's new one, whether the
// index still holds or is dropped.
TEST_P(MLineStrip_LocateIndex, EditsAreSeen)
{
    const IndexEditCase& c = GetParam();
    Polyline s;
    if (c.bPoints)
        s.BuildPoints(UnitSquare(), true);
    else
        s.Build(UnitSquare(), true);
    const Point2D pt(c.x, c.y);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(s->GetPointLocation(pt, c.bOriented, nullptr, 1e-10), c.before);
    ASSERT_TRUE(s->IsLocateIndexed());
    c.edit(*s);
    EXPECT_EQ(s->GetPointLocation(pt, c.bOriented, nullptr, 1e-10), c.after);
    EXPECT_EQ(s->GetPointLocation(pt, c.bOriented, nullptr, 1e-10), c.after);
}

Point2D* ConnectorAt(MLineStrip& s, int i) { return s.GetConnectors().GetAt(s.GetConnectors().FindIndex(i)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, MLineStrip_LocateIndex,
    ::testing::Values(
        IndexEditCase{"MovingAPointThroughItsSetter", false, 2, 0.9, false, kOut,
                      [](MLineStrip& s) { ConnectorAt(s, 2)->Set(3, 1); }, kIn},
        IndexEditCase{"MovingAPointOfAPointStrip", true, 2, 0.9, false, kOut,
                      [](MLineStrip& s) { ConnectorAt(s, 2)->Set(3, 1); }, kIn},
        // Written past the setter; any element made afterwards takes a stamp.
        IndexEditCase{"WritingAPointsFieldsThenMakingAnElement", false, 2, 0.9, false, kOut,
                      [](MLineStrip& s) {
                          ConnectorAt(s, 2)->m_x = 3;
                          const Point2D later(0, 0);
                      },
                      kIn},
        IndexEditCase{"DeletingAConnector", false, 0.8, 0.8, false, kIn,
                      [](MLineStrip& s) { s.DeleteConnector(ConnectorAt(s, 2)); }, kOut},
        IndexEditCase{"ReversingTheStrip", false, 0.5, 0.5, true, kIn, [](MLineStrip& s) { s.Reverse(true); },
                      kOut},
        IndexEditCase{"OpeningAPointStrip", true, 0.5, 0.5, false, kIn,
                      [](MLineStrip& s) { s.SetClosed(eTriFalse); }, kUndef},
        // The top side becomes a half circle bulging up, which the walk answers.
        IndexEditCase{"ReplacingASideByAnArc", false, 0.5, 1.3, false, kOut,
                      [](MLineStrip& s) {
                          auto* arc = new MArc;
                          ASSERT_TRUE(s.ReplaceElement(s.GetAt(s.FindIndex(2)), arc));
                          arc->SetCurv(2.0, false);
                          arc->Init();
                      },
                      kIn}),
    [](const ::testing::TestParamInfo<IndexEditCase>& info) { return info.param.name; });

TEST(MLineStrip_LocateIndex, AnswersAsTheWalkOnTheBoundaryAndItsVertices)
{
    // An L of many short edges, so that the index has bands to sort them into.
    std::vector<Vertex> v;
    for (int i = 0; i < 20; ++i)
        v.push_back({0.1 * i, 0});
    v.push_back({2, 0});
    v.push_back({2, 1});
    v.push_back({1, 1});
    v.push_back({1, 2});
    v.push_back({0, 2});
    Polyline indexed(v, true);
    Polyline walked(v, true);
    const Point2D probes[] = {{0.5, 0.5}, {0.3, 0},      {0.35, 0},       {1.5, 1.5},  {1, 1},  {2, 0.5},
                              {-1, 0},    {0.5, 1e-11},  {0.5, -2e-10},   {1.5, 1},    {0, 2},  {3, 0.5},
                              {0.5, 2.5}, {0.05, 0.05},  {1, 1.5},        {-0.5, 0.5}, {0, 0},  {2, 1}};
    // All queries of the indexed strip first: a point made in between takes a stamp, which keeps the index from
    // being built.
    std::vector<L> answers;
    std::vector<int> at;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Point2D& p : probes) {
            POSITION pos = nullptr;
            answers.push_back(indexed->GetPointLocation(p, false, &pos, 1e-10));
            at.push_back(pos ? indexed->PositionToIndex(pos) : -1);
        }
    }
    EXPECT_TRUE(indexed->IsLocateIndexed());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Point2D& p = probes[i % std::size(probes)];
        SCOPED_TRACE(::testing::Message() << p.m_x << " " << p.m_y);
        POSITION pos = nullptr;
        // A new point for each query: the walked strip never sees itself asked twice unchanged.
        EXPECT_EQ(walked->GetPointLocation(Point2D(p.m_x, p.m_y), false, &pos, 1e-10), answers[i]);
        if (answers[i] == kOn || answers[i] == kAt) {
            EXPECT_EQ(walked->PositionToIndex(pos), at[i]);
        }
    }
    EXPECT_FALSE(walked->IsLocateIndexed());
}

TEST(MLineStrip_LocateIndex, CurvedStripsAndWideVerticesAreWalked)
{
    Polyline dome({{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}}, true);
    const Point2D pt(0.5, 1.3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dome->GetPointLocation(pt, false, nullptr, 1e-10), kIn);
    EXPECT_FALSE(dome->IsLocateIndexed());
    Polyline points;
    points.BuildPoints(UnitSquare(), true);
    const Point2D near(1.001, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points->GetPointLocation(near, false, nullptr, 0.01), kAt);
    EXPECT_FALSE(points->IsLocateIndexed());
}

// Within a batch every strip is located through its index, arcs and the near test of a rounded location included,
// and answers as the walk does: on which element or at which point as well.
TEST(MLineStrip_LocateBatch, AnswersAsTheWalkForArcsPolygonsAndNearPoints)
{
    for (const Shape shape : {Shape::Square, Shape::Dome, Shape::DomeCw, Shape::Dent, Shape::SquareZero,
                              Shape::PointSquare}) {
        Polyline batched;
        Polyline walked;
        Make(shape, batched);
        Make(shape, walked);
        std::vector<Point2D> probes = {{0.5, 1.5}, {0.5, 1.0}, {0.5, 0.5}, {0.5, 1.25}, {1.0, 1.0}, {0.0, 1.0},
                                       {0.5, 0.5 + 1e-11}, {0.5, 1.5 + 2e-4}, {0.15, 1.0 + 1e-4}};
        for (double x = -0.5; x <= 1.5; x += 0.125)
            for (double y = -0.5; y <= 2.0; y += 0.125)
                probes.emplace_back(x, y);
        for (const double dRounding : {MLineStrip::kLocateTol, 1e-3}) {
            std::vector<L> answers;
            std::vector<int> at;
            {
                const MLineStrip::LocateBatch batch(*batched);
                for (const Point2D& p : probes) {
                    POSITION pos = nullptr;
                    answers.push_back(dRounding > MLineStrip::kLocateTol
                                          ? batched->GetPointLocationRounded(p, false, dRounding)
                                          : batched->GetPointLocation(p, false, &pos, MLineStrip::kLocateTol));
                    at.push_back(pos ? batched->PositionToIndex(pos) : -1);
                    // A near point is told by the elements' bands before any location.
                    if (dRounding == MLineStrip::kLocateTol) {
                        EXPECT_TRUE(batched->IsLocateIndexed());
                    }
                }
            }
            for (std::size_t i = 0; i < probes.size(); ++i) {
                const Point2D& p = probes[i];
                SCOPED_TRACE(::testing::Message() << static_cast<int>(shape) << ": " << p.m_x << " " << p.m_y
                                                  << ", rounding " << dRounding);
                POSITION pos = nullptr;
                const Point2D fresh(p.m_x, p.m_y);
                const L e = dRounding > MLineStrip::kLocateTol
                                ? walked->GetPointLocationRounded(fresh, false, dRounding)
                                : walked->GetPointLocation(fresh, false, &pos, MLineStrip::kLocateTol);
                EXPECT_EQ(e, answers[i]);
                if (dRounding == MLineStrip::kLocateTol && (e == kOn || e == kAt)) {
                    EXPECT_EQ(walked->PositionToIndex(pos), at[i]);
                }
            }
            EXPECT_FALSE(walked->IsLocateIndexed());
        }
    }
}

// Within a batch the near test of a rounded location passes over the elements whose boxes lie beyond the rounding
// of the point: it answers as the walk, which measures every element, at the corners and sides, within and just
// beyond the rounding of them, on loops turned and far from the origin, arcs among them.
TEST(MLineStrip_LocateBatch, NearTestAnswersAsTheWalkBesideCornersAndSides)
{
    const std::vector<Vertex> quad = {{0, 0}, {1, 0}, {1.2, 0.7}, {1.2, 0.7 + 1e-6}, {-0.3, 1}};
    const std::vector<Vertex> dome = {{0, 0}, {1, 0}, {1, 1}, {0, 1, 2.0}};
    const std::vector<Vertex> dent = {{0, 0}, {1, 0}, {1, 1}, {0, 1, -2.0}};
    int nNear = 0;
    int nApart = 0;
    for (const auto* pShape : {&quad, &dome, &dent}) {
        for (const TurnedPlacement& at : {TurnedPlacement{1.0, 0.0, 0.0, 0.0}, TurnedPlacement{1.0, 0.5, 0.0, 0.0},
                                          TurnedPlacement{3.0, SeededRandom::kPi / 4, 1e3, -2e3},
                                          TurnedPlacement{1.0, 1.0, -1e6, 1e6}}) {
            std::vector<Vertex> turned;
            for (const Vertex& v : *pShape) {
                const Point2D p = at.At(v.x, v.y);
                turned.push_back({p.m_x, p.m_y, v.k / at.dSize});
            }
            Polyline batched(turned, true);
            Polyline walked(turned, true);
            // Roundings the bands take and, at the far loop, the largest they take there.
            for (const double dRounding : {1e-9, 1e-7, 1e3 * MLine::GetCrossingTolerance(at.Magnitude(2.0))}) {
                std::vector<Point2D> probes;
                const std::size_t n = turned.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const Point2D a(turned[i].x, turned[i].y);
                    const Point2D b(turned[(i + 1) % n].x, turned[(i + 1) % n].y);
                    const double dLength = a.Dist(&b);
                    const double ux = (b.m_x - a.m_x) / dLength;
                    const double uy = (b.m_y - a.m_y) / dLength;
                    for (const double d : {0.0, 0.5, 1.0 - 1e-6, 1.0, 1.0 + 1e-6, 2.0, 1e3}) {
                        const double r = d * dRounding;
                        for (const Point2D& base : {a, b, Point2D(0.5 * (a.m_x + b.m_x), 0.5 * (a.m_y + b.m_y))}) {
                            // Across the side both ways, along it beyond its ends, and aslant from a corner.
                            for (const auto& [dx, dy] : {std::pair{-uy, ux}, std::pair{uy, -ux}, std::pair{ux, uy},
                                                         std::pair{-ux, -uy}, std::pair{(ux - uy) * M_SQRT1_2,
                                                                                        (uy + ux) * M_SQRT1_2}})
                                probes.emplace_back(base.m_x + r * dx, base.m_y + r * dy);
                        }
                    }
                }
                std::vector<L> answers;
                {
                    const MLineStrip::LocateBatch batch(*batched);
                    for (const Point2D& p : probes)
                        answers.push_back(batched->GetPointLocationRounded(p, true, dRounding));
                }
                for (std::size_t i = 0; i < probes.size(); ++i) {
                    SCOPED_TRACE(::testing::Message() << std::setprecision(17) << at.Describe() << ", rounding "
                                                      << dRounding << ": " << probes[i].m_x << " " << probes[i].m_y);
                    const Point2D fresh(probes[i].m_x, probes[i].m_y);
                    EXPECT_EQ(walked->GetPointLocationRounded(fresh, true, dRounding), answers[i]);
                    (answers[i] == MLineStrip::eLocnOnElement ? nNear : nApart) += 1;
                }
            }
        }
    }
    // The table reaches both sides of the rounding.
    EXPECT_GT(nNear, 100);
    EXPECT_GT(nApart, 100);
}

// The index a batch builds goes with the batch: asked again after it, the strip is walked until it is asked twice
// unchanged, as before any batch.
TEST(MLineStrip_LocateBatch, LeavesNoIndexBehind)
{
    Polyline square;
    Make(Shape::Square, square);
    const Point2D inside(0.5, 0.5);
    {
        const MLineStrip::LocateBatch batch(*square);
        EXPECT_EQ(square->GetPointLocation(inside, false, nullptr, MLineStrip::kLocateTol), kIn);
        EXPECT_TRUE(square->IsLocateIndexed());
    }
    EXPECT_EQ(square->GetPointLocation(inside, false, nullptr, MLineStrip::kLocateTol), kIn);
    EXPECT_FALSE(square->IsLocateIndexed());
    EXPECT_EQ(square->GetPointLocation(inside, false, nullptr, MLineStrip::kLocateTol), kIn);
    EXPECT_TRUE(square->IsLocateIndexed());
}

}  // namespace
}  // namespace ZQ::test
