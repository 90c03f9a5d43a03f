#pragma once
#include "generation/Generation.h"

#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/afx/AddressMap.h"
#include "platform/afx/CException.h"
#include "platform/afx/collections/CMapPtrToPtr.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/RangePos.h"

namespace ZQ {

// The vocabulary of the library's pointer lists, written once over the framework list they stand on: CPtrList
// for the current generation's QVPtrListBase2, CObList for the object lists of QVPtrListBase (the previous
// generation's strips, and intersection records). Item access (GetAt, GetNext, AddTail, ...) is the typed
// list's own.
//
// Items are T*; the list never owns them except in the operations that say they delete (Clear, Delete,
// DeleteAll, DeleteElement). A null POSITION given as a range end means the head or the tail as each member
// states; a null position reached while walking means the walk ran past the end. "Cyclic" walks go on from
// the tail to the head, which is how a closed chain is stored. "Sorted" means ordered by the element address.
//
// Positions stay valid until their own node is removed: the relinking members (MoveToHead, MoveToTail,
// MakeHeadCyclic, Reverse, Extend, MoveAttributes) move nodes, never copy them. A cyclic range whose end is not
// met within one turn is not a range, nor is a stretch to relink whose end does not lie after its start: the
// members that would change the list then leave it alone.
template <class T, class TRawList>
class QVPtrListCore : public CTypedPtrList<TRawList, T*> {
    using Base = CTypedPtrList<TRawList, T*>;

public:
    static constexpr INT_PTR kBlockSize = 10;

    QVPtrListCore() : Base(kBlockSize) {}
    // Lists that stay short in large numbers (a grid's cells) take smaller blocks.
    explicit QVPtrListCore(INT_PTR nBlockSize) : Base(nBlockSize) {}
    ~QVPtrListCore() override = default;

    using Base::AddHead;
    using Base::AddTail;
    using Base::Find;
    using Base::GetAt;
    using Base::GetCount;
    using Base::GetHead;
    using Base::GetHeadPosition;
    using Base::GetNext;
    using Base::GetPrev;
    using Base::GetTail;
    using Base::GetTailPosition;
    using Base::InsertAfter;
    using Base::InsertBefore;
    using Base::IsEmpty;
    using Base::RemoveAll;
    using Base::RemoveAt;

    // Ends and navigation. Accessors that need a node throw CInvalidArgException* on a null position.
    T* GetEnd(bool tail) const;
    POSITION GetEndPosition(bool head) const { return head ? GetHeadPosition() : GetTailPosition(); }
    POSITION GetStartPosition(bool head) const { return GetEndPosition(head); }
    // Null (and nothing moves) for a null position.
    T* GetNextCyclic(POSITION& pos) const;
    T* GetPrevCyclic(POSITION& pos) const;
    T* GetNextCyclic(POSITION& pos, bool forward) const { return forward ? GetNextCyclic(pos) : GetPrevCyclic(pos); }
    T* Next(POSITION& pos, bool forward) const { return forward ? GetNext(pos) : GetPrev(pos); }
    T* Next(POSITION& pos, bool forward, bool cyclic) const;
    T* GetAtIndex(int i) const;
    POSITION IndexToPosition(int i, POSITION start) const;
    int PositionToIndex(POSITION pos) const;

    // Search.
    int FindIndexOf(const T* x) const;
    int GetIndex(const T* x) const { return FindIndexOf(x); }
    // *index receives -1 first, then the distance of the found node from where the search began. The legacy
    // library's lists search from the head whatever they are given.
    POSITION FindItem(const T* x, POSITION after, unsigned* index) const;
    POSITION FindCyclic(const T* x, POSITION start) const;
    // The node after which x belongs in a list sorted by address; null when x belongs at the head.
    POSITION FindSorted(const T* x) const;
    bool FindDuplicates(RangePos& out) const;
    bool CheckDuplicates() const;

