/*
 * Undo calls are passed from a point or element to whatever depends on it. For a point, ForGroup
 * applies the call to the point and then to the elements meeting there; for an element, the
 * neighbour across an end is included only if that end was modified. The variants with a time t
 * act on what changed since an edit began, and restored elements are inited again where their
 * points moved back. The array block is owned as a whole, so its elements are taken off the list
 * before it is freed and are not deleted singly.
 */
#pragma once
// The bodies of Strip's undo groups, the element array of CreateElements and the queries. Included only where a
// strip is instantiated (Strip.cpp for the library's own, and users of other element types), with Strip_edit.h
// and StripBase's bodies.
#include "generation/Generation.h"

#include <functional>
#include <memory>

#include "geometry2d/strips/Strip.h"

namespace ZQ {

// Take the time before an edit and pass it to the methods with a parameter t.
template <class E, class V>
DWORD Strip<E, V>::EditStartTime()
{
#if ZQ_LEGACY
    // Legacy elements carry a modified flag, which answers whatever the time.
    return 0;
#else
    return ModifiableMin::GetEditStartTime();
#endif
}

// Calls f for x first and then, if x is a connector of this strip, for the elements on both sides.
// PopModified for a point depends on this order: the point must be back before the elements are
// inited.
template <class E, class V>
template <class F>
void Strip<E, V>::ForGroup(Elemt* x, F f)
{
    if (!x)
        return;
    f(x);
    // An element, or a point that is not listed here, gets f alone.
    auto* pt = dynamic_cast<V*>(x);
    if (!pt || this->GetConnectorIndex(pt) < 0)
        return;
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    if (prev)
        f(prev);
    // An element found on both sides is visited once, so that one Push is matched by one Pop.
    if (next && next != prev)
        f(next);
}

template <class E, class V>
void Strip<E, V>::Push(Elemt* x)
{
    ForGroup(x, [](Elemt* y) { y->Push(); });
}

template <class E, class V>
void Strip<E, V>::Pop(Elemt* x)
{
    ForGroup(x, [](Elemt* y) { y->Pop(); });
}

template <class E, class V>
void Strip<E, V>::Discard(Elemt* x)
{
    ForGroup(x, [](Elemt* y) { y->Discard(); });
}

template <class E, class V>
void Strip<E, V>::PopModified(Elemt* x, DWORD t)
{
    ForGroup(x, [t](Elemt* y) { y->PopModified(t); });
}

template <class E, class V>
void Strip<E, V>::DiscardModified(Elemt* x, DWORD t)
{
    ForGroup(x, [t](Elemt* y) { y->DiscardModified(t); });
}

// Init follows the restore because the elements have to fit the point again, which ForGroup has
// already put back.
template <class E, class V>
void Strip<E, V>::PopModified(V* pt, DWORD t)
{
    ForGroup(pt, [pt, t](Elemt* y) {
        y->PopModified(t);
        if (y != pt)
            y->Init();
    });
}

template <class E, class V>
void Strip<E, V>::DiscardModified(V* pt, DWORD t)
{
    // The cast selects the Elemt overload; without it the method would call itself without end.
    DiscardModified(static_cast<Elemt*>(pt), t);
}

// With bAtP the element before e, which shares its P, otherwise the one after it at Q. Null when e
// is not in the strip.
template <class E, class V>
E* Strip<E, V>::Neighbour(const E* e, bool bAtP) const
{
    const POSITION pos = this->Find(const_cast<E*>(e));
    if (!pos)
        return nullptr;
    return bAtP ? this->GetPrevElem(pos) : this->GetNextElem(pos);
}

// An end not modified since t leaves its neighbour alone, so saved states that belong to other
// edits stay.
template <class E, class V>
void Strip<E, V>::DiscardModified(E* e, DWORD t)
{
    if (!e)
        return;
    for (bool bAtP : {true, false}) {
        V* end = e->GetEnd(bAtP);
        if (!end || !end->IsModified(t))
            continue;
        end->DiscardModified(t);
        if (E* neighbour = Neighbour(e, bAtP))
            neighbour->DiscardModified(t);
    }
    e->DiscardModified(t);
}

// Each modified end gives back one saved state, then the neighbour sharing it is restored and
// inited, in that order, so that Init sees the old point. The element itself comes last.
template <class E, class V>
void Strip<E, V>::PopModifiedElem(E* e, DWORD t)
{
    if (!e)
        return;
    for (bool bAtP : {true, false}) {
        V* end = e->GetEnd(bAtP);
        if (!end || !end->IsModified(t))
            continue;
        end->Pop();
        if (E* neighbour = Neighbour(e, bAtP)) {
            neighbour->PopModified(t);
            neighbour->Init();
        }
    }
    e->PopModified(t);
}

// Restores saved states only: no Init is called on the elements here.
template <class E, class V>
void Strip<E, V>::PopModified(DWORD t)
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->PopModified(t);
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->PopModified(t);
}

