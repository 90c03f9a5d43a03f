/*
 * Owns the patches of a surface, refreshes the normals of a mesh it only borrows, and derives
 * outline wires from the patches' own meshes. The wires come from counting how many triangles use
 * each edge, patch by patch, so the attached mesh plays no part in them.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/SurfaceBase.h"

#include <map>
#include <utility>

#include "platform/win/HResult.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/MeshEdged.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SurfaceBase, CObject)

SurfaceBase::~SurfaceBase()
{
    ClearAll();
}

void SurfaceBase::AddPatch(Patch* pPatch)
{
    m_patches.TransferAddTail(pPatch);
}

void SurfaceBase::ClearAll()
{
    // Each patch leaves the list before it is deleted, so the list holds no dangling pointer.
    while (!m_patches.IsEmpty())
        delete m_patches.RemoveHead();
}

void SurfaceBase::UpdateNormals()
{
    if (!m_pMesh)
        return;
    MeshEdged edged(m_pMesh);
    edged.RecalculateNormals(-1);
}

Entity* SurfaceBase::CreateParaMetricWires(Frame& frame)
{
    auto* pEntity = new Entity(SegmentStripGeometry::kType);
    // The cast relies on the type name given to the entity producing this geometry class.
    auto* pWires = static_cast<SegmentStripGeometry*>(pEntity->GetGeometry());
    POSITION pos = m_patches.GetHeadPosition();
    while (pos) {
        const Mesh* pMesh = m_patches.GetNext(pos)->GetMesh();
        // Counted afresh for each patch and by vertex address: a border shared by two patches is
        // outlined once for each.
        std::map<std::pair<const Vertex*, const Vertex*>, int> uses;
        const SimplexList& simplices = pMesh->GetSimplexList();
        POSITION sp = simplices.GetHeadPosition();
        while (sp) {
            const Simplex* s = simplices.GetNext(sp);
            for (int i = 0; i < 3; ++i) {
                const Vertex* a = s->GetVertex(i);
                const Vertex* b = s->GetVertex((i + 1) % 3);
                // Neighbouring triangles may walk a shared edge in opposite directions; ordering
                // the pair gives both the same key. Triangles (a, b, c) and (a, c, d) count a-c
                // twice and the other four edges once, so four wires result.
                ++uses[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
            }
        }
        for (const auto& [edge, n] : uses)
            if (n == 1)
                pWires->AddPolyline({edge.first->GetPoint(), edge.second->GetPoint()});
    }
    pEntity->GetFrame().Copy(frame);
    return pEntity;
}

HRESULT SurfaceBase::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // No reference is added for the caller.
    if (riid == IID_ISurface || riid == IID_IDraw) {
        *ppvObject = this;
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

}  // namespace ZQ
