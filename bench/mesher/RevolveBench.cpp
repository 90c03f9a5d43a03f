// Surfaces of revolution, meshed by our triangulator and, when it is installed (make bench installs it), by
// OpenCASCADE (the same profile revolved with BRepPrimAPI_MakeRevol and meshed by BRepMesh_IncrementalMesh):
// - against the slices: a unit sphere from one arc at 8, 15, 30 and 60 simplices per dimension (the slice
//   count grows with it, about twice the simplices);
// - against the profile length: a zigzag of 4 to 256 straight elements between radii 1 and 0.8 over [0, 2],
//   closed on the axis at both ends, at 15 simplices per dimension.
// Both sides mesh a geometry made once per case (ours a fresh triangulator, theirs after BRepTools::Clean).
// BM_Revolve times ours alone and reports triangles per second, the triangles and the measured maximal
// deviation (the largest distance of a point of a triangle, on a 4 x 4 barycentric grid, from the analytic
// surface). BM_RevolveSideBySide meshes OpenCASCADE's side with our measured deviation as its linear deflection
// and reports the time ratio (ours / theirs: below 1 is faster), both triangle counts and both deviations.
// BM_RevolveMatchedDeviation searches OpenCASCADE's deflection until its measured deviation meets ours (the
// largest deflection not above it), so that the triangle counts compare at the same accuracy. tri_rules is the
// count that our sampling rules give for the case (slices times the bands of every element at the resolution),
// against which ours is checked.
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/mesher/MeshTriangles.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/revolve/SORStrip.h"
#include "mesher/revolve/SORTriangulator.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/SORGeometry.h"

#if ZQ_BENCH_OCCT
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Ax1.hxx>

#include "bench/mesher/occt/OcctLayout.h"
#include "bench/mesher/occt/OcctMeshTriangles.h"
#endif

namespace {

using namespace ZQ;

constexpr double kPi = 3.14159265358979323846;

// A profile in the meridian half-plane: (axial, radius) points joined by straight elements, or the unit
// semicircle.
struct Profile {
    bool bSphere = true;
    std::vector<std::pair<double, double>> points;

    // Distance of (z, r) from the profile.
    double Distance(double z, double r) const
    {
        if (bSphere)
            return std::fabs(std::hypot(z, r) - 1.0);
        double d = 1e300;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const auto [z0, r0] = points[i];
            const auto [z1, r1] = points[i + 1];
            const double dz = z1 - z0, dr = r1 - r0;
            const double t = std::clamp(((z - z0) * dz + (r - r0) * dr) / (dz * dz + dr * dr), 0.0, 1.0);
            d = std::min(d, std::hypot(z - z0 - t * dz, r - r0 - t * dr));
        }
        return d;
    }
};

Profile MakeProfile(bool bSphere, int nElements)
{
    Profile p;
    p.bSphere = bSphere;
    if (bSphere)
        return p;
    // From the axis at z = 2 to the axis at z = 0, running -z so that the normals face out.
    p.points.emplace_back(2.0, 0.0);
    for (int i = 0; i <= nElements - 2; ++i)
        p.points.emplace_back(2.0 - 2.0 * i / (nElements - 2), i % 2 == 0 ? 1.0 : 0.8);
    p.points.emplace_back(0.0, 0.0);
    return p;
}

// The largest distance of the triangles' points (a barycentric grid) from the revolved profile.
struct DeviationMeter {
    const Profile& profile;
    double dMax = 0.0;
    void Add(const double (&p)[3][3])
    {
        constexpr int kGrid = 4;
        for (int i = 0; i <= kGrid; ++i)
            for (int j = 0; i + j <= kGrid; ++j) {
                const double a = static_cast<double>(i) / kGrid, b = static_cast<double>(j) / kGrid, c = 1 - a - b;
                double q[3];
                for (int k = 0; k < 3; ++k)
                    q[k] = a * p[0][k] + b * p[1][k] + c * p[2][k];
                dMax = std::max(dMax, profile.Distance(q[2], std::hypot(q[0], q[1])));
            }
    }
};

struct Result {
    int nTriangles = 0;
    double dDeviation = 0.0;
    // What the sampling rules give: slices x (2 per band, 1 per band that ends on the axis), the bands of an
    // element being the integer part of (length - 1e-10) / resolution, plus one.
    int nRuleTriangles = 0;
};

