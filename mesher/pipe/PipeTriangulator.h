#pragma once
// The mesher of a pipe: a tube of radius R swept along an axis curve, possibly hollow (an inner radius), with
// covered ends and a gap. Circles across the axis at a row of axis parameters are sampled into rings of rays
// (CreateLayers); the rays become vertices and triangles (CreateMeshFromLayers): the outer surface, flat or
// annular caps, the closing band of a closed axis and the inner surface of a hollow capped tube.
//
// A tube of n ring points and m layers without caps and gaps has m·n outer vertices and 2·n·(m − 1) triangles
// (2·n·m for a closed axis, whose layers are spread over the axis without repeating its start at its end).
#include "generation/Generation.h"

#include "geometry2d/regions/Matr.h"
#include "mesher/base/SurfaceTriangulator.h"
#include "siblings/wqalgebra32/Ray.h"

namespace ZQ {

class Mesh;
class PipeGeometry;
class Vertex;

// What GenerateMesh hands to both stages.
struct PipeLayers {
    int nLayers = 2;
    int nRing = 32;
    // Row i holds the rays of layer i: ray (i, j) starts on the circle of radius R and points away from the
    // axis, so that a vertex on it lies on the outer surface with the outward normal.
    Matr<Ray> rays;
    Mesh* pMesh = nullptr;
};

class PipeTriangulator : public SurfaceTriangulator {
    DECLARE_DYNAMIC(PipeTriangulator)
public:
    static constexpr int kSimplPDim = 32;
    static constexpr double kSecondParam = 0.05;
    static constexpr int kMinRing = 3;
    static constexpr int kMinLayers = 2;
    // Radii and axis lengths not above this give no mesh.
    static constexpr double kTinyLength = 1e-10;
    // An inner radius below this is no inner surface: the core is empty.
    static constexpr double kEmptyCore = 1e-5;
    // How far back along the axis the point is taken that yields a fresh reference direction.
    static constexpr double kRefBackStep = 1e-4;
    static constexpr double kRefTolerance = 1e-10;
    static constexpr const char* kClassName = "PipeTriangulator";
    static constexpr const char* kMsgCantMesh = "Cant mesh";
    static constexpr const char* kFnCreateLayers = "CreateLayers";
    static constexpr const char* kFnCreateLayers2 = "CreateLayers@2";
    static constexpr const char* kFnCreateLayers3 = "CreateLayers@3";

    PipeTriangulator();
    explicit PipeTriangulator(Geometry* pGeometry);
    ~PipeTriangulator() override = default;

    // DISP_E_PARAMNOTOPTIONAL for a null output; any failure of the base's answer becomes E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // False without a geometry; else the geometry initialises and so does this triangulator.
    bool Init(bool bForce) override;
    void InitEx() override;
    // Rebuilds when out of date; false when the build raised an exception (which is disposed of).
    bool Update() override;
    // Builds or rebuilds the owned mesh; GeometryException* when a circle across the axis cannot be sampled or
    // the axis is too long to measure.
    void GenerateMesh() override;
    // Builds first when the owned mesh has no triangles; copies them into any other target.
    void MergeMeshPrimary(Mesh& target, RM& rm) override;

    double GetSecondParam() const { return m_dSecondParam; }

    // The stages, exposed for the tests of their parts.
    bool CreateLayers(PipeLayers& layers);
    void CreateMeshWithGaps(PipeLayers& layers);
    void CreateMeshFromLayers(PipeLayers& layers);
    // A vertex on ray (layer, j) slid by dSlide, the ray's direction as its normal, listed by the mesh.
    Vertex* CreateLayerVertex(PipeLayers& layers, double dSlide, int nLayer, int j);

private:
    PipeGeometry* GetPipe() const;

    double m_dSecondParam = kSecondParam;
};

}  // namespace ZQ
