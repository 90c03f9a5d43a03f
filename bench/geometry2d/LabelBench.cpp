// Label arrangement around an outline and free label arrangement: time against the number of labels and the
// size of the outline, with the growth exponent (Complexity), and per run the overlaps left (label against
// label, label against outline) and the mean displacement of the labels from their anchors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/LabelArrangeAlg.h"
#include "geometry2d/regions/LabelArrangeFreeAlg.h"

namespace {

using ZQ::LabelArrangeAlg;
using ZQ::LabelArrangeFreeAlg;
using ZQ::LabelRect;
using ZQ::MLine;

constexpr double kPi = 3.14159265358979323846;

// A star-shaped outline of n corners with radii between 60 and 100, the same every run.
void BuildStar(ZQ::MLineStrip& outline, int n)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> radius(60.0, 100.0);
    outline.SetClosed(ZQ::eTriUndef);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        const double r = radius(rng);
        outline.AddPoint(r * std::cos(a), r * std::sin(a), MLine::eTypeLine, false);
    }
    outline.CloseLoop(false);
    outline.SetClosed(ZQ::eTriTrue);
}

// Overlapping pairs (sweep along x) and labels the outline cuts.
template <class Label>
void CountOverlaps(const std::vector<Label*>& labels, const ZQ::MLineStrip* pOutline, int& nPairs, int& nCut)
{
    std::vector<const Label*> byX(labels.begin(), labels.end());
    std::sort(byX.begin(), byX.end(), [](const Label* a, const Label* b) {
        return a->m_centre.m_x - a->m_dHalf[0] < b->m_centre.m_x - b->m_dHalf[0];
    });
    nPairs = 0;
    for (size_t i = 0; i < byX.size(); ++i)
        for (size_t j = i + 1; j < byX.size() && byX[j]->m_centre.m_x - byX[j]->m_dHalf[0] <
                                                      byX[i]->m_centre.m_x + byX[i]->m_dHalf[0];
             ++j)
            nPairs += byX[i]->IsInterference(byX[j]) ? 1 : 0;
    nCut = 0;
    if (!pOutline)
        return;
    for (const Label* r : labels) {
        ZQ::RangeR12D box;
        r->GetRectangle(box);
        box.Expand(-1e-7);
        for (POSITION pos = pOutline->GetHeadPosition(); pos;) {
            const MLine* e = pOutline->GetNext(pos);
            // Sampled test, enough for a report: the element's middle or ends inside the label's open box.
            const double pts[3][2] = {{e->P->m_x, e->P->m_y},
                                      {0.5 * (e->P->m_x + e->Q->m_x), 0.5 * (e->P->m_y + e->Q->m_y)},
                                      {e->Q->m_x, e->Q->m_y}};
            bool bCut = false;
            for (const auto& p : pts)
                bCut = bCut || box.IsInOpen(p, 0.0);
            if (bCut) {
                ++nCut;
                break;
            }
        }
    }
}

template <class Label>
double MeanDisplacement(const std::vector<Label*>& labels)
{
    double d = 0.0;
    for (const Label* r : labels)
        d += std::hypot(r->m_centre.m_x - r->m_anchor.m_x, r->m_centre.m_y - r->m_anchor.m_y);
    return labels.empty() ? 0.0 : d / static_cast<double>(labels.size());
}

void RunOutline(benchmark::State& state, int nLabels, int nCorners)
{
    LabelArrangeAlg alg;
    BuildStar(alg.m_outline, nCorners);
    alg.CreateLabelsDirect(nLabels);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-45.0, 45.0);
    std::vector<ZQ::SmartRect*> labels;
    for (int i = 0; i < nLabels; ++i) {
        alg.SetLabel(i, u(rng), u(rng), 2.0, 0.8);
        labels.push_back(alg.GetRect(i));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(alg.Calculate());
    int nPairs = 0;
    int nCut = 0;
    CountOverlaps(labels, &alg.m_outline, nPairs, nCut);
    state.counters["overlap_pairs"] = nPairs;
    state.counters["outline_cuts"] = nCut;
    state.counters["mean_displacement"] = MeanDisplacement(labels);
}

// Time against the number of labels on an outline of 1000 corners.
void BM_LabelArrange_Labels(benchmark::State& state)
{
    RunOutline(state, static_cast<int>(state.range(0)), 1000);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LabelArrange_Labels)->RangeMultiplier(4)->Range(16, 2048)->Complexity()->Unit(benchmark::kMillisecond);

// Time against the outline's size for 500 labels.
void BM_LabelArrange_Outline(benchmark::State& state)
{
    RunOutline(state, 500, static_cast<int>(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LabelArrange_Outline)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

// Free arrangement: time against the number of labels; each run starts again from the same input.
void BM_LabelArrangeFree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    LabelArrangeFreeAlg alg;
    alg.CreateLabels(n);
    std::mt19937 rng(13);
    const double extent = 4.0 * std::sqrt(static_cast<double>(n));
    std::uniform_real_distribution<double> u(0.0, extent);
    std::vector<ZQ::LabelRectFree*> labels;
    std::vector<std::pair<double, double>> start;
    for (int i = 0; i < n; ++i) {
        ZQ::LabelRectFree* r = alg.SelectInput(i);
        start.emplace_back(u(rng), u(rng));
        r->m_anchor.Set(start.back().first, start.back().second);
        r->m_dHalf[0] = 1.5;
        r->m_dHalf[1] = 0.5;
        labels.push_back(r);
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i)
            labels[static_cast<size_t>(i)]->m_centre.Set(start[static_cast<size_t>(i)].first,
                                                         start[static_cast<size_t>(i)].second);
        state.ResumeTiming();
        benchmark::DoNotOptimize(alg.Calculate());
    }
    int nPairs = 0;
    int nCut = 0;
    CountOverlaps(labels, nullptr, nPairs, nCut);
    state.counters["overlap_pairs"] = nPairs;
    state.counters["mean_displacement"] = MeanDisplacement(labels);
    state.SetComplexityN(n);
}
BENCHMARK(BM_LabelArrangeFree)->RangeMultiplier(4)->Range(16, 4096)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
