#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/RangeEx.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

// A caller's segment (0,0)-(10,0) with its own ends, and a caller's point at its middle; the set only refers
// to them, so the sanitizer sees a double free if a set ever frees them.
struct Set1DFixture : ::testing::Test {
    Point2D p{0, 0};
    Point2D q{10, 0};
    MLine line{&p, &q};
    Point2D mid{5, 0};
};

using Set_Elements = Set1DFixture;

TEST_F(Set_Elements, PlacesReferToTheCallersElementsWhichOutliveTheSet)
{
    {
        Set1D set;
        CPtrList points;
        points.AddTail(&mid);
        points.AddTail(&p);
        CPtrList lines;
        lines.AddTail(&line);
        set.AddElements(Place::eDimPoint, points);
        set.AddElements(Place::eDimLine, lines);
        set.AddElements(Place::eDimArea, lines);
        ASSERT_EQ(set.GetCount(), 3);
        EXPECT_EQ(set.GetAt(set.GetHeadPosition())->GetElem(), &mid);
        EXPECT_EQ(set.GetTail()->GetElem(), &line);
        set.Clear();
        set.AddLine(&line);
        set.AddPoint(&q);
        set.AddLine(nullptr);
        set.AddPoint(nullptr);
        EXPECT_EQ(set.GetCount(), 2);
    }
    EXPECT_EQ(line.GetP(), &p);
    EXPECT_DOUBLE_EQ(q.m_x, 10);
}

TEST_F(Set_Elements, CountsAndFindsPlacesByDimension)
{
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&mid);
    set.AddPoint(&q);
    set.AddTail(new Place1D(eLineElemStraight, 0, 1, 10, 1));

    EXPECT_EQ(set.GetPlaceCount(Place::eDimPoint), 2);
    EXPECT_EQ(set.GetPlaceCount(Place::eDimLine), 2);
    EXPECT_EQ(set.GetPlaceCount(Place::eDimArea), 0);

    // A line place holds only its interior: its ends are found as point places or not at all.
    Point2D atP(0, 0);
    EXPECT_EQ(set.FindPlaceGeom(atP, Place::eDimLine), nullptr);
    EXPECT_EQ(set.FindPlaceGeom(atP, Place::eDimArea), nullptr);
    Point2D atQ(10, 0);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atQ, Place::eDimArea))->GetElem(), &q);
    // Any dimension above lines takes the first place that contains the point, here the line before the point.
    Point2D atMid(5, 0);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atMid, Place::eDimArea))->GetElem(), &line);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atMid, Place::eDimPoint))->GetElem(), &mid);
    Point2D onUpper(3, 1);
    EXPECT_EQ(set.FindPlaceGeom(onUpper, Place::eDimLine), set.GetTailPosition());
}

using Set_Data = Set1DFixture;

TEST_F(Set_Data, PushSavesAndClearsTheWordsPopRestoresThem)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddLine(&line);
    set.AddPoint(&q);
    p.SetData(7);
    q.SetData(9);
    line.SetData(11);

    const Set::DataWords words = set.PushData(Place::eDimPoint, true);
    EXPECT_EQ(words, (Set::DataWords{7, 9}));
    EXPECT_EQ(p.GetData(), 0u);
    EXPECT_EQ(q.GetData(), 0u);
    EXPECT_EQ(line.GetData(), 11u);
    EXPECT_TRUE(set.PushData(Place::eDimArea, true).empty());

    EXPECT_TRUE(set.PopData(Place::eDimPoint, words));
    EXPECT_EQ(p.GetData(), 7u);
    EXPECT_EQ(q.GetData(), 9u);
}

TEST_F(Set_Data, PopOfAListOfAnotherLengthChangesNothing)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddPoint(&q);
    p.SetData(1);
    q.SetData(2);
    EXPECT_FALSE(set.PopData(Place::eDimPoint, {5}));
    EXPECT_FALSE(set.PopData(Place::eDimPoint, {5, 6, 7}));
    EXPECT_FALSE(set.PopData(Place::eDimArea, {}));
    EXPECT_EQ(p.GetData(), 1u);
    EXPECT_EQ(q.GetData(), 2u);
}

