#pragma once
// The quad cells of a swept-section surface: one row (CellStrip) per profile line in strip order, one column
// per axis link. The matrix links the cells to their neighbours, runs the passes that build and refresh them,
// locates the modified range after an edit (which rows, and in each row which links) and resets exactly those
// cells. Besides, counting and point queries, the surface's grid vertices and a wire entity of the edge cells.
//
// Ownership: the matrix owns its rows and, through them, the cells (ClearAll deletes them); the edge cells are
// reference counted by the cells that share them; the profile lines and the axis are not owned.
//
// Topics: CellMatrix.cpp (rows, building, access), CellMatrix_range.cpp (the modified range and the resets),
// CellMatrix_mesh.cpp (re-meshing).
//
// Searches by flags ask each patch LnLine::UpdateModifiedFlags(), which reports a change once: within one
// search every cell is asked at most once and its answer reused.
#include "generation/Generation.h"

#include <utility>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "mesher/base/Cell.h"
#include "mesher/base/MeshingContext.h"
#include "mesher/sweep/CyclSegment.h"
#include "platform/afx/collections/CMapPtrToPtr.h"
#include "platform/afx/collections/CObArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "platform/afx/collections/CTypedPtrMap.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

class AxiBase;
class CellQuad;
class Cell1D;
class Entity;
class ExceptMeshing;
class LnLine;
class MoMC;
class ObjectContext;
class PointArrayGeometry;
class PrLine;
class PrLineStrip;
class PrLineTriangulator;
class PrMap;
class PrPoint;
class PrPointTriangulator;
class QC;
class SegmentStripGeometry;

// (lines, links).
using NPair = std::pair<int, int>;


// The cells of one profile line by link, and the row's modified sub-range [first, end).
class AFX_EXT_CLASS CellStrip : public CTypedPtrArray<CObArray, CellQuad*> {
public:
    CellStrip() = default;
    CellStrip(const CellStrip&) = delete;
    CellStrip& operator=(const CellStrip&) = delete;
    ~CellStrip() override = default;

    // Rows and links are numbered 0 .. n - 1; an index outside raises the invalid-argument exception, as MFC's
    // bounds-tested arrays do.
    static void CheckIndex(int i, int n);

    int GetCount() const { return static_cast<int>(GetSize()); }
    // Bounds-tested: an index outside raises the invalid-argument exception.
    CellQuad* GetCell(int nLink) const;

    // The line reports a change of the cell's side 1, 3, 2 or 0 since t, or the cell's patch was modified.
    bool IsCellModified(int nLink, DWORD t) const;
    // The first link >= from whose cell is modified; -1 when none.
    int FindFirstModified(int from, bool bByFlags, DWORD t);
    // From `from`, stepping +1 or -1, the first link whose cell is not modified; -1 or the count when the walk
    // leaves the row.
    int FindRunEnd(int from, bool bForward, bool bByFlags, DWORD t);
    bool ResetRange(int from, int to, EValidLevel level);
    bool ResetEx(EValidLevel level, short nMode);
    void ResetModified(short nMode);
    // A cell reset request (kind 16, tag 1282) resets its links at its pass; any other request every cell.
    void Reset(MoMC* pRequest);
    void DeleteMappingEnds(bool bAtStart);
    bool HasOutOfDateCell() const;

    // Forgets the answers of the current search.
    void ClearSearchCache() { m_seen.assign(static_cast<size_t>(GetCount()), -1); }

    int m_nFirst = 0;
    int m_nEnd = -1;
    PrLine* m_pLine = nullptr;

private:
    // Whether the cell is modified, by flags (asked once per search) or by time.
    bool IsModified(int nLink, bool bByFlags, DWORD t, bool bNoPatchModified);
    // The reset rule of one cell.
    static bool ResetCell(CellQuad* pCell, EValidLevel level, short nMode);

    std::vector<signed char> m_seen;
};

class AFX_EXT_CLASS CellMatrix : public CTypedPtrMap<CMapPtrToPtr, PrLine*, CellStrip*> {
public:
    CellMatrix();
    CellMatrix(const CellMatrix&) = delete;
    CellMatrix& operator=(const CellMatrix&) = delete;
    // The rows are deleted by ClearAll, not here.
    ~CellMatrix() override;

    // --- Building and topology ---

    void Create(PrLineStrip& profile);
    void SetCell(int nLink, PrLine* pLine, CellQuad* pCell);
    void AddCell(PrLine* pLine, CellQuad* pCell);
    void LinkNeighbourCells();
    void CreateTopologicalAttrib();
    void AttachAxiBase(AxiBase* pAxis) { m_pAxis = pAxis; }
    AxiBase* GetAxiBase() const { return m_pAxis; }
    void UpdateStackIds();
    void DeleteAttributes();
    void ClearSideMappings();
    void UpdateMappings();
    // The side mappings of the cells meshed after the stamp t only.
    void UpdateMappings(DWORD t);
    // Every cell's mesh and state cleared; cells and rows stay.
    void Clear();
    // Every row and cell deleted.
    void ClearAll();
    void RemoveAllDg();

    // --- Access ---

