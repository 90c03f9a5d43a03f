// The legacy pointer list on CObList: the members only it has, those whose behaviour differs from the current
// list's, and its archive form.
#include "generation/Generation.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/QVPtrListBase.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/networks/PointList.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/BiNearSet.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

using List = QVPtrListBase<Point2D>;

// The strips, point lists and near-pair sets of this generation stand on the object list, lists and all.
static_assert(std::is_base_of_v<QVPtrListBase<MLine>, MLineStrip>);
// The strip is a list of its elements and holds its points in a second list; both have to be of
// the legacy kind.
static_assert(std::is_base_of_v<QVPtrListBase<Point2D>, MLineStrip::ConnectorList>);
static_assert(std::is_base_of_v<QVPtrListBase<Point2D>, PointList>);
static_assert(std::is_base_of_v<QVPtrListBase<QVPair<Point2D>>, BiNearSet<Point2D>>);
static_assert(std::is_base_of_v<CObList, MLineStrip>);

// Members of the current list that the object list has never had.
template <class L>
concept SortsByAddress = requires(L& list, Point2D* p) { list.InsertSorted(p); };
template <class L>
concept FindsIndexOf = requires(const L& list, Point2D* p) { list.FindIndexOf(p); };
template <class L>
concept DeletesCyclic = requires(L& list) { list.Delete(nullptr, nullptr, true); };
// Each member is checked both ways. The half that expects it on the current list proves that the
// expression can compile at all; without it a mistake in the concept would make the negative half
// pass unnoticed.
static_assert(SortsByAddress<QVPtrListBase2<Point2D>> && !SortsByAddress<List>);
static_assert(FindsIndexOf<QVPtrListBase2<Point2D>> && !FindsIndexOf<List>);
static_assert(DeletesCyclic<QVPtrListBase2<Point2D>> && !DeletesCyclic<List>);

// Five points a..e at x = 0..4, listed in order; the list does not own them.
class Legacy_List : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) {
            // The points live on the heap, so the addresses in the list stay good while the vector
            // grows.
            m_points.push_back(std::make_unique<Point2D>(i, 0));
            m_list.AddTail(m_points.back().get());
        }
    }

    Point2D* At(int i) const { return m_points[static_cast<std::size_t>(i)].get(); }
    // Counted from the head at the time of the call: once items have been removed, PosOf(1) is the
    // second of those left, while At(1) is still the point with x = 1.
    POSITION PosOf(int i) const { return m_list.FindIndex(i); }
    // One digit per item, its x, so a whole list compares as a short string. It works for x from 0
    // to 9 only.
    std::string Xs(const List& list) const
    {
        std::string s;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            s += static_cast<char>('0' + static_cast<int>(list.GetNext(pos)->m_x));
        return s;
    }

    std::vector<std::unique_ptr<Point2D>> m_points;
    List m_list;
};

TEST_F(Legacy_List, FindItemSearchesFromTheHeadAndCountsWhatItPasses)
{
    // A value no search here can give, so an index left unwritten would show.
    unsigned nIndex = 99;
    EXPECT_EQ(m_list.FindItem(At(1), PosOf(3), &nIndex), PosOf(1)) << "lies before the start";
    EXPECT_EQ(nIndex, 1u);
    // Items are matched by address, so a point that was never added is not found, whatever its
    // coordinates.
    Point2D absent;
    EXPECT_EQ(m_list.FindItem(&absent, nullptr, &nIndex), nullptr);
    EXPECT_EQ(nIndex, 5u) << "the count";
    EXPECT_EQ(m_list.FindItem(At(4), nullptr, nullptr), PosOf(4));
}

TEST_F(Legacy_List, RemoveAndDeleteWalkForwardWithoutWrapping)
{
    m_list.Remove(nullptr, PosOf(2));
    EXPECT_EQ(Xs(m_list), "01234") << "a null start removes nothing";
    // Both ends of the range are included.
    m_list.Remove(PosOf(1), PosOf(2));
    EXPECT_EQ(Xs(m_list), "034");
    // The list is now 0, 3, 4, so this starts at the 3 and names the head as its end. Walking
    // forward never meets the head, so 3 and 4 both go and only 0 is left.
    m_list.Remove(PosOf(1), PosOf(0));
    EXPECT_EQ(Xs(m_list), "0") << "an end before the start: to the tail";

    // Delete frees the items as well as unlinking them, so it gets a list with points of its own;
    // those of the fixture belong to m_points.
    List owning;
    for (int i = 0; i < 4; ++i)
        owning.AddTail(new Point2D(i, 0));
    owning.Delete(nullptr, nullptr);
    EXPECT_EQ(owning.GetCount(), 4);
    owning.Delete(owning.FindIndex(1), owning.FindIndex(2));
    EXPECT_EQ(Xs(owning), "03");
    // A null end means up to the tail, unlike a null start, which does nothing.
    owning.Delete(owning.GetHeadPosition(), nullptr);
    EXPECT_TRUE(owning.IsEmpty());
}