    // Counting and tests.
    int Count(POSITION from, POSITION to) const;
    int GetRangeCount(POSITION from, POSITION to) const;
    int GetItemCount(POSITION from, POSITION to) const;
    bool IsBefore(POSITION a, POSITION b) const;
    bool IsNeighbourPosns(POSITION a, POSITION b) const;
    bool IsInRangeCyclic(POSITION pos, POSITION from, POSITION to) const;
    bool IsContiguousSublist(const TRawList& sub, POSITION start) const;
    bool IsSameContents(const QVPtrListCore& other) const;
    bool IsIncreasingI(bool strict) const;
    bool IsValidList() const;
    bool IsValidPosition(POSITION pos) const;
    bool IsValidPosn(POSITION pos) const { return IsValidPosition(pos); }

    // Adding and inserting.
    POSITION Add(T* x, bool head) { return head ? AddHead(x) : AddTail(x); }
    POSITION AddEx(T* x, bool head, bool unique) { return unique && Find(x) ? nullptr : Add(x, head); }
    POSITION InsertSorted(T* x, bool unique);
    POSITION InsertSorted(T* x) { return InsertSorted(x, true); }
    void InsertList(POSITION pos, bool after, const QVPtrListCore* other);
    void AppendPtrList(const TRawList& list);
    void CopyPtrList(const TRawList& list);
    void ListUnique(T* x, CMapPtrToPtr& seen);
    void MapListed(CMapPtrToPtr& seen) const;

    // Removing and deleting. Removing never deletes an element; a pointer held twice is deleted once.
    POSITION Remove(const T* x);
    void Remove(POSITION from, POSITION to);
    void RemoveCyclic(POSITION from, POSITION to);
    void Delete(POSITION from, POSITION to, bool cyclic);
    void DeleteAll();
    void Clear();
    virtual void DeleteElement(T* x) { delete x; }
    // Hands each element listed to deleteElement once, however often it is listed, then empties the list. Never
    // throws for memory, so that a destructor that runs while an exception for memory unwinds frees everything:
    // without room to note what it deleted, it sorts the nodes by address and deletes the first of each run. Listings
    // are told apart by their raw slots: an element deleted already is not cast to T again.
    template <class F>
    void DeleteEachOnce(F deleteElement);
    // Lists this short are searched for an element's earlier listing rather than noted in a table, so that freeing
    // them allocates nothing: most lists cleared are a strip's few lines or points, and a table for each was an
    // allocation each.
    static constexpr INT_PTR kShortListCount = 8;
    // The item as an object; null for an item type that is not one.
    virtual CObject* GetAtVirt(POSITION pos);
    // Forgets every node and block without freeing them; for a list whose nodes another list took over.
    void SetEmpty();

    // Copying, moving and relinking.
    void Copy(const QVPtrListCore& src, bool reverse, POSITION from, POSITION to);
    void CopyCyclic(const QVPtrListCore& src, POSITION from, POSITION to);
    void MoveCyclic(QVPtrListCore& src, POSITION from, POSITION to);
    void CopyToPtrArray(CPtrArray& array) const;
    void MakeHeadCyclic(POSITION pos);
    void MoveToHead(POSITION from, POSITION to);
    // Throws CInvalidArgException* for a null end on a non-empty list.
    void MoveToTail(POSITION from, POSITION to);
    void Reverse();
    // Splices all of other's nodes on after the tail; other ends empty. A list cannot extend itself.
    void Extend(QVPtrListCore* other);
    // Takes over other's nodes and blocks whole; the receiving list must be empty.
    void MoveAttributes(QVPtrListCore& other);
    // The first block allocated; null for a list without blocks.
    CPlex* GetFirstBlock() const;

protected:
    using CNode = typename Base::CNode;
    using Base::m_nBlockSize;
    using Base::m_nCount;
    using Base::m_pBlocks;
    using Base::m_pNodeFree;
    using Base::m_pNodeHead;
    using Base::m_pNodeTail;
    using Base::NodeAt;
    using Base::ToPosition;

