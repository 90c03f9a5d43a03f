// Division of simple counter-clockwise polygons into convex pieces (WQPolygon::DivideConvex) for stars, combs and
// spirals of 10^2 to 10^4 vertices: time per division and piece count, with the growth exponent of the time over
// the sizes of each shape (BM_TessellationGrowth).
//
// When CGAL is installed (make bench installs it), the same polygons go through its approximate convex partitions
// in the same program: approx_convex_partition_2 (Hertel-Mehlhorn on a constrained triangulation) and
// greene_approx_convex_partition_2. Their times and piece counts are measured once per benchmark beside ours;
// the ratios are ours / theirs, so below 1 is faster or fewer pieces.
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/WQPolygon.h"

#if ZQ_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Partition_traits_2.h>
#include <CGAL/partition_2.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Xy {
    double x, y;
};

enum EShape { eStar, eComb, eSpiral };

// A star of n / 2 tips with radii alternating between 1 and 3.
std::vector<Xy> Star(int n)
{
    std::vector<Xy> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 6.28318530717958 * i / n;
        const double r = i % 2 ? 1.0 : 3.0;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A comb of n / 4 teeth, each 1 wide and 10 high, on a base 1 high.
std::vector<Xy> Comb(int n)
{
    const int nTeeth = std::max(1, n / 4);
    std::vector<Xy> pts = {{0, 0}, {2.0 * nTeeth - 1, 0}};
    for (int i = nTeeth - 1; i >= 0; --i) {
        pts.push_back({2.0 * i + 1, 11});
        pts.push_back({2.0 * i, 11});
        if (i > 0) {
            pts.push_back({2.0 * i, 1});
            pts.push_back({2.0 * i - 1, 1});
        }
    }
    return pts;
}

// A band wound four times round the origin, n / 2 points along each side.
std::vector<Xy> Spiral(int n)
{
    std::vector<Xy> pts;
    const int m = std::max(2, n / 2);
    const double dTurns = 4.0, dEnd = 6.28318530717958 * dTurns;
    for (int i = 0; i < m; ++i) {
        const double t = dEnd * i / (m - 1);
        pts.push_back({(2.5 + 0.5 * t) * std::cos(t), (2.5 + 0.5 * t) * std::sin(t)});
    }
    for (int i = m - 1; i >= 0; --i) {
        const double t = dEnd * i / (m - 1);
        pts.push_back({(1.0 + 0.5 * t) * std::cos(t), (1.0 + 0.5 * t) * std::sin(t)});
    }
    return pts;
}

std::vector<Xy> Shape(int eShape, int n)
{
    return eShape == eStar ? Star(n) : eShape == eComb ? Comb(n) : Spiral(n);
}

// The polygon as the library holds it: its points, without lines.
class Source {
public:
    explicit Source(const std::vector<Xy>& pts)
    {
        for (const Xy& p : pts)
            m_poly.GetConnectors().AddTail(new ZQ::Point2D(p.x, p.y));
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { m_poly.ClearAll(); }

    // The piece count; the pieces are freed (their points are the source's).
    int Divide()
    {
        ZQ::QVPtrListBase2<ZQ::WQPolygon> pieces;
        m_poly.DivideConvex(pieces);
        const int n = static_cast<int>(pieces.GetCount());
        for (POSITION pos = pieces.GetHeadPosition(); pos;)
            delete pieces.GetNext(pos);
        return n;
    }

private:
    ZQ::WQPolygon m_poly;
};

// Seconds per run of f, over enough runs to take about 0.2 s, and f's last answer.
template <class F>
double TimePerRun(F&& f, int& nAnswer)
{
    int nRuns = 0;
    const auto start = Clock::now();
    double dElapsed = 0.0;
    do {
        nAnswer = f();
        ++nRuns;
        dElapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (dElapsed < 0.2 && nRuns < 1000);
    return dElapsed / nRuns;
}

#if ZQ_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Traits = CGAL::Partition_traits_2<K>;
using CgalPoint = Traits::Point_2;
using CgalPolygon = Traits::Polygon_2;

int CgalPartition(const std::vector<CgalPoint>& pts, bool bGreene)
{
    std::list<CgalPolygon> parts;
    if (bGreene)
        CGAL::greene_approx_convex_partition_2(pts.begin(), pts.end(), std::back_inserter(parts));
    else
        CGAL::approx_convex_partition_2(pts.begin(), pts.end(), std::back_inserter(parts));
    return static_cast<int>(parts.size());
}
#endif

void BM_Tessellation(benchmark::State& state)
{
    const int eShape = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const std::vector<Xy> pts = Shape(eShape, n);
    Source source(pts);
    int nPieces = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nPieces = source.Divide());
    state.counters["vertices"] = static_cast<double>(pts.size());
    state.counters["pieces"] = nPieces;
#if ZQ_BENCH_CGAL
    std::vector<CgalPoint> cgal;
    for (const Xy& p : pts)
        cgal.emplace_back(p.x, p.y);
    int nOurs = 0, nHm = 0, nGreene = 0;
    const double dOurs = TimePerRun([&] { return source.Divide(); }, nOurs);
    const double dHm = TimePerRun([&] { return CgalPartition(cgal, false); }, nHm);
    const double dGreene = TimePerRun([&] { return CgalPartition(cgal, true); }, nGreene);
    state.counters["hm_pieces"] = nHm;
    state.counters["greene_pieces"] = nGreene;
    state.counters["hm_ms"] = 1e3 * dHm;
    state.counters["greene_ms"] = 1e3 * dGreene;
    state.counters["time_ratio_hm"] = dOurs / dHm;
    state.counters["time_ratio_greene"] = dOurs / dGreene;
    state.counters["piece_ratio_hm"] = static_cast<double>(nOurs) / nHm;
    state.counters["piece_ratio_greene"] = static_cast<double>(nOurs) / nGreene;
#endif
}
BENCHMARK(BM_Tessellation)
    ->ArgsProduct({{eStar, eComb, eSpiral}, {100, 1000, 10000}})
    ->ArgNames({"shape", "n"})
    ->Unit(benchmark::kMillisecond);

// The exponent k of time ~ n^k between 10^2 and 10^4 vertices, for ours and (with CGAL) Hertel-Mehlhorn.
void BM_TessellationGrowth(benchmark::State& state)
{
    const int eShape = static_cast<int>(state.range(0));
    double dOurs[2] = {}, dHm[2] = {};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const std::vector<Xy> pts = Shape(eShape, i ? 10000 : 100);
            Source source(pts);
            int nAnswer = 0;
            dOurs[i] = TimePerRun([&] { return source.Divide(); }, nAnswer);
#if ZQ_BENCH_CGAL
            std::vector<CgalPoint> cgal;
            for (const Xy& p : pts)
                cgal.emplace_back(p.x, p.y);
            dHm[i] = TimePerRun([&] { return CgalPartition(cgal, false); }, nAnswer);
#endif
        }
    }
    state.counters["exponent"] = std::log10(dOurs[1] / dOurs[0]) / 2.0;
    if (dHm[0] > 0.0)
        state.counters["hm_exponent"] = std::log10(dHm[1] / dHm[0]) / 2.0;
}
BENCHMARK(BM_TessellationGrowth)->DenseRange(eStar, eSpiral)->ArgName("shape")->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
