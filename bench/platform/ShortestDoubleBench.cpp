// Shortest round-trip text of 10^5 doubles as the model converter writes them (points on a circle of radius 100,
// unit directions, thousandths): FormatShortest against std::to_chars, in ns per value, and side by side with
// the time ratio (ours / std::to_chars: below 1 is faster).
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/xml/ShortestDouble.h"

namespace {
// The table is a function-local static, built on the first call and shared by the benchmarks
// below, so they format identical values.
const std::vector<double>& ModelValues()
{
    static const std::vector<double> values = [] {
        constexpr std::size_t kCount = 100000;
        std::vector<double> result;
        result.reserve(kCount);
        // The size is tested only between groups of five values. Since 100000 is a multiple of 5,
        // the loop stops after i = 19999 with exactly kCount values, within the reserved capacity;
        // another count could overshoot.
        for (int i = 0; result.size() < kCount; ++i) {
            const double t = 2 * M_PI * i / 25000;
            for (double d : {100 * std::cos(t), 100 * std::sin(t), std::cos(t), std::sin(t), 0.001 * i})
                result.push_back(d);
        }
        return result;
    }();
    return values;
}

// Characters written, so that no formatting can be left out.
template <class Format>
std::size_t FormatAll(const std::vector<double>& values, Format format)
{
    // Each value overwrites the one before it. The format callable must return the position just
    // past its last character, because the difference from buffer is the length added.
    char buffer[platform::kMaxShortestChars];
    std::size_t nChars = 0;
    for (double d : values)
        nChars += format(buffer, d) - buffer;
    return nChars;
}

std::size_t FormatAllShortest(const std::vector<double>& values)
{
    return FormatAll(values, [](char* p, double d) { return platform::FormatShortest(p, d); });
}

std::size_t FormatAllToChars(const std::vector<double>& values)
{
    return FormatAll(values,
                     [](char* p, double d) { return std::to_chars(p, p + platform::kMaxShortestChars, d).ptr; });
}

void SetNsPerValue(benchmark::State& state, std::size_t nValues)
{
    // The inverted rate is elapsed time / (iterations * nValues), in seconds: an iteration of 2 ms
    // over 100000 values gives 2e-8, that is 20 ns per value.
    state.counters["s_per_value"] = benchmark::Counter(
        static_cast<double>(nValues), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FormatShortest(benchmark::State& state)
{
    // Fetched before the loop so that building the table is not timed.
    const auto& values = ModelValues();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatAllShortest(values));
    SetNsPerValue(state, values.size());
}
BENCHMARK(BM_FormatShortest)->Unit(benchmark::kMicrosecond);

void BM_StdToChars(benchmark::State& state)
{
    const auto& values = ModelValues();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatAllToChars(values));
    SetNsPerValue(state, values.size());
}
BENCHMARK(BM_StdToChars)->Unit(benchmark::kMicrosecond);

void BM_FormatShortestVsToChars(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto& values = ModelValues();
    double dOurs = 0.0, dTheirs = 0.0;
    // Both formatters run in every iteration, so a drift in machine speed affects both sums; the
    // reported iteration time covers the two passes together.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(FormatAllShortest(values));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(FormatAllToChars(values));
        const auto t2 = Clock::now();
        dOurs += std::chrono::duration<double>(t1 - t0).count();
        dTheirs += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of summed times, not a mean of ratios: 3 ms against 4 ms gives 0.75. Zero stands for
    // no measured time.
    state.counters["ours/to_chars"] = dTheirs > 0.0 ? dOurs / dTheirs : 0.0;
}
BENCHMARK(BM_FormatShortestVsToChars)->Unit(benchmark::kMicrosecond);
}  // namespace