    bool IsClosed() const { return m_bClosed; }
    int GetRowCount() const { return static_cast<int>(m_lines.size()); }
    // Bounds-tested (the invalid-argument exception).
    CellStrip* GetNatural(int nRow) const;
    int GetNaturalInd(const PrLine* pLine) const;
    CellStrip* GetRow(const PrLine* pLine) const;
    CellQuad* GetCell(PrLine* pLine, int nLink) const;
    CellQuad* GetCell(int nRow, int nLink) const;
    Mesh* GetMesh(int nRow, int nLink) const;
    CellQuad* GetEdgeCell(int nRow, bool bFirst) const;
    // GetEdgeCell of the row at the map position, which moves on to the next row (GetNextAssoc order).
    CellQuad* GetNextEdgeCell(POSITION& pos, bool bFirst) const;
    int FindCell(const Cell* pCell, int nLink) const;
    PrLine* FindStrip(const PrPoint* pPoint, int* pIndex) const;
    NPair GetSize() const;
    int GetPatchCount() const;
    bool IsValid() const;
    bool IsValid2() const;
    bool IsValidGeometry(bool bAll) const;
    bool GetModifiedSet(CellSet& set) const;
    Cell1DList& GetEdgeCells() { return m_edgeCells; }
    // Every grid vertex once (each with a reference for the list).
    void ListSurfaceVertices(VertexList& list) const;
    void ReplicateMeshTo(Mesh* pMesh) const;
    void GetContext(ObjectContext& ctx) const;
    bool Execute(QC& qc);
    // A new entity (the caller's) of a segment strip through every edge cell.
    Entity* CreateParaMetricWires() const;
    static void AddCell1DSegmStrip(SegmentStripGeometry* pGeometry, const Cell1D* c);
    static void AddCell1DPointArray(PointArrayGeometry* pPoints, const Cell1D* c);

    // --- The modified range ---

    bool FindModifiedRange(DWORD t);
    bool FindModifiedRangePosn(double dPosn, bool bByFlags, DWORD t);
    bool FindModifiedRangeSel(PrLine* pLine, int nLink, bool bByFlags, DWORD t);
    bool FindCrossModifiedRange(int nRow, int nLink, bool bByFlags, DWORD t);
    bool FindModifiedRangeNat(int nRow, int nLink, bool bByFlags, DWORD t);
    const CyclSegment& GetModifiedRange() const { return m_range; }
    // The rows of the range, each once, forward from A.
    std::vector<int> GetRangeRows() const { return m_range.GetIndexes(); }

    bool UpdateModifiedFlags();
    bool UpdateModifiedFlags(int nFirstLink, int nLastLink);
    void SetEdgeModifiedNow(int nEdge);
    void SetForceUpdate(int nStation);

    // --- Resets ---

    void ResetInModifiedRange();
    // After an undo of the geometry: every cell out of date, or whose patch no longer has the shape its mesh was
    // built on, gives up its mesh and the sides that no cell keeping its mesh uses. The next metric pass meshes
    // those cells again; the others keep their triangles.
    void ResetUndone();
    void ResetModified();
    void ResetModified(short nMode);
    bool Reset(EValidLevel level);
    bool ResetEx(EValidLevel level, short nMode);
    // The links first .. last (to the end for a negative last) of every row reset at the level, as a reset
    // request of pass 0 and then of pass 1; the cross sides shared with the links outside keep their points.
    bool Reset(int nFirstLink, int nLastLink, EValidLevel level);
    bool Reset(MoMC* pContext);

    // --- Re-meshing ---

    // eModsChanged when meshed, eModsNone without a modified range, eModsNotPossible when refused (an
    // invalid patch) or failed.
    EModsResult UpdateMesh(PrLine* pLine, int nLink, int nLevel, MeshingContext* pCtx);
    void UpdateMesh(int nLevel, MeshingContext* pCtx);
    void UpdateMesh(double dPosn, int nLevel, MeshingContext* pCtx);
    bool Update(MoMC* pContext, MeshingContext* pCtx, PrMap* pMap);
    void UpdateMetricAttrib(MeshingContext* pCtx);
    void UpdateMetricAttrib(int nFirstLink, int nLastLink, int nLevel, MeshingContext* pCtx);
    void SetEntitySize(double dSize, MeshingContext* pCtx);
    void UpdateLnPointAttrib(PrPointTriangulator* t);
    void UpdateLnLineAttrib(PrLineTriangulator* t);
    void UpdateSingularity();
    void UpdateDiffAttributes();

    void SetRangeOK(bool b) { m_bRangeOK = b; }
    bool IsRangeOK() const { return m_bRangeOK; }
    void SetModifyState(bool b) { m_bModifyState = b; }
    bool GetModifyState() const { return m_bModifyState; }
    void ResetState()
    {
        m_bModifyState = false;
        m_bRangeOK = false;
    }

private:
    template <class F>
    void ForEachCell(F f) const;
    void ClearSearchCaches();
    // The rows a .. b as the searched range, or none for a negative a; true when there is one.
    bool SetFoundRange(int a, int b);
    // Tags a folded corner with its profile point, which becomes a crease.
    void TagFolded(ExceptMeshing* e, const CellStrip& row);
    // The rows' stale cells emptied; the sides of their cells first .. end - 1 reset, except the sides shared
    // with a cell that keeps its mesh.
    void ResetForMeshRange(const std::vector<int>& rows);
    // The cells, to be meshed again, reset their sides at the level, except the sides shared with a cell that keeps
    // its mesh.
    void ResetSidesOf(const std::vector<CellQuad*>& cells, EValidLevel level);
    // The cells first .. end - 1 of every row of the range (bAllRows: of every row) re-meshed at the level.
    void MeshRange(bool bAllRows, int nLevel, MeshingContext* pCtx, bool bTag);

    Cell1DList m_edgeCells;
    AxiBase* m_pAxis = nullptr;
    bool m_bClosed = false;
    bool m_bRangeOK = false;
    CyclSegment m_range;
    std::vector<PrLine*> m_lines;
    std::vector<CellStrip*> m_rows;
    bool m_bModifyState = false;
};

template <class F>
void CellMatrix::ForEachCell(F f) const
{
    for (CellStrip* row : m_rows)
        for (int j = 0; j < row->GetCount(); ++j)
            if (CellQuad* pCell = row->GetAt(j))
                f(pCell, *row, j);
}

}  // namespace ZQ
