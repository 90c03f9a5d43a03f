// The union of two regions (Set2D::Combine) against Boost.Geometry's union_ of the same polygons: two wavy circles
// of n corners each, the second turned half a corner and waving the other way, so that their boundaries cross
// about n/4 times along their sides. Each iteration times both; the benchmark's own time is Combine's, the
// counters give both per union and their ratio (Combine / Boost: below 1 means Combine is faster), and the
// complexity fit the growth with n.
//
// peak_rss_MB is the process's peak resident memory so far (getrusage): the sizes run from small to large, so it
// is the largest size's own peak; filter to one size (--benchmark_filter=BM_RegionUnion/4000) to see it alone.
//
// Boost's overlay by default first rounds the operands to an integer grid, which moves the crossings by some 1e-8
// of the extent; here it computes in plain doubles, as in the regions' differential tests, so that both unions
// agree to kSameSize.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include "generation/Generation.h"

#include <cmath>
#include <cstddef>

#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include "bench/geometry2d/KernelTiming.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

constexpr double kPi = 3.14159265358979323846;
// The waves' height against the radius, and corners per wave: eight, so that the sides follow the wave closely.
constexpr double kWave = 0.05;
constexpr int kCornersPerWave = 8;
// The unions' sizes agree within this part of the size.
constexpr double kSameSize = 1e-9;

// A circle of radius 1 about the origin whose radius waves by kWave, n corners, as an area place and as Boost's
// polygon; bSecond turns it half a corner and waves it the other way.
struct WavyCircle {
    WavyCircle(int n, bool bSecond)
    {
        const int nWaves = n / kCornersPerWave;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * kPi * (i + (bSecond ? 0.5 : 0.0)) / n;
            const double r = 1.0 + (bSecond ? -kWave : kWave) * std::sin(nWaves * a);
            const double x = r * std::cos(a);
            const double y = r * std::sin(a);
            place.m_area.AddPoint(ZQ::Point2D(x, y), ZQ::MLine::eTypeLine);
            bg::append(boost.outer(), BoostPoint(x, y));
        }
        place.m_area.CloseLoop(false);
        bg::correct(boost);
    }

    ZQ::Place2D place;
    BoostPolygon boost;
};

struct Operands {
    explicit Operands(int n) : a(n, false), b(n, true) {}
    WavyCircle a;
    WavyCircle b;
};

double UnionSize(const Operands& operands, std::size_t)
{
    // Combine leaves its operands as they are, but takes them as the places they are, not as constants.
    auto& o = const_cast<Operands&>(operands);
    ZQ::Set2D result;
    if (!result.Combine(o.a.place, o.b.place, ZQ::Set2D::eOpUnion))
        return -1.0;
    return result.GetSize();
}

double BoostUnionSize(const Operands& o, std::size_t)
{
    BoostMultiPolygon out;
    bg::union_(o.a.boost, o.b.boost, out);
    return bg::area(out);
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RegionUnion(benchmark::State& state)
{
    const Operands operands(static_cast<int>(state.range(0)));
    bench::CompareKernels(state, operands, 1, kSameSize * BoostUnionSize(operands, 0),
                          {"combine_ns", "boost_ns", "Combine and Boost.Geometry give unions of different sizes"},
                          UnionSize, BoostUnionSize);
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegionUnion)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity();

}  // namespace
