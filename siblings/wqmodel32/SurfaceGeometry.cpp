/*
 * Keeps the per-edge flags behind one range check: reads outside it answer false and writes do
 * nothing. The range is kMaxEdges, not the overridable GetEdgeCount. A changed cover flag stamps
 * the geometry; the visible and free flags don't.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SurfaceGeometry, Geometry)

bool SurfaceGeometry::GetCoverEdgeFlag(int nEdge) const
{
    return InEdges(nEdge) && m_bCover[nEdge];
}

void SurfaceGeometry::CoverEdge(int nEdge, bool bCover)
{
    // The range test comes first, so the array isn't read outside its bounds.
    if (!InEdges(nEdge) || m_bCover[nEdge] == bCover)
        return;
    m_bCover[nEdge] = bCover;
    SetModifiedNow();
}

bool SurfaceGeometry::IsVisibleEdge(int nEdge) const
{
    return InEdges(nEdge) && m_bVisible[nEdge];
}

void SurfaceGeometry::SetVisibleEdge(int nEdge, bool bVisible)
{
    if (InEdges(nEdge))
        m_bVisible[nEdge] = bVisible;
}

bool SurfaceGeometry::IsFreeEdge(int nEdge) const
{
    return InEdges(nEdge) && m_bFree[nEdge];
}

void SurfaceGeometry::SetFreeEdge(int nEdge, bool bFree)
{
    if (InEdges(nEdge))
        m_bFree[nEdge] = bFree;
}

}  // namespace ZQ
