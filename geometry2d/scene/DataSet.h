#pragma once
// Fixed-layout records described by a table of fields, and typed access to their values. The records are byte
// blocks that a derived class keeps (GetRecordRef, GetRecordCount); the record length is the sum of the field
// sizes, and a field's default place the sum of the sizes before it.
//
// A field holds its value at its offset in the record, or, when it is by reference, the record holds a pointer
// (pointer-sized, at the reference offset) to a block of the caller's that holds the value at the offset. Every
// access checks that what it touches lies within the record; a by-reference pointer is the caller's to keep
// valid. The layout follows the table: inserting, deleting or resizing a field moves the later fields' offsets
// with their bytes, and a derived class that owns its records rebuilds them (ResizeRecords).
//
// Archive form (the data set part of a record set): WORD field count, then per field BYTE type (1 to 5, else
// read as 0), DWORD offset, BYTE by-reference flag, DWORD reference offset, WORD size and the description as
// a CString. A loaded table whose fields do not lie within its record is refused (CArchiveException).
#include <vector>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/RefObj.h"

class CArchive;

namespace ZQ {

class AFX_EXT_CLASS FieldInfo {
public:
    // The numbers of the type library's EDataType.
    enum EType : LONG { eNone = 0, eDouble = 1, eSingle = 2, eLong = 3, eShort = 4, eString = 5 };
    static constexpr WORD kDefaultSize = 8;
    // The size of a string field made by DataSet::InsertField.
    static constexpr WORD kInsertedStringSize = 40;

    FieldInfo() = default;
    FieldInfo(const FieldInfo&) = default;
    FieldInfo& operator=(const FieldInfo&) = default;
    virtual ~FieldInfo() = default;

    // 1 to 5 as they are, anything else eNone.
    static EType ToType(LONG nType);
    // The bytes a value of the type takes: 8, 4, 4, 2, the size word for a string, 0 for none.
    static UINT TypeSize(EType eType, WORD nSizeWord);
    UINT GetSize() const { return TypeSize(m_eType, m_nSize); }

    EType m_eType = eDouble;
    DWORD m_nOffset = 0;
    BYTE m_bByRef = 0;
    DWORD m_nRefOffset = 0;
    CString m_strDescription;
    WORD m_nSize = kDefaultSize;
};

class AFX_EXT_CLASS DataSet : public RefObj {
    DECLARE_DYNAMIC(DataSet)
public:
    enum EError { eErrorNone = 0, eErrorRecord = 1, eErrorField = 2, eErrorType = 3, eErrorPlace = 4 };
    // The values that the typed readers answer for a value they cannot give.
    static constexpr double kNoDouble = 1e307;
    static constexpr LONG kNoLong = 0x7FFFFFFF;
    static constexpr const char* kNoDescription = "Error";
    // A field count is a signed 16-bit number.
    static constexpr int kMaxFields = 0x7FFF;

    DataSet() = default;
    // n default fields (double, size 8).
    explicit DataSet(short n);
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    ~DataSet() override = default;

    // The record's block, null here.
    virtual void* GetRecordRef(unsigned nRecord) const;
    // The number of records, 0 here.
    virtual unsigned GetRecordCount() const;

    // The field count.
    short GetRecordSize() const { return static_cast<short>(m_fields.size()); }
    // n default fields, the first min(old count, n) kept as they were; n below 1: no fields.
    void SetRecordSize(short n);
    UINT GetRecordLength() const;
    // Sum of the sizes of fields 0..n-1 (of all fields for n beyond them).
    UINT GetValueTableFieldOffset(int n) const;
    // Field i's offset set to its default place.
    void SetOffset(int i);

