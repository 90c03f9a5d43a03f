#pragma once
// The base of the surface triangulators: it owns the mesh (one reference held, made on first demand by
// GetMesh and refilled by MergeMesh), computes the sampling resolution from the geometry's box, merges the
// meshes drawn for an entity (its own, its children's and its symmetric copies, clipped by its clip planes),
// and makes the drawable result.
//
// Derived classes generate their mesh in MergeMeshPrimary. What it adds to the target must be vertices of the
// target's own (a replica, or vertices made for it): the symmetries turn the vertices they are given.
//
// Topics: SurfaceTriangulator.cpp here; SurfaceTriangulator_merge.cpp (the merge, which asks the manager for the
// children's triangulators) on the manager's floor, mesher/manager/.
//
// Meshes held. AttachMesh and CopyMesh give back a mesh held before; a copy of a triangulator shares the mesh
// with a reference of its own.
#include "generation/Generation.h"

#include "mesher/base/Triangulator.h"

namespace ZQ {

class Entity;
class MaterialBase;
class Mesh;
class MeshingContext;
class RM;
class TriangulationManager;

inline constexpr IID IID_IObjectPosition_WQ = platform::MakeGUID("089378C3-9324-45DB-9589-AB59C5A350C2");

class AFX_EXT_CLASS SurfaceTriangulator : public Triangulator {
    DECLARE_DYNAMIC(SurfaceTriangulator)
public:
    static constexpr int kDefaultSimplPDim = 7;
    // The resolution of a geometry without a box, and of one whose box is smaller than kTinyBox.
    static constexpr double kResolutionNoBox = 1.0;
    static constexpr double kResolutionTiny = 0.5;
    static constexpr double kTinyBox = 1e-10;
    // A swept-section surface ("3DS") samples four times as coarsely.
    static constexpr const char* kType3DS = "3DS";
    static constexpr double kFactor3DS = 4.0;
    static constexpr const char* kTypeStickyLabel = "StickyLabel";

    SurfaceTriangulator();
    explicit SurfaceTriangulator(Geometry* pGeometry);
    SurfaceTriangulator(const SurfaceTriangulator& other);
    // Releases the mesh.
    ~SurfaceTriangulator() override;

    // The simplices per dimension only.
    void Copy(SurfaceTriangulator* pOther);

    // Unless keep-mesh is set and bForce is false, the mesh is released.
    void Clear(bool bForce) override;
    // Holds the mesh with a reference of its own.
    void AttachMesh(Mesh* pMesh);
    // The mesh; with bCreate and none, a new empty one is made and kept.
    Mesh* GetMesh2(bool bCreate);
    Mesh* GetHeldMesh() const { return m_pMesh; }
    // When the object is a SurfaceTriangulator: its mesh shared (bShare) or cloned; a new empty mesh when it
    // has none. Other objects: nothing.
    void CopyMesh(CObject* pSource, bool bShare);

    // The entity's mesh when its geometry is a mesh geometry, else null.
    static Mesh* GetMesh(Entity* pEntity);
    // Moves the entity's mesh geometry's mesh to global coordinates or back to the entity's local ones.
    static void ToGlobalMesh(Entity* pEntity, bool bGlobal);

    // By the parameter: 0 the mesh's count; 17 the mesh's sampling distance; 37 the dimension 2; 40 the mesh's
    // points (unless the context's flag says no mesh), then the geometry's when the further flag is set; the
    // rest, and 17 without a mesh, the geometry's.
    void GetContext(ObjectContext& ctx);
    // IObjectPosition_WQ through the geometry-extension module with this triangulator and its mesh; the rest as
    // Triangulator::QueryInterface.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // As QueryInterface, but every failure but a missing out-argument is E_NOINTERFACE with a null answer: the
    // answer of the kinds whose callers test for that code alone.
    HRESULT QueryInterfaceOrNone(REFIID riid, void** ppvObject);

    int GetSimplPDim() const { return m_nSimplPDim; }
    // False when n is the current value.
    bool SetResolution(int n);
    // The largest dimension of the geometry's box (x 4 for "3DS") divided by the simplices per dimension (at
    // least 1); 0 without a geometry, 1 for an empty box, 0.5 for a box below kTinyBox.
    double GetResolution() const;
    void GetMeshingContext(MeshingContext& ctx) const;
    void AttachMaterial(MaterialBase* pMaterial) { m_pMaterial = pMaterial; }
    MaterialBase* GetMaterial() const { return m_pMaterial; }

    // Collects into target what is drawn for the record's entity (see the source for the steps).
    void MergeMesh(Mesh& target, RM& rm, TriangulationManager* pManager);
    // A new SurfaceTriangulation with one patch holding a buffer copy of the mesh; null without a mesh.
    Triangulation* CreateTriangulation(Entity* pEntity) override;
    // Tells the mesh (when there is one) of the edit, with a copy of the context's plain values.
    void OnModified(MoMC* pContext) override;

    virtual void UpdateMesh() {}
    virtual Entity* CreateParaMetricWires(Frame&) { return nullptr; }
    virtual void GenerateMesh() {}
    // "StickyLabel": the geometry's own mesh. Otherwise the held mesh, made empty when there is none and
    // filled by MergeMesh() while it has no triangles and the geometry is not empty.
    virtual Mesh* GetMesh();
    virtual void MergeMeshPrimary(Mesh&, RM&) {}
    // Empties the mesh and refills it with MergeMeshPrimary.
    virtual void MergeMesh();

protected:
    Mesh* m_pMesh = nullptr;
    MaterialBase* m_pMaterial = nullptr;
    int m_nSimplPDim = kDefaultSimplPDim;
};

}  // namespace ZQ
