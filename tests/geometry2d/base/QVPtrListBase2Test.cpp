/*
 * Exercises navigation, counting, searching, copying, relinking, splicing and element ownership of
 * the pointer list, mostly on lists written as strings of letters. The PtrList fixture holds one
 * letter table and one list: a test fills the list, calls an operation and reads the result back
 * as text, which also checks the backward links and the count. Case tables give positions as
 * indices, with -1 for null. The same source runs on the object list when ZQ_TEST_OBJECT_LIST is
 * set, and members which that list lacks are compiled out. Ownership is tested apart, on elements
 * that count how many of them are alive.
 */
#include "generation/Generation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/QVPtrListBase2.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/base/LetterList.h"

namespace ZQ::test {
namespace {


class PtrList : public ::testing::Test {
protected:
    // Appends to whatever m_list already holds, so a second Make continues the list; a test that
    // wants a fresh one calls RemoveAll first.
    LetterList& Make(std::string_view names) { return m_letters.Fill(m_list, names); }
    POSITION At(int i) const { return m_list.FindIndex(i); }
    // Gives -1 for null and also for a node of another list, so a -1 in a failure message can mean
    // either.
    int IndexOf(POSITION pos) const { return m_list.PositionToIndex(pos); }
    std::string Text() const { return Letters::Text(m_list); }

