/*
 * Exercises the helpers that append a pointer list to a pointer array and find or remove a pointer
 * in it. Each test fills the array by item index, calls a helper and compares the slots in order.
 */
#include "generation/Generation.h"

#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/module/TrxPtrArr.h"

namespace ZQ::test {
namespace {

class TrxPtrArr : public ::testing::Test {
protected:
    // Indexes must lie in 0 to 4; a repeated one puts the same pointer into two slots.
    void Fill(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            m_array.Add(&m_items[i]);
    }
    std::vector<void*> Slots() const
    {
        std::vector<void*> slots;
        for (INT_PTR i = 0; i < m_array.GetSize(); ++i)
            slots.push_back(m_array.GetAt(i));
        return slots;
    }

    // Only the addresses matter, as distinct pointers.
    int m_items[5] = {};
    CPtrArray m_array;
    CPtrList m_list;
};

TEST_F(TrxPtrArr, AddAppendsTheListInOrderAfterExistingSlots)
{
    Fill({0});
    m_list.AddTail(&m_items[3]);
    m_list.AddTail(&m_items[1]);
    m_list.AddTail(&m_items[2]);
    trxPtrArrAdd(&m_array, &m_list);
    EXPECT_EQ(Slots(), (std::vector<void*>{&m_items[0], &m_items[3], &m_items[1], &m_items[2]}));
}

TEST_F(TrxPtrArr, AddWithEmptyOrMissingListOrArrayChangesNothing)
{
    Fill({0, 1});
    trxPtrArrAdd(&m_array, &m_list);
    trxPtrArrAdd(&m_array, nullptr);
    m_list.AddTail(&m_items[2]);
    trxPtrArrAdd(nullptr, &m_list);
    EXPECT_EQ(Slots(), (std::vector<void*>{&m_items[0], &m_items[1]}));
}

TEST_F(TrxPtrArr, FindAndRemoveTakeTheFirstOfEqualSlots)
{
    // Item 1 sits in slots 1 and 3. Removing it takes slot 1, moves the later slots down and keeps
    // the second occurrence.
    Fill({0, 1, 2, 1});
    EXPECT_EQ(trxPtrArrFind(&m_array, &m_items[1]), 1);
    EXPECT_EQ(trxPtrArrRemove(&m_array, &m_items[1]), 1);
    EXPECT_EQ(Slots(), (std::vector<void*>{&m_items[0], &m_items[2], &m_items[1]}));
}

TEST_F(TrxPtrArr, MissingPointerOrArrayAnswersMinusOne)
{
    Fill({0});
    EXPECT_EQ(trxPtrArrFind(&m_array, &m_items[4]), -1);
    EXPECT_EQ(trxPtrArrRemove(&m_array, &m_items[4]), -1);
    EXPECT_EQ(trxPtrArrFind(nullptr, &m_items[0]), -1);
    EXPECT_EQ(trxPtrArrRemove(nullptr, &m_items[0]), -1);
    // The failed removals must leave the array as it was.
    EXPECT_EQ(m_array.GetSize(), 1);
}

}  // namespace
}  // namespace ZQ::test
