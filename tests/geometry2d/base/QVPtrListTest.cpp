/*
 * Exercises a pointer list as a C++ object, as a COM object and as the holder of an index map. The
 * COM tests fill the list through its C++ pointer and read it back through IList and IIterator,
 * which share one reference count with the list. The fixture holds two references and its
 * destructor expects them to be the last, so a test must release whatever it adds. The index map
 * tests use a plain member list, where the test itself decides when the map is rebuilt or dropped.
 */
#include "generation/Generation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/QVPtrList.h"
#include "tests/geometry2d/base/LetterList.h"

namespace ZQ::test {
namespace {

// A heap list that reports its destruction.
class WatchedList : public QVPtrList<Letter> {
public:
    // Clearing the flag here lets one bool serve several lists in turn. The flag is held by
    // address, so it must outlive the list.
    explicit WatchedList(bool& destroyed) : m_pDestroyed(&destroyed) { destroyed = false; }
    ~WatchedList() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

// The reference gained by the query belongs to the caller, who must release it. The cast from
// void* is valid only when Interface is the type that iid names.
template <class Interface>
Interface* Query(IUnknown* p, REFIID iid)
{
    void* pv = nullptr;
    EXPECT_EQ(p->QueryInterface(iid, &pv), S_OK);
    return static_cast<Interface*>(pv);
}

class ComList : public ::testing::Test {
protected:
    // A new list starts with a count of 0, so QueryInterface takes the first reference and
    // GetIterator the second. m_bDestroyed is declared before m_pList and is therefore initialised
    // before the list's constructor writes to it.
    ComList() : m_pList(new WatchedList(m_bDestroyed))
    {
        void* pv = nullptr;
        EXPECT_EQ(m_pList->QueryInterface(IID_IList, &pv), S_OK);
        m_pIList = static_cast<IList*>(pv);
        EXPECT_EQ(m_pIList->GetIterator(&m_pIterator), S_OK);
    }
    // The second Release brings the count to 0 and destroys the list, which leaves m_pList
    // dangling. If a test kept a reference too many, the flag would still be false here. m_letters
    // is destroyed after this body, so it outlives the list filled from it.
    ~ComList() override
    {
        m_pIterator->Release();
        m_pIList->Release();
        EXPECT_TRUE(m_bDestroyed);
    }

    // The items a client reads walking the list forward (or backward) through the interfaces.
    std::string Walk(bool forward)
    {
        std::string names;
        INT_PTR pos = 0;
        EXPECT_EQ(forward ? m_pIterator->GetHeadPosition(&pos) : m_pIterator->GetTailPosition(&pos), S_OK);
        // Position 0 marks the end in both directions, and an empty list starts there. GetNext and
        // GetPrev overwrite pos, so the item has to be read first.
        while (pos) {
            void* item = nullptr;
            EXPECT_EQ(m_pIList->GetAt(pos, &item), S_OK);
            // The void* is taken as a CObject pointer, so it goes back through CObject before the
            // downcast. Casting straight to Letter* would skip any offset between base and derived
            // object.
            names += static_cast<Letter*>(static_cast<CObject*>(item))->m_cName;
            EXPECT_EQ(forward ? m_pIterator->GetNext(&pos) : m_pIterator->GetPrev(&pos), S_OK);
        }
        return names;
    }

