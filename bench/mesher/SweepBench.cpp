// Swept sections ("3DS"), meshed by our triangulator:
// - BM_SweepEditVsRebuild: a closed 20-line profile (a polygon of radius 1) over 50 stations, capped. Each
//   iteration moves one profile point at the middle station and re-meshes the modified range, then rebuilds the
//   whole surface with a fresh triangulator; it reports edit / rebuild (the edit is meant to stay below 0.1),
//   and both times.
// - BM_SweepStations and BM_SweepLines: the full meshing time against the station count (20 lines) and
//   against the profile's line count (50 stations), with the triangles made and the growth exponent.
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "mesher/sweep/S3DTriangulator.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/S3DGeometry.h"

namespace {

using namespace ZQ;

constexpr double kPi = 3.14159265358979323846;

// A closed polygon profile of n lines about the axis, swept over stations 0 .. m - 1 along z in [0, 10].
void MakeSweep(S3DGeometry& g, int nLines, int nStations)
{
    std::vector<double> stations;
    for (int i = 0; i < nStations; ++i)
        stations.push_back(10.0 * i / (nStations - 1));
    g.GetAxiBase()->SetStations(std::move(stations));
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < nLines; ++i)
        points.emplace_back(std::cos(2 * kPi * i / nLines), std::sin(2 * kPi * i / nLines));
    g.GetGeometry()->Create(points, true);
    g.Init(true);
    g.CoverEdge(0, true);
    g.CoverEdge(1, true);
}

// A fresh triangulator's whole mesh; its triangle count.
int Rebuild(S3DGeometry& g)
{
    auto* t = new S3DTriangulator(&g);
    const int n = t->GetMesh()->GetSimplexCount();
    t->Release();
    return n;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SweepEditVsRebuild(benchmark::State& state)
{
    constexpr int kLines = 20, kStations = 50, kStation = kStations / 2;
    S3DGeometry g;
    MakeSweep(g, kLines, kStations);
    auto* t = new S3DTriangulator(&g);
    t->GetMesh();
    PrPoint* p = g.GetGeometry()->GetConnector(0);
    double dEdit = 0.0, dRebuild = 0.0;
    int nStep = 0;
    for (auto _ : state) {
        const double d = ++nStep % 2 ? 0.05 : 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        p->SetStationOffset(kStation, d, d);
        const bool bDone = t->UpdateMesh(p, kStation, 2);
        benchmark::DoNotOptimize(t->GetMesh()->GetSimplexCount());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Rebuild(g));
        const auto t2 = std::chrono::steady_clock::now();
        if (!bDone)
            state.SkipWithError("the edit was not meshed");
        dEdit += Seconds(t1 - t0);
        dRebuild += Seconds(t2 - t1);
    }
    state.counters["edit_s"] = dEdit / std::max(nStep, 1);
    state.counters["rebuild_s"] = dRebuild / std::max(nStep, 1);
    state.counters["edit/rebuild"] = dRebuild > 0.0 ? dEdit / dRebuild : 0.0;
    t->Release();
}
BENCHMARK(BM_SweepEditVsRebuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void MeshSweep(benchmark::State& state, int nLines, int nStations)
{
    S3DGeometry g;
    MakeSweep(g, nLines, nStations);
    int nTriangles = 0;
    for (auto _ : state)
        nTriangles = Rebuild(g);
    state.counters["triangles"] = nTriangles;
    state.counters["triangles/s"] = benchmark::Counter(nTriangles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SweepStations(benchmark::State& state)
{
    MeshSweep(state, 20, static_cast<int>(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SweepStations)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SweepLines(benchmark::State& state)
{
    MeshSweep(state, static_cast<int>(state.range(0)), 50);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SweepLines)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