using Set1D_Intersect = Set1DFixture;

TEST_F(Set1D_Intersect, KeepsNewCopiesOfThePointsIncidentWithThePlace)
{
    Point2D off(5, 1);
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&mid);
    set.AddPoint(&off);
    set.AddPoint(&p);

    Place0D cut(&mid);
    set.Intersect(&cut);
    // The line holds the point inside it, the point place at the same spot is the same; the others go.
    ASSERT_EQ(set.GetCount(), 2);
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place0D* pPoint = Place0D::Get0D(set.GetNext(pos));
        ASSERT_NE(pPoint, nullptr);
        EXPECT_NE(pPoint->Pt(), &mid);
        EXPECT_TRUE(pPoint->P().IsSame(&mid, Place::kTolerance));
    }
}

TEST_F(Set1D_Intersect, LinePlaceAtAPointOutsideItsInteriorLeavesNothing)
{
    Set1D set;
    set.AddLine(&line);
    Place0D atEnd(&q);
    set.Intersect(&atEnd);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Set1D_Subtract, APointIsConsumedOnlyByAPointPlaceAtTheSameSpot)
{
    Point2D a(1, 1);
    Point2D same(1, 1 + 5e-11);
    Point2D other(2, 1);
    Set1D set;
    Place0D place(&a);
    Place0D onIt(&same);
    Place0D elsewhere(&other);
    EXPECT_FALSE(set.SubtractSubPlace(&place, &onIt));
    EXPECT_TRUE(set.SubtractSubPlace(&place, &elsewhere));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Set1D_Subtract, APointInsideALineBreaksItIntoTwoPlacesSharingThePoint)
{
    Set1D set;
    auto* pLine = new Place1D(eLineElemStraight, 0, 0, 10, 0);
    set.AddTail(pLine);
    Point2D inside(4, 0);
    Place0D cut(&inside);

    EXPECT_TRUE(set.SubtractSubPlace(pLine, &cut));
    ASSERT_EQ(set.GetCount(), 2);
    Place1D* pRest = Place1D::Get1D(set.GetTail());
    ASSERT_NE(pRest, nullptr);
    EXPECT_EQ(pLine->Ln().GetQ(), pRest->Ln().GetP());
    EXPECT_DOUBLE_EQ(pLine->Ln().GetQ()->m_x, 4);
    EXPECT_DOUBLE_EQ(pRest->Ln().GetQ()->m_x, 10);

    // A point at an end is not inside the line: nothing to cut.
    Point2D end(0, 0);
    Place0D atEnd(&end);
    EXPECT_TRUE(set.SubtractSubPlace(pLine, &atEnd));
    EXPECT_EQ(set.GetCount(), 2);
}

struct CollinearCase {
    const char* name;
    double x0, y0, x1, y1;  // the other line
    bool bCovered;
    double dMin, dMax;
};

class Place1D_Collinear : public ::testing::TestWithParam<CollinearCase> {};

