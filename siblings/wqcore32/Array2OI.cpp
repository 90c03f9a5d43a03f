/*
 * Lets an IArray of objects be used through IArray2 by translating between IUnknown pointers and
 * variants. The part m_xArray2 does the work: a value going in passes through ObjectOf, which
 * yields a borrowed pointer or an error, and the call then goes to the wrapped array. No entries
 * are kept here, so a change made directly on the array shows at once. The array's reference is
 * taken in the constructor and given back in the destructor.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/Array2OI.h"

#include <new>

namespace ZQ {

IMPLEMENT_DYNAMIC(Array2OI, RefObj)

Array2OI::Array2OI(IArray* pArray) : m_pArray(pArray) { m_pArray->AddRef(); }

Array2OI::~Array2OI() { m_pArray->Release(); }

HRESULT Array2OI::Create(IArray* pArray, IArray2** ppOut)
{
    if (!ppOut)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppOut = nullptr;
    if (!pArray)
        return DISP_E_PARAMNOTOPTIONAL;
    auto* pAdapter = new (std::nothrow) Array2OI(pArray);
    if (!pAdapter)
        return E_OUTOFMEMORY;
    // This cannot fail, because QueryInterface answers IID_IArray2 itself, so no path leaves the
    // new adapter without an owner.
    return pAdapter->QueryInterface(IID_IArray2, reinterpret_cast<void**>(ppOut));
}

HRESULT Array2OI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IArray2) {
        *ppvObject = static_cast<IArray2*>(&m_xArray2);
        AddRef();
        return S_OK;
    }
    return m_pArray->QueryInterface(riid, ppvObject);
}

IUnknown* Array2OI::ObjectOf(const VARIANT* pValue, HRESULT& hr)
{
    if (!pValue) {
        hr = DISP_E_PARAMNOTOPTIONAL;
        return nullptr;
    }
    // The type is compared whole, so a by-reference variant (VT_UNKNOWN | VT_BYREF) is refused. A
    // null pointer inside an accepted variant passes with S_OK, which is why callers test hr and
    // not the pointer.
    switch (pValue->vt) {
    case VT_UNKNOWN: hr = S_OK; return pValue->punkVal;
    case VT_DISPATCH: hr = S_OK; return pValue->pdispVal;
    default: hr = DISP_E_TYPEMISMATCH; return nullptr;
    }
}

HRESULT Array2OI::XArray2::GetCount(int* pnCount)
{
    if (!pnCount)
        return DISP_E_PARAMNOTOPTIONAL;
    return GetOwner()->m_pArray->GetCount(pnCount);
}

HRESULT Array2OI::XArray2::GetAt(int Index, VARIANT* val)
{
    if (!val)
        return DISP_E_PARAMNOTOPTIONAL;
    // VariantInit overwrites without releasing, so val must not hold a value that still needs
    // clearing. If the read fails, the caller is left with VT_EMPTY.
    VariantInit(val);
    IUnknown* pObject = nullptr;
    const HRESULT hr = GetOwner()->m_pArray->GetAt(Index, &pObject);
    if (FAILED(hr)) {
        // An array that failed and still handed something out must not leave it counted.
        if (pObject)
            pObject->Release();
        return hr;
    }
    val->vt = VT_UNKNOWN;
    val->punkVal = pObject;
    return hr;
}

HRESULT Array2OI::XArray2::InsertAt(int indexAt, VARIANT* val)
{
    HRESULT hr = S_OK;
    IUnknown* pObject = ObjectOf(val, hr);
    return FAILED(hr) ? hr : GetOwner()->m_pArray->InsertAt(indexAt, pObject);
}

HRESULT Array2OI::XArray2::RemoveAt(int Index) { return GetOwner()->m_pArray->RemoveAt(Index); }

HRESULT Array2OI::XArray2::Add(VARIANT* val)
{
    HRESULT hr = S_OK;
    IUnknown* pObject = ObjectOf(val, hr);
    return FAILED(hr) ? hr : GetOwner()->m_pArray->Add(pObject);
}

HRESULT Array2OI::XArray2::Find(VARIANT* val, int* pnIndex)
{
    if (!pnIndex)
        return DISP_E_PARAMNOTOPTIONAL;
    HRESULT hr = S_OK;
    IUnknown* pObject = ObjectOf(val, hr);
    return FAILED(hr) ? hr : GetOwner()->m_pArray->Find(pObject, pnIndex);
}

HRESULT Array2OI::XArray2::InsertNew(int, int) { return E_NOTIMPL; }

HRESULT Array2OI::XArray2::SetCount(int count)
{
    if (count < 0)
        return E_INVALIDARG;
    IArray* pArray = GetOwner()->m_pArray;
    int nCount = 0;
    HRESULT hr = pArray->GetCount(&nCount);
    if (FAILED(hr))
        return hr;
    if (count > nCount)
        return E_NOTIMPL;
    // Removing from the end keeps the lower indexes valid: going from 5 entries to 2 removes 4, 3
    // and 2. A failure stops the loop, and entries already removed stay removed.
    while (nCount > count) {
        hr = pArray->RemoveAt(--nCount);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT Array2OI::XArray2::SetAt(int Index, VARIANT* val)
{
    HRESULT hr = S_OK;
    // The value is checked before the array is touched, so an unsuitable variant leaves the old
    // entry in place.
    IUnknown* pObject = ObjectOf(val, hr);
    if (FAILED(hr))
        return hr;
    IArray* pArray = GetOwner()->m_pArray;
    // The old entry is held across the swap: the array may give up its own reference when it is removed, and it
    // has to be put back when the new value is refused. An entry that cannot be read is not replaced.
    IUnknown* pOld = nullptr;
    hr = pArray->GetAt(Index, &pOld);
    if (FAILED(hr) || !pOld) {
        if (pOld)
            pOld->Release();
        return FAILED(hr) ? hr : E_UNEXPECTED;
    }
    hr = pArray->RemoveAt(Index);
    if (SUCCEEDED(hr)) {
        hr = pArray->InsertAt(Index, pObject);
        if (FAILED(hr))
            pArray->InsertAt(Index, pOld);
    }
    pOld->Release();
    return hr;
}

HRESULT Array2OI::XArray2::RemoveAll() { return GetOwner()->m_pArray->RemoveAll(); }

}  // namespace ZQ
