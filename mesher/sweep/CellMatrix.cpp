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

// Rows are numbered 0 .. n - 1; an index outside raises as MFC's bounds-tested arrays do.
void CheckIndex(int i, int n)
{
    if (i < 0 || i >= n)
        AfxThrowInvalidArgException();
}

// Two ends of an edge cell closer than this are the same point.
constexpr double kSameVertexTolerance = 1e-8;
// The level of a reset that leaves the meshes alone and only forgets forced updates.
constexpr auto kLevelPatchOnly = static_cast<EValidLevel>(CellQuad::kResetKeepLevel);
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

// --- CellStrip --------------------------------------------------------------------------------------------------

CellQuad* CellStrip::GetCell(int nLink) const
{
    CheckIndex(nLink, GetCount());
    return GetAt(nLink);
}

bool CellStrip::IsCellModified(int nLink, DWORD t) const
{
    const CellQuad* pCell = GetCell(nLink);
    if (m_pLine)
        for (int side : {1, 3, 2, 0})
            if (m_pLine->IsSideModified(nLink, side, t))
                return true;
    return pCell && pCell->GetPatch() && pCell->GetPatch()->IsModified(t);
}

bool CellStrip::IsModified(int nLink, bool bByFlags, DWORD t, bool bNoPatchModified)
{
    if (!bByFlags)
        return IsCellModified(nLink, t);
    CellQuad* pCell = GetCell(nLink);
    if (!pCell || !pCell->GetPatch())
        return bNoPatchModified;
    if (m_seen.size() != static_cast<size_t>(GetCount()))
        ClearSearchCache();
    signed char& seen = m_seen[static_cast<size_t>(nLink)];
    if (seen < 0)
        seen = pCell->GetPatch()->UpdateModifiedFlags() ? 1 : 0;
    return seen == 1;
}

int CellStrip::FindFirstModified(int from, bool bByFlags, DWORD t)
{
    if (from < 0)
        return -1;
    for (int j = from; j < GetCount(); ++j)
        if (IsModified(j, bByFlags, t, false))
            return j;
    return -1;
}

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

bool CellStrip::ResetRange(int from, int to, EValidLevel level)
{
    bool bAny = false;
    for (int j = std::max(from, 0); j <= to && j < GetCount(); ++j)
        bAny |= ResetCell(GetAt(j), level, -1);
    return bAny;
}

bool CellStrip::ResetEx(EValidLevel level, short nMode)
{
    bool bAny = false;
    for (int j = 0; j < GetCount(); ++j)
        bAny |= ResetCell(GetAt(j), level, nMode);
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
        const int last = pRequest->m_nLastLink < 0 ? GetCount() - 1 : pRequest->m_nLastLink;
        for (int j = std::max(pRequest->m_nFirstLink, 0); j <= last && j < GetCount(); ++j)
            ResetCell(GetAt(j), level, static_cast<short>(pRequest->m_nPass));
        return;
    }
    for (int j = 0; j < GetCount(); ++j)
        ResetCell(GetAt(j), level, -1);
}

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

template <class F>
void CellMatrix::ForEachCell(F f) const
{
    for (CellStrip* row : m_rows)
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* pCell = row->GetAt(j))
                f(pCell, *row, j);
}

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

void CellMatrix::SetCell(int nLink, PrLine* pLine, CellQuad* pCell)
{
    if (!pLine || !pCell)
        return;
    CellStrip* row = GetRow(pLine);
    if (!row)
        AfxThrowInvalidArgException();
    CheckIndex(nLink, row->GetCount());
    row->SetAt(nLink, pCell);
    pCell->AttachGeom1D(&m_edgeCells);
}

void CellMatrix::AddCell(PrLine* pLine, CellQuad* pCell)
{
    if (!pLine || !pCell)
        return;
    if (CellStrip* row = GetRow(pLine))
        row->Add(pCell);
}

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
                c->CellBase::Clear();
            }
        row->m_nFirst = 0;
        row->m_nEnd = -1;
    }
    m_bClosed = false;
    m_range.Reset();
}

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
    CheckIndex(nRow, static_cast<int>(m_rows.size()));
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
    return Lookup(const_cast<PrLine*>(pLine), row) ? row : nullptr;
}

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
    return row->GetCell(bFirst ? 0 : row->GetCount() - 1);
}

CellQuad* CellMatrix::GetNextEdgeCell(POSITION& pos, bool bFirst) const
{
    PrLine* pLine = nullptr;
    CellStrip* row = nullptr;
    GetNextAssoc(pos, pLine, row);
    return row ? row->GetCell(bFirst ? 0 : row->GetCount() - 1) : nullptr;
}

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