TEST_P(Place1D_Collinear, RangeOfTheLineCoveredByAnotherOnItsCarrier)
{
    const CollinearCase& c = GetParam();
    Place1D place(eLineElemStraight, 0, 0, 10, 0);
    Place1D other(eLineElemStraight, c.x0, c.y0, c.x1, c.y1);
    RangeEx range(-1, -1);
    ASSERT_EQ(place.GetCollinearRange(&other, range), c.bCovered);
    EXPECT_NEAR(range.GetMin(), c.dMin, 1e-12);
    EXPECT_NEAR(range.GetMax(), c.dMax, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Place1D_Collinear,
                         ::testing::Values(CollinearCase{"Middle", 3, 0, 6, 0, true, 3, 6},
                                           CollinearCase{"Reversed", 6, 0, 3, 0, true, 3, 6},
                                           CollinearCase{"ClippedToTheLine", -5, 0, 4, 0, true, 0, 4},
                                           CollinearCase{"TouchingAtAnEnd", 10, 0, 12, 0, false, -1, -1},
                                           CollinearCase{"Parallel", 3, 1, 6, 1, false, -1, -1},
                                           CollinearCase{"Crossing", 5, -1, 5, 1, false, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces a set holds after a subtraction: lines as (x of P, x of Q) and points as x, all on the x axis.
struct Pieces {
    std::vector<std::pair<double, double>> lines;
    std::vector<double> points;
};

Pieces PiecesOf(const Set1D& set)
{
    Pieces pieces;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place* pPlace = set.GetNext(pos);
        if (Place1D* pLine = Place1D::Get1D(pPlace))
            pieces.lines.emplace_back(pLine->Ln().GetP()->m_x, pLine->Ln().GetQ()->m_x);
        else if (Place0D* pPoint = Place0D::Get0D(pPlace))
            pieces.points.push_back(pPoint->P().m_x);
    }
    return pieces;
}

TEST(Set1D_Subtract, ALineCoveringTheWholePlaceConsumesIt)
{
    Set1D set;
    Place1D place(eLineElemStraight, 2, 0, 8, 0);
    Place1D cover(eLineElemStraight, 0, 0, 10, 0);
    EXPECT_FALSE(set.SubtractSubPlace(&place, &cover));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Set1D_Subtract, ALineInTheMiddleLeavesTwoPiecesWithPointsAtTheCuts)
{
    Set1D set;
    auto* pPlace = new Place1D(eLineElemStraight, 0, 0, 10, 0);
    set.AddTail(pPlace);
    Point2D* pFormerQ = pPlace->Ln().GetQ();
    Place1D middle(eLineElemStraight, 3, 0, 6, 0);

    EXPECT_TRUE(set.SubtractSubPlace(pPlace, &middle));
    const Pieces pieces = PiecesOf(set);
    using Line = std::pair<double, double>;
    EXPECT_EQ(pieces.lines, (std::vector<Line>{{0, 3}, {6, 10}}));
    EXPECT_EQ(pieces.points, (std::vector<double>{6, 3}));
    // The cut end is the place's own point now: the former end is untouched.
    EXPECT_NE(pPlace->Ln().GetQ(), pFormerQ);
    EXPECT_DOUBLE_EQ(pFormerQ->m_x, 10);
}

TEST(Set1D_Subtract, ALineCoveringTheStartMarksTheCutAtTheNewStart)
{
    Set1D set;
    auto* pPlace = new Place1D(eLineElemStraight, 0, 0, 10, 0);
    set.AddTail(pPlace);
    Place1D start(eLineElemStraight, -2, 0, 4, 0);

    EXPECT_TRUE(set.SubtractSubPlace(pPlace, &start));
    const Pieces pieces = PiecesOf(set);
    using Line = std::pair<double, double>;
    EXPECT_EQ(pieces.lines, (std::vector<Line>{{4, 10}}));
    EXPECT_EQ(pieces.points, (std::vector<double>{4}));
}

using Set1D_Copy = Set1DFixture;

TEST_F(Set1D_Copy, CopiedLinesShareTheirEndsAsTheOriginalsDo)
{
    Point2D r(10, 5);
    MLine next(&q, &r);
    Point2D lone(20, 20);
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&q);
    set.AddLine(&next);
    set.AddPoint(&lone);
    set.AddTail(new Place0D());

    const Set1D copy(set);
    ASSERT_EQ(copy.GetCount(), 4);
    POSITION pos = copy.GetHeadPosition();
    const MLine& first = Place1D::Get1D(copy.GetNext(pos))->Ln();
    const MLine& second = Place1D::Get1D(copy.GetNext(pos))->Ln();
    const Point2D* pJoint = Place0D::Get0D(copy.GetNext(pos))->Pt();
    const Point2D* pLone = Place0D::Get0D(copy.GetNext(pos))->Pt();
    EXPECT_NE(first.GetQ(), &q);
    EXPECT_EQ(first.GetQ(), second.GetP());
    EXPECT_EQ(pJoint, first.GetQ());
    EXPECT_NE(pLone, &lone);
    EXPECT_DOUBLE_EQ(pLone->m_y, 20);
    EXPECT_DOUBLE_EQ(second.GetQ()->m_y, 5);
}

TEST_F(Set1D_Copy, ASetCopiedIntoItselfDoublesOnce)
{
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&mid);
    set.Copy(set);
    ASSERT_EQ(set.GetCount(), 4);
    EXPECT_NE(set.GetTail()->GetElem(), &mid);
    EXPECT_DOUBLE_EQ(Place0D::Get0D(set.GetTail())->P().m_x, 5);
}

using Set1D_Subdivide = Set1DFixture;

TEST_F(Set1D_Subdivide, CutsBreakThePlacesContainingThemAndAreAppendedAsCopies)
{
    Set1D set;
    set.AddLine(&line);
    Set1D cuts;
    Point2D at4(4, 0);
    cuts.AddPoint(&at4);
    auto* pCover = new Place1D(eLineElemStraight, 6, 0, 8, 0);
    cuts.AddTail(pCover);

    set.Subdivide(cuts);
    const Pieces pieces = PiecesOf(set);
    using Line = std::pair<double, double>;
    // (0,10) broken at 4, then the piece (4,10) loses (6,8); the cut line and point follow as copies.
    EXPECT_EQ(pieces.lines, (std::vector<Line>{{0, 4}, {4, 6}, {8, 10}, {6, 8}}));
    EXPECT_EQ(pieces.points, (std::vector<double>{8, 6, 4}));
    EXPECT_EQ(line.GetP(), &p);
    EXPECT_DOUBLE_EQ(line.GetQ()->m_x, 4);
    EXPECT_EQ(cuts.GetCount(), 2);
}

// The corners of the unit square and its sides a (bottom), b, c, d running counter-clockwise.
struct SquareFixture : ::testing::Test {
    Point2D c0{0, 0}, c1{1, 0}, c2{1, 1}, c3{0, 1};
    MLine a{&c0, &c1}, b{&c1, &c2}, c{&c2, &c3}, d{&c3, &c0};

    // The strips collected from the lines in the given order; the lines stay with the test.
    std::vector<std::unique_ptr<MLineStrip>> Collect(std::initializer_list<MLine*> lines)
    {
        Set1D set;
        for (MLine* pLine : lines)
            set.AddLine(pLine);
        CPtrList collected;
        set.CollectLinkedComponents(collected);
        std::vector<std::unique_ptr<MLineStrip>> result;
        for (POSITION pos = collected.GetHeadPosition(); pos;)
            result.emplace_back(static_cast<MLineStrip*>(collected.GetNext(pos)));
        return result;
    }

    static std::vector<MLine*> LinesOf(const MLineStrip& strip)
    {
        std::vector<MLine*> lines;
        for (POSITION pos = strip.GetHeadPosition(); pos;)
            lines.push_back(strip.GetNext(pos));
        return lines;
    }

    void TearDown() override
    {
        for (auto& pStrip : strips)
            pStrip->RemoveAll();
    }

    std::vector<std::unique_ptr<MLineStrip>> strips;
};

using Set1D_Strips = SquareFixture;

TEST_F(Set1D_Strips, LinesInChainOrderCloseOneLoop)
{
    strips = Collect({&a, &b, &c, &d});
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(LinesOf(*strips[0]), (std::vector<MLine*>{&a, &b, &c, &d}));
    EXPECT_TRUE(strips[0]->IsClosed());
}

TEST_F(Set1D_Strips, ALineLinkingTwoStripsJoinsThemInChainOrder)
{
    strips = Collect({&c, &a, &d, &b});
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(LinesOf(*strips[0]), (std::vector<MLine*>{&c, &d, &a, &b}));
    EXPECT_TRUE(strips[0]->IsClosed());
}

TEST_F(Set1D_Strips, UnlinkedAndReversedLinesStartStripsOfTheirOwn)
{
    MLine backwards(&c2, &c1);
    strips = Collect({&a, &c, &backwards});
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(LinesOf(*strips[2]), (std::vector<MLine*>{&backwards}));
    EXPECT_FALSE(strips[0]->IsClosed());
}

TEST_F(Set1D_Strips, OfTwoStripsEndingAtOnePointTheFirstInListOrderTakesTheLine)
{
    Point2D right(2, 0);
    MLine toCorner(&right, &c1);  // ends at (1, 0) as a does
    strips = Collect({&a, &toCorner, &b});
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(LinesOf(*strips[0]), (std::vector<MLine*>{&a, &b}));
    TearDown();
    strips = Collect({&toCorner, &a, &b});
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(LinesOf(*strips[0]), (std::vector<MLine*>{&toCorner, &b}));
}

// Two squares sharing a corner and a chain beside them, their lines in random orders: the strips are those that
// attaching the lines one by one (ExtendStrip, which asks every strip) gives.
TEST_F(Set1D_Strips, CollectsWhatAttachingLineByLineGives)
{
    Point2D e1{2, 1}, e2{2, 2}, e3{1, 2}, f0{5, 5}, f1{6, 5}, f2{7, 6};
    MLine e{&c2, &e1}, f{&e1, &e2}, g{&e2, &e3}, h{&e3, &c2}, i{&f0, &f1}, j{&f1, &f2};
    std::vector<MLine*> lines = {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j};
    SeededRandom random;
    for (int n = 0; n < 200; ++n) {
        for (size_t k = lines.size(); k > 1; --k)
            std::swap(lines[k - 1], lines[static_cast<size_t>(random.Int(0, static_cast<long long>(k) - 1))]);
        Set1D set;
        for (MLine* pLine : lines)
            set.AddLine(pLine);
        CPtrList collected;
        set.CollectLinkedComponents(collected);
        CPtrList attached;
        for (MLine* pLine : lines) {
            if (Set1D::ExtendStrip(pLine, attached))
                continue;
            auto* pStrip = new MLineStrip;
            pStrip->AddElem(pLine, true);
            attached.AddTail(static_cast<void*>(pStrip));
        }
        ASSERT_EQ(collected.GetCount(), attached.GetCount());
        for (POSITION p1 = collected.GetHeadPosition(), p2 = attached.GetHeadPosition(); p1;) {
            std::unique_ptr<MLineStrip> pCollected(static_cast<MLineStrip*>(collected.GetNext(p1)));
            std::unique_ptr<MLineStrip> pAttached(static_cast<MLineStrip*>(attached.GetNext(p2)));
            EXPECT_EQ(LinesOf(*pCollected), LinesOf(*pAttached));
            pCollected->RemoveAll();
            pAttached->RemoveAll();
        }
    }
}

TEST_F(Set1D_Strips, GeometricEndSearchAttachesTheStripToAPointCloseToItsEnd)
{
    strips = Collect({&a, &b});  // open: (0,0) -> (1,0) -> (1,1)
    CPtrList list;
    list.AddTail(static_cast<void*>(strips[0].get()));
    struct Case {
        const char* name;
        double x, y;
        bool bFirst;
        bool bFound;
    } aCases[] = {
        {"near the last point", 1 + 5e-9, 1 - 5e-9, false, true},
        {"near the first point", -5e-9, 0, true, true},
        {"near the last point, first asked", 1, 1 + 5e-9, true, false},
        {"beyond the tolerance", 1, 1 + 1e-7, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.name);
        Point2D near(c.x, c.y);
        // By identity only, a point at the end's place is not the end.
        EXPECT_EQ(Set1D::FindEnd(&near, list, c.bFirst), nullptr);
        const POSITION found = Set1D::FindEnd(&near, list, c.bFirst, true);
        EXPECT_EQ(found != nullptr, c.bFound);
        MLine& endLine = c.bFirst ? a : b;
        Point2D* pOld = c.bFirst ? &c0 : &c2;
        Point2D*& pEnd = c.bFirst ? endLine.P : endLine.Q;
        EXPECT_EQ(pEnd, c.bFound ? &near : pOld);
        // The connector list is left as it was; the fixture's ends come back for the next case.
        EXPECT_EQ(strips[0]->GetEndConnector(c.bFirst), pOld);
        pEnd = pOld;
    }
}

using Set1D_Weld = Set1DFixture;

TEST_F(Set1D_Weld, APointPlaceAtALineEndTakesTheEndsPointObject)
{
    Point2D twin(10, 5e-11);
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&twin);
    EXPECT_FALSE(set.IsValidEx());

    set.MakeValid();
    EXPECT_TRUE(set.IsValidEx());
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(Place0D::Get0D(set.GetTail())->Pt(), &q);
    EXPECT_EQ(line.GetQ(), &q);
}

