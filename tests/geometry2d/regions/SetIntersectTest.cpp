#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"

namespace ZQ::test {
namespace {

// What a set holds, in order: for a point place its point twice, for a line place its ends.
struct Piece {
    unsigned char dim;
    double x0, y0, x1, y1;
};

std::vector<Piece> PiecesOf(const Set1D& set)
{
    std::vector<Piece> pieces;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place* pPlace = set.GetNext(pos);
        if (const Place0D* pPoint = Place0D::Get0D(pPlace)) {
            pieces.push_back({Place::eDimPoint, pPoint->P().m_x, pPoint->P().m_y, pPoint->P().m_x, pPoint->P().m_y});
        } else if (const Place1D* pLine = Place1D::Get1D(pPlace)) {
            const MLine& line = pLine->Ln();
            pieces.push_back({Place::eDimLine, line.GetP()->m_x, line.GetP()->m_y, line.GetQ()->m_x, line.GetQ()->m_y});
        }
    }
    return pieces;
}

void ExpectPieces(const Set1D& set, const std::vector<Piece>& expected)
{
    const std::vector<Piece> pieces = PiecesOf(set);
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].dim, expected[i].dim);
        EXPECT_NEAR(pieces[i].x0, expected[i].x0, 1e-12);
        EXPECT_NEAR(pieces[i].y0, expected[i].y0, 1e-12);
        EXPECT_NEAR(pieces[i].x1, expected[i].x1, 1e-12);
        EXPECT_NEAR(pieces[i].y1, expected[i].y1, 1e-12);
    }
}

struct CalcCase {
    const char* name;
    double x0, y0, x1, y1;  // the other segment; this one runs (0,0)-(10,0)
    std::vector<Piece> expected;
};

class MLine_CalcIntersection : public ::testing::TestWithParam<CalcCase> {};

