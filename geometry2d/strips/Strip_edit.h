/*
 * The edits keep two lists in step: the elements, and the connectors, which are the point objects
 * that neighbouring elements share. An open strip of n elements lists n + 1 connectors; a closed
 * one lists n, as its last element ends at the first connector. The Modify methods try a move, run
 * Init on the elements it touches, and put the saved states back if one of them refuses. The
 * structural edits relink element ends and then mend the lists to match. Elements may lie in the
 * array made by CreateElements, so deletion goes through DeleteElement.
 */
#pragma once
// The editing members of Strip: moves under undo, breaking, deleting points, cutting, extending, closing,
// reversing, replicating, fold removal and the elements of a point strip.
#include "generation/Generation.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "geometry2d/strips/Strip.h"

namespace ZQ {

// Moves a shared point and re-inits the elements on both sides of it. If either refuses, the point
// gets its old coordinates and modified time back and the result is eModsNotPossible.
template <class E, class V>
EModsResult Strip<E, V>::ModifyConnector(V* pt, const V& to)
{
    if (!pt)
        return eModsNotPossible;
    if (*pt == to)
        return eModsNone;
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    // A missing neighbour, as at the end of an open strip, counts as success.
    auto initBoth = [prev, next] { return (!prev || prev->Init()) && (!next || next->Init()); };
    const ULONGLONG savedTime = pt->PushModifiedTime();
    // Copy saves a state only when the coordinates change; only that state may be given back.
    const bool bChanged = pt->Copy(to, true);
    if (initBoth())
        return bChanged ? eModsChanged : eModsNone;
    if (bChanged) {
        pt->Pop();
        // At least one element was computed from the refused coordinates, so the elements are
        // inited again from the restored point.
        initBoth();
    }
    pt->PopModifiedTime(savedTime);
    return eModsNotPossible;
}

// The element moves first and its neighbours then have to fit the moved ends. If one neighbour
// fails, the element's ends and both neighbours go back together.
template <class E, class V>
EModsResult Strip<E, V>::ModifyElement(E* e, const V& to, const V& from)
{
    if (!e)
        return eModsNotPossible;
    const EModsResult eResult = e->Modify(to, from);
    // Relies on the order of the enum: a result below eModsChanged leaves nothing to propagate or
    // undo.
    if (eResult < eModsChanged)
        return eResult;
    E* neighbours[] = {Neighbour(e, true), Neighbour(e, false)};
    bool bOk = true;
    // If both entries are the same element, it is pushed twice and later popped or discarded
    // twice, so its stack stays balanced.
    for (E* n : neighbours) {
        if (n) {
            n->Push();
            // Init stands left of && so that the second neighbour is inited even after the first
            // has failed.
            bOk = n->Init() && bOk;
        }
    }
    if (bOk) {
        // Only the neighbours' saved states are dropped here; those the move saved at the ends of
        // e are left alone.
        for (E* n : neighbours)
            if (n)
                n->Discard();
        return eModsChanged;
    }
    // The move saved both ends of e: they go back too, so that the failed edit changes nothing.
    for (E* n : neighbours)
        if (n)
            n->Pop();
    e->GetP()->Pop();
    e->GetQ()->Pop();
    Reinit(e, neighbours);
    return eModsNotPossible;
}

// The results of Init are ignored, since the callers have just restored the geometry that stood
// before the edit.
template <class E, class V>
void Strip<E, V>::Reinit(E* e, E* const (&neighbours)[2])
{
    e->Init();
    for (E* n : neighbours)
        if (n)
            n->Init();
}

// Unlike the overload with two points, this one finds what the move touched by time stamp, and
// leaves a neighbour alone when neither it nor the shared end was modified.
template <class E, class V>
EModsResult Strip<E, V>::ModifyElement(E* e, const V& through)
{
    if (!e)
        return eModsNotPossible;
    // Must be taken before Modify, so that the IsModified and PopModified calls below cover the
    // move itself.
    const DWORD t = EditStartTime();
    const EModsResult eResult = e->Modify(through, true);
    if (eResult < eModsChanged)
        return eResult;
    // A neighbour is touched through the end it shares with e, which the move stamped.
    E* neighbours[] = {Neighbour(e, true), Neighbour(e, false)};
    bool abTouched[2];
    // Index 0 pairs the previous element with P, index 1 the next element with Q.
    for (int i : {0, 1})
        abTouched[i] = neighbours[i] && (neighbours[i]->IsModified(t) || e->GetEnd(i == 0)->IsModified(t));
    if (!abTouched[0] && !abTouched[1])
        return eModsChanged;
    bool bOk = true;
    for (int i : {0, 1}) {
        if (abTouched[i]) {
            neighbours[i]->Push();
            bOk = neighbours[i]->Init() && bOk;
        }
    }
    if (bOk)
        return eModsChanged;
    // Only touched neighbours were pushed, so only they may be popped.
    for (int i : {0, 1})
        if (abTouched[i])
            neighbours[i]->Pop();
    for (V* end : {e->GetP(), e->GetQ()})
        end->PopModified(t);
    Reinit(e, neighbours);
    return eModsNotPossible;
}

// Completes the breaks in which e keeps its start and the remainder follows it. Breaking AB at X
// gives elements AX and XB, and connectors A, X, B: the new point is the Q that e has now, listed
// right after its P.
template <class E, class V>
POSITION Strip<E, V>::InsertRemainder(POSITION pos, E* e, E* remainder)
{
    const POSITION posRemainder = this->InsertAfter(pos, remainder);
    const POSITION posP = this->m_connectors.Find(e->GetP());
    if (posP)
        this->m_connectors.InsertAfter(posP, e->GetQ());
    else
        this->m_connectors.AddTail(e->GetQ());
    // The remainder is inited only if e succeeded; its position is returned either way.
    if (e->Init())
        remainder->Init();
    return posRemainder;
}

// Null means that e is not in this strip or that BreakAtPoint gave no remainder; nothing is
// inserted then.
template <class E, class V>
POSITION Strip<E, V>::Break(E* e, const V& pt)
{
    const POSITION pos = e ? this->Find(e) : nullptr;
    if (!pos)
        return nullptr;
    E* remainder = static_cast<E*>(e->BreakAtPoint(pt));
    return remainder ? InsertRemainder(pos, e, remainder) : nullptr;
}

// Checks the whole strip after the break, so null can also mean that both pieces are in the lists
// but the strip is not valid.
template <class E, class V>
POSITION Strip<E, V>::Break(E* e, double t)
{
    const POSITION pos = e ? this->Find(e) : nullptr;
    if (!pos)
        return nullptr;
    E* remainder = static_cast<E*>(e->BreakAt(t));
    if (!remainder)
        return nullptr;
    const POSITION posRemainder = InsertRemainder(pos, e, remainder);
    return this->IsValid() ? posRemainder : nullptr;
}

template <class E, class V>
POSITION Strip<E, V>::BreakSegm(int i, double t)
{
    E* e = this->GetElement(i);
    return e ? Break(e, t) : nullptr;
}

// Puts two ready-made elements in the place of one. The old element leaves the list but is not
// deleted, so it remains the caller's concern. The start of second becomes the new connector after
// the old element's P.
template <class E, class V>
POSITION Strip<E, V>::Break(POSITION pos, E* first, E* second)
{
    if (!pos)
        return nullptr;
    const E* old = this->GetAt(pos);
    // SetAt keeps the node, so pos now refers to first and second can be inserted after it.
    this->SetAt(pos, first);
    const POSITION posSecond = this->InsertAfter(pos, second);
    if (const POSITION posP = this->m_connectors.Find(old->GetP()))
        this->m_connectors.InsertAfter(posP, second->GetP());
    if (first->Init())
        second->Init();
    return posSecond;
}

template <class E, class V>
bool Strip<E, V>::DeleteConnector(V* pt)
{
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    return DeleteConnector(pt, prev, next);
}

template <class E, class V>
bool Strip<E, V>::DeleteConnector(V* pt, E* prev, E* next)
{
    // Elements and points are disposed of differently: an element may be part of the array block,
    // which DeleteElement checks, while a point is deleted directly.
    struct Delete {
        Strip* pStrip;
        void operator()(E* e) const { pStrip->DeleteElement(e); }
        void operator()(V* x) const { delete x; }
    };
    return DropConnector(pt, prev, next, Delete{this});
}

// Works like DeleteConnector, but calls Release on the dropped point and element instead of
// deleting them.
template <class E, class V>
bool Strip<E, V>::RemoveConnector(V* pt)
{
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    return DropConnector(pt, prev, next, [](auto* x) { x->Release(); });
}

// A point that is not one of the connectors is refused: it is not the strip's to dispose of.
template <class E, class V>
template <class Dispose>
bool Strip<E, V>::DropConnector(V* pt, E* prev, E* next, Dispose dispose)
{
    const POSITION posConn = pt ? this->m_connectors.Find(pt) : nullptr;
    if (!posConn)
        return false;
    // At an inner point the previous element is stretched over the gap. Dropping B from A-B-C
    // turns AB into AC, removes BC and leaves connectors A and C.
    if (prev && next) {
        // A loop keeps at least three points: with four connectors one may go, with three the call
        // is refused before anything changes.
        if (this->IsClosed() && this->m_connectors.GetCount() < 4)
            return false;
        prev->MakeFlat();
        prev->SetQRef(next->GetQ());
        // The node goes before the element is disposed of, so the list never holds a dead pointer.
        this->RemoveAt(this->Find(next));
        dispose(next);
    } else if (prev || next) {
        // At the end of a strip the only adjoining element goes along with the point. When no
        // element adjoins it, just the connector is removed.
        if (this->IsClosed() && this->GetCount() < 4)
            return false;
        E* end = prev ? prev : next;
        this->RemoveAt(this->Find(end));
        dispose(end);
    }
    this->m_connectors.RemoveAt(posConn);
    dispose(pt);
    // Runs after pt has left the connector list, so the walk over the members cannot meet the
    // disposed point.
    if (prev && next)
        UpdateMemberState();
    return true;
}

// Returns 0 when the cut could not be made, 1 when a loop was opened and 2 when an open strip was
// divided between this strip and other. With bDuplicate one side of the cut gets its own copy of
// pt.
template <class E, class V>
int Strip<E, V>::Cut(V* pt, Strip& other, bool bDuplicate)
{
    const bool bClosed = this->IsClosed();
    // A loop that is cut is open, also when it was closed by its stored state.
    auto open = [this] {
        if (this->m_eClosed == eTriTrue)
            this->m_eClosed = eTriFalse;
    };
    // A closed strip cut with bDuplicate skips MovePart: nothing goes to other, and the loop is
    // only detached at pt.
    if (!bClosed || !bDuplicate) {
        if (!other.MovePart(pt, this, false))
            return 0;
        if (!bDuplicate) {
            if (bClosed) {
                open();
                return 1;
            }
            this->AdjustHead();
            return 2;
        }
    }
    if (bClosed) {
        E* next = nullptr;
        if (!this->FindAdjoinedElements(pt, nullptr, &next) || !next)
            return 0;
        // The next element now starts at a copy while the one before it still ends at pt, which
        // gives the chain two separate ends.
        next->SetPRef(new V(*pt));
        open();
        this->AdjustHead();
        this->UpdateState();
        return 1;
    }
    // The copy must become the first point of other both in its head element and in its connector
    // list. If no elements moved, other becomes a strip of that single point.
    auto* copy = new V(*pt);
    if (other.IsEmpty()) {
        other.m_connectors.RemoveAll();
        other.m_connectors.AddTail(copy);
    } else {
        other.GetHead()->SetPRef(copy);
        other.m_connectors.SetAt(other.m_connectors.GetHeadPosition(), copy);
    }
    return 2;
}

template <class E, class V>
E* Strip<E, V>::CloseLoop(bool bReverse)
{
    if (bReverse)
        Reverse(true);
    return Base::CloseLoop();
}

// Returns eTriTrue when e was added at the tail, eTriFalse at the head, and eTriUndef when it was
// not added. The ends are compared by address below, so e has to refer to the strip's own point
// object, not to an equal one.
template <class E, class V>
ETri Strip<E, V>::ExtendStrip(E* e)
{
    if (!e)
        return eTriUndef;
    auto& connectors = this->m_connectors;
    if (this->IsEmpty()) {
        // Connectors without elements make a point strip, which cannot be extended by an element.
        if (!connectors.IsEmpty())
            return eTriUndef;
        connectors.AddTail(e->GetP());
        connectors.AddTail(e->GetQ());
        this->AddTail(e);
        return eTriTrue;
    }
    const V* first = this->GetFirstPoint();
    const V* last = this->GetLastPoint();
    // The head is tried first, so an element joining both ends lands there. Closing A-B-C with CA
    // moves C to the front: connectors C, A, B and elements CA, AB, BC.
    if (this->HasEnd(e, first)) {
        if (e->GetP() == first)
            e->Reverse(true);
        // An element from the last point closes the loop: the last point becomes the first.
        if (e->GetP() == last)
            connectors.MoveToHead(connectors.GetTailPosition(), nullptr);
        else
            connectors.AddHead(e->GetP());
        this->AddHead(e);
        return eTriFalse;
    }
    if (this->HasEnd(e, last)) {
        if (e->GetQ() == last)
            e->Reverse(true);
        if (e->GetQ() != first)
            connectors.AddTail(e->GetQ());
        this->AddTail(e);
        return eTriTrue;
    }
    return eTriUndef;
}

// If the first try fails, other is reversed and stays so, whether or not the second try succeeds.
template <class E, class V>
POSITION Strip<E, V>::ExtendStripAuto(Strip& other, bool bDropOwnJoint, bool bTryReverse)
{
    if (const POSITION pos = this->Extend(other, bDropOwnJoint, bTryReverse))
        return pos;
    other.Reverse(true);
    return this->Extend(other, bDropOwnJoint, bTryReverse);
}

// Relinks the element list in place, so element positions stay valid; the connectors are listed anew.
template <class E, class V>
void Strip<E, V>::Reverse(bool bReverseElements)
{
    auto& connectors = this->m_connectors;
    if (this->IsPointStrip(false)) {
        connectors.Reverse();
        return;
    }
    // Asked while the elements are still in their old order, because the lists are rebuilt below.
    const bool bClosed = this->IsClosed();
    Base::ElementList::Reverse();
    if (bReverseElements)
        ReverseElements();
    // Connectors are read from the P ends, so the elements must already run in the new direction.
    // A-B-C becomes CB, BA, giving C, B and then A from the tail's Q.
    connectors.RemoveAll();
    for (POSITION pos = this->GetHeadPosition(); pos;)
        connectors.AddTail(this->GetNext(pos)->GetP());
    // In a closed strip the tail's Q is the first connector, which is already listed.
    if (!bClosed && !this->IsEmpty())
        connectors.AddTail(this->GetTail()->GetQ());
}

template <class E, class V>
void Strip<E, V>::ReverseElements()
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->Reverse(true);
}

