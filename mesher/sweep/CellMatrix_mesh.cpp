/*
 * Meshes the quad cells again after an edit of a profile line, an axis position or a span of
 * links. Rows stand for profile lines, columns for axis links. The first call of an edit finds the
 * modified range and sets m_bModifyState so that later calls skip the search; the call at level 2
 * resets the cells concerned, meshes them and clears m_bRangeOK so that the next edit searches
 * anew. A fold met on the way travels up as an ExceptMeshing, on some paths with its profile point
 * attached.
 */
#include "generation/Generation.h"

#include "mesher/sweep/CellMatrix.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshEdge.h"
#include "mesher/base/PrElemTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

namespace {

// The update level at which cells are meshed; an update at it spends the searched range.
constexpr int kMeshLevel = 2;

// Runs the cells' update; at the mesh level the searched range is spent afterwards, also when the update throws.
template <class F>
void SpendRangeAfter(bool bMeshLevel, bool& bRangeOK, F update)
{
    try {
        update();
    } catch (GeometryException*) {
        if (bMeshLevel)
            bRangeOK = false;
        throw;
    }
    if (bMeshLevel)
        bRangeOK = false;
}

}  // namespace

// --- Re-meshing -------------------------------------------------------------------------------------------------

void CellMatrix::TagFolded(ExceptMeshing* e, const CellStrip& row)
{
    // Corners 1 and 2 lie at end 1 of the profile line, any other value maps to end 0; a row
    // without a line leaves the exception with a null object.
    const int corner = e->GetExtra();
    PrPoint* p = row.m_pLine ? row.m_pLine->GetEnd(corner == 1 || corner == 2 ? 1 : 0) : nullptr;
    e->SetObject(p);
    if (p)
        p->SetSmooth(false);
    m_bRangeOK = false;
}

// Meshes columns m_nFirst up to but not including m_nEnd of the chosen rows, clipped to the row:
// with m_nFirst 2, m_nEnd 6 and 5 cells these are columns 2, 3 and 4. An m_nEnd of -1 skips the
// row. Exceptions reach the caller either way; bTag only decides whether a folded cell is tagged
// first.
void CellMatrix::MeshRange(bool bAllRows, int nLevel, MeshingContext* pCtx, bool bTag)
{
    std::vector<int> rows;
    if (bAllRows)
        for (int r = 0; r < GetRowCount(); ++r)
            rows.push_back(r);
    else
        rows = GetRangeRows();
    for (int r : rows) {
        CellStrip& row = *m_rows[static_cast<size_t>(r)];
        for (int j = std::max(row.m_nFirst, 0); j < row.m_nEnd && j < row.GetCount(); ++j)
            if (CellQuad* c = row.GetAt(j)) {
                try {
                    c->UpdateMetricAttrib(nLevel, pCtx);
                } catch (ExceptMeshing* e) {
                    if (bTag)
                        TagFolded(e, row);
                    throw;
                }
            }
    }
}

EModsResult CellMatrix::UpdateMesh(PrLine* pLine, int nLink, int nLevel, MeshingContext* pCtx)
{
    if (!m_bModifyState) {
        // A caller without a time of its own (the triangulator passes 0) relies on a range located before;
        // when none was, the edited row is searched now, so that an edit is never meshed without its range.
        const bool bSearch = nLink >= 0 && pCtx && (pCtx->m_nTimeModified != 0 || !m_bRangeOK);
        // A negative link or a null context skips the search, and the range is used as it stands.
        if (bSearch && !FindModifiedRangeSel(pLine, nLink, true, pCtx->m_nTimeModified)) {
            m_bModifyState = true;
            if (nLevel == kMeshLevel)
                ResetState();
            return eModsNone;
        }
        m_bModifyState = true;
    }
    if (!IsValidGeometry(false)) {
        if (nLevel == kMeshLevel)
            ResetState();
        return eModsNotPossible;
    }
    if (nLevel == kMeshLevel) {
        // The old meshes in the range have to go before its cells are meshed again.
        ResetInModifiedRange();
        m_bModifyState = false;
    }
    try {
        MeshRange(false, nLevel, pCtx, false);
    } catch (GeometryException* e) {
        // The code is read before Delete, since the exception is gone afterwards. Only
        // kResampleNumber earns a second try, and the range is reset again for it because the
        // first try may have meshed some cells already.
        const bool bRetry = e->m_nCode == CellQuad::kResampleNumber;
        e->Delete();
        if (!bRetry) {
            if (nLevel == kMeshLevel)
                m_bRangeOK = false;
            return eModsNotPossible;
        }
        ResetInModifiedRange();
        m_bModifyState = false;
        try {
            MeshRange(false, nLevel, pCtx, false);
        } catch (GeometryException* e2) {
            e2->Delete();
            return eModsNotPossible;
        }
    }
    if (nLevel == kMeshLevel)
        m_bRangeOK = false;
    return eModsChanged;
}

void CellMatrix::UpdateMesh(int nLevel, MeshingContext* pCtx)
{
    if (!pCtx)
        return;
    FindModifiedRange(pCtx->m_nTimeModified);
    ResetInModifiedRange();
    SpendRangeAfter(nLevel == kMeshLevel, m_bRangeOK, [&] {
        for (CellStrip* row : m_rows) {
            // A row is passed over only when its line is unchanged since that time and none of its
            // cells is out of date; a row without a line is still walked.
            if (row->m_pLine && !row->m_pLine->IsModified(pCtx->m_nTimeModified) && !row->HasOutOfDateCell())
                continue;
            for (int j = 0; j < row->GetCount(); ++j)
                if (CellQuad* c = row->GetAt(j); c && c->IsOutOfDate())
                    c->UpdateMetricAttrib(kMeshLevel, pCtx);
        }
    });
}

