#pragma once
// The triangulator of a patch boundary representation ("WQBRep"): every patch of the geometry's surface base
// merges its own triangles into one mesh, which stays attached to the surface base while the triangulator keeps
// it; the drawable result is made patch by patch. It can also take over the mesh of a surface of revolution,
// cut at the ends of its caps (CopySOR).
//
// Failures. Only Update guards the generation: a failure leaves no mesh behind (detached, emptied, released)
// and is answered false. Every other operation lets the failures of the patches and the mesh library pass.
#include "generation/Generation.h"

#include "mesher/base/SurfaceTriangulator.h"

namespace ZQ {

class BRepGeometry;
class SORTriangulator;
class SurfaceBase;

class AFX_EXT_CLASS BRepTriangulator : public SurfaceTriangulator {
    DECLARE_DYNAMIC(BRepTriangulator)
public:
    BRepTriangulator() = default;
    explicit BRepTriangulator(Geometry* pGeometry) : SurfaceTriangulator(pGeometry) {}
    BRepTriangulator(const BRepTriangulator& other) = default;
    ~BRepTriangulator() override;

    // The geometry as a patch representation; null for another geometry. SB() needs one.
    BRepGeometry* BR() const;
    SurfaceBase& SB() const;

    // ISurface and IDraw: the surface base's answer; the rest the surface triangulator's.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // Marks the triangulator initialised; true.
    bool Init(bool bForce) override;
    // Init(false) unless done; then marked done.
    void InitEx() override;
    // Before InitEx: InitEx, true. Then the generation, guarded: true when it succeeded; after a failure the
    // mesh is detached from the surface base, emptied and released, and the answer is false.
    bool Update() override;
    // Nothing while the mesh has triangles; otherwise every patch, in list order, merges itself into the mesh
    // (made and attached to the surface base when missing), an edged pass recalculating the normals once
    // when any patch is flat.
    void GenerateMesh() override;
    // GenerateMesh of the own mesh; the arguments are not used.
    void MergeMeshPrimary(Mesh& target, RM& rm) override;
    // The surface base's wires entity in the frame (the caller's).
    Entity* CreateParaMetricWires(Frame& frame) override;
    // One patch result per patch of the surface base, each with its patch's texture; none without patches.
    Triangulation* CreateTriangulation(Entity* pEntity) override;

    // Parameter 38 (drawn patch by patch): 1; the rest as the surface triangulator's.
    void GetContext(ObjectContext& ctx);
    void UpdateNormals();
    // The mesh emptied (its edged positions forgotten) and refilled by the patches; nothing without a mesh.
    void Normalize();
    // The surface base becomes one mesh patch per covered end of the revolved surface, cut from the revolved
    // mesh at the last triangle of each cap (the side's triangles go with the first covered end). Nothing for
    // null; no patch when the surface is empty, has no mesh or no triangles.
    void CopySOR(SORTriangulator* pSOR);

private:
    // The mesh detached from the surface base, emptied and released.
    void DropMesh();
};

}  // namespace ZQ