template <class E, class V>
void Strip<E, V>::DiscardModified(DWORD t)
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->DiscardModified(t);
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->DiscardModified(t);
}

template <class E, class V>
void Strip<E, V>::ResetStacks()
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->ResetStack();
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->ResetStack();
}

// Connectors go first, so that each element updates with its points already up to date.
template <class E, class V>
void Strip<E, V>::UpdateMemberState()
{
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->UpdateState();
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->UpdateState();
}

template <class E, class V>
bool Strip<E, V>::UpdateModifiedFlags()
{
    bool bAny = false;
    for (POSITION pos = this->GetHeadPosition(); pos;)
        bAny = this->GetNext(pos)->UpdateModifiedFlags() || bAny;
    // The call stands left of || so that every element updates its flags; the other way round the
    // loop would skip them after the first hit.
    return bAny;
}

template <class E, class V>
void Strip<E, V>::SetSelected(bool bSelected)
{
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->SetSelected(bSelected);
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->SetSelected(bSelected);
}

// Copies into the existing members pair by pair and stops at the shorter list; nothing is added or
// removed. A strip that is a single connector takes its point only from another such strip.
template <class E, class V>
void Strip<E, V>::CopyState(const Strip& src)
{
    if (this->IsConnector()) {
        if (src.IsConnector())
            this->m_connectors.GetHead()->Copy(*src.m_connectors.GetHead(), false);
        return;
    }
    const E* last = nullptr;
    E* lastOwn = nullptr;
    POSITION pos = this->GetHeadPosition();
    for (POSITION posSrc = src.GetHeadPosition(); pos && posSrc;) {
        E* e = this->GetNext(pos);
        const E* other = src.GetNext(posSrc);
        e->CopyState(*other);
        // Copying P is enough inside the strip, as each Q is the P of the following element.
        e->GetP()->Copy(*other->GetP(), false);
        last = other;
        lastOwn = e;
    }
    // In an open source the last Q is nobody's P, so it is copied separately; in a loop it is the
    // first point, already done.
    if (last && !src.IsClosed())
        lastOwn->GetQ()->Copy(*last->GetQ(), false);
}

// The element must not be null here, unlike in the methods above. Neighbours are inited only
// across an end modified since t.
template <class E, class V>
void Strip<E, V>::Update(E* e, DWORD t)
{
    e->Init();
    for (bool bAtP : {true, false}) {
        const V* end = e->GetEnd(bAtP);
        if (end && end->IsModified(t))
            if (E* neighbour = Neighbour(e, bAtP))
                neighbour->Init();
    }
}

#if ZQ_LEGACY

// The legacy methods from here on ask a modified flag instead of comparing a time, but follow the
// same order of steps as their counterparts above.
template <class E, class V>
bool Strip<E, V>::IsModified() const
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        if (this->GetNext(pos)->IsModified())
            return true;
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        if (this->m_connectors.GetNext(pos)->IsModified())
            return true;
    return false;
}

// With bModifiedOnly the members decide by their flag; otherwise the plain group Discard is used.
template <class E, class V>
void Strip<E, V>::Discard(Elemt* x, bool bModifiedOnly)
{
    if (bModifiedOnly)
        ForGroup(x, [](Elemt* y) { y->DiscardModified(); });
    else
        Discard(x);
}

template <class E, class V>
void Strip<E, V>::Pop(Elemt* x, bool bModifiedOnly)
{
    if (bModifiedOnly)
        ForGroup(x, [](Elemt* y) { y->PopModified(); });
    else
        Pop(x);
}

template <class E, class V>
void Strip<E, V>::DiscardModified(V* pt)
{
    ForGroup(pt, [](Elemt* y) { y->DiscardModified(); });
}

template <class E, class V>
void Strip<E, V>::DiscardModified(E* e)
{
    if (!e)
        return;
    for (bool bAtP : {true, false}) {
        V* end = e->GetEnd(bAtP);
        if (!end || !end->IsModified())
            continue;
        end->DiscardModified();
        if (E* neighbour = Neighbour(e, bAtP))
            neighbour->DiscardModified();
    }
    e->DiscardModified();
}

template <class E, class V>
void Strip<E, V>::DiscardModified()
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->DiscardModified();
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->DiscardModified();
}

// As with the timed form, the point is restored first and its elements are inited afterwards.
template <class E, class V>
void Strip<E, V>::PopModified(V* pt)
{
    ForGroup(pt, [pt](Elemt* y) {
        y->PopModified();
        if (y != pt)
            y->Init();
    });
}

template <class E, class V>
void Strip<E, V>::PopModified(bool bClear)
{
    for (POSITION pos = this->GetHeadPosition(); pos;)
        this->GetNext(pos)->PopModified(bClear);
    for (POSITION pos = this->m_connectors.GetHeadPosition(); pos;)
        this->m_connectors.GetNext(pos)->PopModified(bClear);
}