bool CellMatrix::IsValid() const { return static_cast<INT_PTR>(m_lines.size()) == GetCount(); }

bool CellMatrix::IsValid2() const
{
    if (!IsValid())
        return false;
    bool bOK = true;
    ForEachCell([&](CellQuad* c, CellStrip&, int) { bOK = bOK && c->GetSideCell(2) != nullptr; });
    return bOK;
}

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
                param = ctx.GetParam();
            }
            if (param == ObjectContext::eParamCount) {
                ctx.AddCount(c->GetMeshRef()->GetVertexCount());
            } else if (param == ObjectContext::eParamAnyMesh) {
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
    if (k <= 0 && c->GetEnd(0) && c->GetEnd(1) && c->GetEnd(0)->IsSame(c->GetEnd(1), kSameVertexTolerance))
        return;
    const int p0 = pGeometry->GetPointCount();
    const int r = pGeometry->GetRefCount();
    AddCell1DPointArray(pGeometry, c);
    const int nPoints = std::max(k, 0) + 2;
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
        pPoints->AddPoint(v ? SMat(v->Get(0), v->Get(1), v->Get(2)) : SMat());
    }
    pPoints->SetModifiedNow();
}

// --- The modified range -----------------------------------------------------------------------------------------

void CellMatrix::ClearSearchCaches()
{
    for (CellStrip* row : m_rows)
        row->ClearSearchCache();
}

bool CellMatrix::FindModifiedRangeNat(int nRow, int nLink, bool, DWORD t)
{
    CellStrip* row = GetNatural(nRow);
    const int first = row->FindFirstModified(nLink > 0 ? nLink - 1 : nLink, true, t);
    if (first < 0) {
        row->m_nFirst = 0;
        return false;
    }
    row->m_nFirst = first;
    row->m_nEnd = row->FindRunEnd(first, true, true, t);
    row->ResetRange(first, row->m_nEnd - 1, kLevelPatchOnly);
    return true;
}

bool CellMatrix::FindCrossModifiedRange(int nRow, int nLink, bool, DWORD t)
{
    const int n = GetRowCount();
    if (n == 0) {
        m_range.Reset();
        m_bRangeOK = true;
        return false;
    }
    // Each row is tested once per search: the flags report a change only once.
    std::vector<signed char> tested(static_cast<size_t>(n), -1);
    const auto modified = [&](int r) {
        signed char& s = tested[static_cast<size_t>(r)];
        if (s < 0)
            s = FindModifiedRangeNat(r, nLink, true, t) ? 1 : 0;
        return s == 1;
    };
    if (n == 1) {
        const bool b = modified(0);
        if (b)
            m_range.Set(0, 0);
        else
            m_range.Reset();
        m_bRangeOK = true;
        return b;
    }
    if (!m_bClosed) {
        CheckIndex(nRow, n);
        // The run of modified rows nearest to the edited row: the edited row's own, else the first above it,
        // else the first below it.
        int k = -1;
        if (modified(nRow)) {
            k = nRow;
        } else {
            for (int r = nRow + 1; r < n && k < 0; ++r)
                if (modified(r))
                    k = r;
            for (int r = nRow - 1; r >= 0 && k < 0; --r)
                if (modified(r))
                    k = r;
        }
        if (k < 0) {
            m_range.Reset();
            m_bRangeOK = true;
            return false;
        }
        int a = k, b = k;
        while (a > 0 && modified(a - 1))
            --a;
        while (b < n - 1 && modified(b + 1))
            ++b;
        m_range.Set(a, b);
        m_bRangeOK = true;
        return true;
    }
    CheckIndex(nRow, n);
    const auto wrap = [n](int r) { return ((r % n) + n) % n; };
    int a = -1;
    int start = nRow;
    if (modified(nRow)) {
        a = nRow;
        int steps = 1;
        for (; steps < n; ++steps) {
            if (!modified(wrap(nRow - steps)))
                break;
            a = wrap(nRow - steps);
        }
        if (steps == n) {
            m_range.SetFull();
            m_bRangeOK = true;
            return true;
        }
    } else {
        for (int steps = 1; steps < n && a < 0; ++steps)
            if (modified(wrap(nRow + steps)))
                a = wrap(nRow + steps);
        if (a < 0) {
            m_range.Reset();
            m_bRangeOK = true;
            return false;
        }
        start = a;
    }
    int b = start;
    for (int r = wrap(start + 1); r != a; r = wrap(r + 1)) {
        if (!modified(r))
            break;
        b = r;
    }
    m_range.Set(a, b);
    m_bRangeOK = true;
    return true;
}

