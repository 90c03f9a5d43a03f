#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/pipe/PipeTriangulator.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LinePolyline.h"
#include "siblings/wqshapes32/LineStraight.h"
#include "siblings/wqshapes32/SampledLine.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

constexpr int kRing = PipeTriangulator::kSimplPDim;  // 32 points per ring
constexpr int kLayers = kRing + 1;                   // 33 layers when the axis proposes none
constexpr double kLength = 10.0;

struct PipeShape {
    double R = 1.0;
    double r = 0.0;
    bool bSolid = false;
    bool bCover0 = false;
    bool bCover1 = false;
    const RangeR1* pGap = nullptr;
};

std::unique_ptr<PipeGeometry> MakePipe(Line* pAxis, const PipeShape& s)
{
    auto pipe = std::make_unique<PipeGeometry>(pAxis, s.R);
    pipe->SetInnerRadius(s.r);
    pipe->SetSolid(s.bSolid);
    pipe->CoverEdge(0, s.bCover0);
    pipe->CoverEdge(1, s.bCover1);
    pipe->SetGap(s.pGap);
    return pipe;
}

Line* ZAxis() { return new LineStraight(SMat(0, 0, 0), SMat(0, 0, kLength)); }

// The area of the regular n-gon inscribed in the circle of radius rho: the cross-section of the meshed tube.
double PolygonArea(double rho, int n) { return 0.5 * n * rho * rho * std::sin(z2Pi / n); }

double Rho(const SMat& p) { return std::hypot(p[0], p[1]); }

// ---------------------------------------------------------------------------------------------------------------
// Straight axis along z, length 10: counts, topology, volume and placement on the analytic tube.

struct StraightCase {
    const char* name;
    PipeShape shape;
    int nListed;         // vertices the mesh lists (cap centres included)
    int nTriangles;
    int nBoundaryLoops;  // 0: closed
    int nEuler;
    double dVolume;      // for closed meshes
};

class PipeTriangulator_Straight : public testing::TestWithParam<StraightCase> {};

TEST_P(PipeTriangulator_Straight, CountsTopologyAndShape)
{
    const StraightCase& c = GetParam();
    auto pipe = MakePipe(ZAxis(), c.shape);
    PipeTriangulator tri(pipe.get());
    tri.InitEx();
    Mesh* pMesh = tri.GetHeldMesh();
    ASSERT_NE(pMesh, nullptr);

    const test::MeshReport rep = test::CheckMesh(*pMesh);
    SCOPED_TRACE(rep.Describe());
    EXPECT_EQ(pMesh->GetVertexCount(), c.nListed);
    EXPECT_EQ(rep.nTriangles, c.nTriangles);
    EXPECT_TRUE(rep.IsOrientedManifold());
    EXPECT_TRUE(rep.IsClean());
    EXPECT_EQ(rep.nBoundaryLoops, c.nBoundaryLoops);
    EXPECT_EQ(rep.GetEulerCharacteristic(), c.nEuler);
    if (c.nBoundaryLoops == 0) {
        EXPECT_TRUE(rep.IsClosed());
        EXPECT_NEAR(rep.dSignedVolume, c.dVolume, 1e-9 * c.dVolume);
    }

    // Every vertex on the outer or the inner tube (the centre of a fan cap on the axis), within the length.
    const double R = c.shape.R, r = c.shape.r;
    EXPECT_LT(test::MaxSurfaceDistance(*pMesh,
                                       [&](const SMat& p) {
                                           const double d = std::min(std::fabs(Rho(p) - R), std::fabs(Rho(p) - r));
                                           return p[2] < -1e-12 || p[2] > kLength + 1e-12 ? 1.0 : d;
                                       }),
              1e-12);
    // Shading normals: unit length and on the side the facets face, caps and inner surface included.
    EXPECT_LT(test::MaxNormalLengthError(*pMesh), 1e-12);
    EXPECT_LT(test::MaxNormalFacetAngle(*pMesh), z2Pi / kRing);
}

