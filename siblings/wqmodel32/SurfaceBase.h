#pragma once
// The surface base of a patch boundary representation: a typed list of patches (owned) and the mesh the
// triangulator attached to it (not owned). It answers the interfaces ISurface and IDraw for the representation.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "platform/com/Guid.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class Entity;
class Frame;
class Mesh;
class Patch;

// The type library's surface and drawing interfaces, which the surface base answers.
inline constexpr IID IID_ISurface = platform::MakeGUID("0144931C-E781-4F88-8578-CFFBB13111B9");
inline constexpr IID IID_IDraw = platform::MakeGUID("FE0F1E9B-73DA-4AC5-9A6D-758BEE9A5B94");

using PatchList = CTypedPtrList<CObList, Patch*>;

class AFX_EXT_CLASS SurfaceBase : public CObject {
    DECLARE_DYNAMIC(SurfaceBase)
public:
    SurfaceBase() = default;
    SurfaceBase(const SurfaceBase&) = delete;
    SurfaceBase& operator=(const SurfaceBase&) = delete;
    // Deletes the patches.
    ~SurfaceBase() override;

    PatchList& GetPatches() { return m_patches; }
    const PatchList& GetPatches() const { return m_patches; }
    int GetPatchCount() const { return static_cast<int>(m_patches.GetCount()); }
    // Appends the patch (taken over).
    void AddPatch(Patch* pPatch);
    // Deletes every patch.
    void ClearAll();

    // The mesh the representation is drawn from (not owned; null detaches).
    void AttachMesh(Mesh* pMesh) { m_pMesh = pMesh; }
    Mesh* GetMesh() const { return m_pMesh; }
    // Forgets the extra layer of per-vertex data it keeps over the attached mesh (counted for the tests).
    void ClearExLayer() { ++m_nExLayerClears; }
    int GetExLayerClearCount() const { return m_nExLayerClears; }
    // Recalculates the attached mesh's normals from its triangles (every slot).
    void UpdateNormals();
    // A new entity of type "SegmentStrip" (the caller's) whose polylines are the outline edges of the patches'
    // meshes (the edges of one triangle each).
    Entity* CreateParaMetricWires(Frame& frame);

    // ISurface and IDraw: S_OK with the surface base itself (its lifetime is the representation's); anything
    // else E_NOINTERFACE with a null pointer; DISP_E_PARAMNOTOPTIONAL for a null out-pointer.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

private:
    PatchList m_patches;
    Mesh* m_pMesh = nullptr;
    int m_nExLayerClears = 0;
};

}  // namespace ZQ
