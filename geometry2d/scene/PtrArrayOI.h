#pragma once
// A data set whose entries live in a CPtrArray, with COM interfaces for records (IData to read them, IDataMods
// to write them) and for objects (IArray, IArray_ZQ) over the same array. The control's object generator makes
// one for its generic array of objects (object type 29).
//
// What the entries are decides how they are freed:
// - records: byte blocks of the record length (AddRecord, CreateRecords), deleted as blocks;
// - interface pointers (the COM-elements byte): the array holds one reference on each, taken when an object is
//   stored through IArray or IArray_ZQ and given back when it leaves; an owning array that is empty becomes
//   such an array when the first object is stored in it;
// - elements of a named type (SetTypeName): the type manager frees them.
// The object interfaces refuse (E_UNEXPECTED) to store objects among records or to hand records out as
// objects; a caller's array with a field table holds records. An array on a caller's CPtrArray (not owning)
// never frees the caller's array or its entries.
//
// QueryInterface: IData (and IUnknown), IArray_ZQ, IArray, IDataMods, each with a reference; IArray2: a new
// base-library adapter (Array2OI) over the IArray part; and IID_ObjectIntern: the wrapper itself, also with a
// reference, which the receiver gives back.
#include <vector>

#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/scene/DataSet.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class AFX_EXT_CLASS PtrArrayOI : public DataSet {
    DECLARE_DYNAMIC(PtrArrayOI)
public:
    // A new empty array of its own.
    PtrArrayOI();
    // The caller's array, not owned.
    explicit PtrArrayOI(CPtrArray* pArray) : PtrArrayOI(pArray, false) {}
    PtrArrayOI(CPtrArray* pArray, bool bOwning) : m_pArray(pArray), m_bOwning(bOwning) {}
    PtrArrayOI(const PtrArrayOI&) = delete;
    PtrArrayOI& operator=(const PtrArrayOI&) = delete;
    // An owning array frees its entries (RemoveElements) and itself.
    ~PtrArrayOI() override;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The last reference of an owning array frees its entries first (also for an object living by value).
    ULONG Release() override;

    void* GetRecordRef(unsigned nRecord) const override;
    unsigned GetRecordCount() const override;

    // A new zero record appended; its index, or -1 without an array, with a record length of 0, or in an array
    // of objects.
    int AddRecord();
    // A zero record in every entry (an owned record there before is freed); nothing without an array, with a
    // record length of 0, or in an array of objects.
    void CreateRecords();
    // Takes a reference on the manager.
    void AttachTypeManager(ITypeManager* pManager);
    void SetTypeName(const CString& strName) { m_strTypeName = strName; }
    // Frees the entries by their kind (above), then empties the array; nothing without an array.
    void RemoveElements();

    CPtrArray* GetArray() const { return m_pArray; }
    bool IsOwning() const { return m_bOwning; }

    // The entries are interface pointers that the array holds a reference on.
    bool m_bComElements = false;

protected:
    // Whether the entries are records by the class's nature (a record set).
    virtual bool IsRecordArray() const { return false; }
    // The records of an owning record array are rebuilt; another array's entries are left alone.
    void ResizeRecords(UINT nPlace, UINT nOldSize, UINT nNewSize) override;
    // A zero block of the record length.
    BYTE* NewRecord() const;
    bool HoldsRecords() const;
    // Whether objects may be handed out; and, for storing, how: false refuses, and bCounted says whether the
    // array takes a reference (which may turn an empty owning array into an array of objects).
    bool HoldsObjects() const;
    bool PrepareToStore(bool& bCounted);
    // Empties the array as IArray::RemoveAll and IArray_ZQ::RemoveAll do: held references given back, owned
    // records freed, a caller's entries left to the caller.
    void RemoveAllObjects();
    // The other array's entries (through its IArray_ZQ), each held, or false.
    static bool Snapshot(IArray_ZQ* pOther, std::vector<CComPtr<IUnknown>>& entries);
    // Appends the other array's entries: taken (and held) before anything changes, since the other may be this
    // array or share its entries; bReplace empties this array first. The first failure to store stops it.
    HRESULT StoreAllOf(IArray_ZQ* pOther, bool bReplace);

    CPtrArray* m_pArray = nullptr;
    bool m_bOwning = false;
    CString m_strTypeName;
    CComPtr<ITypeManager> m_spTypeManager;

    struct XQVData : platform::ComPart<PtrArrayOI, IData> {
        using ComPart::ComPart;
        HRESULT GetRecordCount(int* count) override;
        HRESULT GetFieldCount(int* count) override;
        HRESULT GetFieldAt(int index, int field, VARIANT* data) override;
        HRESULT GetDoubleAt(int index, int field, double* data) override;
        HRESULT GetLongAt(int index, int field, LONG* data) override;
        HRESULT GetStringAt(int index, int field, BSTR* text) override;
        HRESULT GetFieldType(int field, EDataType* type) override;
        HRESULT GetFieldDescription(int field, BSTR* text) override;
    };
    struct XArray : platform::ComPart<PtrArrayOI, IArray> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetAt(int index, IUnknown** object) override;
        HRESULT InsertAt(int indexAt, IUnknown* object) override;
        HRESULT RemoveAt(int index) override;
        HRESULT Add(IUnknown* object) override;
        HRESULT Find(IUnknown* object, int* index) override;
        HRESULT RemoveAll() override;
    };
    struct XDataMods : platform::ComPart<PtrArrayOI, IDataMods> {
        using ComPart::ComPart;
        HRESULT SetFieldAt(int index, int field, VARIANT* data) override;
        HRESULT SetDoubleAt(int index, int field, double data) override;
        HRESULT SetLongAt(int index, int field, LONG data) override;
        HRESULT SetStringAt(int index, int field, LPSTR text) override;
    };
    struct XArray_ZQ : platform::ComPart<PtrArrayOI, IArray_ZQ> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetAt(int index, IUnknown** object) override;
        HRESULT SetAt(int index, IUnknown* object) override;
        HRESULT InsertAt(int indexAt, IUnknown* object) override;
        HRESULT Add(IUnknown* object) override;
        HRESULT RemoveAt(int index) override;
        HRESULT RemoveAll() override;
        HRESULT Find(IUnknown* object, int* index) override;
        // A copy of the array itself leaves it as it is.
        HRESULT Copy(IArray_ZQ* other) override;
        HRESULT Append(IArray_ZQ* other) override;
    };
    XQVData m_xQVData{this};
    XArray m_xArray{this};
    XDataMods m_xDataMods{this};
    XArray_ZQ m_xArray_ZQ{this};

private:
    // Stores the object at nAt (an insertion) or in place of the entry at nAt (bReplace).
    HRESULT Store(int nAt, IUnknown* pObject, bool bReplace);
    HRESULT RemoveObjectAt(int nIndex);
    void FreeEntry(void* pEntry);
};

}  // namespace ZQ