    bool m_bDestroyed = false;
    WatchedList* m_pList;
    IList* m_pIList = nullptr;
    IIterator* m_pIterator = nullptr;
    Letters m_letters;
};

TEST_F(ComList, NewListIsEmptyThroughTheIterator)
{
    // Starting from -1 proves that the zeros below were written by the calls.
    int count = -1;
    INT_PTR head = -1;
    EXPECT_EQ(m_pIterator->GetCount(&count), S_OK);
    EXPECT_EQ(m_pIterator->GetHeadPosition(&head), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(head, 0);
}

TEST_F(ComList, ClientWalksBothWays)
{
    m_letters.Fill(*m_pList, "abc");
    int count = 0;
    EXPECT_EQ(m_pIterator->GetCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Walk(true), "abc");
    EXPECT_EQ(Walk(false), "cba");
}

TEST_F(ComList, PositionsCrossAsWholePointers)
{
    m_letters.Fill(*m_pList, "ab");
    // The integer form of a position must hold a whole pointer. Cutting it to 32 bits would break
    // these comparisons in a 64-bit build.
    INT_PTR head = 0, tail = 0;
    m_pIterator->GetHeadPosition(&head);
    m_pIterator->GetTailPosition(&tail);
    EXPECT_EQ(reinterpret_cast<POSITION>(head), m_pList->GetHeadPosition());
    EXPECT_EQ(reinterpret_cast<POSITION>(tail), m_pList->GetTailPosition());
}

TEST_F(ComList, StepPastTheEndGivesZeroThenFails)
{
    m_letters.Fill(*m_pList, "ab");
    INT_PTR pos = 0;
    m_pIterator->GetTailPosition(&pos);
    // Stepping off the tail still succeeds and writes 0. Using that 0 as a starting point is then
    // refused in both directions, with the same code as a missing argument.
    EXPECT_EQ(m_pIterator->GetNext(&pos), S_OK);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(m_pIterator->GetNext(&pos), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(m_pIterator->GetPrev(&pos), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(ComList, MissingArgumentsAreRefusedNeverReportedAsSuccess)
{
    m_letters.Fill(*m_pList, "a");
    // A real position, so that the GetAt call using it lacks nothing but the out pointer.
    const INT_PTR head = reinterpret_cast<INT_PTR>(m_pList->GetHeadPosition());
    void* item = nullptr;
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> calls = {
        {"GetCount", [&] { return m_pIterator->GetCount(nullptr); }},
        {"GetHeadPosition", [&] { return m_pIterator->GetHeadPosition(nullptr); }},
        {"GetTailPosition", [&] { return m_pIterator->GetTailPosition(nullptr); }},
        {"GetNext", [&] { return m_pIterator->GetNext(nullptr); }},
        {"GetPrev", [&] { return m_pIterator->GetPrev(nullptr); }},
        {"GetIterator", [&] { return m_pIList->GetIterator(nullptr); }},
        {"GetAt position 0", [&] { return m_pIList->GetAt(0, &item); }},
        {"GetAt without out pointer", [&] { return m_pIList->GetAt(head, nullptr); }},
        {"QueryInterface", [&] { return m_pIList->QueryInterface(IID_IList, nullptr); }},
        {"QueryInterface of the list", [&] { return m_pList->QueryInterface(IID_IList, nullptr); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(call(), DISP_E_PARAMNOTOPTIONAL) << name;
    // GetAt with position 0 was given a valid out pointer and must have left it untouched.
    EXPECT_EQ(item, nullptr);
}

TEST_F(ComList, OneIdentityAndOneCountForListAndParts)
{
    // COM requires a query for IUnknown to return the same pointer from every interface of an
    // object. Asking the list, the iterator and the object itself checks this, and each query adds
    // a reference.
    IUnknown* fromList = Query<IUnknown>(m_pIList, IID_IUnknown);
    IUnknown* fromIterator = Query<IUnknown>(m_pIterator, IID_IUnknown);
    void* pv = nullptr;
    EXPECT_EQ(m_pList->QueryInterface(IID_IUnknown, &pv), S_OK);
    IUnknown* fromObject = static_cast<IUnknown*>(pv);
    EXPECT_EQ(fromList, fromIterator);
    EXPECT_EQ(fromList, fromObject);

    // These queries return the pointers the fixture already holds, yet each still adds a reference
    // that is released further down.
    EXPECT_EQ(Query<IList>(m_pIterator, IID_IList), m_pIList);
    EXPECT_EQ(Query<IIterator>(m_pIList, IID_IIterator), m_pIterator);

    // Any non-null value will do: the null afterwards shows that a failed query clears the out
    // pointer.
    pv = &pv;
    const IID unknownIid = platform::MakeGUID("12345678-1234-1234-1234-123456789ABC");
    EXPECT_EQ(m_pIterator->QueryInterface(unknownIid, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);

    // Two held by the fixture, five added above; every part releases on the one count.
    EXPECT_EQ(m_pIList->AddRef(), 8u);
    EXPECT_EQ(m_pIterator->Release(), 7u);
    // Three releases take the count from 7 to 4. The next two give back the references from the
    // IList and IIterator queries, 4 to 3 to 2, which leaves the fixture's own pair for its
    // destructor.
    for (IUnknown* p : {fromList, fromIterator, fromObject})
        p->Release();
    m_pIList->Release();
    EXPECT_EQ(m_pIterator->Release(), 2u);
    EXPECT_FALSE(m_bDestroyed);
}

TEST(ComListLifetime, LastReleaseDestroysTheList)
{
    bool destroyed = false;
    WatchedList* list = new WatchedList(destroyed);
    EXPECT_EQ(list->AddRef(), 1u);
    EXPECT_EQ(list->Release(), 0u);
    EXPECT_TRUE(destroyed);

    WatchedList owned(destroyed);  // never handed out: its owner destroys it
    EXPECT_FALSE(destroyed);
}

// ---- The index map ----

class IndexMap : public ::testing::Test {
protected:
    // Declared before the list, so it is destroyed after it.
    Letters m_letters;
    QVPtrList<Letter> m_list;
};

TEST_F(IndexMap, AnswersFromMapUntilReset)
{
    m_letters.Fill(m_list, "abcb");
    EXPECT_FALSE(m_list.IsIndexMapOK());
    // Without a map the list is searched from the head, so the first 'b' of "abcb" is found at 1.
    EXPECT_EQ(m_list.GetIndex(m_letters('b')), 1);

    m_list.UpdateIndexMap();
    EXPECT_TRUE(m_list.IsIndexMapOK());
    EXPECT_EQ(m_list.GetIndex(m_letters('b')), 3);  // a pointer held twice maps to its last index
    EXPECT_EQ(m_list.GetIndex(m_letters('c')), 2);

    // The list is now z, a, b, c, b, but the map still describes a, b, c, b. A key of the map gets
    // its old answer, while a pointer the map lacks falls back to the search.
    m_list.AddHead(m_letters('z'));
    EXPECT_EQ(m_list.GetIndex(m_letters('c')), 2);   // stale: the owner did not update the map
    EXPECT_EQ(m_list.GetIndex(m_letters('z')), 0);   // not a key: searched
    EXPECT_EQ(m_list.GetIndex(m_letters('y')), -1);

    m_list.UpdateIndexMap();
    EXPECT_EQ(m_list.GetIndex(m_letters('c')), 3);

    m_list.ResetIndexMap();
    EXPECT_FALSE(m_list.IsIndexMapOK());
    // Back to searching: the first 'b' of z, a, b, c, b is at 2, where the map would have answered
    // 4.
    EXPECT_EQ(m_list.GetIndex(m_letters('b')), 2);
    // Resetting again with no map present must be harmless.
    m_list.ResetIndexMap();
}

TEST_F(IndexMap, EmptyListMapsNothing)
{
    m_list.UpdateIndexMap();
    // IsIndexMapOK tells whether a map was built, not whether it has entries.
    EXPECT_TRUE(m_list.IsIndexMapOK());
    EXPECT_EQ(m_list.GetIndex(m_letters('a')), -1);
}

}  // namespace
}  // namespace ZQ::test
