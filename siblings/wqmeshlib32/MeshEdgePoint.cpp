/*
 * Ties a front point to its vertex by reference counting: SetVertex takes the new reference and
 * gives back the old, and the destructor releases the last one held. Positions are read from the
 * vertex at each call.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/MeshEdgePoint.h"

#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MeshEdgePoint, CObject)

MeshEdgePoint::MeshEdgePoint(Vertex* v)
{
    SetVertex(v);
}

MeshEdgePoint::~MeshEdgePoint()
{
    if (m_pVertex)
        m_pVertex->Release();
}

void MeshEdgePoint::SetVertex(Vertex* v)
{
    if (v == m_pVertex)
        return;
    if (v)
        v->AddRef();
    if (m_pVertex)
        m_pVertex->Release();
    m_pVertex = v;
}

SMat MeshEdgePoint::GetPoint() const
{
    return m_pVertex ? m_pVertex->GetPoint() : SMat();
}

void MeshEdgePoint::SetPar(double u, double v)
{
    m_par[0] = u;
    m_par[1] = v;
}

double MeshEdgePoint::Angle(const MeshEdgePoint& a, const MeshEdgePoint& b) const
{
    const SMat p = GetPoint();
    return (a.GetPoint() - p).GetAngle(b.GetPoint() - p);
}

void MeshEdgePoint::Copy(const MeshEdgePoint& other, const VertexFormat& /*format*/)
{
    m_dAngle = other.m_dAngle;
    m_dPriority = other.m_dPriority;
    m_bBoundary = other.m_bBoundary;
    m_pLink = other.m_pLink;
    SetPar(other.m_par.Get(0), other.m_par.Get(1));
    // Without a vertex in the other point this one keeps its own, though angle, mark and link are
    // already taken over.
    if (!other.m_pVertex)
        return;
    // An existing vertex is overwritten in place, so its other holders see the change.
    if (!m_pVertex) {
        m_pVertex = new Vertex(*other.m_pVertex);
        return;
    }
    *m_pVertex = *other.m_pVertex;
}

}  // namespace ZQ
