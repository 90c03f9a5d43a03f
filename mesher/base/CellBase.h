#pragma once
// The topology of a cell: a patch of a surface bounded by a closed loop of sides in its parameter square. Each
// side is an edge cell (Cell1D) shared by pointer with the neighbour across it; each corner holds a mesh vertex
// shared with every cell around that vertex (its fan). CellBase keeps the corner and side records, joins
// neighbours, walks around corner vertices, computes corner normals (one normal slot of the vertex per smooth
// sector of its fan), samples straight sides and tests a cell's boundary. Cell (Cell.h) adds the meshing steps.
//
// Numbering: corners and sides 0 .. n - 1, cyclic; side i runs from corner i to corner i + 1 in the cell's
// direction, so corner i lies between its incoming side i - 1 and its outgoing side i. A side whose edge cell the
// cell traverses from its second end to its first is reversed; "start" and "end" of a side always mean the
// cell's direction.
//
// Walks. A step from corner i crosses its incoming or outgoing side into the edge cell's other cell and lands on
// the corner at the same end of the shared edge cell; a step fails at a side without an edge cell or without
// another cell, at a singular side when the walk stops there, and where the landing corner holds another vertex
// than the start's. Walks are limited to kMaxWalk steps, so a broken topology cannot hold them forever.
//
// Ownership. A side record holds one reference of its edge cell (dropped with the record; the edge cell deletes
// itself at zero) and one of its corner vertex. SetSide and SetVertexNoRef hand the caller's reference over;
// every other setter takes its own. The cell's mesh is not owned.
//
// Joining. JoinNeighbours gives every corner of the fan around each of this cell's corners that has no vertex
// yet this corner's vertex. On an open fan (a vertex on the border of the surface) the walk runs both ways
// from the corner, so that the cells on either side get the vertex.
//
// Detaching. DetachNeighbours first clears the neighbours' corners that share this cell's vertices, then for
// every shared side the neighbour forgets the edge cell: the edge cell forgets the neighbour, and the
// neighbour's side drops its reference and becomes empty. This cell keeps its own sides.
//
// Resetting. Reset compares every edge cell and the cell with the time of the cell's source (GetSourceTime):
// what was updated before it counts as stale. An edge cell that is reset leaves every cell on it out of date.
#include "generation/Generation.h"

#include <memory>

#include "mesher/base/MeshingContext.h"
#include "platform/afx/CObject.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/UpdatableBasic.h"

namespace ZQ {

class Cell1D;
class CellBase;
class Mesh;
class MoMC;
class Normal;
class ObjectContext;
class Point2D;
class Segment;
class SMat;
class Vertex;

// The record of corner i and side i.
class AFX_EXT_CLASS CSide : public CObject {
    DECLARE_SERIAL(CSide)
public:
    static constexpr UINT kSchema = 0x80000013;

    CSide() = default;
    CSide(const CSide&) = delete;
    CSide& operator=(const CSide&) = delete;
    // Drops the edge cell's reference and releases the vertex.
    ~CSide() override;

    // Writes nothing.
    void Serialize(CArchive& ar) override;

    // Takes over the other's values, with references of its own; what it held is given back.
    void Assign(const CSide& other);
    // Gives back the edge cell and the vertex and returns to the initial values.
    void Reset();

    short m_nId = -1;
    Cell1D* m_pSide = nullptr;
    Vertex* m_pVertex = nullptr;
    int m_nNormalIndex = -1;
    BYTE m_nSideNormalIndex = 0;
    BYTE m_bConvex = 1;
    BYTE m_bReverse = 0;
};

// A cursor that moves from cell to cell around a vertex.
class AFX_EXT_CLASS CCorner {
public:
    CCorner() = default;
    CCorner(int i, CellBase* pCell) : m_nIndex(i), m_pCell(pCell) {}
    virtual ~CCorner() = default;

    // The unit vectors that leave the corner along its incoming and its outgoing side; false when either has
    // no direction.
    bool GetSideVectors(SMat& alongIncoming, SMat& alongOutgoing) const;

    int m_nIndex = -1;
    CellBase* m_pCell = nullptr;
};

// The start of a walk around a corner vertex.
class AFX_EXT_CLASS Apex {
public:
    Apex() = default;
    virtual ~Apex() = default;

