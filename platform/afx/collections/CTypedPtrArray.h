/*
 * Puts casts around an untyped array: elements go in by implicit conversion and come out as TYPE,
 * while storage and growth stay with the base. No cast is checked at run time, so an element
 * stored through the base must really be a TYPE.
 */
#pragma once
// A pointer array over CPtrArray or CObArray that hands out its elements as TYPE.
#include <type_traits>

#include "platform/afx/AfxDefs.h"

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "a typed pointer array holds pointers");
    // ElementAt and GetData view the base's slots in place as TYPE, which needs both pointer types
    // to have the same size.
    static_assert(sizeof(TYPE) == sizeof(typename BASE_CLASS::BASE_TYPE), "elements share the base slots");

public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return Slot(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    // Reinterprets the base's buffer instead of copying it, so this pointer is valid no longer
    // than the base's own.
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }

    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }

private:
    // The base slot read as the typed pointer it was stored from.
    static TYPE& Slot(typename BASE_CLASS::BASE_TYPE& slot) { return reinterpret_cast<TYPE&>(slot); }
};
