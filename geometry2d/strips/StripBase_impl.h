/*
 * Answers questions about a chain and keeps its connector list in step with its elements. Links
 * are judged by comparing point objects, so two points at the same place do not join unless they
 * are the same object. While the closed state is undecided, IsClosed falls back on EndsMeet, and
 * the walks and searches that ask it follow the links. AddElem and UpdateStripEnd adjust the
 * connectors at one end; UpdateState goes through the whole chain. These bodies move pointers and
 * list nodes and delete no element or point.
 */
#pragma once
// The bodies of StripBase's data model, inspection, navigation, search and connector bookkeeping. Included only
// where a strip is instantiated (StripBase.cpp for the library's own, and users of other element types), with
// StripBase_restructure.h and StripBase_posn.h.
#include "generation/Generation.h"

#include "geometry2d/strips/StripBase.h"

namespace ZQ {

// One element whose P and Q are the same object meets itself; an empty strip never does.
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
    // From three elements on, head and tail are not neighbours, so one shared point closes the
    // chain, whichever way the two are turned.
    if (this->GetCount() >= 3)
        return bPQ || bPP || bQP || bQQ;
    // Two joined elements share a point anyway, so a loop needs both ends paired: A-B with B-A
    // gives PQ and QP, A-B with A-B gives PP and QQ.
    return (bPQ && bQP) || (bPP && bQQ);
}

template <class E, class V>
bool StripBase<E, V>::IsPointStrip(bool bStrict) const
{
    if (bStrict)
        return this->IsEmpty() && !m_connectors.IsEmpty();
    // The connectors are not looked at, so a strip with a decided state passes even without
    // points.
    return m_eClosed != eTriUndef && this->IsEmpty();
}

template <class E, class V>
void StripBase<E, V>::MakePointStrip()
{
    if (this->IsEmpty())
        return;
    // Asked while the elements are still listed: an undecided state is worked out from them, and
    // an emptied list would answer open.
    m_eClosed = IsClosed() ? eTriTrue : eTriFalse;
    ElementList::RemoveAll();
}

template <class E, class V>
bool StripBase<E, V>::IsEnd(const V* pt) const
{
    // Without the null test, a strip with no points would report null as its end, since both end
    // points are null there.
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
    // Three elements, for example, need three connectors when closed and four when open.
    if ((m != n && m != n + 1) || !IsLinked(bAnyDirection, false))
        return false;
    if (m == n || n <= 1)
        return true;
    // One connector more than elements means open, so a loop that lists its first point again at
    // the end is rejected.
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
    // Only successive elements are compared; whether the last one leads back to the first is not
    // tested.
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
    // The walk starts where the links begin, which may lie past the list head, while the
    // connectors are read from their own head.
    const POSITION head = GetHeadPosnGeom();
    if (!head)
        return true;
    const bool bOpen = m > n;
    POSITION pos = head;
    POSITION posConn = m_connectors.GetHeadPosition();
    const E* prev = nullptr;
    for (INT_PTR i = 0; i < n; ++i) {
        // Taken before the step below moves pos on.
        const bool bTail = pos == this->GetTailPosition();
        const E* e = this->GetNextCyclic(pos);
        if (!posConn)
            return false;
        const V* conn = m_connectors.GetNext(posConn);
        if (!isEnd(e, conn, true)) {
            // Two elements running the same way between the same points, A-B and A-B with
            // connectors A, B, are accepted as a loop although the tail starts at A and not at B.
            if (!bAnyDirection && n == 2 && !bOpen && bTail)
                return true;
            return false;
        }
        if (prev && !follows(prev, e))
            return false;
        // Once the connectors run out, the next one is the first again: the last element of a
        // closed chain must end there.
        const V* following = posConn ? m_connectors.GetAt(posConn) : m_connectors.GetHead();
        if (!e->GetQ() || !isEnd(e, following, false))
            return false;
        prev = e;
    }
    // The loop matched the last Q with connector n + 1; comparing it with the list's tail as well
    // catches surplus connectors behind it.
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
    // The walk stops at whichever comes first, the index or the end of the list: index 7 among
    // three connectors answers the third.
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
    // Relies on the shared numbering of the two lists; the links themselves are not compared.
    const int i = posConnector ? m_connectors.PositionToIndex(posConnector) : -1;
    return i < 0 ? nullptr : this->IndexToPosition(i, nullptr);
}

