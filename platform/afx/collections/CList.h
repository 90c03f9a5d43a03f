#pragma once
// The doubly linked list behind CPtrList, CObList and CStringList.
//
// Nodes live in blocks of at least m_nBlockSize (CPlex) with a chain of free nodes, and a POSITION is the node's
// address, so a position stays valid until its own node is removed, whatever happens to the other nodes. The
// node layout and the protected members are the ones that list templates built on top splice directly.
#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/collections/CPlex.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // A block size below 1 throws CInvalidArgException*.
    explicit CList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize);
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The ends; an empty list throws CInvalidArgException*.
    TYPE& GetHead() { return HeadNode()->data; }
    const TYPE& GetHead() const { return HeadNode()->data; }
    TYPE& GetTail() { return TailNode()->data; }
    const TYPE& GetTail() const { return TailNode()->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    // Adds copies of every element of another list (or of this one) in its order; null throws.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }

    // Every accessor below that needs a node throws CInvalidArgException* on a null position.
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext)->data; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext)->data; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev)->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev)->data; }
    TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { NodeAt(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first node holding the value, searching from the head or from the node after startAfter.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The node at a 0-based index; null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const;

protected:
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    CNode* m_pNodeFree = nullptr;
    // The most nodes a block takes when the list grows past its block size.
    static constexpr INT_PTR kMaxGrownBlock = 1024;

    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;

    // A node linked to nothing yet but counted, its data value-initialised.
    CNode* NewNode(CNode* pPrev, CNode* pNext) { return ConstructNode(pPrev, pNext); }
    // Returns an unlinked node to the free chain; freeing the last node gives every block back.
    void FreeNode(CNode* pNode);

    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* NodeAt(POSITION position);

private:
    static_assert(alignof(CNode) <= alignof(CPlex), "node blocks are aligned for scalars only");

    template <class... Args>
    CNode* ConstructNode(CNode* pPrev, CNode* pNext, Args&&... args);
    CNode* HeadNode() const;
    CNode* TailNode() const;
    static CNode* Step(POSITION& rPosition, CNode* CNode::*pLink);
    void Unlink(CNode* pNode);
};

template <class TYPE, class ARG_TYPE>
CList<TYPE, ARG_TYPE>::CList(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize)
{
    if (nBlockSize < 1)
        AfxThrowInvalidArgException();
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NodeAt(POSITION position)
{
    if (!position)
        AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(position);
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::HeadNode() const
{
    if (!m_pNodeHead)
        AfxThrowInvalidArgException();
    return m_pNodeHead;
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::TailNode() const
{
    if (!m_pNodeTail)
        AfxThrowInvalidArgException();
    return m_pNodeTail;
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::Step(POSITION& rPosition, CNode* CNode::*pLink)
{
    CNode* pNode = NodeAt(rPosition);
    rPosition = ToPosition(pNode->*pLink);
    return pNode;
}

template <class TYPE, class ARG_TYPE>
template <class... Args>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::ConstructNode(CNode* pPrev, CNode* pNext,
                                                                            Args&&... args)
{
    if (!m_pNodeFree) {
        // A long list takes blocks as large as what it holds already, up to a limit, so that building it
        // allocates a few times rather than once every few nodes.
        const INT_PTR nNodes = std::max(m_nBlockSize, std::min(m_nCount, kMaxGrownBlock));
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, static_cast<UINT_PTR>(nNodes), sizeof(CNode));
        // Chained backwards so the block's nodes are handed out in address order.
        CNode* pNode = static_cast<CNode*>(pNewBlock->data()) + nNodes;
        while (pNode != pNewBlock->data()) {
            --pNode;
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    CNode* pNode = m_pNodeFree;
    ::new (static_cast<void*>(std::addressof(pNode->data))) TYPE(std::forward<Args>(args)...);
    m_pNodeFree = pNode->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    ++m_nCount;
    return pNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    std::destroy_at(std::addressof(pNode->data));
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    if (--m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    if constexpr (!std::is_trivially_destructible_v<TYPE>) {
        for (CNode* pNode = m_pNodeHead; pNode; pNode = pNode->pNext)
            std::destroy_at(std::addressof(pNode->data));
    }
    m_nCount = 0;
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    if (m_pBlocks)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Unlink(CNode* pNode)
{
    (pNode == m_pNodeHead ? m_pNodeHead : pNode->pPrev->pNext) = pNode->pNext;
    (pNode == m_pNodeTail ? m_pNodeTail : pNode->pNext->pPrev) = pNode->pPrev;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = HeadNode();
    TYPE returnValue(std::move(pOldNode->data));
    Unlink(pOldNode);
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = TailNode();
    TYPE returnValue(std::move(pOldNode->data));
    Unlink(pOldNode);
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOldNode = NodeAt(position);
    Unlink(pOldNode);
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    return InsertBefore(nullptr, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    return InsertAfter(nullptr, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* pOldNode = position ? NodeAt(position) : m_pNodeHead;
    CNode* pPrev = pOldNode ? pOldNode->pPrev : nullptr;
    CNode* pNewNode = ConstructNode(pPrev, pOldNode, newElement);
    (pPrev ? pPrev->pNext : m_pNodeHead) = pNewNode;
    (pOldNode ? pOldNode->pPrev : m_pNodeTail) = pNewNode;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* pOldNode = position ? NodeAt(position) : m_pNodeTail;
    CNode* pNext = pOldNode ? pOldNode->pNext : nullptr;
    CNode* pNewNode = ConstructNode(pOldNode, pNext, newElement);
    (pNext ? pNext->pPrev : m_pNodeTail) = pNewNode;
    (pOldNode ? pOldNode->pNext : m_pNodeHead) = pNewNode;
    return ToPosition(pNewNode);
}

// Both walk a count fixed beforehand, so a list can be added to itself.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (!pNewList)
        AfxThrowInvalidArgException();
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (!pNewList)
        AfxThrowInvalidArgException();
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter ? reinterpret_cast<CNode*>(startAfter)->pNext : m_pNodeHead;
    for (; pNode; pNode = pNode->pNext)
        if (pNode->data == searchValue)
            return ToPosition(pNode);
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return ToPosition(pNode);
}