TEST(Set1D_WeldOwned, EndsWithinTheToleranceBecomeOnePointAndDuplicatePlacesOne)
{
    Set1D set;
    auto* pFirst = new Place1D(eLineElemStraight, 0, 0, 1, 0);
    auto* pSecond = new Place1D(eLineElemStraight, 1 + 5e-9, 0, 2, 0);
    auto* pApart = new Place1D(eLineElemStraight, 2 + 1e-7, 0, 3, 0);
    set.AddTail(pFirst);
    set.AddTail(pSecond);
    set.AddTail(pApart);
    set.AddTail(new Place0D(Point2D(1, 0)));
    set.AddTail(new Place0D(Point2D(1, 3e-9)));

    set.MakeValid();
    // The places own the points they were built with; the welded-away ones stay alive with the set, so
    // freeing the places frees every point once.
    EXPECT_EQ(pSecond->Ln().GetP(), pFirst->Ln().GetQ());
    EXPECT_NE(pApart->Ln().GetP(), pSecond->Ln().GetQ());
    ASSERT_EQ(set.GetPlaceCount(Place::eDimPoint), 1);
    EXPECT_EQ(Place0D::Get0D(set.GetTail())->Pt(), pFirst->Ln().GetQ());
    EXPECT_TRUE(set.IsValidEx());
}

