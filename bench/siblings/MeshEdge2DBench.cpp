// The mesh library's 2D front (MeshEdge2D) on growing loops of 10^2 .. 10^4 points:
// - a comb of narrow teeth sampled at the sampling distance, meshed with inner points (its triangles grow
//   linearly with the loop);
// - a star of 16 spikes with finely cut edges, clipped into ears only (no sampling distance);
// - a disc sampled at the sampling distance, meshed with inner points (its triangles grow with the square of
//   the loop, so it stops at 2000 points).
// Each benchmark reports the triangles made per loop point and fits its growth (Complexity); GrowthExponent
// measures the three sizes in one run and reports the exponent k of time ~ n^k for each family.
#include "generation/Generation.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"
#include "tests/support/Loops2D.h"

namespace {

using ZQ::test::Loop2D;
using Clock = std::chrono::steady_clock;

struct Family {
    const char* name;
    Loop2D (*make)(int n);
    double (*step)(const Loop2D& loop);
};

// About n points: teeth of height 4 sampled at 1/4, about 40 points a tooth.
Loop2D Comb(int n)
{
    return ZQ::test::CombLoop(std::max(1, n / 40), 4.0, 0.25);
}

// A star of 16 spikes, its edges cut into pieces: about n points.
Loop2D Star(int n)
{
    return ZQ::test::StarLoop(16, 0.4, 1.0, std::max(1, n / 32));
}

Loop2D Disc(int n)
{
    return ZQ::test::CircleLoop(n, 1.0);
}

double MeanEdge(const Loop2D& loop)
{
    return ZQ::test::LoopPerimeter(loop) / loop.size();
}

double NoStep(const Loop2D&)
{
    return 0.0;
}

const Family kComb{"comb", Comb, MeanEdge};
const Family kStar{"star_ears", Star, NoStep};
const Family kDisc{"disc", Disc, MeanEdge};

// One meshing of the loop; the number of triangles made.
int MeshOnce(const Loop2D& loop, double dStep)
{
    ZQ::Mesh2D mesh;
    ZQ::MeshEdge2D front;
    front.AttachMesh(&mesh);
    for (const auto& [x, y] : loop)
        front.AddPoint(x, y);
    front.SetSamplingDist(dStep);
    front.GenerateMesh();
    return mesh.GetTriangleCount();
}

void Run(benchmark::State& state, const Family& family)
{
    const Loop2D loop = family.make(static_cast<int>(state.range(0)));
    const double dStep = family.step(loop);
    int nTriangles = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nTriangles = MeshOnce(loop, dStep));
    state.counters["points"] = static_cast<double>(loop.size());
    state.counters["triangles_per_point"] = static_cast<double>(nTriangles) / loop.size();
    state.SetComplexityN(static_cast<int64_t>(loop.size()));
}

void BM_Comb(benchmark::State& state) { Run(state, kComb); }
void BM_StarEars(benchmark::State& state) { Run(state, kStar); }
void BM_Disc(benchmark::State& state) { Run(state, kDisc); }

BENCHMARK(BM_Comb)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_StarEars)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Disc)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// The least-squares slope of log(time) over log(points) at the given sizes, each timed as the best of a few.
double Exponent(const Family& family, const std::vector<int>& sizes)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int n : sizes) {
        const Loop2D loop = family.make(n);
        const double dStep = family.step(loop);
        double dBest = 1e300;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(MeshOnce(loop, dStep));
            dBest = std::min(dBest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        const double x = std::log(static_cast<double>(loop.size())), y = std::log(dBest);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double m = static_cast<double>(sizes.size());
    return (m * sxy - sx * sy) / (m * sxx - sx * sx);
}

void BM_GrowthExponent(benchmark::State& state)
{
    double dComb = 0, dStar = 0, dDisc = 0;
    for (auto _ : state) {
        dComb = Exponent(kComb, {100, 1000, 10000});
        dStar = Exponent(kStar, {100, 1000, 10000});
        dDisc = Exponent(kDisc, {100, 300, 1000});
    }
    state.counters["comb_exponent"] = dComb;
    state.counters["star_ears_exponent"] = dStar;
    // The disc's triangles grow as n^2: its time's exponent over the triangles made is half of this.
    state.counters["disc_exponent"] = dDisc;
}

BENCHMARK(BM_GrowthExponent)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
