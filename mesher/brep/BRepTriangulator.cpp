/*
 * Merges the patches of a surface base into one mesh and makes a drawable result with one buffer
 * per patch. The first Update only initialises; later calls run GenerateMesh, which shares its
 * mesh with the surface base and refills it only while it holds no simplices. Since both sides
 * keep the pointer, the destructor and DropMesh detach it before it is released.
 * CreateTriangulation reads the meshes of the patches rather than the merged one.
 */
#include "generation/Generation.h"

#include "mesher/brep/BRepTriangulator.h"

#include <memory>

#include "mesher/base/Triangulation.h"
#include "mesher/revolve/SORTriangulator.h"
#include "platform/afx/CException.h"
#include "platform/win/HResult.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/MeshEdged.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/SurfaceBase.h"
#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(BRepTriangulator, SurfaceTriangulator)

namespace {
// The mask that empties a mesh for a new generation: triangles, vertices and the vertex arrays it cleans up.
constexpr DWORD kClearForGeneration = Mesh::eClearVertices | Mesh::eClearCleanup;
}  // namespace

// Runs before the base destructor releases the mesh; a surface base that holds a different mesh by
// now is left alone.
BRepTriangulator::~BRepTriangulator()
{
    // The surface base must not keep a mesh that dies with this triangulator.
    if (m_pMesh)
        if (BRepGeometry* pBRep = BR(); pBRep && pBRep->SB().GetMesh() == m_pMesh)
            pBRep->SB().AttachMesh(nullptr);
}

BRepGeometry* BRepTriangulator::BR() const { return dynamic_cast<BRepGeometry*>(m_pGeometry); }

// Dereferences BR() without a test, so callers check BR() first.
SurfaceBase& BRepTriangulator::SB() const { return BR()->SB(); }

HRESULT BRepTriangulator::QueryInterface(REFIID riid, void** ppvObject)
{
    // With a patch representation the surface base's answer is final: its failure does not fall
    // back to the base class.
    if ((riid == IID_ISurface || riid == IID_IDraw) && BR())
        return SB().QueryInterface(riid, ppvObject);
    return SurfaceTriangulator::QueryInterface(riid, ppvObject);
}

bool BRepTriangulator::Init(bool)
{
    m_bInitialized = true;
    return true;
}

void BRepTriangulator::InitEx()
{
    if (!m_bInitExDone)
        Init(false);
    m_bInitExDone = true;
}

bool BRepTriangulator::Update()
{
    // A first call returns true with no mesh generated; the second one generates. After Reset the
    // next call again only initialises.
    if (!m_bInitExDone) {
        InitEx();
        return true;
    }
    try {
        GenerateMesh();
        return true;
    } catch (CException* e) {
        // MFC exceptions are thrown by pointer and must be deleted by whoever catches them; both
        // handlers then fall through to DropMesh.
        e->Delete();
    } catch (...) {
    }
    DropMesh();
    return false;
}

void BRepTriangulator::DropMesh()
{
    if (!m_pMesh)
        return;
    if (BRepGeometry* pBRep = BR()) {
        pBRep->SB().ClearExLayer();
        pBRep->SB().AttachMesh(nullptr);
    }
    m_pMesh->RemoveAll(true, true);
    m_pMesh->Release();
    // Nulled so that the destructor does not release it again and the next GenerateMesh makes a
    // new mesh.
    m_pMesh = nullptr;
}

void BRepTriangulator::GenerateMesh()
{
    // A mesh with simplices counts as finished, even after the geometry was edited; it must be
    // emptied or dropped before patches are merged again.
    if (m_pMesh && m_pMesh->HasSimplices())
        return;
    BRepGeometry* pBRep = BR();
    if (!pBRep)
        return;
    SurfaceBase& sb = pBRep->SB();
    if (m_pMesh)
        m_pMesh->RemoveAll(true, false);
    else
        m_pMesh = new Mesh(1);
    // Attached before the patches merge, so if one throws, the surface base already holds the
    // partly filled mesh; DropMesh undoes that for Update.
    sb.AttachMesh(m_pMesh);
    sb.ClearExLayer();
    m_pMesh->Clear(kClearForGeneration);
    bool bEdged = false;
    for (POSITION pos = sb.GetPatches().GetHeadPosition(); pos;) {
        Patch* pPatch = sb.GetPatches().GetNext(pos);
        pPatch->MergeMeshTo(m_pMesh);
        if (!bEdged && pPatch->IsKindOf(RUNTIME_CLASS(FlatPatch)))
            bEdged = true;
    }
    if (bEdged) {
        // Flat patches bring no normals that agree across their edges: one edged pass recalculates them.
        std::unique_ptr<MeshEdged> pEdged(MeshEdged::UpgradeAuto(m_pMesh, false, true, false));
        if (pEdged) {
            pEdged->RecalculateNormals(0);
            pEdged->Finish(false);
        }
    }
}

