#pragma once
// A strip with editing under undo: moving points and elements while the neighbouring elements stay consistent,
// breaking, deleting points, cutting, extending, closing, reversing, replicating and removing folds.
//
// The undo states live in the elements and points themselves; the strip keeps none. An edit that can fail
// geometrically (an arc that no longer passes through its moved ends) re-initialises the elements it touched
// and, on failure, gives back the states it saved, so a failed edit changes nothing. The undo groups apply one
// step to a point together with the elements that share it.
//
// This header declares the template. Its bodies are included only where a strip is instantiated: the undo groups
// and the queries in Strip_impl.h, the editing members in Strip_edit.h (with StripBase's bodies, StripBase_impl.h).
// The library's own instance on MLine and Point2D is built once (Strip.cpp).
#include "generation/Generation.h"

#include <memory>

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
#if ZQ_LEGACY
    // The legacy modification family, on the elements' modified flags instead of times.
    // An element reports its flag set, else a connector does; false for an empty strip.
    virtual bool IsModified() const;
    // The element's Discard (Pop), or with bModifiedOnly its DiscardModified (PopModified), then the same on the
    // elements adjoining it as a connector. Nothing for null.
    void Discard(Elemt* x, bool bModifiedOnly);
    void Pop(Elemt* x, bool bModifiedOnly);
    // DiscardModified on the point and on the elements adjoining it; nothing for null.
    void DiscardModified(V* pt);
    // For each flagged end, DiscardModified on it and on the neighbour sharing it; then on the line. Nothing
    // for null.
    void DiscardModified(E* e);
    // Every element, then every connector.
    void DiscardModified();
    // PopModified on the point, then PopModified and Init on the elements adjoining it.
    void PopModified(V* pt);
    void PopModified() { PopModified(true); }
    // The elements' PopModified(bClear), then the connectors'.
    void PopModified(bool bClear);
    // For each flagged end, Pop on it, PopModified and Init on the neighbour sharing it; then PopModified on
    // the line. Nothing for null.
    void PopModifiedElem(E* e);
    // Init on e, and on each neighbour whose shared end is flagged.
    void Update(E* e);
#endif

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
    // The elements of a point strip as one array held by the strip, returned by its first element; null for a
    // strip that is not a point strip of two points or more.
    E* CreateElements();
#if ZQ_LEGACY
    // An ordinary member: the previous generation's lists have no ReleaseAll to override.
    void ReleaseAll();
#else
    void ReleaseAll() override;
#endif

    // --- The element array of CreateElements ---
    //
    // Its elements are freed only together, with the array: by FreeElementBlock, ClearAll and ClearLists, or by
    // the strip's destructor. An element of it that leaves the list by any other way (Delete, DeleteConnector,
    // ReplaceElement, RemoveFolded) stays allocated until then.

    bool HasElementBlock() const { return m_pElementBlock != nullptr; }
    bool IsInElementBlock(const E* e) const;
    // Takes the array's elements out of the element list and frees the array; other elements stay.
    void FreeElementBlock();
    // Spares the elements of the array, which go with it.
    void DeleteElement(E* e) override;
    // As StripBase's, freeing the array as well.
    void ClearAll();
#if ZQ_LEGACY
    void ClearLists();
    // Deletes the elements, the array of CreateElements with them; the connectors stay. (The legacy ClearLists
    // has no flags to ask for this.)
    void DeleteElements();
#else
    void ClearLists(bool bElements = true, bool bConnectors = true);
#endif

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

    std::unique_ptr<E[]> m_pElementBlock;
    INT_PTR m_nElementBlock = 0;
};

// Built once, with the library (Strip.cpp).
extern template class Strip<MLine, Point2D>;

}  // namespace ZQ