// Two ends within the weld become one whichever way one lies from the other, also on either side of a multiple of
// the weld in both coordinates (where a grid of cells as wide as the weld, or twice as wide, puts them in
// neighbouring cells); a little farther apart they stay two. Points far from them are left alone.
TEST(Set1D_WeldOwned, EndsWithinTheWeldBecomeOneWhicheverWayTheyLie)
{
    const double dWeld = Set1D::kWeldTolerance;
    const double dCorner = 100.0 * dWeld;
    for (int nDirection = 0; nDirection < 8; ++nDirection) {
        const double dAngle = nDirection * std::atan(1.0);
        for (const double dApart : {0.8 * dWeld, 1.2 * dWeld}) {
            const double dx = 0.5 * dApart * std::cos(dAngle);
            const double dy = 0.5 * dApart * std::sin(dAngle);
            Set1D set;
            auto* pFirst = new Place1D(eLineElemStraight, -1, -1, dCorner - dx, dCorner - dy);
            auto* pSecond = new Place1D(eLineElemStraight, dCorner + dx, dCorner + dy, 1, -1);
            set.AddTail(pFirst);
            set.AddTail(pSecond);
            for (int i = 0; i < 20; ++i)
                set.AddTail(new Place0D(Point2D(i, 5)));

            set.MakeValid();
            EXPECT_EQ(pSecond->Ln().GetP() == pFirst->Ln().GetQ(), dApart < dWeld)
                << "direction " << nDirection << ", apart " << dApart;
            EXPECT_EQ(set.GetPlaceCount(Place::eDimPoint), 20);
        }
    }
}

