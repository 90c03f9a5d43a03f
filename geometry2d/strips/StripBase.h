#pragma once
// A strip: a chain of line elements (E) joined by shared connector points (V).
//
// The strip is itself the list of its elements, in chain order; a second list holds the connectors, the chain's
// points in the same order: connector i is the start point P of element i, the end point Q of element i is the P
// of element i + 1. An open strip lists one connector more than it has elements (its last connector is the last
// element's Q); a closed one lists as many (the last element ends at the first connector, which is not repeated).
// A strip without elements is a point strip, with exactly one point a connector strip.
//
// The strip owns its elements and connectors, but its destructor frees only list nodes: whoever owns a strip calls
// ClearAll before destroying it. Only the members that say they delete do; all others move pointers.
//
// This header holds the data model, inspection, navigation, search and connector bookkeeping; the members that
// join, copy, reorder, split and trim chains are defined in StripBase_restructure.h.
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/QVPtrList.h"
#include "geometry2d/base/WQPair.h"

namespace ZQ {

class StripPosn;
class StripPosnBase;

template <class E, class V>
class StripBase : public QVPtrList<E> {
public:
    using ElementList = QVPtrList<E>;
    using ConnectorList = QVPtrList<V>;

    StripBase() = default;
    StripBase(const StripBase&) = delete;
    StripBase& operator=(const StripBase&) = delete;
    ~StripBase() override = default;

    // --- State and validity ---

    // The stored state when it is decided, else the geometry.
    bool IsClosed() const { return m_eClosed == eTriUndef ? IsClosedGeom() : m_eClosed == eTriTrue; }
    // The head element's P is the tail element's Q (the same object).
    bool IsClosedGeom() const;
    // The end elements share an end point (with one or two elements: both ends pair up).
    bool IsClosedEx() const;
    void SetClosed(ETri eClosed) { m_eClosed = eClosed; }
    ETri GetClosedState() const { return m_eClosed; }
    // strict: no elements and some point. Not strict: a decided closed state and no elements.
    bool IsPointStrip(bool bStrict) const;
    // Keeps the points, forgets the elements (not deleted) and records whether the chain was closed.
    void MakePointStrip();
    bool IsConnector() const { return this->IsEmpty() && m_connectors.GetCount() == 1; }
    bool IsEmptyStrip() const { return this->IsEmpty() && m_connectors.IsEmpty(); }
    // The first or last point of an open strip.
    bool IsEnd(const V* pt) const;
    bool IsValid() const;
    // Counts and links of a chain; bAnyDirection accepts elements turned either way.
    bool IsValidMin(bool bAnyDirection) const;
    bool IsLinked(bool bAnyDirection, bool bElementsOnly) const;

    // --- Access and counts ---

    ConnectorList& GetConnectors() { return m_connectors; }
    const ConnectorList& GetConnectors() const { return m_connectors; }
    int GetElementCount() const { return static_cast<int>(this->GetCount()); }
    int GetConnectorCount() const { return static_cast<int>(m_connectors.GetCount()); }
    // Null outside 0 .. n - 1.
    E* GetElement(int i) const;
    // Connector i, or the last connector for an index past the end; null for a negative index.
    V* GetConnector(int i) const;
    Elemt* Get(int i, bool bElement) const;
    // Null for a position that is not one of the connectors'.
    V* GetConnectorSafe(POSITION pos) const;
    int GetConnectorIndex(const V* pt) const { return m_connectors.FindIndexOf(pt); }
    // The first / last connector; without connectors the chain's own end.
    V* GetFirstPoint() const;
    V* GetLastPoint() const;
    V* GetEndConnector(bool bFirst) const { return bFirst ? GetFirstPoint() : GetLastPoint(); }
    E* GetEndElem(bool bHead) const { return this->GetEnd(!bHead); }
    // The element that starts at the connector at pos.
    POSITION EndToElementPosn(POSITION posConnector) const;

    // --- Positions (StripBase_posn.h) ---