// A point strip is copied point by point whatever its stored closed state.
template <class E, class V>
void Strip<E, V>::Replicate(const Strip& src, POSITION from)
{
    // This strip is emptied before src is read, so src must be a different strip.
    this->ClearAll();
    auto& connectors = this->m_connectors;
    // What is made is held until a list holds it, so that nothing is lost when memory runs out for a node.
    const auto addConnector = [&connectors](std::unique_ptr<V> pPoint) {
        connectors.AddTail(pPoint.get());
        return pPoint.release();
    };
    if (src.m_connectors.IsEmpty())
        return;
    if (src.IsEmpty()) {
        // A point strip has no element positions to start from, so the result stays empty.
        if (from)
            return;
        for (POSITION pos = src.m_connectors.GetHeadPosition(); pos;)
            addConnector(std::make_unique<V>(*src.m_connectors.GetNext(pos)));
        this->m_eClosed = src.m_eClosed;
        return;
    }
    // A start further along copies only the elements from there on; that part gets an end point of
    // its own and does not take over the closed state.
    const bool bFromHead = !from || from == src.GetHeadPosition();
    E* prevNew = nullptr;
    const E* lastSrc = nullptr;
    for (POSITION pos = bFromHead ? src.GetHeadPosition() : from; pos;) {
        E* e = src.GetNext(pos);
        std::unique_ptr<E> pCopy(static_cast<E*>(e->Create(eLineCreateP)));
        addConnector(std::unique_ptr<V>(pCopy->GetP()));
        this->AddTail(pCopy.get());
        E* copy = pCopy.release();
        // Neighbouring copies share one point object: the previous copy ends where this one
        // starts.
        if (prevNew)
            prevNew->SetQRef(copy->GetP());
        copy->CopyState(*e);
        copy->GetP()->Copy(*e->GetP(), false);
        prevNew = copy;
        lastSrc = e;
    }
    // A whole loop ends at its own first connector. A triangle copied from its second element
    // gives two elements and three connectors instead.
    if (src.IsClosed() && bFromHead) {
        prevNew->SetQRef(connectors.GetHead());
    } else {
        prevNew->SetQRef(addConnector(std::make_unique<V>(*lastSrc->GetQ())));
    }
    if (bFromHead)
        this->m_eClosed = src.m_eClosed;
}

