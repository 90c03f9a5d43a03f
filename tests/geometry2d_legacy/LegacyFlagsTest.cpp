// The legacy generation's modified flag: on elements, on lines moving their ends, on strips, scene items and
// networks.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/LineFreeForm.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d_legacy/OwnedStrip.h"

namespace ZQ::test {
namespace {

// Whether every element and connector is flagged (bAll), or at least one. It asks the parts one by
// one instead of the strip's own IsModified, so it can check that function's results. One flagged
// point in a triangle gives true for bAll false and false for bAll true; an empty strip gives the
// reverse.
bool AnyFlag(const MLineStrip& strip, bool bAll)
{
    bool bAny = false;
    bool bEvery = true;
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        const bool b = strip.GetNext(pos)->IsModified();
        bAny = bAny || b;
        bEvery = bEvery && b;
    }
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;) {
        const bool b = strip.GetConnectors().GetNext(pos)->IsModified();
        bAny = bAny || b;
        bEvery = bEvery && b;
    }
    return bAll ? bEvery : bAny;
}

TEST(Legacy_ModifiedFlag, ClearingAChangeDropsTheStateSavedForIt)
{
    Point2D p(1, 2);
    EXPECT_FALSE(p.IsModified());
    // Push saves a state without setting the flag, so the two are set separately here. Clearing a
    // flag that was set then drops the saved state as well.
    p.Push();
    p.SetModifiedFlag(true);
    ASSERT_EQ(p.GetStackCount(), 1);
    p.SetModifiedFlag(false);
    EXPECT_EQ(p.GetStackCount(), 0);
    EXPECT_FALSE(p.IsModified());

    // A clear flag cleared again keeps the stack.
    p.Push();
    p.SetModifiedFlag(false);
    EXPECT_EQ(p.GetStackCount(), 1);
    // ClearModifiedFlag never touches the stack.
    p.SetModifiedFlag(true);
    p.ClearModifiedFlag();
    EXPECT_EQ(p.GetStackCount(), 1);
    EXPECT_FALSE(p.IsModified());
}

