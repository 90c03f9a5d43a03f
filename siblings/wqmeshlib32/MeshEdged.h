#pragma once
// The edged extension of a mesh: the mesh's edges (pairs of vertices) with the triangle-list positions of the
// triangles on each, kept while the extension is attached. A patch representation upgrades its mesh to it when
// flat patches join curved ones, recalculates the normals from the triangles and finishes it again.
//
// An extension attaches itself to its mesh (Mesh::GetEx) when made and detaches when destroyed; its maker owns
// it.
#include "generation/Generation.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/afx/AfxDefs.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Mesh;
class Vertex;

class AFX_EXT_CLASS MeshEdged {
public:
    // Attaches itself to the mesh (replacing an extension attached before) and records its edges.
    explicit MeshEdged(Mesh* pMesh);
    MeshEdged(const MeshEdged&) = delete;
    MeshEdged& operator=(const MeshEdged&) = delete;
    // Detaches from the mesh when it is still the mesh's extension.
    virtual ~MeshEdged();

    // A new extension over the mesh (the caller's to delete); null for a null mesh. The flags choose variants
    // no caller asks for beyond (false, true, false), which is the only form served.
    static MeshEdged* UpgradeAuto(Mesh* pMesh, bool bOption1, bool bOption2, bool bOption3);

    Mesh* GetMesh() const { return m_pMesh; }
    // The number of distinct edges, and of triangles on the edge between a and b (either order).
    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    int GetEdgeUse(const Vertex* a, const Vertex* b) const;

    // Every listed vertex's normal in the slot (every slot for a negative one) becomes the normalised,
    // area-weighted sum of the normals of the triangles whose corner at the vertex uses that slot. A vertex
    // no such triangle touches keeps its normal.
    void RecalculateNormals(int nSlot);
    // Forgets the triangle positions recorded on the edges (the mask and flag choose variants no caller asks
    // for beyond all ones and false); the edges stay.
    void ClearPositions(DWORD nMask, bool bOption);
    // Ends the extension's work: its records are dropped and it detaches from the mesh (bKeep: it stays
    // attached).
    virtual void Finish(bool bKeep);

private:
    void Build();

    Mesh* m_pMesh;
    std::map<std::pair<const Vertex*, const Vertex*>, std::vector<POSITION>> m_edges;
};

}  // namespace ZQ
