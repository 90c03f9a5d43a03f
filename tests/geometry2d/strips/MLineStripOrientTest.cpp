/*
 * Checks how a strip finds its orientation from its total turning: a loop run counterclockwise
 * totals z2Pi and gives eTriTrue, a clockwise one -z2Pi and eTriFalse. A table of closed loops
 * runs through one parameterised body, and single tests then cover failing loops, edits after a
 * query and open strips. The rest looks at the parts of that sum, the angles at single vertices,
 * and at the spikes and zero-length pieces that need special handling there.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/S1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// A closed loop with its expected results. The third number of a vertex is the curvature of the
// element ending there, not of the one leaving it: {0, 1, -1} in DentedSquare bends the side from
// (1, 1) to (0, 1).
struct TurnCase {
    std::string name;
    std::vector<Vertex> vertices;
    double kClose;     // curvature of the closing element
    ETri orientation;
    // Signed sum of corner turns and arc sweeps. HalfDisc: the arc sweeps half a turn and the
    // corners at its two ends add a quarter each, which makes z2Pi.
    double total;      // GetAngleChange
    // Independent of the orientation: a loop with a cusp or spike still totals a full turn but is
    // not valid.
    bool bValid;       // IsValidGeometry
};

// The plain TESTs below share this suite name but not the class; gtest lists the parameterised
// runs under the prefix Cases, which keeps them apart.
class MLineStrip_Orientation : public ::testing::TestWithParam<TurnCase> {};

TEST_P(MLineStrip_Orientation, TotalTurningGivesTheOrientation)
{
    const TurnCase& c = GetParam();
    Polyline s(c.vertices, true, c.kClose);
    EXPECT_NEAR(s->GetAngleChange(), c.total, 1e-9);
    EXPECT_EQ(s->GetOrientation(), c.orientation);
    // Read after GetOrientation, as it checks what that query stored.
    EXPECT_EQ(s->GetCachedOrientation(), c.orientation);
    EXPECT_EQ(s->IsValidGeometry(), c.bValid);
}

// In DentedSquare the arc sweeps -60 degrees and the corners at its ends turn 120 each, so with
// the two right angles the sum is 360. In CuspedSquare the arc sweeps -180, so both cusps have to
// count as +180. The case names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MLineStrip_Orientation,
    ::testing::Values(TurnCase{"SquareCcw", UnitSquare(), 0, eTriTrue, z2Pi, true},
                      TurnCase{"SquareCw", UnitSquareCw(), 0, eTriFalse, -z2Pi, true},
                      TurnCase{"Triangle", {{0, 0}, {4, 0}, {0, 3}}, 0, eTriTrue, z2Pi, true},
                      // A half disc: a straight line and an arc back.
                      TurnCase{"HalfDisc", {{-1, 0}, {1, 0}}, 1, eTriTrue, z2Pi, true},
                      TurnCase{"HalfDiscCw", {{1, 0}, {-1, 0}}, -1, eTriFalse, -z2Pi, true},
                      TurnCase{"DomeArcsOnly", {{0, 0}, {1, 0, 0.5}, {1, 1, 0.5}}, 0.5, eTriTrue, z2Pi, true},
                      TurnCase{"DentedSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1, -1}}, 0, eTriTrue, z2Pi, true},
                      // A half circle dented in leaves the sides along their own tangents: a cusp at each end.
                      TurnCase{"CuspedSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1, -2}}, 0, eTriTrue, z2Pi, false},
                      // A spike: out along the bottom and straight back.
                      TurnCase{"SquareWithASpike", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, eTriTrue,
                               z2Pi, false}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

// The two lobes turn opposite ways: -135, -135, +135 and +135 degrees add up to 0, which fits
// neither direction, so the query throws.
TEST(MLineStrip_Orientation, FigureEightIsASelfIntersectingLoop)
{
    Polyline s({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true);
    const auto e = CatchThrown([&s] { s->GetOrientation(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_eType, GeometryException::eTypeImpossibleGeometry);
    EXPECT_EQ(e->GetMessage(), CString("self intersecting loop"));
    EXPECT_EQ(e->m_sClassName, CString("MLineStrip"));
    EXPECT_EQ(e->m_sFunctionName, CString("GetOrientation()"));
    EXPECT_EQ(s->GetCachedOrientation(), eTriUndef);
    // The validity check answers false for the same loop and lets no exception out.
    EXPECT_FALSE(s->IsValidGeometry());
}

TEST(MLineStrip_Orientation, EditsAfterTheQueryAreSeen)
{
    Polyline s(UnitSquare(), true);
    // Fills the cache, so that the query after the edit has an outdated answer to reject.
    ASSERT_EQ(s->GetOrientation(), eTriTrue);
    // Mirror the square in place: it now runs clockwise, though nobody told the strip.
    for (POSITION pos = s->GetConnectors().GetHeadPosition(); pos;) {
        Point2D* p = s->GetConnectors().GetNext(pos);
        p->m_x = -p->m_x;
    }
    EXPECT_EQ(s->GetOrientation(), eTriFalse);
    // The point is the middle of the mirrored square, yet it counts as outside because the loop
    // runs clockwise.
    EXPECT_EQ(s->GetPointLocation(Point2D(-0.5, 0.5), true, nullptr, 1e-10), MLineStrip::eLocnOutside);
    // A reversal keeps an orientation that holds, flipped.
    s->Reverse(true);
    // Read before the next GetOrientation, to show that the reversal itself flipped the value.
    EXPECT_EQ(s->GetCachedOrientation(), eTriTrue);
    EXPECT_EQ(s->GetOrientation(), eTriTrue);
    // The same through the points' setters.
    Polyline t(UnitSquare(), true);
    ASSERT_EQ(t->GetOrientation(), eTriTrue);
    for (POSITION pos = t->GetConnectors().GetHeadPosition(); pos;) {
        Point2D* p = t->GetConnectors().GetNext(pos);
        p->Set(p->m_x, -p->m_y);
    }
    EXPECT_EQ(t->GetOrientation(), eTriFalse);
}

// The result tells whether the loop had to be reversed, so a second call finds nothing to do and
// returns false.
TEST(MLineStrip_Orientation, CheckOrientationTurnsAClockwiseLoop)
{
    Polyline s(UnitSquareCw(), true);
    EXPECT_TRUE(s->CheckOrientation());
    EXPECT_EQ(s->GetOrientation(), eTriTrue);
    EXPECT_FALSE(s->CheckOrientation());
}

TEST(MLineStrip_Orientation, OpenStripIsMeasuredClosedAndLeftAsItWas)
{
    Polyline s({{0, 0}, {1, 0}, {1, 1}}, false);
    // Stamps of the elements and then of the points, gathered in the same order before and after
    // the query, so the two lists compare entry by entry.
    std::vector<DWORD> before;
    for (POSITION pos = s->GetHeadPosition(); pos;)
        before.push_back(s->GetNext(pos)->GetTimeModified());
    for (POSITION pos = s->GetConnectors().GetHeadPosition(); pos;)
        before.push_back(s->GetConnectors().GetNext(pos)->GetTimeModified());
    EXPECT_EQ(s->GetOrientation(), eTriTrue);
    std::vector<DWORD> after;
    for (POSITION pos = s->GetHeadPosition(); pos;)
        after.push_back(s->GetNext(pos)->GetTimeModified());
    for (POSITION pos = s->GetConnectors().GetHeadPosition(); pos;)
        after.push_back(s->GetConnectors().GetNext(pos)->GetTimeModified());
    EXPECT_EQ(after, before) << "nothing is stamped as modified";
    // Three points and two elements: a closing line left behind by the measurement would make it
    // three.
    EXPECT_EQ(s->GetElementCount(), 2);
    EXPECT_EQ(s->GetConnectorCount(), 3);
    EXPECT_FALSE(s->IsClosed());
    // An open point strip too.
    Polyline points;
    points.BuildPoints({{0, 0}, {0, 1}, {1, 1}}, false);
    EXPECT_EQ(points->GetOrientation(), eTriFalse);
    EXPECT_TRUE(points->IsPointStrip(false));
    EXPECT_EQ(points->GetClosedState(), eTriFalse);
    Polyline one;
    one.BuildPoints({{0, 0}}, true);
    // A single point has no turning, so there is no orientation to report.
    EXPECT_EQ(one->GetOrientation(), eTriUndef);
}

TEST(MLineStrip_TurningAngles, AnglesAtVerticesAndConnectors)
{
    Polyline square(UnitSquare(), true);
    EXPECT_NEAR(square->GetAngleAt(square->GetHeadPosition(), true), zHalfPi, 1e-12);
    EXPECT_NEAR(square->GetAngleAt(square->GetHeadPosition(), false), zHalfPi, 1e-12);
    Polyline open({{0, 0}, {1, 0}, {1, 1}}, false);
    // No element before the head of an open strip.
    EXPECT_EQ(open->GetAngleAt(open->GetHeadPosition(), true), 0.0);
    // With the third argument a missing angle comes back as 1e307, which can't be mistaken for the
    // 0 of a straight run.
    EXPECT_EQ(open->GetAngleAt(open->GetHeadPosition(), true, true), 1e307);
    EXPECT_EQ(open->GetAngle(open->GetConnectors().GetHeadPosition(), true), 1e307);
    EXPECT_NEAR(open->GetAngle(open->GetConnectors().FindIndex(1), true), zHalfPi, 1e-12);
    // The last connector of an open strip starts no element.
    EXPECT_EQ(open->GetAngle(open->GetConnectors().GetTailPosition(), true), 1e307);
    // A right turn is negative with the corner, the bare angle between the tangents without it.
    Polyline cw(UnitSquareCw(), true);
    EXPECT_NEAR(cw->GetAngleAt(cw->FindIndex(1), true), -zHalfPi, 1e-12);
    EXPECT_NEAR(cw->GetAngleAt(cw->FindIndex(1), false), zHalfPi, 1e-12);
    // A point strip turns at its connectors.
    Polyline points;
    points.BuildPoints(UnitSquareCw(), true);
    EXPECT_NEAR(points->GetAngleAt(points->GetConnectors().GetHeadPosition(), true), -zHalfPi, 1e-12);
    // Zero-length elements are stepped over.
    Polyline zero({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    // Element 1 is the zero-length one; the turn is taken between its neighbours, from the bottom
    // side to the right one.
    EXPECT_NEAR(zero->GetAngleAt(zero->FindIndex(1), true), zHalfPi, 1e-12);
    // The corner at the doubled point must enter the sum once, though two elements start there.
    EXPECT_NEAR(zero->GetAngleChange(), z2Pi, 1e-12);
    EXPECT_FALSE(zero->IsValidGeometry());
}

TEST(MLineStrip_TurningAngles, CornerAtAPosition)
{
    Polyline square(UnitSquare(), true);
    Corner2D corner;
    square->GetCorner(square->GetHeadPosition(), corner);
    // On a closed strip the head's corner wraps round, with the tail as its first side.
    EXPECT_EQ(corner.m_pFirst, square->GetTail());
    EXPECT_EQ(corner.m_pSecond, square->GetHead());
    Polyline points;
    points.BuildPoints(UnitSquare(), true);
    Corner2D own;
    points->GetCorner(points->GetConnectors().GetHeadPosition(), own);
    // A point strip has no elements to refer to, so the corner is checked by its points: the
    // previous one, the one asked for and the next.
    EXPECT_POINT_NEAR(*own.GetPoint(0), 0, 1, 0);
    EXPECT_POINT_NEAR(*own.GetPoint(1), 0, 0, 0);
    EXPECT_POINT_NEAR(*own.GetPoint(2), 1, 0, 0);
}

TEST(MLineStrip_TurningAngles, SpikeIsSettledWhereItsSidesPart)
{
    // Out and straight back along the bottom side: the spike's sides part at (1, 0) with a left turn.
    Polyline s({{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    // The tip at (2, 0) is an exact reversal, which by itself could be a left or a right half
    // turn.
    EXPECT_EQ(s->GetAngleAt(s->FindIndex(2), true), MLineStrip::kUnsettledReversal);
    // Taken as left, the tip gives 180 - 90 + 3 * 90 = 360 degrees; taken as right it would give 0
    // and no orientation.
    EXPECT_EQ(s->GetOrientation(), eTriTrue);
    POSITION back = nullptr;
    POSITION ahead = nullptr;
    EXPECT_TRUE(s->FindBifurcation(s->FindIndex(2), back, ahead));
}

TEST(MLineStrip_Validity, ZeroLinesAndRepeatedPoints)
{
    Polyline s({{0, 0}, {1, 0}, {1, 0}, {1, 1}}, true);
    EXPECT_EQ(s->FindZeroLine(), s->FindIndex(1));
    Polyline points;
    points.BuildPoints({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, true);
    // The closing line from the last point to the equal first one has no length, and for a point
    // strip the result is a connector's position. Opening the strip removes that line and with it
    // the finding.
    EXPECT_EQ(points->FindZeroLine(), points->GetConnectors().GetHeadPosition());
    points->SetClosed(eTriFalse);
    EXPECT_EQ(points->FindZeroLine(), nullptr);
    EXPECT_TRUE(points->IsValidGeometry());
    // Doubling back makes a closed loop invalid, but not an open strip.
    Polyline open({{0, 0}, {1, 0}, {2, 0}, {1, 0}}, false);
    EXPECT_TRUE(open->IsValidGeometry());
}

}  // namespace
}  // namespace ZQ::test
