/*
 * Brings the surface's cells up to date after a change of profile or axis, and takes the change
 * back when it cannot be accepted. CheckValidity decides first; a refused change ends in
 * PopProfile or Undo, an accepted one goes to the cell matrix, then to the mappings and last to
 * the caps. Geometry that is a line has no use for the matrix and goes through UpdateLinePoint.
 * The matrix calls that mesh run inside a StateBaseScope holding the axis base. Where folding is
 * caught, HandleFoldedException deals with it, while other caught exceptions are deleted and
 * reported as false.
 */
#include "generation/Generation.h"

#include "mesher/sweep/S3DTriangulator.h"

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/MeshingContext.h"
#include "mesher/base/PrElemTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

// --- The validity gate ------------------------------------------------------------------------------------------

int S3DTriangulator::CheckValidity(bool bAll)
{
    // Returns 0 when work can go on, 1 when the geometry is missing or invalid in itself, and 2
    // when the geometry is valid but a patch of the matrix is not. Callers treat 1 and 2
    // differently, since only 2 is worth an undo. A line, or a surface without data, has no
    // patches to test and passes.
    S3DGeometry* g = GetS3DGeometry();
    if (!g || !g->IsValid())
        return 1;
    if (g->IsLine() || !m_pData)
        return 0;
    return m_pData->m_matrix.IsValidGeometry(bAll) ? 0 : 2;
}

bool S3DTriangulator::IsValidGeometry(bool bAll)
{
    const int r = CheckValidity(bAll);
    // Only a bad patch is announced to the user; a missing or invalid geometry fails silently.
    if (r == 2)
        theState.ShowMessage(kMsgRejected);
    return r == 0;
}

bool S3DTriangulator::IsValid2()
{
    S3DGeometry* g = GetS3DGeometry();
    return g && g->IsValid() && (!m_pData || m_pData->m_matrix.IsValid2());
}

bool S3DTriangulator::MakeValidGeometry(MoMC* pContext)
{
    S3DGeometry* g = GetS3DGeometry();
    return g && g->MakeValidGeometry(pContext);
}

void S3DTriangulator::PopProfile(DWORD t)
{
    if (S3DGeometry* g = GetS3DGeometry())
        g->GetGeometry()->PopModified(t);
}

PrLine* S3DTriangulator::RowLineOf(PrElem* pElement) const
{
    if (auto* pLine = dynamic_cast<PrLine*>(pElement))
        return pLine;
    auto* pPoint = dynamic_cast<PrPoint*>(pElement);
    const S3DGeometry* g = GetS3DGeometry();
    if (!pPoint || !g)
        return nullptr;
    // The matrix has one row per profile line, so a point has to be mapped to a line beside it.
    // The following line is preferred, and the preceding one serves where none follows, as at the
    // end of an open profile. The result is null when neither exists.
    PrLine* pPrev = nullptr;
    PrLine* pNext = nullptr;
    g->GetGeometry()->FindAdjoinedElements(pPoint, &pPrev, &pNext);
    return pNext ? pNext : pPrev;
}

// --- Refresh ----------------------------------------------------------------------------------------------------

bool S3DTriangulator::Update()
{
    if (m_pData && IsUpToDate())
        return true;
    // The time is read before anything is changed, because both ways out need it: failure pops the
    // profile's modifications with it, success discards them with it.
    const DWORD t = GetTimeUpdated();
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    EnsureData();
    try {
        m_pData->m_matrix.UpdateModifiedFlags(0, -1);
        g->GetGeometry()->UpdateModifiedFlags();
        if (!IsValidGeometry(true)) {
            PopProfile(t);
            return false;
        }
        Update(kMeshLevel);
        g->GetGeometry()->DiscardModified(t);
        return true;
    } catch (CException* e) {
        // These exceptions are thrown by pointer, so the handler that ends one has to delete it.
        e->Delete();
        PopProfile(t);
        return false;
    }
}

