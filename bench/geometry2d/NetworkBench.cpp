// Line networks on random planar networks of 10^3 to 10^5 segments: building (lines on their own end points,
// node and line layers, positions), welding the ends that meet within 1e-8 through the point grid and without it,
// and the whole cleaning pipeline (weld, folded corners, dead ends, separation into strips). The growth exponent
// k of time ~ n^k is reported for each; the grid path must stay near-linear.
//
// The segments run between neighbours of a jittered lattice, so the network is planar and its nodes meet
// several segments; every segment end is a point of its own, up to 0.3e-8 off its node, as projected edges
// arrive. When CGAL is installed (make bench installs it), CGAL's Arrangement_2 is built from the same segments
// with exact shared ends (insertion with intersections), the planar graph our build and weld end with; the ratio
// is ours / theirs, so below 1 is faster.
//
// Then a closed profile entered as the 2D projection enters one (LineTo point by point, each point found through
// FindPointGeom among those entered before): 65 536 points evenly on a unit circle, against 65 535 of them with
// one point at (10^6, 0), first or halfway along the profile, which crowds the circle into a few cells of a grid
// sized for the extent. The counters far_first/even and far_halfway/even are their times over the even circle's.
//
// Last the origin and a ring of 16 000 points around (1.7e308, 0), entered point by point, one point removed (the
// point index is laid anew) and every point looked up again, against the same ring scaled to the middle of the
// doubles: near the largest double the corners of the crowded cells lie beyond it, which must not cost the index
// its cells. The counter top/middle is the ratio of their times.
#include "generation/Generation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkWelder.h"
#include "geometry2d/strips/MLineStrip.h"

#if ZQ_BENCH_CGAL
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWeld = 1e-8;
constexpr double kJitter = 0.3e-8;

struct Segment {
    double x0, y0, x1, y1;
};

// n segments between right and upper neighbours of a lattice whose nodes are shaken by up to a quarter cell.
std::vector<Segment> RandomNetwork(int n, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    std::uniform_real_distribution<double> shake(-0.25, 0.25);
    const int s = static_cast<int>(std::ceil(std::sqrt(n * 0.6))) + 1;
    std::vector<double> xs(static_cast<size_t>(s * s)), ys(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<double>(i % static_cast<size_t>(s)) + shake(rng);
        ys[i] = static_cast<double>(i / static_cast<size_t>(s)) + shake(rng);
    }
    std::vector<std::pair<int, int>> edges;
    for (int r = 0; r < s; ++r) {
        for (int c = 0; c < s; ++c) {
            if (c + 1 < s)
                edges.emplace_back(r * s + c, r * s + c + 1);
            if (r + 1 < s)
                edges.emplace_back(r * s + c, (r + 1) * s + c);
        }
    }
    std::shuffle(edges.begin(), edges.end(), rng);
    edges.resize(std::min(edges.size(), static_cast<size_t>(n)));
    std::vector<Segment> out;
    for (const auto& [a, b] : edges)
        out.push_back({xs[static_cast<size_t>(a)], ys[static_cast<size_t>(a)], xs[static_cast<size_t>(b)],
                       ys[static_cast<size_t>(b)]});
    return out;
}

// Every end a point of its own, shaken below the weld tolerance; layers built and positions recorded.
std::unique_ptr<ZQ::NetworkMLine> Build(const std::vector<Segment>& segs, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    std::uniform_real_distribution<double> jitter(-kJitter / 2, kJitter / 2);
    auto net = std::make_unique<ZQ::NetworkMLine>();
    for (const Segment& s : segs) {
        auto* p = new ZQ::Point2D(s.x0 + jitter(rng), s.y0 + jitter(rng));
        auto* q = new ZQ::Point2D(s.x1 + jitter(rng), s.y1 + jitter(rng));
        net->m_points.AddTail(p);
        net->m_points.AddTail(q);
        net->AddLine(p, q);
    }
    net->InitEx2(true, true);
    return net;
}

enum EStage : int { eBuild = 0, eWeldGrid = 1, eWeldNoGrid = 2, ePipeline = 3 };

// Seconds of one run of the stage on a fresh network (the build is not counted in the later stages).
double RunStage(EStage eStage, const std::vector<Segment>& segs, int* pNodes)
{
    const auto start = Clock::now();
    std::unique_ptr<ZQ::NetworkMLine> net = Build(segs, 7);
    auto from = Clock::now();
    if (eStage == eBuild)
        from = start;
    switch (eStage) {
    case eBuild:
        break;
    case eWeldGrid:
        ZQ::NetworkWelder(net.get()).MergeNearPoints(kWeld, true);
        break;
    case eWeldNoGrid:
        ZQ::NetworkWelder(net.get()).MergeNearPoints(kWeld, false);
        break;
    case ePipeline: {
        ZQ::NetworkWelder(net.get()).Weld(kWeld);
        net->UpdateStateEx();
        net->UpdatePositions();
        net->RemoveDeadEnds();
        CPtrList strips;
        net->SeparateStrips(strips);
        for (POSITION pos = strips.GetHeadPosition(); pos;)
            ZQ::NetworkMLine::DeleteStrip(static_cast<ZQ::MLineStrip*>(strips.GetNext(pos)));
        break;
    }
    }
    const double d = std::chrono::duration<double>(Clock::now() - from).count();
    if (pNodes)
        *pNodes = net->GetPointCount();
    return d;
}

