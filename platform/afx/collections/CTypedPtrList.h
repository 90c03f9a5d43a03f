#pragma once
// A pointer list over CPtrList or CObList that hands out its items as TYPE. The items stay in the base list's
// slots, so a typed list and its base see the same nodes and positions.
#include <type_traits>

#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CPlex.h"

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "a typed pointer list holds pointers");

public:
    explicit CTypedPtrList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return Slot(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return Slot(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

    TYPE& GetNext(POSITION& rPosition) { return Slot(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return Slot(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return Slot(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, Item(newElement)); }

    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(Item(newElement)); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(Item(newElement)); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertBefore(position, Item(newElement));
    }
    POSITION InsertAfter(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertAfter(position, Item(newElement));
    }

    // As their plain counterparts, but the list takes the element over: when the insertion fails the element
    // is deleted before the exception travels on.
    POSITION TransferAddHead(TYPE newElement) { return Transfer(newElement, [&] { return AddHead(newElement); }); }
    POSITION TransferAddTail(TYPE newElement) { return Transfer(newElement, [&] { return AddTail(newElement); }); }
    POSITION TransferInsertBefore(POSITION position, TYPE newElement)
    {
        return Transfer(newElement, [&] { return InsertBefore(position, newElement); });
    }
    POSITION TransferInsertAfter(POSITION position, TYPE newElement)
    {
        return Transfer(newElement, [&] { return InsertAfter(position, newElement); });
    }

private:
    // The item as the base list stores it: an item that is a list itself would otherwise pick the base's
    // overload that splices its items in.
    static typename BASE_CLASS::BASE_TYPE Item(TYPE newElement) { return newElement; }
    // The base slot read as the typed pointer it was stored from.
    static TYPE& Slot(typename BASE_CLASS::BASE_TYPE& slot) { return reinterpret_cast<TYPE&>(slot); }

    template <class Insert>
    static POSITION Transfer(TYPE newElement, Insert insert)
    {
        try {
            return insert();
        } catch (...) {
            delete newElement;
            throw;
        }
    }
};
