/*
 * Keeps the quad cells of a swept profile in a grid, one row per profile line and one column per
 * axis link, and runs lookups and whole-grid passes over it. The axis must be attached before
 * Create, because its link count sizes the rows; SetCell then fills the slots, and
 * LinkNeighbourCells expects them all filled. A row can be reached by its line through the map or
 * by number through m_rows, which runs parallel to m_lines. Rows find modified cells either by
 * time stamp or by patch flags, whose answers they cache. Each row also carries the link range
 * that later range passes read.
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

// Two ends of an edge cell closer than this are the same point.
constexpr double kSameVertexTolerance = 1e-8;

}  // namespace

// --- CellStrip --------------------------------------------------------------------------------------------------

void CellStrip::CheckIndex(int i, int n)
{
    // With n = 0 every index is refused. The throw does not return, so callers may use the index
    // straight away.
    if (i < 0 || i >= n)
        AfxThrowInvalidArgException();
}

// A valid link can still hold an empty slot, so callers have to expect null as well as the
// exception.
CellQuad* CellStrip::GetCell(int nLink) const
{
    CheckIndex(nLink, GetCount());
    return GetAt(nLink);
}

// The line's sides are asked before the patch, so a side change counts even where the slot is
// empty. A row without a line depends on the patch alone.
bool CellStrip::IsCellModified(int nLink, DWORD t) const
{
    const CellQuad* pCell = GetCell(nLink);
    if (m_pLine)
        for (int side : {1, 3, 2, 0})
            if (m_pLine->IsSideModified(nLink, side, t))
                return true;
    return pCell && pCell->GetPatch() && pCell->GetPatch()->IsModified(t);
}

// bNoPatchModified is the answer for a cell without a patch, and only in a search by flags; the
// search by time goes its own way.
bool CellStrip::IsModified(int nLink, bool bByFlags, DWORD t, bool bNoPatchModified)
{
    if (!bByFlags)
        return IsCellModified(nLink, t);
    CellQuad* pCell = GetCell(nLink);
    if (!pCell || !pCell->GetPatch())
        return bNoPatchModified;
    // Answers are stored by link, so a row whose length has changed starts over with every cell
    // unasked.
    if (m_seen.size() != static_cast<size_t>(GetCount()))
        ClearSearchCache();
    // -1 means not asked yet, 0 unchanged and 1 changed. Asking the patch a second time within a
    // search could lose a change already reported.
    signed char& seen = m_seen[static_cast<size_t>(nLink)];
    if (seen < 0)
        seen = pCell->GetPatch()->UpdateModifiedFlags() ? 1 : 0;
    return seen == 1;
}

// A negative start returns -1 at once, so the result of a search that found nothing can be passed
// straight in.
int CellStrip::FindFirstModified(int from, bool bByFlags, DWORD t)
{
    if (from < 0)
        return -1;
    for (int j = from; j < GetCount(); ++j)
        if (IsModified(j, bByFlags, t, false))
            return j;
    return -1;
}

// The result lies just outside the run. With links 2 and 3 of 5 modified, going forward from 2
// gives 4 and going backward gives 1; a run that reaches the border gives 5 or -1. A start that is
// itself unmodified is returned as it is.
int CellStrip::FindRunEnd(int from, bool bForward, bool bByFlags, DWORD t)
{
    const int step = bForward ? 1 : -1;
    int j = from;
    for (; j >= 0 && j < GetCount(); j += step)
        if (!IsModified(j, bByFlags, t, false))
            return j;
    return j < 0 ? -1 : GetCount();
}

bool CellStrip::ResetCell(CellQuad* pCell, EValidLevel level, short nMode)
{
    return pCell && pCell->Reset(level, nMode);
}

// Here the last link is included, unlike m_nEnd. Both ends are clamped to the row: 3 to 9 in a row
// of 5 resets links 3 and 4.
bool CellStrip::ResetRange(int from, int to, EValidLevel level)
{
    bool bAny = false;
    // The |= evaluates its right side each time, so the remaining cells are reset even after one
    // has answered true. A short-circuiting || would stop at the first.
    for (int j = std::max(from, 0); j <= to && j < GetCount(); ++j)
        bAny |= ResetCell(GetAt(j), level, -1);
    return bAny;
}

bool CellStrip::ResetEx(EValidLevel level, short nMode)
{
    bool bAny = false;
    for (int j = 0; j < GetCount(); ++j)
        bAny |= ResetCell(GetAt(j), level, nMode);
    // 0 and -1 stand for the whole row: a negative m_nEnd is read as the row's end.
    m_nFirst = 0;
    m_nEnd = -1;
    return bAny;
}

void CellStrip::ResetModified(short nMode)
{
    for (int j = std::max(m_nFirst, 0); j < GetCount(); ++j)
        ResetCell(GetAt(j), eValidMetric, nMode);
}

void CellStrip::Reset(MoMC* pRequest)
{
    if (!pRequest)
        return;
    const auto level = static_cast<EValidLevel>(pRequest->m_nUpdateLevel);
    if (pRequest->m_nKind == MoMC::eKindCellReset && pRequest->m_nRequestTag == MoMC::kCellResetTag) {
        // A negative last link means up to the end: first 2 and last -1 in a row of 5 resets links
        // 2, 3 and 4.
        const int last = pRequest->m_nLastLink < 0 ? GetCount() - 1 : pRequest->m_nLastLink;
        for (int j = std::max(pRequest->m_nFirstLink, 0); j <= last && j < GetCount(); ++j)
            ResetCell(GetAt(j), level, static_cast<short>(pRequest->m_nPass));
        return;
    }
    for (int j = 0; j < GetCount(); ++j)
        ResetCell(GetAt(j), level, -1);
}

// Neighbouring cells share a cross side, so each cell drops one end and the last cell drops its
// far one too: 4 cells make 5 calls.
void CellStrip::DeleteMappingEnds(bool bAtStart)
{
    for (int j = 0; j < GetCount(); ++j)
        if (CellQuad* pCell = GetAt(j)) {
            pCell->DeleteMappingEnd(true, bAtStart);
            if (j == GetCount() - 1)
                pCell->DeleteMappingEnd(false, bAtStart);
        }
}

bool CellStrip::HasOutOfDateCell() const
{
    for (int j = 0; j < GetCount(); ++j)
        if (const CellQuad* pCell = GetAt(j); pCell && pCell->IsOutOfDate())
            return true;
    return false;
}

// --- CellMatrix: building ---------------------------------------------------------------------------------------

CellMatrix::CellMatrix() : m_edgeCells(10) {}

CellMatrix::~CellMatrix() = default;

// Without an axis the rows get no slots. Rows from an earlier Create are not deleted here, only
// their pointers replaced, so ClearAll has to run before building again.
void CellMatrix::Create(PrLineStrip& profile)
{
    const int n = profile.GetLineCount();
    m_lines.assign(static_cast<size_t>(n), nullptr);
    m_rows.assign(static_cast<size_t>(n), nullptr);
    m_bClosed = profile.IsClosed();
    const int nLinks = m_pAxis ? m_pAxis->GetLinkCount() : 0;
    for (int i = 0; i < n; ++i) {
        auto* row = new CellStrip();
        row->SetSize(nLinks);
        row->m_pLine = profile.GetLine(i);
        SetAt(row->m_pLine, row);
        m_lines[static_cast<size_t>(i)] = row->m_pLine;
        m_rows[static_cast<size_t>(i)] = row;
    }
    if (n > 0)
        m_range.SetRank(n);
}

// A null line or cell is ignored, but a line unknown to the matrix or a link outside the row
// throws. The cell is also given the matrix's edge-cell list, which the cells share. A cell
// already in the slot is replaced without being deleted.
void CellMatrix::SetCell(int nLink, PrLine* pLine, CellQuad* pCell)
{
    if (!pLine || !pCell)
        return;
    CellStrip* row = GetRow(pLine);
    if (!row)
        AfxThrowInvalidArgException();
    CellStrip::CheckIndex(nLink, row->GetCount());
    row->SetAt(nLink, pCell);
    pCell->AttachGeom1D(&m_edgeCells);
}

// Appends behind the existing slots, so on a row sized by Create the cell lands after the last
// link. An unknown line is ignored here, where SetCell throws.
void CellMatrix::AddCell(PrLine* pLine, CellQuad* pCell)
{
    if (!pLine || !pCell)
        return;
    if (CellStrip* row = GetRow(pLine))
        row->Add(pCell);
}

// Side 0 faces the previous link and side 2 the next; side 3 faces the previous row and side 1 the
// next. Each pair is joined in both directions from its later cell. The pointers are used without
// a test, so all slots must be filled first.
void CellMatrix::LinkNeighbourCells()
{
    const int n = GetRowCount();
    if (n == 0)
        return;
    const int nLinks = m_pAxis ? m_pAxis->GetLinkCount() : 0;
    for (int r = 0; r < n; ++r)
        for (int j = 0; j < nLinks; ++j) {
            CellQuad* c = GetCell(r, j);
            if (j >= 1) {
                CellQuad* prev = GetCell(r, j - 1);
                c->SetNeighbourCell(0, prev);
                prev->SetNeighbourCell(2, c);
            }
            if (r >= 1) {
                CellQuad* below = GetCell(r - 1, j);
                c->SetNeighbourCell(3, below);
                below->SetNeighbourCell(1, c);
            } else if (m_bClosed && n > 1) {
                // On a closed profile row 0 also borders the last row. The n > 1 condition keeps a
                // single row from becoming its own neighbour.
                CellQuad* last = GetCell(n - 1, j);
                c->SetNeighbourCell(3, last);
                last->SetNeighbourCell(1, c);
            }
        }
}

void CellMatrix::CreateTopologicalAttrib()
{
    const int n = GetRowCount();
    for (int r = 0; r < n; ++r) {
        CellStrip* row = GetNatural(r);
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j))
                c->CreateTopologicalAttrib(r == n - 1);
    }
    // The last row's cross lines end on row 0's start points (shared when the cells made their mappings).
}

void CellMatrix::UpdateStackIds()
{
    for (CellStrip* row : m_rows)
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j))
                c->SetStationMarks(j == 0, j == row->GetCount() - 1);
}

// Each row drops the cross line at its start. An open profile has one more, at the end of the last
// row: 3 lines have 4 cross lines when open and 3 when closed, where the last one is row 0's
// start.
void CellMatrix::DeleteAttributes()
{
    for (CellStrip* row : m_rows)
        row->DeleteMappingEnds(true);
    if (!m_bClosed && !m_rows.empty())
        m_rows.back()->DeleteMappingEnds(false);
}

void CellMatrix::ClearSideMappings()
{
    ForEachCell([](CellQuad* c, CellStrip&, int) { c->ClearSideMappings(); });
}

void CellMatrix::UpdateMappings()
{
    ForEachCell([](CellQuad* c, CellStrip&, int) { c->UpdateSideMapping(); });
}

void CellMatrix::UpdateMappings(DWORD t)
{
    ForEachCell([t](CellQuad* c, CellStrip&, int) {
        // Strictly later: a cell updated exactly at t is left out.
        if (c->GetTimeUpdated() > t)
            c->UpdateSideMapping();
    });
}

void CellMatrix::Clear()
{
    for (CellStrip* row : m_rows) {
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j)) {
                c->GetMeshRef()->ClearLists();
                // The qualified name calls CellBase's version directly, bypassing any override in
                // a derived class.
                c->CellBase::Clear();
            }
        row->m_nFirst = 0;
        row->m_nEnd = -1;
    }
    m_bClosed = false;
    m_range.Reset();
}

// The order matters: DeleteAttributes still needs living cells, the rows and m_bClosed, and the
// neighbour pointers have to go before the first cell is deleted.
void CellMatrix::ClearAll()
{
    DeleteAttributes();
    m_edgeCells.RemoveAll();
    // Neighbour pointers first: a cell deleted must not be reached through the ones that remain.
    ForEachCell([](CellQuad* c, CellStrip&, int) { c->RemoveNeighbourPointers(); });
    for (CellStrip* row : m_rows) {
        for (int j = 0; j < row->GetCount(); ++j)
            delete row->GetAt(j);
        row->RemoveAll();
        delete row;
    }
    m_rows.clear();
    RemoveAll();
    m_range.Reset();
}

void CellMatrix::RemoveAllDg()
{
    ForEachCell([](CellQuad* c, CellStrip&, int) { c->GetMeshRef()->RemoveAll(true, true); });
}

// --- Access -----------------------------------------------------------------------------------------------------

CellStrip* CellMatrix::GetNatural(int nRow) const
{
    CellStrip::CheckIndex(nRow, static_cast<int>(m_rows.size()));
    return m_rows[static_cast<size_t>(nRow)];
}

int CellMatrix::GetNaturalInd(const PrLine* pLine) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i] == pLine)
            return static_cast<int>(i);
    return -1;
}

CellStrip* CellMatrix::GetRow(const PrLine* pLine) const
{
    CellStrip* row = nullptr;
    // The cast only satisfies the map's non-const key type; the line is used as a key and not
    // changed.
    return Lookup(const_cast<PrLine*>(pLine), row) ? row : nullptr;
}

// An unknown line gives null, whereas a link outside the row throws.
CellQuad* CellMatrix::GetCell(PrLine* pLine, int nLink) const
{
    CellStrip* row = GetRow(pLine);
    return row ? row->GetCell(nLink) : nullptr;
}

CellQuad* CellMatrix::GetCell(int nRow, int nLink) const { return GetNatural(nRow)->GetCell(nLink); }

Mesh* CellMatrix::GetMesh(int nRow, int nLink) const
{
    CellQuad* c = GetCell(nRow, nLink);
    return c ? c->GetMeshRef() : nullptr;
}

CellQuad* CellMatrix::GetEdgeCell(int nRow, bool bFirst) const
{
    CellStrip* row = GetNatural(nRow);
    // A row without cells throws for either end, since both index 0 and index -1 are refused.
    return row->GetCell(bFirst ? 0 : row->GetCount() - 1);
}

// Start from GetStartPosition and stop once pos is null. The map hands out rows in hash order,
// which need not be the profile's order.
CellQuad* CellMatrix::GetNextEdgeCell(POSITION& pos, bool bFirst) const
{
    PrLine* pLine = nullptr;
    CellStrip* row = nullptr;
    GetNextAssoc(pos, pLine, row);
    return row ? row->GetCell(bFirst ? 0 : row->GetCount() - 1) : nullptr;
}

// A link outside a row just skips that row, so this search returns -1 where GetCell would throw.
int CellMatrix::FindCell(const Cell* pCell, int nLink) const
{
    for (int r = 0; r < GetRowCount(); ++r) {
        CellStrip* row = m_rows[static_cast<size_t>(r)];
        if (nLink >= 0 && nLink < row->GetCount() && row->GetAt(nLink) == pCell)
            return r;
    }
    return -1;
}

PrLine* CellMatrix::FindStrip(const PrPoint* pPoint, int* pIndex) const
{
    for (int r = 0; r < GetRowCount(); ++r)
        if (m_lines[static_cast<size_t>(r)]->GetEnd(0) == pPoint) {
            if (pIndex)
                *pIndex = r;
            return m_lines[static_cast<size_t>(r)];
        }
    if (!m_lines.empty() && m_lines.back()->GetEnd(1) == pPoint) {
        if (pIndex)
            *pIndex = GetRowCount();
        return m_lines.back();
    }
    return nullptr;
}

NPair CellMatrix::GetSize() const
{
    if (!m_pAxis)
        return {0, 0};
    return {GetRowCount(), m_pAxis->GetLinkCount()};
}

int CellMatrix::GetPatchCount() const
{
    const NPair size = GetSize();
    return size.first * size.second;
}

// The map keeps one entry per line, so a line listed twice makes the two counts differ.
bool CellMatrix::IsValid() const { return static_cast<INT_PTR>(m_lines.size()) == GetCount(); }

bool CellMatrix::IsValid2() const
{
    if (!IsValid())
        return false;
    bool bOK = true;
    // Empty slots are not visited, so they can't make the matrix invalid.
    ForEachCell([&](CellQuad* c, CellStrip&, int) { bOK = bOK && c->GetSideCell(2) != nullptr; });
    return bOK;
}

// With bAll false only the rows of the modified range are tested, each over its own links: first 1
// and end 3 test links 1 and 2. Cells without a patch pass, and so does an empty matrix.
bool CellMatrix::IsValidGeometry(bool bAll) const
{
    if (m_rows.empty())
        return true;
    const auto validRange = [](const CellStrip& row, int from, int to) {
        for (int j = std::max(from, 0); j < to; ++j)
            if (const CellQuad* c = row.GetAt(j); c && c->GetPatch() && !c->GetPatch()->IsValidGeometry())
                return false;
        return true;
    };
    if (bAll) {
        for (const CellStrip* row : m_rows)
            if (!validRange(*row, 0, row->GetCount()))
                return false;
        return true;
    }
    for (int r : GetRangeRows()) {
        const CellStrip& row = *m_rows[static_cast<size_t>(r)];
        if (!validRange(row, row.m_nFirst, row.m_nEnd < 0 ? row.GetCount() : row.m_nEnd))
            return false;
    }
    return true;
}

// The caller's set is emptied first. Rows are taken whether or not they lie in m_range, and each
// contributes its cells from m_nFirst to the end of the row.
bool CellMatrix::GetModifiedSet(CellSet& set) const
{
    set.RemoveAll();
    bool bAny = false;
    for (const CellStrip* row : m_rows)
        for (int j = std::max(row->m_nFirst, 0); j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j); c && !set.Find(c)) {
                set.AddTail(c);
                bAny = true;
            }
    return bAny;
}

// Each cell gives corner 0; the last link adds corner 3, and the last row of an open profile adds
// corners 1 and 2. Two rows of 3 links give 4 + 8 = 12 vertices when open, and 8 when closed,
// where row 0 already supplies the far edge. All slots must be filled.
void CellMatrix::ListSurfaceVertices(VertexList& list) const
{
    const int n = GetRowCount();
    const int nLinks = m_pAxis ? m_pAxis->GetLinkCount() : 0;
    const auto add = [&list](Vertex* v) {
        if (!v)
            return;
        v->AddRef();
        list.AddTail(v);
    };
    for (int r = 0; r < n; ++r) {
        const bool bOpenLast = !m_bClosed && r == n - 1;
        for (int j = 0; j < nLinks; ++j) {
            const CellQuad* c = GetCell(r, j);
            add(c->GetVertex(0));
            if (bOpenLast)
                add(c->GetVertex(1));
            if (j == nLinks - 1) {
                if (bOpenLast)
                    add(c->GetVertex(2));
                add(c->GetVertex(3));
            }
        }
    }
}

void CellMatrix::ReplicateMeshTo(Mesh* pMesh) const
{
    if (!pMesh)
        return;
    ForEachCell([pMesh](CellQuad* c, CellStrip&, int) { c->ReplicateMeshTo(pMesh); });
}

void CellMatrix::GetContext(ObjectContext& ctx) const
{
    switch (ctx.GetParam()) {
    case ObjectContext::eParamRows:
        if (!m_rows.empty())
            ctx.AddCount(1);
        return;
    case ObjectContext::eParamPatchCount:
        ctx.AddCount(GetPatchCount());
        return;
    default:
        break;
    }
    for (const CellStrip* row : m_rows) {
        for (int j = 0; j < row->GetCount(); ++j) {
            CellQuad* c = row->GetAt(j);
            if (!c)
                continue;
            int param = ctx.GetParam();
            if (param == ObjectContext::eParamPointsNormals) {
                c->GetContext(ctx);
                // Read again so that a parameter changed by the cell's own GetContext already
                // takes effect for this cell.
                param = ctx.GetParam();
            }
            if (param == ObjectContext::eParamCount) {
                ctx.AddCount(c->GetMeshRef()->GetVertexCount());
            } else if (param == ObjectContext::eParamAnyMesh) {
                // One cell with vertices settles the question, so the walk ends as soon as the
                // count is set, also when it was set before the call.
                if (ctx.GetCount() != 0)
                    return;
                if (c->GetMeshRef()->GetVertexCount() > 0)
                    ctx.SetCount(1);
            }
        }
        const int param = ctx.GetParam();
        if ((param == ObjectContext::eParamAnyMesh || param == ObjectContext::eParamSingleMesh) &&
            ctx.GetCount() != 0) {
            if (param == ObjectContext::eParamSingleMesh)
                ctx.SetFlag(true);
            return;
        }
    }
}

// False tells the caller that the command was not handled here.
bool CellMatrix::Execute(QC& qc)
{
    if (qc.m_nCommand != CellQuad::kCmdEmptyMesh)
        return false;
    RemoveAllDg();
    return true;
}

Entity* CellMatrix::CreateParaMetricWires() const
{
    auto* pEntity = new Entity(SegmentStripGeometry::kType);
    // If the geometry is of another kind this is null, the strips below add nothing, and the
    // entity is returned without wires.
    auto* pGeometry = dynamic_cast<SegmentStripGeometry*>(pEntity->GetGeometry());
    POSITION pos = m_edgeCells.GetHeadPosition();
    while (pos)
        AddCell1DSegmStrip(pGeometry, m_edgeCells.GetNext(pos));
    return pEntity;
}

void CellMatrix::AddCell1DSegmStrip(SegmentStripGeometry* pGeometry, const Cell1D* c)
{
    if (!c || !pGeometry)
        return;
    const int k = c->GetCount();
    // An edge shrunk to a point, with no vertices between its ends, would draw a line of no
    // length. One that has inner vertices is kept even if its ends meet, since it may be a loop.
    if (k <= 0 && c->GetEnd(0) && c->GetEnd(1) && c->GetEnd(0)->IsSame(c->GetEnd(1), kSameVertexTolerance))
        return;
    // Both counts are taken before the points are appended; p0 is the index of this edge's first
    // point.
    const int p0 = pGeometry->GetPointCount();
    const int r = pGeometry->GetRefCount();
    AddCell1DPointArray(pGeometry, c);
    const int nPoints = std::max(k, 0) + 2;
    // The -1 stands between polylines, not after each one. An edge with 2 inner vertices in an
    // empty geometry takes 4 references; a following edge with 1 inner vertex raises that to 4 + 1
    // + 3 = 8 and writes -1, 4, 5, 6.
    pGeometry->SetRefCount(r + (r > 0 ? 1 : 0) + nPoints);
    int i = r;
    if (r > 0)
        pGeometry->GetRef(i++) = -1;
    for (int q = 0; q < nPoints; ++q)
        pGeometry->GetRef(i++) = p0 + q;
    pGeometry->SetModifiedNow();
}

void CellMatrix::AddCell1DPointArray(PointArrayGeometry* pPoints, const Cell1D* c)
{
    if (!pPoints || !c)
        return;
    const int k = std::max(c->GetCount(), 0);
    for (int q = 0; q < k + 2; ++q) {
        const Vertex* v = q == 0 ? c->GetEnd(0) : q == k + 1 ? c->GetEnd(1) : c->GetVertex(q - 1);
        // A missing vertex still adds a default point, because AddCell1DSegmStrip counts on
        // exactly k + 2 points.
        pPoints->AddPoint(v ? SMat(v->Get(0), v->Get(1), v->Get(2)) : SMat());
    }
    pPoints->SetModifiedNow();
}

}  // namespace ZQ
