#include "generation/Generation.h"

#include "mesher/sweep/S3DTriangulator.h"

#include <algorithm>
#include <string>

#include "geometry2d/primitives/Circle2DBase.h"
#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshingContext.h"
#include "mesher/base/PrElemTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(S3DTriangulator, SurfaceTriangulator)

StateBaseScope::StateBaseScope(AxiBase* pAxis) { theState.PushSetBase(pAxis); }

StateBaseScope::~StateBaseScope() { theState.PopState(); }

// --- S3DTriangulatorData ----------------------------------------------------------------------------------------

S3DTriangulatorData::S3DTriangulatorData(S3DGeometry* pGeometry)
{
    if (pGeometry)
        m_matrix.AttachAxiBase(pGeometry->GetAxiBase());
}

S3DTriangulatorData::~S3DTriangulatorData()
{
    m_matrix.ClearAll();
    for (auto& cap : m_pCaps)
        cap.reset();
    m_pMap.reset();
}

void S3DTriangulatorData::ClearAll()
{
    m_matrix.ClearAll();
    for (auto& cap : m_pCaps)
        cap.reset();
}

void S3DTriangulatorData::RemoveAll()
{
    m_matrix.RemoveAllDg();
    for (auto& cap : m_pCaps)
        if (cap && cap->GetCellMesh())
            cap->GetCellMesh()->RemoveAll(true, true);
}

// --- Access -----------------------------------------------------------------------------------------------------

S3DTriangulator::~S3DTriangulator()
{
    // The output mesh lists the edge cells' own points: it forgets them before the cells free them.
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    m_pData.reset();
}

S3DGeometry* S3DTriangulator::GetS3DGeometry() const { return dynamic_cast<S3DGeometry*>(m_pGeometry); }

CellFree* S3DTriangulator::GetCap(int nEdge) const
{
    if (!m_pData || nEdge < 0 || nEdge > 1)
        return nullptr;
    return m_pData->m_pCaps[nEdge].get();
}

S3DTriangulatorData& S3DTriangulator::EnsureData()
{
    if (!m_pData)
        m_pData = std::make_unique<S3DTriangulatorData>(GetS3DGeometry());
    return *m_pData;
}

void S3DTriangulator::FillMeshingContext(MeshingContext& ctx) const
{
    ctx = MeshingContext();
    GetMeshingContext(ctx);
}

void S3DTriangulator::GetMeshingContext(MeshingContext& ctx) const
{
    SurfaceTriangulator::GetMeshingContext(ctx);
    if (!m_pMaterial)
        return;
    ctx.m_nFlag = 0;
    const int e = ctx.GetCurSurface3dsFreeEdge();
    if (e != 0 && e != 1)
        return;
    const TextureBase* own = m_pMaterial->GetTexture(false);
    bool bTextured = own && own->IsEnabled();
    if (!bTextured)
        if (const S3DGeometry* g = GetS3DGeometry())
            if (const TextureBase* tex = m_pMaterial->GetSurfaceTexture(g->GetFreeEdgeTextureSurface(e), false))
                bTextured = tex->IsEnabled();
    ctx.m_nFlag = bTextured ? 1 : 0;
}

bool S3DTriangulator::UpdateLinePoint()
{
    S3DGeometry* g = GetS3DGeometry();
    PrMap* pMap = GetMap();
    PrPointTriangulator* t =
        g && pMap && g->GetLine() ? dynamic_cast<PrPointTriangulator*>(pMap->Find(g->GetLine())) : nullptr;
    if (!t)
        return false;
    t->UpdateLnPoints(-1.0);
    return true;
}

// --- Building ---------------------------------------------------------------------------------------------------

