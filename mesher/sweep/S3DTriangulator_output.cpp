/*
 * Hands the triangulated sweep surface out to callers: merged or replicated into other meshes,
 * measured for context queries, and walked from one cell to the next. The triangles lie in two
 * places, the cell matrix inside m_pData and the two end caps reached through GetCap, and a cap's
 * mesh is handed out or counted only while the geometry's cover flag for that end is set. Most
 * methods read what an earlier update left and give an empty answer without m_pData;
 * MergeMeshPrimary instead calls Update or Init first. Questions the cells do not settle go on to
 * m_pGeometry.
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

// --- Output and queries -----------------------------------------------------------------------------------------

void S3DTriangulator::MergeMeshPrimary(Mesh& mesh, RM& rm)
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || g->IsEmpty())
        return;
    // Only cell (0, 0) is sampled: when it has no simplices the whole surface is updated to mesh
    // level. Init is the second try, for the case that Update leaves no data behind.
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
    // The flag is cleared before the recursive call, so that the inner call takes the plain path
    // below and gathers the cells untransformed; left set, the call would recurse without end. The
    // frame is applied to the replica rather than to the gathered mesh, and the flag is set again
    // so that the caller gets rm back as it was.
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
    // The copy comes first, so g receives the geometry even when there are no cells to replicate.
    // Its mesh lists are then emptied, so that the replicas do not add to what the copy left
    // there.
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
    // The size is derived from the geometry and not from the matrix, so it is known before any
    // data exists. Links lie between stations: an axis with 5 stations gives 4 columns.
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
    // The caps take part in two ways: for eParamCount their vertices are added up, for any other
    // parameter they only raise a count of 0 to 1 as a sign that something is there.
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
    // The geometry is asked first and may settle the query. Points and normals are the exception:
    // there it has its turn last, on the records the cells append, so the end of the list is
    // remembered before they do.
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
    // With 3 records present beforehand, tail is the third and GetNext moves first on to the
    // fourth, the first one appended. A null tail means that the list was empty, so its head is
    // the first new record. When nothing was appended after a tail, first ends up null and the
    // geometry receives no start record.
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
    // The answer is yes only if the count stays 0. The caps take part through GetContext, so
    // unless the query was answered earlier, one covered cap with vertices is enough for a no.
    ObjectContext ctx(ObjectContext::eParamSingleMesh, false);
    GetContext(ctx);
    return ctx.GetCount() == 0;
}

bool S3DTriangulator::Execute(QC& qc)
{
    // Without data there are no cells to empty, so the command counts as done.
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
            // The start cap numbers its sides against the rows, the end cap along with them. With
            // 4 rows, row 1 meets side 2 of the start cap (4 - 1 - 1) but side 1 of the end cap.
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
        // Between two quads the shared edge is the opposite side of the neighbour: side 1 meets
        // side 3, and side 3 meets (3 + 2) & 3 = 1.
        if (pNeighbourSide)
            *pNeighbourSide = (nSide + 2) & 3;
        return q->GetNeighbourCell(nSide);
    }
    if (auto* pCap = dynamic_cast<CellFree*>(pCell)) {
        // The cap's ID is used as its end index: cap 0 touches side 0 of the quads and cap 1
        // touches side 2. The row is found by undoing the numbering above, so with 4 rows side 2
        // of cap 0 leads back to row 1.
        const int c = static_cast<int>(pCap->GetID());
        if (pNeighbourSide)
            *pNeighbourSide = 2 * c;
        const int line = c == 1 ? nSide : n - 1 - nSide;
        return matrix.GetEdgeCell(line, c == 0);
    }
    return nullptr;
}

}  // namespace ZQ