template <class E, class V>
E* StripBase<E, V>::GetNextElem(POSITION pos) const
{
    this->GetNext(pos);
    // Equal counts stand for a closed chain here; the stored closed state is not consulted.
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
    // The step back is cyclic whatever the closed state, so at the head of an open strip the
    // element before is the tail, and a single element is its own predecessor.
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
        // The element before is taken from the list order, without checking that it ends at pt.
        if (ppPrev) {
            POSITION before = here;
            this->GetPrev(before);
            *ppPrev = before ? this->GetAt(before) : (bClosed ? this->GetTail() : nullptr);
        }
        return here;
    }
    // Only the last point is left to match. At an open end the answer is null although *ppPrev is
    // set; for a point not found, both outputs keep what the caller put in.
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
        // When nothing ends at pt this is left at the head element, so the returned position tells
        // whether the search succeeded, not *ppPrev.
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
    // Starts are sought forward from the head and ends backward from the tail, so a point passed
    // twice gives its first start or its last end.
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
    // The element before is simply the list neighbour, null at the head even in a closed chain.
    // The search by end point is needed only where no element starts, as at an open strip's last
    // point.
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
    // Steps backward, cyclically, to the first gap between an element's P and its predecessor's Q.
    // For the list C-D, A-B, B-C the links C and B hold, then D differs from A, so A-B is the
    // beginning.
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
        // A new chain has no start point listed yet, and a closed one does not repeat its first
        // point at the end, so in both cases P must be listed before Q. That e fits the end is not
        // checked.
        if (e->GetP() && (m_connectors.IsEmpty() || (IsClosed() && !this->IsEmpty())))
            m_connectors.AddTail(e->GetP());
        const V* first = GetFirstPoint();
        const POSITION pos = this->AddTail(e);
        // A Q that is the first point closes the loop and is not listed again: adding A-B, B-C,
        // C-A to an empty, undecided strip leaves the connectors A, B, C.
        if (e->GetQ() && e->GetQ() != first)
            m_connectors.AddTail(e->GetQ());
        return pos;
    }
    if (m_connectors.IsEmpty() && e->GetQ())
        m_connectors.AddTail(e->GetQ());
    const POSITION pos = this->AddHead(e);
    if (V* p = e->GetP()) {
        // The new element closes the loop, so its P is already listed, but last. It moves to the
        // front to stay the start of element 0: with B-C, C-A listed as B, C, A, prepending A-B
        // gives A, B, C.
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
    // Adds a connector when the list is short for the element count, else overwrites the end one.
    // An open strip of three elements gains a point when it has three connectors and has its end
    // replaced when it has four.
    if (IsClosed() ? m < n : m - 1 < n)
        m_connectors.Add(pt, bAtHead);
    else
        m_connectors.SetAt(end, pt);
}

template <class E, class V>
void StripBase<E, V>::UpdateState(bool)
{
    if (this->IsEmpty()) {
        // A single point survives as a connector strip; a point strip of two or more loses its
        // points here.
        if (m_connectors.GetCount() > 1)
            m_connectors.RemoveAll();
        return;
    }
    V* headP = this->GetHead()->GetP();
    V* tailQ = this->GetTail()->GetQ();
    if (!m_connectors.IsEmpty()) {
        // Surplus connectors before the head's P go first, so the later pass stays aligned. With
        // X, A, B, C listed for A-B, B-C, overwriting alone would give A, B, C, C.
        if (m_connectors.GetHead() != headP) {
            if (const POSITION found = m_connectors.FindItem(headP, m_connectors.GetHeadPosition(), nullptr)) {
                POSITION before = found;
                m_connectors.GetPrev(before);
                m_connectors.Remove(m_connectors.GetHeadPosition(), before);
            }
        }
        // A closed chain's end is its first point, which is not repeated at the end.
        if (tailQ != headP && m_connectors.GetTail() != tailQ) {
            // Likewise drops what follows the tail's Q; if that point is not listed, nothing is
            // cut and the pass below writes it in.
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
        // An element without a P leaves the connector at its place as it is, and the cursor still
        // moves on to keep the numbering.
        if (V* p = e->GetP()) {
            if (!cursor)
                cursor = m_connectors.AddTail(p);
            else if (m_connectors.GetAt(cursor) != p)
                m_connectors.SetAt(cursor, p);
        }
        // Fills in a missing end from the next element's start, so the two become linked.
        if (prev && !prev->GetQ())
            prev->SetQRef(e->GetP());
        // No connector is left to step from, which happens when this element has no P to append;
        // the pass ends here.
        if (!cursor)
            return;
        m_connectors.GetNext(cursor);
        prev = e;
    }
    // Only an open chain has a closing connector to write. The ends were read at the start, so a
    // tail whose Q is null adds nothing.
    if (headP && tailQ && headP != tailQ) {
        if (!cursor)
            m_connectors.AddTail(tailQ);
        else if (m_connectors.GetAt(cursor) != tailQ)
            m_connectors.SetAt(cursor, tailQ);
    }
}

// Appends to whatever points already holds. Whether the last Q is added depends on the links, not
// on the stored closed state.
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