bool S3DTriangulator::InitMin(bool bForce)
{
    if (m_bInitialized && !bForce)
        return true;
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    AxiBase* pAxis = g->GetAxiBase();
    pAxis->Init();
    g->Init(bForce);
    if (bForce)
        pAxis->SetCurPosn((pAxis->GetMin() + pAxis->GetMax()) * 0.5);
    S3DTriangulatorData& data = EnsureData();
    if (g->IsLine()) {
        PrPoint* p = g->GetLine();
        if (!p || !p->Init(bForce))
            return false;
        if (!data.m_pMap)
            data.m_pMap = std::make_unique<PrMap>(g->GetGeometry());
        data.m_pMap->AddPoint(p);
        return true;
    }
    g->GetGeometry()->Init(pAxis, bForce);
    if (!g->IsFreeEdge(0) || !g->IsFreeEdge(1)) {
        g->CoverEdge(0, false);
        g->CoverEdge(1, false);
    }
    if (!data.m_pMap) {
        data.m_pMap = std::make_unique<PrMap>(g->GetGeometry());
        data.m_pMap->Create();
    }
    return true;
}

bool S3DTriangulator::Init(bool bForce)
{
    if (m_bInitialized && !bForce)
        return true;
    EnsureData();
    if (!InitMin(bForce))
        return false;
    S3DGeometry* g = GetS3DGeometry();
    PrMap& map = *m_pData->m_pMap;
    if (g->IsLine()) {
        if (auto* t = dynamic_cast<PrPointTriangulator*>(map.Find(g->GetLine()))) {
            t->CreateLnPoints();
            t->GetStrip().UpdateState();
        }
        m_bInitialized = true;
        return true;
    }
    PrLineStrip& profile = *g->GetGeometry();
    const auto rebuildPoint = [](PrPointTriangulator* t) {
        if (!t)
            return;
        t->CreateLnPoints();
        t->GetStrip().UpdateState();
    };
    if (profile.GetLineCount() == 0) {
        POSITION pos = profile.GetConnectors().GetHeadPosition();
        while (pos)
            rebuildPoint(map.AtPoint(profile.GetConnectors().GetNext(pos)));
    }
    for (int i = 0; i < profile.GetLineCount(); ++i) {
        PrLine* pLine = profile.GetLine(i);
        PrLineTriangulator* t = map.AtLine(pLine);
        pLine->Init();
        rebuildPoint(t->GetEndTriangulator(0));
        rebuildPoint(t->GetEndTriangulator(1));
        t->UpdateLnLines();
        t->SetBuilt(true);
    }
    CreateCells();
    m_bInitialized = true;
    return true;
}

void S3DTriangulator::CreateCells()
{
    S3DTriangulatorData& data = EnsureData();
    S3DGeometry* g = GetS3DGeometry();
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    data.m_matrix.ClearAll();
    for (auto& cap : data.m_pCaps)
        if (cap)
            cap->CellBase::Clear(eValidNeighbours);
    if (!g || !data.m_pMap)
        return;
    // The cell meshes answer interface queries through the triangulator's outer object when it has one; a
    // triangulator that answers no IUnknown (its geometry gives none) still gets its cells.
    IUnknown* pOuter = nullptr;
    if (FAILED(QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pOuter))))
        pOuter = nullptr;
    if (pOuter)
        pOuter->Release();
    PrLineStrip& profile = *g->GetGeometry();
    data.m_matrix.AttachAxiBase(g->GetAxiBase());
    data.m_matrix.Create(profile);
    const int nLinks = g->GetAxiBase()->GetLinkCount();
    for (int j = 0; j < nLinks; ++j)
        for (int i = 0; i < profile.GetLineCount(); ++i) {
            PrLine* pLine = profile.GetLine(i);
            PrLineTriangulator* t = data.m_pMap->AtLine(pLine);
            auto* pCell = new CellQuad();
            if (pOuter)
                pCell->AttachOuterUnknown(pOuter);
            pCell->SetPatch(t->GetPatch(j));
            data.m_matrix.SetCell(j, pLine, pCell);
        }
    data.m_matrix.LinkNeighbourCells();
    data.m_matrix.UpdateStackIds();
}

void S3DTriangulator::CreateTopologicalAttrib()
{
    if (!m_pData)
        return;
    m_pData->m_matrix.CreateTopologicalAttrib();
    S3DGeometry* g = GetS3DGeometry();
    for (int e = 0; e < 2; ++e)
        JoinFreeCell(e, g && g->GetCoverEdgeFlag(e));
}

