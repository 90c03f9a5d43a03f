// The field table and the typed values of records, through a record set (a data set that owns its records).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry2d/scene/DataSet.h"
#include "tests/geometry2d/scene/RecordSetTestSupport.h"

namespace ZQ::test {
namespace {

// One expected row of the field table; offset and size are in bytes.
struct Layout {
    FieldInfo::EType type;
    DWORD offset;
    UINT size;
};

// Compares the field count first, as the loop would otherwise ask for fields that do not exist.
// The ASSERT leaves this helper only, so the calling test goes on after a failure here.
void ExpectLayout(const DataSet& set, std::initializer_list<Layout> expected)
{
    ASSERT_EQ(set.GetRecordSize(), static_cast<short>(expected.size()));
    int i = 0;
    for (const Layout& e : expected) {
        const FieldInfo* pField = set.GetFieldInfo(i);
        EXPECT_EQ(pField->m_eType, e.type) << "field " << i;
        EXPECT_EQ(pField->m_nOffset, e.offset) << "field " << i;
        EXPECT_EQ(pField->GetSize(), e.size) << "field " << i;
        ++i;
    }
}

// Starts from a marker text and drops the error code, so a failed read shows up as "unchanged" and
// can be told from an empty field.
CString Text(const DataSet& set, unsigned nRecord, int i)
{
    CString text("unchanged");
    set.GetStringAt(nRecord, i, text);
    return text;
}

TEST(DataSet, RecordLengthAndDefaultPlacesFollowTheSizes)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeShort, eDataTypeString});
    // Fields are packed without alignment gaps: 8 + 2 + 40 = 50. GetRecordLength counts bytes,
    // while GetRecordSize counts fields.
    EXPECT_EQ(set->GetRecordLength(), 50u);
    EXPECT_EQ(set->GetValueTableFieldOffset(2), 10u);
    // An index past the last field answers the record length, the place just behind the last
    // field.
    EXPECT_EQ(set->GetValueTableFieldOffset(9), 50u);
    ExpectLayout(*set, {{FieldInfo::eDouble, 0, 8}, {FieldInfo::eShort, 8, 2}, {FieldInfo::eString, 10, 40}});
    const DataSet defaults(3);
    EXPECT_EQ(defaults.GetRecordLength(), 24u) << "three default fields are doubles";
}

TEST(DataSet, InsertedFieldMovesTheLaterOnesWithTheirValues)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeLong}, 2);
    set->SetFieldDescription(0, "width");
    set->SetFieldDescription(1, "count");
    // The values go into the second record, so the move has to work beyond record 0 too.
    ASSERT_EQ(set->SetLongAt(1, 1, 123456), S_OK);
    ASSERT_EQ(set->SetDoubleAt(1, 0, 2.5), S_OK);

    // The record grows from 12 to 52 bytes and the long moves from offset 8 to 48; its value and
    // description must follow it to index 2.
    ASSERT_EQ(set->InsertField(1, eDataTypeString), S_OK);
    ExpectLayout(*set, {{FieldInfo::eDouble, 0, 8}, {FieldInfo::eString, 8, 40}, {FieldInfo::eLong, 48, 4}});
    EXPECT_EQ(set->GetLongAt(1, 2), 123456);
    EXPECT_EQ(set->GetDoubleAt(1, 0), 2.5);
    EXPECT_EQ(Text(*set, 1, 1), "") << "the new field is empty";
    EXPECT_EQ(set->GetFieldDescription(0), "width") << "descriptions survive the new table";
    EXPECT_EQ(set->GetFieldDescription(1), "");
    EXPECT_EQ(set->GetFieldDescription(2), "count");
}

TEST(DataSet, DeletedFieldTakesItsBytesAndTheLaterOnesMoveDown)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeLong, eDataTypeShort}, 1);
    set->SetFieldDescription(2, "small");
    // Negative values in a 4-byte and a 2-byte field show that both widths move whole, sign
    // included.
    set->SetLongAt(0, 1, -7);
    set->SetLongAt(0, 2, -3);
    ASSERT_EQ(set->DeleteField(0), S_OK);
    ExpectLayout(*set, {{FieldInfo::eLong, 0, 4}, {FieldInfo::eShort, 4, 2}});
    EXPECT_EQ(set->GetRecordLength(), 6u);
    EXPECT_EQ(set->GetLongAt(0, 0), -7);
    EXPECT_EQ(set->GetLongAt(0, 1), -3);
    EXPECT_EQ(set->GetFieldDescription(1), "small");
    // Deleting from the back keeps index 0 valid for the last call. Once the table is empty the
    // answer is E_UNEXPECTED, not the DISP_E_BADINDEX given for a wrong index in a table with
    // fields.
    ASSERT_EQ(set->DeleteField(1), S_OK);
    ASSERT_EQ(set->DeleteField(0), S_OK);
    EXPECT_EQ(set->GetRecordSize(), 0);
    EXPECT_EQ(set->DeleteField(0), E_UNEXPECTED) << "no fields left";
}

