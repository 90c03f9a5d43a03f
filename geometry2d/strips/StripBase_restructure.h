#pragma once
// The members of StripBase that change the shape of a chain as a whole: closing and joining, copying and moving
// parts, re-heading, and removing, deleting and replacing elements and ranges. They keep no undo states.
//
// Copies share the source's elements and points (only Replicate of Strip makes new ones), so of two strips that
// hold the same objects only one may delete them.
#include "generation/Generation.h"

#include "geometry2d/strips/StripBase.h"
#include "platform/afx/AddressMap.h"

namespace ZQ {

template <class E, class V>
E* StripBase<E, V>::CloseLoop()
{
    if (this->IsEmpty()) {
        if (m_connectors.GetCount() > 2)
            m_eClosed = eTriTrue;
        return nullptr;
    }
    if (IsClosedGeom())
        return nullptr;
    auto* e = new E(eLineCreateNone);
    e->SetPRef(this->GetTail()->GetQ());
    e->SetQRef(this->GetHead()->GetP());
    CloseLoop(e);
    return e;
}

template <class E, class V>
void StripBase<E, V>::CloseLoop(E* e)
{
    this->AddTail(e);
    if (m_eClosed == eTriFalse)
        m_eClosed = eTriTrue;
}

template <class E, class V>
bool StripBase<E, V>::CloseLoop(StripBase& other)
{
    Extend(other, true, false);
    CloseLoop();
    return true;
}

template <class E, class V>
bool StripBase<E, V>::CloseLoop(StripBase& other, POSITION from, POSITION to)
{
    if (!from && !to)
        return CloseLoop(other);
    StripBase part;
    part.Copy(other, from, to);
    return CloseLoop(part);
}

template <class E, class V>
POSITION StripBase<E, V>::Extend(StripBase& other, bool bDropOwnJoint, bool bTryReverse)
{
    if (&other == this)
        return nullptr;
    const V* last = GetLastPoint();
    const V* first = other.GetFirstPoint();
    if (last && first && last != first) {
        if (!bTryReverse || other.GetLastPoint() != GetFirstPoint())
            return nullptr;
        // Other's chain goes in front: a scratch strip takes over other's lists, as the plain join would, and
        // this chain on behind them.
        StripBase joined;
        joined.TakeLists(other);
        joined.Extend(*this, !bDropOwnJoint, false);
        RemoveAll();
        TakeLists(joined);
        return this->GetHeadPosition();
    }
    const bool bCloses = first && other.GetLastPoint() == GetFirstPoint();
    const POSITION oldTail = this->GetTailPosition();
    ElementList::Extend(&other);
    if (!other.m_connectors.IsEmpty()) {
        // The joint is listed by both strips; an empty side lists no joint to drop.
        if (last && first) {
            if (bDropOwnJoint)
                m_connectors.RemoveTail();
            else
                other.m_connectors.RemoveHead();
        }
        m_connectors.Extend(&other.m_connectors);
    }
    // A join that closes the loop lists the first point again at the end.
    if (bCloses && m_connectors.GetCount() > 1 && m_connectors.GetTail() == m_connectors.GetHead())
        m_connectors.RemoveTail();
    if (!oldTail)
        return this->GetHeadPosition();
    POSITION pos = oldTail;
    this->GetNext(pos);
    return pos;
}

template <class E, class V>
void StripBase<E, V>::TakeLists(StripBase& src)
{
    ElementList::Extend(&src);
    m_connectors.Extend(&src.m_connectors);
}

template <class E, class V>
void StripBase<E, V>::Copy(const StripBase& src, POSITION from, POSITION to)
{
    if (src.IsPointStrip(true)) {
        RemoveAll();
        m_connectors.Copy(src.m_connectors, false, nullptr, nullptr);
        m_eClosed = src.m_eClosed;
        return;
    }
    if (src.IsEmpty())
        return;
    const bool bClosed = src.IsClosed();
    const bool bWrap = bClosed && to;
    POSITION pos = from ? from : src.GetHeadPosition();
    const E* last = nullptr;
    INT_PTR nCopied = 0;
    for (INT_PTR n = src.GetCount(); pos && n > 0; --n) {
        const POSITION here = pos;
        E* e = src.Next(pos, true, bWrap);
        this->AddTail(e);
        if (e->GetP())
            m_connectors.AddTail(e->GetP());
        last = e;
        ++nCopied;
        if (here == to)
            break;
    }
    // A whole loop, from whichever element it starts, ends at its first point, which is not listed again.
    const bool bWhole = bClosed && nCopied == src.GetCount();
    if (!bWhole && last && last->GetQ())
        m_connectors.AddTail(last->GetQ());
}

template <class E, class V>
void StripBase<E, V>::CopyElements(const StripBase& src)
{
    ElementList::Copy(src, false, nullptr, nullptr);
    m_connectors.Copy(src.m_connectors, false, nullptr, nullptr);
}

template <class E, class V>
POSITION StripBase<E, V>::CopyInGeomOrder(const StripBase& src)
{
    const POSITION head = src.GetHeadPosnGeom();
    if (!head)
        return nullptr;
    ClearLists();
    POSITION pos = head;
    const E* first = nullptr;
    const E* last = nullptr;
    for (INT_PTR n = src.GetCount(); n > 0; --n) {
        E* e = src.GetNextCyclic(pos);
        if (last && e->GetP() != last->GetQ())
            break;
        this->AddTail(e);
        m_connectors.AddTail(e->GetP());
        first = first ? first : e;
        last = e;
    }
    if (last->GetQ() != first->GetP())
        m_connectors.AddTail(last->GetQ());
    return head;
}

template <class E, class V>
bool StripBase<E, V>::CopyPart(V* pt, const StripBase* pSrc, bool bBefore)
{
    if (!pSrc || pSrc->GetConnectorIndex(pt) < 0)
        return false;
    RemoveAll();
    if (bBefore) {
        if (const POSITION end = pSrc->FindPrevElement(pt, nullptr))
            ElementList::Copy(*pSrc, false, nullptr, end);
    } else {
        if (const POSITION start = pSrc->FindAdjoinedElements(pt, nullptr, nullptr))
            ElementList::Copy(*pSrc, false, start, nullptr);
    }
    UpdateState();
    return true;
}

template <class E, class V>
bool StripBase<E, V>::MovePart(V* pt, StripBase* pSrc, bool bBefore)
{
    if (!pSrc || !CopyPart(pt, pSrc, bBefore))
        return false;
    return pSrc->RemovePart(pt, bBefore);
}

template <class E, class V>
void StripBase<E, V>::MoveCyclic(StripBase& src, POSITION from, POSITION to)
{
    const bool bInside = from != src.GetHeadPosition() && to != src.GetTailPosition();
    ElementList::MoveCyclic(src, from, to);
    UpdateState();
    if (bInside)
        src.AdjustHead();
    else
        src.UpdateState();
}

// Rotates both lists in place, so every position stays valid.
template <class E, class V>
ETri StripBase<E, V>::MakeFirst(V* pt)
{
    if (!pt || !IsClosed())
        return eTriFalse;
    if (IsConnector())
        return m_connectors.GetHead() == pt ? eTriUndef : eTriFalse;
    const POSITION posConn = m_connectors.Find(pt);
    if (!posConn)
        return eTriFalse;
    const POSITION start = FindAdjoinedElements(pt, nullptr, nullptr);
    if (!start)
        return eTriFalse;
    if (start == this->GetHeadPosition())
        return eTriUndef;
    this->MakeHeadCyclic(start);
    m_connectors.MakeHeadCyclic(posConn);
    return eTriTrue;
}

template <class E, class V>
void StripBase<E, V>::AdjustHead()
{
    if (IsValid())
        return;
    StripBase ordered;
    if (!ordered.CopyInGeomOrder(*this))
        return;
    RemoveAll();
    Copy(ordered, nullptr, nullptr);
}

template <class E, class V>
bool StripBase<E, V>::AdjustHeadOptimized()
{
    if (this->IsEmpty() || m_connectors.IsEmpty())
        return false;
    const V* headP = this->GetHead()->GetP();
    if (m_connectors.GetHead() == headP || m_connectors.GetTail() != headP)
        return false;
    const POSITION last = m_connectors.GetTailPosition();
    m_connectors.MoveToHead(last, last);
    return true;
}

template <class E, class V>
void StripBase<E, V>::RemoveAll()
{
    ElementList::RemoveAll();
    m_connectors.RemoveAll();
}

template <class E, class V>
void StripBase<E, V>::ClearAll()
{
    if (m_connectors.GetCount() + 1 < this->GetCount())
        UpdateState();
    ClearLists();
}

template <class E, class V>
#if ZQ_LEGACY
void StripBase<E, V>::ClearLists()
{
    // The legacy strip frees its connectors first, and always clears both lists.
    constexpr bool bElements = true;
    m_connectors.Clear();
#else
void StripBase<E, V>::ClearLists(bool bElements, bool bConnectors)
{
#endif
    if (bElements) {
        // Each element once, through DeleteElement: a strip may hold elements that are not each an allocation of
        // their own (Strip::CreateElements).
        ElementList::DeleteEachOnce([this](E* e) { this->DeleteElement(e); });
    }
#if !ZQ_LEGACY
    if (bConnectors)
        m_connectors.Clear();
#endif
}

template <class E, class V>
void StripBase<E, V>::RemoveHeadOrTail(bool bHead)
{
    if (!this->IsEmpty())
        bHead ? this->RemoveHead() : this->RemoveTail();
    if (!m_connectors.IsEmpty())
        bHead ? m_connectors.RemoveHead() : m_connectors.RemoveTail();
}

template <class E, class V>
bool StripBase<E, V>::RemovePart(V* pt, bool bBefore)
{
    if (GetConnectorIndex(pt) < 0)
        return false;
    if (bBefore) {
        const POSITION end = FindPrevElement(pt, nullptr);
        if (!end)
            return pt == GetFirstPoint();
        const E* last = this->GetAt(end);
        for (const E* e = nullptr; e != last && !this->IsEmpty();) {
            e = this->GetHead();
            this->RemoveHead();
            if (!m_connectors.IsEmpty())
                m_connectors.RemoveHead();
        }
        return true;
    }
    const POSITION start = FindAdjoinedElements(pt, nullptr, nullptr);
    if (!start)
        return pt == GetLastPoint();
    // The closing element of a loop ends at the first point, which is not listed at the end.
    bool bKeepConnector = IsClosedGeom();
    const E* first = this->GetAt(start);
    for (const E* e = nullptr; e != first && !this->IsEmpty();) {
        e = this->GetTail();
        this->RemoveTail();
        if (!bKeepConnector && !m_connectors.IsEmpty())
            m_connectors.RemoveTail();
        bKeepConnector = false;
    }
    return true;
}

template <class E, class V>
bool StripBase<E, V>::RemoveElements(POSITION from, POSITION to, POSITION cFrom, POSITION cTo, StripBase* pRest,
                                     bool bCyclic)
{
#if ZQ_LEGACY
    // The legacy strip removes both ranges wrapping from the tail to the head, whatever it is asked.
    bCyclic = true;
#endif
    if (!from)
        return false;
    if (!to)
        to = this->GetTailPosition();
    const bool bClosed = IsClosed();
    if (cFrom && !cTo)
        cTo = bClosed ? m_connectors.GetHeadPosition() : m_connectors.GetTailPosition();
    const POSITION head = this->GetHeadPosition();
    const POSITION tail = this->GetTailPosition();
    bool bInterior = from != head && from != tail && to != head && to != tail;
    if (!bClosed && bInterior) {
        if (!pRest)
            return false;
        pRest->MovePart(this->GetAt(to)->GetQ(), this, false);
        return true;
    }
    POSITION after = nullptr;
    if (bInterior) {
        after = to;
        this->Next(after, true, bCyclic);
        bInterior = after != nullptr;
    }
    RemoveRange(*this, from, to, bCyclic);
    if (bInterior)
        this->MoveToHead(after, nullptr);

    if (!cFrom) {
        m_connectors.RemoveAll();
        UpdateState();
        return bInterior;
    }
    const POSITION connHead = m_connectors.GetHeadPosition();
    const POSITION connTail = m_connectors.GetTailPosition();
    const bool bOpenStart = !bClosed && cFrom == connHead;
    const bool bOpenEnd = !bClosed && cTo == connTail;
    // A cyclic range steps across the closing connector: past the tail to the head and back.
    POSITION first = cFrom;
    if (!bOpenStart)
        m_connectors.Next(first, true, bCyclic);
    POSITION last = cTo;
    const bool bEmpty = !first || (first == cTo && !bOpenEnd);
    if (!bEmpty && !bOpenEnd)
        m_connectors.Next(last, false, bCyclic);
    // cTo itself goes only as the last point of an open strip, so it can still be moved below.
    if (!bEmpty)
        RemoveRange(m_connectors, first, last, bCyclic);
    if (!bOpenEnd)
        m_connectors.MoveToHead(cTo, nullptr);
    return bInterior;
}

template <class E, class V>
ETri StripBase<E, V>::RemoveElementsEx(POSITION from, POSITION to, POSITION cFrom, POSITION cTo, StripBase* pRest)
{
    if (!from)
        return eTriFalse;
    if (!to)
        to = this->GetTailPosition();
    const POSITION head = this->GetHeadPosition();
    const POSITION tail = this->GetTailPosition();
    const bool bInterior = from != head && from != tail && to != head && to != tail;
    if (!IsClosed() && bInterior && !pRest)
        return eTriUndef;
    return RemoveElements(from, to, cFrom, cTo, pRest, false) ? eTriTrue : eTriFalse;
}

template <class E, class V>
bool StripBase<E, V>::RemoveExternalRange(const WQPair<POSITION> range[2])
{
    if (!IsClosed() || this->IsEmpty() || !range[0].first || !range[1].first)
        return false;
    POSITION from = range[1].first;
    this->GetNextCyclic(from);
    POSITION to = range[0].first;
    this->GetPrevCyclic(to);
    return RemoveElements(from, to, range[1].second, range[0].second, nullptr, true);
}

template <class E, class V>
bool StripBase<E, V>::Delete(E* e)
{
    const POSITION pos = this->Find(e);
    if (!pos)
        return false;
    const bool bHead = pos == this->GetHeadPosition();
    const bool bTail = pos == this->GetTailPosition();
    bool bReHead = false;
    bool bRebuild = false;
    if (IsClosed()) {
        bReHead = !bHead;
        bRebuild = bHead && !bTail;
    } else {
        if (!bHead && !bTail)
            return false;
        // An end element takes with it the end point that no other element holds.
        auto dropPoint = [this](V* pt) {
            m_connectors.Remove(pt);
            delete pt;
        };
        if (bHead && bTail) {
            if (e->GetQ() != e->GetP())
                delete e->GetQ();
            delete e->GetP();
            m_connectors.RemoveAll();
        } else {
            dropPoint(bHead ? e->GetP() : e->GetQ());
        }
    }
    this->RemoveAt(pos);
    this->DeleteElement(e);
    if (bReHead)
        AdjustHead();
    else if (bRebuild)
        UpdateState();
    if (m_eClosed == eTriTrue)
        m_eClosed = eTriFalse;
    return true;
}

template <class E, class V>
bool StripBase<E, V>::Replace(Elemt* pOld, Elemt* pNew)
{
    if (auto* e = dynamic_cast<E*>(pOld); e && this->Find(e)) {
        auto* eNew = dynamic_cast<E*>(pNew);
        return eNew && ReplaceElement(e, eNew);
    }
    if (auto* pt = dynamic_cast<V*>(pOld); pt && m_connectors.Find(pt)) {
        auto* ptNew = dynamic_cast<V*>(pNew);
        return ptNew && ReplaceConnector(pt, ptNew);
    }
    return false;
}

template <class E, class V>
bool StripBase<E, V>::ReplaceConnector(V* pOld, V* pNew)
{
    const POSITION pos = pOld ? m_connectors.Find(pOld) : nullptr;
    if (!pos)
        return false;
    if (pNew == pOld)
        return true;
    m_connectors.SetAt(pos, pNew);
    delete pOld;
    return true;
}

template <class E, class V>
bool StripBase<E, V>::ReplaceElement(E* pOld, E* pNew)
{
    const POSITION pos = pOld ? this->Find(pOld) : nullptr;
    if (!pos)
        return false;
    if (pNew == pOld)
        return true;
    this->SetAt(pos, pNew);
    if (!pNew->GetP())
        pNew->SetPRef(pOld->GetP());
    if (!pNew->GetQ())
        pNew->SetQRef(pOld->GetQ());
    this->DeleteElement(pOld);
    return true;
}

}  // namespace ZQ
