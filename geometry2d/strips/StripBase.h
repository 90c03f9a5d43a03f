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
// ClearAll before destroying it. Only the members that say they delete do; all others move pointers. Elements are
// freed through the list's DeleteElement, which a derived strip overrides for elements it allocated otherwise.
//
// This header declares the template. Its bodies are included only where a strip is instantiated: the data model,
// inspection, navigation, search and connector bookkeeping in StripBase_impl.h, the members that join, copy,
// reorder, split and trim chains in StripBase_restructure.h, the positions in StripBase_posn.h. The library's own
// instance on MLine and Point2D is built once (StripBase.cpp).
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

    // Most strips are short and many (a drawing's holes, the loops a region operation links): a loop of four
    // sides fills one block of each list, where the lists' usual blocks would leave more than half of it unused.
    // A longer strip's blocks grow with its length.
    static constexpr INT_PTR kStripBlockSize = 4;

    StripBase() : QVPtrList<E>(kStripBlockSize), m_connectors(kStripBlockSize) {}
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
    int GetConnectorIndex(const V* pt) const { return m_connectors.GetIndex(pt); }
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
    // starts). Other ends empty. Answers the first element taken over, null when the strips do not meet.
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
#if ZQ_LEGACY
    // Deletes every connector, then every element, and empties both lists.
    void ClearLists();
#else
    void ClearLists(bool bElements = true, bool bConnectors = true);
#endif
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

// Built once, with the library (QVPtrListBase2_elements.cpp, StripBase.cpp).
extern template class QVPtrListCore<MLine, CPtrList>;
extern template class QVPtrListCore<Point2D, CPtrList>;
extern template class QVPtrListBase2<MLine>;
extern template class QVPtrListBase2<Point2D>;
#if ZQ_LEGACY
extern template class QVPtrListCore<MLine, CObList>;
extern template class QVPtrListCore<Point2D, CObList>;
extern template class QVPtrListBase<MLine>;
extern template class QVPtrListBase<Point2D>;
#endif
extern template class QVPtrList<MLine>;
extern template class QVPtrList<Point2D>;
extern template class StripBase<MLine, Point2D>;

}  // namespace ZQ
