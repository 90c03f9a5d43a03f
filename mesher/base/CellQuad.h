#pragma once
// One cell of a swept-section surface: the patch of one profile line over one axis link, parametrised by the
// unit square (u along the link, v along the profile line; numbering of UniQuad). The cell owns its mesh
// and its advancing front (MeshEdge), samples its sides along surface geodesics and meshes its interior with
// the front, which calls back for points at parameters and for the parameters of collapsed corners.
//
// Neighbours: side 0 (u = 0) the previous link's cell, side 1 (v = 1) the next line's, side 2 (u = 1) the next
// link's, side 3 (v = 0) the previous line's; across side s the neighbour holds the edge cell on side s + 2.
#include "generation/Generation.h"

#include <array>
#include <memory>
#include <optional>

#include "mesher/base/Cell.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

class CMapping1DCross;
class LnLine;
class MeshEdge;
class ObjectContext;
class QC;
class MeshingContext;
class Normal;
class Point2D;
class SMat;
class Vertex;

class AFX_EXT_CLASS CellQuad : public Cell {
public:
    // Sides 0 or 2 shorter than this times the section's size have collapsed (10^5 x 1e-10 at unit size): the
    // front joins the longitudinal sides there.
    static constexpr double kCollapsedSide = 1e-5;
    // A patch smaller than the resolution times this stays unmeshed when its normals cannot be formed.
    static constexpr double kTinyPatchFactor = 0.08;
    // A side is joined when shorter than the step times this (more than 2 simplices per dimension).
    static constexpr double kJoinedFactor = 1.2;
    // UpdateMeshEdgeMethod: the front's failure passes on unchanged from a step of resolution x this up.
    static constexpr double kCoarseStepFactor = 0.25;
    // ... and is dropped while the step is at least the sides' spacing times this.
    static constexpr double kSideSpacingFactor = 0.3333;
    static constexpr double kPi = 3.14159265358979;
    static constexpr const char* kFnMeshEdgeMethod = "UpdateMeshEdgeMethod";
    static constexpr const char* kPatchClassName = "LnLine";
    // The number member of a front failure handed to the cell matrix for a retry with fresh sides.
    static constexpr DWORD kResampleNumber = 2;
    // Execute: the command that empties the mesh.
    static constexpr int kCmdEmptyMesh = 18;
    // Reset: the level from which the patch and the mesh are left alone.
    static constexpr int kResetKeepLevel = 4;

    CellQuad();
    ~CellQuad() override;

    void SetPatch(LnLine* pPatch) { m_pPatch = pPatch; }
    // The cell lies on the axis' first or last link (set by the cell matrix).
    void SetStationMarks(bool bFirst, bool bLast)
    {
        m_bFirstStation = bFirst;
        m_bLastStation = bLast;
    }
    bool IsFirstStation() const { return m_bFirstStation; }
    bool IsLastStation() const { return m_bLastStation; }
    // The mesh answers interface queries through the outer object.
    void AttachOuterUnknown(IUnknown* pOuter) { m_mesh.AttachOuterUnknown(pOuter, true); }
    LnLine* GetPatch() const { return m_pPatch; }
    Mesh* GetMeshRef() { return &m_mesh; }
    MeshEdge* GetFront() const { return m_pFront.get(); }

    // --- Neighbours ---

    CellQuad* GetNeighbourCell(int side) const { return m_pNeighbour[side & 3]; }
    void SetNeighbourCell(int side, CellQuad* pCell) { m_pNeighbour[side & 3] = pCell; }
    void RemoveNeighbourPointers();
    // The neighbour's corners matching side's start and end.
    static void GetNeighbourSideEnds(int side, int& nStart, int& nEnd);
    static int GetNeighbourSharedSide(int side) { return (side + 2) & 3; }
    // The neighbours around corner c: out[0] across its incoming side, out[2] across its outgoing side, out[1]
    // the diagonal cell (reached through out[0], else through out[2]).
    void GetCornerNeighbourCells(int c, CellQuad* out[3]) const;
    // The corners of the cells around each corner that hold its vertex release it and become empty.
    void DetachQuadNeighbourCorners();

    // --- Geometry at parameters ---

    // Corner i's (u, v); any i other than 0, 1, 2 gives (1, 0).
    static void GetCorner(int i, Point2D& out);
    // The side's start and end corner parameters in the cell's direction (swapped for a reversed side).
    void GetEnds(int side, Point2D& start, Point2D& end) const;
    // out := the patch point at p with p as its parameter and the patch normal in the slot p's place asks for.
    void CalcVertex(const Point2D& p, Vertex* pOut);
    void CalcVertexGlobal(const Point2D& p, Vertex* pOut) { CalcVertex(p, pOut); }
    void GetSideVertex(int side, const Point2D& p, Vertex* pOut);
    Vertex* CreateVertex(double u, double v) const;
    void CalcCornerVertex(int i) override;
    void CalcCornerVertex(int i, Vertex* pOut);
    using CellBase::CalcCornerNormal;
    void CalcCornerNormal(int i, Normal& n) override;
    void SetCornerVertexes() override;
    double Dist(const Point2D& a, const Point2D& b) const;
    // The parameter to use for a vertex near a collapsed side 0 or 2: true when it is the midpoint of the
    // collapsed side's corners.
    bool GetVtxParamGeom(const Vertex* v, Point2D& out) const;
    bool IsSingular(int side) const;
    // The size of the section the cell was last meshed in (the meshing context's).
    double GetSectionSize() const { return m_dSectionSize; }
    void GetPointAt(const Point2D& p, SMat& out) const;
    void GetNormalAt(const Point2D& p, SMat& out) const;
    // The edge cell's interior points share one axial coordinate and all its points lie on the patch.
    bool Insident(const Cell1D* e) const;
    bool IsValidGeometry() const;