    // The end of the last element.
    void GetEndPosn(StripPosn& posn) const;
    // The position at the angle of a closed strip whose elements each take an equal share of one turn.
    void GetClosedStripPosition(double dAngle, StripPosnBase& posn) const;
    // The connectors passed going from a to b (both with their element index); round a closed strip when b lies
    // behind a, 0 for an open one.
    int GetConnectorCount(const StripPosnBase& a, const StripPosnBase& b) const;
    // The point at the position's element index and ratio; false, out unchanged, when there is no such element
    // or the ratio is not known.
    bool GetAtPosn(const StripPosn& posn, V& out) const;

    // --- Navigation ---

    // The element after / before the one at pos, wrapping only when there are as many connectors as
    // elements. Throws CInvalidArgException* for a null pos.
    E* GetNextElem(POSITION pos) const;
    E* GetPrevElem(POSITION pos) const;
    // The element at pos, pos moving on; a closed strip wraps, an open one runs out into null.
    E* GetNextLinked(POSITION& pos) const { return GetNextLinked(pos, true); }
    E* GetPrevLinked(POSITION& pos) const { return GetNextLinked(pos, false); }
    E* GetNextLinked(POSITION& pos, bool bForward) const { return this->Next(pos, bForward, IsClosed()); }
    V* GetNextVtxAuto(POSITION& pos) const { return GetNextConnectorLinked(pos, true); }
    V* GetPrevVtxAuto(POSITION& pos) const { return GetNextConnectorLinked(pos, false); }
    V* GetNextConnector(POSITION& pos, bool bForward) const { return m_connectors.Next(pos, bForward); }
    V* GetNextConnectorLinked(POSITION& pos, bool bForward) const
    {
        return m_connectors.Next(pos, bForward, IsClosed());
    }
    // Steps first, then answers the connector reached (null past an open end).
    V* GetAdvancedConnAuto(POSITION& pos, bool bForward) const;
    // The element at pos, the one before it (cyclically), and its start point.
    V* GetPair(POSITION pos, E** ppPrev, E** ppCur) const;

    // --- Search ---

    // The elements ending (*ppPrev) and starting (*ppNext) at pt; answers the starting one's position.
    POSITION FindAdjoinedElements(const V* pt, E** ppPrev, E** ppNext) const;
    // Walking back from the tail, the first element ending at pt. *ppPrev follows the walk.
    POSITION FindPrevElement(const V* pt, E** ppPrev) const;
    POSITION FindConnector(V* pt, POSITION after) const { return m_connectors.Find(pt, after); }
    // Along the chain, the first element starting (bStart) or ending at the connector at pos.
    POSITION FindElemEnd(POSITION posConnector, bool bStart) const;
    void FindAdjacentElems(POSITION posConnector, POSITION* pPrev, POSITION* pNext) const;
    // Where the chain begins when its links are followed; the head for a fully linked loop.
    POSITION GetHeadPosnGeom() const;

    // --- Building and connector bookkeeping ---

    // Appends or prepends an element that fits that end and keeps the connectors in step.
    POSITION AddElem(E* e, bool bAtTail);
    void UpdateStripEnd(bool bAtHead);
    // Repairs the connector list from the elements, in place.
    void UpdateState(bool bUnused = true);
    void ListPoints(ConnectorList& points) const;

    // --- Closing and joining (StripBase_restructure.h) ---

    // Appends a new element from the last point back to the first; null when already closed.
    E* CloseLoop();
    void CloseLoop(E* e);
    bool CloseLoop(StripBase& other);
    bool CloseLoop(StripBase& other, POSITION from, POSITION to);
    // Appends other's chain, which must start where this one ends (or, with bTryReverse, end where this one
    // starts). Answers the first element taken over, null when the strips do not meet.
    POSITION Extend(StripBase& other, bool bDropOwnJoint, bool bTryReverse);

    // --- Copying, moving and reordering ---

    void Copy(const StripBase& src, POSITION from, POSITION to);
    void CopyElements(const StripBase& src);
    POSITION CopyInGeomOrder(const StripBase& src);
    bool CopyPart(V* pt, const StripBase* pSrc, bool bBefore);
    bool MovePart(V* pt, StripBase* pSrc, bool bBefore);
    void MoveCyclic(StripBase& src, POSITION from, POSITION to);
    ETri MakeFirst(V* pt);
    void AdjustHead();
    bool AdjustHeadOptimized();

    // --- Removing and replacing ---