#if ZQ_BENCH_CGAL
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;

double RunCgal(const std::vector<Segment>& segs, int* pVertices)
{
    std::vector<Traits::Curve_2> curves;
    curves.reserve(segs.size());
    for (const Segment& s : segs)
        curves.emplace_back(Traits::Point_2(s.x0, s.y0), Traits::Point_2(s.x1, s.y1));
    const auto start = Clock::now();
    Arrangement arr;
    CGAL::insert(arr, curves.begin(), curves.end());
    const double d = std::chrono::duration<double>(Clock::now() - start).count();
    if (pVertices)
        *pVertices = static_cast<int>(arr.number_of_vertices());
    return d;
}
#endif

void BM_Network(benchmark::State& state)
{
    const auto eStage = static_cast<EStage>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const std::vector<Segment> segs = RandomNetwork(n, 11);
    double dTotal = 0.0;
    int nRuns = 0;
    int nNodes = 0;
    for (auto _ : state) {
        const double d = RunStage(eStage, segs, &nNodes);
        state.SetIterationTime(d);
        dTotal += d;
        ++nRuns;
    }
    state.counters["segments"] = static_cast<double>(segs.size());
    state.counters["points_after"] = nNodes;
#if ZQ_BENCH_CGAL
    if (eStage == eWeldGrid || eStage == ePipeline) {
        int nVertices = 0;
        const double dCgal = RunCgal(segs, &nVertices);
        // Ours is the build and the stage, as CGAL's is its whole construction.
        const double dBuild = RunStage(eBuild, segs, nullptr);
        state.counters["cgal_vertices"] = nVertices;
        state.counters["cgal_ms"] = 1e3 * dCgal;
        state.counters["time_ratio_cgal"] = (dBuild + dTotal / std::max(nRuns, 1)) / dCgal;
    }
#endif
}
BENCHMARK(BM_Network)
    ->ArgsProduct({{eBuild, eWeldGrid, ePipeline}, {1000, 10000, 100000}})
    ->ArgNames({"stage", "n"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// One pair per round without the grid: quadratic rounds over the list, so only the small sizes.
BENCHMARK(BM_Network)
    ->ArgsProduct({{eWeldNoGrid}, {1000, 3000}})
    ->ArgNames({"stage", "n"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The exponent k of time ~ n^k from 10^3 to 10^5 segments (no grid: 10^3 to 3 x 10^3).
void BM_NetworkGrowth(benchmark::State& state)
{
    const auto eStage = static_cast<EStage>(state.range(0));
    const int nLarge = eStage == eWeldNoGrid ? 3000 : 100000;
    double d[2] = {};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const std::vector<Segment> segs = RandomNetwork(i ? nLarge : 1000, 11);
            // The best of three runs, so that a stray pause does not bend the exponent.
            d[i] = 1e300;
            for (int k = 0; k < 3; ++k)
                d[i] = std::min(d[i], RunStage(eStage, segs, nullptr));
        }
    }
    state.counters["exponent"] = std::log(d[1] / d[0]) / std::log(nLarge / 1000.0);
#if ZQ_BENCH_CGAL
    if (eStage == eWeldGrid) {
        const double c0 = RunCgal(RandomNetwork(1000, 11), nullptr);
        const double c1 = RunCgal(RandomNetwork(nLarge, 11), nullptr);
        state.counters["cgal_exponent"] = std::log(c1 / c0) / std::log(nLarge / 1000.0);
    }
#endif
}
BENCHMARK(BM_NetworkGrowth)->DenseRange(eBuild, ePipeline)->ArgName("stage")->Iterations(1)->Unit(
    benchmark::kMillisecond);

constexpr int kProfilePoints = 65536;
constexpr double kFarPoint = 1e6;

enum EProfile : int { eEven = 0, eFarFirst = 1, eFarHalfway = 2 };

// The profile's points: the circle's, one of them replaced by the far point unless the profile is even.
std::vector<std::pair<double, double>> Profile(EProfile eProfile)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < kProfilePoints; ++i) {
        const double t = 2 * std::numbers::pi * i / kProfilePoints;
        points.emplace_back(std::cos(t), std::sin(t));
    }
    if (eProfile == eFarFirst)
        points.front() = {kFarPoint, 0.0};
    else if (eProfile == eFarHalfway)
        points[kProfilePoints / 2] = {kFarPoint, 0.0};
    return points;
}

