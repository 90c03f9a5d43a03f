/*
 * Checks the pointer-keyed hash maps and the typed wrapper over them: adding, overwriting, looking
 * up, removing, iterating and resizing the table. Keys are addresses in a static array and values
 * are made-up numbers cast to pointers, so a pair can be checked by arithmetic. Entries walks a
 * whole map and verifies the count and the uniqueness of keys on the way, which lets tests compare
 * contents before and after a change.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/afx/collections/CMapPtrToPtr.h"
#include "platform/afx/collections/CMapPtrToWord.h"
#include "platform/afx/collections/CTypedPtrMap.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

namespace {

// Gives distinct addresses one byte apart; the chars are not read. Key(150) is the highest in use.
char g_keys[200];
void* Key(int i) { return &g_keys[i]; }
// A number dressed as a pointer, not to be dereferenced: Value(5) is 1005 and Value(-1) is 999.
void* Value(int i) { return reinterpret_cast<void*>(static_cast<INT_PTR>(1000 + i)); }

// Every entry in iteration order; each key must come once.
std::vector<std::pair<void*, void*>> Entries(const CMapPtrToPtr& map)
{
    std::vector<std::pair<void*, void*>> entries;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        void* key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(key, value);
    }
    EXPECT_EQ(static_cast<INT_PTR>(entries.size()), map.GetCount());
    // Building a std::map drops repeated keys, so a smaller size than the vector's reveals a key
    // visited twice.
    const std::map<void*, void*> distinct(entries.begin(), entries.end());
    EXPECT_EQ(distinct.size(), entries.size()) << "a key came twice";
    return entries;
}

}  // namespace

TEST(CMapPtrToPtr, InsertsLooksUpAndRemoves)
{
    CMapPtrToPtr map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // A marker that no entry holds, so a Lookup that writes on a miss would show.
    void* value = Value(-1);
    EXPECT_FALSE(map.Lookup(Key(0), value));
    EXPECT_EQ(value, Value(-1));  // untouched on a miss
    EXPECT_FALSE(map.RemoveKey(Key(0)));

    // More entries than buckets and than a block holds, so chains and several blocks are in play.
    for (int i = 0; i < 100; ++i)
        map.SetAt(Key(i), Value(i));
    map.SetAt(Key(5), Value(55));  // overwrites
    EXPECT_EQ(map.GetCount(), 100);
    // Reading through operator[] inserts a missing key, so the count goes from 100 to 101. Key 150
    // lies outside the loops below.
    EXPECT_EQ(map[Key(150)], nullptr);  // added with a null value
    EXPECT_EQ(map.GetSize(), 101);

    for (int i = 0; i < 100; i += 3)
        EXPECT_TRUE(map.RemoveKey(Key(i)));
    EXPECT_FALSE(map.RemoveKey(Key(3)));
    for (int i = 0; i < 100; ++i) {
        const bool bPresent = map.Lookup(Key(i), value);
        EXPECT_EQ(bPresent, i % 3 != 0) << i;
        if (bPresent) {
            // Key 5 is no multiple of 3, so it survives the removals and must show the overwritten
            // value.
            EXPECT_EQ(value, i == 5 ? Value(55) : Value(i)) << i;
        }
    }
    const CMapPtrToPtr::CPair* pPair = map.PLookup(Key(7));
    ASSERT_NE(pPair, nullptr);
    EXPECT_EQ(pPair->value, Value(7));
    EXPECT_EQ(map.PLookup(Key(9)), nullptr);
    EXPECT_STREQ(map.GetRuntimeClass()->m_lpszClassName, "CMapPtrToPtr");
}

TEST(CMapPtrToPtr, IteratesEveryEntryOnceInAStableOrder)
{
    CMapPtrToPtr map;
    for (int i = 0; i < 60; ++i)
        map[Key(i)] = Value(i);
    const auto entries = Entries(map);
    EXPECT_EQ(Entries(map), entries);
    // Key(i) lies i bytes into g_keys and Value(i) is 1000 + i, so the offset plus 1000 must equal
    // the value.
    for (const auto& [key, value] : entries)
        EXPECT_EQ(static_cast<char*>(key) - g_keys + 1000, reinterpret_cast<INT_PTR>(value));

    // Removing every entry, the last one included, leaves an empty map that works again.
    for (int i = 0; i < 60; ++i)
        map.RemoveKey(Key(i));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map[Key(1)] = Value(1);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<void*, void*>>{{Key(1), Value(1)}}));
}

TEST(CMapPtrToPtr, ResizingTheHashTableKeepsTheEntries)
{
    CMapPtrToPtr map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    for (int i = 0; i < 40; ++i)
        map[Key(i)] = Value(i);
    // The bucket of a key depends on the table size, so resizing a filled map must move its
    // entries to their new buckets.
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    EXPECT_EQ(Entries(map).size(), 40u);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(Key(39), value));
    EXPECT_EQ(value, Value(39));

    CMapPtrToPtr lazy;
    // FALSE puts off allocating the table, so the first insertion has to create it with the
    // requested 3 buckets.
    lazy.InitHashTable(3, FALSE);
    lazy[Key(1)] = Value(1);
    lazy[Key(2)] = Value(2);
    EXPECT_EQ(lazy.GetHashTableSize(), 3u);
    EXPECT_EQ(Entries(lazy).size(), 2u);
}

TEST(CMapPtrToPtr, RejectsBadPositionsAndSizes)
{
    CMapPtrToPtr map;
    map[Key(1)] = Value(1);
    // Taken while the map has an entry, then made stale by removing that entry.
    POSITION start = map.GetStartPosition();
    map.RemoveKey(Key(1));
    void* key;
    void* value;
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(start, key, value); }));  // the map emptied since
    EXPECT_TRUE(ThrowsInvalidArg([&] {
        POSITION none = nullptr;
        map.GetNextAssoc(none, key, value);
    }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.InitHashTable(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([] { CMapPtrToPtr bad(0); }));
    // The refused size of 0 must leave the earlier table size in place.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
}

namespace {
struct Row {
    int m_nIndex;
};
struct Line {};
}  // namespace

TEST(CTypedPtrMap, TypesKeysAndValuesOverPointerMaps)
{
    Line l1, l2;
    Row r1{1}, r2{2};
    CTypedPtrMap<CMapPtrToPtr, Line*, Row*> rows;
    rows.SetAt(&l1, &r1);
    rows[&l2] = &r2;
    Row* pRow = nullptr;
    EXPECT_TRUE(rows.Lookup(&l2, pRow));
    EXPECT_EQ(pRow->m_nIndex, 2);

    int nSum = 0;
    for (POSITION pos = rows.GetStartPosition(); pos;) {
        Line* pLine;
        rows.GetNextAssoc(pos, pLine, pRow);
        // The weights tie a row to its line whatever the order: 1 * 10 + 2 * 100 = 210, while
        // swapped pairs would give 1 * 100 + 2 * 10 = 120.
        nSum += pRow->m_nIndex * (pLine == &l1 ? 10 : 100);
    }
    EXPECT_EQ(nSum, 210);
    EXPECT_TRUE(rows.RemoveKey(&l1));
    EXPECT_FALSE(rows.Lookup(&l1, pRow));

    CTypedPtrMap<CMapPtrToWord, Line*, WORD> seen;
    seen[&l1] = 1;
    WORD w = 0;
    EXPECT_TRUE(seen.Lookup(&l1, w));
    EXPECT_EQ(w, 1);
    EXPECT_FALSE(seen.Lookup(&l2, w));
    // The failed Lookup above added nothing; operator[] now inserts the key with a zero value.
    EXPECT_EQ(seen[&l2], 0);
    // The typed wrapper reports the runtime class of its base map, not one of its own.
    EXPECT_STREQ(seen.GetRuntimeClass()->m_lpszClassName, "CMapPtrToWord");
}
