#pragma once
// The growable array behind CPtrArray, CObArray, the word arrays and CStringArray.
//
// Elements are constructed and destroyed properly, moved (never copied bit by bit) when the storage grows, and
// an element of the array itself may be passed to Add, SetAtGrow or InsertAt. An index out of range throws
// CInvalidArgException*; storage that cannot be had throws CMemoryException*.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"
#include "platform/afx/CObject.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(alignof(TYPE) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "elements are allocated with plain new");

public:
    CArray() = default;
    ~CArray() override { SetSize(0); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are value-initialised (zero for numbers and pointers). nGrowBy >= 0 sets how many
    // elements a growth adds at least; 0 lets the array choose.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    // Gives back the storage beyond the current size.
    void FreeExtra();
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckedIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckedIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckedIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    // Null while the array has no storage.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Sets the element at nIndex >= 0, growing the array to reach it.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    // Appends; returns the new element's index.
    INT_PTR Add(ARG_TYPE newElement);
    // Appends copies of src's elements (src may be this array); returns the index of the first one.
    INT_PTR Append(const CArray& src);
    // Makes this array a copy of src.
    void Copy(const CArray& src);

    // Inserts nCount >= 1 copies at nIndex >= 0; an index past the end grows the array to it first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    // Inserts copies of every element of another array (or of this one) at nStartIndex.
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

protected:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;

private:
    static constexpr INT_PTR kMaxElements = std::numeric_limits<INT_PTR>::max() / static_cast<INT_PTR>(sizeof(TYPE));
    // The least growth the array chooses itself; above it, storage grows by half its size.
    static constexpr INT_PTR kMinAutoGrowth = 4;

    INT_PTR CheckedIndex(INT_PTR nIndex) const;
    static INT_PTR CheckedSum(INT_PTR a, INT_PTR b);
    static TYPE* Allocate(INT_PTR nCount);
    static void Deallocate(TYPE* pData) { ::operator delete(static_cast<void*>(pData)); }
    // Moves the elements into new storage for nNewMax elements.
    void Reallocate(INT_PTR nNewMax);
    // Opens nCount slots at nIndex, shifting what follows; the slots hold valid but unspecified values.
    void OpenGap(INT_PTR nIndex, INT_PTR nCount);
};

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::CheckedIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::CheckedSum(INT_PTR a, INT_PTR b)
{
    if (b > kMaxElements - a)
        AfxThrowMemoryException();
    return a + b;
}

template <class TYPE, class ARG_TYPE>
TYPE* CArray<TYPE, ARG_TYPE>::Allocate(INT_PTR nCount)
{
    if (nCount > kMaxElements)
        AfxThrowMemoryException();
    void* pMemory = ::operator new(static_cast<std::size_t>(nCount) * sizeof(TYPE), std::nothrow);
    if (!pMemory)
        AfxThrowMemoryException();
    return static_cast<TYPE*>(pMemory);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    TYPE* pNewData = Allocate(nNewMax);
    try {
        if constexpr (std::is_nothrow_move_constructible_v<TYPE>)
            std::uninitialized_move_n(m_pData, m_nSize, pNewData);
        else
            std::uninitialized_copy_n(m_pData, m_nSize, pNewData);
    } catch (...) {
        Deallocate(pNewData);
        throw;
    }
    std::destroy_n(m_pData, m_nSize);
    Deallocate(m_pData);
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        std::destroy_n(m_pData, m_nSize);
        Deallocate(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (nNewSize < m_nSize) {
        std::destroy(m_pData + nNewSize, m_pData + m_nSize);
        m_nSize = nNewSize;
        return;
    }
    if (nNewSize > m_nMaxSize) {
        const INT_PTR nGrowth = m_nGrowBy > 0 ? m_nGrowBy : std::max(kMinAutoGrowth, m_nSize / 2);
        Reallocate(std::max(nNewSize, std::min(kMaxElements - m_nMaxSize, nGrowth) + m_nMaxSize));
    }
    std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0) {
        SetSize(0);
        return;
    }
    Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nMaxSize) {
        // The argument may be one of our own elements, which the growth moves away.
        TYPE copy(newElement);
        SetSize(CheckedSum(nIndex, 1));
        m_pData[nIndex] = std::move(copy);
        return;
    }
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1);
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const INT_PTR nOldSize = m_nSize;
    const INT_PTR nSrcSize = src.m_nSize;
    SetSize(CheckedSum(nOldSize, nSrcSize));
    std::copy_n(src.m_pData, nSrcSize, m_pData + nOldSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    std::copy_n(src.m_pData, src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::OpenGap(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex >= m_nSize) {
        SetSize(CheckedSum(nIndex, nCount));
        return;
    }
    const INT_PTR nOldSize = m_nSize;
    SetSize(CheckedSum(m_nSize, nCount));
    std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 1)
        AfxThrowInvalidArgException();
    // The argument may be one of our own elements, which the shift moves.
    TYPE copy(newElement);
    OpenGap(nIndex, nCount);
    std::fill_n(m_pData + nIndex, nCount, copy);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
    if (!pNewArray || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    if (pNewArray->m_nSize == 0)
        return;
    OpenGap(nStartIndex, pNewArray->m_nSize);
    std::copy_n(pNewArray->m_pData, pNewArray->m_nSize, m_pData + nStartIndex);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
    m_nSize -= nCount;
}