int RuleTriangles(const MLineStrip& profile, int nSlices, double dStep)
{
    constexpr double kOnAxis = 1e-5;
    int n = 0;
    POSITION pos = profile.GetHeadPosition();
    while (pos) {
        const MLine* e = profile.GetNext(pos);
        const int nBands = static_cast<int>((e->GetLength() - 1e-10) / dStep) + 1;
        n += 2 * nBands - (std::fabs(e->GetP()->m_y) < kOnAxis) - (std::fabs(e->GetQ()->m_y) < kOnAxis);
    }
    return n * nSlices;
}

void SetProfile(SORGeometry& g, const Profile& p)
{
    MLineStrip& s = *g.GetMLineStrip();
    if (p.bSphere) {
        s.AddPoint(1, 0, MLine::eTypeLine, false);
        s.AddArc(-1, 0, 1.0);
    } else {
        for (const auto& [z, r] : p.points)
            s.AddPoint(z, r, MLine::eTypeLine, false);
    }
    s.Init();
}

// The geometry is made once per case: the timings are the triangulator's alone, a fresh one every time.
Result MeshZq(SORGeometry& g, const Profile& profile, int nSimplices, bool bMeasure)
{
    SORTriangulator t(&g);
    t.SetByVal();
    t.SetResolution(nSimplices);
    t.InitEx();
    Result r;
    const Mesh* pMesh = t.GetHeldMesh();
    r.nTriangles = pMesh ? pMesh->GetSimplexCount() : 0;
    if (const SORStrip* pStrip = t.GetBuildStrip())
        r.nRuleTriangles = RuleTriangles(*g.GetMLineStrip(), pStrip->GetSliceCount(), t.GetResolution());
    if (bMeasure && pMesh) {
        DeviationMeter meter{profile};
        bench::MeterTriangles(*pMesh, meter);
        r.dDeviation = meter.dMax;
    }
    return r;
}

// Arg 0: 0 the sphere against the slices (arg 1 the simplices per dimension), 1 the zigzag against its length
// (arg 1 the elements).
Profile ProfileOf(const benchmark::State& state)
{
    return MakeProfile(state.range(0) == 0, static_cast<int>(state.range(1)));
}
int SimplicesOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? static_cast<int>(state.range(1)) : 15;
}
void Cases(benchmark::internal::Benchmark* b)
{
    for (const int k : {8, 15, 30, 60})
        b->Args({0, k});
    for (const int n : {4, 16, 64, 256})
        b->Args({1, n});
    b->Unit(benchmark::kMillisecond);
}

void BM_Revolve(benchmark::State& state)
{
    const Profile profile = ProfileOf(state);
    const int nSimplices = SimplicesOf(state);
    SORGeometry g;
    SetProfile(g, profile);
    int nTriangles = 0;
    for (auto _ : state)
        nTriangles = MeshZq(g, profile, nSimplices, false).nTriangles;
    const Result r = MeshZq(g, profile, nSimplices, true);
    state.counters["triangles"] = r.nTriangles;
    state.counters["tri_rules"] = r.nRuleTriangles;
    state.counters["deviation"] = r.dDeviation;
    state.counters["tri_per_s"] =
        benchmark::Counter(static_cast<double>(nTriangles) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Revolve)->Apply(Cases);

#if ZQ_BENCH_OCCT

TopoDS_Shape MakeOcctShape(const Profile& profile)
{
    // The meridian half-plane is x (radius) by z (axial); the axis of revolution is z.
    TopoDS_Wire wire;
    if (profile.bSphere) {
        Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(gp_Pnt(0, 0, 1), gp_Pnt(1, 0, 0), gp_Pnt(0, 0, -1));
        wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(arc));
    } else {
        BRepBuilderAPI_MakePolygon polygon;
        for (const auto& [z, r] : profile.points)
            polygon.Add(gp_Pnt(r, 0, z));
        wire = polygon.Wire();
    }
    return BRepPrimAPI_MakeRevol(wire, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))).Shape();
}

