#pragma once
// The typed list of CObject-derived items over CObList: the lists in which the intersection contexts collect
// their records. The list never deletes its items except in DeleteElement and DeleteAll. Positions stay valid
// until their own node is removed: MoveToTail relinks nodes, never copies them.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

template <class T>
class QVPtrListBase : public CTypedPtrList<CObList, T*> {
    using Base = CTypedPtrList<CObList, T*>;
    using CNode = typename CObList::CNode;

public:
    static constexpr INT_PTR kBlockSize = 10;

    QVPtrListBase() : Base(kBlockSize) {}
    ~QVPtrListBase() override = default;

    // Deletes the item through its virtual destructor; nothing for null.
    virtual void DeleteElement(T* x) { delete x; }
    // Throws CInvalidArgException* for a null position.
    virtual CObject* GetAtVirt(POSITION pos) { return Base::GetAt(pos); }
    // Deletes every item, then empties the list.
    void DeleteAll();

    // The item at pos; pos moves to the next (forward) or previous node. Throws for a null position.
    T* Next(POSITION& pos, bool bForward) { return bForward ? Base::GetNext(pos) : Base::GetPrev(pos); }
    T* Next(POSITION& pos, bool bForward, bool bCyclic) { return bCyclic ? GetNextCyclic(pos, bForward) : Next(pos, bForward); }
    // The item at pos; pos moves on, wrapping from the tail to the head. Null, and nothing moves, for null.
    T* GetNextCyclic(POSITION& pos);
    // The same backwards, wrapping from the head to the tail; throws for a null position.
    T* GetPrevCyclic(POSITION& pos);
    T* GetNextCyclic(POSITION& pos, bool bForward) { return bForward ? GetNextCyclic(pos) : GetPrevCyclic(pos); }

    // The nodes from `from` (null: the head) to `to` (null: the tail), both included, walking forward; to the
    // tail when `to` is never met.
    int GetRangeCount(POSITION from, POSITION to) const;
    // Relinks the stretch from (null: the head) .. to after the tail and answers the node that followed it.
    // With `to` at the tail nothing moves and the tail is answered; an empty list answers null. Throws for a
    // null `to` in a list that has nodes. A `to` that does not lie after `from` is no stretch: nothing moves,
    // null is answered.
    POSITION MoveToTail(POSITION from, POSITION to);
#if ZQ_LEGACY
    // The legacy list family's own vocabulary (the strips' lists of the previous generation stood on it).

    // The index of pos from the head; -1 when pos is not a node of this list.
    int PositionToIndex(POSITION pos) const;
    // Nothing for a null array; otherwise the list forgets its items (deleting none) and takes the first n of
    // the array in order.
    void CopyBuffer(T** pItems, int n);
    // From `from` forward, not wrapping, each item deleted (DeleteElement) and its node removed, up to and
    // including `to` or to the tail. Nothing for a null `from`.
    void Delete(POSITION from, POSITION to);
    // The same nodes removed, nothing deleted. Nothing for a null `from`.
    void Remove(POSITION from, POSITION to);
    // The position with pos's index in the other list; null when pos is not in this list or the other is
    // shorter.
    POSITION GetMappedPositionSynchedList(POSITION pos, const CPtrList& other) const;
    // n steps of the three-argument Next; the item passed last, or with n 0 the item at pos (pos unchanged).
    // Throws CInvalidArgException* for a null position, also for one a walk that does not wrap ran off to.
    T* Next(POSITION& pos, bool bForward, bool bCyclic, int n);
    // Searches from the head whatever `start` says; *pIndex counts the items passed (the match's index, or the
    // count when there is none).
    POSITION FindItem(const T* x, POSITION start, unsigned* pIndex) const;
    // Whether sub's items follow one another in this list from `start`, or with a null start from the first
    // node holding sub's first item (none: false). An empty sub is contained in any list.
    bool IsContiguousSublist(const CTypedPtrList<CObList, T*>& sub, POSITION start) const;
#endif

private:
    static CNode* Node(POSITION pos) { return CObList::NodeAt(pos); }
};