bool CellMatrix::FindModifiedRangeSel(PrLine* pLine, int nLink, bool bByFlags, DWORD t)
{
    if (m_bRangeOK) {
        if (m_range.IsEmpty())
            return false;
        if (bByFlags)
            UpdateModifiedFlags();
        return true;
    }
    ClearSearchCaches();
    const int r = pLine ? GetNaturalInd(pLine) : 0;
    const bool b = FindCrossModifiedRange(r, nLink, true, t);
    m_bRangeOK = true;
    return b;
}

bool CellMatrix::FindModifiedRange(DWORD t)
{
    if (m_bRangeOK)
        return !m_range.IsEmpty();
    int a = -1, b = -1;
    for (int r = 0; r < GetRowCount(); ++r) {
        CellStrip* row = m_rows[static_cast<size_t>(r)];
        int first = -1;
        for (int j = 0; j < row->GetCount() && first < 0; ++j)
            if (row->IsCellModified(j, t))
                first = j;
        if (first < 0) {
            row->m_nFirst = 0;
            row->m_nEnd = -1;
            continue;
        }
        row->m_nFirst = first;
        row->m_nEnd = row->GetCount();
        if (a < 0)
            a = r;
        b = r;
    }
    return SetFoundRange(a, b);
}

bool CellMatrix::SetFoundRange(int a, int b)
{
    if (a >= 0)
        m_range.Set(a, b);
    else
        m_range.Reset();
    m_bRangeOK = true;
    return a >= 0;
}

bool CellMatrix::FindModifiedRangePosn(double dPosn, bool bByFlags, DWORD t)
{
    if (m_bRangeOK) {
        if (m_range.IsEmpty())
            return false;
        if (bByFlags)
            UpdateModifiedFlags();
        return true;
    }
    ClearSearchCaches();
    int a = -1, b = -1;
    if (AxiBase* pBase = theState.GetBase())
        for (int r = 0; r < GetRowCount(); ++r) {
            CellStrip* row = m_rows[static_cast<size_t>(r)];
            const int k = pBase->FindLink(dPosn);
            const int end = row->FindRunEnd(k, true, bByFlags, t);
            const int first = k >= 1 ? row->FindRunEnd(k - 1, false, bByFlags, t) + 1 : k;
            row->m_nFirst = first;
            row->m_nEnd = end;
            row->ResetRange(first, end - 1, kLevelPatchOnly);
            if (first < end) {
                if (a < 0)
                    a = r;
                b = r;
            }
        }
    return SetFoundRange(a, b);
}

bool CellMatrix::UpdateModifiedFlags()
{
    for (int r : GetRangeRows()) {
        CellStrip* row = m_rows[static_cast<size_t>(r)];
        for (int j = std::max(row->m_nFirst, 0); j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j); c && c->GetPatch())
                c->GetPatch()->UpdateModifiedFlags();
    }
    return false;
}

bool CellMatrix::UpdateModifiedFlags(int nFirstLink, int nLastLink)
{
    const int nLast = nLastLink < 0 ? (m_pAxis ? m_pAxis->GetLinkCount() - 1 : -1) : nLastLink;
    bool bAny = false;
    for (CellStrip* row : m_rows)
        for (int j = std::max(nFirstLink, 0); j < row->GetCount() && (nFirstLink < 0 || j <= nLast); ++j)
            if (CellQuad* c = row->GetAt(j); c && c->GetPatch())
                bAny |= c->GetPatch()->UpdateModifiedFlags();
    return bAny;
}

void CellMatrix::SetEdgeModifiedNow(int nEdge)
{
    for (CellStrip* row : m_rows) {
        if (row->GetCount() == 0)
            AfxThrowInvalidArgException();
        CellQuad* c = row->GetCell(nEdge == 0 ? 0 : row->GetCount() - 1);
        if (c && c->GetPatch())
            c->GetPatch()->SetSideModifiedNow(nEdge == 0 ? 0 : 2);
    }
}

void CellMatrix::SetForceUpdate(int nStation)
{
    const int m = m_pAxis ? m_pAxis->GetCount() : 0;
    if (nStation < 0 || nStation >= m)
        return;
    for (CellStrip* row : m_rows)
        for (int j : {nStation - 1, nStation})
            if (j >= 0 && j < m - 1 && j < row->GetCount())
                if (CellQuad* c = row->GetAt(j); c && c->GetPatch())
                    c->GetPatch()->SetForceUpdate(true);
}

// --- Resets -----------------------------------------------------------------------------------------------------

