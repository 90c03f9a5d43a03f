/*
 * Makes the flat caps that close the two ends of the axis, ties them to the quad cells along those
 * ends, meshes them and keeps their visibility. A cap owns no outline of its own: its sides are
 * the edge cells of the matrix's first or last link, so joining does its full work only once the
 * matrix is initialized. The geometry's cover flag decides whether an end is joined or released,
 * and the joining must agree with it. Refreshing meshes again only caps that are stale or whose
 * texture calls for it; a cap that fails is uncovered.
 */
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

// --- End caps ---------------------------------------------------------------------------------------------------

void S3DTriangulator::CreateFreeCell(int nEdge)
{
    S3DGeometry* g = GetS3DGeometry();
    if (nEdge < 0 || nEdge > 1 || !g || !g->GetCoverEdgeFlag(nEdge))
        return;
    S3DTriangulatorData& data = EnsureData();
    // An existing cap stays as it is, with its sides and joins; only JoinFreeCell changes its
    // corner count.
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

// Ties an end's cap to the edge cells of the matrix (bCover) or releases them again. The caller
// sets the geometry's cover flag first: a call that disagrees with it does nothing. Ends with
// fewer than three sides are left alone.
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
        // The edge's side count differs from the line count, so the cap gets one side more than
        // there are lines. With 4 lines it has sides 0 to 4: the loop below fills 0 to 3 from edge
        // cells, and side 4 gets only its starting corner.
        if (s != n)
            cap->SetSideCount(n + 1);
    }
    // Before the matrix is built there are no edge cells to share, so the cap is merely made; the
    // joining needs another call after initialization.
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
        // Side 0 of the first link's cell lies on the start of the axis, side 2 of the last link's
        // cell on its end.
        Cell1D* e = pCell->GetSideCell(nEdge == 0 ? 0 : 2);
        if (!e)
            continue;
        // Vertex rank, edge singularity and patch singularity are set when covering and set back
        // when uncovering; a mark added for one direction needs its counterpart in the other.
        for (int q = 0; q < e->GetCount(); ++q)
            if (Vertex* v = e->GetVertex(q))
                v->SetRank(bCover ? 2 : 1, false);
        e->SetSingular(bCover);
        if (LnLine* pPatch = pCell->GetPatch())
            pPatch->SetSingularity(bCover ? '0' : '1', nEdge == 0);
        if (bCover) {
            e->JoinCell(cap.get(), true);
            // The cap's side holds its own reference to the edge cell, beside the quad cell's.
            // DetachSide in the branch below gives it back, so the two must stay paired.
            e->AddRef();
            cap->SetSide(k, e, true);
            // Each cap side runs from the edge cell's end 1 to its end 0. That is why the last
            // line's end 0 supplies the extra corner when the lines alone do not close the
            // outline.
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
        // Counts joined cells, not lines: a line without a cell or edge is passed over and the
        // cap's side numbers stay contiguous.
        ++k;
    }
}

void S3DTriangulator::JoinFreeCells()
{
    S3DGeometry* g = GetS3DGeometry();
    for (int e = 0; e < 2; ++e)
        JoinFreeCell(e, g && g->GetCoverEdgeFlag(e));
}

// Meshes the covered caps that need it, at the mesh level only. The entity's material comes first,
// then the triangulator's own. In a material change aimed at one end cap, the other cap is
// skipped.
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
                // Mode 4 takes the context's texture off the cap's surface. It asks for no rebuild
                // by itself, so a cap that is up to date keeps its mesh.
                if (pContext->m_nTextureMode == 4) {
                    if (tex && tex == pContext->m_pTexture)
                        pMaterial->ReleaseSurfaceTexture(pSurface);
                } else if (!tex && own) {
                    // Without a texture of its own, the cap falls back on the material's. It is
                    // rebuilt if that texture is enabled or has not been initialized successfully.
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
                // Read again because the release above may have changed what the surface has; the
                // textured flag below must not rest on the old pointer.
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
            // The context is shared by both caps, so the flag and the end are set anew before each
            // one is meshed.
            ctx.m_nFlag = (own && own->IsEnabled()) || (tex && tex->IsEnabled()) ? 1 : 0;
            ctx.SetCurSurface3dsFreeEdge(static_cast<BYTE>(e));
            pCap->UpdateMetricAttrib(&ctx);
        } catch (GeometryException* x) {
            // A cap that cannot be meshed is uncovered and the loop goes on to the other end. The
            // exception goes to the entity, which then holds it; it is deleted here if there is no
            // entity or the entity already has the same one.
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
    // Brings the geometry's visibility in line with the caps. IsVisibleEdge is false without a
    // cap, so a covered edge that has none is hidden; ends uncovered by a failure above are passed
    // over.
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
    // The flag is kept in the data only where a cap exists, while the geometry is told in either
    // case.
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

}  // namespace ZQ
