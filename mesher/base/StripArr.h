#pragma once
// An open, array-based strip of elements joined end to end by connectors: element i runs from connector i (its
// start point, GetP) to connector i + 1 (its end point, GetQ), so n elements have n + 1 connectors. The
// swept-section meshers keep the longitudinal curve pieces of a profile point in one (LnPointStrip). The strip
// destroys neither elements nor connectors on destruction; Clear deletes both.
//
// Edits keep the strip whole: a modified connector or element re-initialises the elements that meet it, and an
// edit that leaves a neighbour unable to re-initialise is undone (EModsResult -1). Undo by time (PopModified,
// DiscardModified) walks the same neighbourhood. Looking up an element or connector that is not in the strip,
// or an index outside it, raises the invalid-argument exception.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/afx/CException.h"
#include "platform/afx/collections/CObArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "platform/win/Time.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeMulti.h"

namespace ZQ {

template <class E, class C>
class StripArr : public CObArray {
public:
    StripArr() = default;
    StripArr(const StripArr&) = delete;
    StripArr& operator=(const StripArr&) = delete;
    ~StripArr() override = default;

    int GetCount() const { return static_cast<int>(GetSize()); }
    E* GetElem(int i) const { return static_cast<E*>(GetAt(i)); }
    bool IsClosed() const { return false; }

    // n element places and n + 1 connector places.
    void SetSize(int n)
    {
        CObArray::SetSize(n);
        m_connectors.SetSize(n + 1);
    }
    void RemoveAll()
    {
        CObArray::RemoveAll();
        m_connectors.RemoveAll();
    }
    // Deletes every connector, then every element; both arrays end empty.
    void Clear()
    {
        for (INT_PTR i = 0; i < m_connectors.GetSize(); ++i)
            delete m_connectors.GetAt(i);
        for (int i = 0; i < GetCount(); ++i)
            delete GetElem(i);
        RemoveAll();
    }
    bool InRange(int i) const { return i >= 0 && i < GetCount(); }
    int Find(const E* e) const
    {
        for (int i = 0; i < GetCount(); ++i)
            if (GetElem(i) == e)
                return i;
        return -1;
    }
    E* GetPrevElem(int i) const { return i > 0 && i - 1 < GetCount() ? GetElem(i - 1) : nullptr; }
    E* GetNextElem(int i) const { return i >= 0 && i + 1 < GetCount() ? GetElem(i + 1) : nullptr; }
    // Element i; i then moves to the previous (next) element, cyclically.
    E* GetPrevCyclic(int& i) const
    {
        E* e = GetElem(i);
        i = i == 0 ? GetCount() - 1 : i - 1;
        return e;
    }
    E* GetNextCyclic(int& i) const
    {
        E* e = GetElem(i);
        i = i + 1 >= GetCount() ? 0 : i + 1;
        return e;
    }
    // Null for i < 0 or past the last connector.
    C* GetConnector(int i) const
    {
        return i >= 0 && i < m_connectors.GetSize() ? m_connectors.GetAt(i) : nullptr;
    }
    void SetConnector(int i, C* c) { m_connectors.SetAt(i, c); }
    int GetConnectorCount() const { return static_cast<int>(m_connectors.GetSize()); }
    C* GetFirstPoint() const { return GetConnectorCount() ? GetConnector(0) : nullptr; }
    C* GetLastPoint() const { return GetConnectorCount() ? GetConnector(GetConnectorCount() - 1) : nullptr; }
    bool IsEnd(const C* c) const { return c && GetConnectorCount() && (c == GetFirstPoint() || c == GetLastPoint()); }