void S3DTriangulator::InitEx()
{
    if (m_bInitExDone)
        return;
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    if (m_pData) {
        m_pData->m_matrix.ResetEx(eValidNeighbours, 0);
        m_pData->m_matrix.ResetEx(eValidNeighbours, 1);
    }
    if (m_pGeometry)
        m_pGeometry->InitEx();
    GenerateMesh();
    // The whole surface now follows the geometry: what the patches changed so far is no edit to look for.
    if (m_pData)
        m_pData->m_matrix.UpdateModifiedFlags(-1, 0);
    m_bInitExDone = true;
}

void S3DTriangulator::GenerateMesh()
{
    OnSectSizeChanged();
    CreateTopologicalAttrib();
    try {
        if (Mesh* pMesh = GetMesh2(true))
            pMesh->RemoveAll(true, true);
        if (m_pData) {
            m_pData->m_matrix.ResetEx(eValidCells, 0);
            m_pData->m_matrix.ResetEx(eValidCells, 1);
            m_pData->m_matrix.UpdateSingularity();
            m_pData->m_matrix.UpdateDiffAttributes();
        }
        UpdateMetricAttrib();
    } catch (ExceptMeshing* e) {
        // Other causes pass on; the state was restored by the scope that pushed it.
        HandleFoldedException(e);
    }
}

// --- Density, folded surfaces, full refresh ---------------------------------------------------------------------

void S3DTriangulator::UpdateMetricAttrib()
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || !m_pData)
        return;
    {
        const StateBaseScope base(g->GetAxiBase());
        if (g->IsLine()) {
            UpdateLinePoint();
        } else {
            Box box;
            g->GetDims(box);
            const double size = box.IsEmpty() ? 0.0 : box.GetMaxDimension();
            if (!m_bManualGeomResolution) {
                const double k = g->GetGeometry()->GetMaxAbsCurvature();
                if (k < kNoCurvature) {
                    if (k < kStraightCurvature) {
                        m_nSimplPDim = 1;
                    } else if (m_dDeviation > kMinDeviation) {
                        const double chord = Circle2DBase(1.0 / k).ChordDeviationToLength(m_dDeviation);
                        m_nSimplPDim = chord > kMinDeviation ? static_cast<int>(size / chord) + 1 : 1;
                    }
                }
            }
            MeshingContext ctx;
            FillMeshingContext(ctx);
            m_pData->m_matrix.SetEntitySize(size, &ctx);
            g->GetAxiBase()->SetResolution(GetResolution());
            try {
                m_pData->m_matrix.UpdateMetricAttrib(&ctx);
            } catch (ExceptMeshing* e) {
                // One level of recovery: a fold met while recovering passes on. The mark is given back
                // afterwards, so that a later, unrelated fold is recovered as well.
                const int nMark = theState.GetFoldedSurfaceMark();
                if (nMark == kFoldedRecovering)
                    throw;
                theState.SetFoldedSurfaceMark(kFoldedRecovering);
                try {
                    HandleFoldedException(e);
                } catch (...) {
                    theState.SetFoldedSurfaceMark(nMark);
                    throw;
                }
                theState.SetFoldedSurfaceMark(nMark);
            }
        }
    }
    UpdateMappings();
    UpdateFreeCells(kMeshLevel);
    SetUpdatedNow();
}

void S3DTriangulator::Update(int nLevel)
{
    Init(false);
    S3DGeometry* g = GetS3DGeometry();
    if (g && g->IsLine()) {
        if (UpdateLinePoint())
            SetUpdatedNow();
        return;
    }
    if (Mesh* pMesh = GetMesh2(true))
        // Its vertices too: the points of the sides reset below are freed while it waits to be merged again.
        pMesh->RemoveAll(true, true);
    if (m_bInitExDone) {
        MeshingContext ctx;
        FillMeshingContext(ctx);
        {
            const StateBaseScope base(g ? g->GetAxiBase() : nullptr);
            m_pData->m_matrix.UpdateMesh(nLevel, &ctx);
        }
        UpdateMappings();
        UpdateFreeCells(nLevel);
    } else {
        InitEx();
    }
    SetUpdatedNow();
}

