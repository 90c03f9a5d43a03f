// Loading the converter benchmark's model (four entities of 25 000 profile points, 10^5 in all) into the control
// by its model path (the machine-wide reload lock, the load, the view and gateway notices) against loading the
// same file with the model library alone. Both load into a model that already holds it, as a reload does.
//
// The counter control/model is the control's time over the model library's (close to 1: the control adds little).
//
// Then a model of one closed profile of 8 192 or 65 536 points (the most a profile of the current model file
// holds) projected into the 2D view by UpdateSurface, as a host asks for it: the control's 2D update deletes the
// items it projected before, projects the model into the view's items (Model::Project: each profile a network
// entered point by point, its points shared where the profile's elements meet) and lays the view out. The time
// of an update grows about as the points do: the counter ratio is the larger profile's time over the smaller's.
//
// Then the whole road of a model to the host's files, as the host demo takes it: the load, the projection and
// layout, a draw into an image of the demo's picture size, the SVG and PNG exports and the print manager's copy
// of the view (a clone, laid out anew). The counter ratio compares two models on that road: eight closed profiles
// of 65 536 points against one (the goal: at most 10, the points being 8 times as many), and a profile of 65 535
// points on the unit circle closed through one point at (10^6, 0) against the same profile without it (the goal:
// at most 1.5; the far point makes the drawing long enough to be broken, and crowds every other point into one
// corner of the drawing's extent, where a point index that divides the extent evenly finds them all in one cell).
#include "generation/Generation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/control/ThreadCpuClock.h"
#include "control/core/SolvixCtrl.h"
#include "control/typelib/SolvixLib.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/com/CComPtr.h"
#include "platform/gdi/CImageDC.h"
#include "platform/win/HostPath.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr int kEntities = 4;
constexpr int kPointsEach = 25000;
constexpr int kRingSizes[] = {8192, 65536};

// nProfiles closed extrusion profiles of n points at dRadius (cos, sin)(2 pi i / n) about (k, k) for profile k,
// joined by segments, as the converter's tests write one; the centres differ so that the profiles share no
// coordinate. With bFarPoint each profile closes through one more point, at (10^6, 0).
samplemodel::Description RingModel(int n, int nProfiles = 1, double dRadius = 1000, bool bFarPoint = false)
{
    samplemodel::Description description;
    for (int k = 0; k < nProfiles; ++k) {
        samplemodel::Profile profile;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * std::numbers::pi * i / n;
            profile.points.emplace_back(k + dRadius * std::cos(t), k + dRadius * std::sin(t));
        }
        if (bFarPoint)
            profile.points.emplace_back(1e6, 0);
        const int m = static_cast<int>(profile.points.size());
        for (int i = 0; i < m; ++i)
            profile.elements.push_back({i, (i + 1) % m, 0.0});
        samplemodel::Entity entity;
        entity.name = "Ring " + std::to_string(k);
        entity.type = "Extrusion";
        entity.profile = std::move(profile);
        description.entities.push_back(std::move(entity));
    }
    return description;
}

// A private machine (registry, data folders, lock files) with the model files, made once.
struct Machine {
    std::string folder;
    std::string model;
    std::map<int, std::string> rings;

    Machine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zqcontrol-load-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        for (const auto& [name, sub] : {std::pair{"ZQ_REGISTRY_ROOT", "/registry"}, {"ZQ_COMMON_APPDATA", "/common"},
                                        {"ZQ_APPDATA", "/appdata"}, {"ZQ_TEMP", ""}, {"ZQ_LOCK_DIR", "/locks"}})
            ::setenv(name, (folder + sub).c_str(), 1);
        model = platform::FromHostPath(folder + "/model.mzq");
        if (!samplemodel::WriteCurrent(samplemodel::LargeModel(kEntities, kPointsEach), model))
            std::abort();
        for (const int n : kRingSizes) {
            rings[n] = platform::FromHostPath(folder + "/ring" + std::to_string(n) + ".mzq");
            if (!samplemodel::WriteCurrent(RingModel(n), rings[n]))
                std::abort();
        }
    }
    ~Machine()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The file of that name in the machine's folder, in the system's path form.
    std::string File(const std::string& name) const { return platform::FromHostPath(folder + "/" + name); }
    // The model file of that name, written on its first request (the large ones take a while).
    const std::string& Model(const std::string& name, samplemodel::Description (*make)())
    {
        auto it = written.find(name);
        if (it == written.end()) {
            it = written.emplace(name, File(name + ".mzq")).first;
            if (!samplemodel::WriteCurrent(make(), it->second))
                std::abort();
        }
        return it->second;
    }

private:
    std::map<std::string, std::string> written;
};

Machine& TheMachine()
{
    static Machine machine;
    return machine;
}