    // Empties both lists; nothing is deleted.
    void RemoveAll();
    // Deletes every element and connector.
    void ClearAll();
    void ClearLists(bool bElements = true, bool bConnectors = true);
    void RemoveHeadOrTail(bool bHead);
    bool RemovePart(V* pt, bool bBefore);
    // bCyclic: ranges that wrap past the tail are removed in full.
    bool RemoveElements(POSITION from, POSITION to, POSITION cFrom, POSITION cTo, StripBase* pRest, bool bCyclic);
    ETri RemoveElementsEx(POSITION from, POSITION to, POSITION cFrom, POSITION cTo, StripBase* pRest);
    bool RemoveExternalRange(const WQPair<POSITION> range[2]);
    // Deletes an element with the ends no other element holds; an open strip loses only end elements.
    bool Delete(E* e);
    // The list node of old takes the new object and old is deleted; false, nothing deleted, when old is not
    // in the strip or the new object is not of the kind the list holds.
    bool Replace(Elemt* pOld, Elemt* pNew);
    bool ReplaceConnector(V* pOld, V* pNew);
    bool ReplaceElement(E* pOld, E* pNew);

protected:
    // The end elements' links: head P = tail Q.
    bool EndsMeet() const;
    // Relinks the nodes of both lists into this (empty) strip; src ends empty.
    void TakeLists(StripBase& src);
    // The stretch from..to of a list, wrapping past its tail when bCyclic; nothing deleted.
    template <class List>
    static void RemoveRange(List& list, POSITION from, POSITION to, bool bCyclic)
    {
        if (bCyclic)
            list.RemoveCyclic(from, to);
        else
            list.Remove(from, to);
    }
    // Whether the element holds pt as either end.
    static bool HasEnd(const E* e, const V* pt) { return e->GetP() == pt || e->GetQ() == pt; }

