/*
 * Holds records as byte blocks in a pointer array, laid out by a field table, and offers them
 * through two COM interface parts that forward to the owning object. Inserting allocates a block,
 * and removing or clearing frees it, so the array's entries carry ownership. Serialization writes
 * the field table, the record count and then fixed-length records. Loading builds new fields and
 * blocks on the side and exchanges them for the old ones at the end.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/RecordSet.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry2d/base/ComWrapper.h"
#include "platform/afx/CArchive.h"

namespace ZQ {

IMPLEMENT_SERIAL(RecordSet, PtrArrayOI, RecordSet::kSchema)

namespace {

// Records are read in steps of at most this many bytes, so that a corrupt field table cannot make one record
// claim memory ahead of its data.
constexpr UINT kReadStep = 0x10000;

// Never returns, so the checks in Serialize need no branch after it.
[[noreturn]] void Fail(CArchive& ar, int nCause)
{
    AfxThrowArchiveException(nCause, ar.m_strFileName.GetString());
}

}  // namespace

// The creator owns this first reference and gives it up with Release.
RecordSet::RecordSet() { m_nRefCount = 1; }

// Covers destruction that did not come through Release; an array already emptied leaves nothing to
// free.
RecordSet::~RecordSet() { ClearData(); }

HRESULT RecordSet::QueryInterface(REFIID riid, void** ppvObject)
{
    const HRESULT hr = PtrArrayOI::QueryInterface(riid, ppvObject);
    // Success and errors other than an unknown interface are final; only E_NOINTERFACE leads on to
    // the parts.
    if (hr != E_NOINTERFACE)
        return hr;
    IUnknown* pPart = nullptr;
    if (riid == IID_IDataTable)
        pPart = &m_xDataTable;
    else if (riid == IID_IRecordSet)
        pPart = &m_xRecordSet;
    *ppvObject = pPart;
    if (!pPart)
        return E_NOINTERFACE;
    // The reference is counted on the whole object, because the parts are its members and live as
    // long as it does.
    AddRef();
    return S_OK;
}

ULONG RecordSet::Release()
{
    // The last reference is going, so the blocks are freed while this class and its array are
    // still intact.
    if (m_nRefCount <= 1)
        ClearData();
    return PtrArrayOI::Release();
}

void RecordSet::ClearData()
{
    if (!m_pArray)
        return;
    // The pointers are copied out and the array emptied before anything is deleted, so the array
    // never holds a freed block. Null entries are harmless to delete[].
    std::vector<void*> records(m_pArray->GetData(), m_pArray->GetData() + m_pArray->GetSize());
    m_pArray->RemoveAll();
    for (void* pRecord : records)
        delete[] static_cast<BYTE*>(pRecord);
}

HRESULT RecordSet::InsertRecordAt(int nIndex)
{
    // A record may go in at the end as well.
    return WrapperCall()
        .Check(m_pArray, kHrObjectMissing)
        .Index(nIndex, [&] { return m_pArray->GetSize() + 1LL; })
        .Check(!m_bComElements, E_UNEXPECTED)
        .Run([&] {
            // The smart pointer owns the block until InsertAt has succeeded; if growing the array
            // throws, the block is freed rather than lost.
            std::unique_ptr<BYTE[]> pBlock(NewRecord());
            m_pArray->InsertAt(nIndex, pBlock.get());
            pBlock.release();
        });
}

HRESULT RecordSet::RemoveRecordAt(int nIndex)
{
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    return WrapperCall()
        .Check(m_pArray, kHrObjectMissing)
        .Check(nIndex >= 0 && InRange(static_cast<unsigned>(nIndex)), DISP_E_BADINDEX)
        .Run([&] {
            // Fetched before RemoveAt, which drops the only stored pointer to the block.
            void* pRecord = m_pArray->GetAt(nIndex);
            m_pArray->RemoveAt(nIndex);
            if (!m_bComElements)
                delete[] static_cast<BYTE*>(pRecord);
        });
}

HRESULT RecordSet::InsertField(int i, EDataType eType)
{
    // The array must exist before the fields change. The qualified name reaches the inherited
    // version; without it this method would call itself.
    return WrapperCall().Object(m_pArray).Run([&] { return DataSet::InsertField(i, eType); });
}

HRESULT RecordSet::DeleteField(int i)
{
    return WrapperCall().Object(m_pArray).Run([&] { return DataSet::DeleteField(i); });
}

void RecordSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFields(ar);
        const UINT nLength = GetRecordLength();
        // Stands in for null records, so that each one takes exactly nLength bytes: three records
        // of 20 bytes fill 60 after the count, even if one is null.
        const std::vector<BYTE> zeros(nLength, 0);
        ar << static_cast<DWORD>(GetRecordCount());
        for (unsigned k = 0; k < GetRecordCount(); ++k) {
            const void* pRecord = GetRecordRef(k);
            ar.Write(pRecord ? pRecord : zeros.data(), nLength);
        }
        return;
    }

    std::vector<FieldInfo> fields = ReadFields(ar);
    const UINT nLength = RecordLengthOf(fields);
    DWORD nCount = 0;
    ar >> nCount;
    // Without an array there is no place for records, so only the field table is taken over.
    if (!m_pArray) {
        ReplaceFields(std::move(fields));
        return;
    }
    // Records of length 0 use up no stream data, so a huge count would never run into the end of
    // the file; this limit stops it instead.
    if (nLength == 0 && nCount > kMaxRecordsWithoutFields)
        Fail(ar, CArchiveException::genericException);
    // The records are read into blocks of their own first: the set changes only once the whole stream has read.
    std::vector<std::unique_ptr<BYTE[]>> records;
    std::vector<BYTE> bytes;
    for (DWORD k = 0; k < nCount; ++k) {
        if (nLength == 0) {
            // A record without bytes is kept as a null entry, which still counts.
            records.emplace_back();
            continue;
        }
        bytes.clear();
        while (bytes.size() < nLength) {
            // The buffer grows only as data arrives. A length of 150000 is read as 65536, 65536
            // and 18928 bytes.
            const UINT nStep = std::min<UINT>(kReadStep, nLength - static_cast<UINT>(bytes.size()));
            const std::size_t nOld = bytes.size();
            bytes.resize(nOld + nStep);
            if (ar.Read(bytes.data() + nOld, nStep) != nStep)
                Fail(ar, CArchiveException::endOfFile);
        }
        std::unique_ptr<BYTE[]> pBlock(new BYTE[nLength]);
        std::memcpy(pBlock.get(), bytes.data(), nLength);
        for (const FieldInfo& field : fields) {
            // An address read from a stream means nothing in this process, so the pointer slot is
            // cleared. The smaller size keeps this inside the block: at offset 28 of 32 bytes only
            // 4 are cleared.
            if (field.m_bByRef)
                std::memset(pBlock.get() + field.m_nRefOffset, 0,
                            std::min<std::size_t>(sizeof(void*), nLength - field.m_nRefOffset));
        }
        records.push_back(std::move(pBlock));
    }
    // Reading is over here; a failure before this point throws with the old fields and records
    // unchanged.
    ClearData();
    m_fields = std::move(fields);
    m_pArray->SetSize(static_cast<INT_PTR>(records.size()));
    // The slots already exist after SetSize, so each block's ownership passes to the array without
    // further growth.
    for (std::size_t k = 0; k < records.size(); ++k)
        m_pArray->SetAt(static_cast<INT_PTR>(k), records[k].release());
}

// --- IRecordSet, IDataTable ---

HRESULT RecordSet::XRecordSet::InsertRecordAt(int index) { return GetOwner()->InsertRecordAt(index); }

HRESULT RecordSet::XRecordSet::RemoveRecordAt(int index) { return GetOwner()->RemoveRecordAt(index); }

HRESULT RecordSet::XDataTable::GetFieldCount(int* count)
{
    // A null count is turned away before the write. GetRecordSize supplies the number of fields,
    // while the byte length comes from GetRecordLength.
    return WrapperCall().Need(count).Run([&] { *count = GetOwner()->GetRecordSize(); });
}

HRESULT RecordSet::XDataTable::DeleteField(int field) { return GetOwner()->DeleteField(field); }

HRESULT RecordSet::XDataTable::InsertField(int field, EDataType type) { return GetOwner()->InsertField(field, type); }

HRESULT RecordSet::XDataTable::SetFieldSize(int field, int size)
{
    // Goes straight to the field table code, without the array check that InsertField and
    // DeleteField make.
    return WrapperCall().Run([&] { return GetOwner()->DataSet::SetFieldSize(field, size); });
}

HRESULT RecordSet::XDataTable::GetFieldSize(int field, int* size)
{
    return WrapperCall().Run([&] { return GetOwner()->DataSet::GetFieldSize(field, size); });
}

HRESULT RecordSet::XDataTable::SetFieldDescription(int field, LPSTR description)
{
    return WrapperCall().Run([&] { return GetOwner()->DataSet::SetFieldDescription(field, description); });
}

}  // namespace ZQ
