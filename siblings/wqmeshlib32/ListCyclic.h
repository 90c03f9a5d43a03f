#pragma once
// A typed MFC object list read as a ring: the position after the tail is the head and the one before the head
// is the tail. Positions are those of the list, so they stay valid while other entries come and go.
#include "generation/Generation.h"

#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

template <class T>
class ListCyclic : public CTypedPtrList<CObList, T*> {
public:
    using Base = CTypedPtrList<CObList, T*>;

    explicit ListCyclic(INT_PTR nBlockSize = 10) : Base(nBlockSize) {}
    ListCyclic(const ListCyclic&) = delete;
    ListCyclic& operator=(const ListCyclic&) = delete;
    ~ListCyclic() override = default;

    // The position after (before) pos, wrapping at the ends; null for a null position.
    POSITION GetNextPosCyclic(POSITION pos) const
    {
        if (!pos)
            return nullptr;
        this->GetNext(pos);
        return pos ? pos : this->GetHeadPosition();
    }
    POSITION GetPrevPosCyclic(POSITION pos) const
    {
        if (!pos)
            return nullptr;
        this->GetPrev(pos);
        return pos ? pos : this->GetTailPosition();
    }
    // The element at pos; pos then moves on to the next (previous) position, wrapping.
    T* GetNextCyclic(POSITION& pos) const
    {
        T* p = this->GetAt(pos);
        pos = GetNextPosCyclic(pos);
        return p;
    }
    T* GetPrevCyclic(POSITION& pos) const
    {
        T* p = this->GetAt(pos);
        pos = GetPrevPosCyclic(pos);
        return p;
    }
    // The element after (before) the one at pos, cyclically.
    T* GetNextElem(POSITION pos) const { return this->GetAt(GetNextPosCyclic(pos)); }
    T* GetPrevElem(POSITION pos) const { return this->GetAt(GetPrevPosCyclic(pos)); }
    // The number of forward steps from `from` to `to` (0 when they are the same position); -1 when `to` is not
    // met within one turn.
    int GetStepCount(POSITION from, POSITION to) const
    {
        POSITION pos = from;
        for (int i = 0; i < this->GetCount(); ++i) {
            if (pos == to)
                return i;
            pos = GetNextPosCyclic(pos);
        }
        return -1;
    }
};

}  // namespace ZQ
