#pragma once
// One cell of a swept-section surface: the patch of one profile line over one axis link, parametrised by the
// unit square (u along the link, v along the profile line; numbering in UnitSquare.h). The cell owns its mesh
// and its advancing front (MeshEdge), samples its sides along surface geodesics and meshes its interior with
// the front, which calls back for points at parameters and for the parameters of collapsed corners.
//
// Neighbours: side 0 (u = 0) the previous link's cell, side 1 (v = 1) the next line's, side 2 (u = 1) the next
// link's, side 3 (v = 0) the previous line's; across side s the neighbour holds the edge cell on side s + 2.
#include "generation/Generation.h"

#include <memory>

#include "mesher/Cell.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

class LnLine;
class MeshEdge;
class MeshingContext;
class Normal;
class Point2D;
class SMat;
class Vertex;

class AFX_EXT_CLASS CellQuad : public Cell {
public:
    // Sides 0 or 2 shorter than this have collapsed (10^5 x 1e-10).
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

    CellQuad();
    ~CellQuad() override;

    void SetPatch(LnLine* pPatch) { m_pPatch = pPatch; }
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

    // --- Geometry at parameters ---

    // Corner i's (u, v); any i other than 0, 1, 2 gives (1, 0).
    static void GetCorner(int i, Point2D& out);
    // The side's start and end corner parameters in the cell's direction (swapped for a reversed side).
    void GetEnds(int side, Point2D& start, Point2D& end) const;
    // out := the patch point at p with p as its parameter and the patch normal in the slot p's place asks for.
    void CalcVertex(const Point2D& p, Vertex* pOut);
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

    // --- Building ---

    // Corner vertices and edge cells where missing, then JoinNeighbours.
    void CreateTopologicalAttrib(bool bLastRow);
    // Hands the shared corner vertices and edge cells to the neighbours that lack them.
    void JoinQuadNeighbours();
    void UpdateSingularity();
    void UpdateDiffAttributes();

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

    // --- State ---

    bool IsOutOfDate() const;
    bool IsUpToDate() const { return !IsOutOfDate(); }

private:
    int SlotOfSide(int side) const;

    CellQuad* m_pNeighbour[4] = {nullptr, nullptr, nullptr, nullptr};
    LnLine* m_pPatch = nullptr;
    Mesh m_mesh;
    std::unique_ptr<MeshEdge> m_pFront;
};

}  // namespace ZQ