// Two ends that lie within the weld of a third but farther apart become one point with it, whichever the set lists
// first and whichever way they lie: the ends of a corner's sides cut where they cross the other region within the
// weld of its corner. Before, with the middle one listed first, only one of the two was welded to it, and a loop
// through the corner stayed open.
TEST(Set1D_WeldOwned, TwoEndsWithinTheWeldOfAThirdBecomeOnePointThoughFartherApart)
{
    const double dWeld = Set1D::kWeldTolerance;
    for (int nDirection = 0; nDirection < 8; ++nDirection) {
        const double dAngle = nDirection * std::atan(1.0) + 0.3;
        const double dx = 0.7 * dWeld * std::cos(dAngle);
        const double dy = 0.7 * dWeld * std::sin(dAngle);
        for (int nFirst = 0; nFirst < 3; ++nFirst) {
            Set1D set;
            auto* pMiddle = new Place1D(eLineElemStraight, -1, 0, 0.77, 0.41);
            auto* pOne = new Place1D(eLineElemStraight, 0.77 + dx, 0.41 + dy, 2, 0);
            auto* pOther = new Place1D(eLineElemStraight, 2, 2, 0.77 - dx, 0.41 - dy);
            Place1D* lines[] = {pMiddle, pOne, pOther};
            std::rotate(lines, lines + nFirst, lines + 3);
            for (Place1D* pLine : lines)
                set.AddTail(pLine);

            set.MakeValid();
            EXPECT_EQ(pOne->Ln().GetP(), pMiddle->Ln().GetQ()) << "direction " << nDirection << ", first " << nFirst;
            EXPECT_EQ(pOther->Ln().GetQ(), pMiddle->Ln().GetQ()) << "direction " << nDirection << ", first " << nFirst;
            EXPECT_TRUE(set.IsValidEx());
        }
    }
}