    // Declared before m_list, so the letters are destroyed after the list whose nodes point at
    // them.
    Letters m_letters;
    LetterList m_list;
};

// ---- Navigation across the ends ----

struct StepCase {
    const char* name;
    const char* list;
    int start;
    // Takes the position by reference: the result is checked against item and the moved position
    // against next.
    std::function<Letter*(const LetterList&, POSITION&)> step;
    char item;
    int next;  // index of the position afterwards, -1 for null
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class PtrListStep : public PtrList, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PtrListStep, ReturnsItemAndMovesPosition)
{
    const StepCase& c = GetParam();
    Make(c.list);
    POSITION pos = At(c.start);
    Letter* item = c.step(m_list, pos);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_cName, c.item);
    EXPECT_EQ(pos ? IndexOf(pos) : -1, c.next);
}

// The item returned is the one at the start, even when the step leaves the list: from index 2 of
// abc, GetNext gives c and a null position, GetNextCyclic gives c and index 0. The flag of
// GetNextCyclic is the direction; Next takes the direction first and then whether to wrap, which
// is off by default.
INSTANTIATE_TEST_SUITE_P(
    Ends, PtrListStep,
    ::testing::Values(
        StepCase{"NextInside", "abc", 1, [](auto& l, POSITION& p) { return l.GetNext(p); }, 'b', 2},
        StepCase{"NextPastTail", "abc", 2, [](auto& l, POSITION& p) { return l.GetNext(p); }, 'c', -1},
        StepCase{"PrevPastHead", "abc", 0, [](auto& l, POSITION& p) { return l.GetPrev(p); }, 'a', -1},
        StepCase{"NextCyclicWrapsToHead", "abc", 2, [](auto& l, POSITION& p) { return l.GetNextCyclic(p); }, 'c', 0},
        StepCase{"PrevCyclicWrapsToTail", "abc", 0, [](auto& l, POSITION& p) { return l.GetPrevCyclic(p); }, 'a', 2},
        StepCase{"NextCyclicOnOneNodeStays", "a", 0, [](auto& l, POSITION& p) { return l.GetNextCyclic(p); }, 'a', 0},
        StepCase{"NextCyclicBackward", "abc", 0, [](auto& l, POSITION& p) { return l.GetNextCyclic(p, false); }, 'a', 2},
        StepCase{"NextForwardNotCyclic", "abc", 2, [](auto& l, POSITION& p) { return l.Next(p, true); }, 'c', -1},
        StepCase{"NextBackward", "abc", 1, [](auto& l, POSITION& p) { return l.Next(p, false); }, 'b', 0},
        StepCase{"NextCyclicForward", "abc", 2, [](auto& l, POSITION& p) { return l.Next(p, true, true); }, 'c', 0},
        StepCase{"NextCyclicBackwardFromHead", "abc", 0, [](auto& l, POSITION& p) { return l.Next(p, false, true); }, 'a', 2},
        StepCase{"NextNotCyclicBackwardFromHead", "abc", 0, [](auto& l, POSITION& p) { return l.Next(p, false, false); }, 'a', -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtrList, NullPositionThrowsExceptForwardCyclicStep)
{
    Make("abc");
    // The steps take their position by reference, so each lambda needs a null variable of its own.
    const std::vector<std::function<void()>> throwing = {
        [&] { m_list.GetAt(nullptr); },
        [&] { POSITION p = nullptr; m_list.GetNext(p); },
        [&] { POSITION p = nullptr; m_list.GetPrev(p); },
        [&] { POSITION p = nullptr; m_list.GetPrevCyclic(p); },
        [&] { m_list.GetAtVirt(nullptr); },
    };
    for (size_t i = 0; i < throwing.size(); ++i)
        EXPECT_TRUE(ThrowsInvalidArg(throwing[i])) << "case " << i;

    // The forward cyclic step is the exception: it answers null with null and leaves the position
    // as it was.
    POSITION pos = nullptr;
    EXPECT_EQ(m_list.GetNextCyclic(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(PtrList, EndsOfEmptyAndFilledList)
{
    EXPECT_EQ(m_list.GetEnd(true), nullptr);
    EXPECT_EQ(m_list.GetEnd(false), nullptr);
    Make("abc");
    // The flag names the direction of a walk: a forward walk ends at the tail, a backward one at
    // the head, and correspondingly a backward walk starts at the tail.
    EXPECT_EQ(m_list.GetEnd(true), m_letters('c'));
    EXPECT_EQ(m_list.GetEnd(false), m_letters('a'));
    EXPECT_EQ(m_list.GetEndPosition(true), m_list.GetHeadPosition());
    EXPECT_EQ(m_list.GetStartPosition(false), m_list.GetTailPosition());
    EXPECT_EQ(m_list.GetAtVirt(At(1)), m_letters('b'));
}

// ---- Index and position conversions ----

TEST_F(PtrList, IndexAndPositionConvert)
{
    Make("abcd");
    struct Case {
        int index;
        int start;  // -1: null start
        int expected;
    };
    // The index counts from the start node: 1 from node 2 is node 3, while 2 from node 2 runs off
    // the tail and gives null. A null start counts from the head, and a negative index gives null.
    for (const Case& c : {Case{0, -1, 0}, Case{3, -1, 3}, Case{4, -1, -1}, Case{-1, -1, -1}, Case{0, 2, 2},
                          Case{1, 2, 3}, Case{2, 2, -1}}) {
        POSITION pos = m_list.IndexToPosition(c.index, c.start < 0 ? nullptr : At(c.start));
        EXPECT_EQ(pos ? IndexOf(pos) : -1, c.expected) << c.index << " from " << c.start;
    }
    for (int i : {-1, 0, 3, 4}) {
        Letter* item = m_list.GetAtIndex(i);
        EXPECT_EQ(item ? item->m_cName : '-', i >= 0 && i < 4 ? "abcd"[i] : '-') << i;
    }

    // Positions are told apart by node, not by item: other's single node holds the letter a, which
    // m_list lists too, and still it has no index in m_list.
    LetterList other;
    m_letters.Fill(other, "a");
    EXPECT_EQ(IndexOf(other.GetHeadPosition()), -1);
    EXPECT_EQ(IndexOf(nullptr), -1);
    EXPECT_FALSE(m_list.IsValidPosition(other.GetHeadPosition()));
    EXPECT_FALSE(m_list.IsValidPosn(nullptr));
    EXPECT_TRUE(m_list.IsValidPosn(At(3)));
}

TEST_F(PtrList, EmptyListAnswersNothingFound)
{
    RangePos range;
    EXPECT_EQ(m_list.GetAtIndex(0), nullptr);
    EXPECT_EQ(m_list.IndexToPosition(0, nullptr), nullptr);
#if !ZQ_TEST_OBJECT_LIST
    EXPECT_EQ(m_list.FindIndexOf(m_letters('a')), -1);
    EXPECT_EQ(m_list.FindSorted(m_letters('a')), nullptr);
    EXPECT_TRUE(m_list.IsIncreasingI(true));
#endif
    EXPECT_EQ(m_list.GetIndex(m_letters('a')), -1);
    EXPECT_EQ(m_list.FindCyclic(m_letters('a'), nullptr), nullptr);
    // Null for both ends means the whole list, so an empty list has to give 0 here without
    // touching a head node.
    EXPECT_EQ(m_list.GetRangeCount(nullptr, nullptr), 0);
    EXPECT_EQ(m_list.GetItemCount(nullptr, nullptr), 0);
    EXPECT_TRUE(m_list.IsValidList());
    // CheckDuplicates returns true when there are none, the opposite sense of FindDuplicates
    // below.
    EXPECT_TRUE(m_list.CheckDuplicates());
    EXPECT_FALSE(m_list.FindDuplicates(range));
    EXPECT_EQ(m_list.GetFirstBlock(), nullptr);
}

// ---- Counts ----

TEST_F(PtrList, CountWrapsFromTailToHead)
{
    Make("abcd");
    LetterList other;
    m_letters.Fill(other, "a");
    struct Case {
        POSITION from, to;
        int expected;
    };
    // Both ends are counted. From 3 to 0 the walk meets nodes 3 and 0, which makes 2; from 2 to 1
    // it meets 2, 3, 0 and 1, the whole list.
    for (const Case& c : {Case{At(1), At(1), 1}, Case{At(3), At(0), 2}, Case{At(1), At(3), 3},
                          Case{At(2), At(1), 4}, Case{nullptr, At(1), 0},
                          // an end that the walk never meets is no range
                          Case{At(1), other.GetHeadPosition(), 0}, Case{At(1), nullptr, 0}})
        EXPECT_EQ(m_list.Count(c.from, c.to), c.expected) << IndexOf(c.from) << ".." << IndexOf(c.to);
}

TEST_F(PtrList, RangeCountAndItemCountWalkForwardOnly)
{
    Make("abcd");
    struct Case {
        int from, to;  // -1: null
        int range, items;
    };
    // The range is a number of nodes, the item count a number of steps, and a step is taken before
    // the end is compared. From 2 to 1 the steps lead to 3 and then past the tail, which makes 2;
    // from 1 to 1 they lead to 2, 3 and past the tail, which makes 3.
    const Case cases[] = {
        {-1, -1, 4, 3},  // head to tail: n, and n - 1 steps
        {1, -1, 3, 2},
        {1, 2, 2, 1},
        {2, 1, 2, 2},  // end before start: counted to the tail
        {1, 1, 1, 3},  // a step away from the end never comes back to it
    };
    for (const Case& c : cases) {
        POSITION from = c.from < 0 ? nullptr : At(c.from), to = c.to < 0 ? nullptr : At(c.to);
        EXPECT_EQ(m_list.GetRangeCount(from, to), c.range) << c.from << ".." << c.to;
        EXPECT_EQ(m_list.GetItemCount(from, to), c.items) << c.from << ".." << c.to;
    }

    // With one node, head and tail are the same, so the first step already passes the end: the
    // item count is 1, not n - 1 = 0.
    LetterList single;
    m_letters.Fill(single, "a");
    EXPECT_EQ(single.GetItemCount(nullptr, nullptr), 1);
    EXPECT_EQ(single.GetRangeCount(nullptr, nullptr), 1);
}

TEST_F(PtrList, BeforeNeighbourAndCyclicRangeFollowTheListOrderWithNullPastTheTail)
{
    Make("abcd");
    struct Case {
        const char* what;
        bool actual, expected;
    };
    // The cyclic range from 3 to 1 holds nodes 3, 0 and 1, so 0 lies inside and 2 outside.
    // IsNeighbourPosns does not wrap: tail and head are no neighbours.
    const Case cases[] = {
        {"before itself", m_list.IsBefore(At(1), At(1)), false},
        {"before null", m_list.IsBefore(At(3), nullptr), true},
        {"null before", m_list.IsBefore(nullptr, At(1)), false},
        {"before later", m_list.IsBefore(At(0), At(2)), true},
        {"before earlier", m_list.IsBefore(At(2), At(0)), false},
        {"neighbours", m_list.IsNeighbourPosns(At(1), At(2)), true},
        {"neighbours reversed", m_list.IsNeighbourPosns(At(2), At(1)), false},
        {"neighbours tail-head", m_list.IsNeighbourPosns(At(3), At(0)), false},
        {"neighbour of null", m_list.IsNeighbourPosns(At(3), nullptr), false},
        {"in one-node range", m_list.IsInRangeCyclic(At(1), At(1), At(1)), true},
        {"out of one-node range", m_list.IsInRangeCyclic(At(2), At(1), At(1)), false},
        {"in wrapped range", m_list.IsInRangeCyclic(At(0), At(3), At(1)), true},
        {"out of wrapped range", m_list.IsInRangeCyclic(At(2), At(3), At(1)), false},
        {"range end included", m_list.IsInRangeCyclic(At(2), At(1), At(2)), true},
        {"null range start", m_list.IsInRangeCyclic(At(1), nullptr, At(2)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// ---- Search ----

#if !ZQ_TEST_OBJECT_LIST
TEST_F(PtrList, FindItemCountsFromWhereItStarts)
{
    Make("abcab");
    unsigned index = 0;
    EXPECT_EQ(m_list.FindItem(m_letters('b'), nullptr, &index), At(1));
    EXPECT_EQ(index, 1u);
#if ZQ_LEGACY
    // The legacy generation searches from the head whatever the start.
    EXPECT_EQ(m_list.FindItem(m_letters('b'), At(3), &index), At(1));
    EXPECT_EQ(index, 1u);
#else
    // The search begins at the node after the start, and index counts from there: behind node 1
    // the letters c, a, b are numbered 0, 1, 2, so the b at list index 4 gives 2.
    EXPECT_EQ(m_list.FindItem(m_letters('b'), At(1), &index), At(4));
    EXPECT_EQ(index, 2u);
#endif
    // A miss still writes index, as -1 converted to unsigned, so callers must not use it without
    // checking the position. A null index pointer is accepted.
    EXPECT_EQ(m_list.FindItem(m_letters('z'), nullptr, &index), nullptr);
    EXPECT_EQ(index, static_cast<unsigned>(-1));
    EXPECT_EQ(m_list.FindItem(m_letters('a'), nullptr, nullptr), At(0));
    EXPECT_EQ(m_list.FindIndexOf(m_letters('c')), 2);
}
#endif

TEST_F(PtrList, FindCyclicWrapsPastTheTail)
{
    Make("abcab");
    EXPECT_EQ(m_list.GetIndex(m_letters('c')), 2);
    // The letter a stands at 0 and 3. Starting from node 2 finds the one at 3, where a search from
    // the head would stop at 0.
    EXPECT_EQ(m_list.FindCyclic(m_letters('a'), At(2)), At(3));
    EXPECT_EQ(m_list.FindCyclic(m_letters('c'), At(3)), At(2));  // wraps past the tail
    // For an absent letter the wrapping walk has to end after one lap instead of circling on.
    EXPECT_EQ(m_list.FindCyclic(m_letters('z'), At(3)), nullptr);
}

TEST_F(PtrList, SublistAndContents)
{
    Make("abcd");
#if !ZQ_TEST_OBJECT_LIST
    struct Case {
        const char* sub;
        int start;  // -1: null
        bool expected;
    };
    // The match has to begin exactly at the start node: bc fits at node 1, but from the head it
    // fails at once although it occurs later. cde at node 2 fails because the list ends after d,
    // and an empty sublist fits anywhere.
    for (const Case& c : {Case{"ab", -1, true}, Case{"bc", 1, true}, Case{"bc", -1, false}, Case{"cde", 2, false},
                          Case{"", 2, true}, Case{"abcd", -1, true}, Case{"abce", -1, false}}) {
        CPtrList sub;
        m_letters.Fill(sub, c.sub);
        EXPECT_EQ(m_list.IsContiguousSublist(sub, c.start < 0 ? nullptr : At(c.start)), c.expected)
            << c.sub << " at " << c.start;
    }
    LetterList empty;
    CPtrList sub;
    EXPECT_TRUE(empty.IsContiguousSublist(sub, nullptr));
    m_letters.Fill(sub, "a");
    EXPECT_FALSE(empty.IsContiguousSublist(sub, nullptr));
#endif

    struct Contents {
        const char* other;
        bool same;
    };
    // Order does not matter, length and membership do: abcc has the right length but lacks d.
    for (const Contents& c : {Contents{"dcba", true}, Contents{"abc", false}, Contents{"abcc", false},
                              Contents{"abcde", false}}) {
        LetterList list;
        EXPECT_EQ(m_list.IsSameContents(m_letters.Fill(list, c.other)), c.same) << c.other;
    }
}

#if !ZQ_TEST_OBJECT_LIST
// ---- Insertion in address order ----

TEST_F(PtrList, InsertSortedKeepsAddressOrder)
{
    // The letters lie in one array, so address order is alphabetical order and the expected text
    // can be read off directly.
    for (char c : std::string("dbeacf"))
        EXPECT_NE(m_list.InsertSorted(m_letters(c)), nullptr);
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_TRUE(m_list.IsIncreasingI(true));

    EXPECT_EQ(m_list.InsertSorted(m_letters('c')), nullptr);  // unique by default
    EXPECT_EQ(m_list.InsertSorted(m_letters('a'), true), nullptr);
    EXPECT_EQ(Text(), "abcdef");

    // This position is kept over the insertion to tell the old node of c from the new one, since
    // both show the same letter.
    POSITION first = At(2);
    POSITION second = m_list.InsertSorted(m_letters('c'), false);
    EXPECT_EQ(Text(), "abccdef");
    EXPECT_TRUE(m_list.IsBefore(second, first));  // the new copy goes in front of the existing one
    // With true each address must be greater than the one before, so the double c fails; with
    // false equal neighbours pass.
    EXPECT_FALSE(m_list.IsIncreasingI(true));
    EXPECT_TRUE(m_list.IsIncreasingI(false));
}

TEST_F(PtrList, FindSortedGivesNodeToInsertAfter)
{
    Make("bdf");
    struct Case {
        char x;
        int expected;  // -1: null
    };
    // The result is the last node whose item lies strictly below the given one, or null if there
    // is none. For d that is b at index 0, not d's own node, which is why InsertSorted puts a
    // second copy in front of the first.
    for (const Case& c : {Case{'a', -1}, Case{'b', -1}, Case{'c', 0}, Case{'d', 0}, Case{'e', 1}, Case{'z', 2}}) {
        POSITION pos = m_list.FindSorted(m_letters(c.x));
        EXPECT_EQ(pos ? IndexOf(pos) : -1, c.expected) << c.x;
    }
}

// ---- Duplicates ----

TEST_F(PtrList, FindDuplicatesReportsFirstPairInListOrder)
{
    struct Case {
        const char* list;
        int first, second;  // -1: none
    };
    // The pair whose first member comes earliest wins, not the one that closes first: in abba the
    // two b's are adjacent, but the a's at 0 and 3 are reported.
    for (const Case& c : {Case{"abcb", 1, 3}, Case{"abba", 0, 3}, Case{"aa", 0, 1}, Case{"abc", -1, -1}}) {
        LetterList list;
        m_letters.Fill(list, c.list);
        RangePos range;
        LetterList untouched;
        // Presets the range with a node of another list, so that a search without a hit can be
        // shown to leave it untouched.
        range.Set(untouched.AddTail(static_cast<Letter*>(nullptr)), nullptr);
        bool found = list.FindDuplicates(range);
        EXPECT_EQ(found, c.first >= 0) << c.list;
        EXPECT_EQ(list.CheckDuplicates(), !found) << c.list;
        if (found) {
            EXPECT_EQ(list.PositionToIndex(range.m_posFirst), c.first) << c.list;
            EXPECT_EQ(list.PositionToIndex(range.m_posLast), c.second) << c.list;
        } else {
            EXPECT_EQ(range.m_posFirst, untouched.GetHeadPosition()) << c.list;
        }
    }
}

// ---- Adding and inserting ----

TEST_F(PtrList, InsertListKeepsOrderAfterAndReversesBefore)
{
    LetterList other;
    m_letters.Fill(other, "xyz");
    struct Case {
        bool after;
        const char* expected;
    };
    // Each item goes beside the one just inserted. After a this gives x, y, z in order; before a,
    // x goes in first, then y before x and z before y, hence zyxab.
    for (const Case& c : {Case{true, "axyzb"}, Case{false, "zyxab"}}) {
        LetterList list;
        m_letters.Fill(list, "ab");
        list.InsertList(list.GetHeadPosition(), c.after, &other);
        EXPECT_EQ(Letters::Text(list), c.expected);
    }
    EXPECT_EQ(Letters::Text(other), "xyz");

    Make("ab");
    // A null position or a null list makes the call do nothing.
    m_list.InsertList(nullptr, true, &other);
    m_list.InsertList(At(0), true, nullptr);
    EXPECT_EQ(Text(), "ab");
    // Source and target are one list here, so only the two items it had at the start may be
    // inserted: a, then the copies a and b, then the old b.
    m_list.InsertList(At(0), true, &m_list);
    EXPECT_EQ(Text(), "aabb");
}

#endif

TEST_F(PtrList, AddVariants)
{
    POSITION added = m_list.Add(m_letters('b'), false);
    EXPECT_EQ(added, At(0));
    // True adds at the head and false at the tail, so the list reads ab after this call.
    m_list.Add(m_letters('a'), true);
#if ZQ_TEST_OBJECT_LIST
    m_list.Add(m_letters('a'), false);
#else
    // The last argument asks for uniqueness: a is already listed, so the first call adds nothing
    // and returns null, and the second appends it.
    EXPECT_EQ(m_list.AddEx(m_letters('a'), false, true), nullptr);
    EXPECT_NE(m_list.AddEx(m_letters('a'), false, false), nullptr);
#endif
    EXPECT_EQ(Text(), "aba");

    PlainList plain;
    m_letters.Fill(plain, "xy");
    m_list.AppendPtrList(plain);
    EXPECT_EQ(Text(), "abaxy");
    // Appending a list to itself must stop at the tail it had before the call, or the walk would
    // keep meeting the nodes it adds.
    m_list.AppendPtrList(m_list);
    EXPECT_EQ(Text(), "abaxyabaxy");
    // Copying replaces the contents, so a list copied onto itself must not be emptied before it is
    // read.
    m_list.CopyPtrList(m_list);
    EXPECT_EQ(Text(), "abaxyabaxy");
    m_list.CopyPtrList(plain);
    EXPECT_EQ(Text(), "xy");
}

// Items that are lists themselves (polygons) are added as one item each, not spliced in.
TEST(PtrListOfLists, AddsAListAsOneItem)
{
    // A Pieces pointer converts to CPtrList* in preference to void*, so a plain AddTail of the
    // framework list would choose the overload that appends the elements of a list.
    struct Pieces : CPtrList {};
    Pieces piece;
    int a = 0;
    int b = 0;
    piece.AddTail(&a);
    piece.AddTail(&b);
    QVPtrListBase2<Pieces> list;
    list.Add(&piece, false);
    list.Add(&piece, true);
    list.InsertSorted(&piece, false);
    // ListUnique judges by this map and not by the list. As the map is still empty, piece is added
    // once more and the count becomes 4.
    CMapPtrToPtr seen;
    list.ListUnique(&piece, seen);
    ASSERT_EQ(list.GetCount(), 4);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        EXPECT_EQ(list.GetNext(pos), &piece);
    EXPECT_EQ(piece.GetCount(), 2);
}

TEST_F(PtrList, ListUniqueAndMapListed)
{
    CMapPtrToPtr seen;
    for (char c : std::string("abab"))
        m_list.ListUnique(m_letters(c), seen);
    // A null item is neither listed nor entered in the map, so both still hold two.
    m_list.ListUnique(nullptr, seen);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(seen.GetCount(), 2);

    CMapPtrToPtr mapped;
    // Entering b beforehand gives the walk over a, b, c a place to stop. Its value is null, so
    // having the key is enough, whatever is stored under it.
    mapped.SetAt(m_letters('b'), nullptr);
    Make("c");  // list is now a, b, c
    m_list.MapListed(mapped);
    void* value = nullptr;
    EXPECT_TRUE(mapped.Lookup(m_letters('a'), value));
    EXPECT_EQ(value, reinterpret_cast<void*>(1));
    EXPECT_FALSE(mapped.Lookup(m_letters('c'), value));  // stopped at b, already a key
}

// ---- Copying ----

TEST_F(PtrList, CopyWalksForwardOrBackwardWithinSource)
{
    LetterList src;
    m_letters.Fill(src, "abcde");
    auto at = [&](int i) { return i < 0 ? nullptr : src.FindIndex(i); };
    struct Case {
        bool reverse;
        int from, to;
        const char* expected;
    };
    // The reverse copy starts at the second position and walks back to the first. An end that is
    // not met lets the walk run out: forward from 3 to 1 gives de, backward from 1 to 3 gives ba.
    for (const Case& c : {Case{false, -1, -1, "abcde"}, Case{true, -1, -1, "edcba"}, Case{false, 1, 3, "bcd"},
                          Case{true, 1, 3, "dcb"}, Case{false, 3, 1, "de"}, Case{true, 3, 1, "ba"}}) {
        LetterList copy;
        // The x already in the target shows that Copy appends and does not replace.
        m_letters.Fill(copy, "x");
        copy.Copy(src, c.reverse, at(c.from), at(c.to));
        EXPECT_EQ(Letters::Text(copy), std::string("x") + c.expected) << c.from << ".." << c.to;
    }

    Make("abc");
    m_list.Copy(m_list, false, nullptr, nullptr);
    EXPECT_EQ(Text(), "abcabc");
    LetterList self;
    m_letters.Fill(self, "abc");
    self.Copy(self, false, self.FindIndex(2), self.FindIndex(0));  // runs to the tail it had, not beyond
    EXPECT_EQ(Letters::Text(self), "abcc");
}

TEST_F(PtrList, CyclicCopyRemoveAndMove)
{
    struct Case {
        int from, to;
        const char* copied;
        const char* rest;
    };
    // The range from 3 to 0 wraps and takes d, e, a. From 2 to 1 it covers the whole list, so
    // removing or moving it leaves nothing.
    for (const Case& c : {Case{1, 2, "bc", "ade"}, Case{3, 0, "dea", "bc"}, Case{2, 2, "c", "abde"},
                          Case{2, 1, "cdeab", ""}}) {
        LetterList src, dst;
        m_letters.Fill(src, "abcde");
        dst.CopyCyclic(src, src.FindIndex(c.from), src.FindIndex(c.to));
        EXPECT_EQ(Letters::Text(dst), c.copied);

        LetterList removed;
        m_letters.Fill(removed, "abcde");
        removed.RemoveCyclic(removed.FindIndex(c.from), removed.FindIndex(c.to));
        EXPECT_EQ(Letters::Text(removed), c.rest);

        LetterList moved;
        // CopyCyclic has only read src, so it is still whole and the indices name the same letters
        // as above.
        moved.MoveCyclic(src, src.FindIndex(c.from), src.FindIndex(c.to));
        EXPECT_EQ(Letters::Text(moved), c.copied);
        EXPECT_EQ(Letters::Text(src), c.rest);
    }
}

TEST_F(PtrList, CyclicRangeWithUnmetEndChangesNothing)
{
    Make("abc");
    LetterList other, dst;
    m_letters.Fill(other, "x");
    // other's node is not in m_list, so the walk from node 1 never meets it. This must be known
    // before anything is changed, since a call that worked as it went would already have altered a
    // list.
    dst.CopyCyclic(m_list, At(1), other.GetHeadPosition());
    m_list.RemoveCyclic(At(1), nullptr);
#if !ZQ_TEST_OBJECT_LIST
    m_list.Delete(At(1), nullptr, true);
#endif
    dst.MoveCyclic(m_list, At(1), other.GetHeadPosition());
    m_list.CopyCyclic(m_list, nullptr, At(1));
    EXPECT_EQ(Text(), "abc");
    EXPECT_TRUE(dst.IsEmpty());
}

TEST_F(PtrList, CyclicCopyAndMoveWithinOneList)
{
    Make("abcd");
    // The range wraps from d to a. Once copies hang behind d, the old tail has a successor, so the
    // wrap has to go by the tail as it was.
    m_list.CopyCyclic(m_list, At(3), At(0));
    EXPECT_EQ(Text(), "abcdda");
    m_list.RemoveAll();
    Make("abcd");
    // The nodes d and a are moved to the end of their own list, d first, which leaves b and c in
    // front.
    m_list.MoveCyclic(m_list, At(3), At(0));
    EXPECT_EQ(Text(), "bcda");
}

#if !ZQ_TEST_OBJECT_LIST
TEST_F(PtrList, CopyToPtrArray)
{
    Make("abc");
    CPtrArray array;
    // The z is there to be overwritten: the array must end with 3 entries, not 4.
    array.Add(m_letters('z'));
    m_list.CopyToPtrArray(array);
    ASSERT_EQ(array.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array[i], m_list.GetAtIndex(i));
}
#endif

// ---- Relinking: stretch moves keep every position ----

struct RelinkCase {
    const char* name;
    // Receives the list and its positions taken beforehand, so p[i] is the node of the i-th letter
    // wherever it has moved.
    std::function<void(LetterList&, const std::vector<POSITION>&)> op;
    const char* expected;
    friend void PrintTo(const RelinkCase& c, std::ostream* os) { *os << c.name; }
};

class PtrListRelink : public PtrList, public ::testing::WithParamInterface<RelinkCase> {};

TEST_P(PtrListRelink, MovesNodesAndKeepsPositions)
{
    Make("abcdef");
    // Callers may hold positions across these operations, so each old position must still lead to
    // its own letter. Moving items between nodes would give the right text and fail this check.
    const std::vector<POSITION> before = Letters::Positions(m_list);
    GetParam().op(m_list, before);
    EXPECT_EQ(Text(), GetParam().expected);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(m_list.GetAt(before[i]), m_letters(static_cast<char>('a' + i)));
        EXPECT_TRUE(m_list.IsValidPosition(before[i]));
    }
    // Works on both the tail and the node of a after the move, because a stale end or backward
    // link may only show at the next change; Text then reads "corrupt".
    m_list.AddTail(m_letters('z'));
    m_list.RemoveAt(before[0]);
    EXPECT_EQ(Text().find("corrupt"), std::string::npos) << Text();
}

// A null first position means the head, and for MoveToHead a null last one means the tail. A
// stretch whose end comes before its start moves nothing. MakeHeadCyclic rotates the list: with d
// as the new head, abcdef becomes defabc.
INSTANTIATE_TEST_SUITE_P(
    Stretches, PtrListRelink,
    ::testing::Values(
        RelinkCase{"MoveToHeadMiddle", [](auto& l, auto& p) { l.MoveToHead(p[2], p[3]); }, "cdabef"},
        RelinkCase{"MoveToHeadToTail", [](auto& l, auto& p) { l.MoveToHead(p[3], nullptr); }, "defabc"},
        RelinkCase{"MoveToHeadLastNode", [](auto& l, auto& p) { l.MoveToHead(p[5], p[5]); }, "fabcde"},
        RelinkCase{"MoveToHeadOfHead", [](auto& l, auto& p) { l.MoveToHead(p[0], p[2]); }, "abcdef"},
        RelinkCase{"MoveToHeadEndBeforeStart", [](auto& l, auto& p) { l.MoveToHead(p[3], p[1]); }, "abcdef"},
        RelinkCase{"MoveToTailFromHead", [](auto& l, auto& p) { l.MoveToTail(nullptr, p[1]); }, "cdefab"},
        RelinkCase{"MoveToTailMiddle", [](auto& l, auto& p) { l.MoveToTail(p[1], p[2]); }, "adefbc"},
        RelinkCase{"MoveToTailOfTail", [](auto& l, auto& p) { l.MoveToTail(p[3], p[5]); }, "abcdef"},
        RelinkCase{"MoveToTailEndBeforeStart", [](auto& l, auto& p) { l.MoveToTail(p[3], p[1]); }, "abcdef"},
        RelinkCase{"Reverse", [](auto& l, auto&) { l.Reverse(); }, "fedcba"},
        RelinkCase{"MakeHeadCyclic", [](auto& l, auto& p) { l.MakeHeadCyclic(p[3]); }, "defabc"},
        RelinkCase{"MakeHeadCyclicOfTail", [](auto& l, auto& p) { l.MakeHeadCyclic(p[5]); }, "fabcde"},
        RelinkCase{"MakeHeadCyclicOfHead", [](auto& l, auto& p) { l.MakeHeadCyclic(p[0]); }, "abcdef"},
        RelinkCase{"MakeHeadCyclicForeign",
                   [](auto& l, auto&) {
                       LetterList other;
                       other.AddTail(static_cast<Letter*>(nullptr));
                       // A node of another list must be recognised before any link is changed, so
                       // the order stays as it was.
                       l.MakeHeadCyclic(other.GetHeadPosition());
                   },
                   "abcdef"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtrList, MoveToTailWithoutEndThrowsOnFilledList)
{
    // An empty list has nothing to move and returns quietly. On a filled one a null end is an
    // error, though MoveToHead reads it as the tail.
    EXPECT_FALSE(ThrowsInvalidArg([&] { m_list.MoveToTail(nullptr, nullptr); }));
    Make("ab");
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.MoveToTail(nullptr, nullptr); }));
    EXPECT_EQ(Text(), "ab");
}

TEST_F(PtrList, ReverseOfShortLists)
{
    m_list.Reverse();
    EXPECT_EQ(Text(), "");
    Make("a");
    m_list.Reverse();
    EXPECT_EQ(Text(), "a");
}

// ---- Splicing whole lists ----

TEST_F(PtrList, ExtendSplicesNodesAndBlocks)
{
    Make("abc");
    LetterList other;
    m_letters.Fill(other, "defghijklmnopqrstuvwxy");  // more than two blocks
    other.RemoveAt(other.FindIndex(1));                // a free node in the adopted blocks
    const std::vector<POSITION> adopted = Letters::Positions(other);

    // The nodes themselves change hands, so positions taken from other stay valid in m_list. other
    // must give up its blocks as well, or both lists would free them.
    m_list.Extend(&other);
    EXPECT_EQ(Text(), "abcdfghijklmnopqrstuvwxy");
    EXPECT_EQ(other.GetCount(), 0);
    EXPECT_EQ(other.GetFirstBlock(), nullptr);
    EXPECT_EQ(Letters::Positions(m_list).back(), adopted.back());
    for (POSITION pos : adopted)
        EXPECT_TRUE(m_list.IsValidPosition(pos));

    // Both lists go on working; the sanitizers check that every block is freed exactly once.
    m_list.RemoveAt(adopted[3]);
    for (char c : std::string("zz"))
        m_list.AddHead(m_letters(c));
    m_letters.Fill(other, "ab");
    // The missing h is adopted[3]: without e the adopted nodes are d, f, g, h and so on.
    EXPECT_EQ(Text(), "zzabcdfgijklmnopqrstuvwxy");
    EXPECT_EQ(Letters::Text(other), "ab");
}

TEST_F(PtrList, ExtendTakesTheOthersNodesAndByNothingOrItselfChangesNothing)
{
    LetterList other;
    m_list.Extend(nullptr);
    m_list.Extend(&other);
    EXPECT_TRUE(m_list.IsEmpty());

    m_letters.Fill(other, "ab");
    m_list.Extend(&other);  // an empty list takes the other's nodes
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(other.GetCount(), 0);

    m_list.Extend(&other);
    EXPECT_EQ(Text(), "ab");
    // Joining a list's tail to its own head would close a ring that no walk leaves, so the call
    // throws before it changes a link.
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.Extend(&m_list); }));
    EXPECT_EQ(Text(), "ab");
}

TEST_F(PtrList, MoveAttributesTakesOverWholeList)
{
    LetterList other;
    m_letters.Fill(other, "abcdefghijkl");
    const std::vector<POSITION> positions = Letters::Positions(other);
    // Comparing the block and the positions afterwards shows that the nodes were taken over, not
    // copied.
    CPlex* firstBlock = other.GetFirstBlock();

    m_list.MoveAttributes(other);
    EXPECT_EQ(Text(), "abcdefghijkl");
    EXPECT_EQ(Letters::Positions(m_list), positions);
    EXPECT_EQ(m_list.GetFirstBlock(), firstBlock);
    EXPECT_TRUE(other.IsEmpty());
    // other has given its blocks away and must start on new ones, without disturbing the nodes
    // m_list now owns.
    m_letters.Fill(other, "z");
    EXPECT_EQ(Letters::Text(other), "z");

    // A receiving list that holds items refuses, and loses nothing.
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.MoveAttributes(other); }));
    EXPECT_EQ(Text(), "abcdefghijkl");
    EXPECT_EQ(Letters::Text(other), "z");
}

TEST_F(PtrList, SetEmptyForgetsNodesTakenOverElsewhere)
{
    Make("abc");
    LetterList keeper;
    keeper.MoveAttributes(m_list);  // m_list is SetEmpty now, keeper frees the nodes
    EXPECT_TRUE(m_list.IsEmpty());
    EXPECT_EQ(m_list.GetHeadPosition(), nullptr);
    EXPECT_EQ(Letters::Text(keeper), "abc");
}

// ---- Validity ----

TEST_F(PtrList, IsValidListWantsANonNullHeadItem)
{
    EXPECT_TRUE(Make("ab").IsValidList());
    LetterList nullHead;
    // An empty list passes as valid, so it is the null at the head that fails here; a null further
    // back is not covered.
    EXPECT_FALSE(m_letters.Fill(nullHead, "0a").IsValidList());
}

// ---- Removing, deleting and ownership ----

TEST_F(PtrList, RemoveLeavesElementsAlone)
{
    Make("abcab");
    POSITION second = At(1);
    // Takes out only the first match and returns the position it had. The node is gone by then, so
    // the value serves for comparison only.
    EXPECT_EQ(m_list.Remove(m_letters('b')), second);
    EXPECT_EQ(m_list.Remove(m_letters('z')), nullptr);
    EXPECT_EQ(Text(), "acab");

    struct Case {
        int from, to;  // -1: null
        const char* rest;
    };
    // The object list starts nowhere from a null first position, the pointer list at the head.
    const char* fromHead = ZQ_TEST_OBJECT_LIST ? "abcd" : "cd";
    // A null end and an end that lies before the start both let the removal run to the tail: from
    // 2 to 1 takes c and d.
    for (const Case& c : {Case{-1, 1, fromHead}, Case{1, -1, "a"}, Case{1, 2, "ad"}, Case{2, 1, "ab"}}) {
        LetterList list;
        m_letters.Fill(list, "abcd");
        list.Remove(c.from < 0 ? nullptr : list.FindIndex(c.from), c.to < 0 ? nullptr : list.FindIndex(c.to));
        EXPECT_EQ(Letters::Text(list), c.rest) << c.from << ".." << c.to;
    }
}

// An element that counts the living ones, so that leaks and double deletes show.
struct Owned {
    explicit Owned(int& live) : m_pLive(&live) { ++*m_pLive; }
    ~Owned() { --*m_pLive; }
    int* m_pLive;
};

class OwningList : public ::testing::Test {
protected:
    // Fills the list with new elements; a letter names an element, and a repeated letter the same one again.
    void Fill(std::string_view names)
    {
        for (char name : names) {
            // A new name gets a null entry, which is filled through the reference. So abba creates
            // two elements and lists each twice.
            Owned*& element = m_elements[name];
            if (!element)
                element = new Owned(m_nLive);
            m_list.AddTail(element);
        }
    }

    int m_nLive = 0;
    std::map<char, Owned*> m_elements;
    QVPtrListBase2<Owned> m_list;
};

TEST_F(OwningList, DeleteRangesFreeEachElementOnce)
{
    struct Case {
        const char* list;
        int from, to;
        bool cyclic;
        int count, live;
    };
    // The cyclic range from 3 to 1 in abca covers a, a and b: a is listed twice but freed once,
    // and c is left. In abab two elements fill four nodes, and both counts drop to 0.
    for (const Case& c : {Case{"abcd", 1, 2, false, 2, 2}, Case{"abcd", 2, 0, true, 1, 1},
                          Case{"abcd", 2, 0, false, 2, 2},  // not cyclic: runs to the tail
                          Case{"abab", 0, 3, false, 0, 0}, Case{"abca", 3, 1, true, 1, 1}}) {
        m_nLive = 0;
        // The elements were deleted in the round before. Without this, Fill would find their old
        // pointers under the same names and list them again.
        m_elements.clear();
        m_list.RemoveAll();
        Fill(c.list);
        m_list.Delete(m_list.FindIndex(c.from), m_list.FindIndex(c.to), c.cyclic);
        EXPECT_EQ(m_list.GetCount(), c.count) << c.list << " " << c.from << ".." << c.to;
        EXPECT_EQ(m_nLive, c.live) << c.list << " " << c.from << ".." << c.to;
        m_list.DeleteAll();
        EXPECT_EQ(m_nLive, 0);
    }
}

TEST_F(OwningList, ClearDeletesDuplicatesAndSkipsNulls)
{
    Fill("abba");
    m_list.AddTail(static_cast<Owned*>(nullptr));
    // Two elements stand in five nodes, one of them null; a count other than 0 afterwards means a
    // leak or a second deletion.
    m_list.Clear();
    EXPECT_TRUE(m_list.IsEmpty());
    EXPECT_EQ(m_nLive, 0);
    // Both calls must also accept a list that is already empty.
    m_list.Clear();
    m_list.DeleteAll();
}

TEST_F(OwningList, DeleteGoesThroughDeleteElement)
{
    struct Recording : QVPtrListBase2<Owned> {
        void DeleteElement(Owned* x) override
        {
            m_deleted.push_back(x);
            // The base method does the actual freeing; without this call the elements would be
            // recorded but stay alive.
            QVPtrListBase2<Owned>::DeleteElement(x);
        }
        std::vector<Owned*> m_deleted;
    } list;
    Owned* a = new Owned(m_nLive);
    Owned* b = new Owned(m_nLive);
    list.AddTail(a);
    list.AddTail(b);
    list.DeleteAll();
    // Deletion runs from head to tail. The elements are gone by now, so the pointers are compared
    // and not followed.
    EXPECT_EQ(list.m_deleted, (std::vector<Owned*>{a, b}));
    EXPECT_EQ(m_nLive, 0);
}

TEST(PtrListRelease, ReleaseAllReleasesInOrderAndEmpties)
{
    struct Counted {
        std::vector<int>* pOrder;
        int nId;
        int Release()
        {
            pOrder->push_back(nId);
            // The elements live on the stack, so ReleaseAll may only call Release and must not
            // delete them itself.
            return 1;
        }
    };
    std::vector<int> order;
    Counted a{&order, 1}, b{&order, 2};
    QVPtrListBase2<Counted> list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    list.ReleaseAll();
    // Each listing stands for one reference, so a, listed twice, is released twice, unlike
    // deletion, which frees a repeated element once.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace ZQ::test
