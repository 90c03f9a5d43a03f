// The record set's archive form, checked byte for byte against fixtures written by hand from the format, and
// corrupt streams refused whole.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/scene/RecordSet.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"
#include "tests/geometry2d/scene/RecordSetTestSupport.h"

namespace ZQ::test {
namespace {

std::string Fixture(const std::string& name) { return FixtureText("scene/" + name); }

// The fixture's record set: (double "x", short "n"), records (1.5, -1) and (-2, 7).
RecordSetPtr FixtureSet()
{
    RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeShort}, 2);
    set->SetFieldDescription(0, "x");
    set->SetFieldDescription(1, "n");
    set->SetDoubleAt(0, 0, 1.5);
    set->SetLongAt(0, 1, -1);
    set->SetDoubleAt(1, 0, -2.0);
    set->SetLongAt(1, 1, 7);
    return set;
}

// Stores the set as an object, so the stream begins with its class tag. Calling Serialize
// directly, as the last test does, leaves the tag out.
std::string Store(const RecordSet& set)
{
    return StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&set); });
}

// Reads a record set object; the archive failure's cause, or -1 when it loaded.
int Load(const std::string& bytes, RecordSetPtr& set)
{
    // Starts as null and is handed to set even after a failure, so a refused stream also clears
    // whatever set held before.
    RecordSet* pSet = nullptr;
    const int nCause = LoadBytes(bytes, [&](CArchive& ar) { ar >> pSet; });
    set.reset(pSet);
    return nCause;
}

