#pragma once
// The COM wrapper of a point array (I2DPointArray_ZQ). The control's object generator makes it with an array of
// its own ("2DPointArray_ZQ"); hosts pass point lists to and from the control through it.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class PointArray2D;

class AFX_EXT_CLASS PointArray2dOI : public RefObj {
    DECLARE_DYNAMIC(PointArray2dOI)
public:
    // No array: every method but the null-output answers E_UNEXPECTED.
    PointArray2dOI() = default;
    // The argument is not used: the wrapper makes an empty array and owns it.
    explicit PointArray2dOI(bool bOwn);
    // Refers to the caller's array without owning it.
    explicit PointArray2dOI(PointArray2D* pArray) : m_pArray(pArray) {}
    // Nothing copies a wrapper: a copy of an owning one would free the array twice.
    PointArray2dOI(const PointArray2dOI&) = delete;
    PointArray2dOI& operator=(const PointArray2dOI&) = delete;
    ~PointArray2dOI() override;

    PointArray2D* GetArray() const { return m_pArray; }
    bool IsOwning() const { return m_bOwning; }

    // I2DPointArray_ZQ or IUnknown with a reference; IID_ObjectIntern the wrapper, without one.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The wrapper behind an interface that one handed out; null for null or for another object's interface.
    static PointArray2dOI* GetInverse(I2DPointArray_ZQ* pInterface);

private:
    struct X2DPointArray_ZQ : platform::ComPart<PointArray2dOI, I2DPointArray_ZQ> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        // A smaller count keeps the first points; a negative one is refused (DISP_E_PARAMNOTOPTIONAL), and so
        // are more points than a host may ask for (platform/com/HostArrayLimit.h) or than can be had
        // (E_OUTOFMEMORY), the array left as it was.
        HRESULT SetCount(int count) override;
        HRESULT GetPoint(int index, double* x, double* y) override;
        HRESULT GetPoint1(int index, ZQ2D* point) override;
        HRESULT SetPoint(int index, double x, double y) override;
        HRESULT SetPoint1(int index, ZQ2D* point) override;
        HRESULT Add(double x, double y) override;
        // Insertions take 0..count, removals 0..count-1; other indexes DISP_E_BADINDEX.
        HRESULT InsertAt(int indexAt, double x, double y) override;
        HRESULT RemoveAt(int index) override;
        HRESULT RemoveAll() override;
        HRESULT FindPoint(double x, double y, double tolerance, int* index) override;
        // A copy of the array into itself changes nothing.
        HRESULT Copy(I2DPointArray_ZQ* other) override;
        HRESULT Append(I2DPointArray_ZQ* other) override;
        HRESULT InsertArrayAt(int indexAt, I2DPointArray_ZQ* other) override;
    };
    X2DPointArray_ZQ m_x2DPointArray_ZQ{this};

    PointArray2D* m_pArray = nullptr;
    bool m_bOwning = false;
};

}  // namespace ZQ
