/*
 * Exercises the operations that change a strip, a chain of line or arc elements together with the
 * list of points they join: saving and restoring states, moving, breaking, deleting, cutting,
 * extending, reversing, copying and creating elements in one block. A typical test builds a strip
 * from point letters, runs one operation, then compares its return value and the chain written as
 * text; the tests on moving and undo compare coordinates, curvatures and stack counts instead.
 * Ownership runs through all of it: the fixture clears its strips at the end, so whatever an
 * operation hands back or refuses has to go to Own, and what a strip still holds must not.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/Strip.h"
#include "platform/win/Time.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "tests/geometry2d/strips/StripFixture.h"

namespace ZQ::test {
namespace {

// Adds two helpers to the fixture: one puts a curved element into a finished chain, the other
// makes coordinates comparable as text. The parametrised suites below derive from it too.
class StripEdit : public StripFixture {
protected:
    // Element i of the strip becomes an arc of curvature k between the same points.
    MArc* MakeArc(LineStrip& strip, int i, double k)
    {
        // The arc is built on the line's own point objects, not on copies, so the neighbouring
        // elements still share their ends with it. The curvature is set once the arc is in the
        // strip, and the old line must not be used after ReplaceElement.
        MLine* line = strip.GetElement(i);
        auto* arc = new MArc(line->GetP(), line->GetQ());
        EXPECT_TRUE(strip.ReplaceElement(line, arc));
        EXPECT_TRUE(arc->SetCurv(k, false));
        return arc;
    }

    // std::to_string writes six decimals, so two points that differ by less than that can compare
    // equal here.
    static std::string XY(const Point2D* pt) { return std::to_string(pt->m_x) + "," + std::to_string(pt->m_y); }
};

// An arc of curvature 1.5 spans a chord of at most 4/3: moving its end further breaks it.
constexpr double kTightCurvature = 1.5;

// ---- Undo groups ----

TEST_F(StripEdit, GroupOperationsReachThePointAndTheArcsMeetingThere)
{
    // Both arcs end at B, while A belongs to the first arc alone. That difference lets the test
    // see how far a group reaches.
    LineStrip& strip = Open("ABC");
    MArc* first = MakeArc(strip, 0, 0.5);
    MArc* second = MakeArc(strip, 1, 0.5);
    Point2D* b = Pt(strip, 'B');
    // Counts are compared with this baseline and not with zero, so the test does not depend on
    // whether MakeArc left states on the stack.
    const int nArc = first->GetStackCount();
    strip.Push(b);
    EXPECT_EQ(b->GetStackCount(), 1);
    EXPECT_EQ(first->GetStackCount(), nArc + 1);
    EXPECT_EQ(second->GetStackCount(), nArc + 1);
    b->Set(1.0, 0.2);
    // One Pop on the point undoes the whole group: B returns from y 0.2 to 0, and the count of the
    // arc drops back with it.
    strip.Pop(b);
    EXPECT_DOUBLE_EQ(b->m_y, 0.0);
    EXPECT_EQ(first->GetStackCount(), nArc);
    strip.Push(Pt(strip, 'A'));
    EXPECT_EQ(first->GetStackCount(), nArc + 1);
    EXPECT_EQ(second->GetStackCount(), nArc) << "only the arc meeting A";
    strip.Discard(Pt(strip, 'A'));
    EXPECT_EQ(first->GetStackCount(), nArc);
    // A null member is accepted and must do nothing. The element pushed next has a group of one,
    // unlike a point, which takes the arcs meeting there along.
    strip.Push(nullptr);
    strip.Push(first);
    EXPECT_EQ(second->GetStackCount(), nArc) << "an element is alone in its group";
    // The state pushed for the first arc is still on its stack here, and the reset has to drop it
    // along with any older ones, down to zero and not to nArc.
    strip.ResetStacks();
    EXPECT_EQ(first->GetStackCount(), 0);
}

TEST_F(StripEdit, PopModifiedGivesBackOnlyWhatChangedSinceTheTime)
{
    LineStrip& strip = Open("ABC");
    MArc* arc = MakeArc(strip, 1, 0.5);
    Point2D* a = Pt(strip, 'A');
    Point2D* b = Pt(strip, 'B');
    strip.Push(a);
    a->Set(0.0, 0.1);  // before the edit
    // The time must be taken after A has moved and before B does, because the order of these steps
    // is what separates the two changes. Taken earlier, it would make A's move count as part of
    // the edit.
    const DWORD t = ModifiableMin::GetEditStartTime();
    strip.Push(b);
    b->Set(1.0, 0.1);
    strip.PopModified(b, t);
    EXPECT_DOUBLE_EQ(b->m_y, 0.0);
    EXPECT_TRUE(arc->IsInitOK());
    // The form without a point goes through the whole strip. B has already been given back, and A
    // keeps both its new place and its one saved state because it changed earlier.
    strip.PopModified(t);
    EXPECT_DOUBLE_EQ(a->m_y, 0.1) << "changed before the time";
    EXPECT_EQ(a->GetStackCount(), 1);
}

TEST_F(StripEdit, ElementGroupsFollowTheEndsModifiedSinceTheTime)
{
    // The elements are AB, BC and CG. The edit is addressed to BC, but its start B is also the end
    // of the arc AB, so the arc has to follow although it is not the element named.
    LineStrip& strip = Open("ABCG");
    MArc* before = MakeArc(strip, 0, 0.5);
    MLine* middle = strip.GetElement(1);
    const int nArc = before->GetStackCount();
    const DWORD t = ModifiableMin::GetEditStartTime();
    before->Push();
    before->SetCurvMin(0.7);
    // The arc is stamped by hand so that its change counts as made since t. PopModifiedElem goes
    // by that time when it chooses what to give back.
    before->SetModifiedNow();
    middle->GetP()->Push();
    middle->GetP()->Set(1.0, 0.1);
    strip.PopModifiedElem(middle, t);
    EXPECT_DOUBLE_EQ(middle->GetP()->m_y, 0.0);
    EXPECT_DOUBLE_EQ(before->GetCurvature(), 0.5) << "the arc sharing the moved end gave back its state";
    EXPECT_EQ(before->GetStackCount(), nArc);
    EXPECT_TRUE(before->IsInitOK());

    // A fresh time starts a second edit, so the changes of the first half do not count in it.
    const DWORD t2 = ModifiableMin::GetEditStartTime();
    before->Push();
    before->SetModifiedNow();
    middle->GetP()->Push();
    middle->GetP()->Set(1.0, 0.1);
    // Discarding drops the saved states but keeps the changes: B stays at y 0.1 with an empty
    // stack, where the pop above brought it back to 0.
    strip.DiscardModified(middle, t2);
    EXPECT_DOUBLE_EQ(middle->GetP()->m_y, 0.1);
    EXPECT_EQ(middle->GetP()->GetStackCount(), 0);
    EXPECT_EQ(before->GetStackCount(), nArc);
}

TEST_F(StripEdit, UpdateAndInitReinitialiseTheNeighbours)
{
    LineStrip& strip = Open("ABC");
    MArc* arc = MakeArc(strip, 1, kTightCurvature);
    const DWORD t = ModifiableMin::GetEditStartTime();
    // The move is small on purpose. The chord from (1, 0.01) to (2, 0) is about 1.00005, well
    // under the limit of 4/3, so the tight arc can still be initialised.
    Pt(strip, 'B')->Set(1.0, 0.01);
    arc->ResetMin();
    // Update is called for the element AB, yet the arc BC is the one checked: it shares the
    // modified point B and must come out initialised again after ResetMin.
    strip.Update(strip.GetHead(), t);
    EXPECT_TRUE(arc->IsInitOK());
    EXPECT_TRUE(strip.Init(Pt(strip, 'B')));
    // With C at x = 5 the chord is about 4, three times what curvature 1.5 allows, so Init has to
    // report the failure of the arc.
    Pt(strip, 'C')->Set(5.0, 0.0);
    EXPECT_FALSE(strip.Init(Pt(strip, 'C')));
}

TEST_F(StripEdit, CopyStateTakesCoordinatesOfAStripOfTheSameShape)
{
    LineStrip& src = Open("ABC");
    // The fixture keeps its strips in a deque, where adding at the end leaves references to
    // earlier strips valid. That is why src can still be used after this second Open.
    LineStrip& dst = Open("EDF");
    MakeArc(src, 0, 0.5);
    // The arc sits at the same index as the one in src, so the shapes match member by member. It
    // starts at 0.1, so a curvature of 0.5 can have come from nowhere but src.
    MArc* arc = MakeArc(dst, 0, 0.1);
    dst.CopyState(src);
    EXPECT_DOUBLE_EQ(arc->GetCurvature(), 0.5);
    EXPECT_EQ(XY(dst.GetConnector(0)), XY(src.GetConnector(0)));
    EXPECT_EQ(XY(dst.GetConnector(2)), XY(src.GetConnector(2)));
}

TEST_F(StripEdit, SelectionAndModifiedFlagsReachEveryMember)
{
    LineStrip& strip = Open("ABC");
    strip.SetSelected(true);
    EXPECT_TRUE(strip.GetHead()->IsSelected());
    EXPECT_TRUE(Pt(strip, 'C')->IsSelected());
    strip.SetSelected(false);
    // Neither building the strip nor selecting it counts as a modification. The answer turns true
    // once B has been stamped.
    EXPECT_FALSE(strip.UpdateModifiedFlags());
    Pt(strip, 'B')->SetModifiedNow();
    EXPECT_TRUE(strip.UpdateModifiedFlags());
    strip.UpdateMemberState();
}

// ---- Moving points and elements ----

TEST_F(StripEdit, ModifyConnectorToItsOwnPlaceSavesNothing)
{
    LineStrip& strip = Open("ABC");
    Point2D* b = Pt(strip, 'B');
    // A copy by value, so the target is a separate object that merely has the same coordinates as
    // B.
    const Point2D same = *b;
    EXPECT_EQ(strip.ModifyConnector(b, same), eModsNone);
    EXPECT_EQ(b->GetStackCount(), 0);
}

TEST_F(StripEdit, ModifyConnectorMovesThePointAndKeepsItsSavedState)
{
    LineStrip& strip = Open("ABC");
    MArc* arc = MakeArc(strip, 1, kTightCurvature);
    Point2D* b = Pt(strip, 'B');
    // B moves towards C, which shortens the chord of the arc from 1 to 0.8, so the edit succeeds.
    // The state saved before the move stays on the stack, so the move can still be undone.
    EXPECT_EQ(strip.ModifyConnector(b, Point2D(1.2, 0.0)), eModsChanged);
    EXPECT_DOUBLE_EQ(b->m_x, 1.2);
    EXPECT_EQ(b->GetStackCount(), 1);
    EXPECT_TRUE(arc->IsInitOK());
}

TEST_F(StripEdit, ModifyConnectorThatBreaksAnArcChangesNothing)
{
    LineStrip& strip = Open("ABC");
    MArc* arc = MakeArc(strip, 1, kTightCurvature);
    Point2D* b = Pt(strip, 'B');
    const DWORD tBefore = b->GetTimeModified();
    // This target would stretch the chord BC from 1 to 3, beyond the limit of 4/3. The refusal
    // must leave no trace: place, stack and modification time are all as before.
    EXPECT_EQ(strip.ModifyConnector(b, Point2D(-1.0, 0.0)), eModsNotPossible);
    EXPECT_DOUBLE_EQ(b->m_x, 1.0);
    EXPECT_EQ(b->GetStackCount(), 0);
    EXPECT_EQ(b->GetTimeModified(), tBefore);
    EXPECT_TRUE(arc->IsInitOK()) << "re-initialised on the restored point";
}

TEST_F(StripEdit, ModifyElementByTwoPointsMovesItsNeighboursAlong)
{
    LineStrip& strip = Open("ABCG");
    MArc* arc = MakeArc(strip, 2, 0.5);
    // The element moves by the step from the second point to the first, here (0, 0.1), which lifts
    // C from y 0 to 0.1. The arc CG hangs on C and is initialised again on the longer chord.
    EXPECT_EQ(strip.ModifyElement(strip.GetElement(1), Point2D(0.0, 0.1), Point2D(0.0, 0.0)), eModsChanged);
    EXPECT_DOUBLE_EQ(Pt(strip, 'C')->m_y, 0.1);
    EXPECT_TRUE(arc->IsInitOK());
}

TEST_F(StripEdit, ModifyElementByTwoPointsThatBreaksAnArcChangesNothing)
{
    LineStrip& strip = Open("ABCG");
    MArc* arc = MakeArc(strip, 2, kTightCurvature);
    MLine* middle = strip.GetElement(1);
    // A step of -1 in x would put C at (1, 0) and stretch the chord CG to 2, more than 4/3. Both
    // ends of the moved element have to return, not just the one at the arc.
    EXPECT_EQ(strip.ModifyElement(middle, Point2D(-1.0, 0.0), Point2D(0.0, 0.0)), eModsNotPossible);
    EXPECT_DOUBLE_EQ(middle->GetP()->m_x, 1.0);
    EXPECT_DOUBLE_EQ(middle->GetQ()->m_x, 2.0);
    EXPECT_EQ(middle->GetQ()->GetStackCount(), 0);
    EXPECT_TRUE(arc->IsInitOK());
}

TEST_F(StripEdit, ModifyElementThroughAPointReinitialisesTheNeighbours)
{
    LineStrip& strip = Open("ABCG");
    MArc* arc = MakeArc(strip, 2, 0.5);
    // The single point is a place the element has to pass through. BC lies on y = 0, so it shifts
    // to y = 0.2 and takes C along.
    EXPECT_EQ(strip.ModifyElement(strip.GetElement(1), Point2D(1.5, 0.2)), eModsChanged);
    EXPECT_DOUBLE_EQ(Pt(strip, 'C')->m_y, 0.2);
    EXPECT_TRUE(arc->IsInitOK());
    // The element already runs through this point, so the same call reports no change the second
    // time.
    EXPECT_EQ(strip.ModifyElement(strip.GetElement(1), Point2D(1.5, 0.2)), eModsNone);
}

// Several edits inside one millisecond: the failing one gives back exactly the states it saved.
TEST_F(StripEdit, FailedEditWithinOneMillisecondPopsOnlyItsOwnStates)
{
    // With the clock standing still, every edit below gets the same time stamp. Time alone can
    // then not tell the states saved by the failing edit from those saved earlier.
    platform::FreezeTime(5000);
    LineStrip& strip = Open("ABCG");
    MakeArc(strip, 2, kTightCurvature);
    MLine* middle = strip.GetElement(1);
    Point2D* a = Pt(strip, 'A');
    Point2D* b = Pt(strip, 'B');
    Point2D* c = Pt(strip, 'C');
    ASSERT_EQ(strip.ModifyConnector(a, Point2D(0.0, 0.05)), eModsChanged);
    ASSERT_EQ(strip.ModifyConnector(b, Point2D(1.0, 0.05)), eModsChanged);
    ASSERT_EQ(strip.ModifyConnector(c, Point2D(2.0, 0.05)), eModsChanged);
    // The point lies outside the segment but on its extension at y = 0.05, and that is enough to
    // count as passing through.
    EXPECT_EQ(strip.ModifyElement(middle, Point2D(-1.0, 0.05)), eModsNone) << "already through the point";
    // Passing through y = 2 would take C to (2, 2), about 2.24 away from G and too far for the
    // tight arc.
    EXPECT_EQ(strip.ModifyElement(middle, Point2D(0.0, 2.0)), eModsNotPossible);
    platform::UnfreezeTime();
    // A took no part in the failed edit, B and C did. All three must still hold the one state
    // saved by their own earlier move; popping by time would have taken that as well.
    for (Point2D* pt : {a, b, c}) {
        EXPECT_DOUBLE_EQ(pt->m_y, 0.05);
        EXPECT_EQ(pt->GetStackCount(), 1) << "the earlier move keeps its saved state";
    }
}

TEST_F(StripEdit, EditsRefuseNullArguments)
{
    LineStrip& strip = Open("ABC");
    const Point2D to(0.0, 1.0);
    // Each operation refuses in the terms of its own return type: eModsNotPossible, a null
    // position, eTriUndef, or zero parts. The text at the end proves that none of them touched the
    // strip.
    EXPECT_EQ(strip.ModifyConnector(nullptr, to), eModsNotPossible);
    EXPECT_EQ(strip.ModifyElement(nullptr, to, to), eModsNotPossible);
    EXPECT_EQ(strip.ModifyElement(nullptr, to), eModsNotPossible);
    EXPECT_EQ(strip.Break(nullptr, to), nullptr);
    EXPECT_EQ(strip.ExtendStrip(nullptr), eTriUndef);
    EXPECT_EQ(strip.Cut(nullptr, NewStrip(), true), 0);
    EXPECT_EQ(Text(strip), "AB BC | ABC");
}

// ---- Breaking ----

TEST_F(StripEdit, BreakInsertsTheRemainderAndItsPoint)
{
    LineStrip& strip = Open("AC");
    // The returned position is that of the second part, here the new tail B'C. The quote marks a
    // point the strip created itself at the coordinates of B.
    const POSITION pos = strip.Break(strip.GetHead(), Point2D(1.0, 0.0));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(Text(strip), "AB' B'C | AB'C");
    EXPECT_EQ(strip.GetAt(pos), strip.GetTail());
    EXPECT_TRUE(strip.IsValid());
    // Element 1 is now B'C, from x = 1 to x = 2, so the parameter 0.5 puts the new point at 1.5,
    // between the two in the connector list.
    const POSITION byParam = strip.BreakSegm(1, 0.5);
    ASSERT_NE(byParam, nullptr);
    EXPECT_EQ(strip.GetConnectorCount(), 4);
    EXPECT_DOUBLE_EQ(strip.GetConnector(2)->m_x, 1.5);
}

TEST_F(StripEdit, BreakRefusesElementsOutsideTheStrip)
{
    LineStrip& strip = Open("AC");
    // This line has the same coordinates as the strip's element but is a different object.
    // Membership goes by identity, so both forms of Break must refuse it.
    MLine* foreign = Own(new MLine(Own(NewPoint('A')), Own(NewPoint('C'))));
    EXPECT_EQ(strip.Break(foreign, 0.5), nullptr);
    EXPECT_EQ(strip.Break(foreign, Point2D(1.0, 0.0)), nullptr);
    EXPECT_EQ(strip.BreakSegm(3, 0.5), nullptr);
    EXPECT_EQ(Text(strip), "AC | AC");
}

TEST_F(StripEdit, BreakAtAPositionPutsTwoElementsInPlaceOfOne)
{
    LineStrip& strip = Open("AC");
    // This form of Break does not free the element it replaces, so the test takes it over first.
    // That also keeps its ends readable for building the two parts.
    MLine* old = Own(strip.GetHead());
    Point2D* b = NewPoint('B');
    auto* first = new MLine(old->GetP(), b);
    auto* second = new MLine(b, old->GetQ());
    // B was in no list before. Break enters it between A and C in the connectors and returns the
    // position of the second element.
    EXPECT_EQ(strip.GetAt(strip.Break(strip.GetHeadPosition(), first, second)), second);
    EXPECT_EQ(Text(strip), "AB BC | ABC");
    EXPECT_EQ(strip.Break(nullptr, first, second), nullptr);
}

// ---- Deleting points ----

struct DeletePointCase {
    const char* name;
    bool bClosed;
    const char* names;
    char point;
    // Expected return value. Where it is false, the expected text is the unchanged strip.
    bool bDeleted;
    const char* result;
    // GoogleTest finds this function by argument lookup and prints the case name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const DeletePointCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface is used and not TestWithParam because StripEdit already derives from
// ::testing::Test.
class StripDeleteConnector : public StripEdit, public ::testing::WithParamInterface<DeletePointCase> {};

TEST_P(StripDeleteConnector, JoinsOrDropsTheElementsAtThePoint)
{
    const DeletePointCase& c = GetParam();
    LineStrip& strip = c.bClosed ? Closed(c.names) : Open(c.names);
    EXPECT_EQ(strip.DeleteConnector(Pt(strip, c.point)), c.bDeleted);
    EXPECT_EQ(Text(strip), c.result);
}

// An inner point joins its two elements, AB and BD into AD; an end point drops the one element it
// has. A loop of three is refused, since two points would remain. Deleting the first point of a
// loop joins across the wrap: EA and AB become EB, and the chain then starts at BD.
INSTANTIATE_TEST_SUITE_P(Points, StripDeleteConnector,
                         ::testing::Values(DeletePointCase{"Inner", false, "ABD", 'B', true, "AD | AD"},
                                           DeletePointCase{"First", false, "ABD", 'A', true, "BD | BD"},
                                           DeletePointCase{"Last", false, "ABD", 'D', true, "AB | AB"},
                                           DeletePointCase{"SmallLoop", true, "ABD", 'B', false, "AB BD DA | ABD"},
                                           DeletePointCase{"Loop", true, "ABDE", 'B', true, "AD DE EA | ADE"},
                                           DeletePointCase{"LoopFirst", true, "ABDE", 'A', true, "BD DE EB | BDE"},
                                           DeletePointCase{"PointStrip", false, "A", 'A', true, "|"}));

TEST_F(StripEdit, DeleteConnectorStraightensTheJoinedArc)
{
    LineStrip& strip = Open("ABD");
    MArc* arc = MakeArc(strip, 0, 0.5);
    EXPECT_TRUE(strip.DeleteConnector(Pt(strip, 'B')));
    // The arc pointer is still valid because the joined element is the arc itself, stretched to
    // end at D, while BD goes. Its curvature belonged to the old chord and is dropped.
    EXPECT_TRUE(arc->IsStraight());
    EXPECT_EQ(Text(strip), "AD | AD");
}

TEST_F(StripEdit, DeleteConnectorRefusesAForeignPoint)
{
    LineStrip& strip = Open("ABD");
    Point2D* foreign = Own(NewPoint('E'));
    EXPECT_FALSE(strip.DeleteConnector(foreign));
    EXPECT_FALSE(strip.DeleteConnector(nullptr));
    EXPECT_EQ(Text(strip), "AB BD | ABD");
}

TEST_F(StripEdit, RemoveConnectorReleasesInsteadOfDeleting)
{
    LineStrip& strip = Open("ABD");
    // Both objects must be taken over before the call, while the strip can still be asked for
    // them. Own does not take them out of the lists; RemoveConnector does that without freeing
    // them.
    Own(strip.GetTail());
    Own(Pt(strip, 'B'));
    EXPECT_TRUE(strip.RemoveConnector(Pt(strip, 'B')));
    EXPECT_EQ(Text(strip), "AD | AD");
}

// ---- Cutting ----

TEST_F(StripEdit, CutOfAnOpenStripWithDuplicateGivesEachPartItsOwnPoint)
{
    LineStrip& strip = Open("ABD");
    LineStrip& other = NewStrip();
    // The result is the number of parts: 2 for an open strip, 1 for a loop that merely opens, 0
    // when nothing was cut. The first part keeps the original B and the second gets the copy.
    EXPECT_EQ(strip.Cut(Pt(strip, 'B'), other, true), 2);
    EXPECT_EQ(Text(strip), "AB | AB");
    EXPECT_EQ(Text(other), "B'D | B'D");
    EXPECT_TRUE(other.IsValid());
}

TEST_F(StripEdit, CutOfAnOpenStripWithoutDuplicateSharesThePoint)
{
    LineStrip& strip = Open("ABD");
    LineStrip& other = NewStrip();
    EXPECT_EQ(strip.Cut(Pt(strip, 'B'), other, false), 2);
    EXPECT_EQ(Text(strip), "AB | AB");
    EXPECT_EQ(Text(other), "BD | BD");
    // Both strips list the same B here, and the fixture clears both. Taking it out of this list
    // keeps B from being freed twice.
    other.GetConnectors().RemoveHead();
}

TEST_F(StripEdit, CutOfALoopWithDuplicateOpensItThere)
{
    LineStrip& strip = Closed("ABD");
    LineStrip& other = NewStrip();
    EXPECT_EQ(strip.Cut(Pt(strip, 'B'), other, true), 1);
    // The opened chain begins at the copy and ends at the original B, so three elements now have
    // four points.
    EXPECT_EQ(Text(strip), "B'D DA AB | B'DAB");
    EXPECT_TRUE(strip.IsValid());
    EXPECT_TRUE(other.IsEmptyStrip());
}

TEST_F(StripEdit, CutOfALoopClosedByItsStoredStateLeavesItOpen)
{
    LineStrip& strip = Closed("ABD");
    // The closed state is stored here in addition to the chain closing itself. Cut must set it to
    // eTriFalse as well, or the opened chain would go on reporting itself as closed.
    strip.SetClosed(eTriTrue);
    LineStrip& other = NewStrip();
    EXPECT_EQ(strip.Cut(Pt(strip, 'B'), other, true), 1);
    EXPECT_EQ(Text(strip), "B'D DA AB | B'DAB");
    EXPECT_FALSE(strip.IsClosed());
    EXPECT_EQ(strip.GetClosedState(), eTriFalse);
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripEdit, CutAtAForeignPointFails)
{
    LineStrip& strip = Open("ABD");
    LineStrip& other = NewStrip();
    EXPECT_EQ(strip.Cut(Own(NewPoint('E')), other, true), 0);
    EXPECT_EQ(Text(strip), "AB BD | ABD");
}

// ---- Extending and closing ----

struct ExtendStripCase {
    const char* name;
    const char* strip;
    // Given as letters so that one table row can describe either shared or new points.
    char p;  // ends of the loose element; points of the strip where the names match
    char q;
    // eTriTrue means added at the tail, eTriFalse at the head, eTriUndef not added at all.
    ETri eResult;
    const char* result;
    friend void PrintTo(const ExtendStripCase& c, std::ostream* os) { *os << c.name; }
};

class StripExtendStrip : public StripEdit, public ::testing::WithParamInterface<ExtendStripCase> {};

TEST_P(StripExtendStrip, AddsTheElementAtTheEndItTouches)
{
    const ExtendStripCase& c = GetParam();
    LineStrip& strip = Open(c.strip);
    // A letter found in the strip yields that very point object, so the element really joins on;
    // any other letter yields a new point.
    auto point = [&](char name) {
        Point2D* pt = Pt(strip, name);
        return pt ? pt : NewPoint(name);
    };
    Point2D* p = point(c.p);
    Point2D* q = point(c.q);
    auto* e = new MLine(p, q);
    EXPECT_EQ(strip.ExtendStrip(e), c.eResult);
    EXPECT_EQ(Text(strip), c.result);
    // After a refusal the element still belongs to the test, and so does each point made for it.
    // Points that are in the strip must be left out, or they would be freed twice.
    if (c.eResult == eTriUndef) {
        for (Point2D* pt : {p, q})
            if (strip.GetConnectorIndex(pt) < 0)
                Own(pt);
        Own(e);
    } else {
        EXPECT_TRUE(strip.IsValid());
    }
}

// An element lying the wrong way round is turned: DB is added as BD. One that touches both ends
// goes to the head, and D moves to the front of the connectors instead of appearing twice. A strip
// with a point but no elements refuses.
INSTANTIATE_TEST_SUITE_P(
    Elements, StripExtendStrip,
    ::testing::Values(ExtendStripCase{"TouchingTheLastPointWithItsEnd", "AB", 'D', 'B', eTriTrue, "AB BD | ABD"},
                      ExtendStripCase{"LeavingTheLastPoint", "AB", 'B', 'D', eTriTrue, "AB BD | ABD"},
                      ExtendStripCase{"EndingAtTheFirstPoint", "AB", 'E', 'A', eTriFalse, "EA AB | EAB"},
                      ExtendStripCase{"LeavingTheFirstPoint", "AB", 'A', 'E', eTriFalse, "EA AB | EAB"},
                      ExtendStripCase{"ClosingTheLoop", "ABD", 'D', 'A', eTriFalse, "DA AB BD | DAB"},
                      ExtendStripCase{"TouchingNeither", "AB", 'D', 'E', eTriUndef, "AB | AB"},
                      ExtendStripCase{"IntoAnEmptyStrip", "", 'A', 'B', eTriTrue, "AB | AB"},
                      ExtendStripCase{"IntoAPointStrip", "A", 'A', 'B', eTriUndef, "| A"}));

TEST_F(StripEdit, ExtendStripAutoTurnsTheOtherStripWhenNeeded)
{
    LineStrip& strip = Open("AB");
    // The other chain runs from D to B and shares the object B with the first. To follow AB it has
    // to be turned into BD.
    LineStrip& other = OpenOn(strip, "DB");
    EXPECT_NE(strip.ExtendStripAuto(other, true, false), nullptr);
    EXPECT_EQ(Text(strip), "AB BD | ABD");
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(StripEdit, CloseLoopReversedFirstWhenAsked)
{
    LineStrip& strip = Open("ABD");
    // The chain ABD is turned into DBA before the closing element AD is added at the tail. The
    // connector list does not grow, as both ends exist already.
    MLine* closing = strip.CloseLoop(true);
    EXPECT_EQ(Text(strip), "DB BA AD | DBA");
    EXPECT_EQ(strip.GetTail(), closing);
    EXPECT_TRUE(strip.IsValid());
}

// ---- Reversing and replicating ----

TEST_F(StripEdit, ReverseTurnsTheChainAndKeepsElementPositions)
{
    LineStrip& open = Open("ABD");
    const POSITION posAB = open.GetHeadPosition();
    open.Reverse(true);
    EXPECT_EQ(Text(open), "DB BA | DBA");
    // The position taken before the call still leads to the same element, now at the tail, so
    // positions held by a caller survive a reversal.
    EXPECT_EQ(open.GetTailPosition(), posAB);
    LineStrip& closed = Closed("ABD");
    closed.Reverse(true);
    // A loop keeps its first point: A stays in front and the other points follow in opposite
    // order.
    EXPECT_EQ(Text(closed), "AD DB BA | ADB");
    EXPECT_TRUE(closed.IsValid());
    LineStrip& points = Open("A");
    points.GetConnectors().AddTail(NewPoint('B'));
    // Without elements there is no chain from which to see whether the strip is closed, so the
    // state is stored explicitly.
    points.SetClosed(eTriFalse);
    points.Reverse(true);
    EXPECT_EQ(Text(points), "| BA");
}

TEST_F(StripEdit, ReplicateMakesNewElementsAndPoints)
{
    LineStrip& src = Closed("ABD");
    src.SetClosed(eTriTrue);
    MakeArc(src, 0, 0.5);
    LineStrip& copy = NewStrip();
    copy.Replicate(src, nullptr);
    EXPECT_EQ(Text(copy), "A'B' B'D' D'A' | A'B'D'");
    // The last copied element must end at the copied first point object and not at a second copy
    // on the same place, or the new loop would be open.
    EXPECT_EQ(copy.GetTail()->GetQ(), copy.GetFirstPoint());
    EXPECT_EQ(copy.GetClosedState(), eTriTrue);
    // The copy keeps the actual type of each element, not just its ends, so the arc stays an arc
    // with its curvature.
    EXPECT_NE(dynamic_cast<MArc*>(copy.GetHead()), nullptr);
    EXPECT_DOUBLE_EQ(copy.GetHead()->GetCurvature(), 0.5);
    EXPECT_TRUE(copy.IsValid());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(copy.GetConnector(i), src.GetConnector(i));
}

TEST_F(StripEdit, ReplicateOfAPartEndsAtACopyOfItsLastPoint)
{
    LineStrip& src = Closed("ABDE");
    src.SetClosed(eTriTrue);
    LineStrip& copy = NewStrip();
    // Copying starts at element 2, DE, and runs to the end of the list. The two elements need
    // three points, so A is copied as the end. Such a part is no loop, hence the undecided state
    // although src is closed.
    copy.Replicate(src, src.FindIndex(2));
    EXPECT_EQ(Text(copy), "D'E' E'A' | D'E'A'");
    EXPECT_EQ(copy.GetClosedState(), eTriUndef);
    copy.Replicate(Open("ABD"), nullptr);
    EXPECT_EQ(Text(copy), "A'B' B'D' | A'B'D'") << "replicating clears what was there";
}

TEST_F(StripEdit, ReplicateOfAPointStripCopiesEveryPoint)
{
    // The stored state has to be carried over as it is, decided or not.
    for (ETri eState : {eTriUndef, eTriTrue}) {
        LineStrip& src = Open("A");
        src.GetConnectors().AddTail(NewPoint('B'));
        src.SetClosed(eState);
        LineStrip& copy = NewStrip();
        copy.Replicate(src, nullptr);
        EXPECT_EQ(Text(copy), "| A'B'");
        EXPECT_EQ(copy.GetClosedState(), eState);
    }
}

// ---- Folds ----

TEST_F(StripEdit, RemoveFoldedTakesOutTheSpike)
{
    // The repeated letter is one point object listed twice, so the elements are AB, BA and AD.
    // Removing the spike takes out AB, BA, B and one of the two entries for A.
    LineStrip& strip = Open("ABAD");
    LineStrip::ConnectorList removed;
    Point2D* b = Pt(strip, 'B');
    EXPECT_TRUE(strip.RemoveFolded(&removed));
    EXPECT_EQ(Text(strip), "AD | AD");
    EXPECT_EQ(Text(removed), "B") << "A stays in the strip";
    EXPECT_TRUE(strip.IsValid());
    // Removed points are handed to the caller and not freed.
    Own(b);
}

TEST_F(StripEdit, RemoveFoldedReportsARemovalThatLeavesTooFewPoints)
{
    LineStrip& strip = Open("ABA");
    // Without a list the removed B is not reported, so the test takes it over by name beforehand.
    Own(Pt(strip, 'B'));
    EXPECT_TRUE(strip.RemoveFolded(nullptr));
    EXPECT_EQ(Text(strip), "| A");
    LineStrip& straight = Open("ABD");
    EXPECT_FALSE(straight.RemoveFolded(nullptr));
}

TEST_F(StripEdit, RemoveFoldedWrapsAroundALoop)
{
    LineStrip& strip = Closed("ABDB");  // AB BD DB BA: A between B and B where the loop wraps
    LineStrip::ConnectorList removed;
    EXPECT_TRUE(strip.RemoveFolded(&removed));
    // Own frees nothing until the fixture is destroyed, so the names in the list can still be read
    // below.
    for (POSITION pos = removed.GetHeadPosition(); pos;)
        Own(removed.GetNext(pos));
    EXPECT_EQ(Text(removed), "A");
    EXPECT_EQ(Text(strip), "BD DB | BD") << "the head element's start comes first again";
}

// ---- Elements of a point strip ----

TEST_F(StripEdit, CreateElementsJoinsThePointsInOneBlock)
{
    for (ETri eState : {eTriFalse, eTriTrue}) {
        LineStrip& strip = Open("A");
        strip.GetConnectors().AddTail(NewPoint('B'));
        strip.GetConnectors().AddTail(NewPoint('D'));
        // The state decides how many elements are made: three points give two elements when open
        // and three when closed. It must therefore be set before CreateElements.
        strip.SetClosed(eState);
        MLine* block = strip.CreateElements();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Text(strip), eState == eTriTrue ? "AB BD DA | ABD" : "AB BD | ABD");
        EXPECT_EQ(strip.GetHead(), block);
        EXPECT_EQ(strip.CreateElements(), nullptr) << "no longer a point strip";
        EXPECT_TRUE(strip.HasElementBlock());
        EXPECT_TRUE(strip.IsInElementBlock(block));
        // The strip holds the block: ClearAll (the fixture's) frees it whole, never element by element.
    }
    LineStrip& undecided = Open("A");
    undecided.GetConnectors().AddTail(NewPoint('B'));
    EXPECT_EQ(undecided.CreateElements(), nullptr) << "the closed state must be decided";
}

// Every way an element leaves a strip that holds the block of CreateElements frees it with the block, never alone:
// the sanitizer sees a wrong free or a leak.
struct BlockCase {
    const char* name;
    // A plain function pointer; the lambdas in the table convert to it because they capture
    // nothing.
    void (*leave)(LineStrip& strip);
    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class StripElementBlock : public StripEdit, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(StripElementBlock, ElementsAreFreedOnlyWithTheBlock)
{
    LineStrip& strip = Open("A");
    for (char name : {'B', 'D', 'E'})
        strip.GetConnectors().AddTail(NewPoint(name));
    // Closing the four points gives four elements, so the cases below that take one out leave
    // three.
    strip.SetClosed(eTriTrue);
    ASSERT_NE(strip.CreateElements(), nullptr);
    GetParam().leave(strip);
    // The strip must still be consistent after the step. The fixture then clears what remains,
    // which is where a block element freed on its own would show.
    EXPECT_TRUE(strip.IsValidMin(false));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StripElementBlock,
    ::testing::Values(BlockCase{"ClearAll", [](LineStrip& s) { s.ClearAll(); }},
                      BlockCase{"ClearLists", [](LineStrip& s) { s.ClearLists(true, true); }},
                      BlockCase{"FreeElementBlock",
                                [](LineStrip& s) {
                                    // The elements go all at once, while the four points stay in
                                    // the strip.
                                    s.FreeElementBlock();
                                    EXPECT_TRUE(s.IsEmpty());
                                    EXPECT_EQ(s.GetConnectorCount(), 4);
                                }},
                      BlockCase{"DeleteConnector",
                                [](LineStrip& s) {
                                    // Connector 1 is B. Its two elements become one, so an element
                                    // of the block leaves the list while its memory stays part of
                                    // the block.
                                    EXPECT_TRUE(s.DeleteConnector(s.GetConnector(1)));
                                    EXPECT_EQ(s.GetElementCount(), 3);
                                }},
                      BlockCase{"Delete",
                                [](LineStrip& s) {
                                    EXPECT_TRUE(s.Delete(s.GetHead()));
                                    EXPECT_EQ(s.GetElementCount(), 3);
                                }},
                      BlockCase{"ReplaceElement",
                                [](LineStrip& s) { EXPECT_TRUE(s.ReplaceElement(s.GetHead(), new MLine)); }}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

// ---- Queries ----

struct CanEditCase {
    const char* strip;
    bool bClosed;
    // Kept as a plain number and cast to LineStrip::ECommand in the test.
    int command;
    char point;  // '0' for null, '-' for the form without a point
    bool bCan;
    friend void PrintTo(const CanEditCase& c, std::ostream* os)
    {
        *os << '"' << c.strip << (c.bClosed ? "\" closed" : "\"") << " command " << c.command << " at " << c.point;
    }
};

class StripCanEdit : public StripEdit, public ::testing::WithParamInterface<CanEditCase> {};

TEST_P(StripCanEdit, AnswersByCommand)
{
    const CanEditCase& c = GetParam();
    LineStrip& strip = c.bClosed ? Closed(c.strip) : Open(c.strip);
    const auto eCommand = static_cast<LineStrip::ECommand>(c.command);
    // The two forms of CanEdit are separate questions: one about the strip as a whole, the other
    // about a given point, which may be null.
    if (c.point == '-')
        EXPECT_EQ(strip.CanEdit(eCommand), c.bCan);
    else
        EXPECT_EQ(strip.CanEdit(eCommand, c.point == '0' ? nullptr : Pt(strip, c.point)), c.bCan);
}

// The answer depends on place as well as command. Command 12 is allowed for a null point on an
// empty strip and at the last point D of an open one, but refused at the inner point B and on a
// loop. Command 2 is allowed for ABD, but not for the shorter AB or the closed ABD.
INSTANTIATE_TEST_SUITE_P(Commands, StripCanEdit,
                         ::testing::Values(CanEditCase{"AB", false, 1, '-', true},
                                           CanEditCase{"", false, 1, '-', false},
                                           CanEditCase{"ABD", false, 2, '-', true},
                                           CanEditCase{"AB", false, 2, '-', false},
                                           CanEditCase{"ABD", true, 2, '-', false},
                                           CanEditCase{"ABD", false, 5, '-', false},
                                           CanEditCase{"", false, 12, '0', true},
                                           CanEditCase{"", false, 10, '0', false},
                                           CanEditCase{"ABD", false, 10, '0', false},
                                           CanEditCase{"ABD", false, 10, 'B', true},
                                           CanEditCase{"ABD", false, 12, 'B', false},
                                           CanEditCase{"ABD", false, 12, 'D', true},
                                           CanEditCase{"ABD", true, 12, 'A', false},
                                           CanEditCase{"ABD", false, 1, 'A', false}));

TEST_F(StripEdit, KindsOfMembersAreToldApart)
{
    Point2D pt;
    // An arc must count as an element although the strip is declared over MLine.
    MArc arc;
    EXPECT_TRUE(LineStrip::IsConnector(&pt));
    EXPECT_FALSE(LineStrip::IsConnector(&arc));
    EXPECT_FALSE(LineStrip::IsConnector(nullptr));
    EXPECT_TRUE(LineStrip::IsElement(&arc));
    EXPECT_FALSE(LineStrip::IsElement(&pt));
}

TEST_F(StripEdit, ReleaseAllEmptiesTheListsAndLeavesTheObjects)
{
    LineStrip& strip = Open("ABD");
    // Elements and points are taken over first, because after the release no list leads to them
    // any more.
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        Own(strip.GetNext(pos));
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
        Own(strip.GetConnectors().GetNext(pos));
    // Without this call both the strip and Own would hold the same objects, and each would be
    // freed twice at the end.
    strip.ReleaseAll();
    EXPECT_TRUE(strip.IsEmptyStrip());
}

}  // namespace
}  // namespace ZQ::test
