#pragma once
// The mesher of swept-section surfaces (geometry "3DS"): the surface is cut into a matrix of quad cells, one per
// profile line and axis link, each meshed in its own unit square by the advancing front of the quad cells; a
// flat cap (a free cell) closes each covered end of the axis; the output mesh merges the cell and cap meshes.
// After the first build the triangulator follows edits incrementally: only the cells of the modified range are
// meshed again, and an edit that leaves a patch invalid is rejected with a message and undone.
//
// Ownership: the data (matrix, caps, profile map) is owned and made on first use; the geometry is not owned.
//
// The geometry library's state (theState) holds the current base axis while the cells are evaluated: every
// push here is popped on every path, normal or exceptional, by its own scope; no handler pops for another.
//
// Topics: S3DTriangulator.cpp (data and building), S3DTriangulator_density.cpp (density, folded surfaces, full
// refresh), S3DTriangulator_caps.cpp (end caps), S3DTriangulator_output.cpp (output and queries),
// S3DTriangulator_update.cpp (refresh after edits, validity gate and undo).
#include "generation/Generation.h"

#include <memory>

#include "mesher/base/SurfaceTriangulator.h"
#include "mesher/sweep/CellMatrix.h"

namespace ZQ {

class Cell;
class CellFree;
class ExceptMeshing;
class MeshGeometry;
class PrElem;
class PrMap;
class PrPoint;
class PrPointTriangulator;
class S3DGeometry;

// The axis as the geometry library state's current base for the time of a scope; popped on every path.
class AFX_EXT_CLASS StateBaseScope {
public:
    explicit StateBaseScope(AxiBase* pAxis);
    StateBaseScope(const StateBaseScope&) = delete;
    StateBaseScope& operator=(const StateBaseScope&) = delete;
    ~StateBaseScope();
};

class AFX_EXT_CLASS S3DTriangulatorData {
public:
    S3DTriangulatorData() = default;
    // The matrix gets the geometry's axis.
    explicit S3DTriangulatorData(S3DGeometry* pGeometry);
    S3DTriangulatorData(const S3DTriangulatorData&) = delete;
    S3DTriangulatorData& operator=(const S3DTriangulatorData&) = delete;
    // The matrix's cells, both caps and the map (with every curve and patch).
    ~S3DTriangulatorData();

    // The matrix's cells and rows deleted; the caps deleted.
    void ClearAll();
    // The content of every cell mesh and of both caps' meshes removed.
    void RemoveAll();

    CellMatrix m_matrix;
    std::unique_ptr<CellFree> m_pCaps[2];
    std::unique_ptr<PrMap> m_pMap;
    // The caps' visible flags (a new cap is visible).
    bool m_bCapVisible[2] = {true, true};
};

class AFX_EXT_CLASS S3DTriangulator : public SurfaceTriangulator {
    DECLARE_DYNAMIC(S3DTriangulator)
public:
    static constexpr const char* kMsgRejected = "Rejected invalid modifications";
    // Profile curvature below this: the profile is straight, one simplex per dimension.
    static constexpr double kStraightCurvature = 1e-8;
    // A curvature at or above this is no measure.
    static constexpr double kNoCurvature = 1e306;
    // Deviations and chords at or below this give no density.
    static constexpr double kMinDeviation = 1e-9;
    // The folded-surface marks of the geometry library's state: recovery running, and an undo that recovered.
    static constexpr int kFoldedRecovering = 4;
    static constexpr int kFoldedUndone = 3;
    static constexpr int kMeshLevel = 2;
    // The graphics module's query that a profile line's texture changed: command, type words.
    static constexpr int kQcTextureChanged = 26;
    static constexpr int kQcTextureType = 28;
    static constexpr int kQcTextureType2 = 18;
    // The geometry's follow-up query on the points with normals the cells listed: command, type words.
    static constexpr int kQcPointsNormals = 26;
    static constexpr int kQcPointsNormalsType = 41;
    static constexpr int kQcPointsNormalsType2 = 24;

    S3DTriangulator() = default;
    explicit S3DTriangulator(Geometry* pGeometry) : SurfaceTriangulator(pGeometry) {}
    ~S3DTriangulator() override;

    S3DGeometry* GetS3DGeometry() const;
    S3DTriangulatorData* GetData() const { return m_pData.get(); }
    CellMatrix* GetMatrix() const { return m_pData ? &m_pData->m_matrix : nullptr; }
    CellFree* GetCap(int nEdge) const;
    PrMap* GetMap() const { return m_pData ? m_pData->m_pMap.get() : nullptr; }

    // --- Building ---

    bool Init(bool bForce) override;
    bool InitMin(bool bForce);
    void CreateCells();
    void InitEx() override;
    void GenerateMesh() override;
    void CreateTopologicalAttrib();

