/*
 * Finds which cells an edit has changed and resets them ahead of meshing. A search leaves its
 * result in two places: m_range names the rows as a cyclic segment, and each row's m_nFirst and
 * m_nEnd bound its columns, m_nEnd excluded. m_bRangeOK marks that result as current, so a later
 * search returns it instead of testing the cells again, until meshing spends it. Resets run in two
 * passes, mode 0 and then mode 1 for the sides, where ResetSidesOf spares those shared with cells
 * that keep their mesh.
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

// The level of a reset that leaves the meshes alone and only forgets forced updates.
constexpr auto kLevelPatchOnly = static_cast<EValidLevel>(CellQuad::kResetKeepLevel);

}  // namespace

// --- The modified range -----------------------------------------------------------------------------------------

void CellMatrix::ClearSearchCaches()
{
    for (CellStrip* row : m_rows)
        row->ClearSearchCache();
}

// The search starts one link before nLink, so link 3 is searched from link 2, while 0 and negative
// links stay as they are. ResetRange takes an inclusive last column, hence m_nEnd - 1.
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
    // A single row is its own neighbour: Set(0, 0) marks the segment full, because (0 + 1) % 1 is
    // 0.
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
        CellStrip::CheckIndex(nRow, n);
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
    CellStrip::CheckIndex(nRow, n);
    // The added n and second modulo are for negative rows: with n = 4, row -1 gives (-1 + 4) % 4 =
    // 3.
    const auto wrap = [n](int r) { return ((r % n) + n) % n; };
    int a = -1;
    int start = nRow;
    // Steps back from nRow to the start of the run. With 6 rows, of which 5, 0 and 1 are modified,
    // and nRow 0, row 5 becomes a and row 4 stops the walk; the forward loop below then sets b to
    // 1, giving the wrapping segment 5 to 1.
    if (modified(nRow)) {
        a = nRow;
        int steps = 1;
        for (; steps < n; ++steps) {
            if (!modified(wrap(nRow - steps)))
                break;
            a = wrap(nRow - steps);
        }
        // The backward walk has met every other row without a break, so the run closes on itself.
        if (steps == n) {
            m_range.SetFull();
            m_bRangeOK = true;
            return true;
        }
    } else {
        // Going forward round the ring reaches every other row, so no backward search is needed.
        // The row before a has just tested unmodified, which makes a the true start of its run.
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

// A range already found is returned after the patch flags in it are brought up to date; a null
// line starts the search at row 0.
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

// Looks for the first modified cell of each row and takes all columns from there to the row's end.
// m_range spans the outermost changed rows: with rows 1 and 4 changed it is 1 to 4, and rows 2 and
// 3 stay inside it with m_nEnd = -1, which makes the meshing loops pass over them.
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

// Here a and b are either both rows or both -1. Finding no row is also a finished search, so
// m_bRangeOK is set either way.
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
            // The backward run ends one column before the first wanted one, hence the + 1: if it
            // returns 1 and the forward run returns 6, the row covers columns 2 to 5. At link 0
            // there is nothing before, so first is k itself.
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

// A negative first link takes in every column whatever nLastLink says; InitEx relies on this when
// it passes -1 and 0. The |= evaluates its right side each time, so patches are still updated
// after one has reported a change.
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

// Edge 0 is side 0 of the first column, any other value side 2 of the last; an empty row has
// neither and throws.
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

// A station borders the cells of links nStation - 1 and nStation. As m stations have m - 1 links,
// with 5 stations station 0 marks only link 0 and station 4 only link 3.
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

// Mode 0 runs over all the rows before any side is touched. The cell list must be complete before
// ResetSidesOf, since a neighbour missing from it counts as outside and keeps the shared side.
void CellMatrix::ResetForMeshRange(const std::vector<int>& rows)
{
    for (int r : rows)
        m_rows[static_cast<size_t>(r)]->ResetModified(0);
    std::vector<CellQuad*> cells;
    for (int r : rows) {
        CellStrip& row = *m_rows[static_cast<size_t>(r)];
        for (int j = std::max(row.m_nFirst, 0); j < row.m_nEnd && j < row.GetCount(); ++j)
            if (CellQuad* c = row.GetAt(j))
                cells.push_back(c);
    }
    ResetSidesOf(cells, eValidMetric);
}

void CellMatrix::ResetSidesOf(const std::vector<CellQuad*>& cells, EValidLevel level)
{
    // Only the sides no other cell keeps a mesh on: a side shared with a cell outside keeps its points, marked
    // sampled so that the cell meshed again samples it no more, or the other cell's triangles would lose them and
    // the two meshes would no longer meet. A side reset leaves a cap across it out of date: the next cap refresh
    // meshes it on the new points.
    const std::set<const CellQuad*> remeshed(cells.begin(), cells.end());
    for (CellQuad* c : cells) {
        unsigned nKeep = 0;
        // nKeep holds one bit per side: outside neighbours on sides 0 and 2 give 1 + 4 = 5. A side
        // without a neighbour gets no bit.
        for (int side = 0; side < 4; ++side)
            if (const CellQuad* n = c->GetNeighbourCell(side); n && !remeshed.count(n)) {
                nKeep |= 1u << side;
                if (Cell1D* e = c->GetSideCell(side))
                    e->SetSampled(true);
            }
        c->Reset(level, 1, nKeep);
    }
}

void CellMatrix::ResetUndone()
{
    // The cells are gathered before the first reset, so a reset that changes a cell's state cannot
    // alter the choice.
    std::vector<CellQuad*> cells;
    ForEachCell([&](CellQuad* c, CellStrip&, int) {
        if (c->IsOutOfDate() || c->IsShapeChanged())
            cells.push_back(c);
    });
    for (CellQuad* c : cells) {
        c->SetTimeUpdated(0);
        c->Reset(eValidMetric, 0);
    }
    ResetSidesOf(cells, eValidMetric);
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
    // Both results are stored first: joining the calls directly with || would skip the second pass
    // whenever the first returned true.
    const bool b0 = ResetEx(level, 0);
    const bool b1 = ResetEx(level, 1);
    return b0 || b1;
}

// Pass 0 goes to the rows as a request carrying the link span, the side pass is done here on the
// collected cells. A negative last link means the last cell of each row.
bool CellMatrix::Reset(int nFirstLink, int nLastLink, EValidLevel level)
{
    MoMC request;
    request.m_nKind = MoMC::eKindCellReset;
    request.m_nRequestTag = MoMC::kCellResetTag;
    request.m_nUpdateLevel = level;
    request.m_nFirstLink = nFirstLink;
    request.m_nLastLink = nLastLink;
    request.m_nPass = 0;
    for (CellStrip* row : m_rows)
        row->Reset(&request);
    // The second pass, which resets sides, leaves the cross sides shared with the links outside alone.
    std::vector<CellQuad*> cells;
    for (CellStrip* row : m_rows) {
        const int last = nLastLink < 0 ? row->GetCount() - 1 : nLastLink;
        for (int j = std::max(nFirstLink, 0); j <= last && j < row->GetCount(); ++j)
            if (CellQuad* c = row->GetAt(j))
                cells.push_back(c);
    }
    ResetSidesOf(cells, level);
    return true;
}

// Touches only the row of the requested line, and returns false when there is no element or no row
// for it.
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

}  // namespace ZQ
