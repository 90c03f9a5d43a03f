/*
 * Checks the operations that rebuild a strip's two lists, its elements and its connectors:
 * closing, joining, copying, moving, re-heading, removing and replacing. Strips are built from
 * letters that name points, and Text writes the result as elements, a bar and connectors, so one
 * string shows whether both lists still match. An open chain has one connector more than it has
 * elements, a loop has equally many. Strips often share objects after an operation, so many tests
 * end by taking shared entries out of one strip or handing dropped ones to the fixture, which
 * keeps each object with one owner.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/strips/StripBase.h"
#include "tests/geometry2d/strips/StripFixture.h"

namespace ZQ::test {
namespace {

// Adds to the fixture a way to take over what an operation has unlinked without deleting.
class StripRestructure : public StripFixture {
protected:
    // Hands the objects of a strip's lists to the fixture and empties it: for parts that a removal dropped.
    void OwnAll(LineStrip& strip)
    {
        // GetNext returns the object and advances pos, so the list can be read through while it
        // stays unchanged.
        for (POSITION pos = strip.GetHeadPosition(); pos;)
            Own(strip.GetNext(pos));
        for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
            Own(strip.GetConnectors().GetNext(pos));
        // RemoveAll empties the lists without deleting the objects, which belong to the fixture
        // from here on.
        strip.RemoveAll();
    }
};

// ---- Closing ----

TEST_F(StripRestructure, CloseLoopAppendsAClosingElementWithoutConnector)
{
    // The stored state is a separate field. An explicit false must turn to true once the loop is
    // closed, while an undefined state stays undefined. The second CloseLoop finds nothing left to
    // close and returns null.
    for (ETri eStored : {eTriUndef, eTriFalse}) {
        LineStrip& strip = Open("ABD");
        strip.SetClosed(eStored);
        MLine* closing = strip.CloseLoop();
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(Text(strip), "AB BD DA | ABD");
        EXPECT_TRUE(strip.IsValid());
        EXPECT_EQ(strip.GetClosedState(), eStored == eTriFalse ? eTriTrue : eTriUndef);
        EXPECT_EQ(strip.CloseLoop(), nullptr);
    }
}

TEST_F(StripRestructure, CloseLoopOfAPointStripStoresTheState)
{
    // With no elements there is nothing to append, so null comes back and the stored state alone
    // records the loop. Three points are enough for that; two leave the state undefined.
    LineStrip& three = Open("A");
    three.GetConnectors().AddTail(NewPoint('B'));
    three.GetConnectors().AddTail(NewPoint('D'));
    EXPECT_EQ(three.CloseLoop(), nullptr);
    EXPECT_EQ(three.GetClosedState(), eTriTrue);
    LineStrip& two = Open("A");
    two.GetConnectors().AddTail(NewPoint('B'));
    two.CloseLoop();
    EXPECT_EQ(two.GetClosedState(), eTriUndef);
}

TEST_F(StripRestructure, CloseLoopWithAnotherStripJoinsThenCloses)
{
    LineStrip& strip = Open("AB");
    LineStrip& other = OpenOn(strip, "BDE");
    // The strips meet at B, which must be listed once after the join. The element EA then closes
    // the chain without a new connector, and other is left empty because its chain has moved over.
    EXPECT_TRUE(strip.CloseLoop(other));
    EXPECT_EQ(Text(strip), "AB BD DE EA | ABDE");
    EXPECT_TRUE(other.IsEmptyStrip());
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripRestructure, CloseLoopWithAPartOfAnotherStripLeavesItWhole)
{
    LineStrip& strip = Open("AB");
    LineStrip& other = OpenOn(strip, "BDEF");
    // The range covers BD and DE, so EF stays out of the loop. The range is copied here and not
    // moved, unlike in the join of whole strips above.
    EXPECT_TRUE(strip.CloseLoop(other, other.GetHeadPosition(), other.FindIndex(1)));
    EXPECT_EQ(Text(strip), "AB BD DE EA | ABDE");
    EXPECT_EQ(Text(other), "BD DE EF | BDEF") << "the copied part is shared";
    // AB, the closing element and A are this strip's own; the rest stays with other.
    Own(strip.GetHead());
    Own(strip.GetTail());
    Own(Pt(strip, 'A'));
    strip.RemoveAll();
}

// ---- Joining ----

struct ExtendCase {
    const char* name;
    const char* own;
    const char* other;  // shares own's points by name
    bool bDropOwnJoint;
    bool bTryReverse;
    const char* result;  // "" when the strips do not meet
    friend void PrintTo(const ExtendCase& c, std::ostream* os) { *os << c.name; }
};

// Joins two chains that share points by name. The flag for the joint selects whose connector entry
// for the shared point is dropped; the resulting text is the same either way, as both entries are
// the same point.
class StripExtend : public StripRestructure, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(StripExtend, AppendsTheOtherChainWhereTheyMeet)
{
    const ExtendCase& c = GetParam();
    LineStrip& strip = Open(c.own);
    LineStrip& other = OpenOn(strip, c.other);
    const std::string before = Text(strip);
    const POSITION pos = strip.Extend(other, c.bDropOwnJoint, c.bTryReverse);
    // An empty result stands for a refused join, which must leave the strip exactly as it was.
    if (*c.result == '\0') {
        EXPECT_EQ(pos, nullptr);
        EXPECT_EQ(Text(strip), before);
        OwnAll(other);  // shares no point with strip when they do not meet
        return;
    }
    EXPECT_NE(pos, nullptr);
    EXPECT_EQ(Text(strip), c.result);
    EXPECT_TRUE(strip.IsValid());
    // Also the reversed join takes other's chain over: no element is left in both strips to be freed twice.
    EXPECT_TRUE(other.IsEmptyStrip());
}

// In the reversed cases the end of other meets the start of own, so other's chain goes in front:
// DA AB. Where BDA is joined to AB, both the start and the end are shared, and B and A must each
// be listed once: three elements, three connectors.
INSTANTIATE_TEST_SUITE_P(
    Joins, StripExtend,
    ::testing::Values(ExtendCase{"DropOwnJoint", "AB", "BD", true, false, "AB BD | ABD"},
                      ExtendCase{"DropOthersJoint", "AB", "BD", false, false, "AB BD | ABD"},
                      ExtendCase{"NotMeeting", "AB", "DE", true, false, ""},
                      ExtendCase{"ReversedOrder", "AB", "DA", true, true, "DA AB | DAB"},
                      ExtendCase{"ReversedOrderOwnJointKept", "AB", "DA", false, true, "DA AB | DAB"},
                      ExtendCase{"ReversedNotMeetingEither", "AB", "DE", true, true, ""},
                      ExtendCase{"JoinClosesTheLoop", "AB", "BDA", true, false, "AB BD DA | ABD"},
                      ExtendCase{"JoinClosesTheLoopOthersJoint", "AB", "BDA", false, false, "AB BD DA | ABD"},
                      ExtendCase{"EmptyStripTakesEveryPoint", "", "BD", false, false, "BD | BD"}));

TEST_F(StripRestructure, ExtendAnswersTheFirstElementTakenOver)
{
    LineStrip& strip = Open("AB");
    LineStrip& other = OpenOn(strip, "BDE");
    // Element and positions are noted before the join, since other is empty afterwards.
    MLine* first = other.GetHead();
    const POSITION posDE = other.GetTailPosition();
    const POSITION posE = other.GetConnectors().GetTailPosition();
    // The returned position leads to BD, the first element that came from other and not the head
    // of the joined strip.
    EXPECT_EQ(strip.GetAt(strip.Extend(other, true, false)), first);
    // The nodes are spliced over, so other's positions now belong to this strip.
    EXPECT_EQ(strip.GetTailPosition(), posDE);
    EXPECT_EQ(strip.GetConnectors().GetTailPosition(), posE);
    EXPECT_EQ(strip.Extend(strip, true, false), nullptr) << "a strip cannot extend itself";
}

// ---- Copying and moving ----

struct CopyCase {
    // A range of a four-element strip. A null start means the head and a null end the tail, with
    // no wrapping past it.
    const char* name;
    bool bClosed;
    int from;  // element index, -1 for null
    int to;
    const char* result;
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class StripCopy : public StripRestructure, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(StripCopy, AppendsTheRangeWithItsPoints)
{
    const CopyCase& c = GetParam();
    LineStrip& src = c.bClosed ? Closed("ABDE") : Open("ABDE");
    LineStrip copy;
    // The copy lists the same elements and points as src. It is therefore emptied with RemoveAll
    // below and not cleared, as the objects still belong to src.
    copy.Copy(src, c.from < 0 ? nullptr : src.FindIndex(c.from), c.to < 0 ? nullptr : src.FindIndex(c.to));
    EXPECT_EQ(Text(copy), c.result);
    EXPECT_EQ(copy.GetClosedState(), eTriUndef);
    copy.RemoveAll();
}

// From 3 to 1 on the loop passes the tail and wraps: EA AB BD. This part is an open chain, so it
// needs four connectors for three elements, while the whole loop needs four for four.
INSTANTIATE_TEST_SUITE_P(Ranges, StripCopy,
                         ::testing::Values(CopyCase{"WholeOpen", false, -1, -1, "AB BD DE | ABDE"},
                                           CopyCase{"OpenMiddle", false, 1, 1, "BD | BD"},
                                           CopyCase{"OpenToTheEnd", false, 1, -1, "BD DE | BDE"},
                                           CopyCase{"WholeLoop", true, -1, -1, "AB BD DE EA | ABDE"},
                                           CopyCase{"LoopWrapping", true, 3, 1, "EA AB BD | EABD"},
                                           CopyCase{"LoopFromAnElementToTheEnd", true, 2, -1, "DE EA | DEA"}));

TEST_F(StripRestructure, CopyOfAPointStripReplacesThePointsAndTakesTheState)
{
    // Without elements the closed state cannot be read from the chain, so here it is copied along
    // with the points. The copies with elements above leave it undefined.
    LineStrip& src = Open("A");
    src.GetConnectors().AddTail(NewPoint('B'));
    src.SetClosed(eTriFalse);
    LineStrip copy;
    copy.Copy(src, nullptr, nullptr);
    EXPECT_EQ(Text(copy), "| AB");
    EXPECT_EQ(copy.GetClosedState(), eTriFalse);
    copy.RemoveAll();
}

TEST_F(StripRestructure, CopyInGeomOrderFollowsTheLinksFromTheGeometricHead)
{
    LineStrip& src = Open("ABDE");
    // Turns the element list alone. The chain still begins geometrically at AB, the element that
    // no other leads into, and that now stands at index 1.
    src.MakeHeadCyclic(src.FindIndex(2));  // DE AB BD
    LineStrip copy;
    // The answer is the position in src where the geometric order starts. From there the copy goes
    // on past the end of the list to DE.
    EXPECT_EQ(copy.CopyInGeomOrder(src), src.FindIndex(1));
    EXPECT_EQ(Text(copy), "AB BD DE | ABDE");
    copy.RemoveAll();
    // An empty source has no head to answer.
    EXPECT_EQ(copy.CopyInGeomOrder(NewStrip()), nullptr);
}

// A cut at a named point; part is what goes before or after it, rest is what src keeps.
struct PartCase {
    bool bClosed;
    char point;
    bool bBefore;
    const char* part;
    const char* rest;
    friend void PrintTo(const PartCase& c, std::ostream* os)
    {
        *os << (c.bClosed ? "closed " : "open ") << (c.bBefore ? "before " : "after ") << c.point;
    }
};

class StripMovePart : public StripRestructure, public ::testing::WithParamInterface<PartCase> {};

TEST_P(StripMovePart, SplitsAtAPoint)
{
    const PartCase& c = GetParam();
    LineStrip& src = c.bClosed ? Closed("ABDE") : Open("ABDE");
    LineStrip& part = NewStrip();
    EXPECT_TRUE(part.MovePart(Pt(src, c.point), &src, c.bBefore));
    EXPECT_EQ(Text(part), c.part);
    EXPECT_EQ(Text(src), c.rest);
    // The points at the cut (and the first point of a loop) are in both strips.
    for (POSITION pos = part.GetConnectors().GetHeadPosition(); pos;) {
        // The node is kept because GetNext moves pos on before RemoveAt drops it. Without this the
        // shared points would remain in two strips of the fixture.
        const POSITION here = pos;
        if (src.GetConnectorIndex(part.GetConnectors().GetNext(pos)) >= 0)
            part.GetConnectors().RemoveAt(here);
    }
}

// The cut point ends one chain and starts the other, so it is listed in both. On the loop the part
// after B runs round to the first point, so A is shared as well as B.
INSTANTIATE_TEST_SUITE_P(Points, StripMovePart,
                         ::testing::Values(PartCase{false, 'B', true, "AB | AB", "BD DE | BDE"},
                                           PartCase{false, 'B', false, "BD DE | BDE", "AB | AB"},
                                           PartCase{false, 'D', false, "DE | DE", "AB BD | ABD"},
                                           PartCase{true, 'B', false, "BD DE EA | BDEA", "AB | AB"}));

TEST_F(StripRestructure, PartsAtTheEndsMoveNothing)
{
    LineStrip& src = Open("ABD");
    LineStrip& part = NewStrip();
    // Nothing lies before the first point, which is a success with an empty part. A point the
    // strip does not hold, or a null source, is a failure instead.
    EXPECT_TRUE(part.CopyPart(Pt(src, 'A'), &src, true));
    EXPECT_TRUE(part.IsEmptyStrip());
    EXPECT_TRUE(src.RemovePart(Pt(src, 'A'), true));
    EXPECT_TRUE(src.RemovePart(Pt(src, 'D'), false));
    EXPECT_EQ(Text(src), "AB BD | ABD");
    Point2D* foreign = Own(NewPoint('E'));
    EXPECT_FALSE(src.RemovePart(foreign, true));
    EXPECT_FALSE(part.CopyPart(foreign, &src, true));
    EXPECT_FALSE(part.MovePart(Pt(src, 'B'), nullptr, true));
}

TEST_F(StripRestructure, RemovePartDropsWithoutDeleting)
{
    LineStrip& strip = Open("ABDE");
    LineStrip dropped;
    // RemovePart unlinks without deleting, so these pointers are noted beforehand; afterwards
    // nothing else would lead to AB, BD, A and B.
    dropped.Copy(strip, nullptr, strip.FindIndex(1));  // AB BD, what goes
    EXPECT_TRUE(strip.RemovePart(Pt(strip, 'D'), true));
    EXPECT_EQ(Text(strip), "DE | DE");
    dropped.GetConnectors().RemoveTail();  // D stays in strip
    OwnAll(dropped);
}

TEST_F(StripRestructure, MoveCyclicTakesAWrappingRangeAndReheadsTheSource)
{
    LineStrip& src = Closed("ABDE");
    LineStrip& moved = NewStrip();
    // What remains, EA and AB, runs over the old joint of the loop. It is an open chain now, so
    // the source has to start at E, right after the gap, for its list order to follow the
    // geometry.
    moved.MoveCyclic(src, src.FindIndex(1), src.FindIndex(2));  // BD DE out of the middle
    EXPECT_EQ(Text(moved), "BD DE | BDE");
    EXPECT_EQ(Text(src), "EA AB | EAB");
    // B and E are in both strips.
    moved.GetConnectors().RemoveHead();
    moved.GetConnectors().RemoveTail();
}

// ---- Re-heading ----

TEST_F(StripRestructure, MakeFirstRotatesAClosedChainAndKeepsPositions)
{
    LineStrip& strip = Closed("ABDE");
    // Positions taken before the rotation. The nodes are relinked and not recreated, so each must
    // still lead to the same object afterwards.
    const POSITION posDE = strip.FindIndex(2);
    const POSITION posA = strip.GetConnectors().GetHeadPosition();
    // Three answers: true when the chain was turned, undefined when the point is first already,
    // false when the request is refused.
    EXPECT_EQ(strip.MakeFirst(Pt(strip, 'D')), eTriTrue);
    EXPECT_EQ(Text(strip), "DE EA AB BD | DEAB");
    EXPECT_EQ(strip.GetHeadPosition(), posDE);
    EXPECT_EQ(Name(strip.GetConnectors().GetAt(posA)), "A");
    EXPECT_EQ(strip.MakeFirst(Pt(strip, 'D')), eTriUndef) << "already first";
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripRestructure, MakeFirstRefusesOpenStripsAndForeignPoints)
{
    LineStrip& open = Open("ABD");
    // An open chain cannot start at an inner point without breaking.
    EXPECT_EQ(open.MakeFirst(Pt(open, 'B')), eTriFalse);
    LineStrip& closed = Closed("ABD");
    EXPECT_EQ(closed.MakeFirst(Own(NewPoint('E'))), eTriFalse);
    EXPECT_EQ(closed.MakeFirst(nullptr), eTriFalse);
    LineStrip& connector = Open("A");
    // A lone connector is already first, so the answer is undefined and not a refusal.
    connector.SetClosed(eTriTrue);
    EXPECT_EQ(connector.MakeFirst(Pt(connector, 'A')), eTriUndef);
}

TEST_F(StripRestructure, AdjustHeadRebuildsARotatedChain)
{
    LineStrip& strip = Open("ABDE");
    // Turns the elements and leaves the connectors, so the head element starts at B while the
    // first connector is A. This breaks the rule that both lists start at the same point.
    strip.MakeHeadCyclic(strip.FindIndex(1));  // BD DE AB with connectors A B D E
    EXPECT_FALSE(strip.IsValid());
    strip.AdjustHead();
    EXPECT_EQ(Text(strip), "AB BD DE | ABDE");
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripRestructure, AdjustHeadOptimizedMovesTheLastConnectorToTheFront)
{
    LineStrip& strip = Closed("ABD");
    strip.MakeHeadCyclic(strip.GetTailPosition());  // DA AB BD, connectors A B D
    // The quick form handles one case: the head element starts at the last connector. Here DA
    // starts at D, so moving D to the front is enough. It answers true when it has changed
    // something.
    EXPECT_TRUE(strip.AdjustHeadOptimized());
    EXPECT_EQ(Text(strip), "DA AB BD | DAB");
    EXPECT_FALSE(strip.AdjustHeadOptimized()) << "already in step";
    // Two single turns bring D A B to A B D and then to B D A. The last connector is now A, but
    // the head element still starts at D.
    strip.GetConnectors().MakeHeadCyclic(strip.GetConnectors().FindIndex(1));  // A B D
    strip.GetConnectors().MakeHeadCyclic(strip.GetConnectors().FindIndex(1));  // B D A
    EXPECT_FALSE(strip.AdjustHeadOptimized()) << "the head element's P is not the last connector";
}

// ---- Removing ranges ----

TEST_F(StripRestructure, RemoveElementsOfALoopOpensItAfterTheGap)
{
    LineStrip& strip = Closed("ABDEF");
    auto& connectors = strip.GetConnectors();
    LineStrip dropped;
    dropped.Copy(strip, strip.FindIndex(1), strip.FindIndex(2));  // BD DE
    // The connectors passed, B and E, bound the gap and are kept; D between them goes. The loop
    // becomes an open chain that has to start at E, so the lists are reordered to EF FA AB.
    EXPECT_TRUE(strip.RemoveElements(strip.FindIndex(1), strip.FindIndex(2), connectors.FindIndex(1),
                                     connectors.FindIndex(3), nullptr, false));
    EXPECT_EQ(Text(strip), "EF FA AB | EFAB");
    EXPECT_TRUE(strip.IsValid());
    // B and E are taken out of the copy so that the fixture gets just BD, DE and D.
    dropped.GetConnectors().RemoveHead();  // B stays
    dropped.GetConnectors().RemoveTail();  // E stays
    OwnAll(dropped);
}

TEST_F(StripRestructure, RemoveElementsAtTheEndOfAnOpenStrip)
{
    LineStrip& strip = Open("ABDE");
    auto& connectors = strip.GetConnectors();
    LineStrip dropped;
    dropped.Copy(strip, strip.FindIndex(1), nullptr);  // BD DE
    // A null end means up to the tail, for elements and connectors alike. B bounds the range and
    // stays, D and E go.
    EXPECT_FALSE(strip.RemoveElements(strip.FindIndex(1), nullptr, connectors.FindIndex(1), nullptr, nullptr, false));
    EXPECT_EQ(Text(strip), "AB | AB");
    dropped.GetConnectors().RemoveHead();
    OwnAll(dropped);
}

TEST_F(StripRestructure, RemoveElementsWithoutConnectorRangeRebuildsThem)
{
    LineStrip& strip = Open("ABDE");
    // The head and its first point are handed over beforehand, because the removal only unlinks
    // them.
    Own(strip.GetHead());
    Own(Pt(strip, 'A'));
    const POSITION head = strip.GetHeadPosition();
    // With no connectors given, the list has to be built again from the ends of the remaining
    // elements, which leaves B, D and E.
    EXPECT_FALSE(strip.RemoveElements(head, head, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(Text(strip), "BD DE | BDE");
}

TEST_F(StripRestructure, InteriorRangeOfAnOpenStripNeedsAStripForTheRest)
{
    LineStrip& strip = Open("ABDEF");
    const POSITION from = strip.FindIndex(1);
    const POSITION to = strip.FindIndex(2);
    // Taking BD DE out of the middle would leave two separate chains, and one strip cannot hold
    // both. With no strip to receive the second, the answer is undefined and nothing changes.
    EXPECT_EQ(strip.RemoveElementsEx(from, to, nullptr, nullptr, nullptr), eTriUndef);
    EXPECT_EQ(Text(strip), "AB BD DE EF | ABDEF");
    EXPECT_EQ(strip.RemoveElementsEx(nullptr, to, nullptr, nullptr, nullptr), eTriFalse);
    LineStrip& rest = NewStrip();
    // The strip is cut after the range and EF moves to rest. The caller finds BD DE at the end of
    // the strip, from where it can be removed without splitting the chain.
    EXPECT_EQ(strip.RemoveElementsEx(from, to, nullptr, nullptr, &rest), eTriTrue);
    EXPECT_EQ(Text(strip), "AB BD DE | ABDE") << "the range stays as the tail";
    EXPECT_EQ(Text(rest), "EF | EF");
    rest.GetConnectors().RemoveHead();  // E stays in strip
}

TEST_F(StripRestructure, RemoveExternalRangeKeepsTheBoundedStretch)
{
    LineStrip& strip = Closed("ABDEF");
    auto& connectors = strip.GetConnectors();
    // Each pair holds an element and a connector. The first pair is where the kept stretch starts,
    // BD with B; the second is where it ends, DE with E.
    WQPair<POSITION> range[2];
    range[0].first = strip.FindIndex(1);  // BD
    range[0].second = connectors.FindIndex(1);
    range[1].first = strip.FindIndex(2);  // DE
    range[1].second = connectors.FindIndex(3);
    LineStrip dropped;
    // The range from index 3 to index 0 wraps round the loop and notes what is about to be
    // unlinked.
    dropped.Copy(strip, strip.FindIndex(3), strip.FindIndex(0));  // EF FA AB go
    strip.RemoveExternalRange(range);
    EXPECT_EQ(Text(strip), "BD DE | BDE");
    EXPECT_TRUE(strip.IsValid());
    dropped.GetConnectors().RemoveHead();  // E
    dropped.GetConnectors().RemoveTail();  // B
    OwnAll(dropped);
    EXPECT_FALSE(Open("AB").RemoveExternalRange(range));
}

TEST_F(StripRestructure, RemoveExternalRangeAcrossTheClosingConnectorTakesItToo)
{
    // The loop's closing connector A lies in the removed stretch from D round to B.
    LineStrip& strip = Closed("ABDE");
    auto& connectors = strip.GetConnectors();
    WQPair<POSITION> range[2];
    range[0].first = strip.FindIndex(1);  // BD
    range[0].second = connectors.FindIndex(1);
    range[1].first = strip.FindIndex(2);  // DE
    range[1].second = connectors.FindIndex(3);
    LineStrip dropped;
    dropped.Copy(strip, strip.FindIndex(3), strip.FindIndex(0));  // EA AB go, and A with them
    strip.RemoveExternalRange(range);
    EXPECT_EQ(Text(strip), "BD DE | BDE");
    EXPECT_TRUE(strip.IsValid());
    dropped.GetConnectors().RemoveHead();  // E
    dropped.GetConnectors().RemoveTail();  // B
    OwnAll(dropped);
}

TEST_F(StripRestructure, CyclicRemoveElementsStepsPastTheTailConnector)
{
    // Removes a range that touches the joint of the loop. Both bounding connectors are kept and
    // the ones between them go.
    struct Case {
        int from, to;    // the elements removed, from..to round the loop
        int cFrom, cTo;  // the connectors kept on either side
        const char* result;
    };
    // Loop ABDE: elements AB BD DE EA, connectors A B D E.
    const Case cases[] = {
        {3, 0, 3, 1, "BD DE | BDE"},  // EA AB: cFrom is the tail connector E
        {2, 3, 2, 0, "AB BD | ABD"},  // DE EA: cTo is the head connector A
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LineStrip& strip = Closed("ABDE");
        auto& connectors = strip.GetConnectors();
        LineStrip dropped;
        dropped.Copy(strip, strip.FindIndex(c.from), strip.FindIndex(c.to));
        strip.RemoveElements(strip.FindIndex(c.from), strip.FindIndex(c.to), connectors.FindIndex(c.cFrom),
                             connectors.FindIndex(c.cTo), nullptr, true);
        EXPECT_EQ(Text(strip), c.result);
        EXPECT_TRUE(strip.IsValid());
        dropped.GetConnectors().RemoveHead();  // kept
        dropped.GetConnectors().RemoveTail();  // kept
        OwnAll(dropped);
    }
}

TEST_F(StripRestructure, CopyOfAWholeLoopFromAnyElementIsAClosedLoop)
{
    LineStrip& strip = Closed("ABDE");
    for (int from = 0; from < 4; ++from) {
        SCOPED_TRACE(from);
        LineStrip copy;
        // (from + 3) % 4 is the element just before from, so the range always covers the whole
        // loop; from 1 it ends at 0. The end meets the start again, so that point must not be
        // listed twice: four connectors, not five.
        copy.Copy(strip, strip.FindIndex(from), strip.FindIndex((from + 3) % 4));
        EXPECT_EQ(copy.GetElementCount(), 4);
        EXPECT_EQ(copy.GetConnectorCount(), 4);
        EXPECT_TRUE(copy.IsClosed());
        EXPECT_TRUE(copy.IsValid());
        copy.RemoveAll();
    }
}

// ---- Deleting and replacing ----

struct DeleteCase {
    // The element to delete, whether that is allowed, and the chain that must remain.
    const char* name;
    bool bClosed;
    const char* names;
    int element;
    bool bDeleted;
    const char* result;
    friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
};

class StripDelete : public StripRestructure, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(StripDelete, DeletesTheElementAndPointsNoOtherHolds)
{
    const DeleteCase& c = GetParam();
    LineStrip& strip = c.bClosed ? Closed(c.names) : Open(c.names);
    EXPECT_EQ(strip.Delete(strip.GetElement(c.element)), c.bDeleted);
    EXPECT_EQ(Text(strip), c.result);
    EXPECT_TRUE(strip.IsValid());
}

// An inner element of an open strip is refused, as the chain would fall apart. At an open end the
// outer point goes too, since no other element uses it. In a loop all points remain, but the chain
// must start after the gap: without BD it is DE EA AB.
INSTANTIATE_TEST_SUITE_P(Elements, StripDelete,
                         ::testing::Values(DeleteCase{"OpenInterior", false, "ABDE", 1, false, "AB BD DE | ABDE"},
                                           DeleteCase{"OpenHead", false, "ABD", 0, true, "BD | BD"},
                                           DeleteCase{"OpenTail", false, "ABD", 1, true, "AB | AB"},
                                           DeleteCase{"OnlyElement", false, "AB", 0, true, "|"},
                                           DeleteCase{"LoopInterior", true, "ABDE", 1, true, "DE EA AB | DEAB"},
                                           DeleteCase{"LoopHead", true, "ABDE", 0, true, "BD DE EA | BDEA"},
                                           DeleteCase{"LoopTail", true, "ABDE", 3, true, "AB BD DE | ABDE"}));

TEST_F(StripRestructure, DeleteOpensAStoredClosedState)
{
    LineStrip& strip = Closed("ABD");
    // A stored state of true would be wrong for the opened chain, so Delete has to change it to
    // false.
    strip.SetClosed(eTriTrue);
    EXPECT_TRUE(strip.Delete(strip.GetTail()));
    EXPECT_EQ(strip.GetClosedState(), eTriFalse);
    MLine* foreign = Own(new MLine);
    EXPECT_FALSE(strip.Delete(foreign));
}

TEST_F(StripRestructure, ReplaceFindsElementsAndConnectors)
{
    LineStrip& strip = Open("ABD");
    Point2D* b2 = NewPoint('B');
    Point2D* oldB = Pt(strip, 'B');
    // The ends of the elements are switched first, and Replace then swaps the entry in the
    // connector list. Both must name the same point for the strip to be valid.
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        strip.GetNext(pos)->ReplaceEnd(oldB, b2);
    EXPECT_TRUE(strip.Replace(oldB, b2));
    EXPECT_EQ(strip.GetConnector(1), b2);
    // Created without ends, so it can fit into the chain only by taking A and the new B from the
    // element it replaces.
    auto* line = new MLine;
    EXPECT_TRUE(strip.Replace(strip.GetHead(), line));
    EXPECT_EQ(strip.GetHead(), line);
    EXPECT_EQ(line->GetQ(), b2) << "missing ends come from the replaced element";
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripRestructure, ReplaceRefusesWhatTheStripDoesNotHoldOrCannotHold)
{
    LineStrip& strip = Open("ABD");
    Point2D* foreign = Own(NewPoint('E'));
    EXPECT_FALSE(strip.Replace(foreign, Own(NewPoint('F'))));
    EXPECT_FALSE(strip.Replace(strip.GetHead(), foreign)) << "a point cannot stand in the element list";
    EXPECT_FALSE(strip.ReplaceConnector(foreign, foreign));
    // An element that is in no strip, so even replacing it by itself has to fail. Below, the same
    // call succeeds for a member.
    MLine* loose = Own(new MLine);
    EXPECT_FALSE(strip.ReplaceElement(loose, loose));
    EXPECT_TRUE(strip.ReplaceElement(strip.GetHead(), strip.GetHead())) << "replacing by itself keeps it";
    EXPECT_TRUE(strip.ReplaceConnector(Pt(strip, 'A'), Pt(strip, 'A')));
    EXPECT_EQ(Text(strip), "AB BD | ABD");
}

TEST_F(StripRestructure, ClearAllListsMissingPointsBeforeDeleting)
{
    LineStrip& strip = Open("ABDE");
    // Now the points can be reached only through the ends of the elements, so they have to be
    // collected before the elements are deleted.
    strip.GetConnectors().RemoveAll();
    strip.ClearAll();  // the sanitizer reports the points if they were lost
    EXPECT_TRUE(strip.IsEmptyStrip());
}

TEST_F(StripRestructure, RemoveHeadOrTailTakesOneOfEach)
{
    LineStrip& strip = Open("ABD");
    // The tail and its point are unlinked and not deleted, so the fixture takes them over first.
    Own(strip.GetTail());
    Own(Pt(strip, 'D'));
    // False selects the tail. One element and one connector go together, which keeps the open
    // chain one connector ahead.
    strip.RemoveHeadOrTail(false);
    EXPECT_EQ(Text(strip), "AB | AB");
}

}  // namespace
}  // namespace ZQ::test
