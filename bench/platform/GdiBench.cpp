// Drawing cost of the GDI layer: lines per second on an image, in a metafile's recording and in the recording
// context that tests use, and what the recording context costs against the image.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CRecordingDC.h"

namespace {

constexpr int kSide = 512;

// n lines between pseudo-random points of the image, the same every run.
void DrawLines(CDC& dc, int64_t n)
{
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % kSide);
    };
    for (int64_t i = 0; i < n; ++i) {
        dc.MoveTo(next(), next());
        dc.LineTo(next(), next());
    }
}

void Report(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_ImageDC_Lines(benchmark::State& state)
{
    CImageDC dc(kSide, kSide);
    for (auto _ : state)
        DrawLines(dc, state.range(0));
    Report(state);
}

void BM_ImageDC_DashedLines(benchmark::State& state)
{
    CImageDC dc(kSide, kSide);
    CPen dash(PS_DASH, 1, RGB(0, 0, 255));
    dc.SelectObject(&dash);
    for (auto _ : state)
        DrawLines(dc, state.range(0));
    Report(state);
}

void BM_MetaFileDC_Lines(benchmark::State& state)
{
    for (auto _ : state) {
        CMetaFileDC dc(kSide, kSide);
        DrawLines(dc, state.range(0));
    }
    Report(state);
}

void BM_RecordingDC_Lines(benchmark::State& state)
{
    for (auto _ : state) {
        CRecordingDC dc(kSide, kSide);
        DrawLines(dc, state.range(0));
        benchmark::DoNotOptimize(dc.GetCalls().size());
    }
    Report(state);
}

// The same lines on both contexts in each iteration; the counter is the recording context's time over the
// image's (below 1: logging costs less than drawing).
void BM_RecordingAgainstImage(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CImageDC image(kSide, kSide);
    Clock::duration image_time{}, recording_time{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DrawLines(image, state.range(0));
        const auto t1 = Clock::now();
        CRecordingDC recording(kSide, kSide);
        DrawLines(recording, state.range(0));
        recording_time += Clock::now() - t1;
        image_time += t1 - t0;
    }
    state.counters["recording/image"] =
        std::chrono::duration<double>(recording_time).count() / std::chrono::duration<double>(image_time).count();
    Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) { b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(); }

}  // namespace

BENCHMARK(BM_ImageDC_Lines)->Apply(Sizes);
BENCHMARK(BM_ImageDC_DashedLines)->Apply(Sizes);
BENCHMARK(BM_MetaFileDC_Lines)->Apply(Sizes);
BENCHMARK(BM_RecordingDC_Lines)->Apply(Sizes);
BENCHMARK(BM_RecordingAgainstImage)->Apply(Sizes);