void CellMatrix::ResetInModifiedRange()
{
    if (m_rows.empty() || m_range.IsEmpty())
        return;
    ResetForMeshRange(GetRangeRows());
}

void CellMatrix::ResetForMeshRange(const std::vector<int>& rows)
{
    for (int r : rows)
        m_rows[static_cast<size_t>(r)]->ResetModified(0);
    // Only the cells that MeshRange meshes again give up their sides, and of those only the sides no other cell
    // keeps a mesh on: a side shared with a cell outside the range keeps its points, marked sampled so that the
    // cell meshed again samples it no more, or the other cell's triangles would lose them and the two meshes
    // would no longer meet.
    std::set<const CellQuad*> remeshed;
    const auto forRemeshed = [&](auto f) {
        for (int r : rows) {
            CellStrip& row = *m_rows[static_cast<size_t>(r)];
            for (int j = std::max(row.m_nFirst, 0); j < row.m_nEnd && j < row.GetCount(); ++j)
                if (CellQuad* c = row.GetAt(j))
                    f(c);
        }
    };
    forRemeshed([&](CellQuad* c) { remeshed.insert(c); });
    forRemeshed([&](CellQuad* c) {
        unsigned nKeep = 0;
        for (int side = 0; side < 4; ++side) {
            Cell1D* e = c->GetSideCell(side);
            if (const CellQuad* n = c->GetNeighbourCell(side); n && !remeshed.count(n)) {
                nKeep |= 1u << side;
                if (e)
                    e->SetSampled(true);
            } else if (CellBase* pCap = !n && e ? e->GetOppositeCell(c) : nullptr) {
                // A cap across the side is meshed again at the next cap refresh, on the side's new points.
                pCap->SetTimeUpdated(0);
            }
        }
        c->Reset(eValidMetric, 1, nKeep);
    });
}

void CellMatrix::ResetModified(short nMode)
{
    for (CellStrip* row : m_rows)
        row->ResetModified(nMode);
}

void CellMatrix::ResetModified()
{
    ResetModified(0);
    ResetModified(1);
}

bool CellMatrix::ResetEx(EValidLevel level, short nMode)
{
    bool bAny = false;
    for (CellStrip* row : m_rows)
        if (row->HasOutOfDateCell())
            bAny |= row->ResetEx(level, nMode);
    m_range.Reset();
    return bAny;
}

bool CellMatrix::Reset(EValidLevel level)
{
    const bool b0 = ResetEx(level, 0);
    const bool b1 = ResetEx(level, 1);
    return b0 || b1;
}

bool CellMatrix::Reset(int nFirstLink, int nLastLink, EValidLevel level)
{
    MoMC request;
    request.m_nKind = MoMC::eKindCellReset;
    request.m_nRequestTag = MoMC::kCellResetTag;
    request.m_nUpdateLevel = level;
    request.m_nFirstLink = nFirstLink;
    request.m_nLastLink = nLastLink;
    for (int pass : {0, 1}) {
        request.m_nPass = pass;
        for (CellStrip* row : m_rows)
            row->Reset(&request);
    }
    return true;
}

bool CellMatrix::Reset(MoMC* pContext)
{
    if (!pContext || !pContext->m_pElement)
        return false;
    CellStrip* row = GetRow(dynamic_cast<PrLine*>(pContext->m_pElement));
    if (!row)
        return false;
    const int last = pContext->m_nLastLink < 0 ? row->GetCount() - 1 : pContext->m_nLastLink;
    row->ResetRange(pContext->m_nFirstLink, last, static_cast<EValidLevel>(pContext->m_nUpdateLevel));
    return true;
}

// --- Re-meshing -------------------------------------------------------------------------------------------------

void CellMatrix::TagFolded(ExceptMeshing* e, const CellStrip& row)
{
    const int corner = e->GetExtra();
    PrPoint* p = row.m_pLine ? row.m_pLine->GetEnd(corner == 1 || corner == 2 ? 1 : 0) : nullptr;
    e->SetObject(p);
    if (p)
        p->SetSmooth(false);
    m_bRangeOK = false;
}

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
        ResetInModifiedRange();
        m_bModifyState = false;
    }
    try {
        MeshRange(false, nLevel, pCtx, false);
    } catch (GeometryException* e) {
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
            if (row->m_pLine && !row->m_pLine->IsModified(pCtx->m_nTimeModified) && !row->HasOutOfDateCell())
                continue;
            for (int j = 0; j < row->GetCount(); ++j)
                if (CellQuad* c = row->GetAt(j); c && c->IsOutOfDate())
                    c->UpdateMetricAttrib(kMeshLevel, pCtx);
        }
    });
}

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
