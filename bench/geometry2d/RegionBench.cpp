// The regions' set operations (Set2D::Combine) against Boost.Geometry's union_, intersection and difference of the
// same polygons, and the sets of many places (Set2D::Unite, Assemble, Subtract), which Boost has no counterpart
// of.
//
// - BM_RegionUnion, BM_RegionIntersection, BM_RegionDifference: two wavy circles of n corners each, the second
//   turned half a corner and waving the other way, so that their boundaries cross about n/4 times along their
//   sides.
// - BM_MovedUnion, BM_MovedIntersection: a wavy circle of n corners and itself moved a thousandth along x, whose
//   sides near the x direction run within the weld of each other's at a slant.
// - BM_PlateUnion, BM_PlateIntersection: a square plate with n unit square holes on a grid, united with a unit
//   square far away, and intersected with a square that covers it; BM_PlateDifference: that square less the
//   plate (n separate squares).
// - BM_RoundHoles{Union,Intersection,Difference}: a plate with n round holes (32 corners each) and a disc
//   (1,024 corners) about the plate's corner across a third of them.
// - BM_SetUnite: n separate unit squares united into a set one by one (Unite(Place*)); BM_SetUniteSet: a set of
//   them united into an empty set at once (Unite(Set2D&)); BM_SetAssemble: the areas of n separate
//   square loops; BM_SetSubtract: a slot across the middle row of a grid of n separate squares, subtracted from
//   the set; BM_SetRemovePlaces: the places on the boundaries of a plate's n holes, moved a little, that lie
//   outside the plate, taken out of their set (Set1D::RemovePlaces); BM_SetSubdivide: the same places cut at a
//   point on each of n sides (Set1D::Subdivide).
//
// Each iteration of a comparison times both; the benchmark's own time is Combine's, the counters give both per
// operation and their ratio (Combine / Boost: below 1 means Combine is faster). peak_rss_MB is the process's peak
// resident memory so far (getrusage): the benchmarks run from small to large, so filter to one
// (--benchmark_filter=BM_PlateUnion/40000) to see its own peak.
//
// Boost's overlay by default first rounds the operands to an integer grid, which moves the crossings by some 1e-8
// of the extent; here it computes in plain doubles, as in the regions' differential tests, so that both results
// agree to kSameSize.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include "generation/Generation.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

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
using Corners = std::vector<ZQ::Point2D>;

constexpr double kPi = 3.14159265358979323846;
// The waves' height against the radius, and corners per wave: eight, so that the sides follow the wave closely.
constexpr double kWave = 0.05;
constexpr int kCornersPerWave = 8;
// How far the moved wavy circle lies from the first along x.
constexpr double kMove = 1e-3;
// The results' sizes agree within this part of the size.
constexpr double kSameSize = 1e-9;
// The holes of a plate lie on a grid of this pitch, a unit wide.
constexpr double kPitch = 2.0;
// A round hole's corners and radius, and the disc's corners.
constexpr int kHoleCorners = 32;
constexpr double kHoleRadius = 0.45;
constexpr int kDiscCorners = 1024;

ZQ::MLineStrip* NewLoop(const Corners& corners)
{
    auto* pLoop = new ZQ::MLineStrip;
    for (const ZQ::Point2D& p : corners)
        pLoop->AddPoint(p, ZQ::MLine::eTypeLine);
    pLoop->CloseLoop(false);
    return pLoop;
}

// A loop only copied from: its points and lines go with it, which a strip's destructor leaves to its owner.
struct CopiedLoopDelete {
    void operator()(ZQ::MLineStrip* pLoop) const
    {
        pLoop->ClearAll();
        delete pLoop;
    }
};

std::unique_ptr<ZQ::MLineStrip, CopiedLoopDelete> CopiedLoop(const Corners& corners)
{
    return std::unique_ptr<ZQ::MLineStrip, CopiedLoopDelete>(NewLoop(corners));
}

BoostPolygon::ring_type BoostRing(const Corners& corners)
{
    BoostPolygon::ring_type ring;
    for (const ZQ::Point2D& p : corners)
        ring.push_back(BoostPoint(p.m_x, p.m_y));
    return ring;
}

Corners Square(double x, double y, double dSide)
{
    return {{x, y}, {x + dSide, y}, {x + dSide, y + dSide}, {x, y + dSide}};
}

Corners Circle(double x, double y, double r, int n)
{
    Corners corners;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(x + r * std::cos(2.0 * kPi * i / n), y + r * std::sin(2.0 * kPi * i / n));
    return corners;
}

// A region as an area place and as Boost's polygon: an outer loop and holes.
struct Region {
    Region(const Corners& outer, const std::vector<Corners>& holes)
    {
        place.m_area.Replicate(*CopiedLoop(outer), nullptr, false);
        boost.outer() = BoostRing(outer);
        for (const Corners& hole : holes) {
            place.m_area.AddLoop(NewLoop(hole));
            boost.inners().push_back(BoostRing(hole));
        }
        bg::correct(boost);
    }