    // Crosses the cursor's outgoing side (stopping at singular sides) until a border: true with the cursor on
    // the corner whose outgoing side is a border; false when the walk came back to the start (a closed fan
    // without singular sides).
    bool MoveToBorder(CCorner& c) const;
    // One crossing of the cursor's incoming or outgoing side; false when none is possible.
    bool StepAround(CCorner& c, bool bStopAtSingular, bool bIncoming) const;
    // The normal slot of the start corner's smooth sector: a slot already chosen in the sector, else a free one
    // (NewNormalIndex); 0 for a closed fan; negative when there is none.
    int FindSectorNormalIndex() const;
    // The smallest slot of the vertex (0 .. rank - 1) no corner of the fan uses; -1 when all are used or the
    // rank is 0.
    int NewNormalIndex() const;

    int m_nIndex = -1;
    CellBase* m_pCell = nullptr;
    Vertex* m_pVertex = nullptr;
};

// Cells in a typed list (not owned unless ClearAll is called).
class AFX_EXT_CLASS CellSet : public CTypedPtrList<CObList, CellBase*> {
public:
    CellSet() : CTypedPtrList<CObList, CellBase*>(10) {}
    void Add(CellBase* c) { AddTail(c); }
    bool Contains(const CellBase* c) const;
    // Appends every neighbour of the current members that is not a member yet (one ring).
    void Expand();
    // Deletes every member and empties the list.
    void ClearAll();
};

class AFX_EXT_CLASS CellBase : public CObject, public UpdatableBasic {
public:
    // Corners and sides closer than this are the same point; shorter sides have no length.
    static constexpr double kPointTolerance = 1e-10;
    // FindVertexGeom: 10^5 x 1e-10.
    static constexpr double kVertexGeomTolerance = 1e-5;
    // IsValidGeometry: the loop turns by 2 pi within this.
    static constexpr double kTurnTolerance = 1e-5;
    static constexpr double kTwoPi = 6.28318530717958;
    static constexpr int kMaxWalk = 100;
    static constexpr const char* kClassName = "CellBase";
    static constexpr const char* kMsgFolded = "Folded surface";
    static constexpr const char* kFnCornerNormals = "CalcCornerNormals()";
    static constexpr const char* kMsgInvalidGeometry = "Invalid Geometry";
    static constexpr const char* kFnCloseLoop = "CloseLoop";
    // The state after a free cell's mesh was built.
    static constexpr DWORD kStateMeshed = 3;

    CellBase();
    explicit CellBase(int n);
    CellBase(const CellBase&) = delete;
    CellBase& operator=(const CellBase&) = delete;
    // Leaves the edge cells it shares, then releases the side array (its edge cells and vertices).
    ~CellBase() override;

    // --- Construction ---

    // n corners with fresh records (the side count stays).
    void Create(int n);
    // n fresh records; corner and side count n.
    void SetCornerCount(int n);
    // The side array for the current corner count when there is none; state 0, no mesh.
    void Construct(int);
    // A new vertex for every corner without one and a new edge cell for every side without one. A new edge cell
    // is the cell's own: this cell is its first cell, it runs forwards between the side's corner vertices.
    void Create();
    virtual CSide& GetSideCreate(int i);
    // Drops every edge cell and releases every vertex (the records keep the pointers' slots empty).
    void ReleaseAll();
    void ReleaseSides();
    void AddRefAllSides();
    // Every record of the other (up to this cell's corner count), with references of this cell's own; what the
    // records held is given back.
    void Copy(CellBase& other);
    // The corner vertices and normal indexes of the other, with references of this cell's own.
    void CopyNoSides(CellBase& other);
    void SetSideInfo(int i, CSide& s);
    // Stores the edge cell (the caller's reference passes to the record) and the reverse flag.
    void SetSide(int i, Cell1D* pSide, bool bReverse);
    // Removes corner i: the records after it move down one place (what record i held is given back); the
    // corner count drops by one and the last record keeps its contents until the array goes.
    void RemoveCorner(int i);
    // DetachNeighbours, then every side's edge cell is cleared and the record's reference dropped with its slot
    // (emptied whether or not others hold the edge cell); every corner normal index becomes 0.
    void Clear();
    void Clear(int i);
    void Clear(EValidLevel level);
    // Empties the cell's mesh with its vertices.
    void RemoveAll();
    void Init() {}

