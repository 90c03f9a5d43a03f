// The quad cell's advancing front (MeshEdge) on flat domains:
// - a unit square at 7 .. 128 simplices per dimension (step 1/n): time and triangles per second;
// - the same square with the localisation grid on from the start;
// - rectangles of growing aspect ratio at a fixed step: runs per mesh (a second run is a retry) and how often
//   the retry switched the localisation grid on;
// - side by side with the Delaunay mesher of CGAL (refine_Delaunay_mesh_2 with a size criterion) on the same
//   square at the same target edge length, when CGAL is installed: time, triangles, smallest angle (degrees)
//   and edge-length spread (standard deviation / mean) of both, and their edge lengths over the step (mean,
//   smallest, largest) with the triangle count over the ideal (4 / sqrt 3) area / step^2.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshEdge.h"
#include "mesher/base/MeshingContext.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/LnLine.h"

#if ZQ_BENCH_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

namespace {

using namespace ZQ;

class Rect : public LnLine {
public:
    // With an axis the link spans [0, w]: room for a localisation grid.
    Rect(double w, double h, bool bAxis = false) : m_w(w), m_h(h), m_axis(std::vector<double>{0.0, w})
    {
        if (bAxis) {
            AttachAxiBase(&m_axis);
            SetBaseLink(0);
        }
    }
    void GetPointAt(double u, double v, SMat& out) const override { out.Set(u * m_w, v * m_h, 0.0); }
    using LnLine::GetPointAt;

protected:
    bool IsStraightSection() const override { return false; }

private:
    double m_w, m_h;
    AxiBase m_axis;
};

struct Quality {
    int nTriangles = 0;
    double dMinAngle = 180.0;  // degrees
    double dSpread = 0.0;
    // Edge lengths over the step (each triangle's three edges).
    double dMeanEdge = 0.0, dMinEdge = 0.0, dMaxEdge = 0.0;
};

void AddTriangle(const double (&p)[3][2], std::vector<double>& lengths, Quality& q)
{
    ++q.nTriangles;
    double l[3];
    for (int i = 0; i < 3; ++i) {
        l[i] = std::hypot(p[(i + 1) % 3][0] - p[i][0], p[(i + 1) % 3][1] - p[i][1]);
        lengths.push_back(l[i]);
    }
    for (int i = 0; i < 3; ++i) {
        const double a = l[i], b = l[(i + 1) % 3], c = l[(i + 2) % 3];
        const double cosC = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
        q.dMinAngle = std::min(q.dMinAngle, std::acos(cosC) * 180.0 / M_PI);
    }
}

void Finish(std::vector<double>& lengths, Quality& q, double dStep)
{
    if (!lengths.empty()) {
        q.dMinEdge = *std::min_element(lengths.begin(), lengths.end()) / dStep;
        q.dMaxEdge = *std::max_element(lengths.begin(), lengths.end()) / dStep;
    }
    double mean = 0.0, var = 0.0;
    for (double d : lengths)
        mean += d;
    mean /= std::max<size_t>(1, lengths.size());
    for (double d : lengths)
        var += (d - mean) * (d - mean);
    q.dSpread = std::sqrt(var / std::max<size_t>(1, lengths.size())) / mean;
    q.dMeanEdge = mean / dStep;
}

Quality Measure(const Mesh& mesh, double dStep)
{
    Quality q;
    std::vector<double> lengths;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        double p[3][2];
        for (int i = 0; i < 3; ++i)
            p[i][0] = s->GetVertex(i)->Get(0), p[i][1] = s->GetVertex(i)->Get(1);
        AddTriangle(p, lengths, q);
    }
    Finish(lengths, q, dStep);
    return q;
}

struct FrontRun {
    int nRuns = 0;
    bool bGrid = false;
    bool bNearSides = false;
    int nBifurcations = 0;
    Quality quality;
};

// One cell of w x h meshed at the step; the measures only when asked (outside the timing).
FrontRun MeshRect(double w, double h, double dStep, bool bMeasure)
{
    Rect patch(w, h);
    MeshingContext ctx;
    ctx.m_dResolution = dStep;
    ctx.m_nSimplPDim = 7;
    CellQuad cell;
    cell.SetPatch(&patch);
    cell.CreateTopologicalAttrib(false);
    cell.UpdateSingularity();
    cell.UpdateDiffAttributes();
    cell.SetEntitySize(std::max(w, h), &ctx);
    FrontRun run;
    try {
        cell.UpdateMetricAttrib(2, &ctx);
    } catch (CException* e) {
        e->Delete();
    }
    run.nRuns = cell.GetFront()->GetRunCount();
    run.bGrid = cell.GetFront()->IsUsingGrid();
    run.bNearSides = cell.GetFront()->IsNearSides();
    run.nBifurcations = cell.GetFront()->GetBifurcationCount();
    run.quality.nTriangles = cell.GetMeshRef()->GetSimplexCount();
    if (bMeasure)
        run.quality = Measure(*cell.GetMeshRef(), dStep);
    return run;
}