class BenchControl : public ZQ::SolvixCtrl {
public:
    void Reload(const std::string& path)
    {
        m_strModelPath = path.c_str();
        OnModelPathChanged();
    }
};

void BM_LoadIntoControlAgainstModelAlone(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Machine& machine = TheMachine();
    auto* pControl = new BenchControl;
    ZQ::Model model;
    Clock::duration control{}, alone{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pControl->Reload(machine.model);
        const auto t1 = Clock::now();
        const bool bLoaded = model.Load(machine.model.c_str(), false);
        alone += Clock::now() - t1;
        control += t1 - t0;
        if (!bLoaded || pControl->GetModelObject()->GetEntityCount() != kEntities) {
            state.SkipWithError("load failed");
            break;
        }
    }
    pControl->InternalRelease();
    state.counters["points"] = kEntities * kPointsEach;
    const double dAlone = std::chrono::duration<double>(alone).count();
    state.counters["control/model"] = dAlone > 0 ? std::chrono::duration<double>(control).count() / dAlone : 0.0;
}
BENCHMARK(BM_LoadIntoControlAgainstModelAlone)->Unit(benchmark::kMillisecond);

// A control that loaded a model file and shows its 2D view, as a host's window has it.
class ControlIn2DView {
public:
    explicit ControlIn2DView(const std::string& model) : m_pControl(new BenchControl)
    {
        m_pControl->Reload(model);
        m_spView.Attach(static_cast<IView*>(m_pControl->GetView()));
        m_bReady = m_spView && m_spView->SetViewType(eViewType2D) == S_OK;
        m_pControl->SetInitialised(true);
    }
    ~ControlIn2DView()
    {
        m_spView.Release();
        m_pControl->InternalRelease();
    }
    ControlIn2DView(const ControlIn2DView&) = delete;
    ControlIn2DView& operator=(const ControlIn2DView&) = delete;

protected:
    BenchControl* m_pControl;
    CComPtr<IView> m_spView;
    bool m_bReady = false;
};

// A control showing the ring of n points in its 2D view, after its first paint (which loads the model it names
// once more); its first update has made the view's context.
class RingIn2DView : public ControlIn2DView {
public:
    explicit RingIn2DView(int n) : ControlIn2DView(TheMachine().rings.at(n)), m_n(n)
    {
        m_bReady = m_bReady && m_pControl->GetModelObject()->GetEntityCount() == 1 && Update();
    }