TEST(DataSet, ResizedStringFieldMovesTheLaterFields)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeString, eDataTypeLong}, 1);
    set->SetStringAt(0, 0, "abc");
    set->SetLongAt(0, 1, 42);
    ASSERT_EQ(set->SetFieldSize(0, 60), S_OK);
    ExpectLayout(*set, {{FieldInfo::eString, 0, 60}, {FieldInfo::eLong, 60, 4}});
    // 59 characters and the terminator fill the 60 bytes exactly, the longest text that fits; one
    // byte more would run into the long at offset 60.
    const std::string longText(59, 'z');
    EXPECT_EQ(set->SetStringAt(0, 0, longText.c_str()), S_OK);
    EXPECT_EQ(Text(*set, 0, 0), longText.c_str());
    EXPECT_EQ(set->GetLongAt(0, 1), 42) << "the long text stays within its field";
    // The two bytes left hold "zz" with no terminator between them and the long, so the reader has
    // to stop at the field size.
    ASSERT_EQ(set->SetFieldSize(0, 2), S_OK);
    EXPECT_EQ(Text(*set, 0, 0), "zz") << "a cut field reads at most its size";
    EXPECT_EQ(set->GetLongAt(0, 1), 42);
}

TEST(DataSet, RecordSizeKeepsTheFirstFieldsAndTheirDescriptions)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeLong, eDataTypeShort}, 1);
    set->SetFieldDescription(0, "id");
    set->SetLongAt(0, 0, 5);
    // A field added this way is a default double at offset 0. Unlike InsertField, this does not
    // place it behind the others, so it shares bytes with field 0.
    set->SetRecordSize(3);
    ExpectLayout(*set, {{FieldInfo::eLong, 0, 4}, {FieldInfo::eShort, 4, 2}, {FieldInfo::eDouble, 0, 8}});
    EXPECT_EQ(set->GetFieldDescription(0), "id");
    EXPECT_EQ(set->GetLongAt(0, 0), 5);
    set->SetRecordSize(1);
    EXPECT_EQ(set->GetRecordLength(), 4u);
    EXPECT_EQ(set->GetLongAt(0, 0), 5);
    // A negative count is taken as zero fields.
    set->SetRecordSize(-2);
    EXPECT_EQ(set->GetRecordSize(), 0);
}

