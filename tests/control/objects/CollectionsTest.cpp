// The control's general collections as a host drives them: the interface list (IListUnkn_WQ, IIterator,
// IObject_WQ) and the entity map (IMapUnkn_ZQ), through their interfaces only, counting references.
#include <gtest/gtest.h>

#include <vector>

#include "control/objects/CZPtrArray.h"
#include "control/objects/ListUnknOI.h"
#include "control/objects/MapZqOI.h"
#include "control/typelib/SolvixLib.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::CountingFake;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

using Item = CountingFake<IUnknown>;

// Returns a new list with one reference, which the caller must give back; the tests do so by
// putting it in a Held.
IListUnkn_WQ* NewList()
{
    IListUnkn_WQ* p = nullptr;
    EXPECT_EQ(comtest::Query(new ListUnknOI, IID_IListUnkn_WQ, &p), S_OK);
    return p;
}

// The list's iterator with the caller's reference.
IIterator* IteratorOf(IListUnkn_WQ* pList)
{
    IIterator* p = nullptr;
    EXPECT_EQ(pList->GetIterator(&p), S_OK);
    return p;
}

// The items from head to tail, each read with GetAt (whose reference is given back at once).
std::vector<IUnknown*> Items(IListUnkn_WQ* pList)
{
    // A position is an opaque value that only the list and its iterator understand; 0 means that
    // there is no node. An empty list gives head 0, so the loop doesn't run and the result is
    // empty.
    Held<IIterator> it;
    EXPECT_EQ(pList->GetIterator(it.out()), S_OK);
    std::vector<IUnknown*> items;
    INT_PTR pos = 0;
    EXPECT_EQ(it->GetHeadPosition(&pos), S_OK);
    while (pos) {
        IUnknown* pItem = nullptr;
        EXPECT_EQ(pList->GetAt(pos, reinterpret_cast<void**>(&pItem)), S_OK);
        // The list may hold null items, so the pointer is checked before its release. The address
        // stored afterwards carries no reference and is good for comparing while the list still
        // holds the item.
        if (pItem)
            pItem->Release();
        items.push_back(pItem);
        // Moves pos forward in place; after the tail it becomes 0, which ends the loop.
        EXPECT_EQ(it->GetNext(&pos), S_OK);
    }
    return items;
}