    bool Update() { return m_pControl->UpdateSurface() != FALSE; }
    // Seconds of the quickest of a few updates.
    double BestUpdate(int nRuns)
    {
        double dBest = 1e300;
        for (int i = 0; i < nRuns; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            Update();
            dBest = std::min(dBest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return dBest;
    }
    // The model loaded into the 2D view and the profile projected as one network of its own points, each shared
    // by the two segments that meet there.
    bool IsProjected() const
    {
        const ZQ::Model2D& items = m_pControl->Get2DViewCtxt()->GetItems();
        const auto* pNetwork = items.IsEmpty() ? nullptr
                                               : dynamic_cast<const ZQ::SceneItem2DNetwork*>(
                                                     items.GetItem(items.GetHeadPosition()));
        return m_bReady && pNetwork && pNetwork->GetNetwork().GetPointCount() == m_n &&
               pNetwork->GetNetwork().GetLineCount() == m_n;
    }

private:
    int m_n;
};

void BM_ProjectProfileIn2DView(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RingIn2DView ring(n);
    for (auto _ : state) {
        if (!ring.Update()) {
            state.SkipWithError("UpdateSurface failed");
            break;
        }
    }
    if (!ring.IsProjected())
        state.SkipWithError("the profile was not projected point for point");
    state.counters["points"] = n;
}
BENCHMARK(BM_ProjectProfileIn2DView)->ArgName("points")->Arg(kRingSizes[0])->Arg(kRingSizes[1])->Unit(
    benchmark::kMillisecond);

// The larger profile's time over the smaller's (8 times the points), each the quickest of a few updates taken in
// turn, so that a stray pause or a busy machine bends the ratio less.
void BM_ProjectProfileGrowth(benchmark::State& state)
{
    RingIn2DView small(kRingSizes[0]);
    RingIn2DView large(kRingSizes[1]);
    double dSmall = 1e300;
    double dLarge = 1e300;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            dSmall = std::min(dSmall, small.BestUpdate(3));
            dLarge = std::min(dLarge, large.BestUpdate(1));
        }
    }
    if (!small.IsProjected() || !large.IsProjected())
        state.SkipWithError("the profiles were not projected point for point");
    state.counters["ms_8192"] = 1e3 * dSmall;
    state.counters["ms_65536"] = 1e3 * dLarge;
    state.counters["ratio"] = dLarge / dSmall;
}
BENCHMARK(BM_ProjectProfileGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kRoadPoints = kRingSizes[1];
constexpr int kRoadProfiles = 8;
constexpr int kClusterPoints = 65535;
// The host demo's picture.
constexpr int kPictureWidth = 840;
constexpr int kPictureHeight = 576;

// A control taking a model file the whole road to a host's files, as the host demo does.
class ModelToFiles : public ControlIn2DView {
public:
    // bBreak: whether the rulers may break a long drawing (the view's default).
    ModelToFiles(const std::string& model, bool bBreak) : ControlIn2DView(model), m_model(model)
    {
        // The demo's view: rulers, the orientation caption and the axes symbol; no angle labels.
        CComPtr<I2DView_WQ> sp2DView;
        CComPtr<IWQContext> spContext;
        m_bReady = m_bReady &&
                   m_spView->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(sp2DView.Receive())) == S_OK &&
                   sp2DView->GetContext(spContext.Receive()) == S_OK;
        for (const auto& [nId, bOn] : {std::pair{e2DBoolParamShowRulersOrGrid, true}, {e2DBoolParamShowSideAnnot, true},
                                       {e2DBoolParamShowAxesAnnot, true}, {e2DBoolParamShowAngles, false},
                                       {e2DBoolParamBreakLongDimension, bBreak}})
            m_bReady = m_bReady && spContext->SetBoolParam(nId, bOn ? VARIANT_TRUE : VARIANT_FALSE) == S_OK;
    }

    // Seconds of the thread's CPU time for one road: the load, the projection and layout, a draw, the SVG and
    // PNG exports and the print manager's copy of the view; negative when a step failed.
    double Run()
    {
        using Clock = zqbench::ThreadCpuClock;
        const auto t0 = Clock::now();
        m_pControl->Reload(m_model);
        if (!m_bReady || m_pControl->GetModelObject()->GetEntityCount() == 0 || !m_pControl->UpdateSurface())
            return -1;
        ZQ::Derived2DViewCtxt* pView = m_pControl->Get2DViewCtxt();
        CImageDC dc(kPictureWidth, kPictureHeight);
        pView->OnDraw(&dc, CRect(0, 0, kPictureWidth, kPictureHeight), nullptr);
        for (const char* pszName : {"road.svg", "road.png"})
            if (!pView->DrawToMetafile(nullptr, TheMachine().File(pszName).c_str()))
                return -1;
        ZQ::Derived2DViewCtxt* pCopy = pView->Clone(false);
        if (!pCopy || !pCopy->IsLaidOut())
            return -1;
        pCopy->Release();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

private:
    std::string m_model;
};

// The road of model a over the road of model b, each the quickest of a few runs taken in turn.
void CompareRoads(benchmark::State& state, const std::string& a, const std::string& b, const char* pszA,
                  const char* pszB, bool bBreak = true)
{
    ModelToFiles roadA(a, bBreak), roadB(b, bBreak);
    double dA = 1e300, dB = 1e300;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const double tA = roadA.Run(), tB = roadB.Run();
            if (tA < 0 || tB < 0) {
                state.SkipWithError("a model did not make it to the files");
                return;
            }
            dA = std::min(dA, tA);
            dB = std::min(dB, tB);
        }
    }
    state.counters[std::string("s_") + pszA] = dA;
    state.counters[std::string("s_") + pszB] = dB;
    state.counters["ratio"] = dA / dB;
}

samplemodel::Description EightRings() { return RingModel(kRoadPoints, kRoadProfiles); }
samplemodel::Description UnitRingWithFarPoint() { return RingModel(kClusterPoints, 1, 1.0, true); }
samplemodel::Description UnitRing() { return RingModel(kClusterPoints, 1, 1.0); }

void BM_EightProfilesAgainstOne(benchmark::State& state)
{
    CompareRoads(state, TheMachine().Model("rings8", EightRings), TheMachine().rings.at(kRoadPoints), "8x65536",
                 "1x65536");
}
BENCHMARK(BM_EightProfilesAgainstOne)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FarPointAgainstUniform(benchmark::State& state)
{
    CompareRoads(state, TheMachine().Model("farpoint", UnitRingWithFarPoint), TheMachine().Model("unit", UnitRing),
                 "far_point", "uniform");
}
BENCHMARK(BM_FarPointAgainstUniform)->Iterations(1)->Unit(benchmark::kSecond);

// The same with the rulers' break switched off: the far point's cost without the break it brings.
void BM_FarPointAgainstUniformUnbroken(benchmark::State& state)
{
    CompareRoads(state, TheMachine().Model("farpoint", UnitRingWithFarPoint), TheMachine().Model("unit", UnitRing),
                 "far_point", "uniform", false);
}
BENCHMARK(BM_FarPointAgainstUniformUnbroken)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
