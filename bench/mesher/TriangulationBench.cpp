// The road of a mesh through the triangulation module, as a sibling module takes it ("Get" to
// DMID_TRIANGULATION):
// - BM_GetCached/<kind>: the answer from the cache (a lookup, the kind check and the reply);
// - BM_GetFresh/<kind>: a "NoCaching" request, which makes and meshes a new triangulator every time;
// - BM_ModelMeshed/<n>: a model of n geometries (kinds in turn) meshed through the module and dropped again by
//   deleting the geometries; reports the time per geometry, so a flat line over n shows that the cache stays
//   cheap as it grows.
#include "generation/Generation.h"

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/manager/DynaModuleTriangulation.h"
#include "mesher/manager/TriangulationManager.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/BRepGeometry.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/Patch.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqmodel32/PointArrayGeometry.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineStraight.h"

namespace {

using namespace ZQ;

Geometry* MakePipe(double d)
{
    auto* g = new PipeGeometry(new LineStraight(SMat(d, 0, 0), SMat(d, 0, 10)), 1.0);
    g->CoverEdge(0, true);
    g->CoverEdge(1, true);
    return g;
}

Geometry* MakeSOR(double d)
{
    auto* g = new SORGeometry;
    MLineStrip& p = *g->GetMLineStrip();
    p.AddPoint(2 + d, 1, MLine::eTypeLine, false);
    p.AddPoint(d, 1.5, MLine::eTypeLine, false);
    p.Init();
    g->CoverEdge(0, true);
    g->CoverEdge(1, true);
    return g;
}

Geometry* MakeSweep(double d)
{
    auto* g = new S3DGeometry;
    g->GetAxiBase()->SetStations({0, 1, 2, 3});
    g->GetGeometry()->Create({{d, 0}, {d + 1, 0}, {d + 1, 1}, {d, 1}}, true);
    g->Init(true);
    return g;
}

Geometry* MakeBRep(double d)
{
    auto* g = new BRepGeometry;
    g->SB().AddPatch(new FlatPatch(Frame(), {{d, 0}, {d + 2, 0}, {d + 2, 1}, {d, 1}}, 0.25));
    return g;
}

Geometry* MakePoints(double d)
{
    auto* g = new PointArrayGeometry;
    for (int i = 0; i < 100; ++i)
        g->AddPoint(SMat(d, i, 0));
    return g;
}

Geometry* MakeSegments(double d)
{
    auto* g = new SegmentStripGeometry;
    g->AddPolyline({SMat(d, 0, 0), SMat(d + 1, 0, 0), SMat(d + 1, 1, 0)});
    return g;
}

Geometry* MakeLine(double d) { return new LineGeometry(new LineCircle(1.0 + d)); }

const std::vector<std::function<Geometry*(double)>>& Makers()
{
    static const std::vector<std::function<Geometry*(double)>> s_makers{MakePipe,  MakeSOR,      MakeSweep, MakeBRep,
                                                                         MakePoints, MakeSegments, MakeLine};
    return s_makers;
}

const char* const kKindNames[] = {"Pipe", "SOR", "3DS", "WQBRep", "PointArray", "SegmentStrip", "Line"};

bool Get(Geometry* g, bool bNoCaching)
{
    Dictionary d;
    d.SetString("What", "Mesh");
    d.SetPointer("Geometry", g);
    if (bNoCaching)
        d.Set3State("NoCaching", Dictionary::e3StateTrue);
    const bool bOk = dynaModuleGeom.Execute(const_cast<GUID*>(&DMID_TRIANGULATION), const_cast<char*>("Get"), d);
    benchmark::DoNotOptimize(d.GetPointer("Mesh"));
    return bOk;
}

void BM_GetCached(benchmark::State& state)
{
    std::unique_ptr<Geometry> g(Makers()[static_cast<size_t>(state.range(0))](0.0));
    Get(g.get(), false);
    for (auto _ : state)
        Get(g.get(), false);
    state.SetLabel(kKindNames[state.range(0)]);
}
BENCHMARK(BM_GetCached)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_GetFresh(benchmark::State& state)
{
    std::unique_ptr<Geometry> g(Makers()[static_cast<size_t>(state.range(0))](0.0));
    for (auto _ : state)
        Get(g.get(), true);
    state.SetLabel(kKindNames[state.range(0)]);
}
BENCHMARK(BM_GetFresh)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_ModelMeshed(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<Geometry>> model;
        model.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            model.emplace_back(Makers()[static_cast<size_t>(i) % Makers().size()](3.0 * i));
        for (auto& g : model)
            Get(g.get(), false);
        // A second round is all cache.
        for (auto& g : model)
            Get(g.get(), false);
        model.clear();  // every deletion drops its triangulator
    }
    state.counters["s_per_geometry"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["cached"] = dynaModuleTriangulation.GetState().GetStandaloneTriangulationManager(true)->GetCount();
}
BENCHMARK(BM_ModelMeshed)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);

}  // namespace