bool S3DTriangulator::Update(MoMC* pContext)
{
    if (!pContext)
        return false;
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    // This kind of change only initialises the profile again; it skips the validity check and
    // meshes nothing.
    if (pContext->m_nKind == MoMC::eKindMaterial && pContext->m_nSubKind == 8)
        return g->GetGeometry()->Init(pContext);
    try {
        if (!IsValidGeometry(true)) {
            // With m_bKeep set the caller keeps the refused profile change, although the update
            // still reports failure.
            if (!pContext->m_bKeep)
                PopProfile(pContext->m_nTime);
            return false;
        }
        if (g->IsLine()) {
            UpdateLinePoint();
        } else if (m_pData) {
            // Rows belong to lines, so a change to a point is turned into a change to the line
            // beside it. This rewrites the caller's own context, which still names the line after
            // the call.
            if (pContext->m_nKind == MoMC::eKindElement && pContext->m_nElementCode == MoMC::eCodePoint &&
                pContext->m_pElement) {
                pContext->m_nElementCode = MoMC::eCodeLine;
                pContext->m_pElement = RowLineOf(dynamic_cast<PrPoint*>(pContext->m_pElement));
            }
            MeshingContext ctx;
            FillMeshingContext(ctx);
            // The scope ends with this block, also when an exception leaves it, so the mappings
            // and caps below are updated without it.
            const StateBaseScope base(g->GetAxiBase());
            if (!m_pData->m_matrix.Update(pContext, &ctx, m_pData->m_pMap.get()))
                return false;
        }
        // Mappings and caps are brought up to date only at full mesh level; at other levels they
        // keep their earlier state.
        if (pContext->m_nUpdateLevel == kMeshLevel) {
            UpdateMappings();
            UpdateFreeCells(kMeshLevel);
        }
        return true;
    } catch (ExceptMeshing* e) {
        // Folding is not a failure here: the profile change stays and the result is true, whereas
        // the handler below takes the profile back.
        HandleFoldedException(e);
        return true;
    } catch (CException* e) {
        // The base axis was restored by the scope that set it: nothing more is popped here.
        e->Delete();
        PopProfile(pContext->m_nTime);
        return false;
    }
}

bool S3DTriangulator::UpdateMesh(PrElem* pElement, int nLink, int nLevel)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    int nValidity = 1;
    try {
        nValidity = CheckValidity(true);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    if (nValidity == 1)
        return false;
    if (nValidity == 2) {
        // The edit left a patch invalid: rejected, taken back, and the message shown once (by Undo).
        try {
            // Undo meshes cells again and catches only GeometryException, so folding met on the
            // way back has to be caught here. The edit is refused in either case.
            Undo(true);
        } catch (ExceptMeshing* e) {
            HandleFoldedException(e);
        }
        return false;
    }
    if (g->IsLine()) {
        try {
            UpdateLinePoint();
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    } else if (m_pData) {
        // The surface's own mesh is emptied before the cells change, so that it does not go on
        // holding triangles from before this edit.
        if (Mesh* pMesh = GetMesh2(true))
            pMesh->RemoveAll(false, true);
        MeshingContext ctx;
        FillMeshingContext(ctx);
        // The cells meshed from here on are the ones whose mappings need refitting.
        const DWORD nBefore = ModifiableMin::GetLastStamp();
        EModsResult r;
        {
            const StateBaseScope base(g->GetAxiBase());
            r = m_pData->m_matrix.UpdateMesh(RowLineOf(pElement), nLink, nLevel, &ctx);
        }
        // Zero and below covers both a refused and an empty modification. Both are undone, but
        // only eModsNotPossible is passed to Undo as a rejection.
        if (r <= 0) {
            // Whatever the undo meets, a refused or empty modification never reports success.
            try {
                Undo(r == eModsNotPossible);
            } catch (ExceptMeshing* e) {
                HandleFoldedException(e);
            }
            return false;
        }
        try {
            m_pData->m_matrix.UpdateMappings(nBefore);
        } catch (ExceptMeshing* e) {
            // Folding found while refitting the mappings does not stop the update: the caps and
            // the time still follow, and the result is true.
            HandleFoldedException(e);
        }
    }
    // The caps border the cells at the first and last station, so they are refreshed after the
    // matrix.
    UpdateFreeCells(nLevel);
    SetUpdatedNow();
    return true;
}

void S3DTriangulator::UpdateMesh(double dAxisPosn, int nLevel)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return;
    OnSectSizeChanged();
    if (g->IsLine()) {
        // A line that could not be updated leaves before SetUpdatedNow, so the surface is not
        // stamped as current.
        if (!UpdateLinePoint())
            return;
    } else if (m_pData) {
        if (Mesh* pMesh = GetMesh2(true))
            pMesh->RemoveAll(false, true);
        MeshingContext ctx;
        FillMeshingContext(ctx);
        try {
            const StateBaseScope base(g->GetAxiBase());
            m_pData->m_matrix.UpdateMesh(dAxisPosn, nLevel, &ctx);
        } catch (ExceptMeshing* e) {
            // After folding the method carries on, so the mappings, the caps and the time are
            // still brought up to date.
            HandleFoldedException(e);
        }
        if (nLevel == kMeshLevel) {
            UpdateMappings();
            UpdateFreeCells(kMeshLevel);
        }
    }
    SetUpdatedNow();
}