    // --- Topology ---

    // Into an empty side only: c with a reference of its own, this cell as c's second cell, reversed.
    void Join(int i, Cell1D* c);
    void JoinNeighbours();
    void DetachNeighbours();
    void DetachNeighbourCorners();
    void Detach(int i);
    void DetachSide(Cell1D* c);
    void DetachCorner(int i);
    CellBase* GetNeighbourCell(int i, int* pIndex = nullptr) const;
    bool GetNeighbours(CellSet* pSet) const;
    // One step of a corner walk from corner i; the neighbour (null when the step fails) and its corner.
    CellBase* GetCornerNeighbourCell(int i, bool bStopAtSingular, bool bIncoming, int* pIndex) const;
    CellBase* GetCornerNeighbourCell(int& i) const { return GetCornerNeighbourCell(i, false, true); }
    CellBase* GetCornerNeighbourCell(int& i, bool bStopAtSingular, bool bIncoming) const;
    int FindSide(const Cell1D* c) const;
    int FindVertex(const Vertex* v) const;
    int FindVertexGeom(const Vertex* v) const;
    Cell1D* GetCornerSide(int i, bool bIncoming) const;
    Cell1D* GetSideCell(int i) const;
    Cell1D* GetLineCell(int i, bool& bReverse) const;
    CSide& GetSide(int i) { return m_pSides[Index(i)]; }
    const CSide& GetSide(int i) const { return m_pSides[Index(i)]; }
    virtual bool IsReverseSide(int i) const;
    void SetReverseSide(int i, bool bReverse);
    bool IsSingularSide(int i) const;
    void SetConvexSide(int i, bool bConvex);
    void GetCorner(int i, CCorner& c);
    void GetCorner(int i, Apex& a);
    int GetCornCount() const { return m_nCorners; }
    int GetSideCount() const { return m_nCorners == m_nSides ? m_nCorners : m_nSides - 1; }
    // A sector of a rotationally repeated loop: n real sides (stored as n + 1).
    void SetSideCount(int n) { m_nSides = n + 1; }
    bool HasSideArray() const { return m_pSides != nullptr; }

    // --- Corner and side geometry ---

    Vertex* GetVertex(int i) const;
    // Into an empty corner only, with a reference.
    void SetVertex(int i, Vertex* v);
    void SetVertex(int i, Vertex* v, bool bReleaseOld);
    // Into an empty corner only; the caller's reference passes to the record.
    void SetVertexNoRef(int i, Vertex* v);
    void GetCornerPoint(int i, SMat& out) const;
    // The corner vertex's parameter point; corner i must have a vertex.
    Point2D& GetParam(int i);
    Vertex* GetSideEnd(int i, int k) const;
    void SetSideEnds(int i, Vertex* pStart, Vertex* pEnd);
    void SetSideEnd(int i, int k, Vertex* v);
    void UpdateSideEnds();
    void UpdateEndsCorn(int i);
    Vertex* GetSideVertex(int i, int k) const;
    bool GetSidePoint(int i, int k, SMat& out) const;
    bool GetSegment(int i, int k, Segment& out) const;
    Vertex* GetSideData(int i) const;
    bool GetSideTangent(int i, bool bAtStart, SMat& out) const;
    void GetNearestVertex(int i, bool bOutgoing, SMat& out) const;
    double GetSideLength(int i) const;
    double GetPerimeter() const;
    int GetLongestSide(bool bLongest, double* pLength) const;
    int GetMaxSide() const;
    int GetMaxSizeSide(int* pCount) const;
    int GetTotalSize() const;
    double GetSize() const;
    int GetFirstNonZeroSide(int from) const;
    bool IsMinimal() const;
    bool IsEmpty(int i) const;
    // k at or past the last interior point of side i (false for a side without an edge cell).
    bool IsLastPt(int i, int k) const;
    // The unsigned angle at corner i between the vectors along its two sides.
    double GetAngle(int i) const;
    double GetAngleOriented(int i, const SMat& ref) const;
    // Always false: no side is ever marked joined.
    bool IsJoinedCorner(int) const { return false; }

