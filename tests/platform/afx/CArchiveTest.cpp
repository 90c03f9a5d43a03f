/*
 * Checks the archive byte format from both sides: objects and values are stored and compared with
 * bytes written out by hand, and such bytes are loaded and the results compared. StoreBytes and
 * LoadBytes run a lambda against a storing or a loading archive, and ArchiveFailure turns a thrown
 * archive exception into its cause. The object tests share one hand-written sample,
 * kHoldersSharingLeaf, which is also cut short and corrupted to test failures. LiveCount is a
 * counter shared by the whole program, so a test that leaves a counted object alive also upsets
 * later tests that expect zero.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/afx/CMemFile.h"
#include "platform/win/HostPath.h"
#include "tests/platform/afx/ArchiveTestClasses.h"
#include "tests/support/Fixtures.h"

using ZQ::Holder;
using ZQ::Leaf;
using ZQ::LiveCount;
using ZQ::Ring;
using ZQ::Versioned;

namespace {
// Takes ints because values such as 0xFF do not fit a signed char without narrowing, which a
// braced list forbids. Characters are appended one by one, so zero bytes are kept, where building
// from a C string would stop at the first of them.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Two holders sharing one leaf, then a null reference, written down by hand from the format (the fixture file
// holds the same bytes).
const std::string kHoldersSharingLeaf = Bytes({0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}) + "Holder" +  // class 1, A = 2
                                        Bytes({0x11, 0x00, 0x00, 0x00,                             // A.m_nValue
                                               0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00}) +
                                        "Leaf" +                  // class 3, leaf = 4
                                        Bytes({0xEF, 0xBE,        // leaf.m_wData
                                               0x01, 0x80,        // class 1: B = 5
                                               0x22, 0x00, 0x00, 0x00,  // B.m_nValue
                                               0x04, 0x00,        // B.m_pLeaf: object 4
                                               0x00, 0x00});      // null

const std::string kFixture = ZQ::test::FixturePath("afx/holders_sharing_leaf.bin");

// What loading the three references gives; the caller's to delete with DeleteLoaded.
struct Loaded {
    // Each pointer stays null until its read has returned, so after a failure the struct tells
    // which objects reached the caller.
    CObject* a = nullptr;
    CObject* b = nullptr;
    CObject* c = nullptr;
};

// Stores each result as soon as it is read. When a later read throws, the earlier objects are
// already in out and DeleteLoaded can free them. The requested class applies to the first read
// alone; the other two accept what the archive holds.
void LoadThree(CArchive& ar, Loaded& out, const CRuntimeClass* pFirstClass = nullptr)
{
    out.a = ar.ReadObject(pFirstClass);
    out.b = ar.ReadObject(nullptr);
    out.c = ar.ReadObject(nullptr);
}

// Works in two passes, because a holder's leaf pointer must be read before the holder is deleted.
// The set holds each address once: for the sample, A and B both add the same leaf, giving three
// deletes instead of a double free. Null entries are skipped, and the struct is reset at the end
// so no dangling pointers stay behind.
void DeleteLoaded(Loaded& l)
{
    std::set<CObject*> all;
    for (CObject* o : {l.a, l.b, l.c}) {
        if (auto* h = dynamic_cast<Holder*>(o); h && h->m_pLeaf)
            all.insert(h->m_pLeaf);
        if (o)
            all.insert(o);
    }
    for (CObject* o : all)
        delete o;
    l = Loaded();
}

// The cause of the CArchiveException* thrown by f, or -1.
int ArchiveFailure(const std::function<void()>& f)
{
    // The cause is copied before Delete, which may free the exception. Exceptions of other types
    // are not caught here and reach the test framework.
    try {
        f();
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}
}  // namespace

// Classes and objects draw their indexes from one counter that starts at 1, while 0 means null.
// Holder is class 1, a is 2, Leaf is class 3 and the leaf is 4, so b, the fifth entry, needs just
// the word 0x0004 for its leaf. The fixture file is compared with the same constant, so the file
// and the bytes in the code cannot drift apart unnoticed.
TEST(CArchive_Objects, StoresSharedObjectOnceAsHandWrittenBytes)
{
    Leaf leaf;
    leaf.m_wData = 0xBEEF;
    Holder a, b;
    a.m_nValue = 0x11;
    b.m_nValue = 0x22;
    a.m_pLeaf = b.m_pLeaf = &leaf;
    const std::string bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << static_cast<CObject*>(nullptr); });
    EXPECT_EQ(bytes, kHoldersSharingLeaf);
    EXPECT_EQ(ZQ::test::ReadFixture("afx/holders_sharing_leaf.bin"), kHoldersSharingLeaf);
}

TEST(CArchive_Objects, LoadsFixtureFromFileWithSharedObjectOnce)
{
    CFile file(platform::FromHostPath(kFixture).c_str(), CFile::modeRead | CFile::shareDenyWrite);
    // Declared outside the archive's scope, because the loaded objects belong to the caller and
    // must outlive the archive.
    Loaded l;
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.m_strFileName, file.GetFilePath());
        Holder* a = nullptr;
        Holder* b = nullptr;
        // Starts as a non-null value, so the later null check proves that the load wrote the
        // pointer. It must not be dereferenced.
        CObject* c = reinterpret_cast<CObject*>(1);
        ar >> a >> b >> c;
        l = {a, b, c};
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->m_nValue, 0x11);
        EXPECT_EQ(b->m_nValue, 0x22);
        ASSERT_NE(a->m_pLeaf, nullptr);
        EXPECT_EQ(a->m_pLeaf, b->m_pLeaf);
        EXPECT_EQ(a->m_pLeaf->m_wData, 0xBEEF);
        EXPECT_EQ(c, nullptr);
        EXPECT_TRUE(ar.IsBufferEmpty());
    }
    // Two holders and one leaf: the shared leaf was created once, and closing the archive deleted
    // none of them.
    EXPECT_EQ(LiveCount::Of(), 3);
    DeleteLoaded(l);
    EXPECT_EQ(LiveCount::Of(), 0);
}

// Tries each length from 0 to 37 of the 38 bytes. With 30 bytes, for example, A and its leaf are
// complete, but B has been created and its value is missing. Then l.a is set and l.b is still
// null, so B can be freed only on the loading side. The live count reaches zero only if that
// happens and DeleteLoaded frees the rest.
TEST(CArchive_Objects, EveryTruncationFailsWithEndOfFileAndLeaksNothing)
{
    for (std::size_t n = 0; n < kHoldersSharingLeaf.size(); ++n) {
        Loaded l;
        const int cause = ArchiveFailure([&] { LoadBytes(kHoldersSharingLeaf.substr(0, n), [&](CArchive& ar) { LoadThree(ar, l); }); });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << n << " bytes";
        DeleteLoaded(l);
        EXPECT_EQ(LiveCount::Of(), 0) << n << " bytes";
    }
}

namespace {
struct CorruptCase {
    const char* name;
    std::size_t offset;  // of the bytes to replace
    // May be longer than the bytes left in the sample, in which case the sample grows.
    std::string replacement;
    int cause;
};

// The offsets point into kHoldersSharingLeaf: 2 is the schema of Holder, 16 the tag that starts
// A's leaf, 22 the name "Leaf", 28 the class tag of B and 34 B's reference to its leaf. Indexes 1
// and 3 are classes, 2, 4 and 5 objects. So 0x0003 at 34 names a class where an object is due, and
// 0x8002 at 28 names object A where a class is due. If the sample's layout changes, these offsets
// must change with it.
const CorruptCase kCorruptCases[] = {
    {"UnknownClassName", 22, "Lead", CArchiveException::badClass},
    {"NameWithNullCharacter", 22, std::string("Le\0f", 4), CArchiveException::badClass},
    {"SchemaOfNonVersionableClassDiffers", 2, Bytes({0x03, 0x00}), CArchiveException::badSchema},
    {"ObjectIndexNotYetRead", 34, Bytes({0x09, 0x00}), CArchiveException::badIndex},
    {"ObjectReferenceToAClass", 34, Bytes({0x03, 0x00}), CArchiveException::badIndex},
    {"ClassReferenceToAnObject", 28, Bytes({0x02, 0x80}), CArchiveException::badIndex},
    {"ClassIndexZero", 28, Bytes({0x00, 0x80}), CArchiveException::badIndex},
    {"BigObjectIndexNotYetRead", 34, Bytes({0xFF, 0x7F, 0x00, 0x10, 0x00, 0x00}), CArchiveException::badIndex},
    {"HolderWhereHolderExpectsItsLeaf", 16, Bytes({0x01, 0x80}), CArchiveException::badClass},
};

class CArchive_Corrupt : public testing::TestWithParam<CorruptCase> {};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a raw
// dump of the struct, so it must stay in the namespace of CorruptCase.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

TEST_P(CArchive_Corrupt, FailsWithCauseAndLeaksNothing)
{
    const CorruptCase& c = GetParam();
    std::string bytes = kHoldersSharingLeaf;
    // The replace call clamps the count at the end of the string. The six bytes of
    // BigObjectIndexNotYetRead at offset 34 take the place of the last four, and the data grows
    // from 38 to 40 bytes.
    bytes.replace(c.offset, c.replacement.size(), c.replacement);
    Loaded l;
    EXPECT_EQ(ArchiveFailure([&] { LoadBytes(bytes, [&](CArchive& ar) { LoadThree(ar, l); }); }), c.cause);
    DeleteLoaded(l);
    EXPECT_EQ(LiveCount::Of(), 0);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Variants, CArchive_Corrupt, testing::ValuesIn(kCorruptCases),
                         [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(CArchive_Objects, ObjectOfAnotherClassThanRequestedFails)
{
    Loaded l;
    EXPECT_EQ(ArchiveFailure([&] {
                  LoadBytes(kHoldersSharingLeaf, [&](CArchive& ar) { LoadThree(ar, l, RUNTIME_CLASS(Leaf)); });
              }),
              CArchiveException::badClass);
    // The read threw before its result could be assigned, so the caller never sees the object of
    // the wrong class.
    EXPECT_EQ(l.a, nullptr);
    // A back reference is checked against the requested class too.
    const std::string backReferenceAsLeaf = kHoldersSharingLeaf.substr(0, 36) + Bytes({0x02, 0x00});
    // Cutting at 36 drops the final null reference, and the word 0x0002 put in its place refers
    // back to A, a Holder. The third read asks for a Leaf and so must throw. Its result can be
    // ignored, because that object is already held in l.a.
    EXPECT_EQ(ArchiveFailure([&] {
                  LoadBytes(backReferenceAsLeaf, [&](CArchive& ar) {
                      l.a = ar.ReadObject(nullptr);
                      l.b = ar.ReadObject(nullptr);
                      ar.ReadObject(RUNTIME_CLASS(Leaf));
                  });
              }),
              CArchiveException::badClass);
    DeleteLoaded(l);
    EXPECT_EQ(LiveCount::Of(), 0);
}

// The class is index 1, r1 is 2 and r2 is 3. The bytes after the name are 0x8001, a new object of
// class 1 (r2), and 0x0002, its reference back to r1. That reference is met while r1 is still
// being serialized, so r1 needs its index before its Serialize runs. Otherwise storing would never
// end, and loading would find index 2 unknown.
TEST(CArchive_Objects, CycleIsEnteredBeforeSerializeRuns)
{
    Ring r1, r2;
    r1.m_pNext = &r2;
    r2.m_pNext = &r1;
    const std::string bytes = StoreBytes([&](CArchive& ar) { ar << &r1; });
    const std::string expected = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00}) + "Ring" + Bytes({0x01, 0x80, 0x02, 0x00});
    EXPECT_EQ(bytes, expected);

    Ring* loaded = nullptr;
    // Four bytes are still unread when Close is called, and the archive must let go of its file
    // all the same.
    LoadBytes(bytes + "tail", [&](CArchive& ar) {
        ar >> loaded;
        ar.Close();
        EXPECT_EQ(ar.GetFile(), nullptr);
    });
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->m_pNext, nullptr);
    EXPECT_EQ(loaded->m_pNext->m_pNext, loaded);
    // The second object is reachable only through the first, so it has to be deleted before it.
    delete loaded->m_pNext;
    delete loaded;
}

TEST(CArchive_Objects, ClosingALoadGivesBackWhatWasReadAhead)
{
    // The archive reads ahead of what the caller asks for: after one WORD its buffer still holds
    // data. Closing moves the file back to offset 2, the first byte not consumed, so other code
    // can go on reading there. The length is passed explicitly because the data contains zero
    // bytes.
    CMemFile file;
    file.Write("\x01\x00\x02\x00tail", 8);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        WORD w = 0;
        ar >> w;
        EXPECT_EQ(w, 1);
        EXPECT_FALSE(ar.IsBufferEmpty());
    }
    EXPECT_EQ(file.GetPosition(), 2u);
}

TEST(CArchive_Schema, VersionableClassReadsOlderSchemaAndReportsIt)
{
    Versioned v;
    v.m_byPayload = 7;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << &v; }),
              Bytes({0xFF, 0xFF, 0x13, 0x00, 0x09, 0x00}) + "Versioned" + Bytes({0x07}));

    // Only the first object carries the class record with schema 0x12. The second starts with
    // 0x8001, a reference to class 1, and has no schema of its own, so the archive must remember
    // the one stored with the class. The payloads are 5 and 6.
    const std::string older =
        Bytes({0xFF, 0xFF, 0x12, 0x00, 0x09, 0x00}) + "Versioned" + Bytes({0x05, 0x01, 0x80, 0x06});
    Versioned* first = nullptr;
    Versioned* second = nullptr;
    LoadBytes(older, [&](CArchive& ar) { ar >> first >> second; });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_nSchemaSeen, 0x12u);
    EXPECT_EQ(first->m_nSchemaSeenAgain, static_cast<UINT>(-1));
    EXPECT_EQ(second->m_nSchemaSeen, 0x12u);  // the stored schema holds for every object of the class
    EXPECT_EQ(first->m_byPayload, 5);
    EXPECT_EQ(second->m_byPayload, 6);
    delete first;
    delete second;

    Versioned* current = nullptr;
    LoadBytes(Bytes({0xFF, 0xFF, 0x13, 0x00, 0x09, 0x00}) + "Versioned" + Bytes({0x01}), [&](CArchive& ar) { ar >> current; });
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->m_nSchemaSeen, 0x13u);
    delete current;
}

TEST(CArchive_Objects, BigIndexesUseTheEscapeAndRoundTrip)
{
    constexpr int kLeaves = 40000;  // past the 0x7FFF indexes a WORD can name
    // The Leaf class takes index 1, so leaves[i] gets index i + 2. The last leaf, at position
    // 39999, is 40001 (0x9C41), and position 0x7FFD gives 0x7FFF.
    std::vector<Leaf> leaves(kLeaves);
    Holder h1, h2;
    h1.m_nValue = 7;
    h1.m_pLeaf = &leaves.back();  // index 40001
    h2.m_nValue = 8;
    h2.m_pLeaf = &leaves.front();  // index 2
    const std::string bytes = StoreBytes([&](CArchive& ar) {
        for (const Leaf& leaf : leaves)
            ar << &leaf;
        ar << &h1 << &h2 << &leaves[0x7FFD];  // index 0x7FFF: the first that needs the escape
    });
    // The word 0x7FFF announces a four-byte index, so index 0x7FFF itself cannot be written as a
    // plain word. In the long form a class is marked by the top bit of the four bytes: class 40002
    // is 0x80009C42, stored as 42 9C 00 80. Small indexes keep the short form even this late in
    // the archive, as the reference to object 2 shows.
    const std::string tail = Bytes({0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}) + "Holder" +  // class 40002, h1 = 40003
                             Bytes({0x07, 0x00, 0x00, 0x00,                            // h1.m_nValue
                                    0xFF, 0x7F, 0x41, 0x9C, 0x00, 0x00,                // object 40001
                                    0xFF, 0x7F, 0x42, 0x9C, 0x00, 0x80,                // class 40002: h2 = 40004
                                    0x08, 0x00, 0x00, 0x00,                            // h2.m_nValue
                                    0x02, 0x00,                                        // object 2
                                    0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00});              // object 0x7FFF
    // Guards the subtraction below: the sizes are unsigned, so with too few bytes it would wrap to
    // a huge offset and substr would throw.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    std::vector<CObject*> loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        for (int i = 0; i < kLeaves + 3; ++i)
            loaded.push_back(ar.ReadObject(nullptr));
    });
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(kLeaves + 3));
    auto* l1 = dynamic_cast<Holder*>(loaded[kLeaves]);
    auto* l2 = dynamic_cast<Holder*>(loaded[kLeaves + 1]);
    ASSERT_TRUE(l1 && l2);
    EXPECT_EQ(l1->m_pLeaf, loaded[kLeaves - 1]);
    EXPECT_EQ(l2->m_pLeaf, loaded[0]);
    EXPECT_EQ(loaded[kLeaves + 2], loaded[0x7FFD]);
    // Stops before the last element, which is a back reference to the object at 0x7FFD; deleting
    // it too would free that leaf twice.
    for (int i = 0; i < kLeaves + 2; ++i)
        delete loaded[static_cast<std::size_t>(i)];
    EXPECT_EQ(LiveCount::Of(), kLeaves + 2);  // the stored objects still live
}

TEST(CArchive_Objects, ClassReferencesAndMappedObjects)
{
    Leaf external;
    Holder h;
    h.m_pLeaf = &external;
    // MapObject gives the leaf an index but writes nothing, so the bytes start with the class
    // record of Holder and the Leaf class never appears. The holder is then 0x8002 (class 2), four
    // bytes of value and the word 0x0001 for the mapped leaf.
    const std::string bytes = StoreBytes([&](CArchive& ar) {
        ar.MapObject(&external);                  // index 1
        ar.SerializeClass(RUNTIME_CLASS(Holder));  // class 2
        ar << &h;                                  // class 2 again, h = 3, its leaf is object 1
    });
    EXPECT_EQ(bytes, Bytes({0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}) + "Holder" +
                         Bytes({0x02, 0x80, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}));
    Holder* loaded = nullptr;
    // Loading has to repeat the MapObject and SerializeClass calls in the order used for storing.
    // Otherwise the indexes shift and the reference to object 1 no longer means the external leaf.
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(&external);
        ar.SerializeClass(RUNTIME_CLASS(Holder));
        EXPECT_EQ(ar.GetObjectSchema(), 2u);
        ar >> loaded;
    });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_pLeaf, &external);
    // The leaf is a local of the test and not the holder's, so the holder alone is deleted.
    delete loaded;
    EXPECT_EQ(ArchiveFailure([&] {
                  LoadBytes(Bytes({0x00, 0x00}), [](CArchive& ar) { ar.ReadClass(); });  // an object tag
              }),
              CArchiveException::badIndex);
}

TEST(CArchive_Values, LittleEndianBytesOfEveryType)
{
    // LONG -2 takes four bytes, FE FF FF FF, and short -2 takes two. A count below 0xFFFF is one
    // word. The word 0xFFFF announces a four-byte count, so the count 0xFFFF itself needs the long
    // form too: FF FF, then FF FF 00 00.
    const std::string expected = Bytes({0x12, 0x41, 0x01, 0x00, 0x34, 0x12, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
                                        0x04, 0x03, 0x02, 0x01, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                                        0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x45, 0x23,
                                        0x01, 0x00});
    const std::string bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE{0x12} << 'A' << true << false << WORD{0x1234} << short{-2} << LONG{-2} << 0x01020304
           << 0x12345678u << 1.0f << 1.0 << LONGLONG{-1} << ULONGLONG{0x0102030405060708};
        ar.WriteCount(5);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345);
    });
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        BYTE by;
        char ch;
        bool t, f;
        WORD w;
        short s;
        LONG l;
        int i;
        UINT u;
        float fl;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        ar >> by >> ch >> t >> f >> w >> s >> l >> i >> u >> fl >> d >> ll >> ull;
        EXPECT_EQ(by, 0x12);
        EXPECT_EQ(ch, 'A');
        EXPECT_TRUE(t);
        EXPECT_FALSE(f);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(i, 0x01020304);
        EXPECT_EQ(u, 0x12345678u);
        EXPECT_EQ(fl, 1.0f);
        EXPECT_EQ(d, 1.0);
        EXPECT_EQ(ll, -1);
        EXPECT_EQ(ull, 0x0102030405060708u);
        EXPECT_EQ(ar.ReadCount(), 5u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345u);
        // One more read has to fail, which shows that the reads above consumed exactly the bytes
        // that were stored.
        EXPECT_EQ(ArchiveFailure([&] { ar >> by; }), CArchiveException::endOfFile);
    });
}

// Storing into a loading archive reports readOnly, and loading from a storing one reports
// writeOnly.
TEST(CArchive_Values, WrongDirectionFails)
{
    EXPECT_EQ(ArchiveFailure([] { LoadBytes("x", [](CArchive& ar) { ar << BYTE{1}; }); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveFailure([] {
                  StoreBytes([](CArchive& ar) {
                      BYTE b;
                      ar >> b;
                  });
              }),
              CArchiveException::writeOnly);
}

TEST(CArchive_Strings, LengthPrefixForms)
{
    // Up to 254 the length is one byte. From 255 on, FF is followed by a word, and from 65534 on,
    // FF FF FF is followed by four bytes. The word form ends at 65533 because 65534 would give FF
    // FE FF, the mark of a wide string. For 70000, which is 0x11170, the four bytes are 70 11 01
    // 00.
    const struct {
        int length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        const CString text('s', c.length);
        const std::string bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + static_cast<std::size_t>(c.length)) << c.length;
        // Filled beforehand, so the case of length 0 shows that loading an empty string replaces
        // the old text.
        CString back("old");
        LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(CArchive_Strings, WideStringsLoadAsUtf8)
{
    // After the mark FF FE FF comes an ordinary length prefix that counts 16-bit units, not bytes;
    // the fourth case uses its longer form for a length of 1. The units D83D DE00 are a surrogate
    // pair for U+1F600 and become four UTF-8 bytes. A surrogate without its partner becomes the
    // replacement character U+FFFD.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {Bytes({0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0xE9, 0x00, 0xAC, 0x20}), "a\xC3\xA9\xE2\x82\xAC"},
        {Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},
        {Bytes({0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xD8}), "\xEF\xBF\xBD"},  // a lone surrogate
        {Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0x41, 0x00}), "A"},
        {Bytes({0xFF, 0xFE, 0xFF, 0x00}), ""},
    };
    for (const auto& c : cases) {
        CString s;
        LoadBytes(c.bytes, [&](CArchive& ar) { ar >> s; });
        EXPECT_STREQ(s, c.text);
    }
}

TEST(CArchive_Strings, CorruptLengthsFailWithoutReadingPastTheData)
{
    // The cases are a short string with two of its five characters, a huge length with one byte
    // behind it, a wide string with one of its three units, and a length word cut in half. Each
    // has to end as endOfFile.
    const std::string cases[] = {
        Bytes({0x05, 'a', 'b'}),
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),  // claims two gigabytes
        Bytes({0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00}),
        Bytes({0xFF, 0x10}),
    };
    for (const std::string& bytes : cases) {
        CString s;
        EXPECT_EQ(ArchiveFailure([&] { LoadBytes(bytes, [&](CArchive& ar) { ar >> s; }); }),
                  CArchiveException::endOfFile);
    }
}

TEST(CArchive_Strings, LinesOfText)
{
    // WriteString stores just the characters, with neither a length nor a terminator, so the line
    // breaks in the text are the only separators.
    const std::string bytes = StoreBytes([](CArchive& ar) {
        ar.WriteString("one\r\n");
        ar.WriteString("two\nthree");
    });
    EXPECT_EQ(bytes, "one\r\ntwo\nthree");
    LoadBytes(bytes, [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(line, "one");
        char buf[8];
        EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "two");
        // The last line has no line break and still counts as a line. Only the next call, with
        // nothing left to read, reports the end, as FALSE or as a null pointer depending on the
        // overload.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(line, "three");
        EXPECT_FALSE(ar.ReadString(line));
        EXPECT_EQ(ar.ReadString(buf, sizeof buf), nullptr);
    });
}

TEST(CArchive_Values, DestructorClosesUnlessToldNotToFlush)
{
    // The LONG is still in the archive's buffer when the archive goes out of scope. With
    // bNoFlushOnDelete it is dropped and the file stays empty; without the flag the destructor
    // writes its four bytes.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << LONG{1};
    }
    EXPECT_EQ(file.GetLength(), 0u);
    {
        CArchive ar(&file, CArchive::store);
        ar << LONG{1};
    }
    EXPECT_EQ(file.GetLength(), 4u);
}