// Each case starts from a saved x of 1 and a current x of 5. Discarding keeps the 5 and drops the
// saved state; popping brings back the 1. With the flag clear neither does anything, so x stays 5
// and the stack keeps its one state.
TEST(Legacy_ModifiedFlag, DiscardAndPopActOnlyOnAModifiedElement)
{
    struct Case {
        const char* name;
        bool bModified;
        void (*step)(Point2D&);
        // The expected x, stack count and flag after the step.
        double x;
        int nStack;
        bool bModifiedAfter;
    };
    const Case cases[] = {
        {"discard, modified", true, [](Point2D& p) { p.DiscardModified(); }, 5, 0, false},
        {"discard, clear", false, [](Point2D& p) { p.DiscardModified(); }, 5, 1, false},
        {"pop, modified", true, [](Point2D& p) { p.PopModified(); }, 1, 0, false},
        {"pop keeping the flag", true, [](Point2D& p) { p.PopModified(false); }, 1, 0, true},
        {"pop, clear", false, [](Point2D& p) { p.PopModified(true); }, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D p(1, 0);
        p.Push();
        p.m_x = 5;
        // Set after Push and the change of x. For the cases with a clear flag this clears what is
        // already clear, which leaves the stack alone; otherwise the state would be gone before
        // the step runs.
        p.SetModifiedFlag(c.bModified);
        c.step(p);
        EXPECT_EQ(p.m_x, c.x);
        EXPECT_EQ(p.GetStackCount(), c.nStack);
        EXPECT_EQ(p.IsModified(), c.bModifiedAfter);
    }
}

TEST(Legacy_ModifiedFlag, AttributeNumbersBeyondSelectedNameTheFlag)
{
    Point2D p;
    // 7 is cast in as a number past the named attributes. It has to end up in the modified flag
    // and leave the primary and selected attributes untouched.
    p.SetBool(static_cast<Elemt::EBool>(7), true);
    EXPECT_TRUE(p.IsModified());
    EXPECT_TRUE(p.IsOn(Elemt::eBoolModified));
    EXPECT_FALSE(p.IsPrimary());
    EXPECT_FALSE(p.IsSelected());
    p.SetBool(Elemt::eBoolModified, false);
    EXPECT_FALSE(p.IsModified());
}

TEST(Legacy_ModifiedFlag, OnlyAModifiedElementNeedsASavedState)
{
    // An element with a stack of its own (the library's points and arcs keep theirs out of this test).
    struct Stacked : Elemt {
        // The size and count reported to the element's check are set freely per case, without
        // pushing any real state.
        int nSize = 0;
        int nCount = 0;
        int GetStackSize() override { return nSize; }
        int GetStackCount() const override { return nCount; }
    };
    // An unmodified element is valid with no state saved. A modified one with size 2 needs at
    // least one state: count 0 fails, count 1 passes. Size 0 fails even with a count of 1, while
    // size -1 passes with nothing saved.
    const struct {
        bool bModified;
        int nSize;
        int nCount;
        bool bValid;
    } cases[] = {
        {false, 2, 0, true}, {false, 0, 0, true}, {true, 2, 0, false},
        {true, 2, 1, true},  {true, 0, 1, false}, {true, -1, 0, true},
    };
    for (const auto& c : cases) {
        Stacked e;
        e.nSize = c.nSize;
        e.nCount = c.nCount;
        e.SetModifiedFlag(c.bModified);
        EXPECT_EQ(e.IsValid(), c.bValid) << c.bModified << " " << c.nSize << " " << c.nCount;
    }
}

TEST(Legacy_Point2D, AssignmentTakesTheValuesButNotTheKind)
{
    // The third argument is the kind, m_bInfinite. Source and target differ in it, so a copied
    // kind would show.
    Point2D source(3, 4, true);
    source.m_cMark = 'M';
    source.m_bCartesian = false;
    source.SetModifiedFlag(true);
    source.SetData(99);
    Point2D target(0, 0, false);
    target = source;
    EXPECT_EQ(target.m_x, 3.0);
    EXPECT_EQ(target.m_y, 4.0);
    EXPECT_EQ(target.m_cMark, 'M');
    EXPECT_FALSE(target.m_bCartesian);
    EXPECT_FALSE(target.m_bInfinite);
    // The flag, the data word and the saved states belong to the object, not to its value: the
    // target keeps its own, and the assignment itself neither flags it nor saves a state.
    EXPECT_FALSE(target.IsModified());
    EXPECT_EQ(target.GetData(), 0u);
    EXPECT_EQ(target.GetStackCount(), 0);
}

// An end that is already flagged counts as moved in the running operation. The first line moves a
// and b and flags them; the second finds b flagged and moves only c. So b ends at y = 1, where two
// independent moves would have put it at 2.
TEST(Legacy_MLine, ModifyByMovesASharedEndOnceInOneOperation)
{
    Point2D a(0, 0);
    Point2D b(1, 0);
    Point2D c(2, 0);
    MLine first(&a, &b);
    MLine second(&b, &c);
    const Point2D shift(0, 1);
    EXPECT_TRUE(first.ModifyBy(shift, true));
    EXPECT_TRUE(second.ModifyBy(shift, true));
    EXPECT_EQ(b.m_y, 1.0);
    EXPECT_EQ(c.m_y, 1.0);
    EXPECT_TRUE(first.IsModified());
    EXPECT_TRUE(second.IsModified());
    // Nothing left to move in the same operation.
    EXPECT_FALSE(first.ModifyBy(shift, true));
    EXPECT_EQ(a.m_y, 1.0);

    // Cleared, the next operation moves them again; clearing dropped the states the move saved.
    for (Elemt* x : {static_cast<Elemt*>(&a), static_cast<Elemt*>(&b), static_cast<Elemt*>(&c)})
        x->SetModifiedFlag(false);
    // Shows that the move with true had saved nothing that outlives the clearing, so the count
    // after the next move starts from zero.
    EXPECT_EQ(b.GetStackCount(), 0);
    // With false the ends move without a saved state: b goes from y = 1 to 2 and its stack stays
    // empty.
    EXPECT_TRUE(second.ModifyBy(shift, false));
    EXPECT_EQ(b.m_y, 2.0);
    EXPECT_EQ(b.GetStackCount(), 0);
}

TEST(Legacy_MLine, ModifiedWithEndsAndUpdatedFromThem)
{
    Point2D a(0, 0);
    Point2D b(1, 0);
    MLine line(&a, &b);
    EXPECT_FALSE(line.IsModified(true));
    EXPECT_FALSE(line.UpdateModifiedFlags());
    b.SetModifiedFlag(true);
    EXPECT_TRUE(line.IsModified(true));
    // Asking with the ends included does not mark the line. Only UpdateModifiedFlags carries an
    // end's flag over to it.
    EXPECT_FALSE(line.IsModified(false));
    EXPECT_TRUE(line.UpdateModifiedFlags());
    EXPECT_TRUE(line.IsModified());
    // The answer is the line's flag, also when it was set already.
    EXPECT_TRUE(line.UpdateModifiedFlags());
}

TEST(Legacy_LineFreeForm, TakesWholeParameters)
{
    LineFreeForm form;
    form.SetA(3);
    form.SetB(-2);
    EXPECT_EQ(form.GetA(), 3.0);
    EXPECT_EQ(form.GetB(), -2.0);
}

TEST(Legacy_StripFlags, ModifiedByAnElementOrAConnector)
{
    OwnedStrip strip;
    EXPECT_FALSE(strip.IsModified()) << "empty";
    Triangle(strip);
    EXPECT_FALSE(strip.IsModified());
    // A flag on a single connector is enough, with every element still clear.
    strip.GetConnectors().GetTail()->SetModifiedFlag(true);
    EXPECT_TRUE(strip.IsModified());
    // Clearing the strip has to reach the connectors too, or the flag set on the tail point would
    // remain.
    strip.SetModifiedFlag(false);
    EXPECT_FALSE(AnyFlag(strip, false));
    strip.GetHead()->SetModifiedFlag(true);
    EXPECT_TRUE(strip.IsModified());
    strip.SetModifiedFlag(true);
    EXPECT_TRUE(AnyFlag(strip, true));
}

TEST(Legacy_StripFlags, ReverseAndScaleFlagEveryElementAndConnector)
{
    for (const bool bReverse : {true, false}) {
        SCOPED_TRACE(bReverse ? "Reverse" : "Scale");
        OwnedStrip strip;
        Triangle(strip);
        // Without this a flag left over from building the triangle could pass for one set by
        // Reverse or Scale.
        ASSERT_FALSE(strip.IsModified());
        if (bReverse)
            strip.Reverse(true);
        else
            strip.Scale(2, 2);
        EXPECT_TRUE(AnyFlag(strip, true));
    }
}

TEST(Legacy_StripFlags, NullArgumentsChangeNothing)
{
    OwnedStrip strip;
    Triangle(strip);
    Point2D* b = strip.GetConnectors().GetAt(strip.GetConnectors().FindIndex(1));
    // The second point is given everything a discard or pop could act on: a saved state, a changed
    // x and the flag. A call that took null to mean the whole strip would therefore alter it.
    b->Push();
    b->m_x = 9;
    b->SetModifiedFlag(true);
    strip.Discard(nullptr, true);
    strip.Discard(nullptr, false);
    strip.Pop(nullptr, true);
    // The casts choose the overload; a bare nullptr would fit both the point and the line form.
    strip.DiscardModified(static_cast<Point2D*>(nullptr));
    strip.DiscardModified(static_cast<MLine*>(nullptr));
    strip.PopModifiedElem(nullptr);
    EXPECT_EQ(b->m_x, 9.0);
    EXPECT_TRUE(b->IsModified());
    EXPECT_EQ(b->GetStackCount(), 1);
}

TEST(Legacy_StripFlags, PopModifiedGivesBackTheFlaggedStatesOnly)
{
    // PopModified() and PopModified(true) do the same; PopModified(false) keeps the flags.
    for (const int nCall : {0, 1, 2}) {
        SCOPED_TRACE(nCall);
        OwnedStrip strip;
        Triangle(strip);
        Point2D* a = strip.GetConnectors().GetHead();
        Point2D* b = strip.GetConnectors().GetAt(strip.GetConnectors().FindIndex(1));
        // Both points get a saved state and a new y, but only b is flagged, so the difference in
        // the results comes from the flag alone.
        for (Point2D* p : {a, b}) {
            p->Push();
            p->m_y = -1;
        }
        b->SetModifiedFlag(true);
        if (nCall == 0)
            strip.PopModified();
        else
            strip.PopModified(nCall == 1);
        // Back from -1 to the saved y of 0, in all three forms of the call.
        EXPECT_EQ(b->m_y, 0.0);
        EXPECT_EQ(b->IsModified(), nCall == 2);
        EXPECT_EQ(a->m_y, -1.0) << "not flagged: left alone";
        EXPECT_EQ(a->GetStackCount(), 1);
    }
}

TEST(Legacy_StripFlags, DiscardModifiedOfALineReachesTheNeighbourAtAFlaggedEnd)
{
    OwnedStrip strip;
    Triangle(strip);
    MLine* ab = strip.GetHead();
    MLine* ca = strip.GetTail();
    MLine* bc = strip.GetAt(strip.FindIndex(1));
    // The start of the first line is also the end of the last one, so a's two neighbours are ab
    // and ca.
    Point2D* a = ab->GetP();
    a->Push();
    a->SetModifiedFlag(true);
    // All three lines are flagged so that the clearing can be told apart: a is flagged, so ca is
    // cleared along with ab, whereas b is not, so bc on the other side is left alone.
    for (MLine* e : {ab, bc, ca})
        e->SetModifiedFlag(true);
    strip.DiscardModified(ab);
    EXPECT_FALSE(a->IsModified());
    EXPECT_EQ(a->GetStackCount(), 0);
    EXPECT_FALSE(ab->IsModified());
    EXPECT_FALSE(ca->IsModified()) << "shares the flagged end P";
    EXPECT_TRUE(bc->IsModified()) << "shares Q, which was not flagged";

    bc->SetModifiedFlag(false);
    strip.DiscardModified(a);
    strip.SetModifiedFlag(true);
    // Without an argument the call covers the whole strip, elements and connectors alike.
    strip.DiscardModified();
    EXPECT_FALSE(strip.IsModified());
}

// Edits that cannot be carried out leave the moved point's (or line's) flag as it was before the call.
TEST(Legacy_StripFlags, FailedEditsLeaveTheFlagAsItWas)
{
    // Both starting values are needed: false shows that a failed edit sets no flag, true that it
    // does not clear one that was there.
    for (const bool bFlag : {false, true}) {
        SCOPED_TRACE(bFlag);
        // A(0, 0) line B(1, 0) arc C(2, 0): the arc cannot span B moved onto C.
        OwnedStrip strip;
        strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
        strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
        ASSERT_NE(strip.AddArc(2.0, 0.0, 1.0), nullptr);
        Point2D* b = strip.GetConnectors().GetAt(strip.GetConnectors().FindIndex(1));
        b->SetModifiedFlag(bFlag);
        // B on C would leave the arc with both ends in one place and no chord to bend. The edit is
        // refused, and B must be back at x = 1.
        EXPECT_EQ(strip.ModifyConnector(b, Point2D(2.0, 0.0), true), eModsNotPossible);
        EXPECT_EQ(b->m_x, 1.0);
        EXPECT_EQ(b->IsModified(), bFlag);

        // A(0, 0) arc B(1, 0) line C(2, 0) arc D(3, 0): moving the line B-C onto A leaves the first arc no chord.
        OwnedStrip arcs;
        arcs.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
        arcs.AddArc(1.0, 0.0, 1.0);
        arcs.AddPoint(2.0, 0.0, MLine::eTypeLine, false);
        arcs.AddArc(3.0, 0.0, -1.0);
        MLine* line = arcs.GetAt(arcs.FindIndex(1));
        // Building the strip may not decide the result, so all flags are cleared first and then
        // only the line's is set to the value under test.
        arcs.SetModifiedFlag(false);
        line->SetModifiedFlag(bFlag);
        EXPECT_EQ(arcs.ModifyLine(line, Point2D(0.0, 0.0), Point2D(1.0, 0.0)), eModsNotPossible);
        // The line's ends must not stay half moved: its P is still B at x = 1.
        EXPECT_EQ(line->GetP()->m_x, 1.0);
        EXPECT_EQ(line->IsModified(), bFlag);
    }
}

TEST(Legacy_StripFlags, ReleaseAllKeepsTheLists)
{
    OwnedStrip strip;
    Triangle(strip);
    // The elements and connectors stay in their lists, so the strip can still be walked
    // afterwards.
    strip.ReleaseAll();
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.GetConnectors().GetCount(), 3);
}

