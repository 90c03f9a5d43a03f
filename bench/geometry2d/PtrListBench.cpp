// How the pointer-list operations that the strip and network algorithms lean on grow with the list length.
#include "generation/Generation.h"

#include <vector>

#include <benchmark/benchmark.h>

#include "geometry2d/base/QVPtrList.h"

namespace {

struct Item : CObject {};

using List = ZQ::QVPtrList<Item>;

// n items at increasing addresses, so a list filled in order is sorted.
class Items {
public:
    explicit Items(benchmark::IterationCount n) : m_items(static_cast<size_t>(n)) {}

    void Fill(List& list, size_t step = 1, size_t first = 0)
    {
        for (size_t i = first; i < m_items.size(); i += step)
            list.AddTail(&m_items[i]);
    }
    Item* operator[](size_t i) { return &m_items[i]; }
    size_t size() const { return m_items.size(); }

private:
    std::vector<Item> m_items;
};

void SetUp(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(10)->Range(100, 100000)->Complexity();
}

// One item into the middle of a sorted list (the even items), and out again.
void BM_InsertSorted(benchmark::State& state)
{
    Items items(state.range(0) * 2);
    List list;
    items.Fill(list, 2);
    Item* middle = items[items.size() / 2 + 1];
    for (auto _ : state) {
        POSITION pos = list.InsertSorted(middle);
        list.RemoveAt(pos);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertSorted)->Apply(SetUp);

void BM_IndexToPosition(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    const int last = static_cast<int>(state.range(0)) - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.IndexToPosition(last, nullptr));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexToPosition)->Apply(SetUp);

void BM_PositionToIndex(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    const POSITION tail = list.GetTailPosition();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.PositionToIndex(tail));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PositionToIndex)->Apply(SetUp);

// The index of the middle item, by search and through the index map.
void BM_GetIndex(benchmark::State& state, bool mapped)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    if (mapped)
        list.UpdateIndexMap();
    Item* middle = items[items.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetIndex(middle));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_GetIndex, searched, false)->Apply(SetUp);
BENCHMARK_CAPTURE(BM_GetIndex, mapped, true)->Apply(SetUp);

void BM_UpdateIndexMap(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    for (auto _ : state)
        list.UpdateIndexMap();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UpdateIndexMap)->Apply(SetUp);

// Rotating a closed chain: the back half to the head, then the other half back.
void BM_MoveToHead(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    POSITION halves[2] = {list.GetHeadPosition(), list.FindIndex(state.range(0) / 2)};
    int next = 1;
    for (auto _ : state) {
        list.MoveToHead(halves[next], nullptr);
        next = 1 - next;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveToHead)->Apply(SetUp);

// A named stretch end is checked to lie after the start, a walk over the stretch.
void BM_MoveToTail(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    const INT_PTR half = state.range(0) / 2;
    POSITION ends[2] = {list.FindIndex(half - 1), list.GetTailPosition()};
    int next = 0;
    for (auto _ : state) {
        list.MoveToTail(nullptr, ends[next]);
        next = 1 - next;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveToTail)->Apply(SetUp);

void BM_Reverse(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    items.Fill(list);
    for (auto _ : state)
        list.Reverse();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Reverse)->Apply(SetUp);

// Splicing a list of n items on: no node moves, but the other list's n / 10 node blocks are walked once to
// chain them in (a cache miss each on long lists).
void BM_Extend(benchmark::State& state)
{
    Items items(state.range(0));
    List list;
    for (auto _ : state) {
        state.PauseTiming();
        List other;
        items.Fill(other);
        list.RemoveAll();
        state.ResumeTiming();
        list.Extend(&other);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Extend)->Apply(SetUp);

void BM_MoveAttributes(benchmark::State& state)
{
    Items items(state.range(0));
    List lists[2];
    items.Fill(lists[0]);
    int from = 0;
    for (auto _ : state) {
        lists[1 - from].MoveAttributes(lists[from]);
        from = 1 - from;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveAttributes)->Apply(SetUp);

}  // namespace
