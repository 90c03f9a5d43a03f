#pragma once
// An array of doubles with its COM face IArrayNum: what a strip's sampling hands to a host, and the numeric
// array a host can make for itself. The wrapper owns its array when it made it (NumArrayOI(true)) and refers
// to a caller's array otherwise; a wrapper without an array answers E_UNEXPECTED.
//
// Identity: IArrayNum and IUnknown are one part; IObject_ZQ is the object's companion (ObjectZQ), which leads
// back here; IID_ObjectIntern gives the wrapper itself, without a reference. Indexes outside the array answer
// DISP_E_BADINDEX (InsertAt takes the count itself: an insertion at the end), a null output
// DISP_E_PARAMNOTOPTIONAL, a negative count E_INVALIDARG, an array that cannot grow E_OUTOFMEMORY.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/collections/CArray.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ObjectZQ.h"

namespace ZQ {

class AFX_EXT_CLASS NumArrayOI : public ObjectZQ {
    DECLARE_DYNAMIC(NumArrayOI)
public:
    using Array = CArray<double, double>;

    // IsSame's tolerance between two values unless the filter holds a double "Tolerance".
    static constexpr double kSameTol = 1e-10;
    static constexpr const char* kToleranceEntry = "Tolerance";

    // No array.
    NumArrayOI() = default;
    // A new, empty array of its own when bCreate, none otherwise.
    explicit NumArrayOI(bool bCreate);
    // The caller's array, which the caller keeps alive for as long as the wrapper uses it.
    explicit NumArrayOI(Array* pArray) : m_pArray(pArray) {}
    NumArrayOI(const NumArrayOI&) = delete;
    NumArrayOI& operator=(const NumArrayOI&) = delete;
    ~NumArrayOI() override;

    Array* GetArray() const { return m_pArray; }
    bool OwnsArray() const { return m_bOwns; }

    // DISP_E_PARAMNOTOPTIONAL for a null output; IArrayNum or IUnknown: the part, with a reference; IObject_ZQ:
    // the companion's; IID_ObjectIntern: the wrapper, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // Same count and every value within the tolerance: trueZQ; unknownZQ when either side has no array or the
    // other object is not a number array.
    ThreeState_ZQ IsSame(ObjectZQ* pOther, Dictionary* pFilter) override;
    // The other number array's values, when both have an array.
    bool Copy(ObjectZQ* pOther, Dictionary* pFilter) override;
    // A new wrapper owning a copy of the values (an empty array when this one has none).
    ObjectZQ* Clone() override;

private:
    struct XArrayNum : platform::ComPart<NumArrayOI, IArrayNum> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetAt(int index, double* value) override;
        HRESULT SetAt(int index, double value) override;
        HRESULT Add(double value) override;
        HRESULT InsertAt(int index, double value) override;
        HRESULT RemoveAt(int index) override;
        // Shrinks from the end or grows with zeros; E_OUTOFMEMORY, the array as it was, for more values than
        // a host may ask for (platform/com/HostArrayLimit.h) or than can be had.
        HRESULT SetCount(int count) override;
        HRESULT RemoveAll() override;
    };
    XArrayNum m_xArrayNum{this};

    Array* m_pArray = nullptr;
    bool m_bOwns = false;
};

}  // namespace ZQ
