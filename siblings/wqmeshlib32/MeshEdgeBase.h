#pragma once
// The front list of an advancing-front mesher: the front's points in order (a ring, ListCyclic), a second list
// of the front's positions sorted by priority (the inner angle unless set otherwise; the head is the smallest),
// and the mesh into which the front's triangles go (not owned).
//
// The front never deletes its points by itself: RemoveAt hands a point back to the caller, DeleteAll deletes
// every point. Points of equal priority keep the order in which they were sorted in.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqmeshlib32/ListCyclic.h"
#include "siblings/wqmeshlib32/MeshEdgePoint.h"

namespace ZQ {

class Mesh;

class AFX_EXT_CLASS MeshEdgeBase : public ListCyclic<MeshEdgePoint> {
public:
    MeshEdgeBase() = default;
    MeshEdgeBase(const MeshEdgeBase&) = delete;
    MeshEdgeBase& operator=(const MeshEdgeBase&) = delete;
    // Frees the lists, not the points.
    ~MeshEdgeBase() override = default;

    Mesh* GetMesh() const { return m_pMesh; }
    void AttachMesh(Mesh* pMesh) { m_pMesh = pMesh; }

    // A new point (the caller's) with a new vertex of that rank, the vertex held by the point only.
    MeshEdgePoint* CreatePoint(int nRank) const;

    // A at pos, P the point before it and N the point after it (cyclically).
    void GetTrio(POSITION pos, MeshEdgePoint*& A, MeshEdgePoint*& P, MeshEdgePoint*& N) const;
    // The inner angle of the point at pos.
    double GetAngle(POSITION pos) const { return GetAt(pos)->GetAngle(); }

    // --- Sorted list ---

    // Sorts the point at pos in by its priority (moving it when it is sorted already).
    void InsertInSortedList(POSITION pos);
    // Takes the point at pos out of the sorted list; nothing when it is not in it.
    void RemoveFromSortedList(POSITION pos);
    // Re-sorts n consecutive points by their current priorities, starting at pos and walking forward (bForward)
    // or backward, cyclically; each point is sorted in whether or not it was sorted before.
    void UpdateSortPosn(POSITION pos, int n, bool bForward);
    // The front position of the smallest priority; null when the sorted list is empty.
    POSITION GetSortedHead() const;
    int GetSortedCount() const { return static_cast<int>(m_sorted.size()); }
    void RemoveAllSorted();
    // The front positions in sorted order.
    void GetSortedPositions(std::vector<POSITION>& out) const;

    // --- Removal ---

    // Takes the point at pos out of the front and of the sorted list and hands it back (not deleted).
    MeshEdgePoint* RemoveAt(POSITION pos);
    // Deletes every point; both lists end empty.
    void DeleteAll();

private:
    Mesh* m_pMesh = nullptr;
    MeshEdgePoint::SortedList m_sorted;
};

}  // namespace ZQ
