#pragma once
// The advancing front that meshes the interior of a quad cell (CellQuad). The front is a ring of points
// (MeshEdgePoint) that starts as the sampled boundary of the cell and shrinks as triangles are cut off it. Its
// points live in 3D on the cell's patch and keep their unit-square parameter; the sorted list of the base
// orders them by inner angle, and the front always works at its sharpest point: a sharp corner is closed by one
// triangle, a medium corner is cut by two triangles and a new point on its bisector, and a wide corner gets a
// triangle on the front edge that follows it. New points are found in 3D and projected onto the patch; where
// that fails they are placed in the parameter plane.
//
// Topics: MeshEdge.cpp (construction, runs, the boundary put on the front), MeshEdge_angles.cpp (the points'
// angles), MeshEdge_steps.cpp (steps and the triangles they cut), MeshEdge_points.cpp (new points).
//
// Ownership: the front owns its points; points that leave it go to the released list (their vertices live on
// in the mesh) and are deleted by ClearLists. The mesh is the quad cell's.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "mesher/base/MeshEdgeLocGrid.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/RangePos.h"
#include "siblings/wqmeshlib32/MeshEdgeBase.h"

namespace ZQ {

class CellQuad;
class LnLine;
class MeshingContext;
class MLineStrip;
class SMat;

using MeshEdgePointList = CTypedPtrList<CObList, MeshEdgePoint*>;

class AFX_EXT_CLASS MeshEdge : public MeshEdgeBase {
public:
    static constexpr double kPi = 3.14159265358979;
    static constexpr double kTwoPi = 6.28318530717958;
    // MakeStep: below this a corner is closed by one triangle (pi/3 - 1e-10) ...
    static constexpr double kSharpAngle = 1.0471975510965967;
    // ... above it the front edge after it gets a triangle (23 pi / 30).
    static constexpr double kWideAngle = 2.408554367852172;
    // The largest angle of a new point's placement (pi/3).
    static constexpr double kMaxPlacementAngle = 1.0471975511965967;
    // Update: an undefined oriented angle is taken from the unsigned one below this (pi/4).
    static constexpr double kQuarterPi = 0.7853981633974475;
    static constexpr double kUndefinedTurn = 6.28318530727958;
    // UpdatePoint: hints and their bounds.
    static constexpr double kPiPlus = 3.14159265368979;
    static constexpr double kPiMinus = 3.14159265348979;
    static constexpr double kHintSpread = 1.507964473623099;
    static constexpr double kThird = 0.333333333333;
    // A corner side or front edge longer than the step times this cannot be handled in 3D.
    static constexpr double kMaxEdgeFactor = 2.2;
    // The projected corner angle must reach this (0.7 pi).
    static constexpr double kMinProjectedAngle = 2.199114857512853;
    static constexpr double kOutOfRangeFactor = 0.8;
    static constexpr double kMaxProjectionFactor = 0.5;
    // The steps allowed are this times b squared (b simplices per dimension).
    static constexpr int kStepLimitFactor = 15;
    // Degenerate-side limit: step x this when the longest side exceeds kDegenerateLongSide steps, else the
    // longest x the other.
    static constexpr double kDegenerateLongSide = 2.0;
    static constexpr double kDegenerateStepFactor = 0.008;
    static constexpr double kDegenerateSideFactor = 0.005;
    static constexpr double kFoldTolerance = 1e-5;
    // New points. A front of at most kSmallFront points is closing: a corner's new point is its apex itself,
    // and a point placed in the parameters reaches kParamReachSmall of the way to N (kParamReachLarge on a
    // larger front). On a larger front a corner's new point lies at most kCornerReachLarge steps away when the
    // front has more than kLargeFront points, else kCornerReachSmall.
    static constexpr int kSmallFront = 4;
    static constexpr int kLargeFront = 6;
    static constexpr double kCornerReachLarge = 0.95;
    static constexpr double kCornerReachSmall = 0.8;
    // A corner's new point is refused when its projection comes back less than this part of the way.
    static constexpr double kMinProjectedReach = 0.5;
    static constexpr double kParamReachSmall = 0.7;
    static constexpr double kParamReachLarge = 0.9;
    // The geodesic towards a point in the parameters may run this many times |A N|, at least a step ...
    static constexpr double kParamLimitFactor = 1.5;
    // ... and, when it leaves the cell first, is retried to this part of its length.
    static constexpr double kOutsideRetreat = 0.8;
    // A ray in the parameters shorter than this has no direction.
    static constexpr double kMinRay = 1e-8;
    static constexpr double kDefaultEntitySize = 10.0;
    // Steps of the grid per localisation cell.
    static constexpr int m_nSimplPerBox = 2;
    // Near sides: the near distance is this fraction of the largest distance of the long sides; near ranges
    // end where their points come within this many steps of the far station; MoveNearRange walks while the
    // cursors lie within this factor of the near distance; a closing edge longer than this many steps is
    // subdivided after a split.
    static constexpr double kNearFraction = 0.2;
    static constexpr double kNearRangeEnd = 1.2;
    static constexpr double kNearMoveFactor = 1.3;
    static constexpr double kSubdivideFactor = 1.5;
    // CheckNearSides runs this often before the first step.
    static constexpr int kNearChecks = 4;
    // GetEdgeDistEstim answers at least this when the long sides never come close.
    static constexpr double kFarApart = 9e305;
    static constexpr const char* kClassName = "MeshEdge";
    static constexpr const char* kMsgNoSurfaceMesh = "Can not calculate surface mesh";
    static constexpr const char* kFnCalcNewPointCorn = "CalcNewPointCorn";
    static constexpr const char* kFnCalcNewPointSegm = "CalcNewPointSegm";
    static constexpr const char* kMsgNoAngle = "Can not calculate meshing angle";
    static constexpr const char* kFnProjectedAngle = "CalcProjectedAngle";
    static constexpr const char* kMsgOutOfRange = "New point out of base range";
    static constexpr const char* kFnCreatePointCorn = "CreatePointCorn";
    static constexpr const char* kMsgDegenerated = "New triangle has degenerated";
    static constexpr const char* kFnNormalAdjTri = "GetNormalAdjTri";
    static constexpr const char* kMsgStepLimit = "Step limit reached";
    static constexpr const char* kMsgStuck = "No room for a new point";
    static constexpr const char* kMsgFolds = "Front folds over itself";
    static constexpr const char* kFnGenerateMesh = "GenerateMesh";
    static constexpr const char* kFnAddTriangle = "AddTriangle";
    static constexpr const char* kFnNewPointParam = "CalcNewPointParam";
    static constexpr const char* kFnGenerateMeshEx = "GenerateMeshEx";
    static constexpr const char* kMsgPlainException = "The front failed";

