// The control's 2D view: redrawing a view of n line items as on the screen (into its off-screen buffer, then one
// block copy; rulers included, angle annotations off) against the same polylines mapped and stroked straight on
// Cairo, and the vector export of a view of 10^4 items.
//
// The counter view/cairo is the view's time over Cairo's, each the thread's CPU time (below 1: faster); the goal
// is at most 1.5.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/control/BenchPolylines.h"
#include "bench/control/ThreadCpuClock.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/gdi/CImageDC.h"
#include "platform/win/HostPath.h"

namespace {

using ZQ::Derived2DViewCtxt;
using ZQ::SceneItem2DNetwork;

constexpr int kSide = 512;

using zqbench::kPointsPerItem;
using zqbench::Polyline;
using zqbench::Polylines;

// A view (count 1, released by the caller) of the polylines as network items.
Derived2DViewCtxt* MakeView(const std::vector<Polyline>& lines)
{
    auto* pView = new Derived2DViewCtxt(RGB(255, 255, 255));
    pView->SetWindowSize(kSide, kSide);
    ZQ::view2d::ShowAngles(pView->GetRC2D()) = false;
    for (const Polyline& p : lines) {
        auto* pItem = new SceneItem2DNetwork;
        ZQ::NetworkMLine& net = pItem->GetNetwork();
        for (const auto& xy : p.xy)
            net.LineTo(xy);
        net.End();
        pView->AddItem(pItem);
    }
    return pView;
}

// The same polylines in the view's final mapping, on Cairo alone: no anti-aliasing, one-pixel strokes.
void DrawWithCairo(cairo_surface_t* pSurface, const std::vector<Polyline>& lines, const ZQ::RC2D& rc)
{
    const ZQ::RangeR12D& w = rc.m_rWindow;
    const double sx = kSide / w[0].GetLength(), sy = kSide / w[1].GetLength();
    cairo_t* pCairo = cairo_create(pSurface);
    cairo_set_antialias(pCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(pCairo, 1, 1, 1);
    cairo_paint(pCairo);
    cairo_set_source_rgb(pCairo, 0, 0, 0);
    cairo_set_line_width(pCairo, 1);
    for (const Polyline& p : lines) {
        for (int i = 0; i < kPointsPerItem; ++i) {
            const double x = static_cast<int>((p.xy[i][0] - w[0].GetMin()) * sx) + 0.5;
            const double y = static_cast<int>((w[1].GetMax() - p.xy[i][1]) * sy) + 0.5;
            i == 0 ? cairo_move_to(pCairo, x, y) : cairo_line_to(pCairo, x, y);
        }
        cairo_stroke(pCairo);
    }
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
}

void BM_View2D_RedrawAgainstCairo(benchmark::State& state)
{
    using Clock = zqbench::ThreadCpuClock;
    const std::vector<Polyline> lines = Polylines(state.range(0));
    Derived2DViewCtxt* pView = MakeView(lines);
    pView->OnSize(0, kSide, kSide);  // the screen's buffer
    CImageDC dc(kSide, kSide);
    const CRect bounds(0, 0, kSide, kSide);
    pView->OnDraw(&dc, bounds, nullptr);  // the layout and the rulers' fit, once, as on the screen
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    Clock::duration ours{}, cairo{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pView->OnDraw(&dc, bounds, nullptr);
        const auto t1 = Clock::now();
        DrawWithCairo(pSurface, lines, pView->GetRC2D());
        cairo += Clock::now() - t1;
        ours += t1 - t0;
    }
    cairo_surface_destroy(pSurface);
    pView->Release();
    state.counters["view/cairo"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(cairo).count();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// A view of 10^4 items written as SVG, PDF and PNG (each replaces the file whole).
void BM_View2D_Export(benchmark::State& state)
{
    static const char* const kNames[] = {"view.svg", "view.pdf", "view.png"};
    Derived2DViewCtxt* pView = MakeView(Polylines(10000));
    char folder[] = "/tmp/zqview2d_benchXXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        pView->Release();
        return;
    }
    const std::string path = platform::FromHostPath(std::string(folder) + "/" + kNames[state.range(0)]);
    for (auto _ : state)
        if (!pView->DrawToMetafile(nullptr, path.c_str()))
            state.SkipWithError("export failed");
    std::remove((std::string(folder) + "/" + kNames[state.range(0)]).c_str());
    std::remove(folder);
    pView->Release();
    state.SetLabel(kNames[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_View2D_RedrawAgainstCairo)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View2D_Export)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
