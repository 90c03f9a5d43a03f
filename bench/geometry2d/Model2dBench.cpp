// The 2D scene model: rebuilding a scene of n strip items in place with Model2dBuilder against building it
// afresh, drawing it, and snapping a point to a network of n points.
//
// The rebuild/afresh counter is the in-place rebuild's time over the fresh build's in the same iterations (below
// 1: reusing items and points pays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "bench/geometry2d/SceneBenchSupport.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/Model2dBuilder.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/MLineStripBuilder.h"
#include "platform/gdi/CImageDC.h"

namespace {

using scenebench::Coords;
using scenebench::kExtent;
using scenebench::kSide;
using scenebench::MakeContext;
using scenebench::Report;

using ZQ::MLine;
using ZQ::Model2D;
using ZQ::Model2dBuilder;
using ZQ::Point2D;
using ZQ::RC2D;

constexpr int kPointsPerStrip = 4;

// A model the benchmark owns on its stack: cleared when it goes.
class Scene {
public:
    Scene() { m_model.SetByVal(); }
    ~Scene() { m_model.Clear(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // n strips through the builder, from the model's first item on.
    void Build(Model2dBuilder& builder, int64_t n)
    {
        builder.Init();
        for (int64_t i = 0; i < n; ++i) {
            ZQ::MLineStripBuilder* pStrip = builder.BeginStrip(m_coords.Next(), m_coords.Next());
            for (int k = 1; k < kPointsPerStrip; ++k)
                pStrip->Point(m_coords.Next(), m_coords.Next(), MLine::eTypeLine);
        }
    }

    Model2D m_model;
    Coords m_coords;
};

void BM_Model2D_RebuildInPlace(benchmark::State& state)
{
    Scene scene;
    Model2dBuilder builder(&scene.m_model);
    scene.Build(builder, state.range(0));
    for (auto _ : state)
        scene.Build(builder, state.range(0));
    Report(state);
}

void BM_Model2D_BuildAfresh(benchmark::State& state)
{
    Scene scene;
    Model2dBuilder builder(&scene.m_model);
    for (auto _ : state) {
        scene.m_model.Clear();
        scene.Build(builder, state.range(0));
    }
    Report(state);
}

void BM_Model2D_RebuildAgainstAfresh(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Scene reused, fresh;
    Model2dBuilder reuseBuilder(&reused.m_model), freshBuilder(&fresh.m_model);
    reused.Build(reuseBuilder, state.range(0));
    Clock::duration reuseTime{}, freshTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        reused.Build(reuseBuilder, state.range(0));
        const auto t1 = Clock::now();
        fresh.m_model.Clear();
        fresh.Build(freshBuilder, state.range(0));
        freshTime += Clock::now() - t1;
        reuseTime += t1 - t0;
    }
    state.counters["rebuild/afresh"] =
        std::chrono::duration<double>(reuseTime).count() / std::chrono::duration<double>(freshTime).count();
    Report(state);
}

// The strips as the view renders them, then the model's own Draw (sub-items, texts).
void BM_Model2D_Draw(benchmark::State& state)
{
    Scene scene;
    Model2dBuilder builder(&scene.m_model);
    scene.Build(builder, state.range(0));
    CImageDC dc(kSide, kSide);
    RC2D rc = MakeContext(&dc);
    for (auto _ : state) {
        for (POSITION pos = scene.m_model.GetHeadPosition(); pos;) {
            const auto* pItem = static_cast<ZQ::SceneItem2DLine*>(scene.m_model.GetNextItem(pos));
            const ZQ::MLineStrip& strip = *pItem->GetStrip();
            POSITION p = strip.GetConnectors().GetHeadPosition();
            rc.MoveTo(strip.GetConnectors().GetNext(p));
            while (p)
                rc.LineTo(strip.GetConnectors().GetNext(p));
        }
        scene.m_model.Draw(&rc);
    }
    Report(state);
}

// A network item of n points on a square lattice with the lines of its rows; one snap per iteration of a point
// that moves over the scene.
void BM_Model2D_SnapToNetwork(benchmark::State& state)
{
    Scene scene;
    auto* pItem = new ZQ::SceneItem2DNetwork;
    ZQ::NetworkMLine& net = pItem->GetNetwork();
    const auto nSide = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(state.range(0)))));
    const double dStep = kExtent / static_cast<double>(nSide);
    // Points go straight into the list: AddPoint's search for an existing point would make building quadratic.
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* pPoint = new Point2D(dStep * static_cast<double>(i % nSide), dStep * static_cast<double>(i / nSide));
        if (i % nSide != 0)
            net.AddLine(static_cast<Point2D*>(net.m_points.GetTail()), pPoint);
        net.m_points.AddTail(pPoint);
    }
    scene.m_model.AddItem(pItem);
    Coords coords;
    const double dTolPoints = dStep / 3, dTolLines = dStep / 4;
    for (auto _ : state) {
        Point2D p(coords.Next(), coords.Next());
        scene.m_model.Snap(p, dTolPoints, dTolLines);
        benchmark::DoNotOptimize(p.m_x);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) { b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(); }

}  // namespace

BENCHMARK(BM_Model2D_RebuildInPlace)->Apply(Sizes);
BENCHMARK(BM_Model2D_BuildAfresh)->Apply(Sizes);
BENCHMARK(BM_Model2D_RebuildAgainstAfresh)->Apply(Sizes);
BENCHMARK(BM_Model2D_Draw)->Apply(Sizes);
BENCHMARK(BM_Model2D_SnapToNetwork)->Apply(Sizes);
