#pragma once
// A list of grid cells in the order a cover query found them.
#include "generation/Generation.h"

#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

template <class T>
class RectList : public CPtrList {
public:
    POSITION AddTail(T* cell) { return CPtrList::AddTail(cell); }
    T* GetNext(POSITION& pos) const { return static_cast<T*>(CPtrList::GetNext(pos)); }
    T* GetAt(POSITION pos) const { return static_cast<T*>(CPtrList::GetAt(pos)); }
};

}  // namespace ZQ