TEST_F(Legacy_List, IsContiguousSublistFindsItsStartByItself)
{
    CTypedPtrList<CObList, Point2D*> sub;
    EXPECT_TRUE(m_list.IsContiguousSublist(sub, nullptr)) << "empty sublist";
    EXPECT_TRUE(List().IsContiguousSublist(sub, nullptr)) << "both empty";
    sub.AddTail(At(2));
    sub.AddTail(At(3));
    EXPECT_TRUE(m_list.IsContiguousSublist(sub, nullptr)) << "a run in the middle";
    // With a start given there is no search: the item there is 1, the sublist begins with 2, so it
    // fails at once.
    EXPECT_FALSE(m_list.IsContiguousSublist(sub, PosOf(1))) << "from the given start";
    EXPECT_FALSE(List().IsContiguousSublist(sub, nullptr));
    // The sublist is now 2, 3, 0 against 2, 3, 4 in the list.
    sub.AddTail(At(0));
    EXPECT_FALSE(m_list.IsContiguousSublist(sub, nullptr)) << "mismatch after the run";
    Point2D absent;
    CTypedPtrList<CObList, Point2D*> other;
    other.AddTail(&absent);
    EXPECT_FALSE(m_list.IsContiguousSublist(other, nullptr)) << "first item absent";
    CTypedPtrList<CObList, Point2D*> tail;
    // 4 is the tail and 0 the head, so this would match only if the comparison wrapped round.
    tail.AddTail(At(4));
    tail.AddTail(At(0));
    EXPECT_FALSE(m_list.IsContiguousSublist(tail, nullptr)) << "the list ends first";
}

TEST_F(Legacy_List, NextWithACountStepsThatManyTimes)
{
    List three;
    for (int i = 0; i < 3; ++i)
        three.AddTail(At(i));
    POSITION pos = three.GetHeadPosition();
    // Three steps pass 0, 1 and 2. The result is the last item passed, and the position has moved
    // on to the one after it, which by wrapping is the head again.
    EXPECT_EQ(three.Next(pos, true, true, 3), At(2));
    EXPECT_EQ(pos, three.GetHeadPosition());
    // A count of 0 gives the item at the position and does not move.
    EXPECT_EQ(three.Next(pos, true, true, 0), At(0));
    EXPECT_EQ(pos, three.GetHeadPosition());
    pos = three.GetHeadPosition();
    // Backwards from the head: 0 is passed first, then by wrapping 2, which is the result. The
    // position is left on 1.
    EXPECT_EQ(three.Next(pos, false, true, 2), At(2));
    EXPECT_EQ(pos, three.FindIndex(1));

    POSITION none = nullptr;
    EXPECT_THROW(
        {
            try {
                // A null position is refused even when no step is asked for.
                three.Next(none, true, true, 0);
            } catch (CInvalidArgException* e) {
                // The exception is thrown as a pointer and has to be freed by whoever catches it;
                // a plain int goes on to EXPECT_THROW in its place.
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(Legacy_List, CopyBufferAndMappedPositions)
{
    // A null buffer leaves the list alone even though the count says 2, whereas a real buffer with
    // count 0, further down, empties it.
    m_list.CopyBuffer(nullptr, 2);
    EXPECT_EQ(Xs(m_list), "01234");
    Point2D* items[] = {At(3), At(1)};
    m_list.CopyBuffer(items, 2);
    EXPECT_EQ(Xs(m_list), "31");
    m_list.CopyBuffer(items, 0);
    EXPECT_TRUE(m_list.IsEmpty());

    List list;
    CPtrList other;
    for (int i = 0; i < 3; ++i) {
        list.AddTail(At(i));
        other.AddTail(At(4 - i));
    }
    // The position is matched by its place: the third in one list gives the third in the other,
    // whatever items stand there.
    EXPECT_EQ(list.GetMappedPositionSynchedList(list.FindIndex(2), other), other.FindIndex(2));
    List another;
    another.AddTail(At(0));
    EXPECT_EQ(list.GetMappedPositionSynchedList(another.GetHeadPosition(), other), nullptr)
        << "a position of another list";
    // Two items are left, so there is no third place to map to.
    other.RemoveTail();
    EXPECT_EQ(list.GetMappedPositionSynchedList(list.FindIndex(2), other), nullptr) << "the other is shorter";
}

TEST_F(Legacy_List, ArchivedItemsComeBackAsNewObjectsInOrder)
{
    InitPleximDll();
    m_list.AddTail(At(1));  // stored twice, loaded once
    const std::string bytes = StoreBytes([&](CArchive& ar) { m_list.Serialize(ar); });
    List loaded;
    ASSERT_EQ(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    // Six entries but five objects: the second and the last are the same point.
    ASSERT_EQ(loaded.GetCount(), 6);
    EXPECT_EQ(Xs(loaded), "012341");
    EXPECT_EQ(loaded.GetTail(), loaded.GetAt(loaded.FindIndex(1)));
    EXPECT_NE(loaded.GetHead(), At(0));
    EXPECT_EQ(loaded.GetHead()->GetRuntimeClass(), RUNTIME_CLASS(Point2D));
    // The repeated entry goes first, because DeleteAll would otherwise free that point twice.
    loaded.RemoveTail();
    loaded.DeleteAll();
}

}  // namespace
}  // namespace ZQ::test
