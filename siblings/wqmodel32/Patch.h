#pragma once
// The patches of a patch boundary representation (SurfaceBase): each merges its own triangles into a mesh.
// A MeshPatch holds a mesh of its own; a FlatPatch is a planar polygon (a loop in the xy plane of its frame)
// that it triangulates with the mesh library's 2D front on first use.
//
// A patch holds one reference on its texture.
#include "generation/Generation.h"

#include <utility>
#include <vector>

#include "platform/afx/CObject.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

class TextureBase;

class AFX_EXT_CLASS Patch : public CObject {
    DECLARE_DYNAMIC(Patch)
public:
    Patch() = default;
    Patch(const Patch&) = delete;
    Patch& operator=(const Patch&) = delete;
    ~Patch() override;

    // Lists the patch's triangles (and their vertices) in the mesh; nothing for null.
    virtual void MergeMeshTo(Mesh* pMesh) = 0;
    // The patch's own mesh (made on demand by the kinds that build one).
    virtual Mesh* GetMesh() = 0;

    TextureBase* GetTexture() const { return m_pTexture; }
    void SetTexture(TextureBase* pTexture);

private:
    TextureBase* m_pTexture = nullptr;
};

class AFX_EXT_CLASS MeshPatch : public Patch {
    DECLARE_DYNAMIC(MeshPatch)
public:
    // bOwnMesh is the only form the callers make (true): the patch's mesh lives in it.
    explicit MeshPatch(bool bOwnMesh = true);

    void MergeMeshTo(Mesh* pMesh) override;
    Mesh* GetMesh() override { return &m_mesh; }

private:
    Mesh m_mesh;
};

class AFX_EXT_CLASS FlatPatch : public Patch {
    DECLARE_DYNAMIC(FlatPatch)
public:
    // The loop (x, y) in the frame's xy plane, any sense; dStep is the sampling distance of its inner points
    // (0: its loop points only). Its normal is the frame's z axis.
    FlatPatch(const Frame& frame, std::vector<std::pair<double, double>> loop, double dStep);

    // Triangulates on first use (counter-clockwise about the frame's z axis) and merges.
    void MergeMeshTo(Mesh* pMesh) override;
    Mesh* GetMesh() override;
    const Frame& GetFrame() const { return m_frame; }

private:
    Frame m_frame;
    std::vector<std::pair<double, double>> m_loop;
    double m_dStep;
    bool m_bBuilt = false;
    Mesh m_mesh;
};

}  // namespace ZQ