template <class T>
void QVPtrListBase<T>::DeleteAll()
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        DeleteElement(Base::GetNext(pos));
    this->RemoveAll();
}

template <class T>
T* QVPtrListBase<T>::GetNextCyclic(POSITION& pos)
{
    if (!pos)
        return nullptr;
    T* x = Base::GetNext(pos);
    if (!pos)
        pos = this->GetHeadPosition();
    return x;
}

template <class T>
T* QVPtrListBase<T>::GetPrevCyclic(POSITION& pos)
{
    T* x = Base::GetPrev(pos);
    if (!pos)
        pos = this->GetTailPosition();
    return x;
}

template <class T>
int QVPtrListBase<T>::GetRangeCount(POSITION from, POSITION to) const
{
    if (this->IsEmpty())
        return 0;
    const CNode* pEnd = to ? Node(to) : this->m_pNodeTail;
    int n = 0;
    for (const CNode* p = from ? Node(from) : this->m_pNodeHead; p; p = p->pNext) {
        ++n;
        if (p == pEnd)
            break;
    }
    return n;
}

template <class T>
POSITION QVPtrListBase<T>::MoveToTail(POSITION from, POSITION to)
{
    if (this->IsEmpty())
        return nullptr;
    CNode* pLast = Node(to);
    if (pLast == this->m_pNodeTail)
        return to;
    CNode* pFirst = from ? Node(from) : this->m_pNodeHead;
    CNode* p = pFirst;
    while (p && p != pLast)
        p = p->pNext;
    if (!p)
        return nullptr;
    CNode* pAfter = pLast->pNext;
    // Unlink the stretch; pAfter exists because pLast is not the tail.
    if (pFirst->pPrev)
        pFirst->pPrev->pNext = pAfter;
    else
        this->m_pNodeHead = pAfter;
    pAfter->pPrev = pFirst->pPrev;
    // And link it on after the tail.
    this->m_pNodeTail->pNext = pFirst;
    pFirst->pPrev = this->m_pNodeTail;
    pLast->pNext = nullptr;
    this->m_pNodeTail = pLast;
    return CObList::ToPosition(pAfter);
}

#if ZQ_LEGACY

template <class T>
int QVPtrListBase<T>::PositionToIndex(POSITION pos) const
{
    int i = 0;
    for (const CNode* p = this->m_pNodeHead; p; p = p->pNext, ++i)
        if (CObList::ToPosition(const_cast<CNode*>(p)) == pos)
            return i;
    return -1;
}

template <class T>
void QVPtrListBase<T>::CopyBuffer(T** pItems, int n)
{
    if (!pItems)
        return;
    this->RemoveAll();
    for (int i = 0; i < n; ++i)
        Base::AddTail(pItems[i]);
}

template <class T>
void QVPtrListBase<T>::Delete(POSITION from, POSITION to)
{
    for (POSITION pos = from; pos;) {
        const POSITION here = pos;
        T* x = Base::GetNext(pos);
        this->RemoveAt(here);
        DeleteElement(x);
        if (here == to)
            break;
    }
}

template <class T>
void QVPtrListBase<T>::Remove(POSITION from, POSITION to)
{
    for (POSITION pos = from; pos;) {
        const POSITION here = pos;
        Base::GetNext(pos);
        this->RemoveAt(here);
        if (here == to)
            break;
    }
}

template <class T>
POSITION QVPtrListBase<T>::GetMappedPositionSynchedList(POSITION pos, const CPtrList& other) const
{
    const int i = PositionToIndex(pos);
    return i < 0 ? nullptr : other.FindIndex(i);
}

template <class T>
T* QVPtrListBase<T>::Next(POSITION& pos, bool bForward, bool bCyclic, int n)
{
    if (!pos)
        AfxThrowInvalidArgException();
    if (n == 0)
        return Base::GetAt(pos);
    T* x = nullptr;
    for (; n > 0; --n)
        x = Next(pos, bForward, bCyclic);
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

#endif

}  // namespace ZQ
