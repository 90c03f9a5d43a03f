/*
 * Exercises the strip as a container: building it, making lines for bare points, walking its
 * elements, and keeping cached and saved state right through edits and copies. A strip holds a
 * list of elements and a list of connectors, the points that neighbouring elements share, so n
 * joined points carry n - 1 elements when open and n when closed. Most tests edit the fixture's
 * strip and read it back as text through Points and Elements, where "0,0>1,0" is a line and a
 * leading "a" marks an arc. Strips copied within a test are emptied with ClearAll before it ends.
 */
#include "generation/Generation.h"

#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/win/Time.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "tests/geometry2d/strips/MLineStripFixture.h"

namespace ZQ::test {
namespace {

using Strings = std::vector<std::string>;

using MLineStrip_Building = MLineStripTest;

// The first point has nothing to join, so it adds no element. The last argument picks the end:
// false appends, true puts the point before the head.
TEST_F(MLineStrip_Building, PointsJoinFromTheSecondOnAtEitherEnd)
{
    EXPECT_NE(strip.AddPoint(0, 0, MLine::eTypeLine, false), nullptr);
    EXPECT_EQ(strip.GetElementCount(), 0);
    EXPECT_NE(strip.AddPointRetLine(1, 0, MLine::eTypeLine, false), nullptr);
    // Added in front, the element runs from the new point to the old head, so the strip keeps one
    // direction throughout.
    MLine* head = strip.AddPointRetLine(-1, 0, MLine::eTypeArc, true);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Points(strip), (Strings{"-1,0", "0,0", "1,0"}));
    EXPECT_EQ(Elements(strip), (Strings{"a-1,0>0,0", "0,0>1,0"}));
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(MLineStrip_Building, AClosedStripTakesNothing)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(2, 0, MLine::eTypeLine, false);
    MArc* arc = strip.AddArc(2, 2, 0.25);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->IsInitOK());
    ASSERT_NE(strip.CloseLoop(false), nullptr);
    // A refused point stays with the caller, so the unique_ptr may still free it.
    auto point = std::make_unique<Point2D>(5, 5);
    EXPECT_EQ(strip.AddPoint(5, 5, MLine::eTypeLine, false), nullptr);
    EXPECT_EQ(strip.AddArc(5, 5, 1), nullptr);
    EXPECT_EQ(strip.AddPointRef(point.get(), MLine::eTypeLine, true), nullptr);
    // The refused AddArc asked for curvature 1; it must not end up on the arc already in the
    // strip.
    EXPECT_EQ(arc->m_dCurv, 0.25);
    EXPECT_EQ(strip.GetElementCount(), 3);
    EXPECT_EQ(strip.GetConnectorCount(), 3);
}

// The kind must be rejected before the point joins the list, or a point without its element would
// remain; Points would then show "1,0" as well.
TEST_F(MLineStrip_Building, AnUnknownElementKindAddsNothingAndLeaksNothing)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    EXPECT_EQ(strip.AddPoint(1, 0, static_cast<MLine::EType>(7), false), nullptr);
    auto point = std::make_unique<Point2D>(1, 0);
    EXPECT_EQ(strip.AddPointRef(point.get(), static_cast<MLine::EType>(0), false), nullptr);
    EXPECT_EQ(Points(strip), (Strings{"0,0"}));
    EXPECT_EQ(strip.GetElementCount(), 0);
}

