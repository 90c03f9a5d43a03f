/*
 * Keeps the mesh of a geometry, builds it on demand and hands it out as a shared mesh, a
 * triangulation or answers to context queries. GetMesh is the central path: it creates an empty
 * mesh through GetMesh2, and MergeMesh then empties it and has MergeMeshPrimary fill it. The mesh
 * is reference counted, and the triangulator owns one reference for as long as m_pMesh is set. The
 * resolution setting travels to the meshing code through GetMeshingContext, scaled by the size of
 * the geometry's box.
 */
#include "generation/Generation.h"

#include "mesher/base/SurfaceTriangulator.h"

#include <algorithm>

#include "mesher/base/MeshingContext.h"
#include "mesher/base/Triangulation.h"
#include "platform/win/HResult.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/MeshModsContext.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SurfaceTriangulator, Triangulator)

SurfaceTriangulator::SurfaceTriangulator() = default;

SurfaceTriangulator::SurfaceTriangulator(Geometry* pGeometry) : Triangulator(pGeometry) {}

// The copy shares the mesh with the other triangulator and takes its own reference, which its
// destructor gives back.
SurfaceTriangulator::SurfaceTriangulator(const SurfaceTriangulator& other)
    : Triangulator(other), m_pMesh(other.m_pMesh), m_pMaterial(other.m_pMaterial), m_nSimplPDim(other.m_nSimplPDim)
{
    if (m_pMesh)
        m_pMesh->AddRef();
}

SurfaceTriangulator::~SurfaceTriangulator()
{
    if (m_pMesh)
        m_pMesh->Release();
}

// Takes over the resolution setting alone; the mesh stays as it is, and null changes nothing.
void SurfaceTriangulator::Copy(SurfaceTriangulator* pOther)
{
    if (pOther)
        m_nSimplPDim = pOther->m_nSimplPDim;
}

// With m_bKeepMesh set, the mesh goes only when bForce is true. Afterwards GetMesh builds a new
// one.
void SurfaceTriangulator::Clear(bool bForce)
{
    if (m_bKeepMesh && !bForce)
        return;
    if (Mesh* pMesh = m_pMesh) {
        // Cleared before the release, so that code run by the release can't reach the mesh through
        // this member.
        m_pMesh = nullptr;
        pMesh->Release();
    }
}

void SurfaceTriangulator::AttachMesh(Mesh* pMesh)
{
    // The new reference comes before the old one is released: attaching the mesh already held
    // would otherwise risk destroying it.
    if (pMesh)
        pMesh->AddRef();
    Mesh* pOld = m_pMesh;
    m_pMesh = pMesh;
    if (pOld)
        pOld->Release();
}

// Creates an empty mesh at most and never fills it. The pointer returned carries no reference for
// the caller.
Mesh* SurfaceTriangulator::GetMesh2(bool bCreate)
{
    if (!m_pMesh && bCreate)
        m_pMesh = new Mesh(1);
    return m_pMesh;
}

void SurfaceTriangulator::CopyMesh(CObject* pSource, bool bShare)
{
    auto* pOther = dynamic_cast<SurfaceTriangulator*>(pSource);
    if (!pOther)
        return;
    // GetMesh rather than the member, so a source not yet meshed is built first.
    Mesh* pMesh = pOther->GetMesh();
    Mesh* pNew = nullptr;
    if (pMesh && bShare) {
        pNew = pMesh;
        pNew->AddRef();
    } else if (pMesh) {
        pNew = pMesh->Clone(false, false, false, nullptr);
    } else {
        // A source without a mesh still leaves this triangulator with an empty one, not with null.
        pNew = new Mesh(1);
    }
    Mesh* pOld = m_pMesh;
    m_pMesh = pNew;
    if (pOld)
        pOld->Release();
}

// Null for a null entity, for a geometry that isn't a MeshGeometry, and for one whose mesh doesn't
// exist yet, as none is created here.
Mesh* SurfaceTriangulator::GetMesh(Entity* pEntity)
{
    auto* pGeometry = pEntity ? dynamic_cast<MeshGeometry*>(pEntity->GetGeometry()) : nullptr;
    return pGeometry ? pGeometry->GetMesh2(false) : nullptr;
}

void SurfaceTriangulator::ToGlobalMesh(Entity* pEntity, bool bGlobal)
{
    Mesh* pMesh = GetMesh(pEntity);
    if (!pMesh)
        return;
    if (bGlobal)
        pMesh->ToGlobal(pEntity->GetFrame());
    else
        pMesh->ToLocal(pEntity->GetFrame());
}

void SurfaceTriangulator::GetContext(ObjectContext& ctx)
{
    switch (ctx.GetParam()) {
    case ObjectContext::eParamCount:
        // Without a mesh the query returns unanswered and doesn't reach the base class.
        if (m_pMesh)
            m_pMesh->GetContext(ctx);
        return;
    case ObjectContext::eParamSampler:
        if (m_pMesh) {
            ctx.SetValue(m_pMesh->CalcSampler(false, false));
            ctx.SetAnswered();
            return;
        }
        break;
    case ObjectContext::eParamDimension:
        ctx.SetValue(2.0);
        ctx.SetAnswered();
        return;
    case ObjectContext::eParamPointsNormals:
        // The flag skips the mesh's part; the further flag adds the base class's part, but without
        // a mesh that is reached only when the first flag is set.
        if (!ctx.GetFlag()) {
            if (!m_pMesh)
                return;
            m_pMesh->GetContext(ctx);
        }
        if (ctx.GetFurtherFlag())
            Triangulator::GetContext(ctx);
        return;
    default:
        break;
    }
    Triangulator::GetContext(ctx);
}