// The neighbours are inited after the shared end has been popped, since they are computed from it.
template <class E, class V>
void Strip<E, V>::PopModifiedElem(E* e)
{
    if (!e)
        return;
    for (bool bAtP : {true, false}) {
        V* end = e->GetEnd(bAtP);
        if (!end || !end->IsModified())
            continue;
        end->Pop();
        if (E* neighbour = Neighbour(e, bAtP)) {
            neighbour->PopModified();
            neighbour->Init();
        }
    }
    e->PopModified();
}

template <class E, class V>
void Strip<E, V>::Update(E* e)
{
    e->Init();
    for (bool bAtP : {true, false}) {
        const V* end = e->GetEnd(bAtP);
        if (end && end->IsModified())
            if (E* neighbour = Neighbour(e, bAtP))
                neighbour->Init();
    }
}

#endif

// Both elements are inited even if the first fails. A point without elements gives true.
template <class E, class V>
bool Strip<E, V>::Init(V* pt)
{
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    bool bOk = true;
    for (E* e : {prev, next})
        if (e && !e->Init())
            bOk = false;
    return bOk;
}

template <class E, class V>
bool Strip<E, V>::CanEdit(ECommand eCommand) const
{
    switch (eCommand) {
    case eCommandEdit:
        return !this->IsEmpty();
    case eCommandCloseLoop:
        // Closing needs an open strip of at least two elements.
        return this->GetCount() > 1 && !this->IsClosed();
    default:
        return false;
    }
}

template <class E, class V>
bool Strip<E, V>::CanEdit(ECommand eCommand, const V* pt) const
{
    if (eCommand != eCommandPoint && eCommand != eCommandEndPoint)
        return false;
    // With no connectors at all only eCommandEndPoint is possible, and pt may then be null.
    if (this->m_connectors.IsEmpty())
        return eCommand == eCommandEndPoint;
    if (!pt)
        return false;
    // For eCommandPoint pt is not looked up in the strip; for eCommandEndPoint it has to be one of
    // the ends.
    return eCommand == eCommandPoint || this->IsEnd(pt);
}

// The element before the point is asked first and is given the next one, which is null at the last
// point of an open strip. The first point is covered by the P end of the next element, and a point
// without elements answers for itself, so pt must not be null then.
template <class E, class V>
void Strip<E, V>::GetConnectorRange(V* pt, RangeMulti& range) const
{
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    if (prev)
        prev->GetConnectorRange(next, range);
    else if (next)
        next->GetEndRange(true, range);
    else
        pt->GetRange(range);
}

// A position that yields no connector leaves the range as it was.
template <class E, class V>
void Strip<E, V>::GetRange(POSITION posConnector, RangeMulti& range) const
{
    if (V* pt = this->GetConnectorSafe(posConnector))
        GetConnectorRange(pt, range);
}

template <class E, class V>
bool Strip<E, V>::IsInElementBlock(const E* e) const
{
    const E* first = m_pElementBlock.get();
    // The std function objects order unrelated pointers too, which the built-in operators do not
    // guarantee. The range is half open: in a block of 4, elements 0 to 3 are inside.
    return first && std::less_equal<const E*>()(first, e) && std::less<const E*>()(e, first + m_nElementBlock);
}

// Elements from the block leave the list before the array is freed, or the list would keep
// dangling pointers. Elements allocated singly, such as a remainder after Break, stay listed.
template <class E, class V>
void Strip<E, V>::FreeElementBlock()
{
    if (!m_pElementBlock)
        return;
    for (POSITION pos = this->GetHeadPosition(); pos;) {
        // GetNext moves pos on first, so removing the node at the kept position does not disturb
        // the walk.
        const POSITION at = pos;
        if (IsInElementBlock(this->GetNext(pos)))
            this->RemoveAt(at);
    }
    m_pElementBlock.reset();
    m_nElementBlock = 0;
}

// An element of the block lives until the whole array is freed, as delete on a part of an array is
// undefined. The list entry is left for the caller to remove.
template <class E, class V>
void Strip<E, V>::DeleteElement(E* e)
{
    if (!IsInElementBlock(e))
        delete e;
}

template <class E, class V>
void Strip<E, V>::ClearAll()
{
    // The block goes first, so that the base class meets only elements allocated singly.
    FreeElementBlock();
    Base::ClearAll();
}

#if ZQ_LEGACY
template <class E, class V>
void Strip<E, V>::ClearLists()
{
    FreeElementBlock();
    Base::ClearLists();
}

template <class E, class V>
void Strip<E, V>::DeleteElements()
{
    // DeleteAll must not reach elements of the array, so they are unlisted and freed beforehand.
    FreeElementBlock();
    Base::ElementList::DeleteAll();
}
#else
template <class E, class V>
void Strip<E, V>::ClearLists(bool bElements, bool bConnectors)
{
    // When only the connectors are cleared, the elements stay listed and their block has to stay
    // as well.
    if (bElements)
        FreeElementBlock();
    Base::ClearLists(bElements, bConnectors);
}
#endif

}  // namespace ZQ
