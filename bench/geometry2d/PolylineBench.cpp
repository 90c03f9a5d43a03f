// Point location in a closed polyline against Boost.Geometry's within, for polygons of 10 to 10^5 edges, and the
// crossings of two polylines of 10^4 edges against Boost's intersection of two linestrings. Each benchmark times
// both on the same data in every iteration; its own time is the polyline's, and the counters give both per query
// and their ratio (polyline / Boost: below 1 means the polyline is faster).
//
// BM_PointLocation asks one unchanged polyline again and again, which it answers through its edge index;
// BM_PointLocationOnce makes a new point for every query, as a caller does that asks once between edits: the
// point takes a modification stamp, so the polyline cannot tell that nothing changed and walks all its edges.
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripStripIntersContext.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostLinestring = bg::model::linestring<BoostPoint>;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kQueries = 512;

// A random polygon of n edges, star-shaped about (cx, cy): the polyline and Boost's polygon of the same points.
class Polygon {
public:
    Polygon(std::size_t n, unsigned seed, double cx = 0.0, double cy = 0.0, bool bClose = true)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> radius(0.5, 1.0);
        std::uniform_real_distribution<double> angle(0.0, 6.28318530717958);
        std::vector<double> angles(n);
        for (double& a : angles)
            a = angle(random);
        std::sort(angles.begin(), angles.end());
        for (double a : angles) {
            const double r = radius(random);
            const double x = cx + r * std::cos(a);
            const double y = cy + r * std::sin(a);
            m_strip.AddPoint(x, y, ZQ::MLine::eTypeLine, false);
            bg::append(m_boost.outer(), BoostPoint(x, y));
            bg::append(m_line, BoostPoint(x, y));
        }
        if (bClose) {
            m_strip.CloseLoop(false);
            bg::append(m_line, m_line.front());
        }
        bg::correct(m_boost);
    }
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;
    ~Polygon() { m_strip.ClearAll(); }

    ZQ::MLineStrip m_strip;
    BoostPolygon m_boost;
    BoostLinestring m_line;
};

struct Queries {
    Queries()
    {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> coordinate(-1.1, 1.1);
        for (std::size_t i = 0; i < kQueries; ++i) {
            const double x = coordinate(random), y = coordinate(random);
            ours.emplace_back(x, y);
            theirs.emplace_back(x, y);
        }
    }
    std::vector<ZQ::Point2D> ours;
    std::vector<BoostPoint> theirs;
};

const Queries& TheQueries()
{
    static const Queries queries;
    return queries;
}

bool Inside(ZQ::MLineStrip& strip, const ZQ::Point2D& p)
{
    return strip.GetPointLocation(p, false, nullptr, ZQ::MLineStrip::kLocateTol) == ZQ::MLineStrip::eLocnInside;
}

// Times the polyline (ours(i) answers query i) and Boost on the same queries in every iteration, the polyline's
// time as the iteration's; an error where the polyline did (bIndexed false) or did not answer through its index.
template <class Ours>
void TimePointLocation(benchmark::State& state, Polygon& polygon, const Queries& q, bool bIndexed,
                       const char* pszWrongPath, Ours ours)
{
    double dOurs = 0.0;
    double dTheirs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < kQueries; ++i)
            benchmark::DoNotOptimize(ours(i));
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < kQueries; ++i)
            benchmark::DoNotOptimize(bg::within(q.theirs[i], polygon.m_boost));
        const auto t2 = Clock::now();
        const double dIteration = std::chrono::duration<double>(t1 - t0).count();
        dOurs += dIteration;
        dTheirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(dIteration);
    }
    if (polygon.m_strip.IsLocateIndexed() != bIndexed)
        state.SkipWithError(pszWrongPath);
    const double dOperations = static_cast<double>(state.iterations()) * kQueries;
    state.SetItemsProcessed(static_cast<int64_t>(dOperations));
    state.counters["polyline_ns"] = 1e9 * dOurs / dOperations;
    state.counters["boost_ns"] = 1e9 * dTheirs / dOperations;
    state.counters["ratio"] = dTheirs > 0.0 ? dOurs / dTheirs : 0.0;
    state.SetComplexityN(state.range(0));
}

void BM_PointLocation(benchmark::State& state)
{
    Polygon polygon(static_cast<std::size_t>(state.range(0)), 7);
    const Queries& q = TheQueries();
    for (std::size_t i = 0; i < kQueries; ++i) {
        if (Inside(polygon.m_strip, q.ours[i]) != bg::within(q.theirs[i], polygon.m_boost)) {
            state.SkipWithError("the polyline and Boost.Geometry disagree on the queries");
            return;
        }
    }
    TimePointLocation(state, polygon, q, true, "the polyline walked instead of answering through its index",
                      [&](std::size_t i) { return Inside(polygon.m_strip, q.ours[i]); });
}
BENCHMARK(BM_PointLocation)->RangeMultiplier(10)->Range(10, 100000)->UseManualTime()->Complexity();

void BM_PointLocationOnce(benchmark::State& state)
{
    Polygon polygon(static_cast<std::size_t>(state.range(0)), 7);
    const Queries& q = TheQueries();
    TimePointLocation(state, polygon, q, false, "the polyline answered through its index", [&](std::size_t i) {
        return Inside(polygon.m_strip, ZQ::Point2D(q.ours[i].m_x, q.ours[i].m_y));
    });
}
BENCHMARK(BM_PointLocationOnce)->RangeMultiplier(10)->Range(10, 100000)->UseManualTime()->Complexity();

// Two open polylines of n edges about centres half a radius apart, crossing each other many times.
void BM_StripStripIntersection(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    Polygon a(n, 11, 0.0, 0.0, false);
    Polygon b(n, 13, 0.5, 0.0, false);
    ZQ::StripStripIntersContext context(&a.m_strip, &b.m_strip);
    double dOurs = 0.0;
    double dTheirs = 0.0;
    int nOurs = 0;
    std::size_t nTheirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        nOurs = context.GetIntersections(false, nullptr);
        benchmark::DoNotOptimize(nOurs);
        const auto t1 = Clock::now();
        std::vector<BoostPoint> crossings;
        bg::intersection(a.m_line, b.m_line, crossings);
        nTheirs = crossings.size();
        const auto t2 = Clock::now();
        const double dIteration = std::chrono::duration<double>(t1 - t0).count();
        dOurs += dIteration;
        dTheirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(dIteration);
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["polyline_ms"] = 1e3 * dOurs / dIterations;
    state.counters["boost_ms"] = 1e3 * dTheirs / dIterations;
    state.counters["ratio"] = dTheirs > 0.0 ? dOurs / dTheirs : 0.0;
    state.counters["crossings"] = nOurs;
    state.counters["boost_crossings"] = static_cast<double>(nTheirs);
}
BENCHMARK(BM_StripStripIntersection)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
