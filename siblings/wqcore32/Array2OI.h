#pragma once
// IArray2 over an object array's IArray: the variant face that hosts and scripts use on an array of objects.
// Values travel as VT_UNKNOWN (VT_DISPATCH is taken too); any other kind is refused with DISP_E_TYPEMISMATCH.
// Indexes are answered as the array answers them. The adapter makes no objects: growing the array (SetCount
// above the count) and InsertNew fail with E_NOTIMPL.
//
// The adapter holds one reference on the array for its life and has a count of its own. It answers IArray2
// itself and asks the array for every other identifier, IUnknown included, so the array keeps one identity
// whichever face a client holds.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS Array2OI : public RefObj {
    DECLARE_DYNAMIC(Array2OI)
public:
    // A new adapter over pArray in *ppOut, with the caller's reference. DISP_E_PARAMNOTOPTIONAL for a null
    // array or output (the output then null).
    static HRESULT Create(IArray* pArray, IArray2** ppOut);

    Array2OI(const Array2OI&) = delete;
    Array2OI& operator=(const Array2OI&) = delete;
    ~Array2OI() override;

    // DISP_E_PARAMNOTOPTIONAL for a null output; IArray2 with a reference; every other identifier the array's.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    IArray* GetArray() const { return m_pArray; }

private:
    explicit Array2OI(IArray* pArray);

    // The interface a value carries, or null (with DISP_E_PARAMNOTOPTIONAL or DISP_E_TYPEMISMATCH in hr).
    static IUnknown* ObjectOf(const VARIANT* pValue, HRESULT& hr);

    struct XArray2 : platform::ComPart<Array2OI, IArray2> {
        using ComPart::ComPart;
        HRESULT GetCount(int* pnCount) override;
        // The entry as VT_UNKNOWN; the variant owns the reference the array handed out.
        HRESULT GetAt(int Index, VARIANT* val) override;
        HRESULT InsertAt(int indexAt, VARIANT* val) override;
        HRESULT RemoveAt(int Index) override;
        HRESULT Add(VARIANT* val) override;
        HRESULT Find(VARIANT* val, int* pnIndex) override;
        HRESULT InsertNew(int type, int indexAt) override;
        // Shrinks by removing from the end; a negative count is E_INVALIDARG.
        HRESULT SetCount(int count) override;
        // The entry removed and the value inserted in its place; when the insertion fails the old entry is put
        // back and the insertion's failure answered.
        HRESULT SetAt(int Index, VARIANT* val) override;
        HRESULT RemoveAll() override;
    };
    XArray2 m_xArray2{this};

    IArray* m_pArray;
};

}  // namespace ZQ
