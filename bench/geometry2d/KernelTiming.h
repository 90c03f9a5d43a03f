#pragma once
// Our kernel against a peer's on the same data: both must give the same answers first; then each iteration times
// both over all the data, ours as the iteration's time, and the counters give both per operation and their ratio
// (ours / theirs: below 1 means ours is faster).
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

template <class Data, class Ours, class Theirs>
bool KernelsAgree(const Data& data, std::size_t nCount, double dSame, Ours ours, Theirs theirs)
{
    for (std::size_t i = 0; i < nCount; ++i)
        if (std::fabs(static_cast<double>(ours(data, i)) - static_cast<double>(theirs(data, i))) > dSame)
            return false;
    return true;
}

struct KernelNames {
    const char* pszOurs;    // the counter of our time per operation
    const char* pszTheirs;  // the peer's
    const char* pszDisagree;
};

template <class Data, class Ours, class Theirs>
void CompareKernels(benchmark::State& state, const Data& data, std::size_t nCount, double dSame,
                    const KernelNames& names, Ours ours, Theirs theirs)
{
    if (!KernelsAgree(data, nCount, dSame, ours, theirs)) {
        state.SkipWithError(names.pszDisagree);
        return;
    }
    using Clock = std::chrono::steady_clock;
    double dOurs = 0.0;
    double dTheirs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < nCount; ++i)
            benchmark::DoNotOptimize(ours(data, i));
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < nCount; ++i)
            benchmark::DoNotOptimize(theirs(data, i));
        const auto t2 = Clock::now();
        const double dIteration = std::chrono::duration<double>(t1 - t0).count();
        dOurs += dIteration;
        dTheirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(dIteration);
    }
    const double dOperations = static_cast<double>(state.iterations()) * static_cast<double>(nCount);
    state.SetItemsProcessed(static_cast<int64_t>(dOperations));
    state.counters[names.pszOurs] = 1e9 * dOurs / dOperations;
    state.counters[names.pszTheirs] = 1e9 * dTheirs / dOperations;
    state.counters["ratio"] = dTheirs > 0.0 ? dOurs / dTheirs : 0.0;
}

}  // namespace bench
