/*
 * Checks the two lists a strip keeps in step, its elements and its connectors, from counts and
 * closure through navigation and search to adding and repair. Strips are spelled in letters: a
 * letter is a point and two letters an element, and Text prints the elements, a bar and the
 * connectors, so "AB BD | ABD" is an open chain of two elements over three points. Several tests
 * damage one list on purpose, then ask for validity or a repair. Where a point or element would be
 * left with no strip holding it, the test hands it to Own first.
 */
#include "generation/Generation.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/strips/StripBase.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/StripFixture.h"

namespace ZQ::test {
namespace {

// ---- Shapes and their invariants ----

struct ShapeCase {
    const char* names;
    bool bClosed;  // built closed
    // Expected of both IsClosed and IsClosedGeom, which agree as long as no closed state has been
    // stored.
    bool bIsClosed;
    bool bPointStrip;  // strict
    bool bConnector;
    bool bEmpty;
    // An open chain has one element fewer than connectors, a closed one has as many: ABD gives 2
    // elements open and 3 closed, with 3 connectors both times.
    int nElements;
    int nConnectors;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.names << (c.bClosed ? " closed" : ""); }
};

class StripShape : public StripFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(StripShape, ReportsKindCountsAndValidity)
{
    const ShapeCase& c = GetParam();
    LineStrip& strip = c.bClosed ? Closed(c.names) : Open(c.names);
    EXPECT_EQ(strip.IsClosed(), c.bIsClosed);
    EXPECT_EQ(strip.IsClosedGeom(), c.bIsClosed);
    EXPECT_EQ(strip.IsPointStrip(true), c.bPointStrip);
    EXPECT_FALSE(strip.IsPointStrip(false)) << "the stored state is still undecided";
    EXPECT_EQ(strip.IsConnector(), c.bConnector);
    EXPECT_EQ(strip.IsEmptyStrip(), c.bEmpty);
    EXPECT_EQ(strip.GetElementCount(), c.nElements);
    EXPECT_EQ(strip.GetConnectorCount(), c.nConnectors);
    EXPECT_TRUE(strip.IsValid());
    EXPECT_TRUE(strip.IsLinked(false, false));
}

// The boundary cases come first: a strip without points is empty but no point strip, while a lone
// point is a strict point strip and a connector and not empty.
INSTANTIATE_TEST_SUITE_P(Shapes, StripShape,
                         ::testing::Values(ShapeCase{"", false, false, false, false, true, 0, 0},
                                           ShapeCase{"A", false, false, true, true, false, 0, 1},
                                           ShapeCase{"AB", false, false, false, false, false, 1, 2},
                                           ShapeCase{"ABD", false, false, false, false, false, 2, 3},
                                           ShapeCase{"ABD", true, true, false, false, false, 3, 3},
                                           ShapeCase{"ABDE", true, true, false, false, false, 4, 4}));

class StripBaseTest : public StripFixture {};

// A stored state wins in IsClosed, while IsClosedGeom goes on reading the elements. The same state
// also decides the non-strict IsPointStrip: two points without an element do not count as a point
// strip until a closed state is stored, and eTriFalse is enough for that.
TEST_F(StripBaseTest, StoredClosedStateOverridesGeometry)
{
    LineStrip& strip = Closed("ABD");
    strip.SetClosed(eTriFalse);
    EXPECT_FALSE(strip.IsClosed());
    EXPECT_TRUE(strip.IsClosedGeom());
    LineStrip& points = NewStrip();
    points.GetConnectors().AddTail(Own(NewPoint('A')));
    points.GetConnectors().AddTail(Own(NewPoint('B')));
    EXPECT_FALSE(points.IsPointStrip(false));
    points.SetClosed(eTriFalse);
    EXPECT_TRUE(points.IsPointStrip(false));
    points.RemoveAll();
}

TEST_F(StripBaseTest, MakePointStripKeepsPointsAndRecordsClosure)
{
    LineStrip& strip = Closed("ABD");
    // MakePointStrip leaves the element list empty, so the elements are handed over while the
    // strip can still reach them.
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        Own(strip.GetNext(pos));
    strip.MakePointStrip();
    EXPECT_EQ(Text(strip), "| ABD");
    // With the elements gone the geometry can no longer show the loop, so the closure has to
    // survive as the stored state.
    EXPECT_EQ(strip.GetClosedState(), eTriTrue);
    EXPECT_TRUE(strip.IsPointStrip(false));
}

struct ClosedExCase {
    const char* name;
    const char* ends;  // element ends as pairs of names
    bool bClosedEx;
    friend void PrintTo(const ClosedExCase& c, std::ostream* os) { *os << c.name; }
};

class StripClosedEx : public StripFixture, public ::testing::WithParamInterface<ClosedExCase> {};

// Builds the elements straight from the pairs of letters, whether or not they form a chain, so
// that the head and tail can meet in ways the named strips do not offer. "ABBDAD" becomes AB, BD
// and AD over the points A, B and D.
TEST_P(StripClosedEx, PairsUpTheEndElements)
{
    const ClosedExCase& c = GetParam();
    LineStrip& strip = NewStrip();
    std::map<char, Point2D*> points;
    const std::string ends = c.ends;
    // Looking up a new name yields null, so a point is made and listed at its first mention; later
    // mentions reuse it, and elements with a letter in common share the same point object.
    for (char name : ends)
        if (!points[name])
            strip.GetConnectors().AddTail(points[name] = NewPoint(name));
    for (size_t i = 0; i + 1 < ends.size(); i += 2)
        strip.AddTail(new MLine(points[ends[i]], points[ends[i + 1]]));
    EXPECT_EQ(strip.IsClosedEx(), c.bClosedEx);
}

// With two elements both ends have to pair up, in either direction: ABBA and ABAB pass, ABBD
// shares just B and fails. With three, it is enough that the head and the tail share A, even when
// both start there.
INSTANTIATE_TEST_SUITE_P(Ends, StripClosedEx,
                         ::testing::Values(ClosedExCase{"SingleElementPairsWithItself", "AB", true},
                                           ClosedExCase{"TwoElementsBackAndForth", "ABBA", true},
                                           ClosedExCase{"TwoElementsSameWay", "ABAB", true},
                                           ClosedExCase{"TwoElementsOneEndShared", "ABBD", false},
                                           ClosedExCase{"OpenChain", "ABBDDE", false},
                                           ClosedExCase{"HeadStartIsTailStart", "ABBDAD", true},
                                           ClosedExCase{"Loop", "ABBDDA", true}));

TEST_F(StripBaseTest, SingleElementIsClosedOnlyByGeometryWhenItEndsWhereItStarts)
{
    LineStrip& strip = Open("AB");
    EXPECT_TRUE(strip.IsClosedEx());
    EXPECT_FALSE(strip.IsClosedGeom());
}

// ---- Access ----

TEST_F(StripBaseTest, IndexedAccessClampsConnectorsButNotElements)
{
    LineStrip& strip = Open("ABD");
    EXPECT_EQ(Name(strip.GetConnector(1)), "B");
    // Index 7 lies beyond the last connector, index 2, and is answered with that connector, while
    // a negative index gives null. Elements are not clamped: index 2 of two elements is null.
    EXPECT_EQ(Name(strip.GetConnector(7)), "D");
    EXPECT_EQ(strip.GetConnector(-1), nullptr);
    EXPECT_EQ(strip.GetElement(2), nullptr);
    EXPECT_EQ(strip.GetElement(-1), nullptr);
    EXPECT_EQ(strip.GetElement(1), strip.GetTail());
    EXPECT_EQ(strip.Get(0, false), strip.GetConnector(0));
    EXPECT_EQ(Open("").GetConnector(0), nullptr);
}

TEST_F(StripBaseTest, EndPointsFallBackToElementsWithoutConnectors)
{
    LineStrip& strip = Open("ABD");
    EXPECT_EQ(Name(strip.GetFirstPoint()), "A");
    EXPECT_EQ(Name(strip.GetEndConnector(false)), "D");
    // This strip borrows one element and lists no connectors, so its end points have to come from
    // the element's own ends, A and B.
    LineStrip bare;
    bare.AddTail(strip.GetHead());
    EXPECT_EQ(Name(bare.GetFirstPoint()), "A");
    EXPECT_EQ(Name(bare.GetLastPoint()), "B");
    EXPECT_EQ(bare.GetEndElem(true), strip.GetHead());
    // The element still belongs to the other strip, so it is taken out before the borrowing strip
    // goes out of scope. With both lists empty the end queries give null.
    bare.RemoveAll();
    EXPECT_EQ(bare.GetFirstPoint(), nullptr);
    EXPECT_EQ(bare.GetEndElem(false), nullptr);
}

TEST_F(StripBaseTest, ConnectorPositionsMapToTheElementStartingThere)
{
    LineStrip& strip = Open("ABD");
    // Connector and element indices run in parallel: B, connector 1, starts element 1, which is
    // the tail BD. The last connector D of the open strip starts nothing and maps to null.
    const POSITION posB = strip.GetConnectors().FindIndex(1);
    EXPECT_EQ(strip.EndToElementPosn(posB), strip.GetTailPosition());
    EXPECT_EQ(strip.EndToElementPosn(strip.GetConnectors().GetTailPosition()), nullptr);
    EXPECT_EQ(strip.GetConnectorSafe(posB), Pt(strip, 'B'));
    EXPECT_EQ(strip.GetConnectorSafe(strip.GetHeadPosition()), nullptr) << "an element position is not a connector's";
    EXPECT_EQ(strip.GetConnectorIndex(Pt(strip, 'D')), 2);
}

TEST_F(StripBaseTest, IsEndOnlyForTheEndsOfAnOpenStrip)
{
    LineStrip& open = Open("ABD");
    EXPECT_TRUE(open.IsEnd(Pt(open, 'A')));
    EXPECT_TRUE(open.IsEnd(Pt(open, 'D')));
    EXPECT_FALSE(open.IsEnd(Pt(open, 'B')));
    EXPECT_FALSE(open.IsEnd(nullptr));
    LineStrip& closed = Closed("ABD");
    EXPECT_FALSE(closed.IsEnd(Pt(closed, 'A')));
}

// ---- Navigation ----

TEST_F(StripBaseTest, NextAndPreviousElementWrapOnlyOnClosedStrips)
{
    LineStrip& open = Open("ABD");
    LineStrip& closed = Closed("ABD");
    EXPECT_EQ(open.GetNextElem(open.GetTailPosition()), nullptr);
    EXPECT_EQ(open.GetPrevElem(open.GetHeadPosition()), nullptr);
    EXPECT_EQ(closed.GetNextElem(closed.GetTailPosition()), closed.GetHead());
    EXPECT_EQ(closed.GetPrevElem(closed.GetHeadPosition()), closed.GetTail());
    EXPECT_EQ(open.GetNextElem(open.GetHeadPosition()), open.GetTail());
    // A null position is an argument error here, whereas GetPair answers it with null.
    EXPECT_TRUE(ThrowsInvalidArg([&] { open.GetNextElem(nullptr); }));
}

// GetNextLinked returns the element at the position and then moves the position on. Past the tail
// that is null on an open strip but the head again on a closed one, so a loop that waits for null
// does not end on a closed strip.
TEST_F(StripBaseTest, LinkedWalksWrapOnClosedStrips)
{
    LineStrip& open = Open("ABD");
    LineStrip& closed = Closed("ABD");
    POSITION pos = open.GetTailPosition();
    EXPECT_EQ(open.GetNextLinked(pos), open.GetTail());
    EXPECT_EQ(pos, nullptr);
    pos = closed.GetTailPosition();
    closed.GetNextLinked(pos);
    EXPECT_EQ(pos, closed.GetHeadPosition());
    pos = closed.GetHeadPosition();
    closed.GetPrevLinked(pos);
    EXPECT_EQ(pos, closed.GetTailPosition());

    // The connector walks differ in order: GetAdvancedConnAuto moves first and returns the point
    // it reaches, so from D it gives A, while GetPrevVtxAuto returns the current point A and then
    // steps back to D.
    POSITION conn = open.GetConnectors().GetTailPosition();
    EXPECT_EQ(open.GetAdvancedConnAuto(conn, true), nullptr);
    conn = closed.GetConnectors().GetTailPosition();
    EXPECT_EQ(Name(closed.GetAdvancedConnAuto(conn, true)), "A");
    conn = closed.GetConnectors().GetHeadPosition();
    EXPECT_EQ(Name(closed.GetPrevVtxAuto(conn)), "A");
    EXPECT_EQ(Name(closed.GetConnectors().GetAt(conn)), "D");
}

TEST_F(StripBaseTest, PairGivesTheElementBeforeCyclicallyAndTheStartPoint)
{
    LineStrip& strip = Closed("ABD");
    MLine* prev = nullptr;
    MLine* cur = nullptr;
    // At the head of the loop the element before is the tail DA, and the point returned is A,
    // where DA ends and AB starts.
    EXPECT_EQ(Name(strip.GetPair(strip.GetHeadPosition(), &prev, &cur)), "A");
    EXPECT_EQ(prev, strip.GetTail());
    EXPECT_EQ(cur, strip.GetHead());
    EXPECT_EQ(strip.GetPair(nullptr, &prev, &cur), nullptr);
}

// ---- Search ----

struct AdjoinCase {
    bool bClosed;
    char point;
    const char* prev;  // "" for null
    const char* next;
    // True if an element starts at the point, because the position returned is that element's. At
    // D of the open strip BD ends but nothing starts, so prev is found and the position is still
    // null.
    bool bPosition;
    friend void PrintTo(const AdjoinCase& c, std::ostream* os)
    {
        *os << (c.bClosed ? "closed at " : "open at ") << c.point;
    }
};

class StripAdjoin : public StripFixture, public ::testing::WithParamInterface<AdjoinCase> {};

TEST_P(StripAdjoin, FindsTheElementsEndingAndStartingAtAPoint)
{
    const AdjoinCase& c = GetParam();
    LineStrip& strip = c.bClosed ? Closed("ABD") : Open("ABD");
    auto text = [this](const MLine* e) { return e ? Name(e->GetP()) + Name(e->GetQ()) : std::string(); };
    MLine* prev = nullptr;
    MLine* next = nullptr;
    const POSITION pos = strip.FindAdjoinedElements(Pt(strip, c.point), &prev, &next);
    EXPECT_EQ(text(prev), c.prev);
    EXPECT_EQ(text(next), c.next);
    EXPECT_EQ(pos != nullptr, c.bPosition);
    if (pos) {
        EXPECT_EQ(strip.GetAt(pos), next);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, StripAdjoin,
                         ::testing::Values(AdjoinCase{false, 'A', "", "AB", true},
                                           AdjoinCase{false, 'B', "AB", "BD", true},
                                           AdjoinCase{false, 'D', "BD", "", false},
                                           AdjoinCase{true, 'A', "DA", "AB", true},
                                           AdjoinCase{true, 'D', "BD", "DA", true}));

TEST_F(StripBaseTest, SearchesForAForeignPointFindNothing)
{
    LineStrip& strip = Open("ABD");
    Point2D* foreign = Own(NewPoint('E'));
    // Set to a real element beforehand, so that a failed search which cleared its output would be
    // noticed.
    MLine* prev = strip.GetHead();
    EXPECT_EQ(strip.FindAdjoinedElements(foreign, &prev, nullptr), nullptr);
    EXPECT_EQ(prev, strip.GetHead()) << "outputs stay as they were";
    EXPECT_EQ(strip.FindPrevElement(foreign, nullptr), nullptr);
    EXPECT_EQ(strip.FindConnector(foreign, nullptr), nullptr);
}

TEST_F(StripBaseTest, ElementEndsFollowTheChain)
{
    LineStrip& strip = Closed("ABD");
    const POSITION posA = strip.GetConnectors().GetHeadPosition();
    // The flag picks the side: true asks for the element that starts at the connector, false for
    // the one that ends there. At A of the loop these are AB, the head, and DA, the tail.
    EXPECT_EQ(strip.FindElemEnd(posA, true), strip.GetHeadPosition());
    EXPECT_EQ(strip.FindElemEnd(posA, false), strip.GetTailPosition());
    EXPECT_EQ(strip.FindElemEnd(nullptr, true), nullptr);
    MLine* prev = nullptr;
    EXPECT_EQ(strip.FindPrevElement(Pt(strip, 'A'), &prev), strip.GetTailPosition());
    EXPECT_EQ(prev, strip.GetTail());

    LineStrip& open = Open("ABD");
    POSITION before = nullptr;
    POSITION after = nullptr;
    open.FindAdjacentElems(open.GetConnectors().FindIndex(1), &before, &after);
    EXPECT_EQ(before, open.GetHeadPosition());
    EXPECT_EQ(after, open.GetTailPosition());
    open.FindAdjacentElems(open.GetConnectors().GetTailPosition(), &before, &after);
    EXPECT_EQ(before, open.GetTailPosition()) << "no element starts at the last point: the one ending there";
    EXPECT_EQ(after, nullptr);
}

TEST_F(StripBaseTest, GeometricHeadIsWhereTheLinksBreak)
{
    LineStrip& open = Open("ABDE");
    // In the new order DE ends at E while AB starts at A, and that is the one break, since AB
    // leads on to BD across the end of the list. The geometric head is therefore AB, now the tail.
    open.MakeHeadCyclic(open.FindIndex(1));  // BD DE AB
    EXPECT_EQ(open.GetAt(open.GetHeadPosnGeom()), open.GetTail());
    EXPECT_FALSE(open.IsValid());
    LineStrip& closed = Closed("ABD");
    closed.MakeHeadCyclic(closed.FindIndex(2));
    EXPECT_EQ(closed.GetHeadPosnGeom(), closed.GetHeadPosition()) << "a fully linked loop begins at the head";
    EXPECT_EQ(Open("").GetHeadPosnGeom(), nullptr);
}

// ---- Validity ----

TEST_F(StripBaseTest, LinksAndCountsDecideValidity)
{
    LineStrip& strip = Open("ABD");
    EXPECT_TRUE(strip.IsValidMin(false));
    // AB ends at B but the tail now starts at D, so the elements still touch at B but no longer
    // follow one another. Of the calls below, the one with both arguments true accepts that.
    strip.GetTail()->Reverse(false);  // D -> B
    EXPECT_FALSE(strip.IsLinked(false, false));
    EXPECT_FALSE(strip.IsLinked(false, true));
    EXPECT_TRUE(strip.IsLinked(true, true));
    EXPECT_FALSE(strip.IsValid());
    strip.GetTail()->Reverse(false);
    // Two elements of an open chain need three connectors, so two are too few. The tail still
    // refers to D, which is how it can be listed again below.
    strip.GetConnectors().RemoveTail();  // D missing
    EXPECT_FALSE(strip.IsValidMin(false));
    strip.GetConnectors().AddTail(strip.GetTail()->GetQ());
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripBaseTest, OpenStripEndingAtItsStartIsInvalid)
{
    LineStrip& strip = Closed("ABD");
    // Three elements with the four connectors A, B, D, A would fit the count of an open strip, so
    // it is the repeated point that must make this invalid.
    strip.GetConnectors().AddTail(strip.GetFirstPoint());  // A listed again at the end
    EXPECT_FALSE(strip.IsValidMin(false));
    strip.GetConnectors().RemoveTail();
}

// ---- Building and bookkeeping ----

TEST_F(StripBaseTest, AddElemAtTheTailClosesWithoutRepeatingTheFirstPoint)
{
    LineStrip& strip = NewStrip();
    Point2D* a = NewPoint('A');
    Point2D* b = NewPoint('B');
    Point2D* d = NewPoint('D');
    EXPECT_NE(strip.AddElem(new MLine(a, b), true), nullptr);
    strip.AddElem(new MLine(b, d), true);
    MLine* closing = new MLine(d, a);
    // The closing element ends at A, which is already the first connector, so no connector is
    // added and the loop has three of each. A refused element, null or already the tail, gives
    // null and leaves both lists alone.
    strip.AddElem(closing, true);
    EXPECT_EQ(Text(strip), "AB BD DA | ABD");
    EXPECT_TRUE(strip.IsClosedGeom());
    EXPECT_EQ(strip.CloseLoop(), nullptr) << "closed already";
    EXPECT_EQ(strip.AddElem(closing, true), nullptr) << "already the tail";
    EXPECT_EQ(strip.AddElem(nullptr, false), nullptr);
    EXPECT_EQ(Text(strip), "AB BD DA | ABD");
}

TEST_F(StripBaseTest, AddElemAtTheHeadFromTheLastPointMovesItToTheFront)
{
    LineStrip& strip = Open("ABD");
    // D is already listed as the last connector, so it moves to the front instead of being listed
    // twice: ABD becomes DAB. Below, E is new and is simply put before A.
    strip.AddElem(new MLine(Pt(strip, 'D'), Pt(strip, 'A')), false);
    EXPECT_EQ(Text(strip), "DA AB BD | DAB");
    EXPECT_TRUE(strip.IsValid());
    LineStrip& grown = Open("AB");
    grown.AddElem(new MLine(NewPoint('E'), Pt(grown, 'A')), false);
    EXPECT_EQ(Text(grown), "EA AB | EAB");
}

TEST_F(StripBaseTest, AddElemToAnEmptyStripListsBothEnds)
{
    for (bool bAtTail : {true, false}) {
        LineStrip& strip = NewStrip();
        strip.AddElem(new MLine(NewPoint('A'), NewPoint('B')), bAtTail);
        EXPECT_EQ(Text(strip), "AB | AB") << bAtTail;
    }
}

TEST_F(StripBaseTest, UpdateStateRepairsTheConnectorsFromTheElements)
{
    LineStrip& strip = Open("ABDE");
    Point2D* stray = Own(NewPoint('J'));
    auto& connectors = strip.GetConnectors();
    // The connectors go from A B D E to J A B D E, then J A J D E, then J A J D. B and E can now
    // be reached through the elements alone, and the repair must take them from there and drop
    // both entries of J.
    connectors.AddHead(stray);                       // a stray in front
    connectors.SetAt(connectors.FindIndex(2), stray);  // B replaced
    connectors.RemoveTail();                          // E missing
    strip.UpdateState();
    EXPECT_EQ(Text(strip), "AB BD DE | ABDE");
    EXPECT_TRUE(strip.IsValid());

    LineStrip& closed = Closed("ABD");
    closed.GetConnectors().RemoveAll();
    closed.UpdateState();
    EXPECT_EQ(Text(closed), "AB BD DA | ABD") << "a closed chain lists no end point";
}

TEST_F(StripBaseTest, UpdateStateGivesAnElementWithoutEndItsSuccessorsStart)
{
    LineStrip& strip = Open("ABD");
    // AB has lost its end but BD still starts at B, so the repair can take the missing end from
    // there.
    strip.GetHead()->SetQRef(nullptr);
    strip.UpdateState();
    EXPECT_EQ(Text(strip), "AB BD | ABD");
}

TEST_F(StripBaseTest, UpdateStateOfAPointStripKeepsOnlyASinglePoint)
{
    LineStrip& one = Open("A");
    one.UpdateState();
    EXPECT_EQ(Text(one), "| A");
    // Without an element between them the two points are not kept, unlike the lone point above.
    // They are handed over first because the repair drops them from the list.
    LineStrip& two = Open("AB");
    for (POSITION pos = two.GetConnectors().GetHeadPosition(); pos;)
        Own(two.GetConnectors().GetNext(pos));
#if ZQ_LEGACY
    two.DeleteElements();
#else
    two.ClearLists(true, false);
#endif
    two.UpdateState();
    EXPECT_EQ(Text(two), "|");
}

TEST_F(StripBaseTest, UpdateStripEndAddsOrReplacesTheEndConnector)
{
    LineStrip& strip = Open("ABD");
    // Two connectors for two elements are one too few, so D is appended. Further down the count is
    // right but the head is the stray J, and A takes its place instead of being added before it.
    strip.GetConnectors().RemoveTail();
    strip.UpdateStripEnd(false);
    EXPECT_EQ(Text(strip), "AB BD | ABD");
    Point2D* stray = Own(NewPoint('J'));
    strip.GetConnectors().SetAt(strip.GetConnectors().GetHeadPosition(), stray);
    strip.UpdateStripEnd(true);
    EXPECT_EQ(Text(strip), "AB BD | ABD");
}

TEST_F(StripBaseTest, ListPointsGivesTheChainOnce)
{
    LineStrip::ConnectorList open;
    Open("ABD").ListPoints(open);
    EXPECT_EQ(Text(open), "ABD");
    // The last element DA ends at A again, but A is not listed a second time.
    LineStrip::ConnectorList closed;
    Closed("ABD").ListPoints(closed);
    EXPECT_EQ(Text(closed), "ABD");
}

}  // namespace
}  // namespace ZQ::test