    // The old element is replaced in place and deleted; the new one takes its connectors where it has none.
    bool ReplaceElement(E* pOld, E* pNew)
    {
        const int i = Find(pOld);
        if (i < 0)
            return false;
        if (!pNew->GetP())
            pNew->SetP(pOld->GetP());
        if (!pNew->GetQ())
            pNew->SetQ(pOld->GetQ());
        SetAt(i, pNew);
        delete pOld;
        return true;
    }
    bool ReplaceConnector(C* pOld, C* pNew)
    {
        for (int i = 0; i < GetConnectorCount(); ++i)
            if (GetConnector(i) == pOld) {
                SetConnector(i, pNew);
                delete pOld;
                return true;
            }
        return false;
    }
    // The other's elements (shared pointers); the connectors from their start points and the last end point.
    void Copy(const StripArr& other, int)
    {
        const int n = other.GetCount();
        SetSize(n);
        for (int i = 0; i < n; ++i) {
            SetAt(i, other.GetElem(i));
            SetConnector(i, other.GetElem(i)->GetP());
        }
        if (n > 0)
            SetConnector(n, other.GetElem(n - 1)->GetQ());
    }
    // Connector i := element i's start point; the last := the last element's end point unless it closes the
    // strip on element 0's start.
    void UpdateState()
    {
        const int n = GetCount();
        for (int i = 0; i < n; ++i)
            SetConnector(i, GetElem(i)->GetP());
        if (n > 0 && GetElem(n - 1)->GetQ() != GetElem(0)->GetP())
            SetConnector(n, GetElem(n - 1)->GetQ());
    }
    // The element starting at c (next) and the one before it (prev): its index; 0 for the last connector (both
    // null) or a connector that starts no element (outputs unchanged).
    int FindAdjoinedElements(const C* c, E** pPrev, E** pNext) const
    {
        for (int i = 0; i < GetCount(); ++i)
            if (GetElem(i)->GetP() == c) {
                if (pNext)
                    *pNext = GetElem(i);
                if (pPrev)
                    *pPrev = i > 0 ? GetElem(i - 1) : nullptr;
                return i;
            }
        if (c && c == GetLastPoint()) {
            if (pPrev)
                *pPrev = nullptr;
            if (pNext)
                *pNext = nullptr;
        }
        return 0;
    }
    // The index of the chain's head: walking back from element 0, the first element whose start is not the end
    // of the element before it; 0 when all are linked.
    int GetHeadPosnGeom() const
    {
        const int n = GetCount();
        if (n < 2)
            return 0;
        for (int k = 0; k < n; ++k) {
            const int i = (n - k) % n;
            const int before = (i + n - 1) % n;
            if (GetElem(i)->GetP() != GetElem(before)->GetQ())
                return i;
        }
        return 0;
    }
    bool IsLinked() const
    {
        const int n = GetCount();
        if (n < 2)
            return true;
        const int head = GetHeadPosnGeom();
        for (int k = 1; k < n; ++k) {
            const int i = (head + k) % n;
            if (GetElem(i)->GetP() != GetElem((i + n - 1) % n)->GetQ())
                return false;
        }
        return true;
    }
    bool IsValid() const
    {
        const int n = GetCount();
        if (n == 0)
            return true;
        if ((GetConnectorCount() != n && GetConnectorCount() != n + 1) || !IsLinked())
            return false;
        if (GetConnectorCount() == n + 1 && n > 1 && GetElem(n - 1)->GetQ() == GetElem(0)->GetP())
            return false;
        for (int i = 0; i < n; ++i)
            if (!GetElem(i)->IsValid())
                return false;
        return true;
    }
    virtual bool IsModified(DWORD t) const
    {
        for (int i = 0; i < GetCount(); ++i)
            if (GetElem(i)->IsModified(t))
                return true;
        for (int i = 0; i < GetConnectorCount(); ++i)
            if (const C* c = GetConnector(i); c && c->IsModified(t))
                return true;
        return false;
    }

    // The end of the strip: the last element at ratio 1.
    void GetEndPosn(StripPosn& p) const { p.Set(GetCount() - 1, 1.0); }
    // The point of p's element at p's ratio; an element outside the strip raises the invalid-argument exception.
    void GetAtPosn(const StripPosn& p, C& out) const
    {
        if (!InRange(p.m_nLine))
            AfxThrowInvalidArgException();
        GetElem(p.m_nLine)->GetPoint(p.m_dRatio, out);
    }

    // Every element and every connector stamped modified now.
    void SetModifiedNow()
    {
        for (int i = 0; i < GetCount(); ++i)
            GetElem(i)->SetModifiedNow();
        for (int i = 0; i < GetConnectorCount(); ++i)
            if (C* c = GetConnector(i))
                c->SetModifiedNow();
    }

    // --- Kinds and replacement ---

    static bool IsElement(const CObject* p) { return p && p->IsKindOf(RUNTIME_CLASS(E)); }
    static bool IsConnector(const CObject* p) { return p && p->IsKindOf(RUNTIME_CLASS(C)); }
    // By kind: ReplaceElement or ReplaceConnector.
    bool Replace(CObject* pOld, CObject* pNew)
    {
        if (IsElement(pOld) && IsElement(pNew))
            return ReplaceElement(static_cast<E*>(pOld), static_cast<E*>(pNew));
        if (IsConnector(pOld) && IsConnector(pNew))
            return ReplaceConnector(static_cast<C*>(pOld), static_cast<C*>(pNew));
        return false;
    }

    // --- Ranges ---

    // Where the connector may move: the range between the elements it joins, the first element's start range for
    // connector 0, the connector's own range when it starts no element.
    void GetConnectorRange(const C* c, RangeMulti& range) const
    {
        const int i = FindStart(c);
        if (i > 0)
            GetElem(i - 1)->GetConnectorRange(GetElem(i), range);
        else if (i == 0)
            GetElem(0)->GetEndRange(true, range);
        else if (c)
            c->GetRange(range);
    }
    // Connector i's range; an index outside 0 .. n raises the invalid-argument exception.
    void GetRange(int i, RangeMulti& range) const
    {
        if (i < 0 || i >= GetConnectorCount())
            AfxThrowInvalidArgException();
        GetConnectorRange(GetConnector(i), range);
    }

    // --- Re-initialising and undo ---