    // --- Building ---

    // Corner vertices and edge cells where missing, then JoinNeighbours.
    void CreateTopologicalAttrib(bool bLastRow);
    // Hands the shared corner vertices and edge cells to the neighbours that lack them.
    void JoinQuadNeighbours();
    // CellBase::GetSideCreate, the neighbours joined, and the side's mapping made.
    using CellBase::GetSideCreate;
    CSide* GetSideCreate(int side, bool bLastRow);
    // Sides 0 and 2: a cross line of the patch at u = 0 or 1, its start shared with the previous line's cross
    // line and, on the last row of a closed profile, its end with the next line's. Sides 1 and 3: the patch's
    // longitudinal curve of the end or start point. Nothing when the edge cell has a mapping already.
    void CreateMapping(int side, bool bLastRow);
    // The cross mapping of side 0 or 2; null when there is none.
    CMapping1DCross* GetCrossMapping(int side) const;
    // Refits the cross lines of sides 0 and 2 to the patch (every call: always correct).
    void UpdateSideMapping();
    void ClearSideMappings();
    // The cross line of side 0 (bSide0) or 2 gives up its start (bAtStart) or end point.
    void DeleteMappingEnd(bool bSide0, bool bAtStart);
    // Corners 0 and 1 (bFirst) or 2 and 3 become the starts and ends of their sides.
    void UpdateSideEnds(bool bFirst);
    void UpdateSingularity();
    void UpdateDiffAttributes();
    // The corner ranks alone.
    void UpdateCornerDiffAttrib();

    // --- Meshing ---

    // Places the corners and normals, samples the sides and meshes the interior with the front (level 2);
    // nothing for a null context.
    void UpdateMetricAttrib(int nLevel, MeshingContext* pCtx);
    void UpdateMeshEdgeMethod(double dStep, MeshingContext* pCtx);
    // Samples the side when its edge cell is stale, sets its end parameters in this cell's frame; its length.
    double SampleSide(int side, double dStep, bool bCleanup);
    void SampleGeod(const Point2D& start, const Point2D& end, double dStep, bool bReverse, Cell1D* e,
                    bool bCleanup, int side);
    // Writes each side's fixed coordinate into its interior points' parameters (all sides, or only shared ones).
    void SwitchSideParams(bool bOnlyShared);
    void SwitchParams();
    using CellBase::UpdateSideNormals;
    void UpdateSideNormals(int side, bool bAverage, MeshingContext* pCtx);
    void UpdateSides(MeshingContext* pCtx);
    void SetEntitySize(double d, MeshingContext* pCtx);
    // Appends a copy of the cell's mesh; nothing for null.
    void ReplicateMeshTo(Mesh* pTarget) const;

    // --- State ---

    bool IsOutOfDate() const;
    bool IsUpToDate() const { return !IsOutOfDate(); }
    // The patch no longer has the shape the mesh was last built on (its points at u, v in {0, 1/2, 1}, to the
    // bit): an undo takes the geometry back together with its modification times, which then cannot tell. True
    // for a cell never meshed.
    bool IsShapeChanged() const;
    // The patch's modification time (0 without a patch).
    DWORD GetSourceTime() const override;
    // The patch reset (mode <= 0, level below 4), a stale cell's mesh emptied, then the cell's own reset
    // (nKeepSides as CellBase::Reset); true when anything was reset.
    bool Reset(EValidLevel level, short nMode, unsigned nKeepSides = 0);
    bool UpdateModifiedFlags();
    void SetSideModifiedNow(int side);
    // 0: the mesh's vertex count added; 10: 1 when it is 0 and the mesh has vertices; 40: the patch answers.
    void GetContext(ObjectContext& ctx) const;
    // Command 18 empties the mesh: true; others false.
    bool Execute(QC& qc);

private:
    using Shape = std::array<SMat, 9>;

    int SlotOfSide(int side) const;
    Shape GetShape() const;

    CellQuad* m_pNeighbour[4] = {nullptr, nullptr, nullptr, nullptr};
    LnLine* m_pPatch = nullptr;
    bool m_bFirstStation = false;
    bool m_bLastStation = false;
    double m_dSectionSize = MeshingContext::kDefaultSectionSize;
    Mesh m_mesh;
    std::unique_ptr<MeshEdge> m_pFront;
    // The patch's shape when the mesh was last built; empty before.
    std::optional<Shape> m_meshedShape;
};

}  // namespace ZQ