// A fold is a point whose previous and next connectors are the same object. In A-B-C-B-D the tip
// is C: C and the second B leave the list, elements BC and CB are dropped, and A-B-D remains. Tips
// are handed over through pRemoved and not deleted here. Each round removes one fold and searches
// again, so nested folds unwind from the inside.
template <class E, class V>
bool Strip<E, V>::RemoveFolded(ConnectorList* pRemoved)
{
    auto& connectors = this->m_connectors;
    const bool bClosed = this->IsClosed();
    const bool bElements = !this->IsEmpty();
    bool bRemoved = false;
    for (;;) {
        const int m = static_cast<int>(connectors.GetCount());
        if (m < 3)
            return bRemoved;
        // Positions are collected anew in each round, as the removals make the old ones invalid.
        std::vector<POSITION> points;
        for (POSITION pos = connectors.GetHeadPosition(); pos; connectors.GetNext(pos))
            points.push_back(pos);
        std::vector<POSITION> elements;
        for (POSITION pos = this->GetHeadPosition(); pos; this->GetNext(pos))
            elements.push_back(pos);
        const int n = static_cast<int>(elements.size());
        // Triples (previous, current, next) around the current point k; a closed chain wraps once.
        const int first = bClosed ? 0 : 1;
        const int last = bClosed ? m - 1 : m - 2;
        int fold = -1;
        for (int k = first; k <= last && fold < 0; ++k)
            if (connectors.GetAt(points[(k + m - 1) % m]) == connectors.GetAt(points[(k + 1) % m]))
                fold = k;
        if (fold < 0)
            return bRemoved;
        const POSITION current = points[fold];
        // The repeated point stays listed at the previous entry: only the tip of the fold leaves the strip.
        if (pRemoved)
            pRemoved->AddTail(connectors.GetAt(current));
        connectors.RemoveAt(current);
        connectors.RemoveAt(points[(fold + 1) % m]);
        if (bElements && n > 0) {
            // The element arriving at the tip and the one leaving it, which nothing else holds.
            const int arriving = (fold + n - 1) % n;
            const int leaving = fold % n;
            auto drop = [this](POSITION pos) {
                this->DeleteElement(this->GetAt(pos));
                this->RemoveAt(pos);
            };
            drop(elements[arriving]);
            // With a single element both indices are 0, and it must be dropped only once.
            if (leaving != arriving)
                drop(elements[leaving]);
        }
        // A fold at the last point of a loop takes the first connector: the head element's start comes first again.
        if (bClosed)
            this->AdjustHeadOptimized();
        bRemoved = true;
    }
}

