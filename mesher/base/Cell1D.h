#pragma once
// An edge cell: a stretch of cell boundary between two end vertices with its sampled interior points, shared by
// the two cells on either side (the first traverses it in its own direction, the second reversed) and
// reference counted by its holders, so that both cells' meshes use the same Vertex objects along it.
//
// Points are numbered 0 (first end), 1 .. count (interior, from the first end), count + 1 (second end);
// segment k joins points k and k + 1. With the reverse flag the numbering runs from the second end.
//
// Ownership:
// - The interior points are one array of `new Vertex[n]` (array members, never deleted one by one), held
//   jointly by the edge cell (while it owns it, the owns-points flag) and by every mesh that lists its points
//   (their clean-up lists, GetVertexArray): it is freed when the last of them lets it go. So an edge cell may drop
//   its points (Reset, Clear, a larger SetSize) while the meshes of the cells on either side, of a cap, or the
//   merged mesh still list them. DisconnectVertexes hands the edge cell's share to someone else, the pointer
//   staying readable.
// - Reset leaves the cells on the edge cell out of date: their meshes use the points it dropped, so they must be
//   meshed again.
// - The ends are not counted by the edge cell, except when it is stand-alone: it then holds one reference on
//   each distinct end and gives it back when destroyed. A copy (Cell1D(Cell1D*)) is stand-alone and takes its
//   own references, so the source keeps its own.
// - The mapping is owned.
// - Cells and the cell matrix hold references (AddRef, Release); the last Release deletes the edge cell.
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "mesher/base/MeshingContext.h"
#include "platform/afx/CObject.h"
#include "siblings/wqcore32/UpdatableBasic.h"

namespace ZQ {

class CellBase;
class CMapping1D;
class Segment;
class SMat;
class Vertex;

class AFX_EXT_CLASS Cell1D : public CObject, public UpdatableBasic {
public:
    // The factor by which a segment may exceed the sampling step: 1 + 2.2 x kStepSlack.
    static constexpr double kMaxSegmentFactor = 1.155751918948769;
    static constexpr double kStepSlack = 0.070796326794895;
    // Ends closer than this make a closed edge cell.
    static constexpr double kClosedTolerance = 1e-8;
    // Ends closer than this times the size of the section the edge cell lies in are one point.
    static constexpr double kEndsMeetRatio = 1e-10;
    // What Dist answers without a partner.
    static constexpr double kNoDistance = 1e307;

    Cell1D();
    explicit Cell1D(unsigned short nRefs);
    // An owned array of n default interior vertices (none for n <= 0); the count stays 0.
    explicit Cell1D(int n);
    // New ends: kind 1 or above 2 a first end, 2 or above 2 a second end; kind 4 also makes it stand-alone.
    // Without stand-alone the new ends carry one reference each for whoever adopts them.
    explicit Cell1D(ELineCreate eKind);
    // Ends as above, then n owned interior vertices in use.
    Cell1D(int n, ELineCreate eKind);
    // A stand-alone copy: singular flag, interior points (copied, rank 2 when singular, else 1), sampled,
    // length, both cells and both ends (with references of its own).
    explicit Cell1D(const Cell1D* pOther);
    Cell1D(const Cell1D&) = delete;
    Cell1D& operator=(const Cell1D&) = delete;
    ~Cell1D() override;

    // Frees what it owns and returns every field to its initial value (reference count 1).
    void Construct();

    // --- References ---

    void AddRef() { ++m_nRefCount; }
    // Deletes the edge cell at zero; answers the new count.
    int Release();
    int GetRefCount() const { return m_nRefCount; }

    // --- Interior points ---