TEST_F(MLineStrip_Building, AddLineTakesMissingEndsFromTheStrip)
{
    // On an empty strip a line without ends gets one point at the origin as both ends.
    auto* loop = new MLine();
    strip.AddLine(loop);
    EXPECT_EQ(Points(strip), (Strings{"0,0"}));
    // Both ends are the same object, not two points with equal coordinates.
    EXPECT_EQ(loop->P, loop->Q);
    // The next part needs an empty strip again, so that its first line starts the chain.
    strip.ClearAll();

    // Three lines that bring fewer and fewer ends. The first has both. The second has only Q and
    // starts at the strip's last point, (1, 0). The third has none, so it runs from the last
    // point, (1, 1), to the first and closes the loop.
    auto* first = new MLine(eLineCreateBoth);
    first->Q->Set(1, 0);
    strip.AddLine(first);
    auto* second = new MLine(eLineCreateQ);
    second->Q->Set(1, 1);
    strip.AddLine(second);
    strip.AddLine(new MLine());
    EXPECT_EQ(Points(strip), (Strings{"0,0", "1,0", "1,1"}));
    EXPECT_EQ(Elements(strip), (Strings{"0,0>1,0", "1,0>1,1", "1,1>0,0"}));
    EXPECT_TRUE(strip.IsClosed());
}

// The arc joins two points already present, so the strip gains an element but no connector: two of
// each. Once closed, it refuses a second closing element.
TEST_F(MLineStrip_Building, ClosingArcRunsBackToTheStartWithoutNewPoints)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(2, 0, MLine::eTypeLine, false);
    MArc* arc = strip.CloseLoopArc(0.5);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->IsInitOK());
    EXPECT_EQ(Elements(strip), (Strings{"0,0>2,0", "a2,0>0,0"}));
    EXPECT_EQ(strip.GetConnectorCount(), 2);
    EXPECT_TRUE(strip.IsClosed());
    EXPECT_EQ(strip.CloseLoopEx(MLine::eTypeArc), nullptr);
}

TEST_F(MLineStrip_Building, TriangleIsAClosedPointStrip)
{
    const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
    // This point must be gone afterwards: DefineTriangle replaces the contents instead of adding
    // to them.
    strip.AddPoint(9, 9, MLine::eTypeLine, false);
    strip.DefineTriangle(a, b, c);
    EXPECT_EQ(Points(strip), (Strings{"0,0", "1,0", "0,1"}));
    EXPECT_TRUE(strip.IsPointStrip(false));
    EXPECT_EQ(strip.GetClosedState(), eTriTrue);
}

// Both positions are passed by reference and step forward with each call, so a run of calls
// overwrites the existing points in order and then extends the strip. The first call returns null
// because no line ends at the first point.
TEST_F(MLineStrip_Building, PointRetLineMovesPointsThenAppends)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    MLine* line = strip.AddPointRetLine(1, 0, MLine::eTypeLine, false);
    POSITION pointPos = strip.GetConnectors().GetHeadPosition();
    POSITION elemPos = strip.GetHeadPosition();
    EXPECT_EQ(strip.PointRetLine(pointPos, 5, 5, elemPos, MLine::eTypeLine), nullptr);
    EXPECT_EQ(strip.PointRetLine(pointPos, 6, 5, elemPos, MLine::eTypeLine), line);
    // A null point position is what switches from moving points to appending them.
    ASSERT_EQ(pointPos, nullptr);
    MLine* appended = strip.PointRetLine(pointPos, 6, 6, elemPos, MLine::eTypeLine);
    EXPECT_NE(appended, nullptr);
    EXPECT_NE(strip.PointRetLine(pointPos, 7, 6, elemPos, MLine::eTypeLine), nullptr);
    EXPECT_EQ(Points(strip), (Strings{"5,5", "6,5", "6,6", "7,6"}));
}

using MLineStrip_Lines = MLineStripTest;