    ConnectorList m_connectors;
    ETri m_eClosed = eTriUndef;
};

template <class E, class V>
bool StripBase<E, V>::EndsMeet() const
{
    return !this->IsEmpty() && this->GetHead()->GetP() == this->GetTail()->GetQ();
}

template <class E, class V>
bool StripBase<E, V>::IsClosedGeom() const
{
    return EndsMeet();
}

template <class E, class V>
bool StripBase<E, V>::IsClosedEx() const
{
    if (this->IsEmpty())
        return false;
    const E* head = this->GetHead();
    const E* tail = this->GetTail();
    const bool bPQ = head->GetP() == tail->GetQ();
    const bool bPP = head->GetP() == tail->GetP();
    const bool bQP = head->GetQ() == tail->GetP();
    const bool bQQ = head->GetQ() == tail->GetQ();
    if (this->GetCount() >= 3)
        return bPQ || bPP || bQP || bQQ;
    return (bPQ && bQP) || (bPP && bQQ);
}

template <class E, class V>
bool StripBase<E, V>::IsPointStrip(bool bStrict) const
{
    if (bStrict)
        return this->IsEmpty() && !m_connectors.IsEmpty();
    return m_eClosed != eTriUndef && this->IsEmpty();
}

template <class E, class V>
void StripBase<E, V>::MakePointStrip()
{
    if (this->IsEmpty())
        return;
    m_eClosed = IsClosed() ? eTriTrue : eTriFalse;
    ElementList::RemoveAll();
}

template <class E, class V>
bool StripBase<E, V>::IsEnd(const V* pt) const
{
    if (!pt || IsClosed())
        return false;
    return pt == GetFirstPoint() || pt == GetLastPoint();
}

template <class E, class V>
bool StripBase<E, V>::IsValid() const
{
    if (!IsValidMin(false))
        return false;
    for (POSITION pos = this->GetHeadPosition(); pos;)
        if (!this->GetNext(pos)->IsValid())
            return false;
    return true;
}

template <class E, class V>
bool StripBase<E, V>::IsValidMin(bool bAnyDirection) const
{
    const INT_PTR n = this->GetCount();
    const INT_PTR m = m_connectors.GetCount();
    if (n == 0)
        return true;
    if ((m != n && m != n + 1) || !IsLinked(bAnyDirection, false))
        return false;
    if (m == n || n <= 1)
        return true;
    return !EndsMeet();
}

template <class E, class V>
bool StripBase<E, V>::IsLinked(bool bAnyDirection, bool bElementsOnly) const
{
    const INT_PTR n = this->GetCount();
    if (n == 0)
        return true;
    // Whether x is the end of e that the test asks for, or with bAnyDirection either end.
    auto isEnd = [bAnyDirection](const E* e, const V* x, bool bAtP) {
        return bAnyDirection ? HasEnd(e, x) : e->GetEnd(bAtP) == x;
    };
    // e starts where prev ends, or with bAnyDirection shares an end with it.
    auto follows = [bAnyDirection](const E* prev, const E* e) {
        return bAnyDirection ? HasEnd(e, prev->GetP()) || HasEnd(e, prev->GetQ()) : e->GetP() == prev->GetQ();
    };
    if (bElementsOnly) {
        POSITION pos = this->GetHeadPosition();
        const E* prev = this->GetNext(pos);
        while (pos) {
            const E* e = this->GetNext(pos);
            if (!follows(prev, e))
                return false;
            prev = e;
        }
        return true;
    }
    const INT_PTR m = m_connectors.GetCount();
    if (m < n)
        return false;
    const POSITION head = GetHeadPosnGeom();
    if (!head)
        return true;
    const bool bOpen = m > n;
    POSITION pos = head;
    POSITION posConn = m_connectors.GetHeadPosition();
    const E* prev = nullptr;
    for (INT_PTR i = 0; i < n; ++i) {
        const bool bTail = pos == this->GetTailPosition();
        const E* e = this->GetNextCyclic(pos);
        if (!posConn)
            return false;
        const V* conn = m_connectors.GetNext(posConn);
        if (!isEnd(e, conn, true)) {
            if (!bAnyDirection && n == 2 && !bOpen && bTail)
                return true;
            return false;
        }
        if (prev && !follows(prev, e))
            return false;
        const V* following = posConn ? m_connectors.GetAt(posConn) : m_connectors.GetHead();
        if (!e->GetQ() || !isEnd(e, following, false))
            return false;
        prev = e;
    }
    if (bOpen && !bAnyDirection)
        return prev->GetQ() == m_connectors.GetTail();
    return true;
}

template <class E, class V>
E* StripBase<E, V>::GetElement(int i) const
{
    if (i < 0 || i >= this->GetCount())
        return nullptr;
    return this->GetAtIndex(i);
}

template <class E, class V>
V* StripBase<E, V>::GetConnector(int i) const
{
    if (i < 0 || m_connectors.IsEmpty())
        return nullptr;
    V* pt = nullptr;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos && i >= 0; --i)
        pt = m_connectors.GetNext(pos);
    return pt;
}

template <class E, class V>
Elemt* StripBase<E, V>::Get(int i, bool bElement) const
{
    if (bElement)
        return GetElement(i);
    return GetConnector(i);
}

template <class E, class V>
V* StripBase<E, V>::GetConnectorSafe(POSITION pos) const
{
    return m_connectors.IsValidPosition(pos) ? m_connectors.GetAt(pos) : nullptr;
}

template <class E, class V>
V* StripBase<E, V>::GetFirstPoint() const
{
    if (!m_connectors.IsEmpty())
        return m_connectors.GetHead();
    return this->IsEmpty() ? nullptr : this->GetHead()->GetP();
}

template <class E, class V>
V* StripBase<E, V>::GetLastPoint() const
{
    if (!m_connectors.IsEmpty())
        return m_connectors.GetTail();
    return this->IsEmpty() ? nullptr : this->GetTail()->GetQ();
}

template <class E, class V>
POSITION StripBase<E, V>::EndToElementPosn(POSITION posConnector) const
{
    const int i = posConnector ? m_connectors.PositionToIndex(posConnector) : -1;
    return i < 0 ? nullptr : this->IndexToPosition(i, nullptr);
}

template <class E, class V>
E* StripBase<E, V>::GetNextElem(POSITION pos) const
{
    this->GetNext(pos);
    if (!pos)
        return m_connectors.GetCount() == this->GetCount() ? this->GetHead() : nullptr;
    return this->GetAt(pos);
}

template <class E, class V>
E* StripBase<E, V>::GetPrevElem(POSITION pos) const
{
    this->GetPrev(pos);
    if (!pos)
        return m_connectors.GetCount() == this->GetCount() ? this->GetTail() : nullptr;
    return this->GetAt(pos);
}