    // SetSize(n), rank 2 (singular) or 1 for every point, marked sampled.
    void Create(int n);
    // For n > 0 when fewer than n points are allocated (or none): a new owned array of n array members replaces
    // the old one; the count becomes n (never below 0).
    void SetSize(int n);
    int GetCount() const { return m_nCount; }
    // Drops the interior array; no array, count 0, length unknown, not singular, no cells, no ends.
    void Clear();
    // Drops the interior array, count 0, length unknown, and leaves the cells on it out of date (never updated);
    // up to eValidCells also not singular, below it also no cells; above it the sampled mark is cleared instead.
    void Reset(int nLevel);
    // The edge cell's share of its interior array, which it no longer owns; null when it owns none.
    std::shared_ptr<Vertex[]> DisconnectVertexes();
    // The interior array for a mesh that lists its points to hold; null when the edge cell owns none.
    const std::shared_ptr<Vertex[]>& GetVertexArray() const { return m_pArray; }
    bool OwnsVertexArray() const { return m_pArray != nullptr; }
    void SetStandAlone(bool bStandAlone) { m_bStandAlone = bStandAlone; }
    bool IsStandAlone() const { return m_bStandAlone != 0; }
    operator Vertex*() const { return m_pPoints; }
    // Singular flag, length, count, the interior array, cells and ends of the other. The array stays the
    // other's: this edge cell drops the array it owned before and does not own the copied one.
    void Copy(const Cell1D* pOther);
    // Takes over the mapping (the old one deleted).
    void SetMapping(CMapping1D* pMapping);
    CMapping1D* GetMapping() const { return m_pMapping.get(); }

    // --- Points and geometry ---

    // Interior vertex k (0-based), counted from the second end when reversed; null outside.
    Vertex* GetVertex(int k, bool bReverse = false) const;
    // Point k with the ends included; null outside 0 .. count + 1.
    Vertex* GetVertexAll(int k, bool bReverse = false) const;
    // Its position; false (out unchanged) when there is no such point.
    bool GetPoint(int k, bool bReverse, SMat& out) const;
    // End k (0 first, 1 second), swapped when reversed.
    Vertex* GetEnd(int k, bool bReverse = false) const { return m_pEnd[(k != 0) != bReverse ? 1 : 0]; }
    Vertex* GetOtherEnd(const Vertex* v) const { return v == m_pEnd[0] ? m_pEnd[1] : m_pEnd[0]; }
    void SetEnds(Vertex* pFirst, Vertex* pSecond);
    // Moves end k; nothing without it.
    void SetEnd(int k, double x, double y, double z);
    // Joins the two at this one's second end: next's first end when it has one, otherwise this one's second end
    // becomes next's first.
    void Connect(Cell1D* pNext);
    // Makes both ends the same vertex (the first; or the second when there is no first; or one new vertex,
    // held like a constructor's new end, when there is none).
    void CloseLoop();
    // Both ends exist and lie within kClosedTolerance.
    bool IsClosedGeom() const { return IsClosedGeom(kClosedTolerance); }
    // Both ends exist and lie within dTol.
    bool IsClosedGeom(double dTol) const;
    // Both ends are one point at the scale of a section of the given size (kEndsMeetRatio): the edge cell has
    // collapsed, and a mesh along it leaves out its start as well as its interior points.
    bool EndsMeet(double dSectionSize) const { return IsClosedGeom(kEndsMeetRatio * dSectionSize); }
    // Segment k (0 .. count) from point k to point k + 1; false when it does not exist.
    bool GetSegment(int k, Segment& out) const;
    int GetSegmentCount() const { return m_nCount + 1; }
    // The unit vector from the first end towards the next point (bAtStart) or from the second end towards the
    // point before it; false when it has no direction.
    bool GetTangent(bool bAtStart, SMat& out) const;
    bool GetTangent(bool a, bool b, SMat& out) const { return GetTangent(a != b, out); }
    // The turning of the edge cell about ref: the oriented angle from GetTangent(!bAtStart) to the negated
    // GetTangent(bAtStart); zUndefined when either has no direction.
    double GetAngleChange(bool bAtStart, const SMat& ref) const;
    // Interior points exist and all have the first one's z (within zTolerance).
    bool IsVertical() const;
    // Reverses the order of the interior points.
    void ReverseVtxArr();
    // Coordinate k of every interior point's parameter point becomes v.
    void SetParamAll(int k, double v);

    // --- Length ---

