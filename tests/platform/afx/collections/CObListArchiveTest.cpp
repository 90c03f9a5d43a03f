#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/collections/CObList.h"
#include "tests/platform/afx/ArchiveTestClasses.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

// A serial class of its own, outside any unnamed namespace, because its record is registered by name.
class ListedPoint : public CObject {
    DECLARE_SERIAL(ListedPoint)
public:
    LONG m_nX = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nX;
        else
            ar >> m_nX;
    }
};
IMPLEMENT_SERIAL(ListedPoint, CObject, 1)

namespace {

// A list of p1 (x 7), p2 (x 9), p1 again and null, written down from the archive format.
const std::vector<BYTE> kListBytes = {
    0x04, 0x00,                                                        // count
    0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00,                                // new class, schema 1, name length 11
    'L', 'i', 's', 't', 'e', 'd', 'P', 'o', 'i', 'n', 't',            //
    0x07, 0x00, 0x00, 0x00,                                            // p1 (object index 2)
    0x01, 0x80, 0x09, 0x00, 0x00, 0x00,                                // class 1 again, p2 (object index 3)
    0x02, 0x00,                                                        // p1 by its index
    0x00, 0x00,                                                        // null
};

std::vector<BYTE> Stored(CObList& list)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
    }
    const auto nLength = static_cast<std::size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength);
    std::free(pData);
    return bytes;
}

void Load(CObList& list, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
}

void DeleteDistinct(CObList& list)
{
    std::vector<CObject*> seen;
    while (!list.IsEmpty()) {
        CObject* p = list.RemoveHead();
        if (p && std::find(seen.begin(), seen.end(), p) == seen.end())
            seen.push_back(p);
    }
    for (CObject* p : seen)
        delete p;
}

}  // namespace

TEST(CObList_Archive, StoresCountThenObjectReferences)
{
    ListedPoint p1, p2;
    p1.m_nX = 7;
    p2.m_nX = 9;
    CObList list;
    list.AddTail(&p1);
    list.AddTail(&p2);
    list.AddTail(&p1);
    list.AddTail(static_cast<CObject*>(nullptr));
    EXPECT_EQ(Stored(list), kListBytes);
}

TEST(CObList_Archive, LoadsNewObjectsSharingRepeatedOnes)
{
    CObList list;
    Load(list, kListBytes);
    ASSERT_EQ(list.GetCount(), 4);
    POSITION pos = list.GetHeadPosition();
    auto* p1 = dynamic_cast<ListedPoint*>(list.GetNext(pos));
    auto* p2 = dynamic_cast<ListedPoint*>(list.GetNext(pos));
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1->m_nX, 7);
    EXPECT_EQ(p2->m_nX, 9);
    EXPECT_EQ(list.GetNext(pos), p1);
    EXPECT_EQ(list.GetNext(pos), nullptr);
    DeleteDistinct(list);
}

TEST(CObList_Archive, TruncatedDataThrowsAndLeavesTheListAsItWas)
{
    // The items the failed load made are freed (the sanitizer sees a leak), the list keeps what it had.
    std::vector<BYTE> bytes(kListBytes.begin(), kListBytes.end() - 6);  // ends inside p2
    ListedPoint before;
    CObList list;
    list.AddTail(&before);
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CArchiveException), [&] { Load(list, bytes); }));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), &before);
}

TEST(CObList_Archive, ListReadAsAnObjectFreesTheItemsOfAFailedLoad)
{
    CObList stored;
    ListedPoint p1, p2;
    stored.AddTail(&p1);
    stored.AddTail(&p2);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        ar << static_cast<const CObject*>(&stored);
    }
    const auto nLength = static_cast<std::size_t>(out.GetLength());
    BYTE* pData = out.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength - 2);  // ends inside p2
    std::free(pData);
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    CObject* pLoaded = nullptr;
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CArchiveException), [&] { ar >> pLoaded; }));
    EXPECT_EQ(pLoaded, nullptr);
}

