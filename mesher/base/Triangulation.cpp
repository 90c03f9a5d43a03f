/*
 * Copies a mesh into a patch's drawable buffer, and deletes a surface result's patches when it is
 * cleared or destroyed.
 */
#include "generation/Generation.h"

#include "mesher/base/Triangulation.h"

namespace ZQ {

void PatchTriangulation::CopyMesh(const Mesh* pMesh, const Plane* pPlane)
{
    m_buffer.Copy(pMesh, m_pTexture != nullptr, pPlane);
}

SurfaceTriangulation::~SurfaceTriangulation() { Clear(); }

void SurfaceTriangulation::Clear()
{
    for (PatchTriangulation* p : m_patches)
        delete p;
    m_patches.clear();
}

}  // namespace ZQ