// Three points give two lines when open and three when closed. The lines live in a single array,
// and the pointer returned is its first line, which is also the strip's head.
TEST_F(MLineStrip_Lines, PointStripLinesAsOneArray)
{
    struct Case {
        ETri eClosed;
        Strings lines;
    };
    for (const Case& c : {Case{eTriFalse, {"0,0>1,0", "1,0>1,1"}}, Case{eTriTrue, {"0,0>1,0", "1,0>1,1", "1,1>0,0"}}}) {
        SCOPED_TRACE(c.eClosed);
        strip.ClearAll();
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
            strip.AddPointNoLine(x, y, false);
        // Without elements nothing shows whether the points form a loop, so the state is set by
        // hand and decides if a closing line is made.
        strip.SetClosed(c.eClosed);
        MLine* first = strip.CreateLines();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(strip.GetHead(), first);
        EXPECT_EQ(Elements(strip), c.lines);
        EXPECT_EQ(strip.CreateLines(), nullptr);  // no longer a point strip
        strip.DeleteLines();
        EXPECT_EQ(strip.GetElementCount(), 0);
        // Only the lines go; the points stay, and new lines could be made from them.
        EXPECT_EQ(strip.GetConnectorCount(), 3);
    }
}

TEST_F(MLineStrip_Lines, ClearingFreesTheArrayAndDeletesLaterElements)
{
    // Lambdas without captures convert to plain function pointers, which lets one loop try each
    // way of clearing.
    const std::vector<std::pair<const char*, void (*)(MLineStrip&)>> clearers = {
        {"ClearAll", [](MLineStrip& s) { s.ClearAll(); }},
        {"Clear2", [](MLineStrip& s) { s.Clear2(); }},
        {"ClearLists", [](MLineStrip& s) { s.ClearLists(); }},
    };
    for (const auto& [name, clear] : clearers) {
        SCOPED_TRACE(name);
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
            strip.AddPointNoLine(x, y, false);
        strip.SetClosed(eTriFalse);
        ASSERT_NE(strip.CreateLines(), nullptr);
        strip.SetClosed(eTriUndef);
        // Adds an arc allocated on its own behind the two lines of the array, so clearing meets
        // both kinds of storage in one list.
        strip.AddPoint(2, 2, MLine::eTypeArc, false);
        EXPECT_EQ(strip.GetElementCount(), 3);
        // The sanitizer checks that the array goes as a whole and the arc on its own.
        clear(strip);
        EXPECT_TRUE(strip.IsEmptyStrip());
        EXPECT_FALSE(strip.HasLineBlock());
    }
}

// A line inside an array can't be freed by itself, so both Delete and ReplaceElement refuse and
// leave the strip as it was.
TEST_F(MLineStrip_Lines, ArrayLinesAreNotDeletedOneByOne)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        strip.AddPointNoLine(x, y, false);
    strip.SetClosed(eTriFalse);
    MLine* first = strip.CreateLines();
    ASSERT_NE(first, nullptr);
    // After the refusal the replacement still belongs to this pointer, which frees it.
    auto replacement = std::make_unique<MLine>(first->P, first->Q);
    EXPECT_FALSE(strip.Delete(strip.GetTail()));
    EXPECT_FALSE(strip.ReplaceElement(first, replacement.get()));
    EXPECT_EQ(strip.GetElementCount(), 2);
    EXPECT_EQ(strip.GetHead(), first);
}

// CreateLines2 allocates each line separately, and DeleteLines drops only lines made as an array,
// so both survive. Two points closed into a loop give one line there and one back.
TEST_F(MLineStrip_Lines, DeleteLinesLeavesSeparateLinesAlone)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}})
        strip.AddPointNoLine(x, y, false);
    strip.SetClosed(eTriTrue);
    strip.CreateLines2();
    EXPECT_EQ(Elements(strip), (Strings{"0,0>1,0", "1,0>0,0"}));
    strip.DeleteLines();
    EXPECT_EQ(strip.GetElementCount(), 2);
}

// The strip already has an element, so CreateLines returns null and CreateLines2 adds nothing.
TEST_F(MLineStrip_Lines, NoLinesForAStripThatIsNoPointStrip)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(1, 0, MLine::eTypeLine, false);
    EXPECT_EQ(strip.CreateLines(), nullptr);
    strip.CreateLines2();
    EXPECT_EQ(strip.GetElementCount(), 1);
}