// Seconds to enter the profile into a fresh network, closed back to its first point; the network's point count.
double EnterProfile(const std::vector<std::pair<double, double>>& points, int* pPoints)
{
    const auto start = Clock::now();
    ZQ::NetworkMLine net;
    for (const auto& [x, y] : points) {
        const double xy[2] = {x, y};
        net.LineTo(xy);
    }
    const double first[2] = {points.front().first, points.front().second};
    net.LineTo(first);
    net.End();
    const double d = std::chrono::duration<double>(Clock::now() - start).count();
    if (pPoints)
        *pPoints = net.GetPointCount();
    return d;
}

void BM_EnterProfile(benchmark::State& state)
{
    const std::vector<std::pair<double, double>> points = Profile(static_cast<EProfile>(state.range(0)));
    int nPoints = 0;
    for (auto _ : state)
        state.SetIterationTime(EnterProfile(points, &nPoints));
    if (nPoints != kProfilePoints)
        state.SkipWithError("the profile's points were not entered one for one");
    state.counters["points"] = nPoints;
}
BENCHMARK(BM_EnterProfile)
    ->DenseRange(eEven, eFarHalfway)
    ->ArgName("profile")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The profiles with a far point against the even one, each the quickest of a few runs taken in turn, so that a
// stray pause or a busy machine bends the ratios less.
void BM_EnterProfileRatio(benchmark::State& state)
{
    const std::vector<std::pair<double, double>> profiles[] = {Profile(eEven), Profile(eFarFirst),
                                                               Profile(eFarHalfway)};
    double dBest[3] = {1e300, 1e300, 1e300};
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 3; ++i)
                dBest[i] = std::min(dBest[i], EnterProfile(profiles[i], nullptr));
        }
    }
    state.counters["even_ms"] = 1e3 * dBest[eEven];
    state.counters["far_first/even"] = dBest[eFarFirst] / dBest[eEven];
    state.counters["far_halfway/even"] = dBest[eFarHalfway] / dBest[eEven];
}
BENCHMARK(BM_EnterProfileRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kRingPoints = 16000;
constexpr double kTopCentre = 1.7e308;

// The ring's points, a thousandth of its centre's distance from the origin around (dCentre, 0).
std::vector<std::pair<double, double>> Ring(double dCentre)
{
    std::vector<std::pair<double, double>> points;
    const double r = dCentre / 1024;
    for (int i = 0; i < kRingPoints; ++i) {
        const double t = 2 * std::numbers::pi * i / kRingPoints;
        points.emplace_back(dCentre + r * std::cos(t), r * std::sin(t));
    }
    return points;
}

// Seconds to enter the origin and the ring into a fresh network, remove a point of the ring and look up every
// point entered; the points found.
double EnterRemoveAndFind(const std::vector<std::pair<double, double>>& points, int* pFound)
{
    const auto start = Clock::now();
    ZQ::NetworkMLine net;
    net.AddPoint(0.0, 0.0);
    for (const auto& [x, y] : points)
        net.AddPoint(x, y);
    const auto& [xRemoved, yRemoved] = points[points.size() / 2];
    // The network no longer owns a point it removes.
    const std::unique_ptr<ZQ::Point2D> removed(net.FindPointGeom(xRemoved, yRemoved));
    net.RemovePoint(removed.get(), false);
    int nFound = net.FindPointGeom(0.0, 0.0) ? 1 : 0;
    for (const auto& [x, y] : points)
        nFound += net.FindPointGeom(x, y) ? 1 : 0;
    const double d = std::chrono::duration<double>(Clock::now() - start).count();
    if (pFound)
        *pFound = nFound;
    return d;
}

// The ring near the top of the doubles against the same near the middle (scaled by 2^-1023, which keeps every bit
// of the layout), each the quickest of a few runs taken in turn.
void BM_FindNearTheLargestRatio(benchmark::State& state)
{
    const std::vector<std::pair<double, double>> rings[] = {Ring(std::ldexp(kTopCentre, -1023)), Ring(kTopCentre)};
    double dBest[2] = {1e300, 1e300};
    int nFound[2] = {};
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 2; ++i)
                dBest[i] = std::min(dBest[i], EnterRemoveAndFind(rings[i], &nFound[i]));
        }
    }
    if (nFound[0] != kRingPoints || nFound[1] != kRingPoints)
        state.SkipWithError("the points but the removed one were not found");
    state.counters["middle_ms"] = 1e3 * dBest[0];
    state.counters["top/middle"] = dBest[1] / dBest[0];
}
BENCHMARK(BM_FindNearTheLargestRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