TEST_P(MLine_CalcIntersection, AppendsTheCrossingOrTheOverlapAsNewPlaces)
{
    const CalcCase& c = GetParam();
    Point2D p(0, 0), q(10, 0), op(c.x0, c.y0), oq(c.x1, c.y1);
    MLine line(&p, &q);
    MLine other(&op, &oq);
    Set1D set;
    EXPECT_EQ(line.CalcIntersection(other, set), !c.expected.empty());
    ExpectPieces(set, c.expected);
    // The set's places are new: the caller's elements are neither shared nor moved.
    EXPECT_EQ(line.GetP(), &p);
    EXPECT_EQ(q.m_x, 10);
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Elemt* pElem = set.GetNext(pos)->GetElem();
        EXPECT_NE(pElem, static_cast<Elemt*>(&line));
        EXPECT_NE(pElem, static_cast<Elemt*>(&p));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MLine_CalcIntersection,
    ::testing::Values(
        CalcCase{"CrossingAtMidpoints", 5, -5, 5, 5, {{Place::eDimPoint, 5, 0, 5, 0}}},
        CalcCase{"CrossingOblique", 2, -1, 4, 1, {{Place::eDimPoint, 3, 0, 3, 0}}},
        CalcCase{"TJunctionAtOthersEnd", 5, 0, 5, 5, {}},
        CalcCase{"CrossingAtThisEnd", 0, -5, 0, 5, {}},
        CalcCase{"MissingOther", 5, 1, 5, 5, {}},
        CalcCase{"BeyondThisEnd", 20, -5, 20, 5, {}},
        CalcCase{"ParallelDistinct", 0, 1, 10, 1, {}},
        CalcCase{"ZeroLengthOther", 5, 0, 5, 0, {}},
        CalcCase{"CollinearOverlap", 5, 0, 15, 0, {{Place::eDimLine, 5, 0, 10, 0}}},
        CalcCase{"CollinearOppositeOverlap", 15, 0, 5, 0, {{Place::eDimLine, 5, 0, 10, 0}}},
        CalcCase{"CollinearCovering", -5, 0, 20, 0, {{Place::eDimLine, 0, 0, 10, 0}}},
        CalcCase{"CollinearInside", 2, 0, 4, 0, {{Place::eDimLine, 2, 0, 4, 0}}},
        CalcCase{"CollinearDisjoint", 12, 0, 20, 0, {}},
        // A single shared point is a zero-length overlap there.
        CalcCase{"CollinearTouchingEnds", 10, 0, 20, 0, {{Place::eDimLine, 10, 0, 10, 0}}},
        CalcCase{"CollinearTouchingStart", -3, 0, 0, 0, {{Place::eDimLine, 0, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<CalcCase>& info) { return info.param.name; });

// Two diagonals of a square 2s wide at (o, o) cross in its middle, at every size and place: the crossing point,
// rounded at those coordinates, still counts as inside the other diagonal.
TEST(MLine_CalcIntersectionAtScale, DiagonalsCrossInTheMiddleAtEverySizeAndPlace)
{
    struct Placement {
        double s, o;
    };
    for (const Placement& c : {Placement{1, 0}, Placement{1e-6, 0}, Placement{1e7, 0}, Placement{1e9, 0},
                               Placement{1e10, 0}, Placement{1e13, 0}, Placement{1e100, 0}, Placement{1, 1e6},
                               Placement{1, 1e9}, Placement{1, 1e12}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.s << " offset " << c.o);
        Point2D p(c.o, c.o), q(c.o + 2 * c.s, c.o + 2 * c.s), op(c.o, c.o + 2 * c.s), oq(c.o + 2 * c.s, c.o);
        MLine line(&p, &q);
        MLine other(&op, &oq);
        Set1D set;
        ASSERT_TRUE(line.CalcIntersection(other, set));
        const std::vector<Piece> pieces = PiecesOf(set);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].dim, Place::eDimPoint);
        const double dRounding = 1e-12 * (c.s + c.o);
        EXPECT_NEAR(pieces[0].x0, c.o + c.s, dRounding);
        EXPECT_NEAR(pieces[0].y0, c.o + c.s, dRounding);
    }
}

TEST(MLine_CalcIntersectionDegenerate, ZeroLengthElementAnswersFalse)
{
    Point2D p(5, 0), op(0, 0), oq(10, 0);
    MLine point(&p, &p);
    MLine other(&op, &oq);
    Set1D set;
    EXPECT_FALSE(point.CalcIntersection(other, set));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(MLine_GetCollinearIntersection, LeavesThePlaceAloneWithoutAnOverlap)
{
    Point2D p(0, 0), q(10, 0), op(12, 0), oq(20, 0);
    MLine line(&p, &q);
    MLine other(&op, &oq);
    Place1D place(0, 1, 1, 2, 2);
    EXPECT_FALSE(line.GetCollinearIntersection(other, place));
    EXPECT_EQ(place.Ln().GetP()->m_x, 1);
    EXPECT_EQ(place.Ln().GetQ()->m_y, 2);

    Place1D empty;
    op.Set(5, 0);
    EXPECT_FALSE(line.GetCollinearIntersection(other, empty));
    EXPECT_TRUE(line.GetCollinearIntersection(other, place));
    EXPECT_EQ(place.Ln().GetP()->m_x, 5);
    EXPECT_EQ(place.Ln().GetQ()->m_x, 10);
}

TEST(Set1D_AddIntersection, TwoLinePlacesIntersectThroughTheLines)
{
    Point2D p(0, 0), q(10, 0), op(5, -5), oq(5, 5);
    MLine line(&p, &q);
    MLine other(&op, &oq);
    Set1D lines;
    lines.AddLine(&line);
    lines.AddLine(&other);
    Set1D set;
    set.AddIntersection(lines.GetHead(), lines.GetTail());
    ExpectPieces(set, {{Place::eDimPoint, 5, 0, 5, 0}});

    Place1D bare;
    set.AddIntersection(lines.GetHead(), &bare);
    EXPECT_EQ(set.GetCount(), 1);
}

// The caller's square (0,0)-(10,10): four sides on shared corners, as line places of a set.
struct Set1D_IntersectSet : ::testing::Test {
    Point2D corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    MLine sides[4] = {{&corners[0], &corners[1]},
                      {&corners[1], &corners[2]},
                      {&corners[2], &corners[3]},
                      {&corners[3], &corners[0]}};
    Set1D square;
    void SetUp() override
    {
        for (MLine& side : sides)
            square.AddLine(&side);
    }
};

TEST_F(Set1D_IntersectSet, ASegmentAcrossASquareMeetsItsSidesTwice)
{
    Point2D p(-5, 5), q(15, 5);
    MLine across(&p, &q);
    Set1D cut;
    cut.AddLine(&across);
    EXPECT_TRUE(square.Intersect(cut));
    ExpectPieces(square, {{Place::eDimPoint, 10, 5, 10, 5}, {Place::eDimPoint, 0, 5, 0, 5}});
    // The caller's set and its line are left as they were.
    EXPECT_EQ(cut.GetCount(), 1);
    EXPECT_EQ(across.GetQ(), &q);
}

TEST_F(Set1D_IntersectSet, ACollinearOverlapKeepsTheSharedStretch)
{
    Point2D p(5, 0), q(20, 0);
    MLine along(&p, &q);
    Set1D other;
    other.AddLine(&along);
    other.AddPoint(&p);
    EXPECT_TRUE(square.Intersect(other));
    // The point place at (5,0) lies inside the bottom side; the overlap's end there is welded to it.
    ExpectPieces(square, {{Place::eDimLine, 5, 0, 10, 0}, {Place::eDimPoint, 5, 0, 5, 0}});
    EXPECT_TRUE(square.IsValidEx());
}

TEST_F(Set1D_IntersectSet, DisjointSetsLeaveNothing)
{
    Point2D p(20, 0), q(20, 10);
    MLine apart(&p, &q);
    Set1D other;
    other.AddLine(&apart);
    EXPECT_FALSE(square.Intersect(other));
    EXPECT_TRUE(square.IsEmpty());
}

TEST_F(Set1D_IntersectSet, WithItselfEachSideOverlapsOnlyItself)
{
    // Neighbouring sides meet at their ends, which do not count; each side covers itself whole.
    EXPECT_TRUE(square.Intersect(square));
    ExpectPieces(square, {{Place::eDimLine, 0, 0, 10, 0},
                          {Place::eDimLine, 10, 0, 10, 10},
                          {Place::eDimLine, 10, 10, 0, 10},
                          {Place::eDimLine, 0, 10, 0, 0}});
    for (POSITION pos = square.GetHeadPosition(); pos;)
        for (MLine& side : sides)
            EXPECT_NE(square.GetNext(pos)->GetElem(), static_cast<Elemt*>(&side));
}

// Only places within each other's reach are compared: the reach of an arc is its bulge, not its chord, and a side
// of no height reaches a point that lies on it.
TEST(Set1D_IntersectReach, ALineMeetsAnArcWhereItBulgesBeyondItsChord)
{
    Point2D p(0, 0), q(10, 0);
    MArc arc(&p, &q);
    // A radius of 6.25 over the chord of 10: the arc rises 2.5 above it.
    ASSERT_TRUE(arc.SetCurv(-0.16, false));
    ASSERT_NEAR(arc.GetMaxVal(1, nullptr), 2.5, 1e-12);
    Set1D set;
    set.AddLine(&arc);
    Point2D a(-1, 2), b(11, 2);
    MLine across(&a, &b);
    Set1D other;
    other.AddLine(&across);
    ASSERT_TRUE(set.Intersect(other));
    std::vector<Piece> pieces = PiecesOf(set);
    ASSERT_EQ(pieces.size(), 2u);
    if (pieces[0].x0 > pieces[1].x0)
        std::swap(pieces[0], pieces[1]);
    EXPECT_NEAR(pieces[0].x0, 5 - std::sqrt(6.0), 1e-9);
    EXPECT_NEAR(pieces[1].x0, 5 + std::sqrt(6.0), 1e-9);
    EXPECT_NEAR(pieces[0].y0, 2, 1e-9);
    EXPECT_NEAR(pieces[1].y0, 2, 1e-9);
}

TEST_F(Set1D_IntersectSet, APointOnASideMeetsItAndOneBesideItDoesNot)
{
    Point2D on(4, 0), beside(4, -1e-6);
    Set1D points;
    points.AddPoint(&on);
    points.AddPoint(&beside);
    EXPECT_TRUE(square.Intersect(points));
    ExpectPieces(square, {{Place::eDimPoint, 4, 0, 4, 0}});
}

}  // namespace
}  // namespace ZQ::test