    // --- Normals ---

    virtual int GetCornerNormalIndex(int i) const;
    void SetCornerNormalIndex(int i, int n);
    void SetCornerNormalIndexes(int a, int b, int c);
    int GetSideNormInd(int i) const;
    void SetSideNormInd(int i, int n);
    void SetSideNormalIndexes(int a, int b, int c);
    int GetSideNormalIndex(int i) const;
    bool GetCornerNormal(int i, SMat& out) const;
    void SetCornerNormal(int i, const SMat& n);
    void SetCornerNormal(int i, const Normal& n);
    bool IsCornerNormalAveraged(int i) const;
    void SetCornerNormalAveraged(int i, bool bAveraged);
    // t_in x t_out at corner i, normalised, stored into the corner's slot; false (nothing stored) when the
    // sides have no directions or are parallel.
    virtual bool CalcCornerNormal(int i, SMat& n);
    // The same, into n (zero when it has no direction; nothing stored).
    virtual void CalcCornerNormal(int i, Normal& n);
    void CalcApexNormal(int i);
    virtual void CalcCornerNormals();
    void GetSideNormal(int i, double t, SMat& n) const;
    void UpdateDiffAttributes();
    void FindNormalIndexes();
    int FindNormalIndex(int i);
    int CalcCornerRank(int i);
    void UpdateCornerRank(int i);
    virtual void UpdateSideNormals(int, bool) {}
    virtual void CalcCornerVertex(int) {}

    // --- Updating and validity ---

    // Stamps every side's edge cell and the cell.
    void SetUpdatedNow();
    // Only the cross sides the edit names: flag 0x10 stamps side 0's edge cell, 0x20 side 2's (their sampled
    // marks cleared); the cell itself keeps its stamp. Null: nothing.
    void SetUpdatedNow(const MoMC* pContext);
    bool IsOutOfDate(DWORD t) const;
    virtual bool IsOutOfDate(int i, DWORD t) const;
    virtual bool IsOutOfDate(const Cell1D* c, DWORD t) const;
    bool IsValid(int i) const { return GetSideCell(i) != nullptr; }
    // The time the cell's mesh must be newer than: here its own update time; a cell on a surface patch answers
    // the patch's modification time.
    virtual DWORD GetSourceTime() const { return GetTimeUpdated(); }
    // Bit i of nKeepSides leaves side i's edge cell (and the normals reset through it) as it is: a neighbour
    // that keeps its mesh still uses the points along it.
    void Reset(EValidLevel level, short nMode, unsigned nKeepSides = 0);
    virtual bool IsValid(const MeshingContext* pCtx, EValidLevel level);
    bool IsValidEx(const MeshingContext* pCtx, EValidLevel level);
    bool IsValidGeometry(const SMat& axis) const;
    void CloseLoop(Cell1D* c, bool bReverse);
    void SampleSide(int i, double dStep);
    void SampleSides(double dStep);
    void SampleSides(double dStep, int k);
    void GetContext(ObjectContext& ctx) const;
    void AttachMesh(Mesh* pMesh) { m_pMesh = pMesh; }
    Mesh* GetCellMesh() const { return m_pMesh; }
    DWORD GetState() const { return m_nState; }
    void SetState(DWORD n) { m_nState = n; }

protected:
    // i reduced modulo the corner count (0 without corners).
    int Index(int i) const;
    bool SideIndexOK(int i) const { return i >= 0 && i < m_nCorners && m_pSides; }
    // Calls f(cell, corner) on every corner of the fan around corner i, the start excluded: across incoming
    // sides until a step fails or the walk returns to this cell and, when it failed (an open fan), across
    // outgoing sides too, so that the corners on both sides of the start are met. Singular sides are crossed.
    template <class F>
    void WalkCornerFan(int i, F f);

    int m_nCorners = 0;
    int m_nSides = 0;
    std::unique_ptr<CSide[]> m_pSides;
    Mesh* m_pMesh = nullptr;
    DWORD m_nState = 0;
};

}  // namespace ZQ
