/*
 * Keeps an array of untyped pointers and presents it both as a data set of records and as a COM
 * collection. An entry is a byte block holding a record, a counted COM object, or an object of a
 * named type that the type manager frees; m_bComElements and m_strTypeName tell which, and they
 * decide how an entry is released. The record methods work on the blocks. Both collection
 * interfaces go through Store, RemoveObjectAt and RemoveAllObjects, so the reference counting is
 * done in one place.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/PtrArrayOI.h"

#include <cstring>
#include <memory>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/module/TrxPtrArr.h"
#include "siblings/wqcore32/Array2OI.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PtrArrayOI, DataSet)

PtrArrayOI::PtrArrayOI() : m_pArray(new CPtrArray), m_bOwning(true) {}

// The entries go first, since RemoveElements still reads the array. A caller's array is left
// untouched.
PtrArrayOI::~PtrArrayOI()
{
    if (m_bOwning) {
        RemoveElements();
        delete m_pArray;
    }
}

HRESULT PtrArrayOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // Unlike PointArray2dOI, this class adds a reference here, so whoever asks for the internal
    // pointer has to release it.
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        AddRef();
        return S_OK;
    }
#if ZQ_LEGACY
    // The legacy array answers no IArray_ZQ.
    const HRESULT hr = platform::ComQueryInterface(riid, ppvObject, {{IID_IData, &m_xQVData}, {IID_IArray, &m_xArray}});
#else
    const HRESULT hr = platform::ComQueryInterface(
        riid, ppvObject, {{IID_IData, &m_xQVData}, {IID_IArray_ZQ, &m_xArray_ZQ}, {IID_IArray, &m_xArray}});
#endif
    // Only E_NOINTERFACE leads on to the further interfaces; success or another error is final.
    if (hr != E_NOINTERFACE)
        return hr;
    // IArray2 is a separate adapter over the IArray part, made on each query; its IUnknown is this array's.
    if (riid == IID_IArray2)
        return Array2OI::Create(&m_xArray, reinterpret_cast<IArray2**>(ppvObject));
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IDataMods, &m_xDataMods}});
}

ULONG PtrArrayOI::Release()
{
    // On the last release the entries go while the object is still whole. The destructor's own
    // call then finds an empty array, and does the work only for an array destroyed without
    // Release.
    if (m_nRefCount <= 1 && m_bOwning)
        RemoveElements();
    return DataSet::Release();
}

void* PtrArrayOI::GetRecordRef(unsigned nRecord) const
{
    // Objects are no records: their memory is never read or written as fields.
    if (!m_pArray || m_bComElements || !m_strTypeName.IsEmpty())
        return nullptr;
    if (nRecord >= static_cast<unsigned>(m_pArray->GetSize()))
        return nullptr;
    return m_pArray->GetAt(nRecord);
}

unsigned PtrArrayOI::GetRecordCount() const { return m_pArray ? static_cast<unsigned>(m_pArray->GetSize()) : 0; }

// The block comes from new[], so it must be freed with delete[] on BYTE, as FreeEntry does.
BYTE* PtrArrayOI::NewRecord() const
{
    const UINT nLength = GetRecordLength();
    BYTE* pBlock = new BYTE[nLength];
    std::memset(pBlock, 0, nLength);
    return pBlock;
}

// Returns the new record's index, or -1 when there is no array, no record length, or the entries
// are counted objects.
int PtrArrayOI::AddRecord()
{
    if (!m_pArray || GetRecordLength() == 0 || m_bComElements)
        return -1;
    // The block stays guarded until Add has returned, because growing the array may throw; only
    // then does the array take it over.
    std::unique_ptr<BYTE[]> pBlock(NewRecord());
    const INT_PTR nIndex = m_pArray->Add(pBlock.get());
    pBlock.release();
    return static_cast<int>(nIndex);
}

// Gives each existing slot a fresh zeroed record of the current length; the former contents are
// not carried over.
void PtrArrayOI::CreateRecords()
{
    if (!m_pArray || GetRecordLength() == 0 || m_bComElements)
        return;
    for (INT_PTR i = 0; i < m_pArray->GetSize(); ++i) {
        BYTE* pBlock = NewRecord();
        // In an array that is not owned the former blocks belong to the caller and are not freed.
        if (m_bOwning)
            delete[] static_cast<BYTE*>(m_pArray->GetAt(i));
        m_pArray->SetAt(i, pBlock);
    }
}

void PtrArrayOI::AttachTypeManager(ITypeManager* pManager) { m_spTypeManager = pManager; }

// Entries of a named type are left alone here, because RemoveElements hands those to the type
// manager as a whole.
void PtrArrayOI::FreeEntry(void* pEntry)
{
    if (!pEntry)
        return;
    if (m_bComElements)
        static_cast<IUnknown*>(pEntry)->Release();
    else if (m_strTypeName.IsEmpty())
        delete[] static_cast<BYTE*>(pEntry);
}

void PtrArrayOI::RemoveElements()
{
    if (!m_pArray)
        return;
    // The array is emptied before the entries go, so that an entry whose release reaches back into this array
    // finds it consistent.
    std::vector<void*> entries(m_pArray->GetData(), m_pArray->GetData() + m_pArray->GetSize());
    // The type manager gets the array itself, so here the array is emptied only after the call.
    if (!m_bComElements && !m_strTypeName.IsEmpty()) {
        // Entries of a named type are the type manager's to free; without one they are left as they are.
        if (m_spTypeManager)
            m_spTypeManager->FreeElements(m_pArray, const_cast<LPSTR>(m_strTypeName.GetString()));
        m_pArray->RemoveAll();
        return;
    }
    m_pArray->RemoveAll();
    for (void* pEntry : entries)
        FreeEntry(pEntry);
}

// Moves the records to a new layout after the field at byte nPlace has changed its size. The
// record length must already be the new one when this is called. An old size of 0 inserts a field
// and a new size of 0 removes one.
void PtrArrayOI::ResizeRecords(UINT nPlace, UINT nOldSize, UINT nNewSize)
{
    if (!HoldsRecords() || !m_bOwning)
        return;
    const UINT nNewLength = GetRecordLength();
    // Example: a field at byte 4 grows from 2 to 4 bytes and the new length is 12, so the old
    // length was 10. Bytes 0 to 3 and the field's 2 bytes keep their place, bytes 6 and 7 stay
    // zero, and the last 4 bytes move from 6 to 8.
    const UINT nOldLength = nNewLength + nOldSize - nNewSize;
    for (INT_PTR i = 0; i < m_pArray->GetSize(); ++i) {
        auto* pOld = static_cast<BYTE*>(m_pArray->GetAt(i));
        if (!pOld)
            continue;
        auto* pNew = new BYTE[nNewLength];
        std::memset(pNew, 0, nNewLength);
        std::memcpy(pNew, pOld, std::min(nPlace, nNewLength));
        std::memcpy(pNew + nPlace, pOld + nPlace, std::min(nOldSize, nNewSize));
        // Without this test the unsigned length of the tail could wrap when nothing follows the
        // field.
        if (nOldLength > nPlace + nOldSize)
            std::memcpy(pNew + nPlace + nNewSize, pOld + nPlace + nOldSize, nOldLength - nPlace - nOldSize);
        // The slot gets the new block before the old one is freed, so it never points to freed
        // memory.
        m_pArray->SetAt(i, pNew);
        delete[] pOld;
    }
}

bool PtrArrayOI::HoldsRecords() const
{
    // An owning array's plain entries are the records it made; a caller's array holds records when a field
    // table describes them.
    return m_pArray && !m_bComElements && m_strTypeName.IsEmpty() &&
           (IsRecordArray() || (!m_pArray->IsEmpty() && (m_bOwning || GetRecordSize() > 0)));
}

// Tells whether objects may be stored, not whether some are present: an empty array that is no
// record array answers true.
bool PtrArrayOI::HoldsObjects() const { return m_pArray && !IsRecordArray() && !HoldsRecords(); }

// Switching m_bComElements on is what keeps the array usable for objects: after the first store an
// owning array with plain entries would count as holding records, and HoldsObjects would turn
// false.
bool PtrArrayOI::PrepareToStore(bool& bCounted)
{
    if (!HoldsObjects())
        return false;
    // An empty array of its own that no type manager serves is made an array of counted objects.
    if (m_bOwning && m_strTypeName.IsEmpty())
        m_bComElements = true;
    // Read after the switch above, so that the first object stored is counted as well.
    bCounted = m_bComElements;
    return true;
}

void PtrArrayOI::RemoveAllObjects()
{
    // Plain pointers in a caller's array are only dropped; counted ones give their reference back
    // in either case.
    if (m_bComElements || m_bOwning)
        RemoveElements();
    else
        m_pArray->RemoveAll();
}

HRESULT PtrArrayOI::Store(int nAt, IUnknown* pObject, bool bReplace)
{
    const INT_PTR nCount = m_pArray->GetSize();
    // With two entries an insertion takes 0 to 2 and a replacement 0 or 1. The test precedes
    // PrepareToStore so that a refused index does not change the kind of an empty array.
    if (nAt < 0 || nAt > nCount || (bReplace && nAt == nCount))
        return DISP_E_BADINDEX;
    bool bCounted = false;
    if (!PrepareToStore(bCounted))
        return E_UNEXPECTED;
    // The new reference is taken before the old one is released; otherwise replacing an object by
    // itself could destroy it.
    if (bCounted && pObject)
        pObject->AddRef();
    if (bReplace) {
        void* pOld = m_pArray->GetAt(nAt);
        // The slot already holds the new object when the old one is released, so a release that
        // calls back finds a valid entry.
        m_pArray->SetAt(nAt, pObject);
        if (bCounted && pOld)
            static_cast<IUnknown*>(pOld)->Release();
        return S_OK;
    }
    try {
        // InsertAt may have to allocate; if it throws, the reference taken above is given back.
        m_pArray->InsertAt(nAt, pObject);
    } catch (...) {
        if (bCounted && pObject)
            pObject->Release();
        throw;
    }
    return S_OK;
}

HRESULT PtrArrayOI::RemoveObjectAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_pArray->GetSize())
        return DISP_E_BADINDEX;
    if (!HoldsObjects())
        return E_UNEXPECTED;
    void* pEntry = m_pArray->GetAt(nIndex);
    // The entry leaves the array before its reference goes, for the same reason as in
    // RemoveElements. Entries that are not counted are dropped without being freed.
    m_pArray->RemoveAt(nIndex);
    if (m_bComElements && pEntry)
        static_cast<IUnknown*>(pEntry)->Release();
    return S_OK;
}

bool PtrArrayOI::Snapshot(IArray_ZQ* pOther, std::vector<CComPtr<IUnknown>>& entries)
{
    int nCount = 0;
    if (FAILED(pOther->GetCount(&nCount)))
        return false;
    for (int i = 0; i < nCount; ++i) {
        IUnknown* pEntry = nullptr;
        if (FAILED(pOther->GetAt(i, &pEntry))) {
            entries.clear();
            return false;
        }
        // IArray_ZQ lends its entries, so the smart pointer takes a reference that keeps each one
        // alive until the copy is done.
        entries.emplace_back(pEntry);
    }
    return true;
}

HRESULT PtrArrayOI::StoreAllOf(IArray_ZQ* pOther, bool bReplace)
{
    // The snapshot makes it possible to pass this very array: a copy survives the emptying below,
    // and an append of three entries adds three instead of chasing its own growth.
    std::vector<CComPtr<IUnknown>> entries;
    if (!Snapshot(pOther, entries))
        return E_UNEXPECTED;
    if (bReplace)
        RemoveAllObjects();
    for (IUnknown* pEntry : entries) {
        // A failure ends the loop, and the entries stored before it remain.
        if (const HRESULT hr = Store(static_cast<int>(m_pArray->GetSize()), pEntry, false); FAILED(hr))
            return hr;
    }
    return S_OK;
}

// --- IArray: GetAt hands out a reference of the caller's own ---

HRESULT PtrArrayOI::XArray::GetCount(int* count)
{
    const CPtrArray* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Need(count).Run([&] { *count = static_cast<int>(pArray->GetSize()); });
}

HRESULT PtrArrayOI::XArray::GetAt(int index, IUnknown** object)
{
    if (object)
        *object = nullptr;
    PtrArrayOI* pOwner = GetOwner();
    const CPtrArray* pArray = pOwner->m_pArray;
    return WrapperCall().Need(object).Object(pArray).Index(index, [&] { return pArray->GetSize(); }).Run([&] {
        // The cast alone touches no memory. HoldsObjects must agree before AddRef, because a
        // record's bytes are no object. An empty slot is an error here, while XArray_ZQ::GetAt
        // hands it out as null.
        auto* pEntry = static_cast<IUnknown*>(pArray->GetAt(index));
        if (!pEntry || !pOwner->HoldsObjects())
            return E_UNEXPECTED;
        pEntry->AddRef();
        *object = pEntry;
        return S_OK;
    });
}

HRESULT PtrArrayOI::XArray::InsertAt(int indexAt, IUnknown* object)
{
    return WrapperCall().Need(object).Object(GetOwner()->m_pArray).Run([&] {
        return GetOwner()->Store(indexAt, object, false);
    });
}

HRESULT PtrArrayOI::XArray::RemoveAt(int index)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { return GetOwner()->RemoveObjectAt(index); });
}

HRESULT PtrArrayOI::XArray::Add(IUnknown* object)
{
    const CPtrArray* pArray = GetOwner()->m_pArray;
    return WrapperCall().Need(object).Object(pArray).Run([&] {
        return GetOwner()->Store(static_cast<int>(pArray->GetSize()), object, false);
    });
}

HRESULT PtrArrayOI::XArray::Find(IUnknown* object, int* index)
{
    return WrapperCall().Need(object, index).Run([&] { *index = trxPtrArrFind(GetOwner()->m_pArray, object); });
}

HRESULT PtrArrayOI::XArray::RemoveAll()
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { GetOwner()->RemoveAllObjects(); });
}

// --- IArray_ZQ: GetAt lends the entry, without a reference ---

HRESULT PtrArrayOI::XArray_ZQ::GetCount(int* count)
{
    const CPtrArray* pArray = GetOwner()->m_pArray;
    return WrapperCall().Need(count).Object(pArray).Run([&] { *count = static_cast<int>(pArray->GetSize()); });
}

HRESULT PtrArrayOI::XArray_ZQ::GetAt(int index, IUnknown** object)
{
    if (object)
        *object = nullptr;
    PtrArrayOI* pOwner = GetOwner();
    const CPtrArray* pArray = pOwner->m_pArray;
    // HoldsObjects copes with a null array, so it can be called directly, whereas the size has to
    // wait for the Object test.
    return WrapperCall()
        .Wanted(object)
        .Object(pArray)
        .Index(index, [&] { return pArray->GetSize(); })
        .Check(pOwner->HoldsObjects(), E_UNEXPECTED)
        .Run([&] { *object = static_cast<IUnknown*>(pArray->GetAt(index)); });
}

HRESULT PtrArrayOI::XArray_ZQ::SetAt(int index, IUnknown* object)
{
    // A null object is accepted and clears the slot, releasing a counted entry that was there.
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { return GetOwner()->Store(index, object, true); });
}

HRESULT PtrArrayOI::XArray_ZQ::InsertAt(int indexAt, IUnknown* object)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { return GetOwner()->Store(indexAt, object, false); });
}

HRESULT PtrArrayOI::XArray_ZQ::Add(IUnknown* object)
{
    const CPtrArray* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Run([&] {
        return GetOwner()->Store(static_cast<int>(pArray->GetSize()), object, false);
    });
}

HRESULT PtrArrayOI::XArray_ZQ::RemoveAt(int index)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { return GetOwner()->RemoveObjectAt(index); });
}

HRESULT PtrArrayOI::XArray_ZQ::RemoveAll()
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] { GetOwner()->RemoveAllObjects(); });
}

HRESULT PtrArrayOI::XArray_ZQ::Find(IUnknown* object, int* index)
{
    const CPtrArray* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Need(index).Run([&] { *index = trxPtrArrFind(GetOwner()->m_pArray, object); });
}

HRESULT PtrArrayOI::XArray_ZQ::Copy(IArray_ZQ* other)
{
    PtrArrayOI* pOwner = GetOwner();
    // The kind is tested before the other array is read, so a record array is refused with its
    // records intact.
    return WrapperCall()
        .Object(pOwner->m_pArray)
        .Need(other)
        .Check(pOwner->HoldsObjects(), E_UNEXPECTED)
        .Run([&] { return pOwner->StoreAllOf(other, true); });
}

HRESULT PtrArrayOI::XArray_ZQ::Append(IArray_ZQ* other)
{
    PtrArrayOI* pOwner = GetOwner();
    // The kind is tested by Store for each entry, so appending an empty array succeeds even on a
    // record array.
    return WrapperCall().Need(other).Object(pOwner->m_pArray).Run([&] { return pOwner->StoreAllOf(other, false); });
}

}  // namespace ZQ