void S3DTriangulator::UpdateMesh(int nLevel)
{
    try {
        Update(nLevel);
    } catch (ExceptMeshing* e) {
        HandleFoldedException(e);
    } catch (CException* e) {
        e->Delete();
    }
}

void S3DTriangulator::HandleFoldedException(ExceptMeshing* e)
{
    if (!e)
        return;
    if (e->GetCause() != ExceptMeshing::eCauseFoldedSurface)
        throw e;
    auto* p = static_cast<PrPoint*>(e->GetObject());
    e->Delete();
    UpdateSingularity(p);
}

void S3DTriangulator::UpdateSingularity(PrPoint* pPoint)
{
    if (!pPoint || !m_pData)
        return;
    CellMatrix& matrix = m_pData->m_matrix;
    if (m_pData->m_pMap)
        matrix.UpdateLnPointAttrib(m_pData->m_pMap->AtPoint(pPoint));
    matrix.UpdateModifiedFlags(-1, 0);
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    matrix.ResetEx(eValidCells, 0);
    matrix.ResetEx(eValidCells, 1);
    matrix.UpdateSingularity();
    matrix.UpdateDiffAttributes();
    UpdateMetricAttrib();
}

void S3DTriangulator::UpdateSingularity()
{
    if (m_pData)
        m_pData->m_matrix.UpdateSingularity();
}

void S3DTriangulator::UpdateDiffAttributes()
{
    if (!m_pData)
        return;
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    m_pData->m_matrix.ResetEx(eValidCells, 0);
    m_pData->m_matrix.ResetEx(eValidCells, 1);
    m_pData->m_matrix.UpdateSingularity();
    m_pData->m_matrix.UpdateDiffAttributes();
    UpdateMetricAttrib();
}

void S3DTriangulator::UpdateLnPointAttrib(PrPointTriangulator* t)
{
    if (m_pData)
        m_pData->m_matrix.UpdateLnPointAttrib(t);
}

void S3DTriangulator::UpdateMappings()
{
    if (!m_pData)
        return;
    try {
        m_pData->m_matrix.UpdateMappings();
    } catch (ExceptMeshing* e) {
        HandleFoldedException(e);
    }
}

void S3DTriangulator::OnSectSizeChanged()
{
    if (!m_pGeometry || !m_pData)
        return;
    Box box;
    m_pGeometry->GetDims(box);
    MeshingContext ctx;
    FillMeshingContext(ctx);
    m_pData->m_matrix.SetEntitySize(box.IsEmpty() ? 0.0 : box.GetMaxDimension(), &ctx);
}

double S3DTriangulator::GetCrossPosn() const
{
    const S3DGeometry* g = GetS3DGeometry();
    return g ? g->GetAxiBase()->GetCurPosn() : 0.0;
}

void S3DTriangulator::SetCrossPosn(double d)
{
    if (S3DGeometry* g = GetS3DGeometry())
        g->GetAxiBase()->SetCurPosn(d);
}

void S3DTriangulator::SetCurrent(bool bCurrent)
{
    if (S3DGeometry* g = GetS3DGeometry(); g && !bCurrent)
        g->GetGeometry()->SetSelected(false);
}

void S3DTriangulator::RemoveAll()
{
    if (m_pData)
        m_pData->RemoveAll();
}

void S3DTriangulator::Clear(bool bForce)
{
    // Keeping the mesh keeps its content too: a kept mesh emptied here would show nothing until the next
    // refresh, and the data that could refill it would be gone.
    if (m_bKeepMesh && !bForce)
        return;
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    m_pData.reset();
    m_bInitialized = false;
    m_bInitExDone = false;
    if (!m_bKeepMesh)
        SurfaceTriangulator::Clear(true);
}

// --- End caps ---------------------------------------------------------------------------------------------------