    MeshEdge(CellQuad* pQuad, MeshingContext* pCtx);
    MeshEdge(double dStep, CellQuad* pQuad);
    // A front for a part split off the parent: its cell, step, joined flags, grid and near-sides flags, near
    // distance, mesh and context values; it releases into the parent's list (links of the parent's points may
    // name the points it releases). The entity size is the caller's to copy.
    explicit MeshEdge(MeshEdge* pParent);
    ~MeshEdge() override;

    void Construct();

    void SetSamplingDist(double d) { m_dStep = d; }
    double GetSampler() const { return m_dStep; }
    void SetEntitySize(double d) { m_dEntitySize = d; }
    LnLine* GetGeometry() const;
    bool IsJoined(bool bFirst) const { return m_bJoined[bFirst ? 0 : 1]; }
    void SetJoinedEdgesFlags(bool bFirst, bool bSecond)
    {
        m_bJoined[0] = bFirst;
        m_bJoined[1] = bSecond;
    }
    bool IsUsingGrid() const { return m_bUseGrid; }
    void SetUseGrid(bool bUse) { m_bUseGrid = bUse; }
    bool IsNearSides() const { return m_bNearSides; }
    // Switches the near-sides mode on (with the near distance) or off; the near ranges are filled by Init.
    void SetNearSides(bool bNear, double dNearDist)
    {
        m_bNearSides = bNear;
        m_dNearDist = dNearDist;
    }
    double GetNearDist() const { return m_dNearDist; }
    // The stretch of side 1 (0) or side 3 (1) that takes part in the near-sides tests.
    const RangePos& GetNearRange(int i) const { return m_nearRange[i & 1]; }
    MeshEdgeLocGrid& GetLocalGrid() { return m_grid; }
    void SetCollision(POSITION p, POSITION q);
    // Splits the front at the grid's collision pair and meshes the part between them at once.
    void Bifurcate();
    int GetBifurcationCount() const { return m_nBifurcations; }
    // Successful steps of the last run and runs of the last GenerateMeshEx (for measurements).
    int GetStepCount() const { return m_nSteps; }
    int GetRunCount() const { return m_nRuns; }

    // Meshes the quad cell with retries: a stuck front again with the grid, a folding one in near-sides mode or
    // with the grid.
    void GenerateMeshEx();
    // The remedy for a front that folded: near-sides mode (true, the near distance set) when the long sides
    // come closer than a fifth of their largest distance, else the grid (false); throws nothing, answers
    // false with bPassOn when the fold must reach the caller.
    bool ChooseFoldRemedy(bool& bPassOn);
    // Near sides: splits the front at the closest pair of the two near ranges when it is nearer than the near
    // distance (false), else true.
    bool CheckNearSides();
    // Cuts the near ranges back at the first (bFirst) or the second station's end while their points stay
    // within 1.3 near distances; a used-up range ends the mode.
    void MoveNearRange(bool bFirst);
    // One run: from the points already in the front (bFromFront) or from the cell's sampled sides.
    void GenerateMesh(bool bFromFront, int);

