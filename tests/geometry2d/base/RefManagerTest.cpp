/*
 * Checks a list of reference-counted clients that hear when an object is being deleted. AddClient
 * takes one reference, RemoveClient gives it back, and NotifyDeleting calls the clients in the
 * order they joined. The test client counts and records, and its hook can change the list in the
 * middle of a round. Destroying, copying or assigning a manager must leave the counts alone.
 */
#include "generation/Generation.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/RefManager.h"

namespace ZQ::test {
namespace {

// A client that counts its references and records the notices it hears.
struct CountingClient : IClientIntern {
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++nRefs; }
    // Reaching 0 deletes nothing: the clients are members or locals of the tests, which read the
    // count afterwards.
    ULONG Release() override { return --nRefs; }
    HRESULT Notify(int nKind, void* pObject) override
    {
        heard.push_back({nKind, pObject});
        // Calling an empty std::function throws, so clients without a hook are passed over.
        if (onNotify)
            onNotify();
        return S_OK;
    }

    struct Notice {
        int nKind;
        void* pObject;
    };
    ULONG nRefs = 0;
    std::vector<Notice> heard;
    std::function<void()> onNotify;
};

class RefManagerClients : public ::testing::Test {
protected:
    void AddAll()
    {
        for (CountingClient& c : m_clients)
            m_manager.AddClient(&c);
    }
    CountingClient m_clients[3];  // outlive the manager, which releases them
    RefManager m_manager;
};

TEST_F(RefManagerClients, AddingTwiceKeepsOneEntryAndOneReference)
{
    m_manager.AddClient(&m_clients[0]);
    m_manager.AddClient(&m_clients[0]);
    // A null client is not entered, and looking for it gives -1 like an unknown one.
    m_manager.AddClient(nullptr);
    EXPECT_EQ(m_clients[0].nRefs, 1u);
    EXPECT_EQ(m_manager.Find(&m_clients[0]), 0);
    EXPECT_EQ(m_manager.Find(nullptr), -1);
}

TEST_F(RefManagerClients, RemovingTheMiddleKeepsOrderAndReleasesOnlyIt)
{
    AddAll();
    m_manager.RemoveClient(&m_clients[1]);
    EXPECT_EQ(m_manager.Find(&m_clients[0]), 0);
    EXPECT_EQ(m_manager.Find(&m_clients[1]), -1);
    // The list closes up, so the index of client 2 drops from 2 to 1; an index from Find does not
    // outlast a removal.
    EXPECT_EQ(m_manager.Find(&m_clients[2]), 1);
    EXPECT_EQ(m_clients[0].nRefs, 1u);
    EXPECT_EQ(m_clients[1].nRefs, 0u);

    m_manager.RemoveClient(&m_clients[1]);  // not registered any more: no second release
    EXPECT_EQ(m_clients[1].nRefs, 0u);
}

TEST_F(RefManagerClients, NotifyDeletingTellsEveryClientInOrderOnce)
{
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        m_clients[i].onNotify = [&order, i] { order.push_back(i); };
    AddAll();
    int object = 0;
    // Only the address matters: the clients compare the pointer and never read through it as an
    // Elemt.
    m_manager.NotifyDeleting(reinterpret_cast<Elemt*>(&object));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const CountingClient& c : m_clients) {
        ASSERT_EQ(c.heard.size(), 1u);
        EXPECT_EQ(c.heard[0].nKind, IClientIntern::eNoticeDeleting);
        EXPECT_EQ(c.heard[0].pObject, &object);
    }
    EXPECT_EQ(m_manager.Find(&m_clients[2]), 2);  // the list is not changed
}

TEST_F(RefManagerClients, NotifyDeletingWithoutClientsDoesNothing)
{
    m_manager.NotifyDeleting(nullptr);
    EXPECT_TRUE(m_clients[0].heard.empty());
}

TEST_F(RefManagerClients, ClientRemovedDuringTheRoundIsNotTold)
{
    AddAll();
    CountingClient late;
    // Removing client 1 moves client 2 down a place during the round, and it must still be told
    // exactly once.
    m_clients[0].onNotify = [this, &late] {
        m_manager.RemoveClient(&m_clients[1]);
        m_manager.AddClient(&late);
    };
    m_manager.NotifyDeleting(nullptr);
    EXPECT_TRUE(m_clients[1].heard.empty());
    EXPECT_TRUE(late.heard.empty());  // joined after the round began
    EXPECT_EQ(m_clients[2].heard.size(), 1u);
    // The local client ends before the fixture's manager does, so it is taken out while it still
    // exists.
    m_manager.RemoveClient(&late);
}

TEST(RefManager_Lifetime, DestructionCallsNoClient)
{
    CountingClient a, b;
    {
        RefManager manager;
        manager.AddClient(&a);
        manager.AddClient(&b);
        manager.RemoveClient(&a);
    }
    EXPECT_EQ(a.nRefs, 0u);  // released by RemoveClient
    EXPECT_EQ(b.nRefs, 1u);  // still counted: the manager's end touches no client
}

TEST(RefManager_Lifetime, CopyStartsWithoutClientsAndAssignmentKeepsOwn)
{
    CountingClient a, b;
    RefManager original;
    original.AddClient(&a);
    {
        RefManager copy(original);
        EXPECT_EQ(copy.Find(&a), -1);
        RefManager target;
        target.AddClient(&b);
        // The target neither takes on client a nor drops client b, so no count changes.
        target = original;
        EXPECT_EQ(target.Find(&b), 0);
        EXPECT_EQ(target.Find(&a), -1);
    }
    EXPECT_EQ(a.nRefs, 1u);  // only the original holds it
    EXPECT_EQ(b.nRefs, 1u);  // the target's own, never released by its end
}

}  // namespace
}  // namespace ZQ::test