void S3DTriangulator::CreateFreeCell(int nEdge)
{
    S3DGeometry* g = GetS3DGeometry();
    if (nEdge < 0 || nEdge > 1 || !g || !g->GetCoverEdgeFlag(nEdge))
        return;
    S3DTriangulatorData& data = EnsureData();
    if (data.m_pCaps[nEdge])
        return;
    data.m_pCaps[nEdge] = std::make_unique<CellFree>(g->GetGeometry()->GetLineCount(), g);
    data.m_pCaps[nEdge]->SetID(static_cast<unsigned>(nEdge));
}

void S3DTriangulator::CreateFreeCells()
{
    CreateFreeCell(0);
    CreateFreeCell(1);
}

void S3DTriangulator::JoinFreeCell(int nEdge, bool bCover)
{
    S3DGeometry* g = GetS3DGeometry();
    if (nEdge < 0 || nEdge > 1 || !g || g->GetCoverEdgeFlag(nEdge) != bCover)
        return;
    const int s = g->GetEdgeSideCount(nEdge);
    if (s < 3)
        return;
    S3DTriangulatorData& data = EnsureData();
    const int n = g->GetGeometry()->GetLineCount();
    std::unique_ptr<CellFree>& cap = data.m_pCaps[nEdge];
    if (bCover) {
        if (cap) {
            cap->SetCornerCount(s);
        } else {
            cap = std::make_unique<CellFree>(s, g);
            cap->SetID(static_cast<unsigned>(nEdge));
        }
        if (s != n)
            cap->SetSideCount(n + 1);
    }
    if (!m_bInitialized)
        return;
    CellMatrix& matrix = data.m_matrix;
    int k = 0;
    for (int step = 0; step < n && step < matrix.GetRowCount(); ++step) {
        const int line = nEdge == 1 ? step : n - 1 - step;
        CellStrip* row = matrix.GetNatural(line);
        if (row->GetCount() == 0)
            AfxThrowInvalidArgException();
        CellQuad* pCell = row->GetCell(nEdge == 0 ? 0 : row->GetCount() - 1);
        if (!pCell)
            continue;
        Cell1D* e = pCell->GetSideCell(nEdge == 0 ? 0 : 2);
        if (!e)
            continue;
        for (int q = 0; q < e->GetCount(); ++q)
            if (Vertex* v = e->GetVertex(q))
                v->SetRank(bCover ? 2 : 1, false);
        e->SetSingular(bCover);
        if (LnLine* pPatch = pCell->GetPatch())
            pPatch->SetSingularity(bCover ? '0' : '1', nEdge == 0);
        if (bCover) {
            e->JoinCell(cap.get(), true);
            e->AddRef();
            cap->SetSide(k, e, true);
            cap->SetVertex(k, e->GetEnd(1));
            cap->SetCornerNormalIndex(k, -1);
            cap->SetSideNormInd(k, 0);
            cap->SetConvexSide(k, true);
            if (s != n && step == n - 1)
                cap->SetVertex(k + 1, e->GetEnd(0));
        } else if (cap && e->GetAdjointCell(0) && e->GetAdjointCell(1)) {
            // The cap's side gives its reference back and leaves the edge cell to the quad cell alone.
            cap->DetachSide(e);
        }
        ++k;
    }
}

void S3DTriangulator::JoinFreeCells()
{
    S3DGeometry* g = GetS3DGeometry();
    for (int e = 0; e < 2; ++e)
        JoinFreeCell(e, g && g->GetCoverEdgeFlag(e));
}

