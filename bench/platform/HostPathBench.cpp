#include <benchmark/benchmark.h>

#include "platform/win/HostPath.h"

// Every file access crosses the path boundary, so its cost grows with path length only.
static void BM_ToHostPath(benchmark::State& state)
{
    std::string path = "C:";
    for (int i = 0; i < state.range(0); ++i)
        path += "\\folder";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ToHostPath(path));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToHostPath)->RangeMultiplier(4)->Range(1, 256)->Complexity();
