/*
 * Keeps the field table of fixed-layout records and turns a record number and a field index into
 * typed reads and writes of bytes. The typed accessors check indices and field type, then take the
 * address from ValuePlace, which goes through GetRecord to the block a derived class supplies. The
 * table changes in two ways: replacing it cuts or grows the records at their end, while inserting,
 * deleting or resizing one field shifts offsets and bytes at that field's place. Both leave the
 * record bytes to the virtual ResizeRecords, which does nothing here.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/DataSet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/afx/CArchive.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DataSet, RefObj)

namespace {

// The width of a by-reference pointer slot as the archive's writers laid it out (32-bit pointers): a stored
// table needs that much room at a reference offset.
constexpr UINT kStoredPointerSize = 4;

// Leaves by exception, so the checks in ReadFields need no error result of their own.
[[noreturn]] void FailCorrupt(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName.GetString());
}

bool IsReal(FieldInfo::EType eType) { return eType == FieldInfo::eDouble || eType == FieldInfo::eSingle; }
bool IsInteger(FieldInfo::EType eType) { return eType == FieldInfo::eLong || eType == FieldInfo::eShort; }

// A number kept in a record as its wide type or, narrowed, as its narrow one (float, short).
template <class Wide, class Narrow>
Wide ReadNumber(const BYTE* pPlace, bool bNarrow)
{
    if (bNarrow) {
        Narrow n{};
        // Copied as bytes because a field's offset may be any number, so the place need not be
        // aligned for the type.
        std::memcpy(&n, pPlace, sizeof n);
        return n;
    }
    Wide w{};
    std::memcpy(&w, pPlace, sizeof w);
    return w;
}

template <class Wide, class Narrow>
void WriteNumber(BYTE* pPlace, bool bNarrow, Wide value)
{
    if (bNarrow) {
        // Nothing checks the range: the long 70000 written to a short field is stored as 4464
        // (70000 - 65536).
        const auto n = static_cast<Narrow>(value);
        std::memcpy(pPlace, &n, sizeof n);
    } else {
        std::memcpy(pPlace, &value, sizeof value);
    }
}

}  // namespace

FieldInfo::EType FieldInfo::ToType(LONG nType)
{
    // A number outside the range becomes eNone, which TypeSize counts as 0 bytes, so such a field
    // takes no room in the record.
    return nType >= eDouble && nType <= eString ? static_cast<EType>(nType) : eNone;
}

UINT FieldInfo::TypeSize(EType eType, WORD nSizeWord)
{
    // Only a string uses the size word; a double whose word says 40 still takes 8 bytes.
    switch (eType) {
    case eDouble:
        return 8;
    case eSingle:
    case eLong:
        return 4;
    case eShort:
        return 2;
    case eString:
        return nSizeWord;
    default:
        return 0;
    }
}

// During construction the virtual ResizeRecords resolves to this class's empty one, so a derived
// class's override does not run here.
DataSet::DataSet(short n) { SetRecordSize(n); }

void* DataSet::GetRecordRef(unsigned) const { return nullptr; }

unsigned DataSet::GetRecordCount() const { return 0; }

// Takes the table as an argument so that ReadFields can measure a loaded table before it replaces
// m_fields.
UINT DataSet::RecordLengthOf(const std::vector<FieldInfo>& fields)
{
    UINT nLength = 0;
    for (const FieldInfo& field : fields)
        nLength += field.GetSize();
    return nLength;
}

UINT DataSet::GetRecordLength() const { return RecordLengthOf(m_fields); }

// Adds up sizes and ignores the stored offsets, which a caller may have set otherwise. With sizes
// 8, 40 and 4, n = 2 gives 48 and any n from 3 up gives 52.
UINT DataSet::GetValueTableFieldOffset(int n) const
{
    UINT nOffset = 0;
    for (int i = 0; i < n && IsField(i); ++i)
        nOffset += m_fields[static_cast<unsigned>(i)].GetSize();
    return nOffset;
}

void DataSet::SetOffset(int i)
{
    if (IsField(i))
        m_fields[static_cast<unsigned>(i)].m_nOffset = GetValueTableFieldOffset(i);
}

void DataSet::ReplaceFields(std::vector<FieldInfo> fields)
{
    // The old length has to be taken before the table changes. Growing from 16 to 24 bytes calls
    // ResizeRecords(16, 0, 8), shrinking from 24 to 16 calls ResizeRecords(16, 8, 0); with equal
    // lengths the records stay untouched, even if field types differ.
    const UINT nOld = GetRecordLength();
    m_fields = std::move(fields);
    const UINT nNew = GetRecordLength();
    if (nNew != nOld) {
        const UINT nKept = std::min(nOld, nNew);
        ResizeRecords(nKept, nOld - nKept, nNew - nKept);
    }
}

void DataSet::SetRecordSize(short n)
{
    std::vector<FieldInfo> fields(m_fields);
    // Fields added here start with offset 0; SetOffset or SetFieldInfo gives them their place.
    fields.resize(n < 1 ? 0u : static_cast<unsigned>(n));
    ReplaceFields(std::move(fields));
}

FieldInfo::EType DataSet::GetFieldType(int i) const
{
    return IsField(i) ? m_fields[static_cast<unsigned>(i)].m_eType : FieldInfo::eNone;
}

UINT DataSet::GetFieldSize(unsigned short i) const { return IsField(i) ? m_fields[i].GetSize() : 0; }

HRESULT DataSet::GetFieldSize(int i, int* pnSize) const
{
    // A null pnSize and a field that is not a string give the same code; the output is written
    // only on success.
    if (!pnSize)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!IsField(i))
        return DISP_E_BADINDEX;
    const FieldInfo& field = m_fields[static_cast<unsigned>(i)];
    if (field.m_eType != FieldInfo::eString)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnSize = field.m_nSize;
    return S_OK;
}

HRESULT DataSet::SetFieldSize(int i, int nSize)
{
    if (!IsField(i))
        return DISP_E_BADINDEX;
    FieldInfo& field = m_fields[static_cast<unsigned>(i)];
    // 0xFFFF is the largest value the WORD size can hold.
    if (field.m_eType != FieldInfo::eString || nSize < 0 || nSize > 0xFFFF)
        return DISP_E_PARAMNOTOPTIONAL;
    // The place and the old size are read before the size word changes, because the steps below
    // describe the change in terms of the old layout.
    const UINT nPlace = GetValueTableFieldOffset(i);
    const UINT nOld = field.GetSize();
    field.m_nSize = static_cast<WORD>(nSize);
    // A string at 8 going from 40 to 50 bytes moves places from 48 on by 10, then calls
    // ResizeRecords(8, 40, 50). The field itself is skipped because with an old size of 0 its own
    // offset would equal nFrom and be moved too.
    MoveFieldsAfter(nPlace + nOld, static_cast<long long>(nSize) - nOld, i);
    ResizeRecords(nPlace, nOld, static_cast<UINT>(nSize));
    return S_OK;
}

CString DataSet::GetFieldDescription(int i) const
{
    return IsField(i) ? m_fields[static_cast<unsigned>(i)].m_strDescription : CString(kNoDescription);
}

HRESULT DataSet::SetFieldDescription(int i, const char* pszText)
{
    if (!IsField(i))
        return DISP_E_BADINDEX;
    m_fields[static_cast<unsigned>(i)].m_strDescription = pszText;
    return S_OK;
}

bool DataSet::SetFieldInfo(int i, FieldInfo::EType eType, unsigned long nOffset, const CString& strDescription)
{
    // The field keeps its size.
    return IsField(i) &&
           SetFieldInfoEx(i, eType, nOffset, m_fields[static_cast<unsigned>(i)].m_nSize, strDescription);
}

bool DataSet::SetFieldInfoEx(int i, FieldInfo::EType eType, unsigned long nOffset, unsigned short nSize,
                             const CString& strDescription)
{
    if (!IsField(i))
        return false;
    // Edited in a copy, since ReplaceFields still needs the old table in m_fields to work out the
    // old record length.
    std::vector<FieldInfo> fields(m_fields);
    FieldInfo& field = fields[static_cast<unsigned>(i)];
    field.m_eType = FieldInfo::ToType(eType);
    field.m_nOffset = static_cast<DWORD>(nOffset);
    field.m_nSize = nSize;
    field.m_strDescription = strDescription;
    ReplaceFields(std::move(fields));
    return true;
}

bool DataSet::SetFieldInfoRef(int i, FieldInfo::EType eType, unsigned long nOffset, unsigned long nRefOffset,
                              const CString& strDescription)
{
    if (!IsField(i))
        return false;
    m_fields[static_cast<unsigned>(i)].m_bByRef = 1;
    SetFieldInfo(i, eType, nOffset, strDescription);
    // Indexed afresh: SetFieldInfo replaces the whole vector, so a reference taken before that
    // call would dangle.
    m_fields[static_cast<unsigned>(i)].m_nRefOffset = static_cast<DWORD>(nRefOffset);
    return true;
}

// Shifts places in the record to follow a change of layout; an nSkip of -1 skips no field. The
// signed 64-bit nDelta lets an unsigned size be passed as a move down, so -8 takes 48 to 40.
void DataSet::MoveFieldsAfter(UINT nFrom, long long nDelta, int nSkip)
{
    if (nDelta == 0)
        return;
    for (int j = 0; IsField(j); ++j) {
        if (j == nSkip)
            continue;
        FieldInfo& field = m_fields[static_cast<unsigned>(j)];
        // A by-reference field occupies the record with its pointer slot; its m_nOffset counts
        // within the caller's block and must not move.
        DWORD& nPlace = field.m_bByRef ? field.m_nRefOffset : field.m_nOffset;
        if (nPlace >= nFrom)
            nPlace = static_cast<DWORD>(nPlace + nDelta);
    }
}

HRESULT DataSet::InsertField(int i, EDataType eType)
{
    if (i < 0 || i > static_cast<int>(m_fields.size()))
        return DISP_E_BADINDEX;
    // The limit keeps the count within the short that GetRecordSize returns.
    if (static_cast<int>(m_fields.size()) >= kMaxFields)
        return E_UNEXPECTED;
    FieldInfo field;
    field.m_eType = FieldInfo::ToType(eType);
    field.m_nSize = field.m_eType == FieldInfo::eString ? FieldInfo::kInsertedStringSize
                                                       : static_cast<WORD>(FieldInfo::TypeSize(field.m_eType, 0));
    const UINT nPlace = GetValueTableFieldOffset(i);
    // Done before the insertion, or the new field would be shifted as well when it goes in at
    // place 0. A long inserted behind one leading double moves places from 8 on by 4, then calls
    // ResizeRecords(8, 0, 4).
    MoveFieldsAfter(nPlace, field.GetSize(), -1);
    m_fields.insert(m_fields.begin() + i, field);
    SetOffset(i);
    ResizeRecords(nPlace, 0, field.GetSize());
    return S_OK;
}

HRESULT DataSet::DeleteField(int i)
{
    if (m_fields.empty())
        return E_UNEXPECTED;
    if (!IsField(i))
        return DISP_E_BADINDEX;
    // Place and size must be read while the field is still in the table.
    const UINT nPlace = GetValueTableFieldOffset(i);
    const UINT nSize = m_fields[static_cast<unsigned>(i)].GetSize();
    m_fields.erase(m_fields.begin() + i);
    // Offsets still follow the old layout, so the bound is the end of the deleted field. Deleting
    // an 8-byte field at 0 takes a later field from 48 to 40.
    MoveFieldsAfter(nPlace + nSize, -static_cast<long long>(nSize), -1);
    ResizeRecords(nPlace, nSize, 0);
    return S_OK;
}

void DataSet::ResizeRecords(UINT, UINT, UINT) {}

void* DataSet::GetRecord(unsigned nRecord, int i) const
{
    if (!InRange(nRecord) || !IsField(i))
        return nullptr;
    auto* pBlock = static_cast<BYTE*>(GetRecordRef(nRecord));
    const FieldInfo& field = m_fields[static_cast<unsigned>(i)];
    if (!pBlock || !field.m_bByRef)
        return pBlock;
    // Added in 64 bits so that an offset near the DWORD limit cannot wrap round and pass the test.
    if (std::uint64_t(field.m_nRefOffset) + sizeof(void*) > GetRecordLength())
        return nullptr;
    void* pReferenced = nullptr;
    std::memcpy(&pReferenced, pBlock + field.m_nRefOffset, sizeof pReferenced);
    return pReferenced;
}

void* DataSet::GetField(unsigned long nRecord, int i) const
{
    // The address stays in the record's own block: unlike ValuePlace, this does not follow a
    // by-reference pointer.
    auto* pBlock = static_cast<BYTE*>(GetRecordRef(static_cast<unsigned>(nRecord)));
    if (!pBlock || !IsField(i))
        return nullptr;
    return pBlock + m_fields[static_cast<unsigned>(i)].m_nOffset;
}

BYTE* DataSet::ValuePlace(unsigned nRecord, int i) const
{
    auto* pBase = static_cast<BYTE*>(GetRecord(nRecord, i));
    if (!pBase)
        return nullptr;
    const FieldInfo& field = m_fields[static_cast<unsigned>(i)];
    // Only a direct field can be tested, as the length of a referenced block is not known here. A
    // long at offset 14 of a 16-byte record would end at 18 and is refused.
    if (!field.m_bByRef && std::uint64_t(field.m_nOffset) + field.GetSize() > GetRecordLength())
        return nullptr;
    return pBase + field.m_nOffset;
}

void DataSet::SetDefaults(unsigned long nRecord)
{
    auto* pBlock = static_cast<BYTE*>(GetRecordRef(static_cast<unsigned>(nRecord)));
    if (!pBlock)
        return;
    const UINT nLength = GetRecordLength();
    for (const FieldInfo& field : m_fields) {
        // For a by-reference field only the pointer slot is cleared; the caller's block keeps its
        // value.
        const DWORD nPlace = field.m_bByRef ? field.m_nRefOffset : field.m_nOffset;
        const UINT nSize = field.m_bByRef ? UINT(sizeof(void*)) : field.GetSize();
        // The test comes first so that nLength - nPlace cannot wrap. An 8-byte field at 12 in a
        // 16-byte record has just its 4 bytes inside the record cleared.
        if (nPlace < nLength)
            std::memset(pBlock + nPlace, 0, std::min<std::uint64_t>(nSize, nLength - nPlace));
    }
}

DataSet::EError DataSet::GetError(unsigned nRecord, int i, FieldInfo::EType eType) const
{
    // The record is tested first, so it is the error reported when both indices are wrong.
    if (!InRange(nRecord))
        return eErrorRecord;
    if (!IsField(i))
        return eErrorField;
    // Compares the exact type, whereas the numeric accessors accept either width of their kind.
    if (m_fields[static_cast<unsigned>(i)].m_eType != eType)
        return eErrorType;
    return eErrorNone;
}

// Gives the same codes as PlaceToWrite for the same failures, so reads and writes report alike.
HRESULT DataSet::ErrorToHRESULT(EError eError)
{
    switch (eError) {
    case eErrorRecord:
    case eErrorField:
        return DISP_E_BADINDEX;
    case eErrorType:
        return DISP_E_PARAMNOTOPTIONAL;
    case eErrorPlace:
        return E_UNEXPECTED;
    default:
        return S_OK;
    }
}

double DataSet::GetDoubleAt(unsigned nRecord, int i) const
{
    if (!InRange(nRecord) || !IsField(i) || !IsReal(GetFieldType(i)))
        return kNoDouble;
    const BYTE* pPlace = ValuePlace(nRecord, i);
    // A stored 1e307 reads the same as a failure, so a caller who must tell them apart has to test
    // the field first.
    return pPlace ? ReadNumber<double, float>(pPlace, GetFieldType(i) == FieldInfo::eSingle) : kNoDouble;
}

HRESULT DataSet::SetDoubleAt(unsigned nRecord, int i, double value)
{
    BYTE* pPlace = nullptr;
    // For a missing field GetFieldType answers eNone and the type does not fit, but PlaceToWrite
    // tests the index first and so still answers DISP_E_BADINDEX.
    const HRESULT hr = PlaceToWrite(nRecord, i, IsReal(GetFieldType(i)), pPlace);
    if (SUCCEEDED(hr))
        WriteNumber<double, float>(pPlace, GetFieldType(i) == FieldInfo::eSingle, value);
    return hr;
}

LONG DataSet::GetLongAt(unsigned nRecord, int i) const
{
    if (!InRange(nRecord) || !IsField(i) || !IsInteger(GetFieldType(i)))
        return kNoLong;
    const BYTE* pPlace = ValuePlace(nRecord, i);
    // Reading through a signed 16-bit type keeps the sign: the stored bits 0xFFFF come back as -1,
    // not 65535.
    return pPlace ? ReadNumber<LONG, std::int16_t>(pPlace, GetFieldType(i) == FieldInfo::eShort) : kNoLong;
}

HRESULT DataSet::SetLongAt(unsigned nRecord, int i, LONG value)
{
    BYTE* pPlace = nullptr;
    const HRESULT hr = PlaceToWrite(nRecord, i, IsInteger(GetFieldType(i)), pPlace);
    if (SUCCEEDED(hr))
        WriteNumber<LONG, std::int16_t>(pPlace, GetFieldType(i) == FieldInfo::eShort, value);
    return hr;
}

HRESULT DataSet::PlaceToWrite(unsigned nRecord, int i, bool bTypeFits, BYTE*& pPlace) const
{
    if (!InRange(nRecord) || !IsField(i))
        return DISP_E_BADINDEX;
    if (!bTypeFits)
        return DISP_E_PARAMNOTOPTIONAL;
    pPlace = ValuePlace(nRecord, i);
    return pPlace ? S_OK : E_UNEXPECTED;
}

DataSet::EError DataSet::GetStringAt(unsigned nRecord, int i, CString& strText) const
{
    // eErrorNone is 0, so the branch is taken only on an error.
    if (const EError eError = GetError(nRecord, i, FieldInfo::eString))
        return eError;
    const BYTE* pPlace = ValuePlace(nRecord, i);
    if (!pPlace)
        return eErrorPlace;
    const UINT nSize = m_fields[static_cast<unsigned>(i)].GetSize();
    // A text that fills its field has no zero byte, so the search is bounded by the size. In a
    // 4-byte field, four letters give length 4, and two letters followed by a zero give 2.
    const void* pEnd = std::memchr(pPlace, 0, nSize);
    const UINT nLength = pEnd ? static_cast<UINT>(static_cast<const BYTE*>(pEnd) - pPlace) : nSize;
    strText = CString(reinterpret_cast<const char*>(pPlace), static_cast<int>(nLength));
    return eErrorNone;
}

HRESULT DataSet::SetStringAt(unsigned nRecord, int i, const char* pszText)
{
    BYTE* pPlace = nullptr;
    if (const HRESULT hr = PlaceToWrite(nRecord, i, GetFieldType(i) == FieldInfo::eString, pPlace); FAILED(hr))
        return hr;
    const UINT nSize = m_fields[static_cast<unsigned>(i)].GetSize();
    // A field of size 0 has no room for the terminator, and nSize - 1 below would wrap.
    if (nSize == 0)
        return E_UNEXPECTED;
    const std::size_t nLength = pszText ? std::strlen(pszText) : 0;
    // One byte is kept for the terminator: abcdef in a 4-byte field becomes abc and a zero.
    const std::size_t nCopied = std::min<std::size_t>(nLength, nSize - 1);
    // A null text arrives here with length 0 and is stored as an empty string; memcpy must not be
    // given the null pointer even for 0 bytes.
    if (nCopied)
        std::memcpy(pPlace, pszText, nCopied);
    pPlace[nCopied] = 0;
    return S_OK;
}

std::vector<FieldInfo> DataSet::ReadFields(CArchive& ar)
{
    WORD nCount = 0;
    ar >> nCount;
    if (nCount > kMaxFields)
        FailCorrupt(ar);
    // The table grows as its fields arrive, so a count alone claims no memory.
    std::vector<FieldInfo> fields;
    for (WORD k = 0; k < nCount; ++k) {
        BYTE nType = 0;
        BYTE nByRef = 0;
        FieldInfo field;
        ar >> nType >> field.m_nOffset >> nByRef >> field.m_nRefOffset >> field.m_nSize >> field.m_strDescription;
        field.m_eType = FieldInfo::ToType(nType);
        // Any nonzero flag is stored as 1.
        field.m_bByRef = nByRef ? 1 : 0;
        fields.push_back(std::move(field));
    }
    // The places are checked only after the whole table is read, because the record length is the
    // sum of all sizes. A single double at offset 4 would end at 12 in an 8-byte record and is
    // refused.
    const UINT nLength = RecordLengthOf(fields);
    for (const FieldInfo& field : fields) {
        const std::uint64_t nEnd = field.m_bByRef ? std::uint64_t(field.m_nRefOffset) + kStoredPointerSize
                                                  : std::uint64_t(field.m_nOffset) + field.GetSize();
        if (nEnd > nLength)
            FailCorrupt(ar);
    }
    return fields;
}

void DataSet::WriteFields(CArchive& ar) const
{
    ar << static_cast<WORD>(m_fields.size());
    for (const FieldInfo& field : m_fields) {
        // Order and widths must match the extraction in ReadFields; the type goes out as one byte.
        ar << static_cast<BYTE>(field.m_eType) << field.m_nOffset << field.m_bByRef << field.m_nRefOffset
           << field.m_nSize << field.m_strDescription;
    }
}

void DataSet::Serialize(CArchive& ar)
{
    // On loading, ReadFields throws before ReplaceFields runs, so a refused table leaves the
    // object's fields and records as they were.
    if (ar.IsStoring())
        WriteFields(ar);
    else
        ReplaceFields(ReadFields(ar));
}

}  // namespace ZQ