    ZQ::Place2D place;
    BoostPolygon boost;
};

// A circle of radius 1 about (dx, 0) whose radius waves by dWave, n corners turned dTurn corners.
std::unique_ptr<Region> WavyCircle(int n, double dTurn, double dWave, double dx)
{
    const int nWaves = n / kCornersPerWave;
    Corners corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * (i + dTurn) / n;
        const double r = 1.0 + dWave * std::sin(nWaves * a);
        corners.emplace_back(dx + r * std::cos(a), r * std::sin(a));
    }
    return std::make_unique<Region>(corners, std::vector<Corners>{});
}

// The plate's holes on a grid of nx by ny, square or round; the plate spans [0, nx * kPitch] by [0, ny * kPitch].
std::unique_ptr<Region> Plate(int nx, int ny, bool bRound)
{
    std::vector<Corners> holes;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const double x = kPitch * i + 0.5;
            const double y = kPitch * j + 0.5;
            holes.push_back(bRound ? Circle(x + 0.5, y + 0.5, kHoleRadius, kHoleCorners) : Square(x, y, 1.0));
        }
    }
    return std::make_unique<Region>(Corners{{0, 0}, {kPitch * nx, 0}, {kPitch * nx, kPitch * ny}, {0, kPitch * ny}},
                                    holes);
}

int GridSide(int n) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))); }

std::unique_ptr<Region> Outline(const Corners& corners)
{
    return std::make_unique<Region>(corners, std::vector<Corners>{});
}

struct Operands {
    Operands(std::unique_ptr<Region> pA, std::unique_ptr<Region> pB) : a(*pA), b(*pB), m_pA(std::move(pA)),
        m_pB(std::move(pB)) {}
    Region& a;
    Region& b;

private:
    std::unique_ptr<Region> m_pA;
    std::unique_ptr<Region> m_pB;
};

template <ZQ::Set2D::EOperation op>
double CombineSize(const Operands& operands, std::size_t)
{
    // Combine leaves its operands as they are, but takes them as the places they are, not as constants.
    auto& o = const_cast<Operands&>(operands);
    ZQ::Set2D result;
    if (!result.Combine(o.a.place, o.b.place, op))
        return -1.0;
    return result.GetSize();
}

template <ZQ::Set2D::EOperation op>
double BoostSize(const Operands& o, std::size_t)
{
    BoostMultiPolygon out;
    if constexpr (op == ZQ::Set2D::eOpUnion)
        bg::union_(o.a.boost, o.b.boost, out);
    else if constexpr (op == ZQ::Set2D::eOpIntersection)
        bg::intersection(o.a.boost, o.b.boost, out);
    else
        bg::difference(o.a.boost, o.b.boost, out);
    return bg::area(out);
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <ZQ::Set2D::EOperation op>
void CompareWithBoost(benchmark::State& state, const Operands& operands)
{
    bench::CompareKernels(state, operands, 1, kSameSize * std::fabs(BoostSize<op>(operands, 0)),
                          {"combine_ns", "boost_ns", "Combine and Boost.Geometry give results of different sizes"},
                          CombineSize<op>, BoostSize<op>);
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetComplexityN(state.range(0));
}

template <ZQ::Set2D::EOperation op>
void BM_Wavy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CompareWithBoost<op>(state, Operands(WavyCircle(n, 0.0, kWave, 0.0), WavyCircle(n, 0.5, -kWave, 0.0)));
}

void BM_RegionUnion(benchmark::State& state) { BM_Wavy<ZQ::Set2D::eOpUnion>(state); }
void BM_RegionIntersection(benchmark::State& state) { BM_Wavy<ZQ::Set2D::eOpIntersection>(state); }
void BM_RegionDifference(benchmark::State& state) { BM_Wavy<ZQ::Set2D::eOpDifference>(state); }

template <ZQ::Set2D::EOperation op>
void BM_MovedWavy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CompareWithBoost<op>(state, Operands(WavyCircle(n, 0.0, kWave, 0.0), WavyCircle(n, 0.0, kWave, kMove)));
}

void BM_MovedUnion(benchmark::State& state) { BM_MovedWavy<ZQ::Set2D::eOpUnion>(state); }
void BM_MovedIntersection(benchmark::State& state) { BM_MovedWavy<ZQ::Set2D::eOpIntersection>(state); }