using MLineStrip_Walks = MLineStripTest;

// The five points give four elements, of which the first and third have no length. Walking
// forward, GetHeadPosn already skips the first; walking back, the position must become null once
// only that one is left.
TEST_F(MLineStrip_Walks, ZeroLengthElementsAreSteppedOver)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}})
        strip.AddPoint(x, y, MLine::eTypeLine, false);
    POSITION pos = strip.GetHeadPosn(true);
    Strings seen;
    while (pos)
        seen.push_back(Format(strip.GetNextEx(pos, true, false)->P));
    EXPECT_EQ(seen, (Strings{"0,0", "1,0"}));
    pos = strip.GetTailPosition();
    seen.clear();
    while (pos)
        seen.push_back(Format(strip.GetPrevEx(pos, true, false)->P));
    EXPECT_EQ(seen, (Strings{"1,0", "0,0"}));
}

// A linked walk wraps from the tail to the head, so looking for the next element with a length
// would circle for ever when there is none. It has to give up and set the position to null.
TEST_F(MLineStrip_Walks, ALinkedWalkRoundALoopOfZeroLengthsEnds)
{
    for (int i = 0; i < 3; ++i)
        strip.AddPoint(1, 1, MLine::eTypeLine, false);
    strip.CloseLoop(false);
    EXPECT_EQ(strip.GetHeadPosn(true), nullptr);
    POSITION pos = strip.GetHeadPosition();
    EXPECT_EQ(strip.GetNextEx(pos, true, true), strip.GetHead());
    EXPECT_EQ(pos, nullptr);
}

using MLineStrip_State = MLineStripTest;

TEST_F(MLineStrip_State, OrientationFollowsReversalAndIsNotCopied)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        strip.AddPoint(x, y, MLine::eTypeLine, false);
    strip.Reverse(true);
    // An unknown orientation has no opposite, so reversing leaves it undefined.
    EXPECT_EQ(strip.GetCachedOrientation(), eTriUndef);
    strip.SetCachedOrientation(eTriTrue);
    strip.Reverse(true);
    EXPECT_EQ(strip.GetCachedOrientation(), eTriFalse);
    // Two reversals restore the original order of the points.
    EXPECT_EQ(Points(strip), (Strings{"0,0", "1,0", "1,1"}));
    MLineStrip copy(strip);
    EXPECT_EQ(copy.GetCachedOrientation(), eTriUndef);
    EXPECT_EQ(Elements(copy), Elements(strip));
    // The copy has equal elements but not the same ones, so clearing it leaves the strip intact.
    EXPECT_NE(copy.GetHead(), strip.GetHead());
    copy.ClearAll();
    // A strip that only lends its elements forgets the orientation with them.
    OrientedStrip view;
    view.AddTail(strip.GetHead());
    view.SetCachedOrientation(eTriTrue);
    // RemoveAll only empties the list; ClearAll would delete an element that the strip still owns.
    view.RemoveAll();
    EXPECT_EQ(view.GetCachedOrientation(), eTriUndef);
}