    static T* ItemOf(typename TRawList::BASE_TYPE data) { return static_cast<T*>(data); }

private:
    // Whether the node's item is listed before it.
    static bool ListedBefore(const CNode* node)
    {
        for (const CNode* before = node->pPrev; before; before = before->pPrev) {
            if (before->data == node->data)
                return true;
        }
        return false;
    }
    static std::uintptr_t AddressOf(const void* x) { return reinterpret_cast<std::uintptr_t>(x); }
    // The entry ListUnique and MapListed make for a listed pointer: 1.
    static void MarkSeen(CMapPtrToPtr& seen, void* x) { seen.SetAt(x, reinterpret_cast<void*>(1)); }
    CNode* CyclicSuccessor(CNode* node) const { return node->pNext ? node->pNext : m_pNodeHead; }
    // The number of nodes from pFrom to pTo, both included, walking forward and wrapping; 0 when pTo is not
    // met within one turn.
    int CyclicSpan(CNode* pFrom, CNode* pTo) const;
    // The number of nodes from pFrom to pTo, both included, or to the tail when pTo is not met.
    static int ForwardSpan(CNode* pFrom, CNode* pTo);
    // Whether pLast is pFirst or lies after it.
    static bool Reaches(CNode* pFirst, CNode* pLast);
    // Takes the nodes from pFirst to pLast out of the chain, their own links left as they were.
    void UnlinkSpan(CNode* pFirst, CNode* pLast)
    {
        (pFirst->pPrev ? pFirst->pPrev->pNext : m_pNodeHead) = pLast->pNext;
        (pLast->pNext ? pLast->pNext->pPrev : m_pNodeTail) = pFirst->pPrev;
    }
    // Removes count nodes from pFirst on, handing each one's item to onItem once its node is gone.
    template <class F>
    void RemoveNodes(CNode* pFirst, int count, bool cyclic, F onItem);
    // The chain from pHead sorted by the items' addresses through pNext alone, pPrev left stale; allocates
    // nothing.
    static CNode* SortedByAddress(CNode* pHead);
};

template <class T, class TRawList>
T* QVPtrListCore<T, TRawList>::GetEnd(bool tail) const
{
    if (IsEmpty())
        return nullptr;
    return tail ? GetTail() : GetHead();
}

template <class T, class TRawList>
T* QVPtrListCore<T, TRawList>::GetNextCyclic(POSITION& pos) const
{
    if (!pos)
        return nullptr;
    T* x = GetNext(pos);
    if (!pos)
        pos = GetHeadPosition();
    return x;
}

template <class T, class TRawList>
T* QVPtrListCore<T, TRawList>::GetPrevCyclic(POSITION& pos) const
{
    T* x = GetPrev(pos);
    if (!pos)
        pos = GetTailPosition();
    return x;
}

template <class T, class TRawList>
T* QVPtrListCore<T, TRawList>::Next(POSITION& pos, bool forward, bool cyclic) const
{
    return cyclic ? GetNextCyclic(pos, forward) : Next(pos, forward);
}

template <class T, class TRawList>
T* QVPtrListCore<T, TRawList>::GetAtIndex(int i) const
{
    POSITION pos = IndexToPosition(i, nullptr);
    return pos ? GetAt(pos) : nullptr;
}

template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::IndexToPosition(int i, POSITION start) const
{
    if (i < 0)
        return nullptr;
    CNode* node = start ? NodeAt(start) : m_pNodeHead;
    for (; node && i > 0; --i)
        node = node->pNext;
    return ToPosition(node);
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::PositionToIndex(POSITION pos) const
{
    int i = 0;
    for (CNode* node = m_pNodeHead; node; node = node->pNext, ++i)
        if (ToPosition(node) == pos)
            return i;
    return -1;
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::FindIndexOf(const T* x) const
{
    int i = 0;
    for (CNode* node = m_pNodeHead; node; node = node->pNext, ++i)
        if (node->data == x)
            return i;
    return -1;
}

template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::FindItem(const T* x, POSITION after, unsigned* index) const
{
    if (index)
        *index = static_cast<unsigned>(-1);
    unsigned distance = 0;
#if ZQ_LEGACY
    // The legacy list searches from the head whatever it is given.
    after = nullptr;
#endif
    for (CNode* node = after ? NodeAt(after)->pNext : m_pNodeHead; node; node = node->pNext, ++distance) {
        if (node->data == x) {
            if (index)
                *index = distance;
            return ToPosition(node);
        }
    }
    return nullptr;
}

template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::FindCyclic(const T* x, POSITION start) const
{
    CNode* first = start ? NodeAt(start) : m_pNodeHead;
    CNode* node = first;
    for (INT_PTR n = m_nCount; n > 0; --n, node = CyclicSuccessor(node))
        if (node->data == x)
            return ToPosition(node);
    return nullptr;
}

template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::FindSorted(const T* x) const
{
    CNode* below = nullptr;
    for (CNode* node = m_pNodeHead; node && AddressOf(node->data) < AddressOf(x); node = node->pNext)
        below = node;
    return ToPosition(below);
}

// Quadratic and allocation-free on purpose: it serves as a validity check.
template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::FindDuplicates(RangePos& out) const
{
    for (CNode* node = m_pNodeHead; node; node = node->pNext) {
        for (CNode* later = node->pNext; later; later = later->pNext) {
            if (later->data == node->data) {
                out.Set(ToPosition(node), ToPosition(later));
                return true;
            }
        }
    }
    return false;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::CheckDuplicates() const
{
    RangePos scratch;
    return !FindDuplicates(scratch);
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::CyclicSpan(CNode* pFrom, CNode* pTo) const
{
    CNode* node = pFrom;
    for (INT_PTR n = 1; n <= m_nCount; ++n, node = CyclicSuccessor(node))
        if (node == pTo)
            return static_cast<int>(n);
    return 0;
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::ForwardSpan(CNode* pFrom, CNode* pTo)
{
    int n = 0;
    for (CNode* node = pFrom; node; node = node->pNext) {
        ++n;
        if (node == pTo)
            break;
    }
    return n;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::Reaches(CNode* pFirst, CNode* pLast)
{
    for (CNode* node = pFirst; node; node = node->pNext)
        if (node == pLast)
            return true;
    return false;
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::Count(POSITION from, POSITION to) const
{
    if (!from)
        return 0;
    if (from == to)
        return 1;
    return CyclicSpan(NodeAt(from), reinterpret_cast<CNode*>(to));
}

template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::GetRangeCount(POSITION from, POSITION to) const
{
    if (IsEmpty())
        return 0;
    return ForwardSpan(from ? NodeAt(from) : m_pNodeHead, to ? NodeAt(to) : m_pNodeTail);
}

// The walk steps before it looks, so a one-node list counts 1 and a range from a node to itself runs to the end.
template <class T, class TRawList>
int QVPtrListCore<T, TRawList>::GetItemCount(POSITION from, POSITION to) const
{
    CNode* end = to ? NodeAt(to) : m_pNodeTail;
    int n = 0;
    for (CNode* node = from ? NodeAt(from) : m_pNodeHead; node;) {
        node = node->pNext;
        ++n;
        if (node == end)
            break;
    }
    return n;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsBefore(POSITION a, POSITION b) const
{
    if (!a || a == b)
        return false;
    for (CNode* node = NodeAt(a)->pNext; node; node = node->pNext)
        if (ToPosition(node) == b)
            return true;
    return !b;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsNeighbourPosns(POSITION a, POSITION b) const
{
    return a && b && NodeAt(a)->pNext == NodeAt(b);
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsInRangeCyclic(POSITION pos, POSITION from, POSITION to) const
{
    if (!from)
        return false;
    if (from == to)
        return pos == from;
    CNode* node = NodeAt(from);
    for (INT_PTR n = m_nCount; n > 0; --n, node = CyclicSuccessor(node)) {
        if (ToPosition(node) == pos)
            return true;
        if (ToPosition(node) == to)
            return false;
    }
    return false;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsContiguousSublist(const TRawList& sub, POSITION start) const
{
    if (IsEmpty())
        return sub.IsEmpty();
    CNode* node = start ? NodeAt(start) : m_pNodeHead;
    for (POSITION subPos = sub.GetHeadPosition(); subPos; node = node->pNext) {
        if (!node || node->data != sub.GetNext(subPos))
            return false;
    }
    return true;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsSameContents(const QVPtrListCore& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (CNode* node = m_pNodeHead; node; node = node->pNext)
        if (!other.Find(node->data))
            return false;
    return true;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsIncreasingI(bool strict) const
{
    for (CNode* node = m_pNodeHead; node && node->pNext; node = node->pNext) {
        std::uintptr_t a = AddressOf(node->data);
        std::uintptr_t b = AddressOf(node->pNext->data);
        if (strict ? b <= a : b < a)
            return false;
    }
    return true;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsValidList() const
{
    if (IsEmpty())
        return true;
    if (!m_pNodeHead || !m_pNodeHead->data)
        return false;
    if (m_nCount == 1)
        return !m_pNodeHead->pNext && m_pNodeHead == m_pNodeTail;
    return m_pNodeHead != m_pNodeTail;
}

template <class T, class TRawList>
bool QVPtrListCore<T, TRawList>::IsValidPosition(POSITION pos) const
{
    return pos && PositionToIndex(pos) >= 0;
}

// Equal addresses land in front of the existing one; the unique test looks only at that neighbour.
template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::InsertSorted(T* x, bool unique)
{
    POSITION after = FindSorted(x);
    CNode* neighbour = after ? NodeAt(after)->pNext : m_pNodeHead;
    if (unique && neighbour && neighbour->data == x)
        return nullptr;
    return after ? InsertAfter(after, x) : AddHead(x);
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::InsertList(POSITION pos, bool after, const QVPtrListCore* other)
{
    if (!other || !pos)
        return;
    if (other == this) {
        QVPtrListCore copy;
        copy.AppendPtrList(*this);
        InsertList(pos, after, &copy);
        return;
    }
    POSITION last = pos;
    for (CNode* node = other->m_pNodeHead; node; node = node->pNext)
        last = after ? InsertAfter(last, ItemOf(node->data)) : InsertBefore(last, ItemOf(node->data));
}

// Walks a count fixed beforehand, so a list can be appended to itself.
template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::AppendPtrList(const TRawList& list)
{
    POSITION pos = list.GetHeadPosition();
    for (INT_PTR n = list.GetCount(); n > 0; --n)
        AddTail(ItemOf(list.GetNext(pos)));
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::CopyPtrList(const TRawList& list)
{
    if (&list == this)
        return;
    RemoveAll();
    AppendPtrList(list);
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::ListUnique(T* x, CMapPtrToPtr& seen)
{
    if (!x || seen.PLookup(x))
        return;
    AddTail(x);
    MarkSeen(seen, x);
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MapListed(CMapPtrToPtr& seen) const
{
    for (CNode* node = m_pNodeHead; node && !seen.PLookup(node->data); node = node->pNext)
        MarkSeen(seen, node->data);
}

template <class T, class TRawList>
POSITION QVPtrListCore<T, TRawList>::Remove(const T* x)
{
    POSITION pos = Find(const_cast<T*>(x));
    if (pos)
        RemoveAt(pos);
    return pos;
}

template <class T, class TRawList>
template <class F>
void QVPtrListCore<T, TRawList>::RemoveNodes(CNode* pFirst, int count, bool cyclic, F onItem)
{
    CNode* node = pFirst;
    for (; count > 0; --count) {
        CNode* next = cyclic ? CyclicSuccessor(node) : node->pNext;
        T* x = ItemOf(node->data);
        RemoveAt(ToPosition(node));
        onItem(x);
        node = next;
    }
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Remove(POSITION from, POSITION to)
{
    if (IsEmpty())
        return;
    CNode* first = from ? NodeAt(from) : m_pNodeHead;
    RemoveNodes(first, ForwardSpan(first, reinterpret_cast<CNode*>(to)), false, [](T*) {});
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::RemoveCyclic(POSITION from, POSITION to)
{
    if (!from)
        return;
    CNode* first = NodeAt(from);
    RemoveNodes(first, CyclicSpan(first, reinterpret_cast<CNode*>(to)), true, [](T*) {});
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Delete(POSITION from, POSITION to, bool cyclic)
{
    if (!from)
        return;
    CNode* first = NodeAt(from);
    CNode* last = reinterpret_cast<CNode*>(to);
    AddressSet deleted;
    RemoveNodes(first, cyclic ? CyclicSpan(first, last) : ForwardSpan(first, last), cyclic, [&](T* x) {
        if (deleted.Insert(x))
            DeleteElement(x);
    });
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::DeleteAll()
{
    if (!IsEmpty())
        Delete(GetHeadPosition(), nullptr, false);
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Clear()
{
    DeleteEachOnce([](T* x) { delete x; });
}

template <class T, class TRawList>
template <class F>
void QVPtrListCore<T, TRawList>::DeleteEachOnce(F deleteElement)
{
    if (m_nCount <= kShortListCount) {
        for (CNode* node = m_pNodeHead; node; node = node->pNext) {
            if (node->data && !ListedBefore(node))
                deleteElement(ItemOf(node->data));
        }
        RemoveAll();
        return;
    }
    AddressSet deleted;
    try {
        // Room for every element: entering them allocates nothing more.
        deleted.Reserve(static_cast<std::size_t>(m_nCount));
    } catch (const std::bad_alloc&) {
        typename TRawList::BASE_TYPE previous = nullptr;
        for (CNode* node = SortedByAddress(m_pNodeHead); node; node = node->pNext) {
            if (node->data && node->data != previous)
                deleteElement(ItemOf(node->data));
            previous = node->data;
        }
        RemoveAll();
        return;
    }
    for (CNode* node = m_pNodeHead; node; node = node->pNext) {
        if (node->data && deleted.Insert(node->data))
            deleteElement(ItemOf(node->data));
    }
    RemoveAll();
}

template <class T, class TRawList>
typename QVPtrListCore<T, TRawList>::CNode* QVPtrListCore<T, TRawList>::SortedByAddress(CNode* pHead)
{
    // Merges runs of 1, 2, 4, ... nodes pairwise, until one pass makes a single run.
    for (INT_PTR nWidth = 1;; nWidth *= 2) {
        CNode* pSorted = nullptr;
        CNode** ppEnd = &pSorted;
        int nRuns = 0;
        for (CNode* pRest = pHead; pRest;) {
            ++nRuns;
            CNode* a = pRest;
            CNode* b = a;
            INT_PTR nA = 0;
            for (; b && nA < nWidth; ++nA)
                b = b->pNext;
            INT_PTR nB = nWidth;
            while (nA > 0 || (nB > 0 && b)) {
                const bool bTakeB = nA == 0 || (nB > 0 && b && AddressOf(b->data) < AddressOf(a->data));
                CNode*& pFrom = bTakeB ? b : a;
                --(bTakeB ? nB : nA);
                *ppEnd = pFrom;
                ppEnd = &pFrom->pNext;
                pFrom = pFrom->pNext;
            }
            pRest = b;
        }
        *ppEnd = nullptr;
        pHead = pSorted;
        if (nRuns <= 1)
            return pHead;
    }
}

template <class T, class TRawList>
CObject* QVPtrListCore<T, TRawList>::GetAtVirt(POSITION pos)
{
    [[maybe_unused]] T* x = GetAt(pos);
    if constexpr (std::is_base_of_v<CObject, T>)
        return x;
    else
        return nullptr;
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::SetEmpty()
{
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
    m_pBlocks = nullptr;
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Copy(const QVPtrListCore& src, bool reverse, POSITION from, POSITION to)
{
    if (src.IsEmpty())
        return;
    CNode* first = from ? NodeAt(from) : src.m_pNodeHead;
    CNode* last = to ? NodeAt(to) : src.m_pNodeTail;
    // Taken before appending, so that a list copied onto itself never walks into the copies.
    CNode* srcEnd = reverse ? src.m_pNodeHead : src.m_pNodeTail;
    CNode* stop = reverse ? first : last;
    for (CNode* node = reverse ? last : first; node; node = reverse ? node->pPrev : node->pNext) {
        AddTail(ItemOf(node->data));
        if (node == stop || node == srcEnd)
            break;
    }
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::CopyCyclic(const QVPtrListCore& src, POSITION from, POSITION to)
{
    if (!from)
        return;
    if (&src == this) {
        QVPtrListCore copy;
        copy.CopyCyclic(src, from, to);
        Extend(&copy);
        return;
    }
    CNode* node = NodeAt(from);
    for (int n = src.CyclicSpan(node, reinterpret_cast<CNode*>(to)); n > 0; --n, node = src.CyclicSuccessor(node))
        AddTail(ItemOf(node->data));
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MoveCyclic(QVPtrListCore& src, POSITION from, POSITION to)
{
    if (&src == this) {
        QVPtrListCore moved;
        moved.MoveCyclic(src, from, to);
        Extend(&moved);
        return;
    }
    CopyCyclic(src, from, to);
    src.RemoveCyclic(from, to);
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::CopyToPtrArray(CPtrArray& array) const
{
    array.SetSize(0);
    array.SetSize(GetCount());
    INT_PTR i = 0;
    for (CNode* node = m_pNodeHead; node; node = node->pNext)
        array.SetAt(i++, node->data);
}

// Relinks instead of re-inserting, so the rotated items keep their positions.
template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MakeHeadCyclic(POSITION pos)
{
    if (!IsValidPosition(pos) || NodeAt(pos) == m_pNodeHead)
        return;
    MoveToTail(GetHeadPosition(), ToPosition(NodeAt(pos)->pPrev));
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MoveToHead(POSITION from, POSITION to)
{
    if (!from || IsEmpty() || NodeAt(from) == m_pNodeHead)
        return;
    CNode* first = NodeAt(from);
    CNode* last = to ? NodeAt(to) : m_pNodeTail;
    if (to && !Reaches(first, last))
        return;
    UnlinkSpan(first, last);
    last->pNext = m_pNodeHead;
    m_pNodeHead->pPrev = last;
    first->pPrev = nullptr;
    m_pNodeHead = first;
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MoveToTail(POSITION from, POSITION to)
{
    if (IsEmpty() || (to && NodeAt(to) == m_pNodeTail))
        return;
    CNode* last = NodeAt(to);
    CNode* first = from ? NodeAt(from) : m_pNodeHead;
    if (!Reaches(first, last))
        return;
    UnlinkSpan(first, last);
    first->pPrev = m_pNodeTail;
    m_pNodeTail->pNext = first;
    last->pNext = nullptr;
    m_pNodeTail = last;
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Reverse()
{
    for (CNode* node = m_pNodeHead; node; node = node->pPrev)
        std::swap(node->pNext, node->pPrev);
    std::swap(m_pNodeHead, m_pNodeTail);
}

// Both free-node chains are kept, so no spare node is stranded in the adopted blocks.
template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::Extend(QVPtrListCore* other)
{
    if (!other || other->IsEmpty())
        return;
    if (other == this)
        AfxThrowInvalidArgException();
    other->m_pNodeHead->pPrev = m_pNodeTail;
    (m_pNodeTail ? m_pNodeTail->pNext : m_pNodeHead) = other->m_pNodeHead;
    m_pNodeTail = other->m_pNodeTail;
    m_nCount += other->m_nCount;

    other->GetFirstBlock()->pNext = m_pBlocks;
    m_pBlocks = other->m_pBlocks;

    if (CNode* freeTail = other->m_pNodeFree) {
        while (freeTail->pNext)
            freeTail = freeTail->pNext;
        freeTail->pNext = m_pNodeFree;
        m_pNodeFree = other->m_pNodeFree;
    }
    other->SetEmpty();
}

template <class T, class TRawList>
void QVPtrListCore<T, TRawList>::MoveAttributes(QVPtrListCore& other)
{
    if (&other == this)
        return;
    if (!IsEmpty())
        AfxThrowInvalidArgException();
    RemoveAll();  // gives back any block an emptied list still holds
    m_nCount = other.m_nCount;
    m_pNodeHead = other.m_pNodeHead;
    m_pNodeTail = other.m_pNodeTail;
    m_pNodeFree = other.m_pNodeFree;
    m_pBlocks = other.m_pBlocks;
    m_nBlockSize = other.m_nBlockSize;
    other.SetEmpty();
}

template <class T, class TRawList>
CPlex* QVPtrListCore<T, TRawList>::GetFirstBlock() const
{
    CPlex* block = m_pBlocks;
    while (block && block->pNext)
        block = block->pNext;
    return block;
}

}  // namespace ZQ