class RecordSetArchive : public ::testing::Test {
protected:
    // The library's classes are found by name once the program has it in its chain.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(RecordSetArchive, StoresTheClassTagFieldTableAndRawRecords)
{
    const std::string expected = Fixture("RecordSet.bin");
    // 15 bytes of class tag, 2 of field count, 2 x 14 of field table, 4 of record count and 2 x 10
    // of records make 69.
    ASSERT_EQ(expected.size(), 69u);
    EXPECT_EQ(Store(*FixtureSet()), expected);
}

TEST_F(RecordSetArchive, LoadsTheFixture)
{
    RecordSetPtr set;
    ASSERT_EQ(Load(Fixture("RecordSet.bin"), set), -1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRefCount(), 1u) << "the reader holds the one reference";
    ASSERT_EQ(set->GetRecordSize(), 2);
    EXPECT_EQ(set->GetFieldDescription(0), "x");
    // The short follows the 8 bytes of the double directly. Records are packed to 8 + 2 = 10
    // bytes, without padding.
    EXPECT_EQ(set->GetFieldInfo(1)->m_nOffset, 8u);
    EXPECT_EQ(set->GetFieldType(1), FieldInfo::eShort);
    ASSERT_EQ(set->GetRecordCount(), 2u);
    EXPECT_EQ(set->GetDoubleAt(0, 0), 1.5);
    EXPECT_EQ(set->GetLongAt(0, 1), -1);
    EXPECT_EQ(set->GetDoubleAt(1, 0), -2.0);
    EXPECT_EQ(set->GetLongAt(1, 1), 7);
    EXPECT_EQ(Store(*set), Fixture("RecordSet.bin"));
}

TEST_F(RecordSetArchive, ByReferencePointersDoNotSurviveTheArchive)
{
    const std::string stored = Fixture("RecordSet_byref.bin");
    RecordSetPtr set;
    ASSERT_EQ(Load(stored, set), -1);
    ASSERT_EQ(set->GetRecordCount(), 1u);
    CString text;
    EXPECT_EQ(set->GetStringAt(0, 0, text), DataSet::eErrorNone);
    EXPECT_EQ(text, "abc");
    // A stored address means nothing in another process, so loading has to clear the slot instead
    // of keeping it.
    EXPECT_EQ(set->GetRecord(0, 1), nullptr) << "the stored pointer is not followed";
    EXPECT_EQ(set->GetDoubleAt(0, 1), DataSet::kNoDouble);
    std::string expected = stored;
    // The last 8 bytes are the pointer slot of the single record. Storing the loaded set writes
    // zeros there, and everything before it is unchanged.
    std::memset(expected.data() + expected.size() - 8, 0, 8);
    EXPECT_EQ(Store(*set), expected);
}

TEST_F(RecordSetArchive, OtherSchemasAndEmptySetsLoad)
{
    std::string schema18 = Fixture("RecordSet.bin");
    // The tag starts with two marker bytes, followed by the schema number, so this changes the
    // schema's low byte to 18.
    schema18[2] = 0x12;
    RecordSetPtr set;
    EXPECT_EQ(Load(schema18, set), -1) << "the schema is not examined";
    EXPECT_EQ(set->GetRecordCount(), 2u);

    const RecordSetPtr empty = MakeRecordSet({});
    const std::string bytes = Store(*empty);
    // The class tag fills the first 15 bytes. The length 6 has to be given, as a string built from
    // the bare literal would stop at its first zero.
    EXPECT_EQ(bytes.substr(15), std::string("\0\0\0\0\0\0", 6)) << "no fields, no records";
    EXPECT_EQ(Load(bytes, set), -1);
    EXPECT_EQ(set->GetRecordSize(), 0);

    // Records without fields (what deleting every field leaves) carry no bytes.
    const RecordSetPtr fieldless = MakeRecordSet({eDataTypeLong}, 3);
    fieldless->DeleteField(0);
    ASSERT_EQ(Load(Store(*fieldless), set), -1);
    EXPECT_EQ(set->GetRecordCount(), 3u);
}

// Offsets into the fixture RecordSet.bin.
constexpr std::size_t kFieldCount = 15;
constexpr std::size_t kField0Offset = 18;
// Each field's entry takes 14 bytes in this fixture, so this is kField0Offset + 14.
constexpr std::size_t kField1Offset = 32;
constexpr std::size_t kField1RefFlag = 36;
constexpr std::size_t kField1Size = 41;
constexpr std::size_t kRecordCount = 45;

// Overwrites bytes of the fixture from nAt on and then cuts the result to nKeep bytes. The patch
// must fit within the fixture's 69 bytes, because the string is not extended.
std::string Patched(std::size_t nAt, std::initializer_list<unsigned char> bytes, std::size_t nKeep = std::string::npos)
{
    std::string s = Fixture("RecordSet.bin");
    std::size_t i = nAt;
    for (const unsigned char b : bytes)
        s[i++] = static_cast<char>(b);
    return s.substr(0, nKeep);
}

TEST_F(RecordSetArchive, CorruptStreamsAreRefusedWhole)
{
    struct Case {
        const char* name;
        std::string bytes;
        int cause;
    };
    // Numbers are stored low byte first. A short at 9 ends at 11 and a double at 4 ends at 12,
    // both past the 10-byte record. Three records need 30 bytes where 20 follow. The field count
    // 0x8000 is 32768, one more than a signed 16-bit number holds. The fieldless case claims 65537
    // records, which take no bytes, so the stream's length cannot bound them and a separate limit
    // must.
    const Case cases[] = {
        {"field beyond the record", Patched(kField1Offset, {9}), CArchiveException::genericException},
        {"double reaching beyond the record", Patched(kField0Offset, {4}), CArchiveException::genericException},
        {"string reaching beyond the record", Patched(kField1Offset - 1, {5, 9, 0, 0, 0, 0, 0, 0, 0, 0, 3}),
         CArchiveException::genericException},
        {"pointer slot beyond the record", Patched(kField1RefFlag, {1, 8}), CArchiveException::genericException},
        {"field count beyond a signed 16-bit number", Patched(kFieldCount, {0x00, 0x80}),
         CArchiveException::genericException},
        {"more records than the stream holds", Patched(kRecordCount, {3}), CArchiveException::endOfFile},
        {"a record count no stream holds", Patched(kRecordCount, {0xFF, 0xFF, 0xFF, 0xFF}),
         CArchiveException::endOfFile},
        {"records cut short", Patched(0, {}, 68), CArchiveException::endOfFile},
        {"field table cut short", Patched(0, {}, kField1Size), CArchiveException::endOfFile},
        {"fieldless records beyond the limit",
         Patched(kFieldCount, {0, 0, 0x01, 0x00, 0x01, 0x00}, kFieldCount + 6), CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        RecordSetPtr set;
        EXPECT_EQ(Load(c.bytes, set), c.cause) << c.name;
        EXPECT_EQ(set, nullptr) << c.name;
    }
    // Every cut of a good stream fails cleanly.
    const std::string good = Fixture("RecordSet.bin");
    // Runs from the empty stream to 68 bytes, one short of the whole, so each boundary between
    // parts of the format is cut once.
    for (std::size_t n = 0; n < good.size(); ++n) {
        RecordSetPtr set;
        EXPECT_NE(Load(good.substr(0, n), set), -1) << "cut at " << n;
    }
}

TEST_F(RecordSetArchive, AFailedLoadLeavesTheSetAsItWas)
{
    const RecordSetPtr set = FixtureSet();
    // The stream of a set with a string field, its records cut short.
    const RecordSetPtr other = MakeRecordSet({eDataTypeString}, 1);
    std::string bytes = StoreBytes([&](CArchive& ar) { other->Serialize(ar); });
    // With one byte gone the field table still reads completely and the failure comes in the
    // records. The set may therefore take over nothing, not even the new table, until the records
    // have been read too.
    bytes.pop_back();
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { set->Serialize(ar); }), CArchiveException::endOfFile);
    EXPECT_EQ(Store(*set), Fixture("RecordSet.bin"));
}

}  // namespace
}  // namespace ZQ::test