void BRepTriangulator::MergeMeshPrimary(Mesh&, RM&) { GenerateMesh(); }

Entity* BRepTriangulator::CreateParaMetricWires(Frame& frame)
{
    if (!BR())
        return nullptr;
    Entity* pEntity = SB().CreateParaMetricWires(frame);
    if (pEntity)
        pEntity->GetFrame().Copy(frame);
    return pEntity;
}

Triangulation* BRepTriangulator::CreateTriangulation(Entity* pEntity)
{
    auto* pResult = new SurfaceTriangulation;
    pResult->SetAppearance(pEntity ? pEntity->GetMaterial(false) : nullptr);
    if (!BR())
        return pResult;
    const Plane mirror(0.0, 0.0, 1.0);
    for (POSITION pos = SB().GetPatches().GetHeadPosition(); pos;) {
        Patch* pPatch = SB().GetPatches().GetNext(pos);
        auto* pPatchResult = new PatchTriangulation;
        // Must precede CopyMesh, which copies texture coordinates only if the patch already has
        // its texture.
        pPatchResult->SetTexture(pPatch->GetTexture());
        pPatchResult->CopyMesh(pPatch->GetMesh(), m_bLeftHandAxes ? &mirror : nullptr);
        pResult->AddPatch(pPatchResult);
    }
    return pResult;
}

void BRepTriangulator::GetContext(ObjectContext& ctx)
{
    if (ctx.GetParam() == ObjectContext::eParamPatchwise) {
        ctx.SetValue(1.0);
        ctx.SetAnswered();
        return;
    }
    SurfaceTriangulator::GetContext(ctx);
}

void BRepTriangulator::UpdateNormals()
{
    if (BR())
        SB().UpdateNormals();
}

void BRepTriangulator::Normalize()
{
    if (!m_pMesh || !BR())
        return;
    // The edged positions are forgotten while the simplices still exist, before RemoveAll takes
    // them away.
    if (MeshEdged* pEdged = m_pMesh->GetEx())
        pEdged->ClearPositions(0xFFFFFFFF, false);
    m_pMesh->RemoveAll(false, false);
    for (POSITION pos = SB().GetPatches().GetHeadPosition(); pos;)
        SB().GetPatches().GetNext(pos)->MergeMeshTo(m_pMesh);
}

void BRepTriangulator::CopySOR(SORTriangulator* pSOR)
{
    if (!pSOR || !BR())
        return;
    SurfaceBase& sb = SB();
    // Cleared before the source is examined, so an empty or unsuitable surface leaves no patches
    // behind.
    sb.ClearAll();
    auto* pSurface = dynamic_cast<SurfaceGeometry*>(pSOR->GetGeometry());
    if (!pSurface || pSurface->IsEmpty())
        return;
    // The cap positions belong to the revolved triangulator's own mesh, so that mesh is the one cut.
    Mesh* pMesh = pSOR->GetMesh();
    if (!pMesh || !pMesh->HasSimplices())
        return;
    const SimplexList& simplices = pMesh->GetSimplexList();
    POSITION from = simplices.GetHeadPosition();
    // Each patch takes the simplices from the current start through its cap position. With 12
    // simplices, both ends covered and caps ending at the 9th and 12th, the patches get 1 to 9 and
    // 10 to 12.
    for (int i = 0; i < 2 && from; ++i) {
        // Skipping an end leaves the start where it was: if only the second is covered, its patch
        // takes 1 to 12.
        if (!pSurface->GetCoverEdgeFlag(i))
            continue;
        POSITION to = pSOR->GetCapPosition(i);
        if (!to)
            continue;
        auto* pPatch = new MeshPatch(true);
        pPatch->GetMesh()->Copy2(*pMesh, false, from, to);
        sb.AddPatch(pPatch);
        from = to;
        // GetNext moves the start past the simplex just copied; after the last one it is null,
        // which ends the loop.
        simplices.GetNext(from);
    }
}

}  // namespace ZQ