// Values by field type: what a writer answers and what the reader gives back.
TEST(DataSet, TypedValuesByFieldType)
{
    const RecordSetPtr set = MakeRecordSet(
        {eDataTypeDouble, eDataTypeSingle, eDataTypeLong, eDataTypeShort, eDataTypeString, eDataTypeNULL}, 1);
    // Four bytes leave room for three characters and the terminator, so the ten-character text
    // below must be cut.
    set->SetFieldSize(4, 4);
    struct Case {
        const char* name;
        int field;
        // The expected answer of each writer. A writer takes the fields of its own kind,
        // SetDoubleAt the double and the single, SetLongAt the long and the short; another type is
        // refused, not converted.
        HRESULT setDouble, setLong, setString;
    };
    const Case cases[] = {
        {"double", 0, S_OK, DISP_E_PARAMNOTOPTIONAL, DISP_E_PARAMNOTOPTIONAL},
        {"single", 1, S_OK, DISP_E_PARAMNOTOPTIONAL, DISP_E_PARAMNOTOPTIONAL},
        {"long", 2, DISP_E_PARAMNOTOPTIONAL, S_OK, DISP_E_PARAMNOTOPTIONAL},
        {"short", 3, DISP_E_PARAMNOTOPTIONAL, S_OK, DISP_E_PARAMNOTOPTIONAL},
        {"string", 4, DISP_E_PARAMNOTOPTIONAL, DISP_E_PARAMNOTOPTIONAL, S_OK},
        {"none", 5, DISP_E_PARAMNOTOPTIONAL, DISP_E_PARAMNOTOPTIONAL, DISP_E_PARAMNOTOPTIONAL},
        {"field beyond the table", 6, DISP_E_BADINDEX, DISP_E_BADINDEX, DISP_E_BADINDEX},
        {"negative field", -1, DISP_E_BADINDEX, DISP_E_BADINDEX, DISP_E_BADINDEX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set->SetDoubleAt(0, c.field, 0.1), c.setDouble) << c.name;
        EXPECT_EQ(set->SetLongAt(0, c.field, -1), c.setLong) << c.name;
        EXPECT_EQ(set->SetStringAt(0, c.field, "0123456789"), c.setString) << c.name;
        // The set has one record, so record 1 is out of range. That is reported ahead of a type
        // mismatch: the long field also answers DISP_E_BADINDEX here.
        EXPECT_EQ(set->SetDoubleAt(1, c.field, 0.1), DISP_E_BADINDEX) << c.name << ": record beyond the set";
    }
    EXPECT_EQ(set->GetDoubleAt(0, 0), 0.1);
    // 0.1 has no exact binary form, so the value read back is the float nearest to it, widened,
    // and differs from the double 0.1.
    EXPECT_EQ(set->GetDoubleAt(0, 1), static_cast<double>(0.1f)) << "a single is narrowed";
    EXPECT_EQ(set->GetLongAt(0, 2), -1);
    EXPECT_EQ(set->GetLongAt(0, 3), -1) << "a short is signed";
    EXPECT_EQ(Text(*set, 0, 4), "012") << "cut to size - 1 and terminated";
    // The numeric readers return no error code: a wrong type or record yields a marker value, and
    // GetError tells the reason.
    EXPECT_EQ(set->GetDoubleAt(0, 2), DataSet::kNoDouble);
    EXPECT_EQ(set->GetLongAt(0, 0), DataSet::kNoLong);
    EXPECT_EQ(set->GetDoubleAt(1, 0), DataSet::kNoDouble);
    EXPECT_EQ(set->GetError(0, 0, FieldInfo::eString), DataSet::eErrorType);
    EXPECT_EQ(set->GetError(1, 0, FieldInfo::eDouble), DataSet::eErrorRecord);
    EXPECT_EQ(set->GetError(0, 9, FieldInfo::eDouble), DataSet::eErrorField);
    CString scratch;
    EXPECT_EQ(set->GetStringAt(0, 0, scratch), DataSet::eErrorType);
    EXPECT_EQ(Text(*set, 0, 0), "unchanged") << "an error leaves the text";
    // Zero is an accepted size, but then not even the terminator fits, so the write is refused.
    ASSERT_EQ(set->SetFieldSize(4, 0), S_OK);
    EXPECT_EQ(set->SetStringAt(0, 4, "a"), E_UNEXPECTED) << "a string without room";
}

TEST(DataSet, FieldsOutsideTheRecordAreNeverTouched)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeString}, 1);
    // The record is 8 + 40 = 48 bytes, so a double at 41 would end at 49; 40 is the last place
    // that fits. SetFieldInfo accepts the offset, and the bounds are checked when the value is
    // read or written.
    ASSERT_TRUE(set->SetFieldInfo(0, FieldInfo::eDouble, 41, "past the end"));
    EXPECT_EQ(set->SetDoubleAt(0, 0, 1.0), E_UNEXPECTED);
    EXPECT_EQ(set->GetDoubleAt(0, 0), DataSet::kNoDouble);
    // A 40-byte string at offset 10 would end at 50, beyond the 48 bytes.
    ASSERT_TRUE(set->SetFieldInfo(1, FieldInfo::eString, 10, ""));
    EXPECT_EQ(set->SetStringAt(0, 1, "x"), E_UNEXPECTED);
    CString scratch;
    EXPECT_EQ(set->GetStringAt(0, 1, scratch), DataSet::eErrorPlace);
    EXPECT_FALSE(set->SetFieldInfo(2, FieldInfo::eDouble, 0, ""));
}