// The plate of n square holes with a unit square beyond it (union) or with a square that covers it.
template <ZQ::Set2D::EOperation op>
void BM_Plate(benchmark::State& state)
{
    const int k = GridSide(static_cast<int>(state.range(0)));
    const double dSide = kPitch * k;
    const Corners other = op == ZQ::Set2D::eOpUnion ? Square(2.0 * dSide, 2.0 * dSide, 1.0)
                                                    : Square(-1.0, -1.0, dSide + 2.0);
    if constexpr (op == ZQ::Set2D::eOpDifference)
        CompareWithBoost<op>(state, Operands(Outline(other), Plate(k, k, false)));
    else
        CompareWithBoost<op>(state, Operands(Plate(k, k, false), Outline(other)));
}

void BM_PlateUnion(benchmark::State& state) { BM_Plate<ZQ::Set2D::eOpUnion>(state); }
void BM_PlateIntersection(benchmark::State& state) { BM_Plate<ZQ::Set2D::eOpIntersection>(state); }
void BM_PlateDifference(benchmark::State& state) { BM_Plate<ZQ::Set2D::eOpDifference>(state); }

// The plate of n round holes (a grid 5 wide for every 4 high) and a disc about its corner covering a third of it.
template <ZQ::Set2D::EOperation op>
void BM_RoundHoles(benchmark::State& state)
{
    const int ny = static_cast<int>(std::lround(std::sqrt(0.8 * static_cast<double>(state.range(0)))));
    const int nx = static_cast<int>(state.range(0)) / ny;
    const double dRadius = std::sqrt(4.0 / 3.0 * kPitch * nx * kPitch * ny / kPi);
    CompareWithBoost<op>(state, Operands(Plate(nx, ny, true), Outline(Circle(0, 0, dRadius, kDiscCorners))));
}

void BM_RoundHolesUnion(benchmark::State& state) { BM_RoundHoles<ZQ::Set2D::eOpUnion>(state); }
void BM_RoundHolesIntersection(benchmark::State& state) { BM_RoundHoles<ZQ::Set2D::eOpIntersection>(state); }
void BM_RoundHolesDifference(benchmark::State& state) { BM_RoundHoles<ZQ::Set2D::eOpDifference>(state); }

// Times what each iteration's timed part does, after its untimed preparation.
template <class Prepare, class Timed>
void TimeEach(benchmark::State& state, Prepare prepare, Timed timed)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto data = prepare();
        const auto t0 = Clock::now();
        timed(*data);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetComplexityN(state.range(0));
}

// The corner of the i-th of n squares on a grid.
ZQ::Point2D GridCorner(int i, int n)
{
    const int k = GridSide(n);
    return {kPitch * (i % k), kPitch * (i / k)};
}

std::unique_ptr<ZQ::Place2D> SquarePlace(const ZQ::Point2D& corner)
{
    auto pPlace = std::make_unique<ZQ::Place2D>();
    pPlace->m_area.Replicate(*CopiedLoop(Square(corner.m_x, corner.m_y, 1.0)), nullptr, false);
    return pPlace;
}

void BM_SetUnite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TimeEach(
        state, [] { return std::make_unique<ZQ::Set2D>(); },
        [n, &state](ZQ::Set2D& set) {
            for (int i = 0; i < n; ++i)
                set.Unite(SquarePlace(GridCorner(i, n)).release());
            if (set.GetCount() != n)
                state.SkipWithError("separate squares united");
        });
}

void BM_SetUniteSet(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ZQ::Set2D squares;
    for (int i = 0; i < n; ++i)
        squares.AddTail(SquarePlace(GridCorner(i, n)).release());
    TimeEach(
        state, [] { return std::make_unique<ZQ::Set2D>(); },
        [n, &squares, &state](ZQ::Set2D& set) {
            set.Unite(squares);
            if (set.GetCount() != n)
                state.SkipWithError("separate squares united");
        });
}

void BM_SetAssemble(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TimeEach(
        state,
        [n] {
            auto pLines = std::make_unique<ZQ::Set1D>();
            for (int i = 0; i < n; ++i) {
                const ZQ::Point2D corner = GridCorner(i, n);
                pLines->CopyStrip(*CopiedLoop(Square(corner.m_x, corner.m_y, 1.0)));
            }
            return pLines;
        },
        [n, &state](ZQ::Set1D& lines) {
            ZQ::Set2D areas;
            areas.Assemble(lines);
            if (areas.GetCount() != n)
                state.SkipWithError("separate loops assembled into fewer areas");
        });
}

void BM_SetSubtract(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = GridSide(n);
    // Across the middle row's squares, a fifth of their height.
    const double y = kPitch * (k / 2) + 0.4;
    ZQ::Place2D slot;
    slot.m_area.Replicate(
        *CopiedLoop({{-1.0, y}, {kPitch * k + 1.0, y}, {kPitch * k + 1.0, y + 0.2}, {-1.0, y + 0.2}}), nullptr,
        false);
    TimeEach(
        state,
        [n] {
            auto pSet = std::make_unique<ZQ::Set2D>();
            for (int i = 0; i < n; ++i)
                pSet->AddTail(SquarePlace(GridCorner(i, n)).release());
            return pSet;
        },
        [n, k, &slot, &state](ZQ::Set2D& set) {
            if (!set.Subtract(&slot) || set.GetCount() != n + k)
                state.SkipWithError("the slot did not split its row");
        });
}

