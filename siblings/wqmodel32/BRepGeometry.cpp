/*
 * Answers the box query of a patch surface by walking its patches and passing the caller's box to
 * each mesh that has vertices.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/BRepGeometry.h"

#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(BRepGeometry, SurfaceGeometry)

bool BRepGeometry::GetDims(Box& box) const
{
    bool bAny = false;
    POSITION pos = m_surface.GetPatches().GetHeadPosition();
    while (pos) {
        const Mesh* pMesh = m_surface.GetPatches().GetNext(pos)->GetMesh();
        // Meshes without vertices are skipped; when none has any, the box stays as the caller gave
        // it.
        if (pMesh->GetVertexCount() > 0) {
            pMesh->GetBox(box);
            bAny = true;
        }
    }
    return bAny;
}

}  // namespace ZQ