TEST(DataSet, ByReferenceFieldsLiveInTheCallersBlock)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeString}, 1);
    // Field 0: a double at offset 16 of the referenced block, its pointer at offset 0 of the record; field 1: a
    // 40-byte text at offset 0 of the same block, its pointer at offset 8.
    ASSERT_TRUE(set->SetFieldInfoRef(0, FieldInfo::eDouble, 16, 0, "value"));
    ASSERT_TRUE(set->SetFieldInfoRef(1, FieldInfo::eString, 0, 8, "label"));
    // The record holds just the address of this block, so the block must outlive the accesses
    // below. The double takes its last eight bytes, 16 to 23.
    alignas(8) char block[24] = {};
    void* pBlock = block;
    auto* pRecord = static_cast<BYTE*>(set->GetRecordRef(0));
    // Stores the pointers at the record offsets given to SetFieldInfoRef, 0 and 8. Copying bytes
    // works for any alignment of the record.
    std::memcpy(pRecord, &pBlock, sizeof pBlock);
    std::memcpy(pRecord + 8, &pBlock, sizeof pBlock);

    EXPECT_EQ(set->SetDoubleAt(0, 0, 3.25), S_OK);
    double value = 0;
    // Reads the block directly, so the check does not rely on the getter resolving the reference
    // the same way as the setter.
    std::memcpy(&value, block + 16, sizeof value);
    EXPECT_EQ(value, 3.25);
    EXPECT_EQ(set->SetStringAt(0, 1, "tag"), S_OK);
    EXPECT_STREQ(block, "tag");
    EXPECT_EQ(Text(*set, 0, 1), "tag");
    void* pStillThere = nullptr;
    std::memcpy(&pStillThere, pRecord + 8, sizeof pStillThere);
    EXPECT_EQ(pStillThere, pBlock) << "the text goes to the block, not over the pointer";
    // Field 1 lies at offset 0 of the block, so its address equals that of the block.
    EXPECT_EQ(set->GetRecord(0, 1), pBlock);

    // Defaults clear the pointers in the record, not the data they led to: later reads find no
    // value, writes are refused, and the block keeps "tag".
    set->SetDefaults(0);
    EXPECT_EQ(set->GetRecord(0, 1), nullptr) << "a default by-reference field points nowhere";
    EXPECT_EQ(set->GetDoubleAt(0, 0), DataSet::kNoDouble);
    EXPECT_EQ(set->SetStringAt(0, 1, "x"), E_UNEXPECTED);
    EXPECT_STREQ(block, "tag");
}

TEST(DataSet, FieldTableErrors)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeString});
    int nSize = 0;
    EXPECT_EQ(set->InsertField(-1, eDataTypeLong), DISP_E_BADINDEX);
    // Inserting is allowed from 0 up to the field count. With two fields, 2 appends and 3 is out
    // of range.
    EXPECT_EQ(set->InsertField(3, eDataTypeLong), DISP_E_BADINDEX);
    // This succeeds and leaves three fields, which the index checks below rely on: 2 is now valid
    // and 3 is the first one beyond.
    EXPECT_EQ(set->InsertField(2, static_cast<EDataType>(9)), S_OK);
    EXPECT_EQ(set->GetFieldType(2), FieldInfo::eNone) << "an unknown type is none";
    EXPECT_EQ(set->GetFieldType(7), FieldInfo::eNone);
    EXPECT_EQ(set->DeleteField(3), DISP_E_BADINDEX);
    EXPECT_EQ(set->GetFieldSize(1, &nSize), S_OK);
    EXPECT_EQ(nSize, FieldInfo::kInsertedStringSize);
    // The size functions apply to string fields; the size of a double cannot be asked for or
    // changed here.
    EXPECT_EQ(set->GetFieldSize(0, &nSize), DISP_E_PARAMNOTOPTIONAL) << "not a string";
    EXPECT_EQ(set->GetFieldSize(5, &nSize), DISP_E_BADINDEX);
    EXPECT_EQ(set->GetFieldSize(1, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(set->SetFieldSize(0, 4), DISP_E_PARAMNOTOPTIONAL);
    // 0x10000 is one more than 16 bits can hold, and like a negative size it is refused rather
    // than cut.
    EXPECT_EQ(set->SetFieldSize(1, 0x10000), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(set->SetFieldSize(1, -1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(set->SetFieldSize(-1, 4), DISP_E_BADINDEX);
    EXPECT_EQ(set->SetFieldDescription(2, "x"), S_OK);
    EXPECT_EQ(set->SetFieldDescription(3, "x"), DISP_E_BADINDEX);
    EXPECT_EQ(set->GetFieldDescription(3), DataSet::kNoDescription);
    EXPECT_EQ(DataSet::ErrorToHRESULT(DataSet::eErrorNone), S_OK);
}

}  // namespace
}  // namespace ZQ::test
