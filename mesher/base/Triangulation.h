#pragma once
// The drawable results of a triangulator, owned by whoever asked for them:
// - Triangulation: the base, with the entity's display attributes (its material for surfaces, its Appearance
//   for curves and points; not owned) and the dimension of what it holds.
// - LinkedTriangulation: a highlight mark.
// - SurfaceTriangulation: the patches of a surface (owned).
// - PatchTriangulation: one drawable buffer copy of a mesh, its texture (not owned) and an object set that
//   travels with the patch for its drawers.
// A patch copies by value (its buffer with it); a SurfaceTriangulation is not copied: its patches have one owner.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/CObject.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/OW.h"
#include "siblings/wqmeshlib32/MeshBufferedFlat.h"

namespace ZQ {

class Mesh;
class Plane;
class TextureBase;

class AFX_EXT_CLASS Triangulation : public ModifiableBasic {
public:
    enum EDim : int {
        eDimPoints = 0,
        eDimCurves = 1,
        eDimSurfaces = 2,
    };

    explicit Triangulation(EDim eDim = eDimSurfaces) : m_eDim(eDim) {}
    Triangulation(const Triangulation&) = delete;
    Triangulation& operator=(const Triangulation&) = delete;
    ~Triangulation() override = default;

    EDim GetDim() const { return m_eDim; }
    CObject* GetAppearance() const { return m_pAppearance; }
    void SetAppearance(CObject* pAppearance) { m_pAppearance = pAppearance; }

protected:
    CObject* m_pAppearance = nullptr;
    EDim m_eDim;
};

class AFX_EXT_CLASS LinkedTriangulation {
public:
    LinkedTriangulation() = default;
    virtual ~LinkedTriangulation() = default;

    void SetHighLighted(bool b) { m_bHighLighted = b; }
    bool IsHighLighted() const { return m_bHighLighted; }

private:
    bool m_bHighLighted = false;
};

class AFX_EXT_CLASS PatchTriangulation : public LinkedTriangulation {
public:
    PatchTriangulation() = default;
    PatchTriangulation(const PatchTriangulation&) = default;
    PatchTriangulation& operator=(const PatchTriangulation&) = default;

    void Clear() { m_buffer.Clear(); }
    // The buffer becomes a copy of the mesh, with texture coordinates when there is a texture, mirrored in the
    // plane when one is given (MeshBufferedFlat::Copy).
    void CopyMesh(const Mesh* pMesh, const Plane* pPlane);

    MeshBufferedFlat& GetBuffer() { return m_buffer; }
    const MeshBufferedFlat& GetBuffer() const { return m_buffer; }
    TextureBase* GetTexture() const { return m_pTexture; }
    void SetTexture(TextureBase* pTexture) { m_pTexture = pTexture; }
    OWS& GetObjects() { return m_objects; }
    const OWS& GetObjects() const { return m_objects; }

private:
    MeshBufferedFlat m_buffer;
    TextureBase* m_pTexture = nullptr;
    OWS m_objects;
};

class AFX_EXT_CLASS SurfaceTriangulation : public Triangulation {
public:
    SurfaceTriangulation() : Triangulation(eDimSurfaces) {}
    ~SurfaceTriangulation() override;

    // Deletes every patch.
    void Clear();
    // Takes over the patch.
    void AddPatch(PatchTriangulation* pPatch) { m_patches.push_back(pPatch); }
    const std::vector<PatchTriangulation*>& GetPatches() const { return m_patches; }
    bool IsPerVertexColors() const { return m_bPerVertexColors; }
    void SetPerVertexColors(bool b) { m_bPerVertexColors = b; }

private:
    std::vector<PatchTriangulation*> m_patches;
    bool m_bPerVertexColors = false;
};

}  // namespace ZQ