TEST(ListUnknOI, EmptyListWalksAndEnds)
{
    Held<IListUnkn_WQ> list(NewList());
    Held<IIterator> it;
    ASSERT_EQ(list->GetIterator(it.out()), S_OK);
    int n = -1;
    // Head and tail start at 1 so that the expected 0 must have been written by the calls.
    // Stepping from position 0 is an error in either direction, so a walk has to test for 0 before
    // it steps.
    INT_PTR head = 1, tail = 1, zero = 0;
    EXPECT_EQ(it->GetCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(it->GetHeadPosition(&head), S_OK);
    EXPECT_EQ(it->GetTailPosition(&tail), S_OK);
    EXPECT_EQ(head, 0);
    EXPECT_EQ(tail, 0);
    EXPECT_EQ(it->GetNext(&zero), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetPrev(&zero), DISP_E_PARAMNOTOPTIONAL);
}

// Inserting, replacing and removing: the list holds one reference per item it lists, GetAt gives one more.
TEST(ListUnknOI, EditsHoldOneReferencePerItem)
{
    // Declared outside the inner block so that the items outlive the list and their counters can
    // still be read after its last release.
    Item a, b, c, d;
    {
        Held<IListUnkn_WQ> list(NewList());
        EXPECT_EQ(list->AddTail(&b), S_OK);
        EXPECT_EQ(list->AddHead(&a), S_OK);
        // This position is used again after later inserts and a replacement, so it must keep
        // naming the same node while the list changes around it.
        INT_PTR posC = 0;
        EXPECT_EQ(list->InsertAfter(0, &c, &posC), S_OK) << "position 0: at the tail";
        EXPECT_EQ(Items(list.get()), (std::vector<IUnknown*>{&a, &b, &c}));
        // The walk in Items took a reference to each item and gave it back, which leaves just the
        // list's own.
        EXPECT_EQ(a.m_nRefs, 1u);
        IUnknown* pGot = nullptr;
        EXPECT_EQ(list->GetAt(posC, reinterpret_cast<void**>(&pGot)), S_OK);
        EXPECT_EQ(pGot, &c);
        EXPECT_EQ(c.m_nRefs, 2u) << "the answer carries the caller's reference";
        pGot->Release();
        EXPECT_EQ(list->GetAt(posC, nullptr), S_OK);

        INT_PTR posD = 0;
        EXPECT_EQ(list->InsertBefore(0, &d, &posD), S_OK) << "position 0: at the head";
        EXPECT_EQ(Items(list.get()).front(), &d);
        // The list goes from d, a, b, c to a, a, b, c. The same item may be listed twice and then
        // holds two references, one per entry.
        EXPECT_EQ(list->SetAt(posD, &a), S_OK);
        EXPECT_EQ(d.m_nRefs, 0u) << "the replaced item is given back";
        EXPECT_EQ(a.m_nRefs, 2u);
        // The output for the new position is optional. Inserting before c gives a, a, b, d, c.
        EXPECT_EQ(list->InsertBefore(posC, &d, nullptr), S_OK);
        EXPECT_EQ(Items(list.get()), (std::vector<IUnknown*>{&a, &a, &b, &d, &c}));
        EXPECT_EQ(list->RemoveAt(posC), S_OK);
        EXPECT_EQ(c.m_nRefs, 0u);
        Held<IIterator> it(IteratorOf(list.get()));
        INT_PTR tail = 0, pos = 0;
        EXPECT_EQ(it->GetTailPosition(&tail), S_OK);
        // With c removed the list is a, a, b, d. Four steps back from d visit b, a, a and then 0.
        pos = tail;
        EXPECT_EQ(it->GetPrev(&pos), S_OK);
        EXPECT_EQ(it->GetPrev(&pos), S_OK);
        EXPECT_EQ(it->GetPrev(&pos), S_OK);
        EXPECT_EQ(it->GetPrev(&pos), S_OK);
        EXPECT_EQ(pos, 0) << "before the first";
        EXPECT_EQ(list->AddTail(nullptr), S_OK) << "a null item is kept and holds nothing";
        EXPECT_EQ(Items(list.get()).back(), nullptr);
    }
    EXPECT_EQ(a.m_nRefs, 0u) << "the last release gives back every item";
    EXPECT_EQ(b.m_nRefs, 0u);
    EXPECT_EQ(d.m_nRefs, 0u);
}

// A duplicate entry counts separately: two entries of one item make two references, and RemoveAll
// must give back both. The list itself stays usable and walks as empty.
TEST(ListUnknOI, RemoveAllGivesBackEveryItem)
{
    Item a;
    Held<IListUnkn_WQ> list(NewList());
    EXPECT_EQ(list->AddTail(&a), S_OK);
    EXPECT_EQ(list->AddTail(&a), S_OK);
    EXPECT_EQ(a.m_nRefs, 2u);
    EXPECT_EQ(list->RemoveAll(), S_OK);
    EXPECT_EQ(a.m_nRefs, 0u);
    EXPECT_TRUE(Items(list.get()).empty());
}

// The hostile host: missing outputs, position 0, positions that are no node of this list.
TEST(ListUnknOI, RefusesNullsAndForeignPositions)
{
    Item a;
    Held<IListUnkn_WQ> list(NewList());
    Held<IListUnkn_WQ> other(NewList());
    EXPECT_EQ(other->AddTail(&a), S_OK);
    INT_PTR foreign = 0;
    // The temporary iterator is released at the end of this statement. The position stays
    // meaningful because it belongs to a node of the other list, which is still held.
    EXPECT_EQ(Held<IIterator>(IteratorOf(other.get()))->GetHeadPosition(&foreign), S_OK);
    EXPECT_EQ(list->AddTail(&a), S_OK);
    Held<IIterator> it(IteratorOf(list.get()));
    // The first value is a real node, but of another list that holds the same item, so neither a
    // plausible address nor an equal item is enough: the position must be found among this list's
    // own nodes. The others are small, negative and shifted values.
    const INT_PTR kBad[] = {foreign, 1, -1, foreign + 8};
    for (INT_PTR bad : kBad) {
        SCOPED_TRACE(bad);
        // A non-null start value shows that a refused GetAt doesn't clear the output, unlike a
        // failed QueryInterface.
        void* pGot = &a;
        INT_PTR pos = bad;
        EXPECT_EQ(list->GetAt(bad, &pGot), DISP_E_BADINDEX);
        EXPECT_EQ(pGot, &a) << "untouched";
        EXPECT_EQ(list->SetAt(bad, &a), DISP_E_BADINDEX);
        EXPECT_EQ(list->RemoveAt(bad), DISP_E_BADINDEX);
        EXPECT_EQ(list->InsertBefore(bad, &a, nullptr), DISP_E_BADINDEX);
        EXPECT_EQ(list->InsertAfter(bad, &a, nullptr), DISP_E_BADINDEX);
        EXPECT_EQ(it->GetNext(&pos), DISP_E_BADINDEX);
        EXPECT_EQ(pos, bad);
    }
    // One reference from each list. The refused inserts and replacements ran four times each, so a
    // single leaked reference would show here.
    EXPECT_EQ(a.m_nRefs, 2u) << "nothing taken by a refused call";
    void* pGot = nullptr;
    // Position 0 counts as a missing argument, not as a bad index, so the error code differs from
    // the one above. Only the two insert calls accept 0, where it stands for an end of the list.
    EXPECT_EQ(list->GetAt(0, &pGot), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(list->SetAt(0, &a), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(list->RemoveAt(0), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(list->GetIterator(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetHeadPosition(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetTailPosition(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetNext(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(it->GetPrev(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(list->QueryInterface(IID_IIterator, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// One count and one identity over the three parts; the type object and the internal identifier.
TEST(ListUnknOI, OneIdentityOverItsParts)
{
    Held<IListUnkn_WQ> list(NewList());
    Held<IIterator> it(IteratorOf(list.get()));
    Held<IObject_WQ> object;
    ASSERT_EQ(comtest::Query(it.get(), IID_IObject_WQ, object.out()), S_OK);
    EXPECT_EQ(Identity(it.get()), static_cast<IUnknown*>(list.get()));
    EXPECT_EQ(Identity(object.get()), static_cast<IUnknown*>(list.get()));
    EXPECT_EQ(RefCount(list.get()), 3u);
    Held<ITypeBasic_WQ> type;
    ASSERT_EQ(comtest::Query(object.get(), IID_ITypeBasic_WQ, type.out()), S_OK);
    EObjectType eType = eObjTypeNULL;
    EXPECT_EQ(type->GetType(&eType), S_OK);
    EXPECT_EQ(eType, eObjTypeListUnkn);
    // This gives the implementation's own pointer without a reference, so it must not be released
    // and is valid only while some interface is held. The type object is also held at this point,
    // yet the count stays 3, so it doesn't count on the list.
    ListUnknOI* pList = GetObjectIntern<ListUnknOI>(list.get());
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(RefCount(list.get()), 3u) << "the internal identifier adds no reference";
    comtest::ExpectNoInterface(list.get(), IID_IMapUnkn_ZQ);
}

TEST(ListUnknOI, ObjectFaceComparesAndCopies)
{
    Item a, b;
    Held<IListUnkn_WQ> list(NewList());
    EXPECT_EQ(list->AddTail(&a), S_OK);
    EXPECT_EQ(list->AddTail(&b), S_OK);
    Held<IObject_WQ> self;
    ASSERT_EQ(comtest::Query(list.get(), IID_IObject_WQ, self.out()), S_OK);
    // Copy appends the source's items to the target. When both are the same list, it must stop at
    // the tail that existed at the start: a, b becomes a, b, a, b. A walk that ran on to the
    // current end would keep meeting the items it had just added.
    EXPECT_EQ(self->Copy(self.get()), S_OK);
    EXPECT_EQ(Items(list.get()), (std::vector<IUnknown*>{&a, &b, &a, &b})) << "each item it held, once more";
    EXPECT_EQ(a.m_nRefs, 2u);

    Held<IListUnkn_WQ> other(NewList());
    Held<IObject_WQ> otherObject;
    ASSERT_EQ(comtest::Query(other.get(), IID_IObject_WQ, otherObject.out()), S_OK);
    EXPECT_EQ(otherObject->Copy(self.get()), S_OK);
    EXPECT_EQ(Items(other.get()).size(), 4u);
    // Both lists now hold the same four items in the same order and still compare as unequal:
    // equality is identity of the object, not of the contents. Starting from VARIANT_TRUE proves
    // that the false answer was written.
    VARIANT_BOOL equal = VARIANT_TRUE;
    EXPECT_EQ(self->IsEqual(otherObject.get(), &equal), S_OK);
    EXPECT_EQ(equal, VARIANT_FALSE);
    EXPECT_EQ(self->IsEqual(self.get(), &equal), S_OK);
    EXPECT_EQ(equal, VARIANT_TRUE);
    EXPECT_EQ(self->IsEqual(nullptr, nullptr), S_OK);
    INT_PTR hash = 0;
    EXPECT_EQ(self->GetHash(&hash), S_OK);
    // The hash is the address of the object interface, in keeping with equality by identity: an
    // object equals only itself and its hash doesn't change when items are added.
    EXPECT_EQ(hash, reinterpret_cast<INT_PTR>(self.get()));

    // Another object than a list, or none, is refused and nothing is appended.
    Held<ISection> section;
    ASSERT_EQ(comtest::Query(new EntityOI(new Entity("Mesh")), IID_ISection, section.out()), S_OK);
    EXPECT_EQ(self->Copy(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // The cast passes an interface that isn't IObject_WQ at all. COM interfaces share only the
    // IUnknown methods at their start, so Copy may call nothing else on its argument until it has
    // recognised a list behind it.
    EXPECT_EQ(self->Copy(reinterpret_cast<IObject_WQ*>(section.get())), DISP_E_PARAMNOTOPTIONAL);
    Item stranger;
    EXPECT_EQ(self->Copy(reinterpret_cast<IObject_WQ*>(&stranger)), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Items(list.get()).size(), 4u);
    IObject_WQ* pCopy = nullptr;
    EXPECT_EQ(self->Replicate(&pCopy), E_NOTIMPL);
    EXPECT_EQ(self->Convert(1, &pCopy), E_NOTIMPL);
    EXPECT_EQ(self->execute(nullptr, nullptr, nullptr), E_NOTIMPL);
}

// Map keys and values: entities behind their sections.
struct MapFixture : ::testing::Test {
    MapFixture()
    {
        EXPECT_EQ(comtest::Query(new MapZqOI, IID_IMapUnkn_ZQ, map.out()), S_OK);
        // Four separate entities, each with a single reference held by the fixture. Whatever a
        // test counts above 1 therefore comes from the map or from an answer the test still holds.
        for (Held<ISection>* p : {&key1, &key2, &value1, &value2})
            EXPECT_EQ(comtest::Query(new EntityOI(new Entity("Mesh")), IID_ISection, p->out()), S_OK);
    }
    // Declared first and so destroyed last, after the keys and values have been let go. That order
    // works because the map holds references of its own to its entries.
    Held<IMapUnkn_ZQ> map;
    Held<ISection> key1, key2, value1, value2;
};

// Follows the counts through the life of an entry. With value1 stored under both keys it has 3
// references: one from the fixture and one per entry. Replacing it under key1 drops that to 2, and
// removing key2 drops it to 1.
TEST_F(MapFixture, SetGetReplaceAndRemoveWithBalancedReferences)
{
    VARIANT_BOOL b = VARIANT_FALSE;
    EXPECT_EQ(map->isEmpty(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(map->SetAt(key1.get(), value1.get()), S_OK);
    EXPECT_EQ(map->SetAt(key2.get(), value1.get()), S_OK);
    EXPECT_EQ(RefCount(key1.get()), 2u) << "the map holds its key";
    EXPECT_EQ(RefCount(value1.get()), 3u) << "and its values";
    EXPECT_EQ(map->SetAt(key1.get(), value2.get()), S_OK);
    int n = 0;
    EXPECT_EQ(map->GetCount(&n), S_OK);
    EXPECT_EQ(n, 2) << "a replaced value keeps the count";
    EXPECT_EQ(RefCount(value1.get()), 2u);
    Held<IUnknown> got;
    ASSERT_EQ(map->GetAt(key1.get(), got.out()), S_OK);
    // The map answers with the value's IUnknown, which needn't be the same pointer as the section
    // passed in, so the comparison goes through the identity.
    EXPECT_EQ(got.get(), Identity(value2.get()));
    // The fixture, the map's entry and got make 3. After Clear the entry's share is gone and 2
    // remain.
    EXPECT_EQ(RefCount(value2.get()), 3u) << "the answer carries the caller's reference";
    EXPECT_EQ(map->IsIn(key2.get(), &b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(map->RemoveAt(key2.get()), S_OK);
    // Asking for an absent key is no error: the call succeeds and answers false. GetAt and
    // RemoveAt, in contrast, refuse such a key.
    EXPECT_EQ(map->IsIn(key2.get(), &b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    EXPECT_EQ(RefCount(key2.get()), 1u);
    EXPECT_EQ(RefCount(value1.get()), 1u);
    EXPECT_EQ(map->Clear(), S_OK);
    EXPECT_EQ(map->GetCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(RefCount(key1.get()), 1u);
    EXPECT_EQ(RefCount(value2.get()), 2u) << "only the caller's answer is left";
    // An entry is put back so that the map's last release has something to give back.
    EXPECT_EQ(map->SetAt(key1.get(), value1.get()), S_OK);
    // The fixture's reference is released by hand so that the counts can be checked after the map
    // is gone. The holder is then set to null, or its destructor would release the destroyed map a
    // second time.
    EXPECT_EQ(map->Release(), 0u);
    *map.out() = nullptr;
    EXPECT_EQ(RefCount(key1.get()), 1u) << "the map's last release gives back its entries";
    EXPECT_EQ(RefCount(value1.get()), 1u);
}

// The hostile host: missing arguments, keys without an object, values that are no model entity.
TEST_F(MapFixture, RefusesNullsStrangersAndAbsentKeys)
{
    Item stranger;
    Held<IListUnkn_WQ> list(NewList());
    VARIANT_BOOL b = VARIANT_FALSE;
    EXPECT_EQ(map->IsIn(nullptr, &b), DISP_E_PARAMNOTOPTIONAL);
    // A null output is accepted as a question without an answer, whereas a null key is refused.
    EXPECT_EQ(map->IsIn(key1.get(), nullptr), S_OK);
    EXPECT_EQ(map->IsIn(&stranger, &b), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(map->SetAt(nullptr, value1.get()), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(map->SetAt(key1.get(), nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(map->SetAt(&stranger, value1.get()), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(map->SetAt(key1.get(), &stranger), DISP_E_PARAMNOTOPTIONAL);
    // The list is a genuine object of the control, unlike the stranger, so this shows that a value
    // must be an entity and not merely an object the map can recognise.
    EXPECT_EQ(map->SetAt(key1.get(), list.get()), DISP_E_PARAMNOTOPTIONAL) << "a list is not a model entity";
    // The fake counts from zero, so any reference taken while its kind was being checked has been
    // given back.
    EXPECT_EQ(stranger.m_nRefs, 0u);
    EXPECT_EQ(RefCount(key1.get()), 1u) << "nothing kept by a refused call";
    IUnknown* pGot = &stranger;
    EXPECT_EQ(map->GetAt(nullptr, &pGot), DISP_E_PARAMNOTOPTIONAL);
    // key1 was never stored, yet the call succeeds: a missing output ends the call before an
    // absent key can count as an error. The next call, with an output, gets that error.
    EXPECT_EQ(map->GetAt(key1.get(), nullptr), S_OK);
    EXPECT_EQ(map->GetAt(key1.get(), &pGot), DISP_E_PARAMNOTOPTIONAL) << "a key never added";
    EXPECT_EQ(pGot, &stranger) << "untouched";
    // Removing a null key does nothing and succeeds, while removing a real key that isn't in the
    // map is refused.
    EXPECT_EQ(map->RemoveAt(nullptr), S_OK);
    EXPECT_EQ(map->RemoveAt(key1.get()), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(map->GetCount(nullptr), S_OK);
    EXPECT_EQ(map->isEmpty(nullptr), S_OK);
    EXPECT_EQ(map->QueryInterface(IID_IMapUnkn_ZQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    comtest::ExpectNoInterface(map.get(), IID_IListUnkn_WQ);
    EXPECT_EQ(Identity(map.get()), static_cast<IUnknown*>(map.get()));
}

}  // namespace

namespace {

// The external models' array: each entry holds one reference of its object, given back as the entry leaves.
TEST(CZPtrArray, EachEntryHoldsOneReferenceOfItsObject)
{
    // Each CComPtr holds one reference for the whole test, so the entries' share is the count
    // minus one, and no model is destroyed when it leaves the array.
    const CComPtr<ZQ::Model> a(new ZQ::Model), b(new ZQ::Model), c(new ZQ::Model);
    ZQ::CZPtrArray<ZQ::Model> models;
    // Add returns the index of the new entry.
    EXPECT_EQ(models.Add(a), 0);
    EXPECT_EQ(models.Add(b), 1);
    // Inserting at 1 moves b up, so the array is a, a, b and b is found at 2. The repeated model
    // has 3 references: its CComPtr and two entries.
    models.InsertUsed(1, a);
    EXPECT_EQ(models.GetUsedCount(), 3);
    EXPECT_EQ(models.GetUsed(1), a.p);
    EXPECT_EQ(models.Find(b), 2);
    EXPECT_EQ(models.Find(c), -1);
    EXPECT_EQ(models.Find(nullptr), -1);
    EXPECT_EQ(a->GetRefCount(), 3u);
    EXPECT_EQ(b->GetRefCount(), 2u);
    // Later entries move down to close the gap, leaving a, b. Only the removed entry's reference
    // goes, so a drops from 3 to 2.
    models.RemoveUsed(0);
    EXPECT_EQ(models.GetUsed(0), a.p);
    EXPECT_EQ(a->GetRefCount(), 2u);
    models.RemoveAll();
    EXPECT_EQ(models.GetUsedCount(), 0);
    EXPECT_EQ(models.Find(a), -1);
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(b->GetRefCount(), 1u);
}

}  // namespace