namespace {
using ZQ::Leaf;
using ZQ::LiveCount;

// Lists of leaves stored as objects, read back cut inside the last leaf: whatever the failing read made is freed
// once, whatever an earlier read handed out stays. Leaves count themselves, so a leak or a double free shows.
struct FailingNestedList {
    const char* name;
    std::function<void(CArchive&)> store;  // the objects read back one by one, the last one failing
    int nHandedOut;                        // leaves read whole before the failing read
};

// The cause of the archive exception that call throws, or -1.
template <class F>
int ArchiveCause(F&& call)
{
    try {
        call();
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

CObList* NewList(std::initializer_list<CObject*> items)
{
    auto* pList = new CObList;
    for (CObject* p : items)
        pList->AddTail(p);
    return pList;
}

const FailingNestedList kFailingNestedLists[] = {
    {"ListInAFailingList",
     [](CArchive& ar) {
         Leaf a, b, c;
         CObList inner, outer;
         inner.AddTail(&a);
         inner.AddTail(&b);
         outer.AddTail(&inner);
         outer.AddTail(&c);
         ar << static_cast<const CObject*>(&outer);
     },
     0},
    {"ListInAListInAFailingList",
     [](CArchive& ar) {
         Leaf a, b;
         const std::unique_ptr<CObList> pInner(NewList({&a}));
         const std::unique_ptr<CObList> pMiddle(NewList({pInner.get()}));
         const std::unique_ptr<CObList> pOuter(NewList({pMiddle.get(), &b}));
         ar << static_cast<const CObject*>(pOuter.get());
     },
     0},
    {"ItemsReferringToItemsAndListsOfTheSameLoad",
     [](CArchive& ar) {
         Leaf a, b, c;
         CObList inner, outer;
         inner.AddTail(&a);
         inner.AddTail(&b);
         inner.AddTail(&outer);
         outer.AddTail(&a);
         outer.AddTail(&inner);
         outer.AddTail(&outer);
         outer.AddTail(&a);
         outer.AddTail(&c);
         ar << static_cast<const CObject*>(&outer);
     },
     0},
    {"ItemsReferringToAnObjectHandedOutBefore",
     [](CArchive& ar) {
         Leaf a, b, c;
         CObList inner, outer;
         inner.AddTail(&a);
         inner.AddTail(&b);
         outer.AddTail(&a);
         outer.AddTail(&inner);
         outer.AddTail(&c);
         ar << static_cast<const CObject*>(&a) << static_cast<const CObject*>(&outer);
     },
     1},
};

class CObList_FailedLoad : public testing::TestWithParam<FailingNestedList> {};

TEST_P(CObList_FailedLoad, FreesWhatItMadeOnceAndKeepsWhatWasHandedOut)
{
    std::string bytes = StoreBytes(GetParam().store);
    bytes.pop_back();
    const int nBefore = LiveCount::Of();
    std::vector<CObject*> handedOut;
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CArchiveException), [&] {
        LoadBytes(bytes, [&](CArchive& ar) {
            for (;;)
                handedOut.push_back(ar.ReadObject(nullptr));
        });
    }));
    EXPECT_EQ(static_cast<int>(handedOut.size()), GetParam().nHandedOut);
    EXPECT_EQ(LiveCount::Of() - nBefore, GetParam().nHandedOut);
    for (CObject* p : handedOut)
        delete p;
}

INSTANTIATE_TEST_SUITE_P(Nested, CObList_FailedLoad, testing::ValuesIn(kFailingNestedLists),
                         [](const testing::TestParamInfo<FailingNestedList>& info) { return info.param.name; });

TEST(CObList_Archive, ListLoadedInPlaceFreesTheListsItMadeAndForgetsThem)
{
    // A list loaded as a member (Serialize called directly) whose second item is of an unknown class: the inner
    // list and its leaf made before are freed, and a later reference to the inner list is a bad index, not a
    // freed object.
    Leaf a;
    ListedPoint p;
    const std::unique_ptr<CObList> pInner(NewList({&a}));
    const std::unique_ptr<CObList> pStored(NewList({pInner.get(), &p}));
    std::string bytes = StoreBytes([&](CArchive& ar) { pStored->Serialize(ar); });
    const std::size_t nName = bytes.find("ListedPoint");
    ASSERT_NE(nName, std::string::npos);
    bytes.replace(nName, bytes.size() - nName, "ListedPoinX");  // unknown, where p's class was
    bytes += std::string("\x02\x00", 2);                       // objects 1 and 2: CObList and the inner list
    Leaf before;
    CObList list;
    list.AddTail(&before);
    const int nBefore = LiveCount::Of();
    LoadBytes(bytes, [&](CArchive& ar) {
        EXPECT_EQ(ArchiveCause([&] { list.Serialize(ar); }), CArchiveException::badClass);
        CObject* pLater = nullptr;
        EXPECT_EQ(ArchiveCause([&] { ar >> pLater; }), CArchiveException::badIndex);
        EXPECT_EQ(pLater, nullptr);
    });
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), &before);
    EXPECT_EQ(LiveCount::Of(), nBefore);
}
}  // namespace
