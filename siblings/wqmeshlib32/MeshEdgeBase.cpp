/*
 * Keeps a ring of front points in step with a multimap of their positions by priority. Each point
 * stores a flag and its iterator into the multimap, so its entry can be moved or erased without a
 * search, even after the priority has changed. The new priority counts once the point is sorted in
 * again.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/MeshEdgeBase.h"

#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

MeshEdgePoint* MeshEdgeBase::CreatePoint(int nRank) const
{
    auto* v = new Vertex;
    v->SetRank(nRank, true);
    auto* p = new MeshEdgePoint;
    p->m_pVertex = v;  // the vertex's creation reference becomes the point's
    return p;
}

void MeshEdgeBase::GetTrio(POSITION pos, MeshEdgePoint*& A, MeshEdgePoint*& P, MeshEdgePoint*& N) const
{
    A = GetAt(pos);
    P = GetPrevElem(pos);
    N = GetNextElem(pos);
}

void MeshEdgeBase::InsertInSortedList(POSITION pos)
{
    MeshEdgePoint* p = GetAt(pos);
    if (p->m_bSorted)
        m_sorted.erase(p->m_itSorted);
    // Equal keys go in behind those already there, so re-sorting a point puts it after its equals.
    p->m_itSorted = m_sorted.emplace(p->m_dPriority, pos);
    p->m_bSorted = true;
}

void MeshEdgeBase::RemoveFromSortedList(POSITION pos)
{
    MeshEdgePoint* p = GetAt(pos);
    if (!p->m_bSorted)
        return;
    m_sorted.erase(p->m_itSorted);
    p->m_bSorted = false;
}

void MeshEdgeBase::UpdateSortPosn(POSITION pos, int n, bool bForward)
{
    for (int i = 0; i < n && pos; ++i) {
        InsertInSortedList(pos);
        pos = bForward ? GetNextPosCyclic(pos) : GetPrevPosCyclic(pos);
    }
}

POSITION MeshEdgeBase::GetSortedHead() const
{
    return m_sorted.empty() ? nullptr : m_sorted.begin()->second;
}

void MeshEdgeBase::RemoveAllSorted()
{
    // The points outlive the entries: a flag left set would make a later insert erase through a
    // dead iterator.
    POSITION pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->m_bSorted = false;
    m_sorted.clear();
}

void MeshEdgeBase::GetSortedPositions(std::vector<POSITION>& out) const
{
    out.clear();
    for (const auto& entry : m_sorted)
        out.push_back(entry.second);
}

MeshEdgePoint* MeshEdgeBase::RemoveAt(POSITION pos)
{
    // Must come first, while pos still leads to the point holding the iterator.
    RemoveFromSortedList(pos);
    MeshEdgePoint* p = GetAt(pos);
    CObList::RemoveAt(pos);
    return p;
}

void MeshEdgeBase::DeleteAll()
{
    m_sorted.clear();
    while (!IsEmpty())
        delete RemoveHead();
}

}  // namespace ZQ