// The shape's triangulations are dropped first, so that every call meshes afresh.
Result MeshOcct(const TopoDS_Shape& shape, const Profile& profile, double dDeviation, bool bMeasure)
{
    BRepTools::Clean(shape);
    Result r;
    DeviationMeter meter{profile};
    r.nTriangles = bench::MeshOcct(shape, dDeviation, bMeasure ? &meter : nullptr);
    r.dDeviation = meter.dMax;
    return r;
}

// OpenCASCADE's linear deflection is only a bound: the deviation it reaches is often well below it. The fair
// count compares both at the same measured deviation: the deflection is searched (bisection on its logarithm)
// for the largest one whose measured deviation does not exceed ours.
struct Matched {
    double dDeflection = 0.0;
    Result result;
};

Matched MatchOcct(const TopoDS_Shape& shape, const Profile& profile, double dTarget)
{
    Matched best;
    double lo = std::log(dTarget * 0.5), hi = std::log(dTarget * 64.0);
    // 14 halvings of a factor 128 leave the deflection within 0.03 %.
    for (int i = 0; i < 14; ++i) {
        const double mid = 0.5 * (lo + hi);
        const Result r = MeshOcct(shape, profile, std::exp(mid), true);
        if (r.dDeviation <= dTarget) {
            best = {std::exp(mid), r};
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (best.dDeflection == 0.0)
        best = {dTarget * 0.5, MeshOcct(shape, profile, dTarget * 0.5, true)};
    return best;
}

// Both in turn, timed apart: ours as built, OpenCASCADE at the deflection that pick chooses from the deviation
// ours reached. Reports the time ratio, both triangle counts and both deviations; answers both measured meshes.
template <class Pick>
std::optional<std::pair<Result, Matched>> CompareWithOcct(benchmark::State& state, Pick pick)
{
    using Clock = std::chrono::steady_clock;
    static const bool bLayout = bench::OcctLayoutMatches();
    if (!bLayout) {
        state.SkipWithError("OpenCASCADE's array layout differs from the compatibility header's");
        return std::nullopt;
    }
    const Profile profile = ProfileOf(state);
    const int nSimplices = SimplicesOf(state);
    SORGeometry g;
    SetProfile(g, profile);
    const TopoDS_Shape shape = MakeOcctShape(profile);
    const Result zq = MeshZq(g, profile, nSimplices, true);
    // A profile of straight elements is met exactly along it: a zero deviation would ask for no limit.
    const Matched occt = pick(shape, profile, std::max(zq.dDeviation, 1e-4));
    double dZq = 0.0, dOcct = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(MeshZq(g, profile, nSimplices, false).nTriangles);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(MeshOcct(shape, profile, occt.dDeflection, false).nTriangles);
        const auto t2 = Clock::now();
        dZq += std::chrono::duration<double>(t1 - t0).count();
        dOcct += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = dOcct > 0.0 ? dZq / dOcct : 0.0;
    state.counters["tri_zq"] = zq.nTriangles;
    state.counters["tri_occt"] = occt.result.nTriangles;
    state.counters["dev_zq"] = zq.dDeviation;
    state.counters["dev_occt"] = occt.result.dDeviation;
    return std::make_pair(zq, occt);
}

// OpenCASCADE at the deviation ours reached, as its deflection bound.
void BM_RevolveSideBySide(benchmark::State& state)
{
    CompareWithOcct(state, [](const TopoDS_Shape& shape, const Profile& profile, double dDeviation) {
        return Matched{dDeviation, MeshOcct(shape, profile, dDeviation, true)};
    });
}
BENCHMARK(BM_RevolveSideBySide)->Apply(Cases);

// Both at the same measured deviation: OpenCASCADE at the matched deflection.
void BM_RevolveMatchedDeviation(benchmark::State& state)
{
    const auto both = CompareWithOcct(state, MatchOcct);
    if (!both)
        return;
    const auto& [zq, occt] = *both;
    state.counters["tri_rules"] = zq.nRuleTriangles;
    state.counters["tri_ratio"] = occt.result.nTriangles > 0
                                      ? static_cast<double>(zq.nTriangles) / occt.result.nTriangles
                                      : 0.0;
    state.counters["defl_occt"] = occt.dDeflection;
}
BENCHMARK(BM_RevolveMatchedDeviation)->Apply(Cases);

#endif

}  // namespace
