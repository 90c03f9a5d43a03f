#pragma once
// The typed list of CObject-derived items over CObList: the previous generation's strips, point lists and
// near-pair sets stand on it, and both generations collect intersection records in it. It shares the pointer
// lists' vocabulary (QVPtrListCore) and differs where its own members below say. Because its items are objects,
// a list of them has an archive form: CObList's Serialize stores each item once however often it is listed.
#include "generation/Generation.h"

#include "geometry2d/base/QVPtrListCore.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

template <class T>
class QVPtrListBase : public QVPtrListCore<T, CObList> {
    using Core = QVPtrListCore<T, CObList>;
    using typename Core::CNode;

public:
    using Core::Core;
    ~QVPtrListBase() override = default;

    // Relinks the stretch from (null: the head) .. to after the tail and answers the node that followed it.
    // With `to` at the tail nothing moves and the tail is answered; an empty list answers null. Throws for a
    // null `to` in a list that has nodes. A `to` that does not lie after `from` is no stretch: nothing moves,
    // null is answered.
    POSITION MoveToTail(POSITION from, POSITION to);

    // Nothing for a null array; otherwise the list forgets its items (deleting none) and takes the first n of
    // the array in order.
    void CopyBuffer(T** pItems, int n);
    // From `from` forward, not wrapping, each item deleted (DeleteElement) and its node removed, up to and
    // including `to` or to the tail. Nothing for a null `from`.
    void Delete(POSITION from, POSITION to);
    using Core::Remove;
    // The same nodes removed, nothing deleted. Nothing for a null `from`.
    void Remove(POSITION from, POSITION to);
    // The position with pos's index in the other list; null when pos is not in this list or the other is
    // shorter.
    POSITION GetMappedPositionSynchedList(POSITION pos, const CPtrList& other) const;
    using Core::Next;
    // n steps of the three-argument Next; the item passed last, or with n 0 the item at pos (pos unchanged).
    // Throws CInvalidArgException* for a null position, also for one a walk that does not wrap ran off to.
    T* Next(POSITION& pos, bool bForward, bool bCyclic, int n);
    // Searches from the head whatever `start` says; *pIndex counts the items passed (the match's index, or the
    // count when there is none).
    POSITION FindItem(const T* x, POSITION start, unsigned* pIndex) const;
    // Whether sub's items follow one another in this list from `start`, or with a null start from the first
    // node holding sub's first item (none: false). An empty sub is contained in any list.
    bool IsContiguousSublist(const CTypedPtrList<CObList, T*>& sub, POSITION start) const;

private:
    // The pointer lists' members this list has never had.
    using Core::AddEx;
    using Core::CopyToPtrArray;
    using Core::FindIndexOf;
    using Core::FindSorted;
    using Core::InsertList;
    using Core::InsertSorted;
    using Core::IsIncreasingI;

    static CNode* Node(POSITION pos) { return CObList::NodeAt(pos); }
};

template <class T>
POSITION QVPtrListBase<T>::MoveToTail(POSITION from, POSITION to)
{
    if (this->IsEmpty())
        return nullptr;
    CNode* pLast = Node(to);
    if (pLast == this->m_pNodeTail)
        return to;
    const POSITION after = CObList::ToPosition(pLast->pNext);
    Core::MoveToTail(from, to);
    // Nothing moved when `to` did not lie after `from`.
    return pLast == this->m_pNodeTail ? after : nullptr;
}

template <class T>
void QVPtrListBase<T>::CopyBuffer(T** pItems, int n)
{
    if (!pItems)
        return;
    this->RemoveAll();
    for (int i = 0; i < n; ++i)
        this->AddTail(pItems[i]);
}

template <class T>
void QVPtrListBase<T>::Delete(POSITION from, POSITION to)
{
    for (POSITION pos = from; pos;) {
        const POSITION here = pos;
        T* x = this->GetNext(pos);
        this->RemoveAt(here);
        this->DeleteElement(x);
        if (here == to)
            break;
    }
}

template <class T>
void QVPtrListBase<T>::Remove(POSITION from, POSITION to)
{
    for (POSITION pos = from; pos;) {
        const POSITION here = pos;
        this->GetNext(pos);
        this->RemoveAt(here);
        if (here == to)
            break;
    }
}

template <class T>
POSITION QVPtrListBase<T>::GetMappedPositionSynchedList(POSITION pos, const CPtrList& other) const
{
    const int i = this->PositionToIndex(pos);
    return i < 0 ? nullptr : other.FindIndex(i);
}

template <class T>
T* QVPtrListBase<T>::Next(POSITION& pos, bool bForward, bool bCyclic, int n)
{
    if (!pos)
        AfxThrowInvalidArgException();
    if (n == 0)
        return this->GetAt(pos);
    T* x = nullptr;
    for (; n > 0; --n)
        x = this->Next(pos, bForward, bCyclic);
    return x;
}

template <class T>
POSITION QVPtrListBase<T>::FindItem(const T* x, POSITION /*start*/, unsigned* pIndex) const
{
    if (pIndex)
        *pIndex = 0;
    for (const CNode* p = this->m_pNodeHead; p; p = p->pNext) {
        if (p->data == x)
            return CObList::ToPosition(const_cast<CNode*>(p));
        if (pIndex)
            ++*pIndex;
    }
    return nullptr;
}

template <class T>
bool QVPtrListBase<T>::IsContiguousSublist(const CTypedPtrList<CObList, T*>& sub, POSITION start) const
{
    if (this->IsEmpty())
        return sub.IsEmpty();
    if (sub.IsEmpty())
        return true;
    const CNode* p = start ? Node(start) : nullptr;
    if (!start) {
        const T* first = sub.GetHead();
        for (p = this->m_pNodeHead; p && p->data != first;)
            p = p->pNext;
        if (!p)
            return false;
    }
    for (POSITION subPos = sub.GetHeadPosition(); subPos; p = p->pNext)
        if (!p || p->data != sub.GetNext(subPos))
            return false;
    return true;
}

}  // namespace ZQ