// Over the unit square at the step.
void Report(benchmark::State& state, const Quality& q, double dStep)
{
    state.counters["tri_over_ideal"] = q.nTriangles / (4.0 / std::sqrt(3.0) / (dStep * dStep));
    state.counters["edge_mean"] = q.dMeanEdge;
    state.counters["edge_min"] = q.dMinEdge;
    state.counters["edge_max"] = q.dMaxEdge;
    state.counters["triangles"] = q.nTriangles;
    state.counters["min_angle"] = q.dMinAngle;
    state.counters["spread"] = q.dSpread;
    state.counters["triangles_per_s"] =
        benchmark::Counter(static_cast<double>(q.nTriangles) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FrontSquare(benchmark::State& state)
{
    const double dStep = 1.0 / static_cast<double>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshRect(1.0, 1.0, dStep, false).quality.nTriangles);
    Report(state, MeshRect(1.0, 1.0, dStep, true).quality, dStep);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrontSquare)->Arg(7)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity();

// The same square meshed again with the localisation grid switched on from the start (as a retry would run
// it): what the grid and its collision tests cost over BM_FrontSquare.
void BM_FrontSquareGrid(benchmark::State& state)
{
    const double dStep = 1.0 / static_cast<double>(state.range(0));
    Rect patch(1.0, 1.0, true);
    MeshingContext ctx;
    ctx.m_dResolution = dStep;
    ctx.m_nSimplPDim = 7;
    CellQuad cell;
    cell.SetPatch(&patch);
    cell.CreateTopologicalAttrib(false);
    cell.UpdateSingularity();
    cell.UpdateDiffAttributes();
    cell.SetEntitySize(1.0, &ctx);
    cell.UpdateMetricAttrib(2, &ctx);
    MeshEdge& front = *cell.GetFront();
    bool bGrid = false;
    for (auto _ : state) {
        cell.GetMeshRef()->ClearLists();
        front.ClearLists();
        front.SetUseGrid(true);
        front.GenerateMesh(false, -1);
        bGrid = front.IsUsingGrid();
    }
    state.counters["grid"] = bGrid ? 1 : 0;
    // The front counts its splits over all its runs.
    state.counters["bifurcations_per_run"] =
        static_cast<double>(front.GetBifurcationCount()) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["triangles"] = cell.GetMeshRef()->GetSimplexCount();
    state.counters["triangles_per_s"] = benchmark::Counter(
        static_cast<double>(cell.GetMeshRef()->GetSimplexCount()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrontSquareGrid)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_FrontAspect(benchmark::State& state)
{
    const double dAspect = static_cast<double>(state.range(0));
    FrontRun run;
    for (auto _ : state)
        run = MeshRect(dAspect, 1.0, 0.1, false);
    state.counters["runs"] = run.nRuns;
    state.counters["retries"] = run.nRuns - 1;
    state.counters["grid"] = run.bGrid ? 1 : 0;
    state.counters["near_sides"] = run.bNearSides ? 1 : 0;
    state.counters["bifurcations"] = run.nBifurcations;
    state.counters["triangles"] = run.quality.nTriangles;
}
BENCHMARK(BM_FrontAspect)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

#if ZQ_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_2<K>;
using Fb = CGAL::Delaunay_mesh_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, Tds>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<CDT>;

Quality CgalSquare(double dStep, bool bMeasure)
{
    CDT cdt;
    const CDT::Vertex_handle a = cdt.insert(CDT::Point(0, 0)), b = cdt.insert(CDT::Point(1, 0)),
                             c = cdt.insert(CDT::Point(1, 1)), d = cdt.insert(CDT::Point(0, 1));
    cdt.insert_constraint(a, b);
    cdt.insert_constraint(b, c);
    cdt.insert_constraint(c, d);
    cdt.insert_constraint(d, a);
    // The default shape bound (0.125: a smallest angle of about 20.6 degrees) and the step as the edge bound.
    CGAL::refine_Delaunay_mesh_2(cdt, Criteria(0.125, dStep));
    Quality q;
    std::vector<double> lengths;
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain())
            continue;
        if (!bMeasure) {
            ++q.nTriangles;
            continue;
        }
        double p[3][2];
        for (int i = 0; i < 3; ++i)
            p[i][0] = f->vertex(i)->point().x(), p[i][1] = f->vertex(i)->point().y();
        AddTriangle(p, lengths, q);
    }
    if (bMeasure)
        Finish(lengths, q, dStep);
    return q;
}

void BM_CgalSquare(benchmark::State& state)
{
    const double dStep = 1.0 / static_cast<double>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CgalSquare(dStep, false).nTriangles);
    Report(state, CgalSquare(dStep, true), dStep);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CgalSquare)->Arg(7)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity();
#endif

}  // namespace