void S3DTriangulator::UpdateMeshEdge(int nEdge, int nLevel)
{
    S3DGeometry* g = GetS3DGeometry();
    if (nEdge < 0 || nEdge > 1 || !g || !m_pData)
        return;
    // The edge is marked before either way of updating, so that both find it modified. With a
    // closed profile it is enough to update at that end of the axis: on a base from 0 to 10, edge
    // 1 updates at 10 and edge 0 at 0. With an open profile the flags are refreshed and the
    // general update runs.
    m_pData->m_matrix.SetEdgeModifiedNow(nEdge);
    if (g->GetGeometry()->IsClosed()) {
        UpdateMesh(nEdge == 1 ? g->GetAxiBase()->GetMax() : g->GetAxiBase()->GetMin(), nLevel);
    } else {
        m_pData->m_matrix.UpdateModifiedFlags(0, -1);
        UpdateMesh(nLevel);
    }
}

void S3DTriangulator::UpdateMetricAttrib(int nFirstLink, int nLastLink, int nLevel)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return;
    if (g->IsLine()) {
        UpdateLinePoint();
    } else if (m_pData) {
        MeshingContext ctx;
        FillMeshingContext(ctx);
        // No exception is caught in this method: whatever the matrix throws reaches the caller,
        // and the caps and the time then stay as they were.
        const StateBaseScope base(g->GetAxiBase());
        m_pData->m_matrix.UpdateMetricAttrib(nFirstLink, nLastLink, nLevel, &ctx);
    }
    UpdateFreeCells(nLevel);
    SetUpdatedNow();
}

bool S3DTriangulator::UpdateModifiedRange(MoMC* pContext)
{
    S3DGeometry* g = GetS3DGeometry();
    // True is also the answer when there is nothing to search, so it does not prove that a
    // modified position was looked for. False comes only from the search below.
    if (!g || g->IsLine() || !m_pData || m_pData->m_matrix.IsRangeOK())
        return true;
    if (!pContext)
        return true;
    const StateBaseScope base(g->GetAxiBase());
    if (pContext->m_nRangeMode == 1 || (pContext->m_nRangeMode == 2 && pContext->m_nSubKind == 4)) {
        const bool b = m_pData->m_matrix.FindModifiedRangePosn(pContext->m_dAxisPosn, false, pContext->m_nTime);
        // A range marked OK makes the next call return at the top, so clearing the mark lets that
        // call search again.
        if (pContext->m_bRangeReset)
            m_pData->m_matrix.SetRangeOK(false);
        return b;
    }
    return true;
}

bool S3DTriangulator::UpdateModifiedFlags(int nFirstLink, int nLastLink)
{
    return m_pData && m_pData->m_matrix.UpdateModifiedFlags(nFirstLink, nLastLink);
}

void S3DTriangulator::UpdateLnElemAttrib(PrElem* pElement)
{
    if (!pElement || !m_pData || !m_pData->m_pMap)
        return;
    // The kind of triangulator found for the element decides whether a line's or a point's
    // attributes are refreshed. The profile's member state is updated afterwards in both cases.
    PrElemTriangulator* t = m_pData->m_pMap->At(pElement);
    if (auto* pLine = dynamic_cast<PrLineTriangulator*>(t))
        m_pData->m_matrix.UpdateLnLineAttrib(pLine);
    else
        m_pData->m_matrix.UpdateLnPointAttrib(dynamic_cast<PrPointTriangulator*>(t));
    if (S3DGeometry* g = GetS3DGeometry())
        g->GetGeometry()->UpdateMemberState();
}

void S3DTriangulator::ResetCap(CellFree* pCap, EValidLevel level)
{
    if (!pCap)
        return;
    // CellBase::Reset marks four corners; a cap has as many as the profile has lines.
    const int n = pCap->GetCornCount();
    const DWORD t = pCap->GetTimeUpdated();
    for (int i = 0; i < pCap->GetSideCount() && i < n; ++i) {
        Cell1D* e = pCap->GetSideCell(i);
        // A side is left alone when neither it, measured against the cap's own time, nor the cap
        // as a whole is out of date.
        if (!e || (!pCap->CellBase::IsOutOfDate(e, t) && !pCap->IsOutOfDate()))
            continue;
        e->Reset(level);
        // Side i runs from corner i to corner i + 1, wrapping at the end: with 5 corners, side 4
        // joins corners 4 and 0. Both ends lose their normals, because the reset side took part in
        // them. A negative index means that the cap has no normal at that corner.
        for (int k : {i, (i + 1) % n})
            if (Vertex* v = pCap->GetVertex(k); v && pCap->GetCornerNormalIndex(k) >= 0)
                v->ResetNormal(pCap->GetCornerNormalIndex(k));
    }
    // The cap is meshed again at the next cap refresh.
    pCap->SetTimeUpdated(0);
}

