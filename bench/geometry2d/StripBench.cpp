// How the strip restructuring that relinks its lists in place grows with the strip length, against the same
// result reached by copying the chain into a fresh strip.
#include "generation/Generation.h"

#include <cmath>

#include <benchmark/benchmark.h>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/Strip.h"

namespace {

using LineStrip = ZQ::Strip<ZQ::MLine, ZQ::Point2D>;

// A closed strip of n segments around the unit circle; cleared on destruction.
class Loop {
public:
    explicit Loop(benchmark::IterationCount n)
    {
        const double step = 6.28318530717958 / static_cast<double>(n);
        for (benchmark::IterationCount i = 0; i < n; ++i) {
            const double a = step * static_cast<double>(i);
            m_strip.GetConnectors().AddTail(new ZQ::Point2D(std::cos(a), std::sin(a)));
        }
        for (POSITION pos = m_strip.GetConnectors().GetHeadPosition(); pos;) {
            ZQ::Point2D* p = m_strip.GetConnectors().GetNext(pos);
            ZQ::Point2D* q = pos ? m_strip.GetConnectors().GetAt(pos) : m_strip.GetConnectors().GetHead();
            m_strip.AddTail(new ZQ::MLine(p, q));
        }
    }
    ~Loop() { m_strip.ClearAll(); }

    LineStrip& operator*() { return m_strip; }

private:
    LineStrip m_strip;
};

void SetUp(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(10)->Range(100, 100000)->Complexity();
}

// Re-heading a loop at its middle point and back again, in place.
void BM_MakeFirst(benchmark::State& state)
{
    Loop loop(state.range(0));
    LineStrip& strip = *loop;
    ZQ::Point2D* first = strip.GetFirstPoint();
    ZQ::Point2D* middle = strip.GetConnector(static_cast<int>(state.range(0) / 2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(strip.MakeFirst(middle));
        benchmark::DoNotOptimize(strip.MakeFirst(first));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MakeFirst)->Apply(SetUp);

// The same two re-headings by moving the chain in its new order into a scratch strip and copying it back.
void BM_ReheadByCopy(benchmark::State& state)
{
    Loop loop(state.range(0));
    LineStrip& strip = *loop;
    const INT_PTR middle = static_cast<INT_PTR>(state.range(0) / 2);
    for (auto _ : state) {
        // The copies make new nodes, so the positions are looked up each time, as MakeFirst looks up its point.
        for (INT_PTR index : {middle, static_cast<INT_PTR>(state.range(0)) - middle}) {
            const POSITION from = strip.FindIndex(index);
            POSITION to = from;
            strip.GetPrevCyclic(to);
            LineStrip scratch;
            scratch.Copy(strip, from, to);
            strip.RemoveAll();
            strip.Copy(scratch, nullptr, nullptr);
            scratch.RemoveAll();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReheadByCopy)->Apply(SetUp);

// Reversing a loop with its elements turned: the element list is relinked, the connectors listed anew.
void BM_ReverseLoop(benchmark::State& state)
{
    Loop loop(state.range(0));
    LineStrip& strip = *loop;
    for (auto _ : state)
        strip.Reverse(true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReverseLoop)->Apply(SetUp);

}  // namespace