    const FieldInfo* GetFieldInfo(int i) const { return IsField(i) ? &m_fields[static_cast<unsigned>(i)] : nullptr; }
    bool IsField(int i) const { return i >= 0 && i < static_cast<int>(m_fields.size()); }
    // The type; eNone for a field that does not exist.
    FieldInfo::EType GetFieldType(int i) const;
    // The bytes the field takes; 0 for a field that does not exist.
    UINT GetFieldSize(unsigned short i) const;
    // The size word of a string field.
    HRESULT GetFieldSize(int i, int* pnSize) const;
    // A string field's size word (0 to 65535); the later fields move with the bytes of the records.
    HRESULT SetFieldSize(int i, int nSize);
    // The description; "Error" for a field that does not exist.
    CString GetFieldDescription(int i) const;
    HRESULT SetFieldDescription(int i, const char* pszText);
    // The field's layout as the caller gives it; false for a field that does not exist.
    bool SetFieldInfo(int i, FieldInfo::EType eType, unsigned long nOffset, const CString& strDescription);
    bool SetFieldInfoEx(int i, FieldInfo::EType eType, unsigned long nOffset, unsigned short nSize,
                        const CString& strDescription);
    bool SetFieldInfoRef(int i, FieldInfo::EType eType, unsigned long nOffset, unsigned long nRefOffset,
                         const CString& strDescription);
    // A new field at i (0 to the count) of the type (outside 1..5: none), at its default place, size 40 for a
    // string; the fields from i on move up. The records get the field's bytes, zero.
    HRESULT InsertField(int i, EDataType eType);
    // Field i removed; the later fields move down with their bytes.
    HRESULT DeleteField(int i);

    bool InRange(unsigned nRecord) const { return nRecord < GetRecordCount(); }
    // The record's block, or for a by-reference field the block its pointer names; null for a record or field
    // that does not exist, or a pointer slot beyond the record.
    void* GetRecord(unsigned nRecord, int i) const;
    // The record's block plus the field's offset (no range test of the offset).
    void* GetField(unsigned long nRecord, int i) const;
    // Every field of the record zero (a by-reference field's pointer null).
    void SetDefaults(unsigned long nRecord);

    EError GetError(unsigned nRecord, int i, FieldInfo::EType eType) const;
    static HRESULT ErrorToHRESULT(EError eError);

    // A double or single field; kNoDouble when there is none.
    double GetDoubleAt(unsigned nRecord, int i) const;
    HRESULT SetDoubleAt(unsigned nRecord, int i, double value);
    // A long or short field (a short is signed); kNoLong when there is none.
    LONG GetLongAt(unsigned nRecord, int i) const;
    HRESULT SetLongAt(unsigned nRecord, int i, LONG value);
    // A string field's text, up to its first zero byte and at most its size; on an error the text is unchanged.
    EError GetStringAt(unsigned nRecord, int i, CString& strText) const;
    // Cut to size - 1 characters and terminated.
    HRESULT SetStringAt(unsigned nRecord, int i, const char* pszText);

    void Serialize(CArchive& ar) override;

protected:
    // The bytes [nPlace, nPlace + nOldSize) of every record become nNewSize bytes: kept up to the smaller size,
    // zero beyond it, the bytes after them moved. Records that the object does not own are left alone.
    virtual void ResizeRecords(UINT nPlace, UINT nOldSize, UINT nNewSize);
    // The field table of an archive, checked; the archive's exception when it is corrupt.
    static std::vector<FieldInfo> ReadFields(CArchive& ar);
    void WriteFields(CArchive& ar) const;
    static UINT RecordLengthOf(const std::vector<FieldInfo>& fields);
    // A new table; the records are cut or grown at their end to its length.
    void ReplaceFields(std::vector<FieldInfo> fields);

    std::vector<FieldInfo> m_fields;

private:
    // The value's bytes of a direct or by-reference field of an existing record, when they lie within the
    // record (the referenced block is the caller's); null otherwise.
    BYTE* ValuePlace(unsigned nRecord, int i) const;
    // The place of a field to be written: DISP_E_BADINDEX, DISP_E_PARAMNOTOPTIONAL for a field of another type,
    // E_UNEXPECTED without a place.
    HRESULT PlaceToWrite(unsigned nRecord, int i, bool bTypeFits, BYTE*& pPlace) const;
    // The later fields' offsets (and reference offsets) at or after nFrom moved by nDelta bytes.
    void MoveFieldsAfter(UINT nFrom, long long nDelta, int nSkip);
};

}  // namespace ZQ
