/*
 * Checks the pointer lists in plain, object and typed form: walking, inserting, removing,
 * searching, merging and refusing bad arguments. Tests use addresses as items, and compare a whole
 * list through Items, which walks it in both directions, against a sequence built by ItemsOf. A
 * position is a handle on a node that has to stay good while other nodes come and go, so several
 * tests keep positions across changes. SplicingList reaches the protected node and block chains to
 * test moving nodes between lists and giving blocks back. Failed expectations cover thrown
 * exceptions, while leaks and double frees are left to the sanitizers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

namespace {

// Just the addresses matter; the ints are not read. The largest index used is 57 (40 + 17), so the
// array must stay bigger than that.
int g_items[64];
void* Item(int i) { return &g_items[i]; }

// The items of a list from head to tail, read forward and checked against the backward walk.
std::vector<void*> Items(const CPtrList& list)
{
    // GetNext returns the current item and moves pos on, and pos turns null after the tail, which
    // ends the loop.
    std::vector<void*> forward;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        forward.push_back(list.GetNext(pos));
    std::vector<void*> backward;
    // Inserting at the front undoes the tail-to-head order, so both vectors match when pNext and
    // pPrev describe the same chain.
    for (POSITION pos = list.GetTailPosition(); pos;)
        backward.insert(backward.begin(), list.GetPrev(pos));
    EXPECT_EQ(forward, backward) << "the two link directions disagree";
    EXPECT_EQ(static_cast<INT_PTR>(forward.size()), list.GetCount());
    return forward;
}

std::vector<void*> ItemsOf(std::initializer_list<int> indexes)
{
    std::vector<void*> items;
    for (int i : indexes)
        items.push_back(Item(i));
    return items;
}

// A list that splices another list's nodes onto its tail through the protected members, the way the pointer
// list templates extend their chains without copying.
class SplicingList : public CPtrList {
public:
    explicit SplicingList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CPtrList(nBlockSize) {}

    // Moves the nodes of other behind this list's tail by relinking, so positions into other stay
    // valid and now belong to this list. The blocks that hold the nodes must move along, or other
    // would free memory this list still uses.
    void Extend(SplicingList& other)
    {
        // An empty source has no head node to relink, and the code below dereferences that head.
        if (other.IsEmpty())
            return;
        (m_pNodeTail ? m_pNodeTail->pNext : m_pNodeHead) = other.m_pNodeHead;
        // Must come before m_pNodeTail is replaced. If this list was empty, the old tail is null,
        // which is the right pPrev for a head.
        other.m_pNodeHead->pPrev = m_pNodeTail;
        m_pNodeTail = other.m_pNodeTail;
        m_nCount += other.m_nCount;
        // Finds the last block of other, so that this list's blocks can be hung behind it and one
        // chain owns both sets.
        CPlex* pLast = other.m_pBlocks;
        while (pLast->pNext)
            pLast = pLast->pNext;
        pLast->pNext = m_pBlocks;
        m_pBlocks = other.m_pBlocks;
        // The free chain of other replaces this list's own. Spare nodes this list had are no
        // longer handed out, but their blocks remain in the chain and are still released with it.
        m_pNodeFree = other.m_pNodeFree;
        // With its chains cleared, other is an ordinary empty list whose destructor has no blocks
        // to release.
        other.m_pNodeHead = other.m_pNodeTail = other.m_pNodeFree = nullptr;
        other.m_pBlocks = nullptr;
        other.m_nCount = 0;
    }
    bool HasBlocks() const { return m_pBlocks != nullptr; }
};

}  // namespace

TEST(CPtrList, NavigatesFromBothEnds)
{
    CPtrList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    list.AddTail(Item(1));
    list.AddTail(Item(2));
    list.AddHead(Item(0));
    EXPECT_EQ(Items(list), ItemsOf({0, 1, 2}));
    EXPECT_EQ(list.GetHead(), Item(0));
    EXPECT_EQ(list.GetTail(), Item(2));
    EXPECT_EQ(list.GetSize(), 3);

    // Two steps from the head of three items must land on the tail.
    POSITION pos = list.GetHeadPosition();
    list.GetNext(pos);
    list.GetNext(pos);
    EXPECT_EQ(pos, list.GetTailPosition());
    list.GetNext(pos);
    EXPECT_EQ(pos, nullptr);  // stepping off the tail
    pos = list.GetHeadPosition();
    list.GetPrev(pos);
    EXPECT_EQ(pos, nullptr);  // stepping off the head

    EXPECT_EQ(list.RemoveHead(), Item(0));
    EXPECT_EQ(list.RemoveTail(), Item(2));
    // With one node left, head and tail must be the same node; removing it has to clear both ends.
    EXPECT_EQ(list.GetHead(), list.GetTail());
    EXPECT_EQ(list.RemoveTail(), Item(1));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CPtrList, InsertsAroundPositionsAndAtTheEndsForNull)
{
    // The list grows as 1, then 0 1, then 0 1 4, then 0 1 2 4, then 0 1 2 3 4.
    CPtrList list;
    POSITION p1 = list.InsertAfter(nullptr, Item(1));   // empty list: becomes head and tail
    list.InsertBefore(nullptr, Item(0));                // null: at the head
    list.InsertAfter(nullptr, Item(4));                 // null: at the tail
    list.InsertAfter(p1, Item(2));
    POSITION p3 = list.InsertBefore(list.GetTailPosition(), Item(3));
    EXPECT_EQ(Items(list), ItemsOf({0, 1, 2, 3, 4}));
    EXPECT_EQ(list.GetAt(p3), Item(3));

    list.SetAt(p3, Item(9));
    // The non-const GetAt returns a reference into the node, so the assignment changes the list
    // itself.
    list.GetAt(p1) = Item(8);
    EXPECT_EQ(Items(list), ItemsOf({0, 8, 2, 9, 4}));
}

TEST(CPtrList, PositionsOfOtherNodesSurviveInsertionsAndRemovals)
{
    // Block size 3 so that the nodes spread over several blocks and freed nodes get reused.
    CPtrList list(3);
    std::vector<POSITION> positions;
    for (int i = 0; i < 20; ++i)
        positions.push_back(list.AddTail(Item(i)));

    // Frees ten nodes (0, 2, ... 18), more than the five insertions that follow need.
    for (int i = 0; i < 20; i += 2)
        list.RemoveAt(positions[i]);
    // Puts 41, 45, 49, 53 and 57 before items 1, 5, 9, 13 and 17.
    for (int i = 1; i < 20; i += 4)
        list.InsertBefore(positions[i], Item(40 + i));  // reuses the freed nodes
    list.RemoveAt(positions[19]);                        // the tail
    list.RemoveAt(positions[1]);                         // the head's successor

    // The odd nodes from 3 to 17 were neither removed nor reused, so their old positions must
    // still give their own items.
    for (int i = 3; i < 19; i += 2)
        EXPECT_EQ(list.GetAt(positions[i]), Item(i)) << i;
    EXPECT_EQ(Items(list), ItemsOf({41, 3, 45, 5, 7, 49, 9, 11, 53, 13, 15, 57, 17}));
}

TEST(CPtrList, FindSearchesFromHeadOrAfterAPosition)
{
    CPtrList list;
    POSITION first = list.AddTail(Item(7));
    list.AddTail(Item(1));
    POSITION second = list.AddTail(Item(7));

    EXPECT_EQ(list.Find(Item(7)), first);
    // The search starts behind the given position, not at it; otherwise this would return first
    // again.
    EXPECT_EQ(list.Find(Item(7), first), second);
    EXPECT_EQ(list.Find(Item(7), second), nullptr);
    EXPECT_EQ(list.Find(Item(5)), nullptr);

    // The index counts from zero, so with three items 2 is the last valid one; -1 and 3 give null
    // instead of throwing.
    struct {
        INT_PTR nIndex;
        POSITION expected;
    } const cases[] = {{0, first}, {2, second}, {-1, nullptr}, {3, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(list.FindIndex(c.nIndex), c.expected) << c.nIndex;
    EXPECT_EQ(CPtrList().FindIndex(0), nullptr);
}

TEST(CPtrList, AddsWholeListsIncludingItself)
{
    CPtrList list;
    list.AddTail(Item(1));
    list.AddTail(Item(2));
    CPtrList other;
    other.AddTail(Item(3));
    other.AddTail(Item(4));

    list.AddTail(&other);
    // The added list keeps its own order at the head: 3 4 comes out, not 4 3.
    list.AddHead(&other);
    EXPECT_EQ(Items(list), ItemsOf({3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(Items(other), ItemsOf({3, 4}));

    CPtrList self;
    self.AddTail(Item(1));
    self.AddTail(Item(2));
    // Adding a list to itself must stop at the tail it had at the start, or the walk would chase
    // the nodes it appends.
    self.AddTail(&self);
    EXPECT_EQ(Items(self), ItemsOf({1, 2, 1, 2}));
    self.AddHead(&self);
    EXPECT_EQ(Items(self), ItemsOf({1, 2, 1, 2, 1, 2, 1, 2}));

    // The cast picks the overload that takes a list; a bare nullptr would fit the item overload as
    // well.
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.AddTail(static_cast<CPtrList*>(nullptr)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.AddHead(static_cast<CPtrList*>(nullptr)); }));
}

TEST(CPtrList, NullPositionsAndEmptyEndsThrowInvalidArgument)
{
    CPtrList list;
    // A const reference, so that the const overloads are called too.
    const CPtrList& view = list;
    // Order matters: the first four calls fail because the list is empty, the rest because the
    // position is null. The second loop skips exactly those four with subspan(4).
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GetHead", [&] { list.GetHead(); }},
        {"GetTail const", [&] { view.GetTail(); }},
        {"RemoveHead", [&] { list.RemoveHead(); }},
        {"RemoveTail", [&] { list.RemoveTail(); }},
        {"GetAt", [&] { list.GetAt(nullptr); }},
        {"SetAt", [&] { list.SetAt(nullptr, Item(0)); }},
        {"RemoveAt", [&] { list.RemoveAt(nullptr); }},
        {"GetNext", [&] { POSITION p = nullptr; list.GetNext(p); }},
        {"GetPrev const", [&] { POSITION p = nullptr; view.GetPrev(p); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_TRUE(ThrowsInvalidArg(call)) << name;

    list.AddTail(Item(1));  // a list with items still refuses a null position
    for (const auto& [name, call] : std::span(calls).subspan(4))
        EXPECT_TRUE(ThrowsInvalidArg(call)) << name;
    EXPECT_EQ(Items(list), ItemsOf({1}));

    EXPECT_TRUE(ThrowsInvalidArg([] { CPtrList bad(0); }));
}

TEST(CPtrList, RemoveAllAndLastRemovalGiveTheBlocksBackAndTheListStaysUsable)
{
    // Five items at two per block need three blocks, so RemoveAll has a chain to release.
    SplicingList list(2);
    for (int i = 0; i < 5; ++i)
        list.AddTail(Item(i));
    list.RemoveAll();
    EXPECT_FALSE(list.HasBlocks());
    EXPECT_EQ(Items(list), ItemsOf({}));

    POSITION pos = list.AddTail(Item(1));
    // Removing the last item one by one must release the blocks just as RemoveAll does.
    list.RemoveAt(pos);
    EXPECT_FALSE(list.HasBlocks());
    list.AddHead(Item(2));
    EXPECT_EQ(Items(list), ItemsOf({2}));
}

TEST(CPtrList, SplicedNodesKeepTheirPositionsAndAreFreedByTheReceiver)
{
    // Three items in blocks of two, and two items in a block of three, leave a spare node on both
    // sides before the splice.
    SplicingList list(2);
    list.AddTail(Item(0));
    list.AddTail(Item(1));
    list.AddTail(Item(2));
    auto other = std::make_unique<SplicingList>(3);
    POSITION p3 = other->AddTail(Item(3));
    POSITION p4 = other->AddTail(Item(4));

    list.Extend(*other);
    EXPECT_TRUE(other->IsEmpty());
    other.reset();  // frees nothing of what moved over

    EXPECT_EQ(Items(list), ItemsOf({0, 1, 2, 3, 4}));
    EXPECT_EQ(list.GetAt(p3), Item(3));
    list.RemoveAt(p3);
    list.InsertAfter(p4, Item(5));  // from the adopted free chain
    list.AddTail(Item(6));
    EXPECT_EQ(Items(list), ItemsOf({0, 1, 2, 4, 5, 6}));
    // The sanitizers report any node block that the receiver frees twice or not at all.
}

namespace {
class Shape : public CObject {
public:
    explicit Shape(int nId = 0) : m_nId(nId) {}
    int m_nId;
};
}  // namespace

TEST(CObList, HoldsObjectsAndFindsThemByAddress)
{
    Shape a(1), b(2);
    CObList list;
    list.AddTail(&a);
    POSITION pb = list.AddTail(&b);
    EXPECT_EQ(list.Find(&b), pb);
    EXPECT_EQ(list.GetTail(), &b);
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CObList");
    EXPECT_STREQ(CPtrList().GetRuntimeClass()->m_lpszClassName, "CPtrList");
}

TEST(CTypedPtrList, HandsOutTypedItemsOverEitherBase)
{
    Shape a(1), b(2), c(3);
    CTypedPtrList<CObList, Shape*> objects;
    CTypedPtrList<CPtrList, Shape*> pointers;
    // Tail insertion gives a, b in objects; head insertion gives b, a in pointers. Hence the
    // different heads below.
    for (Shape* s : {&a, &b}) {
        objects.AddTail(s);
        pointers.AddHead(s);
    }
    EXPECT_EQ(objects.GetHead()->m_nId, 1);
    EXPECT_EQ(pointers.GetHead()->m_nId, 2);

    POSITION pos = objects.GetHeadPosition();
    Shape*& slot = objects.GetNext(pos);
    slot = &c;  // writes through to the base list's slot
    EXPECT_EQ(objects.GetAt(objects.GetHeadPosition())->m_nId, 3);
    // pos had already moved to the second node, so replacing the first item does not disturb the
    // walk.
    EXPECT_EQ(objects.GetNext(pos)->m_nId, 2);

    const auto& view = objects;
    EXPECT_EQ(view.GetTail()->m_nId, 2);
    CTypedPtrList<CObList, Shape*> copy;
    // Passing a list appends its items: copy holds c, b, and then a, c, b after the insertion at
    // the head.
    copy.AddTail(&objects);
    copy.InsertBefore(copy.GetHeadPosition(), &a);
    EXPECT_EQ(copy.RemoveHead()->m_nId, 1);
    EXPECT_EQ(copy.RemoveTail()->m_nId, 2);
    EXPECT_EQ(copy.GetCount(), 1);
}

// Items that are lists themselves are added as one item each, not spliced in.
TEST(CTypedPtrList, AddsAListItemAsOneItem)
{
    // Piece derives from CPtrList, so a Piece* also converts to the list argument of the base
    // class overloads. Picking those would add the two items of piece instead of piece itself.
    struct Piece : CPtrList {};
    Piece piece;
    int a = 0;
    piece.AddTail(&a);
    piece.AddTail(&a);
    CTypedPtrList<CPtrList, Piece*> list;
    list.AddTail(&piece);
    list.AddHead(&piece);
    list.InsertAfter(list.GetHeadPosition(), &piece);
    list.InsertBefore(list.GetHeadPosition(), &piece);
    list.SetAt(list.GetTailPosition(), &piece);
    ASSERT_EQ(list.GetCount(), 4);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        EXPECT_EQ(list.GetNext(pos), &piece);
}

TEST(CTypedPtrList, TransferDeletesTheElementWhenTheInsertionFails)
{
    // A block too large to allocate makes the first insertion fail.
    CTypedPtrList<CObList, Shape*> list(std::numeric_limits<INT_PTR>::max() / 2);
    // The caller keeps no pointer to the new Shape, so the failing call is the last one able to
    // delete it.
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CMemoryException), [&] { list.TransferAddTail(new Shape); }));
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CMemoryException), [&] { list.TransferInsertBefore(nullptr, new Shape); }));
    EXPECT_TRUE(list.IsEmpty());
    // The sanitizers report the shapes if they leaked.

    CTypedPtrList<CObList, Shape*> good;
    // After a successful transfer the list does not delete its items on destruction, so the
    // unique_ptr still frees the shape, once.
    auto owned = std::make_unique<Shape>(4);
    good.TransferAddHead(owned.get());
    EXPECT_EQ(good.GetHead(), owned.get());
}
