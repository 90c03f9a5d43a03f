#pragma once
// An array of pointers to T whose indexes run cyclically: the index after the last is 0. It does not own what
// it points to. Access outside 0 .. count - 1 throws CInvalidArgException*.
#include "generation/Generation.h"

#include "platform/afx/collections/CPtrArray.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

template <class T>
class ArrayCyclic : public CPtrArray {
public:
    T* GetAt(INT_PTR nIndex) const { return static_cast<T*>(CPtrArray::GetAt(nIndex)); }
    T* operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    // The index after i, reduced modulo the count (-1 for an empty array).
    int GetNextIndex(int i) const { return ZGroup::Factorize(static_cast<int>(GetSize()), i + 1); }
    // The index of p, -1 when absent.
    int Find(const T* p) const
    {
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (GetAt(i) == p)
                return static_cast<int>(i);
        return -1;
    }
};

}  // namespace ZQ
