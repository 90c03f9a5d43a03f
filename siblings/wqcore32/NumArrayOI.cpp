/*
 * Exposes an array of doubles to COM hosts, and compares, copies and clones it as an object. Each
 * interface method reaches the array through its owner and refuses when there is none. The calls
 * that may grow the storage go through Guarded, which turns exceptions into result codes, and
 * their arguments are checked before it is entered.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/NumArrayOI.h"

#include <cmath>
#include <limits>

#include "platform/afx/CException.h"
#include "platform/com/ComCall.h"
#include "platform/com/HostArrayLimit.h"
#include "siblings/wqcore32/Dictionary.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(NumArrayOI, ObjectZQ)

namespace {

// Runs a change of the array (f answers its HRESULT) so that an array that cannot grow answers E_OUTOFMEMORY
// and no exception leaves the COM method.
template <class F>
HRESULT Guarded(F&& f) noexcept
{
    try {
        return f();
    } catch (CException* pException) {
        // An MFC exception is caught by pointer and belongs to the handler, which must free it
        // through Delete rather than the delete operator.
        pException->Delete();
        return E_OUTOFMEMORY;
    } catch (...) {
        // The function is noexcept, so an exception that got past this last handler would end the
        // process.
        return platform::HResultFromCurrentException();
    }
}

bool InRange(const NumArrayOI::Array& a, int index) { return index >= 0 && index < a.GetSize(); }

}  // namespace

// The ownership flag follows bCreate, so the destructor deletes only an array made here and never
// a caller's.
NumArrayOI::NumArrayOI(bool bCreate) : m_pArray(bCreate ? new Array : nullptr), m_bOwns(bCreate) {}

NumArrayOI::~NumArrayOI()
{
    if (m_bOwns)
        delete m_pArray;
}

HRESULT NumArrayOI::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryWrapper(riid, ppvObject, IID_IArrayNum, &m_xArrayNum);
}

ThreeState_ZQ NumArrayOI::IsSame(ObjectZQ* pOther, Dictionary* pFilter)
{
    if (!pOther || !pOther->IsKindOf(RUNTIME_CLASS(NumArrayOI)))
        return unknownZQ;
    const Array* pTheirs = static_cast<NumArrayOI*>(pOther)->m_pArray;
    if (!m_pArray || !pTheirs)
        return unknownZQ;
    double dTol = kSameTol;
    if (pFilter)
        pFilter->GetDouble(kToleranceEntry, dTol);
    // Comparing the counts first lets the loop index both arrays with one bound; two empty arrays
    // are the same.
    if (pTheirs->GetSize() != m_pArray->GetSize())
        return falseZQ;
    // With the default tolerance, 1.0 and 1.00000000005 match, while 1.0 and 1.000000001 do not.
    for (INT_PTR i = 0; i < m_pArray->GetSize(); ++i) {
        // A NaN on either side is a difference.
        if (!(std::fabs(m_pArray->GetAt(i) - pTheirs->GetAt(i)) <= dTol))
            return falseZQ;
    }
    return trueZQ;
}

bool NumArrayOI::Copy(ObjectZQ* pOther, Dictionary*)
{
    if (!pOther || !pOther->IsKindOf(RUNTIME_CLASS(NumArrayOI)))
        return false;
    const Array* pTheirs = static_cast<NumArrayOI*>(pOther)->m_pArray;
    if (!m_pArray || !pTheirs)
        return false;
    // Two wrappers may refer to the same array; copying it onto itself is skipped and still counts
    // as success.
    if (pTheirs != m_pArray)
        m_pArray->Copy(*pTheirs);
    return true;
}

ObjectZQ* NumArrayOI::Clone()
{
    // The clone owns its array even when this wrapper only refers to one, so it can outlive the
    // caller's array.
    auto* pClone = new NumArrayOI(true);
    if (m_pArray)
        pClone->m_pArray->Copy(*m_pArray);
    return pClone;
}

// --- IArrayNum ---

HRESULT NumArrayOI::XArrayNum::GetCount(int* count)
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    const Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    *count = static_cast<int>(pArray->GetSize());
    return S_OK;
}

HRESULT NumArrayOI::XArrayNum::GetAt(int index, double* value)
{
    if (!value)
        return DISP_E_PARAMNOTOPTIONAL;
    const Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!InRange(*pArray, index))
        return DISP_E_BADINDEX;
    *value = pArray->GetAt(index);
    return S_OK;
}

HRESULT NumArrayOI::XArrayNum::SetAt(int index, double value)
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!InRange(*pArray, index))
        return DISP_E_BADINDEX;
    pArray->SetAt(index, value);
    return S_OK;
}

HRESULT NumArrayOI::XArrayNum::Add(double value)
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    // The count crosses the interface as a 32-bit int.
    if (pArray->GetSize() >= std::numeric_limits<int>::max())
        return E_OUTOFMEMORY;
    return Guarded([&] {
        pArray->Add(value);
        return S_OK;
    });
}

HRESULT NumArrayOI::XArrayNum::InsertAt(int index, double value)
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    // The count itself is a valid index here, which is why InRange is not used: with 3 values, 3
    // appends and 4 is refused.
    if (index < 0 || index > pArray->GetSize())
        return DISP_E_BADINDEX;
    // One value more than an int can hold could not be reported by GetCount.
    if (pArray->GetSize() >= std::numeric_limits<int>::max())
        return E_OUTOFMEMORY;
    return Guarded([&] {
        pArray->InsertAt(index, value);
        return S_OK;
    });
}

HRESULT NumArrayOI::XArrayNum::RemoveAt(int index)
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!InRange(*pArray, index))
        return DISP_E_BADINDEX;
    // Later values move down one place, so a host removing several by index should start from the
    // highest.
    pArray->RemoveAt(index);
    return S_OK;
}

HRESULT NumArrayOI::XArrayNum::SetCount(int count)
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (count < 0)
        return E_INVALIDARG;
    // Tested before the resize, so a refused count leaves the array untouched; a negative count
    // has already been turned away.
    if (!platform::FitsHostArray(count, sizeof(double)))
        return E_OUTOFMEMORY;
    return Guarded([&] {
        pArray->SetSize(count);
        return S_OK;
    });
}

HRESULT NumArrayOI::XArrayNum::RemoveAll()
{
    Array* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    // Only the values go: the wrapper keeps its array object, so later calls work on an empty
    // array instead of answering E_UNEXPECTED.
    pArray->RemoveAll();
    return S_OK;
}

}  // namespace ZQ