template <class E, class V>
V* StripBase<E, V>::GetAdvancedConnAuto(POSITION& pos, bool bForward) const
{
    GetNextConnectorLinked(pos, bForward);
    return pos ? m_connectors.GetAt(pos) : nullptr;
}

template <class E, class V>
V* StripBase<E, V>::GetPair(POSITION pos, E** ppPrev, E** ppCur) const
{
    if (!pos)
        return nullptr;
    E* cur = this->GetAt(pos);
    POSITION before = pos;
    this->GetPrevCyclic(before);
    if (ppCur)
        *ppCur = cur;
    if (ppPrev)
        *ppPrev = this->GetAt(before);
    return cur->GetP();
}

template <class E, class V>
POSITION StripBase<E, V>::FindAdjoinedElements(const V* pt, E** ppPrev, E** ppNext) const
{
    if (this->IsEmpty()) {
        if (ppPrev)
            *ppPrev = nullptr;
        if (ppNext)
            *ppNext = nullptr;
        return nullptr;
    }
    const bool bClosed = IsClosed();
    for (POSITION pos = this->GetHeadPosition(); pos;) {
        const POSITION here = pos;
        E* e = this->GetNext(pos);
        if (e->GetP() != pt)
            continue;
        if (ppNext)
            *ppNext = e;
        if (ppPrev) {
            POSITION before = here;
            this->GetPrev(before);
            *ppPrev = before ? this->GetAt(before) : (bClosed ? this->GetTail() : nullptr);
        }
        return here;
    }
    if (pt != GetLastPoint())
        return nullptr;
    if (ppPrev)
        *ppPrev = this->GetTail();
    if (ppNext)
        *ppNext = bClosed ? this->GetHead() : nullptr;
    return bClosed ? this->GetHeadPosition() : nullptr;
}

template <class E, class V>
POSITION StripBase<E, V>::FindPrevElement(const V* pt, E** ppPrev) const
{
    if (ppPrev)
        *ppPrev = nullptr;
    for (POSITION pos = this->GetTailPosition(); pos;) {
        const POSITION here = pos;
        E* e = this->GetPrev(pos);
        if (ppPrev)
            *ppPrev = e;
        if (e->GetQ() == pt)
            return here;
    }
    return nullptr;
}

template <class E, class V>
POSITION StripBase<E, V>::FindElemEnd(POSITION posConnector, bool bStart) const
{
    if (!posConnector || this->IsEmpty())
        return nullptr;
    const V* pt = m_connectors.GetAt(posConnector);
    POSITION pos = bStart ? this->GetHeadPosition() : this->GetTailPosition();
    // At most one turn, also along a closed chain.
    for (INT_PTR n = this->GetCount(); pos && n > 0; --n) {
        const POSITION here = pos;
        const E* e = GetNextLinked(pos, bStart);
        if (e->GetEnd(bStart) == pt)
            return here;
    }
    return nullptr;
}

template <class E, class V>
void StripBase<E, V>::FindAdjacentElems(POSITION posConnector, POSITION* pPrev, POSITION* pNext) const
{
    const POSITION next = FindElemEnd(posConnector, true);
    if (pNext)
        *pNext = next;
    if (!pPrev)
        return;
    if (next) {
        POSITION before = next;
        this->GetPrev(before);
        *pPrev = before;
    } else {
        *pPrev = FindElemEnd(posConnector, false);
    }
}

template <class E, class V>
POSITION StripBase<E, V>::GetHeadPosnGeom() const
{
    if (this->IsEmpty())
        return nullptr;
    const POSITION head = this->GetHeadPosition();
    POSITION pos = head;
    for (INT_PTR n = this->GetCount(); n > 0; --n) {
        const POSITION successor = pos;
        const E* next = this->GetAt(successor);
        this->GetPrevCyclic(pos);
        if (this->GetAt(pos)->GetQ() != next->GetP())
            return successor;
    }
    return head;
}