    // The elements that meet at connector i are re-initialised: false when one fails. A connector that starts
    // no element: true. An index outside 0 .. n raises the invalid-argument exception.
    bool Init(int i)
    {
        if (i < 0 || i >= GetConnectorCount())
            AfxThrowInvalidArgException();
        const int k = FindStart(GetConnector(i));
        if (k < 0)
            return true;
        const bool bPrev = k == 0 || GetElem(k - 1)->Init();
        return GetElem(k)->Init() && bPrev;
    }
    // e re-initialised, and each neighbour across an end of e modified since t.
    void Update(E* e, DWORD t)
    {
        const int i = IndexOf(e);
        e->Init();
        if (i > 0 && IsConnectorModified(e->GetP(), t))
            GetElem(i - 1)->Init();
        if (i + 1 < GetCount() && IsConnectorModified(e->GetQ(), t))
            GetElem(i + 1)->Init();
    }
    // c's edits since t undone, then those of the elements that meet at c, which are re-initialised.
    void PopModified(C* c, DWORD t)
    {
        c->PopModified(t);
        const int k = FindStart(c);
        if (k < 0)
            return;
        for (int i = k > 0 ? k - 1 : k; i <= k; ++i) {
            GetElem(i)->PopModified(t);
            GetElem(i)->Init();
        }
    }
    // e's edits since t undone, with the neighbour across each of e's ends modified since t.
    void PopModifiedElem(E* e, DWORD t)
    {
        WalkModifiedElem(e, t, [t](E* x) { x->PopModified(t); });
    }
    void DiscardModified(C* c, DWORD t)
    {
        c->DiscardModified(t);
        const int k = FindStart(c);
        if (k < 0)
            return;
        if (k > 0)
            GetElem(k - 1)->DiscardModified(t);
        GetElem(k)->DiscardModified(t);
    }
    void DiscardModified(E* e, DWORD t)
    {
        WalkModifiedElem(e, t, [t](E* x) { x->DiscardModified(t); });
    }

    // --- Modifying with undo ---

    // c takes value (its state saved); the elements meeting at c are re-initialised. When one fails, c is
    // restored and the elements re-initialised again: false. Otherwise whether c changed.
    bool ModifyConnector(C* c, const C& value)
    {
        if (*c == value)
            return false;
        const bool bChanged = c->Copy(value, true);
        const int k = FindStart(c);
        if (InitAround(k))
            return bChanged;
        c->Pop();
        if (bChanged)
            InitAround(k);
        return false;
    }
    // e moved to the displacements p and q; its neighbours save their state and re-initialise, and are
    // restored when one fails (-1).
    EModsResult ModifyElement(E* e, const C& p, const C& q)
    {
        const EModsResult r = e->Modify(p, q);
        if (r <= 0)
            return r;
        return InitNeighbours(IndexOf(e)) ? eModsChanged : eModsNotPossible;
    }
    // e moved parallel to p; the neighbours only take part when they report a change since the edit began.
    EModsResult ModifyElement(E* e, const C& p)
    {
        const DWORD t = timeGetTime();
        const EModsResult r = e->Modify(p);
        if (r < 1)
            return r;
        const int i = IndexOf(e);
        E* prev = GetPrevElem(i);
        E* next = GetNextElem(i);
        if (!(prev && prev->IsModified(t)) && !(next && next->IsModified(t)))
            return eModsChanged;
        return InitNeighbours(i) ? eModsChanged : eModsNotPossible;
    }

protected:
    // The element that starts at c; -1 when none does.
    int FindStart(const C* c) const
    {
        if (!c)
            return -1;
        for (int i = 0; i < GetCount(); ++i)
            if (GetElem(i)->GetP() == c)
                return i;
        return -1;
    }
    // e's index; an element not in the strip raises the invalid-argument exception.
    int IndexOf(const E* e) const
    {
        const int i = Find(e);
        if (i < 0)
            AfxThrowInvalidArgException();
        return i;
    }
    static bool IsConnectorModified(const C* c, DWORD t) { return c && c->IsModified(t); }
    // The elements k - 1 and k re-initialised (both tried); true when both succeed or are absent.
    bool InitAround(int k)
    {
        if (k < 0)
            return true;
        const bool bPrev = k == 0 || GetElem(k - 1)->Init();
        return GetElem(k)->Init() && bPrev;
    }
    // The neighbours of element i save their state and re-initialise; their states are dropped when both
    // succeed, restored (and re-initialised) otherwise.
    bool InitNeighbours(int i)
    {
        E* aNeighbours[2] = {GetPrevElem(i), GetNextElem(i)};
        bool bOK = true;
        for (E* n : aNeighbours)
            if (n) {
                n->Push();
                bOK = n->Init() && bOK;
            }
        for (E* n : aNeighbours)
            if (n) {
                if (bOK)
                    n->Discard();
                else
                    n->Pop();
            }
        return bOK;
    }
    template <class F>
    void WalkModifiedElem(E* e, DWORD t, F f)
    {
        const int i = IndexOf(e);
        if (IsConnectorModified(e->GetP(), t)) {
            f(e);
            if (i > 0)
                f(GetElem(i - 1));
        }
        if (IsConnectorModified(e->GetQ(), t)) {
            f(e);
            if (i + 1 < GetCount())
                f(GetElem(i + 1));
        }
        f(e);
    }

    CTypedPtrArray<CObArray, C*> m_connectors;
};

}  // namespace ZQ