// The boundaries of the holes of a plate of n holes moved a quarter of a unit up and right, one place per side
// and per corner.
std::unique_ptr<ZQ::Set1D> MovedHoles(const Region& plate)
{
    auto pSet = std::make_unique<ZQ::Set1D>();
    ZQ::Area& area = const_cast<ZQ::Area&>(plate.place.m_area);
    for (int i = 1; i <= area.GetLoopCount(); ++i) {
        ZQ::MLineStrip moved(*area.GetLoop(i));
        moved.Translate(ZQ::Point2D(0.25, 0.25));
        pSet->CopyStrip(moved);
        moved.ClearAll();
    }
    return pSet;
}

// Those boundaries against the plate: of each moved hole only the corner inside its hole lies outside the plate,
// two sides cross the hole, the rest lie inside. Each iteration has a plate of its own: the holes keep what
// locating points against them built.
void BM_SetRemovePlaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = GridSide(n);
    struct Data {
        std::unique_ptr<Region> pPlate;
        std::unique_ptr<ZQ::Set1D> pSet;
    };
    TimeEach(
        state,
        [k] {
            auto pData = std::make_unique<Data>();
            pData->pPlate = Plate(k, k, false);
            pData->pSet = MovedHoles(*pData->pPlate);
            return pData;
        },
        [k, &state](Data& data) {
            data.pSet->RemovePlaces(data.pPlate->place.m_area, ZQ::eTriTrue);
            if (data.pSet->GetCount() != 7 * k * k)
                state.SkipWithError("a place removed that lies inside the plate or on its holes");
        });
}

// Those boundaries cut at the middle of each hole's lower side.
void BM_SetSubdivide(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = GridSide(n);
    const std::unique_ptr<Region> pPlate = Plate(k, k, false);
    std::vector<ZQ::Point2D> middles;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i)
            middles.emplace_back(kPitch * i + 1.25, kPitch * j + 0.75);
    ZQ::Set1D cuts;
    for (ZQ::Point2D& p : middles)
        cuts.AddPoint(&p);
    TimeEach(
        state, [&pPlate] { return MovedHoles(*pPlate); },
        [k, &cuts, &state](ZQ::Set1D& set) {
            set.Subdivide(cuts);
            if (set.GetCount() != 10 * k * k)
                state.SkipWithError("a cut that broke no side, or more than one");
        });
}

// Two wavy circles' operations run from small to large (moved, at 10,000 corners and at 92,000, where they once
// came out empty), the plates' and sets' at two sizes each, a fourth apart. Removing and cutting places run three
// iterations at either size: left to choose, the benchmark ran the smaller more often, over which the first
// iteration's touch of fresh memory weighed less.
#define ZQ_REGION_BENCH(name, ...) \
    BENCHMARK(name)->__VA_ARGS__->Unit(benchmark::kMillisecond)->UseManualTime()->Complexity()
ZQ_REGION_BENCH(BM_RegionUnion, Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000));
ZQ_REGION_BENCH(BM_RegionIntersection, Arg(1000)->Arg(4000)->Arg(10000));
ZQ_REGION_BENCH(BM_RegionDifference, Arg(1000)->Arg(4000)->Arg(10000));
ZQ_REGION_BENCH(BM_MovedUnion, Arg(10000)->Arg(92000));
ZQ_REGION_BENCH(BM_MovedIntersection, Arg(10000)->Arg(92000));
ZQ_REGION_BENCH(BM_PlateUnion, Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_PlateIntersection, Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_PlateDifference, Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_RoundHolesUnion, Arg(2000)->Arg(8000));
ZQ_REGION_BENCH(BM_RoundHolesIntersection, Arg(2000)->Arg(8000));
ZQ_REGION_BENCH(BM_RoundHolesDifference, Arg(2000)->Arg(8000));
ZQ_REGION_BENCH(BM_SetUnite, Arg(400)->Arg(1600));
ZQ_REGION_BENCH(BM_SetUniteSet, Arg(400)->Arg(1600)->Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_SetAssemble, Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_SetSubtract, Arg(10000)->Arg(40000));
ZQ_REGION_BENCH(BM_SetRemovePlaces, Arg(10000)->Arg(40000)->Iterations(3));
ZQ_REGION_BENCH(BM_SetSubdivide, Arg(10000)->Arg(40000)->Iterations(3));

}  // namespace
