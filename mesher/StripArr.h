#pragma once
// An open, array-based strip of elements joined end to end by connectors: element i runs from connector i (its
// start point, GetP) to connector i + 1 (its end point, GetQ), so n elements have n + 1 connectors. The
// swept-section meshers keep the longitudinal curve pieces of a profile point in one (LnPointStrip). The strip
// destroys neither elements nor connectors on destruction; Clear deletes both.
#include "generation/Generation.h"

#include "platform/afx/collections/CObArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "siblings/wqcore32/Numerics.h"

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

protected:
    CTypedPtrArray<CObArray, C*> m_connectors;
};

}  // namespace ZQ
