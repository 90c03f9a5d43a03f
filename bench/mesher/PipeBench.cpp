// Pipes of radius 1, covered at both ends, along a straight axis of length 10 (arg 0) or around a circle of
// radius 5 (arg 1, a solid torus), at the maximal chordal deviations 0.1, 0.01 and 0.001:
// - BM_PipeZq: our pipe mesher, its ring count the smallest that keeps the chords of a ring within the
//   deviation: time, triangles and the measured deviation (the largest distance of an edge midpoint of the
//   tube's triangles from the analytic tube);
// - side by side with OpenCASCADE when it is installed (make bench installs it): BM_PipeOcct sweeps a disk of
//   the same radius along the same axis (BRepOffsetAPI_MakePipe) and meshes it (BRepMesh_IncrementalMesh) with
//   the deviation as linear deflection; BM_PipeSideBySide runs both in turn and reports the time ratio
//   (ours / theirs: below 1 is faster), both triangle counts and both measured deviations.
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/mesher/MeshTriangles.h"
#include "mesher/pipe/PipeTriangulator.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineStraight.h"

#if ZQ_BENCH_OCCT
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include "bench/mesher/occt/OcctMeshTriangles.h"
#endif

namespace {

using namespace ZQ;

constexpr double kR = 1.0;
constexpr double kLength = 10.0;
constexpr double kAxisRadius = 5.0;
const double kPi = std::acos(-1.0);

double Deviation(const benchmark::State& state) { return std::pow(10.0, -static_cast<double>(state.range(1))); }
bool CircularAxis(const benchmark::State& state) { return state.range(0) != 0; }

// The distance of a point from the axis.
double AxisDistance(bool bCircle, double x, double y, double z)
{
    return bCircle ? std::hypot(std::hypot(x, y) - kAxisRadius, z) : std::hypot(x, y);
}

// The measured deviation of a triangle of the tube: the largest distance of its edge midpoints from the tube,
// for a triangle whose corners lie on the tube. The caps are flat and exact, but a cap made of rim points only
// has its corners on the tube too: a triangle facing along the straight axis is a cap's.
struct DeviationMeter {
    bool bCircle = false;
    double dMax = 0.0;
    void Add(const double (&p)[3][3])
    {
        for (const auto& c : p)
            if (std::fabs(AxisDistance(bCircle, c[0], c[1], c[2]) - kR) > 1e-6)
                return;
        if (!bCircle) {
            const SMat a(p[0][0], p[0][1], p[0][2]), b(p[1][0], p[1][1], p[1][2]), c(p[2][0], p[2][1], p[2][2]);
            SMat n = (b - a).ProdVector(c - a);
            if (!n.Normalize(0.0) || std::fabs(n[2]) > 0.5)
                return;
        }
        for (int i = 0; i < 3; ++i) {
            const double* a = p[i];
            const double* b = p[(i + 1) % 3];
            dMax = std::max(dMax, kR - AxisDistance(bCircle, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2));
        }
    }
};

// The smallest ring whose chords stray at most the deviation from the circle.
int RingCount(double dDeviation)
{
    return std::max(3, static_cast<int>(std::ceil(kPi / std::acos(1.0 - std::min(dDeviation, kR) / kR))));
}

struct ZqResult {
    int nTriangles = 0;
    double dDeviation = 0.0;
};

ZqResult MeshZq(bool bCircle, double dDeviation, bool bMeasure)
{
    Line* pAxis = bCircle ? static_cast<Line*>(new LineCircle(kAxisRadius))
                          : new LineStraight(SMat(0, 0, 0), SMat(0, 0, kLength));
    PipeGeometry pipe(pAxis, kR);
    pipe.SetSolid(true);
    pipe.CoverEdge(0, true);
    pipe.CoverEdge(1, true);
    PipeTriangulator tri(&pipe);
    tri.SetResolution(RingCount(dDeviation));
    tri.GenerateMesh();
    ZqResult r;
    Mesh* pMesh = tri.GetHeldMesh();
    r.nTriangles = pMesh->GetSimplexCount();
    if (bMeasure) {
        DeviationMeter meter{bCircle};
        bench::MeterTriangles(*pMesh, meter);
        r.dDeviation = meter.dMax;
    }
    return r;
}

void BM_PipeZq(benchmark::State& state)
{
    const bool bCircle = CircularAxis(state);
    const double dDeviation = Deviation(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshZq(bCircle, dDeviation, false).nTriangles);
    const ZqResult r = MeshZq(bCircle, dDeviation, true);
    state.counters["triangles"] = r.nTriangles;
    state.counters["deviation"] = r.dDeviation;
    state.counters["ring"] = RingCount(dDeviation);
}
BENCHMARK(BM_PipeZq)->ArgsProduct({{0, 1}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

#if ZQ_BENCH_OCCT

ZqResult MeshOcct(bool bCircle, double dDeviation, bool bMeasure)
{
    TopoDS_Wire spine;
    gp_Ax2 profileFrame;
    if (bCircle) {
        spine = BRepBuilderAPI_MakeWire(
            BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), kAxisRadius)));
        profileFrame = gp_Ax2(gp_Pnt(kAxisRadius, 0, 0), gp_Dir(0, 1, 0));
    } else {
        spine = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, kLength)));
        profileFrame = gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
    }
    const TopoDS_Face disk =
        BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(profileFrame, kR))));
    BRepOffsetAPI_MakePipe pipe(spine, disk);
    const TopoDS_Shape shape = pipe.Shape();
    ZqResult r;
    DeviationMeter meter{bCircle};
    r.nTriangles = bench::MeshOcct(shape, dDeviation, bMeasure ? &meter : nullptr);
    r.dDeviation = meter.dMax;
    return r;
}

void BM_PipeOcct(benchmark::State& state)
{
    const bool bCircle = CircularAxis(state);
    const double dDeviation = Deviation(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshOcct(bCircle, dDeviation, false).nTriangles);
    const ZqResult r = MeshOcct(bCircle, dDeviation, true);
    state.counters["triangles"] = r.nTriangles;
    state.counters["deviation"] = r.dDeviation;
}
BENCHMARK(BM_PipeOcct)->ArgsProduct({{0, 1}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

// Both in turn, timed apart: the time ratio ours / theirs.
void BM_PipeSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const bool bCircle = CircularAxis(state);
    const double dDeviation = Deviation(state);
    double dZq = 0.0, dOcct = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(MeshZq(bCircle, dDeviation, false).nTriangles);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(MeshOcct(bCircle, dDeviation, false).nTriangles);
        const auto t2 = Clock::now();
        dZq += std::chrono::duration<double>(t1 - t0).count();
        dOcct += std::chrono::duration<double>(t2 - t1).count();
    }
    const ZqResult zq = MeshZq(bCircle, dDeviation, true);
    const ZqResult occt = MeshOcct(bCircle, dDeviation, true);
    state.counters["ratio"] = dOcct > 0.0 ? dZq / dOcct : 0.0;
    state.counters["tri_zq"] = zq.nTriangles;
    state.counters["tri_occt"] = occt.nTriangles;
    state.counters["dev_zq"] = zq.dDeviation;
    state.counters["dev_occt"] = occt.dDeviation;
}
BENCHMARK(BM_PipeSideBySide)->ArgsProduct({{0, 1}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

#endif

}  // namespace