// Below the mesh level this only finds the range at dPosn. At the mesh level it names all rows,
// but ResetForMeshRange and MeshRange keep to the columns the search stored in each row, so a row
// with an empty run gets no cell meshed.
void CellMatrix::UpdateMesh(double dPosn, int nLevel, MeshingContext* pCtx)
{
    if (!pCtx)
        return;
    if (!m_bModifyState) {
        FindModifiedRangePosn(dPosn, true, pCtx->m_nTimeModified);
        m_bModifyState = true;
    }
    if (nLevel != kMeshLevel)
        return;
    std::vector<int> rows(static_cast<size_t>(GetRowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    ResetForMeshRange(rows);
    m_bModifyState = false;
    try {
        MeshRange(true, nLevel, pCtx, true);
    } catch (GeometryException* e) {
        // A folded cell passes on even with the resample code, because MeshRange has tagged it
        // with its point for the caller.
        if (e->m_nCode != CellQuad::kResampleNumber || dynamic_cast<ExceptMeshing*>(e))
            throw;
        e->Delete();
        ResetForMeshRange(rows);
        MeshRange(true, nLevel, pCtx, true);
    }
    m_bRangeOK = false;
}

bool CellMatrix::Update(MoMC* pContext, MeshingContext* pCtx, PrMap* pMap)
{
    if (!pContext)
        return false;
    switch (pContext->m_nKind) {
    case MoMC::eKindLineAttributes: {
        if (!pMap)
            return false;
        auto* pLine = dynamic_cast<PrLine*>(pContext->m_pElement);
        UpdateLnLineAttrib(pMap->AtLine(pLine));
        // Without an axis the link is -1, which makes UpdateMesh skip its search.
        const int k = m_pAxis ? m_pAxis->FindLink(pContext->m_dAxisPosn) : -1;
        return UpdateMesh(pLine, k, pContext->m_nUpdateLevel, pCtx) > 0;
    }
    case MoMC::eKindElement:
        if (pContext->m_nElementCode == MoMC::eCodeLine && pContext->m_pElement)
            return UpdateMesh(dynamic_cast<PrLine*>(pContext->m_pElement), 0, pContext->m_nUpdateLevel, pCtx) > 0;
        return true;
    default:
        return false;
    }
}

void CellMatrix::UpdateMetricAttrib(MeshingContext* pCtx)
{
    for (CellStrip* row : m_rows)
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j); c && c->IsOutOfDate()) {
                try {
                    c->UpdateMetricAttrib(kMeshLevel, pCtx);
                } catch (ExceptMeshing* e) {
                    TagFolded(e, *row);
                    throw;
                }
            }
}

void CellMatrix::UpdateMetricAttrib(int nFirstLink, int nLastLink, int nLevel, MeshingContext* pCtx)
{
    if (!m_bModifyState) {
        UpdateModifiedFlags(nFirstLink, nLastLink);
        m_bModifyState = true;
    }
    if (nLevel == kMeshLevel) {
        Reset(nFirstLink, nLastLink, eValidMetric);
        m_bModifyState = false;
    }
    // A negative last link means the last one of the axis, so 5 links give 4; without an axis it
    // becomes -1 and no cell is visited.
    const int nLast = nLastLink < 0 ? (m_pAxis ? m_pAxis->GetLinkCount() - 1 : -1) : nLastLink;
    SpendRangeAfter(nLevel == kMeshLevel, m_bRangeOK, [&] {
        for (CellStrip* row : m_rows)
            for (int j = std::max(nFirstLink, 0); j <= nLast && j < row->GetCount(); ++j)
                if (CellQuad* c = row->GetAt(j); c && c->IsOutOfDate())
                    c->UpdateMetricAttrib(nLevel, pCtx);
    });
}

void CellMatrix::SetEntitySize(double dSize, MeshingContext* pCtx)
{
    ForEachCell([&](CellQuad* c, CellStrip&, int) { c->SetEntitySize(dSize, pCtx); });
}

void CellMatrix::UpdateLnPointAttrib(PrPointTriangulator* t)
{
    if (!t)
        return;
    PrPoint* p = t->GetPoint();
    CellStrip* row = nullptr;
    bool bAtStart = true;
    for (int r = 0; r < GetRowCount() && !row; ++r)
        if (m_lines[static_cast<size_t>(r)]->GetEnd(0) == p)
            row = m_rows[static_cast<size_t>(r)];
    if (!row && !m_lines.empty() && m_lines.back()->GetEnd(1) == p) {
        row = m_rows.back();
        bAtStart = false;
    }
    if (!row)
        return;
    for (int j = 0; j < row->GetCount(); ++j)
        if (CellQuad* c = row->GetAt(j); c && c->GetPatch())
            PrPointTriangulator::BindLnPoint(p, c->GetPatch()->GetLnPoint(bAtStart ? 0 : 1), j);
}

void CellMatrix::UpdateLnLineAttrib(PrLineTriangulator* t)
{
    if (!t)
        return;
    CellStrip* row = GetRow(t->GetLine());
    if (!row)
        return;
    for (int j = 0; j < row->GetCount(); ++j)
        if (CellQuad* c = row->GetAt(j))
            t->UpdateLnLine(c->GetPatch(), j);
}

// In a full build this runs before UpdateDiffAttributes; both leave cells that are up to date
// alone.
void CellMatrix::UpdateSingularity()
{
    ForEachCell([](CellQuad* c, CellStrip&, int) {
        if (c->IsOutOfDate())
            c->UpdateSingularity();
    });
}

void CellMatrix::UpdateDiffAttributes()
{
    ForEachCell([](CellQuad* c, CellStrip&, int) {
        if (c->IsOutOfDate())
            c->UpdateDiffAttributes();
    });
}

}  // namespace ZQ