const int n = kRing, m = kLayers;

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeTriangulator_Straight,
    testing::Values(
        // The open tube: m·n vertices, 2n(m − 1) triangles, a cylinder with its two rims.
        StraightCase{"open_tube", {}, m * n, 2 * n * (m - 1), 2, 0, 0.0},
        // Both ends covered over an empty core: two fans of n triangles around the listed centres.
        StraightCase{"fan_caps",
                     {1.0, 0.0, false, true, true, nullptr},
                     m * n + 2,
                     2 * n * (m - 1) + 2 * n,
                     0,
                     2,
                     PolygonArea(1.0, n) * kLength},
        // One end covered: a cup with one rim.
        StraightCase{"start_cap_only",
                     {1.0, 0.0, true, true, false, nullptr},
                     m * n + 1,
                     2 * n * (m - 1) + n,
                     1,
                     1,
                     0.0},
        // Hollow, solid, both covered: annular caps and the inner surface close a ring-shaped solid; the inner
        // start ring serves both the start cap and the inner surface.
        StraightCase{"capped_hollow",
                     {1.0, 0.5, true, true, true, nullptr},
                     2 * m * n + 2,
                     4 * n * m,
                     0,
                     0,
                     (PolygonArea(1.0, n) - PolygonArea(0.5, n)) * kLength},
        // Hollow but not solid: annular caps with nothing inside, an open surface with the two inner rims.
        StraightCase{"hollow_annuli_only",
                     {1.0, 0.5, false, true, true, nullptr},
                     m * n + 2 * n + 2,
                     2 * n * (m - 1) + 4 * n,
                     2,
                     0,
                     0.0}),
    [](const testing::TestParamInfo<StraightCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------------------------

// A closed circular axis: the closing band joins the last layer to the first; the covers are ignored. The layers
// spread over the circle, so no band is of zero width.
TEST(PipeTriangulator_Closed, TorusIsClosedWithEulerZero)
{
    const double Rc = 5.0, R = 1.0;
    auto pipe = MakePipe(new LineCircle(Rc), {R, 0.0, true, true, true, nullptr});
    PipeTriangulator tri(pipe.get());
    tri.InitEx();
    Mesh& mesh = *tri.GetHeldMesh();
    const test::MeshReport rep = test::CheckMesh(mesh);
    SCOPED_TRACE(rep.Describe());
    EXPECT_EQ(mesh.GetVertexCount(), m * n);
    EXPECT_EQ(rep.nTriangles, 2 * n * m);
    EXPECT_TRUE(rep.IsClosed());
    EXPECT_TRUE(rep.IsClean());
    EXPECT_EQ(rep.GetEulerCharacteristic(), 0);
    EXPECT_GT(rep.dSignedVolume, 0.0);
    EXPECT_LT(test::MaxSurfaceDistance(mesh, [&](const SMat& p) { return std::hypot(Rho(p) - Rc, p[2]) - R; }),
              1e-12);
    EXPECT_LT(test::MaxNormalFacetAngle(mesh), z2Pi / kRing);
}

// A closed polyline proposes its corners without repeating its start: no layer is doubled either.
TEST(PipeTriangulator_Closed, ClosedPolylineAxisHasNoDoubledLayer)
{
    std::vector<SMat> square{SMat(0, 0, 0), SMat(20, 0, 0), SMat(20, 20, 0), SMat(0, 20, 0)};
    auto pipe = MakePipe(new LinePolyline(square, true), {});
    PipeTriangulator tri(pipe.get());
    tri.InitEx();
    const test::MeshReport rep = test::CheckMesh(*tri.GetHeldMesh());
    SCOPED_TRACE(rep.Describe());
    EXPECT_TRUE(rep.IsClosed());
    EXPECT_EQ(rep.nDuplicate, 0);
    EXPECT_EQ(rep.GetEulerCharacteristic(), 0);
    EXPECT_EQ(rep.nTriangles, 2 * rep.nVertices);
}

// ---------------------------------------------------------------------------------------------------------------
// Gaps: the axis minus the gap is meshed piece by piece (each piece with the pipe's own covers). The pieces'
// geometries and meshers are freed with the build (the sanitizer build reports any that leak).

struct GapCase {
    const char* name;
    RangeR1 gap;
    bool bCovered;
    int nPieces;
};

class PipeTriangulator_Gap : public testing::TestWithParam<GapCase> {};

TEST_P(PipeTriangulator_Gap, MeshesThePiecesOutsideTheGap)
{
    const GapCase& c = GetParam();
    auto pipe = MakePipe(ZAxis(), {1.0, 0.0, false, c.bCovered, c.bCovered, &c.gap});
    PipeTriangulator tri(pipe.get());
    tri.InitEx();
    Mesh& mesh = *tri.GetHeldMesh();
    const test::MeshReport rep = test::CheckMesh(mesh);
    SCOPED_TRACE(rep.Describe());
    const int nCaps = c.bCovered ? 2 : 0;
    EXPECT_EQ(mesh.GetVertexCount(), c.nPieces * (m * n + nCaps));
    EXPECT_EQ(rep.nTriangles, c.nPieces * (2 * n * (m - 1) + nCaps * n));
    EXPECT_EQ(rep.nBoundaryLoops, c.bCovered ? 0 : 2 * c.nPieces);
    EXPECT_TRUE(rep.IsOrientedManifold());
    // No vertex inside the gap.
    for (POSITION pos = mesh.GetVertexList().GetHeadPosition(); pos;) {
        const double z = mesh.GetVertexList().GetNext(pos)->Get(2);
        EXPECT_FALSE(z > c.gap.GetMin() + 1e-9 && z < c.gap.GetMax() - 1e-9) << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeTriangulator_Gap,
                         testing::Values(GapCase{"middle", RangeR1(4.0, 6.0), false, 2},
                                         GapCase{"middle_capped", RangeR1(4.0, 6.0), true, 2},
                                         GapCase{"over_start", RangeR1(-1.0, 3.0), false, 1},
                                         GapCase{"whole_axis", RangeR1(-1.0, 11.0), true, 0}),
                         [](const testing::TestParamInfo<GapCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------------------------

// A table axis: one layer per table point.
TEST(PipeTriangulator_Layers, TableAxisHasOneLayerPerPoint)
{
    std::vector<SMat> pts{SMat(0, 0, 0), SMat(0, 0, 1), SMat(0, 1, 2), SMat(0, 2, 2), SMat(1, 3, 2)};
    auto pipe = MakePipe(new SampledLine(pts), {0.25});
    PipeTriangulator tri(pipe.get());
    tri.InitEx();
    Mesh& mesh = *tri.GetHeldMesh();
    EXPECT_EQ(mesh.GetVertexCount(), 5 * n);
    const test::MeshReport rep = test::CheckMesh(mesh);
    EXPECT_EQ(rep.nTriangles, 2 * n * 4);
    EXPECT_EQ(rep.nBoundaryLoops, 2);
    // The first ring lies around the first table point, across the first piece.
    for (POSITION pos = mesh.GetVertexList().GetHeadPosition(); pos;) {
        const Vertex* v = mesh.GetVertexList().GetNext(pos);
        if (std::fabs(v->Get(2)) < 1e-12) {
            EXPECT_NEAR(Rho(v->GetPoint()), 0.25, 1e-12);
        }
    }
}

// A polyline that turns so that the carried reference direction runs along the new piece: the sampler takes a
// new direction from a point just behind and goes on.
TEST(PipeTriangulator_Layers, TurnAlongTheReferenceDirectionStillMeshes)
{
    std::vector<SMat> pts{SMat(0, 0, 0), SMat(10, 0, 0), SMat(10, 10, 0)};
    auto pipe = MakePipe(new LinePolyline(pts, false), {0.5});
    PipeTriangulator tri(pipe.get());
    ASSERT_NO_THROW(tri.InitEx());
    const test::MeshReport rep = test::CheckMesh(*tri.GetHeldMesh());
    EXPECT_GT(rep.nTriangles, 0);
    EXPECT_EQ(rep.nBoundaryLoops, 2);
    EXPECT_EQ(rep.GetEulerCharacteristic(), 0);
}

// Nothing can be built: no axis, a radius not above 1e-10, an axis of no length, a one-point table.
TEST(PipeTriangulator_Layers, DegenerateInputsGiveAnEmptyMesh)
{
    std::vector<std::unique_ptr<PipeGeometry>> pipes;
    pipes.push_back(std::make_unique<PipeGeometry>());
    pipes.push_back(MakePipe(ZAxis(), {1e-11}));
    pipes.push_back(MakePipe(new LineStraight(SMat(1, 1, 1), SMat(1, 1, 1)), {}));
    pipes.push_back(MakePipe(new SampledLine({SMat(0, 0, 0)}), {}));
    for (auto& pipe : pipes) {
        PipeTriangulator tri(pipe.get());
        ASSERT_NO_THROW(tri.InitEx());
        EXPECT_TRUE(tri.IsInitExOK());
        EXPECT_TRUE(!tri.GetHeldMesh() || tri.GetHeldMesh()->IsEmpty());
    }
}

// A capped tube scaled by s meshes as at size 1 while its axis length is a number; from about 1e154 on the
// squares of the length overflow, and the mesher reports it rather than answering an empty mesh.
TEST(PipeTriangulator_Layers, AScaledTubeMeshesAsAtSizeOneUntilItsLengthOverflows)
{
    for (const double s : {1e-3, 1.0, 1e3, 1e100, 1e150, 1e155, 1e300}) {
        SCOPED_TRACE(testing::Message() << "size " << s);
        auto pipe = MakePipe(new LineStraight(SMat(0, 0, 0), SMat(0, 0, kLength * s)),
                             {s, 0.0, false, true, true, nullptr});
        PipeTriangulator tri(pipe.get());
        if (s > 1e154) {
            GeometryException* pError = nullptr;
            try {
                tri.GenerateMesh();
            } catch (GeometryException* e) {
                pError = e;
            }
            ASSERT_NE(pError, nullptr);
            EXPECT_EQ(pError->GetMessage(), PipeTriangulator::kMsgCantMesh);
            EXPECT_EQ(pError->m_sFunctionName, PipeTriangulator::kFnCreateLayers);
            pError->Delete();
            EXPECT_FALSE(tri.Update());
            continue;
        }
        tri.InitEx();
        const Mesh* pMesh = tri.GetHeldMesh();
        ASSERT_NE(pMesh, nullptr);
        EXPECT_EQ(pMesh->GetVertexCount(), m * n + 2);
        EXPECT_EQ(pMesh->GetSimplexCount(), 2 * n * (m - 1) + 2 * n);
        // On the tube's surface or, the caps' centres, on its axis, at the scale of the tube.
        EXPECT_LT(test::MaxSurfaceDistance(*pMesh,
                                           [&](const SMat& p) {
                                               const double rho = Rho(p) / s;
                                               return std::min(std::fabs(rho - 1), rho);
                                           }),
                  1e-12);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle: rebuild when the pipe changes, the merge into other meshes and into its own.

TEST(PipeTriangulator_Lifecycle, UpdateRebuildsAfterAnEdit)
{
    auto pipe = MakePipe(ZAxis(), {});
    PipeTriangulator tri(pipe.get());
    EXPECT_EQ(tri.GetSimplPDim(), 32);
    EXPECT_DOUBLE_EQ(tri.GetSecondParam(), 0.05);
    EXPECT_FALSE(PipeTriangulator().Init(false));
    EXPECT_TRUE(tri.Init(false));
    EXPECT_TRUE(tri.IsInitialized());
    tri.InitEx();
    Mesh* pMesh = tri.GetHeldMesh();
    EXPECT_TRUE(tri.Update());

    pipe->SetR(2.0);
    EXPECT_TRUE(tri.Update());
    EXPECT_EQ(tri.GetHeldMesh(), pMesh);  // the owned mesh is reused
    EXPECT_EQ(pMesh->GetVertexCount(), m * n);
    EXPECT_LT(test::MaxSurfaceDistance(*pMesh, [](const SMat& p) { return Rho(p) - 2.0; }), 1e-12);
}

// An axis that raises while the mesh is built: Update disposes of the exception (the sanitizer build reports
// one left behind) and answers false; once the axis behaves, it rebuilds.
class RaisingAxis : public LineStraight {
public:
    RaisingAxis() : LineStraight(SMat(0, 0, 0), SMat(0, 0, kLength)) {}
    void GetPoint(double t, SMat& out) const override
    {
        if (m_bRaise)
            throw new GeometryException("axis unavailable");
        LineStraight::GetPoint(t, out);
    }
    bool m_bRaise = true;
};

TEST(PipeTriangulator_Lifecycle, UpdateDisposesOfAMeshingErrorAndAnswersFalse)
{
    auto* pAxis = new RaisingAxis;
    auto pipe = MakePipe(pAxis, {1.0, 0.0, false, true, false, nullptr});
    PipeTriangulator tri(pipe.get());
    EXPECT_FALSE(tri.Update());
    pAxis->m_bRaise = false;
    pipe->SetR(1.0);
    EXPECT_TRUE(tri.Update());
    EXPECT_TRUE(test::CheckMesh(*tri.GetHeldMesh()).IsOrientedManifold());
    EXPECT_EQ(tri.GetHeldMesh()->GetVertexCount(), m * n + 1);
}

TEST(PipeTriangulator_Lifecycle, MergeCopiesAndRefillsItsOwnMesh)
{
    auto pipe = MakePipe(ZAxis(), {1.0, 0.0, false, true, true, nullptr});
    PipeTriangulator tri(pipe.get());
    RM rm;
    Mesh target(1);
    tri.MergeMeshPrimary(target, rm);  // builds on demand, then copies
    ASSERT_NE(tri.GetHeldMesh(), nullptr);
    EXPECT_EQ(target.GetSimplexCount(), tri.GetHeldMesh()->GetSimplexCount());
    EXPECT_TRUE(test::CheckMesh(target).IsClosed());
    EXPECT_FALSE(target.HasVertex(tri.GetHeldMesh()->GetVertexList().GetHead()));

    // Emptying and refilling its own mesh while the pipe is unchanged must not leave it empty.
    const int nTriangles = tri.GetHeldMesh()->GetSimplexCount();
    tri.MergeMesh();
    EXPECT_EQ(tri.GetHeldMesh()->GetSimplexCount(), nTriangles);
    EXPECT_EQ(tri.GetMesh()->GetSimplexCount(), nTriangles);
}

TEST(PipeTriangulator_Lifecycle, QueryInterfaceFailsAsNoInterface)
{
    auto pipe = MakePipe(ZAxis(), {});
    PipeTriangulator tri(pipe.get());
    EXPECT_EQ(tri.QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    void* p = reinterpret_cast<void*>(1);
    const IID unknown = platform::MakeGUID("01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(tri.QueryInterface(unknown, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

}  // namespace
}  // namespace ZQ