void S3DTriangulator::UpdateFreeCells(MoMC* pContext)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!pContext || pContext->m_nUpdateLevel != kMeshLevel || !g || !m_pData)
        return;
    MaterialBase* pMaterial = pContext->m_pEntity ? pContext->m_pEntity->GetMaterial(false) : nullptr;
    if (!pMaterial)
        pMaterial = m_pMaterial;
    TextureBase* own = pMaterial ? pMaterial->GetTexture(false) : nullptr;
    MeshingContext ctx;
    FillMeshingContext(ctx);
    const bool bMaterialChange = pContext->m_nKind == MoMC::eKindMaterial;
    const bool bOneCap = bMaterialChange && pContext->m_nElementCode == MoMC::eCodeEndCap && pContext->m_nSubKind == 6;
    bool bFirstRebuild = true;
    for (int e = 0; e < 2; ++e) {
        if (bOneCap && pContext->m_nEdge != e)
            continue;
        CellFree* pCap = GetCap(e);
        if (!g->GetCoverEdgeFlag(e) || !pCap)
            continue;
        try {
            const bool bStale =
                pCap->IsOutOfDate() || !pCap->GetCellMesh() || !pCap->GetCellMesh()->HasSimplices();
            const void* pSurface = g->GetFreeEdgeTextureSurface(e);
            TextureBase* tex = pMaterial ? pMaterial->GetSurfaceTexture(pSurface, false) : nullptr;
            bool bRebuild = bStale;
            if (bMaterialChange) {
                if (!pMaterial)
                    return;
                if (pContext->m_nTextureMode == 4) {
                    if (tex && tex == pContext->m_pTexture)
                        pMaterial->ReleaseSurfaceTexture(pSurface);
                } else if (!tex && own) {
                    if (own->IsEnabled() || !own->IsInitOK()) {
                        if (pContext->m_pView)
                            own->AttachView(pContext->m_pView);
                        bRebuild = true;
                    }
                } else if (tex) {
                    if (tex->IsEnabled() || !tex->IsInitOK()) {
                        if (pContext->m_nSubKind == 8) {
                            if (pContext->m_pView)
                                tex->AttachView(pContext->m_pView);
                            tex->Init();
                        }
                        bRebuild = true;
                    }
                }
                if (pContext->m_nTextureMode == 4)
                    tex = pMaterial->GetSurfaceTexture(pSurface, false);
            }
            if (!bRebuild)
                continue;
            if (bFirstRebuild) {
                bFirstRebuild = false;
                if (!g->GetCoverEdgeFlag(e)) {
                    g->CoverEdge(0, false);
                    g->CoverEdge(1, false);
                    break;
                }
            }
            ctx.m_nFlag = (own && own->IsEnabled()) || (tex && tex->IsEnabled()) ? 1 : 0;
            ctx.SetCurSurface3dsFreeEdge(static_cast<BYTE>(e));
            pCap->UpdateMetricAttrib(&ctx);
        } catch (GeometryException* x) {
            g->CoverEdge(e, false);
            if (auto* m = dynamic_cast<ExceptMeshing*>(x))
                m->SetEndCap(true);
            Entity* pEntity = pContext->m_pEntity;
            if (pEntity && !(pEntity->GetExeption() && x->IsTheSameAs(pEntity->GetExeption())))
                pEntity->SetExeption(x);
            else
                x->Delete();
        }
    }
    for (int i = 0; i < g->GetEdgeCount(); ++i) {
        const bool bVisible = IsVisibleEdge(i);
        if (g->GetCoverEdgeFlag(i)) {
            if (GetCap(i))
                m_pData->m_bCapVisible[i] = bVisible;
            g->SetVisibleEdge(i, bVisible);
        }
    }
}

void S3DTriangulator::UpdateFreeCells(int nLevel)
{
    MoMC mc;
    mc.m_nUpdateLevel = nLevel;
    UpdateFreeCells(&mc);
}

void S3DTriangulator::SetVisibleEdge(int nEdge, bool bVisible)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || nEdge < 0 || nEdge >= g->GetEdgeCount() || !g->GetCoverEdgeFlag(nEdge))
        return;
    if (GetCap(nEdge))
        m_pData->m_bCapVisible[nEdge] = bVisible;
    g->SetVisibleEdge(nEdge, bVisible);
}

bool S3DTriangulator::IsVisibleEdge(int nEdge) const
{
    const S3DGeometry* g = GetS3DGeometry();
    const CellFree* pCap = GetCap(nEdge);
    return g && pCap && g->GetCoverEdgeFlag(nEdge) && m_pData->m_bCapVisible[nEdge];
}

// --- Output and queries -----------------------------------------------------------------------------------------