    // --- Density, folded surfaces, full refresh ---

    void UpdateMetricAttrib();
    void Update(int nLevel);
    void UpdateMesh(int nLevel);
    // Recovers from a folded surface (the exception deleted); rethrows any other cause.
    void HandleFoldedException(ExceptMeshing* e);
    void UpdateSingularity(PrPoint* pPoint);
    void UpdateSingularity();
    void UpdateDiffAttributes();
    void UpdateLnPointAttrib(PrPointTriangulator* t);
    void OnSectSizeChanged();
    // The base's resolution and simplices and the section's size; with a material, the textured flag for the end
    // edge the context names (the material's own texture, else the one it keeps for that end).
    void GetMeshingContext(MeshingContext& ctx) const;
    // The largest extent of the section over all stations (the axis runs along z); 0 without a geometry.
    double GetSectionSize() const;
    double GetCrossPosn() const;
    void SetCrossPosn(double d);
    void SetCurrent(bool bCurrent);
    void RemoveAll();
    // With keep-mesh and without force nothing is dropped, not even the mesh's content; otherwise the data
    // goes, both flags clear, and the mesh (unless keep-mesh) is released.
    void Clear(bool bForce) override;

    // --- End caps ---

    void CreateFreeCell(int nEdge);
    void CreateFreeCells();
    void JoinFreeCell(int nEdge, bool bCover);
    void JoinFreeCells();
    void UpdateFreeCells(MoMC* pContext);
    void UpdateFreeCells(int nLevel);
    void SetVisibleEdge(int nEdge, bool bVisible);
    bool IsVisibleEdge(int nEdge) const;

    // --- Output and queries ---

    void MergeMeshPrimary(Mesh& mesh, RM& rm) override;
    void DownGradeTo(MeshGeometry& g);
    void MergeEdgeMeshTo(unsigned char nEdge, MaterialBase* pMaterial, Mesh& mesh);
    // Null without data; an index outside raises the invalid-argument exception.
    Mesh* GetMesh(int nLine, int nLink) const;
    using SurfaceTriangulator::GetMesh;
    NPair GetCellMatrixSize() const;
    Entity* CreateParaMetricWires(Frame& frame) override;
    void GetContext(ObjectContext& ctx);
    bool Is(const char* pszWhat, Dictionary* pDictionary) override;
    bool Execute(QC& qc);
    Cell* GetNeighbourCell(Cell* pCell, int nSide, int* pNeighbourSide) const;

    // --- Refresh after edits ---

    bool Update() override;
    bool Update(MoMC* pContext);
    bool UpdateMesh(PrElem* pElement, int nLink, int nLevel);
    void UpdateMesh(double dAxisPosn, int nLevel);
    void UpdateMeshEdge(int nEdge, int nLevel);
    void UpdateMetricAttrib(int nFirstLink, int nLastLink, int nLevel);
    bool UpdateModifiedRange(MoMC* pContext);
    bool UpdateModifiedFlags(int nFirstLink, int nLastLink);
    bool MakeValidGeometry(MoMC* pContext);
    bool IsValidGeometry(bool bAll);
    bool IsValid2();
    bool Undo(bool bReject);
    void UpdateLnElemAttrib(PrElem* pElement);
    void SetForceUpdate(int nStation);
    void SetRangeOK(bool b);
    bool IsRangeOK() const;
    void ResetState();
    void ResetInModifiedRange();
    void Reset(EValidLevel level);
    void Reset(int nFirstLink, int nLastLink, EValidLevel level);
    // A material change of the context's entity: the graphics module hears of every profile line's texture
    // in that material. Other contexts: nothing.
    void Reset(MoMC* pContext);

protected:
    void UpdateMappings();

private:
    // The data made for the geometry when there is none.
    S3DTriangulatorData& EnsureData();
    // The context every cell pass starts from.
    void FillMeshingContext(MeshingContext& ctx) const;
    // The validity gate without its message: 0 valid, 1 the geometry itself invalid, 2 a patch invalid.
    int CheckValidity(bool bAll);
    // The line whose row stands for the element: a line itself, a point's following line (its previous one
    // at the end of an open profile).
    PrLine* RowLineOf(PrElem* pElement) const;
    // The line-shaped geometry's point curves updated with -1; false when it has no point triangulator.
    bool UpdateLinePoint();
    // A cap's sides whose edge cells are out of date are reset with their corners' normals (any corner count).
    static void ResetCap(CellFree* pCap, EValidLevel level);
    // The profile's changes since t taken back.
    void PopProfile(DWORD t);

    std::unique_ptr<S3DTriangulatorData> m_pData;
};

}  // namespace ZQ
