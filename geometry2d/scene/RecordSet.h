#pragma once
// A record array that owns its records (byte blocks of the record length, kept at that length whenever the
// field table changes), with the interfaces IRecordSet (records inserted and removed) and IDataTable (the field
// table) beside those of PtrArrayOI. It starts with one reference, its creator's. It stores no objects.
//
// Archive form (class "RecordSet", schema 19, versionable): the data set part (DataSet.h), then the DWORD
// record count and each record's bytes, exactly the record length each. A by-reference field's pointer has no
// meaning outside the process that wrote it: loaded records hold null there. A stream whose field table is
// corrupt or that ends before its records do is refused (CArchiveException) and the record set is left as it
// was; the records are made as their bytes arrive, so a count claims no memory ahead of its data.
#include "generation/Generation.h"

#include "geometry2d/scene/PtrArrayOI.h"

namespace ZQ {

class AFX_EXT_CLASS RecordSet : public PtrArrayOI {
    DECLARE_SERIAL(RecordSet)
public:
    static constexpr UINT kSchema = VERSIONABLE_SCHEMA | 19;
    // Records without fields carry no bytes, so their stored count is bounded by this instead of by the data.
    static constexpr DWORD kMaxRecordsWithoutFields = 0x10000;

    // An empty set of its own, with one reference.
    RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;
    ~RecordSet() override;

    // PtrArrayOI's interfaces, then IDataTable and IRecordSet, each with a reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The last reference frees the records first.
    ULONG Release() override;

    // Every record freed, the array emptied.
    void ClearData();
    // A zero record before record index (0 to the count): kHrObjectMissing without an array.
    HRESULT InsertRecordAt(int nIndex);
    HRESULT RemoveRecordAt(int nIndex);
    // The data set's operations; E_UNEXPECTED without an array.
    HRESULT InsertField(int i, EDataType eType);
    HRESULT DeleteField(int i);

    void Serialize(CArchive& ar) override;

protected:
    bool IsRecordArray() const override { return true; }

private:
    struct XRecordSet : platform::ComPart<RecordSet, IRecordSet> {
        using ComPart::ComPart;
        HRESULT InsertRecordAt(int index) override;
        HRESULT RemoveRecordAt(int index) override;
    };
    struct XDataTable : platform::ComPart<RecordSet, IDataTable> {
        using ComPart::ComPart;
        HRESULT GetFieldCount(int* count) override;
        HRESULT DeleteField(int field) override;
        HRESULT InsertField(int field, EDataType type) override;
        HRESULT SetFieldSize(int field, int size) override;
        HRESULT GetFieldSize(int field, int* size) override;
        HRESULT SetFieldDescription(int field, LPSTR description) override;
    };
    XRecordSet m_xRecordSet{this};
    XDataTable m_xDataTable{this};
};

}  // namespace ZQ