void S3DTriangulator::MergeMeshPrimary(Mesh& mesh, RM& rm)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || g->IsEmpty())
        return;
    if (!m_pData || (m_pData->m_matrix.GetRowCount() > 0 && !m_pData->m_matrix.GetMesh(0, 0)->HasSimplices()))
        Update(kMeshLevel);
    if (!m_pData)
        Init(false);
    if (!m_pData)
        return;
    CellMatrix& matrix = m_pData->m_matrix;
    const auto merge = [&mesh](Mesh* pMesh) {
        if (pMesh)
            pMesh->MergeTo(mesh);
    };
    if (rm.m_bToGlobal) {
        rm.m_bToGlobal = false;
        Mesh local, replica;
        MergeMeshPrimary(local, rm);
        replica.MergeReplica(&local);
        if (rm.m_pItem)
            replica.ToGlobal(rm.m_pItem->GetFrame());
        replica.MergeTo(mesh);
        local.RemoveAll(true, true);
        replica.RemoveAll(true, true);
        rm.m_bToGlobal = true;
        return;
    }
    for (int r = 0; r < matrix.GetRowCount(); ++r)
        for (int j = 0; j < matrix.GetNatural(r)->GetCount(); ++j)
            merge(matrix.GetMesh(r, j));
    for (int e = 0; e < 2; ++e)
        if (CellFree* pCap = GetCap(e); pCap && g->GetCoverEdgeFlag(e))
            merge(pCap->GetCellMesh());
    mesh.UpdateState(true, true);
}

void S3DTriangulator::DownGradeTo(MeshGeometry& g)
{
    g.Copy(m_pGeometry, true, nullptr);
    Mesh* pMesh = g.GetMesh2(true);
    if (!pMesh || !m_pData)
        return;
    pMesh->ClearLists();
    m_pData->m_matrix.ReplicateMeshTo(pMesh);
    for (int e = 0; e < 2; ++e)
        if (CellFree* pCap = GetCap(e); pCap && GetS3DGeometry()->GetCoverEdgeFlag(e))
            pMesh->MergeReplica(pCap->GetCellMesh());
}

void S3DTriangulator::MergeEdgeMeshTo(unsigned char nEdge, MaterialBase*, Mesh& mesh)
{
    const S3DGeometry* g = GetS3DGeometry();
    if (CellFree* pCap = GetCap(nEdge); pCap && g && g->GetCoverEdgeFlag(nEdge))
        mesh.MergeReplica(pCap->GetCellMesh());
}

Mesh* S3DTriangulator::GetMesh(int nLine, int nLink) const
{
    return m_pData ? m_pData->m_matrix.GetMesh(nLine, nLink) : nullptr;
}

NPair S3DTriangulator::GetCellMatrixSize() const
{
    const S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return {0, 0};
    return {g->GetGeometry()->GetLineCount(), g->GetAxiBase()->GetCount() - 1};
}

Entity* S3DTriangulator::CreateParaMetricWires(Frame& frame)
{
    if (!m_pData)
        return nullptr;
    Entity* pEntity = m_pData->m_matrix.CreateParaMetricWires();
    if (pEntity)
        pEntity->GetFrame() = frame;
    return pEntity;
}