TEST(Legacy_SceneItemFlags, ALineItemIsModifiedAsItsStrip)
{
    SceneItem2DLine item;
    // The strip belongs to the item and is filled in place through this pointer.
    MLineStrip* strip = item.GetStrip();
    ASSERT_NE(strip, nullptr);
    Triangle(*strip);
    EXPECT_FALSE(item.IsModified());
    item.SetModified(true);
    EXPECT_TRUE(AnyFlag(*strip, true));
    EXPECT_TRUE(item.IsModified());
    item.SetModified(false);
    EXPECT_FALSE(AnyFlag(*strip, false));
    // The flag is set on a point directly, past the item. The item still reports it, so its answer
    // has to be read from the strip each time and not remembered from the last SetModified.
    strip->GetConnectors().GetHead()->SetModifiedFlag(true);
    EXPECT_TRUE(item.IsModified());
}

TEST(Legacy_NetworkFlags, SetModifiedReachesEveryLineAndPoint)
{
    NetworkMLine network;
    Point2D* a = network.AddPoint(0, 0);
    Point2D* b = network.AddPoint(1, 0);
    MLine* line = network.AddLine(a, b);
    ASSERT_NE(line, nullptr);
    // The points are reached as well as the line that joins them, so one call marks the whole
    // network.
    network.SetModified(true);
    EXPECT_TRUE(a->IsModified());
    EXPECT_TRUE(b->IsModified());
    EXPECT_TRUE(line->IsModified());
    network.SetModified(false);
    EXPECT_FALSE(a->IsModified() || b->IsModified() || line->IsModified());
}

