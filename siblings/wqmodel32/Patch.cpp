/*
 * Keeps each patch's triangles in a mesh the patch owns and merges them into a caller's mesh on
 * request. A flat patch starts with its loop alone; both GetMesh and MergeMeshTo lead to the one
 * triangulation, whose result later calls reuse.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/Patch.h"

#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Patch, CObject)
IMPLEMENT_DYNAMIC(MeshPatch, Patch)
IMPLEMENT_DYNAMIC(FlatPatch, Patch)

Patch::~Patch()
{
    SetTexture(nullptr);
}

void Patch::SetTexture(TextureBase* pTexture)
{
    // The new reference is taken before the old one is dropped, so setting the texture already
    // held can't release its last reference in between.
    if (pTexture)
        pTexture->AddRef();
    if (m_pTexture)
        m_pTexture->Release();
    m_pTexture = pTexture;
}

MeshPatch::MeshPatch(bool)
{
    m_mesh.SetByVal();
}

void MeshPatch::MergeMeshTo(Mesh* pMesh)
{
    if (pMesh)
        m_mesh.MergeTo(*pMesh);
}

FlatPatch::FlatPatch(const Frame& frame, std::vector<std::pair<double, double>> loop, double dStep)
    : m_frame(frame), m_loop(std::move(loop)), m_dStep(dStep)
{
    m_mesh.SetByVal();
}

Mesh* FlatPatch::GetMesh()
{
    if (!m_bBuilt) {
        // Set before the attempt: a loop the front can't mesh isn't tried again.
        m_bBuilt = true;
        Mesh2D flat;
        MeshEdge2D front;
        front.AttachMesh(&flat);
        for (const auto& [x, y] : m_loop)
            front.AddPoint(x, y);
        front.SetSamplingDist(m_dStep);
        if (front.GenerateMesh()) {
            const SMat normal(0.0, 0.0, 1.0);
            flat.MergeTo(m_mesh, 0.0, true, &normal, false);
            m_mesh.ToGlobal(m_frame);
        }
    }
    return &m_mesh;
}

void FlatPatch::MergeMeshTo(Mesh* pMesh)
{
    if (pMesh)
        GetMesh()->MergeTo(*pMesh);
}

}  // namespace ZQ