// A point whose coordinates are not finite has no cell in the weld's grid and is near no other: it is welded to
// none, and the rest weld as they would without it.
TEST(Set1D_WeldOwned, APointNotFiniteIsWeldedToNone)
{
    Set1D set;
    auto* pFirst = new Place1D(eLineElemStraight, 0, 0, 1, 0);
    auto* pSecond = new Place1D(eLineElemStraight, 1 + 5e-9, 0, 2, 0);
    auto* pNoNumber = new Place0D(Point2D(std::nan(""), 0));
    auto* pInfinite = new Place0D(Point2D(1, HUGE_VAL));
    for (Place* pPlace : std::initializer_list<Place*>{pFirst, pSecond, pNoNumber, pInfinite})
        set.AddTail(pPlace);

    set.MakeValid();
    EXPECT_EQ(pSecond->Ln().GetP(), pFirst->Ln().GetQ());
    EXPECT_EQ(set.GetPlaceCount(Place::eDimPoint), 2);
    EXPECT_TRUE(std::isnan(pNoNumber->Pt()->m_x));
    EXPECT_EQ(pInfinite->Pt()->m_y, HUGE_VAL);
}

// The weld answers the magnitude of the set as it leaves it: the largest coordinate among what is welded away no
// longer counts, and a point that is no finite number makes it infinite, whether or not anything is welded.
TEST(Set1D_WeldOwned, MeasuredMagnitudeIsTheWeldedSets)
{
    struct Case {
        const char* name;
        double xSecond;  // the second line's start, beside the first's end at (2, 0)
        double yPoint;   // a point place's y
        double dExpected;
    };
    const Case cases[] = {
        {"apart", 3.0, 1.0, 3.0},
        {"largest welded away", 2 + 5e-9, 1.0, 2.0},
        {"not a number", 3.0, std::nan(""), HUGE_VAL},
        {"infinite, largest welded away", 2 + 5e-9, -HUGE_VAL, HUGE_VAL},
    };
    for (const Case& c : cases) {
        Set1D set;
        set.AddTail(new Place1D(eLineElemStraight, 0, 0, 2, 0));
        set.AddTail(new Place1D(eLineElemStraight, c.xSecond, 0, 1, 1));
        set.AddTail(new Place0D(Point2D(0.5, c.yPoint)));
        const double dMagnitude = set.MakeValidMeasured(0.0);
        EXPECT_EQ(dMagnitude, set.GetMagnitude()) << c.name;
        EXPECT_EQ(dMagnitude, c.dExpected) << c.name;
    }
}

TEST(Set1D_WeldOwned, ManyNearEndsBecomeSharedPointsWhereverTheGridCellsFall)
{
    // A lattice of 12 x 12 segments whose every line has ends of its own, off by less than the weld tolerance
    // from its neighbours' ends.
    Set1D set;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            const double e = ((i * 7 + j * 3) % 4) * 1e-9;
            set.AddTail(new Place1D(eLineElemStraight, i + e, j, i + 1 - e, j));
            set.AddTail(new Place1D(eLineElemStraight, j, i - e, j, i + 1 + e));
        }
    }
    set.AddTail(new Place0D(Point2D(3 + 2e-9, 4)));
    set.MakeValid();
    EXPECT_TRUE(set.IsValidEx());
    std::unordered_set<const Point2D*> ends;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        if (const Place1D* pLine = Place1D::Get1D(set.GetNext(pos))) {
            ends.insert(pLine->Ln().GetP());
            ends.insert(pLine->Ln().GetQ());
        }
    }
    EXPECT_EQ(static_cast<int>(ends.size()), 13 * 13 - 1);  // (12, 12) is no end
}

