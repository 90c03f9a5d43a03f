#pragma once
// An array of grid cells: the answer of the cover queries of a localisation grid.
#include "generation/Generation.h"

#include "platform/afx/collections/CArray.h"

namespace ZQ {

template <class T>
class RectSet : public CArray<T*, T* const&> {
public:
    static constexpr INT_PTR kGrowBy = 10;

    RectSet() { this->SetSize(0, kGrowBy); }

    INT_PTR Add(T* cell) { return CArray<T*, T* const&>::Add(cell); }
    // The index of the cell; -1 when absent.
    int Find(const T* cell) const
    {
        for (INT_PTR i = 0; i < this->GetSize(); ++i)
            if (this->GetAt(i) == cell)
                return static_cast<int>(i);
        return -1;
    }
    // Appends a non-null cell that is not yet present; true when it did.
    bool AddUnique(T* cell)
    {
        if (!cell || Find(cell) >= 0)
            return false;
        Add(cell);
        return true;
    }
};

}  // namespace ZQ