template <class E, class V>
POSITION StripBase<E, V>::AddElem(E* e, bool bAtTail)
{
    if (!e || this->GetEnd(bAtTail) == e)
        return nullptr;
    if (bAtTail) {
        if (e->GetP() && (m_connectors.IsEmpty() || (IsClosed() && !this->IsEmpty())))
            m_connectors.AddTail(e->GetP());
        const V* first = GetFirstPoint();
        const POSITION pos = this->AddTail(e);
        if (e->GetQ() && e->GetQ() != first)
            m_connectors.AddTail(e->GetQ());
        return pos;
    }
    if (m_connectors.IsEmpty() && e->GetQ())
        m_connectors.AddTail(e->GetQ());
    const POSITION pos = this->AddHead(e);
    if (V* p = e->GetP()) {
        if (p == m_connectors.GetTail()) {
            const POSITION last = m_connectors.GetTailPosition();
            m_connectors.MoveToHead(last, last);
        } else {
            m_connectors.AddHead(p);
        }
    }
    return pos;
}

template <class E, class V>
void StripBase<E, V>::UpdateStripEnd(bool bAtHead)
{
    if (this->IsEmpty())
        return;
    V* pt = bAtHead ? this->GetHead()->GetP() : this->GetTail()->GetQ();
    if (m_connectors.IsEmpty()) {
        m_connectors.AddTail(pt);
        return;
    }
    const POSITION end = m_connectors.GetEndPosition(bAtHead);
    if (m_connectors.GetAt(end) == pt)
        return;
    const INT_PTR n = this->GetCount();
    const INT_PTR m = m_connectors.GetCount();
    if (IsClosed() ? m < n : m - 1 < n)
        m_connectors.Add(pt, bAtHead);
    else
        m_connectors.SetAt(end, pt);
}

template <class E, class V>
void StripBase<E, V>::UpdateState(bool)
{
    if (this->IsEmpty()) {
        if (m_connectors.GetCount() > 1)
            m_connectors.RemoveAll();
        return;
    }
    V* headP = this->GetHead()->GetP();
    V* tailQ = this->GetTail()->GetQ();
    if (!m_connectors.IsEmpty()) {
        if (m_connectors.GetHead() != headP) {
            if (const POSITION found = m_connectors.FindItem(headP, m_connectors.GetHeadPosition(), nullptr)) {
                POSITION before = found;
                m_connectors.GetPrev(before);
                m_connectors.Remove(m_connectors.GetHeadPosition(), before);
            }
        }
        // A closed chain's end is its first point, which is not repeated at the end.
        if (tailQ != headP && m_connectors.GetTail() != tailQ) {
            const POSITION found = m_connectors.Find(tailQ);
            if (found && found != m_connectors.GetTailPosition()) {
                POSITION after = found;
                m_connectors.GetNext(after);
                m_connectors.Remove(after, nullptr);
            }
        }
    }
    POSITION cursor = m_connectors.GetHeadPosition();
    E* prev = nullptr;
    for (POSITION pos = this->GetHeadPosition(); pos;) {
        E* e = this->GetNext(pos);
        if (V* p = e->GetP()) {
            if (!cursor)
                cursor = m_connectors.AddTail(p);
            else if (m_connectors.GetAt(cursor) != p)
                m_connectors.SetAt(cursor, p);
        }
        if (prev && !prev->GetQ())
            prev->SetQRef(e->GetP());
        if (!cursor)
            return;
        m_connectors.GetNext(cursor);
        prev = e;
    }
    if (headP && tailQ && headP != tailQ) {
        if (!cursor)
            m_connectors.AddTail(tailQ);
        else if (m_connectors.GetAt(cursor) != tailQ)
            m_connectors.SetAt(cursor, tailQ);
    }
}

template <class E, class V>
void StripBase<E, V>::ListPoints(ConnectorList& points) const
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        if (V* p = this->GetNext(pos)->GetP())
            points.AddTail(p);
    if (!this->IsEmpty() && !EndsMeet())
        points.AddTail(this->GetTail()->GetQ());
}

}  // namespace ZQ

#include "geometry2d/strips/StripBase_restructure.h"

namespace ZQ {

// Built once, with the library (QVPtrListBase2.cpp, StripBase.cpp).
extern template class QVPtrListBase2<MLine>;
extern template class QVPtrListBase2<Point2D>;
extern template class QVPtrList<MLine>;
extern template class QVPtrList<Point2D>;
extern template class StripBase<MLine, Point2D>;

}  // namespace ZQ