    // The stored length, estimated (CalcLengthEstimation) and stored while unknown.
    double GetLength();
    double GetStoredLength() const { return m_dLength; }
    void SetLength(double d) { m_dLength = d; }
    // The length of the polyline first end, interior points, second end; 0 without both ends.
    double CalcLengthEstimation() const;
    // The distance between the ends, stored as the length when asked and the length is unknown.
    double GetLengthLinear(bool bStore);
    // The polyline length from the first end to point n (ends included in the numbering, so point 0 is the
    // first end); with bRemaining the stored length minus that.
    double GetLength(int n, bool bRemaining);
    // The smallest distance between the two polylines; kNoDistance for null.
    double Dist(const Cell1D* pOther) const;
    // Straight sampling: floor((d - zTolerance) / step) interior points evenly between the ends; nothing (no
    // stamp) when that is 0. The length, when unknown, becomes the distance d between the ends.
    void Sample(double dStep);

    // --- Cells ---

    // The first cell when there is none; else the second unless there is one or c is the first (false).
    bool JoinCell(CellBase* c);
    void JoinCell(CellBase* c, bool bSecond) { m_pCell[bSecond ? 1 : 0] = c; }
    void JoinSecondCell(CellBase* c) { m_pCell[1] = c; }
    void Replace2DCell(CellBase* pOld, CellBase* pNew);
    // 0 first, 1 second; a negative k: the first cell, or the second when there is no first.
    CellBase* GetAdjointCell(int k) const;
    // The other cell than c; null when c is neither.
    CellBase* GetOppositeCell(const CellBase* c) const;
    // 0, 1 or -1.
    int Get2DCellIndex(const CellBase* c) const;
    bool IsPositive(const CellBase* c) const { return c && m_pCell[0] == c; }
    bool IsJoined() const { return m_pCell[0] && m_pCell[1]; }
    void Detach(const CellBase* c);
    void DetachOpositeCell(const CellBase* c);
    void DetachCells() { m_pCell[0] = m_pCell[1] = nullptr; }
    // Forgets the interior array (its share of it dropped), both ends and both cells.
    void DetachAll();

    // --- State ---

    bool IsSingular() const { return m_bSingular != 0; }
    // Also gives every interior point rank s + 1.
    void SetSingular(bool bSingular);
    // A singular edge cell whose first interior point has rank 0 or 1 gives all of them rank 2; the flag.
    bool UpdateSingularity();
    bool IsSampled() const { return m_bSampled != 0; }
    void SetSampled(bool bSampled) { m_bSampled = bSampled; }
    // Stamps and clears the sampled mark.
    void SetUpdatedNow();
    // False while the length is unknown; true when updated at or after t; otherwise the sampled mark.
    bool IsSamplingOK(DWORD t) const;
    // No interior array or an unknown length.
    bool IsEmpty() const { return !m_pPoints || m_dLength < 0.0; }

    // Ends (and the array when there are points) exist; from eValidMetric on also: every point valid, the
    // length known, two different cells, one rank (at most 2) for all interior points, no segment longer than
    // kMaxSegmentFactor x the context's resolution (when it has one) and no Vertex object twice.
    bool IsValid(const MeshingContext* pCtx, int nLevel);
    // Enough interior points for the length: RequiredCount.
    bool IsValidEx(const MeshingContext* pCtx, int nLevel);
    // 0 up to kMaxSegmentFactor x step, else floor((L - kStepSlack x step) / step).
    static int RequiredCount(double dLength, double dStep);

private:
    void FreePoints();
    // Holds the array of n points.
    void HoldArray(std::shared_ptr<Vertex[]> pArray, int n);
    void ReleaseOwnedEnds();
    // Gives every interior point rank 2 (singular) or 1.
    void RankPoints();

    double m_dLength = -1.0;
    Vertex* m_pEnd[2] = {nullptr, nullptr};
    // The interior points: the owned array, or the one a Copy shows.
    Vertex* m_pPoints = nullptr;
    std::shared_ptr<Vertex[]> m_pArray;
    int m_nCount = 0;
    int m_nAllocated = 0;
    std::unique_ptr<CMapping1D> m_pMapping;
    CellBase* m_pCell[2] = {nullptr, nullptr};
    BYTE m_bSingular = 0;
    BYTE m_bSampled = 0;
    int m_nRefCount = 1;
    BYTE m_bStandAlone = 0;
};

}  // namespace ZQ