    bool Init();
    bool InitMin();
    void AddSidePoints(int side, double dMinLength);
    // Appends a front point on the vertex (a reference of its own), with its parameter and boundary mark, and
    // lists the vertex in the mesh.
    MeshEdgePoint* AppendPoint(Vertex* v, bool bBoundary);
    void Update(POSITION p, POSITION q);
    void UpdatePoint(POSITION p, double dHint);
    void UpdatePoint(POSITION p);
    bool MakeStep();
    void AddTriangle();
    bool MakeStepCorner(POSITION p);
    bool MakeStepSegment(POSITION p);
    bool CreatePointCorn(POSITION p, MeshEdgePoint*& X);
    bool CreatePointSegm(POSITION p, MeshEdgePoint*& X);
    double CalcNewPointCorn(const MeshEdgePoint* A, const MeshEdgePoint* P, const MeshEdgePoint* N, SMat& out);
    double CalcNewPointSegm(const MeshEdgePoint* A, const MeshEdgePoint* N, SMat& out);
    void GetNewPointParam(POSITION p, MeshEdgePoint*& X);
    void CalcNewPointParam(const Point2D& pA, const Point2D& pP, const Point2D& pN, Point2D& out);
    double CalcProjectedAngle(POSITION p);
    double CalcAngle(POSITION p) const;
    void ClearLists();
    MeshEdgePoint* RemoveAt(POSITION p, bool bRelease = true);
    void AddMeshTriangle(MeshEdgePoint* a, MeshEdgePoint* b, MeshEdgePoint* c);
    // The trio at p; when P and N lie closer than the step the sharpest corner is closed at once (AddTriangle)
    // and the answer is -1, else |P - N|.
    double GetTrioAdd(POSITION p, MeshEdgePoint*& A, MeshEdgePoint*& P, MeshEdgePoint*& N);
    void GetPair(POSITION p, MeshEdgePoint*& A, MeshEdgePoint*& N) const;
    Point2D GetParamAt(POSITION p) const;
    double GetDist(POSITION p, POSITION q) const;
    // The point's vertex normal in the slot GetNormalIndex gives it; false when the vertex has none there.
    bool GetNormal(const MeshEdgePoint* pt, SMat& n) const;
    // The surface normal at the point's parameter.
    void GetNormal(POSITION p, SMat& n) const;
    // The normal of the triangle that a step on the edge A -> N would stand beside: that of the last triangle
    // on the edge when A has a link (GeometryException* "New triangle has degenerated" when it has no area),
    // else the mean of A's and N's vertex normals, or P's where they cancel.
    void GetNormalAdjTri(POSITION p, SMat& n) const;
    int GetNormalIndex(const MeshEdgePoint* pt) const;
    bool GetNormalAvgSimpl(POSITION p, SMat& n);
    // Empties the strip and fills it with the parameters of the front from p to q as (v, u) points, each
    // carrying its front position as data.
    void GetParamStrip(POSITION p, POSITION q, MLineStrip& strip) const;
    // The parameter polygon of the front from p to q, closed, is simple and runs in the front's sense.
    bool CheckSelfIntersection(POSITION p, POSITION q) const;
    int GetAdjustedSimplPerDim();
    // (Re)builds the localisation grid from the whole front; a cell less than two grid cells long or wide
    // does without one.
    void InitLocalisationGrid();

    // Recomputes the point's vertex at the parameter and stores the parameter.
    void FixupPoint(MeshEdgePoint* X, const Point2D& par);

private:
    [[noreturn]] static void ThrowNoSurfaceMesh(const char* pszFunction);
    [[noreturn]] static void ThrowMeshing(const char* pszMessage, const char* pszFunction, int nCause);
    void SurfaceNormal(const Point2D& par, SMat& n) const;
    // The grid after a step: the step's points registered again, then the new point's collision test.
    void UpdateGridAfterStep(POSITION posX, POSITION posA, POSITION posB);
    void ListVertex(Vertex* v);

    double m_dEntitySize = -1.0;
    bool m_bUseGrid = false;
    bool m_bNearSides = false;
    double m_dNearDist = -1.0;
    RangePos m_nearRange[2];
    double m_dStep = -1.0;
    CellQuad* m_pQuad = nullptr;
    MeshEdgePointList m_released;
    MeshEdgePointList* m_pReleased = &m_released;
    MeshEdgeLocGrid m_grid{this};
    int m_nBifurcations = 0;
    MeshEdgePoint* m_pLastNew = nullptr;
    double m_dResolution = 0.0;
    int m_nSimplPDim = -1;
    bool m_bJoined[2] = {false, false};
    int m_nSteps = 0;
    int m_nRuns = 0;
};

}  // namespace ZQ