// Builds the elements between the points of a point strip in one array owned by the strip; callers
// must not delete the returned pointer. Null when elements exist already or there are fewer than
// two points.
template <class E, class V>
E* Strip<E, V>::CreateElements()
{
    const int m = this->GetConnectorCount();
    if (!this->IsPointStrip(false) || m < 2)
        return nullptr;
    const bool bClosed = this->m_eClosed == eTriTrue;
    FreeElementBlock();
    // One element is allocated per point even for an open strip: four points give four elements,
    // of which three are listed and the last, without a Q, is left out.
    m_pElementBlock = std::make_unique<E[]>(static_cast<std::size_t>(m));
    m_nElementBlock = m;
    E* block = m_pElementBlock.get();
    int i = 0;
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos; ++i) {
        block[i].SetPRef(this->m_connectors.GetNext(pos));
        block[i].SetQRef(pos ? this->m_connectors.GetAt(pos) : (bClosed ? this->m_connectors.GetHead() : nullptr));
    }
    for (i = 0; i < (bClosed ? m : m - 1); ++i)
        this->AddTail(&block[i]);
    return block;
}

template <class E, class V>
void Strip<E, V>::ReleaseAll()
{
    // Even a closed strip has a connector for each element, so a count this low means the list is
    // out of step: 3 connectors for 5 elements trigger the update, 4 do not.
    if (this->m_connectors.GetCount() + 1 < this->GetCount())
        this->UpdateState();
#if ZQ_LEGACY
    // Legacy elements are not reference counted: releasing one frees nothing, and the lists keep their
    // contents.
#else
    Base::ElementList::ReleaseAll();
    this->m_connectors.ReleaseAll();
#endif
}

}  // namespace ZQ
