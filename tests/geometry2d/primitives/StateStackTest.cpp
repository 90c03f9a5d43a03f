/*
 * Exercises a stack of saved states with which an owner can go back to earlier values. Attach
 * binds the stack to its owner and sets the capacity, Push copies the owner's present state, and
 * Pop writes the latest one back. The fixture gives each test a fresh owner and an unattached
 * stack, so a test that needs states has to attach first.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/StateStack.h"
#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ::test {
namespace {

// The smallest owner a stack can save: a value, equality on it, and a modification time.
struct Valued : ModifiableBasic {
    int nValue = 0;
    bool operator==(const Valued& other) const { return nValue == other.nValue; }
};

class StateStackOfOwner : public ::testing::Test {
protected:
    // Changes the owner's value as an edit does, stamping it.
    void Edit(int nValue)
    {
        m_owner.nValue = nValue;
        m_owner.SetModifiedNow();
    }
    // The owner is edited before the push, so right afterwards the top equals the owner; a test
    // that needs them to differ must edit once more.
    void PushValue(int nValue)
    {
        Edit(nValue);
        m_stack.Push();
    }

    // Declared before the stack that points to it, so it is destroyed after it.
    Valued m_owner;
    StateStack<Valued> m_stack;
};

TEST_F(StateStackOfOwner, StartsUnattachedAndPushesNothingWithoutOwner)
{
    // -1 marks a stack without an owner, whereas 0 is an attached stack without room.
    EXPECT_EQ(m_stack.GetCapacity(), -1);
    EXPECT_EQ(m_stack.GetInitialSize(), 1);
    m_stack.Push();
    EXPECT_EQ(m_stack.GetCount(), 0);
    EXPECT_EQ(m_stack.GetAt(0), nullptr);
}

TEST_F(StateStackOfOwner, CapacityGrowsOneTwoFourAndTopIsTheLatest)
{
    // A size of -1 asks for the initial size, which is 1.
    m_stack.Attach(&m_owner, -1);
    EXPECT_EQ(m_stack.GetCapacity(), 1);
    // A full stack doubles: the fifth push finds all 4 places taken and goes to 8.
    const int expectedCapacity[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        PushValue(10 + i);
        EXPECT_EQ(m_stack.GetCapacity(), expectedCapacity[i]) << "push " << i + 1;
        EXPECT_EQ(m_stack.GetCount(), i + 1);
        EXPECT_EQ(m_stack.GetAt(0)->nValue, 10 + i);
    }
    EXPECT_EQ(m_stack.GetAt(4)->nValue, 10);
    EXPECT_EQ(m_stack.GetAt(5), nullptr);
    EXPECT_EQ(m_stack.GetAt(-1), nullptr);
}

TEST_F(StateStackOfOwner, AttachWithZeroGrowsToOneOnFirstPush)
{
    m_stack.Attach(&m_owner, 0);
    EXPECT_EQ(m_stack.GetCapacity(), 0);
    // Doubling 0 would never make room, so the first push has to step to 1.
    m_stack.Push();
    EXPECT_EQ(m_stack.GetCapacity(), 1);
}

TEST_F(StateStackOfOwner, PopRestoresValueAndModificationTime)
{
    m_stack.Attach(&m_owner, -1);
    PushValue(1);
    const DWORD tSaved = m_owner.GetTimeModified();
    Edit(2);
    // If the edit had left the stamp alone, the check after Pop would prove nothing.
    ASSERT_NE(m_owner.GetTimeModified(), tSaved);
    EXPECT_EQ(m_stack.GetAt(0)->GetTimeModified(), tSaved);

    m_stack.Pop();
    EXPECT_EQ(m_owner.nValue, 1);
    EXPECT_EQ(m_owner.GetTimeModified(), tSaved);
    EXPECT_EQ(m_stack.GetCount(), 0);
}

TEST_F(StateStackOfOwner, PopDifferentAndDiscardCompareTopWithOwner)
{
    m_stack.Attach(&m_owner, -1);
    PushValue(1);

    // Top equals the owner: PopDifferent keeps it, Discard drops it and reports no difference.
    EXPECT_FALSE(m_stack.PopDifferent());
    EXPECT_EQ(m_stack.GetCount(), 1);
    EXPECT_FALSE(m_stack.Discard());
    EXPECT_EQ(m_stack.GetCount(), 0);

    PushValue(1);
    Edit(5);
    EXPECT_TRUE(m_stack.IsTopDifferent());
    EXPECT_TRUE(m_stack.PopDifferent());
    EXPECT_EQ(m_owner.nValue, 1);

    PushValue(1);
    Edit(6);
    EXPECT_TRUE(m_stack.Discard());
    EXPECT_EQ(m_owner.nValue, 6);  // a discarded state is not restored
}

TEST_F(StateStackOfOwner, EmptyStackOperationsDoNothing)
{
    m_stack.Attach(&m_owner, -1);
    Edit(3);
    m_stack.Pop();
    EXPECT_FALSE(m_stack.Discard());
    EXPECT_FALSE(m_stack.PopDifferent());
    EXPECT_FALSE(m_stack.IsTopDifferent());
    EXPECT_EQ(m_owner.nValue, 3);
}

TEST_F(StateStackOfOwner, ResetForgetsStatesButKeepsCapacity)
{
    m_stack.Attach(&m_owner, -1);
    PushValue(1);
    PushValue(2);
    m_stack.Reset();
    EXPECT_EQ(m_stack.GetCount(), 0);
    EXPECT_EQ(m_stack.GetCapacity(), 2);
    EXPECT_EQ(m_stack.GetAt(0), nullptr);
}

TEST_F(StateStackOfOwner, ShrinkingKeepsOnlyTheStatesThatFit)
{
    m_stack.Attach(&m_owner, -1);
    for (int v : {1, 2, 3})
        PushValue(v);
    // Resize answers the capacity it replaces, which three pushes had raised to 4.
    EXPECT_EQ(m_stack.Resize(2), 4);
    EXPECT_EQ(m_stack.GetCount(), 2);
    // The oldest states are kept and the newest dropped: of 1, 2, 3 the values 1 and 2 remain,
    // with 2 on top.
    EXPECT_EQ(m_stack.GetAt(0)->nValue, 2);
    EXPECT_EQ(m_stack.GetAt(2), nullptr);

    // Attaching again keeps what fits, for the same owner.
    m_stack.Attach(&m_owner, 1);
    EXPECT_EQ(m_stack.GetCount(), 1);
    EXPECT_EQ(m_stack.GetAt(0)->nValue, 1);
    m_stack.Pop();
    EXPECT_EQ(m_owner.nValue, 1);
}

}  // namespace
}  // namespace ZQ::test
