/*
 * Attaches an edge table to a mesh, listing for each edge the positions of the triangles that use
 * it. The constructor registers the object with the mesh and fills the table from the triangles
 * present then. GetEdgeUse reads the table, while RecalculateNormals walks the mesh itself and so
 * still works once the table is emptied.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/MeshEdged.h"

#include <unordered_map>

#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

namespace {

// Ordering the two by address gives a-b and b-a the same key, so triangles running along an edge
// in opposite directions share one entry.
std::pair<const Vertex*, const Vertex*> EdgeKey(const Vertex* a, const Vertex* b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

MeshEdged::MeshEdged(Mesh* pMesh) : m_pMesh(pMesh)
{
    if (m_pMesh) {
        m_pMesh->SetEx(this);
        Build();
    }
}

MeshEdged::~MeshEdged()
{
    // Another object may have been registered since; its registration is left alone.
    if (m_pMesh && m_pMesh->GetEx() == this)
        m_pMesh->SetEx(nullptr);
}

MeshEdged* MeshEdged::UpgradeAuto(Mesh* pMesh, bool, bool, bool)
{
    return pMesh ? new MeshEdged(pMesh) : nullptr;
}

void MeshEdged::Build()
{
    m_edges.clear();
    const SimplexList& simplices = m_pMesh->GetSimplexList();
    POSITION pos = simplices.GetHeadPosition();
    while (pos) {
        const POSITION cur = pos;
        const Simplex* s = simplices.GetNext(pos);
        for (int i = 0; i < 3; ++i)
            m_edges[EdgeKey(s->GetVertex(i), s->GetVertex((i + 1) % 3))].push_back(cur);
    }
}

int MeshEdged::GetEdgeUse(const Vertex* a, const Vertex* b) const
{
    const auto it = m_edges.find(EdgeKey(a, b));
    return it == m_edges.end() ? 0 : static_cast<int>(it->second.size());
}

void MeshEdged::RecalculateNormals(int nSlot)
{
    if (!m_pMesh)
        return;
    std::unordered_map<Vertex*, std::map<int, SMat>> sums;
    const SimplexList& simplices = m_pMesh->GetSimplexList();
    POSITION pos = simplices.GetHeadPosition();
    while (pos) {
        const Simplex* s = simplices.GetNext(pos);
        SMat n;
        if (!s->GetNormal(n))
            continue;
        // Weighting by area lets large triangles dominate: unit normals +z and +x with areas 3 and
        // 1 add up to (1, 0, 3) before normalizing.
        n *= s->GetArea();
        for (int i = 0; i < 3; ++i) {
            const int nCornerSlot = s->GetNormalIndex(i);
            // A negative nSlot takes in every slot; corners with different slots at one vertex are
            // summed apart, which keeps creases sharp.
            if (nSlot < 0 || nCornerSlot == nSlot)
                sums[s->GetVertex(i)][nCornerSlot] += n;
        }
    }
    for (auto& [v, slots] : sums)
        for (auto& [nCornerSlot, n] : slots)
            if (n.Normalize(0.0))
                v->SetNormal(nCornerSlot, n);
}

void MeshEdged::ClearPositions(DWORD, bool)
{
    // The keys stay and their lists are emptied, so GetEdgeUse then gives 0.
    for (auto& entry : m_edges)
        entry.second.clear();
}

void MeshEdged::Finish(bool bKeep)
{
    m_edges.clear();
    if (!bKeep && m_pMesh && m_pMesh->GetEx() == this)
        m_pMesh->SetEx(nullptr);
}

}  // namespace ZQ
