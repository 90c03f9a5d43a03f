#pragma once
// A strip with editing under undo: moving points and elements while the neighbouring elements stay consistent,
// breaking, deleting points, cutting, extending, closing, reversing, replicating and removing folds.
//
// The undo states live in the elements and points themselves; the strip keeps none. An edit that can fail
// geometrically (an arc that no longer passes through its moved ends) re-initialises the elements it touched
// and, on failure, gives back the states it saved, so a failed edit changes nothing. The undo groups apply one
// step to a point together with the elements that share it.
//
// This header holds the undo groups and the queries; the editing members are defined in Strip_edit.h.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/StripBase.h"

namespace ZQ {

class RangeMulti;

template <class E, class V>
class Strip : public StripBase<E, V> {
    using Base = StripBase<E, V>;

public:
    using typename Base::ConnectorList;

    // The editing commands CanEdit answers.
    enum ECommand : int {
        eCommandEdit = 1,
        eCommandCloseLoop = 2,
        eCommandPoint = 10,
        eCommandEndPoint = 12,
    };

    Strip() = default;
    ~Strip() override = default;

    using Base::CloseLoop;
    using Base::IsConnector;

    // --- Undo groups: the operation on x and, when x is a connector, on the elements ending and starting there.

    void Push(Elemt* x);
    void Pop(Elemt* x);
    void Discard(Elemt* x);
    void PopModified(Elemt* x, DWORD t);
    void DiscardModified(Elemt* x, DWORD t);
    // The adjoining elements are re-initialised after their states come back.
    void PopModified(V* pt, DWORD t);
    void DiscardModified(V* pt, DWORD t);
    // Also the end points modified since t, with the neighbours that share them.
    void DiscardModified(E* e, DWORD t);
    void PopModifiedElem(E* e, DWORD t);
    // Every element, then every connector.
    void PopModified(DWORD t);
    void DiscardModified(DWORD t);
    void ResetStacks();
    void UpdateMemberState();
    // True when any element took over a newer time from its ends.
    bool UpdateModifiedFlags();
    void SetSelected(bool bSelected);
    // Element states and point coordinates of a strip of the same shape, without saving states.
    void CopyState(const Strip& src);
    // Re-initialises e, and each neighbour whose shared end was modified since t.
    void Update(E* e, DWORD t);
    // Re-initialises the elements meeting at pt; false when one fails.
    bool Init(V* pt);

    // --- Editing (Strip_edit.h) ---

    EModsResult ModifyConnector(V* pt, const V& to);
    // Moves e by to - from.
    EModsResult ModifyElement(E* e, const V& to, const V& from);
    // Moves e parallel so that its carrier line passes through the point.
    EModsResult ModifyElement(E* e, const V& through);
    // Splits e; the remainder follows it. Null when nothing is split off.
    POSITION Break(E* e, const V& pt);
    POSITION Break(E* e, double t);
    POSITION BreakSegm(int i, double t);
    // The element at pos gives way to first (not deleted), second follows it.
    POSITION Break(POSITION pos, E* first, E* second);
    // Removes pt and joins its two elements into one straight element; at an end, drops the end element.
    bool DeleteConnector(V* pt);
    bool DeleteConnector(V* pt, E* prev, E* next);
    // As DeleteConnector, releasing what it drops instead of deleting it.
    bool RemoveConnector(V* pt);
    // An open strip hands the part after pt to other; a closed one (with bDuplicate) opens at pt. With
    // bDuplicate the two new ends are different points. 0 failed, 1 this strip was closed, 2 it was open.
    int Cut(V* pt, Strip& other, bool bDuplicate);
    E* CloseLoop(bool bReverse);
    // 1 appended, 0 prepended, -1 touches neither end.
    ETri ExtendStrip(E* e);
    POSITION ExtendStripAuto(Strip& other, bool bDropOwnJoint, bool bTryReverse);
    void Reverse(bool bReverseElements);
    void ReverseElements();
    // A deep copy from from (null: the head) with new elements and points.
    void Replicate(const Strip& src, POSITION from);
    // Removes back-and-forth spikes (a point whose two neighbours are the same point): the tip goes to pRemoved
    // (the caller's), the two elements around it are deleted. True when anything was removed.
    bool RemoveFolded(ConnectorList* pRemoved = nullptr);
    // The elements of a point strip as one array, returned by its first element; the caller takes them out
    // of the list and frees the array with delete[] before the strip deletes its elements.
    E* CreateElements();
    void ReleaseAll() override;

    // --- Queries ---

    bool CanEdit(ECommand eCommand) const;
    bool CanEdit(ECommand eCommand, const V* pt) const;
    static bool IsConnector(const Elemt* x) { return dynamic_cast<const V*>(x) != nullptr; }
    static bool IsElement(const Elemt* x) { return dynamic_cast<const E*>(x) != nullptr; }
    void GetConnectorRange(V* pt, RangeMulti& range) const;
    void GetRange(POSITION posConnector, RangeMulti& range) const;

private:
    // The time a multi-object edit compares against: every stamp taken from now on is after it.
    static DWORD EditStartTime();
    // f on x and, when x is one of the connectors, on the elements ending and starting there.
    template <class F>
    void ForGroup(Elemt* x, F f);
    // The neighbour of e at its P (bAtP) or Q; null when e is not in the strip or has none there.
    E* Neighbour(const E* e, bool bAtP) const;
    // Re-initialises e and its neighbours once their states are back.
    static void Reinit(E* e, E* const (&neighbours)[2]);
    // Lists a remainder that BreakAtPoint or BreakAt split off e at pos.
    POSITION InsertRemainder(POSITION pos, E* e, E* remainder);
    template <class Dispose>
    bool DropConnector(V* pt, E* prev, E* next, Dispose dispose);
};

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

template <class E, class V>
template <class F>
void Strip<E, V>::ForGroup(Elemt* x, F f)
{
    if (!x)
        return;
    f(x);
    auto* pt = dynamic_cast<V*>(x);
    if (!pt || this->GetConnectorIndex(pt) < 0)
        return;
    E* prev = nullptr;
    E* next = nullptr;
    this->FindAdjoinedElements(pt, &prev, &next);
    if (prev)
        f(prev);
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
    DiscardModified(static_cast<Elemt*>(pt), t);
}

template <class E, class V>
E* Strip<E, V>::Neighbour(const E* e, bool bAtP) const
{
    const POSITION pos = this->Find(const_cast<E*>(e));
    if (!pos)
        return nullptr;
    return bAtP ? this->GetPrevElem(pos) : this->GetNextElem(pos);
}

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
        e->GetP()->Copy(*other->GetP(), false);
        last = other;
        lastOwn = e;
    }
    if (last && !src.IsClosed())
        lastOwn->GetQ()->Copy(*last->GetQ(), false);
}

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
    if (this->m_connectors.IsEmpty())
        return eCommand == eCommandEndPoint;
    if (!pt)
        return false;
    return eCommand == eCommandPoint || this->IsEnd(pt);
}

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

template <class E, class V>
void Strip<E, V>::GetRange(POSITION posConnector, RangeMulti& range) const
{
    if (V* pt = this->GetConnectorSafe(posConnector))
        GetConnectorRange(pt, range);
}

}  // namespace ZQ

#include "geometry2d/strips/Strip_edit.h"

namespace ZQ {

// Built once, with the library (Strip.cpp).
extern template class Strip<MLine, Point2D>;

}  // namespace ZQ