void S3DTriangulator::GetContext(ObjectContext& ctx)
{
    const auto capsCount = [&](int param) {
        for (int e = 0; e < 2; ++e) {
            const CellFree* pCap = GetCap(e);
            const Mesh* pMesh = pCap ? pCap->GetCellMesh() : nullptr;
            if (!pMesh || !GetS3DGeometry()->GetCoverEdgeFlag(e))
                continue;
            if (param == ObjectContext::eParamCount)
                ctx.AddCount(pMesh->GetVertexCount());
            else if (ctx.GetCount() == 0 && pMesh->GetVertexCount() > 0)
                ctx.SetCount(1);
        }
    };
    const int param = ctx.GetParam();
    if (param == ObjectContext::eParamCount) {
        if (ctx.GetFlag() && m_pData) {
            m_pData->m_matrix.GetContext(ctx);
            capsCount(param);
        }
        return;
    }
    if (param == ObjectContext::eParamAnyMesh) {
        if (m_pData)
            m_pData->m_matrix.GetContext(ctx);
        capsCount(param);
        return;
    }
    POSITION tail = nullptr;
    if (param != ObjectContext::eParamPointsNormals) {
        if (m_pGeometry)
            m_pGeometry->GetContext(ctx);
        if (ctx.IsAnswered())
            return;
    } else if (ctx.GetFlag()) {
        return;
    } else {
        tail = ctx.GetResultList().GetTailPosition();
    }
    if (m_pData)
        m_pData->m_matrix.GetContext(ctx);
    if (!ctx.IsAnswered() && param != ObjectContext::eParamPatchCount)
        capsCount(param == ObjectContext::eParamCount ? param : ObjectContext::eParamAnyMesh);
    if (param != ObjectContext::eParamPointsNormals || !m_pGeometry)
        return;
    // The geometry post-processes the records the cells appended, from the first of them on.
    CPtrList& list = ctx.GetResultList();
    POSITION first = tail;
    if (first)
        list.GetNext(first);
    else
        first = list.GetHeadPosition();
    QC qc(&DMID_GEOM);
    qc.m_nCommand = kQcPointsNormals;
    qc.m_nType = kQcPointsNormalsType;
    qc.m_nType2 = kQcPointsNormalsType2;
    qc.m_pObject = &list;
    qc.m_pObject2 = first ? list.GetAt(first) : nullptr;
    m_pGeometry->Execute(qc);
}

bool S3DTriangulator::Is(const char* pszWhat, Dictionary* pDictionary)
{
    if (std::string(pszWhat ? pszWhat : "") != kIsPresentableWithSingleMesh)
        return m_pGeometry && m_pGeometry->Is(pszWhat, pDictionary);
    const S3DGeometry* g = GetS3DGeometry();
    if (!g || g->GetGeometry()->IsConnector())
        return false;
    ObjectContext ctx(ObjectContext::eParamSingleMesh, false);
    GetContext(ctx);
    return ctx.GetCount() == 0;
}

bool S3DTriangulator::Execute(QC& qc)
{
    if (qc.m_nCommand == CellQuad::kCmdEmptyMesh)
        return m_pData ? m_pData->m_matrix.Execute(qc) : true;
    return m_pGeometry && m_pGeometry->Execute(qc);
}

Cell* S3DTriangulator::GetNeighbourCell(Cell* pCell, int nSide, int* pNeighbourSide) const
{
    if (!pCell || !m_pData)
        return nullptr;
    const S3DGeometry* g = GetS3DGeometry();
    const CellMatrix& matrix = m_pData->m_matrix;
    const int n = matrix.GetRowCount();
    const int nLinks = g ? g->GetAxiBase()->GetLinkCount() : 0;
    if (auto* q = dynamic_cast<CellQuad*>(pCell)) {
        if (nSide == 0 && q->IsFirstStation()) {
            if (!g->GetCoverEdgeFlag(0))
                return nullptr;
            if (pNeighbourSide)
                *pNeighbourSide = n - 1 - matrix.FindCell(q, 0);
            return GetCap(0);
        }
        if (nSide == 2 && q->IsLastStation()) {
            if (!g->GetCoverEdgeFlag(1))
                return nullptr;
            if (pNeighbourSide)
                *pNeighbourSide = matrix.FindCell(q, nLinks - 1);
            return GetCap(1);
        }
        if (pNeighbourSide)
            *pNeighbourSide = (nSide + 2) & 3;
        return q->GetNeighbourCell(nSide);
    }
    if (auto* pCap = dynamic_cast<CellFree*>(pCell)) {
        const int c = static_cast<int>(pCap->GetID());
        if (pNeighbourSide)
            *pNeighbourSide = 2 * c;
        const int line = c == 1 ? nSide : n - 1 - nSide;
        return matrix.GetEdgeCell(line, c == 0);
    }
    return nullptr;
}

}  // namespace ZQ