struct StripCase {
    const char* name;
    bool bClosed;
    int nPlaces;
};

class Set1D_CopyStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(Set1D_CopyStrip, PointAndLinePlacesAlongANewCopyOfTheChain)
{
    MLineStrip strip;
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(4, 0, MLine::eTypeLine, false);
    strip.AddPoint(4, 3, MLine::eTypeLine, false);
    if (GetParam().bClosed)
        strip.CloseLoopEx(MLine::eTypeLine);
    {
        const Set1D set(strip);
        ASSERT_EQ(set.GetCount(), GetParam().nPlaces);
        EXPECT_TRUE(set.IsValidEx());
        POSITION pos = set.GetHeadPosition();
        const Point2D* pStart = Place0D::Get0D(set.GetNext(pos))->Pt();
        const MLine& first = Place1D::Get1D(set.GetNext(pos))->Ln();
        const Point2D* pJoint = Place0D::Get0D(set.GetNext(pos))->Pt();
        EXPECT_NE(&first, strip.GetHead());
        EXPECT_EQ(first.GetP(), pStart);
        EXPECT_EQ(first.GetQ(), pJoint);
        EXPECT_DOUBLE_EQ(pJoint->m_x, 4);
        EXPECT_EQ(Place1D::Get1D(set.GetTail()) != nullptr, GetParam().bClosed);
    }
    strip.ClearAll();
}

INSTANTIATE_TEST_SUITE_P(Cases, Set1D_CopyStrip,
                         ::testing::Values(StripCase{"Open", false, 5}, StripCase{"Closed", true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

using Set1D_Check = Set1DFixture;

TEST_F(Set1D_Check, LineEndsMustBeThePointObjectsOfCoincidentPointPlaces)
{
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&p);
    EXPECT_TRUE(set.IsValid());
    EXPECT_TRUE(set.IsValidEx());

    Point2D twin(10, 0);
    set.AddPoint(&twin);
    EXPECT_FALSE(set.IsValidEx());

    set.AddTail(new Place0D());
    EXPECT_FALSE(set.IsValid());
}

TEST_F(Set1D_Check, ListsElementsByAttributeAndPlacesByDimension)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddLine(&line);
    set.AddPoint(&q);
    set.AddTail(new Place0D());
    q.SetSelected(true);

    CPtrList all;
    set.ListElements(Place::eDimPoint, all);
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all.GetHead(), &p);

    CPtrList selected;
    set.ListElements(Place::eDimPoint, Elemt::eBoolSelected, true, selected);
    ASSERT_EQ(selected.GetCount(), 1);
    EXPECT_EQ(selected.GetHead(), &q);

    CPtrList none;
    set.ListElements(Place::eDimArea, none);
    EXPECT_TRUE(none.IsEmpty());

    CPtrList places;
    set.ListPlaces(Place::eDimPoint, places);
    EXPECT_EQ(places.GetCount(), 3);
}

TEST(Set1D_List, ElementsByModificationSinceATime)
{
    Point2D old(0, 0);
    Point2D changed(1, 0);
    // Stamps only grow: the point made later is modified after the older one's time.
    const DWORD since = old.GetTimeModified();
    Set1D set;
    set.AddPoint(&old);
    set.AddPoint(&changed);

    CPtrList modified;
    set.ListModifiedElements(Place::eDimPoint, since, true, modified);
    ASSERT_EQ(modified.GetCount(), 1);
    EXPECT_EQ(modified.GetHead(), &changed);
    CPtrList unmodified;
    set.ListModifiedElements(Place::eDimPoint, since, false, unmodified);
    ASSERT_EQ(unmodified.GetCount(), 1);
    EXPECT_EQ(unmodified.GetHead(), &old);
}

}  // namespace
}  // namespace ZQ::test