TEST(Legacy_SceneItemFlags, ANetworkItemIsModifiedAsItsNetwork)
{
    SceneItem2DNetwork item;
    NetworkMLine& network = item.GetNetwork();
    Point2D* a = network.AddPoint(0, 0);
    Point2D* b = network.AddPoint(1, 0);
    // This point is on no line, so going through the lines and their ends alone would miss it,
    // both when setting and when asking.
    Point2D* lone = network.AddPoint(5, 5);
    MLine* line = network.AddLine(a, b);
    ASSERT_NE(line, nullptr);
    SceneItem2D& base = item;  // reached as the scene reaches its items
    EXPECT_FALSE(base.IsModified());
    base.SetModified(true);
    EXPECT_TRUE(a->IsModified() && b->IsModified() && lone->IsModified() && line->IsModified());
    EXPECT_TRUE(base.IsModified());
    base.SetModified(false);
    EXPECT_FALSE(a->IsModified() || b->IsModified() || lone->IsModified() || line->IsModified());
    // A point on no line counts as well as a line does.
    lone->SetModifiedFlag(true);
    EXPECT_TRUE(base.IsModified());
    // Cleared again so that the next answer can come only from the line.
    lone->SetModifiedFlag(false);
    line->SetModifiedFlag(true);
    EXPECT_TRUE(base.IsModified());
}

}  // namespace
}  // namespace ZQ::test
