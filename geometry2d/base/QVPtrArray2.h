#pragma once
// Typed pointer arrays: QVPtrArray2 holds T* without owning them, ArrayCyclic2 adds stepping by index round the
// array. Reading outside 0 .. count - 1 throws CInvalidArgException*.
#include "generation/Generation.h"

#include "platform/afx/collections/CPtrArray.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

template <class T>
class QVPtrArray2 : public CPtrArray {
public:
    // The new element's index.
    int Add(T* x)
    {
        const INT_PTR i = GetSize();
        SetAtGrow(i, x);
        return static_cast<int>(i);
    }
    T* GetAt(INT_PTR i) const { return static_cast<T*>(CPtrArray::GetAt(i)); }
    T* operator[](INT_PTR i) const { return GetAt(i); }
    // The elements from i on move one up.
    void InsertAt(INT_PTR i, T* x) { CPtrArray::InsertAt(i, x); }
    int GetCountInt() const { return static_cast<int>(GetSize()); }
};

template <class T>
class ArrayCyclic2 : public QVPtrArray2<T> {
public:
    // -1 for an empty array.
    int GetNextIndex(int i) const { return ZGroup::Factorize(this->GetCountInt(), i + 1); }
    int GetPrevIndex(int i) const { return ZGroup::Factorize(this->GetCountInt(), i - 1); }
    // i steps on (or back) round the array; the element reached.
    T* GetNext(int& i) const { return this->GetAt(i = GetNextIndex(i)); }
    T* GetPrev(int& i) const { return this->GetAt(i = GetPrevIndex(i)); }
};

}  // namespace ZQ