bool S3DTriangulator::Undo(bool bReject)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    // The geometry goes back first, since the cells are then compared with and meshed on the
    // restored shape. Marking the undone cells has to come before UpdateMetricAttrib, which does
    // the meshing.
    g->Undo(bReject);
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    // The profile's times went back with it and no longer tell which cells were meshed on what it took back:
    // the cells whose patches changed shape are meshed again (and the caps across their reset sides); every
    // other cell keeps its triangles.
    if (m_pData)
        m_pData->m_matrix.ResetUndone();
    try {
        UpdateMetricAttrib();
    } catch (GeometryException* e) {
        // After a geometry error the method leaves without refreshing the flags, setting the mark
        // or showing the message. Other exceptions pass through to the caller.
        e->Delete();
        return false;
    }
    // The surface follows the geometry as it was accepted: what the patches changed since is no edit to look
    // for any more.
    if (m_pData)
        m_pData->m_matrix.UpdateModifiedFlags(-1, 0);
    theState.SetFoldedSurfaceMark(kFoldedUndone);
    theState.ShowMessage(kMsgRejected);
    return true;
}

void S3DTriangulator::SetForceUpdate(int nStation)
{
    if (m_pData)
        m_pData->m_matrix.SetForceUpdate(nStation);
}

void S3DTriangulator::SetRangeOK(bool b)
{
    if (m_pData)
        m_pData->m_matrix.SetRangeOK(b);
}

// Without data the range counts as not OK.
bool S3DTriangulator::IsRangeOK() const { return m_pData && m_pData->m_matrix.IsRangeOK(); }

void S3DTriangulator::ResetState()
{
    if (m_pData)
        m_pData->m_matrix.ResetState();
}

void S3DTriangulator::ResetInModifiedRange()
{
    if (!m_pData)
        return;
    m_pData->m_matrix.ResetInModifiedRange();
    m_pData->m_matrix.SetModifyState(false);
}

void S3DTriangulator::Reset(EValidLevel level)
{
    // The surface's own mesh is dropped only for levels up to eValidMetric; higher levels leave it
    // and reset just the cells.
    if (level <= eValidMetric && m_pMesh)
        m_pMesh->RemoveAll(true, true);
    if (m_pData) {
        m_pData->m_matrix.ResetEx(level, 0);
        m_pData->m_matrix.ResetEx(level, 1);
    }
}

void S3DTriangulator::Reset(int nFirstLink, int nLastLink, EValidLevel level)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || !m_pData)
        return;
    // A cap is reset only when the range reaches its end and the end is covered. With 5 stations
    // the end cap is included from nLastLink 4 upwards, the start cap only when nFirstLink is
    // exactly 0.
    if (nFirstLink == 0 && g->GetCoverEdgeFlag(0))
        ResetCap(GetCap(0), level);
    if (nLastLink >= g->GetAxiBase()->GetCount() - 1 && g->GetCoverEdgeFlag(1))
        ResetCap(GetCap(1), level);
    m_pData->m_matrix.Reset(nFirstLink, nLastLink, level);
}

void S3DTriangulator::Reset(MoMC* pContext)
{
    if (!pContext || pContext->m_nKind != MoMC::eKindMaterial || !pContext->m_pEntity)
        return;
    MaterialBase* pMaterial = pContext->m_pEntity->GetMaterial(false);
    const S3DGeometry* g = GetS3DGeometry();
    if (!pMaterial || !g)
        return;
    // No cell is reset here. The graphics module is told of the changed texture once for each
    // profile line that has one, so lines sharing a texture repeat the notice.
    const PrLineStrip& profile = *g->GetGeometry();
    for (int i = 0; i < profile.GetLineCount(); ++i) {
        TextureBase* pTexture = pMaterial->GetSurfaceTexture(profile.GetLine(i), false);
        if (!pTexture)
            continue;
        QC qc(&DMID_GRAPHICS);
        qc.m_nCommand = kQcTextureChanged;
        qc.m_nType = kQcTextureType;
        qc.m_nType2 = kQcTextureType2;
        qc.m_pObject = pTexture;
        dynaModuleGeom.Execute(qc);
    }
}

}  // namespace ZQ
