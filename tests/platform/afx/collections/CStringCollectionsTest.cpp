/*
 * Exercises the string list, the string array and the string-keyed maps as containers that compare
 * texts by their characters. Each test builds a container on the stack, puts in short literals and
 * heap-long texts, and looks them up through other buffers. The steps build on one another, so the
 * sizes and positions expected late in a test depend on the inserts and removals before them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/afx/collections/CMapStringToOb.h"
#include "platform/afx/collections/CMapStringToPtr.h"
#include "platform/afx/collections/CStringArray.h"
#include "platform/afx/collections/CStringList.h"
#include "platform/afx/collections/CTypedPtrMap.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

namespace {
// Long enough to live on the heap, so a string that is leaked or freed twice shows.
CString Long(const char* psz) { return CString(psz) + " with a tail long enough for the heap"; }
}  // namespace

TEST(CStringList, CopiesTextsInAndFindsThemByContent)
{
    // Four nodes are added with a block size of 2, so the list needs more than one block.
    CStringList list(2);
    list.AddTail("alpha");
    POSITION pBeta = list.AddTail(Long("beta"));
    list.AddHead(Long("zero"));
    list.InsertAfter(pBeta, "gamma");

    char text[] = "gamma";
    EXPECT_EQ(list.Find(text), list.GetTailPosition());  // another buffer, same characters
    EXPECT_EQ(list.Find(Long("beta")), pBeta);
    EXPECT_EQ(list.Find("delta"), nullptr);

    EXPECT_EQ(list.RemoveHead(), Long("zero"));
    list.RemoveAt(pBeta);
    // The list is its own source here, so the append has to stop after the two texts present at
    // the start.
    list.AddTail(&list);
    std::string all;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        all += std::string(list.GetNext(pos)) + ";";
    EXPECT_EQ(all, "alpha;gamma;alpha;gamma;");
    EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CStringList");
}

TEST(CStringArray, CopiesTextsInAndKeepsThemAcrossGrowth)
{
    CStringArray array;
    array.Add("one");
    array.Add(Long("two"));
    // The inserted text is an element of the array that is being shifted: one, two becomes two,
    // two, one, two.
    array.InsertAt(0, array[1], 2);
    // Index 6 lies past the four elements, so 4 and 5 are filled with empty strings and the size
    // becomes 7.
    array.SetAtGrow(6, "seven");
    ASSERT_EQ(array.GetSize(), 7);
    EXPECT_EQ(array[0], Long("two"));
    EXPECT_EQ(array[2], "one");
    EXPECT_TRUE(array[4].IsEmpty());
    EXPECT_EQ(array[6], "seven");
    array.RemoveAt(0, 3);
    EXPECT_EQ(array[0], Long("two"));
    EXPECT_STREQ(array.GetRuntimeClass()->m_lpszClassName, "CStringArray");
}

TEST(CMapStringToPtr, KeysByCharactersNotByBuffer)
{
    int a = 1, b = 2;
    CMapStringToPtr map;
    map.SetAt("Mesh", &a);
    map[Long("Geometry")] = &b;
    map.SetAt(CString("Mesh"), &b);  // the same key again

    char key[] = "Mesh";
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(key, value));
    EXPECT_EQ(value, &b);
    EXPECT_FALSE(map.Lookup("mesh", value));  // case counts
    EXPECT_EQ(map.GetCount(), 2);
    // Reading through operator[] inserts a missing key with a null value, which makes three
    // entries until Geometry is removed below.
    EXPECT_EQ(map[""], nullptr);  // the empty text is a key like any other

    // A set makes the comparison independent of the map's iteration order.
    std::set<std::string> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString k;
        map.GetNextAssoc(pos, k, value);
        keys.insert(std::string(k));
    }
    EXPECT_EQ(keys, (std::set<std::string>{"", "Mesh", std::string(Long("Geometry"))}));

    EXPECT_TRUE(map.RemoveKey(Long("Geometry")));
    EXPECT_FALSE(map.RemoveKey("Geometry"));
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.Lookup(nullptr, value); }));
    EXPECT_EQ(map.GetCount(), 2);
}

namespace {
class Entry : public CObject {
public:
    explicit Entry(int nId) : m_nId(nId) {}
    int m_nId;
};
}  // namespace

TEST(CMapStringToOb, TypedByNameToObjects)
{
    Entry e1(1), e2(2);
    CTypedPtrMap<CMapStringToOb, CString, Entry*> byName;
    byName.SetAt("first", &e1);
    byName[Long("second")] = &e2;
    Entry* pEntry = nullptr;
    EXPECT_TRUE(byName.Lookup(Long("second"), pEntry));
    EXPECT_EQ(pEntry->m_nId, 2);

    int nSum = 0;
    for (POSITION pos = byName.GetStartPosition(); pos;) {
        CString name;
        byName.GetNextAssoc(pos, name, pEntry);
        // The weights tie each name to its object: 1 * 10 + 2 * 100 = 210, while swapped objects
        // would give 120.
        nSum += pEntry->m_nId * (name == "first" ? 10 : 100);
    }
    EXPECT_EQ(nSum, 210);
    EXPECT_TRUE(byName.RemoveKey("first"));
    EXPECT_FALSE(byName.Lookup("first", pEntry));
    // The typed wrapper reports the runtime class of the map it wraps.
    EXPECT_STREQ(byName.GetRuntimeClass()->m_lpszClassName, "CMapStringToOb");
}
