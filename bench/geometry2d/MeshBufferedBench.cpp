// Merging buffered meshes: vertices per second for meshes of 10^3 to 10^6 vertices, on both sides of the
// 65,535-vertex boundary where the simplex rows widen from 16-bit to 32-bit indexes.
//
// Two halves: a mesh of n vertices made by merging two strips of n / 2 vertices into an empty one (the second
// merge shifts every appended index, and widens the rows once n passes the boundary). Tiles: a mesh of n
// vertices grown by merging tiles of 1000 vertices one after the other, as a mesher assembles its cells.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry2d/scene/Mesh2Df.h"

namespace {

using ZQ::Mesh2Df;

// A strip of triangles (i, i + 1, i + 2) over n vertices on a line, rows as wide as the count asks.
Mesh2Df MakeStrip(unsigned long n)
{
    Mesh2Df mesh;
    mesh.CreateVertexBuffer(n);
    for (unsigned long i = 0; i < n; ++i)
        mesh.SetVertex(i, static_cast<float>(i), static_cast<float>(i % 2));
    mesh.CreateSimplexBufferAuto(n - 2);
    for (unsigned long i = 0; i + 2 < n; ++i)
        mesh.SetSimplex(static_cast<unsigned>(i), i, i + 1, i + 2);
    return mesh;
}

void BM_MeshBuffered_MergeTwoHalves(benchmark::State& state)
{
    const auto n = static_cast<unsigned long>(state.range(0));
    const Mesh2Df half = MakeStrip(n / 2);
    for (auto _ : state) {
        Mesh2Df mesh;
        mesh.Merge(half);
        mesh.Merge(half);
        benchmark::DoNotOptimize(mesh.GetSimplexIndexData());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    state.SetComplexityN(state.range(0));
    state.counters["short rows"] = (n <= Mesh2Df::kMaxShortCount) ? 1 : 0;
}

void BM_MeshBuffered_MergeTiles(benchmark::State& state)
{
    constexpr unsigned long kTile = 1000;
    const auto n = static_cast<unsigned long>(state.range(0));
    const Mesh2Df tile = MakeStrip(kTile);
    for (auto _ : state) {
        Mesh2Df mesh;
        for (unsigned long nVertices = 0; nVertices < n; nVertices += kTile)
            mesh.Merge(tile);
        benchmark::DoNotOptimize(mesh.GetSimplexIndexData());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // 10^3 to 10^6, and the two sides of the boundary.
    b->RangeMultiplier(10)->Range(1000, 1000000)->Arg(65000)->Arg(66000)->Complexity();
}

}  // namespace

BENCHMARK(BM_MeshBuffered_MergeTwoHalves)->Apply(Sizes);
BENCHMARK(BM_MeshBuffered_MergeTiles)->Apply(Sizes);