TEST_F(MLineStrip_State, SelectionAndDataWordsRoundTrip)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        strip.AddPoint(x, y, MLine::eTypeLine, false);
    strip.GetConnectors().GetHead()->SetSelected(true);
    strip.GetConnectors().GetTail()->SetSelected(true);
    const std::unique_ptr<bool[]> flags = strip.PushSelected(true, true);
    ASSERT_NE(flags, nullptr);
    EXPECT_FALSE(strip.IsAnyPointSelected());
    // PopSelected hands back the array it was given and doesn't free it; that is left to flags.
    EXPECT_EQ(strip.PopSelected(true, flags.get()), flags.get());
    EXPECT_TRUE(strip.GetConnectors().GetHead()->IsSelected());
    EXPECT_FALSE(strip.GetConnector(1)->IsSelected());
    EXPECT_TRUE(strip.GetConnectors().GetTail()->IsSelected());
    EXPECT_EQ(strip.PushSelected(false, true), nullptr);

    strip.SetSelected(true, false);
    strip.SnapSelectionToPoints();
    // The head runs from (0, 0) to (1, 0), and its far end is not selected, so the snap takes its
    // selection away.
    EXPECT_FALSE(strip.GetHead()->IsSelected());

    // One word for each element in list order, so the array must be as long as the element list.
    const uintptr_t words[2] = {7, 9};
    strip.SetData(words);
    const std::unique_ptr<uintptr_t[]> saved = strip.PushData();
    EXPECT_EQ(saved[0], 7u);
    EXPECT_EQ(saved[1], 9u);
    strip.SetDataAll(1);
    EXPECT_EQ(strip.GetTail()->GetData(), 1u);

    // Different values on the element and its point show that Replicate doesn't mix up the two
    // lists.
    strip.GetHead()->SetData(4);
    strip.GetConnectors().GetHead()->SetData(6);
    MLineStrip copy;
    copy.Replicate(strip, nullptr, true);
    EXPECT_EQ(copy.GetHead()->GetData(), 4u);
    EXPECT_EQ(copy.GetConnectors().GetHead()->GetData(), 6u);
    EXPECT_TRUE(copy.GetConnectors().GetTail()->IsSelected());
    copy.ClearAll();
}

TEST_F(MLineStrip_State, ModificationStampsComeFromElementsAndPoints)
{
    // The destructor restarts the clock even when an ASSERT leaves the test early, so later tests
    // don't run on frozen time.
    struct FrozenClock {
        FrozenClock() { platform::FreezeTime(1000); }
        ~FrozenClock() { platform::UnfreezeTime(); }
    } clock;
    EXPECT_EQ(strip.GetTimeModified(), 0u);
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(1, 0, MLine::eTypeLine, false);
    // The steps put each moment strictly between two changes: points stamped at 1000, the
    // reference at 1050, the next edit at 1100.
    platform::AdvanceTime(50);
    const DWORD before = ModifiableMin::GetEditStartTime();
    EXPECT_FALSE(strip.IsModified(before));
    platform::AdvanceTime(50);
    strip.GetConnectors().GetTail()->SetModifiedNow();
    EXPECT_TRUE(strip.IsModified(before));
    // The strip's own time becomes the newest stamp among its parts, here that of the tail point
    // just touched.
    EXPECT_EQ(strip.UpdateTimeModified(), strip.GetConnectors().GetTail()->GetTimeModified());
    platform::AdvanceTime(50);
    const DWORD later = ModifiableMin::GetEditStartTime();
    platform::AdvanceTime(50);
    ASSERT_TRUE(strip.DeleteConnector(strip.GetConnectors().GetTail()));
    // The deleted point takes its stamp with it, so the strip has to remember the removal itself.
    EXPECT_TRUE(strip.IsModified(later));
}

TEST_F(MLineStrip_State, PreviousStateOfMovedPointsAndArcs)
{
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddArc(2, 0, 0.5);
    // Kept as the reference for the comparison, since the strip itself is about to change.
    MLineStrip before(strip);
    // Must be taken before the move, as GetPrevState goes back to this moment.
    const DWORD t = ModifiableMin::GetEditStartTime();
    const Point2D to(3, 0);
    ASSERT_EQ(strip.ModifyConnector(strip.GetConnectors().GetTail(), to), eModsChanged);
    // Starts as a copy of the changed strip, with its end at (3, 0), so a match with the old
    // points shows that GetPrevState really wrote them back.
    MLineStrip out(strip);
    strip.GetPrevState(t, out);
    EXPECT_EQ(Points(out), Points(before));
    EXPECT_EQ(static_cast<MArc*>(out.GetHead())->m_dCurv, 0.5);
    out.ClearAll();
    before.ClearAll();
}

}  // namespace
}  // namespace ZQ::test