HRESULT SurfaceTriangulator::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IObjectPosition_WQ) {
        *ppvObject = nullptr;
        QC qc(&DMID_GEOMEX, &IID_IObjectPosition_WQ);
        qc.m_pObject = this;
        qc.m_pObject2 = m_pMesh;
        const HRESULT hr = dynaModuleGeom.GetInterface(qc);
        if (FAILED(hr))
            return hr;
        // A success code without an interface is turned into a failure, so S_OK implies a non-null
        // pointer.
        if (!qc.m_pInterface)
            return E_UNEXPECTED;
        *ppvObject = qc.m_pInterface;
        return S_OK;
    }
    return Triangulator::QueryInterface(riid, ppvObject);
}

HRESULT SurfaceTriangulator::QueryInterfaceOrNone(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The qualified call bypasses overrides in derived classes. Any failure code becomes
    // E_NOINTERFACE with a null output.
    const HRESULT hr = SurfaceTriangulator::QueryInterface(riid, ppvObject);
    if (FAILED(hr)) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    return hr;
}

// True when the value changed. The mesh isn't rebuilt here, and GetMesh keeps one that has
// simplices, so a caller wanting the new resolution has to clear it.
bool SurfaceTriangulator::SetResolution(int n)
{
    if (n == m_nSimplPDim)
        return false;
    m_nSimplPDim = n;
    return true;
}

double SurfaceTriangulator::GetResolution() const
{
    if (!m_pGeometry)
        return 0.0;
    Box box;
    m_pGeometry->GetDims(box);
    if (box.IsEmpty())
        return kResolutionNoBox;
    const double dMax = box.GetMaxDimension();
    if (dMax < kTinyBox)
        return kResolutionTiny;
    const double dFactor = m_pGeometry->GetGeometryType() == kType3DS ? kFactor3DS : 1.0;
    // A largest dimension of 50 with m_nSimplPDim 20 and factor 1 gives 2.5; a setting of 0 or
    // below counts as 1 and gives 50.
    return dMax * dFactor / std::max(1, m_nSimplPDim);
}

void SurfaceTriangulator::GetMeshingContext(MeshingContext& ctx) const
{
    ctx.m_nSimplPDim = m_nSimplPDim;
    ctx.m_dResolution = GetResolution();
}

Mesh* SurfaceTriangulator::GetMesh()
{
    // For this type the geometry's own mesh is shared instead of merged, and the result may be
    // null.
    if (m_pGeometry && m_pGeometry->GetGeometryType() == kTypeStickyLabel) {
        if (!m_pMesh) {
            auto* pGeometry = dynamic_cast<MeshGeometry*>(m_pGeometry);
            m_pMesh = pGeometry ? pGeometry->GetMesh() : nullptr;
            if (m_pMesh)
                m_pMesh->AddRef();
        }
        return m_pMesh;
    }
    GetMesh2(true);
    // A mesh without simplices counts as not built, so a geometry that yields none is merged again
    // at each call.
    if (!m_pMesh->HasSimplices() && m_pGeometry && !m_pGeometry->IsEmpty())
        MergeMesh();
    return m_pMesh;
}

void SurfaceTriangulator::MergeMesh()
{
    if (!m_pMesh)
        return;
    m_pMesh->RemoveAll(true, true);
    RM rm;
    MergeMeshPrimary(*m_pMesh, rm);
}

// The new triangulation passes to the caller; null when no mesh can be had.
Triangulation* SurfaceTriangulator::CreateTriangulation(Entity* pEntity)
{
    if (!m_pMesh)
        GetMesh();
    if (!m_pMesh)
        return nullptr;
    auto* pResult = new SurfaceTriangulation;
    pResult->SetAppearance(pEntity ? pEntity->GetMaterial(true) : nullptr);
    pResult->SetPerVertexColors(m_pMesh->IsColorFlag() && m_pMesh->GetVertexFormat().IsColor());
    auto* pPatch = new PatchTriangulation;
    if (MaterialBase* pMaterial = pEntity ? pEntity->GetMaterial(false) : nullptr)
        pPatch->SetTexture(pMaterial->GetTexture(false));
    const Plane mirror(0.0, 0.0, 1.0);
    // For left-handed axes the patch is mirrored along z, the direction of the plane's normal; the
    // mesh itself is not the target of the copy.
    pPatch->CopyMesh(m_pMesh, m_bLeftHandAxes ? &mirror : nullptr);
    pResult->AddPatch(pPatch);
    return pResult;
}

void SurfaceTriangulator::OnModified(MoMC* pContext)
{
    if (!m_pMesh)
        return;
    MeshModsContext mods;
    if (pContext)
        pContext->CopyTo(mods);
    m_pMesh->OnModified(pContext ? &mods : nullptr);
}

}  // namespace ZQ
