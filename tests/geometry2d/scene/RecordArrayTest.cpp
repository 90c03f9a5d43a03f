// The record and object arrays through their interfaces, as a host drives them: identity and counts, reading
// and writing records, storing objects, and the record set's own interfaces.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "platform/com/BSTR.h"
#include "platform/com/Variant.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/QVString.h"
#include "tests/geometry2d/scene/RecordSetTestSupport.h"
#include "tests/support/ComChecks.h"

namespace ZQ::test {
namespace {

using comtest::CountingFake;
using comtest::Held;
using comtest::Query;
using comtest::RefCount;

using Fake = CountingFake<IUnknown>;

// Takes over the BSTR: its text is copied out first and then the string is freed. The pointer is
// passed by value, so the caller's variable still holds the freed address afterwards.
std::string TakeText(BSTR text)
{
    const std::string s = QVString::BSTRToCString(text).GetString();
    SysFreeString(text);
    return s;
}

// The generator's generic array of objects: a new PtrArrayOI asked for IArray.
void NewObjectArray(Held<IArray>& array)
{
    // A new PtrArrayOI counts no reference of its own, so the one Query places in the holder is
    // the first, and letting go of the holder destroys the array.
    EXPECT_EQ(Query(new PtrArrayOI, IID_IArray, array.out()), S_OK);

}

TEST(PtrArrayOI, EveryPartLeadsToOneIdentity)
{
    auto* pArray = new PtrArrayOI;
    Held<IData> data;
    ASSERT_EQ(Query(pArray, IID_IData, data.out()), S_OK);
    // Kept as a bare address for comparing. The count of 1 checked below also shows that asking
    // for the identity leaves no reference behind.
    IUnknown* pIdentity = comtest::Identity(data.get());
    ASSERT_NE(pIdentity, nullptr);
    for (const IID* pIid : {&IID_IArray, &IID_IArray_ZQ, &IID_IArray2, &IID_IDataMods}) {
        // Declared inside the loop so that each part is released before the next is asked for;
        // otherwise the count after the loop would not be back at 1.
        Held<IUnknown> part;
        ASSERT_EQ(data->QueryInterface(*pIid, part.outv()), S_OK);
        EXPECT_EQ(comtest::Identity(part.get()), pIdentity);
    }
    EXPECT_EQ(RefCount(data.get()), 1u) << "every part given back, the IArray2 adapter's hold too";
    // A plain array refuses IRecordSet, which the record set in the next test does answer.
    comtest::ExpectNoInterface(data.get(), IID_IRecordSet);
    EXPECT_EQ(data->QueryInterface(IID_IData, nullptr), DISP_E_PARAMNOTOPTIONAL);

    // The internal identifier hands out the wrapper with a reference, which the receiver gives back.
    void* pObject = nullptr;
    ASSERT_EQ(data->QueryInterface(IID_ObjectIntern, &pObject), S_OK);
    // The pointer is the wrapper object's own address, not that of one of its interface parts, so
    // it may be compared with and used as a PtrArrayOI.
    EXPECT_EQ(pObject, pArray);
    EXPECT_EQ(RefCount(data.get()), 2u);
    // Drops the count from 2 to 1. The last reference is the one in data, so pArray stays valid
    // until that holder goes out of scope.
    pArray->Release();
}

TEST(RecordSet, EveryPartLeadsToOneIdentityAndTheCreatorHoldsTheFirstReference)
{
    auto* pSet = new RecordSet;
    // Unlike PtrArrayOI, whose first reference comes from Query, a record set begins with one that
    // its creator has to release.
    EXPECT_EQ(pSet->GetRefCount(), 1u);
    Held<IDataTable> table;
    ASSERT_EQ(Query(pSet, IID_IDataTable, table.out()), S_OK);
    // The creator's reference may go now because table already holds the set. Released before that
    // query, it would have been the last one, and pSet would dangle in the query below.
    pSet->Release();
    Held<IData> data;
    ASSERT_EQ(Query(pSet, IID_IData, data.out()), S_OK);
    const IUnknown* pIdentity = comtest::Identity(data.get());
    EXPECT_EQ(pIdentity, static_cast<IUnknown*>(data.get())) << "IUnknown is the IData part";
    for (const IID* pIid : {&IID_IDataTable, &IID_IRecordSet, &IID_IArray, &IID_IArray_ZQ, &IID_IDataMods}) {
        Held<IUnknown> part;
        ASSERT_EQ(table->QueryInterface(*pIid, part.outv()), S_OK);
        EXPECT_EQ(comtest::Identity(part.get()), pIdentity) << "every part, the record set's own ones too";
    }
    // One reference for table and one for data; the parts from the loop have been returned and the
    // creator's reference was given up above.
    EXPECT_EQ(RefCount(data.get()), 2u);
}

TEST(PtrArrayOI, DataReadsRecordsFieldByField)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeShort, eDataTypeString}, 2);
    set->SetFieldDescription(2, "label");
    // Values go into record 1 and not record 0, so a read that ignored the record index would find
    // zeros or an empty text instead of them.
    set->SetDoubleAt(1, 0, 4.5);
    set->SetLongAt(1, 1, -2);
    set->SetStringAt(1, 2, "two");
    Held<IData> data;
    ASSERT_EQ(Query(set.get(), IID_IData, data.out()), S_OK);

    int nCount = 0;
    double d = 0;
    LONG n = 0;
    BSTR text = nullptr;
    EDataType type = eDataTypeNULL;
    EXPECT_EQ(data->GetRecordCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(data->GetFieldCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(data->GetDoubleAt(1, 0, &d), S_OK);
    EXPECT_EQ(d, 4.5);
    EXPECT_EQ(data->GetLongAt(1, 1, &n), S_OK);
    EXPECT_EQ(n, -2);
    // Asserted, not just expected, because TakeText goes on to read and free whatever text points
    // to.
    ASSERT_EQ(data->GetStringAt(1, 2, &text), S_OK);
    EXPECT_EQ(TakeText(text), "two");
    EXPECT_EQ(data->GetFieldType(1, &type), S_OK);
    EXPECT_EQ(type, eDataTypeShort);
    ASSERT_EQ(data->GetFieldDescription(2, &text), S_OK);
    EXPECT_EQ(TakeText(text), "label") << "the description is written";

    struct Case {
        const char* name;
        HRESULT hr;
        HRESULT expected;
    };
    VARIANT variant;
    VariantInit(&variant);
    // The calls run while this table is being filled, in the order written, and the loop below
    // merely compares stored results. By then the shared out variables hold what the last call to
    // write them left.
    const Case cases[] = {
        {"string of a double field", data->GetStringAt(0, 0, &text), DISP_E_PARAMNOTOPTIONAL},
        {"string of the record after the last", data->GetStringAt(2, 2, &text), DISP_E_BADINDEX},
        {"string of a negative record", data->GetStringAt(-1, 2, &text), DISP_E_BADINDEX},
        {"double of the record after the last", data->GetDoubleAt(2, 0, &d), DISP_E_BADINDEX},
        {"long of a negative record", data->GetLongAt(-1, 1, &n), DISP_E_BADINDEX},
        {"description of a missing field", data->GetFieldDescription(3, &text), DISP_E_BADINDEX},
        {"field as a variant", data->GetFieldAt(0, 0, &variant), kHrNotImplemented},
        {"null count", data->GetRecordCount(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"null double", data->GetDoubleAt(0, 0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"null text", data->GetStringAt(0, 2, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"null type", data->GetFieldType(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"null description", data->GetFieldDescription(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hr, c.expected) << c.name;
    // text still held the address that TakeText freed, so finding null here means the failing
    // calls overwrote it.
    EXPECT_EQ(text, nullptr) << "a failed read hands out no string";
    // Numbers and strings treat a type mismatch differently: a double asked of a short field
    // succeeds with kNoDouble, while a string asked of a double field is an error in the table
    // above.
    EXPECT_EQ(data->GetDoubleAt(0, 1, &d), S_OK) << "a field of another type reads as the marker value";
    EXPECT_EQ(d, DataSet::kNoDouble);
}

TEST(PtrArrayOI, DataModsWritesByVariantType)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeDouble, eDataTypeLong, eDataTypeString}, 1);
    Held<IDataMods> mods;
    ASSERT_EQ(Query(set.get(), IID_IDataMods, mods.out()), S_OK);
    struct Case {
        const char* name;
        VARTYPE vt;
        int field;
        HRESULT expected;
    };
    // The order matters. I4, INT and UINT all write field 1, so -4 is replaced by -5 and then by
    // -6. R4 and the R8 aimed at the long field come after the good writes and must leave 6.5 and
    // -6 standing.
    const Case cases[] = {
        {"R8", VT_R8, 0, S_OK},           {"I4", VT_I4, 1, S_OK},
        {"INT", VT_INT, 1, S_OK},         {"UINT", VT_UINT, 1, S_OK},
        {"BSTR", VT_BSTR, 2, S_OK},       {"R4", VT_R4, 0, kHrNotImplemented},
        {"R8 into a long", VT_R8, 1, DISP_E_PARAMNOTOPTIONAL},
    };
    for (const Case& c : cases) {
        VARIANT v;
        VariantInit(&v);
        v.vt = c.vt;
        switch (c.vt) {
        case VT_R8: v.dblVal = 6.5; break;
        case VT_I4: v.lVal = -4; break;
        case VT_INT: v.intVal = -5; break;
        // 0xFFFFFFFA is 2^32 - 6, so the same 32 bits read as a signed number give -6.
        case VT_UINT: v.uintVal = 0xFFFFFFFA; break;
        // The bytes C3 A4 are one UTF-8 character, so the text goes through a conversion to wide
        // characters and back before it is compared below.
        case VT_BSTR: v.bstrVal = QVString::CStringToBSTR("B\xC3\xA4r"); break;
        default: v.fltVal = 1.0f;
        }
        EXPECT_EQ(mods->SetFieldAt(0, c.field, &v), c.expected) << c.name;
        // Frees the BSTR made above and does nothing much for the numbers. The text read back
        // after the loop must therefore be the record's own copy.
        VariantClear(&v);
    }
    EXPECT_EQ(set->GetDoubleAt(0, 0), 6.5);
    EXPECT_EQ(set->GetLongAt(0, 1), -6) << "the last unsigned value, as 32 bits";
    CString text;
    set->GetStringAt(0, 2, text);
    EXPECT_EQ(text, "B\xC3\xA4r");
    EXPECT_EQ(mods->SetFieldAt(0, 0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(mods->SetDoubleAt(1, 0, 1.0), DISP_E_BADINDEX);
    EXPECT_EQ(mods->SetLongAt(-1, 1, 1), DISP_E_BADINDEX);
    EXPECT_EQ(mods->SetStringAt(0, 2, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // The interface takes a non-const LPSTR, hence the cast on the literal.
    EXPECT_EQ(mods->SetStringAt(0, 2, const_cast<LPSTR>("x")), S_OK);
}

TEST(PtrArrayOI, StoredObjectsAreHeldOnceAndGivenBack)
{
    // The fakes start at zero references and live outside the inner block, so their counts can
    // still be read once the array has gone.
    Fake a, b, c;
    {
        Held<IArray> array;
        NewObjectArray(array);
        Held<IArray_ZQ> arrayZq;
        // Both faces work on one list, so entries added through either are seen, and indexed
        // alike, through the other.
        ASSERT_EQ(array->QueryInterface(IID_IArray_ZQ, arrayZq.outv()), S_OK);
        EXPECT_EQ(array->InsertAt(0, &a), S_OK);
        EXPECT_EQ(array->Add(&b), S_OK);
        EXPECT_EQ(arrayZq->Add(&c), S_OK);
        EXPECT_EQ(a.m_nRefs, 1u);
        EXPECT_EQ(b.m_nRefs, 1u);

        IUnknown* pGot = nullptr;
        EXPECT_EQ(array->GetAt(1, &pGot), S_OK);
        EXPECT_EQ(pGot, &b);
        EXPECT_EQ(b.m_nRefs, 2u) << "IArray::GetAt gives the caller a reference";
        // Returns the reference that IArray::GetAt added, taking b from 2 back to 1. The pointer
        // from IArray_ZQ::GetAt just below must not be released, as that would take away the
        // array's own reference.
        pGot->Release();
        EXPECT_EQ(arrayZq->GetAt(1, &pGot), S_OK);
        EXPECT_EQ(b.m_nRefs, 1u) << "IArray_ZQ::GetAt lends the entry";

        // -2 is no index, so the 2 expected below must have been written by Find.
        int nIndex = -2;
        EXPECT_EQ(array->Find(&c, &nIndex), S_OK);
        EXPECT_EQ(nIndex, 2);
        EXPECT_EQ(array->RemoveAt(2), S_OK);
        EXPECT_EQ(c.m_nRefs, 0u) << "a removed entry is given back";
        // The list goes from a, b, c to a, b by the removal, to c, b by this call, and to c, b,
        // null by the Add below.
        EXPECT_EQ(arrayZq->SetAt(0, &c), S_OK);
        EXPECT_EQ(a.m_nRefs, 0u) << "a replaced entry is given back";
        EXPECT_EQ(c.m_nRefs, 1u);
        EXPECT_EQ(arrayZq->Add(nullptr), S_OK) << "IArray_ZQ stores null too";
        // Index 2 is in range but holds null. IArray reports that as E_UNEXPECTED, not as a bad
        // index, and clears the out pointer.
        EXPECT_EQ(array->GetAt(2, &pGot), E_UNEXPECTED);
        EXPECT_EQ(pGot, nullptr);
    }
    EXPECT_EQ(b.m_nRefs, 0u) << "the array's last release gives back what it holds";
    EXPECT_EQ(c.m_nRefs, 0u);
}

// IArray2 is a variant face of the same objects: what it stores the other faces see, and a replaced entry is
// given back by the array as any removed one.
TEST(PtrArrayOI, Array2StoresTheSameObjectsAsVariants)
{
    Fake a, b;
    {
        Held<IArray> array;
        NewObjectArray(array);
        Held<IArray2> array2;
        ASSERT_EQ(array->QueryInterface(IID_IArray2, array2.outv()), S_OK);
        EXPECT_EQ(comtest::Identity(array2.get()), comtest::Identity(array.get()));
        // One reference is the holder's and one the adapter's. The adapter is a separate object,
        // which is why it has to keep the array alive while someone uses it.
        EXPECT_EQ(RefCount(array.get()), 2u) << "the adapter holds the array";

        VARIANT v;
        VariantInit(&v);
        v.vt = VT_UNKNOWN;
        // The variant borrows the fake: no reference is taken for it, so v must not be passed to
        // VariantClear, which would release one the test does not own.
        v.punkVal = &a;
        EXPECT_EQ(array2->Add(&v), S_OK);
        int nIndex = -1;
        EXPECT_EQ(array->Find(&a, &nIndex), S_OK);
        EXPECT_EQ(nIndex, 0);
        v.punkVal = &b;
        // Replacing releases a and takes b, so the count of a falls from 1 to 0.
        EXPECT_EQ(array2->SetAt(0, &v), S_OK);
        EXPECT_EQ(a.m_nRefs, 0u) << "the replaced entry is given back";
        EXPECT_EQ(b.m_nRefs, 1u);
        VARIANT got;
        VariantInit(&got);
        EXPECT_EQ(array2->GetAt(0, &got), S_OK);
        EXPECT_EQ(got.punkVal, &b);
        // The variant from GetAt carries its own reference, and clearing it takes b from 2 back to
        // 1. That leaves exactly the array's reference for SetCount(0) to return.
        VariantClear(&got);
        // Growing from one entry to two would need a new object to fill the gap, so it is refused.
        // Shrinking just releases entries and is allowed.
        EXPECT_EQ(array2->SetCount(2), E_NOTIMPL) << "the adapter makes no objects";
        EXPECT_EQ(array2->SetCount(0), S_OK);
        EXPECT_EQ(b.m_nRefs, 0u);
        // Puts b back, so that an entry is still held when both faces are released at the end of
        // the block.
        EXPECT_EQ(array2->Add(&v), S_OK);
    }
    EXPECT_EQ(b.m_nRefs, 0u) << "with both faces released the array is gone and its entries given back";
}

TEST(PtrArrayOI, ObjectIndexesOutsideTheirRange)
{
    Fake a;
    Held<IArray> array;
    NewObjectArray(array);
    Held<IArray_ZQ> arrayZq;
    ASSERT_EQ(array->QueryInterface(IID_IArray_ZQ, arrayZq.outv()), S_OK);
    ASSERT_EQ(array->Add(&a), S_OK);
    IUnknown* pGot = nullptr;
    int nIndex = 0;
    // With one entry stored, index 1 is the first bad one for reading, replacing and removing.
    // Inserting may also use the position just past the end, so its first bad index is 2. The
    // calls run in the order written while the table is filled, and each refusal leaves the array
    // as it was for the next.
    const struct {
        const char* name;
        HRESULT hr;
        HRESULT expected;
    } cases[] = {
        {"IArray::GetAt(1)", array->GetAt(1, &pGot), DISP_E_BADINDEX},
        {"IArray::GetAt(-1)", array->GetAt(-1, &pGot), DISP_E_BADINDEX},
        {"IArray::InsertAt(2)", array->InsertAt(2, &a), DISP_E_BADINDEX},
        {"IArray::InsertAt(-1)", array->InsertAt(-1, &a), DISP_E_BADINDEX},
        {"IArray::RemoveAt(1)", array->RemoveAt(1), DISP_E_BADINDEX},
        {"IArray::Add(null)", array->Add(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray::InsertAt(null)", array->InsertAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray::GetAt into null", array->GetAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray::GetCount into null", array->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray::Find into null", array->Find(&a, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray::Find(null)", array->Find(nullptr, &nIndex), DISP_E_PARAMNOTOPTIONAL},
        {"IArray_ZQ::GetAt(1)", arrayZq->GetAt(1, &pGot), DISP_E_BADINDEX},
        {"IArray_ZQ::SetAt(1)", arrayZq->SetAt(1, &a), DISP_E_BADINDEX},
        {"IArray_ZQ::InsertAt(2)", arrayZq->InsertAt(2, &a), DISP_E_BADINDEX},
        {"IArray_ZQ::RemoveAt(-1)", arrayZq->RemoveAt(-1), DISP_E_BADINDEX},
        {"IArray_ZQ::GetAt into null", arrayZq->GetAt(0, nullptr), S_OK},
        {"IArray_ZQ::GetCount into null", arrayZq->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray_ZQ::Copy(null)", arrayZq->Copy(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"IArray_ZQ::Append(null)", arrayZq->Append(nullptr), DISP_E_PARAMNOTOPTIONAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hr, c.expected) << c.name;
    // The single reference is from the Add before the table. A refused Add or InsertAt that had
    // already counted the object would show here as 2 or more.
    EXPECT_EQ(a.m_nRefs, 1u) << "refused calls take and give back nothing";
    EXPECT_EQ(array->RemoveAll(), S_OK);
    EXPECT_EQ(a.m_nRefs, 0u);
}

TEST(PtrArrayOI, CopyAndAppendOfObjectArrays)
{
    Fake a, b, c;
    Held<IArray_ZQ> first;
    Held<IArray_ZQ> second;
    ASSERT_EQ(Query(new PtrArrayOI, IID_IArray_ZQ, first.out()), S_OK);
    ASSERT_EQ(Query(new PtrArrayOI, IID_IArray_ZQ, second.out()), S_OK);
    first->Add(&a);
    first->Add(&b);
    second->Add(&c);
    // Reads the entries through IArray_ZQ::GetAt, which lends them, so there is nothing to release
    // and the counts checked below stay undisturbed.
    const auto entries = [](IArray_ZQ* p) {
        std::vector<IUnknown*> v;
        int n = 0;
        p->GetCount(&n);
        for (int i = 0; i < n; ++i) {
            IUnknown* e = nullptr;
            p->GetAt(i, &e);
            v.push_back(e);
        }
        return v;
    };
    // Source and target are the same list here, so a Copy that emptied its target first would lose
    // the entries it was about to read.
    EXPECT_EQ(first->Copy(first.get()), S_OK);
    EXPECT_EQ(entries(first.get()), (std::vector<IUnknown*>{&a, &b})) << "a copy of itself changes nothing";
    EXPECT_EQ(a.m_nRefs, 1u);
    // The source grows while it is being appended to itself. The number of entries to take has to
    // be settled beforehand: two are read and the list ends at four.
    EXPECT_EQ(first->Append(first.get()), S_OK);
    EXPECT_EQ(entries(first.get()), (std::vector<IUnknown*>{&a, &b, &a, &b}));
    EXPECT_EQ(a.m_nRefs, 2u);
    // The four old entries are released, taking a from 2 to 0, and c is counted a second time for
    // the first array.
    EXPECT_EQ(first->Copy(second.get()), S_OK);
    EXPECT_EQ(entries(first.get()), (std::vector<IUnknown*>{&c}));
    EXPECT_EQ(a.m_nRefs, 0u);
    EXPECT_EQ(c.m_nRefs, 2u) << "each array holds its own reference";
    EXPECT_EQ(second->RemoveAll(), S_OK);
    EXPECT_EQ(c.m_nRefs, 1u);
    EXPECT_EQ(first->RemoveAll(), S_OK);
    EXPECT_EQ(c.m_nRefs, 0u);
}

TEST(PtrArrayOI, CallersArrayAndEntriesOutliveTheWrapper)
{
    // The array stores bare addresses and blocks owns the memory. Both are declared before the
    // wrappers, so they are destroyed after them.
    CPtrArray array;
    std::vector<std::unique_ptr<BYTE[]>> blocks;
    for (int i = 0; i < 3; ++i) {
        // Four zeroed bytes, just enough for the one long field that is laid over each block
        // further down.
        blocks.emplace_back(new BYTE[4]{});
        array.Add(blocks.back().get());
    }
    Fake a;
    {
        Held<IArray> wrapper;
        // Given a pointer to an array, the wrapper works on that array in place, which is why the
        // Add below shows up in the caller's own count.
        ASSERT_EQ(Query(new PtrArrayOI(&array), IID_IArray, wrapper.out()), S_OK);
        int nCount = 0;
        EXPECT_EQ(wrapper->GetCount(&nCount), S_OK);
        EXPECT_EQ(nCount, 3);
        EXPECT_EQ(wrapper->Add(&a), S_OK);
        EXPECT_EQ(a.m_nRefs, 0u) << "a caller's array of entries without the COM mark takes no references";
    }
    // The three blocks and the address of a: the entry added through the wrapper remains after the
    // wrapper has gone.
    ASSERT_EQ(array.GetSize(), 4) << "the last release leaves the caller's array and entries alone";
    EXPECT_EQ(array[0], blocks[0].get());
    // Takes out the address of a, so that every remaining entry is a four-byte block before the
    // field table makes records of them.
    array.RemoveAt(3);

    // With a field table the caller's entries are records: readable as such, never handed out as objects.
    auto* pRecords = new PtrArrayOI(&array);
    pRecords->InsertField(0, eDataTypeLong);
    Held<IArray> records;
    ASSERT_EQ(Query(pRecords, IID_IArray, records.out()), S_OK);
    IUnknown* pGot = nullptr;
    // Index 0 is in range. The call fails because the entry is plain record memory, and calling
    // AddRef on it would run through bytes that are no object.
    EXPECT_EQ(records->GetAt(0, &pGot), E_UNEXPECTED);
    EXPECT_EQ(records->Add(&a), E_UNEXPECTED);
    EXPECT_EQ(pRecords->SetLongAt(2, 0, 77), S_OK);
    LONG nValue = 0;
    // Reads the block directly, without the wrapper, to show that SetLongAt wrote to the caller's
    // memory at offset 0 of the record.
    std::memcpy(&nValue, blocks[2].get(), sizeof nValue);
    EXPECT_EQ(nValue, 77);
}

TEST(PtrArrayOI, RecordsAreNeitherObjectsNorFreedAsObjects)
{
    const RecordSetPtr set = MakeRecordSet({eDataTypeLong}, 1);
    Held<IArray> array;
    ASSERT_EQ(Query(set.get(), IID_IArray, array.out()), S_OK);
    Fake a;
    IUnknown* pGot = nullptr;
    EXPECT_EQ(array->Add(&a), E_UNEXPECTED);
    EXPECT_EQ(array->GetAt(0, &pGot), E_UNEXPECTED) << "a record is not handed out as an object";
    EXPECT_EQ(a.m_nRefs, 0u);

    // An owning array of records that AddRecord made keeps objects out too; an array of objects makes no records.
    auto* pRecords = new PtrArrayOI;
    pRecords->InsertField(0, eDataTypeDouble);
    // AddRecord returns the index of the new record, so 0 is success here and -1 means refusal.
    EXPECT_EQ(pRecords->AddRecord(), 0);
    Held<IArray_ZQ> records;
    ASSERT_EQ(Query(pRecords, IID_IArray_ZQ, records.out()), S_OK);
    EXPECT_EQ(records->Add(&a), E_UNEXPECTED);
    EXPECT_EQ(records->GetAt(0, &pGot), E_UNEXPECTED);

    auto* pObjects = new PtrArrayOI;
    Held<IArray_ZQ> objects;
    ASSERT_EQ(Query(pObjects, IID_IArray_ZQ, objects.out()), S_OK);
    objects->Add(&a);
    // The field table arrives after an object has been stored. The array must remember that its
    // entry is an object, or the double at offset 0 would be read out of that object's memory.
    pObjects->InsertField(0, eDataTypeDouble);
    EXPECT_EQ(pObjects->AddRecord(), -1);
    EXPECT_EQ(pObjects->GetDoubleAt(0, 0), DataSet::kNoDouble) << "an object's memory is not read as a record";
}

// Stands in for the manager that frees typed elements. It counts what it is given and notes the
// type name but frees nothing, so the test can pass it the address of a local variable.
class FakeTypeManager : public CountingFake<ITypeManager> {
public:
    HRESULT FreeElements(CPtrArray* array, LPSTR typeName) override
    {
        // Adds up over calls, so elements handed over twice would show as too high a number.
        m_nFreed += static_cast<int>(array->GetSize());
        m_strName = typeName;
        return S_OK;
    }
    int m_nFreed = 0;
    std::string m_strName;
};

TEST(PtrArrayOI, TypedElementsGoToTheirManager)
{
    FakeTypeManager manager;
    int element = 0;
    {
        auto* pArray = new PtrArrayOI;
        pArray->SetTypeName("Label");
        pArray->AttachTypeManager(&manager);
        // Goes straight to the underlying array, since these elements are not COM objects and the
        // interface's Add accepts nothing else.
        pArray->GetArray()->Add(&element);
        pArray->GetArray()->Add(&element);
        Held<IArray> array;
        ASSERT_EQ(Query(pArray, IID_IArray, array.out()), S_OK);
        // Attaching takes a reference on the manager. It has to last until the array has handed
        // over its elements, and is returned after that.
        EXPECT_EQ(manager.m_nRefs, 1u);
    }
    // Both entries arrive, although they are the same address: elements are passed on as stored,
    // without looking for duplicates.
    EXPECT_EQ(manager.m_nFreed, 2);
    EXPECT_EQ(manager.m_strName, "Label");
    EXPECT_EQ(manager.m_nRefs, 0u);
}

TEST(PtrArrayOI, WithoutAnArrayEveryCallAnswersUnexpected)
{
    // A null array pointer is accepted at construction and the interfaces can still be obtained;
    // the failure comes from the calls made on them.
    auto* pArray = new PtrArrayOI(nullptr);
    Held<IData> data;
    ASSERT_EQ(Query(pArray, IID_IData, data.out()), S_OK);
    Held<IArray> array;
    Held<IArray_ZQ> arrayZq;
    Held<IDataMods> mods;
    data->QueryInterface(IID_IArray, array.outv());
    data->QueryInterface(IID_IArray_ZQ, arrayZq.outv());
    data->QueryInterface(IID_IDataMods, mods.outv());
    Fake a;
    int n = 0;
    IUnknown* pGot = nullptr;
    // All the calls are made while the list is built, before the first comparison. Even RemoveAll
    // and a Copy onto itself, which would have nothing to do, report the missing array.
    for (const HRESULT hr : {data->GetRecordCount(&n), data->GetFieldCount(&n), array->GetCount(&n),
                             array->GetAt(0, &pGot), array->Add(&a), array->RemoveAt(0), array->RemoveAll(),
                             arrayZq->GetCount(&n), arrayZq->Add(&a), arrayZq->Copy(arrayZq.get()),
                             arrayZq->Append(arrayZq.get()), mods->SetDoubleAt(0, 0, 1.0)})
        EXPECT_EQ(hr, E_UNEXPECTED);
    EXPECT_EQ(pArray->AddRecord(), -1);
    EXPECT_EQ(a.m_nRefs, 0u);
}

TEST(RecordSet, RecordsAndFieldsThroughItsInterfaces)
{
    // Without a count the set starts with no records, so position 0 is the end and the first
    // insert there is valid.
    const RecordSetPtr set = MakeRecordSet({eDataTypeLong});
    Held<IRecordSet> records;
    Held<IDataTable> table;
    ASSERT_EQ(Query(set.get(), IID_IRecordSet, records.out()), S_OK);
    ASSERT_EQ(Query(set.get(), IID_IDataTable, table.out()), S_OK);
    EXPECT_EQ(records->InsertRecordAt(0), S_OK);
    EXPECT_EQ(records->InsertRecordAt(1), S_OK);
    set->SetLongAt(0, 0, 10);
    set->SetLongAt(1, 0, 11);
    // The values go from 10, 11 to 10, 0, 11, and removing record 0 below leaves 0, 11.
    EXPECT_EQ(records->InsertRecordAt(1), S_OK);
    EXPECT_EQ(set->GetLongAt(1, 0), 0) << "a new record holds zero values";
    EXPECT_EQ(set->GetLongAt(2, 0), 11);
    // With three records, 3 would still append and 4 is the first bad insert position, whereas for
    // removal 3 is already bad.
    EXPECT_EQ(records->InsertRecordAt(4), DISP_E_BADINDEX);
    EXPECT_EQ(records->InsertRecordAt(-1), DISP_E_BADINDEX);
    EXPECT_EQ(records->RemoveRecordAt(3), DISP_E_BADINDEX);
    EXPECT_EQ(records->RemoveRecordAt(-1), DISP_E_BADINDEX);
    EXPECT_EQ(records->RemoveRecordAt(0), S_OK);
    EXPECT_EQ(set->GetRecordCount(), 2u);
    EXPECT_EQ(set->GetLongAt(1, 0), 11);

    int n = 0;
    // Inserting in front moves the long to field 1, so its values have to be moved to the new
    // offset in the existing records.
    EXPECT_EQ(table->InsertField(0, eDataTypeString), S_OK);
    EXPECT_EQ(table->GetFieldCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(table->GetFieldSize(0, &n), S_OK);
    // The size a string field gets when none is given. Setting it to 8 below moves the long once
    // more, which the read of field 1 then checks.
    EXPECT_EQ(n, 40);
    EXPECT_EQ(table->SetFieldSize(0, 8), S_OK);
    EXPECT_EQ(table->SetFieldDescription(0, const_cast<LPSTR>("name")), S_OK);
    EXPECT_EQ(set->GetFieldDescription(0), "name");
    EXPECT_EQ(set->GetLongAt(1, 1), 11) << "the records follow the table";
    EXPECT_EQ(table->DeleteField(0), S_OK);
    EXPECT_EQ(set->GetLongAt(1, 0), 11);
    // One field is left, so fields 4 and 3 are out of range; inserting at 1 would be the last
    // valid place.
    EXPECT_EQ(table->DeleteField(4), DISP_E_BADINDEX);
    EXPECT_EQ(table->InsertField(3, eDataTypeLong), DISP_E_BADINDEX);
    EXPECT_EQ(table->GetFieldCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

}  // namespace
}  // namespace ZQ::test
